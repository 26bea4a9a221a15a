// Board PDF of 500 shots (3x3, with pictures) beside bare QPdfWriter drawing of the same texts
// and pictures, in one run; prints both times, the ratio and the file sizes.
#include "export/BoardPDFExport.h"
#include "export/RenderKit.h"
#include "model/ShotStatus.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Data {
  BoardSheetSummary summary;
  QList<BoardShotSnapshot> shots;
  BoardImages images;
  std::vector<QImage> pictures;
};

Data makeData(int count) {
  Data d;
  d.summary.projectName = QStringLiteral("基准项目 Benchmark");
  d.summary.scopeLabel = QStringLiteral("全部镜头");
  d.summary.shotCount = count;
  for (int i = 0; i < 20; ++i) {
    QImage img(800, 450, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(i * 18, 120, 200));
    QPainter p(&img);
    p.fillRect(0, 0, 400, 225, Qt::white);
    d.pictures.push_back(img);
  }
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
    d.images.images.insert(s.id, d.pictures[size_t(i % 20)]);
    d.shots << s;
  }
  return d;
}

// The same texts and pictures drawn straight onto a QPdfWriter at the cards' places, at the sizes
// the board uses: page header and footer, and per card the status, title, picture, meta line and
// the fields, wrapped within the card.
QByteArray bare(const Data &d) {
  const auto board = BoardPDFExport::prepare(d.summary, d.shots, d.images,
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
      p.drawImage(g.image, d.images.images.value(shot.id));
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

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const Data d = makeData(500);
  const BoardExportOptions options{BoardGridDensity::threeByThree, BoardPageOrientation::landscape, true, false};
  // Warm up fonts and caches once.
  BoardPDFExport::makeData(d.summary, d.shots.mid(0, 9), d.images, options);
  bare(d);
  // Thread CPU time, seven interleaved runs each, medians: other work on the machine barely moves it.
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  std::vector<double> ours, base;
  qint64 ourSize = 0, baseSize = 0;
  for (int run = 0; run < 7; ++run) {
    double start = cpuMs();
    const auto bytes = BoardPDFExport::makeData(d.summary, d.shots, d.images, options);
    ours.push_back(cpuMs() - start);
    ourSize = bytes ? bytes->size() : 0;
    start = cpuMs();
    const QByteArray b = bare(d);
    base.push_back(cpuMs() - start);
    baseSize = b.size();
  }
  if (argc > 1) {  // keep both files for inspection
    QFile a(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/board.pdf"));
    if (a.open(QIODevice::WriteOnly)) a.write(*BoardPDFExport::makeData(d.summary, d.shots, d.images, options));
    QFile b(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bare.pdf"));
    if (b.open(QIODevice::WriteOnly)) b.write(bare(d));
  }
  std::sort(ours.begin(), ours.end());
  std::sort(base.begin(), base.end());
  std::printf("board PDF, 500 shots 3x3 with pictures: %.0f ms CPU (median of 7), %lld bytes\n", ours[3], ourSize);
  std::printf("bare QPdfWriter, same texts and pictures: %.0f ms CPU, %lld bytes\n", base[3], baseSize);
  std::printf("ratio: %.2fx (aim 1.5x)\n", ours[3] / base[3]);
  return 0;
}
