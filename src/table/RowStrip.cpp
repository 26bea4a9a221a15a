#include "table/RowStrip.h"

#include <QSet>
#include <algorithm>
#include <cmath>

void RowStrip::setHeights(const QList<double> &heights) {
  m_heights = heights;
  rebuild(0);
}

void RowStrip::setHeight(int row, double height) {
  if (row < 0 || row >= m_heights.size() || m_heights[row] == height) return;
  m_heights[row] = height;
  rebuild(row);
}

void RowStrip::rebuild(int from) {
  m_tops.resize(m_heights.size() + 1);
  if (from == 0) m_tops[0] = 0;
  for (qsizetype i = std::max(from, 0); i < m_heights.size(); ++i) m_tops[i + 1] = m_tops[i] + m_heights[i];
}

double RowStrip::top(int row) const {
  if (m_tops.isEmpty()) return 0;
  return m_tops.value(std::clamp(row, 0, count()));
}

int RowStrip::rowAt(double y) const {
  if (y < 0 || y >= totalHeight()) return -1;
  const auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend(), y);
  return static_cast<int>(it - m_tops.cbegin()) - 1;
}

int RowStrip::dropSlotAt(double y) const {
  if (count() == 0 || y <= 0) return 0;
  if (y >= totalHeight()) return count();
  const int row = rowAt(y);
  return y < top(row) + height(row) / 2 ? row : row + 1;
}

double RowHeightCache::rowHeight(const QUuid &shot, const QList<WrappedCell> &cells, double minimum, double extra,
                                 const std::function<double(const WrappedCell &)> &measure) {
  const size_t fp = ShotRowHeightCache::fingerprint(cells);
  double content = 0;
  const auto it = m_cache.entries.constFind(shot);
  if (it != m_cache.entries.cend() && it->fingerprint == fp) {
    content = it->contentHeight;
  } else {
    for (const WrappedCell &c : cells) {
      if (c.text.isEmpty() || c.width <= 4) continue;
      content = std::max(content, measure(c));
      ++m_measured;
    }
    m_cache.entries.insert(shot, {fp, content});
  }
  QList<double> heights;
  if (extra > 0) heights << extra;
  heights << content;
  return heightFor(heights, minimum);
}
