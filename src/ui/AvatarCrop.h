#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QPointF>
#include <optional>

// The geometry of the circular avatar crop: a picture laid out so its shorter side covers the
// circle, zoomed 1…6 and moved by an offset that keeps the circle covered.
namespace AvatarCrop {

inline constexpr qreal kDiameter = 300;
inline constexpr qreal kCanvasWidth = 420;
inline constexpr qreal kCanvasHeight = 360;
inline constexpr qreal kMinScale = 1;
inline constexpr qreal kMaxScale = 6;

// The picture's size at zoom 1: its shorter side equals `diameter`; d × d without pixels.
QSizeF fittedSize(const QSize &pixels, qreal diameter = kDiameter);
qreal clampedScale(qreal scale);
// The nearest offset to `offset` at which the circle stays covered.
QPointF clampedOffset(const QPointF &offset, qreal scale, const QSizeF &fitted, qreal diameter = kDiameter);
// The pixels under the circle, clipped to the picture; none when nothing (or at most one pixel
// wide) is left.
std::optional<QRect> cropRect(const QSize &pixels, const QPointF &offset, qreal scale, qreal diameter = kDiameter);
// The cut square of `image` (the picture itself when no square can be cut).
QImage crop(const QImage &image, const QPointF &offset, qreal scale, qreal diameter = kDiameter);

}  // namespace AvatarCrop
