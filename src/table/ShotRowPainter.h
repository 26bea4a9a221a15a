#pragma once

#include "model/ProjectCustomColumn.h"
#include "table/ColumnStrip.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>

class QPainter;
class Shot;

// Which columns one drawing covers: the frozen part, the rest, or all.
enum class RowDrawMode { frozen, scrolling, all };

// Controls over a hovered thumbnail.
enum class ThumbControl { fullscreen, more, upload, cover, remove, prev, next };

// Everything a row drawing reads besides the shot.
struct RowPaintContext {
  const ColumnStrip *strip = nullptr;
  bool dark = false;
  bool manageMode = false;
  bool checked = false;
  bool filterActive = false;
  bool selected = false;
  bool canEdit = true;
  QSizeF thumbSize{142, 80};
  QStringList visibleBuiltIns;
  QList<ProjectCustomColumn> customColumns;
  QString editingColumn;     // left undrawn
  QImage thumbnail;          // current reference image, or null
  bool thumbnailFillsBox = false;  // already rounded and sized to the box
  // The caller draws the picture, the box's border and its image count over the row afterwards
  // (drawThumbnailFrame); the row leaves only the empty box.
  bool thumbnailLayered = false;
  // The painter draws into a picture of this row alone, transparent beneath: a cancelled row is
  // faded where it is drawn instead of through a layer of its own.
  bool ownPicture = false;
  int imageCount = 0;
  bool uploading = false;
  bool controlsShown = false;  // portrait thumbnail controls over this row hide the count badge
};

namespace ShotRowPainter {

// Draws the cells of one row (transparent background) at the origin, `width` × `height` points.
void drawRowCells(QPainter &p, const Shot &shot, const RowPaintContext &ctx, RowDrawMode mode, double width, double height);
// Hover feedback: stronger drag handle, thumbnail outline and controls, emphasised badge.
void drawHoverOverlay(QPainter &p, const Shot &shot, const RowPaintContext &ctx, RowDrawMode mode, double height,
                      bool thumbHovered, bool badgeHovered, int currentIndex);

// The border and image count of a thumbnail box, drawn over its picture.
void drawThumbnailFrame(QPainter &p, const QRectF &box, const RowPaintContext &ctx);

// The thumbnail box of a row in row coordinates (x from the strip), or an empty rect.
QRectF thumbnailRect(const ColumnStrip &strip, double rowHeight, QSizeF thumbSize);
// Where a cell's editor lies over its cell rectangle: where the row draws the cell's text (the
// padded columns 6 pt in, the row's separator left free, the content column 12 pt short of its
// right edge, the number 2 pt in on both sides).
QRectF editorRect(const QString &columnID, const QRectF &cell);
// The controls over a thumbnail box.
QList<std::pair<ThumbControl, QRectF>> thumbControlRects(int imageCount, int currentIndex, bool canEdit, bool coverAllowed,
                                                        const QRectF &box, double ratio);
// The hidden-columns badge of the "num" cell (row coordinates); hits use it grown by 2.
QRectF badgeRect(const ColumnStrip &strip);

}  // namespace ShotRowPainter
