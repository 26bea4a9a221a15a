#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class QSaveFile;

// Where reference images are on disk: the Documents root (<AppData>/Documents), the cache of bucket
// objects (Documents/RemoteReferenceImages/<key>) and the local files this device stored for a
// shot. A local path is read only when this device recorded that file for that very shot: a path
// that arrives in a synced row is kept in the data but never read (not uploaded, drawn or
// exported), wherever it points, the cache and the Documents root included.
// Thread-safe.
namespace ReferenceImageFiles {

QString documentsDir();
QString cacheRoot();

// An object key of the bucket: relative, with "/", every segment non-empty, not "." or "..", no
// backslash or NUL.
bool isObjectKey(const QString &path);
// A local path: begins with "/" or holds no "/" (and is not empty).
bool isLocalPath(const QString &path);

// Records a local file that this device stored in the shot `shot` (its remoteID); the image intake
// calls it. Records are kept on disk (<AppData>/reference-image-files.json).
void trustLocalPath(const QUuid &shot, const QString &path);

// The file to read for a stored path of the shot: for an object key its cache copy; for a local
// path the first of the path itself, the part after "/Documents/" inside the Documents root and
// the path inside the Documents root that exists and was recorded for the shot. Nothing else.
std::optional<QString> resolveReferenceImageURL(const QUuid &shot, const QString &path);

// The cache file of an object key (nothing for a local path or an unsafe key); with `createFolders`
// its parent folders are made first (nothing when that fails).
std::optional<QString> remoteReferenceImageCacheURL(const QString &path, bool createFolders);

// Writes a cache file whole and atomically; false on failure. The bytes of a file that could not
// be written (a full disk) are held in memory, the most recent 64 MiB of them, until a later write
// of that key succeeds: what was just added or fetched still shows.
bool writeCacheFile(const QString &key, const QByteArray &bytes);
// A cache file written piece by piece: the old file stays until `commit` replaces it whole; one
// dropped unfinished (or failed) leaves no trace. One thread at a time.
class CacheFileStream {
public:
  explicit CacheFileStream(const QString &key);
  ~CacheFileStream();
  CacheFileStream(const CacheFileStream &) = delete;
  CacheFileStream &operator=(const CacheFileStream &) = delete;
  // False once a piece could not be written (the rest are not).
  bool append(QByteArrayView bytes);
  // True when the whole file is in place (and nothing is held in memory for the key).
  bool commit();

private:
  QString m_key;
  std::unique_ptr<QSaveFile> m_file;
};

// The bytes held for a key whose cache file could not be written.
std::optional<QByteArray> heldCacheBytes(const QString &key);
// The disk of the cache has less room than `bytes` (or than 1 MiB).
bool cacheDiskFull(qint64 bytes);

// The content type by the bytes' signature: gif, png, webp, heic; JPEG otherwise.
QString contentTypeOf(const QByteArray &bytes);

}  // namespace ReferenceImageFiles
