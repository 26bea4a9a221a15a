/*
 * Replaces the accessible interface of a web view's inner frame with one that takes its name,
 * description and children from the view. follow() creates a FrameWatcher as a child of the view;
 * the watcher registers a FrameAccessible for the frame once it is there, and checks again
 * whenever the view gains a child.
 */
#include "web/engine/PageFrameAccessible.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QWebEngineView>

namespace {

class FrameAccessible final : public QAccessibleWidget {
public:
  FrameAccessible(QWidget *frame, QWebEngineView *view) : QAccessibleWidget(frame, QAccessible::Grouping), m_view(view) {}

  QString text(QAccessible::Text t) const override {
    // The view's accessible name wins; the page title stands in when that is empty.
    if (m_view && t == QAccessible::Name) return m_view->accessibleName().isEmpty() ? m_view->title() : m_view->accessibleName();
    if (m_view && t == QAccessible::Description) return m_view->accessibleDescription();
    return QAccessibleWidget::text(t);
  }
  // The page's content, as the view gives it.
  QAccessibleInterface *focusChild() const override {
    QAccessibleInterface *view = viewInterface();
    return view ? view->focusChild() : nullptr;
  }
  int childCount() const override {
    QAccessibleInterface *view = viewInterface();
    return view ? view->childCount() : 0;
  }
  QAccessibleInterface *child(int index) const override {
    QAccessibleInterface *view = viewInterface();
    return view ? view->child(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    QAccessibleInterface *view = viewInterface();
    return view ? view->indexOfChild(child) : -1;
  }

private:
  QAccessibleInterface *viewInterface() const {
    QAccessibleInterface *view = m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    // Callers get null for an invalid interface too, and answer as if there were no children.
    return view && view->isValid() ? view : nullptr;
  }

  QPointer<QWebEngineView> m_view;
};

// The engine registers the frame's own interface as it puts the frame in, after adding it as a
// child: ours replaces it on the next turn.
class FrameWatcher final : public QObject {
public:
  explicit FrameWatcher(QWebEngineView *view) : QObject(view), m_view(view) {
    view->installEventFilter(this);
    // Covers a frame that was in place before the filter was installed.
    later();
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == m_view && event->type() == QEvent::ChildAdded) later();
    return false;
  }

private:
  void later() {
    QMetaObject::invokeMethod(this, [this] { replace(); }, Qt::QueuedConnection);
  }
  void replace() {
    QWidget *frame = m_view ? m_view->focusProxy() : nullptr;
    // Without a frame nothing happens; the next added child brings another try.
    if (!frame) return;
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(frame);
    // Several queued calls may arrive for one frame; the first replaces the interface, the rest
    // stop here.
    if (dynamic_cast<FrameAccessible *>(current)) return;
    if (current) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    QAccessible::registerAccessibleInterface(new FrameAccessible(frame, m_view));
  }

  QPointer<QWebEngineView> m_view;
};

}  // namespace

namespace PageFrameAccessible {

void follow(QWebEngineView *view) {
  if (view) new FrameWatcher(view);
}

}  // namespace PageFrameAccessible
