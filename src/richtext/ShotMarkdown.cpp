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
  const QString source = QStringLiteral("(*ANY)") + QString::fromUtf8(pattern);
  QRegularExpression re(source, QRegularExpression::UseUnicodePropertiesOption);
  if (!re.isValid()) {
    std::fprintf(stderr, "ShotMarkdown.pattern error: %s\n", qPrintable(re.errorString()));
    std::abort();
  }
  re.optimize();
  return re;
}

struct BlockPatterns {
  QRegularExpression fence = dialectPattern(R"(^\s*```)");
  QRegularExpression hr = dialectPattern(R"(^\s{0,3}([-*_])(\s*\1){2,}\s*$)");
  QRegularExpression heading = dialectPattern(R"(^\s{0,3}(#{1,6})\s+)");
  QRegularExpression check = dialectPattern(R"(^(\s*)[-*+]\s+\[([ xX])\]\s+)");
  QRegularExpression bullet = dialectPattern(R"(^(\s*)[-*+]\s+)");
  QRegularExpression numbered = dialectPattern(R"(^(\s*)(\d{1,3})[.)]\s+)");
  QRegularExpression quote = dialectPattern(R"(^\s{0,3}>\s?)");
};

const BlockPatterns &blockPatterns() {
  static const BlockPatterns patterns;
  return patterns;
}

int markerEndOf(const QRegularExpressionMatch &m) { return int(m.capturedLength(0)); }

// Whether a line can be anything but a paragraph: every block pattern wants one of its marker
// characters (or a digit) after the leading white space. A letter, punctuation mark or symbol
// there rules them all out; anything less certain is left to the patterns.
bool mayBeMarkedBlock(QStringView line) {
  for (QChar c : line) {
    const char16_t u = c.unicode();
    if (u == ' ' || (u >= '\t' && u <= '\r')) continue;
    switch (u) {
      case '`': case '-': case '*': case '_': case '#': case '+': case '>': return true;
      default: break;
    }
    switch (c.category()) {
      case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
      case QChar::Letter_Modifier: case QChar::Letter_Other:
      case QChar::Punctuation_Connector: case QChar::Punctuation_Dash: case QChar::Punctuation_Open:
      case QChar::Punctuation_Close: case QChar::Punctuation_InitialQuote:
      case QChar::Punctuation_FinalQuote: case QChar::Punctuation_Other:
      case QChar::Symbol_Math: case QChar::Symbol_Currency: case QChar::Symbol_Modifier: case QChar::Symbol_Other:
        return false;
      default:
        return true;
    }
  }
  return false;  // empty or white space only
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
  return 0;
}

// The block patterns a line can match, one bit each. A line that starts with a marker character
// has no leading white space, so only the patterns whose marker that character is can match;
// anything else is left to all of them.
enum BlockPattern : unsigned {
  fenceP = 1, hrP = 2, headingP = 4, checkP = 8, bulletP = 16, numberedP = 32, quoteP = 64, anyP = 127
};

unsigned blockCandidates(QStringView line) {
  if (line.isEmpty()) return anyP;
  const char16_t u = line.front().unicode();
  switch (u) {
    case '`': return fenceP;
    case '#': return headingP;
    case '>': return quoteP;
    case '-':
    case '*': return hrP | checkP | bulletP;
    case '_': return hrP;
    case '+': return checkP | bulletP;
    default: break;
  }
  if (u >= '0' && u <= '9') return numberedP;
  return anyP;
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
  Block b;
  if (!mayBeMarkedBlock(line)) return b;
  const BlockPatterns &p = blockPatterns();
  const unsigned may = blockCandidates(line);
  if ((may & fenceP) && p.fence.match(line).hasMatch()) {
    b.kind = Block::Kind::fence;
    return b;
  }
  if ((may & hrP) && p.hr.match(line).hasMatch()) {
    b.kind = Block::Kind::hr;
    return b;
  }
  if (may & headingP) {
    if (auto m = p.heading.match(line); m.hasMatch()) {
      b.kind = Block::Kind::heading;
      b.level = int(m.capturedLength(1));
      b.markerEnd = markerEndOf(m);
      return b;
    }
  }
  if (may & checkP) {
    if (auto m = p.check.match(line); m.hasMatch()) {
      b.kind = Block::Kind::check;
      b.done = m.capturedView(2) != u" ";
      b.indent = int(m.capturedLength(1) / 2);
      b.markerEnd = markerEndOf(m);
      return b;
    }
  }
  if (may & bulletP) {
    if (auto m = p.bullet.match(line); m.hasMatch()) {
      b.kind = Block::Kind::bullet;
      b.indent = int(m.capturedLength(1) / 2);
      b.markerEnd = markerEndOf(m);
      return b;
    }
  }
  if (may & numberedP) {
    if (auto m = p.numbered.match(line); m.hasMatch()) {
      b.kind = Block::Kind::numbered;
      b.n = m.captured(2);
      b.indent = int(m.capturedLength(1) / 2);
      b.markerEnd = markerEndOf(m);
      return b;
    }
  }
  if (may & quoteP) {
    if (auto m = p.quote.match(line); m.hasMatch()) {
      b.kind = Block::Kind::quote;
      b.markerEnd = markerEndOf(m);
      return b;
    }
  }
  return b;
}

const std::array<std::pair<Inline, QRegularExpression>, 8> &inlinePatterns() {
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

void preparePatterns() {
  inlinePatterns();
  blockPatterns();
}

bool containsMarkup(const QString &text) {
  if (text.size() < 2 || Graphemes::first(text).size() >= text.size()) return false;  // one character at most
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

void readInto(QStringView text, qsizetype base, std::vector<InlineNode> &out) {
  qsizetype pos = 0;
  while (pos < text.size()) {
    const QStringView piece = text.mid(pos);
    std::optional<Inline> bestKind;
    QRegularExpressionMatch best;
    // Only the patterns whose opening character the piece holds are tried.
    const unsigned openings = spanOpenings(piece);
    for (const auto &[kind, re] : inlinePatterns()) {
      if (!(openings & openingOf(kind))) continue;
      QRegularExpressionMatch m = re.match(piece);
      if (!m.hasMatch()) continue;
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
    InlineNode span;
    span.kind = bestKind;
    span.start = base + pos + ms;
    span.end = base + pos + best.capturedEnd(0);
    span.contentStart = base + pos + best.capturedStart(1);
    span.contentEnd = base + pos + best.capturedEnd(1);
    if (best.lastCapturedIndex() >= 2 && best.capturedStart(2) >= 0) {
      span.extraStart = base + pos + best.capturedStart(2);
      span.extraEnd = base + pos + best.capturedEnd(2);
    }
    if (*bestKind != Inline::code) {
      readInto(piece.mid(best.capturedStart(1), best.capturedLength(1)), span.contentStart,
               span.children);
    }
    out.push_back(std::move(span));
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
