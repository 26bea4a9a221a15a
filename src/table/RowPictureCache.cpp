#include "table/RowPictureCache.h"

#include <QImage>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <cmath>

namespace {
qint64 kibOf(QSize size) { return std::max<qint64>(1, qint64(size.width()) * size.height() * 4 / 1024); }
qint64 kibOf(const QPixmap &picture) { return kibOf(picture.size()); }

// One thread for every table: the pictures are made one after another.
QThreadPool &stockWorker() {
  static QThreadPool *pool = [] {
    auto *p = new QThreadPool;
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}

// A picture's memory handed to the worker to give back: unmapping tens of MiB of pictures held
// the calling thread for a frame. A picture someone else still holds stays theirs.
QImage detachedImage(QPixmap &picture) {
  QImage image = picture.toImage();  // a raster picture's own memory, not a copy
  picture = QPixmap();
  return image;
}

void freeOnWorker(QList<QImage> images) {
  if (images.isEmpty()) return;
  stockWorker().start([images = std::move(images)]() mutable { images.clear(); });
}
}  // namespace

struct RowPictureCache::Stock {
  mutable QMutex lock;
  QWaitCondition done;
  QList<QImage> ready;
  QList<QSize> pending;  // asked for, not made yet
  qint64 kib = 0;        // ready and pending
  bool dropped = false;  // the cache went: pending pictures are not kept

  int count(QSize size) const {
    return int(std::count_if(ready.cbegin(), ready.cend(), [&](const QImage &i) { return i.size() == size; }) +
               std::count(pending.cbegin(), pending.cend(), size));
  }
};

RowPictureCache::RowPictureCache(qint64 maxKiB) : m_maxKiB(maxKiB), m_stock(std::make_shared<Stock>()) {}

RowPictureCache::~RowPictureCache() {
  QMutexLocker locker(&m_stock->lock);
  m_stock->dropped = true;
  m_stock->ready.clear();
}

qint64 RowPictureCache::stockKiB() const {
  QMutexLocker locker(&m_stock->lock);
  return m_stock->kib;
}

void RowPictureCache::waitForStock() const {
  QMutexLocker locker(&m_stock->lock);
  while (!m_stock->pending.isEmpty()) m_stock->done.wait(&m_stock->lock);
}

void RowPictureCache::prepare(const QList<QSize> &pixelSizes) {
  QHash<QSize, int> wanted;
  for (const QSize &size : pixelSizes)
    if (size.isValid()) ++wanted[size];
  for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
    const int spares = int(std::count_if(m_spares.cbegin(), m_spares.cend(), [&](const QPixmap &p) { return p.size() == it.key(); }));
    restock(it.key(), it.value() - spares);
  }
}

void RowPictureCache::restock(QSize pixelSize, int count) {
  const qint64 kib = kibOf(pixelSize);
  QMutexLocker locker(&m_stock->lock);
  int missing = count - m_stock->count(pixelSize);
  for (; missing > 0 && m_kib + m_stock->kib + kib <= m_maxKiB; --missing) {
    m_stock->pending.append(pixelSize);
    m_stock->kib += kib;
    std::weak_ptr<Stock> weak = m_stock;
    stockWorker().start([weak, pixelSize, kib] {
      // The new pages are mapped here, by the fill, instead of on the thread that draws rows.
      QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
      if (!image.isNull()) image.fill(Qt::transparent);
      const auto stock = weak.lock();
      if (!stock) return;
      QMutexLocker locker(&stock->lock);
      if (const qsizetype at = stock->pending.indexOf(pixelSize); at >= 0) {
        stock->pending.removeAt(at);
        if (!stock->dropped && !image.isNull()) stock->ready.append(std::move(image));
        else stock->kib -= kib;
      }
      stock->done.wakeAll();
    });
  }
}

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
  if (!m_order.empty() && m_kib + room > m_maxKiB) {
    // Full: pushed-out rows lend their memory from now on, so nothing made ahead stays.
    QMutexLocker locker(&m_stock->lock);
    for (const QImage &image : std::as_const(m_stock->ready)) m_stock->kib -= kibOf(image.size());
    m_stock->ready.clear();
  }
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
  // Another bound means other row sizes: what was made ahead for the old ones goes.
  QMutexLocker locker(&m_stock->lock);
  for (const QImage &image : std::as_const(m_stock->ready)) m_stock->kib -= kibOf(image.size());
  m_stock->ready.clear();
}

void RowPictureCache::clear() {
  QList<QImage> leaving;
  leaving.reserve(m_entries.size() + m_spares.size());
  for (Entry &entry : m_entries)
    if (entry.picture.isDetached()) leaving.append(detachedImage(entry.picture));
  for (QPixmap &spare : m_spares)
    if (spare.isDetached()) leaving.append(detachedImage(spare));
  m_entries.clear();
  m_order.clear();
  m_spares.clear();
  m_kib = 0;
  {
    QMutexLocker locker(&m_stock->lock);
    for (const QImage &image : std::as_const(m_stock->ready)) m_stock->kib -= kibOf(image.size());
    leaving.append(std::move(m_stock->ready));
    m_stock->ready.clear();
  }
  freeOnWorker(std::move(leaving));
}

QPixmap RowPictureCache::blank(QSize pixelSize, bool *cleared) {
  if (cleared) *cleared = false;
  for (qsizetype i = 0; i < m_spares.size(); ++i) {
    if (m_spares[i].size() == pixelSize) return m_spares.takeAt(i);
  }
  QImage made;
  {
    QMutexLocker locker(&m_stock->lock);
    for (qsizetype i = 0; i < m_stock->ready.size(); ++i) {
      if (m_stock->ready[i].size() != pixelSize) continue;
      made = m_stock->ready.takeAt(i);
      m_stock->kib -= kibOf(pixelSize);
      break;
    }
  }
  restock(pixelSize);
  if (made.isNull()) return QPixmap(pixelSize);
  if (cleared) *cleared = true;
  return QPixmap::fromImage(std::move(made), Qt::NoFormatConversion);
}
