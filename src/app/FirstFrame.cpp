/*
 * Reports a window's first suitable frame through a self-deleting event filter. The filter spots
 * an expose or update request, queues a check behind it, and the check runs the callback if the
 * window is exposed.
 */
#include "app/FirstFrame.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class FrameWatch final : public QObject {
public:
  FrameWatch(QWidget *window, std::function<void()> then, std::function<bool()> shown)
      : QObject(window), m_window(window), m_then(std::move(then)), m_shown(std::move(shown)) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    // The native window may not exist yet at construction, so it is picked up at the first event
    // that finds it.
    if (QWindow *handle = m_window->windowHandle(); handle && !m_handle) {
      m_handle = handle;
      handle->installEventFilter(this);
    }
    if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest) return false;
    // The content is decided before the event paints it; the frame is flushed once its delivery
    // returns, which the queued check follows.
    if (!m_queued && (!m_shown || m_shown())) {
      m_queued = true;
      QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
    }
    return false;
  }

private:
  void check() {
    m_queued = false;
    // Not exposed yet: the watch stays installed and a later event queues another check.
    if (!m_handle || !m_handle->isExposed() || !m_then) return;
    m_window->removeEventFilter(this);
    m_handle->removeEventFilter(this);
    deleteLater();
    // Emptied before the call, so the callback cannot run twice.
    std::exchange(m_then, nullptr)();
  }

  QWidget *m_window;
  QPointer<QWindow> m_handle;
  std::function<void()> m_then;
  std::function<bool()> m_shown;
  bool m_queued = false;
};

}  // namespace

void afterFirstFrame(QWidget *window, std::function<void()> then, std::function<bool()> shown) {
  new FrameWatch(window, std::move(then), std::move(shown));
}
