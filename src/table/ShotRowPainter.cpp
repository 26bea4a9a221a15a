#include "table/ShotRowPainter.h"

#include "model/Shot.h"
#include "platform/Tr.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace ShotTableStyle;

namespace ShotRowPainter {

namespace {

bool isPadded(const QString &id) {
  return id == QLatin1String("thumb") || id == QLatin1String("content") || id == QLatin1String("col.dialogue") ||
         id == QLatin1String("col.note") || id == QLatin1String("col.takeNote") || id == QLatin1String("col.status") ||
         id.startsWith(QLatin1String("custom:"));
}

bool included(const ColumnStrip &strip, const QString &id, RowDrawMode mode) {
  if (mode == RowDrawMode::all) return true;
  return (mode == RowDrawMode::frozen) == strip.isFrozen(id);
}

void drawCountPill(QPainter &p, const QString &text, bool emphasised, const QRectF &r, bool dark) {
  p.save();
  if (emphasised) {
    drawRoundedBox(p, r, r.height() / 2, blend(color(Color::fillSubtle, dark), color(Color::textTertiary, dark), 0.22),
                   color(Color::textTertiary, dark, 0.6));
  } else {
    drawRoundedBox(p, r, r.height() / 2, color(Color::fillSubtle, dark, 0.84), color(Color::border, dark, 0.78));
  }
  p.setFont(font(TableFont::pill));
  p.setPen(emphasised ? color(Color::textPrimary, dark) : color(Color::textSecondary, dark));
  p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, r.width()));
  p.restore();
}

void drawStatusChip(QPainter &p, ShotStatus status, const QRectF &cell, bool dark) {
  const QString title = displayName(status);
  const double T = std::ceil(measureTextWidth(title, TableFont::chip));
  const QRectF chip(cell.x() + 0.5, cell.center().y() - 10, 18 + T + 7, 20);
  p.save();
  drawRoundedBox(p, chip, 5, color(Color::fillSubtle, dark), color(Color::border, dark, 0.8));
  drawRoundedBox(p, QRectF(chip.x() + 7, chip.center().y() - 3, 6, 6), 3, statusDotColor(status));
  p.setFont(font(TableFont::chip));
  p.setPen(color(Color::textSecondary, dark));
  p.drawText(QRectF(chip.x() + 18, chip.y(), T + 2, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
  p.restore();
}

QColor optionColor(const QString &key) {
  static const QHash<QString, QColor> colors{
      {QStringLiteral("gray"), QColor(0x8E, 0x8E, 0x93)},   {QStringLiteral("red"), QColor(0xFF, 0x3B, 0x30)},
      {QStringLiteral("orange"), QColor(0xFF, 0x95, 0x00)}, {QStringLiteral("yellow"), QColor(0xFF, 0xCC, 0x00)},
      {QStringLiteral("green"), QColor(0x34, 0xC7, 0x59)},  {QStringLiteral("blue"), QColor(0x00, 0x7A, 0xFF)},
      {QStringLiteral("purple"), QColor(0xAF, 0x52, 0xDE)}, {QStringLiteral("pink"), QColor(0xFF, 0x2D, 0x55)}};
  return colors.value(key, colors.value(QStringLiteral("gray")));
}

void drawSelectChip(QPainter &p, const QString &name, const QString &colorKey, const QRectF &cell, bool dark) {
  const double T = std::ceil(measureTextWidth(name, TableFont::chip));
  const double w = std::min(std::max(cell.width() - 6, 0.0), T + 16);
  const QRectF chip(cell.x() + 0.5, cell.center().y() - 10, w, 20);
  p.save();
  QColor fill = optionColor(colorKey);
  fill.setAlphaF(0.18);
  drawRoundedBox(p, chip, 6, fill);
  p.setFont(font(TableFont::chip));
  p.setPen(color(Color::textPrimary, dark));
  const QRectF text(chip.x() + 8, chip.y(), std::max(w - 16, 0.0), 20);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(p.font()).elidedText(name, Qt::ElideRight, text.width()));
  p.restore();
}

void drawTagChips(QPainter &p, const QStringList &tags, const QRectF &cell, bool dark) {
  const QRectF inner = cell.adjusted(6, 0, -6, 0);
  if (tags.isEmpty()) {
    drawCellText(p, qvtr("标签"), {placeholderFont(), color(Color::textTertiary, dark), false}, 1, inner);
    return;
  }
  struct Chip {
    QString text;
    double x, width;
  };
  QList<QList<Chip>> lines(1);
  double x = 0;
  for (const QString &tag : tags) {
    const double w = std::min(std::ceil(measureTextWidth(tag, TableFont::chip)) + 14, inner.width());
    if (x > 0 && x + w > inner.width()) {
      lines.append(QList<Chip>());
      x = 0;
    }
    lines.last().append({tag, x, w});
    x += w + 4;
  }
  const int k = std::min(static_cast<int>(lines.size()), std::max(1, static_cast<int>((inner.height() - 8 + 4) / 24)));
  double top = inner.center().y() - ((k - 1) * 4 + k * 20) / 2.0;
  p.save();
  p.setFont(font(TableFont::chip));
  const QFontMetricsF fm(p.font());
  for (int i = 0; i < k; ++i, top += 24) {
    for (const Chip &c : lines[i]) {
      const QRectF r(inner.x() + c.x + 0.5, top + 0.5, c.width - 1, 19);
      drawRoundedBox(p, r, 5, color(Color::fillSubtle, dark), color(Color::border, dark, 0.8));
      const QRectF tr(r.x() + 6.5, r.y(), c.width - 14, r.height());
      if (tr.width() > 4) {
        p.setPen(color(Color::textPrimary, dark));
        p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fm.elidedText(c.text, Qt::ElideRight, tr.width()));
      }
    }
  }
  p.restore();
}

void drawBuiltInCell(QPainter &p, const QString &raw, const Shot &shot, const QRectF &cell, bool dark) {
  const bool struck = false;
  if (raw == QLatin1String("status")) return drawStatusChip(p, shot.status(), cell, dark);
  if (raw == QLatin1String("tags")) return drawTagChips(p, shot.tags(), cell, dark);
  const QString text = TableCellText::cellDisplayText(raw, shot);
  const bool note = raw == QLatin1String("dialogue") || raw == QLatin1String("note") || raw == QLatin1String("takeNote");
  const QRectF r = note ? cell.adjusted(0, 0, -6, 0) : cell.adjusted(6, 0, -4, 0);
  if (text.isEmpty()) {
    drawCellText(p, TableCellText::compactColumnTitle(raw), {placeholderFont(), color(Color::textTertiary, dark), false}, 1, r);
    return;
  }
  const bool duration = raw == QLatin1String("duration");
  const TextStyle style{font(duration ? TableFont::duration : TableFont::cell), color(Color::textSecondary, dark), true, struck};
  if (duration) drawCellText(p, text, style, 999, r);
  else drawMarkdownCellText(p, text, style, 999, r);
}

void drawThumbnailCell(QPainter &p, const Shot &, const QRectF &cell, const RowPaintContext &ctx) {
  const double w = std::min(cell.width() - 18, ctx.thumbSize.width());
  const double h = ctx.thumbSize.height();
  if (w <= 0) return;
  const QRectF box(cell.x(), cell.center().y() - h / 2, w, h);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  drawRoundedBox(p, box, 8, color(Color::fillSubtle, ctx.dark, 0.82));
  if (!ctx.thumbnail.isNull() && ctx.thumbnailFillsBox) {
    p.drawImage(box.topLeft(), ctx.thumbnail);
  } else if (!ctx.thumbnail.isNull()) {
    p.save();
    p.setClipPath(path);
    const QImage &img = ctx.thumbnail;
    const QSizeF natural = img.deviceIndependentSize();
    const double scale = std::max(box.width() / std::max(natural.width(), 1.0), box.height() / std::max(natural.height(), 1.0));
    const QSizeF size(natural.width() * scale, natural.height() * scale);
    p.drawImage(QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()), img);
    p.restore();
  } else if (ctx.imageCount == 0 && !ctx.uploading) {
    Symbols::draw(p, box, QStringLiteral("plus"), 15, color(Color::textTertiary, ctx.dark));
  }
  if (!ctx.thumbnailLayered) drawThumbnailFrame(p, box, ctx);
  p.restore();
}

}  // namespace

void drawThumbnailFrame(QPainter &p, const QRectF &box, const RowPaintContext &ctx) {
  drawRoundedBox(p, box, 8, Qt::transparent, color(Color::border, ctx.dark, 0.82));
  if (ctx.imageCount > 1 && !ctx.controlsShown) {
    const QString text = QStringLiteral("＋") + QString::number(ctx.imageCount - 1);
    const double bw = std::ceil(measureTextWidth(text, TableFont::pill)) + 14;
    const QRectF badge(box.right() - 5 - bw, box.bottom() - 5 - 18, bw, 18);
    drawRoundedBox(p, badge, 9, QColor(0, 0, 0, 184));
    p.save();
    p.setFont(font(TableFont::pill));
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
    p.restore();
  }
}

QRectF badgeRect(const ColumnStrip &strip) {
  const auto num = strip.column(QStringLiteral("num"));
  if (!num) return {};
  return QRectF(num->x + num->width - 4 - 22, 6, 22, 18);
}

QRectF editorRect(const QString &columnID, const QRectF &cell) {
  QRectF r = cell.adjusted(0, 0, 0, -1);
  if (isPadded(columnID)) r.adjust(6, 0, 0, 0);
  if (columnID == QLatin1String("content")) r.adjust(0, 0, -12, 0);
  if (columnID == QLatin1String("num")) r.adjust(2, 0, -2, 0);
  return r;
}

QRectF thumbnailRect(const ColumnStrip &strip, double rowHeight, QSizeF thumbSize) {
  const auto thumb = strip.column(QStringLiteral("thumb"));
  if (!thumb) return {};
  return QRectF(thumb->x + 6, (rowHeight - 1) / 2 - thumbSize.height() / 2, std::min(thumb->width - 24, thumbSize.width()),
                thumbSize.height());
}

QList<std::pair<ThumbControl, QRectF>> thumbControlRects(int count, int index, bool canEdit, bool coverAllowed,
                                                        const QRectF &box, double ratio) {
  QList<std::pair<ThumbControl, QRectF>> out;
  if (count <= 0) return out;
  QList<ThumbControl> bar{ThumbControl::fullscreen};
  if (canEdit) {
    if (coverAllowed && count > 1 && index > 0) bar << ThumbControl::cover;
    if (count <= 8) bar << ThumbControl::upload;
    bar << ThumbControl::remove;
  }
  const bool portrait = ratio < 1;
  if (portrait ? (box.width() < 40 || box.height() < 22 * bar.size() + 12) : box.width() < 84) return out;
  double barBottom = box.top() + 6 + 22;
  if (portrait) {
    double y = box.top() + 6;
    for (ThumbControl c : bar) {
      out.append({c, QRectF(box.right() - 6 - 24, y, 24, 22)});
      y += 22;
    }
    barBottom = y;
  } else {
    double x = box.right() - 6 - 24 * bar.size();
    for (ThumbControl c : bar) {
      out.append({c, QRectF(x, box.top() + 6, 24, 22)});
      x += 24;
    }
  }
  if (count > 1) {
    double y = box.center().y() - 14;
    if (portrait) y = std::max(y, barBottom + 4);
    if (y + 28 <= box.bottom() - 2) {
      out.append({ThumbControl::prev, QRectF(box.left() + 2, y, 20, 28)});
      out.append({ThumbControl::next, QRectF(box.right() - 2 - 20, y, 20, 28)});
    }
  }
  return out;
}

namespace {

void drawCells(QPainter &p, const Shot &shot, const RowPaintContext &ctx, RowDrawMode mode, double height) {
  const ColumnStrip &strip = *ctx.strip;
  const bool dark = ctx.dark;
  const bool cancelled = shot.status() == ShotStatus::cancelled;
  p.save();
  for (const ColumnStrip::Column &c : strip.columns()) {
    if (!included(strip, c.id, mode) || c.id == ctx.editingColumn) continue;
    QRectF cell(c.x, 0, c.width, height - 1);
    if (isPadded(c.id)) cell.adjust(6, 0, 0, 0);
    if (c.id == QLatin1String("lead")) {
      const QRectF box(cell.x() + 16, cell.y(), 26, cell.height());
      if (ctx.manageMode) {
        Symbols::draw(p, box, ctx.checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), 15,
                      ctx.checked ? color(Color::accent, dark) : color(Color::textTertiary, dark));
      } else {
        Symbols::draw(p, box, QStringLiteral("line.3.horizontal"), 12,
                      color(Color::textTertiary, dark, ctx.filterActive ? 0.25 : 0.4));
      }
    } else if (c.id == QLatin1String("num")) {
      drawCellText(p, shot.shotNumber(), {font(TableFont::number), color(Color::textPrimary, dark), false, cancelled, Qt::AlignHCenter},
                   1, cell.adjusted(2, 0, -2, 0));
      const int n = static_cast<int>(TableCellText::hiddenColumnsWithContent(shot, ctx.visibleBuiltIns).size());
      if (n > 0) drawCountPill(p, QStringLiteral("+") + QString::number(n), false, QRectF(cell.right() - 4 - 22, 6, 22, 18), dark);
    } else if (c.id == QLatin1String("thumb")) {
      drawThumbnailCell(p, shot, cell, ctx);
    } else if (c.id == QLatin1String("content")) {
      const bool empty = shot.content().isEmpty();
      const TextStyle style{font(TableFont::content), color(empty ? Color::textTertiary : Color::textPrimary, dark), true, cancelled};
      drawMarkdownCellText(p, empty ? qvtr("输入画面内容…") : shot.content(), style, 999, cell.adjusted(0, 0, -12, 0));
    } else if (c.id.startsWith(QLatin1String("custom:"))) {
      const auto custom = TableCellText::customColumn(c.id, ctx.customColumns);
      if (!custom) continue;
      const QString value = shot.customFieldValue(custom->id).value_or(QString());
      if (custom->isSelect()) {
        if (const auto option = custom->option(value)) drawSelectChip(p, option->name, option->color, cell, dark);
      } else if (!value.isEmpty()) {
        drawMarkdownCellText(p, value, {font(TableFont::cell), color(Color::textSecondary, dark)}, 999, cell.adjusted(0, 0, -6, 0));
      }
    } else if (c.id.startsWith(QLatin1String("col.")) && TableCellText::isBuiltInRaw(c.id.mid(4))) {
      drawBuiltInCell(p, c.id.mid(4), shot, cell, dark);
    }
  }
  p.restore();
}

}  // namespace

void drawRowCells(QPainter &p, const Shot &shot, const RowPaintContext &ctx, RowDrawMode mode, double width, double height) {
  const double W = mode == RowDrawMode::frozen ? ctx.strip->frozenWidth() : width;
  p.fillRect(QRectF(0, height - 1, W, 1), color(Color::border, ctx.dark, 0.68));
  if (shot.status() != ShotStatus::cancelled) return drawCells(p, shot, ctx, mode, height);
  // A cancelled row fades as a whole: its cells are drawn opaque into a layer that is laid down at
  // 48 %. (Painter opacity would also send every glyph and line through the slow blending path.)
  // In a picture of its own the cells are drawn in place and the picture is then scaled to 48 %.
  if (ctx.ownPicture) {
    drawCells(p, shot, ctx, mode, height);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QColor fade(0, 0, 0);
    fade.setAlphaF(0.48);
    KitPaint::fillInBands(p, QRectF(0, 0, W, height - 1), fade);
    p.restore();
    return;
  }
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize size(static_cast<int>(std::ceil(W * dpr)), static_cast<int>(std::ceil((height - 1) * dpr)));
  if (size.width() <= 0 || size.height() <= 0) return;
  static QImage layer;  // reused: rows are drawn one at a time on the GUI thread
  if (layer.size() != size) layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(dpr);
  layer.fill(Qt::transparent);
  {
    QPainter q(&layer);
    q.setRenderHints(p.renderHints());
    drawCells(q, shot, ctx, mode, height);
  }
  p.save();
  p.setOpacity(0.48);
  KitPaint::drawInBands(p, QPointF(0, 0), layer);
  p.restore();
}

void drawHoverOverlay(QPainter &p, const Shot &shot, const RowPaintContext &ctx, RowDrawMode mode, double height,
                      bool thumbHovered, bool badgeHovered, int currentIndex) {
  const ColumnStrip &strip = *ctx.strip;
  const bool dark = ctx.dark;
  for (const ColumnStrip::Column &c : strip.columns()) {
    if (!included(strip, c.id, mode)) continue;
    const QRectF cell(c.x, 0, c.width, height - 1);
    if (c.id == QLatin1String("lead") && !ctx.selected && !ctx.manageMode) {
      Symbols::draw(p, QRectF(cell.x() + 16, 0, 26, cell.height()), QStringLiteral("line.3.horizontal"), 12,
                    color(Color::textSecondary, dark));
    } else if (c.id == QLatin1String("thumb")) {
      const QRectF box = thumbnailRect(strip, height, ctx.thumbSize);
      if (box.width() <= 0) continue;
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath path;
      path.addRoundedRect(box, 8, 8);
      p.setPen(QPen(color(Color::textTertiary, dark, 0.62), 1));
      p.drawPath(path);
      if (thumbHovered) {
        auto controls = thumbControlRects(ctx.imageCount, currentIndex, ctx.canEdit, true, box, ctx.thumbSize.width() / std::max(ctx.thumbSize.height(), 1.0));
        if (controls.isEmpty())
          controls = thumbControlRects(ctx.imageCount, currentIndex, ctx.canEdit, false, box, ctx.thumbSize.width() / std::max(ctx.thumbSize.height(), 1.0));
        QRectF bar;
        for (const auto &[control, rect] : controls)
          if (control != ThumbControl::prev && control != ThumbControl::next) bar = bar.isNull() ? rect : bar.united(rect);
        if (!bar.isNull()) {
          QPainterPath capsule;
          const double r = std::min(bar.width(), bar.height()) / 2;
          capsule.addRoundedRect(bar, r, r);
          p.fillPath(capsule.translated(0, 1), QColor(0, 0, 0, 46));
          p.fillPath(capsule, QColor(255, 255, 255, 235));
          p.setPen(QPen(QColor(0, 0, 0, 20), 0.5));
          p.drawPath(capsule);
        }
        const QColor grey = QColor::fromRgbF(0.18, 0.18, 0.18);
        for (const auto &[control, rect] : controls) {
          switch (control) {
            case ThumbControl::fullscreen: Symbols::draw(p, rect, QStringLiteral("arrow.up.left.and.arrow.down.right"), 10, grey); break;
            case ThumbControl::more: Symbols::draw(p, rect, QStringLiteral("ellipsis"), 11, grey); break;
            case ThumbControl::upload: Symbols::draw(p, rect, QStringLiteral("plus"), 11, grey); break;
            case ThumbControl::cover: Symbols::draw(p, rect, QStringLiteral("star"), 10, grey); break;
            case ThumbControl::remove: Symbols::draw(p, rect, QStringLiteral("trash"), 10, grey); break;
            case ThumbControl::prev:
              Symbols::draw(p, rect.translated(0, 1), QStringLiteral("chevron.left"), 13, QColor(0, 0, 0, 140));
              Symbols::draw(p, rect, QStringLiteral("chevron.left"), 13, Qt::white);
              break;
            case ThumbControl::next:
              Symbols::draw(p, rect.translated(0, 1), QStringLiteral("chevron.right"), 13, QColor(0, 0, 0, 140));
              Symbols::draw(p, rect, QStringLiteral("chevron.right"), 13, Qt::white);
              break;
          }
        }
      }
      p.restore();
    } else if (c.id == QLatin1String("num") && badgeHovered) {
      const int n = static_cast<int>(TableCellText::hiddenColumnsWithContent(shot, ctx.visibleBuiltIns).size());
      if (n > 0) drawCountPill(p, QStringLiteral("+") + QString::number(n), true, QRectF(cell.right() - 4 - 22, 6, 22, 18), dark);
    }
  }
}

}  // namespace ShotRowPainter
