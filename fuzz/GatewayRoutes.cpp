// Bytes as a request to the gateway's routes with the database behind them (/auth/v1, /rest/v1,
// /storage/v1, /functions/v1, the pages of shared links), answered by the real services against a
// database of the targets' own (GatewayFixture.h): parameters, filters, Range, Prefer, forms and
// bodies down to the SQL they build and what PostgreSQL says of it. The input is split at NUL
// bytes: method, path, query, header lines, body; $ANON, $SERVICE and $USER stand for tokens (the
// public key when no key is named). A statement the gateway builds is never malformed, a database
// error of the request's doing is answered by the service (never thrown past it, never a 500).
#include "FuzzTarget.h"
#include "GatewayFixture.h"

#include "AuthApi.h"
#include "ClientReview.h"
#include "FunctionRegistry.h"
#include "RestApi.h"
#include "ServerContext.h"
#include "StorageApi.h"
#include "WebPages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

struct Fixture {
  ServerContext *context = nullptr;
  AuthApi *auth = nullptr;
  RestApi *rest = nullptr;
  StorageApi *storage = nullptr;
  FunctionRegistry *functions = nullptr;
  WebPages *pages = nullptr;
  QByteArray userToken;
  bool database = false;
};

Fixture &fixture() {
  static Fixture f = [] {
    Fixture out;
    ServerConfig config;
    config.jwtSecret = fuzz::gateway::secret;
    config.databaseUrl = fuzz::gateway::databaseUrl();
    config.lookupsPerMinute = 0;
    config.autoConfirm = true;
    static QTemporaryDir storage;
    config.dataDir = storage.path();
    out.context = new ServerContext(config);
    out.auth = new AuthApi(*out.context);
    out.rest = new RestApi(*out.context);
    out.storage = new StorageApi(*out.context);
    out.functions = new FunctionRegistry(*out.context);
    ClientReview::registerFunctions(*out.functions, *out.context);
    out.pages = new WebPages(*out.context);
    if (!config.databaseUrl.isEmpty()) {
      try {
        out.context->catalog.load(out.context->db);
        out.database = true;
        out.userToken = fuzz::gateway::userToken();
      } catch (const PgError &e) {
        std::fprintf(stderr, "gateway_routes: no database (%s)\n", e.message.constData());
      }
    }
    if (!out.database) std::fprintf(stderr, "gateway_routes: no database, only the refusals before SQL are reached\n");
    return out;
  }();
  return f;
}

// SQLSTATEs that mean the gateway wrote a statement wrong, whatever the request was.
const QSet<QString> kMalformedStatement{
    QStringLiteral("42601"),  // syntax error
    QStringLiteral("42P02"),  // undefined parameter
    QStringLiteral("42P08"),  // ambiguous parameter
    QStringLiteral("42P18"),  // indeterminate datatype
    QStringLiteral("42702"),  // ambiguous column
    QStringLiteral("42725"),  // ambiguous function
    QStringLiteral("08P01"),  // protocol violation (parameters and placeholders differ)
    QStringLiteral("XX000"),  // internal error
};

}  // namespace

QV_FUZZ_TARGET(input) {
  Fixture &f = fixture();
  const QList<QByteArray> fields = fuzz::parts(fuzz::gateway::withTokens(input, f.userToken), 5);
  HttpRequest request;
  request.method = fields[0].isEmpty() ? QByteArray("GET") : fields[0].trimmed().toUpper();
  request.path = QString::fromUtf8(fields[1]);
  request.encodedPath = fields[1];
  request.query = QUrlQuery(QString::fromUtf8(fields[2])).queryItems(QUrl::FullyDecoded);
  for (const QByteArray &line : fields[3].split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
  }
  if (request.header("authorization").isEmpty() && request.header("apikey").isEmpty())
    request.headers.append({"apikey", fuzz::gateway::roleToken("anon")});
  request.body = fields[4];
  request.addressKey = QStringLiteral("127.0.0.1");

  Catalog::release();
  if (f.database) {
    // As the gateway's workers do before each request.
    f.context->db.ensureIdle();
    try {
      f.context->db.get().setSessionValue("request.client_addr", "127.0.0.1");
    } catch (const PgError &) {
    }
  }
  const QString &path = request.path;
  HttpResponse response;
  try {
    if (auto page = f.pages->handle(request))  // pages opened from shared links, and their forms
      response = *page;
    else if (path.startsWith(QLatin1String("/auth/v1/")))
      response = f.auth->handle(request, path.mid(8));
    else if (path.startsWith(QLatin1String("/storage/v1/")))
      response = f.storage->handle(request);
    else if (path.startsWith(QLatin1String("/functions/v1/")))
      response = f.functions->handle(request, path.mid(14), nullptr, nullptr);  // none that call outside
    else
      response = f.rest->handle(request, path.startsWith(QLatin1String("/rest/v1/")) ? path.mid(8) : path);
  } catch (const HttpError &error) {
    response = error.response;
  } catch (const PgError &error) {
    // A database away or busy, or a conflict of requests running together, ends a request here.
    const QByteArray &state = error.sqlState;
    fuzz::require(state.startsWith("08") || state.startsWith("53") || state == "57014" ||
                      state.startsWith("40"),
                  "a database error of the request's doing is answered, not thrown",
                  QString::fromUtf8(state + ": " + error.message));
    return;
  }
  const QJsonObject body = QJsonDocument::fromJson(response.body).object();
  const QString code = body.value(QLatin1String("code")).toString();
  fuzz::require(!kMalformedStatement.contains(code), "the gateway's statements are well formed",
                QString::fromUtf8(response.body.left(600)));
  fuzz::require(response.status >= 200 && response.status < 600, "an answer has a status",
                QString::number(response.status));
  // (A database that went away meanwhile is the gateway's own fault.)
  fuzz::require(response.status != 500 || !f.database || !f.context->db.get().ensureOpen(),
                "a request's fault is never answered as the gateway's", QString::fromUtf8(response.body.left(600)));
  // The transaction each request runs in is the gateway's own: never found in a wrong state.
  for (const char *state : {"25", "2D", "3B"})
    fuzz::require(!code.startsWith(QLatin1String(state)),
                  "a request's transaction is begun and ended in order", QString::fromUtf8(response.body.left(600)));
}
