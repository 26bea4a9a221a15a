#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "HttpTypes.h"

class ServerContext;

// /storage/v1/object/<bucket>/<key>: upload, download and removal of objects. Bytes live under
// the data folder, metadata in storage.objects; access through storage.can_read / can_write.
class StorageApi {
public:
  explicit StorageApi(ServerContext &context) : m_context(context) {}

  HttpResponse handle(const HttpRequest &request);

  // POST or PUT of an object: its body is written to a file of incomingDir(), once checkUpload()
  // found nothing against it.
  static bool isObjectWrite(const HttpRequest &head);
  QString incomingDir() const;
  // Removes bodies a stopped gateway left behind in incomingDir() (untouched for 10 minutes: a
  // body in progress is written to at least every 10 s).
  void sweepIncoming();
  // What refuses an upload from its head alone (caller, bucket, key, size, type, permission,
  // an existing object without upsert); none when the body may come.
  std::optional<HttpResponse> checkUpload(const HttpRequest &head);

  static HttpResponse error(int status, const QByteArray &code, const QString &message);

  // Removes the bytes of objects whose rows the database deleted (storage.deleted_objects, filled
  // when a project, team or account goes); a key uploaded again meanwhile keeps its bytes.
  void sweepDeleted();

private:
  struct Target {
    Caller caller;
    QString bucket;
    QStringList key;  // empty: the bucket itself
  };
  // The caller and the object of a request; throws HttpError.
  Target target(const HttpRequest &request);
  // Checks of an upload that need no body bytes; throws HttpError. `contentType` as stored.
  void checkWrite(const HttpRequest &request, const Target &t, QByteArray *contentType);

  HttpResponse upload(const HttpRequest &request, const Caller &caller, const QString &bucket,
                      const QStringList &key);
  HttpResponse download(const Caller &caller, const QString &bucket, const QStringList &key);
  HttpResponse removeMany(const HttpRequest &request, const Caller &caller, const QString &bucket);
  HttpResponse removeOne(const Caller &caller, const QString &bucket, const QStringList &key);
  bool allowed(const char *check, const Caller &caller, const QString &bucket, const QString &key);
  // Deletes one object the caller may write; its metadata as JSON, or an empty object when absent.
  QJsonObject removeObject(const Caller &caller, const QString &bucket, const QStringList &key);

  ServerContext &m_context;
};
