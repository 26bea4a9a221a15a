// Memory over a working session: the real binary, signed in through the Secret Service (a private
// D-Bus session and gnome-keyring, as bench/app's open bench), opens a project as users have them
// (QV_BENCH_SHOTS shots, 5,000 by default; a 1280 x 720 picture on every fourth; Chinese, English
// and markdown texts of varied length) from an empty data folder and is driven by X test input
// through QV_BENCH_ROUNDS rounds (5) of what a user does: page the table to its last row and back,
// switch to the board (Ctrl+3) and scroll it to its end and back, open the script (Ctrl+1), back
// in the table (Ctrl+2) edit a shot's text and undo it, search in the command palette (Ctrl+K),
// and export the board PDF (Ctrl+P, the sheet's button, the file dialog's Return). Resident
// memory (VmRSS) is read after each view, and after each round, 2 s idle, with the heap's figures
// (mallinfo2, read in the program by bench/app's heap probe, preloaded); after the last round the
// heap is trimmed (malloc_trim) and read again, which parts what is kept by live objects from
// what the allocator holds free. A flat series is the aim. QV_BENCH_TRACE=1 passes on what the
// program prints; QV_BENCH_WRAP="<command>" runs the program under a profiler (heaptrack; the
// heap's figures then read 0); QV_BENCH_APP=<binary> drives another build of ours.
// Needs the stand-in (scripts/backend up), Xvfb, dbus-run-session and gnome-keyring-daemon.
#include "AuthTestSupport.h"
#include "BenchSupport.h"
#include "DrivenApp.h"
#include "XTestInput.h"
#include "model/BenchBackend.h"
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

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStepMs = 25;          // a page key or a burst of wheel notches every 25 ms
constexpr int kNotchesPerStep = 12;  // about a screen of the board
constexpr int kIdleMs = 2000;        // the rest before a round's reading

int shotCount() { return qEnvironmentVariableIntValue("QV_BENCH_SHOTS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_SHOTS") : 5000; }
int roundCount() { return qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_ROUNDS") : 5; }

const tablebench::Shape &shape() {
  static const tablebench::Shape s{4, QSize(1280, 720), true};
  return s;
}

// --- The project ---------------------------------------------------------------------------------

// --- The session ---------------------------------------------------------------------------------

// The driven program: its trace lines as they come, read while waiting.
class Driven {
public:
  Driven(QProcess &child, int fifo) : m_child(child), m_fifo(fifo) {}

  // Reads the program's output for `ms`, or until `until` holds; false when the program ended or
  // the time ran out with `until` unmet.
  bool pump(int ms, const std::function<bool()> &until = {}, const std::function<void()> &each = {}) {
    QElapsedTimer clock;
    clock.start();
    double lastStep = -kStepMs;
    while (clock.elapsed() < ms) {
      if (m_child.state() == QProcess::NotRunning) return false;
      m_child.waitForReadyRead(2);
      if (const QByteArray out = m_child.readAllStandardOutput(); !out.isEmpty() && m_trace) std::fprintf(stderr, "%s", out.constData());
      m_pending += m_child.readAllStandardError();
      for (qsizetype n; (n = m_pending.indexOf('\n')) >= 0;) {
        read(m_pending.left(n));
        m_pending.remove(0, n + 1);
      }
      if (until && until()) return true;
      if (each && clock.elapsed() - lastStep >= kStepMs) {
        lastStep = double(clock.elapsed());
        each();
      }
    }
    return !until;
  }

  // The heap's figures in MiB: in use, mmapped, free in the arenas (after a trim when `trim`).
  std::vector<double> heap(bool trim = false) {
    m_heap.clear();
    const char request = trim ? 't' : 'm';
    if (::write(m_fifo, &request, 1) != 1) return {0, 0, 0};
    pump(m_wrapped ? 1000 : 10000, [this] { return !m_heap.empty(); });
    return m_heap.empty() ? std::vector<double>{0, 0, 0} : m_heap;
  }

  QPoint card, tableCenter, exportButton;
  int tableRows = 0;
  bool tableBottom = false, boardBottom = false, dialog = false, exported = false;

private:
  void read(const QByteArray &line) {
    const QList<QByteArray> f = line.split(' ');
    if (f.value(0) == "qv-heap") {
      m_heap = {f.value(1).toDouble() / 1024, f.value(2).toDouble() / 1024, f.value(3).toDouble() / 1024};
      return;
    }
    if (f.value(0) != "qv-trace") {
      if (m_trace) std::fprintf(stderr, "  | %s\n", line.constData());
      return;
    }
    const QByteArray what = f.value(1);
    if (m_trace && what != "turn") std::fprintf(stderr, "  %s\n", line.constData() + 9);
    if (what == "card" && card.isNull()) card = QPoint(f.value(2).toInt(), f.value(3).toInt());
    else if (what == "table") {
      tableRows = f.value(2).toInt();
      tableCenter = QPoint(f.value(3).toInt() + f.value(5).toInt() / 2, f.value(4).toInt() + f.value(6).toInt() / 2);
    } else if (what == "bottom") tableBottom = true;
    else if (what == "board-bottom") boardBottom = true;
    else if (what == "point" && f.value(2) == "export") exportButton = QPoint(f.value(3).toInt(), f.value(4).toInt());
    else if (what == "done" && f.value(2) == "dialog") dialog = true;
    else if (what == "done" && f.value(2) == "export") exported = true;
  }

  QProcess &m_child;
  int m_fifo;
  QByteArray m_pending;
  std::vector<double> m_heap;
  const bool m_trace = qEnvironmentVariableIsSet("QV_BENCH_TRACE");
  const bool m_wrapped = qEnvironmentVariableIsSet("QV_BENCH_WRAP");  // a profiler's preload in place of the probe
};

QProcessEnvironment environmentFor(const QString &dir, const QString &fifo) {
  QProcessEnvironment env = drivenEnvironment(dir);
  env.insert(QStringLiteral("LD_PRELOAD"), BuildPaths::binaryDir() + QStringLiteral("/bench/app/libqv_heap_probe.so"));
  env.insert(QStringLiteral("QV_HEAP_PROBE_FIFO"), fifo);
  return env;
}

int session(XTestInput &x, const QString &dir) {
  QDir().mkpath(dir);
  const QString fifo = dir + QStringLiteral("/heap-probe");
  if (::mkfifo(fifo.toLocal8Bit().constData(), 0600) != 0) benchFailed(QStringLiteral("could not make the probe's FIFO"));
  QProcess child;
  child.setProcessEnvironment(environmentFor(dir, fifo));
  child.setChildProcessModifier([] { ::setpgid(0, 0); });
  const QStringList wrap = qEnvironmentVariable("QV_BENCH_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString app = qEnvironmentVariableIsSet("QV_BENCH_APP") ? qEnvironmentVariable("QV_BENCH_APP")
                                                                 : BuildPaths::binaryDir() + QStringLiteral("/src/app/quorvane");
  const QStringList arguments{QStringLiteral("--library")};
  if (wrap.isEmpty()) child.start(app, arguments);
  else child.start(wrap.first(), wrap.mid(1) + QStringList{app} + arguments);
  g_drivenPid = pid_t(child.processId());
  // Read and write: opening does not wait for the probe, nor does the FIFO end when it closes.
  const int fd = ::open(fifo.toLocal8Bit().constData(), O_RDWR);
  Driven d(child, fd);
  const qint64 pid = child.processId();
  // Under a wrapper the program is one of its descendants, known by its name.
  const QString name = QFileInfo(app).fileName().left(15);
  const std::function<qint64(qint64)> named = [&](qint64 at) -> qint64 {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(at));
    if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll().trimmed()) == name) return at;
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(at));
    if (children.open(QIODevice::ReadOnly))
      for (const QByteArray &child : children.readAll().trimmed().split(' '))
        if (const qint64 found = child.isEmpty() ? 0 : named(child.toLongLong())) return found;
    return 0;
  };
  const auto pid_ = [&] { return wrap.isEmpty() ? pid : std::max<qint64>(named(pid), 0); };
  int code = 0;
  const auto step = [&](bool ok, const char *what) {
    if (!ok && code == 0) {
      std::fprintf(stderr, "the session stopped at %s\n", what);
      code = 1;
    }
    return ok;
  };
  const auto rss = [&] { return statusMiB(pid_(), "VmRSS:"); };
  const auto reading = [&](const char *label) {
    d.pump(kIdleMs);
    const double resident = rss();
    const std::vector<double> h = d.heap();
    std::printf("  %s, 2 s idle: resident %.0f MiB, heap in use %.0f MiB (mmapped %.0f), free in the arenas %.0f MiB, load %.1f\n", label,
                resident, h[0] + h[1], h[1], h[2], loadAverage());
    std::fflush(stdout);
    return resident;
  };
  const int shots = shotCount();
  if (step(d.pump(120000, [&] { return !d.card.isNull(); }), "the project card")) x.click(d.card);
  if (step(d.pump(300000, [&] { return d.tableRows >= shots; }), "the table with every row")) x.move(d.tableCenter);
  std::vector<double> idle{code == 0 ? reading("open, the table drawn") : 0};
  int tableSteps = 0, boardSteps = 0;
  for (int round = 1; round <= roundCount() && code == 0; ++round) {
    // The table to its last row and back (the first round finds how many pages it takes).
    const int pagesDown = tableSteps;
    int sent = 0;
    const auto pageDown = [&] { ++sent, x.pageDown(); };
    if (round == 1) step(d.pump(600000, [&] { return d.tableBottom; }, pageDown), "the table's last row"), tableSteps = sent;
    else d.pump(pagesDown * kStepMs + kStepMs, [&] { return sent >= pagesDown; }, pageDown);
    d.pump(300);
    const double afterTable = rss();
    sent = 0;
    d.pump(tableSteps * kStepMs + kStepMs, [&] { return sent >= tableSteps; }, [&] { ++sent, x.key(0xff55); });  // XK_Page_Up
    // The board to its end and back.
    x.key(0x33, true);  // Ctrl+3
    d.pump(1500);
    x.move(d.tableCenter);
    const int notchesDown = boardSteps;
    sent = 0;
    const auto wheelDown = [&] { ++sent, x.wheelDown(kNotchesPerStep); };
    if (round == 1) step(d.pump(600000, [&] { return d.boardBottom; }, wheelDown), "the board's end"), boardSteps = sent;
    else d.pump(notchesDown * kStepMs + kStepMs, [&] { return sent >= notchesDown; }, wheelDown);
    d.pump(300);
    const double afterBoard = rss();
    sent = 0;
    d.pump(boardSteps * kStepMs + kStepMs, [&] { return sent >= boardSteps; }, [&] { ++sent, x.wheelUp(kNotchesPerStep); });
    // The script, then a shot's text edited and the edit undone in the table.
    x.key(0x31, true);  // Ctrl+1
    d.pump(1500);
    const double afterScript = rss();
    x.key(0x32, true);  // Ctrl+2
    d.pump(1000);
    x.click(d.tableCenter);
    d.pump(300);
    x.key(0xffbf);  // F2
    d.pump(300);
    x.type("session edit");
    x.key(0xff0d);  // Return
    d.pump(500);
    x.key(0x7a, true);  // Ctrl+Z
    d.pump(500);
    // A search in the command palette.
    x.key(0x6b, true);  // Ctrl+K
    d.pump(500);
    x.type("12");
    d.pump(800);
    x.key(0xff1b);  // Escape
    d.pump(300);
    // The board PDF (the pointer off the cards: a card's hover card would come up over the sheet).
    x.key(0x33, true);
    d.pump(1000);
    x.move(QPoint(1, 1));
    // The sheet tells its button's place when it moves: a later round's sheet, in the same place, tells none.
    const QPoint toldBefore = d.exportButton;
    d.exportButton = {};
    d.dialog = d.exported = false;
    x.key(0x70, true);  // Ctrl+P
    if (!d.pump(toldBefore.isNull() ? 30000 : 1500, [&] { return !d.exportButton.isNull(); })) d.exportButton = toldBefore;
    if (step(!d.exportButton.isNull(), "the export sheet")) {
      d.pump(400);
      x.click(d.exportButton);
    }
    if (step(d.pump(30000, [&] { return d.dialog; }), "the file dialog")) {
      d.pump(400);
      x.key(0xff0d);
    }
    step(d.pump(300000, [&] { return d.exported; }), "the export");
    d.pump(300);
    const double afterExport = rss();
    QDir(dir + QStringLiteral("/Documents")).removeRecursively();  // the next round's file is new, not a replacement
    QDir().mkpath(dir + QStringLiteral("/Documents"));
    x.key(0x32, true);  // back to the table
    std::printf("round %d: resident after the table %.0f MiB, the board %.0f, the script %.0f, the export %.0f\n", round, afterTable,
                afterBoard, afterScript, afterExport);
    if (code == 0) idle.push_back(reading(qPrintable(QStringLiteral("round %1").arg(round))));
  }
  if (code == 0) {
    d.pump(kIdleMs);
    const std::vector<double> h = d.heap(true);
    std::printf("  after a trim of the heap: resident %.0f MiB, heap in use %.0f MiB, free in the arenas %.0f MiB\n", rss(), h[0] + h[1], h[2]);
    std::printf("%d shots, %d rounds: resident 2 s idle, from the open: %s MiB (growth per round %.1f MiB)\n", shots, roundCount(),
                qPrintable([&] {
                  QStringList s;
                  for (double v : idle) s << QString::number(v, 'f', 0);
                  return s.join(QStringLiteral(", "));
                }()),
                idle.size() > 2 ? (idle.back() - idle[1]) / double(idle.size() - 2) : 0.0);
  }
  std::fflush(stdout);
  ::close(fd);
  endDriven(child, 20000);
  return code;
}

}  // namespace

int main(int argc, char **argv) {
  if (qgetenv("DISPLAY").isEmpty()) return reexec({"xvfb-run", "-a", "-s", "-screen 0 1440x900x24"}, argc, argv);
  if (!qEnvironmentVariableIsSet("QV_BENCH_PRIVATE_BUS")) {
    qputenv("QV_BENCH_PRIVATE_BUS", "1");
    return reexec({"dbus-run-session", "--"}, argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QTemporaryDir home;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, onSignal);
  QProcess keyring;
  startKeyring(keyring, home.path());
  XTestInput x;
  if (!x.open()) benchFailed(QStringLiteral("no X test extension"));
  QElapsedTimer seeding;
  seeding.start();
  const std::optional<Account> account = prepare("session-bench", shotCount(), shape(), QString());
  if (!account) benchFailed(QStringLiteral("could not prepare the project"));
  const AccountRemoval removal(*account);
  std::printf("seeded %d shots (a 1280x720 picture on every 4th) in %.1f s\n", shotCount(), seeding.elapsed() / 1000.0);
  std::fflush(stdout);
  const int code = session(x, home.path() + QStringLiteral("/session"));
  stopKeyring(keyring);
  return code;
}
