#include "library/LibraryPaint.h"

#include "library/CoverImages.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace LibraryPaint {

using ThemeColors::Role;

void cover(QPainter &p, const QRectF &rect, const std::optional<QString> &coverPath, const QStringList &frames,
           std::optional<qreal> scrubPosition, int maxPixel, qreal symbolPt) {
  std::optional<QString> path = coverPath;
  if (scrubPosition && frames.size() >= 2) {
    const int i = std::clamp(int(*scrubPosition * frames.size()), 0, int(frames.size()) - 1);
    path = frames.at(i);
  }
  const QImage image = path ? CoverImages::image(*path, maxPixel) : QImage();
  if (image.isNull()) {
    p.fillRect(rect, ThemeColors::color(Role::fillSelected));
    const QRectF symbol(rect.center() - QPointF(symbolPt / 2, symbolPt / 2), QSizeF(symbolPt, symbolPt));
    Symbols::draw(p, symbol, QStringLiteral("film.stack"), symbolPt, ThemeColors::color(Role::textTertiary));
    return;
  }
  const QSizeF scaled = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
  const QRectF target(rect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, image);
  p.restore();
}

void progressBar(QPainter &p, const QRectF &rect, int percent) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal r = rect.height() / 2;
  p.setBrush(ThemeColors::color(Role::fillSelected));
  p.drawRoundedRect(rect, r, r);
  const qreal f = std::clamp(percent / 100.0, 0.0, 1.0);
  if (f > 0) {
    p.setBrush(ThemeColors::color(percent == 100 ? Role::success : Role::accent));
    p.drawRoundedRect(QRectF(rect.topLeft(), QSizeF(rect.width() * f, rect.height())), r, r);
  }
  p.restore();
}

void statusBar(QPainter &p, const QRectF &rect, qsizetype done, qsizetype reshoot, qsizetype pending) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal r = rect.height() / 2;
  QPainterPath clip;
  clip.addRoundedRect(rect, r, r);
  p.setClipPath(clip);
  p.fillRect(rect, ThemeColors::color(Role::fillSelected));
  const qsizetype total = done + reshoot + pending;
  if (total > 0) {
    qreal x = rect.left();
    const struct {
      qsizetype count;
      ShotStatus status;
    } parts[] = {{done, ShotStatus::shot}, {reshoot, ShotStatus::reshoot}, {pending, ShotStatus::pending}};
    for (const auto &part : parts) {
      const qreal w = rect.width() * qreal(part.count) / qreal(total);
      if (part.status != ShotStatus::pending) p.fillRect(QRectF(x, rect.top(), w, rect.height()), shotStatusColor(part.status));
      x += w;
    }
  }
  p.restore();
}

Role percentRole(int percent) { return percent == 100 ? Role::success : Role::textSecondary; }

}  // namespace LibraryPaint
