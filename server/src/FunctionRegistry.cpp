/*
 * Answers calls to named functions in two stages. handle() checks token, name and method, then
 * either runs the handler on the calling thread or gives back a closure holding its own copy of
 * the request and caller. runOutside() counts that closure against the caps and runs it on a
 * detached thread. The counts are shared under m_callsMutex, while the deadline belongs to each
 * thread.
 */
#include "FunctionRegistry.h"

#include <thread>

#include "ServerContext.h"

namespace {

thread_local QDeadlineTimer t_functionDeadline(QDeadlineTimer::Forever);

}  // namespace

QDeadlineTimer FunctionRegistry::deadline() {
  return t_functionDeadline;
}

HttpResponse FunctionRegistry::handle(const HttpRequest &request, const QString &name,
                                      std::function<HttpResponse()> *outside, QString *user) {
  Caller caller;
  const QByteArray token = ServerContext::bearerToken(request);
  if (token.isEmpty() || m_context.caller(token, &caller) != Jwt::Check::Valid)
    return HttpResponse::json(401, QByteArray(R"({"msg":"Invalid JWT"})"));
  const auto it = m_handlers.constFind(name);
  if (it == m_handlers.cend() || name.contains(QLatin1Char('/')))
    return HttpResponse::json(404, QByteArray(R"({"message":"Function not found"})"));
  if (request.method != "POST")
    return HttpResponse::json(405, QByteArray(R"({"message":"Method not allowed"})"));
  // With a null `outside`, an outside function runs below on the calling thread, uncounted.
  if (it->kind == Kind::outside && outside) {
    *outside = [handler = it->handler, request, caller] { return handler(request, caller); };
    // Callers that are not users share one count per role.
    if (user) *user = caller.isUser() ? caller.userId : QStringLiteral("role:") + QString::fromUtf8(caller.role);
    return HttpResponse::empty(204);
  }
  return it->handler(request, caller);
}

void FunctionRegistry::runOutside(const QString &user, std::function<HttpResponse()> call,
                                  std::function<void(HttpResponse)> done) {
  {
    std::lock_guard lock(m_callsMutex);
    int &mine = m_callsPerUser[user];
    if (mine >= m_context.config.functionCallsPerUser || m_calls >= m_context.config.functionCalls) {
      // The lookup above inserted a zero for a new user; removing it keeps refused callers from
      // filling the hash.
      if (mine == 0) m_callsPerUser.remove(user);
      done(HttpResponse::json(429, QJsonObject{{QStringLiteral("code"), QStringLiteral("too_many_calls")},
                                               {QStringLiteral("error"), QStringLiteral("Too many calls at once")}}));
      return;
    }
    ++mine;
    ++m_calls;
  }
  const qint64 limitMs = m_context.config.functionSeconds * 1000;
  std::thread([this, user, call = std::move(call), done = std::move(done), limitMs] {
    // Set inside the new thread because the variable is thread-local. It interrupts nothing: a
    // handler has to read deadline() itself.
    t_functionDeadline = QDeadlineTimer(limitMs);
    HttpResponse response;
    // An exception leaving a thread's function would end the process, so each becomes an answer.
    try {
      response = call();
    } catch (const HttpError &e) {
      response = e.response;
    } catch (...) {
      response = HttpResponse::json(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("internal error")}});
    }
    {
      std::lock_guard lock(m_callsMutex);
      // With one call running, 1 drops to 0 and the entry goes. The slot is free before `done`, so
      // a client's follow-up call does not count this one.
      if (--m_callsPerUser[user] <= 0) m_callsPerUser.remove(user);
      --m_calls;
    }
    done(std::move(response));
  }).detach();
}
