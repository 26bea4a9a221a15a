#pragma once

#include "ui/ScreenGeometry.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QWidget;
class SurfaceShadow;
class PopoverCard;

// Owns one anchored popover: a card of controls (surface, hairline border, radius 10, soft
// shadow) in the window's PopupLayer at the popover level, 6 px beside its anchor. It slides 4 px
// into place and fades in over 0.12 s, follows its content's size and "MacPopoverRefit", and
// closes on a mouse-down in the host window outside the anchor (grown by 2 px; the click still
// acts), on Escape while focus is inside it, and when the application loses activation. Clicks in
// other windows of the application leave it open. While the focus is inside it, Tab and Shift+Tab
// go round its own controls. One popover is open per window at a time: opening one closes the others
// of its window (with notification), except a popover that holds the new one's opener.
class PopoverController final : public QObject {
  Q_OBJECT
public:
  using Edge = ScreenGeometry::PopoverEdge;
  using Alignment = ScreenGeometry::PopoverAlignment;

  explicit PopoverController(QObject *parent = nullptr);
  ~PopoverController() override;

  // Takes ownership of `content`. Closes an open popover first, without animation or notification.
  void present(QWidget *hostWindow, Edge edge, Alignment alignment, QWidget *content, std::function<void()> onClose,
               const QRect &anchorGlobal);
  void close(bool animated, bool notify);
  // Replaces the content of an open popover, then refits.
  void updateContent(QWidget *content);
  // Measures the content again and re-places the card (no animation).
  void refit();
  // Closes, with notification, every open popover of `window` (a sheet coming over them).
  static void closeAllIn(const QWidget *window);

  bool isOpen() const { return m_isOpen; }
  QWidget *panel() const;
  QWidget *content() const { return m_content; }
  QRect anchorScreen() const { return m_anchor; }
  // The card's rectangle in global coordinates.
  QRect cardFrame() const;
  bool isAboveAnchor() const { return m_above; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void place(bool animate);
  void installMonitors();
  void removeMonitors();

  QPointer<QWidget> m_host;
  QPointer<PopoverCard> m_card;
  QPointer<SurfaceShadow> m_shadow;
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_returnFocus;  // the focus widget when the popover opened
  QRect m_anchor;
  Edge m_edge = Edge::bottom;
  Alignment m_alignment = Alignment::trailing;
  std::function<void()> m_onClose;
  bool m_isOpen = false;
  bool m_above = false;
  bool m_monitors = false;
  QRect m_target;
  QMetaObject::Connection m_refit;
};
