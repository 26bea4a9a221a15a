#pragma once

#include "shots/ShotRowHeightCache.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// Rows of varying height stacked from y = 0: positions by prefix sums, the row under a y, and
// the cache of measured content heights keyed by a fingerprint of each row's wrapped cells. The
// sums are kept in a binary indexed tree, so a row's new height, a row's top and the row under a
// y each cost O(log rows): a long table measures its rows one by one as they come into view.
class RowStrip {
public:
  void setHeights(const QList<double> &heights);
  void setHeight(int row, double height);
  int count() const { return static_cast<int>(m_heights.size()); }
  double height(int row) const { return m_heights.value(row); }
  // The top of a row (0 for any row before the first, the total for any row past the last).
  double top(int row) const;
  double totalHeight() const { return m_total; }
  // The row at content y, or -1 above the first and below the last row.
  int rowAt(double y) const;
  // Row whose top is nearest below y (drop slot 0…count).
  int dropSlotAt(double y) const;

private:
  // The sum the tree keeps at i, from the sums below it and row i - 1's height.
  double span(qsizetype i) const;
  QList<double> m_heights;
  QList<double> m_tree;     // count + 1 entries: m_tree[i] sums rows i - (i & -i) … i - 1
  double m_total = 0;       // top(count()), kept for the many reads of it
  qsizetype m_highBit = 0;  // the highest power of two not above count (0 without rows)
};

// One wrapped text of a row and the width it wraps in.
using WrappedCell = ShotRowHeightCache::Cell;

// Measured content heights per shot (the shot area's cache), reused while the fingerprint of the
// row's cells holds.
class RowHeightCache {
public:
  // Height of a row: the largest of `extra` (an open editor) and the cells' content height,
  // + 17 rounded up, clamped to minimum…max(minimum, 360); the minimum when nothing is measured.
  double rowHeight(const QUuid &shot, const QList<WrappedCell> &cells, double minimum, double extra,
                   const std::function<double(const WrappedCell &)> &measure);
  static double heightFor(const QList<double> &heights, double minimum, double maximum = 360) {
    return ShotRowHeightCache::rowHeight(heights, minimum, maximum);
  }
  void keepOnly(const QList<QUuid> &ids) { m_cache.restrictTo(QSet<QUuid>(ids.cbegin(), ids.cend())); }
  int measuredCount() const { return m_measured; }
  qsizetype size() const { return m_cache.entries.size(); }

private:
  ShotRowHeightCache m_cache;
  int m_measured = 0;
};
