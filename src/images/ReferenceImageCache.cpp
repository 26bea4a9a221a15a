#include "images/ReferenceImageCache.h"

#include "imagecodec/ImageDecode.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"

#include <QHash>
#include <QThreadPool>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <coroutine>
#include <deque>
#include <malloc.h>

#include <list>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace ReferenceImageCache {

namespace {

// Least recently used first out, by count and by pixel bytes.
struct Lru {
  struct Entry {
    QImage image;
    qint64 bytes = 0;
    std::list<QString>::iterator position;
  };
  QHash<QString, Entry> entries;
  std::list<QString> order;  // most recent first
  qint64 bytes = 0;

  // Takes the entry out; its image is handed to `released` when given, else freed here.
  void remove(const QString &k, QList<QImage> *released = nullptr) {
    auto it = entries.find(k);
    if (it == entries.end()) return;
    bytes -= it->bytes;
    order.erase(it->position);
    if (released) released->append(std::move(it->image));
    entries.erase(it);
  }
};

QThreadPool &releasePool() {
  static QThreadPool *pool = [] {
    auto *p = new QThreadPool;
    p->setMaxThreadCount(1);
    p->setExpiryTimeout(-1);
    return p;
  }();
  return *pool;
}

// Bytes of pictures freed since the heap was last trimmed (written on the release thread).
std::atomic<qint64> g_freedSinceTrim = 0;
constexpr qint64 kTrimAfterBytes = 32LL * 1024 * 1024;

void trimHeap() {
  g_freedSinceTrim = 0;
  malloc_trim(0);
}

// Unmapping a decoded picture's pixels costs the main thread a fraction of a millisecond each;
// pictures pushed out of the cache are let go on a thread of their own. Pictures under the
// mapping threshold (loaderPool) are carved from the heap, so their pages go back to the system
// only when the heap is trimmed: after every few screens of them.
void releaseElsewhere(QList<QImage> images) {
  if (images.isEmpty()) return;
  releasePool().start([images = std::move(images)]() mutable {
    qint64 bytes = 0;
    for (const QImage &image : std::as_const(images))
      if (image.isDetached()) bytes += image.sizeInBytes();  // held nowhere else: freed here
    images.clear();
    if ((g_freedSinceTrim += bytes) >= kTrimAfterBytes) trimHeap();
  });
}

Lru &lru() {
  static Lru cache;
  return cache;
}

Lru &fullSize() {
  static Lru cache;
  return cache;
}

void insertInto(Lru &c, const QString &k, const QImage &image, int countBound, qint64 byteBound) {
  if (image.isNull()) return;
  QList<QImage> evicted;
  c.remove(k, &evicted);
  const qint64 bytes = image.sizeInBytes();
  if (bytes <= byteBound)
    while (!c.order.empty() && (c.entries.size() >= countBound || c.bytes + bytes > byteBound)) c.remove(c.order.back(), &evicted);
  releaseElsewhere(std::move(evicted));
  if (bytes > byteBound) return;
  c.order.push_front(k);
  c.entries.insert(k, Lru::Entry{image, bytes, c.order.begin()});
  c.bytes += bytes;
}

QImage find(Lru &c, const QString &k) {
  auto it = c.entries.find(k);
  if (it == c.entries.end()) return {};
  c.order.splice(c.order.begin(), c.order, it->position);
  return it->image;
}

}  // namespace

int thumbnailPixels(int logicalPixels, qreal devicePixelRatio) {
  return int(std::ceil(logicalPixels * std::max<qreal>(devicePixelRatio, 1.0) - 0.001));
}

namespace {
qreal highestPixelRatio() {
  qreal ratio = 1.0;
  for (const QScreen *screen : QGuiApplication::screens()) ratio = std::max(ratio, screen->devicePixelRatio());
  return ratio;
}
}  // namespace

int thumbnailPixels() { return thumbnailPixels(kThumbnailLogicalPixels, highestPixelRatio()); }

QString key(const QString &path, std::optional<int> maxPixel) {
  return maxPixel ? path + QLatin1Char('@') + QString::number(*maxPixel) : path;
}

QString key(const QUuid &shotID, const QString &path, std::optional<int> maxPixel) {
  if (ReferenceImageFiles::isObjectKey(path)) return key(path, maxPixel);
  return key(shotID.toString(QUuid::WithoutBraces) + QLatin1Char('|') + path, maxPixel);
}

QImage cached(const QString &k) {
  const QImage hit = find(lru(), k);
  return hit.isNull() ? find(fullSize(), k) : hit;
}

qint64 byteBound(qreal devicePixelRatio) {
  const double side = double(thumbnailPixels(kThumbnailLogicalPixels, devicePixelRatio)) / thumbnailPixels(kThumbnailLogicalPixels, 2.0);
  return std::min(byteLimit, qint64(byteLimit * side * side));
}

qint64 byteBound() { return byteBound(highestPixelRatio()); }

void insert(const QString &k, const QImage &image) { insertInto(lru(), k, image, countLimit, byteBound()); }

void clear() {
  for (Lru *c : {&lru(), &fullSize()}) {
    c->entries.clear();
    c->order.clear();
    c->bytes = 0;
  }
}

void releaseFullSize() {
  Lru &c = fullSize();
  QList<QImage> evicted;
  while (!c.order.empty()) c.remove(c.order.back(), &evicted);
  releaseElsewhere(std::move(evicted));
}

qint64 fullSizeBytes() { return fullSize().bytes; }

void shrink(qint64 keepBytes) {
  Lru &c = lru();
  QList<QImage> evicted;
  while (!c.order.empty() && c.bytes > keepBytes) c.remove(c.order.back(), &evicted);
  releaseElsewhere(std::move(evicted));
}

void releaseFreed() {
  releasePool().start(trimHeap);
}

qint64 totalBytes() { return lru().bytes; }

int count() { return int(lru().entries.size()); }

QThreadPool &loaderPool() {
  static QThreadPool *pool = [] {
    // The files read for pictures and their decodes are one to several MB each: mapped apart from
    // the heap, they go back to the system as they are freed instead of growing the heaps of the
    // threads that made them (which no trim empties while a small block stays at their top).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    auto *p = new QThreadPool;
    p->setMaxThreadCount(2);
    return p;
  }();
  return *pool;
}

namespace {

struct LoaderRead {
  bool found = false;  // the file was there (whether or not it decoded)
  QImage image;
};

// The file is found and read on the loader's threads: its checks (the file, its real path inside
// the cache or among the shot's recorded files) are system calls a screen of new rows or cards
// would otherwise pay on the main thread.
QFuture<LoaderRead> readOnLoader(const QUuid &shotID, const QString &path, std::optional<int> maxPixel) {
  return QtConcurrent::run(&loaderPool(), [shotID, path, maxPixel] {
    const std::optional<QString> file = ReferenceImageFiles::resolveReferenceImageURL(shotID, path);
    if (file) return LoaderRead{true, ImageDecode::decodeFile(*file, maxPixel)};
    // An object whose copy this computer could not write is read from memory.
    if (const std::optional<QByteArray> held = ReferenceImageFiles::heldCacheBytes(path))
      return LoaderRead{true, ImageDecode::decode(*held, maxPixel)};
    return LoaderRead{};
  });
}

// Bucket objects fetched at once: each answer is held whole in memory until its file is written,
// and a page of camera stills is many megabytes; the rest wait their turn, in the order asked.
constexpr int kFetchesAtOnce = 4;

struct FetchGate {
  int running = 0;
  std::deque<std::coroutine_handle<>> waiting;
};

FetchGate &fetchGate() {
  static FetchGate gate;
  return gate;
}

// Awaited before a fetch; a place is taken at once while fewer than kFetchesAtOnce run.
struct FetchTurn {
  bool await_ready() const noexcept {
    FetchGate &gate = fetchGate();
    if (gate.running >= kFetchesAtOnce) return false;
    ++gate.running;
    return true;
  }
  void await_suspend(std::coroutine_handle<> waiter) { fetchGate().waiting.push_back(waiter); }
  void await_resume() const noexcept {}
};

// A fetch ended: its place goes to the first waiting one (resumed on a later turn), or is freed.
void fetchDone() {
  FetchGate &gate = fetchGate();
  if (gate.waiting.empty()) {
    --gate.running;
    return;
  }
  const std::coroutine_handle<> next = gate.waiting.front();
  gate.waiting.pop_front();
  QMetaObject::invokeMethod(qApp, [next] { next.resume(); }, Qt::QueuedConnection);
}

}  // namespace

QCoro::Task<QImage> loadReferenceImage(QUuid shotID, QString path, std::optional<int> maxPixel) {
  if (path.isEmpty()) co_return QImage();
  QFuture<LoaderRead> first = readOnLoader(shotID, path, maxPixel);
  const LoaderRead local = co_await first;
  if (local.found || !ReferenceImageFiles::isObjectKey(path)) co_return local.image;
  // An object not in the local cache yet is fetched, then read.
  co_await FetchTurn{};
  try {
    co_await ShotSync::resolveReferenceImage(path);
  } catch (...) {
    // A failed fetch leaves the placeholder, unless another caller's fetch brought the file.
  }
  fetchDone();
  QFuture<LoaderRead> fetched = readOnLoader(shotID, path, maxPixel);
  const LoaderRead read = co_await fetched;
  co_return read.image;
}

QCoro::Task<QImage> loadCachedReferenceImage(QUuid shotID, QString path, std::optional<int> maxPixel) {
  if (path.isEmpty()) co_return QImage();
  const QString k = key(shotID, path, maxPixel);
  const QImage hit = cached(k);
  if (!hit.isNull()) co_return hit;
  const QImage image = co_await loadReferenceImage(shotID, path, maxPixel);
  if (!image.isNull() && maxPixel) insert(k, image);
  else if (!image.isNull()) insertInto(fullSize(), k, image, fullSizeCountLimit, fullSizeByteLimit);
  co_return image;
}

}  // namespace ReferenceImageCache
