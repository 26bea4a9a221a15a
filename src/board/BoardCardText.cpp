/*
 * Turns a shot into the rows of text under a card's image, measures them and draws them. The
 * constructor takes its rows from fieldRows, layRow breaks them into lines at the card's text
 * width, and their heights and gaps add up to `height`; draw then walks the same laid rows. Text
 * colours are fixed during layout and belong to the appearance noted in `dark`, while chip colours
 * are read at each draw.
 */
#include "board/BoardCardText.h"

#include "model/Shot.h"
#include "platform/Tr.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace {

using TextRow = BoardCardText::TextRow;
using LaidChip = BoardCardText::LaidChip;
using LaidRow = BoardCardText::LaidRow;
constexpr int tagsHeight = BoardCardText::tagsHeight;

QTextCharFormat charFormat(const QFont &font, const QColor &color) {
  QTextCharFormat f;
  f.setFont(font);
  f.setForeground(color);
  return f;
}

// The cut row's last line: its text from the line's start to the paragraph's end, with an ellipsis.
QString elidedLine(const LaidRow &laid, int width) {
  // lastStart was found in the layout's text, where one separator stands for each newline, so the
  // index also holds here. The ellipsis is added before eliding because a line that fits the width
  // must still show that more text follows.
  const QString rest = laid.row.text.text().mid(laid.lastStart).section(u'\n', 0, 0);
  return QFontMetrics(laid.row.font).elidedText(rest + QStringLiteral("…"), Qt::ElideRight, width);
}

// `drawn`: the layout keeps its shaped glyphs for the paints that draw it (a layout made only to
// measure lets them go, as QTextLayout does by default).
LaidRow layRow(const TextRow &row, int width, bool drawn) {
  LaidRow out;
  out.row = row;
  // The tag row has no QTextLayout: `layout` stays null, so code that draws a row has to test
  // fixedHeight first.
  if (row.fixedHeight > 0) {
    out.height = row.fixedHeight;
    if (drawn)
      for (const QString &chip : row.chips) {
        LaidChip &laid = out.chips.emplace_back();
        laid.advance = BoardCardFonts::get().badgeMetrics.horizontalAdvance(chip);
        laid.text = QStaticText(chip);
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.prepare(QTransform(), BoardCardFonts::get().badge);
      }
    return out;
  }
  // A layout breaks lines at line separators only: a paragraph's "\n" would glue it to the next.
  QString text = row.text.text();
  // One character replaces one character, which keeps the positions of the format runs valid.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  out.layout = std::make_unique<QTextLayout>(text, row.font);
  QTextLayout &layout = *out.layout;
  layout.setFormats(row.text.runs());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(drawn);
  layout.beginLayout();
  qreal y = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The line just created is only proof that text remains: it gets no width and is not counted.
    // With maxLines 3 and five lines of text, the fourth createLine ends the loop, leaving lines
    // at 3 and cut true.
    if (out.lines == row.maxLines) {
      out.cut = true;
      break;
    }
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    out.lastStart = line.textStart();
    y += line.height();
    ++out.lines;
  }
  layout.endLayout();
  // A row without any line still takes one line's height, so it doesn't collapse.
  if (out.lines == 0) y = QFontMetrics(row.font).height();
  out.height = int(std::ceil(y));
  if (out.cut && drawn) out.elided = elidedLine(out, width);
  return out;
}

void drawRow(const LaidRow &laid, int width, QPainter &painter, QPointF origin) {
  const TextRow &row = laid.row;
  if (row.fixedHeight > 0) {
    painter.save();
    painter.setClipRect(QRectF(origin, QSizeF(width, row.fixedHeight)));
    painter.setFont(BoardCardFonts::get().badge);
    const QFontMetrics &fm = BoardCardFonts::get().badgeMetrics;
    qreal x = origin.x();
    for (qsizetype i = 0; i < row.chips.size(); ++i) {
      const bool laidOut = i < qsizetype(laid.chips.size());
      // Seven pixels of padding on both sides of the text, and one pixel above and below the chip
      // in the 20 pixel row. An advance of 30 gives a chip 44 wide, and the next one starts 48
      // further right.
      const QRectF r(x, origin.y() + 1, (laidOut ? laid.chips[i].advance : fm.horizontalAdvance(row.chips[i])) + 14, 18);
      painter.setPen(Qt::NoPen);
      painter.setBrush(ThemeColors::fillSubtle());
      painter.drawRoundedRect(r, 6, 6);
      painter.setPen(ThemeColors::textSecondary());
      if (laidOut) drawBadgeText(painter, r.toRect(), laid.chips[i].text, Qt::AlignCenter);
      else painter.drawText(r, Qt::AlignCenter, row.chips[i]);
      x = r.right() + 4;
    }
    painter.restore();
    return;
  }
  // A cut row's layout can hold one line more than `lines`, the one that showed the overflow, so
  // both bounds are checked.
  for (int i = 0; i < laid.layout->lineCount() && i < laid.lines; ++i) {
    const QTextLine line = laid.layout->lineAt(i);
    if (laid.cut && i == laid.lines - 1) {
      // The last allowed line ends with an ellipsis; its text keeps the row's first colour.
      painter.setFont(row.font);
      const QTextCharFormat first = row.text.formatAt(laid.lastStart);
      painter.setPen(first.foreground().color());
      painter.drawText(QPointF(origin.x(), origin.y() + line.y() + line.ascent()),
                       laid.elided.isEmpty() ? elidedLine(laid, width) : laid.elided);
    } else {
      line.draw(&painter, origin);
    }
  }
}

AttributedText plain(const QString &text, const QFont &font, const QColor &color) {
  return AttributedText(text, charFormat(font, color));
}

QList<TextRow> fieldRows(const Shot &shot, const CardFieldSet &fields, const CardFieldSet &rowFields) {
  using namespace BoardLayout;
  QList<TextRow> rows;
  const QFont &contentFont = BoardCardFonts::get().content;
  TextRow content;
  content.font = contentFont;
  content.maxLines = 6;
  content.text = shot.content().isEmpty()
                     ? plain(qvtr("（未填写画面内容）"), contentFont, ThemeColors::textTertiary())
                     : ShotMarkdown::cellText(shot.content(), ShotMarkdown::Design::rounded, ThemeColors::textPrimary(), 13,
                                              QFont::Medium);
  // Added whatever the field sets say, so a card has at least this row.
  rows.append(content);
  const QFont &metaFont = BoardCardFonts::get().meta;
  const QList<CardField> meta1{CardField::size, CardField::movement, CardField::focalLength};
  const QList<CardField> meta2{CardField::shootingTime, CardField::shootingScene};
  for (const auto &columns : {meta1, meta2}) {
    if (!rowVisible(columns, fields, rowFields)) continue;
    TextRow row;
    row.font = metaFont;
    row.text = plain(metaLine(metaValues(shot, columns, fields)), metaFont, ThemeColors::textTertiary());
    rows.append(row);
  }
  const std::tuple<CardField, const char *, std::optional<QString>, int> labelled[] = {
      {CardField::dialogue, QV_TR_NOOP("台词："), shot.dialogue(), 6},
      {CardField::note, QV_TR_NOOP("备注："), shot.note(), 3},
      {CardField::takeNote, QV_TR_NOOP("实拍记录："), shot.takeNote(), 3}};
  for (const auto &[column, label, value, limit] : labelled) {
    // The value is dereferenced below, so labelledRowShown has to reject a missing one.
    if (!rowVisible({column}, fields, rowFields) || !labelledRowShown(value)) continue;
    TextRow row;
    row.font = metaFont;
    row.maxLines = limit;
    row.text = plain(qvtr(label), metaFont, ThemeColors::textTertiary());
    const AttributedText styled =
        ShotMarkdown::cellText(*value, ShotMarkdown::Design::rounded, ThemeColors::textTertiary(), 12, QFont::Medium);
    for (const auto &run : styled.runs()) row.text.append(styled.text().mid(run.start, run.length), run.format);
    rows.append(row);
  }
  if (rowVisible({CardField::tags}, fields, rowFields) && !shot.tags().isEmpty()) {
    TextRow row;
    row.fixedHeight = tagsHeight;
    const QStringList tags = shot.tags();
    row.chips = tags.mid(0, 4);
    // Seven tags give four chips and a "+3".
    if (tags.size() > 4) row.chips.append(QStringLiteral("+%1").arg(tags.size() - 4));
    rows.append(row);
  }
  return rows;
}

// A card 240 wide leaves 216 for text; the floor of 10 keeps a very narrow card's width positive
// for line breaking.
int textWidthFor(double width) { return qMax(10, int(width) - 2 * BoardCardText::padH); }

}  // namespace

const BoardCardFonts &BoardCardFonts::get() {
  // Built on the first call, which must come after the application object exists, as fonts need
  // it.
  static const BoardCardFonts instance;
  return instance;
}

// drawStaticText takes a top left corner, so the centring is worked out here. The painter's font
// and pen must already be set; an alignment without AlignHCenter starts at the left edge.
void drawBadgeText(QPainter &p, const QRect &r, const QStaticText &text, Qt::Alignment align) {
  const QSizeF size = text.size();
  const qreal x = align & Qt::AlignHCenter ? r.x() + (r.width() - size.width()) / 2 : r.x();
  p.drawStaticText(QPointF(x, r.y() + (r.height() - size.height()) / 2), text);
}

BoardCardText::BoardCardText(const Shot &shot, double width, const CardFieldSet &fields, const CardFieldSet &rowFields, bool drawn)
    : width(textWidthFor(width)), dark(Theme::instance().isDark()) {
  for (const TextRow &row : fieldRows(shot, fields, rowFields)) {
    rows.push_back(layRow(row, this->width, drawn));
    height += rows.back().height + rowSpacing;
  }
  // The loop adds spacing after the last row too. Heights of 48, 15 and 20 give 98 there and 93
  // here.
  if (!rows.empty()) height -= rowSpacing;
}

void BoardCardText::draw(QPainter &p, QPointF origin, int bottom) const {
  qreal y = origin.y();
  for (const LaidRow &row : rows) {
    drawRow(row, width, p, QPointF(origin.x(), y));
    y += row.height + rowSpacing;
    // Tested after drawing, so a row that crosses `bottom` is drawn whole and the first one
    // starting below it is skipped.
    if (y > bottom) break;
  }
}

int BoardCardText::widthFor(double width) { return textWidthFor(width); }

QStringList BoardCardText::rowTexts(const Shot &shot, const CardFieldSet &fields, const CardFieldSet &rowFields) {
  QStringList out;
  // Uses the rows before layout, so the text is complete even where a card would cut it.
  for (const TextRow &row : fieldRows(shot, fields, rowFields))
    out.append(row.fixedHeight > 0 ? row.chips.join(u' ') : row.text.text());
  return out;
}
