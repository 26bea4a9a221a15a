/*
 * Takes one tip at a time through waiting, showing and hiding. begin() clears the previous tip and
 * starts a timer, whose timeout runs present(). That checks the conditions again, builds the
 * capsule, puts it in the window's popup layer and starts watching application events, which lead
 * back to hide(). Unless its owner check turns it away, hide() clears the shared owner, anchor and
 * builder, whichever phase it interrupts.
 */
#include "ui/HoverTipPanel.h"

#include "platform/DelayTimer.h"
#include "ui/HoverTipCapsule.h"
#include "ui/Motion.h"
#include "ui/PopupLayer.h"
#include "ui/ScreenGeometry.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {
constexpr qreal kPointerSlop = 2;
std::function<QPoint()> &cursorProvider() {
  static std::function<QPoint()> provider = [] { return QCursor::pos(); };
  return provider;
}
}  // namespace

HoverTipPanel &HoverTipPanel::shared() {
  // Held by pointer, so no destructor runs at static teardown, when the application object may
  // already be gone.
  static HoverTipPanel *panel = new HoverTipPanel;
  return *panel;
}

HoverTipPanel::HoverTipPanel() = default;

bool HoverTipPanel::isWaiting() const { return m_pending && m_pending->isActive(); }

void HoverTipPanel::setCursorProvider(std::function<QPoint()> provider) {
  // An empty function brings back the real cursor, so cursorPosition() can call the provider
  // without a check.
  cursorProvider() = provider ? std::move(provider) : [] { return QCursor::pos(); };
}
QPoint HoverTipPanel::cursorPosition() { return cursorProvider()(); }
void HoverTipPanel::setReduceMotion(bool reduce) { Motion::setReduced(reduce ? std::optional(true) : std::nullopt); }
bool HoverTipPanel::reduceMotion() { return Motion::reduced(); }

QWidget *HoverTipPanel::panel() const { return m_panel; }

void HoverTipPanel::begin(const QUuid &owner, QWidget *anchor, std::function<HoverTipCapsule *()> tip) {
  // Must come first: hide() clears the owner, anchor and builder that the next lines set.
  hide(std::nullopt, false);
  m_owner = owner;
  m_anchor = anchor;
  m_tip = std::move(tip);
  if (m_pending) m_pending->deleteLater();
  m_pending = new DelayTimer(this);
  connect(m_pending, &DelayTimer::timeout, this, &HoverTipPanel::present);
  m_pending->start(Tokens::Duration::tipDelay);
}

bool HoverTipPanel::pointerNearAnchor() const {
  if (!m_anchor) return false;
  const QRect a(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
  return ScreenGeometry::containsGrown(QRectF(a), kPointerSlop, QPointF(cursorPosition()));
}

void HoverTipPanel::present() {
  // Null if the control was destroyed during the wait, since m_anchor is a QPointer.
  QWidget *anchor = m_anchor;
  QWidget *window = anchor ? anchor->window() : nullptr;
  const bool usable = anchor && window && window->isVisible() && anchor->isVisible() && window->isActiveWindow() &&
                      QGuiApplication::applicationState() == Qt::ApplicationActive && m_tip;
  if (!usable || !pointerNearAnchor()) {
    hide(std::nullopt, false);
    return;
  }
  HoverTipCapsule *capsule = m_tip();
  if (!capsule) {
    hide(std::nullopt, false);
    return;
  }
  PopupLayer *layer = PopupLayer::forWindow(window);
  const QRectF anchorLocal(QPointF(anchor->mapTo(window, QPoint(0, 0))), QSizeF(anchor->size()));
  const QPointF bubble = ScreenGeometry::placeHoverTip(anchorLocal, QSizeF(capsule->bubbleSize()), layer->area());
  capsule->resize(capsule->sizeHint());
  // The placement is for the bubble alone, so the widget starts one margin further up and left: a
  // bubble at (200, 120) puts it at (186, 106).
  capsule->move((bubble - QPointF(HoverTipCapsule::kMargin, HoverTipCapsule::kMargin)).toPoint());
  layer->add(capsule, PopupLayer::kFloatingLevel);
  m_panel = capsule;
  m_anchorWindow = window;
  capsule->hide();
  Motion::fade(capsule, true, MotionCurve::standard(Tokens::Duration::tipDelay));
  // Events are watched only from here on. During the wait, a pointer that has left is caught by
  // the check above.
  installMonitors();
}

void HoverTipPanel::hide(const std::optional<QUuid> &owner, bool animated) {
  // A late hide from control A leaves the tip of control B alone once B has begun.
  if (owner && m_owner != owner) return;
  if (m_pending) m_pending->stop();
  removeMonitors();
  m_owner.reset();
  m_anchor = nullptr;
  m_tip = nullptr;
  if (!m_panel) return;
  QPointer<HoverTipCapsule> panel = m_panel;
  // Cleared before the teardown below, so isShowing() is already false while it runs.
  m_panel = nullptr;
  if (m_anchorWindow) PopupLayer::forWindow(m_anchorWindow)->remove(panel);
  // Its picture fades out in its place; the bubble itself goes at once.
  if (animated) Motion::fadeAway(panel, MotionCurve::standard(Tokens::Duration::tipFadeOut));
  panel->hide();
  // Deferred, because hide() can run from eventFilter() while an event is still being delivered.
  panel->deleteLater();
}

void HoverTipPanel::installMonitors() {
  // Without this flag a second call would connect the state handler twice.
  if (m_monitors) return;
  m_monitors = true;
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) hide(std::nullopt, false);
  });
}

void HoverTipPanel::removeMonitors() {
  if (!m_monitors) return;
  m_monitors = false;
  qApp->removeEventFilter(this);
  // The handler is a lambda and can't be named here, so this drops all of this object's
  // connections to the signal.
  disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
}

bool HoverTipPanel::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::KeyPress:
  case QEvent::Wheel: hide(std::nullopt, false); break;
  case QEvent::MouseMove:
    if (m_anchor && m_anchor->window()) {
      // Moves arrive from any widget, so the test uses the global pointer position, not the
      // event's target. This is the one dismissal here that asks for a fade.
      if (!pointerNearAnchor()) hide(std::nullopt, true);
    } else {
      hide(std::nullopt, false);
    }
    break;
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::WindowDeactivate:
  case QEvent::Close:
  case QEvent::WindowStateChange:
    // The filter sees the whole application, so without this test a child widget being resized
    // would dismiss the tip.
    if (watched == m_anchorWindow) hide(std::nullopt, false);
    break;
  default: break;
  }
  return false;  // events always reach their target
}
