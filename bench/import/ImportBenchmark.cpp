// Importing a 500-row .xlsx with 500 pictures (read, map, write the images, decode them) beside
// the bare baseline of the same run: `unzip` of the same parts plus decoding the images with
// QImageReader. Prints both times and their ratio (aim: within 2x).
#include "OfficePackages.h"
#include "import/OfficeStoryboardImport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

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

qint64 decodeAll(const QStringList &files) {
  qint64 pixels = 0;
  for (const QString &file : files) {
    QImageReader reader(file);
    const QImage image = reader.read();
    pixels += qint64(image.width()) * image.height();
  }
  return pixels;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.xlsx"));
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(workbook(500));
  }
  std::vector<double> ours, bare;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer t;
    t.start();
    const auto result = OfficeStoryboardImport::extractImages(path, dir.path());
    const qint64 ourPixels = decodeAll(result.files.values());
    ours.push_back(t.nsecsElapsed() / 1e6);
    QDir(result.folder).removeRecursively();

    const QString out = dir.filePath(QStringLiteral("unzip-%1").arg(round));
    t.restart();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-qq"), QStringLiteral("-o"), path, QStringLiteral("xl/*"), QStringLiteral("-d"), out});
    unzip.waitForFinished(-1);
    QStringList images;
    QDirIterator it(out + QStringLiteral("/xl/media"), {QStringLiteral("*.png")});
    while (it.hasNext()) images << it.next();
    const qint64 barePixels = decodeAll(images);
    bare.push_back(t.nsecsElapsed() / 1e6);
    QDir(out).removeRecursively();
    if (ourPixels != barePixels || result.storyboard.rows.size() != 500) {
      std::fprintf(stderr, "mismatch: %lld vs %lld pixels, %lld rows\n", ourPixels, barePixels,
                   qint64(result.storyboard.rows.size()));
      return 1;
    }
  }
  std::sort(ours.begin(), ours.end());
  std::sort(bare.begin(), bare.end());
  const double o = ours[ours.size() / 2], b = bare[bare.size() / 2];
  std::printf("import 500 rows + 500 images: %.1f ms (median of 5)\n", o);
  std::printf("unzip + QImageReader baseline: %.1f ms\n", b);
  std::printf("ratio: %.2fx (aim 2x)\n", o / b);
  return 0;
}
