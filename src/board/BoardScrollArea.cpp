#include "board/BoardScrollArea.h"

#include <QEvent>
#include <QTimer>

void BoardScrollArea::wheelEvent(QWheelEvent *event) {
  m_inWheel = true;
  QScrollArea::wheelEvent(event);
  m_inWheel = false;
}

void BoardScrollArea::scrollContentsBy(int dx, int dy) {
  if (!m_inWheel || !widget() || !isVisible()) {
    m_pending = false;
    return QScrollArea::scrollContentsBy(dx, dy);
  }
  if (std::exchange(m_pending, true)) return;
  if (QWidget *top = window(); top != m_window) {
    if (m_window) m_window->removeEventFilter(this);
    m_window = top;
    top->installEventFilter(this);
  }
  // The window's paint comes first when it is due this turn; else the content is placed in the next.
  QTimer::singleShot(0, this, [this] { placeContent(); });
}

bool BoardScrollArea::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::UpdateRequest && watched == m_window) placeContent();
  return QScrollArea::eventFilter(watched, event);
}

void BoardScrollArea::placeContent() {
  // QScrollArea places the content by the scroll bars' values, whatever the steps were.
  if (std::exchange(m_pending, false)) QScrollArea::scrollContentsBy(0, 0);
}
