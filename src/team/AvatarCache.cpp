#include "team/AvatarCache.h"

#include "imagecodec/ImageDecode.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace AvatarCache {

namespace {
QHash<QString, QImage> &memory() {
  static QHash<QString, QImage> images;
  return images;
}
}  // namespace

QImage decode(const QByteArray &bytes) { return ImageDecode::decode(bytes, ImageDecode::drawnPixels(80)); }

QImage memoryImage(const QString &path) { return path.isEmpty() ? QImage() : memory().value(path); }

void storeMemory(const QString &path, const QImage &image) {
  if (!path.isEmpty() && !image.isNull()) memory().insert(path, image);
}

void clearMemory() { memory().clear(); }

QString diskDirectory() {
  const QString dir = AppPaths::cacheDir() + QStringLiteral("/QuorvaneAvatars");
  QDir().mkpath(dir);
  return dir;
}

std::optional<QString> diskFile(const QString &path) {
  QString name = path;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\')) ||
      name.contains(QChar(0)))
    return std::nullopt;
  return diskDirectory() + QLatin1Char('/') + name;
}

QImage diskImage(const QString &path) {
  const std::optional<QString> file = diskFile(path);
  if (!file) return {};
  QFile f(*file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return decode(f.readAll());
}

void storeDisk(const QString &path, const QByteArray &bytes) {
  const std::optional<QString> file = diskFile(path);
  if (!file) return;
  QSaveFile f(*file);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(bytes);
  f.commit();
}

void storeUploaded(const QString &path, const QByteArray &bytes) {
  const QImage image = decode(bytes);
  if (image.isNull()) return;
  storeMemory(path, image);
  storeDisk(path, bytes);
}

}  // namespace AvatarCache
