#pragma once

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AttributedText;

// The markdown dialect of shot texts and scripts. Positions and lengths are UTF-16 units;
// lines are separated by "\n" only (a "\r" stays part of its line).
namespace ShotMarkdown {

// The kind of one line, with what the kind carries.
struct Block {
  enum class Kind { heading, check, bullet, numbered, quote, paragraph, fence, hr };
  Kind kind = Kind::paragraph;
  int level = 0;      // heading: number of "#" (1-6)
  bool done = false;  // check: the box holds "x" or "X"
  int indent = 0;     // check, bullet, numbered: leading white space / 2
  int markerEnd = 0;  // heading, check, bullet, numbered, quote: offset where the content begins
  QString n;          // numbered: the digits as written

  bool operator==(const Block &) const = default;
};

// Inline span kinds in match order (bold2 and italic2 are the underscore forms).
enum class Inline { link, code, color, bold, bold2, strike, italic, italic2 };
inline constexpr std::array<Inline, 8> kAllInlines{Inline::link,  Inline::code,  Inline::color,
                                                   Inline::bold,  Inline::bold2, Inline::strike,
                                                   Inline::italic, Inline::italic2};

// The line kind of one line (without "\n"). Pure; never fails.
Block parseBlock(QStringView line);

// The ordered (kind, pattern) table. Group 1 is the inner text; group 2 the link target or the
// colour keys. Compiled once per process.
const std::array<std::pair<Inline, QRegularExpression>, 8> &inlinePatterns();
const QRegularExpression &inlinePattern(Inline kind);
// Compiles the inline patterns now (a few milliseconds, once per process); any thread may,
// and they serve every thread after.
void preparePatterns();

// False when the text can be shown as it stands.
bool containsMarkup(const QString &text);

// One span or plain piece found by reading a line's inline spans. Ranges are relative to the
// text that was read. Plain pieces have no kind and no children.
struct InlineNode {
  std::optional<Inline> kind;  // none: plain text of the enclosing context
  qsizetype start = 0;         // whole match (markers included)
  qsizetype end = 0;
  qsizetype contentStart = 0;  // group 1
  qsizetype contentEnd = 0;
  qsizetype extraStart = -1;  // group 2 (link target, colour keys); -1 when none
  qsizetype extraEnd = -1;
  std::vector<InlineNode> children;  // spans and plain pieces of the inner text (none for code)
};

// Reads the inline spans of `text` (earliest match wins, ties go to the earlier kind, code is
// literal, inner text and the rest are read again, each as a string of its own).
std::vector<InlineNode> readInline(QStringView text);

// Compiles `pattern` with the given options; throws std::invalid_argument with the engine's
// description when it does not compile.
QRegularExpression makeRegularExpression(const QString &pattern,
                                         QRegularExpression::PatternOptions options = {});

// ---- Rendering --------------------------------------------------------------------------

// Paragraph indents of rendered text, in pixels.
struct ParagraphStyle {
  qreal firstLineHeadIndent = 0;
  qreal headIndent = 0;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool operator==(const ParagraphStyle &) const = default;
};

// Slant of italic runs (the glyphs are slanted; such runs also carry an italic font).
inline constexpr int obliquenessProperty = QTextFormat::UserProperty + 3;

// What a caller gives the renderer; anything absent takes its default (system font 13, black).
struct RenderAttributes {
  std::optional<QFont> font;
  std::optional<QColor> color;
  std::optional<ParagraphStyle> paragraph;
  bool struck = false;
};

// Renders markdown into styled text: markers gone, headings larger, lists with bullets, check
// boxes or numbers and a hanging indent, quotes with a bar, code monospaced on a tint, colour
// spans coloured. Results are shared through a cache of 600 entries keyed by text, font, colour,
// strike state and appearance; callers must not change them.
std::shared_ptr<const AttributedText> attributedString(const QString &text,
                                                       const RenderAttributes &attributes = {});

// Number of cache hits and misses since start (for tests and diagnostics).
struct RenderCacheStats {
  qint64 hits = 0;
  qint64 misses = 0;
};
RenderCacheStats renderCacheStats();

// Bold variant of a font at the same size.
QFont boldFont(const QFont &font);

// Font design of cell text. Only the rounded design carries into marked-up text; on this
// platform it is the plain system font.
enum class Design { standard, rounded, monospaced, serif };

// Styled text of a table cell or card: plain text in the given font and colour when the text has
// no markup, else the rendering with every colour expressed against `color`.
AttributedText cellText(const QString &text, Design design, const QColor &color, qreal size,
                        QFont::Weight weight);

}  // namespace ShotMarkdown
