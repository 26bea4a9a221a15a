#include "table/ThumbnailProvider.h"

#include "sync/ReferenceImageFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QCoreApplication>

LocalThumbnailProvider::LocalThumbnailProvider(QObject *parent) : ThumbnailProvider(parent) {}

std::optional<QString> LocalThumbnailProvider::resolve(const QUuid &shot, const QString &path) {
  if (ReferenceImageFiles::isObjectKey(path)) {
    const auto file = ReferenceImageFiles::remoteReferenceImageCacheURL(path, false);
    if (!file) return std::nullopt;
    // A link inside the cache must not lead the read elsewhere.
    const QString real = QFileInfo(*file).canonicalFilePath();
    const QString root = QFileInfo(ReferenceImageFiles::cacheRoot()).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/'))) return std::nullopt;
    return real;
  }
  if (!ReferenceImageFiles::isLocalPath(path)) return std::nullopt;
  return ReferenceImageFiles::resolveReferenceImageURL(shot, path);
}

QImage LocalThumbnailProvider::loadThumbnail(const QString &file, int maxPixel) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  QSize size = reader.size();
  if (size.isValid() && std::max(size.width(), size.height()) > maxPixel) {
    size.scale(maxPixel, maxPixel, Qt::KeepAspectRatio);
    reader.setScaledSize(size);
  }
  return reader.read();
}

bool LocalThumbnailProvider::hasThumbnail(const QString &path) const { return m_thumbs.contains(path + QStringLiteral("@768")); }

QImage LocalThumbnailProvider::thumbnail(const QUuid &shot, const QString &path) {
  const QString key = path + QStringLiteral("@768");
  if (const QImage *image = m_thumbs.object(key)) return *image;
  if (m_loading.contains(path)) return {};
  const auto file = resolve(shot, path);
  if (!file) return {};
  if (m_synchronous) {
    const QImage image = loadThumbnail(*file, 768);
    if (!image.isNull()) m_thumbs.insert(key, new QImage(image));
    return image;
  }
  m_loading.insert(path);
  QPointer<LocalThumbnailProvider> self(this);
  const QString fileName = *file;
  QThreadPool::globalInstance()->start([self, path, fileName] {
    const QImage image = loadThumbnail(fileName, 768);
    QMetaObject::invokeMethod(qApp, [self, path, image] {
      if (self) self->stored(path, image);
    });
  });
  return {};
}

void LocalThumbnailProvider::stored(const QString &path, const QImage &image) {
  m_loading.remove(path);
  if (image.isNull()) return;  // tried again at the next drawing
  m_thumbs.insert(path + QStringLiteral("@768"), new QImage(image));
  emit ready(path);
}

std::shared_ptr<const GifFrames> LocalThumbnailProvider::gifFrames(const QUuid &shot, const QString &path) {
  if (!path.toLower().endsWith(QLatin1String(".gif"))) return nullptr;
  const QString key = path + QStringLiteral("@440");
  if (auto *frames = m_gifs.object(key)) return *frames;
  if (m_loadingGif.contains(path) || m_failedGif.contains(path)) return nullptr;
  const auto file = resolve(shot, path);
  if (!file) return nullptr;
  if (m_synchronous) {
    auto frames = GifFrames::load(*file, 440);
    storedGif(path, frames);
    return frames;
  }
  m_loadingGif.insert(path);
  QPointer<LocalThumbnailProvider> self(this);
  const QString fileName = *file;
  QThreadPool::globalInstance()->start([self, path, fileName] {
    auto frames = GifFrames::load(fileName, 440);
    QMetaObject::invokeMethod(qApp, [self, path, frames] {
      if (self) self->storedGif(path, frames);
    });
  });
  return nullptr;
}

void LocalThumbnailProvider::storedGif(const QString &path, std::shared_ptr<const GifFrames> frames) {
  m_loadingGif.remove(path);
  if (!frames) {
    m_failedGif.insert(path);
    return;
  }
  const int cost = static_cast<int>(std::max<qint64>(1, frames->cost / 1024));
  m_gifs.insert(path + QStringLiteral("@440"), new std::shared_ptr<const GifFrames>(frames), cost);
  if (!m_synchronous) emit ready(path);
}
