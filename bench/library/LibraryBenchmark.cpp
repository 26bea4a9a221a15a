// The library's figures for 200 projects with 5,000 shots in all: opening the store and computing
// every project card's snapshot, beside one SQL query reading the same counts from the same file,
// in one run; and the snapshots again on a loaded store (a repaint of every card).
#include "PairedTiming.h"
#include "library/ProjectCardSnapshot.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kProjects = 200;
constexpr int kShots = 5000;

QString storePath(QTemporaryDir &dir) { return dir.path() + QStringLiteral("/library.sqlite"); }

void fill(const QString &path) {
  auto store = ModelStore::open(path);
  ModelContext &ctx = store->mainContext();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<Project *> projects;
  for (int p = 0; p < kProjects; ++p)
    projects.append(ctx.insert(std::make_unique<Project>(QStringLiteral("项目 %1").arg(p), ProjectType::ad,
                                                         ProjectOrientation::landscape, QString(), std::nullopt,
                                                         now.addSecs(-p * 60))));
  const ShotStatus statuses[] = {ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::cancelled};
  for (int i = 0; i < kShots; ++i) {
    auto shot = std::make_unique<Shot>(i % 25 + 1, QString::number(i % 25 + 1), QStringLiteral("中景"),
                                       QStringLiteral("固定"), std::nullopt, std::nullopt, std::nullopt,
                                       QStringLiteral("画面内容 %1").arg(i), std::nullopt, std::nullopt, std::nullopt,
                                       std::nullopt, QStringList(), statuses[i % 4], std::nullopt, now.addSecs(-i), false);
    if (i % 3 == 0) shot->setRefImagePaths({QStringLiteral("refs/%1.jpg").arg(i)});
    ctx.insert(std::move(shot))->setProject(projects.at(i % kProjects));
  }
  ctx.save();
}

qsizetype snapshots(ModelContext &ctx) {
  qsizetype shots = 0;
  for (const ProjectCardSnapshot &s : ProjectCardSnapshot::makeAll(ctx.fetch<Project>()))
    shots += s.shotCount + s.progressPercent;
  return shots;
}

// The same counts in one statement: per project the shots by status and the latest activity.
qsizetype bareCounts(sqlite3 *db) {
  static const char *sql =
      "SELECT p.id, count(s.id), sum(s.status = 'shot'), sum(s.status = 'reshoot'), sum(s.status = 'pending'), "
      "sum(s.status = 'cancelled'), max(coalesce(s.updated_at, 0), p.updated_at) "
      "FROM project p LEFT JOIN shot s ON s.parent = p.id GROUP BY p.id";
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  qsizetype total = 0;
  while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 2);
  sqlite3_finalize(st);
  return total;
}

void BM_LibraryOpenBesideOneQuery(benchmark::State &state) {
  QTemporaryDir dir;
  fill(storePath(dir));
  PairedTiming timing;
  for (auto _ : state) {
    timing.run(
        state,
        [&] {
          return PairedTiming::time([&] {
            auto store = ModelStore::open(storePath(dir));
            benchmark::DoNotOptimize(snapshots(store->mainContext()));
          });
        },
        [&] {
          return PairedTiming::time([&] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(storePath(dir).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            benchmark::DoNotOptimize(bareCounts(db));
            sqlite3_close(db);
          });
        });
  }
  timing.report(state, "library of 200 projects / 5,000 shots, store opened and snapshots computed");
}

void BM_LibraryRepaintBesideOneQuery(benchmark::State &state) {
  QTemporaryDir dir;
  fill(storePath(dir));
  auto store = ModelStore::open(storePath(dir));
  snapshots(store->mainContext());
  sqlite3 *db = nullptr;
  sqlite3_open_v2(storePath(dir).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  PairedTiming timing;
  for (auto _ : state) {
    timing.run(
        state, [&] { return PairedTiming::time([&] { benchmark::DoNotOptimize(snapshots(store->mainContext())); }); },
        [&] { return PairedTiming::time([&] { benchmark::DoNotOptimize(bareCounts(db)); }); });
  }
  sqlite3_close(db);
  timing.report(state, "snapshots of a loaded library (every card repainted)");
}

BENCHMARK(BM_LibraryOpenBesideOneQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LibraryRepaintBesideOneQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
