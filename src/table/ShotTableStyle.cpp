#include "table/ShotTableStyle.h"

#include "richtext/AttributedText.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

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

double measureTextWidth(const QString &text, TableFont role) {
  static QHash<QString, double> widths;
  const QString key = QString::number(static_cast<int>(role)) + QLatin1Char('|') + text;
  const auto it = widths.constFind(key);
  if (it != widths.cend()) return *it;
  if (widths.size() > 20000) widths.clear();
  const double w = std::ceil(QFontMetricsF(font(role)).horizontalAdvance(text));
  widths.insert(key, w);
  return w;
}

bool readsAsMarkdown(const QString &text) { return text.size() >= 2 && ShotMarkdown::containsMarkup(text); }

QString plainText(const QString &text) {
  return readsAsMarkdown(text) ? ShotMarkdown::attributedString(text)->text() : text;
}

namespace {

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
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    const QString shown = QFontMetricsF(f).elidedText(first, Qt::ElideRight, rect.width());
    const QRectF r(rect.x(), rect.center().y() - L0 / 2, rect.width(), L0);
    p.drawText(r, static_cast<int>(style.align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    p.restore();
    return;
  }
  const double L = L0 + 2;
  const double limit = rect.height() - 16;
  QStringList paragraphs = text.split(QLatin1Char('\n'));
  QList<std::pair<QString, double>> lines;  // text and width of each visual line
  for (const QString &para : paragraphs) {
    if (para.isEmpty()) {
      lines.append({QString(), 0});
      continue;
    }
    QTextLayout layout(para, f);
    layoutLines(layout, rect.width(), 2);
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      lines.append({para.mid(line.textStart(), line.textLength()), line.naturalTextWidth()});
    }
  }
  const int fit = std::max(1, static_cast<int>(std::floor((limit + 0.001) / L)));
  const int shownCount = std::min({static_cast<int>(lines.size()), maxLines, fit});
  const double height = shownCount * L;
  double y = rect.center().y() - height / 2;
  const QFontMetricsF fm(f);
  for (int i = 0; i < shownCount; ++i) {
    QString t = lines[i].first;
    if (i == shownCount - 1 && shownCount < lines.size())
      t = fm.elidedText(t + QStringLiteral("…"), Qt::ElideRight, rect.width());
    p.drawText(QRectF(rect.x(), y, rect.width(), L), static_cast<int>(style.align | Qt::AlignVCenter) | Qt::TextSingleLine, t);
    y += L;
  }
  p.restore();
}

void drawMarkdownCellText(QPainter &p, const QString &text, const TextStyle &style, int maxLines, const QRectF &rect) {
  if (!readsAsMarkdown(text)) return drawCellText(p, text, style, maxLines, rect);
  if (rect.width() <= 4) return;
  const AttributedText attributed =
      ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, style.color, style.font.pointSizeF() > 0 ? style.font.pointSizeF() : style.font.pixelSize(), static_cast<QFont::Weight>(style.font.weight()));
  std::unique_ptr<QTextDocument> doc = attributed.toDocument();
  doc->setDocumentMargin(0);
  doc->setDefaultFont(style.font);
  doc->setTextWidth(rect.width());
  const double L = lineHeight(style.font) + 2;
  const double limit = maxLines < 2 ? rect.height() : rect.height() - 16;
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

double wrappedTextHeight(const QString &text, const QFont &f, double width) {
  if (readsAsMarkdown(text)) {
    const AttributedText attributed = ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, Qt::black,
                                                             f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(), QFont::Normal);
    std::unique_ptr<QTextDocument> doc = attributed.toDocument();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(f);
    doc->setTextWidth(width);
    return std::ceil(doc->size().height());
  }
  const double L = lineHeight(f) + 2;
  int count = 0;
  for (const QString &para : text.split(QLatin1Char('\n'))) {
    if (para.isEmpty()) {
      ++count;
      continue;
    }
    QTextLayout layout(para, f);
    layoutLines(layout, width, 2);
    count += layout.lineCount();
  }
  return std::ceil(count * L - 2);
}

}  // namespace ShotTableStyle
