#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QBrush;
class QImage;
class QPainter;
class QPixmap;

// A soft drop shadow: colour (with its opacity), blur radius and offset (y downwards).
struct ShadowSpec {
  QColor color;
  qreal blur = 0;
  QPointF offset;
};

// Drawing helpers shared by the kit's widgets.
namespace KitPaint {

void fillRounded(QPainter &p, const QRectF &rect, qreal radius, const QColor &color);
// A border drawn inside the shape's edge.
void strokeInside(QPainter &p, const QRectF &rect, qreal radius, qreal width, const QColor &color);
// A rounded box filled with `fill` and outlined by a 1 px `border` on the half-pixel line inside
// `rect`, so a box on whole pixels (a widget's rect()) gets a crisp hairline edge.
void outlinedBox(QPainter &p, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border);
// A blurred rounded-rectangle shadow under `shape`.
void paintShadow(QPainter &p, const QRectF &shape, qreal radius, const ShadowSpec &shadow);
// How far a shadow reaches outside its shape (for margins).
qreal shadowReach(const ShadowSpec &shadow);

QColor withAlpha(QColor color, qreal opacity);
// The colour `t` (0…1) of the way from `from` to `to`, alpha included.
QColor blend(const QColor &from, const QColor &to, qreal t);

}  // namespace KitPaint

namespace KitPaint {
// A fill, or a picture laid down, in bands of at most 64 device lines: the raster engine hands a
// taller area to its helper threads and waits for them, which on a busy machine holds the GUI
// thread far longer than the work.
void fillInBands(QPainter &p, const QRectF &area, const QBrush &brush);
void drawInBands(QPainter &p, const QPointF &at, const QPixmap &picture);
void drawInBands(QPainter &p, const QPointF &at, const QImage &picture);
}  // namespace KitPaint

namespace KitPaint {
// A small activity spinner: twelve spokes, the brightest at `phase` (0..11).
void spinner(QPainter &p, const QRectF &rect, const QColor &color, int phase);
}  // namespace KitPaint
