#pragma once

#include <QString>
#include <QStringList>

#include "HttpTypes.h"

class ServerContext;

// /storage/v1/object/<bucket>/<key>: upload, download and removal of objects. Bytes live under
// the data folder, metadata in storage.objects; access through storage.can_read / can_write.
class StorageApi {
public:
  explicit StorageApi(ServerContext &context) : m_context(context) {}

  HttpResponse handle(const HttpRequest &request);

  static HttpResponse error(int status, const QByteArray &code, const QString &message);

  // Removes the bytes of objects whose rows the database deleted (storage.deleted_objects, filled
  // when a project, team or account goes); a key uploaded again meanwhile keeps its bytes.
  void sweepDeleted();

private:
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
