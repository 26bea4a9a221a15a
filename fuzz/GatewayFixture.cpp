/*
 * Prepares a database for the gateway's targets and signs the tokens their requests carry. The
 * server's address comes from the environment or a local file; the first call for the database URL
 * creates and migrates the database, and the result is kept for the life of the process. A user
 * token needs that database, since its user and session are stored there, while role tokens need
 * only the shared secret. Without a usable server the URL and the user token are empty, and
 * callers must cope with that.
 */
#include "GatewayFixture.h"

#include "Jwt.h"
#include "PgConnection.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QUrl>
#include <cstdio>

namespace fuzz::gateway {

namespace {

const QByteArray kDatabase = "quorvane_fuzz";

// A variable that is set wins even when its value is empty, and the file is then not read. In the
// file the first matching line counts.
QByteArray configuredDatabaseUrl() {
  if (qEnvironmentVariableIsSet("QV_DATABASE_URL")) return qgetenv("QV_DATABASE_URL");
  QFile file(QStringLiteral(QV_FUZZ_SOURCE_DIR "/.local/backend.env"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    // 16 is the length of "QV_DATABASE_URL="; what follows is taken as it stands, quotes included.
    if (line.startsWith("QV_DATABASE_URL=")) return line.mid(16);
  }
  return {};
}

QByteArray withDatabase(const QByteArray &url, const QByteArray &name) {
  QUrl u(QString::fromUtf8(url));
  u.setPath(QLatin1Char('/') + QString::fromUtf8(name));
  return u.toEncoded();
}

// Makes the fuzz database and applies the migrations when they changed since the last time (one
// process at a time: the targets' replays run side by side).
bool prepare(const QByteArray &server) {
  QByteArray error;
  PgConnection admin;
  if (!admin.open(withDatabase(server, "postgres"), &error)) {
    std::fprintf(stderr, "fuzz: no database (%s)\n", error.constData());
    return false;
  }
  const QDir sql(QStringLiteral(QV_FUZZ_SOURCE_DIR "/server/sql"));
  QList<QByteArray> scripts;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Name order is both the order the scripts run in and the order they are hashed in, so a
  // changed, added or reordered script gives a new version.
  for (const QString &name : sql.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    QFile file(sql.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    scripts.append(file.readAll());
    hash.addData(scripts.last());
  }
  const QByteArray version = hash.result().toHex();
  try {
    // PostgreSQL keeps advisory locks per database and session, so each process must take this one
    // through "postgres". After an error the lock goes when the admin session ends.
    admin.exec("SELECT pg_advisory_lock(7602201)");
    // CREATE DATABASE has no IF NOT EXISTS and takes no parameters, hence the lookup first and the
    // name joined into the text.
    if (admin.exec("SELECT 1 FROM pg_database WHERE datname = $1", {kDatabase}).rows() == 0)
      admin.exec("CREATE DATABASE " + kDatabase);
    PgConnection db;
    if (!db.open(withDatabase(server, kDatabase), &error)) throw PgError{"08006", error, {}, {}};
    db.exec("CREATE SCHEMA IF NOT EXISTS fuzz; CREATE TABLE IF NOT EXISTS fuzz.fixture (version text)");
    const PgResult applied = db.exec("SELECT version FROM fuzz.fixture");
    if (applied.rows() == 0 || applied.value(0, 0) != version) {
      // The scripts run over the existing database, which is not dropped. The version is written
      // last, so a script that throws leaves the old one and the next process tries again.
      for (const QByteArray &script : std::as_const(scripts)) db.exec(script);
      db.exec("DELETE FROM fuzz.fixture");
      db.exec("INSERT INTO fuzz.fixture VALUES ($1)", {version});
    }
    admin.exec("SELECT pg_advisory_unlock(7602201)");
  } catch (const PgError &e) {
    std::fprintf(stderr, "fuzz: the fuzz database is not ready (%s)\n", e.message.constData());
    return false;
  }
  return true;
}

QByteArray token(const QJsonObject &extra) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  QJsonObject claims{{QStringLiteral("iss"), QStringLiteral("quorvane")},
                     {QStringLiteral("iat"), now},
                     {QStringLiteral("exp"), now + 24 * 3600}};
  // Inserted after the defaults, so a claim in `extra` replaces one of the same name.
  for (auto it = extra.begin(); it != extra.end(); ++it) claims.insert(it.key(), it.value());
  return Jwt::sign(claims, secret);
}

}  // namespace

QByteArray databaseUrl() {
  static const QByteArray url = [] {
    const QByteArray server = configuredDatabaseUrl();
    return !server.isEmpty() && prepare(server) ? withDatabase(server, kDatabase) : QByteArray();
  }();
  return url;
}

QByteArray roleToken(const char *role) {
  return token({{QStringLiteral("role"), QString::fromLatin1(role)}});
}

QByteArray userToken() {
  const QByteArray url = databaseUrl();
  if (url.isEmpty()) return {};
  PgConnection db;
  QByteArray error;
  if (!db.open(url, &error)) return {};
  // Fixed ids let repeated runs and parallel processes share one row each; ON CONFLICT makes a
  // second insert harmless. The sub and session_id claims below must name these same rows.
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
