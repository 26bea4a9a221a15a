#pragma once

#include "ui/KitPaint.h"
#include "ui/Tokens.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QWidget;
class SurfaceShadow;

// One open floating panel: menus, dropdown lists, pickers and suggestion lists beside an anchor.
// The panel lives in the window's PopupLayer at the floating level, inside the window under its
// anchor, and closes itself on a left or right mouse-down outside its content (grown by 4 px) and
// outside `passthroughFrames`, or when the application loses activation; those closes are
// deferred to the next turn and run `onClose` once. The owner's close(false) runs nothing.
// Mouse-downs are never swallowed.
class FloatingMenuHandle final : public QObject {
  Q_OBJECT
public:
  struct Options {
    QRect anchor;             // global; may be empty (a point)
    QSize size;               // content size
    bool above = false;       // preferred side
    int gap = 6;              // anchor edge to content edge
    int margin = 0;           // room for what the content draws outside itself (shadows)
    bool makeKey = false;     // true: the content takes keyboard focus
    QWidget *host = nullptr;  // window to open in; else the window under the anchor
    qreal radius = Tokens::Radius::card;
    QList<ShadowSpec> shadows;
  };

  // Opens at once; takes ownership of `content`.
  FloatingMenuHandle(QWidget *content, const Options &options, std::function<void()> onClose = {});
  // Destroying an open handle closes it without notification.
  ~FloatingMenuHandle() override;

  void close(bool notify);
  bool isOpen() const { return !m_panel.isNull(); }

  QWidget *panel() const { return m_panel; }
  QWidget *content() const { return m_content; }
  // The content's rectangle after placement (global), without the margin; not updated after.
  QRect visibleFrame() const { return m_visibleFrame; }
  // The content's rectangle where it is now (global): the panel moves with its window.
  QRect currentFrame() const;

  std::function<QList<QRect>()> passthroughFrames = [] { return QList<QRect>(); };
  std::function<void()> onClose;

  // True when a global point would leave the panel open (the content where it is now, grown by 4,
  // or a pass-through).
  bool keepsOpenAt(const QPoint &global) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void closeSoon();

  QPointer<QWidget> m_panel;
  QPointer<QWidget> m_content;
  QPointer<SurfaceShadow> m_shadow;
  QRect m_visibleFrame;
  bool m_closeQueued = false;
};
