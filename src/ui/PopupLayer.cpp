/*
 * Keeps one layer object per top-level window and the list of surfaces shown in it. add() makes a
 * surface a child of the window, records it and restacks; children added to the window later
 * trigger another restack on the next turn of the event loop. The layer does not own the surfaces:
 * remove() only forgets them.
 */
#include "ui/PopupLayer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace {
QList<QPointer<PopupLayer>> &allLayers() {
  static QList<QPointer<PopupLayer>> layers;
  return layers;
}
}  // namespace

PopupLayer *PopupLayer::forWindow(QWidget *window) {
  if (!window) return nullptr;
  window = window->window();
  if (auto *existing = window->findChild<PopupLayer *>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  return new PopupLayer(window);
}

PopupLayer::PopupLayer(QWidget *window) : QObject(window), m_window(window) {
  allLayers().append(this);
  window->installEventFilter(this);
}

QWidget *PopupLayer::hostWindowFor(const QRect &anchorGlobal) {
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget *w : windows) {
    if (!w->isVisible() || w->isMinimized()) continue;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog) continue;
    const QRect frame = w->frameGeometry().adjusted(-1, -1, 1, 1);
    const QRect inner(w->mapToGlobal(QPoint(0, 0)), w->size());
    // An empty rectangle intersects nothing, so a bare point such as (50, 50) with size 0 x 0 is
    // tested with contains() instead.
    if (frame.intersects(anchorGlobal) || inner.adjusted(-1, -1, 1, 1).intersects(anchorGlobal) ||
        (anchorGlobal.isEmpty() && inner.adjusted(-1, -1, 1, 1).contains(anchorGlobal.topLeft())))
      return w;
  }
  return QApplication::activeWindow();
}

bool PopupLayer::isLevelVisible(int level) {
  for (const auto &layer : allLayers()) {
    // Layers destroyed with their windows stay in the list as null pointers.
    if (!layer) continue;
    for (const Item &item : layer->m_items)
      if (item.widget && item.level == level && item.widget->isVisible()) return true;
  }
  return false;
}

QRectF PopupLayer::area() const { return QRectF(QPointF(0, 0), QSizeF(m_window->size())); }

void PopupLayer::add(QWidget *surface, int level) {
  surface->setParent(m_window);
  m_items.append({surface, level});
  surface->show();
  restack();
  emit surfaceAdded(level);
}

void PopupLayer::remove(QWidget *surface) {
  // Entries whose widget has been destroyed are swept out along the way.
  m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                               [surface](const Item &i) { return !i.widget || i.widget == surface; }),
                m_items.end());
}

void PopupLayer::restack() {
  QList<Item> items = m_items;
  // Sorts a copy, so m_items keeps the order of adding. Raising from the lowest level up leaves
  // the highest on top: levels 101, 3, 3 are raised as 3, 3, 101, and equal levels keep their
  // order.
  std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.level < b.level; });
  for (const Item &item : items)
    if (item.widget) item.widget->raise();
}

bool PopupLayer::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_window && event->type() == QEvent::ChildAdded && !m_restackQueued && !m_items.isEmpty()) {
    // Content added after a surface opened must not cover it.
    m_restackQueued = true;
    // ChildAdded can arrive while the child is still being constructed, so the raise waits; the
    // flag folds a burst of additions into one restack.
    QTimer::singleShot(0, this, [this] {
      m_restackQueued = false;
      restack();
    });
  }
  return QObject::eventFilter(watched, event);
}
