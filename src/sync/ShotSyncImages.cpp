// Reference images of shots in the bucket "shot-reference-images" and their local cache.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/SyncInFlight.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <atomic>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ShotSync {

namespace {

const QString kBucket = QStringLiteral("shot-reference-images");

bool isLive(const QPointer<Shot> &shot) { return shot && shot->isLive(); }

// Downloads under way, by object key: a table drawing a row and the pull's prefetch share one.
SyncInFlight<QString> &downloads() {
  static SyncInFlight<QString> running;
  return running;
}

// Cache files are written off the main thread: an object of several MB is a write and a flush
// the interface need not wait for.
QThreadPool &writers() {
  static QThreadPool *const pool = [] {
    auto *p = new QThreadPool;  // never destroyed: a write cut short by the exit leaves the old file
    p->setMaxThreadCount(2);
    return p;
  }();
  return *pool;
}

// The caller awaits the file.
QFuture<bool> writeCacheFileAside(const QString &key, const QByteArray &bytes) {
  return QtConcurrent::run(&writers(), [key, bytes] { return ReferenceImageFiles::writeCacheFile(key, bytes); });
}

// Bytes of downloads handed over and not yet written, over all files: past the bound the downloads
// wait on their connections, so a disk slower than the network holds no more than this in memory.
std::atomic<qint64> g_unwritten = 0;
constexpr qint64 kUnwrittenBound = 2LL * 1024 * 1024;

// Pieces are heap blocks of the main thread freed here as they are written; the holes a picture's
// pieces leave between longer-lived blocks go back to the system every so many bytes written.
std::atomic<qint64> g_writtenSinceTrim = 0;
constexpr qint64 kTrimAfterWritten = 32LL * 1024 * 1024;

void written(qint64 bytes) {
  if ((g_writtenSinceTrim += bytes) < kTrimAfterWritten) return;
  g_writtenSinceTrim = 0;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Spare room a piece may keep while it waits.
constexpr qsizetype kPieceSlack = 16 * 1024;

bool writesBehind() { return g_unwritten.load(std::memory_order_relaxed) >= kUnwrittenBound; }

// A download written to its cache file as it arrives: pieces are handed over on the main thread
// and written in order on the writers' threads (one drain at a time per file), so a picture of
// several MB is never held whole. `end` commits the file or drops it; the future tells whether
// the whole file is in place.
class StreamedCacheFile : public std::enable_shared_from_this<StreamedCacheFile> {
public:
  explicit StreamedCacheFile(QString key) : m_key(std::move(key)) { m_done.start(); }

  void append(QByteArray piece) {
    const QMutexLocker lock(&m_mutex);
    g_unwritten += piece.size();
    m_pending.append(std::move(piece));
    drainLater();
  }

  QFuture<bool> end(bool commit) {
    const QMutexLocker lock(&m_mutex);
    m_end = commit ? End::commit : End::drop;
    drainLater();
    return m_done.future();
  }

private:
  enum class End { none, commit, drop };

  void drainLater() {  // m_mutex held
    if (m_draining) return;
    m_draining = true;
    writers().start([self = shared_from_this()] { self->drain(); });
  }

  void drain() {
    for (;;) {
      QList<QByteArray> pieces;
      End end = End::none;
      {
        const QMutexLocker lock(&m_mutex);
        if (m_pending.isEmpty() && (m_end == End::none || m_ended)) {
          m_draining = false;
          return;
        }
        pieces.swap(m_pending);
        if (pieces.isEmpty()) {
          end = m_end;
          m_ended = true;
        }
      }
      if (!m_file && !pieces.isEmpty()) m_file.emplace(m_key);
      qint64 bytes = 0;
      for (QByteArray &piece : pieces) {
        m_file->append(piece);
        bytes += piece.size();
        g_unwritten -= piece.size();
        piece = QByteArray();  // freed as it is written
      }
      if (bytes > 0) written(bytes);
      if (end == End::none) continue;
      bool written = false;
      if (end == End::commit) {
        if (!m_file) m_file.emplace(m_key);  // an empty object
        written = m_file->commit();
      }
      m_file.reset();
      m_done.addResult(written);
      m_done.finish();
    }
  }

  const QString m_key;
  QMutex m_mutex;  // guards the pending pieces and the state below
  QList<QByteArray> m_pending;
  End m_end = End::none;
  bool m_draining = false;
  bool m_ended = false;
  std::optional<ReferenceImageFiles::CacheFileStream> m_file;  // the drain's alone
  QPromise<bool> m_done;
};

std::optional<QByteArray> readLocalImage(const QUuid &shot, const QString &path) {
  const auto file = ReferenceImageFiles::resolveReferenceImageURL(shot, path);
  if (!file) return std::nullopt;
  QFile in(*file);
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return in.readAll();
}

// The file name part of a key: the local file's last component lower-cased, or "<uuid>.jpg".
QString fileNameFor(const QString &localPath) {
  QString name = localPath.section(QLatin1Char('/'), -1).toLower();
  if (name.isEmpty() || !BackendClient::isValidObjectPath(name))
    name = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + QStringLiteral(".jpg");
  return name;
}

// A short suffix before the extension, so two files of one name in one shot keep two objects.
QString withSuffix(const QString &key) {
  const QString suffix = QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(6);
  const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
  if (dot > slash + 1) return key.left(dot) + suffix + key.mid(dot);
  return key + suffix;
}

// Missing local images are told once per shot and path in a session.
void tellMissingOnce(const Shot &shot, const QString &path) {
  static QSet<QString> told;
  const QString key = shot.remoteID().toString() + QLatin1Char('|') + path;
  if (told.contains(key)) return;
  told.insert(key);
  SyncStatus::shared().recordFailure(qvtr("镜头 %@ 的参考图文件不在本机，已跳过上传：%@", shot.shotNumber(),
                                          QFileInfo(path).fileName()));
}

}  // namespace

QCoro::Task<> uploadReferenceImage(QByteArray data, QString key, QString contentType, BackendClient &client) {
  StorageFileOptions options;
  options.cacheControl = QStringLiteral("3600");
  options.contentType = contentType;
  options.upsert = true;
  co_await client.storageUpload(kBucket, key, data, options);
}

QCoro::Task<QStringList> uploadLocalReferenceImages(QPointer<Shot> shot, QString projectID, BackendClient &client) {
  if (!isLive(shot)) throw BackendError::cancelled();
  const QStringList before = shot->allRefImagePaths();
  const QString prefix = projectID.toLower() + QLatin1Char('/') +
                         shot->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/');
  const QString projectPrefix = projectID.toLower() + QLatin1Char('/');
  QSet<QString> usedKeys;
  for (const QString &path : before)
    if (ReferenceImageFiles::isObjectKey(path)) usedKeys.insert(path);

  QStringList sent;  // object keys only: what the backend row names
  QStringList kept;  // the shot's new list: keys, and local paths that could not be read
  QStringList missing;
  for (qsizetype i = 0; i < before.size(); ++i) {
    const QString path = before.at(i);
    if (!isLive(shot)) throw BackendError::cancelled();
    if (ReferenceImageFiles::isObjectKey(path)) {
      // The backend takes only keys of this project's objects (and of its reviews' copies); a key
      // of another project, as a hostile row may carry, stays local and is not sent.
      if (path.startsWith(projectPrefix, Qt::CaseInsensitive) || path.startsWith(QLatin1String("reviews/")))
        sent.append(path);
      kept.append(path);
    } else if (!path.isEmpty()) {
      const std::optional<QByteArray> bytes =
          ReferenceImageFiles::isLocalPath(path) ? readLocalImage(shot->remoteID(), path) : std::nullopt;
      if (!bytes) {
        // Not readable here (missing, or not a file this device stored for this shot, as a path
        // written by another member): keep it locally, never read it, send the rest.
        kept.append(path);
        missing.append(path);
      } else {
        QString key = prefix + fileNameFor(path);
        while (usedKeys.contains(key)) key = withSuffix(key);
        usedKeys.insert(key);
        const QByteArray data = *bytes;
        const QString contentType = ReferenceImageFiles::contentTypeOf(data);
        co_await uploadReferenceImage(data, key, contentType, client);
        QFuture<bool> written = writeCacheFileAside(key, data);
        co_await written;
        sent.append(key);
        kept.append(key);
      }
    }
  }
  if (!isLive(shot)) throw BackendError::cancelled();
  const QStringList now = shot->allRefImagePaths();
  if (now != before) throw WriteInterruption(WriteInterruption::Case::newerReferenceImages);
  if (kept != now) shot->setAllRefImagePaths(kept);
  for (const QString &path : std::as_const(missing)) tellMissingOnce(*shot, path);
  co_return sent;
}

QCoro::Task<> resolveReferenceImage(QString path, BackendClient &client) {
  if (ReferenceImageFiles::isLocalPath(path) || path.isEmpty()) co_return;
  // An unsafe key is treated as missing: nothing is read or written.
  if (!ReferenceImageFiles::isObjectKey(path)) co_return;
  if (const auto cached = ReferenceImageFiles::remoteReferenceImageCacheURL(path, false); cached && QFile::exists(*cached))
    co_return;
  if (ReferenceImageFiles::heldCacheBytes(path)) co_return;  // in memory: the disk had no room for it
  // The first caller downloads and sees its failure; one that joins finds the file or none.
  std::exception_ptr failure;
  const bool first = !downloads().contains(path);
  const std::function<QCoro::Task<>()> body = [path, &client, &failure]() -> QCoro::Task<> {
    // Written as it arrives; a failed or cut download leaves the cache as it was.
    const auto file = std::make_shared<StreamedCacheFile>(path);
    // A piece read into a block of the largest piece's size keeps that block while it waits for
    // its write: it is shrunk to what it holds, so the bound on unwritten bytes bounds the memory.
    const std::function<void(QByteArray)> sink = [file](QByteArray piece) {
      if (piece.capacity() - piece.size() > kPieceSlack) piece.squeeze();
      file->append(std::move(piece));
    };
    try {
      QCoro::Task<> download = client.storageDownload(kBucket, path, sink, &writesBehind);
      co_await std::move(download);
    } catch (...) {
      failure = std::current_exception();
    }
    QFuture<bool> streamed = file->end(!failure);
    if (failure) co_return;
    const bool written = co_await streamed;
    if (written) co_return;
    // The disk took no copy (full): fetched whole again, so its bytes are held in memory instead.
    try {
      const QByteArray bytes = co_await client.storageDownload(kBucket, path);
      QFuture<bool> written = writeCacheFileAside(path, bytes);
      co_await written;
    } catch (...) {
      failure = std::current_exception();
    }
  };
  QCoro::Task<> download = downloads().run(path, body);
  co_await std::move(download);
  if (first && failure) std::rethrow_exception(failure);
}

}  // namespace ShotSync
