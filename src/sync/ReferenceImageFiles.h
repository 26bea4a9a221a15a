#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Where reference images are on disk: the Documents root (<AppData>/Documents), the cache of bucket
// objects (Documents/RemoteReferenceImages/<key>) and the local files this device stored itself.
// Local files are read only when they lie under the Documents root or were stored by this device:
// a path that arrives in a synced row never makes the app read an arbitrary file (nor the store
// files elsewhere in the data folder).
// Thread-safe.
namespace ReferenceImageFiles {

QString documentsDir();
QString cacheRoot();

// An object key of the bucket: relative, with "/", every segment non-empty, not "." or "..", no
// backslash or NUL.
bool isObjectKey(const QString &path);
// A local path: begins with "/" or holds no "/" (and is not empty).
bool isLocalPath(const QString &path);

// Records a local file that this device stored in a shot (the image intake calls it).
void trustLocalPath(const QString &path);

// The first existing file for a stored path: the path itself, the part after "/Documents/" inside
// the Documents root, the path inside the Documents root, the cache copy. Files outside the data
// folder count only when trusted. Nothing when none exists.
std::optional<QString> resolveReferenceImageURL(const QString &path);

// The cache file of an object key (nothing for a local path or an unsafe key); with `createFolders`
// its parent folders are made first (nothing when that fails).
std::optional<QString> remoteReferenceImageCacheURL(const QString &path, bool createFolders);

// Writes a cache file whole and atomically; false on failure.
bool writeCacheFile(const QString &key, const QByteArray &bytes);

// The content type by the bytes' signature: gif, png, webp, heic; JPEG otherwise.
QString contentTypeOf(const QByteArray &bytes);

}  // namespace ReferenceImageFiles
