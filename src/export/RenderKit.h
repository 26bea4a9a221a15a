#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class QPainter;

// Shared rendering layer of every exported document: palette, fonts, measuring, fitted lines,
// elision and a block paginator. Geometry is computed against an injected TextMetrics so it can be
// checked without fonts; drawing uses QtTextMetrics with the same numbers.
namespace render {

inline QColor hex(quint32 rgb, qreal alpha = 1.0) {
  QColor c = QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  c.setAlphaF(float(alpha));
  return c;
}

enum class Weight { regular, medium, semibold, bold };

// Description of a document font; the family comes from documentFamily().
struct FontSpec {
  qreal size = 10;
  Weight weight = Weight::regular;
  bool italic = false;
  bool mono = false;  // the document's monospaced family (code)
  qreal tracking = 0;  // points added after every character (negative tightens)
  bool operator==(const FontSpec &) const = default;
};

// The regional faces of CJK text: the same characters take other shapes in each.
enum class Face { simplified, traditional, japanese, korean };
// The face of the interface language (of its installed translations; any thread).
Face documentFace();
// The face of a text: Japanese when it has kana, Korean when it has hangul, else the document's.
Face faceFor(const QString &text);

// Font family of a face in every exported document: one that covers Chinese, Japanese and Korean
// and embeds as a text font in PDFs; without the face's own, the Simplified Chinese one.
QString documentFamily(Face face);
QString documentFamily();  // of documentFace()
// Monospaced family of code in documents, with the same coverage where one is installed.
QString documentMonoFamily(Face face);
QString documentMonoFamily();
QFont font(const FontSpec &spec, Face face);
QFont font(const FontSpec &spec);  // in documentFace()

// Text measuring, in points.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  // Height of one line ("国Ag"), rounded up.
  virtual qreal lineHeight(const FontSpec &font) const = 0;
  // Natural width of the text on one line.
  virtual qreal width(const QString &text, const FontSpec &font) const = 0;
  // The text broken into lines for the width (words where possible, characters otherwise); an
  // explicit line feed always breaks.
  virtual QStringList wrap(const QString &text, const FontSpec &font, qreal width) const = 0;
  // The text cut at its tail with "…" so that it fits the width.
  virtual QString elide(const QString &text, const FontSpec &font, qreal width) const = 0;

  // Height of the wrapped text: line count x line height.
  qreal wrappedHeight(const QString &text, const FontSpec &font, qreal width) const;
};

// Metrics of the real document fonts (QFontMetricsF at 72 dpi: 1 unit = 1 point).
class QtTextMetrics final : public TextMetrics {
public:
  qreal lineHeight(const FontSpec &font) const override;
  qreal width(const QString &text, const FontSpec &font) const override;
  QStringList wrap(const QString &text, const FontSpec &font, qreal width) const override;
  QString elide(const QString &text, const FontSpec &font, qreal width) const override;
  static const QtTextMetrics &shared();
};

// Fixed metrics for tests: every character is `advance` x size wide, lines are 1.25 x size high.
class FixedTextMetrics final : public TextMetrics {
public:
  explicit FixedTextMetrics(qreal advance = 0.5) : m_advance(advance) {}
  qreal lineHeight(const FontSpec &font) const override;
  qreal width(const QString &text, const FontSpec &font) const override;
  QStringList wrap(const QString &text, const FontSpec &font, qreal width) const override;
  QString elide(const QString &text, const FontSpec &font, qreal width) const override;

private:
  qreal m_advance;
};

// Lines of a paragraph limited to `maxLines`; when the text needs more, the last kept line ends
// in "…". Empty text or a width of 4 or less gives no lines.
QStringList limitedLines(const TextMetrics &m, const QString &text, const FontSpec &font, qreal width, int maxLines);

// One styled run of text (rich values, mixed-style lines).
struct Run {
  QString text;
  FontSpec font;
  QColor color;
  bool underline = false;
  bool strike = false;
  QColor highlight;  // background behind the text when valid
  bool operator==(const Run &) const = default;
};

// Drawing helpers over a painter whose unit is one point, origin top left.
void drawLine(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor &color, qreal width);
void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color);
void strokeRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color, qreal width);
// One line of text elided to the width, aligned left, right or centred; returns the height used.
qreal drawFittedLine(QPainter &p, const QString &text, const FontSpec &font, const QColor &color, qreal x, qreal y,
                     qreal width, Qt::Alignment align = Qt::AlignLeft);
// Runs drawn on one line, elided at the tail; returns the height used.
qreal drawRunsLine(QPainter &p, const std::vector<Run> &runs, qreal x, qreal y, qreal width);
// Lines of text (already broken) from (x, y); returns the height used.
qreal drawLines(QPainter &p, const QStringList &lines, const FontSpec &font, const QColor &color, qreal x, qreal y,
                qreal width, Qt::Alignment align = Qt::AlignLeft);
// Rich runs wrapped over the width and cut to `maxLines` (the last line ends in "…" when cut);
// returns the height used.
qreal drawRunsParagraph(QPainter &p, const std::vector<Run> &runs, qreal x, qreal y, qreal width, int maxLines);
// Lines the runs take when wrapped over the width.
int runsLineCount(const std::vector<Run> &runs, qreal width);
// Height drawRunsParagraph uses for the runs with no line limit: each line is as high as the
// tallest font on it.
qreal runsParagraphHeight(const std::vector<Run> &runs, qreal width);

// Pages of blocks: blocks are never split; a block taller than a whole page starts a fresh page
// (unless the page is still empty) and is placed there whole.
struct BlockPlacement {
  int page = 0;
  qreal top = 0;
  bool operator==(const BlockPlacement &) const = default;
};
struct PageFrame {
  qreal firstTop = 0;   // top of the block area on the first page
  qreal laterTop = 0;   // ... on later pages
  qreal bottom = 0;     // lower limit on every page
  qreal gap = 0;        // between blocks on one page
};
std::vector<BlockPlacement> paginateBlocks(const std::vector<qreal> &heights, const PageFrame &frame);
int pageCountOf(const std::vector<BlockPlacement> &placements);

// Title and creator of every PDF; the creator is the product name.
inline constexpr const char *kPdfCreator = "Quorvane";

}  // namespace render
