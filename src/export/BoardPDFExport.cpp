#include "export/BoardPDFExport.h"

#include "export/ExportFiles.h"
#include "export/PdfTextLayer.h"
#include "export/RenderKit.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>

namespace pdfdoc {

namespace {

// The pages drawn onto `device` by QPdfWriter, each written out when the next begins.
bool draw(QIODevice &device, const QSizeF &pageSize, const QString &title, int pageCount,
          const std::function<void(int, QPainter &)> &drawPage, Info info) {
  QPdfWriter writer(&device);
  writer.setResolution(72);
  const bool described = info == Info::titleAndCreator;
  writer.setTitle(described ? title : QString());
  writer.setCreator(described ? QString::fromLatin1(render::kPdfCreator) : QString());
  writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  // Vector output looks the same either way; kept on, the shapes need no hint changes.
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < std::max(pageCount, 1); ++i) {
    if (i > 0) writer.newPage();
    painter.save();
    drawPage(i, painter);
    painter.restore();
  }
  return painter.end();
}

}  // namespace

std::optional<QByteArray> write(const QSizeF &pageSize, const QString &title, int pageCount,
                                const std::function<void(int, QPainter &)> &drawPage, Info info) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  if (!draw(buffer, pageSize, title, pageCount, drawPage, info)) return std::nullopt;
  buffer.close();
  if (bytes.isEmpty()) return std::nullopt;
  return pdftext::withIdeographText(bytes);
}

bool writeFile(const QString &path, const QSizeF &pageSize, const QString &title, int pageCount,
               const std::function<void(int, QPainter &)> &drawPage, Info info) {
  const auto dir = ExportFiles::privateTempDir();
  if (!dir) return false;
  QFile drawn(dir->filePath(QStringLiteral("pages.pdf")));
  if (!drawn.open(QIODevice::ReadWrite) || !draw(drawn, pageSize, title, pageCount, drawPage, info) || drawn.size() == 0)
    return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !pdftext::copyWithIdeographText(drawn, file) || !file.commit()) {
    file.cancelWriting();
    qWarning("ExportFiles.writeFile error: %s", qPrintable(file.errorString()));
    return false;
  }
  return true;
}

}  // namespace pdfdoc

namespace BoardPDFExport {

StoryboardBoardRenderer prepare(const BoardSheetSummary &summary, const QList<BoardShotSnapshot> &shots,
                                const BoardImages &images, const BoardExportOptions &options) {
  std::vector<int> counts;
  for (const BoardShotSnapshot &s : shots) counts.push_back(s.referenceCount);
  StoryboardBoardRenderer r;
  r.cards = StoryboardBoardLayout::cardSlots(counts, options.allReferenceImages);
  r.header = PDFCallSheetHeader::storyboard(summary, options.includeProgress);
  const double contentWidth = boardPageSize(options.orientation).width() - 60;
  double headerHeight = r.header.layout(0, 0, contentWidth).frame.height();
  if (!(headerHeight >= 0)) headerHeight = 0;
  r.layout.density = options.density;
  r.layout.orientation = options.orientation;
  r.layout.includeProgress = options.includeProgress;
  r.layout.shotCount = int(r.cards.size());
  r.layout.headerHeight = headerHeight;
  r.layout.aspectRatio = std::isfinite(summary.aspectRatio) && summary.aspectRatio > 0 ? summary.aspectRatio
                                                                                        : StoryboardBoardLayout::kDefaultAspect;
  r.summary = summary;
  r.shots = shots;
  r.images = images;
  r.showsReferenceCountBadge = !options.allReferenceImages;
  return r;
}

std::optional<QByteArray> makeData(const BoardSheetSummary &summary, const QList<BoardShotSnapshot> &shots,
                                   const BoardImages &images, const BoardExportOptions &options) {
  const StoryboardBoardRenderer board = prepare(summary, shots, images, options);
  return pdfdoc::write(boardPageSize(options.orientation), summary.projectName, board.layout.pageCount(),
                       [&](int page, QPainter &p) { board.drawPage(page, p); });
}

bool printTo(QPrinter &printer, const StoryboardBoardRenderer &board) {
  const bool landscape = board.layout.orientation == BoardPageOrientation::landscape;
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(595.2, 841.8), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer.setFullPage(true);
  printer.setResolution(72);  // one device unit per point, as the page drawing expects
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter works in device pixels; scale so that one unit is one point, centred on the paper.
  const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const QSizeF page = boardPageSize(board.layout.orientation);
  const double scale = std::min(paper.width() / page.width(), paper.height() / page.height());
  const int pages = board.layout.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    painter.save();
    painter.translate((paper.width() - page.width() * scale) / 2, (paper.height() - page.height() * scale) / 2);
    painter.scale(scale, scale);
    board.drawPage(i, painter);
    painter.restore();
  }
  return painter.end();
}

bool printBoard(const StoryboardBoardRenderer &board, const QString &jobTitle, QWidget *parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(jobTitle);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return true;
  return printTo(printer, board);
}

}  // namespace BoardPDFExport
