#include "editing/FlowLayout.h"

#include <QWidget>
#include <algorithm>
#include <limits>

FlowLayout::FlowLayout(int spacing, int lineSpacing, QWidget *parent)
    : QLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem *item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  return m_items.takeAt(index);
}

int FlowLayout::place(const QRect &rect, bool apply, int *widest) const {
  const qint64 limit = rect.width() < 0 ? std::numeric_limits<int>::max() : rect.width();
  qint64 x = 0, y = 0, lineHeight = 0, wide = 0;
  for (QLayoutItem *item : m_items) {
    if (item->isEmpty()) continue;
    const QSize ideal = item->sizeHint();
    const qint64 w = std::min<qint64>(ideal.width(), limit);
    const qint64 h = ideal.height();
    if (x > 0 && x + w > limit) {
      y += lineHeight + m_lineSpacing;
      x = 0;
      lineHeight = 0;
    }
    wide = std::max(wide, x + w);
    if (apply) item->setGeometry(QRect(int(rect.x() + x), int(rect.y() + y), int(w), int(h)));
    x += w + m_spacing;
    lineHeight = std::max(lineHeight, h);
  }
  if (widest) *widest = int(wide);
  return int(y + lineHeight);
}

QSize FlowLayout::measure(int width) const {
  int widest = 0;
  const int height = place(QRect(0, 0, width, 0), false, &widest);
  return {width < 0 ? widest : width, height};
}

int FlowLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return place(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  const QSize one = measure(-1);
  return one.grownBy(m);
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem *item : m_items) size = size.expandedTo(item->minimumSize());
  return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  place(rect.marginsRemoved(contentsMargins()), true);
}
