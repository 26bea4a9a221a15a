#include "ui/HoverRowList.h"

#include <QMouseEvent>

void HoverRowList::mouseMoveEvent(QMouseEvent *event) {
  const int row = rowAt(event->position().toPoint());
  if (row != m_hovered) {
    m_hovered = row;
    update();
  }
}

void HoverRowList::leaveEvent(QEvent *) {
  m_hovered = -1;
  update();
}

void HoverRowList::mouseReleaseEvent(QMouseEvent *event) {
  const int row = rowAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && row >= 0) pickRow(row);
}
