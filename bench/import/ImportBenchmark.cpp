// Importing a 500-row .xlsx with one picture per row through the real import path as far as the
// user's save (read the package, map the rows, write the pictures; then the project and its shots
// made and saved in a store file, and each picture prepared for upload, kept in the picture cache
// and put on its shot, saved) beside a bare baseline in the same process: inflate every part of the
// same package with zlib, decode the same pictures from memory, encode each as a JPEG of the same
// quality into a file, and insert the rows with SQLite in one transaction. The transfers to the
// backend are left out of both sides (the uploads are answered at once). Paired rounds alternate
// which side goes first; prints the median of each side, their ratio and the peak resident memory.
#include "OfficePackages.h"
#include "backend/BackendClient.h"
#include "editing/ShotPushes.h"
#include "images/ReferenceImageIntake.h"
#include "import/OfficeStoryboardImport.h"
#include "library/ProjectSave.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/PairedTiming.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/MemorySecretStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>
#include <zlib.h>

namespace {

constexpr int kRows = 500;
constexpr int kRounds = 9;

QByteArray workbook(int rows) {
  QString data = QStringLiteral("<row><c r=\"A1\" t=\"inlineStr\"><is><t>镜号</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>参考图</t></is></c>"
                                "<c r=\"C1\" t=\"inlineStr\"><is><t>画面</t></is></c></row>");
  QString anchors, rels;
  QList<officetest::Entry> more;
  for (int r = 0; r < rows; ++r) {
    data += QStringLiteral("<row><c r=\"A%1\"><v>%2</v></c><c r=\"C%1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>镜头 %2</t></r>"
                           "<r><t> 雨夜街角，人物走过霓虹招牌</t></r></is></c></row>")
                .arg(r + 2)
                .arg(r + 1);
    anchors += QStringLiteral("<xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:row>%1</xdr:row></xdr:from>"
                              "<xdr:pic><a:blip r:embed=\"p%2\"/></xdr:pic></xdr:twoCellAnchor>")
                   .arg(r + 1)
                   .arg(r);
    rels += officetest::rel(QStringLiteral("p%1").arg(r), QStringLiteral("../media/image%1.png").arg(r));
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((r * 37) % 360, 160, 220));
    for (int y = 0; y < 180; y += 6)
      for (int x = 0; x < 320; ++x) image.setPixel(x, y, qRgb((x * r) & 255, y, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    more.append({QStringLiteral("xl/media/image%1.png").arg(r), png, false});
  }
  more.append({QStringLiteral("xl/drawings/drawing1.xml"),
               (QStringLiteral("<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">") + anchors + QStringLiteral("</xdr:wsDr>")).toUtf8()});
  more.append({QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
               (QStringLiteral("<Relationships>") + rels + QStringLiteral("</Relationships>")).toUtf8()});
  return officetest::xlsx(data, {}, more, {}, officetest::rel("d1", "../drawings/drawing1.xml"));
}

qint64 decode(QIODevice *device) {
  QImageReader reader(device);
  const QImage image = reader.read();
  return qint64(image.width()) * image.height();
}

qint64 decodeFiles(const QStringList &files) {
  qint64 pixels = 0;
  for (const QString &file : files) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    pixels += decode(&f);
  }
  return pixels;
}

// The baseline: every entry of the package inflated with zlib as a plain unzip would, then the
// pictures decoded from memory (and, given a folder, each written there as a JPEG). Only what any
// reader must do; no checks, no mapping.
qint64 unzipAndDecode(const QByteArray &zip, const QString &outFolder = QString()) {
  const auto at = [&](qsizetype offset, int width) { return officetest::readLE(zip, offset, width); };
  const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  qsizetype p = at(end + 16, 4);
  qint64 pixels = 0;
  for (quint32 i = 0, count = at(end + 10, 2); i < count; ++i) {
    const quint32 method = at(p + 10, 2), compressed = at(p + 20, 4), size = at(p + 24, 4);
    const qsizetype nameLength = at(p + 28, 2), local = at(p + 42, 4);
    const QByteArray name = zip.mid(p + 46, nameLength);
    p += 46 + nameLength + at(p + 30, 2) + at(p + 32, 2);
    const qsizetype start = local + 30 + at(local + 26, 2) + at(local + 28, 2);
    QByteArray bytes;
    if (method == 0) {
      bytes = zip.mid(start, compressed);
    } else {
      bytes.resize(size);
      z_stream s{};
      inflateInit2(&s, -15);
      s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + start));
      s.avail_in = compressed;
      s.next_out = reinterpret_cast<Bytef *>(bytes.data());
      s.avail_out = size;
      inflate(&s, Z_FINISH);
      inflateEnd(&s);
    }
    if (name.startsWith("xl/media/")) {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::ReadOnly);
      QImageReader reader(&buffer);
      const QImage image = reader.read();
      pixels += qint64(image.width()) * image.height();
      if (!outFolder.isEmpty()) {
        QImageWriter writer(outFolder + QLatin1Char('/') + QString::fromLatin1(name.mid(9)) + QStringLiteral(".jpg"), "jpg");
        writer.setQuality(85);
        writer.write(image);
      }
    }
  }
  return pixels;
}

// The bare save: `rows` rows of number, content and picture file inserted in one transaction.
void insertRows(const QString &file, int rows) {
  sqlite3 *db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS shot (id TEXT PRIMARY KEY, number TEXT, content TEXT, picture TEXT)", nullptr,
               nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt *insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO shot VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
  for (int r = 0; r < rows; ++r) {
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray number = QByteArray::number(r + 1);
    const QByteArray content = QStringLiteral("镜头 %1 雨夜街角，人物走过霓虹招牌").arg(r + 1).toUtf8();
    const QByteArray picture = "image" + number + ".png.jpg";
    sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, content.constData(), int(content.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, picture.constData(), int(picture.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A client whose uploads are answered at once and whose other requests find no backend.
struct LocalClient {
  LocalClient() {
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
    config.backendAnonKey = QStringLiteral("anon-key");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
    client->setTransport([](BackendRequest request) -> QCoro::Task<BackendResponse> {
      const bool upload = request.url.path().contains(QLatin1String("/storage/v1/object/"));
      co_return upload ? BackendResponse{200, QByteArray("{}"), {}} : BackendResponse{503, QByteArray(), {}};
    });
  }
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;
};

// What the save does after the store holds the shots: the shots' pictures prepared, kept and put
// on them, as the library's import does.
QCoro::Task<> takePictures(QList<QPointer<Shot>> shots, QList<QStringList> files, ModelContext *context,
                           BackendClient *client) {
  QCoro::Task<int> intake = ReferenceImageIntake::importReferenceImageBatch(std::move(shots), std::move(files), *context, *client);
  co_await intake;
}

void resetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double peakMemoryMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  static const QRegularExpression hwm(QStringLiteral(R"(VmHWM:\s+(\d+) kB)"));
  return hwm.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / 1024;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.xlsx"));
  const QByteArray package = workbook(kRows);
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(package);
  }
  // The pushes that follow a save go to the backend: left out, as the uploads' transfers are.
  shotPushes().saveAndPush = [](QPointer<Shot>, QPointer<ModelContext>) -> QCoro::Task<> { co_return; };
  LocalClient local;
  const QUuid user = QUuid::createUuid();
  double ourPeak = 0, barePeak = 0;
  qint64 ourPixels = 0, barePixels = 0;
  int round = 0;
  const auto runOurs = [&] {
    resetPeakMemory();
    OfficeStoryboardImport::ImportResult result;
    qsizetype pictures = 0;
    const QString storeFile = dir.filePath(QStringLiteral("ours-%1.sqlite").arg(++round));
    const double ms = PairedTiming::time([&] {
      result = OfficeStoryboardImport::extractImages(path, dir.path());
      ourPixels = decodeFiles(result.files.values());
      // The save: the project and its shots in the store, then each shot's pictures.
      auto store = ModelStore::open(storeFile);
      ModelContext &context = store->mainContext();
      ProjectSave::Environment env{context, [user] { return std::optional<QUuid>(user); }, {}, {}};
      ProjectForm form;
      form.name = QStringLiteral("导入基准");
      form.date = QDateTime::currentDateTime();
      const ProjectSave::Outcome outcome = ProjectSave::create(env, form, result.storyboard.rows);
      if (!outcome.project) {
        std::fprintf(stderr, "the project was not saved\n");
        std::exit(1);
      }
      QList<QPointer<Shot>> shots;
      for (Shot *shot : outcome.project->orderedShots()) shots.append(shot);
      QList<QStringList> files;
      for (const QStringList &tokens : std::as_const(result.storyboard.imageTokens)) {
        QStringList row;
        for (const QString &token : tokens)
          if (result.files.contains(token)) row << result.files.value(token);
        files << row;
      }
      QCoro::waitFor(takePictures(shots, files, &context, local.client.get()));
      for (const QPointer<Shot> &shot : std::as_const(shots))
        if (shot) pictures += shot->allRefImagePaths().size();
    });
    ourPeak = std::max(ourPeak, peakMemoryMiB());
    QDir(result.folder).removeRecursively();
    QFile::remove(storeFile);
    if (result.storyboard.rows.size() != kRows || pictures != kRows) {
      std::fprintf(stderr, "mismatch: %lld rows, %lld pictures on shots\n", qint64(result.storyboard.rows.size()),
                   qint64(pictures));
      std::exit(1);
    }
    return ms;
  };
  const auto runBare = [&] {
    resetPeakMemory();
    const QString folder = dir.filePath(QStringLiteral("bare-%1").arg(++round));
    QDir().mkpath(folder);
    const double ms = PairedTiming::time([&] {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      barePixels = unzipAndDecode(f.readAll(), folder);
      insertRows(folder + QStringLiteral("/bare.sqlite"), kRows);
    });
    barePeak = std::max(barePeak, peakMemoryMiB());
    QDir(folder).removeRecursively();
    return ms;
  };
  PairedTiming timing;
  timing.pairs(kRounds, runOurs, runBare);  // one unrecorded pair first warms plugins and caches
  if (ourPixels != barePixels) {
    std::fprintf(stderr, "mismatch: %lld vs %lld pixels\n", ourPixels, barePixels);
    return 1;
  }
  std::printf("package: %d rows, %d pictures, %.1f MiB\n", kRows, kRows, double(package.size()) / (1024 * 1024));
  timing.print("import through the save (read, map, write, store, pictures prepared and put on shots) vs "
               "unzip + decode + JPEG files + SQLite rows");
  std::printf("peak resident memory: import %.1f MiB, baseline %.1f MiB\n", ourPeak, barePeak);
  return 0;
}
