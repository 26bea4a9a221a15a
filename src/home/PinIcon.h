#pragma once

#include <QPainterPath>
#include <QRectF>

class QColor;
class QPainter;

// The map-pin outline of the upcoming days: a pin body with a round hole, drawn on a 24-unit grid
// anchored at the rectangle's top-left corner.
namespace PinIcon {

QPainterPath shape(const QRectF &rect);
// size ÷ 12, at least 1.
qreal strokeWidth(qreal size);
void draw(QPainter &p, const QPointF &topLeft, qreal size, const QColor &color);

}  // namespace PinIcon
