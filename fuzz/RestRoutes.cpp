// Bytes as a request to the gateway's table and procedure routes (/rest/v1/...), answered by the
// real service against the stand-in's database, read-only (GatewayFixture.h): parameters,
// filters, Range, Prefer and bodies down to the SQL they build and what PostgreSQL says of it. The
// input is split at NUL bytes: method, path under /rest/v1, query, header lines, body; $ANON,
// $SERVICE and $USER stand for tokens (the public key when no token is named). A bad request is
// the caller's fault (4xx); a statement the gateway builds is never malformed.
#include "FuzzTarget.h"
#include "GatewayFixture.h"

#include "RestApi.h"
#include "ServerContext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrlQuery>

namespace {

struct Fixture {
  ServerContext *context = nullptr;
  RestApi *rest = nullptr;
  QByteArray userToken;
  bool database = false;
};

Fixture &fixture() {
  static Fixture f = [] {
    Fixture out;
    ServerConfig config;
    config.jwtSecret = fuzz::gateway::secret;
    config.databaseUrl = fuzz::gateway::readOnlyDatabaseUrl();
    config.lookupsPerMinute = 0;
    out.context = new ServerContext(config);
    out.rest = new RestApi(*out.context);
    if (!config.databaseUrl.isEmpty()) {
      try {
        out.context->catalog.load(out.context->db);
        out.database = true;
        out.userToken = fuzz::gateway::userToken();
      } catch (const PgError &e) {
        std::fprintf(stderr, "rest_routes: no database (%s)\n", e.message.constData());
      }
    }
    if (!out.database) std::fprintf(stderr, "rest_routes: no database, only the refusals before SQL are reached\n");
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
  request.path = QStringLiteral("/rest/v1") + QString::fromUtf8(fields[1]);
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
    // Whatever a procedure did to the session, its transactions stay read-only.
    f.context->db.ensureIdle();
    try {
      f.context->db.exec("SET default_transaction_read_only = on");
    } catch (const PgError &) {
    }
  }
  HttpResponse response;
  try {
    response = f.rest->handle(request, QString::fromUtf8(fields[1]));
  } catch (const HttpError &error) {
    response = error.response;
  }
  const QJsonObject body = QJsonDocument::fromJson(response.body).object();
  const QString code = body.value(QLatin1String("code")).toString();
  fuzz::require(!kMalformedStatement.contains(code), "the gateway's statements are well formed",
                QString::fromUtf8(response.body.left(600)));
  fuzz::require(response.status >= 200 && response.status < 600, "an answer has a status",
                QString::number(response.status));
  // The transaction each request runs in is the gateway's own: never found in a wrong state.
  for (const char *state : {"25", "2D", "3B"})
    fuzz::require(!code.startsWith(QLatin1String(state)) || code == QLatin1String("25006"),
                  "a request's transaction is begun and ended in order", QString::fromUtf8(response.body.left(600)));
}
