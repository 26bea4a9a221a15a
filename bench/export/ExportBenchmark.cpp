// Board PDF of 500 shots (3x3), one picture file per shot, the whole export as the export sheet
// runs it (the pages drawn, each picture read from its file as its page draws it), beside a bare
// program doing the same: each file read with QImageReader, then the same texts and pictures drawn
// straight onto a QPdfWriter. Wall time of both, paired and alternated in one run; prints ours,
// bare, the ratio and the file sizes.
#include "export/BoardPDFExport.h"
#include "export/RenderKit.h"
#include "model/BenchProcess.h"
#include "model/PairedTiming.h"
#include "model/ShotStatus.h"
#include "sync/ReferenceImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr int kShots = 500;

struct Data {
  BoardSheetSummary summary;
  QList<BoardShotSnapshot> shots;
  BoardExport::ReferenceLists references;  // each shot's one picture, an object key of the download cache
  QStringList files;                       // the same pictures' files, for the bare side
};

// Pictures of 640x360 written as JPEG files into the download cache, one per shot.
Data makeData(int count) {
  Data d;
  d.summary.projectName = QStringLiteral("基准项目 Benchmark");
  d.summary.scopeLabel = QStringLiteral("全部镜头");
  d.summary.shotCount = count;
  for (int i = 0; i < count; ++i) {
    BoardShotSnapshot s;
    s.id = QUuid::createUuid();
    s.shotNumber = QString::number(i + 1);
    s.status = ShotStatus(i % 4);
    s.metaLine = QStringLiteral("中景 · 推 · 35mm · 日 · 街道 · 4 秒");
    s.fields = {{QStringLiteral("画面"), QStringLiteral("清晨的街道，人物从远处走来，镜头缓慢推进。Sunrise %1").arg(i)},
                {QStringLiteral("台词"), QStringLiteral("**你好**，早上好。안녕하세요")},
                {QStringLiteral("标签"), QStringLiteral("外景、日戏")}};
    s.referenceCount = 1;
    QImage img(640, 360, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(i * 7 % 360, 120, 200));
    QPainter(&img).fillRect(i % 60 * 4, 0, 320, 180, Qt::white);
    const QString key = QStringLiteral("p/export/%1.jpg").arg(i);
    const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
    QDir().mkpath(QFileInfo(file).path());
    img.save(file, "JPG");
    d.references.append({s.id, {key}});
    d.files << file;
    d.shots << s;
  }
  return d;
}

// The same texts and pictures drawn straight onto a QPdfWriter at the cards' places, at the sizes
// the board uses: page header and footer, and per card the status, title, picture, meta line and
// the fields, wrapped within the card. The pictures are read from their files first.
QByteArray bare(const Data &d) {
  BoardImages images;
  for (qsizetype i = 0; i < d.shots.size(); ++i) {
    QImageReader reader(d.files[i]);
    reader.setAutoTransform(true);
    images.images.insert(d.shots[i].id, reader.read());
  }
  const auto board = BoardPDFExport::prepare(d.summary, d.shots, images,
                                             {BoardGridDensity::threeByThree, BoardPageOrientation::landscape, false, false});
  const double s = textScaleOf(BoardGridDensity::threeByThree);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(841.8, 595.2), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter p(&writer);
  const QFont footer = render::font({8.5}), heading = render::font({9.5}), badge = render::font({7.5 * s}),
              title = render::font({10.5 * s}), meta = render::font({7.8 * s}), label = render::font({6.8 * s}),
              value = render::font({8.4 * s});
  const auto placements = board.layout.placements();
  for (const auto &page : placements) {
    if (page.index > 0) writer.newPage();
    p.setFont(heading);
    p.drawText(QPointF(30, 40), d.summary.projectName);
    p.setFont(footer);
    p.drawText(QPointF(600, 40), d.summary.scopeLabel);
    p.drawText(QPointF(30, 570), QStringLiteral("Velmora分镜 · Quorvane"));
    p.drawText(QPointF(700, 570), QStringLiteral("第 %1 页 / 共 %2 页").arg(page.index + 1).arg(placements.size()));
    for (const auto &cell : page.cells) {
      const auto &shot = d.shots[board.cards[size_t(cell.shotIndex)].shotIndex];
      const auto g = StoryboardBoardLayout::cardGeometry(true, cell.frame, 16.0 / 9.0);
      p.drawRect(cell.frame);
      p.setFont(badge);
      p.drawText(QPointF(g.title.right() - 30, g.title.top() + 10), displayName(shot.status));
      p.setFont(title);
      p.drawText(g.title.topLeft() + QPointF(0, 10), QStringLiteral("镜头 %1").arg(shot.shotNumber));
      p.drawImage(g.image, images.images.value(shot.id));
      p.setFont(meta);
      QRectF used;
      p.drawText(QRectF(g.text.left(), g.text.top(), g.text.width(), 24), Qt::TextWordWrap, shot.metaLine, &used);
      double y = used.bottom() + 4;
      for (const auto &field : shot.fields) {
        if (y >= g.text.bottom()) break;
        p.setFont(label);
        p.drawText(QRectF(g.text.left(), y, g.text.width(), 12), Qt::TextSingleLine, field.label, &used);
        y = used.bottom() + 1;
        p.setFont(value);
        p.drawText(QRectF(g.text.left(), y, g.text.width(), std::max(g.text.bottom() - y, 0.0)), Qt::TextWordWrap,
                   field.value, &used);
        y = used.bottom() + 4;
      }
    }
  }
  p.end();
  return bytes;
}

// The export sheet's board job: the document drawn, each picture read as its page draws it.
std::optional<QByteArray> ours(const Data &d, const BoardExportOptions &options) {
  StoryboardBoardRenderer board = BoardPDFExport::prepare(d.summary, d.shots, {}, options);
  board.references = ReferencePictures::of(d.references);
  return pdfdoc::write(boardPageSize(options.orientation), d.summary.projectName, board.layout.pageCount(),
                       [&](int page, QPainter &p) { board.drawPage(page, p); });
}

}  // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  benchprocess::useHome(home);
  QGuiApplication app(argc, argv);
  const Data d = makeData(kShots);
  const BoardExportOptions options{BoardGridDensity::threeByThree, BoardPageOrientation::landscape, true, false};
  qint64 ourSize = 0, baseSize = 0;
  PairedTiming timing;
  timing.pairs(
      5,
      [&] {
        return PairedTiming::time([&] {
          const auto bytes = ours(d, options);
          ourSize = bytes ? bytes->size() : 0;
        });
      },
      [&] { return PairedTiming::time([&] { baseSize = bare(d).size(); }); });
  if (argc > 1) {  // keep both files for inspection
    QFile a(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/board.pdf"));
    if (a.open(QIODevice::WriteOnly)) a.write(ours(d, options).value_or(QByteArray()));
    QFile b(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bare.pdf"));
    if (b.open(QIODevice::WriteOnly)) b.write(bare(d));
  }
  std::printf("board PDF, 500 shots 3x3, a 640x360 JPEG each: %lld bytes ours, %lld bytes bare\n", ourSize, baseSize);
  timing.print("board PDF export, pictures decoded from files, wall time");
  return ourSize > 0 ? 0 : 1;
}
