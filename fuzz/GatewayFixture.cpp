#include "GatewayFixture.h"

#include "Jwt.h"
#include "PgConnection.h"

#include <QDateTime>
#include <cstdio>
#include <QFile>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace fuzz::gateway {

namespace {

QByteArray configuredDatabaseUrl() {
  if (qEnvironmentVariableIsSet("QV_DATABASE_URL")) return qgetenv("QV_DATABASE_URL");
  QFile file(QStringLiteral(QV_FUZZ_SOURCE_DIR "/.local/backend.env"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.startsWith("QV_DATABASE_URL=")) return line.mid(16);
  }
  return {};
}

QByteArray token(const QJsonObject &extra) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  QJsonObject claims{{QStringLiteral("iss"), QStringLiteral("quorvane")},
                     {QStringLiteral("iat"), now},
                     {QStringLiteral("exp"), now + 24 * 3600}};
  for (auto it = extra.begin(); it != extra.end(); ++it) claims.insert(it.key(), it.value());
  return Jwt::sign(claims, secret);
}

}  // namespace

QByteArray readOnlyDatabaseUrl() {
  const QByteArray configured = configuredDatabaseUrl();
  if (configured.isEmpty()) return {};
  QUrl url(QString::fromUtf8(configured));
  QUrlQuery query(url);
  query.addQueryItem(QStringLiteral("options"), QStringLiteral("-c default_transaction_read_only=on"));
  query.addQueryItem(QStringLiteral("connect_timeout"), QStringLiteral("2"));
  url.setQuery(query);
  return url.toEncoded();
}

QByteArray roleToken(const char *role) {
  return token({{QStringLiteral("role"), QString::fromLatin1(role)}});
}

QByteArray userToken() {
  const QByteArray url = configuredDatabaseUrl();
  if (url.isEmpty()) return {};
  // The one write of a run: the user and session of the target, the same in every run.
  PgConnection db;
  QByteArray error;
  if (!db.open(url, &error)) return {};
  const QByteArray user = "f0220000-0000-4000-8000-000000000001";
  const QByteArray session = "f0220000-0000-4000-8000-000000000002";
  try {
    db.exec("INSERT INTO auth.users (id, email, email_confirmed_at) VALUES ($1::uuid, 'fuzz@fuzz.invalid', now()) "
            "ON CONFLICT DO NOTHING",
            {user});
    db.exec("INSERT INTO auth.sessions (id, user_id) VALUES ($1::uuid, $2::uuid) ON CONFLICT DO NOTHING",
            {session, user});
  } catch (const PgError &e) {
    std::fprintf(stderr, "fuzz: no user (%s)\n", e.message.constData());
    return {};
  }
  return token({{QStringLiteral("role"), QStringLiteral("authenticated")},
                {QStringLiteral("aud"), QStringLiteral("authenticated")},
                {QStringLiteral("email"), QStringLiteral("fuzz@fuzz.invalid")},
                {QStringLiteral("session_id"), QString::fromLatin1(session)},
                {QStringLiteral("sub"), QString::fromLatin1(user)}});
}

QByteArray withTokens(QByteArray text, const QByteArray &user) {
  static const QByteArray anon = roleToken("anon");
  static const QByteArray service = roleToken("service_role");
  return text.replace("$ANON", anon).replace("$SERVICE", service).replace("$USER", user);
}

}  // namespace fuzz::gateway
