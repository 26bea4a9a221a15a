#include "table/RowStrip.h"

#include <QSet>
#include <algorithm>
#include <bit>
#include <cmath>

void RowStrip::setHeights(const QList<double> &heights) {
  m_heights = heights;
  const qsizetype n = m_heights.size();
  m_tree = QList<double>(n + 1, 0.0);
  for (qsizetype i = 1; i <= n; ++i) m_tree[i] = span(i);
  m_highBit = n > 0 ? static_cast<qsizetype>(std::bit_floor(static_cast<size_t>(n))) : 0;
  m_total = top(count());
}

void RowStrip::setHeight(int row, double height) {
  if (row < 0 || row >= m_heights.size() || m_heights[row] == height) return;
  m_heights[row] = height;
  for (qsizetype i = row + 1; i < m_tree.size(); i += i & -i) m_tree[i] = span(i);
  m_total = top(count());
}

// Summed afresh from the spans below it in one fixed order (not by adding the change), so each
// sum depends on the heights alone: a row animated through fractional heights and back leaves
// every top as a fresh layout has it.
double RowStrip::span(qsizetype i) const {
  double sum = 0;
  for (qsizetype part = (i & -i) / 2; part > 0; part /= 2) sum += m_tree[i - part];
  return sum + m_heights[i - 1];
}

double RowStrip::top(int row) const {
  double sum = 0;
  for (qsizetype i = std::clamp(row, 0, count()); i > 0; i -= i & -i) sum += m_tree[i];
  return sum;
}

int RowStrip::rowAt(double y) const {
  if (y < 0 || y >= totalHeight()) return -1;
  // The last row whose top is at or above y: descend the tree, taking every span that ends at or
  // above it.
  qsizetype row = 0;
  double rest = y;
  for (qsizetype step = m_highBit; step > 0; step /= 2)
    if (row + step < m_tree.size() && m_tree[row + step] <= rest) {
      row += step;
      rest -= m_tree[row];
    }
  return static_cast<int>(std::min<qsizetype>(row, count() - 1));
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
