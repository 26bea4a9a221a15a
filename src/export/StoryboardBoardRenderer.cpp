#include "export/StoryboardBoardRenderer.h"

#include "export/BoardRichText.h"
#include "export/RenderKit.h"
#include "platform/Tr.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

using render::FontSpec;
using render::Weight;
using render::hex;

namespace {

struct BoardPalette {
  QColor page = hex(0xFFFFFF), ink = hex(0x171717), badge = hex(0x171717, 0.72), value = hex(0x3D3A36),
         muted = hex(0x77716B), rule = hex(0xDCD8D2), emptyBorder = hex(0xCFC9C1), placeholder = hex(0xB5AEA5),
         refArea = hex(0xFAF8F5);
};
const BoardPalette &pal() {
  static const BoardPalette p;
  return p;
}

double radiusFor(const QRectF &r, double max) { return std::min({max, r.width() / 2, r.height() / 2}); }

void drawCentred(QPainter &p, const QString &text, const FontSpec &f, const QColor &color, const QRectF &rect) {
  const double lh = render::QtTextMetrics::shared().lineHeight(f);
  render::drawFittedLine(p, text, f, color, rect.left() + 2, rect.center().y() - lh / 2, rect.width() - 4,
                         Qt::AlignHCenter);
}

void cardBackground(QPainter &p, const QRectF &frame) {
  render::fillRounded(p, frame, radiusFor(frame, 8), pal().page);
  const QRectF border = frame.adjusted(0.4, 0.4, -0.4, -0.4);
  render::strokeRounded(p, border, radiusFor(border, 8), pal().rule, 0.8);
}

}  // namespace

std::pair<QColor, QColor> boardStatusColors(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return {hex(0xF1F4FA), hex(0x3D3A36)};
    case ShotStatus::shot: return {hex(0x171717), hex(0xFFFFFF)};
    case ShotStatus::reshoot: return {hex(0xE7F1FF), hex(0x26384D)};
    case ShotStatus::cancelled: return {hex(0xE7E5E1), hex(0x77716B)};
  }
  return {hex(0xF1F4FA), hex(0x3D3A36)};
}

void StoryboardBoardRenderer::drawPage(int index, QPainter &p) const {
  const int pageCount = layout.pageCount();
  if (index < 0 || index >= pageCount) return;
  const double W = layout.pageWidth(), H = layout.pageHeight();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(QRectF(0, 0, W, H), pal().page);
  drawFooter(p, index + 1, pageCount);
  const BoardPagePlacement page = layout.placement(index);
  if (page.index != 0) {
    drawContinuationHeader(p);
  } else {
    header.draw(p, 30, 30, W - 60);
    if (shots.isEmpty())
      render::drawFittedLine(p, qvtr("暂无镜头"), {11, Weight::regular}, pal().muted, 30, layout.headerHeight + 44, W - 60);
  }
  for (const BoardCellPlacement &cell : page.cells) {
    if (cell.shotIndex < 0 || cell.shotIndex >= int(cards.size())) continue;
    const BoardCardEntry &slot = cards[size_t(cell.shotIndex)];
    if (slot.shotIndex < 0 || slot.shotIndex >= shots.size()) continue;
    const BoardShotSnapshot &shot = shots[slot.shotIndex];
    if (slot.refIndex <= 0) {
      drawShotCard(p, shot, cell.frame);
    } else {
      std::optional<QImage> picture;
      const auto it = images.extra.find(shot.id);
      if (it != images.extra.end() && slot.refIndex - 1 < it->size()) picture = it->at(slot.refIndex - 1);
      else if (!images.images.contains(shot.id))
        picture = references.picture(shot.id, slot.refIndex, cell.frame.size(), false);
      drawReferenceCard(p, shot, slot.refIndex, cell.frame, picture);
    }
  }
  p.restore();
}

void StoryboardBoardRenderer::drawFooter(QPainter &p, int number, int total) const {
  const double W = layout.pageWidth(), H = layout.pageHeight();
  const FontSpec f{8.5, Weight::regular};
  render::drawLine(p, 30, H - 40, W - 30, H - 40, pal().rule, 0.6);
  render::drawFittedLine(p, qvtr("Velmora分镜 · Quorvane"), f, pal().muted, 30, H - 32, 260);
  render::drawFittedLine(p, qvtr("第 %lld 页 / 共 %lld 页", number, total), f, pal().muted, W - 30 - 160, H - 32, 160,
                         Qt::AlignRight);
}

void StoryboardBoardRenderer::drawContinuationHeader(QPainter &p) const {
  const double W = layout.pageWidth();
  render::drawFittedLine(p, summary.projectName, {9.5, Weight::regular}, pal().ink, 30, 30, (W - 60) * 0.6);
  render::drawFittedLine(p, summary.scopeLabel, {8.5, Weight::regular}, pal().muted, W - 30 - 220, 31, 220,
                         Qt::AlignRight);
  render::drawLine(p, 30, 50, W - 30, 50, pal().rule, 0.6);
}

void StoryboardBoardRenderer::drawShotCard(QPainter &p, const BoardShotSnapshot &shot, const QRectF &frame) const {
  const auto &m = render::QtTextMetrics::shared();
  const double s = textScaleOf(layout.density);
  const BoardCardGeometry g = StoryboardBoardLayout::cardGeometry(layout.usesSideBySideCards(), frame, summary.aspectRatio);
  cardBackground(p, frame);

  // Status badge.
  const FontSpec badgeFont{7.5 * s, Weight::medium};
  const QString status = displayName(shot.status);
  const double badgeHeight = std::min(15 * s, 17.0);
  const double badgeWidth = std::ceil(m.width(status, badgeFont)) + 14;
  const QRectF badge(g.title.right() - badgeWidth, g.title.center().y() - badgeHeight / 2, badgeWidth, badgeHeight);
  const auto [fill, ink] = boardStatusColors(shot.status);
  render::fillRounded(p, badge, std::min(badge.width(), badge.height()) / 2, fill);
  drawCentred(p, status, badgeFont, ink, badge);

  // Title.
  const FontSpec titleFont{10.5 * s, Weight::semibold};
  render::drawFittedLine(p, qvtr("镜头 %@", shot.shotNumber), titleFont, pal().ink, g.title.left(),
                         g.title.center().y() - m.lineHeight(titleFont) / 2,
                         std::max(badge.left() - g.title.left() - 6, 0.0));

  // Picture and reference-count badge.
  const auto pic = images.images.find(shot.id);
  const std::optional<QImage> read =
      pic == images.images.end() ? references.picture(shot.id, 0, g.image.size()) : std::nullopt;
  drawImageBox(p, g.image, pic != images.images.end() ? &*pic : read ? &*read : nullptr);
  if (showsReferenceCountBadge && shot.referenceCount > 1 && g.image.height() > 24) {
    const FontSpec f{7.5 * s, Weight::semibold};
    const QString text = QStringLiteral("+%1").arg(shot.referenceCount - 1);
    const double h = 14 * s;
    const double w = std::max(14 * s, std::ceil(m.width(text, f)) + 10);
    const QRectF r(g.image.right() - w - 5, g.image.bottom() - h - 5, w, h);
    render::fillRounded(p, r, std::min(w, h) / 2, pal().badge);
    drawCentred(p, text, f, pal().page, r);
  }

  // Meta line and rows.
  double y = g.text.top();
  const double bottom = g.text.bottom();
  const double width = g.text.width();
  if (!shot.metaLine.isEmpty()) {
    const FontSpec f{7.8 * s, Weight::regular};
    const double lh = m.lineHeight(f);
    if (lh > 0 && bottom - y > 0) {
      const int R = int(std::floor((bottom - y + 0.01) / lh));
      if (R >= 1) {
        double used = 0;
        if (R == 1 && width > 4)
          used = render::drawFittedLine(p, shot.metaLine, f, pal().muted, g.text.left(), y, width);
        else
          used = render::drawLines(p, render::limitedLines(m, shot.metaLine, f, width, std::min(R, 2)), f, pal().muted,
                                   g.text.left(), y, width);
        y += used + 4;
      }
    }
  }
  const FontSpec labelFont{6.8 * s, Weight::semibold};
  const FontSpec valueFont{8.4 * s, Weight::regular};
  const FontSpec boldFont{8.4 * s, Weight::bold};
  const double lhL = m.lineHeight(labelFont), lhV = m.lineHeight(valueFont);
  // A row needs its label and one line of value. A long value leaves that much room to every
  // later row that fits, and beside a picture the rows the text column cannot hold continue
  // below the picture: no field is dropped while the card has room for it.
  const double stackedMinimum = lhL + 1 + lhV + 4;
  const double belowTop = g.image.bottom() + 7;
  const bool hasBelow = layout.usesSideBySideCards() && g.image.height() > 0 && bottom - belowTop >= stackedMinimum - 4;
  // When every row cannot have its label above its value, labels go beside the values: a row
  // then needs one line, and no row (the tags last) is left out for want of a label line.
  const double room0 = std::max(bottom - y + 4, 0.0) + (hasBelow ? bottom - belowTop + 4 : 0.0);
  const bool besideLabels = double(shot.fields.size()) * stackedMinimum > room0 + 0.01;
  const double lineHeight = std::max(lhL, lhV);
  const double rowMinimum = besideLabels ? lineHeight + 4 : stackedMinimum;
  const int belowCapacity = hasBelow ? int(std::floor((bottom - belowTop + 4 + 0.01) / rowMinimum)) : 0;
  double labelColumn = 0;
  if (besideLabels)
    for (const BoardField &f : shot.fields) labelColumn = std::max(labelColumn, std::ceil(m.width(f.label, labelFont)));
  double x = g.text.left(), columnWidth = width;
  bool below = false;
  for (qsizetype i = 0; i < shot.fields.size(); ++i) {
    const BoardField &field = shot.fields[i];
    if (rowMinimum - 4 > bottom - y) {
      if (below || !hasBelow) break;
      below = true;
      x = g.image.left();
      columnWidth = g.image.width();
      y = belowTop;
    }
    double valueX = x, valueWidth = columnWidth, valueTop = 0;
    if (besideLabels) {
      const double labelWidth = std::min(labelColumn, columnWidth * 0.4);
      render::drawFittedLine(p, field.label, labelFont, pal().muted, x, y + std::max(lhV - lhL, 0.0) / 2, labelWidth);
      valueX = x + labelWidth + 6;
      valueWidth = std::max(columnWidth - labelWidth - 6, 0.0);
      valueTop = y + std::max(lhL - lhV, 0.0) / 2;
    } else {
      const double labelUsed = render::drawFittedLine(p, field.label, labelFont, pal().muted, x, y, columnWidth);
      valueTop = y + (labelUsed > 0 ? labelUsed : lhL) + 1;
    }
    if (lhV <= 0 || bottom - valueTop <= 0) break;
    const double room = bottom - valueTop;
    const int later = int(shot.fields.size() - 1 - i);
    const int laterHere = below ? later : std::max(0, later - belowCapacity);
    const int laterRows = int(std::clamp<double>(std::floor((room - lhV + 0.01) / rowMinimum), 0, double(laterHere)));
    const int lines = int(std::floor((room - laterRows * rowMinimum + 0.01) / lhV));
    if (lines <= 0) break;
    const auto runs = BoardRichText::styledRuns(field.value, valueFont, boldFont, pal().value);
    const double used = valueWidth > 4 ? render::drawRunsParagraph(p, runs, valueX, valueTop, valueWidth, lines) : 0;
    y = std::max(valueTop + used, besideLabels ? y + lineHeight : 0.0) + 4;
  }
}

void StoryboardBoardRenderer::drawReferenceCard(QPainter &p, const BoardShotSnapshot &shot, int k, const QRectF &frame,
                                                const std::optional<QImage> &picture) const {
  const auto &m = render::QtTextMetrics::shared();
  const double s = textScaleOf(layout.density);
  const QRectF inner = frame.adjusted(9, 9, -9, -9);
  const QRectF title(inner.left(), inner.top(), inner.width(), 17);
  const QRectF area(inner.left(), title.bottom() + 6, inner.width(), std::max(inner.bottom() - (title.bottom() + 6), 0.0));
  cardBackground(p, frame);
  const FontSpec semibold{10.5 * s, Weight::semibold};
  std::vector<render::Run> runs{
      {qvtr("镜头 %@", shot.shotNumber) + QLatin1Char(' '), semibold, pal().ink},
      {qvtr("· 参考图 %lld/%lld", k + 1, std::max(shot.referenceCount, k + 1)), {10.5 * s, Weight::regular}, pal().muted}};
  render::drawRunsLine(p, runs, title.left(), title.center().y() - m.lineHeight(semibold) / 2, title.width());
  if (area.width() > 1 && area.height() > 1) {
    render::fillRounded(p, area, radiusFor(area, 4), pal().refArea);
    if (picture && !picture->isNull()) {
      const QRectF fitted = aspectFitRect(QSizeF(picture->size()), area.adjusted(4, 4, -4, -4));
      p.save();
      QPainterPath clip;
      clip.addRoundedRect(fitted, radiusFor(fitted, 2), radiusFor(fitted, 2));
      p.setClipPath(clip);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(fitted, *picture);
      p.restore();
    } else {
      drawCentred(p, qvtr("参考图"), {8.5, Weight::regular}, pal().placeholder, area);
    }
    const QRectF border = area.adjusted(0.3, 0.3, -0.3, -0.3);
    render::strokeRounded(p, border, radiusFor(area, 4), pal().rule, 0.6);
  }
}

void StoryboardBoardRenderer::drawImageBox(QPainter &p, const QRectF &rect, const QImage *picture) const {
  if (rect.width() <= 1 || rect.height() <= 1) return;
  if (picture && !picture->isNull()) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(rect, radiusFor(rect, 4), radiusFor(rect, 4));
    p.setClipPath(clip);
    QRectF drawn = rect;
    if (picture->width() >= 1 && picture->height() >= 1) {
      const double scale = std::max(rect.width() / picture->width(), rect.height() / picture->height());
      drawn = QRectF(0, 0, picture->width() * scale, picture->height() * scale);
      drawn.moveCenter(rect.center());
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(drawn, *picture);
    p.restore();
    const QRectF border = rect.adjusted(0.3, 0.3, -0.3, -0.3);
    render::strokeRounded(p, border, radiusFor(rect, 4), pal().rule, 0.6);
  } else {
    render::fillRounded(p, rect, radiusFor(rect, 4), pal().page);
    const QRectF border = rect.adjusted(0.4, 0.4, -0.4, -0.4);
    render::strokeRounded(p, border, radiusFor(rect, 4), pal().emptyBorder, 0.8);
    drawCentred(p, qvtr("参考图"), {8.5, Weight::regular}, pal().placeholder, rect);
  }
}
