#pragma once

#include <atomic>

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "HttpEngine.h"
#include "HttpTypes.h"

class AuthApi;
class FunctionRegistry;
class RealtimeHub;
class RestApi;
class ServerContext;
class StorageApi;
class WebPages;
class WorkerPool;

// The front of the stand-in: the HTTP engine reads requests, a pool of workers (each with its own
// database connection) routes them to their services, and functions that call outside run on
// threads of their own.
class Gateway {
public:
  explicit Gateway(ServerContext &context);
  ~Gateway();

  // Opens the database, starts the workers, the realtime feed and listening; false with a
  // description on failure.
  bool start(QString *error);
  // Serves until SIGINT or SIGTERM.
  void run();

private:
  // Decides on a request from its head, before its body is read: size and key (signature only).
  HeadVerdict checkHead(const HttpRequest &head, bool hasBody);
  bool signedIn(const HttpRequest &head) const;
  void noteClientAddress(const HttpRequest &request);
  void serve(HttpRequest request, std::function<void(HttpResponse)> done);
  // On a worker: the answer, or (for a function that calls outside) the call to run elsewhere.
  HttpResponse route(const HttpRequest &request, std::function<HttpResponse()> *outside, QString *outsideUser);
  // The answer to a call without a key of this installation; none for /health and mailed links.
  std::optional<HttpResponse> keyRefusal(const HttpRequest &request, bool signatureOnly);

  std::atomic<quint64> m_served{0};  // requests taken, for the memory trim after a burst
  std::atomic<quint64> m_servedAtTrim{0};
  std::atomic<int> m_trimsLeft{0};
  ServerContext &m_context;
  std::unique_ptr<WorkerPool> m_workers;
  std::unique_ptr<AuthApi> m_auth;
  std::unique_ptr<RestApi> m_rest;
  std::unique_ptr<StorageApi> m_storage;
  std::unique_ptr<FunctionRegistry> m_functions;
  std::unique_ptr<RealtimeHub> m_realtime;
  std::unique_ptr<WebPages> m_pages;
  std::unique_ptr<HttpEngine> m_engine;
};
