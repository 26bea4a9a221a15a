#pragma once

#include <QTimer>
#include <QtHttpServer/QAbstractHttpServer>
#include <memory>
#include <optional>

#include "HttpTypes.h"
#include "RequestIntake.h"

class AuthApi;
class FunctionRegistry;
class RealtimeHub;
class RestApi;
class ServerContext;
class StorageApi;
class WebPages;

// The HTTP front of the stand-in: routes each request to its service and writes the answer.
class Gateway : public QAbstractHttpServer {
  Q_OBJECT

public:
  explicit Gateway(ServerContext &context, QObject *parent = nullptr);
  ~Gateway() override;

  // Starts listening and the realtime feed; false with a description on failure.
  bool start(QString *error);

protected:
  bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
  void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
  HttpResponse route(const HttpRequest &request);
  // Decides on a request from its head, before its body is read: size and key.
  HeadVerdict checkHead(const RequestHead &head);
  // The answer to a call without a key of this installation; none for /health and mailed links.
  std::optional<HttpResponse> keyRefusal(const HttpRequest &request);

  ServerContext &m_context;
  std::unique_ptr<AuthApi> m_auth;
  std::unique_ptr<RestApi> m_rest;
  std::unique_ptr<StorageApi> m_storage;
  std::unique_ptr<FunctionRegistry> m_functions;
  std::unique_ptr<RealtimeHub> m_realtime;
  std::unique_ptr<WebPages> m_pages;
  QTimer m_sweepTimer;
};
