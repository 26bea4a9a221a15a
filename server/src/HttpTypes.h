#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

// A parsed HTTP request as the services see it.
struct HttpRequest {
  QByteArray method;                             // "GET", "POST", ...
  QString path;                                  // decoded path
  QByteArray encodedPath;                        // path as sent (percent-encoded)
  QList<QPair<QString, QString>> query;          // decoded, in order
  QList<QPair<QByteArray, QByteArray>> headers;  // names lower-case
  QByteArray body;
  QHostAddress remote;

  QByteArray header(const QByteArray &lowerName) const;
  QString queryValue(const QString &key) const;
  bool hasQuery(const QString &key) const;
};

struct HttpResponse {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  static HttpResponse json(int status, const QByteArray &body);
  static HttpResponse json(int status, const QJsonObject &body);
  static HttpResponse empty(int status);
  HttpResponse &withHeader(const QByteArray &name, const QByteArray &value);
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
  bool isUser() const { return role == "authenticated" && !userId.isEmpty(); }
};
