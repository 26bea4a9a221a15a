// Saving and reloading a project of 5,000 shots through the model store, beside the same rows
// written and read with bare SQLite prepared statements in one transaction; the same shots saved
// a part at a time, as a cold read's merge saves them; a new store made beside the same database
// made the plain way.
#include "PairedTiming.h"
#include "model/ModelContext.h"
#include "model/ModelMigrations.h"
#include "model/ModelSchema.h"
#include "model/ModelStore.h"
#include "model/PendingDeleteLog.h"
#include "model/SqliteDatabase.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kShots = 5000;

QString tempFile(QTemporaryDir &dir) { return dir.path() + QStringLiteral("/bench.sqlite"); }

// Gives each shot its own number and content, so rows are not all alike. The number is padded to
// two digits (7 gives 07, 123 stays 123), and i / 50 puts 50 shots in each scene, so shot 120 is
// in scene 2.
std::unique_ptr<Shot> makeShot(int i) {
  auto shot = std::make_unique<Shot>(
      i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("特写"), QStringLiteral("推"),
      QStringLiteral("35mm"), QStringLiteral("夜景"), QStringLiteral("第%1场").arg(i / 50),
      QStringLiteral("画面内容：主角走进房间，镜头缓缓推进，第 %1 个镜头").arg(i), QStringLiteral("台词"), 4.5,
      QStringLiteral("备注"), std::nullopt, QStringList{QStringLiteral("A-Roll"), QStringLiteral("夜")},
      ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), true);
  return shot;
}

// Everything goes into one save. The store ends with the function, so a caller that times this
// call times opening and closing as well, and modelReload starts from a store of its own.
void modelSave(const QString &path) {
  auto store = ModelStore::open(path);
  ModelContext &context = store->mainContext();
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::film,
                                                              ProjectOrientation::landscape, QString(), std::nullopt,
                                                              QDateTime::currentDateTimeUtc()));
  for (int i = 0; i < kShots; ++i) context.insert(makeShot(i))->setProject(project);
  context.save();
}

// Expects a file written by modelSave: first() needs a project to be there. The size is returned
// so that the caller has a result to keep alive.
qsizetype modelReload(const QString &path) {
  auto store = ModelStore::open(path);
  Project *project = store->mainContext().fetch<Project>().first();
  return project->orderedShots().size();
}

// ---- bare SQLite ----

struct BareShot {
  // bareInsert and bareSelect both fill this struct by position. Twelve neighbouring members are
  // QStrings, so changing their order would still compile and put values in the wrong fields.
  qint64 order;
  QString remoteID, shotNumber, size, movement, focalLength, shootingTime, shootingScene, content, dialogue, note,
      tags, status;
  double durationSec;
  qint64 updatedAt;
  bool needsSync;
};

// The id is SQLite's rowid, so inserting into the new table numbers the rows 1 to 5,000 in
// insertion order. BareUpdater relies on that.
const char *kCreate =
    "CREATE TABLE shot (id INTEGER PRIMARY KEY, parent INTEGER, remote_id TEXT, sort_order INTEGER, "
    "shot_number TEXT, size TEXT, movement TEXT, focal_length TEXT, shooting_time TEXT, shooting_scene TEXT, "
    "content TEXT, dialogue TEXT, duration_sec REAL, note TEXT, tags TEXT, status TEXT, updated_at INTEGER, "
    "needs_sync INTEGER)";
// The parent is the constant 1; the 16 placeholders follow the column list, and bareInsert binds
// them by number from 1. A column added here shifts the numbers after it.
const char *kInsert =
    "INSERT INTO shot (parent, remote_id, sort_order, shot_number, size, movement, focal_length, shooting_time, "
    "shooting_scene, content, dialogue, duration_sec, note, tags, status, updated_at, needs_sync) "
    "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Result columns count from 0 where parameters count from 1, and the parent is not among them:
// duration_sec is parameter 11 in the insert and column 10 here.
const char *kSelect =
    "SELECT remote_id, sort_order, shot_number, size, movement, focal_length, shooting_time, shooting_scene, "
    "content, dialogue, duration_sec, note, tags, status, updated_at, needs_sync FROM shot WHERE parent = 1";

// The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite take its own
// copy at once, which is needed because BareUpdater::round passes a temporary that is gone before
// the statement is stepped.
void bindText(sqlite3_stmt *st, int i, const QString &s) {
  sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// Halves the byte count to get UTF-16 units. The QString copies them, so it stays valid after the
// next step; a NULL column gives a null string.
QString columnText(sqlite3_stmt *st, int i) {
  const auto *data = static_cast<const QChar *>(sqlite3_column_text16(st, i));
  return QString(data, sqlite3_column_bytes16(st, i) / 2);
}

sqlite3 *openBare(const QString &path) {
  sqlite3 *db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  // The WAL mode is stored in the file, but the synchronous setting belongs to the connection and
  // has to be set on each open.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return db;
}

void bareInsert(const QString &path) {
  sqlite3 *db = openBare(path);
  // The table must exist before the INSERT is prepared, since preparing resolves its table and
  // column names.
  sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
  // Without an enclosing transaction each of the 5,000 inserts would commit by itself, and the
  // figure would mostly show commits.
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int i = 0; i < kShots; ++i) {
    // The row's values, its UUID and formatted strings included, are built inside the loop, so the
    // bare side also pays for making its data, as modelSave does through makeShot.
    const BareShot s{i,
                     QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("特写"),
                     QStringLiteral("推"),
                     QStringLiteral("35mm"),
                     QStringLiteral("夜景"),
                     QStringLiteral("第%1场").arg(i / 50),
                     QStringLiteral("画面内容：主角走进房间，镜头缓缓推进，第 %1 个镜头").arg(i),
                     QStringLiteral("台词"),
                     QStringLiteral("备注"),
                     QStringLiteral("[\"A-Roll\",\"夜\"]"),
                     QStringLiteral("pending"),
                     4.5,
                     QDateTime::currentMSecsSinceEpoch(),
                     true};
    bindText(st, 1, s.remoteID);
    sqlite3_bind_int64(st, 2, s.order);
    bindText(st, 3, s.shotNumber);
    bindText(st, 4, s.size);
    bindText(st, 5, s.movement);
    bindText(st, 6, s.focalLength);
    bindText(st, 7, s.shootingTime);
    bindText(st, 8, s.shootingScene);
    bindText(st, 9, s.content);
    bindText(st, 10, s.dialogue);
    sqlite3_bind_double(st, 11, s.durationSec);
    bindText(st, 12, s.note);
    bindText(st, 13, s.tags);
    bindText(st, 14, s.status);
    sqlite3_bind_int64(st, 15, s.updatedAt);
    sqlite3_bind_int(st, 16, s.needsSync);
    sqlite3_step(st);
    // A stepped statement has to be reset before it takes new values; the binds of the next row
    // would otherwise fail.
    sqlite3_reset(st);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

qsizetype bareSelect(const QString &path) {
  sqlite3 *db = openBare(path);
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
  std::vector<BareShot> rows;
  rows.reserve(kShots);
  while (sqlite3_step(st) == SQLITE_ROW) {
    rows.push_back(BareShot{sqlite3_column_int64(st, 1), columnText(st, 0), columnText(st, 2), columnText(st, 3),
                            columnText(st, 4), columnText(st, 5), columnText(st, 6), columnText(st, 7),
                            columnText(st, 8), columnText(st, 9), columnText(st, 11), columnText(st, 12),
                            columnText(st, 13), sqlite3_column_double(st, 10), sqlite3_column_int64(st, 14),
                            sqlite3_column_int(st, 15) != 0});
  }
  // The SELECT asks for no order, so the rows are sorted here by their order field, as the model
  // side returns its shots ordered. Equal orders would keep the sequence they were read in.
  std::stable_sort(rows.begin(), rows.end(), [](const BareShot &a, const BareShot &b) { return a.order < b.order; });
  sqlite3_finalize(st);
  sqlite3_close(db);
  return qsizetype(rows.size());
}

void BM_ModelSave(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new folder per iteration makes each save create its file, rather than add another project
    // to the last one. Creating the folder is kept off the clock.
    QTemporaryDir dir;
    state.ResumeTiming();
    modelSave(tempFile(dir));
  }
}

void BM_BareInsert(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    state.ResumeTiming();
    bareInsert(tempFile(dir));
  }
}

void BM_ModelReload(benchmark::State &state) {
  QTemporaryDir dir;
  // Written once, outside the loop; the iterations then reopen and read the same file.
  modelSave(tempFile(dir));
  for (auto _ : state) benchmark::DoNotOptimize(modelReload(tempFile(dir)));
}

void BM_BareSelect(benchmark::State &state) {
  QTemporaryDir dir;
  bareInsert(tempFile(dir));
  for (auto _ : state) benchmark::DoNotOptimize(bareSelect(tempFile(dir)));
}

// Save plus reload beside bare insert plus select, paired in one run.
void BM_SaveAndReloadBesideBare(benchmark::State &state) {
  PairedTiming timing;
  for (auto _ : state) {
    // Each pair starts from two empty folders, made outside both timed calls. With a file each,
    // neither side meets the other's rows or locks.
    QTemporaryDir ourDir, bareDir;
    timing.run(
        state,
        [&] {
          return PairedTiming::time([&] {
            modelSave(tempFile(ourDir));
            benchmark::DoNotOptimize(modelReload(tempFile(ourDir)));
          });
        },
        [&] {
          return PairedTiming::time([&] {
            bareInsert(tempFile(bareDir));
            benchmark::DoNotOptimize(bareSelect(tempFile(bareDir)));
          });
        });
  }
  timing.report(state, "save + reload of 5,000 shots");
}

// A pull that changes every shot of the project: 5,000 field writes, one save.
void modelMergeRound(ModelStore &store, const QList<Shot *> &shots, int round) {
  // The round number is part of the text, so each new round gives every shot a content it did not
  // have before. The sync flag turns over as well: false in round 1, true in round 2.
  for (Shot *shot : shots) {
    shot->setContent(QStringLiteral("第 %1 轮的画面内容 %2").arg(round).arg(shot->order()));
    shot->setNeedsSync(round % 2 == 0);
  }
  store.mainContext().save();
  store.mainContext().processPendingChanges();
}

// The same 5,000 rows' writes with one prepared UPDATE in one transaction.
struct BareUpdater {
  // The connection is opened first and the UPDATE prepared once for all rounds, so bareInsert must
  // already have made the table at this path.
  explicit BareUpdater(const QString &path) : db(openBare(path)) {
    sqlite3_prepare_v2(db, "UPDATE shot SET content = ?, needs_sync = ? WHERE id = ?", -1, &st, nullptr);
  }
  ~BareUpdater() {
    // The statement goes before its connection, which cannot be closed while a statement is still
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  void round(int round) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Runs from 1 because these are row ids, which bareInsert's table numbers 1 to kShots.
    for (int i = 1; i <= kShots; ++i) {
      bindText(st, 1, QStringLiteral("第 %1 轮的画面内容 %2").arg(round).arg(i));
      sqlite3_bind_int(st, 2, round % 2 == 0);
      sqlite3_bind_int64(st, 3, i);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3 *db = nullptr;
  sqlite3_stmt *st = nullptr;
};

void BM_ModelMergeUpdate(benchmark::State &state) {
  QTemporaryDir dir;
  modelSave(tempFile(dir));
  auto store = ModelStore::open(tempFile(dir));
  // The pointers are fetched once, outside the timing, and used in each round, so the store has to
  // live as long as the loop.
  const QList<Shot *> shots = store->mainContext().fetch<Project>().first()->orderedShots();
  int round = 0;
  for (auto _ : state) modelMergeRound(*store, shots, ++round);
}

void BM_BareUpdate(benchmark::State &state) {
  QTemporaryDir dir;
  bareInsert(tempFile(dir));
  // Declared after the folder and therefore destroyed first: the connection is closed before the
  // folder is removed.
  BareUpdater bare(tempFile(dir));
  int round = 0;
  for (auto _ : state) bare.round(++round);
}

// The two above paired and alternated in one run.
void BM_MergeUpdateBesideBare(benchmark::State &state) {
  QTemporaryDir ourDir, bareDir;
  modelSave(tempFile(ourDir));
  bareInsert(tempFile(bareDir));
  auto store = ModelStore::open(tempFile(ourDir));
  const QList<Shot *> shots = store->mainContext().fetch<Project>().first()->orderedShots();
  BareUpdater bare(tempFile(bareDir));
  // Each side counts its own rounds. A pair runs both sides once, so the counts agree after each
  // pair whichever side went first.
  int ourRound = 0, bareRound = 0;
  PairedTiming timing;
  for (auto _ : state) {
    timing.run(
        state, [&] { return PairedTiming::time([&] { modelMergeRound(*store, shots, ++ourRound); }); },
        [&] { return PairedTiming::time([&] { bare.round(++bareRound); }); });
  }
  timing.report(state, "merge update of 5,000 shots");
}

// A cold read's merge: 5,000 new shots inserted as they arrive and saved `rows` at a time (one
// transaction each; the saves alone timed), beside the same shots saved in one transaction (what
// splitting the saves costs; the bare insert above builds its values in the timed loop).
double savesOf(int rows) {
  QTemporaryDir dir;
  auto store = ModelStore::open(tempFile(dir));
  ModelContext &context = store->mainContext();
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::film,
                                                              ProjectOrientation::landscape, QString(), std::nullopt,
                                                              QDateTime::currentDateTimeUtc()));
  // Saves the project beforehand, so the timed saves below have only new shots to write.
  context.save();
  double ms = 0;
  // `rows` must be above 0 for the loop to advance. With 400 there are 13 saves, the last one of
  // 200 shots; with kShots there is a single save, which is how the other side of the pair is
  // made.
  for (int start = 0; start < kShots; start += rows) {
    for (int i = start; i < std::min(kShots, start + rows); ++i) context.insert(makeShot(i))->setProject(project);
    // Only the saves are added up; building and inserting the shots stays outside the figure.
    ms += PairedTiming::time([&] { context.save(); });
  }
  return ms;
}

void BM_SavesOfRowsBesideBare(benchmark::State &state) {
  PairedTiming timing;
  const int rows = int(state.range(0));
  for (auto _ : state) timing.run(state, [&] { return savesOf(rows); }, [&] { return savesOf(kShots); });
  // Kept in a local so that the text constData() points to lives through the report.
  const QByteArray what = QByteArrayLiteral("5,000 new shots saved ") + QByteArray::number(rows) + " at a time (bare: all at once)";
  timing.report(state, what.constData());
}

// "median (lowest-highest)".
std::string spread(std::vector<double> v, const char *format) {
  // Sorts its own copy, so the caller's values keep their pair order. It needs at least one value.
  // For an even count the middle is the upper of the two: with 40 values it is index 20, where
  // PairedTiming::median would average indexes 19 and 20.
  std::sort(v.begin(), v.end());
  char text[96];
  // Repeats the format three times: "%.2f" becomes "%.2f (%.2f-%.2f)", filled with the median, the
  // lowest and the highest.
  const std::string f = std::string(format) + " (" + format + "-" + format + ")";
  std::snprintf(text, sizeof text, f.c_str(), v[v.size() / 2], v.front(), v.back());
  return text;
}

// A user's first start makes the store: ModelStore::open of a new file (its schema, indexes,
// checkpoint thread and first reads), beside SQLite making the same database the plain way (WAL
// journal, synchronous=NORMAL, the schema in one transaction), on the disk of the temporary folder.
void BM_NewStoreBesideBare(benchmark::State &state) {
  std::vector<double> ours, bare, ratios;
  // Gives each run a new folder and times only `make`, so creating and removing the folder do not
  // count.
  const auto made = [](const std::function<void(const QString &)> &make) {
    QTemporaryDir dir;
    const QString path = tempFile(dir);
    return PairedTiming::time([&] { make(path); });
  };
  const auto ourSide = [&] {
    // Held outside the timed call, so the figure covers making the store but not closing it.
    std::unique_ptr<ModelStore> store;
    const double ms = made([&](const QString &path) { store = ModelStore::open(path); });
    store.reset();
    return ms;
  };
  const auto bareSide = [&] {
    return made([](const QString &path) {
      SqliteDatabase db(path, SqliteDatabase::Mode::readWriteCreate);
      db.exec("PRAGMA journal_mode = WAL");
      db.exec("PRAGMA synchronous = NORMAL");
      db.exec("BEGIN IMMEDIATE");
      db.exec(ModelSchema::createStatements().c_str());
      ModelMigrations::indexAll(db);
      PendingDeleteLog::createTable(db);
      db.exec("COMMIT");
    });
  };
  for (auto _ : state) {
    const bool oursFirst = ours.size() % 2 == 0;
    // Two separate statements fix which side runs first. `a` is the first result and `b` the
    // second, and the pushes below sort them back: in the second pair bare runs first, so `a` goes
    // to `bare` and `b` to `ours`.
    const double a = oursFirst ? ourSide() : bareSide();
    const double b = oursFirst ? bareSide() : ourSide();
    ours.push_back(oursFirst ? a : b);
    bare.push_back(oursFirst ? b : a);
    // Taken from the two values just pushed, so each ratio compares runs made one after the other.
    ratios.push_back(ours.back() / bare.back());
    // Google Benchmark expects seconds, and the measured value is in milliseconds.
    state.SetIterationTime(ours.back() / 1000.0);
  }
  std::printf("new store: ours %s ms, bare %s ms, ratio %s (%zu pairs)\n", spread(ours, "%.2f").c_str(),
              spread(bare, "%.2f").c_str(), spread(ratios, "%.2f").c_str(), ours.size());
  std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_NewStoreBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
// With no fixed count here, the library chooses the iterations itself and may call the function
// several times, each time repeating the setup before the loop. The paired benchmarks fix theirs,
// which gives one call and one printed line per run.
BENCHMARK(BM_ModelMergeUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeUpdateBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ModelSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);
// Each Arg is a run of its own: 200, 50, 13 and 5 saves against a single one, in 12 pairs each.
BENCHMARK(BM_SavesOfRowsBesideBare)->Arg(25)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);
BENCHMARK(BM_SaveAndReloadBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char **argv) {
  // Lives until main returns, so Qt's application object exists while the stores are opened and
  // closed.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
