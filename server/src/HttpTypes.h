#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <memory>

// A body the engine wrote to a file in place of memory. The file goes with the last copy of the
// request, unless a service moved it away first.
struct SpooledBody {
  QString path;
  qint64 size = 0;
  ~SpooledBody();
};

// A parsed HTTP request as the services see it.
struct HttpRequest {
  QByteArray method;                             // "GET", "POST", ...
  QString path;                                  // decoded path
  QByteArray encodedPath;                        // path as sent (percent-encoded)
  QList<QPair<QString, QString>> query;          // decoded, in order
  QList<QPair<QByteArray, QByteArray>> headers;  // names lower-case
  QByteArray body;                               // empty when spooled
  std::shared_ptr<SpooledBody> spooled;          // a storage upload's body, on disk
  QHostAddress remote;                           // the client (behind a trusted proxy: as it says)
  QString addressKey;                            // what per-client limits count it under

  qint64 bodySize() const { return spooled ? spooled->size : body.size(); }
  // Sets path, encodedPath and query from a request line's target.
  void setTarget(const QByteArray &target);

  QByteArray header(const QByteArray &lowerName) const;
  QString queryValue(const QString &key) const;
  bool hasQuery(const QString &key) const;
};

struct HttpResponse {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  // Sent after `body` in bounded pieces, read as the client takes them (an object's bytes).
  std::shared_ptr<QFile> file;
  qint64 fileSize = 0;

  static HttpResponse json(int status, const QByteArray &body);
  static HttpResponse json(int status, const QJsonObject &body);
  static HttpResponse empty(int status);
  HttpResponse &withHeader(const QByteArray &name, const QByteArray &value);
  // The rest of an open file as the body.
  HttpResponse &withFile(std::unique_ptr<QFile> open);
  QByteArray serialize(bool keepAlive) const;
  QByteArray head(bool keepAlive) const;  // status line and headers only
};

// Thrown by a service to answer with an error response.
struct HttpError {
  HttpResponse response;
};

// The caller as told by its token: role "anon", "authenticated" or "service_role".
struct Caller {
  QByteArray role;
  QString userId;  // empty for anon and service
  QString sessionId;
  QJsonObject claims;
  QByteArray claimsJson;  // the claims as compact JSON text, for the database's session settings
  // False while a user token's session is still to be checked: the check then rides on the
  // request's own opening statement, which sets it (see RestApi::runAs).
  mutable bool sessionChecked = true;
  bool isUser() const { return role == "authenticated" && !userId.isEmpty(); }
};
