#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "HttpTypes.h"

class ServerContext;

// /functions/v1/<name>: server-side functions written in C++, looked up by name.
class FunctionRegistry {
public:
  using Handler = std::function<HttpResponse(const HttpRequest &, const Caller &)>;

  explicit FunctionRegistry(ServerContext &context) : m_context(context) {}

  void add(const QString &name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
  HttpResponse handle(const HttpRequest &request, const QString &name);

private:
  ServerContext &m_context;
  QHash<QString, Handler> m_handlers;
};
