/*
 * Maps stored image paths to files that may be read, and writes the cache of bucket objects. Local
 * paths resolve only through records kept per shot, loaded once from a JSON file and rewritten
 * when a new file is added; object keys resolve only inside the cache folder. Cache writes go
 * through CacheFileStream, and writeCacheFile falls back to a bounded list in memory when the disk
 * write fails. Records and held bytes each have their own mutex.
 */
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

QMutex recordsMutex;  // guards recordsLoaded and records()

// Canonical files recorded per shot ("<lower-case shot id>" -> files).
QHash<QString, QSet<QString>> &records() {
  static QHash<QString, QSet<QString>> map;
  return map;
}
bool recordsLoaded = false;

QString recordsFile() { return AppPaths::dataDir() + QStringLiteral("/reference-image-files.json"); }
QString shotKey(const QUuid &shot) { return shot.toString(QUuid::WithoutBraces).toLower(); }

// The caller must hold recordsMutex, here and in saveRecordsLocked. The flag makes later calls
// return at once, so the file is read at most once per run.
void loadRecordsLocked() {
  if (recordsLoaded) return;
  recordsLoaded = true;
  QFile file(recordsFile());
  if (!file.open(QIODevice::ReadOnly)) return;
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = object.begin(); it != object.end(); ++it)
    for (const QJsonValue &v : it.value().toArray())
      if (v.isString()) records()[it.key()].insert(v.toString());
}

void saveRecordsLocked() {
  QJsonObject object;
  for (auto it = records().cbegin(); it != records().cend(); ++it) {
    QJsonArray files;
    for (const QString &f : it.value()) files.append(f);
    object.insert(it.key(), files);
  }
  AppPaths::ensurePrivateDir(AppPaths::dataDir());
  // QSaveFile replaces the old records only on commit, so an interrupted write leaves them intact.
  QSaveFile file(recordsFile());
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    file.commit();
  }
}

// Canonical form of an existing file, or empty.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

bool isRecorded(const QUuid &shot, const QString &candidate) {
  if (!QFileInfo(candidate).isFile()) return false;
  // Records hold canonical paths, so the candidate is resolved the same way; otherwise a link or
  // ".." would make the same file look different.
  const QString path = canonical(candidate);
  if (path.isEmpty()) return false;
  QMutexLocker lock(&recordsMutex);
  loadRecordsLocked();
  return records().value(shotKey(shot)).contains(path);
}

}  // namespace

QString documentsDir() { return AppPaths::dataDir() + QStringLiteral("/Documents"); }
QString cacheRoot() { return documentsDir() + QStringLiteral("/RemoteReferenceImages"); }

// "a/b.jpg" can be a key, while "b.jpg" and "/a/b.jpg" are local paths. A relative path with a
// slash that fails the validation is neither, and so resolves to nothing.
bool isObjectKey(const QString &path) {
  return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('/')) &&
         BackendClient::isValidObjectPath(path);
}

bool isLocalPath(const QString &path) {
  return !path.isEmpty() && (path.startsWith(QLatin1Char('/')) || !path.contains(QLatin1Char('/')));
}

void trustLocalPath(const QUuid &shot, const QString &path) {
  const QString c = canonical(path);
  if (c.isEmpty() || shot.isNull()) return;
  QMutexLocker lock(&recordsMutex);
  loadRecordsLocked();
  QSet<QString> &files = records()[shotKey(shot)];
  // A known file returns here, which spares rewriting the whole record file.
  if (files.contains(c)) return;
  files.insert(c);
  saveRecordsLocked();
}

std::optional<QString> resolveReferenceImageURL(const QUuid &shot, const QString &path) {
  if (path.isEmpty() || path.contains(QChar(0))) return std::nullopt;
  if (isObjectKey(path)) {
    const auto cached = remoteReferenceImageCacheURL(path, false);
    if (!cached || !QFileInfo(*cached).isFile()) return std::nullopt;
    // A link planted inside the cache must not lead the read elsewhere.
    const QString real = QFileInfo(*cached).canonicalFilePath();
    const QString root = QFileInfo(cacheRoot()).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/'))) return std::nullopt;
    return real;
  }
  if (!isLocalPath(path)) return std::nullopt;
  QStringList candidates;
  if (path.startsWith(QLatin1Char('/'))) candidates.append(path);
  const qsizetype docs = path.indexOf(QStringLiteral("/Documents/"));
  // 11 is the length of "/Documents/". For "/old/Documents/a/b.jpg" the match is at 4, so mid(15)
  // gives "a/b.jpg", which is then looked up under the current Documents root. A path that ends
  // with the folder itself adds no candidate.
  if (docs >= 0 && docs + 11 < path.size()) candidates.append(documentsDir() + QLatin1Char('/') + path.mid(docs + 11));
  if (!path.startsWith(QLatin1Char('/'))) candidates.append(documentsDir() + QLatin1Char('/') + path);
  for (const QString &candidate : std::as_const(candidates))
    if (isRecorded(shot, candidate)) return candidate;
  return std::nullopt;
}

std::optional<QString> remoteReferenceImageCacheURL(const QString &path, bool createFolders) {
  if (path.startsWith(QLatin1Char('/')) || !BackendClient::isValidObjectPath(path)) return std::nullopt;
  const QString file = QDir::cleanPath(cacheRoot() + QLatin1Char('/') + path);
  // The comparison includes the trailing slash, so a sibling folder whose name merely begins like
  // the cache root does not match.
  if (!file.startsWith(cacheRoot() + QLatin1Char('/'))) return std::nullopt;
  const QString parent = QFileInfo(file).path();
  if (createFolders) {
    // The folders must exist before the check below, since canonicalFilePath is empty for a
    // missing path.
    if (!QDir().mkpath(parent)) return std::nullopt;
    // A link planted inside the cache must not lead the write elsewhere.
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    const QString realRoot = QFileInfo(cacheRoot()).canonicalFilePath();
    if (realParent.isEmpty() || (realParent != realRoot && !realParent.startsWith(realRoot + QLatin1Char('/'))))
      return std::nullopt;
  }
  return file;
}

namespace {

constexpr qint64 kHeldByteLimit = 64LL * 1024 * 1024;

QMutex heldMutex;  // guards held()

// Bytes whose cache file could not be written, oldest first.
QList<QPair<QString, QByteArray>> &held() {
  static QList<QPair<QString, QByteArray>> list;
  return list;
}

// Null bytes just drop the entry for the key. New bytes go to the end, so the front is the oldest.
void setHeld(const QString &key, const QByteArray *bytes) {
  const QMutexLocker lock(&heldMutex);
  QList<QPair<QString, QByteArray>> &list = held();
  list.removeIf([&](const auto &entry) { return entry.first == key; });
  // A single item above the limit is not held, though its older entry is already removed.
  if (!bytes || bytes->size() > kHeldByteLimit) return;
  list.append({key, *bytes});
  qint64 total = 0;
  for (const auto &entry : std::as_const(list)) total += entry.second.size();
  // With 40 and 20 MiB held, adding 10 makes 70, so the 40 is dropped and 30 remain. The new entry
  // fits the limit alone, so it survives.
  while (total > kHeldByteLimit) {
    total -= list.front().second.size();
    list.removeFirst();
  }
}

}  // namespace

CacheFileStream::CacheFileStream(const QString &key) : m_key(key) {
  const auto file = remoteReferenceImageCacheURL(key, true);
  if (!file) return;
  m_file = std::make_unique<QSaveFile>(*file);
  // A null m_file marks a failed stream: append and commit then both return false.
  if (!m_file->open(QIODevice::WriteOnly)) m_file.reset();
}

CacheFileStream::~CacheFileStream() = default;  // an uncommitted file is discarded

bool CacheFileStream::append(QByteArrayView bytes) {
  if (m_file && m_file->write(bytes.data(), bytes.size()) != bytes.size()) m_file.reset();
  return bool(m_file);
}

bool CacheFileStream::commit() {
  const bool written = m_file && m_file->commit();
  // The stream is finished whatever the result; a second commit returns false.
  m_file.reset();
  if (written && isObjectKey(m_key)) setHeld(m_key, nullptr);
  return written;
}

bool writeCacheFile(const QString &key, const QByteArray &bytes) {
  CacheFileStream out(key);
  const bool written = out.append(bytes) && out.commit();
  // Only object keys are held, matching the condition under which commit clears them.
  if (!written && isObjectKey(key)) setHeld(key, &bytes);
  return written;
}

std::optional<QByteArray> heldCacheBytes(const QString &key) {
  const QMutexLocker lock(&heldMutex);
  // The bytes are returned by value, so they stay valid if the entry is dropped later.
  for (const auto &entry : std::as_const(held()))
    if (entry.first == key) return entry.second;
  return std::nullopt;
}

bool cacheDiskFull(qint64 bytes) {
  // The nearest folder that exists stands for the cache's disk.
  QString folder = cacheRoot();
  while (!QFileInfo::exists(folder) && folder.contains(QLatin1Char('/')) && folder != QLatin1String("/"))
    folder = QFileInfo(folder).path();
  return AppPaths::lacksRoom(folder, bytes);
}

QString contentTypeOf(const QByteArray &bytes) {
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("image/gif");
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
  // Bytes 4 to 7 of a RIFF file are its size, so the format name starts at 8. In the "ftyp" case
  // below, the size comes first and the brand is at 8. On shorter input mid gives fewer or no
  // bytes, and the result is JPEG.
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  if (bytes.mid(4, 4) == "ftyp") {
    const QByteArray brand = bytes.mid(8, 4);
    if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "heim" || brand == "heis")
      return QStringLiteral("image/heic");
  }
  return QStringLiteral("image/jpeg");
}

}  // namespace ReferenceImageFiles
