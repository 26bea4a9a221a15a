/*
 * Keeps one current row for both the pointer and the keys, and reports each change to the
 * subclass. The new row is stored before hoveredRowChanged runs, so an override reads it from
 * hoveredRow and gets the old one as its argument.
 */
#include "ui/HoverRowList.h"

#include "ui/KitAccessibility.h"

#include <QMouseEvent>

void HoverRowList::mouseMoveEvent(QMouseEvent *event) {
  const int row = rowAt(event->position().toPoint());
  if (row != m_hovered) {
    const int previous = m_hovered;
    m_hovered = row;
    update();
    hoveredRowChanged(previous);
  }
}

void HoverRowList::leaveEvent(QEvent *) {
  if (m_hovered < 0) return;
  const int previous = m_hovered;
  m_hovered = -1;
  update();
  hoveredRowChanged(previous);
}

void HoverRowList::mouseReleaseEvent(QMouseEvent *event) {
  // The row comes from the release position, not from the last hover.
  const int row = rowAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && row >= 0) pickRow(row);
}

void HoverRowList::setHighlightedRow(int row) {
  if (row == m_hovered) return;
  const int previous = m_hovered;
  m_hovered = row;
  update();
  hoveredRowChanged(previous);
  // The keys move the highlight (the pointer moves the hover): the row has the focus for them.
  KitAccessibility::focusPart(this, row);
}

bool HoverRowList::handleListKey(int key) {
  const int count = rowCount();
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = key == Qt::Key_Down ? 1 : -1;
      // With 5 rows and no highlight, Down starts at 0 and Up at 5 - 1 = 4. Unpickable rows are
      // skipped, and with none left that way the highlight stays put.
      for (int row = (m_hovered < 0 && step < 0 ? count : m_hovered) + step; row >= 0 && row < count; row += step) {
        if (!isPickable(row)) continue;
        setHighlightedRow(row);
        break;
      }
      return count > 0;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The highlight can lie past the end once rows are gone, hence the check against the count.
      if (m_hovered < 0 || m_hovered >= count || !isPickable(m_hovered)) return false;
      pickRow(m_hovered);
      return true;
    default:
      return false;
  }
}
