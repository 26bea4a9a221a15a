// Pieces of the gateway on their own: token signing, a call body's flat members, a read's row window, storage key checks, a
// database connection's session settings and reused statements, the worker pool.
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <limits>
#include <memory>
#include <thread>

#include "GatewaySupport.h"
#include "HttpTypes.h"
#include "JsonMembers.h"
#include "Jwt.h"
#include "PgConnection.h"
#include "RestApi.h"
#include "StorageKey.h"
#include "WorkerPool.h"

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
// What the flat reader takes, it reads as QJsonDocument does: the same names, the same values.
void expectReadAsTheDocument(const QByteArray &body, const std::optional<QList<JsonMembers::Member>> &members) {
  ASSERT_TRUE(members.has_value());
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
  ASSERT_TRUE(doc.isObject()) << body.toStdString();
  const QJsonObject object = doc.object();
  ASSERT_EQ(object.size(), members->size()) << body.toStdString();
  for (const JsonMembers::Member &m : *members) {
    const QString key = QString::fromUtf8(m.key);
    ASSERT_TRUE(object.contains(key)) << body.toStdString();
    EXPECT_EQ(object.value(key), JsonMembers::toJsonValue(m)) << body.toStdString();
  }
}

TEST(JsonMembers, FlatObjectsReadAsTheDocumentReadsThemAndTheRestAreLeftToIt) {
  struct Case {
    QByteArray body;
    bool flat;
  };
  const Case cases[] = {
      {R"({"p_id":"6f1c","p_order":12,"p_note":null,"p_tags":[],"p_done":true,"p_x":false})", true},
      {" \t\r\n{ \"a\" : \"近景 🎬\" , \"b\" : -7 , \"c\" : [ ] } \n", true},
      {"{}", true},
      {R"({"n":999999999999999,"z":0,"e":""})", true},
      {"{\"\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbd\":1}", true},
      // Left to the document: escapes, fractions, long or other forms of numbers, nested values.
      {R"({"a":"x\"y"})", false},
      {R"({"a":"\u00e9"})", false},
      {R"({"a":1.5})", false},
      {R"({"a":1e3})", false},
      {R"({"a":1000000000000000})", false},
      {R"({"a":012})", false},
      {R"({"a":-0})", false},
      {R"({"a":{"b":1}})", false},
      {R"({"a":["x"]})", false},
      // A repeated name, and bodies that are not one well-formed object.
      {R"({"a":1,"a":2})", false},
      {R"([{"a":1}])", false},
      {R"({"a":1} x)", false},
      {R"({"a":1,})", false},
      {R"({"a" 1})", false},
      {R"({"a":1)", false},
      {R"({"a":tru})", false},
      {R"({"a":nul})", false},
      {"\xef\xbb\xbf{\"a\":1}", false},
      // Bytes no document reader takes alike: control characters, DEL, broken or odd UTF-8.
      {"{\"a\":\"x\ty\"}", false},
      {"{\"a\":\"x\x7fy\"}", false},
      {QByteArray("{\"a\":\"x\0y\"}", 11), false},
      {"{\"a\":\"\x80\"}", false},
      {"{\"a\":\"\xc0\x80\"}", false},
      {"{\"a\":\"\xe0\x9f\xbf\"}", false},
      {"{\"a\":\"\xed\xa0\x80\"}", false},
      {"{\"a\":\"\xf4\x90\x80\x80\"}", false},
      {"{\"a\":\"\xf5\x80\x80\x80\"}", false},
      {"{\"a\":\"\xe4\xb8\"}", false},
      {"{\"a\":\"\xef\xbf\xbf\"}", false},
      {"{\"a\":\"\xef\xb7\x90\"}", false},
  };
  for (const Case &c : cases) {
    const auto members = JsonMembers::readFlatObject(c.body);
    EXPECT_EQ(members.has_value(), c.flat) << c.body.toStdString();
    if (members) expectReadAsTheDocument(c.body, members);
  }
  // Bodies spliced from pieces and bytes at random: whatever the reader takes, the document reads
  // alike.
  const QList<QByteArray> pieces{"{", "}", "\"", "\"k\"", "\"p_id\"", ":", ",", " ", "\n", "[", "]", "[]", "null",
                                 "true", "false", "0", "-", "12", "1.5", "e", "\\", "\\u0041", "近", "\xf0\x9f\x8e\xac",
                                 "\xe4", "\xb8", "\x80", "\xef\xbf\xbe", "\x01", "\"v\"", "{\"a\":", "\"a\":1"};
  QRandomGenerator random(7);
  int flat = 0;
  for (int i = 0; i < 20000; ++i) {
    QByteArray body = i % 2 ? QByteArray("{\"a\":") : QByteArray();
    const int count = random.bounded(1, 12);
    for (int j = 0; j < count; ++j) {
      if (random.bounded(8) == 0)
        body += static_cast<char>(random.bounded(256));
      else
        body += pieces[random.bounded(pieces.size())];
    }
    if (i % 2) body += '}';
    const auto members = JsonMembers::readFlatObject(body);
    if (!members) continue;
    ++flat;
    expectReadAsTheDocument(body, members);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(flat, 100);
}

// A request's path and query read from its target as QUrl reads them, whatever the target.
TEST(HttpRequest, TargetsReadAsQUrlReadsThem) {
  const auto expectAsQUrl = [](const QByteArray &target) {
    HttpRequest request;
    request.setTarget(target);
    const QUrl url = QUrl::fromEncoded(target);
    EXPECT_EQ(request.path, url.path(QUrl::FullyDecoded)) << target.toStdString();
    EXPECT_EQ(request.encodedPath, url.path(QUrl::FullyEncoded).toUtf8()) << target.toStdString();
    EXPECT_EQ(request.query, QUrlQuery(url).queryItems(QUrl::FullyDecoded)) << target.toStdString();
  };
  for (const QByteArray target :
       {"/rest/v1/rpc/upsert_shot", "/storage/v1/object/shots/a-b_c~d.png", "/", "/a//b", "/a.b/c.", "//host/a",
        "/a/../b", "/./a", "/a/.", "/%41%2F?x=%20y&z", "/rest/v1/shots?select=*&id=eq.1", "/a b", "/a#f", "a/b",
        "/a+b", "/%zz", "/\xe8\xbf\x91", "/a;b=c", "/a:b@c", "", "?x=1"})
    expectAsQUrl(target);
  const QList<QByteArray> pieces{"/", "a", "Z", "9", ".", "..", "-", "_", "~", "%", "%2e", "%2F", "?", "&", "=", "#",
                                 "+", " ", ";", ":", "@", "//", "\xe4\xb8\x80", "\x80"};
  QRandomGenerator random(11);
  for (int i = 0; i < 5000; ++i) {
    QByteArray target = random.bounded(4) ? QByteArray("/") : QByteArray();
    for (int j = random.bounded(1, 10); j > 0; --j) target += pieces[random.bounded(pieces.size())];
    expectAsQUrl(target);
    if (testing::Test::HasFailure()) return;
  }
}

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

TEST(WorkerPool, QueuedClientsTakeTurnsWithinTheirShare) {
  std::vector<QString> ran;  // written by the pool's one thread, read after it is released
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::latch started(1), done(6);
  {
    WorkerPool pool(1, 5, 3);
    ASSERT_TRUE(pool.post(QStringLiteral("x"), [&, released] {
      started.count_down();
      released.wait();
      done.count_down();
    }));
    started.wait();  // the thread is busy: what follows waits in the queues
    const auto job = [&](const char *name) {
      return [&, name] {
        ran.push_back(QString::fromLatin1(name));
        done.count_down();
      };
    };
    for (const char *name : {"a1", "a2", "a3"}) EXPECT_TRUE(pool.post(QStringLiteral("a"), job(name)));
    EXPECT_FALSE(pool.post(QStringLiteral("a"), job("a4"))) << "past the client's share";
    for (const char *name : {"b1", "b2"}) EXPECT_TRUE(pool.post(QStringLiteral("b"), job(name)));
    EXPECT_FALSE(pool.post(QStringLiteral("c"), job("c1"))) << "past the whole queue";
    release.set_value();
    done.wait();
  }
  EXPECT_EQ(ran, (std::vector<QString>{"a1", "b1", "a2", "b2", "a3"}));
}

// Jobs handed to waiting threads and jobs queued behind busy ones each run once; a pool whose
// threads all wait stops when it goes.
TEST(WorkerPool, EveryJobRunsOnceWhetherHandedOverOrQueued) {
  constexpr int kPosters = 3, kBursts = 200, kBurst = 6;
  constexpr int kJobs = kPosters * kBursts * kBurst;
  std::vector<std::atomic<int>> runs(kJobs);
  std::latch done(kJobs);
  // Each burst's latch outlives the threads of the pool that count it down.
  std::vector<std::unique_ptr<std::latch>> bursts;
  for (int b = 0; b < kPosters * kBursts; ++b) bursts.push_back(std::make_unique<std::latch>(kBurst));
  {
    WorkerPool pool(4, kJobs, kJobs);
    std::vector<std::thread> posters;
    for (int t = 0; t < kPosters; ++t)
      posters.emplace_back([&, t] {
        for (int b = 0; b < kBursts; ++b) {
          std::latch &burst = *bursts[static_cast<std::size_t>(t * kBursts + b)];
          for (int j = 0; j < kBurst; ++j) {
            const int id = (t * kBursts + b) * kBurst + j;
            const bool taken = pool.post(QStringLiteral("poster %1").arg(t % 2), [&, id] {
              runs[static_cast<std::size_t>(id)]++;
              burst.count_down();
              done.count_down();
            });
            if (!taken) {
              ADD_FAILURE() << "job " << id << " refused";
              burst.count_down();
              done.count_down();
            }
          }
          burst.wait();  // every thread may be waiting again when the next burst comes
        }
      });
    for (std::thread &p : posters) p.join();
    done.wait();
  }
  for (int id = 0; id < kJobs; ++id) ASSERT_EQ(runs[static_cast<std::size_t>(id)].load(), 1) << "job " << id;
}
