// First paint of 5,000 shots with thumbnails and markdown text, and a full scroll from top to
// bottom in steps of one screen, beside a bare QTableView over a QStandardItemModel holding the
// same texts, in one run. Prints the medians, the ratio and the slowest scroll step.
#include "editing/ShotPushes.h"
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
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kRuns = 5;
const QSize kWindow(1440, 900);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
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
    const double ms = timed([&] {
      bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
      paint(window);
    });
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
  // 60 distinct pictures in the object cache, shared round-robin.
  QStringList keys;
  for (int i = 0; i < 60; ++i) {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 6, 140, 200));
    QPainter(&image).fillRect(QRect(100 + i * 5, 80, 160, 160), QColor::fromHsv((i * 6 + 180) % 360, 200, 150));
    const QString key = QStringLiteral("p/bench/%1.jpg").arg(i);
    const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
    QDir().mkpath(QFileInfo(file).path());
    image.save(file, "JPG");
    keys << key;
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
  std::vector<double> oursFirst, bareFirst;
  Scroll oursScroll, oursIdle, bareScroll;
  for (int run = 0; run < kRuns; ++run) {
    {
      QWidget window;
      window.resize(kWindow);
      window.show();
      LocalThumbnailProvider thumbs;
      thumbs.setSynchronous(true);
      ShotTableView *view = nullptr;
      oursFirst.push_back(timed([&] {
        view = new ShotTableView(&delegate, &thumbs, &prefs, &window);
        view->setGeometry(QRect(QPoint(0, 0), kWindow));
        view->show();
        ShotTableInputs in;
        in.project = project;
        in.context = &context;
        in.shots = shots;
        in.columns = columns;
        view->setAvailableWidth(kWindow.width());
        view->setInputs(in);
        paint(window);
      }));
      if (run == kRuns - 1) {
        // The background loader has the pictures by the time a person scrolls; decode them first.
        for (Shot *shot : shots) thumbs.thumbnail(shot->remoteID(), shot->allRefImagePaths().value(0));
        oursScroll = scrollThrough(*view, window);
        view->verticalScrollBar()->setValue(0);
        oursIdle = scrollThrough(*view, window, 8);
      }
    }
    {
      QWidget window;
      window.resize(kWindow);
      window.show();
      QTableView *table = nullptr;
      QStandardItemModel *model = nullptr;
      bareFirst.push_back(timed([&] {
        model = new QStandardItemModel(kShots, headers.size(), &window);
        model->setHorizontalHeaderLabels(headers);
        for (int r = 0; r < kShots; ++r) {
          const Shot &s = *shots[r];
          const QStringList cells{s.shotNumber(),
                                  s.content(),
                                  TableCellText::cellDisplayText(QStringLiteral("size"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("movement"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("focalLength"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("status"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("tags"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("duration"), s),
                                  TableCellText::cellDisplayText(QStringLiteral("dialogue"), s)};
          for (int c = 0; c < cells.size(); ++c) model->setItem(r, c, new QStandardItem(cells[c]));
        }
        table = new QTableView(&window);
        table->setModel(model);
        table->verticalHeader()->setDefaultSectionSize(100);
        table->setGeometry(QRect(QPoint(0, 0), kWindow));
        table->show();
        paint(window);
      }));
      if (run == kRuns - 1) bareScroll = scrollThrough(*table, window);
    }
  }
  const double ours = median(oursFirst), bare = median(bareFirst);
  std::printf("first paint of %d shots: ours %.1f ms, bare QTableView %.1f ms, ratio %.2f (aim 2.0)\n", kShots, ours, bare,
              bare > 0 ? ours / bare : 0);
  std::printf("full scroll (thumbnails decoded) in %d steps of one screen: ours total %.1f ms, median step %.2f ms, 95th percentile %.2f ms, "
              "slowest step %.2f ms (aim 16); bare total %.1f ms, median step %.2f ms, 95th percentile %.2f ms, slowest step %.2f ms\n",
              oursScroll.steps, oursScroll.total, oursScroll.median, oursScroll.p95, oursScroll.slowest, bareScroll.total,
              bareScroll.median, bareScroll.p95, bareScroll.slowest);
  std::printf("the same scroll with 8 idle event-loop turns between steps (rows ahead drawn while idle): median step %.2f ms, "
              "95th percentile %.2f ms, slowest step %.2f ms\n",
              oursIdle.median, oursIdle.p95, oursIdle.slowest);
  std::printf("scroll ratio (total): %.2f\n", bareScroll.total > 0 ? oursScroll.total / bareScroll.total : 0);
  resetShotPushes();
  return 0;
}
