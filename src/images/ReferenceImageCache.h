#pragma once

#include <QImage>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class QThreadPool;

// The process-wide memory cache of decoded reference images and the loaders in front of it.
// Keys: "<path>@<maxPixel>" for thumbnails, the bare path for full-size images. Bounded by count
// (200 entries) and by pixel bytes (22 MiB at a pixel ratio of 2, less at lower ratios: the same
// few screens of board covers at the thumbnail size; the views keep what they draw at its drawn size): a large decode evicts older entries. Pictures
// pushed out are freed on a thread of their own, which hands the heap's free pages back to the
// system once enough was freed. Decoding runs on two loader threads, never on the main thread.
// Main thread only.
namespace ReferenceImageCache {

inline constexpr int countLimit = 200;
inline constexpr qint64 byteLimit = 22LL * 1024 * 1024;
// The bound in use for the screens present: as many thumbnails as byteLimit holds at a pixel ratio
// of 2 (a quarter of its bytes at 1), never more than byteLimit.
qint64 byteBound(qreal devicePixelRatio);
qint64 byteBound();
// Full-size pictures (the lightbox's) are kept apart: the last few shown, within 128 MiB, until
// `releaseFullSize`.
inline constexpr int fullSizeCountLimit = 3;
inline constexpr qint64 fullSizeByteLimit = 128LL * 1024 * 1024;
// The longest side, in logical pixels, the shot table's thumbnails and the board's covers are
// decoded for: the widest card. One decoded copy of a picture serves both, so the board opened
// after the table decodes nothing.
inline constexpr int kThumbnailLogicalPixels = 320;

// The longest side, in device pixels, of a thumbnail drawn `logicalPixels` wide on a screen of
// `devicePixelRatio`.
int thumbnailPixels(int logicalPixels, qreal devicePixelRatio);
// The thumbnails' decode size for the screens present: at the highest pixel ratio among them, so a
// picture moved to the sharpest screen is not blurred. A screen of a higher ratio that appears
// later changes the size (and the keys) of later decodes.
int thumbnailPixels();

QString key(const QString &path, std::optional<int> maxPixel);
// The key a shot's image is cached under: the plain key for bucket objects; local files are read
// only for the shot that stored them, so their key carries the shot too.
QString key(const QUuid &shotID, const QString &path, std::optional<int> maxPixel);

// A cached image, or a null one.
QImage cached(const QString &key);
void insert(const QString &key, const QImage &image);
void clear();
// Pushes out the least recently used pictures until at most `keepBytes` remain (a view closed).
void shrink(qint64 keepBytes);
// Lets the full-size pictures go (the lightbox closed).
void releaseFullSize();
qint64 fullSizeBytes();
// Hands the heap's free pages back to the system, off the calling thread (a view gone idle after
// it let pictures go).
void releaseFreed();
qint64 totalBytes();
int count();

// The pool the decodes run on (two threads).
QThreadPool &loaderPool();

// Resolves the path for the shot (fetching a missing bucket object), decodes it off the main
// thread and gives the image; nothing cached here. A null image when nothing can be shown.
QCoro::Task<QImage> loadReferenceImage(QUuid shotID, QString path, std::optional<int> maxPixel);
// The same through the cache (hit: no disk or network work; a decoded image is stored).
QCoro::Task<QImage> loadCachedReferenceImage(QUuid shotID, QString path, std::optional<int> maxPixel = std::nullopt);

}  // namespace ReferenceImageCache
