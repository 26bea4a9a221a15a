// Pieces of the gateway on their own: token signing, a read's row window, storage key checks, a
// database connection's session settings and reused statements.
#include <gtest/gtest.h>
#include <QJsonObject>
#include <QRandomGenerator>
#include <atomic>
#include <functional>
#include <limits>
#include <thread>

#include "GatewaySupport.h"
#include "Jwt.h"
#include "PgConnection.h"
#include "RestApi.h"
#include "StorageKey.h"

TEST(Jwt, SignedTokensVerifyAndAlteredOnesDoNot) {
  const QByteArray secret = "0123456789abcdef0123456789abcdef";
  const QByteArray token = Jwt::sign({{"role", "anon"}, {"exp", 2000}}, secret);
  QJsonObject claims;
  EXPECT_EQ(Jwt::verify(token, secret, 1000, &claims), Jwt::Check::Valid);
  EXPECT_EQ(claims.value(QLatin1String("role")).toString(), QStringLiteral("anon"));
  EXPECT_EQ(Jwt::verify(token, secret, 2000, &claims), Jwt::Check::Expired);
  EXPECT_EQ(Jwt::verify(token, secret + "x", 1000, &claims), Jwt::Check::BadSignature);
  QByteArray altered = token;
  altered[altered.indexOf('.') + 2] ^= 1;
  EXPECT_NE(Jwt::verify(altered, secret, 1000, &claims), Jwt::Check::Valid);
  // "alg":"none" is never accepted.
  const QByteArray none =
      Jwt::base64Url(R"({"alg":"none"})") + '.' + Jwt::base64Url(R"({"role":"service_role"})") + '.';
  EXPECT_EQ(Jwt::verify(none, secret, 1000, &claims), Jwt::Check::Malformed);
}

// An "exp" far past the range of whole-second counts is a time like any other.
TEST(Jwt, ExpiryBeyondTheRangeOfSecondsIsCompared) {
  const QByteArray secret = "0123456789abcdef0123456789abcdef";
  struct Case {
    double exp;
    Jwt::Check expected;
  };
  for (const Case &c : {Case{1e300, Jwt::Check::Valid}, Case{1e19, Jwt::Check::Valid},
                        Case{9.3e18, Jwt::Check::Valid}, Case{-1e300, Jwt::Check::Expired},
                        Case{-1e19, Jwt::Check::Expired}, Case{1000.5, Jwt::Check::Expired},
                        Case{1001, Jwt::Check::Valid}}) {
    SCOPED_TRACE(c.exp);
    QJsonObject claims;
    EXPECT_EQ(Jwt::verify(Jwt::sign({{"role", "anon"}, {"exp", c.exp}}, secret), secret, 1000, &claims),
              c.expected);
  }
}

// The rows a read asks for: a Range reaching the end of the counts is clamped, never wrapped.
TEST(RestApi, RangeWindowsStayWithinTheirCounts) {
  constexpr qint64 max = std::numeric_limits<qint64>::max();
  struct Case {
    const char *query;
    const char *range;
    qint64 limit;  // -2: refused with 416
    qint64 offset;
  };
  for (const Case &c : {Case{"", "0-9", 10, 0}, Case{"limit=2", "0-9223372036854775807", 2, 0},
                        Case{"", "items=0-9223372036854775807", max, 0},
                        Case{"", "1-9223372036854775807", max, 1},
                        Case{"", "9223372036854775807-9223372036854775807", 1, max},
                        Case{"", "9223372036854775807-", -1, max}, Case{"", "0-9223372036854775808", -2, 0},
                        Case{"", "-1-5", -2, 0}, Case{"", "5-2", -2, 0}}) {
    SCOPED_TRACE(std::string(c.query) + " / " + c.range);
    HttpRequest request;
    request.query = QUrlQuery(QString::fromLatin1(c.query)).queryItems(QUrl::FullyDecoded);
    request.headers = {{"range", c.range}};
    try {
      const RestApi::RowWindow window = RestApi::rowWindow(request);
      EXPECT_EQ(window.limit, c.limit);
      EXPECT_EQ(window.offset, c.offset);
    } catch (const HttpError &e) {
      EXPECT_EQ(c.limit, -2);
      EXPECT_EQ(e.response.status, 416);
    }
  }
}

TEST(StorageKey, OnlyPlainSegmentsPass) {
  struct Case {
    const char *key;
    bool valid;
  };
  for (const Case &c :
       {Case{"u/a.jpg", true}, Case{"u/镜头 1.jpg", true}, Case{"teams/t/x.png", true}, Case{"", false},
        Case{"/u/a.jpg", false}, Case{"u//a.jpg", false}, Case{"u/./a.jpg", false}, Case{"u/../a.jpg", false},
        Case{"..", false}, Case{"u\\a.jpg", false}, Case{"u/a.jpg/", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(StorageKey::isValid(QString::fromUtf8(c.key)), c.valid);
  }
  EXPECT_FALSE(StorageKey::isValid(QStringLiteral("u/a") + QChar(0) + QStringLiteral(".jpg")));
  EXPECT_TRUE(StorageKey::segmentsFromEncoded("u/%2E%2E/a.jpg").isEmpty());
  EXPECT_EQ(StorageKey::segmentsFromEncoded("u/%E9%95%9C.jpg"),
            (QStringList{QStringLiteral("u"), QStringLiteral("镜.jpg")}));
  EXPECT_EQ(StorageKey::filePath(QStringLiteral("/data"), QStringLiteral("avatars"),
                                 {QStringLiteral("u"), QStringLiteral("a.jpg")}),
            QStringLiteral("/data/avatars/u/a.jpg"));
  EXPECT_TRUE(StorageKey::filePath(QStringLiteral("/data"), QStringLiteral(".."), {QStringLiteral("a.jpg")})
                  .isEmpty());
}

// A session setting outlives a reconnect: the first statement on a connection opened again after
// the database went away already runs with it.
TEST(PgConnection, SessionValuesHoldAcrossAReconnect) {
  gw::DatabaseRelay relay;
  PgConnection db;
  // libpq blocks while the relay needs this thread's event loop: statements run on a thread of their own.
  const auto run = [](const std::function<void()> &work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    gw::waitFor([&] { return done.load(); }, 30000);
    worker.join();
  };
  QByteArray error;
  bool opened = false;
  run([&] { opened = db.open(relay.databaseUrl().toUtf8(), &error); });
  ASSERT_TRUE(opened) << error.constData();
  run([&] { db.setSessionValue("request.client_addr", "203.0.113.7"); });
  relay.cut();
  relay.restore();
  QByteArray seen;
  run([&] {
    try {
      seen = db.exec("SELECT current_setting('request.client_addr', true)").value(0, 0);
    } catch (const PgError &e) {
      seen = "error: " + e.message;
    }
  });
  EXPECT_EQ(seen, QByteArray("203.0.113.7"));
}

// Statements kept prepared for reuse: each answers what its text and values say; one whose
// procedure's result type changed answers in the new type, at once; a role without the right to
// call a procedure is refused after another role ran it; past the connection's cap the oldest are
// let go on the server too.
TEST(PgConnection, ReusedStatementsFollowTheirProceduresAndStayWithinTheirCap) {
  PgConnection db;
  QByteArray error;
  ASSERT_TRUE(db.open(TestEnv::backendSetting("QV_DATABASE_URL").toUtf8(), &error)) << error.constData();
  const QByteArray schema = "qv_reuse_" + QByteArray::number(QRandomGenerator::global()->generate());
  db.exec("SET client_min_messages = warning; CREATE SCHEMA " + schema + "; CREATE FUNCTION " + schema +
          ".f(p integer) RETURNS integer LANGUAGE sql AS 'SELECT p + 1'");
  const QByteArray open = "SELECT set_config('statement_timeout', '30s', true)";
  const auto call = [&](const QByteArray &sql, const QByteArray &value) {
    try {
      const PgResult r = db.execInTransaction("qv_open_test", open, {}, sql, {value}, "anon");
      return QByteArray::number(r.type(0)) + ':' + r.value(0, 0);
    } catch (const PgError &e) {
      return "error " + e.sqlState + ": " + e.message;
    }
  };
  const QByteArray f = "SELECT " + schema + ".f($1::integer)";
  const QByteArray int4 = "23", text = "25";  // the types integer and text
  EXPECT_EQ(call(f, "1"), int4 + ":2");
  EXPECT_EQ(call(f, "5"), int4 + ":6");
  db.exec("DROP FUNCTION " + schema + ".f(integer); CREATE FUNCTION " + schema +
          ".f(p integer) RETURNS text LANGUAGE sql AS $$SELECT 'n' || p$$");
  EXPECT_EQ(call(f, "1"), text + ":n1");
  EXPECT_EQ(call(f, "2"), text + ":n2");
  db.exec("DROP FUNCTION " + schema + ".f(integer)");
  EXPECT_TRUE(call(f, "1").startsWith("error 42883")) << call(f, "1").constData();

  // A role planning a call may take the procedure's body into its plan: another role runs its own.
  db.exec("CREATE FUNCTION " + schema + ".g(p integer) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT p * 2'; "
          "REVOKE EXECUTE ON FUNCTION " + schema + ".g(integer) FROM PUBLIC; GRANT USAGE ON SCHEMA " + schema +
          " TO anon, authenticated; GRANT EXECUTE ON FUNCTION " + schema + ".g(integer) TO authenticated");
  const auto callAs = [&](const QByteArray &role, const QByteArray &value) {
    try {
      return db.execInTransaction("qv_open_role_test", "SELECT set_config('role', $1, true)", {role},
                                  "SELECT " + schema + ".g($1::integer)", {value}, role)
          .value(0, 0);
    } catch (const PgError &e) {
      return "error " + e.sqlState;
    }
  };
  for (int i = 1; i <= 7; ++i) ASSERT_EQ(callAs("authenticated", QByteArray::number(i)), QByteArray::number(2 * i));
  EXPECT_EQ(callAs("anon", "8"), QByteArray("error 42501"));
  EXPECT_EQ(callAs("authenticated", "8"), QByteArray("16"));

  for (int i = 0; i < 300; ++i) {
    const QByteArray sql = "SELECT $1::integer + " + QByteArray::number(i);
    ASSERT_EQ(call(sql, "1"), int4 + ':' + QByteArray::number(i + 1));
  }
  const qint64 kept = db.exec("SELECT count(*) FROM pg_prepared_statements").value(0, 0).toLongLong();
  EXPECT_GT(kept, 100);
  EXPECT_LE(kept, 140);
  EXPECT_EQ(call("SELECT $1::integer + 299", "1"), int4 + ":300");
  db.exec("DROP SCHEMA " + schema + " CASCADE");
}
