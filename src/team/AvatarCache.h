#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// The process-wide avatar caches: decoded pictures in memory and the downloaded bytes on disk
// under <Cache>/QuorvaneAvatars, one file per storage path ("/" → "_"), never expired. Keyed by
// the storage path in the bucket "avatars". Main thread only.
namespace AvatarCache {

// Avatar bytes (downloaded, cached or just encoded) decoded by the bounded decoder at the size the
// largest avatar is drawn (80 points); a null image for bytes that are no picture.
QImage decode(const QByteArray &bytes);

QImage memoryImage(const QString &path);
void storeMemory(const QString &path, const QImage &image);
// The folder, created on first use.
QString diskDirectory();
// The cache file of a path; none for a name that could leave the folder ("", ".", "..", a
// backslash or NUL).
std::optional<QString> diskFile(const QString &path);
QImage diskImage(const QString &path);
void storeDisk(const QString &path, const QByteArray &bytes);
// Both caches after an upload: the decoded bytes in memory, the bytes on disk.
void storeUploaded(const QString &path, const QByteArray &bytes);
// Forgets the memory cache (tests).
void clearMemory();

}  // namespace AvatarCache
