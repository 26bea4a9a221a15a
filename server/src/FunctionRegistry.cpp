#include "FunctionRegistry.h"

#include "ServerContext.h"

HttpResponse FunctionRegistry::handle(const HttpRequest &request, const QString &name) {
  Caller caller;
  const QByteArray token = ServerContext::bearerToken(request);
  if (token.isEmpty() || m_context.caller(token, &caller) != Jwt::Check::Valid)
    return HttpResponse::json(401, QByteArray(R"({"msg":"Invalid JWT"})"));
  const auto it = m_handlers.constFind(name);
  if (it == m_handlers.cend() || name.contains(QLatin1Char('/')))
    return HttpResponse::json(404, QByteArray(R"({"message":"Function not found"})"));
  if (request.method != "POST")
    return HttpResponse::json(405, QByteArray(R"({"message":"Method not allowed"})"));
  return (*it)(request, caller);
}
