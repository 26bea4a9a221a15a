#include "shots/ShotRowHeightCache.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

size_t ShotRowHeightCache::fingerprint(const QList<Cell> &cells) {
  size_t seed = 0;
  for (const auto &cell : cells) {
    if (cell.text.isEmpty()) continue;
    const qint64 halfPoints = std::llround(cell.width * 2.0);  // halves away from zero
    seed = qHashMulti(seed, cell.column, cell.text, halfPoints);
  }
  return seed;
}

double ShotRowHeightCache::rowHeight(const QList<double> &heights, double minimum, double maximum) {
  if (heights.isEmpty()) return minimum;
  const double tallest = *std::max_element(heights.cbegin(), heights.cend());
  if (!(tallest > 0)) return minimum;
  const double v = std::ceil(tallest + 16 + 1);
  return std::clamp(v, minimum, std::max(minimum, maximum));
}

void ShotRowHeightCache::restrictTo(const QSet<QUuid> &shown) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (shown.contains(it.key()))
      ++it;
    else
      it = entries.erase(it);
  }
}
