#include "table/RowStrip.h"

#include <QCryptographicHash>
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

QString RowHeightCache::fingerprint(const QList<WrappedCell> &cells) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const WrappedCell &c : cells) {
    hash.addData(c.columnID.toUtf8());
    hash.addData(QByteArrayView("\x1f", 1));
    hash.addData(c.text.toUtf8());
    hash.addData(QByteArrayView("\x1f", 1));
    hash.addData(QByteArray::number(c.width, 'f', 2));
    hash.addData(QByteArrayView("\x1e", 1));
  }
  return QString::fromLatin1(hash.result().toHex());
}

double RowHeightCache::heightFor(const QList<double> &heights, double minimum, double maximum) {
  double H = 0;
  for (double h : heights) H = std::max(H, h);
  if (H <= 0) return minimum;
  return std::clamp(std::ceil(H + 17), minimum, std::max(minimum, maximum));
}

double RowHeightCache::rowHeight(const QUuid &shot, const QList<WrappedCell> &cells, double minimum, double extra,
                                 const std::function<double(const WrappedCell &)> &measure) {
  const QString fp = fingerprint(cells);
  double content = 0;
  const auto it = m_entries.constFind(shot);
  if (it != m_entries.cend() && it->fingerprint == fp) {
    content = it->height;
  } else {
    for (const WrappedCell &c : cells) {
      if (c.text.isEmpty() || c.width <= 4) continue;
      content = std::max(content, measure(c));
      ++m_measured;
    }
    m_entries.insert(shot, {fp, content});
  }
  QList<double> heights;
  if (extra > 0) heights << extra;
  heights << content;
  return heightFor(heights, minimum);
}

void RowHeightCache::keepOnly(const QList<QUuid> &ids) {
  const QSet<QUuid> keep(ids.cbegin(), ids.cend());
  for (auto it = m_entries.begin(); it != m_entries.end();)
    it = keep.contains(it.key()) ? std::next(it) : m_entries.erase(it);
}
