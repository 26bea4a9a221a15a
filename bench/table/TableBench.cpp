// What a user feels scrolling a 5,000-shot table (QV_BENCH_SHOTS=20000 for the large size; one distinct picture per shot, markdown text),
// beside a bare QTableView over a model holding the same texts whose picture column decodes each
// row's file the same way (same decoder, 768 px, off the GUI thread, empty cell until it is ready).
//
// 1. Page by page: both tables open side by side in one fresh process and scroll from top to bottom
//    one screen per step, the two sides alternating which goes first, with one frame (16 ms) of
//    event loop between steps where pictures arrive. A step is the scroll and the window's
//    repaint. Prints p50 / p95 / worst step of each side and the ratios.
// 2. The first 2 s after a start: a fresh process opens one side and at once scrolls a quarter
//    screen every frame for 2 s, the event loop running as in the app (pictures loading, updates
//    painted when the loop asks). The longest event-loop turn and the turns over 16 ms are seen
//    as gaps in a 1 ms heartbeat. The sides alternate over several processes; prints medians.
// 3. The updates of a cold open: a table showing the project without shots gets the first page the
//    pull brought (500 shots from the 12th on, as the app's pull first lists them), then the whole
//    list, as the page's refresh gives them; each update with the turn after it (where a layout it
//    asked for runs) and the repaint of the window, beside a bare QTableView whose model is replaced
//    by one of those rows. Both sides in each of several processes, the first alternating.
// Wall times on a shared machine also hold time the GUI thread waited for a core, so each figure
// is given again as CPU time of the GUI thread. A child run alone (`qv_bench_table ours`) with
// QV_BENCH_TURNS=1 lists each turn over 6 ms of GUI-thread CPU with the events it delivered.
#include "BareTableModel.h"
#include "TableBenchData.h"

#include "backend/BackendClient.h"
#include "editing/ShotPushes.h"
#include "images/ReferenceImageCache.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"
#include "ui/Theme.h"
#include "model/BenchTasks.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// QV_BENCH_SHOTS sets another size (5,000).
const int kShots = qEnvironmentVariableIntValue("QV_BENCH_SHOTS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_SHOTS") : 5000;
constexpr int kStartRuns = 3;  // processes per side for the first seconds
const QSize kWindow(1440, 900);
const QSize kBox(142, 80);  // the picture cell's box on both sides

double percentile(std::vector<double> v, int p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * p / 100)];
}

double median(std::vector<double> v) { return percentile(std::move(v), 50); }

// CPU time of the calling (GUI) thread: work, as apart from waiting on a busy machine.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One table in its own window, opened as the app opens it.
struct Side {
  QString name;
  std::unique_ptr<QWidget> window;
  QAbstractScrollArea *area = nullptr;
  double openMs = 0;
};

struct World {
  std::unique_ptr<ModelStore> store;
  tablebench::Data data;
  std::unique_ptr<Preferences> prefs;
  ShotTableDelegate delegate;
};

// Shows an empty window and waits until the platform exposes it, so that a repaint draws at once.
void showExposed(QWidget &window) {
  window.resize(kWindow);
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
}

// Ours: the page's road (inputs twice, the width fitted, two window sizes) and the first paint.
Side openOurs(World &w) {
  Side side{QStringLiteral("ours"), std::make_unique<QWidget>()};
  QWidget &window = *side.window;
  showExposed(window);
  QElapsedTimer clock;
  clock.start();
  auto *thumbs = new LocalThumbnailProvider(&window);
  auto *view = new ShotTableView(&w.delegate, thumbs, w.prefs.get(), &window);
  view->setGeometry(QRect(QPoint(0, 0), kWindow));
  view->show();
  ShotTableInputs in;
  in.project = w.data.project;
  in.context = &w.store->mainContext();
  in.shots = w.data.shots;
  in.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
  view->setInputs(in);
  view->setAvailableWidth(kWindow.width());
  view->setInputs(in);  // the page's refresh once the project is open
  const QSize narrower(kWindow.width() - 200, kWindow.height());
  window.resize(narrower);
  view->setGeometry(QRect(QPoint(0, 0), narrower));
  view->setAvailableWidth(narrower.width());
  window.resize(kWindow);
  view->setGeometry(QRect(QPoint(0, 0), kWindow));
  view->setAvailableWidth(kWindow.width());
  window.repaint();
  side.openMs = clock.nsecsElapsed() / 1e6;
  side.area = view;
  return side;
}

Side openBare(World &w) {
  Side side{QStringLiteral("bare"), std::make_unique<QWidget>()};
  QWidget &window = *side.window;
  showExposed(window);
  QElapsedTimer clock;
  clock.start();
  auto *model = new tablebench::BareModel(w.data, kBox, &window);
  auto *table = new QTableView(&window);
  table->setModel(model);
  table->verticalHeader()->setDefaultSectionSize(100);
  table->horizontalHeader()->resizeSection(0, kBox.width() + 24);
  table->setGeometry(QRect(QPoint(0, 0), kWindow));
  table->show();
  window.repaint();
  side.openMs = clock.nsecsElapsed() / 1e6;
  side.area = table;
  return side;
}

// Runs the event loop for `ms`, as between frames.
void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, std::max<qint64>(1, ms - t.elapsed()));
}

struct Steps {
  std::vector<double> ms;
  std::vector<double> cpuMs;
  double total() const {
    double sum = 0;
    for (double m : ms) sum += m;
    return sum;
  }
};

// One step: a screen further down and the window drawn again (wall and GUI-thread CPU time).
void step(Side &side, Steps &out) {
  QElapsedTimer t;
  t.start();
  const double cpu = threadCpuMs();
  QScrollBar *bar = side.area->verticalScrollBar();
  bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
  side.window->repaint();
  out.ms.push_back(t.nsecsElapsed() / 1e6);
  out.cpuMs.push_back(threadCpuMs() - cpu);
}

int pageScroll(World &w) {
  ReferenceImageCache::clear();
  Side ours = openOurs(w);
  Side bare = openBare(w);
  pump(16);
  Steps oursSteps, bareSteps;
  auto atEnd = [](Side &s) { return s.area->verticalScrollBar()->value() >= s.area->verticalScrollBar()->maximum(); };
  for (int i = 0; !atEnd(ours) || !atEnd(bare); ++i) {
    auto run = [](Side &s, Steps &out) {
      if (s.area->verticalScrollBar()->value() < s.area->verticalScrollBar()->maximum()) step(s, out);
    };
    if (i % 2 == 0) {
      run(ours, oursSteps);
      run(bare, bareSteps);
    } else {
      run(bare, bareSteps);
      run(ours, oursSteps);
    }
    pump(16);
  }
  auto line = [](const char *name, const Steps &s) {
    auto over = [](const std::vector<double> &v) {
      return static_cast<long long>(std::count_if(v.begin(), v.end(), [](double m) { return m > 16; }));
    };
    std::printf("  %s: %zu steps, total %.0f ms, p50 %.2f ms, p95 %.2f ms, worst %.2f ms, steps over 16 ms: %lld; "
                "GUI-thread CPU p95 %.2f ms, worst %.2f ms, over 16 ms: %lld\n",
                name, s.ms.size(), s.total(), median(s.ms), percentile(s.ms, 95), percentile(s.ms, 100), over(s.ms),
                percentile(s.cpuMs, 95), percentile(s.cpuMs, 100), over(s.cpuMs));
  };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  std::printf("page by page scroll of %d shots (one picture each, 16 ms of event loop between steps, sides alternating):\n", kShots);
  line("ours", oursSteps);
  line("bare QTableView", bareSteps);
  std::printf("  ratio ours/bare: p50 %.2f, p95 %.2f, worst %.2f, total %.2f (aim: no step over 16 ms; at most 1.5)\n",
              ratio(median(oursSteps.ms), median(bareSteps.ms)), ratio(percentile(oursSteps.ms, 95), percentile(bareSteps.ms, 95)),
              ratio(percentile(oursSteps.ms, 100), percentile(bareSteps.ms, 100)), ratio(oursSteps.total(), bareSteps.total()));
  if (qEnvironmentVariableIsSet("QV_BENCH_STEPS")) {
    for (size_t i = 0; i < oursSteps.ms.size(); ++i)
      if (oursSteps.ms[i] > 16) std::printf("  ours step %zu: %.2f ms\n", i, oursSteps.ms[i]);
  }
  std::fflush(stdout);
  ReferenceImageCache::loaderPool().waitForDone();
  ShotTableView::thumbnailScalePool().waitForDone();
  return 0;
}

QByteArray &turnEvents();

// Opens one side and scrolls a quarter screen every frame for 2 s. Prints "open <ms> worst <ms>
// over <n> cpuworst <ms> cpuover <n>" (the turns by wall time, then by GUI-thread CPU time).
int firstSeconds(World &w, bool oursSide) {
  Side side = oursSide ? openOurs(w) : openBare(w);
  QScrollBar *bar = side.area->verticalScrollBar();
  QTimer frame;
  frame.setObjectName(QStringLiteral("frame"));
  frame.setTimerType(Qt::PreciseTimer);
  frame.setInterval(16);
  QObject::connect(&frame, &QTimer::timeout, [bar] { bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep() / 4)); });
  QElapsedTimer clock;
  double worst = 0, worstCpu = 0;
  int over = 0, overCpu = 0;
  qint64 last = 0;
  double lastCpu = threadCpuMs();
  QTimer beat;
  beat.setObjectName(QStringLiteral("heartbeat"));
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(1);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const double gap = (now - last) / 1e6;
    last = now;
    const double cpu = threadCpuMs();
    worstCpu = std::max(worstCpu, cpu - lastCpu);
    if (cpu - lastCpu > 16) ++overCpu;
    if (qEnvironmentVariableIsSet("QV_BENCH_TURNS") && cpu - lastCpu > 6)
      std::fprintf(stderr, "TURN cpu %.1f at %.0f: %s\n", cpu - lastCpu, now / 1e6, turnEvents().constData());
    turnEvents().clear();
    lastCpu = cpu;
    worst = std::max(worst, gap);
    if (gap > 16) {
      ++over;
      if (qEnvironmentVariableIsSet("QV_BENCH_STEPS")) std::fprintf(stderr, "  turn of %.1f ms ending at %.0f ms\n", gap, now / 1e6);
    }
  });
  QEventLoop loop;
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  clock.start();
  lastCpu = threadCpuMs();
  turnEvents().clear();
  frame.start();
  beat.start();
  loop.exec();
  std::printf("open %.2f worst %.2f over %d cpuworst %.2f cpuover %d\n", side.openMs, worst, over, worstCpu, overCpu);
  std::fflush(stdout);
  ReferenceImageCache::loaderPool().waitForDone();
  ShotTableView::thumbnailScalePool().waitForDone();
  return 0;
}

constexpr int kFirstPage = 500, kFirstPageFrom = 11;

ShotTableInputs ourInputs(World &w, const QList<Shot *> &shots) {
  ShotTableInputs in;
  in.project = w.data.project;
  in.context = &w.store->mainContext();
  in.shots = shots;
  in.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
  return in;
}

// The first page's rows of the data, as a bare model holds them.
tablebench::Data firstPage(const tablebench::Data &all) {
  tablebench::Data page = all;
  page.shots = all.shots.mid(kFirstPageFrom, kFirstPage);
  page.files = all.files.mid(kFirstPageFrom, kFirstPage);
  page.rows = all.rows.mid(kFirstPageFrom, kFirstPage);
  return page;
}

struct Cost {
  double cpuMs = 0;
  double wallMs = 0;
};

// Runs `work`, the turn after it and the window's repaint, timed.
Cost timed(QWidget &window, const std::function<void()> &work) {
  QElapsedTimer t;
  t.start();
  const double cpu = threadCpuMs();
  work();
  QCoreApplication::processEvents();
  window.repaint();
  return {threadCpuMs() - cpu, t.nsecsElapsed() / 1e6};
}

// The first page's update and the last one.
struct Updates {
  Cost first, last;
};

Updates coldUpdatesOurs(World &w) {
  QWidget window;
  showExposed(window);
  auto *thumbs = new LocalThumbnailProvider(&window);
  auto *view = new ShotTableView(&w.delegate, thumbs, w.prefs.get(), &window);
  view->setGeometry(QRect(QPoint(0, 0), kWindow));
  view->show();
  view->setAvailableWidth(kWindow.width());
  view->setInputs(ourInputs(w, {}));
  window.repaint();
  pump(50);
  Updates out;
  out.first = timed(window, [&] { view->setInputs(ourInputs(w, w.data.shots.mid(kFirstPageFrom, kFirstPage))); });
  pump(400);  // rows drawn ahead, pictures in, the shots watched
  out.last = timed(window, [&] { view->setInputs(ourInputs(w, w.data.shots)); });
  pump(50);
  ReferenceImageCache::loaderPool().waitForDone();
  ShotTableView::thumbnailScalePool().waitForDone();
  return out;
}

Updates coldUpdatesBare(World &w) {
  QWidget window;
  showExposed(window);
  tablebench::Data none = w.data;
  none.shots.clear();
  none.files.clear();
  none.rows.clear();
  auto *table = new QTableView(&window);
  table->setModel(new tablebench::BareModel(none, kBox, &window));
  table->verticalHeader()->setDefaultSectionSize(100);
  table->horizontalHeader()->resizeSection(0, kBox.width() + 24);
  table->setGeometry(QRect(QPoint(0, 0), kWindow));
  table->show();
  window.repaint();
  pump(50);
  Updates out;
  const tablebench::Data page = firstPage(w.data);
  out.first = timed(window, [&] { table->setModel(new tablebench::BareModel(page, kBox, &window)); });
  pump(400);
  out.last = timed(window, [&] { table->setModel(new tablebench::BareModel(w.data, kBox, &window)); });
  pump(50);
  return out;
}

// Prints "updates <ours: first cpu, wall, last cpu, wall> <bare: the same>"; `bareFirst` alternates the order.
int coldUpdates(World &w, bool bareFirst) {
  Updates ours, bare;
  if (bareFirst) bare = coldUpdatesBare(w);
  ours = coldUpdatesOurs(w);
  if (!bareFirst) bare = coldUpdatesBare(w);
  std::printf("updates %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", ours.first.cpuMs, ours.first.wallMs, ours.last.cpuMs,
              ours.last.wallMs, bare.first.cpuMs, bare.first.wallMs, bare.last.cpuMs, bare.last.wallMs);
  std::fflush(stdout);
  return 0;
}

std::unique_ptr<World> makeWorld() {
  auto w = std::make_unique<World>();
  w->store = ModelStore::openInMemory();
  w->data = tablebench::make(w->store->mainContext(), kShots);
  w->prefs = std::make_unique<Preferences>(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/prefs.json"));
  // The app's backend client has read its stored session long before a table opens; without this
  // the first picture a table asks for makes the client and reads the keyring inside the timed turns.
  BenchTasks::await(BackendClient::shared().initialize());
  return w;
}


// With QV_BENCH_STEPS set, reports each event that takes more than 4 ms to deliver.
class TimingApplication final : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override {
    if (!m_report) return QApplication::notify(receiver, event);
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    const int type = event->type();
    const QByteArray who = QByteArray(receiver->metaObject()->className()) + ' ' + receiver->objectName().toUtf8();
    ++m_depth;
    const bool result = QApplication::notify(receiver, event);
    --m_depth;
    if (m_depth == 0 && threadCpuMs() - cpu > 0.5)
      turnEvents() += QByteArray::number(type) + " " + who + " " + QByteArray::number(threadCpuMs() - cpu, 'f', 1) + "; ";
    if (const double ms = t.nsecsElapsed() / 1e6; ms > 4 && qEnvironmentVariableIsSet("QV_BENCH_STEPS"))
      std::fprintf(stderr, "  event %d to %s %s took %.1f ms (%.1f ms on the CPU)\n", type, receiver->metaObject()->className(),
                   qPrintable(receiver->objectName()), ms, threadCpuMs() - cpu);
    return result;
  }

  static QByteArray &turnEvents() {
    static QByteArray events;
    return events;
  }

private:
  int m_depth = 0;
  bool m_report = qEnvironmentVariableIsSet("QV_BENCH_STEPS") || qEnvironmentVariableIsSet("QV_BENCH_TURNS");
};

QByteArray &turnEvents() { return TimingApplication::turnEvents(); }

QByteArray runChild(const QStringList &arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  child.waitForFinished(-1);
  return child.readAllStandardOutput();
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  if (argc >= 2) {
    // A child: the data folders come from the parent.
    const QString role = QString::fromLocal8Bit(argv[1]);
    TimingApplication app(argc, argv);
    if (role != QLatin1String("bare")) Theme::instance().install();  // the style the app draws with
    auto world = makeWorld();
    int rc = 2;
    if (role == QLatin1String("scroll")) rc = pageScroll(*world);
    if (role == QLatin1String("ours")) rc = firstSeconds(*world, true);
    if (role == QLatin1String("bare")) rc = firstSeconds(*world, false);
    if (role.startsWith(QLatin1String("updates"))) rc = coldUpdates(*world, role == QLatin1String("updates-bare-first"));
    resetShotPushes();
    return rc;
  }
  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
  qputenv("XDG_CACHE_HOME", home.path().toUtf8() + "/cache");
  {
    // The pictures, written once for every child.
    auto store = ModelStore::openInMemory();
    tablebench::make(store->mainContext(), kShots);
  }
  std::fputs(runChild({QStringLiteral("scroll")}).constData(), stdout);
  std::vector<double> open[2], worst[2], over[2], worstCpu[2], overCpu[2];
  for (int run = 0; run < kStartRuns; ++run) {
    for (int k = 0; k < 2; ++k) {
      const int s = (run + k) % 2;  // 0 ours, 1 bare; the first alternates
      const QByteArray out = runChild({s == 0 ? QStringLiteral("ours") : QStringLiteral("bare")});
      const QList<QByteArray> words = out.trimmed().split(' ');
      if (words.size() < 10 || words[0] != "open") {
        std::fprintf(stderr, "unexpected child output: %s\n", out.constData());
        return 1;
      }
      open[s].push_back(words[1].toDouble());
      worst[s].push_back(words[3].toDouble());
      over[s].push_back(words[5].toDouble());
      worstCpu[s].push_back(words[7].toDouble());
      overCpu[s].push_back(words[9].toDouble());
    }
  }
  std::printf("scroll in the first 2 s after opening (a quarter screen per frame, %d processes per side, medians):\n", kStartRuns);
  for (int s = 0; s < 2; ++s)
    std::printf("  %s: open and first paint %.1f ms, worst event-loop turn %.1f ms, turns over 16 ms: %.0f; "
                "by GUI-thread CPU: worst turn %.1f ms, turns over 16 ms: %.0f\n",
                s == 0 ? "ours" : "bare QTableView", median(open[s]), median(worst[s]), median(over[s]), median(worstCpu[s]),
                median(overCpu[s]));
  std::printf("  ratio ours/bare: open %.2f, worst turn %.2f (aim: no turn over 16 ms)\n",
              median(open[1]) > 0 ? median(open[0]) / median(open[1]) : 0,
              median(worst[1]) > 0 ? median(worst[0]) / median(worst[1]) : 0);
  std::vector<double> updates[2][4];  // side, then first page CPU and wall, last update CPU and wall
  for (int run = 0; run < kStartRuns; ++run) {
    const QByteArray out = runChild({run % 2 ? QStringLiteral("updates-bare-first") : QStringLiteral("updates")});
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() < 9 || words[0] != "updates") {
      std::fprintf(stderr, "unexpected child output: %s\n", out.constData());
      return 1;
    }
    for (int k = 0; k < 8; ++k) updates[k / 4][k % 4].push_back(words[k + 1].toDouble());
  }
  const auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1 ms (%2-%3)").arg(median(v), 0, 'f', 1).arg(v.front(), 0, 'f', 1).arg(v.back(), 0, 'f', 1);
  };
  std::printf("the updates of a cold open (none shown, then %d shots, then all %d), each with its next turn and the repaint "
              "(%d processes, medians, ranges):\n",
              kFirstPage, kShots, kStartRuns);
  for (int u = 0; u < 2; ++u) {
    for (int s = 0; s < 2; ++s)
      std::printf("  %s, %s: GUI-thread CPU %s, wall %s\n", u == 0 ? "first page" : "last update", s == 0 ? "ours" : "bare QTableView",
                  qPrintable(range(updates[s][2 * u])), qPrintable(range(updates[s][2 * u + 1])));
    const double bareCpu = median(updates[1][2 * u]);
    std::printf("  %s ratio ours/bare: CPU %.2f\n", u == 0 ? "first page" : "last update", bareCpu > 0 ? median(updates[0][2 * u]) / bareCpu : 0);
  }
  return 0;
}
