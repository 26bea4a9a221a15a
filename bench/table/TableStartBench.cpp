// From process start to the table drawn, for a 5,000-shot project with one picture per shot.
// Warm: the local store already holds the project; the app's road (open the store, read the
// project's shots, lay out and draw the shot table until the first screen's pictures are in)
// beside a bare program
// that reads the same rows from the same SQLite file with the C API into a QStandardItemModel and
// draws them in a QTableView.
// Cold (needs the stand-in: QV_AUTH_AUTOCONFIRM=1 scripts/backend up): an empty local store and
// picture cache, signed in; the app's start road (the project list, the shots by the start's
// catch-up merged as pages arrive, pictures fetched from storage, the table laid out and drawn as
// rows come) until the table holds every row and its first screen is drawn with its pictures,
// beside a bare program that reads the same shots in one HTTP answer from the same gateway,
// fetches the first screen's pictures and draws a QTableView.
// Each run is a fresh process; the two programs alternate. Prints medians of the start-to-drawn
// time and of the peak resident memory (VmHWM) of each side, and the ratio. QV_BENCH_TRACE=1
// also prints, for each run, when its steps ended and the table's own time on the GUI thread.
#include "BuildPaths.h"
#include "model/BenchBackend.h"
#include "model/BenchTasks.h"
#include "backend/BackendClient.h"
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"
#include "sync/ProjectPull.h"
#include "sync/ProjectSync.h"
#include "sync/ReferenceImageFiles.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"
#include "ui/Theme.h"
#include "images/ReferenceImageCache.h"
#include "sync/ShotSync.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QBuffer>
#include <QEventLoop>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kWarmRuns = 9;  // pairs; a warm run is short, its median needs more of them
constexpr int kColdRuns = 5;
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

// With QV_BENCH_TRACE set, the time since the process started at each step, on stderr.
struct Marks {
  QElapsedTimer clock;
  const bool on = qEnvironmentVariableIsSet("QV_BENCH_TRACE");
  Marks() { clock.start(); }
  void mark(const char *what) {
    if (!on) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "  %s: %.1f ms (%.1f ms since the app object; clock %ld.%06ld)\n", what, processMs(),
                 clock.nsecsElapsed() / 1e6, long(now.tv_sec), long(now.tv_nsec / 1000));
  }
  static double processMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
    const double started = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    return (now.tv_sec + now.tv_nsec / 1e9 - started) * 1000;
  }
};

void paint(QWidget &widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  widget.render(&image);
}

// The bare side's window: the rows in a QTableView at the table's row height and picture width.
QTableView *showBareTable(QWidget &window, QStandardItemModel *model) {
  window.resize(kWindow);
  window.show();
  auto *table = new QTableView(&window);
  table->setModel(model);
  table->verticalHeader()->setDefaultSectionSize(100);
  table->horizontalHeader()->resizeSection(0, 166);
  table->setGeometry(QRect(QPoint(0, 0), kWindow));
  table->show();
  return table;
}

// A picture of the bare side, scaled to the thumbnail as the table scales it.
void setBareThumbnail(QStandardItemModel &model, int row, const QImage &image) {
  model.item(row, 0)->setData(
      QPixmap::fromImage(image.scaled(142, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)),
      Qt::DecorationRole);
}

// Tells the parent the window is drawn, then the peak memory.
void reportDrawn() {
  std::printf("drawn\n");
  std::fflush(stdout);
  std::printf("peak %lld\n", peakKiB());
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

// The app's thumbnails fetch a picture missing from the cache with the app's signed-in client; a
// cold run signs in a client of its own, so these fetch with that one and then load as the app's do.
class FetchingThumbnails final : public ThumbnailProvider {
public:
  explicit FetchingThumbnails(BackendClient &client) : m_client(client) {}
  QImage thumbnail(const QUuid &shot, const QString &path) override {
    const QImage hit = ReferenceImageCache::cached(ReferenceImageCache::key(shot, path, 768));
    if (!hit.isNull()) {
      m_ready.insert(path);
      return hit;
    }
    if (m_loading.contains(path)) return {};
    m_loading.insert(path);
    [](QPointer<FetchingThumbnails> self, BackendClient *client, QUuid shot, QString path) -> QCoro::Task<> {
      try {
        co_await ShotSync::resolveReferenceImage(path, *client);
      } catch (...) {
      }
      const QImage image = co_await ReferenceImageCache::loadCachedReferenceImage(shot, path, 768);
      if (!self) co_return;
      self->m_loading.remove(path);
      if (image.isNull()) co_return;
      self->m_ready.insert(path);
      emit self->ready(path);
    }(QPointer<FetchingThumbnails>(this), &m_client, shot, path);
    return {};
  }
  bool hasThumbnail(const QString &path) const override { return m_ready.contains(path); }
  std::shared_ptr<const GifFrames> gifFrames(const QUuid &, const QString &) override { return nullptr; }

private:
  BackendClient &m_client;
  QSet<QString> m_ready, m_loading;
};

// Our table as the project page holds it: the delegate, the thumbnail provider and the view filling
// the window; `show` gives it a project's shots and draws.
struct OurTable {
  explicit OurTable(Preferences &prefs, ThumbnailProvider *provider = nullptr) : thumbs(provider ? provider : &local) {
    window.resize(kWindow);
    window.show();
    view = new ShotTableView(&delegate, thumbs, &prefs, &window);
    view->setGeometry(QRect(QPoint(0, 0), kWindow));
    view->show();
  }
  ShotTableInputs show(Project *project, ModelContext &context) {
    ShotTableInputs in;
    in.project = project;
    in.context = &context;
    in.shots = project->orderedShots();
    in.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::focalLength, ShotColumn::status,
                  ShotColumn::tags, ShotColumn::duration, ShotColumn::dialogue};
    const auto cpu = [] {
      timespec t{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    QElapsedTimer wall;
    wall.start();
    const double start = cpu();
    view->setInputs(in);
    const double a = cpu(), wallA = wall.nsecsElapsed() / 1e6;
    view->setAvailableWidth(kWindow.width());
    paint(window);
    const double b = cpu(), wallB = wall.nsecsElapsed() / 1e6;
    if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
      std::fprintf(stderr, "  thread CPU: setInputs %.1f ms, layout and paint %.1f ms; wall: %.1f ms, %.1f ms\n", a - start,
                   b - a, wallA, wallB - wallA);
    return in;
  }
  ShotTableDelegate delegate;
  QWidget window;
  LocalThumbnailProvider local;
  ThumbnailProvider *thumbs;
  ShotTableView *view = nullptr;
};

// Whether the table holds `rows` rows and the pictures of the rows on its first screen are in.
bool firstScreenPictured(const OurTable &table, const ShotTableInputs &in, int rows) {
  const int screen = std::min<int>(rows, int(std::ceil(table.view->viewport()->height() / table.view->baseRowHeight())));
  if (in.shots.size() < rows) return false;
  for (int r = 0; r < screen; ++r) {
    const std::optional<QString> path = in.shots.at(r)->primaryRefImagePath();
    if (!path || !table.thumbs->hasThumbnail(*path)) return false;
  }
  return true;
}

int ours(const QString &storeFile, const QString &prefsFile) {
  Marks marks;
  auto store = ModelStore::open(storeFile);
  ModelContext &context = store->mainContext();
  marks.mark("store opened");
  const QList<Project *> projects = context.fetch<Project>();
  if (projects.isEmpty()) return 1;
  Project *project = projects.first();
  if (marks.on) {
    project->orderedShots();  // reads the shots from the store here, to time that apart
    marks.mark("shots read");
  }
  Preferences prefs(prefsFile);
  OurTable table(prefs);
  marks.mark("table built");
  const ShotTableInputs in = table.show(project, context);
  // Drawn once the first screen's pictures are in, as the bare side draws them.
  QEventLoop loop;
  while (!firstScreenPictured(table, in, kShots)) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  paint(table.window);
  marks.mark("drawn");
  std::printf("drawn\n");
  std::fflush(stdout);
  std::printf("peak %lld\n", peakKiB());
  resetShotPushes();
  return 0;
}

int bare(const QString &storeFile) {
  Marks marks;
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
  marks.mark("rows read");
  QWidget window;
  showBareTable(window, model);
  // The first screen's pictures, read at the thumbnail size.
  const QString root = ReferenceImageFiles::cacheRoot() + QLatin1Char('/');
  for (int r = 0; r < std::min<int>(12, int(files.size())); ++r) {
    const QString key = files[r].section(QLatin1Char('"'), 1, 1);
    QImage image(root + key);
    setBareThumbnail(*model, r, image);
  }
  paint(window);
  marks.mark("drawn");
  reportDrawn();
  delete model;
  return 0;
}


// --- Cold: an empty store, signed in, against the stand-in ---------------------------------------

using BenchBackend::psql;
using BenchTasks::await;
using BenchTasks::runUntil;

const QString kBucket = QStringLiteral("shot-reference-images");
const char *const kSessionKey = "backend.session";  // where the client keeps its session

QByteArray pictureBytes(int i) {
  QImage image(640, 360, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(i % 360, 140, 200));
  QPainter(&image).fillRect(QRect(100 + i % 300, 80, 160, 160), QColor::fromHsv((i + 180) % 360, 200, 150));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 80);
  return bytes;
}

// A new account with one project of kShots shots on the server, one picture per shot in storage;
// writes the session and the project's id to `file`. False when the stand-in is not ready.
bool prepareServer(const QString &file) {
  MemorySecretStore secrets;
  BackendClient client(BenchBackend::clientConfig(), &secrets, Clock::system());
  await(client.initialize());
  const QString email =
      QStringLiteral("start-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  std::optional<BackendSession> session;
  try {
    session = await(client.signUp(email, QStringLiteral("bench-secret-1")));
  } catch (const std::exception &e) {
    std::fprintf(stderr, "cold: sign-up failed (is the stand-in up?): %s\n", e.what());
    return false;
  }
  if (!session) {
    std::fprintf(stderr, "cold: start the stand-in with QV_AUTH_AUTOCONFIRM=1 scripts/backend up\n");
    return false;
  }
  auto store = ModelStore::openInMemory();
  Project *project = store->mainContext().insert(std::make_unique<Project>(
      QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape, QStringLiteral("客户"), std::nullopt,
      QDateTime::currentDateTimeUtc()));
  store->mainContext().save();
  await(ProjectSync::saveAndPush(project, client));
  const QString id = project->remoteID().toString(QUuid::WithoutBraces).toLower();
  // The texts of the warm store's shots, one picture each.
  const bool seeded = psql(QStringLiteral(
      "INSERT INTO public.shots (id, project_id, \"order\", shot_number, size, movement, focal_length, content, "
      "dialogue, duration_sec, tags, status, ref_image_path, ref_image_paths, updated_at) "
      "SELECT gen_random_uuid(), '%1', g + 1, lpad((g + 1)::text, 4, '0'), '中景', '推', '35mm', "
      "(ARRAY['清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。', "
      "'**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。', "
      "'Wide shot of the harbour at dusk, boats returning one by one under a violet sky.', "
      "E'- 人物入画\\n- 停顿\\n- 抬头看向镜头'])[g % 4 + 1], "
      "CASE WHEN g % 3 <> 0 THEN '“台词第 ' || g || ' 句。”' END, 2 + g % 7, ARRAY['外景'], "
      "(ARRAY['pending', 'shot', 'reshoot', 'cancelled'])[g % 4 + 1], '%1/bench/' || g || '.jpg', "
      "ARRAY['%1/bench/' || g || '.jpg'], now() - interval '1 day' FROM generate_series(0, %2) g")
                                 .arg(id)
                                 .arg(kShots - 1));
  if (!seeded) {
    std::fprintf(stderr, "cold: could not seed the shots\n");
    return false;
  }
  // Pictures go up a few at a time.
  StorageFileOptions options;
  options.contentType = QStringLiteral("image/jpeg");
  for (int start = 0; start < kShots; start += 8) {
    std::vector<QCoro::Task<>> uploads;
    for (int i = start; i < std::min(kShots, start + 8); ++i)
      uploads.push_back(client.storageUpload(kBucket, QStringLiteral("%1/bench/%2.jpg").arg(id).arg(i), pictureBytes(i),
                                             options));
    for (QCoro::Task<> &upload : uploads) await(std::move(upload));
  }
  QJsonObject out;
  out.insert(QStringLiteral("session"), QString::fromUtf8(QJsonDocument(client.currentSession()->toJson()).toJson(QJsonDocument::Compact)));
  out.insert(QStringLiteral("project"), id);
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(out).toJson()) > 0;
}

QJsonObject readJson(const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

int coldOurs(const QString &serverFile, const QString &prefsFile) {
  const QJsonObject server = readJson(serverFile);
  MemorySecretStore secrets;
  secrets.setValue(QLatin1String(kSessionKey), server.value(QStringLiteral("session")).toString().toUtf8());
  BackendClient client(BenchBackend::clientConfig(), &secrets, Clock::system());
  auto store = ModelStore::open(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/store.sqlite"));
  ModelContext &context = store->mainContext();
  const QUuid projectID = QUuid::fromString(server.value(QStringLiteral("project")).toString());

  Preferences prefs(prefsFile);
  FetchingThumbnails thumbnails(client);
  OurTable table(prefs, &thumbnails);
  paint(table.window);

  bool changed = false;
  QObject::connect(&context, &ModelContext::objectsChanged, [&changed] { changed = true; });
  QObject::connect(table.thumbs, &ThumbnailProvider::ready, [&changed] { changed = true; });
  bool pulled = false;
  auto pull = [&]() -> QCoro::Task<> {
    co_await client.initialize();
    // As the app's start refresh pulls: the projects, then their shots by a catch-up.
    co_await ProjectSync::pull(context, false, true, false, client);
    pulled = true;
  };
  QCoro::Task<> running = pull();

  // The table follows the store as the app's page does; drawn once the first screen's rows and
  // their pictures are there.
  bool drawn = false;
  QEventLoop loop;
  while (!drawn || !pulled) {
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!changed || drawn) continue;
    changed = false;
    Project *project = context.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
    if (!project) continue;
    const ShotTableInputs in = table.show(project, context);
    // Drawn with every row, as the bare side reads them all, and the first screen's pictures.
    if (firstScreenPictured(table, in, kShots)) {
      paint(table.window);
      drawn = true;
      // QV_BENCH_TRACE=1 tells what the cold run drew and pulled.
      if (qEnvironmentVariableIsSet("QV_BENCH_TRACE")) std::fprintf(stderr, "cold: drawn with %lld rows\n", qint64(in.shots.size()));
      std::printf("drawn\n");
      std::fflush(stdout);
    }
  }
  if (qEnvironmentVariableIsSet("QV_BENCH_TRACE")) {
    const Project *project = context.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
    std::fprintf(stderr, "cold: pulled %lld shots\n", project ? qint64(project->liveShots().size()) : -1);
  }
  std::printf("peak %lld\n", peakKiB());
  resetShotPushes();
  return 0;
}

int coldBare(const QString &serverFile) {
  const QJsonObject server = readJson(serverFile);
  const QJsonObject session = QJsonDocument::fromJson(server.value(QStringLiteral("session")).toString().toUtf8()).object();
  const QByteArray token = session.value(QStringLiteral("access_token")).toString().toUtf8();
  const DeploymentConfig config = BenchBackend::clientConfig();
  QNetworkAccessManager network;
  const auto authorized = [&](const QString &path) {
    QNetworkRequest request(QUrl(config.backendURL.toString() + path));
    request.setRawHeader("apikey", config.backendAnonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + token);
    return request;
  };
  const auto wait = [](QNetworkReply *reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
  };

  QNetworkRequest listing = authorized(QStringLiteral("/rest/v1/rpc/project_shots"));
  listing.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), server.value(QStringLiteral("project")));
  QNetworkReply *reply = network.post(listing, QJsonDocument(params).toJson(QJsonDocument::Compact));
  wait(reply);
  const QJsonArray rows = QJsonDocument::fromJson(reply->readAll()).array();
  reply->deleteLater();
  if (rows.isEmpty()) {
    std::fprintf(stderr, "bare: no rows\n");
    return 1;
  }

  const QStringList headers{QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"),
                            QStringLiteral("焦段"), QStringLiteral("状态"), QStringLiteral("标签"), QStringLiteral("时长"),
                            QStringLiteral("台词")};
  const char *const keys[] = {"shot_number", "content", "size", "movement", "focal_length", "status", "tags",
                              "duration_sec", "dialogue"};
  auto *model = new QStandardItemModel(0, int(headers.size()) + 1);
  model->setHorizontalHeaderLabels(QStringList{QStringLiteral("画面")} + headers);
  QStringList files;
  for (const QJsonValue &value : rows) {
    const QJsonObject row = value.toObject();
    QList<QStandardItem *> items{new QStandardItem};
    for (const char *key : keys) {
      const QJsonValue field = row.value(QLatin1String(key));
      QString text = field.isArray() ? field.toVariant().toStringList().join(QLatin1Char(' '))
                     : field.isDouble() ? QString::number(field.toDouble())
                                        : field.toString();
      items << new QStandardItem(text);
    }
    model->appendRow(items);
    files << row.value(QStringLiteral("ref_image_paths")).toArray().at(0).toString();
  }
  QWidget window;
  QTableView *table = showBareTable(window, model);
  // The first screen's pictures, fetched together and read at the thumbnail size.
  const int screen = std::min<int>(int(files.size()), table->viewport()->height() / 100 + 1);
  QList<QNetworkReply *> pictures;
  for (int r = 0; r < screen; ++r)
    pictures << network.get(authorized(QStringLiteral("/storage/v1/object/") + kBucket + QLatin1Char('/') + files[r]));
  for (int r = 0; r < screen; ++r) {
    wait(pictures[r]);
    QImage image;
    image.loadFromData(pictures[r]->readAll());
    pictures[r]->deleteLater();
    setBareThumbnail(*model, r, image);
  }
  paint(window);
  reportDrawn();
  delete model;
  return 0;
}

struct Run {
  double ms = 0;
  double peakMiB = 0;
};

Run spawn(const QString &program, const QStringList &arguments,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.setProcessEnvironment(environment);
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

struct Pairs {
  std::vector<double> oursMs, bareMs, oursPeak, barePeak;
  void print(const char *what, double aim) const {
    const double o = median(oursMs), b = median(bareMs);
    std::printf("start to table drawn, %d shots, %s: ours %.0f ms, bare QTableView program %.0f ms, ratio %.2f (aim %.1f)\n",
                kShots, what, o, b, b > 0 ? o / b : 0, aim);
    const auto [oLow, oHigh] = std::minmax_element(oursMs.begin(), oursMs.end());
    const auto [bLow, bHigh] = std::minmax_element(bareMs.begin(), bareMs.end());
    if (!oursMs.empty() && !bareMs.empty())
      std::printf("  over %d runs each: ours %.0f-%.0f ms, bare %.0f-%.0f ms\n", int(oursMs.size()), *oLow, *oHigh, *bLow, *bHigh);
    std::printf("  peak resident memory: ours %.0f MiB, bare %.0f MiB, ratio %.2f\n", median(oursPeak), median(barePeak),
                median(barePeak) > 0 ? median(oursPeak) / median(barePeak) : 0);
  }
};

// `runs` pairs, the side that goes first alternating.
Pairs alternate(int runs, const std::function<Run()> &runOurs, const std::function<Run()> &runBare) {
  Pairs pairs;
  for (int run = 0; run < runs; ++run) {
    const auto one = [&](bool oursSide) {
      const Run r = oursSide ? runOurs() : runBare();
      (oursSide ? pairs.oursMs : pairs.bareMs).push_back(r.ms);
      (oursSide ? pairs.oursPeak : pairs.barePeak).push_back(r.peakMiB);
    };
    one(run % 2 == 0);
    one(run % 2 != 0);
  }
  return pairs;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  if (argc >= 3) {
    const QString role = QString::fromLocal8Bit(argv[1]);
    const QString store = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    if (role.endsWith(QLatin1String("ours"))) Theme::instance().install();  // the style the app draws with
    if (role == QLatin1String("prepare")) return prepare(store);
    if (role == QLatin1String("ours")) return ours(store, QString::fromLocal8Bit(argv[3]));
    if (role == QLatin1String("bare")) return bare(store);
    if (role == QLatin1String("prepare-server")) return prepareServer(store) ? 0 : 1;
    if (role == QLatin1String("cold-ours")) return coldOurs(store, QString::fromLocal8Bit(argv[3]));
    if (role == QLatin1String("cold-bare")) return coldBare(store);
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
  const Pairs warm = alternate(kWarmRuns, [&] { return spawn(self, {QStringLiteral("ours"), store, prefs}); },
                               [&] { return spawn(self, {QStringLiteral("bare"), store, prefs}); });
  warm.print("in the local store (warm)", 1.5);

  const QString server = home.path() + QStringLiteral("/server.json");
  if (QProcess::execute(self, {QStringLiteral("prepare-server"), server}) != 0) {
    std::fprintf(stderr, "cold: skipped (the stand-in is not ready)\n");
    return 0;
  }
  // Every cold run starts from its own empty data folder: no store, no cached pictures.
  int fresh = 0;
  const auto coldRun = [&](const QString &role) {
    const QString dir = home.path() + QStringLiteral("/cold-%1").arg(++fresh);
    QDir().mkpath(dir + QStringLiteral("/data"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
    const Run r = spawn(self, {role, server, dir + QStringLiteral("/prefs.json")}, environment);
    QDir(dir).removeRecursively();
    return r;
  };
  const Pairs cold = alternate(kColdRuns, [&] { return coldRun(QStringLiteral("cold-ours")); },
                               [&] { return coldRun(QStringLiteral("cold-bare")); });
  cold.print("empty local store, signed in (cold)", 2.0);
  return 0;
}
