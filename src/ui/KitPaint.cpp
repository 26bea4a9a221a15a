/*
 * Drawing helpers shared by the kit's controls: rounded shapes, soft shadows, a spinner, colour
 * mixing and fills split into bands. The shape and spinner helpers save and restore the painter,
 * so a caller's pen, brush and transform survive. Shadows are the costly part: a blurred alpha
 * mask is built once per size, radius and blur, cached, and tinted at each paint.
 */
#include "ui/KitPaint.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// Three box blurs approximate a Gaussian of the same radius.
void boxBlurAlpha(QImage &img, int r) {
  if (r < 1) return;
  const int w = img.width();
  const int h = img.height();
  // Results are collected here first, because the running sum still needs the unblurred pixels
  // behind x.
  std::vector<int> line(size_t(qMax(w, h)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      uchar *row = img.scanLine(y);
      int sum = 0;
      // The window of 2r + 1 pixels is summed once and then slides, adding the pixel that enters
      // and subtracting the one that leaves, so the cost does not grow with r. Positions outside
      // the image repeat the edge pixel.
      for (int x = -r; x <= r; ++x) sum += row[qBound(0, x, w - 1)];
      for (int x = 0; x < w; ++x) {
        line[size_t(x)] = sum / (2 * r + 1);
        sum += row[qBound(0, x + r + 1, w - 1)] - row[qBound(0, x - r, w - 1)];
      }
      for (int x = 0; x < w; ++x) row[x] = uchar(line[size_t(x)]);
    }
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int y = -r; y <= r; ++y) sum += img.scanLine(qBound(0, y, h - 1))[x];
      for (int y = 0; y < h; ++y) {
        line[size_t(y)] = sum / (2 * r + 1);
        sum += img.scanLine(qBound(0, y + r + 1, h - 1))[x] - img.scanLine(qBound(0, y - r, h - 1))[x];
      }
      for (int y = 0; y < h; ++y) img.scanLine(y)[x] = uchar(line[size_t(y)]);
    }
  }
}

QCache<QString, QImage> &shadowCache() {
  // Each mask is inserted at the default cost of 1, so this holds up to 64 masks. The cache owns
  // them and deletes what it evicts.
  static QCache<QString, QImage> cache(64);
  return cache;
}

}  // namespace

namespace KitPaint {

QColor withAlpha(QColor color, qreal opacity) {
  // Scales the alpha the colour already has: 0.5 at opacity 0.4 becomes 0.2.
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

void fillRounded(QPainter &p, const QRectF &rect, qreal radius, const QColor &color) {
  if (color.alpha() == 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(rect, radius, radius);
  p.restore();
}

void strokeInside(QPainter &p, const QRectF &rect, qreal radius, qreal width, const QColor &color) {
  if (color.alpha() == 0 || width <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, width));
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the path moves in by half the width. With width 2 and radius
  // 6 the path has radius 5 and the outer edge keeps 6.
  const qreal h = width / 2;
  p.drawRoundedRect(rect.adjusted(h, h, -h, -h), qMax(0.0, radius - h), qMax(0.0, radius - h));
  p.restore();
}

void outlinedBox(QPainter &p, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The half-unit inset puts the one-wide border on whole pixels instead of across two.
  p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.restore();
}

qreal shadowReach(const ShadowSpec &shadow) {
  return shadow.blur + qMax(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
}

void paintShadow(QPainter &p, const QRectF &shape, qreal radius, const ShadowSpec &shadow) {
  if (shadow.color.alpha() == 0 || shape.isEmpty()) return;
  const int blur = qMax(0, qRound(shadow.blur));
  // Leaves room for the blur to fade out: blur 8 runs three passes of radius 4, spreading up to
  // 12, within a pad of 17.
  const int pad = blur * 2 + 1;
  const QSize size(qCeil(shape.width()) + 2 * pad, qCeil(shape.height()) + 2 * pad);
  // Colour and offset are left out because they are applied after the lookup, so shadows differing
  // only in those share a mask.
  const QString key = QStringLiteral("%1x%2|%3|%4").arg(size.width()).arg(size.height()).arg(radius).arg(blur);
  QImage *mask = shadowCache().object(key);
  if (!mask) {
    auto *img = new QImage(size, QImage::Format_Alpha8);
    img->fill(0);
    {
      QPainter mp(img);
      mp.setRenderHint(QPainter::Antialiasing);
      mp.setPen(Qt::NoPen);
      mp.setBrush(Qt::black);
      mp.drawRoundedRect(QRectF(pad, pad, shape.width(), shape.height()), radius, radius);
    }
    boxBlurAlpha(*img, qMax(1, blur / 2));
    shadowCache().insert(key, img);
    mask = img;
  }
  QImage tinted(mask->size(), QImage::Format_ARGB32_Premultiplied);
  tinted.fill(Qt::transparent);
  {
    QPainter tp(&tinted);
    tp.drawImage(0, 0, *mask);
    // SourceIn keeps the mask's alpha and replaces its black with the shadow colour, multiplying
    // the two alphas.
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tp.fillRect(tinted.rect(), shadow.color);
  }
  p.drawImage(shape.topLeft() + shadow.offset - QPointF(pad, pad), tinted);
}

}  // namespace KitPaint

namespace KitPaint {

void spinner(QPainter &p, const QRectF &rect, const QColor &color, int phase) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(rect.width(), rect.height());
  p.translate(rect.center());
  const qreal inner = side * 0.22;
  const qreal outer = side * 0.48;
  for (int i = 0; i < 12; ++i) {
    // Steps since the spoke was the brightest. At phase 3, spoke 3 has age 0 and full alpha, spoke
    // 2 has 12/13, and spoke 4, next to light up, has age 11 and 2/13.
    const int age = (phase - i + 12) % 12;
    QColor c = color;
    c.setAlphaF(float(color.alphaF() * (1.0 - age / 13.0)));
    p.setPen(QPen(c, std::max(1.0, side * 0.09), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
    p.rotate(30);
  }
  p.restore();
}

}  // namespace KitPaint

QColor KitPaint::blend(const QColor &from, const QColor &to, qreal t) {
  // A `t` outside 0..1 extrapolates, and the clamp keeps the channel valid: 0.2 to 0.6 at t = 2
  // gives 1.0.
  const auto mix = [t](qreal a, qreal b) { return std::clamp(a + (b - a) * t, 0.0, 1.0); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                          mix(from.alphaF(), to.alphaF()));
}

namespace KitPaint {

namespace {
constexpr int kBandLines = 64;  // the raster engine keeps a fill of fewer than 96 lines on the calling thread
}

void fillInBands(QPainter &p, const QRectF &area, const QBrush &brush) {
  // Converts device lines to the painter's units: at a pixel ratio of 2 a band is 32 high.
  const qreal band = kBandLines / std::max<qreal>(1, p.device() ? p.device()->devicePixelRatioF() : 1);
  for (qreal top = area.top(); top < area.bottom(); top += band)
    p.fillRect(QRectF(area.left(), top, area.width(), std::min(band, area.bottom() - top)), brush);
}

void drawInBands(QPainter &p, const QPointF &at, const QPixmap &picture) {
  const qreal dpr = picture.devicePixelRatio();
  // The source rect counts the picture's own pixels while the target is in logical units, hence
  // top / dpr. A picture 150 pixels high is drawn as 64, 64 and 22 lines; at ratio 2 the third
  // starts 64 units down.
  for (int top = 0; top < picture.height(); top += kBandLines)
    p.drawPixmap(QPointF(at.x(), at.y() + top / dpr), picture, QRectF(0, top, picture.width(), std::min(kBandLines, picture.height() - top)));
}

void drawInBands(QPainter &p, const QPointF &at, const QImage &picture) {
  const qreal dpr = picture.devicePixelRatio();
  for (int top = 0; top < picture.height(); top += kBandLines)
    p.drawImage(QPointF(at.x(), at.y() + top / dpr), picture, QRectF(0, top, picture.width(), std::min(kBandLines, picture.height() - top)));
}

}  // namespace KitPaint
