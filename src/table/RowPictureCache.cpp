#include "table/RowPictureCache.h"

#include <algorithm>
#include <cmath>

namespace {
qint64 kibOf(const QPixmap &picture) { return std::max<qint64>(1, qint64(picture.width()) * picture.height() * 4 / 1024); }
}  // namespace

qint64 RowPictureCache::boundFor(double rowWidth, double screenHeight, qreal dpr) {
  constexpr int kScreens = 6;
  const double screenKiB = std::max(rowWidth, 0.0) * dpr * std::max(screenHeight, 0.0) * dpr * 4 / 1024;
  return std::clamp<qint64>(qint64(std::ceil(screenKiB * kScreens)), 8 * 1024, 48 * 1024);
}

const QPixmap *RowPictureCache::object(const QString &key) {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return nullptr;
  m_order.splice(m_order.begin(), m_order, it->position);
  return &it->picture;
}

void RowPictureCache::insert(const QString &key, const QPixmap &picture) {
  if (const auto old = m_entries.find(key); old != m_entries.end()) {
    m_kib -= old->kib;
    m_order.erase(old->position);
    m_entries.erase(old);
  }
  const qint64 kib = kibOf(picture);
  if (kib > m_maxKiB) return;
  makeRoom(kib);
  m_order.push_front(key);
  m_entries.insert(key, Entry{picture, kib, m_order.begin()});
  m_kib += kib;
}

void RowPictureCache::makeRoom(qint64 room) {
  while (!m_order.empty() && m_kib + room > m_maxKiB) {
    const auto last = m_entries.find(m_order.back());
    m_kib -= last->kib;
    if (last->picture.isDetached() && m_spares.size() < kSpares) m_spares.append(last->picture);
    m_entries.erase(last);
    m_order.pop_back();
  }
}

void RowPictureCache::setMaxKiB(qint64 maxKiB) {
  if (maxKiB == m_maxKiB) return;
  m_maxKiB = maxKiB;
  makeRoom(0);
}

void RowPictureCache::clear() {
  m_entries.clear();
  m_order.clear();
  m_spares.clear();
  m_kib = 0;
}

QPixmap RowPictureCache::blank(QSize pixelSize) {
  for (qsizetype i = 0; i < m_spares.size(); ++i) {
    if (m_spares[i].size() == pixelSize) return m_spares.takeAt(i);
  }
  return QPixmap(pixelSize);
}
