#pragma once

#include "table/GifFrames.h"

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>

// Where the table gets the pictures of its thumbnail cells. Loads run off the main thread; a
// finished load is announced with `ready(path)` on the main thread.
class ThumbnailProvider : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // The thumbnail of a stored path of the shot (at the reference-image cache's thumbnail size for
  // the screens present), or a null image while it loads (the first call starts the load) or when
  // it cannot be read.
  virtual QImage thumbnail(const QUuid &shot, const QString &path) = 0;
  virtual bool hasThumbnail(const QString &path) const = 0;
  // Frames of an animated GIF path (".gif", any case), or nothing while loading / not a GIF /
  // failed once.
  virtual std::shared_ptr<const GifFrames> gifFrames(const QUuid &shot, const QString &path) = 0;
  // Whether pictures are decoded (and the table boxes them) on the calling thread.
  virtual bool decodesOnCallingThread() const { return false; }

signals:
  void ready(const QString &path);
};

// The default provider: reads the local object cache and the files this device recorded for the
// shot (ReferenceImageFiles); a resolved file must stay under its root after links are followed.
class Clock;

class LocalThumbnailProvider final : public ThumbnailProvider {
  Q_OBJECT
public:
  explicit LocalThumbnailProvider(QObject *parent = nullptr);
  // Decode on the calling thread (tests, benchmarks).
  void setSynchronous(bool synchronous) { m_synchronous = synchronous; }
  // The clock of the pause before a failed load is tried again (tests set their own).
  void setClock(const Clock *clock) { m_clock = clock; }
  // A failed load is asked for again by a drawing at least this long after it ended, so that a
  // broken picture or an unreachable server is not asked many times a second while rows animate.
  static constexpr qint64 kRetryPauseMs = 1000;

  QImage thumbnail(const QUuid &shot, const QString &path) override;
  bool hasThumbnail(const QString &path) const override;
  bool decodesOnCallingThread() const override { return m_synchronous; }
  std::shared_ptr<const GifFrames> gifFrames(const QUuid &shot, const QString &path) override;

  // The file to read for a stored path, or nothing (unsafe key, outside the cache root, unknown).
  static std::optional<QString> resolve(const QUuid &shot, const QString &path);
  // Reads an image file as a thumbnail of at most `maxPixel` pixels.
  static QImage loadThumbnail(const QString &file, int maxPixel);

private:
  void stored(const QString &key, const QString &path, const QImage &image);
  void storedGif(const QString &path, std::shared_ptr<const GifFrames> frames);

  bool m_synchronous = false;
  QSet<QString> m_ready;  // paths with a thumbnail in the shared cache
  QSet<QString> m_loading;
  QHash<QString, QDateTime> m_failedAt;  // by cache key
  const Clock *m_clock = nullptr;
  QSet<QString> m_loadingGif;
  QHash<QString, QDateTime> m_gifMissingAt;  // GIF paths whose file was not found, by path
};
