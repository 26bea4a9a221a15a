#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

class QWidget;
class HoverTipCapsule;
class DelayTimer;

// The one hover tip of the application. A control's tip waits 0.12 s after the pointer entered,
// then shows under the control (above it near the bottom) if the pointer is still within 2 px of
// it, the control's window is active and the application too. It goes away when the pointer
// leaves (fading, unless reduced motion), on any click, key or scroll, when the window moves,
// resizes, deactivates, closes or minimises, and when another control's tip starts.
class HoverTipPanel final : public QObject {
  Q_OBJECT
public:
  static HoverTipPanel &shared();

  // The pointer entered `anchor` (owner `owner`); `tip` builds the bubble when it shows.
  void begin(const QUuid &owner, QWidget *anchor, std::function<HoverTipCapsule *()> tip);
  // Hides only `owner`'s tip when given, else whatever shows or waits.
  void hide(const std::optional<QUuid> &owner, bool animated);

  std::optional<QUuid> owner() const { return m_owner; }
  bool isWaiting() const;
  bool isShowing() const { return !m_panel.isNull(); }
  QWidget *panel() const;

  // Global pointer position (injectable for tests).
  static void setCursorProvider(std::function<QPoint()> provider);
  static QPoint cursorPosition();
  // Reduced motion (the kit's): tips appear and leave without fading. False gives the choice back
  // to the desktop.
  static void setReduceMotion(bool reduce);
  static bool reduceMotion();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  HoverTipPanel();
  void present();
  void installMonitors();
  void removeMonitors();
  bool pointerNearAnchor() const;

  std::optional<QUuid> m_owner;
  QPointer<QWidget> m_anchor;
  QPointer<QWidget> m_anchorWindow;
  QPointer<HoverTipCapsule> m_panel;
  std::function<HoverTipCapsule *()> m_tip;
  // Made for each wait, so a wait takes its time from the timer source in use when it begins.
  QPointer<DelayTimer> m_pending;
  bool m_monitors = false;
};
