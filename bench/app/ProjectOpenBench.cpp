// A project as users have them (5,000 shots, QV_BENCH_SHOTS=20000 for the large size; a 1280 x 720
// picture on every fourth shot; Chinese, English and markdown texts of varied length) started,
// opened and paged through as a user meets it, measured from outside the process: the real binary,
// started with "--library" and signed in through the Secret Service (gnome-keyring in a private
// D-Bus session this bench starts), its project card clicked (X test input) the moment it is
// painted, until the table is drawn with all rows; then paged down to the last row, one page key
// every 25 ms; then the board (Ctrl+3) scrolled to its end, a fixed number of wheel notches every
// 25 ms; then the board PDF exported (Ctrl+P, the sheet's export button, the file dialog's Return).
// Peak resident memory (VmHWM) is read after each of the three, and resident memory 1.5 s after
// the export; the peak is also set back to what is resident as the export begins (clear_refs), so
// the export's own peak shows even when it stays under what paging reached. Beside a bare Qt program showing the same texts and pictures (decoded off the GUI
// thread, boxed at the table's size and all kept) in a QTableView with rows of the table's
// height, a QListView of icon cards for the board, a QPdfWriter board PDF, driven by the same keys,
// notches and steps. Warm: the app's store already holds the project (the bare side reads that
// store with SQLite's C API). Cold: an empty data folder (the bare side reads the shots in one
// answer of the gateway and its pictures from local files). Every run is a fresh process, and the
// next starts only once it and all it started have exited and its files are written back (its
// cold folder removed first). A cold start of the app right after another app's run was seen
// about 190 ms slower than one after the bare program (a pause of 6 s between them, or a shot
// listing asked of the gateway in it, did not help; warm starts show none of it), so every cold
// run of ours and of the QV_BENCH_BEFORE build follows a bare run: rounds of ours, bare, before,
// bare and of before, bare, ours, bare in turn, of whose bare runs the first counts (the other is
// a "settling run of bare"), so the counted bare runs follow ours and before alike. Warm, the order is balanced (balancedOrder): each
// round runs every side once, and over every sides - 1 rounds each side follows every other side
// equally often, so what a run leaves behind falls on each side alike. Each series begins with
// uncounted settling runs ("settling run of" lines; warm one of each side, in the order that leads
// into its first round; cold a round as above), so no side's counted runs meet a cold server or cold
// files that the others do not. Event-loop turns that held the GUI thread over 16 ms, by wall time
// (and, apart, by its CPU), are counted by the start trace (QV_TRACE_START, both sides) while
// paging each view; the switch to the board is given apart, its longest turn from Ctrl+3 to the
// board's first drawing (traced from 8 ms). Needs the stand-in (scripts/backend up), Xvfb, dbus-run-session and
// gnome-keyring-daemon. QV_BENCH_PAIRS sets the pairs of both kinds (for a quick look);
// QV_BENCH_BEFORE=<binary> runs another build of ours cold and warm in turn with both (old beside new),
// QV_BENCH_APP=<binary> runs another build as ours;
// QV_BENCH_TRACE=1 passes on what the programs print (each long turn with the monotonic clock's reading
// as it was read, to match samples of perf record -k CLOCK_MONOTONIC); QV_BENCH_PROBE="<shell command>" runs after
// each export with the program's id in QV_BENCH_PID; QV_BENCH_WRAP="<command>" runs ours
// warm under a profiler or debugger (its figures then hold that cost; QV_BENCH_WRAP_COLD=1 wraps its
// cold runs too); QV_BENCH_KINDS=cold or warm runs one kind only; QV_BENCH_UPTO=table ends each run
// once the table is drawn with every row (the start alone, for a quick look), QV_BENCH_UPTO=paging
// once the table is paged to its last row (the start and the table's paging). Each run's figures
// are printed as it ends, with the load average of the minute before it began. The keyring is made for the
// run (an empty-password login keyring); each keyring step has a time limit, past which the bench
// ends with its reason and a non-zero code, its children ended.
// The project's pictures (made by bench/table's generator, pushed as the app uploads them, the
// same files shown by the bare side): QV_BENCH_PICTURE=<width>x<height> (1280x720),
// QV_BENCH_PICTURE_EVERY=<n> a picture on every n-th shot (4; 0 none), QV_BENCH_SEVERAL=<n>:<k> n
// pictures on every k-th shot with pictures (1:1), QV_BENCH_PNG_EVERY=<k> every k-th shot with
// pictures carries screenshot-like PNGs (0: JPEGs only), QV_BENCH_DETAIL=1 photo-like JPEGs (grain
// and texture, files the size of camera stills; smooth by default). Each run also gives the time
// until every picture of the rows in the table's view is drawn (the first time it is, on both
// sides; ours from the click as well): a figure of the first screen with QV_BENCH_UPTO=table, which
// then waits for them (a full run pages on as the rows are drawn, and may never see a screen whole).
// Cold, the click to the table drawn with every row is also set beside the bare wire (BareWire, run
// in this process after each counted run of an app build): the same pages the app's pull asks for,
// over the same key ranges side by side with the same token, fetched with a bare
// QNetworkAccessManager (and apart with the curl program), plus a bare SQLite insert of their rows
// into a file of the store's schema and settings.
#include "AuthTestSupport.h"
#include "BareWire.h"
#include "BenchSupport.h"
#include "DrivenApp.h"
#include "XTestInput.h"
#include "model/BenchBackend.h"
#include "table/BareBoardPdf.h"
#include "table/BareTableModel.h"
#include "table/TableBenchData.h"
#include "Await.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/KeychainSecretStore.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"
#include "ui/ViewTrace.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QListView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <csignal>
#include <exception>
#include <future>
#include <sys/prctl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWarmPairs = 8;
constexpr int kColdPairs = 4;
constexpr int kPageMs = 25;
constexpr int kSwitchTraceMs = 8;
constexpr int kNotchesPerStep = 12;  // wheel notches a board step sends (about a screen)
constexpr int kBareRowHeight = 100;  // the table's row with a picture, until ours has shown its rows
constexpr int kCardWidth = 280;      // the bare board's card
const QSize kBox(142, 80);           // the table's picture box

int shotCount() {
  return qEnvironmentVariableIntValue("QV_BENCH_SHOTS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_SHOTS") : 5000;
}

tablebench::Shape readShape() {
  tablebench::Shape s{4, QSize(1280, 720), true};
  if (const QStringList size = qEnvironmentVariable("QV_BENCH_PICTURE").split(QLatin1Char('x')); size.size() == 2 && size[0].toInt() > 0)
    s.pictureSize = QSize(size[0].toInt(), size[1].toInt());
  if (qEnvironmentVariableIsSet("QV_BENCH_PICTURE_EVERY")) s.pictureEvery = qEnvironmentVariableIntValue("QV_BENCH_PICTURE_EVERY");
  if (const QStringList several = qEnvironmentVariable("QV_BENCH_SEVERAL").split(QLatin1Char(':')); several.size() == 2) {
    s.several = std::max(1, several[0].toInt());
    s.severalEvery = std::max(1, several[1].toInt());
  }
  s.pngEvery = qEnvironmentVariableIntValue("QV_BENCH_PNG_EVERY");
  s.detail = qEnvironmentVariableIntValue("QV_BENCH_DETAIL") == 1;
  return s;
}

const tablebench::Shape &shape() {
  static const tablebench::Shape s = readShape();
  return s;
}
const QSize kScreen(1440, 900);
const char *const kBusVariable = "QV_BENCH_PRIVATE_BUS";

using BenchBackend::setting;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

QString range(const std::vector<double> &v, const char *format = "%.0f") {
  if (v.empty()) return QStringLiteral("-");
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  return QString::asprintf(format, *low) + QLatin1Char('-') + QString::asprintf(format, *high);
}

// --- The bare program --------------------------------------------------------------------------

// A QTableView and a QListView that report their drawings through the same trace as the app.
class TracedTable final : public QTableView {
public:
  using QTableView::QTableView;

protected:
  void paintEvent(QPaintEvent *event) override {
    QTableView::paintEvent(event);
    ViewTrace::tableDrawn(viewport(), model() ? model()->rowCount() : 0,
                          verticalScrollBar()->value() >= verticalScrollBar()->maximum(),
                          verticalScrollBar()->maximum() + viewport()->height());
    if (!m_picturesShown && model() && everyPictureInViewDrawn()) {
      m_picturesShown = true;
      ViewTrace::done("pictures");
    }
  }

private:
  // True once some row in view has a picture and all of them are drawn.
  bool everyPictureInViewDrawn() const {
    const int first = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = model()->rowCount() - 1;
    bool any = false;
    for (int row = first; row <= last; ++row) {
      const QModelIndex at = model()->index(row, 0);
      if (!at.data(Qt::UserRole).toBool()) continue;
      any = true;
      if (!at.data(Qt::DecorationRole).isValid()) return false;
    }
    return any;
  }
  bool m_picturesShown = false;
};

class TracedList final : public QListView {
public:
  using QListView::QListView;

protected:
  void paintEvent(QPaintEvent *event) override {
    QListView::paintEvent(event);
    ViewTrace::boardDrawn(verticalScrollBar(), verticalScrollBar()->maximum() > 0 && verticalScrollBar()->value() >= verticalScrollBar()->maximum(),
                          verticalScrollBar()->maximum() + viewport()->height());
  }
  void updateGeometries() override {
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(20);  // a wheel notch moves as far as on the board
  }
};

// The board's cards: each shot's picture (the table's, kept) over its content.
class BareCards final : public QAbstractListModel {
public:
  explicit BareCards(QAbstractItemModel *table) : QAbstractListModel(table), m_table(table) {
    connect(table, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { emit dataChanged(index(from.row()), index(to.row())); });
  }
  int rowCount(const QModelIndex &) const override { return m_table->rowCount(); }
  QVariant data(const QModelIndex &at, int role) const override {
    if (role == Qt::DecorationRole) return m_table->index(at.row(), 0).data(Qt::DecorationRole);
    if (role == Qt::DisplayRole) return m_table->index(at.row(), 2).data(Qt::DisplayRole);
    return {};
  }

private:
  QAbstractItemModel *m_table;
};

// Ctrl and a key pressed anywhere in the program.
class KeyHook final : public QObject {
public:
  explicit KeyHook(std::function<void(int)> onKey) : m_onKey(std::move(onKey)) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_3 && key->key() != Qt::Key_P)) return false;
    m_onKey(key->key());
    return true;
  }

private:
  std::function<void(int)> m_onKey;
};

// The table, the board on Ctrl+3 and its PDF on Ctrl+P (into `exportDir`).
// `layout`: the table's viewport width and height, its row height, the board's viewport width and
// height and its card height (Layout::argument).
int showBare(const tablebench::Data &data, const QString &exportDir, const QString &layout) {
  const QStringList l = layout.split(QLatin1Char(','));
  const QSize tableView(l.value(0).toInt(), l.value(1).toInt()), boardView(l.value(3).toInt(), l.value(4).toInt());
  QWidget window;
  window.resize(kScreen);
  auto *table = new TracedTable(&window);
  auto *model = new tablebench::BareModel(data, kBox, table);
  table->setModel(model);
  table->setFrameShape(QFrame::NoFrame);
  table->verticalHeader()->setDefaultSectionSize(l.value(2).toInt());
  table->horizontalHeader()->resizeSection(0, kBox.width() + 24);
  auto *board = new TracedList(&window);
  board->setFrameShape(QFrame::NoFrame);
  board->setViewMode(QListView::IconMode);
  board->setResizeMode(QListView::Adjust);
  board->setUniformItemSizes(true);
  board->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  const int card = l.value(5).toInt();
  board->setIconSize(QSize(kCardWidth - 20, std::min((kCardWidth - 20) * 9 / 16, card - 30)));
  board->setGridSize(QSize(kCardWidth, card));
  board->setWordWrap(true);
  board->setModel(new BareCards(model));
  table->setGeometry(QRect(QPoint(0, 0), tableView));
  board->setGeometry(QRect(QPoint(0, 0), boardView));
  board->hide();
  window.show();
  table->setFocus();
  // Each view's viewport as large as ours.
  QCoreApplication::processEvents();
  table->resize(tableView + (table->size() - table->viewport()->size()));
  KeyHook keys([&](int key) {
    if (key == Qt::Key_3) {
      table->hide();
      board->show();
      board->resize(boardView + (board->size() - board->viewport()->size()));
      board->setFocus();
    } else if (key == Qt::Key_P) {
      tablebench::bareBoardPdf(data.rows, data.files, exportDir + QStringLiteral("/bare.pdf"), 3, 2, QSizeF(841.8, 595.2));
      ViewTrace::done("export");
    }
  });
  return QApplication::exec();
}

// Row `i`'s first picture, where the bench wrote it (none when the shot has no picture).
QString pictureFile(const QString &pictures, int i) {
  return tablebench::pictured(i, shape()) ? pictures + QLatin1Char('/') + tablebench::pictureName(i, 0, shape()) : QString();
}

// The texts from the app's own store file.
int bareWarm(const QString &storeFile, const QString &pictures, const QString &exportDir, const QString &layout) {
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  const char *sql = "SELECT shot_number, content, size, movement, focal_length, status, tags, duration_sec, dialogue "
                    "FROM shot ORDER BY sort_order";
  sqlite3_stmt *statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return 1;
  tablebench::Data data;
  data.headers = tablebench::bareHeaders();
  while (sqlite3_step(statement) == SQLITE_ROW) {
    QStringList row;
    for (int c = 0; c < data.headers.size(); ++c)
      row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
    data.files << pictureFile(pictures, int(data.rows.size()));
    data.rows << row;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return showBare(data, exportDir, layout);
}

// The texts in one answer of the gateway's shot listing.
int bareCold(const QString &projectID, const QString &pictures, const QString &exportDir, const QString &layout) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(setting("QV_BACKEND_URL") + QStringLiteral("/rest/v1/rpc/project_shots")));
  request.setRawHeader("apikey", setting("QV_BACKEND_ANON_KEY").toUtf8());
  request.setRawHeader("Authorization", "Bearer " + qgetenv("QV_BENCH_TOKEN"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply *reply = network.post(request, QJsonDocument(QJsonObject{{QStringLiteral("p_project_id"), projectID}}).toJson());
  QEventLoop wait;
  QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
  wait.exec();
  const QJsonArray rows = QJsonDocument::fromJson(reply->readAll()).array();
  reply->deleteLater();
  if (rows.isEmpty()) return 1;
  const char *const keys[] = {"shot_number", "content", "size", "movement", "focal_length", "status", "tags",
                              "duration_sec", "dialogue"};
  tablebench::Data data;
  data.headers = tablebench::bareHeaders();
  for (const QJsonValue &value : rows) {
    const QJsonObject row = value.toObject();
    QStringList cells;
    for (const char *key : keys) {
      const QJsonValue field = row.value(QLatin1String(key));
      cells << (field.isArray()    ? field.toVariant().toStringList().join(QLatin1Char(' '))
                : field.isDouble() ? QString::number(field.toDouble())
                                   : field.toString());
    }
    data.files << pictureFile(pictures, int(data.rows.size()));
    data.rows << cells;
  }
  return showBare(data, exportDir, layout);
}

// --- One run -----------------------------------------------------------------------------------

bool g_wrap = false;  // QV_BENCH_WRAP applies (the warm runs, and the cold ones with QV_BENCH_WRAP_COLD)

// How ours laid the views out, from its last run: the bare views take the same viewports, a row of
// the table's mean height and cards whose rows add up to the board's height, so that a step
// repaints as many rows on both sides.
struct Layout {
  QSize table{1094, 685};
  int tableContent = 0;
  QSize board{1094, 749};
  int boardContent = 0;
  QString argument(int shots) const {
    const int row = tableContent > 0 ? std::max(20, tableContent / shots) : kBareRowHeight;
    const int columns = std::max(1, board.width() / kCardWidth);
    const int card = boardContent > 0 ? std::max(60, int(double(boardContent) * columns / shots)) : 230;
    return QStringLiteral("%1,%2,%3,%4,%5,%6").arg(table.width()).arg(table.height()).arg(row).arg(board.width()).arg(board.height()).arg(card);
  }
};
Layout g_layout;

// Processes this bench started that must not outlive it, for the exit paths and signals.


// What a view's paging showed: event-loop turns over 16 ms (by wall time, and apart by CPU), the
// worst by wall time, the steps sent and how long it took.
struct Paging {
  int wallTurns = 0;
  int cpuTurns = 0;
  double worstMs = 0;
  int steps = 0;
  double ms = 0;
};

struct Run {
  double cardMs = 0;   // ours: the first project card painted
  double tableMs = 0;  // the table drawn with every row
  double picturesMs = 0;  // every picture of the rows in the table's view drawn
  Paging table, board;
  // The switch to the board: its longest turn from Ctrl+3 until the board first drew (by wall
  // time and by CPU; 0 when none passed kSwitchTraceMs).
  double switchWall = 0, switchCpu = 0;
  double exportMs = 0;                                  // Ctrl+P to the file written
  double peakTable = 0, peakBoard = 0, peakExport = 0;  // VmHWM after each, MiB
  double exportOwnPeak = 0;                             // VmHWM of the export alone, MiB
  double afterExport = 0;                               // VmRSS 1.5 s after the export, MiB
  double load = 0;                                      // the load average as the run began
  bool ok = false;
};

// Sets the process's peak resident memory back to what is resident now.
void resetPeak(qint64 pid) {
  QFile refs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The steps of a run, in order.
// (awaitPictures: QV_BENCH_UPTO=table, the table drawn with every row, its pictures in view not yet.)
enum class Step { start, table, toBoard, board, toExport, exportClick, dialog, exporting, awaitPictures, done };

// `label` begins the run's line ("run", or "settling run" for one not counted).
Run drive(XTestInput &x, const QString &program, const QStringList &arguments, const QProcessEnvironment &env, bool ours,
          const char *label = "run") {
  QProcess child;
  child.setProcessEnvironment(env);
  // A group of its own: the run ends once all it started has exited.
  child.setChildProcessModifier([] { ::setpgid(0, 0); });
  QElapsedTimer clock;
  clock.start();
  // QV_BENCH_WRAP: a command put before ours (a profiler, a debugger), split at spaces.
  const QStringList wrap = qEnvironmentVariable("QV_BENCH_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (ours && g_wrap && !wrap.isEmpty())
    child.start(wrap.first(), wrap.mid(1) + QStringList{program} + arguments);
  else
    child.start(program, arguments);
  g_drivenPid = pid_t(child.processId());
  const bool upToTable = qEnvironmentVariable("QV_BENCH_UPTO") == QLatin1String("table");
  const bool upToPaging = qEnvironmentVariable("QV_BENCH_UPTO") == QLatin1String("paging");
  const bool trace = qEnvironmentVariableIsSet("QV_BENCH_TRACE");
  const int shots = shotCount();
  Run out;
  out.load = loadAverage();
  QByteArray pending;
  QPoint center;
  QPoint exportButton;
  int tableLeft = 0;
  Step step = Step::start;
  double stepStarted = 0;
  double lastSent = 0;
  double wait = 0;  // ours: when the next click or key of the export is due
  double exportAsked = 0;
  double boardDrawnAt = 0;
  auto paging = [&]() -> Paging * { return step == Step::table ? &out.table : step == Step::board ? &out.board : nullptr; };
  const qint64 limit = 300000LL * std::max(1, shots / 5000);  // a run's time limit
  while (clock.elapsed() < limit && child.state() != QProcess::NotRunning && step != Step::done) {
    child.waitForReadyRead(2);
    if (const QByteArray text = child.readAllStandardOutput(); !text.isEmpty() && trace) std::fprintf(stderr, "%s", text.constData());
    pending += child.readAllStandardError();
    const double now = clock.nsecsElapsed() / 1e6;
    qsizetype newline;
    while ((newline = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(newline);
      pending.remove(0, newline + 1);
      if (!line.startsWith("qv-trace ")) {
        if (trace) std::fprintf(stderr, "  | %s\n", line.constData());
        continue;
      }
      const QList<QByteArray> f = line.split(' ');
      const QByteArray what = f.value(1);
      if (trace && what != "turn") std::fprintf(stderr, "  %s at %.0f ms\n", line.constData() + 9, now);
      if (what == "card" && ours && out.cardMs == 0) {
        out.cardMs = now;
        x.click(QPoint(f.value(2).toInt(), f.value(3).toInt()));
      } else if (what == "table" && step == Step::start) {
        center = QPoint(f.value(3).toInt() + f.value(5).toInt() / 2, f.value(4).toInt() + f.value(6).toInt() / 2);
        if (ours) {
          g_layout.table = QSize(f.value(5).toInt(), f.value(6).toInt());
          tableLeft = f.value(3).toInt();
        }
        if (f.value(2).toInt() >= shots) {
          out.tableMs = now;
          x.move(center);
          step = !upToTable ? Step::table : out.picturesMs > 0 || shape().pictureEvery == 0 ? Step::done : Step::awaitPictures;
          stepStarted = now;
        }
      } else if (what == "turn") {
        const double cpu = f.value(2).toDouble(), wall = f.value(3).toDouble();
        // A turn that began before the board's first drawing was read is the switch's.
        if (step == Step::toBoard || (step == Step::board && now - wall <= boardDrawnAt)) {
          out.switchWall = std::max(out.switchWall, wall);
          out.switchCpu = std::max(out.switchCpu, cpu);
        }
        if (Paging *p = paging()) {
          if (wall > 16) ++p->wallTurns;
          if (cpu > 16) ++p->cpuTurns;
          p->worstMs = std::max(p->worstMs, wall);
        }
        // The monotonic clock's reading (as perf -k CLOCK_MONOTONIC stamps its samples) when the turn was read.
        if (trace)
          std::fprintf(stderr, "  turn of %.0f ms (%.0f ms CPU) at %.0f ms (monotonic %.3f s)\n", wall, cpu, now,
                       (clock.msecsSinceReference() + now) / 1e3);
      } else if (what == "bottom" && step == Step::table) {
        if (ours) g_layout.tableContent = f.value(2).toInt();
        out.table.ms = now - stepStarted;
        out.peakTable = statusMiB(child.processId(), "VmHWM:");
        if (upToPaging) {
          step = Step::done;
          continue;
        }
        step = Step::toBoard;
        x.key(0x33, true);  // Ctrl+3
        stepStarted = now;
      } else if (what == "board" && (step == Step::toBoard || step == Step::board)) {
        if (step == Step::toBoard) boardDrawnAt = now;
        step = Step::board;
        if (ours) g_layout.board = QSize(f.value(2).toInt() - tableLeft, f.value(5).toInt());
      } else if (what == "board-bottom" && step == Step::board) {
        if (ours) g_layout.boardContent = f.value(2).toInt();
        out.board.ms = now - stepStarted;
        out.peakBoard = statusMiB(child.processId(), "VmHWM:");
        resetPeak(child.processId());
        step = Step::toExport;
        exportAsked = now;
        // The pointer off the cards first: a card's hover card would come up over the sheet.
        x.move(QPoint(1, 1));
        x.key(0x70, true);  // Ctrl+P
      } else if (what == "point" && f.value(2) == "export" && ours && step == Step::toExport) {
        exportButton = QPoint(f.value(3).toInt(), f.value(4).toInt());
        wait = now + 400;  // the sheet in place
      } else if (what == "done" && f.value(2) == "pictures" && out.picturesMs == 0) {
        out.picturesMs = now;
        if (step == Step::awaitPictures) step = Step::done;
      } else if (what == "done" && f.value(2) == "dialog" && step == Step::exportClick) {
        step = Step::dialog;
        wait = now + 400;  // the dialog shown
      } else if (what == "done" && f.value(2) == "export" && (step == Step::exporting || (!ours && step == Step::toExport))) {
        out.exportMs = now - exportAsked;
        out.exportOwnPeak = statusMiB(child.processId(), "VmHWM:");
        out.peakExport = std::max(out.peakBoard, out.exportOwnPeak);
        step = Step::done;
      }
    }
    if (step == Step::awaitPictures && now - out.tableMs > 30000) {
      std::fprintf(stderr, "  the pictures in view of %s were not all drawn within 30 s of the rows\n", ours ? "ours" : "bare");
      step = Step::done;
    }
    if (step == Step::table && now - lastSent >= kPageMs) {
      lastSent = now;
      ++out.table.steps;
      x.pageDown();
    } else if (step == Step::board && now - lastSent >= kPageMs) {
      lastSent = now;
      ++out.board.steps;
      x.wheelDown(kNotchesPerStep);
    } else if (step == Step::toExport && ours && wait > 0 && now >= wait) {
      x.click(exportButton);
      step = Step::exportClick;
      wait = 0;
    } else if (step == Step::dialog && now >= wait) {
      x.key(0xff0d);  // Return: the suggested file in the documents folder
      step = Step::exporting;
    }
  }
  out.ok = step == Step::done;
  if (out.ok && !upToTable && !upToPaging) {
    QThread::msleep(1500);
    out.afterExport = statusMiB(child.processId(), "VmRSS:");
    // QV_BENCH_PROBE: a shell command run on the program at rest after the export (QV_BENCH_PID
    // names it), such as a look at its mappings or a debugger's reading of its heap.
    if (const QString probe = qEnvironmentVariable("QV_BENCH_PROBE"); !probe.isEmpty()) {
      QProcess look;
      QProcessEnvironment lookEnv = QProcessEnvironment::systemEnvironment();
      lookEnv.insert(QStringLiteral("QV_BENCH_PID"), QString::number(child.processId()));
      look.setProcessEnvironment(lookEnv);
      look.setProcessChannelMode(QProcess::MergedChannels);
      look.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), probe});
      look.waitForFinished(60000);
      std::fprintf(stderr, "  probe of %s:\n%s", ours ? "ours" : "bare", look.readAll().constData());
    }
  } else if (!out.ok) {
    std::fprintf(stderr, "  a run of %s stopped at step %d\n", ours ? "ours" : "bare", int(step));
  }
  endDriven(child, 10000);
  std::printf("  %s of %s: %s, table drawn with every row at %.0f ms (first card %.0f, pictures in view %.0f), load %.1f\n", label,
              ours ? "ours" : "bare", out.ok ? "ended" : "stopped", out.tableMs, out.cardMs, out.picturesMs, out.load);
  std::fflush(stdout);
  return out;
}

// --- Preparation -------------------------------------------------------------------------------

// An access token of a session of its own, for the bare side's read.
QByteArray accessToken(const Account &account) {
  authtest::Client c = authtest::makeClient();
  return await(c.client->signInWithPassword(account.email, account.password)).accessToken.toUtf8();
}

QString storeFileUnder(const QString &dataHome) {
  QDirIterator it(dataHome, {QStringLiteral("*.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QProcessEnvironment environmentFor(const QString &dir) {
  QProcessEnvironment env = drivenEnvironment(dir);
  // Turns over 8 ms traced (the counts below take those over 16 ms): the switch's shorter turn shows.
  env.insert(QStringLiteral("QV_TRACE_TURN_MS"), QString::number(kSwitchTraceMs));
  return env;
}

struct Side {
  std::vector<double> click;  // ours: the card's click to the table drawn with every row
  std::vector<double> card, table, pictures, picturesFromClick, tableWall, tableCpu, tableWorst, tableSteps, tablePaged, boardWall, boardCpu, boardWorst,
      boardSteps, boardPaged, switchWall, switchCpu, exportMs, peakTable, peakBoard, peakExport, exportOwnPeak, afterExport, load;
  int failed = 0;
  void add(const Run &r) {
    if (!r.ok) {
      ++failed;
      return;
    }
    card.push_back(r.cardMs);
    table.push_back(r.tableMs);
    if (r.cardMs > 0) click.push_back(r.tableMs - r.cardMs);
    // Paging starts as the rows are drawn: a full run may move on before the first screen's pictures are in.
    if (r.picturesMs > 0) {
      pictures.push_back(r.picturesMs);
      picturesFromClick.push_back(r.picturesMs - r.cardMs);
    }
    for (const auto &[p, wall, cpu, worst, steps, paged] :
         {std::tie(r.table, tableWall, tableCpu, tableWorst, tableSteps, tablePaged),
          std::tie(r.board, boardWall, boardCpu, boardWorst, boardSteps, boardPaged)}) {
      wall.push_back(p.wallTurns);
      cpu.push_back(p.cpuTurns);
      worst.push_back(p.worstMs);
      steps.push_back(p.steps);
      paged.push_back(p.ms);
    }
    switchWall.push_back(r.switchWall);
    switchCpu.push_back(r.switchCpu);
    exportMs.push_back(r.exportMs);
    peakTable.push_back(r.peakTable);
    peakBoard.push_back(r.peakBoard);
    peakExport.push_back(r.peakExport);
    exportOwnPeak.push_back(r.exportOwnPeak);
    afterExport.push_back(r.afterExport);
    load.push_back(r.load);
  }
};

QString figure(const std::vector<double> &v, const char *unit = "") {
  return QString::asprintf("%.0f%s (%s)", median(v), unit, qPrintable(range(v)));
}

void report(const char *what, const Side &ours, const Side &bare, double aim) {
  const double o = median(ours.table), b = median(bare.table);
  std::vector<double> load = ours.load;
  load.insert(load.end(), bare.load.begin(), bare.load.end());
  std::printf("%s, %d shots, %zu runs each (medians, ranges), load %s:\n", what, shotCount(), ours.table.size(),
              qPrintable(range(load, "%.1f")));
  std::printf("  start to table drawn with every row: ours %s (first card %s), bare %s, ratio %.2f (aim %.1f)\n",
              qPrintable(figure(ours.table, " ms")), qPrintable(figure(ours.card, " ms")), qPrintable(figure(bare.table, " ms")),
              b > 0 ? o / b : 0, aim);
  std::printf("  start to every picture in the table's view drawn: ours %s (from the click %s), bare %s\n",
              qPrintable(figure(ours.pictures, " ms")), qPrintable(figure(ours.picturesFromClick, " ms")),
              qPrintable(figure(bare.pictures, " ms")));
  if (qEnvironmentVariable("QV_BENCH_UPTO") == QLatin1String("table")) {
    std::fflush(stdout);
    return;
  }
  const auto turns = [](const char *view, const Side &ours, const Side &bare, bool table) {
    const Side *s[] = {&ours, &bare};
    std::printf("  %s: turns over 16 ms by wall time ours %s, bare %s (aim 0); of GUI-thread CPU ours %s, bare %s; worst turn ours %s, "
                "bare %s; steps ours %s, bare %s; took ours %s, bare %s\n",
                view, qPrintable(figure(table ? s[0]->tableWall : s[0]->boardWall)), qPrintable(figure(table ? s[1]->tableWall : s[1]->boardWall)),
                qPrintable(figure(table ? s[0]->tableCpu : s[0]->boardCpu)), qPrintable(figure(table ? s[1]->tableCpu : s[1]->boardCpu)),
                qPrintable(figure(table ? s[0]->tableWorst : s[0]->boardWorst, " ms")),
                qPrintable(figure(table ? s[1]->tableWorst : s[1]->boardWorst, " ms")),
                qPrintable(figure(table ? s[0]->tableSteps : s[0]->boardSteps)), qPrintable(figure(table ? s[1]->tableSteps : s[1]->boardSteps)),
                qPrintable(figure(table ? s[0]->tablePaged : s[0]->boardPaged, " ms")),
                qPrintable(figure(table ? s[1]->tablePaged : s[1]->boardPaged, " ms")));
  };
  turns("paging the table to the last row", ours, bare, true);
  if (qEnvironmentVariable("QV_BENCH_UPTO") == QLatin1String("paging")) {
    std::printf("  peak resident memory after the table's last row: ours %s, bare %s\n", qPrintable(figure(ours.peakTable, " MiB")),
                qPrintable(figure(bare.peakTable, " MiB")));
    std::fflush(stdout);
    return;
  }
  turns("scrolling the board to its end", ours, bare, false);
  std::printf("  the switch to the board (Ctrl+3 to its first drawing), longest turn over 8 ms (0: none): by wall time ours %s, "
              "bare %s; of GUI-thread CPU ours %s, bare %s\n",
              qPrintable(figure(ours.switchWall, " ms")), qPrintable(figure(bare.switchWall, " ms")),
              qPrintable(figure(ours.switchCpu, " ms")), qPrintable(figure(bare.switchCpu, " ms")));
  std::printf("  board PDF export took: ours %s, bare %s\n", qPrintable(figure(ours.exportMs, " ms")), qPrintable(figure(bare.exportMs, " ms")));
  const auto memory = [](const char *after, const std::vector<double> &o, const std::vector<double> &b) {
    std::printf("  %s: ours %s, bare %s, bare + %.0f MiB (aim + 64)\n", after, qPrintable(figure(o, " MiB")), qPrintable(figure(b, " MiB")),
                median(o) - median(b));
  };
  memory("peak resident memory after the table's last row", ours.peakTable, bare.peakTable);
  memory("peak resident memory after the board's end", ours.peakBoard, bare.peakBoard);
  memory("peak resident memory after the export", ours.peakExport, bare.peakExport);
  memory("peak resident memory of the export alone (from the board's end)", ours.exportOwnPeak, bare.exportOwnPeak);
  memory("resident memory 1.5 s after the export", ours.afterExport, bare.afterExport);
  if (ours.failed || bare.failed) std::printf("  failed runs: ours %d, bare %d\n", ours.failed, bare.failed);
  std::fflush(stdout);
}


// The bare wire's runs (BareWire: the pull's pages over bare HTTP, their rows into a file of the
// store's schema with bare SQLite), in this process between the app's runs: the pages fetched with
// QNetworkAccessManager and, apart, with the curl program.
struct Wire {
  std::vector<double> transfer, curl, insert, total, curlTotal;
  int requests = 0;
  qint64 bytes = 0;
  qsizetype rows = 0;
  void add(const BareWire::Figures &f, double curlMs, double load) {
    transfer.push_back(f.transferMs);
    curl.push_back(curlMs);
    insert.push_back(f.insertMs);
    total.push_back(f.transferMs + f.insertMs);
    curlTotal.push_back(curlMs + f.insertMs);
    requests = f.requests;
    bytes = f.bytes;
    rows = f.rows;
    std::printf("  run of the bare wire: transfer %.0f ms (%d requests, %.0f KiB; with curl %.0f ms), insert %.0f ms (%lld rows), load %.1f\n",
                f.transferMs, f.requests, f.bytes / 1024.0, curlMs, f.insertMs, qlonglong(f.rows), load);
    std::fflush(stdout);
  }
};

// The click to all rows drawn beside the bare wire of the same pages (aim: at most 1.5 times).
void reportWire(const Side &ours, const Side *before, const Wire &wire) {
  const auto ratio = [](const Side &s, const std::vector<double> &bare) { return median(bare) > 0 ? median(s.click) / median(bare) : 0; };
  std::printf("  click to table drawn with every row: ours %s", qPrintable(figure(ours.click, " ms")));
  if (before) std::printf(", the QV_BENCH_BEFORE build %s", qPrintable(figure(before->click, " ms")));
  std::printf("\n  the bare wire of the same %d requests (%.0f KiB, %lld rows): transfer %s (with curl %s) + insert %s = %s (with curl %s)\n",
              wire.requests, wire.bytes / 1024.0, qlonglong(wire.rows), qPrintable(figure(wire.transfer, " ms")),
              qPrintable(figure(wire.curl, " ms")), qPrintable(figure(wire.insert, " ms")), qPrintable(figure(wire.total, " ms")),
              qPrintable(figure(wire.curlTotal, " ms")));
  std::printf("  click to all rows over the bare wire: ours %.2f (over curl's %.2f)", ratio(ours, wire.total), ratio(ours, wire.curlTotal));
  if (before) std::printf(", before %.2f (%.2f)", ratio(*before, wire.total), ratio(*before, wire.curlTotal));
  std::printf(" (aim 1.5)\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  if (qgetenv("DISPLAY").isEmpty()) return reexec({"xvfb-run", "-a", "-s", "-screen 0 1440x900x24"}, argc, argv);
  if (!qEnvironmentVariableIsSet(kBusVariable)) {
    qputenv(kBusVariable, "1");
    return reexec({"dbus-run-session", "--"}, argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (argc >= 6) {
    QApplication app(argc, argv);
    const QString role = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]), pictures = QString::fromLocal8Bit(argv[3]),
                  exportDir = QString::fromLocal8Bit(argv[4]), layout = QString::fromLocal8Bit(argv[5]);
    if (role == QLatin1String("bare-warm")) return bareWarm(source, pictures, exportDir, layout);
    if (role == QLatin1String("bare-cold")) return bareCold(source, pictures, exportDir, layout);
    return 2;
  }

  QApplication app(argc, argv);
  QTemporaryDir home;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, onSignal);
  QProcess keyring;
  startKeyring(keyring, home.path());
  XTestInput x;
  if (!x.open()) {
    std::fprintf(stderr, "no X test extension\n");
    stopKeyring(keyring);
    return 1;
  }
  QElapsedTimer seeding;
  seeding.start();
  const QString pictures = home.path() + QStringLiteral("/pictures");
  const std::optional<Account> account = prepare("open-bench", shotCount(), shape(), pictures);
  if (!account) {
    stopKeyring(keyring);
    return 1;
  }
  const AccountRemoval removal(*account);
  std::printf("seeded %d shots (a picture on every %d-th, %dx%d, %d on every %d-th of those, PNGs on every %d-th, %s; %d pictures, "
              "%.0f MiB) through the app's push in %.1f s\n",
              shotCount(), shape().pictureEvery, shape().pictureSize.width(), shape().pictureSize.height(), shape().several,
              shape().severalEvery, shape().pngEvery, shape().detail ? "photo-like" : "smooth", g_pictureCount, g_pictureBytes / 1048576.0,
              seeding.elapsed() / 1000.0);
  std::fflush(stdout);
  // QV_BENCH_APP: another binary of ours (a build linked elsewhere) as ours.
  const QString app_ = qEnvironmentVariableIsSet("QV_BENCH_APP") ? qEnvironmentVariable("QV_BENCH_APP")
                                                                 : BuildPaths::binaryDir() + QStringLiteral("/src/app/quorvane");
  const QString self = QCoreApplication::applicationFilePath();
  const QStringList appArguments{QStringLiteral("--library")};

  // Cold: a fresh data folder each run.
  const QString bareDir = home.path() + QStringLiteral("/bare");
  QProcessEnvironment bareCold = environmentFor(bareDir);
  const QString bareExports = documentsOf(bareDir);
  const QByteArray token = accessToken(*account);
  bareCold.insert(QStringLiteral("QV_BENCH_TOKEN"), QString::fromUtf8(token));
  // The bare wire runs after each counted cold run of an app build, on the server they left.
  QNetworkAccessManager wireNetwork;
  Wire wire;
  const auto wireRun = [&] {
    const double load = loadAverage();
    const BareWire::Figures figures = BareWire::run(wireNetwork, account->projectID.toUpper(), token, home.path() + QStringLiteral("/wire.sqlite"));
    QTemporaryDir answers;
    QElapsedTimer curl;
    curl.start();
    const BareWire::Answers fetched = BareWire::fetchWithCurl(account->projectID.toUpper(), token, answers.path());
    const double curlMs = curl.nsecsElapsed() / 1e6;
    if (fetched.bytes != figures.bytes) std::fprintf(stderr, "  curl read %lld bytes, the bare wire %lld\n", fetched.bytes, figures.bytes);
    wire.add(figures, curlMs, load);
    syncFileSystemOf(home.path());
  };
  // QV_BENCH_BEFORE: another build of ours (an older binary) as a third side, cold and warm, in
  // turn with the other two, so a change is measured against its base in the same period.
  const QString before = qEnvironmentVariable("QV_BENCH_BEFORE");
  const int sides = before.isEmpty() ? 2 : 3;
  Side coldOurs, coldBare, coldBefore;
  int fresh = 0;
  const QString kinds = qEnvironmentVariable("QV_BENCH_KINDS");
  g_wrap = qEnvironmentVariableIntValue("QV_BENCH_WRAP_COLD") == 1;
  const int coldPairs = kinds == QLatin1String("warm") ? 0
                        : qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS")
                                                                      : kColdPairs;
  // Side 0 ours, 1 bare, 2 the QV_BENCH_BEFORE build.
  const auto coldRun = [&](int side, const char *label) {
    Run run;
    if (side == 1) {
      run = drive(x, self, {QStringLiteral("bare-cold"), account->projectID, pictures, bareExports, g_layout.argument(shotCount())},
                  bareCold, false, label);
    } else {
      const QString dir = home.path() + QStringLiteral("/cold-%1").arg(++fresh);
      run = drive(x, side == 0 ? app_ : before, appArguments, environmentFor(dir), true, label);
      QDir(dir).removeRecursively();
    }
    syncFileSystemOf(home.path());
    return run;
  };
  // Each app run follows a bare one (an app's cold start after another app's is slower, above):
  // with QV_BENCH_BEFORE, rounds of ours, bare, before, bare and of before, bare, ours, bare in
  // turn, the first bare run of each counted.
  if (coldPairs > 0)
    for (int side : sides == 2 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2, 1}) coldRun(side, "settling run");
  for (int pair = 0; pair < coldPairs; ++pair) {
    const int first = sides == 3 && pair % 2 == 1 ? 2 : 0;
    (first == 0 ? coldOurs : coldBefore).add(coldRun(first, "run"));
    wireRun();
    coldBare.add(coldRun(1, "run"));
    if (sides == 2) continue;
    (first == 0 ? coldBefore : coldOurs).add(coldRun(2 - first, "run"));
    wireRun();
    coldRun(1, "settling run");
  }
  if (coldPairs > 0) report("cold start (empty local store, signed in)", coldOurs, coldBare, 2.0);
  if (coldPairs > 0 && !before.isEmpty()) report("cold start, the QV_BENCH_BEFORE build as ours", coldBefore, coldBare, 2.0);
  if (coldPairs > 0) reportWire(coldOurs, before.isEmpty() ? nullptr : &coldBefore, wire);
  if (kinds == QLatin1String("cold")) {
    stopKeyring(keyring);
    return 0;
  }

  // Warm: one data folder, filled by a first run that is not counted.
  const QString warmDir = home.path() + QStringLiteral("/warm");
  const QProcessEnvironment warmEnv = environmentFor(warmDir);
  // Each run's export to a documents folder of no files (the dialog would ask to replace one).
  const auto warmRun = [&](const QString &program, const QStringList &arguments, bool ours, const char *label = "run") {
    const Run run = drive(x, program, arguments, warmEnv, ours, label);
    QDir(documentsOf(warmDir)).removeRecursively();
    QDir().mkpath(documentsOf(warmDir));
    syncFileSystemOf(home.path());
    return run;
  };
  warmRun(app_, appArguments, true);
  const QString store = storeFileUnder(warmDir + QStringLiteral("/XDG_DATA_HOME"));
  if (store.isEmpty()) {
    std::fprintf(stderr, "the app left no store\n");
    stopKeyring(keyring);
    return 1;
  }
  Side warmOurs, warmBare, warmBefore;
  g_wrap = true;
  const int warmPairs = qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : kWarmPairs;
  const auto warmSide = [&](int side, const char *label) {
    if (side == 0) return warmRun(app_, appArguments, true, label);
    if (side == 1)
      return warmRun(self, {QStringLiteral("bare-warm"), store, pictures, bareExports, g_layout.argument(shotCount())}, false, label);
    return warmRun(before, appArguments, true, label);
  };
  if (warmPairs > 0)
    for (int side : settlingOrder(sides)) warmSide(side, "settling run");
  for (int side : balancedOrder(sides, warmPairs)) (side == 0 ? warmOurs : side == 1 ? warmBare : warmBefore).add(warmSide(side, "run"));
  report("warm start (the store holds the project)", warmOurs, warmBare, 1.5);
  if (!before.isEmpty()) report("warm start, the QV_BENCH_BEFORE build as ours", warmBefore, warmBare, 1.5);
  stopKeyring(keyring);
  return 0;
}
