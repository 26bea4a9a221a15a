/*
 * Supplies the table's colours and fonts by role and draws its boxes, rings, drop marker and cell
 * text. Wrapped text goes through cached layouts, plain paragraphs in one cache and markdown
 * documents in another, and wrappedTextHeight uses the same entries as the drawing functions when
 * font, width and, for markdown, colour agree. Text widths are either measured or estimated by
 * adding up character advances. The caches are function statics without locks, so callers have to
 * stay on one thread.
 */
#include "table/ShotTableStyle.h"

#include "table/TextWidthCache.h"

#include "richtext/AttributedText.h"
#include "richtext/RichTextFonts.h"
#include "richtext/MarkdownPlainText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextLayout>
#include <QCache>
#include <cmath>
#include <optional>

namespace ShotTableStyle {

QColor color(Color role, bool dark) {
  switch (role) {
    case Color::surface: return dark ? QColor(0x22, 0x22, 0x21) : QColor(0xFF, 0xFF, 0xFF);
    case Color::fillSubtle: return dark ? QColor(0x19, 0x19, 0x18) : QColor(0xF1, 0xF0, 0xEC);
    case Color::fillHover: return dark ? QColor(0x2A, 0x2A, 0x28) : QColor(0xE9, 0xE7, 0xE3);
    case Color::border: return dark ? QColor(0x3B, 0x3A, 0x37) : QColor(0xDC, 0xD8, 0xD2);
    case Color::accent: return dark ? QColor(0xF7, 0xF7, 0xF4) : QColor(0x05, 0x05, 0x05);
    case Color::textPrimary: return dark ? QColor(0xEE, 0xEE, 0xE5) : QColor(0x17, 0x17, 0x17);
    case Color::textSecondary: return dark ? QColor(0xC9, 0xC6, 0xBF) : QColor(0x3D, 0x3A, 0x36);
    case Color::textTertiary: return dark ? QColor(0x97, 0x94, 0x8C) : QColor(0x77, 0x71, 0x6B);
  }
  return {};
}

QColor color(Color role, bool dark, qreal alpha) {
  QColor c = color(role, dark);
  c.setAlphaF(alpha);
  return c;
}

// An `f` of 0 gives the base and 1 the other colour: from a channel of 0.2 toward 0.6, 0.25 gives
// 0.3. The alpha of both inputs is ignored and the result is opaque.
QColor blend(const QColor &base, const QColor &over, qreal f) {
  return QColor::fromRgbF(base.redF() + (over.redF() - base.redF()) * f, base.greenF() + (over.greenF() - base.greenF()) * f,
                          base.blueF() + (over.blueF() - base.blueF()) * f, 1.0);
}

QColor statusDotColor(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QColor(0xF5, 0xA6, 0x23);
    case ShotStatus::shot: return QColor(0x34, 0xC7, 0x59);
    case ShotStatus::reshoot: return QColor(0x47, 0x91, 0xFF);
    case ShotStatus::cancelled: return QColor(0x9A, 0x9A, 0x9A);
  }
  return {};
}

namespace {
// The size is in device pixels, while the radius and the stroke are in points. The ratio therefore
// belongs to the key: 80 pixels at ratio 2 and at ratio 1 need differently rounded pictures.
struct BoxKey {
  int width, height;
  double radius;
  QRgb fill, stroke;
  qreal dpr;
  bool operator==(const BoxKey &) const = default;
};
size_t qHash(const BoxKey &k, size_t seed = 0) { return qHashMulti(seed, k.width, k.height, k.radius, k.fill, k.stroke, k.dpr); }
}  // namespace

void drawRoundedBox(QPainter &p, const QRectF &rect, double radius, const QColor &fill, const QColor &stroke) {
  static QCache<BoxKey, QImage> boxes(600);
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // Rounded to whole pixels: 40.3 pt at ratio 1.5 is 60.45, so 60 pixels. The path below is built
  // from 60 / 1.5 = 40 pt, which makes its edges meet those of the picture.
  const QSize px(static_cast<int>(std::round(rect.width() * dpr)), static_cast<int>(std::round(rect.height() * dpr)));
  if (px.width() <= 0 || px.height() <= 0) return;
  const BoxKey key{px.width(), px.height(), radius, fill.rgba(), stroke.isValid() ? stroke.rgba() : 0u, dpr};
  QImage *image = boxes.object(key);
  if (!image) {
    image = new QImage(px, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
      // The inner scope ends this painter before the picture gets its ratio and goes into the
      // cache.
      QPainter q(image);
      q.setRenderHint(QPainter::Antialiasing);
      q.scale(dpr, dpr);
      const QRectF r(0, 0, px.width() / dpr, px.height() / dpr);
      QPainterPath path;
      // A 1 pt pen is centred on its path, so the half-point inset puts the whole stroke inside
      // the picture instead of cutting off its outer half.
      path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
      if (fill.alpha() > 0) q.fillPath(path, fill);
      if (stroke.isValid()) {
        q.setPen(QPen(stroke, 1));
        q.drawPath(path);
      }
    }
    // Set only after painting: the painter above scales by the ratio itself, and a picture that
    // already carried it would be scaled twice.
    image->setDevicePixelRatio(dpr);
    boxes.insert(key, image);
  }
  p.drawImage(rect.topLeft(), *image);
}

// With y 100 and a width of 500, the bar runs from x 16 to 488 between y 99 and 101. The dot is
// painted after it at x 12 to 20 and covers the bar's start, so the order of drawing matters.
void drawDropIndicator(QPainter &p, double y, double visibleWidth, bool dark) {
  const QRectF frame(12, y - 4, std::max(visibleWidth - 24, 0.0), 8);
  const QColor accent = color(Color::accent, dark);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRoundedRect(QRectF(frame.x() + 4, frame.y() + 3, std::max(frame.width() - 4, 0.0), 2), 1, 1);
  const QRectF dot(frame.x(), frame.y(), 8, 8);
  p.drawEllipse(dot);
  p.setBrush(color(Color::surface, dark));
  p.drawEllipse(dot.adjusted(2, 2, -2, -2));
  p.restore();
}

// The fonts are made on the first call and kept for the life of the process. The return after the
// switch covers a value outside the listed roles.
QFont font(TableFont role) {
  static const QFont heading = qvFont(12, QFont::Medium);
  static const QFont number = RichTextFonts::monospacedFont(13, QFont::DemiBold);
  static const QFont content = qvFont(14);
  static const QFont cell = qvFont(13);
  static const QFont duration = RichTextFonts::monospacedFont(13);
  static const QFont chip = qvFont(12, QFont::Medium);
  static const QFont label = qvFont(12);
  static const QFont pill = qvFont(11, QFont::Medium);
  switch (role) {
    case TableFont::heading: return heading;
    case TableFont::number: return number;
    case TableFont::content: return content;
    case TableFont::cell: return cell;
    case TableFont::duration: return duration;
    case TableFont::chip: return chip;
    case TableFont::label: return label;
    case TableFont::pill: return pill;
  }
  return cell;
}

QFont placeholderFont() { return font(TableFont::label); }

void prepareFonts() {
  static bool prepared = false;
  if (prepared) return;
  // Set before the drawing, so a second call returns at once whatever the first one is doing.
  prepared = true;
  QString sample;
  for (char16_t c = 0x21; c < 0x7f; ++c) sample.append(QChar(c));
  constexpr TableFont roles[] = {TableFont::heading, TableFont::number, TableFont::content, TableFont::cell,
                                 TableFont::duration, TableFont::chip,   TableFont::label,   TableFont::pill};
  // Drawn as the rows are: into a premultiplied picture at the screen's pixel ratio.
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QImage scratch(QSize(1200, 32) * dpr, QImage::Format_ARGB32_Premultiplied);
  scratch.setDevicePixelRatio(dpr);
  QPainter p(&scratch);
  for (TableFont role : roles) {
    p.setFont(font(role));
    p.drawText(QPointF(0, 24), sample);
  }
}

double measureTextWidth(const QString &text, TableFont role) {
  // One per role: making one looks the font up again.
  static std::optional<TextWidthCache> byRole[8];
  // The role's enum value is the index, so the eight slots here, and those in estimateTextWidth,
  // have to grow with the enum.
  std::optional<TextWidthCache> &widths = byRole[static_cast<int>(role)];
  if (!widths) widths.emplace(font(role));
  return widths->width(text);
}

std::optional<double> estimateTextWidth(const QString &text, TableFont role) {
  static QHash<QChar, double> byRole[8];  // by font role, then character
  static std::optional<QFontMetricsF> metrics[8];
  const int r = static_cast<int>(role);
  QHash<QChar, double> &advances = byRole[r];
  double sum = 0;
  for (const QChar c : text) {
    // One unsuitable character gives up on the whole text, since a partial sum would be too short
    // to use. Advances found before it stay cached for other texts.
    if (!TextWidthCache::drawnCharacterByCharacter(c)) return std::nullopt;
    auto it = advances.constFind(c);
    if (it == advances.cend()) {
      std::optional<QFontMetricsF> &fm = metrics[r];
      // Metrics are made only when a character is met for the first time in this role; later texts
      // with the same characters just add numbers.
      if (!fm) fm.emplace(font(role));
      it = advances.insert(c, fm->horizontalAdvance(c));
    }
    sum += *it;
  }
  return sum;
}

void strokeRingInside(QPainter &p, const QRect &rect, double radius, int width, const QColor &color) {
  // The corner square has to hold the whole arc and the ring's thickness, with a pixel to spare. A
  // radius of 6.5 and a width of 2 give a reach of 8 and a small ring of 18, which leaves 2
  // straight pixels between its corners.
  const int reach = static_cast<int>(std::ceil(std::max(radius, double(width)))) + 1;
  const int side = 2 * reach + 2;
  const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
  // Copying corners by whole pixels holds for a plain translation only. Under scaling or rotation,
  // or when the corners would crowd each other, the ring is drawn in one piece.
  if (p.worldTransform().type() > QTransform::TxTranslate || rect.width() < side || rect.height() < side)
    return KitPaint::strokeInside(p, rect, radius, width, color);
  // Each corner from the ring of a small square in that corner (the same arc, moved by whole pixels).
  for (const QRect &corner : {QRect(l, t, reach, reach), QRect(r - reach, t, reach, reach), QRect(l, b - reach, reach, reach),
                              QRect(r - reach, b - reach, reach, reach)}) {
    p.save();
    p.setClipRect(corner, Qt::IntersectClip);
    // The small ring is pushed into the corner being drawn, so a right corner starts at r - side
    // and ends at r. The clip then keeps that one corner of it.
    KitPaint::strokeInside(p, QRect(corner.left() == l ? l : r - side, corner.top() == t ? t : b - side, side, side), radius, width,
                           color);
    p.restore();
  }
  // The edges in pieces of a few dozen lines, each filled on this thread.
  constexpr int kLines = 32;
  p.fillRect(QRect(l + reach, t, r - l - 2 * reach, width), color);
  p.fillRect(QRect(l + reach, b - width, r - l - 2 * reach, width), color);
  // With a height of 100 and a reach of 8, the pieces start 8, 40 and 72 lines down and are 32, 32
  // and 20 high, ending exactly where the lower corners begin.
  for (int y = t + reach; y < b - reach; y += kLines) {
    const int h = std::min(kLines, b - reach - y);
    p.fillRect(QRect(l, y, width, h), color);
    p.fillRect(QRect(r - width, y, width, h), color);
  }
}

bool readsAsMarkdown(const QString &text) { return text.size() >= 2 && ShotMarkdown::containsMarkup(text); }

QString plainText(const QString &text) { return MarkdownPlainText::renderedText(text); }

namespace {

// Rounded up so that lines step by whole units: an ascent of 12.3 and a descent of 3.4 without
// leading give 16.
double lineHeight(const QFont &f) {
  const QFontMetricsF fm(f);
  return std::ceil(fm.ascent() + fm.descent() + fm.leading());
}

struct Lines {
  QList<QTextLine> lines;
  double height = 0;
};

void layoutLines(QTextLayout &layout, double width, double lineSpacing) {
  QTextOption option;
  // Breaks between words where it can and inside a word that is wider than the line, so nothing
  // runs past the width.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  const double L = lineHeight(layout.font());
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += L + lineSpacing;
  }
  layout.endLayout();
}

// A paragraph laid out at a width, shared by measuring and drawing; kept by their estimated
// size (about 48 bytes a character and 1 KiB besides), a few screens of rows' worth.
QTextLayout *paragraphLayout(const QString &para, const QFont &font, double width) {
  static QCache<QString, QTextLayout> layouts(4 * 1024);  // KiB
  // The width counts to two decimals, so 120.001 and 120.004 share a layout. The font's key
  // includes strike-out, which keeps struck and plain text apart.
  const QString key = font.key() + QLatin1Char('|') + QString::number(width, 'f', 2) + QLatin1Char('|') + para;
  if (QTextLayout *layout = layouts.object(key)) return layout;
  // An empty paragraph is laid out as a space, which gives it one line and lets a blank line take
  // up its height.
  auto *layout = new QTextLayout(para.isEmpty() ? QStringLiteral(" ") : para, font);
  layout->setCacheEnabled(true);
  layoutLines(*layout, width, 2);
  // 100 characters cost 1 + (4800 + 1024) / 1024 in whole numbers, which is 6 KiB of the 4096.
  layouts.insert(key, layout, 1 + (para.size() * 48 + 1024) / 1024);
  return layout;
}

}  // namespace

void drawCellText(QPainter &p, const QString &text, const TextStyle &style, int maxLines, const QRectF &rect) {
  if (rect.width() <= 4 || text.isEmpty()) return;
  QFont f = style.font;
  f.setStrikeOut(style.strike);
  const double L0 = lineHeight(f);
  p.save();
  p.setFont(f);
  p.setPen(style.color);
  if (maxLines < 2 || !style.wrap) {
    // A single-line cell shows the text up to its first line break; what follows the break leaves
    // no ellipsis.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    const QString shown = QFontMetricsF(f).elidedText(first, Qt::ElideRight, rect.width());
    const QRectF r(rect.x(), rect.center().y() - L0 / 2, rect.width(), L0);
    p.drawText(r, static_cast<int>(style.align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    p.restore();
    return;
  }
  const double L = L0 + 2;
  const double limit = rect.height() - 16;
  // In a 74-high rect with a line height of 16, L is 18 and the limit 58, so 3 lines fit even when
  // 5 are allowed. The 0.001 absorbs rounding when the limit is an exact multiple of L. A rect too
  // low for any line still gets one.
  const int fit = std::max(1, static_cast<int>(std::floor((limit + 0.001) / L)));
  const int allowed = std::min(maxLines, fit);
  // Lay out paragraph by paragraph until the allowed lines are filled.
  QList<std::pair<QTextLayout *, int>> lines;
  bool more = false;
  for (const QString &para : text.split(QLatin1Char('\n'))) {
    // A further paragraph means hidden text, even an empty one, so the last visible line gets its
    // ellipsis.
    if (lines.size() >= allowed) {
      more = true;
      break;
    }
    QTextLayout *layout = paragraphLayout(para, f, rect.width());
    for (int i = 0; i < layout->lineCount(); ++i) {
      if (lines.size() >= allowed) {
        more = true;
        break;
      }
      lines.append({layout, i});
    }
  }
  const int shownCount = static_cast<int>(lines.size());
  double y = rect.center().y() - shownCount * L / 2;
  const QFontMetricsF fm(f);
  for (int i = 0; i < shownCount; ++i, y += L) {
    QTextLayout *layout = lines[i].first;
    const QTextLine line = layout->lineAt(lines[i].second);
    if (i == shownCount - 1 && more) {
      // Takes the rest of the paragraph from this line's start, not just the line, so that
      // elidedText can fill the width. The added sign shows even when this paragraph ends here and
      // the hidden text lies in later ones.
      const QString t = layout->text().mid(line.textStart()) + QStringLiteral("…");
      p.drawText(QRectF(rect.x(), y, rect.width(), L), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 fm.elidedText(t, Qt::ElideRight, rect.width()));
      continue;
    }
    // Wrapped text honours horizontal centring alone; other alignments start at the left edge.
    const double dx = style.align & Qt::AlignHCenter ? (rect.width() - line.naturalTextWidth()) / 2 : 0;
    // line.y() is the place inside its own paragraph layout. It is taken off because y already
    // counts lines across all paragraphs.
    line.draw(&p, QPointF(rect.x() + dx, y + (L - line.height()) / 2 - line.y()));
  }
  p.restore();
}

// Laid-out markdown, shared by measuring and drawing (the same text, font, colour and width); kept
// by their estimated size (about 160 bytes a character and 16 KiB besides).
QTextDocument *markdownDocument(const QString &text, const QFont &font, const QColor &color, double width) {
  static QCache<QString, QTextDocument> documents(4 * 1024);  // KiB
  const QString key = font.key() + QLatin1Char('|') + QString::number(color.rgba()) + QLatin1Char('|') +
                      QString::number(width, 'f', 2) + QLatin1Char('|') + text;
  if (QTextDocument *doc = documents.object(key)) return doc;
  // A font sized in pixels reports a point size of -1, so its pixel size is used instead.
  const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
  const AttributedText attributed =
      ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, color, size, static_cast<QFont::Weight>(font.weight()));
  QTextDocument *doc = attributed.toDocument().release();
  // Qt's default margin would shift the text in the cell and add to the height that
  // wrappedTextHeight reports.
  doc->setDocumentMargin(0);
  doc->setDefaultFont(font);
  doc->setTextWidth(width);
  doc->size();  // lays it out now
  documents.insert(key, doc, 1 + (text.size() * 160 + 16 * 1024) / 1024);
  return doc;
}

void drawMarkdownCellText(QPainter &p, const QString &text, const TextStyle &style, int maxLines, const QRectF &rect) {
  if (!readsAsMarkdown(text)) return drawCellText(p, text, style, maxLines, rect);
  if (rect.width() <= 4) return;
  QTextDocument *doc = markdownDocument(text, style.font, style.color, rect.width());
  const double L = lineHeight(style.font) + 2;
  const double limit = maxLines < 2 ? rect.height() : rect.height() - 16;
  // The lowest of three heights: the allowed lines, the room in the rect and the document itself.
  // With L 18, 3 lines, a 74-high rect and a 90-high document it is min(54, 58, 90) = 54. Text
  // beyond that is cut by the clip, without an ellipsis.
  const double height = std::min({maxLines * L, limit, std::ceil(doc->size().height())});
  p.save();
  p.translate(rect.x(), rect.center().y() - height / 2);
  const QRectF clip(0, 0, rect.width(), height);
  p.setClipRect(clip, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.palette.setColor(QPalette::Text, style.color);
  ctx.clip = clip;
  doc->documentLayout()->draw(&p, ctx);
  p.restore();
}

double wrappedTextHeight(const QString &text, const QFont &f, double width, const QColor &color) {
  if (readsAsMarkdown(text)) return std::ceil(markdownDocument(text, f, color, width)->size().height());
  const double L = lineHeight(f) + 2;
  int count = 0;
  for (const QString &para : text.split(QLatin1Char('\n'))) {
    if (para.isEmpty()) {
      // Counts the one line that paragraphLayout would give an empty paragraph, without making a
      // layout for it.
      ++count;
      continue;
    }
    count += paragraphLayout(para, f, width)->lineCount();
  }
  // The spacing after the last line is taken off: 3 lines at L 18 are 54 - 2 = 52.
  return std::ceil(count * L - 2);
}

}  // namespace ShotTableStyle
