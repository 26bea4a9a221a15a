/*
 * Connects the account tests to a running backend and its database, both taken from the test
 * environment's settings. The usual path creates an account, has the backend send a code or link,
 * and reads it back from the auth.outbox table. Each SQL call opens its own connection and marks
 * the running test as failed when the query fails. An environment registered at load time fixes
 * the language before the first test.
 */
#include "Await.h"
#include "AuthTestSupport.h"

#include "TestEnv.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/LanguagePreferences.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace authtest {

// A store passed in stays the caller's: Client::secrets is then null, and the store must outlive
// the client. Otherwise the returned Client owns a new one, whose heap address survives the move.
Client makeClient(MemorySecretStore *sharedSecrets) {
  DeploymentConfig config;
  config.backendURL = QUrl(TestEnv::backendSetting("QV_BACKEND_URL"));
  config.backendAnonKey = TestEnv::backendSetting("QV_BACKEND_ANON_KEY");
  config.webOrigin = config.backendURL;
  Client c;
  if (!sharedSecrets) {
    c.secrets = std::make_unique<MemorySecretStore>();
    sharedSecrets = c.secrets.get();
  }
  c.client = std::make_unique<BackendClient>(config, sharedSecrets, Clock::system());
  return c;
}

std::unique_ptr<Preferences> makePreferences() {
  return std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
}

QString uniqueEmail(const char *tag) {
  return QStringLiteral("%1-%2@example.test").arg(QString::fromLatin1(tag), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

QString uniqueMainlandDigits() {
  // The upper bound is exclusive and the lower one has eight digits, so 139 plus the number always
  // gives eleven.
  return QStringLiteral("139") + QString::number(QRandomGenerator::global()->bounded(10000000, 99999999));
}

namespace {

// Closes its connection when it goes out of scope. Pass it by reference, since a copy would close
// the same handle twice.
struct Connection {
  PGconn *conn;
  Connection() : conn(PQconnectdb(TestEnv::backendSetting("QV_DATABASE_URL").toUtf8().constData())) {}
  ~Connection() { PQfinish(conn); }
};

PGresult *run(Connection &db, const QByteArray &sql, const QList<QByteArray> &params) {
  // Holds only pointers into params, which must live until the query returns. Parameters travel as
  // zero-terminated text.
  QVarLengthArray<const char *, 8> values;
  for (const QByteArray &p : params) values.append(p.constData());
  return PQexecParams(db.conn, sql.constData(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
}

}  // namespace

bool execSql(const QByteArray &sql, const QList<QByteArray> &params) {
  Connection db;
  PGresult *r = run(db, sql, params);
  const auto status = PQresultStatus(r);
  const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (!ok) ADD_FAILURE() << PQresultErrorMessage(r);
  PQclear(r);
  return ok;
}

QString queryValue(const QByteArray &sql, const QList<QByteArray> &params) {
  Connection db;
  PGresult *r = run(db, sql, params);
  QString value;
  // No row and an SQL NULL both give an empty string; only a failed query counts as a test
  // failure.
  if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
    value = QString::fromUtf8(PQgetvalue(r, 0, 0));
  else if (PQresultStatus(r) != PGRES_TUPLES_OK)
    ADD_FAILURE() << PQresultErrorMessage(r);
  PQclear(r);
  return value;
}

QString latestOutboxToken(const QString &recipient, QString *link) {
  // Token and link of one row in one read: two reads could straddle the mail's arrival.
  const QString row = queryValue(
      "SELECT token || chr(10) || coalesce(link, '') FROM auth.outbox WHERE recipient = $1 ORDER BY id DESC LIMIT 1",
      {recipient.toUtf8()});
  if (link) *link = row.section(QLatin1Char('\n'), 1);
  return row.section(QLatin1Char('\n'), 0, 0);
}

QUrl followRedirect(const QString &link) {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(link)};
  // Automatic following would consume the Location header that this function returns.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply *reply = network.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const QUrl location(QString::fromUtf8(reply->rawHeader("Location")));
  reply->deleteLater();
  return location;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so a result that arrived in the last round still
  // counts.
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

QString createAccount(const QString &email, const QString &password) {
  // Uses a client of its own, so the caller's session is untouched.
  Client c = makeClient();
  const auto session = await(c.client->signUp(email, password));
  if (!session) {
    // Confirmation required: confirm directly and sign in.
    execSql("UPDATE auth.users SET email_confirmed_at = now() WHERE email = $1", {email.toUtf8()});
  }
  const BackendSession s = await(c.client->signInWithPassword(email, password));
  return s.user.id.toString(QUuid::WithoutBraces);
}

}  // namespace authtest

namespace {

// The account texts are checked in Simplified Chinese: "system" resolves to it in these tests,
// whatever the machine's locale.
class ChineseSystemLanguage final : public ::testing::Environment {
public:
  void SetUp() override {
    // The provider comes first because the "system" selection is resolved through it.
    LanguagePreferences::setSystemLanguagesProvider([] { return QStringList{QStringLiteral("zh-Hans-CN")}; });
    LanguagePreferences::shared().setSelection(AppLanguage::system);
    LanguagePreferences::shared().applyTranslations();
  }
};

// The variable exists only to run the registration before main(); GoogleTest owns and deletes the
// object.
[[maybe_unused]] ::testing::Environment *const kChineseSystemLanguage =
    ::testing::AddGlobalTestEnvironment(new ChineseSystemLanguage);

}  // namespace
