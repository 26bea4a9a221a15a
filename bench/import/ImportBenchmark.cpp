// Importing a 500-row .xlsx with one picture per row through the real import path (read the
// package, map the rows, write the pictures, decode the written pictures) beside a bare baseline
// in the same process: inflate every part of the same package with zlib and decode the same
// pictures from memory. Paired rounds alternate which side goes first; prints the median of each
// side, their ratio and the peak resident memory of each side.
#include "OfficePackages.h"
#include "model/PairedTiming.h"
#include "import/OfficeStoryboardImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
// pictures decoded from memory. Only what any reader must do; no checks, no mapping, no files.
qint64 unzipAndDecode(const QByteArray &zip) {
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
      pixels += decode(&buffer);
    }
  }
  return pixels;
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
  double ourPeak = 0, barePeak = 0;
  qint64 ourPixels = 0, barePixels = 0;
  const auto runOurs = [&] {
    resetPeakMemory();
    OfficeStoryboardImport::ImportResult result;
    const double ms = PairedTiming::time([&] {
      result = OfficeStoryboardImport::extractImages(path, dir.path());
      ourPixels = decodeFiles(result.files.values());
    });
    ourPeak = std::max(ourPeak, peakMemoryMiB());
    QDir(result.folder).removeRecursively();
    if (result.storyboard.rows.size() != kRows) {
      std::fprintf(stderr, "mismatch: %lld rows\n", qint64(result.storyboard.rows.size()));
      std::exit(1);
    }
    return ms;
  };
  const auto runBare = [&] {
    resetPeakMemory();
    const double ms = PairedTiming::time([&] {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      barePixels = unzipAndDecode(f.readAll());
    });
    barePeak = std::max(barePeak, peakMemoryMiB());
    return ms;
  };
  PairedTiming timing;
  timing.pairs(kRounds, runOurs, runBare);  // one unrecorded pair first warms plugins and caches
  if (ourPixels != barePixels) {
    std::fprintf(stderr, "mismatch: %lld vs %lld pixels\n", ourPixels, barePixels);
    return 1;
  }
  std::printf("package: %d rows, %d pictures, %.1f MiB\n", kRows, kRows, double(package.size()) / (1024 * 1024));
  timing.print("import (read, map, write, decode) vs in-process unzip + decode");
  std::printf("peak resident memory: import %.1f MiB, baseline %.1f MiB\n", ourPeak, barePeak);
  return 0;
}
