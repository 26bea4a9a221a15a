// The library's figures for 200 projects with 5,000 shots in all: opening the store and computing
// every project card's snapshot, beside a bare program reading the same counts, covers and scrub
// frames from the same file in two statements, in one run; a repaint of every card with nothing
// changed (both sides from what they hold); and a repaint after one shot's status is saved (both
// sides read again).
#include "PairedTiming.h"
#include "library/ProjectCardSnapshot.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kProjects = 200;
constexpr int kShots = 5000;

QString storePath(QTemporaryDir &dir) { return dir.path() + QStringLiteral("/library.sqlite"); }

// Builds the file that the benchmarks below read. The store is a local, so it is gone when this
// returns, and each benchmark then opens the finished file itself.
void fill(const QString &path) {
  auto store = ModelStore::open(path);
  ModelContext &ctx = store->mainContext();
  // One `now` serves for all dates, so they keep fixed distances: project 10 is dated ten minutes
  // before project 0, and shot 90 ninety seconds before shot 0.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<Project *> projects;
  for (int p = 0; p < kProjects; ++p)
    projects.append(ctx.insert(std::make_unique<Project>(QStringLiteral("项目 %1").arg(p), ProjectType::ad,
                                                         ProjectOrientation::landscape, QString(), std::nullopt,
                                                         now.addSecs(-p * 60))));
  const ShotStatus statuses[] = {ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::cancelled};
  // Shot i goes to project i % 200, which gives each project 25 shots. As 200 is a multiple of
  // both 4 and 25, the shots of one project share a status and an order: project 7 holds shots 7,
  // 207, 407 and so on, all cancelled and all with order 8. Changing either count changes this
  // mix.
  for (int i = 0; i < kShots; ++i) {
    auto shot = std::make_unique<Shot>(i % 25 + 1, QString::number(i % 25 + 1), QStringLiteral("中景"),
                                       QStringLiteral("固定"), std::nullopt, std::nullopt, std::nullopt,
                                       QStringLiteral("画面内容 %1").arg(i), std::nullopt, std::nullopt, std::nullopt,
                                       std::nullopt, QStringList(), statuses[i % 4], std::nullopt, now.addSecs(-i), false);
    // Every third shot has an image, 1,667 in all, which comes to 8 or 9 per project.
    if (i % 3 == 0) shot->setRefImagePaths({QStringLiteral("refs/%1.jpg").arg(i)});
    ctx.insert(std::move(shot))->setProject(projects.at(i % kProjects));
  }
  ctx.save();
}

// The returned sum has no meaning of its own; it draws on values of each snapshot so that the
// caller can hand one number to DoNotOptimize and the work is not dropped.
qsizetype snapshots(ModelContext &ctx) {
  qsizetype shots = 0;
  for (const ProjectCardSnapshot &s : ProjectCardSnapshot::makeAll(ctx.fetch<Project>()))
    shots += s.shotCount + s.progressPercent;
  return shots;
}

// A bare program's card: the counts, the latest activity, the first cover and the scrub frames.
struct BareCard {
  qint64 id = 0;
  qint64 shots = 0, done = 0, reshoot = 0, pending = 0, cancelled = 0;
  double lastActivity = 0;
  QString cover;
  QStringList frames;
};

// A NULL column comes back as a null pointer with 0 bytes, which fromUtf8 turns into a null
// QString. The text is copied, so it outlives the next step of the statement.
QString columnText(sqlite3_stmt *st, int column) {
  return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

// Every card read in two statements: per project the shots by status and the latest activity, then
// the covered shots in order, kept until each project has its frames.
QList<BareCard> bareCards(sqlite3 *db) {
  // The LEFT JOIN keeps a project without shots: count(s.id) ignores its NULL row and gives 0, and
  // the sums are NULL, which sqlite3_column_int64 reads as 0.
  static const char *countsSql =
      "SELECT p.id, count(s.id), sum(s.status = 'shot'), sum(s.status = 'reshoot'), sum(s.status = 'pending'), "
      "sum(s.status = 'cancelled'), max(coalesce(s.updated_at, 0), p.updated_at) "
      "FROM project p LEFT JOIN shot s ON s.parent = p.id GROUP BY p.id";
  // The first entry of the JSON array wins; where ref_image_paths is NULL or an empty array,
  // json_extract yields NULL and ref_image_path is taken. The id in the ORDER BY settles equal
  // sort orders, which the filled data has within each project.
  static const char *coversSql =
      "SELECT parent, coalesce(json_extract(ref_image_paths, '$[0]'), ref_image_path) FROM shot "
      "WHERE ref_image_path IS NOT NULL OR (ref_image_paths IS NOT NULL AND ref_image_paths NOT IN ('', '[]')) "
      "ORDER BY parent, sort_order, id";
  QList<BareCard> cards;
  QHash<qint64, qsizetype> index;
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, countsSql, -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    BareCard card;
    card.id = sqlite3_column_int64(st, 0);
    card.shots = sqlite3_column_int64(st, 1);
    card.done = sqlite3_column_int64(st, 2);
    card.reshoot = sqlite3_column_int64(st, 3);
    card.pending = sqlite3_column_int64(st, 4);
    card.cancelled = sqlite3_column_int64(st, 5);
    card.lastActivity = sqlite3_column_double(st, 6);
    // Maps the project's id to the position its card is about to take, so this must come before
    // the append. A position stays right when the list grows and moves its cards, where a pointer
    // would not.
    index.insert(card.id, cards.size());
    cards.append(card);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, coversSql, -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto it = index.constFind(sqlite3_column_int64(st, 0));
    // A shot whose parent matches no card is passed over; a NULL parent reads as id 0.
    if (it == index.cend()) continue;
    BareCard &card = cards[*it];
    if (card.frames.size() >= ProjectCardSnapshot::kScrubLimit) continue;
    const QString path = columnText(st, 1);
    // The cover is the first path that is not empty, taken as it stands, so a GIF can be the
    // cover. The frames are stricter: trimmed, no GIF in either letter case, and no path twice.
    if (card.cover.isEmpty()) card.cover = path;
    const QString trimmed = path.trimmed();
    if (!trimmed.isEmpty() && !trimmed.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) && !card.frames.contains(trimmed))
      card.frames.append(trimmed);
  }
  sqlite3_finalize(st);
  return cards;
}

qsizetype sum(const QList<BareCard> &cards) {
  qsizetype total = 0;
  for (const BareCard &card : cards) total += card.shots + card.done + card.frames.size();
  return total;
}

void BM_LibraryOpenBesideBareRead(benchmark::State &state) {
  QTemporaryDir dir;
  fill(storePath(dir));
  PairedTiming timing;
  for (auto _ : state) {
    timing.run(
        state,
        [&] {
          return PairedTiming::time([&] {
            // The store is opened and destroyed inside the timed call, so closing it counts too,
            // as sqlite3_close does on the bare side.
            auto store = ModelStore::open(storePath(dir));
            benchmark::DoNotOptimize(snapshots(store->mainContext()));
          });
        },
        [&] {
          return PairedTiming::time([&] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(storePath(dir).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            benchmark::DoNotOptimize(sum(bareCards(db)));
            // bareCards has finalised its statements by now; with one still open, sqlite3_close
            // would return SQLITE_BUSY and leave the connection open.
            sqlite3_close(db);
          });
        });
  }
  timing.report(state, "library of 200 projects / 5,000 shots, store opened and every card's values read");
}

// A repaint with nothing changed: both sides draw the cards from what they hold.
void BM_LibraryRepaintBesideHeldCards(benchmark::State &state) {
  QTemporaryDir dir;
  fill(storePath(dir));
  auto store = ModelStore::open(storePath(dir));
  // An untimed pass, so that the first timed repaint does not also pay for the first reads from a
  // newly opened store.
  snapshots(store->mainContext());
  sqlite3 *db = nullptr;
  sqlite3_open_v2(storePath(dir).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  const QList<BareCard> held = bareCards(db);
  // The held cards own copies of their text, so the connection can go before the loop starts.
  sqlite3_close(db);
  PairedTiming timing;
  for (auto _ : state) {
    timing.run(
        state, [&] { return PairedTiming::time([&] { benchmark::DoNotOptimize(snapshots(store->mainContext())); }); },
        [&] {
          return PairedTiming::time([&] {
            // Each card's values handed out one by one, its progress worked out, as ours does.
            QList<BareCard> cards;
            cards.reserve(held.size());
            qsizetype progress = 0;
            for (const BareCard &card : held) {
              cards.append(card);
              progress += ProjectCardSnapshot::progressPercentOf(card.done, card.shots, card.cancelled);
            }
            benchmark::DoNotOptimize(sum(cards) + progress);
          });
        });
  }
  timing.report(state, "every card of a loaded library repainted, nothing changed");
}

// A repaint after an edit: one shot's status changes and is saved, then every card is read again.
void BM_LibraryRepaintAfterEditBesideQuery(benchmark::State &state) {
  QTemporaryDir dir;
  fill(storePath(dir));
  auto store = ModelStore::open(storePath(dir));
  ModelContext &ctx = store->mainContext();
  snapshots(ctx);
  // Taken once and used in each iteration, so this shot must stay alive in `ctx` throughout. Both
  // first() calls need a non-empty list, which the 25 shots per project provide.
  Shot *edited = ctx.fetch<Project>().first()->liveShots().first();
  sqlite3 *db = nullptr;
  sqlite3_open(storePath(dir).toUtf8().constData(), &db);
  sqlite3_stmt *update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE shot SET status = ? WHERE id = ?", -1, &update, nullptr);
  // Lets the bare UPDATE hit the same row of the same file as the model's save.
  const qint64 editedRow = edited->persistentID();
  int flips = 0;
  PairedTiming timing;
  for (auto _ : state) {
    // Odd iterations write shot and even ones pending, so from the second iteration on each edit
    // differs from the one before. Both sides of a pair write the same value.
    const bool shot = ++flips % 2;
    timing.run(
        state,
        [&] {
          return PairedTiming::time([&] {
            edited->setStatus(shot ? ShotStatus::shot : ShotStatus::pending);
            ctx.save();
            benchmark::DoNotOptimize(snapshots(ctx));
          });
        },
        [&] {
          return PairedTiming::time([&] {
            sqlite3_bind_text(update, 1, shot ? "shot" : "pending", -1, SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, editedRow);
            sqlite3_step(update);
            // Ends this run of the statement; without the reset, the next iteration's binds would
            // be refused.
            sqlite3_reset(update);
            benchmark::DoNotOptimize(sum(bareCards(db)));
          });
        });
  }
  sqlite3_finalize(update);
  sqlite3_close(db);
  timing.report(state, "one shot's status saved, then every card read again");
}

// Manual time makes the benchmark's own figure ours alone; the bare side shows up in the counters.
// The fixed count makes the library run the function once with 15 pairs, so the file is filled
// once and the median is the eighth value in order.
BENCHMARK(BM_LibraryOpenBesideBareRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LibraryRepaintBesideHeldCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LibraryRepaintAfterEditBesideQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);


}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Takes the library's own flags, such as a filter, out of argv, so it must come before the
  // benchmarks are run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
