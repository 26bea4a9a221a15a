// The batch operations over 5,000 shots with a picture each, in the real shot area with its table
// on screen: status change, tags added, every other shot moved to the front, all deleted; each
// then undone. The longest event-loop turn while each runs to its end (every change saved and
// handed to the push seam), the whole time, the resident memory and the heap in use (what the
// rounds keep, apart from what the allocator holds free).
// Beside a bare baseline of the same work for each operation and its undo: the same rows in a
// QTableView over a QStandardItemModel, the cells or rows that operation changes changed at once
// and saved by one SQLite statement per shot in one transaction. Pairs alternate which side goes
// first.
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
#include <malloc.h>
#include <qcoro/qcorotimer.h>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kShots = 5000;

// Runs the event loop until `done`, timing every turn by a zero-interval timer: the longest gap
// between two of its ticks is the longest turn of everything else.
std::function<std::string()> g_describe;
std::string g_running;  // whose run the trace's turns belong to: the side, the operation, undo or not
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
      std::printf("  %s: turn of %.1f ms at %.0f ms: %s\n", g_running.c_str(), ms, whole.nsecsElapsed() / 1e6,
                  g_describe().c_str());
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

// The bare program: the same rows in a QStandardItemModel, each operation and its undo done in one
// turn on the cells and rows it changes and saved by one SQLite statement per shot in one
// transaction, as the store writes the columns that operation changes.
struct Bare {
  QStandardItemModel model;
  QTableView view;
  sqlite3 *db = nullptr;
  QList<QStringList> before;  // the rows before the last operation, for its undo
  Bare(const tablebench::Data &data, const QString &file) {
    model.setColumnCount(int(data.headers.size()));
    model.setHorizontalHeaderLabels(data.headers);
    for (const QStringList &row : data.rows) model.appendRow(items(row));
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS s(id INTEGER PRIMARY KEY, number TEXT, content TEXT, "
                 "status TEXT, tags TEXT, sort_order INTEGER);",
                 nullptr, nullptr, nullptr);
    insertAll();
  }
  ~Bare() { sqlite3_close(db); }

  static QList<QStandardItem *> items(const QStringList &row) {
    QList<QStandardItem *> out;
    for (const QString &cell : row) out << new QStandardItem(cell);
    return out;
  }
  static int column(const char *raw) { return int(tablebench::bareColumns().indexOf(QLatin1String(raw))) + 2; }
  int id(int row) const { return model.item(row, 0)->text().toInt(); }
  QList<QStringList> rows() const {
    QList<QStringList> out;
    for (int r = 0; r < model.rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < model.columnCount(); ++c) row << model.item(r, c)->text();
      out << row;
    }
    return out;
  }

  // Runs `sql` with `bind` for every row in one transaction.
  template <class Bind>
  void eachRow(const char *sql, int count, Bind &&bind) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int r = 0; r < count; ++r) {
      bind(st, r);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  static void bindText(sqlite3_stmt *st, int index, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  void insertAll() {
    eachRow("INSERT OR REPLACE INTO s VALUES(?, ?, ?, ?, ?, ?)", model.rowCount(), [&](sqlite3_stmt *st, int r) {
      sqlite3_bind_int(st, 1, id(r));
      for (int c = 0; c < 2; ++c) bindText(st, c + 2, model.item(r, c)->text());
      bindText(st, 4, model.item(r, column("status"))->text());
      bindText(st, 5, model.item(r, column("tags"))->text());
      sqlite3_bind_int(st, 6, r);
    });
  }
  // Every row's cell of `raw` set, and saved.
  void setColumn(const char *raw, const char *sql, const std::function<QString(int)> &text) {
    const int c = column(raw);
    for (int r = 0; r < model.rowCount(); ++r) model.item(r, c)->setText(text(r));
    eachRow(sql, model.rowCount(), [&](sqlite3_stmt *st, int r) {
      bindText(st, 1, model.item(r, c)->text());
      sqlite3_bind_int(st, 2, id(r));
    });
  }
  void saveOrder() {
    eachRow("UPDATE s SET sort_order=? WHERE id=?", model.rowCount(), [&](sqlite3_stmt *st, int r) {
      sqlite3_bind_int(st, 1, r);
      sqlite3_bind_int(st, 2, id(r));
    });
  }

  void changeStatus() {
    before = rows();
    setColumn("status", "UPDATE s SET status=? WHERE id=?", [](int) { return QStringLiteral("已拍"); });
  }
  void undoStatus() {
    setColumn("status", "UPDATE s SET status=? WHERE id=?", [&](int r) { return before[r][column("status")]; });
  }
  void addTags() {
    before = rows();
    setColumn("tags", "UPDATE s SET tags=? WHERE id=?", [&](int r) { return before[r][column("tags")] + QStringLiteral(", 特写"); });
  }
  void undoTags() {
    setColumn("tags", "UPDATE s SET tags=? WHERE id=?", [&](int r) { return before[r][column("tags")]; });
  }
  // Rows reordered by one sort on a key per row (one layout change, as a bare program reorders).
  void reorder(const std::function<int(int)> &key) {
    for (int r = 0; r < model.rowCount(); ++r) model.item(r, 0)->setData(key(r), Qt::UserRole);
    model.setSortRole(Qt::UserRole);
    model.sort(0);
    saveOrder();
  }
  // Every other row to the front, in order; the undo puts each back where it was.
  void moveEveryOther() {
    const int half = model.rowCount() / 2;
    reorder([half](int r) { return r % 2 ? r / 2 : half + r / 2; });
  }
  void undoMove() { reorder([this](int r) { return id(r); }); }
  void deleteAll() {
    before = rows();
    QList<int> ids;
    for (int r = 0; r < model.rowCount(); ++r) ids << id(r);
    model.removeRows(0, model.rowCount());
    eachRow("DELETE FROM s WHERE id=?", int(ids.size()), [&](sqlite3_stmt *st, int r) { sqlite3_bind_int(st, 1, ids[r]); });
  }
  void undoDelete() {
    for (const QStringList &row : std::as_const(before)) model.appendRow(items(row));
    insertAll();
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
  const auto heapMiB = [] { return double(mallinfo2().uordblks) / (1024 * 1024); };
  const double startHeap = heapMiB();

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
    std::function<void()> bare, bareUndo;
    std::vector<double> longest, undoLongest, total, undoTotal, bareLongest, bareUndoLongest;
  };
  std::vector<Op> ops{
      {"status change", [&] { ShotEdits::changeStatusesInBatches(shots(), ShotStatus::shot, context, progress); },
       [&] { bare.changeStatus(); }, [&] { bare.undoStatus(); }},
      {"tags added", [&] { ShotEdits::changeTagsInBatches(shots(), {QStringLiteral("特写")}, {}, context, progress); },
       [&] { bare.addTags(); }, [&] { bare.undoTags(); }},
      {"every other moved to the front",
       [&] { ShotEdits::moveShotsInBatches(everyOther(), data.project, ShotEdits::ShotMoveTarget::front(), context, progress); },
       [&] { bare.moveEveryOther(); }, [&] { bare.undoMove(); }},
      {"all deleted", [&] { ShotEdits::deleteShotsInBatches(shots(), context, progress); }, [&] { bare.deleteAll(); },
       [&] { bare.undoDelete(); }},
  };
  const int rounds = qEnvironmentVariableIsSet("QV_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") : 6;
  for (int round = 0; round < rounds; ++round) {
    const bool oursFirst = round % 2 == 0;
    for (Op &op : ops) {
      Turns ours, back, plain, plainBack;
      const auto runOurs = [&] {
        g_running = std::string("ours, ") + op.name;
        ours = run(op.start);
        history.endGrouping();
        g_running = std::string("ours, undo of ") + op.name;
        back = run([&] { history.undo(); });
        history.endGrouping();
      };
      const auto runBare = [&] {
        g_running = std::string("bare, ") + op.name;
        plain = runUntil(op.bare, [] { return true; });
        g_running = std::string("bare, undo of ") + op.name;
        plainBack = runUntil(op.bareUndo, [] { return true; });
      };
      if (oursFirst) {
        runOurs();
        runBare();
      } else {
        runBare();
        runOurs();
      }
      if (round == 0) continue;  // warm-up
      std::printf("round %d, %s: longest turn %.1f ms (whole %.0f ms), undo longest turn %.1f ms (whole %.0f ms), bare longest turn %.1f ms, bare undo %.1f ms\n",
                  round, op.name, ours.longest, ours.total, back.longest, back.total, plain.longest, plainBack.longest);
      std::fflush(stdout);
      if (qEnvironmentVariableIsSet("QV_BENCH_TRACE")) std::printf("  heap in use %.1f MiB\n", heapMiB());
      op.longest.push_back(ours.longest);
      op.undoLongest.push_back(back.longest);
      op.total.push_back(ours.total);
      op.undoTotal.push_back(back.total);
      op.bareLongest.push_back(plain.longest);
      op.bareUndoLongest.push_back(plainBack.longest);
    }
  }
  const auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return std::pair{v.front(), v.back()};
  };
  for (const Op &op : ops) {
    const auto c = range(op.longest), u = range(op.undoLongest), b = range(op.bareLongest), bu = range(op.bareUndoLongest);
    const auto ct = range(op.total), ut = range(op.undoTotal);
    std::printf("%s, %d shots, longest event-loop turn: ours %.1f-%.1f ms (whole %.0f-%.0f ms), undo %.1f-%.1f ms "
                "(whole %.0f-%.0f ms); bare %.1f-%.1f ms, its undo %.1f-%.1f ms; ratio ours/bare %.2f-%.2f, undo %.2f-%.2f "
                "(aim under 50 ms)\n",
                op.name, kShots, c.first, c.second, ct.first, ct.second, u.first, u.second, ut.first, ut.second, b.first,
                b.second, bu.first, bu.second, c.first / b.second, c.second / b.first, u.first / bu.second, u.second / bu.first);
  }
  std::printf("resident memory: %lld MiB before the rounds, %lld MiB after, peak %lld MiB; heap in use %.1f MiB before, "
              "%.1f MiB after %d rounds\n",
              startKiB / 1024, benchprocess::statusKiB("VmRSS") / 1024, benchprocess::statusKiB("VmHWM") / 1024, startHeap,
              heapMiB(), rounds);
  UndoRegistrar::shared().setHistory(nullptr);
  return 0;
}
