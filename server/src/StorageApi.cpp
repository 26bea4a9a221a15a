/*
 * Serves stored objects whose metadata lives in storage.objects and whose bytes are files under
 * the data folder. A request passes through target, which authenticates it and splits the path
 * into bucket and key, and handle then picks upload, download or removal. Helpers report failures
 * by throwing HttpError, which handle and checkUpload turn back into responses. Uploads and the
 * sweep of deleted objects take the same per-key advisory lock, so a file is not swept away while
 * its key is being written again.
 */
#include "StorageApi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>
#include <QRegularExpression>
#include <QUrl>

#include "PgConnection.h"
#include "ServerContext.h"
#include "StorageKey.h"

namespace {

// Throws instead of returning, so a check can end a request from any depth, even inside a
// transaction body. The callers rely on [[noreturn]] semantics: code after a failed check assumes
// the check held.
[[noreturn]] void failStorage(int status, const QByteArray &code, const QString &message) {
  throw HttpError{StorageApi::error(status, code, message)};
}

// Gives no value for a caller without a user id, such as the service role; the owner of an object
// can therefore be null, which removeObject allows for.
std::optional<QByteArray> uidParam(const Caller &caller) {
  if (!caller.isUser()) return std::nullopt;
  return caller.userId.toUtf8();
}

}  // namespace

HttpResponse StorageApi::error(int status, const QByteArray &code, const QString &message) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("statusCode"), QString::number(status)},
                                                {QStringLiteral("error"), QString::fromUtf8(code)},
                                                {QStringLiteral("message"), message}});
}

// Decides from the request head alone whether the body is an object's content. POST
// /storage/v1/object/photos/a.png counts, while /storage/v1/object/photos and
// /storage/v1/object/photos/ do not, as they name no key.
bool StorageApi::isObjectWrite(const HttpRequest &head) {
  if (head.method != "POST" && head.method != "PUT") return false;
  if (!head.path.startsWith(QLatin1String("/storage/v1/object/"))) return false;
  // Splitting the encoded path keeps a %2F inside its segment instead of letting it add one. 19 is
  // the length of the prefix tested above.
  QList<QByteArray> parts = head.encodedPath.mid(19).split('/');
  if (!parts.isEmpty() && parts[0] == "authenticated") parts.removeFirst();
  return parts.size() >= 2 && !parts.last().isEmpty();
}

// Lies inside the data folder so that a finished file can be renamed into place on the same file
// system. The leading dot keeps it apart from buckets, whose names must start with a letter or
// digit.
QString StorageApi::incomingDir() const {
  return m_context.config.dataDir + QStringLiteral("/.incoming");
}

// Removes files left behind in the incoming folder. The age is counted from the last modification,
// so a file that was written to within the past 600 seconds stays, however long ago its upload
// began.
void StorageApi::sweepIncoming() {
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-600);
  for (const QFileInfo &file : QDir(incomingDir()).entryInfoList(QDir::Files))
    if (file.lastModified().toUTC() < before) QFile::remove(file.absoluteFilePath());
}

// Authentication comes first, so a caller without a valid token learns nothing about buckets or
// keys. For /storage/v1/object/authenticated/photos/u1/a.png the result is bucket "photos" and key
// ["u1", "a.png"].
StorageApi::Target StorageApi::target(const HttpRequest &request) {
  Target t;
  const QByteArray token = ServerContext::bearerToken(request);
  if (token.isEmpty() || m_context.caller(token, &t.caller) != Jwt::Check::Valid)
    failStorage(401, "Unauthorized", QStringLiteral("Invalid JWT"));

  // /storage/v1/object[/authenticated]/<bucket>[/<key>]
  QList<QByteArray> parts = request.encodedPath.mid(12).split('/');
  if (parts.isEmpty() || parts[0] != "object") failStorage(404, "not_found", QStringLiteral("Not found"));
  parts.removeFirst();
  if (!parts.isEmpty() && parts[0] == "authenticated") parts.removeFirst();
  if (parts.isEmpty() || parts[0].isEmpty())
    failStorage(400, "InvalidRequest", QStringLiteral("Bucket name is required"));
  t.bucket = QUrl::fromPercentEncoding(parts.takeFirst());
  static const QRegularExpression bucketName(QStringLiteral("^[a-z0-9][a-z0-9_-]{0,62}$"));
  if (!bucketName.match(t.bucket).hasMatch()) failStorage(404, "not_found", QStringLiteral("Bucket not found"));
  // An empty key means the bucket itself was addressed, with or without a trailing slash. Callers
  // must test for it, because only the bulk removal accepts it.
  if (parts.isEmpty() || (parts.size() == 1 && parts[0].isEmpty())) return t;
  t.key = StorageKey::segmentsFromEncoded(parts.join('/'));
  // A key was given here, so an empty list can only mean that it was rejected; returning it would
  // make the request look like one for the whole bucket.
  if (t.key.isEmpty())
    failStorage(400, "InvalidKey", QStringLiteral("Invalid key: %1").arg(QUrl::fromPercentEncoding(parts.join('/'))));
  return t;
}

HttpResponse StorageApi::handle(const HttpRequest &request) {
  try {
    const Target t = target(request);
    // Without a key only DELETE makes sense: the keys to remove are then listed in the body.
    if (t.key.isEmpty()) {
      if (request.method == "DELETE") return removeMany(request, t.caller, t.bucket);
      failStorage(400, "InvalidKey", QStringLiteral("Object key is required"));
    }
    if (request.method == "POST" || request.method == "PUT") return upload(request, t.caller, t.bucket, t.key);
    if (request.method == "GET" || request.method == "HEAD") {
      HttpResponse r = download(t.caller, t.bucket, t.key);
      if (request.method == "HEAD") r.body.clear();
      return r;
    }
    if (request.method == "DELETE") return removeOne(t.caller, t.bucket, t.key);
    failStorage(405, "InvalidRequest", QStringLiteral("Method not allowed"));
  } catch (const HttpError &e) {
    return e.response;
  } catch (const PgError &e) {
    // The database message goes to the log only; the client gets a plain 500.
    std::fprintf(stderr, "Storage.request error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
    return error(500, "internal", QStringLiteral("Internal error"));
  }
}

// Judges an upload by its head and returns nothing when it may go on, or else the response that
// refuses it. upload repeats these checks, since permissions, limits and the object itself can
// change before the body has arrived.
std::optional<HttpResponse> StorageApi::checkUpload(const HttpRequest &head) {
  try {
    const Target t = target(head);
    if (t.key.isEmpty()) failStorage(400, "InvalidKey", QStringLiteral("Object key is required"));
    QByteArray contentType;
    checkWrite(head, t, &contentType);
    const QString name = t.key.join(QLatin1Char('/'));
    if (!allowed("can_write", t.caller, t.bucket, name))
      failStorage(403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
    // Must match the rule in upload: PUT always replaces, POST only with x-upsert: true. Otherwise
    // an upload could be refused here that upload would accept.
    const bool upsert = head.header("x-upsert").toLower() == "true" || head.method == "PUT";
    if (!upsert && m_context.db.exec("SELECT 1 FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                                     {t.bucket.toUtf8(), name.toUtf8()}).rows() > 0)
      failStorage(409, "Duplicate", QStringLiteral("The resource already exists"));
    return std::nullopt;
  } catch (const HttpError &e) {
    return e.response;
  } catch (const PgError &e) {
    std::fprintf(stderr, "Storage.check error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
    return error(500, "internal", QStringLiteral("Internal error"));
  }
}

// Applies the bucket's own limits and sets *contentType to the normalised type, so "Image/PNG;
// q=1" becomes "image/png". It runs both on a bare head and on a complete request.
void StorageApi::checkWrite(const HttpRequest &request, const Target &t, QByteArray *contentType) {
  const PgResult b = m_context.db.exec(
      "SELECT file_size_limit, allowed_mime_types FROM storage.buckets WHERE id = $1", {t.bucket.toUtf8()});
  if (b.rows() == 0) failStorage(404, "not_found", QStringLiteral("Bucket not found"));
  // Before the body: the length it announces; after it: what came.
  const qint64 size =
      request.bodySize() > 0 ? request.bodySize() : request.header("content-length").trimmed().toLongLong();
  // A null limit means no limit for this bucket. A missing or unreadable Content-Length counts as
  // 0 and passes at the head stage; the size is then judged once the body is there.
  if (!b.isNull(0, 0) && size > b.value(0, 0).toLongLong())
    failStorage(413, "Payload too large", QStringLiteral("The object exceeded the maximum allowed size"));
  *contentType = request.header("content-type").split(';').value(0).trimmed().toLower();
  if (contentType->isEmpty()) *contentType = "application/octet-stream";
  if (!b.isNull(0, 1)) {
    const QByteArray list = b.value(0, 1);  // {image/jpeg,image/png}
    // Drops the braces of the array's text form and compares whole entries. An empty array {}
    // leaves one empty entry, which matches no content type, so such a bucket refuses every
    // upload; a null column accepts all types.
    const QList<QByteArray> types = list.mid(1, list.size() - 2).split(',');
    if (!types.contains(*contentType))
      failStorage(415, "invalid_mime_type",
                  QStringLiteral("mime type %1 is not supported").arg(QString::fromUtf8(*contentType)));
  }
  // Refuses keys that have no file path, which is why upload can use its own filePath result
  // without testing it.
  const QString file = StorageKey::filePath(m_context.config.dataDir, t.bucket, t.key);
  if (file.isEmpty()) failStorage(400, "InvalidKey", QStringLiteral("Invalid key: %1").arg(t.key.join(QLatin1Char('/'))));
}

// The service role passes without a query and callers who are neither it nor a user are refused,
// so the SQL function decides for users only. A null answer from it counts as a refusal.
bool StorageApi::allowed(const char *check, const Caller &caller, const QString &bucket, const QString &key) {
  if (caller.role == "service_role") return true;
  if (!caller.isUser()) return false;
  // The check name becomes part of the SQL text and cannot be bound, so it must be a literal from
  // this code, such as "can_read". Bucket, key and user id are bound.
  const QByteArray sql = QByteArray("SELECT coalesce(storage.") + check + "($1, $2, $3::uuid), false)";
  return m_context.db.exec(sql, {bucket.toUtf8(), key.toUtf8(), uidParam(caller)}).value(0, 0) == "t";
}

// Stores the row and the bytes as one step: lock the key, check permission and duplicates, write
// the row, then put the file in place, all before the transaction ends. A failed file step throws
// out of the transaction body, so the id is returned only after the file is there.
HttpResponse StorageApi::upload(const HttpRequest &request, const Caller &caller, const QString &bucket,
                                const QStringList &key) {
  PgConnection &db = m_context.db;
  const QString name = key.join(QLatin1Char('/'));
  QByteArray contentType;
  checkWrite(request, Target{caller, bucket, key}, &contentType);
  const QString file = StorageKey::filePath(m_context.config.dataDir, bucket, key);
  const bool upsert = request.header("x-upsert").toLower() == "true" || request.method == "PUT";

  const QString id = db.transaction([&] {
    // Held until the row is committed: a sweep of the same key (another worker, another gateway)
    // waits, then sees the row and keeps the new bytes.
    db.exec("SELECT pg_advisory_xact_lock(hashtextextended($1::text || '/' || $2::text, 0))", {bucket.toUtf8(), name.toUtf8()});
    if (!allowed("can_write", caller, bucket, name))
      failStorage(403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
    // FOR UPDATE holds an existing row, but locks nothing when the key is new; the advisory lock
    // above covers that case between uploads.
    const PgResult existing =
        db.exec("SELECT id FROM storage.objects WHERE bucket_id = $1 AND name = $2 FOR UPDATE",
                {bucket.toUtf8(), name.toUtf8()});
    // This test alone makes a plain POST refuse an existing key, because the INSERT below would
    // overwrite the row on conflict.
    if (existing.rows() > 0 && !upsert) failStorage(409, "Duplicate", QStringLiteral("The resource already exists"));
    const PgResult row = db.exec(
        "INSERT INTO storage.objects (bucket_id, name, owner, content_type, size) VALUES ($1, $2, $3::uuid, "
        "$4, $5::bigint) "
        "ON CONFLICT (bucket_id, name) DO UPDATE SET owner = EXCLUDED.owner, content_type = "
        "EXCLUDED.content_type, "
        "size = EXCLUDED.size, updated_at = date_trunc('milliseconds', now()) RETURNING id",
        {bucket.toUtf8(), name.toUtf8(), uidParam(caller), contentType, QByteArray::number(request.bodySize())});
    // Key segments become folders, which must exist before the rename or the save. The result is
    // not tested here because a missing folder makes the next step fail.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (request.spooled) {
      // The spooled file takes the object's place at once (one file system: the storage folder).
      if (std::rename(QFile::encodeName(request.spooled->path).constData(), QFile::encodeName(file).constData()) != 0)
        failStorage(500, "internal", QStringLiteral("Could not store the object"));
    } else {
      // QSaveFile writes to a temporary file and replaces the target on commit, so a reader opens
      // either the old bytes or the new ones, not a partial file.
      QSaveFile out(file);
      if (!out.open(QIODevice::WriteOnly) || out.write(request.body) != request.body.size() || !out.commit())
        failStorage(500, "internal", QStringLiteral("Could not store the object"));
    }
    return QString::fromUtf8(row.value(0, 0));
  });
  return HttpResponse::json(200, QJsonObject{{QStringLiteral("Key"), bucket + QLatin1Char('/') + name},
                                             {QStringLiteral("Id"), id}});
}

HttpResponse StorageApi::download(const Caller &caller, const QString &bucket, const QStringList &key) {
  const QString name = key.join(QLatin1Char('/'));
  // A refused read looks like a missing object, so keys of others are not revealed.
  if (!allowed("can_read", caller, bucket, name)) failStorage(404, "not_found", QStringLiteral("Object not found"));
  const PgResult row =
      m_context.db.exec("SELECT content_type FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                        {bucket.toUtf8(), name.toUtf8()});
  const QString path = StorageKey::filePath(m_context.config.dataDir, bucket, key);
  auto file = std::make_unique<QFile>(path);
  // A missing row, a key without a path and a missing file give the same 404 as a refusal. The
  // order matters: open is tried only with a usable path.
  if (row.rows() == 0 || path.isEmpty() || !file->open(QIODevice::ReadOnly))
    failStorage(404, "not_found", QStringLiteral("Object not found"));
  HttpResponse r;
  r.status = 200;
  r.withFile(std::move(file));  // sent from the file as the client reads
  r.withHeader("Content-Type", row.isNull(0, 0) ? QByteArray("application/octet-stream") : row.value(0, 0));
  r.withHeader("Cache-Control", "max-age=3600");
  return r;
}

// Deletes one object and describes it, or returns an empty object when the caller may not write it
// or no row exists; callers cannot tell these two apart. It opens no transaction, so both callers
// wrap it in one.
QJsonObject StorageApi::removeObject(const Caller &caller, const QString &bucket, const QStringList &key) {
  PgConnection &db = m_context.db;
  const QString name = key.join(QLatin1Char('/'));
  if (!allowed("can_write", caller, bucket, name)) return {};
  const PgResult row = db.exec(
      "DELETE FROM storage.objects WHERE bucket_id = $1 AND name = $2 "
      "RETURNING id, owner, content_type, size, api.ts(created_at), api.ts(updated_at)",
      {bucket.toUtf8(), name.toUtf8()});
  // The file is touched only after the DELETE has returned a row, so a key without a row leaves
  // the disk alone.
  if (row.rows() == 0) return {};
  const QString path = StorageKey::filePath(m_context.config.dataDir, bucket, key);
  if (!path.isEmpty()) QFile::remove(path);
  return QJsonObject{{QStringLiteral("name"), name},
                     {QStringLiteral("bucket_id"), bucket},
                     {QStringLiteral("id"), QString::fromUtf8(row.value(0, 0))},
                     {QStringLiteral("owner"),
                      row.isNull(0, 1) ? QJsonValue() : QJsonValue(QString::fromUtf8(row.value(0, 1)))},
                     {QStringLiteral("created_at"), QString::fromUtf8(row.value(0, 4))},
                     {QStringLiteral("updated_at"), QString::fromUtf8(row.value(0, 5))},
                     {QStringLiteral("metadata"),
                      QJsonObject{{QStringLiteral("mimetype"), QString::fromUtf8(row.value(0, 2))},
                                  {QStringLiteral("size"), row.value(0, 3).toLongLong()}}}};
}

// Despite the field name, each entry of "prefixes" is a complete key: "u1" does not remove
// "u1/a.png". The answer lists only what was removed, so of three keys with one missing it holds
// two entries.
HttpResponse StorageApi::removeMany(const HttpRequest &request, const Caller &caller, const QString &bucket) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject() ||
      !doc.object().value(QStringLiteral("prefixes")).isArray())
    failStorage(400, "InvalidRequest", QStringLiteral("body must be an object with a \"prefixes\" array"));
  const QJsonArray prefixes = doc.object().value(QStringLiteral("prefixes")).toArray();
  // All keys are parsed before the first removal, so one invalid key rejects the request with
  // nothing deleted.
  QList<QStringList> keys;
  for (const QJsonValue &v : prefixes) {
    QStringList segments;
    if (!v.isString() || !StorageKey::isValid(v.toString(), &segments))
      failStorage(400, "InvalidKey", QStringLiteral("Invalid key: %1").arg(v.toString()));
    keys.append(segments);
  }
  QJsonArray removed;
  m_context.db.transaction([&] {
    for (const QStringList &key : keys) {
      const QJsonObject object = removeObject(caller, bucket, key);
      // Refused and missing keys are passed over silently. A key listed twice is reported once, as
      // its second DELETE finds no row.
      if (!object.isEmpty()) removed.append(object);
    }
  });
  return HttpResponse::json(200, QJsonDocument(removed).toJson(QJsonDocument::Compact));
}

HttpResponse StorageApi::removeOne(const Caller &caller, const QString &bucket, const QStringList &key) {
  const QJsonObject object = m_context.db.transaction([&] { return removeObject(caller, bucket, key); });
  // A refused removal is answered like a missing object, as in download.
  if (object.isEmpty()) failStorage(404, "not_found", QStringLiteral("Object not found"));
  return HttpResponse::json(200, QByteArray(R"({"message":"Successfully deleted"})"));
}

// Removes the files of objects whose rows were deleted and queued in storage.deleted_objects. Each
// file is handled in a transaction of its own, so a key's lock is held only for that file.
void StorageApi::sweepDeleted() {
  PgConnection &db = m_context.db;
  try {
    // to_regclass yields null for an unknown table, so a database without the queue makes this a
    // no-op instead of an error.
    if (db.exec("SELECT to_regclass('storage.deleted_objects') IS NOT NULL").value(0, 0) != "t") return;
    // Taking the entries with DELETE ... RETURNING hands each one to a single sweeper, even when
    // two gateways sweep at once.
    const PgResult gone = db.exec("DELETE FROM storage.deleted_objects d RETURNING d.bucket_id, d.name");
    for (int r = 0; r < gone.rows(); ++r) {
      QStringList segments;
      const QString bucket = QString::fromUtf8(gone.value(r, 0));
      if (!StorageKey::isValid(QString::fromUtf8(gone.value(r, 1)), &segments)) continue;
      const QString path = StorageKey::filePath(m_context.config.dataDir, bucket, segments);
      if (path.isEmpty()) continue;
      // Under the key's lock, as uploads take it: an upload of the key in progress finishes first.
      db.transaction([&] {
        // The locked text must be built exactly as in upload, here "photos/u1/a.png" for bucket
        // "photos"; a different form would give another lock and no mutual exclusion.
        db.exec("SELECT pg_advisory_xact_lock(hashtextextended($1::text || '/' || $2::text, 0))",
                {gone.value(r, 0), gone.value(r, 1)});
        // A statement of its own, so it sees what committed while the lock was awaited.
        const PgResult live = db.exec(
            "SELECT EXISTS (SELECT 1 FROM storage.objects o WHERE o.bucket_id = $1::text AND o.name = $2::text)",
            {gone.value(r, 0), gone.value(r, 1)});
        // A live row means the key was uploaded again after its deletion, so the file now holds
        // the new object's bytes and must stay.
        if (live.value(0, 0) != "t") QFile::remove(path);
      });
    }
  } catch (const PgError &e) {
    std::fprintf(stderr, "Storage.sweep error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
  }
}
