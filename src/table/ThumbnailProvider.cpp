#include "table/ThumbnailProvider.h"

#include "images/GifFrameCache.h"

#include "imagecodec/ImageDecode.h"
#include "images/ReferenceImageCache.h"
#include "platform/Clock.h"
#include "sync/ReferenceImageFiles.h"

#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QCoreApplication>

LocalThumbnailProvider::LocalThumbnailProvider(QObject *parent) : ThumbnailProvider(parent) {}

std::optional<QString> LocalThumbnailProvider::resolve(const QUuid &shot, const QString &path) {
  return ReferenceImageFiles::resolveReferenceImageURL(shot, path);
}

QImage LocalThumbnailProvider::loadThumbnail(const QString &file, int maxPixel) {
  return ImageDecode::decodeFile(file, maxPixel);
}

bool LocalThumbnailProvider::hasThumbnail(const QString &path) const { return m_ready.contains(path); }

// Thumbnails live in the shared reference-image cache (at the cache's thumbnail size for the screens
// present), where a missing bucket object is fetched first; other views of the same image share them.
QImage LocalThumbnailProvider::thumbnail(const QUuid &shot, const QString &path) {
  const int pixels = ReferenceImageCache::thumbnailPixels();
  const QString key = ReferenceImageCache::key(shot, path, pixels);
  const QImage hit = ReferenceImageCache::cached(key);
  if (!hit.isNull()) {
    m_ready.insert(path);
    return hit;
  }
  if (m_loading.contains(key)) return {};
  const Clock &clock = m_clock ? *m_clock : Clock::system();
  if (const auto failed = m_failedAt.constFind(key);
      failed != m_failedAt.cend() && failed->msecsTo(clock.now()) < kRetryPauseMs)
    return {};
  if (m_synchronous) {
    const auto file = resolve(shot, path);
    if (!file) return {};
    const QImage image = loadThumbnail(*file, pixels);
    if (!image.isNull()) {
      ReferenceImageCache::insert(key, image);
      m_ready.insert(path);
    }
    return image;
  }
  // The file is looked for on the loader's threads; one not found there counts as a failed load.
  m_loading.insert(key);
  QPointer<LocalThumbnailProvider> self(this);
  [](QPointer<LocalThumbnailProvider> self, QUuid shot, QString path, QString key, int pixels) -> QCoro::Task<> {
    const QImage image = co_await ReferenceImageCache::loadCachedReferenceImage(shot, path, pixels);
    if (self) self->stored(key, path, image);
  }(self, shot, path, key, pixels);
  return {};
}

void LocalThumbnailProvider::stored(const QString &key, const QString &path, const QImage &image) {
  m_loading.remove(key);
  if (image.isNull()) {
    m_failedAt.insert(key, (m_clock ? *m_clock : Clock::system()).now());  // asked again after the pause
    return;
  }
  m_failedAt.remove(key);
  m_gifMissingAt.remove(path);  // the file is here now (a fetched object): its frames can be read
  m_ready.insert(path);
  emit ready(path);
}

std::shared_ptr<const GifFrames> LocalThumbnailProvider::gifFrames(const QUuid &shot, const QString &path) {
  if (!path.toLower().endsWith(QLatin1String(".gif"))) return nullptr;
  // One cache for the process: another table (or this one, opened again) finds the frames.
  const QString key = QStringLiteral("frames:") + path + QStringLiteral("@440");
  if (auto frames = GifFrameCache::find<const GifFrames>(key)) return frames;
  if (m_loadingGif.contains(path) || GifFrameCache::failed(key)) return nullptr;
  const Clock &clock = m_clock ? *m_clock : Clock::system();
  if (const auto missing = m_gifMissingAt.constFind(path);
      missing != m_gifMissingAt.cend() && missing->msecsTo(clock.now()) < kRetryPauseMs)
    return nullptr;
  if (m_synchronous) {
    const auto file = resolve(shot, path);
    if (!file) return nullptr;
    auto frames = GifFrames::load(*file, 440);
    storedGif(path, frames);
    return frames;
  }
  m_loadingGif.insert(path);
  QPointer<LocalThumbnailProvider> self(this);
  // The file is looked for on the worker too. One not there yet (a bucket object still on its way)
  // is looked for again after the pause; one that cannot be decoded is given up for the process.
  QThreadPool::globalInstance()->start([self, shot, path] {
    const auto file = resolve(shot, path);
    auto frames = file ? GifFrames::load(*file, 440) : nullptr;
    const bool found = file.has_value();
    QMetaObject::invokeMethod(qApp, [self, path, frames, found] {
      if (!self) return;
      if (found) {
        self->m_gifMissingAt.remove(path);
        self->storedGif(path, frames);
      } else {
        self->m_loadingGif.remove(path);
        self->m_gifMissingAt.insert(path, (self->m_clock ? *self->m_clock : Clock::system()).now());
      }
    });
  });
  return nullptr;
}

void LocalThumbnailProvider::storedGif(const QString &path, std::shared_ptr<const GifFrames> frames) {
  m_loadingGif.remove(path);
  const QString key = QStringLiteral("frames:") + path + QStringLiteral("@440");
  if (!frames) {
    GifFrameCache::markFailed(key);
    return;
  }
  GifFrameCache::insert(key, std::const_pointer_cast<GifFrames>(frames), frames->cost);
  if (!m_synchronous) emit ready(path);
}
