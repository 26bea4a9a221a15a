/*
 * Watches the whole application's events and moves a single frame widget onto the control that
 * should show the ring. Key and pointer presses set m_keyboard, which decides whether a focus
 * change made by the program counts as keyboard use. Focus events then call show, which reparents
 * the frame to the new target or hides it.
 */
#include "ui/KitFocusRing.h"

#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

constexpr qreal kRingWidth = 2;

// Lies on top of its target as a child, so it lets the mouse through, takes no focus and leaves
// all but the stroke unpainted.
class RingFrame final : public QWidget {
public:
  RingFrame() {
    setObjectName(QString::fromLatin1(KitFocusRing::kFrameName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::strokeInside(p, rect(), Tokens::Radius::control, kRingWidth, ThemeColors::color(ThemeColors::Role::focusRing));
  }
};

class FocusRingWatcher final : public QObject {
public:
  using QObject::QObject;
  QWidget *target() const { return m_target; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        m_keyboard = true;
        break;
      case QEvent::MouseButtonPress:
        m_keyboard = false;
        if (m_target) show(nullptr, false);  // pointer use hides the ring until the keys move the focus
        break;
      case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Returning from another window or a popup changes nothing: the matching FocusOut left the
        // ring as it was.
        if (!widget || widget != QApplication::focusWidget() || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
          break;
        // Tab and shortcuts show the ring; a program moving the focus shows it while the keys are in use.
        const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason || (reason == Qt::OtherFocusReason && m_keyboard);
        show(widget, byKeys && KitFocusRing::wantsRing(widget));
        break;
      }
      case QEvent::FocusOut:
        if (watched == m_target && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
          show(nullptr, false);
        break;
      case QEvent::Resize:
        // The frame is in no layout, so it has to follow its target's size by hand.
        if (watched == m_target && m_frame) m_frame->setGeometry(m_target->rect());
        break;
      default:
        break;
    }
    return false;
  }

private:
  void show(QWidget *widget, bool ring) {
    m_target = ring ? widget : nullptr;
    if (!m_target) {
      if (m_frame) m_frame->hide();
      return;
    }
    // As a child the frame is destroyed along with its target; the QPointer is then null and a new
    // one is made.
    if (!m_frame) m_frame = new RingFrame;
    m_frame->setParent(m_target);
    m_frame->setGeometry(m_target->rect());
    m_frame->raise();
    // setParent hides a widget, so showing it comes after the move.
    m_frame->show();
  }

  QPointer<QWidget> m_target;
  QPointer<RingFrame> m_frame;
  bool m_keyboard = false;  // the last press came from the keyboard, not the pointer
};

FocusRingWatcher *watcher = nullptr;

}  // namespace

namespace KitFocusRing {

void install() {
  if (watcher || !qApp) return;
  watcher = new FocusRingWatcher(qApp);
  qApp->installEventFilter(watcher);
}

void uninstall() {
  // Destroying the watcher also removes its event filter, and the null pointer lets install()
  // start again.
  delete watcher;
  watcher = nullptr;
}

QWidget *ringedWidget() { return watcher ? watcher->target() : nullptr; }

bool wantsRing(const QWidget *control) {
  if (!control || control->isWindow() || !(control->focusPolicy() & Qt::TabFocus)) return false;
  // Accepting input methods is taken as the mark of a text input.
  if (control->testAttribute(Qt::WA_InputMethodEnabled)) return false;
  return !control->property("qvOwnFocusRing").toBool();
}

}  // namespace KitFocusRing
