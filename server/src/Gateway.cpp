#include "Gateway.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <cstdio>
#include <algorithm>
#include <exception>
#include <malloc.h>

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
#include "WorkerPool.h"

namespace {

constexpr std::size_t kMaxQueuedRequests = 4096;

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

HttpResponse healthAnswer() {
  return HttpResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                                             {QStringLiteral("pid"), QCoreApplication::applicationPid()}});
}

HttpResponse busyAnswer() {
  return HttpResponse::json(503, QJsonObject{{QStringLiteral("message"), QStringLiteral("server busy")}})
      .withHeader("Retry-After", "1");
}

}  // namespace

Gateway::Gateway(ServerContext &context)
    : m_context(context),
      m_auth(std::make_unique<AuthApi>(context)),
      m_rest(std::make_unique<RestApi>(context)),
      m_storage(std::make_unique<StorageApi>(context)),
      m_functions(std::make_unique<FunctionRegistry>(context)),
      m_pages(std::make_unique<WebPages>(context)) {
  ClientReview::registerFunctions(*m_functions, context);
  m_functions->add(QStringLiteral("feishu-import"), feishuImportFunction(), FunctionRegistry::Kind::outside);
}

Gateway::~Gateway() = default;

bool Gateway::start(QString *error) {
  PgConnection &db = m_context.db;
  if (!db.ensureOpen()) {
    *error = QStringLiteral("database: %1").arg(QString::fromUtf8(PQerrorMessage(db.raw())).trimmed());
    return false;
  }
  try {
    m_context.catalog.load(db);
  } catch (const PgError &e) {
    *error = QStringLiteral("catalog: %1").arg(QString::fromUtf8(e.message));
    return false;
  }
  m_workers = std::make_unique<WorkerPool>(m_context.config.workerCount(), kMaxQueuedRequests,
                                           static_cast<std::size_t>(std::max(1, m_context.config.queuePerAddress)));
  m_realtime = std::make_unique<RealtimeHub>(m_context, *m_workers);
  if (!m_realtime->start(error)) return false;
  m_storage->sweepDeleted();
  m_storage->sweepIncoming();

  HttpEngine::Hooks hooks;
  hooks.checkHead = [this](const HttpRequest &head, bool hasBody) { return checkHead(head, hasBody); };
  hooks.serve = [this](HttpRequest request, std::function<void(HttpResponse)> done) {
    serve(std::move(request), std::move(done));
  };
  hooks.awaitNext = [this] { return m_workers->othersIdle(); };
  hooks.upgrade = [this](const HttpRequest &request, std::function<void(WebSocketAdmission)> decide) {
    m_realtime->admit(request, std::move(decide));
  };
  m_engine = std::make_unique<HttpEngine>(m_context.config, std::move(hooks));
  if (!m_engine->listen(m_context.config.host, m_context.config.port, error)) return false;
  m_context.config.port = m_engine->port();
  m_engine->every(5000, [this] {
    m_workers->post([this] {
      // Memory freed since the last tick goes back to the system: without this, the allocator
      // keeps what a burst of large bodies and answers took in each thread's arena. Two ticks more
      // after the last request, for answers and connections that ended after it.
      const quint64 served = m_served.load();
      if (m_servedAtTrim.exchange(served) != served) m_trimsLeft = 3;
      if (m_trimsLeft > 0) {
        --m_trimsLeft;
        malloc_trim(0);
      }
      Catalog::release();
      try {
        m_storage->sweepDeleted();
      } catch (const PgError &e) {
        std::fprintf(stderr, "Storage.sweep error: %s\n", e.message.constData());
      }
    });
  });
  m_realtime->scheduleIdleChecks(*m_engine);
  return true;
}

void Gateway::run() {
  m_engine->run();
}

// Procedures that limit what one client may do read its address (the key limits count it under:
// an IPv6 client by its /64) from the session setting "request.client_addr"; the connection keeps
// it, also across a reconnect.
void Gateway::noteClientAddress(const HttpRequest &request) {
  try {
    m_context.db.get().setSessionValue("request.client_addr", request.addressKey.toUtf8());
  } catch (const PgError &) {
    // the request's own statements report a lost database
  }
}

// Whether a request's token is one of a signed-in user (or the service): by its signature alone,
// as a head is checked on a socket thread. An expired one counts, so that its call is answered 401
// (and refreshed by the client) as any other.
bool Gateway::signedIn(const HttpRequest &head) const {
  QJsonObject claims;
  const Jwt::Check check =
      Jwt::verify(ServerContext::bearerToken(head), m_context.config.jwtSecret, ServerContext::nowSeconds(), &claims);
  if (check != Jwt::Check::Valid && check != Jwt::Check::Expired) return false;
  const QString role = claims.value(QLatin1String("role")).toString();
  return role == QLatin1String("authenticated") || role == QLatin1String("service_role");
}

HeadVerdict Gateway::checkHead(const HttpRequest &head, bool hasBody) {
  const ServerConfig &config = m_context.config;
  const bool storage = isUpload(head.path);
  const bool objectWrite = storage && StorageApi::isObjectWrite(head);
  HeadVerdict verdict;
  // Only an object write, decided on a worker before its body, takes a picture's size. Bodies of the
  // public key alone (sign-in, sign-up, refresh, the shared pages' forms) and storage calls other
  // than writes are small.
  if (objectWrite)
    verdict.bodyLimit = config.maxUploadBody;
  else if (!hasBody || !signedIn(head))
    verdict.bodyLimit = config.maxAnonBody;
  else
    verdict.bodyLimit = storage ? config.maxStorageBody : config.maxJsonBody;
  verdict.tooLarge = tooLarge(storage);
  if (hasBody) verdict.refusal = keyRefusal(head, true);
  // An object's bytes go to a file beside the stored objects, and only once the caller, the bucket,
  // the key and the permission allow the write.
  if (hasBody && !verdict.refusal && objectWrite) {
    verdict.spoolDir = m_storage->incomingDir();
    verdict.beforeBody = [this, head](std::function<void(std::optional<HttpResponse>)> decide) {
      auto shared = std::make_shared<std::function<void(std::optional<HttpResponse>)>>(std::move(decide));
      const bool queued = m_workers->post(head.addressKey, [this, head, shared] {
        Catalog::release();
        m_context.db.ensureIdle();
        (*shared)(m_storage->checkUpload(head));
      });
      if (!queued) (*shared)(busyAnswer());
    };
  }
  return verdict;
}

void Gateway::serve(HttpRequest request, std::function<void(HttpResponse)> done) {
  // Health answers on the socket thread: it says whether the process serves at all.
  if (request.path == QLatin1String("/health")) {
    done(healthAnswer());
    return;
  }
  ++m_served;
  auto shared = std::make_shared<std::function<void(HttpResponse)>>(std::move(done));
  const QString client = request.addressKey;
  const bool queued = m_workers->post(client, [this, request = std::move(request), shared] {
    Catalog::release();
    m_context.db.ensureIdle();
    noteClientAddress(request);
    std::function<HttpResponse()> outside;
    QString outsideUser;
    HttpResponse response;
    try {
      response = route(request, &outside, &outsideUser);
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
    if (outside) {
      m_functions->runOutside(outsideUser, std::move(outside), *shared);
      return;
    }
    // The connection's next request, when the answer's thread reads it at once, runs on this
    // thread next.
    WorkerPool::Handover handover;
    (*shared)(std::move(response));
  });
  if (!queued) (*shared)(busyAnswer());
}

std::optional<HttpResponse> Gateway::keyRefusal(const HttpRequest &request, bool signatureOnly) {
  const QString &path = request.path;
  if (path == QLatin1String("/health") || (request.method == "GET" && path == QLatin1String("/auth/v1/verify")))
    return std::nullopt;
  // Forms of the pages opened from shared links carry no key either.
  if (WebPages::takesForm(request)) return std::nullopt;
  const QByteArray key = request.header("apikey").trimmed();
  bool valid = false;
  if (!key.isEmpty()) {
    if (signatureOnly) {
      QJsonObject claims;
      valid = Jwt::verify(key, m_context.config.jwtSecret, ServerContext::nowSeconds(), &claims) == Jwt::Check::Valid;
    } else {
      Caller keyCaller;
      valid = m_context.caller(key, &keyCaller) == Jwt::Check::Valid;
    }
  }
  if (valid) return std::nullopt;
  const QString text =
      key.isEmpty() ? QStringLiteral("No API key found in request") : QStringLiteral("Invalid API key");
  if (path.startsWith(QLatin1String("/auth/v1/")))
    return AuthApi::error(401, key.isEmpty() ? "no_api_key" : "bad_jwt", text);
  if (path.startsWith(QLatin1String("/rest/v1/"))) return RestApi::error(401, "PGRST301", text);
  if (isUpload(path)) return StorageApi::error(401, "Unauthorized", text);
  return HttpResponse::json(401, QJsonObject{{QStringLiteral("message"), text}});
}

HttpResponse Gateway::route(const HttpRequest &request, std::function<HttpResponse()> *outside,
                            QString *outsideUser) {
  const QString &path = request.path;
  if (path == QLatin1String("/health")) return healthAnswer();
  // Pages opened in a browser from shared links carry no key.
  if (auto page = m_pages->handle(request)) return *page;
  // Every service call carries a key of this installation; links opened from mails do not.
  if (const auto refusal = keyRefusal(request, false)) return *refusal;
  if (path.startsWith(QLatin1String("/auth/v1/"))) return m_auth->handle(request, path.mid(8));
  if (path.startsWith(QLatin1String("/rest/v1/"))) return m_rest->handle(request, path.mid(8));
  if (isUpload(path)) return m_storage->handle(request);
  if (path.startsWith(QLatin1String("/functions/v1/")))
    return m_functions->handle(request, path.mid(14), outside, outsideUser);
  return HttpResponse::json(404, QByteArray(R"({"message":"not found"})"));
}
