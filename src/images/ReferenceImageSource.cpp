#include "images/ReferenceImageSource.h"

#include "images/GifFrameCache.h"
#include "images/GifPlayer.h"
#include "images/ReferenceImageCache.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <climits>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

namespace {

constexpr int kDefaultGifPixels = 1600;

}  // namespace

// One decode loop per GIF file, size and animation choice: every source showing the same picture
// (a board of cards repeating one GIF) gets the same frames from it. The loop ends when its last
// viewer leaves.
struct SharedGifLoop {
  QString key;
  QImage current;
  QList<QPointer<ReferenceImageSource>> viewers;

  static QHash<QString, std::weak_ptr<SharedGifLoop>> &registry() {
    static QHash<QString, std::weak_ptr<SharedGifLoop>> loops;
    return loops;
  }
  // Shows `frame` in every remaining viewer; false when none is left.
  bool deliver(const QImage &frame) {
    viewers.removeAll(QPointer<ReferenceImageSource>());
    if (!frame.isNull()) current = frame;
    for (const QPointer<ReferenceImageSource> &view : std::as_const(viewers))
      if (view && !frame.isNull()) view->setImage(frame);
    return !viewers.isEmpty();
  }
  ~SharedGifLoop() {
    auto &loops = registry();
    if (const auto it = loops.constFind(key); it != loops.cend() && it->expired()) loops.erase(it);
  }
};

namespace {

QCoro::Task<> runGifLoop(std::shared_ptr<SharedGifLoop> loop, QString filePath, int maxPixel, bool animate) {
  // A GIF opened before (in the board, the lightbox or another card) is not decoded again.
  const QString cacheKey = QStringLiteral("player:%1@%2").arg(filePath).arg(maxPixel);
  std::shared_ptr<GifPlayer> player = GifFrameCache::find<GifPlayer>(cacheKey);
  if (!player) {
    QFuture<std::shared_ptr<GifPlayer>> created =
        QtConcurrent::run(&ReferenceImageCache::loaderPool(), [filePath, maxPixel] { return GifPlayer::createFromFile(filePath, maxPixel); });
    player = co_await created;
    if (!player) co_return;
    GifFrameCache::insert(cacheKey, player, player->costBytes());
  }
  bool running = loop->deliver(player->firstFrame());
  const int count = player->frameCount();
  if (count < 2 || !animate) co_return;
  // The viewers keep the loop; it holds only itself weakly between frames.
  std::weak_ptr<SharedGifLoop> weak = loop;
  loop.reset();
  QElapsedTimer clock;
  clock.start();
  qint64 deadline = qint64(player->delays().value(0, 0.1) * 1000);
  int n = 1;
  while (running) {
    const int index = n % count;
    QFuture<QImage> decoding = QtConcurrent::run(&ReferenceImageCache::loaderPool(), [player, index] { return player->frame(index); });
    const QImage frame = co_await decoding;
    const qint64 wait = deadline - clock.elapsed();
    if (wait > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
    const std::shared_ptr<SharedGifLoop> alive = weak.lock();
    running = alive && alive->deliver(frame);
    deadline = clock.elapsed() + qint64(player->delays().value(index, 0.1) * 1000);
    ++n;
  }
}

}  // namespace

ReferenceImageSource::ReferenceImageSource(QObject *parent) : QObject(parent) {}

ReferenceImageSource::~ReferenceImageSource() {
  ++m_generation;
  if (m_gifLoop) m_gifLoop->viewers.removeAll(QPointer<ReferenceImageSource>(this));
}

bool ReferenceImageSource::isGIF() const {
  return m_path && m_path->toLower().endsWith(QLatin1String(".gif"));
}

void ReferenceImageSource::setSource(const QUuid &shotID, const std::optional<QString> &path, std::optional<int> maxPixel) {
  if (shotID == m_shotID && path == m_path && maxPixel == m_maxPixel) return;
  const bool pathChanged = shotID != m_shotID || path != m_path;
  const bool larger = maxPixel.value_or(INT_MAX) > m_maxPixel.value_or(INT_MAX);
  m_shotID = shotID;
  m_path = path;
  m_maxPixel = maxPixel;
  // A new pixel size alone restarts a GIF; a still is loaded again only for a larger one.
  if (pathChanged || isGIF()) reload();
  else if (larger && (!m_image.isNull() || m_loading == m_generation)) reload(true);
}

void ReferenceImageSource::setImage(const QImage &image) {
  if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull()) return;
  m_image = image;
  emit imageChanged();
}

void ReferenceImageSource::reload(bool keepImage) {
  ++m_generation;
  stopGif();
  if (!m_path || m_path->isEmpty()) {
    setImage({});
    return;
  }
  if (isGIF()) {
    setImage({});
    if (m_shown) startGif();
    return;
  }
  const QString key = ReferenceImageCache::key(m_shotID, *m_path, m_maxPixel);
  const QImage hit = ReferenceImageCache::cached(key);
  if (!hit.isNull()) {
    setImage(hit);
    return;
  }
  if (!keepImage) setImage({});
  m_loading = m_generation;
  QPointer<ReferenceImageSource> self(this);
  [](QPointer<ReferenceImageSource> self, quint64 generation, QUuid shot, QString path,
     std::optional<int> maxPixel) -> QCoro::Task<> {
    const QImage image = co_await ReferenceImageCache::loadCachedReferenceImage(shot, path, maxPixel);
    // The cache keeps the image under its own key; the source takes it only for its current path.
    if (!self || self->m_generation != generation) co_return;
    self->m_loading = 0;
    if (!image.isNull()) self->setImage(image);
  }(self, m_generation, m_shotID, *m_path, m_maxPixel);
}

void ReferenceImageSource::startGif() {
  if (m_playing || !m_path || m_path->isEmpty()) return;
  m_playing = true;
  const quint64 generation = ++m_generation;
  QPointer<ReferenceImageSource> self(this);
  [](QPointer<ReferenceImageSource> self, quint64 generation, QUuid shot, QString path, int maxPixel) -> QCoro::Task<> {
    if (ReferenceImageFiles::isObjectKey(path)) {
      try {
        co_await ShotSync::resolveReferenceImage(path);
      } catch (...) {
        // The placeholder stays.
      }
    }
    const std::optional<QString> file = ReferenceImageFiles::resolveReferenceImageURL(shot, path);
    if (!file || !self || self->m_generation != generation) co_return;
    self->joinGifLoop(*file, maxPixel);
  }(self, generation, m_shotID, *m_path, m_maxPixel.value_or(kDefaultGifPixels));
}

void ReferenceImageSource::joinGifLoop(const QString &file, int maxPixel) {
  const QString key = file + QLatin1Char('@') + QString::number(maxPixel) + (m_animatesGIF ? QStringLiteral("+") : QString());
  auto &loops = SharedGifLoop::registry();
  std::shared_ptr<SharedGifLoop> loop = loops.value(key).lock();
  const bool fresh = !loop;
  if (fresh) {
    loop = std::make_shared<SharedGifLoop>();
    loop->key = key;
    loops.insert(key, loop);
  }
  loop->viewers.append(this);
  m_gifLoop = loop;
  if (!loop->current.isNull()) setImage(loop->current);
  if (fresh) runGifLoop(loop, file, maxPixel, m_animatesGIF);
}

void ReferenceImageSource::stopGif() {
  if (!m_playing) return;
  m_playing = false;
  ++m_generation;
  if (m_gifLoop) m_gifLoop->viewers.removeAll(QPointer<ReferenceImageSource>(this));
  m_gifLoop.reset();
}

void ReferenceImageSource::setShown(bool shown) {
  if (shown == m_shown) return;
  m_shown = shown;
  if (shown && isGIF() && !m_playing) startGif();
  else if (!shown) stopGif();
  if (!m_releasesWhileHidden) return;
  if (!shown) {
    ++m_generation;  // a load on its way is not taken
    m_image = QImage();
  } else if (m_image.isNull() && m_path && !m_path->isEmpty() && !isGIF() && m_loading != m_generation) {
    // (A load of the current path begun while hidden, as a pooled card is given its new shot, is awaited.)
    reload();
  }
}
