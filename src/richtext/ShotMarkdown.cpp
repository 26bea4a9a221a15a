/*
 * Reads the dialect in two independent passes: one sorts a line into its block kind by
 * hand-written scanning, the other finds inline spans with a table of compiled patterns. The span
 * reader takes the earliest match, recurses into its inner text and goes on behind it, so the
 * result is a tree of offsets into the text it was given. The pattern table is built on first use
 * and shared; its order both breaks ties and serves as an index by kind.
 */
#include "richtext/ShotMarkdown.h"

#include "platform/Graphemes.h"
#include "richtext/ShotTextColor.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace ShotMarkdown {
namespace {

// ICU semantics: Unicode \s \d, and "." stops at every line terminator (the (*ANY) newline).
QRegularExpression dialectPattern(const char *pattern) {
  // The engine accepts this newline verb only at the very start of a pattern, so it has to be put
  // in front here.
  const QString source = QStringLiteral("(*ANY)") + QString::fromUtf8(pattern);
  QRegularExpression re(source, QRegularExpression::UseUnicodePropertiesOption);
  if (!re.isValid()) {
    std::fprintf(stderr, "ShotMarkdown.pattern error: %s\n", qPrintable(re.errorString()));
    // The patterns are part of the program, so a bad one ends the process; makeRegularExpression()
    // throws instead, for patterns its callers supply.
    std::abort();
  }
  re.optimize();
  return re;
}

// White space as the dialect reads it (Unicode white space: separators, tabs, line breaks).
bool isSpace(char16_t u) {
  if (u <= 0x20) return u == 0x20 || (u >= 0x09 && u <= 0x0d);
  if (u < 0x85) return false;
  switch (u) {
    case 0x85: case 0xa0: case 0x1680: case 0x180e: case 0x2028: case 0x2029: case 0x202f: case 0x205f:
    case 0x3000:
      return true;
    default:
      return u >= 0x2000 && u <= 0x200a;
  }
}

qsizetype skipSpaces(QStringView line, qsizetype i) {
  while (i < line.size() && isSpace(line[i].unicode())) ++i;
  return i;
}

// A line with an unpaired surrogate is never read as marked.
bool isWellFormed(QStringView line) {
  // A high surrogate counts only with a low one right behind it, and the extra step then skips
  // that low one, which would otherwise be taken for a stray.
  for (qsizetype i = 0, n = line.size(); i < n; ++i) {
    const QChar c = line[i];
    if (!c.isSurrogate()) continue;
    if (c.isLowSurrogate() || i + 1 == n || !line[i + 1].isLowSurrogate()) return false;
    ++i;
  }
  return true;
}

// The end of a run of 1-3 decimal digits (any script's) that starts at `i`, or -1.
qsizetype digitsEnd(QStringView line, qsizetype i) {
  int count = 0;
  while (i < line.size()) {
    char32_t u = line[i].unicode();
    qsizetype width = 1;
    // Digits outside the basic plane take two UTF-16 units. They count as one digit but move the
    // offset by two.
    if (QChar::isHighSurrogate(u) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
      u = QChar::surrogateToUcs4(line[i], line[i + 1]);
      width = 2;
    }
    if (QChar::category(u) != QChar::Number_DecimalDigit) break;
    // A fourth digit rejects the whole run, so "123. a" can be a list item and "1234. a" stays a
    // paragraph.
    if (++count > 3) return -1;
    i += width;
  }
  return count > 0 ? i : -1;
}

// A rule: the marker at `at`, two more of it and nothing else but white space.
bool isRule(QStringView line, qsizetype at) {
  const QChar marker = line[at];
  int count = 0;
  for (qsizetype i = at; i < line.size(); ++i) {
    if (line[i] == marker) ++count;
    else if (!isSpace(line[i].unicode())) return false;
  }
  return count >= 3;
}

// Decides by the first character that is not white space. Each early `return b` before a kind is
// set yields a plain paragraph, as does a blank line.
Block scanBlock(QStringView line) {
  using Kind = Block::Kind;
  Block b;
  const qsizetype n = line.size();
  const qsizetype lead = skipSpaces(line, 0);
  if (lead == n) return b;
  const char16_t first = line[lead].unicode();
  switch (first) {
    case '`':
      if (line.sliced(lead).startsWith(u"```")) b.kind = Kind::fence;
      return b;
    case '#': {
      if (lead > 3) return b;
      qsizetype i = lead;
      while (i < n && line[i] == u'#') ++i;
      // Needs one to six "#" with white space behind them: "#tag" and a bare "##" stay paragraphs,
      // while "## " is a heading with empty content and markerEnd 3.
      if (i - lead > 6 || i == n || !isSpace(line[i].unicode())) return b;
      b.kind = Kind::heading;
      b.level = int(i - lead);
      b.markerEnd = int(skipSpaces(line, i));
      return b;
    }
    case '>':
      if (lead > 3) return b;
      b.kind = Kind::quote;
      // At most one white space belongs to the marker: ">a" gives 1 and ">  a" gives 2, leaving
      // the second space in the content.
      b.markerEnd = int(lead + 1 + (lead + 1 < n && isSpace(line[lead + 1].unicode()) ? 1 : 0));
      return b;
    case '-':
    case '*':
    case '_':
    case '+': {
      // Has to come before the list test, since "- - -" would also pass as a bullet.
      if (first != '+' && lead <= 3 && isRule(line, lead)) {
        b.kind = Kind::hr;
        return b;
      }
      if (first == '_') return b;
      const qsizetype content = skipSpaces(line, lead + 1);
      if (content == lead + 1) return b;
      b.indent = int(lead / 2);
      // The length test covers both offsets read here. For "- [x] a" content is 2, the box is read
      // at 3 and markerEnd becomes 6. "- [x]" with nothing behind the bracket falls through to a
      // bullet whose content is "[x]".
      if (content + 2 < n && line[content] == u'[' && line[content + 2] == u']') {
        const char16_t box = line[content + 1].unicode();
        const qsizetype after = skipSpaces(line, content + 3);
        if ((box == ' ' || box == 'x' || box == 'X') && after > content + 3) {
          b.kind = Kind::check;
          b.done = box != ' ';
          b.markerEnd = int(after);
          return b;
        }
      }
      b.kind = Kind::bullet;
      b.markerEnd = int(content);
      return b;
    }
    default: {
      const qsizetype end = digitsEnd(line, lead);
      // For "12. a" the digits end at 2 and the content begins at 4. A run that reaches the end of
      // the line has no delimiter and stays a paragraph.
      if (end < 0 || end == n || (line[end] != u'.' && line[end] != u')')) return b;
      const qsizetype content = skipSpaces(line, end + 1);
      if (content == end + 1) return b;
      b.kind = Kind::numbered;
      b.n = line.sliced(lead, end - lead).toString();
      b.indent = int(lead / 2);
      b.markerEnd = int(content);
      return b;
    }
  }
}

// The span openings a text holds, one bit each: every inline pattern starts with one of them.
enum Opening : unsigned { openBracket = 1, openBacktick = 2, openStar = 4, openUnderscore = 8, openTilde = 16 };

unsigned spanOpenings(QStringView text) {
  unsigned found = 0;
  for (QChar c : text) {
    switch (c.unicode()) {
      case '[': found |= openBracket; break;
      case '`': found |= openBacktick; break;
      case '*': found |= openStar; break;
      case '_': found |= openUnderscore; break;
      case '~': found |= openTilde; break;
      default: break;
    }
  }
  return found;
}

// The opening an inline pattern cannot match without.
unsigned openingOf(Inline kind) {
  switch (kind) {
    case Inline::link:
    case Inline::color: return openBracket;
    case Inline::code: return openBacktick;
    case Inline::bold:
    case Inline::italic: return openStar;
    case Inline::bold2:
    case Inline::italic2: return openUnderscore;
    case Inline::strike: return openTilde;
  }
  // A kind without a case above would get no bits, and readInto() would then never try its
  // pattern.
  return 0;
}

}  // namespace

QRegularExpression makeRegularExpression(const QString &pattern,
                                         QRegularExpression::PatternOptions options) {
  QRegularExpression re(pattern, options);
  if (!re.isValid()) {
    throw std::invalid_argument(QStringLiteral("%1 (offset %2)")
                                    .arg(re.errorString())
                                    .arg(re.patternErrorOffset())
                                    .toStdString());
  }
  return re;
}

Block parseBlock(QStringView line) {
  Block b = scanBlock(line);
  // Only lines that scanned as marked pay for the surrogate check, since the others are paragraphs
  // either way.
  if (b.kind != Block::Kind::paragraph && !isWellFormed(line)) return Block();
  return b;
}

const std::array<std::pair<Inline, QRegularExpression>, 8> &inlinePatterns() {
  // The rows must stay in the order of the Inline enum, because inlinePattern() indexes by the
  // enum value. Initialisation of a function-local static is thread-safe, so the first call may
  // come from any thread.
  static const std::array<std::pair<Inline, QRegularExpression>, 8> table{{
      {Inline::link, dialectPattern(R"(\[([^\]\n]+)\]\(([^)\s]+)\))")},
      {Inline::code, dialectPattern(R"(`([^`\n]+)`)")},
      {Inline::color, dialectPattern(ShotTextColor::spanPattern().toUtf8().constData())},
      {Inline::bold, dialectPattern(R"(\*\*(?=\S)(.+?)(?<=\S)\*\*)")},
      {Inline::bold2, dialectPattern(R"(__(?=\S)(.+?)(?<=\S)__)")},
      {Inline::strike, dialectPattern(R"(~~(?=\S)(.+?)(?<=\S)~~)")},
      {Inline::italic, dialectPattern(R"((?<!\*)\*(?![\s*])(.+?)(?<![\s*])\*(?!\*))")},
      {Inline::italic2,
       dialectPattern(R"((?<![A-Za-z0-9_])_(?![\s_])(.+?)(?<![\s_])_(?![A-Za-z0-9_]))")},
  }};
  return table;
}

const QRegularExpression &inlinePattern(Inline kind) { return inlinePatterns()[size_t(kind)].second; }

void preparePatterns() { inlinePatterns(); }

bool containsMarkup(const QString &text) {
  if (text.size() < 2 || Graphemes::first(text).size() >= text.size()) return false;  // one character at most
  // A cheap filter: a text with none of these characters skips the pattern matches and the split
  // into lines.
  static const QString markupChars = QStringLiteral("*_~`#>[-+0123456789");
  bool any = false;
  for (QChar c : text) {
    if (markupChars.contains(c)) {
      any = true;
      break;
    }
  }
  if (!any) return false;
  for (const auto &[kind, re] : inlinePatterns()) {
    if (re.match(text).hasMatch()) return true;
  }
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (parseBlock(line).kind != Block::Kind::paragraph) return true;
  }
  return false;
}

namespace {

// Appends the nodes of `text` to `out` in order and without gaps. `base` is the offset of `text`
// in the string first read, so nested nodes also count from that string's start.
void readInto(QStringView text, qsizetype base, std::vector<InlineNode> &out) {
  qsizetype pos = 0;
  while (pos < text.size()) {
    // Each piece is matched as a string of its own, so a lookbehind at its start does not see the
    // character before it.
    const QStringView piece = text.mid(pos);
    std::optional<Inline> bestKind;
    QRegularExpressionMatch best;
    // Only the patterns whose opening character the piece holds are tried.
    const unsigned openings = spanOpenings(piece);
    for (const auto &[kind, re] : inlinePatterns()) {
      if (!(openings & openingOf(kind))) continue;
      QRegularExpressionMatch m = re.match(piece);
      if (!m.hasMatch()) continue;
      // The strict comparison keeps the kind that comes first in the table when two matches start
      // at the same place.
      if (!bestKind || m.capturedStart(0) < best.capturedStart(0)) {
        bestKind = kind;
        best = std::move(m);
      }
    }
    if (!bestKind) {
      InlineNode plain;
      plain.start = plain.contentStart = base + pos;
      plain.end = plain.contentEnd = base + text.size();
      out.push_back(std::move(plain));
      return;
    }
    const qsizetype ms = best.capturedStart(0);
    if (ms > 0) {
      InlineNode plain;
      plain.start = plain.contentStart = base + pos;
      plain.end = plain.contentEnd = base + pos + ms;
      out.push_back(std::move(plain));
    }
    // For "ab **c**" the match starts at 3, so the plain piece is 0-3, the span 3-8 and its
    // content 5-6.
    InlineNode span;
    span.kind = bestKind;
    span.start = base + pos + ms;
    span.end = base + pos + best.capturedEnd(0);
    span.contentStart = base + pos + best.capturedStart(1);
    span.contentEnd = base + pos + best.capturedEnd(1);
    // Patterns with a single group leave the extra range at -1.
    if (best.lastCapturedIndex() >= 2 && best.capturedStart(2) >= 0) {
      span.extraStart = base + pos + best.capturedStart(2);
      span.extraEnd = base + pos + best.capturedEnd(2);
    }
    if (*bestKind != Inline::code) {
      readInto(piece.mid(best.capturedStart(1), best.capturedLength(1)), span.contentStart,
               span.children);
    }
    out.push_back(std::move(span));
    // Progress depends on the match not being empty; a pattern that could match nothing at the
    // piece's start would loop here forever.
    pos += best.capturedEnd(0);
  }
}

}  // namespace

std::vector<InlineNode> readInline(QStringView text) {
  std::vector<InlineNode> nodes;
  readInto(text, 0, nodes);
  return nodes;
}

}  // namespace ShotMarkdown
