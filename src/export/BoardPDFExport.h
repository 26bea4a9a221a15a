#pragma once

#include "export/BoardContent.h"
#include "export/BoardLayout.h"
#include "export/StoryboardBoardRenderer.h"

#include <QByteArray>
#include <QSizeF>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The four board choices of the export sheet.
struct BoardExportOptions {
  BoardGridDensity density = BoardGridDensity::threeByTwo;
  BoardPageOrientation orientation = BoardPageOrientation::landscape;
  bool includeProgress = true;
  bool allReferenceImages = false;
};

namespace pdfdoc {
// Whether a document carries its title and the creator "Quorvane" or no information of its own.
enum class Info { titleAndCreator, none };
// Draws `pageCount` pages of the given point size into a PDF held in memory (72 dpi, zero margins,
// title and creator set unless `info` says none). Nothing when the document cannot be started.
std::optional<QByteArray> write(const QSizeF &pageSize, const QString &title, int pageCount,
                                const std::function<void(int page, QPainter &)> &drawPage,
                                Info info = Info::titleAndCreator);
// The same document written to `path` as its pages are drawn, through a private temporary file,
// so only a page is held in memory; the file at `path` is replaced only once all is written.
bool writeFile(const QString &path, const QSizeF &pageSize, const QString &title, int pageCount,
               const std::function<void(int page, QPainter &)> &drawPage, Info info = Info::titleAndCreator);
// What a document is given to: write or writeFile with its path.
using Sink = std::function<bool(const QSizeF &pageSize, const QString &title, int pageCount,
                                const std::function<void(int page, QPainter &)> &drawPage)>;
}  // namespace pdfdoc

namespace BoardPDFExport {

// The renderer value of a board: card slots, header, layout and inputs.
StoryboardBoardRenderer prepare(const BoardSheetSummary &summary, const QList<BoardShotSnapshot> &shots,
                                const BoardImages &images, const BoardExportOptions &options);
std::optional<QByteArray> makeData(const BoardSheetSummary &summary, const QList<BoardShotSnapshot> &shots,
                                   const BoardImages &images, const BoardExportOptions &options);
// Pages of the board drawn onto a configured printer (A4, zero margins, orientation of the board).
bool printTo(QPrinter &printer, const StoryboardBoardRenderer &board);
// Shows the print dialog over `parent` and prints; false when no print could be made.
bool printBoard(const StoryboardBoardRenderer &board, const QString &jobTitle, QWidget *parent);

}  // namespace BoardPDFExport
