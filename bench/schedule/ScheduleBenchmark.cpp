// The shooting schedule's grouping and totals of 300 scenes, 5,000 shots and 30 days (scene groups
// in a saved order, the project's totals, every day's planned length), beside one SQL GROUP BY of
// the same rows in SQLite, in one run.
#include "PairedTiming.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ScheduleGrouping.h"
#include "model/ShootDay.h"
#include "model/Shot.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Each of these counts sizes both sides, the model store and the SQL table. kScenes / kDays must
// divide without a remainder, as 300 / 30 = 10 does, for every scene to land on a day.
constexpr int kShots = 5000;
constexpr int kScenes = 300;
constexpr int kDays = 30;

// Three shapes of name, so that grouping meets more than plain numbers: 14 gives "14A", 10 gives
// "客厅 10", 11 gives "11". Multiples of 7 are tested first, so 35 is "35A". Different numbers give
// different names, so equal names always mean the same scene.
QString sceneName(int i) {
  if (i % 7 == 0) return QStringLiteral("%1A").arg(i);
  if (i % 5 == 0) return QStringLiteral("客厅 %1").arg(i);
  return QString::number(i);
}

// Holds the same shots twice, as model objects and as rows of an in-memory SQLite table. The raw
// pointers refer to objects handed over to the store's context, so they are used only while the
// store lives.
struct Data {
  std::unique_ptr<ModelStore> store;
  Project *project = nullptr;
  QList<ShootDay *> days;
  DaySchedule::SceneMinutes minutes;
  QStringList savedOrder;
  sqlite3 *db = nullptr;
  sqlite3_stmt *groupBy = nullptr;

  Data() {
    store = ModelStore::openInMemory();
    ModelContext &context = store->mainContext();
    project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::film,
                                                       ProjectOrientation::landscape, QString(), std::nullopt,
                                                       QDateTime::currentDateTimeUtc()));
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE shots (sort_order INTEGER, shot_number TEXT, scene TEXT, shooting_time TEXT, "
                 "duration REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO shots VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const QString times[] = {QStringLiteral("日景"), QStringLiteral("夜景"), QStringLiteral("黄昏"), QString()};
    QList<Shot *> shots;
    // 37 and 300 share no factor, so 300 shots in a row each compute a different scene number:
    // shot 1 gives 37, shot 9 gives 333 % 300 = 33. Shots of one scene therefore lie far apart.
    for (int i = 0; i < kShots; ++i) {
      // Scenes interleave, as in a storyboard shot out of order; one shot in 50 has no scene.
      const std::optional<QString> scene =
          i % 50 == 49 ? std::nullopt : std::optional<QString>(sceneName((i * 37) % kScenes));
      // Every 13th shot has no duration, 385 in all; the others run from 2.5 to 10.5.
      const std::optional<double> duration = i % 13 == 0 ? std::nullopt : std::optional<double>(2.5 + i % 9);
      // The fourth entry is empty and stands for a shot with no shooting time, stored as nullopt
      // in the model and as NULL in the table.
      const QString time = times[i % 4];
      auto shot = std::make_unique<Shot>(i, QString::number(i + 1), QStringLiteral("中景"), QString(), std::nullopt,
                                         time.isEmpty() ? std::nullopt : std::optional<QString>(time), scene,
                                         QStringLiteral("画面 %1").arg(i), std::nullopt, duration, std::nullopt,
                                         std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                         QDateTime::currentDateTimeUtc(), false);
      Shot *raw = context.insert(std::move(shot));
      raw->setProject(project);
      shots.append(raw);
      const QByteArray number = QByteArray::number(i + 1);
      const QByteArray sceneText = scene ? scene->toUtf8() : QByteArray();
      const QByteArray timeText = time.toUtf8();
      sqlite3_bind_int64(insert, 1, i);
      sqlite3_bind_text(insert, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
      // sqlite3_reset keeps earlier bindings, so the missing case must bind NULL explicitly;
      // otherwise shot 49 would be stored with the scene of shot 48. The same holds for the time
      // and the duration below.
      if (scene) sqlite3_bind_text(insert, 3, sceneText.constData(), int(sceneText.size()), SQLITE_TRANSIENT);
      else sqlite3_bind_null(insert, 3);
      if (time.isEmpty()) sqlite3_bind_null(insert, 4);
      else sqlite3_bind_text(insert, 4, timeText.constData(), int(timeText.size()), SQLITE_TRANSIENT);
      if (duration) sqlite3_bind_double(insert, 5, *duration);
      else sqlite3_bind_null(insert, 5);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    // Shots with no scene share the key '' and form one group. count(duration) skips NULLs, so the
    // subtraction gives the shots without a duration, and total() gives 0.0 rather than NULL where
    // none has one. Ordering by the smallest sort_order puts groups in order of first appearance.
    sqlite3_prepare_v2(db,
                       "SELECT coalesce(nullif(trim(scene), ''), '') AS k, count(*), total(duration), "
                       "count(*) - count(duration), min(sort_order) AS first, group_concat(shot_number), "
                       "group_concat(DISTINCT shooting_time) FROM shots GROUP BY k ORDER BY first",
                       -1, &groupBy, nullptr);
    for (int d = 0; d < kDays; ++d) {
      auto *day = context.insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc().addDays(d), d + 1));
      day->setProject(project);
      QStringList names;
      // Day 0 takes scenes 0 to 9, day 1 takes 10 to 19, up to day 29 with 290 to 299, so no scene
      // is on two days.
      for (int s = 0; s < kScenes / kDays; ++s) names.append(sceneName(d * (kScenes / kDays) + s));
      day->setSceneNames(names);
      day->setShotIDs({shots[(d * 97) % kShots]->remoteID().toString(QUuid::WithoutBraces).toLower()});
      days.append(day);
    }
    // Only even scenes get minutes of their own, from 30 to 118: scene 88 gets 118, scene 90
    // starts again at 30.
    for (int s = 0; s < kScenes; s += 2) minutes.insert(sceneName(s), 30 + s % 90);
    // Saves 100 of the 300 names, from 299 down to 2 in steps of 3, so the grouping has to place
    // both listed and unlisted scenes.
    for (int s = kScenes - 1; s >= 0; s -= 3) savedOrder.append(sceneName(s));
    context.save();
  }
  ~Data() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized one.
    sqlite3_finalize(groupBy);
    sqlite3_close(db);
  }
};

// Fetching the ordered shots is part of the measured work. The sum draws on all three results so
// that none of them can be optimized away.
qint64 ours(Data &data) {
  const QList<Shot *> shots = data.project->orderedShots();
  const auto groups = ScheduleGrouping::sceneGroups(shots, data.savedOrder);
  const auto totals = ScheduleGrouping::totals(shots);
  const auto lengths = ScheduleGrouping::dayTotals(data.days, shots, data.minutes);
  qint64 sum = groups.size() + totals.sceneCount;
  for (const auto &l : lengths) sum += l.minutes;
  return sum;
}

// Steps through every group and reads its texts' sizes, which makes SQLite deliver them. The final
// reset lets the next round run the prepared query again from its first row.
qint64 bare(Data &data) {
  qint64 sum = 0;
  while (sqlite3_step(data.groupBy) == SQLITE_ROW) {
    sum += sqlite3_column_int64(data.groupBy, 1);
    sum += qint64(sqlite3_column_double(data.groupBy, 2));
    sum += sqlite3_column_bytes(data.groupBy, 0) + sqlite3_column_bytes(data.groupBy, 5) +
           sqlite3_column_bytes(data.groupBy, 6);
  }
  sqlite3_reset(data.groupBy);
  return sum;
}

void BM_ScheduleBesideGroupBy(benchmark::State &state) {
  // Built once, outside the timed loop, so filling the store and the table is not measured.
  Data data;
  // The indexed day totals are each day's own count.
  const QList<Shot *> shots = data.project->orderedShots();
  const auto lengths = ScheduleGrouping::dayTotals(data.days, shots, data.minutes);
  // dayTotals returns its entries in the order of the days passed in, which this comparison by
  // index relies on. After SkipWithError the loop over state runs no iterations.
  for (qsizetype d = 0; d < data.days.size(); ++d)
    if (!(lengths[d] == data.days[d]->estimatedMinutes(shots, data.minutes))) state.SkipWithError("day totals differ");
  PairedTiming timing;
  qint64 sink = 0;
  for (auto _ : state)
    timing.run(state, [&] { return PairedTiming::time([&] { sink += ours(data); }); },
               [&] { return PairedTiming::time([&] { sink += bare(data); }); });
  benchmark::DoNotOptimize(sink);
  timing.report(state, "schedule grouping and totals (300 scenes, 5,000 shots, 30 days) vs SQL GROUP BY");
}

}  // namespace

// With manual time, the benchmark counts only the time reported to state, not the whole loop body.
// The fixed 40 iterations replace the library's own search for a count.
BENCHMARK(BM_ScheduleBesideGroupBy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
