/*
 * Turns a zoom and an offset in canvas units into a square of source pixels. fittedSize gives the
 * layout at zoom 1, clampedOffset limits the travel, and cropRect maps the circle's bounds back to
 * the picture.
 */
#include "ui/AvatarCrop.h"

#include <algorithm>

namespace AvatarCrop {

QSizeF fittedSize(const QSize &pixels, qreal diameter) {
  const qreal w = pixels.width();
  const qreal h = pixels.height();
  if (w <= 0 || h <= 0) return {diameter, diameter};
  if (w > h) return {w * diameter / h, diameter};
  return {diameter, h * diameter / w};
}

qreal clampedScale(qreal scale) { return std::min(kMaxScale, std::max(kMinScale, scale)); }

QPointF clampedOffset(const QPointF &offset, qreal scale, const QSizeF &fitted, qreal diameter) {
  // The limit is half of what sticks out past the circle: 600 × 400 pixels fit as 450 × 300, so
  // zoom 2 allows 300 sideways and 150 up or down.
  const qreal limitX = std::max<qreal>(0, (fitted.width() * scale - diameter) / 2);
  const qreal limitY = std::max<qreal>(0, (fitted.height() * scale - diameter) / 2);
  return {std::min(limitX, std::max(offset.x(), -limitX)), std::min(limitY, std::max(offset.y(), -limitY))};
}

std::optional<QRect> cropRect(const QSize &pixels, const QPointF &offset, qreal scale, qreal diameter) {
  if (pixels.width() <= 0 || pixels.height() <= 0) return std::nullopt;
  const QSizeF f = fittedSize(pixels, diameter);
  const QPointF o = clampedOffset(offset, scale, f, diameter);
  // Source pixels per canvas unit: 600 / (450 * 2) = 2/3 here, so a centred cut is 200 pixels
  // square at (200, 100).
  const qreal k = pixels.width() / (f.width() * scale);
  const QRectF cut(k * ((f.width() * scale - diameter) / 2 - o.x()), k * ((f.height() * scale - diameter) / 2 - o.y()),
                   k * diameter, k * diameter);
  const QRectF clipped = cut.intersected(QRectF(0, 0, pixels.width(), pixels.height()));
  if (clipped.isEmpty() || clipped.width() <= 1) return std::nullopt;
  return clipped.toAlignedRect().intersected(QRect(QPoint(0, 0), pixels));
}

QImage crop(const QImage &image, const QPointF &offset, qreal scale, qreal diameter) {
  const std::optional<QRect> rect = cropRect(image.size(), offset, scale, diameter);
  if (!rect) return image;
  return image.copy(*rect);
}

}  // namespace AvatarCrop
