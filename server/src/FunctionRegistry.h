#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <functional>
#include <mutex>

#include "HttpTypes.h"

class ServerContext;

// /functions/v1/<name>: server-side functions written in C++, looked up by name. A function that
// waits on an outside service runs on a thread of its own, not on a request worker: within a total
// time (QV_FUNCTION_SECONDS, 30) and with a cap on such calls per user and in all.
class FunctionRegistry {
public:
  using Handler = std::function<HttpResponse(const HttpRequest &, const Caller &)>;
  enum class Kind { local, outside };

  explicit FunctionRegistry(ServerContext &context) : m_context(context) {}

  void add(const QString &name, Handler handler, Kind kind = Kind::local) {
    m_handlers.insert(name, {std::move(handler), kind});
  }
  // On a worker. For a function that calls outside, the checks are made here and `*outside` gets
  // the call to hand to runOutside (with the caller's key in `*user`); the answer is then unused.
  HttpResponse handle(const HttpRequest &request, const QString &name,
                      std::function<HttpResponse()> *outside = nullptr, QString *user = nullptr);
  // Runs an outside call on a thread of its own; `done` gets its answer (429 past the caps).
  void runOutside(const QString &user, std::function<HttpResponse()> call, std::function<void(HttpResponse)> done);

  // The time left to the outside call running on this thread (forever elsewhere).
  static QDeadlineTimer deadline();

private:
  struct Entry {
    Handler handler;
    Kind kind = Kind::local;
  };
  ServerContext &m_context;
  QHash<QString, Entry> m_handlers;
  std::mutex m_callsMutex;
  QHash<QString, int> m_callsPerUser;
  int m_calls = 0;
};
