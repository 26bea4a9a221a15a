#include "home/PinIcon.h"

#include <QPainter>
#include <algorithm>

namespace PinIcon {

QPainterPath shape(const QRectF &rect) {
  const qreal u = std::min(rect.width(), rect.height()) / 24;
  const auto at = [&rect, u](qreal a, qreal b) { return QPointF(rect.x() + a * u, rect.y() + b * u); };
  QPainterPath path;
  path.moveTo(at(20, 10));
  path.cubicTo(at(20, 16), at(12, 22), at(12, 22));
  path.cubicTo(at(12, 22), at(4, 16), at(4, 10));
  path.cubicTo(at(4, 5.58), at(7.58, 2), at(12, 2));
  path.cubicTo(at(16.42, 2), at(20, 5.58), at(20, 10));
  path.closeSubpath();
  path.addEllipse(QRectF(at(9, 7), QSizeF(6 * u, 6 * u)));
  return path;
}

qreal strokeWidth(qreal size) { return std::max(size * 2 / 24, 1.0); }

void draw(QPainter &p, const QPointF &topLeft, qreal size, const QColor &color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, strokeWidth(size), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  pen.setMiterLimit(10);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape(QRectF(topLeft, QSizeF(size, size))));
  p.restore();
}

}  // namespace PinIcon
