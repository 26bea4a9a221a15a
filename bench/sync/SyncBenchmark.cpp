// Pull and merge of a 5,000-shot project (QV_BENCH_SHOTS=20000 for the large size; into an empty
// and into a full store) and push of 500 edited shots against the running stand-in
// (QV_AUTH_AUTOCONFIRM=1 scripts/backend up). The pull
// into an empty store, the merge alone and the push each run paired with a bare program doing the
// same work (the same requests with bare HTTP, the same rows with bare SQLite), alternated.
#include "BareWire.h"
#include "BuildPaths.h"
#include "backend/BackendClient.h"
#include "backend/ShotRow.h"
#include "backend/StrictJson.h"
#include "backend/TableQuery.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/BenchBackend.h"
#include "model/BenchTasks.h"
#include "model/PairedTiming.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"
#include "sync/SyncSequence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <chrono>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

const int kShots = qEnvironmentVariableIntValue("QV_BENCH_SHOTS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_SHOTS") : 5000;
constexpr int kDirty = 500;

using BenchBackend::setting;

// One signed-in account with a pushed project of kShots shots on the server.
struct Fixture {
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;
  QUuid projectID;
  QList<ShotRow> rows;
  bool ready = false;

  static Fixture &shared() {
    static Fixture f;
    return f;
  }

  Fixture() {
    DeploymentConfig config;
    config.backendURL = QUrl(setting("QV_BACKEND_URL"));
    config.backendAnonKey = setting("QV_BACKEND_ANON_KEY");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
    BenchTasks::await(client->initialize());
    const QString email = QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    std::optional<BackendSession> session;
    try {
      session = BenchTasks::await(client->signUp(email, QStringLiteral("bench-secret-1")));
    } catch (const std::exception &e) {
      std::fprintf(stderr, "bench: sign-up failed (is the stand-in up?): %s\n", e.what());
      return;
    }
    if (!session) {
      std::fprintf(stderr, "bench: the sign-up waits for confirmation; start the stand-in with "
                           "QV_AUTH_AUTOCONFIRM=1 scripts/backend up\n");
      return;
    }
    auto store = ModelStore::openInMemory();
    Project *project = store->mainContext().insert(std::make_unique<Project>(
        QStringLiteral("基准"), ProjectType::film, ProjectOrientation::landscape, QString(), std::nullopt,
        QDateTime::currentDateTimeUtc()));
    store->mainContext().save();
    BenchTasks::await(ProjectSync::saveAndPush(project, *client));
    projectID = project->remoteID();
    const QString id = projectID.toString(QUuid::WithoutBraces).toLower();
    // Every row written in one transaction a moment ago, as an import, a renumbering reorder or a
    // project made in one go leaves them: a warm start's catch-up meets them all.
    ready = BenchBackend::psql(QStringLiteral(
        "INSERT INTO public.shots (id, project_id, \"order\", shot_number, size, movement, content, focal_length, "
        "dialogue, note, duration_sec, tags, updated_at) SELECT gen_random_uuid(), '%1', g, g::text, '特写', '推', "
        "'画面内容：主角走进房间，第 ' || g || ' 个镜头', '35mm', '台词', '备注', 4.5, ARRAY['A-Roll', '夜'], "
        "now() FROM generate_series(1, %2) g").arg(id).arg(kShots));
    if (!ready) std::fprintf(stderr, "bench: could not seed the shots\n");
  }

  Project *localProject(ModelContext &context) {
    Project *p = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::film,
                                                          ProjectOrientation::landscape, QString(), std::nullopt,
                                                          QDateTime::currentDateTimeUtc()));
    p->setRemoteID(projectID);
    p->setNeedsSync(false);
    context.save();
    return p;
  }

  // All rows of the project, read once through the client.
  const QList<ShotRow> &allRows() {
    if (rows.isEmpty()) {
      QTemporaryDir dir;
      auto store = ModelStore::open(dir.path() + QStringLiteral("/rows.sqlite"));
      Project *p = localProject(store->mainContext());
      BenchTasks::await(ShotSync::pullShots(p, store->mainContext(), false, true, *client));
      for (Shot *s : p->orderedShots()) {
        ShotRow r;
        r.id = s->remoteID();
        r.project_id = projectID;
        r.order = s->order();
        r.shot_number = s->shotNumber();
        r.size = s->size();
        r.movement = s->movement();
        r.content = s->content();
        r.focal_length = s->focalLength();
        r.dialogue = s->dialogue();
        r.note = s->note();
        r.duration_sec = s->durationSec();
        r.tags = s->tags();
        r.status = rawValue(s->status());
        rows.append(r);
      }
    }
    return rows;
  }
};

#define QV_REQUIRE_BACKEND(state)                                                                        \
  if (!Fixture::shared().ready) {                                                                        \
    state.SkipWithError("the backend stand-in is not ready (QV_AUTH_AUTOCONFIRM=1 scripts/backend up)"); \
    return;                                                                                              \
  }

// Pull into a store that already holds every shot: nothing to write.
void BM_PullIntoFullStore(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  QTemporaryDir dir;
  auto store = ModelStore::open(dir.path() + QStringLiteral("/s.sqlite"));
  Project *p = f.localProject(store->mainContext());
  BenchTasks::await(ShotSync::pullShots(p, store->mainContext(), false, true, *f.client));
  for (auto _ : state) BenchTasks::await(ShotSync::pullShots(p, store->mainContext(), false, true, *f.client));
}
BENCHMARK(BM_PullIntoFullStore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The merge alone into a store that holds the same rows (no write, no save).
void BM_MergeIntoFullStore(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  const QList<ShotRow> rows = f.allRows();
  QTemporaryDir dir;
  auto store = ModelStore::open(dir.path() + QStringLiteral("/s.sqlite"));
  Project *p = f.localProject(store->mainContext());
  BenchTasks::await(ShotSync::mergeShots(rows, p, store->mainContext(), SyncSequence::now(), true, *f.client));
  for (auto _ : state) BenchTasks::await(ShotSync::mergeShots(rows, p, store->mainContext(), SyncSequence::now(), true, *f.client));
}
BENCHMARK(BM_MergeIntoFullStore)->Unit(benchmark::kMillisecond)->Iterations(3);

// A store holding the whole project, as after a first start: its project, and the list a catch-up takes.
struct HeldProject {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = nullptr;
  QList<QPointer<Project>> projects;
  explicit HeldProject(Fixture &f) {
    project = f.localProject(store->mainContext());
    BenchTasks::await(ShotSync::pullShots(project, store->mainContext(), false, true, *f.client));
    projects.append(project);
  }
};

// A warm start's shot reads for a store that already holds the 5,000 shots, the two ways in one
// run, alternated: the earlier way (a catch-up reading every row, then two whole pulls of the open
// project) and the current one (a catch-up of what changed since the last one at start, and
// another when the project opens).
// Network and merge on the main thread, as the app runs them; prints the medians and the ratio.
void BM_WarmStartShotReads(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  HeldProject held(f);
  ModelContext &context = held.store->mainContext();
  Project *p = held.project;
  const QList<QPointer<Project>> &projects = held.projects;
  const QUuid user = f.client->currentSession()->user.id;
  // The store's catch-up mark of the project (as the sync layer names it).
  const QString mark = QStringLiteral("shotCatchUp:%1:%2")
                           .arg(user.toString(QUuid::WithoutBraces).toLower(),
                                f.projectID.toString(QUuid::WithoutBraces).toLower());
  const QString id = f.projectID.toString(QUuid::WithoutBraces).toLower();
  std::vector<double> catchUpBefore, catchUpAfter;
  // One side: five shots changed while the app was closed (untimed), then the side's reads.
  const auto side = [&](bool earlier) {
    BenchBackend::psql(QStringLiteral("UPDATE public.shots SET note = note || '+', updated_at = now() WHERE id IN "
                       "(SELECT id FROM public.shots WHERE project_id = '%1' ORDER BY random() LIMIT 5)")
            .arg(id));
    if (earlier) context.setMetaValue(mark, QString());
    QElapsedTimer timer;
    timer.start();
    BenchTasks::await(ShotSync::catchUp(projects, context, false, true, *f.client));
    (earlier ? catchUpBefore : catchUpAfter).push_back(double(timer.nsecsElapsed()) / 1e6);
    if (earlier) {
      BenchTasks::await(ShotSync::pullShots(p, context, false, true, *f.client));
      BenchTasks::await(ShotSync::pullShots(p, context, false, true, *f.client));
    } else {
      BenchTasks::await(ShotSync::catchUp(projects, context, false, true, *f.client));
    }
    return double(timer.nsecsElapsed()) / 1e6;
  };
  PairedTiming timing;  // "ours" is the current way, "bare" the earlier one
  for (auto _ : state) timing.run(state, [&] { return side(false); }, [&] { return side(true); });
  std::printf("of which the catch-up: earlier %.1f ms, current %.1f ms\n", PairedTiming::median(catchUpBefore),
              PairedTiming::median(catchUpAfter));
  state.counters["earlier_ms"] = timing.bare();
  state.counters["current_ms"] = timing.ours();
  std::printf("warm start shot reads, 5,000 shots: earlier %.1f ms, current %.1f ms (current / earlier %.2f)\n",
              timing.bare(), timing.ours(), timing.ratio());
}
BENCHMARK(BM_WarmStartShotReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// Adds the bytes of each answer about shots (by the last part of its path) to `bytes`.
QCoro::Task<BackendResponse> countedExchange(BackendTransport real, BackendRequest request,
                                             QHash<QString, qint64> *bytes) {
  const QString path = request.url.path();
  QCoro::Task<BackendResponse> exchange = real(std::move(request));
  BackendResponse response = co_await std::move(exchange);
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  if (name == QLatin1String("shots") || name.startsWith(QLatin1String("shot_")) ||
      name == QLatin1String("project_shots"))
    (*bytes)[name] += response.body.size();
  co_return response;
}

// The bytes of shots a warm catch-up reads when nothing changed, 5,000 shots held: the current way
// (its mark, the rows written since, the backend's state since the mark) beside the earlier one,
// whose id listing is read here through the same client (the earlier way read it besides the mark
// and the rows). Bytes, not time: each side is one request sequence of the same run.
void BM_WarmCatchUpBytes(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  HeldProject held(f);
  ModelContext &context = held.store->mainContext();
  const QList<QPointer<Project>> &projects = held.projects;
  BenchTasks::await(ShotSync::catchUp(projects, context, false, true, *f.client));
  const BackendTransport real = f.client->transport();
  QHash<QString, qint64> bytes;
  f.client->setTransport([real, &bytes](BackendRequest request) { return countedExchange(real, std::move(request), &bytes); });
  QHash<QString, qint64> current;
  qint64 listing = 0;
  for (auto _ : state) {
    bytes.clear();
    BenchTasks::await(ShotSync::catchUp(projects, context, false, true, *f.client));
    current = bytes;
    bytes.clear();
    TableQuery query = f.client->from(QStringLiteral("shots"));
    query.select(QStringLiteral("id")).order(QStringLiteral("id")).limit(kShots + 1);
    query.in(QStringLiteral("project_id"), QStringList{f.projectID.toString(QUuid::WithoutBraces).toLower()});
    BenchTasks::await(query.executeRaw());
    listing = bytes.value(QStringLiteral("shots"));
  }
  f.client->setTransport(real);
  qint64 total = 0;
  for (const qint64 n : std::as_const(current)) total += n;
  const qint64 stateBytes = current.value(QStringLiteral("shot_catch_up_state"));
  const qint64 earlier = total - stateBytes + listing;
  state.counters["current_bytes"] = double(total);
  state.counters["earlier_bytes"] = double(earlier);
  std::printf("warm catch-up with nothing changed, 5,000 shots held: current %lld bytes of shots (mark %lld, rows "
              "since %lld, state %lld), earlier %lld (the id listing %lld instead of the state)\n",
              qint64(total), qint64(current.value(QStringLiteral("shot_read_mark"))),
              qint64(current.value(QStringLiteral("shots"))), qint64(stateBytes), qint64(earlier), qint64(listing));
}
BENCHMARK(BM_WarmCatchUpBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bare SQLite: the same rows inserted with one prepared statement in one transaction into a new
// file, with the store's journal and synchronous settings. Returns the milliseconds of the
// transaction (opening and closing are not timed).
double bareSqliteWrite(const QList<ShotRow> &rows, const QString &path) {
  sqlite3 *db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE shot (id INTEGER PRIMARY KEY, remote_id TEXT, sort_order INTEGER, shot_number TEXT, "
               "size TEXT, movement TEXT, content TEXT, focal_length TEXT, dialogue TEXT, note TEXT, "
               "duration_sec REAL, tags TEXT, status TEXT)",
               nullptr, nullptr, nullptr);
  const double ms = PairedTiming::time([&] {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO shot VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (const ShotRow &r : rows) {
      const QByteArray values[] = {r.id.toByteArray(QUuid::WithoutBraces), r.shot_number.toUtf8(),
                                   r.size.value_or(QString()).toUtf8(), r.movement.value_or(QString()).toUtf8(),
                                   r.content.value_or(QString()).toUtf8(), r.focal_length.value_or(QString()).toUtf8(),
                                   r.dialogue.value_or(QString()).toUtf8(), r.note.value_or(QString()).toUtf8(),
                                   r.tags.value_or(QStringList()).join(QLatin1Char(',')).toUtf8(), r.status.toUtf8()};
      sqlite3_bind_text(st, 1, values[0].constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 2, r.order);
      for (int i = 1; i < 8; ++i) sqlite3_bind_text(st, i + 2, values[i].constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(st, 10, r.duration_sec.value_or(0));
      sqlite3_bind_text(st, 11, values[8].constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 12, values[9].constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  });
  sqlite3_close(db);
  return ms;
}

// The merge alone (rows already read) into an empty store file, saved, beside the bare write of
// the same rows, paired in one run (aim: at most 2 times). Opening and closing are not timed.
void BM_MergeIntoEmptyStoreBesideBare(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  const QList<ShotRow> rows = f.allRows();
  PairedTiming timing;
  for (auto _ : state) {
    QTemporaryDir dir;
    timing.run(
        state,
        [&] {
          auto store = ModelStore::open(dir.path() + QStringLiteral("/s.sqlite"));
          Project *p = f.localProject(store->mainContext());
          return PairedTiming::time(
              [&] { BenchTasks::await(ShotSync::mergeShots(rows, p, store->mainContext(), SyncSequence::now(), true, *f.client)); });
        },
        [&] { return bareSqliteWrite(rows, dir.path() + QStringLiteral("/bare.sqlite")); });
  }
  state.counters["rows"] = rows.size();
  timing.report(state, QByteArray("merge of " + QByteArray::number(kShots) + " pulled shots into an empty store").constData());
}
BENCHMARK(BM_MergeIntoEmptyStoreBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The store's write transactions on the main thread, from the start of their BEGIN to the end of
// their COMMIT or ROLLBACK, through SQLite's trace hooks: the GUI thread's time in the saves of a
// pull, without a hook in the store. Connections opened while armed are traced; transactions
// between start() and stop() are counted.
class StoreWriteClock {
public:
  static StoreWriteClock &shared() {
    static StoreWriteClock clock;
    return clock;
  }
  void arm() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StoreWriteClock::install)); }
  void start() {
    m_total = m_longest = 0;
    m_count = 0;
    m_began.reset();
    m_on = true;
  }
  void stop() {
    m_on = false;
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StoreWriteClock::install));
  }
  double totalMs() const { return m_total; }
  double longestMs() const { return m_longest; }
  int count() const { return m_count; }

private:
  using Clock = std::chrono::steady_clock;
  StoreWriteClock() : m_main(std::this_thread::get_id()) {}
  static int install(sqlite3 *db, char **, const sqlite3_api_routines *) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StoreWriteClock::trace, nullptr);
    return SQLITE_OK;
  }
  static int trace(unsigned type, void *, void *statement, void *) {
    StoreWriteClock &c = shared();
    if (!c.m_on || std::this_thread::get_id() != c.m_main) return 0;
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    if (!sql) return 0;
    const QByteArrayView text(sql);
    if (type == SQLITE_TRACE_STMT && text.startsWith("BEGIN")) {
      c.m_began = Clock::now();
    } else if (type == SQLITE_TRACE_PROFILE && (text == "COMMIT" || text == "ROLLBACK") && c.m_began) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - *c.m_began).count();
      c.m_began.reset();
      c.m_total += ms;
      c.m_longest = std::max(c.m_longest, ms);
      ++c.m_count;
    }
    return 0;
  }
  const std::thread::id m_main;  // the store's thread; the read-ahead connections are left out
  bool m_on = false;
  std::optional<Clock::time_point> m_began;
  double m_total = 0, m_longest = 0;
  int m_count = 0;
};

// Bare HTTP: one POST per request with QNetworkAccessManager, no client or decoding.
QByteArray post(QNetworkAccessManager &nam, const QString &path, const QByteArray &body, const QByteArray &token) {
  QNetworkRequest request(QUrl(setting("QV_BACKEND_URL") + path));
  request.setRawHeader("apikey", setting("QV_BACKEND_ANON_KEY").toUtf8());
  request.setRawHeader("Authorization", "Bearer " + token);
  request.setRawHeader("Content-Type", "application/json");
  QNetworkReply *reply = nam.post(request, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  const QByteArray answer = reply->readAll();
  reply->deleteLater();
  return answer;
}


// A row of one answer read plainly (no checks), with the fields the bare write stores.
ShotRow bareRow(const QJsonObject &o) {
  ShotRow r;
  r.id = QUuid::fromString(o.value(QLatin1String("id")).toString());
  r.order = o.value(QLatin1String("order")).toInteger();
  r.shot_number = o.value(QLatin1String("shot_number")).toString();
  r.size = o.value(QLatin1String("size")).toString();
  r.movement = o.value(QLatin1String("movement")).toString();
  r.content = o.value(QLatin1String("content")).toString();
  r.focal_length = o.value(QLatin1String("focal_length")).toString();
  r.dialogue = o.value(QLatin1String("dialogue")).toString();
  r.note = o.value(QLatin1String("note")).toString();
  r.duration_sec = o.value(QLatin1String("duration_sec")).toDouble();
  QStringList tags;
  for (const QJsonValue &t : o.value(QLatin1String("tags")).toArray()) tags.append(t.toString());
  r.tags = tags;
  r.status = o.value(QLatin1String("status")).toString();
  return r;
}

// Bare pages of project_shots as the pull asks for them (BareWire::fetch), each parsed with
// QJsonDocument as it comes in.
QList<ShotRow> bareLanes(QNetworkAccessManager &nam, const QString &projectID, const QByteArray &token) {
  QList<ShotRow> rows;
  BareWire::fetch(nam, projectID, token, [&rows](const QByteArray &answer) {
    for (const QJsonValue &v : QJsonDocument::fromJson(answer).array()) rows.append(bareRow(v.toObject()));
  });
  return rows;
}

// Pull of the 5,000 shots into an empty store file (pages over HTTP, decoding, merge, save),
// beside a bare program doing the same: the same first page and key ranges side by side of
// project_shots (BareWire::fetch), written with bare SQLite in one transaction.
// Paired and alternated in one run; opening the stores is not timed. Also tells how much of ours
// the store's write transactions held the main thread.
void BM_PullIntoEmptyStoreBesideBare(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  QNetworkAccessManager nam;
  const QByteArray token = f.client->currentSession()->accessToken.toUtf8();
  qsizetype oursCount = 0, bareCount = 0;
  StoreWriteClock &writes = StoreWriteClock::shared();
  std::vector<double> writeMs, longestMs;
  std::vector<int> writeCounts;
  const auto ours = [&] {
    QTemporaryDir dir;
    writes.arm();
    auto store = ModelStore::open(dir.path() + QStringLiteral("/s.sqlite"));
    Project *p = f.localProject(store->mainContext());
    writes.start();
    const double ms =
        PairedTiming::time([&] { BenchTasks::await(ShotSync::pullShots(p, store->mainContext(), false, true, *f.client)); });
    writes.stop();
    writeMs.push_back(writes.totalMs());
    longestMs.push_back(writes.longestMs());
    writeCounts.push_back(writes.count());
    oursCount = p->liveShots().size();
    return ms;
  };
  const auto bare = [&] {
    QTemporaryDir dir;
    QList<ShotRow> rows;
    double write = 0;
    const double read = PairedTiming::time([&] { rows = bareLanes(nam, f.projectID.toString(QUuid::WithoutBraces).toUpper(), token); });
    write = bareSqliteWrite(rows, dir.path() + QStringLiteral("/bare.sqlite"));
    bareCount = rows.size();
    return read + write;
  };
  PairedTiming timing;
  for (auto _ : state) timing.run(state, ours, bare);
  if (oursCount != kShots || bareCount != kShots) state.SkipWithError("a side did not read every shot");
  timing.report(state, QByteArray("pull of " + QByteArray::number(kShots) + " shots into an empty store vs bare pages + SQLite").constData());
  if (writeMs.empty()) return;
  const auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return QByteArray::number(v[v.size() / 2], 'f', 1) + " (" + QByteArray::number(v.front(), 'f', 1) + "-" +
           QByteArray::number(v.back(), 'f', 1) + ")";
  };
  std::printf("  of ours, store write transactions on the main thread: %s ms in %d-%d transactions, the longest %s ms (medians, ranges)\n",
              range(writeMs).constData(), *std::min_element(writeCounts.begin(), writeCounts.end()),
              *std::max_element(writeCounts.begin(), writeCounts.end()), range(longestMs).constData());
  std::fflush(stdout);
  std::sort(writeMs.begin(), writeMs.end());
  state.counters["store_writes_ms"] = writeMs[writeMs.size() / 2];
}
BENCHMARK(BM_PullIntoEmptyStoreBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// Push of 500 shots whose content was edited, through the sweep (one field-list upsert_shot each,
// the store saved after each), beside bare HTTP: the same 500 field-list writes of other shots
// posted one after another with QNetworkAccessManager, each answer read. Paired and alternated in
// one run; the edits are made before each side's timed part.
void BM_Push500EditedBesideBare(benchmark::State &state) {
  QV_REQUIRE_BACKEND(state)
  Fixture &f = Fixture::shared();
  auto store = ModelStore::openInMemory();
  Project *p = f.localProject(store->mainContext());
  for (int i = 0; i < kDirty; ++i) {
    Shot *s = store->mainContext().insert(std::make_unique<Shot>(
        kShots + i, QString::number(kShots + i), QStringLiteral("特写"), QStringLiteral("推"), QStringLiteral("35mm"),
        std::nullopt, std::nullopt, QStringLiteral("推送基准"), std::nullopt, 3.0, std::nullopt, std::nullopt,
        QStringList(), ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), true));
    s->setProject(p);
  }
  store->mainContext().save();

  QNetworkAccessManager nam;
  const QByteArray token = f.client->currentSession()->accessToken.toUtf8();
  const QString projectID = f.projectID.toString(QUuid::WithoutBraces).toUpper();
  QList<ShotSync::UpsertShotParams> bareShots;
  for (int i = 0; i < kDirty; ++i) {
    ShotSync::UpsertShotParams params;
    params.p_id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    params.p_project_id = projectID;
    params.p_order = 2 * kShots + i;
    params.p_shot_number = QString::number(2 * kShots + i);
    params.p_size = QStringLiteral("特写");
    params.p_movement = QStringLiteral("推");
    params.p_focal_length = QStringLiteral("35mm");
    params.p_content = QStringLiteral("推送基准");
    params.p_duration_sec = 3.0;
    params.p_status = QStringLiteral("pending");
    bareShots.append(params);
  }
  int bareFailures = 0;
  // Both sides' shots are created whole once (untimed), as the first push would.
  BenchTasks::await(ShotSync::pushAllPending(store->mainContext(), p, *f.client));
  for (const auto &params : bareShots)
    post(nam, QStringLiteral("/rest/v1/rpc/upsert_shot"), QJsonDocument(params.toJson()).toJson(QJsonDocument::Compact),
         token);

  const auto ours = [&] {
    // A cell edit as the table makes it: the field marked, the shot stamped and marked for sync.
    for (Shot *s : p->liveShots()) {
      s->setContent(QStringLiteral("推送基准 %1").arg(QUuid::createUuid().toString()));
      s->setUpdatedAt(QDateTime::currentDateTimeUtc());
      s->setNeedsSync(true);
    }
    store->mainContext().save();
    const double ms = PairedTiming::time([&] { BenchTasks::await(ShotSync::pushAllPending(store->mainContext(), p, *f.client)); });
    for (Shot *s : p->liveShots())
      if (s->needsSync()) state.SkipWithError("a shot was left unpushed");
    return ms;
  };
  const auto bare = [&] {
    QStringList contents;
    for (int i = 0; i < kDirty; ++i) contents.append(QStringLiteral("推送基准 %1").arg(QUuid::createUuid().toString()));
    return PairedTiming::time([&] {
      for (int i = 0; i < kDirty; ++i) {
        ShotSync::UpsertShotParams params = bareShots[i];
        params.p_content = contents[i];
        params.p_fields = QStringList{QStringLiteral("content")};
        params.p_field_times.insert(QStringLiteral("content"), QDateTime::currentMSecsSinceEpoch());
        const QByteArray answer = post(nam, QStringLiteral("/rest/v1/rpc/upsert_shot"),
                                       QJsonDocument(params.toJson()).toJson(QJsonDocument::Compact), token);
        if (!QJsonDocument::fromJson(answer).isObject()) ++bareFailures;
      }
    });
  };
  PairedTiming timing;
  for (auto _ : state) timing.run(state, ours, bare);
  if (bareFailures > 0) state.SkipWithError("a bare write was refused");
  state.counters["requests"] = kDirty;
  timing.report(state, "push of 500 edited shots vs bare HTTP field-list writes");
}
BENCHMARK(BM_Push500EditedBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

}  // namespace

int main(int argc, char **argv) {
  // Private folders: the sync layer keeps small per-user files under the data folder.
  QTemporaryDir home;
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    qputenv(var, (home.path() + QLatin1Char('/') + QLatin1String(var)).toUtf8());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
