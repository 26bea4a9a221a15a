// Opening 5,000 shots (one picture each, markdown text) into a table laid out as a page does it
// (inputs twice, the width fitted, two window sizes), and a full scroll from top to bottom in steps
// of one screen while the pictures load, beside a bare QTableView over a model holding the same
// texts whose picture column decodes each row's file when first shown. Both sides do the same
// steps in one run, in alternating order. Prints the medians, the ratios and the slowest step.
#include "editing/ShotPushes.h"
#include "images/ReferenceImageCache.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppPaths.h"
#include "platform/Preferences.h"
#include "sync/ReferenceImageFiles.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"
#include "table/TableCellText.h"
#include "table/ThumbnailProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QAbstractTableModel>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kRuns = 5;
const QSize kWindow(1440, 900);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// CPU time of the whole process (all threads), to tell work from waiting on a shared machine.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double timed(const std::function<void()> &work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e6;
}

// Paints a widget completely (what a screen update costs).
void paint(QWidget &widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  widget.render(&image);
}

struct Scroll {
  double total = 0;
  double slowest = 0;
  double median = 0;
  double p95 = 0;
  double slowestCpu = 0;  // the most CPU time one step took
  int steps = 0;
};

Scroll scrollThrough(QAbstractScrollArea &area, QWidget &window, int idleTurns = 0) {
  Scroll out;
  std::vector<double> steps;
  QScrollBar *bar = area.verticalScrollBar();
  bar->setValue(0);
  paint(window);
  while (bar->value() < bar->maximum()) {
    // Idle turns of the event loop between steps (untimed), as between frames of a real scroll.
    for (int i = 0; i < idleTurns; ++i) QCoreApplication::processEvents();
    const double cpu = processCpuMs();
    const double ms = timed([&] {
      bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
      paint(window);
    });
    out.slowestCpu = std::max(out.slowestCpu, processCpuMs() - cpu);
    steps.push_back(ms);
    out.total += ms;
    out.slowest = std::max(out.slowest, ms);
  }
  out.steps = static_cast<int>(steps.size());
  if (qEnvironmentVariableIsSet("QV_BENCH_STEPS")) {
    std::vector<std::pair<double, int>> ranked;
    for (size_t i = 0; i < steps.size(); ++i) ranked.push_back({steps[i], int(i)});
    std::sort(ranked.rbegin(), ranked.rend());
    for (size_t i = 0; i < std::min<size_t>(8, ranked.size()); ++i) std::printf("  step %d: %.2f ms\n", ranked[i].second, ranked[i].first);
  }
  out.median = median(steps);
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  out.p95 = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
  return out;
}

// The bare program's model: the same texts, and a picture column that reads each row's file at the
// thumbnail size the first time the row is shown.
class BareModel final : public QAbstractTableModel {
public:
  BareModel(QList<QStringList> rows, QStringList files, QStringList headers, QObject *parent)
      : QAbstractTableModel(parent), m_rows(std::move(rows)), m_files(std::move(files)), m_headers(std::move(headers)) {}
  int rowCount(const QModelIndex &) const override { return int(m_rows.size()); }
  int columnCount(const QModelIndex &) const override { return int(m_headers.size()) + 1; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("画面") : m_headers.value(section - 1);
  }
  QVariant data(const QModelIndex &index, int role) const override {
    if (index.column() == 0) {
      if (role != Qt::DecorationRole) return {};
      auto it = m_pictures.find(index.row());
      if (it == m_pictures.end()) {
        QImageReader reader(m_files[index.row()]);
        reader.setScaledSize(QSize(142, 80));
        it = m_pictures.insert(index.row(), QPixmap::fromImage(reader.read()));
      }
      return *it;
    }
    if (role != Qt::DisplayRole) return {};
    return m_rows[index.row()].value(index.column() - 1);
  }

private:
  QList<QStringList> m_rows;
  QStringList m_files;
  QStringList m_headers;
  mutable QHash<int, QPixmap> m_pictures;
};

// Lets queued work (loads finishing, rows drawn ahead) run, as between frames.
void idle(int turns) {
  for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
  QApplication app(argc, argv);

  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  auto *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                           QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  // One distinct picture per shot in the object cache.
  QStringList keys, files;
  for (int i = 0; i < kShots; ++i) {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i % 360, 140, 200));
    QPainter(&image).fillRect(QRect(100 + i % 300, 80, 160, 160), QColor::fromHsv((i + 180) % 360, 200, 150));
    const QString key = QStringLiteral("p/bench/%1.jpg").arg(i);
    const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
    QDir().mkpath(QFileInfo(file).path());
    image.save(file, "JPG", 80);
    keys << key;
    files << file;
  }
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头"),
                             QStringLiteral("男主角在雨中奔跑，穿过人群，停在十字路口。")};
  QList<Shot *> shots;
  for (int i = 0; i < kShots; ++i) {
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, contents[i % contents.size()],
                                       i % 3 ? std::optional<QString>(QStringLiteral("“台词第 %1 句。”").arg(i)) : std::nullopt,
                                       2.0 + i % 7, std::nullopt, std::nullopt,
                                       i % 2 ? QStringList{QStringLiteral("外景"), QStringLiteral("夜")} : QStringList{QStringLiteral("内景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context.insert(std::move(shot));
    raw->setProject(project);
    raw->setAllRefImagePaths({keys[i % keys.size()]});
    shots << raw;
  }
  const QList<ShotColumn> columns{ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                                  ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
  Preferences prefs(home.path() + QStringLiteral("/prefs.json"));
  ShotTableDelegate delegate;

  // The bare baseline's texts: the same cells as plain strings.
  const QStringList headers{QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"),
                            QStringLiteral("焦段"), QStringLiteral("状态"), QStringLiteral("标签"), QStringLiteral("时长"),
                            QStringLiteral("台词")};
  QList<QStringList> bareRows;
  for (const Shot *shot : std::as_const(shots)) {
    const Shot &s = *shot;
    bareRows << QStringList{s.shotNumber(),
                            s.content(),
                            TableCellText::cellDisplayText(QStringLiteral("size"), s),
                            TableCellText::cellDisplayText(QStringLiteral("movement"), s),
                            TableCellText::cellDisplayText(QStringLiteral("focalLength"), s),
                            TableCellText::cellDisplayText(QStringLiteral("status"), s),
                            TableCellText::cellDisplayText(QStringLiteral("tags"), s),
                            TableCellText::cellDisplayText(QStringLiteral("duration"), s),
                            TableCellText::cellDisplayText(QStringLiteral("dialogue"), s)};
  }
  const QSize narrower(kWindow.width() - 200, kWindow.height());

  // Ours: the table as a page opens it. `scroll` also scrolls it through with pictures loading.
  auto runOurs = [&](bool scroll, Scroll *scrolled, Scroll *idleScrolled) {
    QWidget window;
    window.resize(kWindow);
    window.show();
    LocalThumbnailProvider thumbs;
    ShotTableView *view = nullptr;
    const double ms = timed([&] {
      view = new ShotTableView(&delegate, &thumbs, &prefs, &window);
      view->setGeometry(QRect(QPoint(0, 0), kWindow));
      view->show();
      ShotTableInputs in;
      in.project = project;
      in.context = &context;
      in.shots = shots;
      in.columns = columns;
      view->setInputs(in);
      view->setAvailableWidth(kWindow.width());
      view->setInputs(in);  // the page's refresh once the project is open
      window.resize(narrower);
      view->setGeometry(QRect(QPoint(0, 0), narrower));
      view->setAvailableWidth(narrower.width());
      window.resize(kWindow);
      view->setGeometry(QRect(QPoint(0, 0), kWindow));
      view->setAvailableWidth(kWindow.width());
      paint(window);
    });
    if (scroll) {
      *scrolled = scrollThrough(*view, window, 2);
      view->verticalScrollBar()->setValue(0);
      *idleScrolled = scrollThrough(*view, window, 8);
    }
    return ms;
  };
  auto runBare = [&](bool scroll, Scroll *scrolled) {
    QWidget window;
    window.resize(kWindow);
    window.show();
    QTableView *table = nullptr;
    const double ms = timed([&] {
      auto *model = new BareModel(bareRows, files, headers, &window);
      table = new QTableView(&window);
      table->setModel(model);
      table->verticalHeader()->setDefaultSectionSize(100);
      table->horizontalHeader()->resizeSection(0, 166);
      table->setGeometry(QRect(QPoint(0, 0), kWindow));
      table->show();
      window.resize(narrower);
      table->setGeometry(QRect(QPoint(0, 0), narrower));
      window.resize(kWindow);
      table->setGeometry(QRect(QPoint(0, 0), kWindow));
      paint(window);
    });
    if (scroll) *scrolled = scrollThrough(*table, window, 2);
    return ms;
  };

  std::vector<double> oursFirst, bareFirst;
  Scroll oursScroll, oursIdle, bareScroll;
  for (int run = 0; run < kRuns; ++run) {
    const bool scroll = run == kRuns - 1;
    if (scroll) ReferenceImageCache::clear();  // pictures load while scrolling, as after a start
    if (run % 2 == 0) {
      oursFirst.push_back(runOurs(scroll, &oursScroll, &oursIdle));
      bareFirst.push_back(runBare(scroll, &bareScroll));
    } else {
      bareFirst.push_back(runBare(scroll, &bareScroll));
      oursFirst.push_back(runOurs(scroll, &oursScroll, &oursIdle));
    }
    ReferenceImageCache::loaderPool().waitForDone();
    ShotTableView::thumbnailScalePool().waitForDone();
    idle(4);
  }
  const double ours = median(oursFirst), bare = median(bareFirst);
  std::printf("open and first paint of %d shots (one picture each): ours %.1f ms, bare QTableView %.1f ms, ratio %.2f (aim 1.5)\n",
              kShots, ours, bare, bare > 0 ? ours / bare : 0);
  std::printf("full scroll (pictures loading, 2 idle turns between steps) in %d steps of one screen: ours total %.1f ms, median step %.2f ms, 95th percentile %.2f ms, "
              "slowest step %.2f ms (aim: none over 16); bare total %.1f ms, median step %.2f ms, 95th percentile %.2f ms, slowest step %.2f ms\n",
              oursScroll.steps, oursScroll.total, oursScroll.median, oursScroll.p95, oursScroll.slowest, bareScroll.total,
              bareScroll.median, bareScroll.p95, bareScroll.slowest);
  std::printf("most CPU time in one step (all threads; wall time above also holds waits and preemption): ours %.2f ms, bare %.2f ms\n",
              oursScroll.slowestCpu, bareScroll.slowestCpu);
  std::printf("the same scroll with 8 idle event-loop turns between steps (rows ahead drawn while idle): median step %.2f ms, "
              "95th percentile %.2f ms, slowest step %.2f ms\n",
              oursIdle.median, oursIdle.p95, oursIdle.slowest);
  std::printf("scroll ratio (total): %.2f (aim 1.5)\n", bareScroll.total > 0 ? oursScroll.total / bareScroll.total : 0);
  resetShotPushes();
  return 0;
}
