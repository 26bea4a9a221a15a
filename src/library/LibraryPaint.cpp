/*
 * Paints covers and progress bars for the cards straight into the caller's QPainter, keeping no
 * state between calls. The cover is built in layers: the picture or a placeholder, then a scrub
 * frame, then the segment bar, so a layer that cannot be drawn leaves the one below in view.
 * Painter settings changed here are put back with save and restore, so callers can go on drawing
 * with their own pen, clip and opacity.
 */
#include "library/LibraryPaint.h"

#include "library/CoverImages.h"
#include "library/CoverScrub.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace LibraryPaint {

using ThemeColors::Role;

namespace {

void fillImage(QPainter &p, const QRectF &rect, const QImage &image, qreal scale) {
  // Expanding makes the picture cover the whole rect and overflow on one axis: a 400×400 image in
  // a 320×180 rect at scale 1 becomes 320×320, and the centred target loses 70 above and 70 below.
  const QSizeF scaled = QSizeF(image.size()).scaled(rect.size() * scale, Qt::KeepAspectRatioByExpanding);
  const QRectF target(rect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
  p.save();
  // Intersecting keeps a clip the caller has set, such as the rounded card shape in ProjectCard;
  // replacing it would paint square corners.
  p.setClipRect(rect, Qt::IntersectClip);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, image);
  p.restore();
}

}  // namespace

void cover(QPainter &p, const QRectF &rect, const std::optional<QString> &coverPath, const CoverScrub *scrub,
           qreal zoom, int maxPixel, qreal symbolPt, qreal indicator) {
  const std::optional<QString> frame = scrub ? scrub->framePath() : std::nullopt;
  // The clamp keeps a spring's overshoot out of the enlargement: zoom 0.5 gives 1.02, and 1.1
  // still gives 1.04. Under a frame the cover stays at 1.0, the same scale as the frame drawn over
  // it.
  const qreal scale = frame ? 1.0 : 1.0 + 0.04 * std::clamp<qreal>(zoom, 0, 1);
  const QImage image = coverPath ? CoverImages::image(*coverPath, maxPixel) : QImage();
  if (image.isNull()) {
    p.fillRect(rect, ThemeColors::color(Role::fillSelected));
    const QRectF symbol(rect.center() - QPointF(symbolPt / 2, symbolPt / 2), QSizeF(symbolPt, symbolPt));
    Symbols::draw(p, symbol, QStringLiteral("film.stack"), symbolPt, ThemeColors::color(Role::textTertiary));
  } else {
    fillImage(p, rect, image, scale);
  }
  if (frame) {
    const QImage frameImage = CoverImages::image(*frame, maxPixel);
    if (!frameImage.isNull()) fillImage(p, rect, frameImage, 1.0);  // not loaded: the cover shows through
  }
  // The segment bar: one segment per frame, the one on show brighter; it stays while it fades out.
  const int n = scrub ? int(scrub->frames().size()) : 0;
  // A negative indicator means the caller does not animate the bar, so it simply follows whether a
  // frame is on show.
  const qreal shown = indicator >= 0 ? std::min<qreal>(indicator, 1) : frame ? 1 : 0;
  // A null scrub gives n = 0 and leaves here, which is why the loop below may use scrub without a
  // check.
  if (n < 2 || shown <= 0) return;
  const qreal gap = 3;
  const qreal width = rect.width() - 16;
  // With a 260 wide rect and 5 frames, width is 244 and each segment (244 - 12) / 5 = 46.4.
  const qreal segment = (width - gap * (n - 1)) / n;
  p.save();
  p.setOpacity(p.opacity() * shown);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < n; ++i) {
    const QRectF bar(rect.left() + 8 + i * (segment + gap), rect.bottom() - 6 - 2, segment, 2);
    // Two shadows: a faint halo close around the segment and a soft one a point below it.
    p.setBrush(QColor::fromRgbF(0.08f, 0.06f, 0.04f, 0.14f));
    p.drawRoundedRect(bar.adjusted(-0.5, -0.5, 0.5, 0.5), 1.5, 1.5);
    p.setBrush(QColor::fromRgbF(0.08f, 0.06f, 0.04f, 0.18f));
    p.drawRoundedRect(bar.translated(0, 1), 1, 1);
    p.setBrush(QColor::fromRgbF(1, 0.988f, 0.961f, scrub->index() == i ? 0.96f : 0.42f));
    p.drawRoundedRect(bar, 1, 1);
  }
  p.restore();
}

void progressBar(QPainter &p, const QRectF &rect, qreal percent) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal r = rect.height() / 2;
  p.setBrush(ThemeColors::color(Role::fillSelected));
  p.drawRoundedRect(rect, r, r);
  const qreal f = std::clamp(percent / 100.0, 0.0, 1.0);
  if (f > 0) {
    // The colour tests the unclamped percent, so a bar animated towards 100 stays in the accent
    // colour at 99.6 and changes only on arrival.
    p.setBrush(ThemeColors::color(percent >= 100 ? Role::success : Role::accent));
    p.drawRoundedRect(QRectF(rect.topLeft(), QSizeF(rect.width() * f, rect.height())), r, r);
  }
  p.restore();
}

QColor breakdownColor(ShotStatus status) {
  switch (status) {
    case ShotStatus::shot: return QColor(52, 199, 89);
    case ShotStatus::reshoot: return QColor(71, 145, 255);
    // Pending and cancelled both end up here.
    default: return QColor(245, 166, 35);
  }
}

void statusBar(QPainter &p, const QRectF &rect, qreal done, qreal reshoot, qreal pending) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal r = rect.height() / 2;
  QPainterPath clip;
  clip.addRoundedRect(rect, r, r);
  // The segments are plain rectangles; this clip alone gives the bar its round ends.
  p.setClipPath(clip);
  p.fillRect(rect, ThemeColors::color(Role::fillSelected));
  const qreal total = done + reshoot + pending;
  if (total > 0) {
    qreal x = rect.left();
    const struct {
      qreal count;
      ShotStatus status;
    } segments[] = {{done, ShotStatus::shot}, {reshoot, ShotStatus::reshoot}, {pending, ShotStatus::pending}};
    for (const auto &segment : segments) {
      // Each width is a share of the sum: 6, 1 and 3 on a 200 wide bar give 120, 20 and 60. The
      // total > 0 test above keeps an empty project from dividing by zero.
      const qreal w = rect.width() * segment.count / total;
      p.fillRect(QRectF(x, rect.top(), w, rect.height()), breakdownColor(segment.status));
      x += w;
    }
  }
  p.restore();
}

Role percentRole(int percent) { return percent == 100 ? Role::success : Role::textSecondary; }

}  // namespace LibraryPaint
