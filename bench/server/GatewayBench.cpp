// The gateway against PostgreSQL itself, on the running stand-in (scripts/backend up), each paired
// and alternated in one run with libpq doing the same work:
//   a 5,000-shot project read in pages of 500 by key (order=id.asc&limit=500&id=gt.<last id>),
//   beside the same pages through libpq, neither side decoding the rows (the HTTP answers' parse is
//   printed apart); and
//   500 sequential upsert_shot calls over one keep-alive connection beside the same through libpq,
//   each in a transaction that takes the caller's role and claims as the gateway does.
// Prints ours (HTTP), bare (libpq) and the ratio of each.
#include "model/BenchBackend.h"
#include "BuildPaths.h"
#include "model/PairedTiming.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>
#include <cstdio>
#include <cstring>
#include <string>

#include <libpq-fe.h>

namespace {

using BenchBackend::setting;

// Both benchmarks share this state, which setUp fills once before they run. An early return in
// setUp leaves ready false and the reason in error, and each benchmark checks ready before it uses
// any other field.
struct Fixture {
  bool ready = false;
  QString error;
  QString base;
  QByteArray anonKey;
  // Empty until sign-up has answered; post sends the anon key as the bearer for as long as it is.
  QByteArray token;
  QString userId;
  QString project;
  PGconn *db = nullptr;      // superuser, for setup
  PGconn *direct = nullptr;  // acts as the user: role and claims set for the session
  QNetworkAccessManager *http = nullptr;
};

Fixture &fixture() {
  static Fixture f;
  return f;
}

// Sends one request and blocks until it finishes by running a local event loop, so calls go out
// strictly one after another. They share the fixture's network manager, which lets Qt reuse the
// connection between calls.
QByteArray post(const QString &path, const QByteArray &body, int *status = nullptr) {
  Fixture &f = fixture();
  QNetworkRequest request(QUrl(f.base + path));
  request.setRawHeader("apikey", f.anonKey);
  request.setRawHeader("Authorization", "Bearer " + (f.token.isEmpty() ? f.anonKey : f.token));
  request.setRawHeader("Content-Type", "application/json");
  QNetworkReply *reply = f.http->post(request, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished will not emit the signal again, and exec() would then wait
  // forever.
  if (!reply->isFinished()) loop.exec();
  if (status) *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray answer = reply->readAll();
  reply->deleteLater();
  return answer;
}

// Runs one statement with its parameters sent as text, params[0] being $1. PQexecParams accepts a
// single command only, so texts that hold several go through PQexec instead, as in BM_Upsert500.
// On failure the server's message is kept in the fixture's error.
bool execOk(PGconn *conn, const char *sql, std::initializer_list<const char *> params = {}) {
  PGresult *r = PQexecParams(conn, sql, static_cast<int>(params.size()), nullptr, std::data(params), nullptr,
                             nullptr, 0);
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) fixture().error = QString::fromUtf8(PQresultErrorMessage(r));
  PQclear(r);
  return ok;
}

// The steps depend on each other: the sign-up gives the token, the token creates the project, the
// project id is needed for the shots, and the user id goes into the claims of the direct
// connection.
void setUp() {
  Fixture &f = fixture();
  f.base = setting("QV_BACKEND_URL");
  f.anonKey = setting("QV_BACKEND_ANON_KEY").toUtf8();
  const QByteArray dbUrl = setting("QV_DATABASE_URL").toUtf8();
  if (f.base.isEmpty() || dbUrl.isEmpty()) {
    f.error = QStringLiteral("no backend settings; run scripts/backend up");
    return;
  }
  f.http = new QNetworkAccessManager;
  f.db = PQconnectdb(dbUrl.constData());
  f.direct = PQconnectdb(dbUrl.constData());
  if (PQstatus(f.db) != CONNECTION_OK || PQstatus(f.direct) != CONNECTION_OK) {
    f.error = QStringLiteral("cannot connect to the database");
    return;
  }
  // Twelve hex digits of a new UUID give each run an account of its own, so a rerun against the
  // same database does not meet the address of an earlier one.
  const QString email =
      QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  int status = 0;
  const QJsonObject session =
      QJsonDocument::fromJson(
          post(QStringLiteral("/auth/v1/signup"),
               QJsonDocument(QJsonObject{{"email", email}, {"password", "bench-secret"}}).toJson(), &status))
          .object();
  if (status != 200) {
    f.error = QStringLiteral("sign-up failed (%1)").arg(status);
    return;
  }
  // From here on post sends this token, so the project below is created as the new user and not
  // with the anon key.
  f.token = session.value(QLatin1String("access_token")).toString().toUtf8();
  f.userId = session.value(QLatin1String("user")).toObject().value(QLatin1String("id")).toString();
  f.project = QUuid::createUuid().toString(QUuid::WithoutBraces);
  post(QStringLiteral("/rest/v1/rpc/upsert_project"),
       QJsonDocument(QJsonObject{{"p_id", f.project},
                                 {"p_name", "bench"},
                                 {"p_type", "film"},
                                 {"p_orientation", "landscape"},
                                 {"p_client", ""},
                                 {"p_shooting_date", QJsonValue()}})
           .toJson(),
       &status);
  if (status >= 300) {
    f.error = QStringLiteral("upsert_project is not available (%1)").arg(status);
    return;
  }
  const QByteArray project = f.project.toUtf8();
  // The rows go in as one statement on the setup connection, with order and shot number running
  // from 1 to 5000. BM_ProjectShotsPaged checks for exactly this count, so the two numbers must
  // change together.
  if (!execOk(f.db,
              "INSERT INTO public.shots (id, project_id, \"order\", shot_number, size, movement, content, "
              "dialogue, note, "
              "duration_sec, tags, status) SELECT gen_random_uuid(), $1::uuid, g, g::text, '中景', '推', "
              "'人物走进画面，停在窗前，回头看向镜头。' || g, '台词 ' || g, NULL, 3.5, ARRAY['外景','夜'], "
              "'pending' "
              "FROM generate_series(1, 5000) g",
              {project.constData()}))
    return;
  // The direct connection acts as the user, as the gateway does per request.
  const QByteArray claims =
      QJsonDocument(QJsonObject{{"sub", f.userId}, {"role", "authenticated"}}).toJson(QJsonDocument::Compact);
  // The false makes the claims last for the session, not just one transaction, so pagedDirect can
  // send plain statements without opening a transaction each time.
  if (!execOk(f.direct, "SELECT set_config('request.jwt.claims', $1, false)", {claims.constData()}) ||
      !execOk(f.direct, "SET ROLE authenticated"))
    return;
  f.ready = true;
}

// Both sides must use the same page size to do the same work. With 5,000 shots the tenth page is
// still full, so each side asks for an eleventh, gets no rows and stops there.
constexpr int kPage = 500;

// Every page of the project over HTTP, as the app's pull asks for them; the rows read. Each answer's
// bytes are taken as they came, as the libpq side takes its values: the next page's key is the last
// row's id, found in the text. The answers go to `answers`, for parsing after the timing.
int pagedHttp(const QByteArray &body, QList<QByteArray> *answers) {
  // This matches only compact JSON, without a space after the colon. The leading quote keeps
  // "project_id" from matching, and quotes inside text values are escaped, so shot content cannot
  // be counted as a row.
  static const QByteArray kIdKey = "\"id\":\"";
  int rows = 0;
  QString after;
  for (;;) {
    QString path = QStringLiteral("/rest/v1/rpc/project_shots?order=id.asc&limit=%1").arg(kPage);
    if (!after.isEmpty()) path += QStringLiteral("&id=gt.") + after;
    int status = 0;
    const QByteArray answer = post(path, body, &status);
    // The status is also 0 when no HTTP answer came, and that too ends the read with -1.
    if (status != 200) return -1;
    answers->append(answer);
    const int n = int(answer.count(kIdKey));
    rows += n;
    if (n < kPage) return rows;
    // The key is 6 characters long, so a last match at 1000 puts the id's first character at 1006,
    // and the id runs to the next quote. A match must exist, since a page with fewer than kPage
    // ids has already returned.
    const qsizetype at = answer.lastIndexOf(kIdKey) + kIdKey.size();
    after = QString::fromLatin1(answer.mid(at, answer.indexOf('"', at) - at));
  }
}

// The same pages through libpq, each row's values read.
int pagedDirect(const QByteArray &project) {
  Fixture &f = fixture();
  int rows = 0;
  QByteArray after;
  const QByteArray limit = QByteArray::number(kPage);
  for (;;) {
    // The call the gateway makes for such a page: the key and the limit passed to the function.
    const char *params[] = {project.constData(), after.isEmpty() ? nullptr : after.constData(), limit.constData()};
    // On the first page $2 is a null pointer, which libpq sends as SQL NULL; later it is the last
    // id read. The final 0 asks for the values as text.
    PGresult *r = PQexecParams(f.direct, "SELECT * FROM public.project_shots($1::uuid, $2::uuid, $3::int)", 3,
                               nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      fixture().error = QString::fromUtf8(PQresultErrorMessage(r));
      PQclear(r);
      return -1;
    }
    const int n = PQntuples(r);
    const int columns = PQnfields(r);
    size_t bytes = 0;
    // PQgetvalue gives an empty string for NULL, so such columns add 0. The sum is there to make
    // this side touch every value, and DoNotOptimize keeps the compiler from dropping the loop.
    for (int row = 0; row < n; ++row)
      for (int column = 0; column < columns; ++column) bytes += std::strlen(PQgetvalue(r, row, column));
    benchmark::DoNotOptimize(bytes);
    rows += n;
    // The id is copied here because PQclear frees the memory PQgetvalue points into.
    if (n > 0) after = QByteArray(PQgetvalue(r, n - 1, PQfnumber(r, "id")));
    PQclear(r);
    if (n < kPage) return rows;
  }
}

void BM_ProjectShotsPaged(benchmark::State &state) {
  Fixture &f = fixture();
  if (!f.ready) return state.SkipWithError(qPrintable(f.error));
  const QByteArray body = QJsonDocument(QJsonObject{{"p_project_id", f.project}}).toJson(QJsonDocument::Compact);
  const QByteArray project = f.project.toUtf8();
  int httpRows = 0, directRows = 0;
  QList<QByteArray> answers;
  PairedTiming timing;
  for (auto _ : state)
    timing.run(
        state, [&] { return PairedTiming::time([&] { httpRows = pagedHttp(body, &answers); }); },
        [&] { return PairedTiming::time([&] { directRows = pagedDirect(project); }); });
  // A failed page makes its side return -1, so this check catches errors as well as short reads.
  if (httpRows != 5000 || directRows != 5000) return state.SkipWithError("a side did not read the 5,000 shots");
  timing.report(state, "5,000 shots in pages of 500 by key: HTTP vs libpq, neither side decoding rows");
  qsizetype parsed = 0;
  // Parses the answers gathered over all the rounds, outside the paired timing; the line below
  // divides the total by the number of timings.
  const double parseMs = PairedTiming::time([&] {
    for (const QByteArray &answer : std::as_const(answers)) parsed += QJsonDocument::fromJson(answer).array().size();
  });
  std::printf("  parsing the HTTP answers as JSON (not timed above): %.1f ms per read of %lld rows\n",
              parseMs / double(timing.size()), static_cast<long long>(parsed / qMax<qsizetype>(1, qsizetype(timing.size()))));
}

// A new id in each call means every write adds a shot and none updates an earlier one. Orders run
// from 10000 to 10499 here and from 20000 to 20499 on the libpq side, both above the 5,000 shots
// of the setup.
QJsonObject shotArgs(const QString &project, int i) {
  return {{"p_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
          {"p_project_id", project},
          {"p_order", 10000 + i},
          {"p_shot_number", QString::number(i)},
          {"p_size", "近景"},
          {"p_movement", ""},
          {"p_focal_length", "35mm"},
          {"p_shooting_time", QJsonValue()},
          {"p_shooting_scene", QJsonValue()},
          {"p_content", "内容"},
          {"p_dialogue", QJsonValue()},
          {"p_duration_sec", 2},
          {"p_note", QJsonValue()},
          {"p_take_note", QJsonValue()},
          {"p_ref_image_path", QJsonValue()},
          {"p_ref_image_paths", QJsonArray{}},
          {"p_status", "pending"},
          {"p_tags", QJsonArray{}}};
}

void BM_Upsert500(benchmark::State &state) {
  Fixture &f = fixture();
  if (!f.ready) return state.SkipWithError(qPrintable(f.error));
  // Only the id, project, order and shot number vary; the literals repeat the values of shotArgs,
  // so a change there belongs here too.
  const char *sql =
      "SELECT public.upsert_shot(p_id => $1::uuid, p_project_id => $2::uuid, p_order => $3::int, "
      "p_shot_number => $4, "
      "p_size => '近景', p_movement => '', p_focal_length => '35mm', p_shooting_time => NULL, "
      "p_shooting_scene => NULL, "
      "p_content => '内容', p_dialogue => NULL, p_duration_sec => 2, p_note => NULL, p_take_note => NULL, "
      "p_ref_image_path => NULL, p_ref_image_paths => '{}', p_status => 'pending', p_tags => '{}')";
  const QByteArray project = f.project.toUtf8();
  // As the gateway runs each call: a transaction that takes the caller's role and claims (the
  // token's own), the call, the commit; three round trips.
  const QByteArray payload = QByteArray::fromBase64(f.token.split('.').value(1), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  // The opening text holds several statements and so cannot take parameters; the claims are put in
  // as a literal instead. PQescapeLiteral adds the surrounding quotes itself, and its buffer may
  // be freed once the text has been copied into open.
  char *escaped = PQescapeLiteral(f.direct, payload.constData(), size_t(payload.size()));
  const QByteArray open = "BEGIN; SET LOCAL ROLE authenticated; SET LOCAL statement_timeout = '30s'; "
                          "SELECT set_config('request.jwt.claims', " + QByteArray(escaped) + ", true)";
  PQfreemem(escaped);
  // PQexec sends all the statements of a text in one round trip, stops at the first that fails and
  // returns the last result: rows for the opening text, which ends in a SELECT, and a plain
  // command status for COMMIT.
  const auto simple = [&](const char *text) {
    PGresult *r = PQexec(f.direct, text);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
  };
  // Shared by both sides: after one failed write neither loop goes on, and the benchmark is
  // reported as skipped without printing its figures.
  bool failed = false;
  const auto http = [&] {
    return PairedTiming::time([&] {
      for (int i = 0; i < 500 && !failed; ++i) {
        int status = 0;
        post(QStringLiteral("/rest/v1/rpc/upsert_shot"),
             QJsonDocument(shotArgs(f.project, i)).toJson(QJsonDocument::Compact), &status);
        failed = status >= 300;
      }
    });
  };
  const auto direct = [&] {
    return PairedTiming::time([&] {
      for (int i = 0; i < 500 && !failed; ++i) {
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const QByteArray order = QByteArray::number(20000 + i);
        const QByteArray number = QByteArray::number(i);
        // The || runs the three round trips in order and leaves out the rest after a failure.
        failed = !simple(open.constData()) ||
                 !execOk(f.direct, sql, {id.constData(), project.constData(), order.constData(), number.constData()}) ||
                 !simple("COMMIT");
      }
    });
  };
  PairedTiming timing;
  for (auto _ : state) timing.run(state, http, direct);
  if (failed) return state.SkipWithError("upsert_shot failed");
  timing.report(state, "500 sequential upsert_shot: HTTP vs libpq");
}

// Registered first because it must run first: BM_Upsert500 adds shots to the same project, and the
// check for exactly 5,000 rows would then fail. An iteration holds both sides, so its time is set
// by hand and not taken from the clock around it.
BENCHMARK(BM_ProjectShotsPaged)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_Upsert500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

}  // namespace

// The application object must exist before setUp creates the network manager and post runs an
// event loop. Without a backend the benchmarks are skipped, the reason is printed and the exit
// code is still 0.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  setUp();
  benchmark::RunSpecifiedBenchmarks();
  if (!fixture().ready) std::printf("skipped: %s\n", qPrintable(fixture().error));
  benchmark::Shutdown();
  return 0;
}
