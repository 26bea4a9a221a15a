#include "images/LightboxLegend.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace {

// White at `opacity`, the stage's ink.
QColor onStage(qreal opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

}  // namespace

void LightboxLegend::setItems(const QList<ShotLightboxView::LegendItem> &items) {
  m_items = items;
  updateGeometry();
  update();
}

int LightboxLegend::naturalWidth(const QList<ShotLightboxView::LegendItem> &items) {
  int width = 0;
  for (const auto &item : items) width += itemWidth(item) + 12;
  return items.isEmpty() ? 0 : width - 12;
}

void LightboxLegend::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  qreal x = 0;
  const qreal cy = height() / 2.0;
  for (const auto &item : m_items) {
    for (int i = 0; i < item.keys.size(); ++i) {
      if (i > 0 && !item.separator.isEmpty()) {
        p.setFont(qvFont(10));
        p.setPen(m_stage ? onStage(0.35) : ThemeColors::textTertiary());
        const int sw = QFontMetrics(p.font()).horizontalAdvance(item.separator);
        p.drawText(QRectF(x, 0, sw, height()), Qt::AlignCenter, item.separator);
        x += sw + 3;
      }
      p.setFont(qvFont(10, QFont::Medium));
      const int kw = QFontMetrics(p.font()).horizontalAdvance(item.keys[i]) + 10;
      const QRectF cap(x, cy - 8, kw, 16);
      p.setPen(Qt::NoPen);
      p.setBrush(m_stage ? onStage(0.10) : ThemeColors::fillSubtle());
      p.drawRoundedRect(cap, 4, 4);
      p.setPen(m_stage ? onStage(0.75) : ThemeColors::textSecondary());
      p.drawText(cap, Qt::AlignCenter, item.keys[i]);
      x += kw + 3;
    }
    p.setFont(qvFont(11, QFont::Medium));
    p.setPen(m_stage ? onStage(0.5) : ThemeColors::textTertiary());
    const int lw = QFontMetrics(p.font()).horizontalAdvance(item.label);
    p.drawText(QRectF(x, 0, lw, height()), Qt::AlignVCenter | Qt::AlignLeft, item.label);
    x += lw + 12;
  }
}

int LightboxLegend::itemWidth(const ShotLightboxView::LegendItem &item) {
  const QFontMetrics keys(qvFont(10, QFont::Medium)), sep(qvFont(10)), label(qvFont(11, QFont::Medium));
  int w = 0;
  for (int i = 0; i < item.keys.size(); ++i) {
    if (i > 0 && !item.separator.isEmpty()) w += sep.horizontalAdvance(item.separator) + 3;
    w += keys.horizontalAdvance(item.keys[i]) + 10 + 3;
  }
  return w + label.horizontalAdvance(item.label);
}
