/*
 * Gives each thread its own database connection and turns a request's token into a Caller. The
 * usual path is bearerToken, then caller, which verifies the token against the configured secret,
 * checks the role and, for a signed-in user, looks up the session through db. *out is written only
 * when the result is Valid.
 */
#include "ServerContext.h"

#include <cstdio>

#include <QDateTime>
#include <QUuid>
#include <memory>

PgConnection &ThreadDb::get() {
  // Tied to the thread and not to this object. It stays in place even when opening fails, so open
  // is called here once per thread.
  thread_local std::unique_ptr<PgConnection> connection;
  if (!connection) {
    connection = std::make_unique<PgConnection>();
    QByteArray error;
    if (!connection->open(m_conninfo, &error))  // statements report the failure; the next one retries
      std::fprintf(stderr, "Db.open error: %s\n", error.constData());
  }
  return *connection;
}

QByteArray ServerContext::bearerToken(const HttpRequest &request) {
  const QByteArray authorization = request.header("authorization");
  // A bare "Bearer " or another scheme falls through to the apikey header.
  if (authorization.size() > 7 && authorization.left(7).toLower() == "bearer ")
    return authorization.mid(7).trimmed();
  return request.header("apikey").trimmed();
}

qint64 ServerContext::nowSeconds() {
  return QDateTime::currentSecsSinceEpoch();
}

Jwt::Check ServerContext::caller(const QByteArray &token, Caller *out, bool deferSessionCheck) {
  QJsonObject claims;
  QByteArray claimsJson;
  const Jwt::Check check = Jwt::verify(token, config.jwtSecret, nowSeconds(), &claims, &claimsJson);
  if (check != Jwt::Check::Valid) return check;
  const QByteArray role = claims.value(QLatin1String("role")).toString().toUtf8();
  if (role != "anon" && role != "authenticated" && role != "service_role") return Jwt::Check::Malformed;
  Caller c;
  c.role = role;
  c.claims = claims;
  c.claimsJson = claimsJson;
  if (role == "authenticated") {
    c.userId = claims.value(QLatin1String("sub")).toString();
    c.sessionId = claims.value(QLatin1String("session_id")).toString();
    if (QUuid::fromString(c.userId).isNull() || QUuid::fromString(c.sessionId).isNull())
      return Jwt::Check::Malformed;
    // Both ids are known to be UUIDs by now. Whoever defers must test the session itself, as
    // sessionChecked = false signals.
    if (deferSessionCheck) {
      c.sessionChecked = false;
      *out = c;
      return Jwt::Check::Valid;
    }
    // Signed-out sessions and deleted accounts end their access tokens too.
    try {
      const PgResult alive = db.exec("SELECT 1 FROM auth.sessions WHERE id = $1::uuid AND user_id = $2::uuid",
                                     {c.sessionId.toUtf8(), c.userId.toUtf8()});
      if (alive.rows() == 0) return Jwt::Check::Expired;
    } catch (const PgError &) {
      return Jwt::Check::Malformed;
    }
  }
  *out = c;
  return Jwt::Check::Valid;
}

void ServerContext::refreshCatalog(qint64 olderThanMs) {
  // With the default of 250, a catalog loaded 100 ms ago is kept, so a burst of unknown names does
  // not reload it each time.
  if (QDateTime::currentMSecsSinceEpoch() - catalog.loadedAtMs() < olderThanMs) return;
  catalog.load(db);
}
