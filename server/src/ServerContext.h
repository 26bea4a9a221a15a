#pragma once

#include "Catalog.h"
#include "HttpTypes.h"
#include "Jwt.h"
#include "PgConnection.h"
#include "ServerConfig.h"

// The database connection of the calling thread: every thread that runs requests (a worker, the
// realtime dispatcher) holds a connection of its own, opened on first use, so no request waits for
// another one's statements. Reads like a PgConnection.
class ThreadDb {
public:
  explicit ThreadDb(const QByteArray &conninfo) : m_conninfo(conninfo) {}

  PgConnection &get();
  operator PgConnection &() { return get(); }

  PgResult exec(const QByteArray &sql) { return get().exec(sql); }
  PgResult exec(const QByteArray &sql, const PgParams &params) { return get().exec(sql, params); }
  QByteArray literal(const QByteArray &value) { return get().literal(value); }
  template <typename F>
  auto transaction(F &&body) {
    return get().transaction(std::forward<F>(body));
  }
  void rollbackQuietly() { get().rollbackQuietly(); }
  void ensureIdle() { get().ensureIdle(); }
  PgResult execInTransaction(const char *openName, const QByteArray &opening, const PgParams &openParams,
                             const QByteArray &sql, const PgParams &params, const QByteArray &reuseFor = {}) {
    return get().execInTransaction(openName, opening, openParams, sql, params, reuseFor);
  }

private:
  const QByteArray &m_conninfo;
};

// What every service of the gateway shares: settings, the database connections and the catalog.
class ServerContext {
public:
  explicit ServerContext(ServerConfig config) : config(std::move(config)), db(this->config.databaseUrl) {}

  ServerConfig config;
  ThreadDb db;
  Catalog catalog;

  // The bearer token of a request: "Authorization: Bearer", else the "apikey" header.
  static QByteArray bearerToken(const HttpRequest &request);

  // Reads the caller from a token. A user token is valid only while its session lives: checked
  // here, or with `deferSessionCheck` left to the caller's first statement (Caller::sessionChecked).
  Jwt::Check caller(const QByteArray &token, Caller *out, bool deferSessionCheck = false);

  // Reloads the catalog when it is older than the given age (ms); used after a name was not found.
  void refreshCatalog(qint64 olderThanMs = 250);

  static qint64 nowSeconds();
};
