#pragma once

#include <QByteArray>
#include <QHash>
#include <mutex>
#include <QList>
#include <QString>

#include "HttpTypes.h"
#include "PgConnection.h"

class ServerContext;

// /rest/v1/<table> and /rest/v1/rpc/<name>: the table and procedure subset of the REST protocol.
// Names come from the catalog, values are bound parameters, and every request runs in its own
// transaction as the caller's role with the caller's claims set.
class RestApi {
public:
  explicit RestApi(ServerContext &context) : m_context(context) {}

  HttpResponse handle(const HttpRequest &request, const QString &subpath);

  // The error body of the protocol for a database error, with the status its SQLSTATE maps to.
  static HttpResponse errorResponse(const PgError &error, bool anonymous);
  static HttpResponse error(int status, const QByteArray &code, const QString &message,
                            const QString &details = {}, const QString &hint = {});

  // The rows a read's parameters and Range header ask for (limit -1: no limit), checked as a read
  // checks them; throws HttpError for a malformed parameter or an unsatisfiable range.
  struct RowWindow {
    qint64 limit = -1;
    qint64 offset = 0;
  };
  static RowWindow rowWindow(const HttpRequest &request);

private:
  HttpResponse route(const HttpRequest &request, const QString &subpath, const Caller &caller);
  HttpResponse table(const HttpRequest &request, const QByteArray &name, const Caller &caller);
  HttpResponse rpc(const HttpRequest &request, const QByteArray &name, const Caller &caller);
  // Runs one statement as the caller inside its own transaction; a read passes its facts for the
  // row policies (request.query). A statement with `reuse` stays prepared on the connection (one
  // whose plan cannot vary with its values: a procedure called in the select list).
  PgResult runAs(const Caller &caller, const QByteArray &sql, const PgParams &params,
                 const QByteArray &query = {}, bool reuse = false);
  // Thrown by runAs when the caller's session is gone (answered as an expired token).
  struct SessionEnded {};

  // Lookups that tell whether an address or nickname has an account are limited per client
  // address, so accounts cannot be enumerated quickly.
  bool isAccountLookup(const HttpRequest &request, const QString &subpath) const;
  bool allowLookup(const HttpRequest &request);

  ServerContext &m_context;
  std::mutex m_lookupsMutex;  // guards m_lookups: requests run on several workers
  QHash<QString, QList<qint64>> m_lookups;  // client address -> times (ms) within the last minute
};
