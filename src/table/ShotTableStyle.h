#pragma once

#include "model/ShotStatus.h"
#include "table/ColumnWidths.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// The table's own colours (light / dark), fonts and text drawing.
namespace ShotTableStyle {

// The least width of the tags editor over its cell (it may cover the next columns while open).
inline constexpr int kTagsEditorMinWidth = 220;

enum class Color { surface, fillSubtle, fillHover, border, accent, textPrimary, textSecondary, textTertiary };
QColor color(Color role, bool dark);
QColor color(Color role, bool dark, qreal alpha);
// `base` blended toward `over` by `fraction`.
QColor blend(const QColor &base, const QColor &over, qreal fraction);
// Fixed dot colours of the statuses.
QColor statusDotColor(ShotStatus status);

// A rounded rectangle filled and (when `stroke` is valid) stroked 1 pt inside its edge, drawn from
// a cached picture of that size and look.
void drawRoundedBox(QPainter &p, const QRectF &rect, double radius, const QColor &fill, const QColor &stroke = QColor());
// KitPaint::strokeInside's ring of a whole-pixel `width` round `rect`, with the same pixels: the
// corners from a small ring's, the straight edges as plain fills a few dozen lines at a time. A long
// ring's antialiased fill is split by Qt over its thread pool, whose wake-ups cost a paint more
// than the drawing.
void strokeRingInside(QPainter &p, const QRect &rect, double radius, int width, const QColor &color);

// The marker of a row drop on the boundary at `y` across a visible width: a ring of 8 (table
// background inside a 2 pt accent border) at x 12, then a 2 pt accent bar to 12 pt from the right.
void drawDropIndicator(QPainter &p, double y, double visibleWidth, bool dark);

QFont font(TableFont role);
QFont placeholderFont();  // 12 regular: empty built-in cells and tags
// Finds the table's fonts and draws printable ASCII in each into a throwaway picture, so the first
// rows drawn on this thread take their font engines and glyphs from the caches. Once per process.
void prepareFonts();
// Single-line width of a text in a table font, cached per font and text (20,000 entries at most).
double measureTextWidth(const QString &text, TableFont role);
// The sum of the advances of a text's characters, for a text of scripts drawn character by
// character (Latin, Greek, Cyrillic, CJK, kana, hangul and the common signs, no marks or surrogates);
// nothing for others. It differs from the measure by kerning alone.
std::optional<double> estimateTextWidth(const QString &text, TableFont role);

struct TextStyle {
  QFont font;
  QColor color;
  bool wrap = true;
  bool strike = false;
  Qt::Alignment align = Qt::AlignLeft;
};
// Plain text vertically centred in `rect`: one line, or up to `maxLines` wrapped lines (line
// spacing 2, 8 pt kept free above and below), the last visible line elided. Nothing in rects
// 4 pt wide or narrower.
void drawCellText(QPainter &p, const QString &text, const TextStyle &style, int maxLines, const QRectF &rect);
// The same for text that reads as markdown, drawn styled; other texts go to drawCellText.
void drawMarkdownCellText(QPainter &p, const QString &text, const TextStyle &style, int maxLines, const QRectF &rect);
// Whether a text is drawn as markdown (at least 2 characters and markup).
bool readsAsMarkdown(const QString &text);
// Height of a wrapped text (line spacing 2) at a width; markdown measured as rendered.
double wrappedTextHeight(const QString &text, const QFont &font, double width, const QColor &color);
// Plain text of markdown content (markers removed), the text itself otherwise.
QString plainText(const QString &text);

}  // namespace ShotTableStyle
