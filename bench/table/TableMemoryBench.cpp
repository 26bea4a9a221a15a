// Memory of a table paged through: a 5,000-shot project with a 1280 × 720 picture on every fourth
// shot and texts of varied length (Chinese, English, markdown), our table (the app's view, its
// thumbnail provider and the shared picture cache, over a store of the shots) beside a bare
// QTableView over the same texts that keeps every thumbnail it showed (decoded with the same
// decoder off the GUI thread, boxed at the table's size). Each side, in a fresh process, pages
// from the top to the last row one screen per step with a frame (16 ms) of event loop between
// steps, then lets the pictures on their way arrive. Prints each side's peak resident memory
// (VmHWM), ours beside bare with the difference and ratio, the pairs alternating which side goes
// first; ours also prints its resident memory after a second idle with the view open, and after
// the view is closed. QV_BENCH_PAIRS sets the pairs; QV_BENCH_PICTURE_EVERY=<n> puts a picture on
// every n-th shot instead (0: none).
#include "BareTableModel.h"
#include "TableBenchData.h"

#include "backend/BackendClient.h"
#include "editing/ShotPushes.h"
#include "images/ReferenceImageCache.h"
#include "model/BenchTasks.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"
#include "ui/Theme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kPairs = 4;
const QSize kWindow(1440, 900);
const QSize kBox(142, 80);
tablebench::Shape shape() {
  const int every = qEnvironmentVariableIsSet("QV_BENCH_PICTURE_EVERY") ? qEnvironmentVariableIntValue("QV_BENCH_PICTURE_EVERY") : 4;
  return {std::max(0, every), QSize(1280, 720), true};
}

double statusMiB(const char *field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, std::max<qint64>(1, ms - t.elapsed()));
}

// Pages `area` to its last row, a screen per frame, then lets what is on its way arrive.
void pageToEnd(QWidget &window, QAbstractScrollArea *area) {
  QScrollBar *bar = area->verticalScrollBar();
  while (bar->value() < bar->maximum()) {
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
    window.repaint();
    pump(16);
  }
  for (int i = 0; i < 20; ++i) {
    ReferenceImageCache::loaderPool().waitForDone();
    ShotTableView::thumbnailScalePool().waitForDone();
    pump(16);
  }
}

void showExposed(QWidget &window) {
  window.resize(kWindow);
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
}

int child(bool ours) {
  auto store = ModelStore::openInMemory();
  const tablebench::Data data = tablebench::make(store->mainContext(), kShots, shape());
  Preferences prefs(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/prefs.json"));
  BenchTasks::await(BackendClient::shared().initialize());
  ShotTableDelegate delegate;
  auto window = std::make_unique<QWidget>();
  showExposed(*window);
  QAbstractScrollArea *area = nullptr;
  if (ours) {
    auto *view = new ShotTableView(&delegate, new LocalThumbnailProvider(window.get()), &prefs, window.get());
    view->setGeometry(QRect(QPoint(0, 0), kWindow));
    view->show();
    ShotTableInputs in;
    in.project = data.project;
    in.context = &store->mainContext();
    in.shots = data.shots;
    in.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                  ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
    view->setInputs(in);
    view->setAvailableWidth(kWindow.width());
    area = view;
  } else {
    auto *table = new QTableView(window.get());
    table->setModel(new tablebench::BareModel(data, kBox, table));
    table->verticalHeader()->setDefaultSectionSize(100);
    table->horizontalHeader()->resizeSection(0, kBox.width() + 24);
    table->setGeometry(QRect(QPoint(0, 0), kWindow));
    table->show();
    area = table;
  }
  window->repaint();
  pageToEnd(*window, area);
  const double peak = statusMiB("VmHWM:");
  pump(1500);
  const double idle = statusMiB("VmRSS:");
  window.reset();
  pump(1500);
  std::printf("peak %.1f idle %.1f closed %.1f\n", peak, idle, statusMiB("VmRSS:"));
  std::fflush(stdout);
  ReferenceImageCache::loaderPool().waitForDone();
  ShotTableView::thumbnailScalePool().waitForDone();
  resetShotPushes();
  return 0;
}

QString range(const std::vector<double> &v) {
  if (v.empty()) return QStringLiteral("-");
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  return QString::asprintf("%.0f-%.0f", *low, *high);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  if (argc >= 2) {
    const bool ours = QByteArray(argv[1]) == "ours";
    QApplication app(argc, argv);
    if (ours) Theme::instance().install();
    return child(ours);
  }
  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
  qputenv("XDG_CACHE_HOME", home.path().toUtf8() + "/cache");
  {
    auto store = ModelStore::openInMemory();  // the pictures, written once for every child
    tablebench::make(store->mainContext(), kShots, shape());
  }
  const int pairs = qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : kPairs;
  std::vector<double> peak[2], idle[2], closed[2], diff, ratio;
  for (int pair = 0; pair < pairs; ++pair) {
    double got[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int s = (pair + k) % 2;  // 0 ours, 1 bare
      QProcess run;
      run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      run.start(QCoreApplication::applicationFilePath(), {s == 0 ? QStringLiteral("ours") : QStringLiteral("bare")});
      run.waitForFinished(-1);
      const QList<QByteArray> w = run.readAllStandardOutput().trimmed().split(' ');
      if (w.size() < 6 || w[0] != "peak") {
        std::fprintf(stderr, "unexpected child output\n");
        return 1;
      }
      got[s] = w[1].toDouble();
      peak[s].push_back(got[s]);
      idle[s].push_back(w[3].toDouble());
      closed[s].push_back(w[5].toDouble());
    }
    diff.push_back(got[0] - got[1]);
    ratio.push_back(got[0] / got[1]);
  }
  std::printf("table paged to the last of %d shots (a 1280x720 picture on every %d%s, varied texts), %d pairs "
              "(medians, ranges):\n",
              kShots, shape().pictureEvery, shape().pictureEvery == 0 ? " (none)" : "", pairs);
  std::printf("  peak resident: ours %.0f MiB (%s), bare QTableView keeping its thumbnails %.0f MiB (%s)\n", median(peak[0]),
              qPrintable(range(peak[0])), median(peak[1]), qPrintable(range(peak[1])));
  std::printf("  ours - bare per pair: %.0f MiB (%s) (aim + 64); ratio %.2f (%.2f-%.2f)\n", median(diff), qPrintable(range(diff)),
              median(ratio), *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
  std::printf("  resident after 1.5 s idle at the end: ours %.0f MiB (%s), bare %.0f MiB (%s); after the view closed: "
              "ours %.0f MiB (%s), bare %.0f MiB (%s)\n",
              median(idle[0]), qPrintable(range(idle[0])), median(idle[1]), qPrintable(range(idle[1])), median(closed[0]),
              qPrintable(range(closed[0])), median(closed[1]), qPrintable(range(closed[1])));
  return 0;
}
