#pragma once

#include "Catalog.h"
#include "HttpTypes.h"
#include "Jwt.h"
#include "PgConnection.h"
#include "ServerConfig.h"

// What every service of the gateway shares: settings, the database connection and the catalog.
class ServerContext {
public:
  explicit ServerContext(ServerConfig config) : config(std::move(config)) {}

  ServerConfig config;
  PgConnection db;
  Catalog catalog;

  // The bearer token of a request: "Authorization: Bearer", else the "apikey" header.
  static QByteArray bearerToken(const HttpRequest &request);

  // Reads the caller from a token. A user token is valid only while its session lives.
  Jwt::Check caller(const QByteArray &token, Caller *out);

  // Reloads the catalog when it is older than the given age (ms); used after a name was not found.
  void refreshCatalog(qint64 olderThanMs = 250);

  static qint64 nowSeconds();
};
