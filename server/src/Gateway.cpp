#include "Gateway.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtHttpServer/QHttpServerRequest>
#include <QtWebSockets/QWebSocket>
#include <cstdio>
#include <exception>

#include "AuthApi.h"
#include "ClientReview.h"
#include "FeishuImportFunction.h"
#include "FunctionRegistry.h"
#include "HttpTypes.h"
#include "RealtimeHub.h"
#include "RestApi.h"
#include "ServerContext.h"
#include "StorageApi.h"
#include "WebPages.h"

namespace {

HttpRequest toRequest(const QHttpServerRequest &in) {
  HttpRequest out;
  switch (in.method()) {
    case QHttpServerRequest::Method::Get:
      out.method = "GET";
      break;
    case QHttpServerRequest::Method::Put:
      out.method = "PUT";
      break;
    case QHttpServerRequest::Method::Delete:
      out.method = "DELETE";
      break;
    case QHttpServerRequest::Method::Post:
      out.method = "POST";
      break;
    case QHttpServerRequest::Method::Head:
      out.method = "HEAD";
      break;
    case QHttpServerRequest::Method::Options:
      out.method = "OPTIONS";
      break;
    case QHttpServerRequest::Method::Patch:
      out.method = "PATCH";
      break;
    default:
      out.method = "OTHER";
      break;
  }
  const QUrl url = in.url();
  out.path = url.path(QUrl::FullyDecoded);
  out.encodedPath = url.path(QUrl::FullyEncoded).toUtf8();
  for (const auto &item : in.query().queryItems(QUrl::FullyDecoded))
    out.query.append({item.first, item.second});
  for (const auto &h : in.headers()) out.headers.append({h.first.toLower(), h.second});
  out.body = in.body();
  out.remote = in.remoteAddress();
  return out;
}

bool isUpload(const QString &path) {
  return path.startsWith(QLatin1String("/storage/v1/"));
}

HttpResponse tooLarge(bool upload) {
  if (upload)
    return HttpResponse::json(
        413,
        QByteArray(
            R"({"statusCode":"413","error":"Payload too large","message":"The object exceeded the maximum allowed size"})"));
  return HttpResponse::json(
      413, QByteArray(R"({"code":"PGRST413","message":"Payload too large","details":null,"hint":null})"));
}

bool isWebSocketUpgrade(const QHttpServerRequest &request) {
  for (const auto &h : request.headers())
    if (h.first.toLower() == "upgrade" && h.second.toLower() == "websocket") return true;
  return false;
}

}  // namespace

Gateway::Gateway(ServerContext &context, QObject *parent)
    : QAbstractHttpServer(parent),
      m_context(context),
      m_auth(std::make_unique<AuthApi>(context)),
      m_rest(std::make_unique<RestApi>(context)),
      m_storage(std::make_unique<StorageApi>(context)),
      m_functions(std::make_unique<FunctionRegistry>(context)),
      m_realtime(std::make_unique<RealtimeHub>(context)),
      m_pages(std::make_unique<WebPages>(context)) {
  ClientReview::registerFunctions(*m_functions, context);
  m_functions->add(QStringLiteral("feishu-import"), feishuImportFunction());
  connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
    while (hasPendingWebSocketConnections()) m_realtime->accept(nextPendingWebSocketConnection());
  });
}

Gateway::~Gateway() = default;

bool Gateway::start(QString *error) {
  QByteArray dbError;
  if (!m_context.db.open(m_context.config.databaseUrl, &dbError)) {
    *error = QStringLiteral("database: %1").arg(QString::fromUtf8(dbError));
    return false;
  }
  try {
    m_context.catalog.load(m_context.db);
  } catch (const PgError &e) {
    *error = QStringLiteral("catalog: %1").arg(QString::fromUtf8(e.message));
    return false;
  }
  if (!m_realtime->start(error)) return false;
  m_storage->sweepDeleted();
  connect(&m_sweepTimer, &QTimer::timeout, this, [this] { m_storage->sweepDeleted(); });
  m_sweepTimer.start(5000);
  auto *intake = new RequestIntake([this](const RequestHead &head) { return checkHead(head); }, this);
  if (!intake->listen(QHostAddress(m_context.config.host), m_context.config.port)) {
    *error = QStringLiteral("cannot listen on %1:%2").arg(m_context.config.host).arg(m_context.config.port);
    delete intake;
    return false;
  }
  bind(intake);
  return true;
}

bool Gateway::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
  if (request.url().path() == QLatin1String("/realtime/v1/websocket") && isWebSocketUpgrade(request))
    return true;  // the socket arrives through newWebSocketConnection
  const HttpRequest parsed = toRequest(request);
  m_context.db.ensureIdle();
  // Procedures that limit what one client may do read its address from the session.
  try {
    m_context.db.exec("SELECT set_config('request.client_addr', $1, false)",
                      PgParams{parsed.remote.toString().toUtf8()});
  } catch (const PgError &) {
  }
  HttpResponse response;
  try {
    response = route(parsed);
  } catch (const HttpError &e) {
    response = e.response;
  } catch (const PgError &e) {
    std::fprintf(stderr, "Gateway.route error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
    response =
        HttpResponse::json(500, QJsonObject{{QStringLiteral("code"), QString::fromUtf8(e.sqlState)},
                                            {QStringLiteral("message"), QStringLiteral("internal error")}});
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Gateway.route error: %s\n", e.what());
    response =
        HttpResponse::json(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("internal error")}});
  }
  const bool keepAlive = parsed.header("connection").toLower() != "close";
  if (response.body.size() > 64 * 1024 && response.status != 204) {
    socket->write(response.head(keepAlive));
    socket->write(response.body);
  } else {
    socket->write(response.serialize(keepAlive));
  }
  if (!keepAlive) socket->disconnectFromHost();
  return true;
}

void Gateway::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) {
  socket->write(HttpResponse::json(404, QByteArray(R"({"message":"not found"})")).serialize(true));
}

HeadVerdict Gateway::checkHead(const RequestHead &head) {
  const bool upload = isUpload(head.request.path);
  HeadVerdict verdict;
  verdict.bodyLimit = upload ? m_context.config.maxUploadBody : m_context.config.maxJsonBody;
  verdict.tooLarge = tooLarge(upload);
  if (head.contentLength > verdict.bodyLimit) {
    verdict.refusal = verdict.tooLarge;
  } else if (head.contentLength > 0 || head.chunked) {
    m_context.db.ensureIdle();
    verdict.refusal = keyRefusal(head.request);
  }
  return verdict;
}

std::optional<HttpResponse> Gateway::keyRefusal(const HttpRequest &request) {
  const QString &path = request.path;
  if (path == QLatin1String("/health") || (request.method == "GET" && path == QLatin1String("/auth/v1/verify")))
    return std::nullopt;
  // Forms of the pages opened from shared links carry no key either.
  if (WebPages::takesForm(request)) return std::nullopt;
  const QByteArray key = request.header("apikey").trimmed();
  Caller keyCaller;
  if (!key.isEmpty() && m_context.caller(key, &keyCaller) == Jwt::Check::Valid) return std::nullopt;
  const QString text =
      key.isEmpty() ? QStringLiteral("No API key found in request") : QStringLiteral("Invalid API key");
  if (path.startsWith(QLatin1String("/auth/v1/")))
    return AuthApi::error(401, key.isEmpty() ? "no_api_key" : "bad_jwt", text);
  if (path.startsWith(QLatin1String("/rest/v1/"))) return RestApi::error(401, "PGRST301", text);
  if (isUpload(path)) return StorageApi::error(401, "Unauthorized", text);
  return HttpResponse::json(401, QJsonObject{{QStringLiteral("message"), text}});
}

HttpResponse Gateway::route(const HttpRequest &request) {
  const QString &path = request.path;
  const bool upload = isUpload(path);
  // Heads were checked as they arrived (RequestIntake); a body is measured again here.
  if (request.body.size() > (upload ? m_context.config.maxUploadBody : m_context.config.maxJsonBody))
    return tooLarge(upload);
  if (path == QLatin1String("/health"))
    return HttpResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                                               {QStringLiteral("pid"), QCoreApplication::applicationPid()}});
  // Pages opened in a browser from shared links carry no key.
  if (auto page = m_pages->handle(request)) return *page;
  // Every service call carries a key of this installation; links opened from mails do not.
  if (const auto refusal = keyRefusal(request)) return *refusal;
  if (path.startsWith(QLatin1String("/auth/v1/"))) return m_auth->handle(request, path.mid(8));
  if (path.startsWith(QLatin1String("/rest/v1/"))) return m_rest->handle(request, path.mid(8));
  if (upload) return m_storage->handle(request);
  if (path.startsWith(QLatin1String("/functions/v1/"))) return m_functions->handle(request, path.mid(14));
  return HttpResponse::json(404, QByteArray(R"({"message":"not found"})"));
}
