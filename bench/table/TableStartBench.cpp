// From process start to the table drawn, for a 5,000-shot project the local store already holds:
// the app's road (open the store, read the project's shots, lay out and draw the shot table with
// its pictures loading) beside a bare program that reads the same rows from the same SQLite file
// with the C API into a QStandardItemModel and draws them in a QTableView. Each run is a fresh
// process; the two programs alternate. Prints medians of the start-to-drawn time and of the peak
// resident memory (VmHWM) of each side, and the ratio.
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "sync/ReferenceImageFiles.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kRuns = 5;
const QSize kWindow(1440, 900);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

qint64 peakKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

void paint(QWidget &widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  widget.render(&image);
}

// Writes the store and one picture per shot under the data folder.
int prepare(const QString &storeFile) {
  auto store = ModelStore::open(storeFile);
  ModelContext &context = store->mainContext();
  auto *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                           QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头")};
  for (int i = 0; i < kShots; ++i) {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i % 360, 140, 200));
    QPainter(&image).fillRect(QRect(100 + i % 300, 80, 160, 160), QColor::fromHsv((i + 180) % 360, 200, 150));
    const QString key = QStringLiteral("p/bench/%1.jpg").arg(i);
    const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
    QDir().mkpath(QFileInfo(file).path());
    image.save(file, "JPG", 80);
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, contents[i % contents.size()],
                                       i % 3 ? std::optional<QString>(QStringLiteral("“台词第 %1 句。”").arg(i)) : std::nullopt,
                                       2.0 + i % 7, std::nullopt, std::nullopt, QStringList{QStringLiteral("外景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context.insert(std::move(shot));
    raw->setProject(project);
    raw->setAllRefImagePaths({key});
  }
  context.save();
  return 0;
}

int ours(const QString &storeFile, const QString &prefsFile) {
  auto store = ModelStore::open(storeFile);
  ModelContext &context = store->mainContext();
  const QList<Project *> projects = context.fetch<Project>();
  if (projects.isEmpty()) return 1;
  Project *project = projects.first();
  Preferences prefs(prefsFile);
  ShotTableDelegate delegate;
  QWidget window;
  window.resize(kWindow);
  window.show();
  LocalThumbnailProvider thumbs;
  auto *view = new ShotTableView(&delegate, &thumbs, &prefs, &window);
  view->setGeometry(QRect(QPoint(0, 0), kWindow));
  view->show();
  ShotTableInputs in;
  in.project = project;
  in.context = &context;
  in.shots = project->orderedShots();
  in.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
  view->setInputs(in);
  view->setAvailableWidth(kWindow.width());
  paint(window);
  std::printf("drawn\n");
  std::fflush(stdout);
  // The pictures of the first screen arrive; the peak includes them.
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  std::printf("peak %lld\n", peakKiB());
  resetShotPushes();
  return 0;
}

int bare(const QString &storeFile) {
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  const char *sql =
      "SELECT shot_number, content, size, movement, focal_length, status, tags, duration_sec, dialogue, ref_image_paths "
      "FROM shot ORDER BY sort_order";
  sqlite3_stmt *statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  const QStringList headers{QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"),
                            QStringLiteral("焦段"), QStringLiteral("状态"), QStringLiteral("标签"), QStringLiteral("时长"),
                            QStringLiteral("台词")};
  auto *model = new QStandardItemModel(0, int(headers.size()) + 1);
  model->setHorizontalHeaderLabels(QStringList{QStringLiteral("画面")} + headers);
  QStringList files;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    QList<QStandardItem *> row{new QStandardItem};
    for (int c = 0; c < headers.size(); ++c)
      row << new QStandardItem(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
    model->appendRow(row);
    files << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 9)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  QWidget window;
  window.resize(kWindow);
  window.show();
  auto *table = new QTableView(&window);
  table->setModel(model);
  table->verticalHeader()->setDefaultSectionSize(100);
  table->horizontalHeader()->resizeSection(0, 166);
  table->setGeometry(QRect(QPoint(0, 0), kWindow));
  table->show();
  // The first screen's pictures, read at the thumbnail size.
  const QString root = ReferenceImageFiles::cacheRoot() + QLatin1Char('/');
  for (int r = 0; r < std::min<int>(12, int(files.size())); ++r) {
    const QString key = files[r].section(QLatin1Char('"'), 1, 1);
    QImage image(root + key);
    model->item(r, 0)->setData(QPixmap::fromImage(image.scaled(142, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)),
                               Qt::DecorationRole);
  }
  paint(window);
  std::printf("drawn\n");
  std::fflush(stdout);
  std::printf("peak %lld\n", peakKiB());
  delete model;
  return 0;
}

struct Run {
  double ms = 0;
  double peakMiB = 0;
};

Run spawn(const QString &program, const QStringList &arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(program, arguments);
  Run out;
  QByteArray output;
  while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
    child.waitForReadyRead(50);
    output += child.readAll();
    if (out.ms == 0 && output.contains("drawn\n")) out.ms = clock.nsecsElapsed() / 1e6;
    if (child.state() == QProcess::NotRunning && child.bytesAvailable() == 0) break;
  }
  child.waitForFinished();
  output += child.readAll();
  for (const QByteArray &line : output.split('\n'))
    if (line.startsWith("peak ")) out.peakMiB = line.mid(5).toDouble() / 1024.0;
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  if (argc >= 3) {
    const QString role = QString::fromLocal8Bit(argv[1]);
    const QString store = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    if (role == QLatin1String("prepare")) return prepare(store);
    if (role == QLatin1String("ours")) return ours(store, QString::fromLocal8Bit(argv[3]));
    if (role == QLatin1String("bare")) return bare(store);
    return 2;
  }
  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
  qputenv("XDG_CACHE_HOME", home.path().toUtf8() + "/cache");
  const QString self = QCoreApplication::applicationFilePath();
  const QString store = home.path() + QStringLiteral("/store.sqlite");
  const QString prefs = home.path() + QStringLiteral("/prefs.json");
  if (QProcess::execute(self, {QStringLiteral("prepare"), store}) != 0) {
    std::fprintf(stderr, "could not prepare the store\n");
    return 1;
  }
  std::vector<double> oursMs, bareMs, oursPeak, barePeak;
  for (int run = 0; run < kRuns; ++run) {
    auto runOurs = [&] {
      const Run r = spawn(self, {QStringLiteral("ours"), store, prefs});
      oursMs.push_back(r.ms);
      oursPeak.push_back(r.peakMiB);
    };
    auto runBare = [&] {
      const Run r = spawn(self, {QStringLiteral("bare"), store, prefs});
      bareMs.push_back(r.ms);
      barePeak.push_back(r.peakMiB);
    };
    if (run % 2 == 0) {
      runOurs();
      runBare();
    } else {
      runBare();
      runOurs();
    }
  }
  const double o = median(oursMs), b = median(bareMs);
  std::printf("start to table drawn, %d shots in the local store (warm): ours %.0f ms, bare QTableView program %.0f ms, "
              "ratio %.2f (aim 1.5)\n", kShots, o, b, b > 0 ? o / b : 0);
  std::printf("peak resident memory: ours %.0f MiB, bare %.0f MiB\n", median(oursPeak), median(barePeak));
  return 0;
}
