// The batch operations over 5,000 shots with a picture each, in the real shot area with its table
// on screen: status change, tags added, every other shot moved to the front, all deleted; each
// then undone. The longest event-loop turn while each runs to its end (every change saved and
// handed to the push seam), the whole time and the resident memory.
// Beside a bare baseline of the same work: the same rows in a QTableView over a
// QStandardItemModel whose status cells all change at once, saved by one SQLite UPDATE each in
// one transaction. Pairs alternate which side goes first.
#include "TableBenchData.h"
#include "editing/ShotEdits.h"
#include "editing/ShotPushes.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/BenchProcess.h"
#include "model/ModelStore.h"
#include "model/PairedTiming.h"
#include "platform/Preferences.h"
#include "shots/ShotArea.h"
#include "shots/ShotBatchBar.h"
#include "table/ShotTablePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <qcoro/qcorotimer.h>
#include <sqlite3.h>

namespace {

constexpr int kShots = 5000;

// Runs the event loop until `done`, timing every turn by a zero-interval timer: the longest gap
// between two of its ticks is the longest turn of everything else.
std::function<std::string()> g_describe;
int g_pushesDone = 0;
struct Turns {
  double longest = 0;
  double total = 0;
};
Turns runUntil(const std::function<void()> &start, const std::function<bool()> &done) {
  Turns turns;
  QElapsedTimer whole, gap;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const double ms = gap.nsecsElapsed() / 1e6;
    if (ms > 40 && qEnvironmentVariableIsSet("QV_BENCH_TRACE") && g_describe)
      std::printf("  turn of %.1f ms at %.0f ms: %s\n", ms, whole.nsecsElapsed() / 1e6, g_describe().c_str());
    turns.longest = std::max(turns.longest, ms);
    gap.restart();
  });
  tick.start();
  QApplication::processEvents();
  whole.start();
  gap.start();
  QTimer::singleShot(0, start);
  while (!done() || whole.elapsed() < 5) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  turns.total = whole.nsecsElapsed() / 1e6;
  return turns;
}

// What the push seam does on this side of the network: the status is marked and saved, the
// server's answer comes after a millisecond and the confirmed change is saved.
int g_pushesInFlight = 0;
void fakePushes() {
  shotPushes().saveStatusChange = [](QPointer<Shot> shot, QPointer<ModelContext> context) -> QCoro::Task<> {
    ++g_pushesInFlight;
    if (shot && context) context->save();
    QCoro::Task<> wait = QCoro::sleepFor(std::chrono::milliseconds(1));
    co_await std::move(wait);
    if (shot && context && shot->pendingStatusToken()) {
      shot->clearPendingStatus(*shot->pendingStatusToken());
      context->save();
    }
    --g_pushesInFlight;
    ++g_pushesDone;
  };
  shotPushes().saveAndPush = [](QPointer<Shot>, QPointer<ModelContext>) -> QCoro::Task<> {
    ++g_pushesInFlight;
    QCoro::Task<> wait = QCoro::sleepFor(std::chrono::milliseconds(1));
    co_await std::move(wait);
    --g_pushesInFlight;
    ++g_pushesDone;
  };
  shotPushes().deleteShot = [](QUuid, QPointer<ModelContext>) -> QCoro::Task<> {
    ++g_pushesInFlight;
    QCoro::Task<> wait = QCoro::sleepFor(std::chrono::milliseconds(1));
    co_await std::move(wait);
    --g_pushesInFlight;
    ++g_pushesDone;
  };
}

struct Bare {
  QStandardItemModel model;
  QTableView view;
  sqlite3 *db = nullptr;
  Bare(const tablebench::Data &data, const QString &file) {
    model.setColumnCount(int(data.headers.size()));
    model.setHorizontalHeaderLabels(data.headers);
    for (const QStringList &row : data.rows) {
      QList<QStandardItem *> items;
      for (const QString &cell : row) items << new QStandardItem(cell);
      model.appendRow(items);
    }
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS s(id INTEGER PRIMARY KEY, status INTEGER);", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kShots; ++i)
      sqlite3_exec(db, QStringLiteral("INSERT OR REPLACE INTO s VALUES(%1, 0)").arg(i).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~Bare() { sqlite3_close(db); }
  // Every status cell and row changes in one turn.
  void setAll(int status) {
    const int column = int(tablebench::bareColumns().indexOf(QStringLiteral("status"))) + 2;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE s SET status=? WHERE id=?", -1, &st, nullptr);
    for (int i = 0; i < kShots; ++i) {
      model.item(i, column)->setText(QString::number(status));
      sqlite3_bind_int(st, 1, status);
      sqlite3_bind_int(st, 2, i);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

}  // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  benchprocess::useHome(home);
  QApplication app(argc, argv);
  fakePushes();

  auto store = ModelStore::open(home.path() + QStringLiteral("/store.sqlite"));
  ModelContext &context = store->mainContext();
  const tablebench::Data data = tablebench::make(context, kShots);
  context.save();
  UndoHistory history;
  UndoRegistrar::shared().setHistory(&history);
  Preferences prefs(home.path() + QStringLiteral("/prefs.json"));
  ShotAreaMode mode = ShotAreaMode::table;
  ShotAreaInputs in;
  in.project = data.project;
  in.context = &context;
  in.preferences = &prefs;
  in.mode = [&] { return mode; };
  in.setMode = [&](ShotAreaMode m) { mode = m; };
  in.selectedShot = [] { return nullptr; };
  in.setSelectedShot = [](Shot *) {};
  in.toast = [](const QString &, bool) {};
  QWidget window;
  window.resize(1400, 900);
  ShotAreaPages pages;
  pages.table = &ShotTablePage::make;
  ShotArea area(in, pages, &window);
  area.setGeometry(window.rect());
  window.show();
  QSet<QUuid> all;
  for (const Shot *s : data.shots) all.insert(s->remoteID());
  area.setManageMode(true);
  area.setChecked(all);
  QApplication::processEvents();
  Bare bare(data, home.path() + QStringLiteral("/bare.sqlite"));
  const long long startKiB = benchprocess::statusKiB("VmRSS");

  g_describe = [&] {
    return QStringLiteral("%1 pushes in flight, %2 done").arg(g_pushesInFlight).arg(g_pushesDone).toStdString();
  };
  // A batch is done once its last slice reported and the pushes it started have all answered.
  bool finished = false;
  int doneAtFinish = 0;
  const ShotEdits::BatchProgress progress = [&](int done, int total, bool) {
    if (done < total) return;
    finished = true;
    doneAtFinish = g_pushesDone;
  };
  const auto run = [&](const std::function<void()> &start) {
    finished = false;
    return runUntil(start, [&] { return finished && g_pushesDone > doneAtFinish && g_pushesInFlight == 0; });
  };
  const auto shots = [&] { return data.project->orderedShots(); };
  const auto everyOther = [&] {
    QList<Shot *> out;
    const QList<Shot *> all = shots();
    for (qsizetype i = 1; i < all.size(); i += 2) out.append(all[i]);
    return out;
  };
  struct Op {
    const char *name;
    std::function<void()> start;
    std::vector<double> longest, undoLongest, total, undoTotal, bareLongest;
  };
  std::vector<Op> ops{
      {"status change", [&] { ShotEdits::changeStatusesInBatches(shots(), ShotStatus::shot, context, progress); }},
      {"tags added", [&] { ShotEdits::changeTagsInBatches(shots(), {QStringLiteral("特写")}, {}, context, progress); }},
      {"every other moved to the front",
       [&] { ShotEdits::moveShotsInBatches(everyOther(), data.project, ShotEdits::ShotMoveTarget::front(), context, progress); }},
      {"all deleted", [&] { ShotEdits::deleteShotsInBatches(shots(), context, progress); }},
  };
  const int rounds = qEnvironmentVariableIsSet("QV_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") : 6;
  for (int round = 0; round < rounds; ++round) {
    const bool oursFirst = round % 2 == 0;
    for (Op &op : ops) {
      Turns ours, back, plain;
      const auto runOurs = [&] {
        ours = run(op.start);
        history.endGrouping();
        back = run([&] { history.undo(); });
        history.endGrouping();
      };
      const auto runBare = [&] { plain = runUntil([&] { bare.setAll(round + 1); }, [] { return true; }); };
      if (oursFirst) {
        runOurs();
        runBare();
      } else {
        runBare();
        runOurs();
      }
      if (round == 0) continue;  // warm-up
      std::printf("round %d, %s: longest turn %.1f ms (whole %.0f ms), undo longest turn %.1f ms (whole %.0f ms), bare longest turn %.1f ms\n",
                  round, op.name, ours.longest, ours.total, back.longest, back.total, plain.longest);
      std::fflush(stdout);
      op.longest.push_back(ours.longest);
      op.undoLongest.push_back(back.longest);
      op.total.push_back(ours.total);
      op.undoTotal.push_back(back.total);
      op.bareLongest.push_back(plain.longest);
    }
  }
  const auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return std::pair{v.front(), v.back()};
  };
  for (const Op &op : ops) {
    const auto c = range(op.longest), u = range(op.undoLongest), b = range(op.bareLongest);
    const auto ct = range(op.total), ut = range(op.undoTotal);
    std::printf("%s, %d shots, longest event-loop turn: ours %.1f-%.1f ms (whole %.0f-%.0f ms), undo %.1f-%.1f ms "
                "(whole %.0f-%.0f ms), bare %.1f-%.1f ms; ratio ours/bare %.2f-%.2f (aim under 50 ms)\n",
                op.name, kShots, c.first, c.second, ct.first, ct.second, u.first, u.second, ut.first, ut.second, b.first,
                b.second, c.first / b.second, c.second / b.first);
  }
  std::printf("resident memory: %lld MiB before the rounds, %lld MiB after, peak %lld MiB\n", startKiB / 1024,
              benchprocess::statusKiB("VmRSS") / 1024, benchprocess::statusKiB("VmHWM") / 1024);
  UndoRegistrar::shared().setHistory(nullptr);
  return 0;
}
