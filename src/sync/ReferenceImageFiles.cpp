#include "sync/ReferenceImageFiles.h"

#include "backend/BackendClient.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

namespace ReferenceImageFiles {

namespace {

QMutex trustedMutex;  // guards trustedLoaded and trusted()

QSet<QString> &trusted() {
  static QSet<QString> set;
  return set;
}
bool trustedLoaded = false;

QString trustedFile() { return AppPaths::dataDir() + QStringLiteral("/trusted-reference-images.json"); }

void loadTrustedLocked() {
  if (trustedLoaded) return;
  trustedLoaded = true;
  QFile file(trustedFile());
  if (!file.open(QIODevice::ReadOnly)) return;
  const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
  for (const QJsonValue &v : array)
    if (v.isString()) trusted().insert(v.toString());
}

// Canonical form of an existing file, or empty.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

bool isInside(const QString &canonicalPath, const QString &root) {
  const QString base = QFileInfo(root).canonicalFilePath();
  return !base.isEmpty() && canonicalPath.startsWith(base + QLatin1Char('/'));
}

bool isReadable(const QString &candidate) {
  const QFileInfo info(candidate);
  if (!info.isFile()) return false;
  const QString path = canonical(candidate);
  if (path.isEmpty()) return false;
  if (isInside(path, documentsDir())) return true;
  QMutexLocker lock(&trustedMutex);
  loadTrustedLocked();
  return trusted().contains(path);
}

}  // namespace

QString documentsDir() { return AppPaths::dataDir() + QStringLiteral("/Documents"); }
QString cacheRoot() { return documentsDir() + QStringLiteral("/RemoteReferenceImages"); }

bool isObjectKey(const QString &path) {
  return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('/')) &&
         BackendClient::isValidObjectPath(path);
}

bool isLocalPath(const QString &path) {
  return !path.isEmpty() && (path.startsWith(QLatin1Char('/')) || !path.contains(QLatin1Char('/')));
}

void trustLocalPath(const QString &path) {
  const QString c = canonical(path);
  if (c.isEmpty()) return;
  QMutexLocker lock(&trustedMutex);
  loadTrustedLocked();
  if (trusted().contains(c)) return;
  trusted().insert(c);
  QJsonArray array;
  for (const QString &p : std::as_const(trusted())) array.append(p);
  AppPaths::ensurePrivateDir(AppPaths::dataDir());
  QSaveFile file(trustedFile());
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    file.commit();
  }
}

std::optional<QString> resolveReferenceImageURL(const QString &path) {
  if (path.isEmpty() || path.contains(QChar(0))) return std::nullopt;
  if (path.startsWith(QLatin1Char('/')) && isReadable(path)) return path;
  const qsizetype docs = path.indexOf(QStringLiteral("/Documents/"));
  if (docs >= 0) {
    const QString rest = path.mid(docs + 11);
    const QString candidate = documentsDir() + QLatin1Char('/') + rest;
    if (!rest.isEmpty() && isInside(canonical(candidate), documentsDir()) && isReadable(candidate)) return candidate;
  }
  if (!path.startsWith(QLatin1Char('/'))) {
    const QString candidate = documentsDir() + QLatin1Char('/') + path;
    if (isInside(canonical(candidate), documentsDir()) && isReadable(candidate)) return candidate;
  }
  if (const auto cached = remoteReferenceImageCacheURL(path, false); cached && QFileInfo(*cached).isFile())
    return cached;
  return std::nullopt;
}

std::optional<QString> remoteReferenceImageCacheURL(const QString &path, bool createFolders) {
  if (path.startsWith(QLatin1Char('/')) || !BackendClient::isValidObjectPath(path)) return std::nullopt;
  const QString file = QDir::cleanPath(cacheRoot() + QLatin1Char('/') + path);
  if (!file.startsWith(cacheRoot() + QLatin1Char('/'))) return std::nullopt;
  const QString parent = QFileInfo(file).path();
  if (createFolders) {
    if (!QDir().mkpath(parent)) return std::nullopt;
    // A link planted inside the cache must not lead the write elsewhere.
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    const QString realRoot = QFileInfo(cacheRoot()).canonicalFilePath();
    if (realParent.isEmpty() || (realParent != realRoot && !realParent.startsWith(realRoot + QLatin1Char('/'))))
      return std::nullopt;
  }
  return file;
}

bool writeCacheFile(const QString &key, const QByteArray &bytes) {
  const auto file = remoteReferenceImageCacheURL(key, true);
  if (!file) return false;
  QSaveFile out(*file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(bytes);
  return out.commit();
}

QString contentTypeOf(const QByteArray &bytes) {
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("image/gif");
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  if (bytes.mid(4, 4) == "ftyp") {
    const QByteArray brand = bytes.mid(8, 4);
    if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "heim" || brand == "heis")
      return QStringLiteral("image/heic");
  }
  return QStringLiteral("image/jpeg");
}

}  // namespace ReferenceImageFiles
