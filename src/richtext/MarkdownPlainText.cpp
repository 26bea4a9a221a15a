/*
 * Strips markdown down to plain text by its own rules, or by rendering in renderedText().
 * plainText() first returns texts in which it finds no markup, then walks the lines once, carrying
 * whether it is inside a fence or a table. Ordinary lines lose their block marker and go through
 * plainInline(), which resolves one mark per call and recurses for the rest. Table rows are split
 * by tableRowText(), which cleans each cell the same way.
 */
#include "richtext/MarkdownPlainText.h"

#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace MarkdownPlainText {
namespace {

using ShotMarkdown::makeRegularExpression;

const QRegularExpression &escapePattern() {
  static const QRegularExpression re = makeRegularExpression(QStringLiteral(R"(\\([\\*#_~`\[\]()!<>|]))"));
  return re;
}
const QRegularExpression &imagePattern() {
  static const QRegularExpression re = makeRegularExpression(QStringLiteral(R"(!\[([^\]\n]*)\]\(([^)\s]+)\))"));
  return re;
}
const QRegularExpression &lineBreakTagPattern() {
  static const QRegularExpression re = makeRegularExpression(QStringLiteral(R"(<br\s*/?>)"),
                                                             QRegularExpression::CaseInsensitiveOption);
  return re;
}
// Only the listed names count as tags, so other text in angle brackets stays. A line break tag
// does not match here; it has its own pattern because it becomes a newline.
const QRegularExpression &htmlTagPattern() {
  static const QRegularExpression re = makeRegularExpression(
      QStringLiteral(R"(</?(?:b|strong|i|em|u|s|del|ins|mark|small|sub|sup|span|font|code|pre|a|p|div|h[1-6]|)"
                     R"(blockquote|li|ul|ol|hr|img|ruby|rt|rp)(?:\s+[^<>]*)?\s*/?>)"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}
// With pipes at both ends one column is enough, as in "|---|"; otherwise there must be at least
// two, as in "--- | ---". A bare "---" therefore does not count as a table's rule line.
const QRegularExpression &tableSeparatorPattern() {
  static const QRegularExpression re = makeRegularExpression(QStringLiteral(
      R"(^\s*(?:\|(?:\s*:?-{3,}:?\s*\|)+|\|?\s*:?-{3,}:?\s*(?:\|\s*:?-{3,}:?\s*)+\|?)\s*$)"));
  return re;
}
// A tab is a control character in Unicode, not a space separator, so it needs its own test.
bool isSpaceOrTab(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

bool anyInlineMatch(const QString &text) {
  for (const auto &entry : ShotMarkdown::inlinePatterns())
    if (entry.second.match(text).hasMatch()) return true;
  return false;
}

}  // namespace

QString renderedText(const QString &text) {
  if (text.size() < 2 || !ShotMarkdown::containsMarkup(text)) return text;
  return ShotMarkdown::attributedString(text)->text();
}

bool isTableSeparator(const QString &line) { return tableSeparatorPattern().match(line).hasMatch(); }

QString trimSpacesAndTabs(const QString &s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isSpaceOrTab(s[b])) ++b;
  while (e > b && isSpaceOrTab(s[e - 1])) --e;
  return s.mid(b, e - b);
}

QString plainInline(const QString &s) {
  struct Candidate {
    const QRegularExpression *re;
    int kind;  // 0 escape, 1 image, 2 line break, 3 tag, 4 code, 5 other span
  };
  std::vector<Candidate> candidates{{&escapePattern(), 0}, {&imagePattern(), 1}, {&lineBreakTagPattern(), 2},
                                    {&htmlTagPattern(), 3}};
  // The stored pointers are used after this loop, so the list from inlinePatterns() has to outlive
  // the call.
  for (const auto &entry : ShotMarkdown::inlinePatterns())
    candidates.push_back({&entry.second, entry.first == ShotMarkdown::Inline::code ? 4 : 5});
  QRegularExpressionMatch best;
  int bestKind = -1;
  for (const Candidate &c : candidates) {
    const QRegularExpressionMatch m = c.re->match(s);
    if (!m.hasMatch()) continue;
    // The leftmost match wins and, as the comparison is strict, the earlier candidate on a tie. In
    // "\*a*" the escape at 0 is taken first and gives "*"; only "a*" is searched further.
    if (bestKind < 0 || m.capturedStart(0) < best.capturedStart(0)) {
      best = m;
      bestKind = c.kind;
    }
  }
  if (bestKind < 0) return s;
  QString replacement;
  switch (bestKind) {
  // An escaped character and the content of a code span are final. An image's alt text and the
  // content of other spans may hold more marks, so the default case cleans them again.
  case 0: case 4: replacement = best.captured(1); break;
  case 2: replacement = QStringLiteral("\n"); break;
  case 3: break;
  default: replacement = plainInline(best.captured(1)); break;
  }
  return s.left(best.capturedStart(0)) + replacement + plainInline(s.mid(best.capturedEnd(0)));
}

QString tableRowText(const QString &t) {
  QStringList cells;
  QString cell;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == QLatin1Char('\\') && i + 1 < t.size()) {
      // The backslash stays in the cell so that an escaped pipe does not split it and
      // plainInline() can resolve it later: "| a | b\|c |" becomes "a b|c".
      cell += c;
      cell += t[++i];
    } else if (c == QLatin1Char('|')) {
      cells << cell;
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells << cell;
  if (t.startsWith(QLatin1Char('|')) && !cells.isEmpty()) cells.removeFirst();
  if (t.endsWith(QLatin1Char('|')) && !cells.isEmpty()) cells.removeLast();
  QStringList kept;
  for (const QString &raw : std::as_const(cells)) {
    // Trimmed a second time because removing marks can bare spaces: "<b> x </b>" leaves " x ".
    const QString clean = trimSpacesAndTabs(plainInline(trimSpacesAndTabs(raw)));
    if (!clean.isEmpty()) kept << clean;
  }
  return kept.join(QLatin1Char(' '));
}

QString plainText(const QString &text) {
  // Escapes, tags, tables and images begin with or contain these characters, so finding one rules
  // out the shortcuts below.
  const bool forced = text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('<')) ||
                      text.contains(QLatin1Char('|')) || text.contains(QStringLiteral("!["));
  if (!forced) {
    if (text.size() < 2) return text;
    static const QString escapable = QStringLiteral("*_~`#>[-+0123456789");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return escapable.contains(c); })) return text;
    if (!anyInlineMatch(text)) {
      bool allParagraphs = true;
      for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (ShotMarkdown::parseBlock(line).kind != ShotMarkdown::Block::Kind::paragraph) {
          allParagraphs = false;
          break;
        }
      }
      if (allParagraphs) return text;
    }
  }
  const QStringList lines = text.split(QLatin1Char('\n'));
  // Worked out ahead because a header row is recognised by the line after it.
  std::vector<bool> separator(size_t(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) separator[size_t(i)] = tableSeparatorPattern().match(lines[i]).hasMatch();

  using Kind = ShotMarkdown::Block::Kind;
  QStringList out;
  bool inFence = false, inTable = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines[i];
    const ShotMarkdown::Block block = ShotMarkdown::parseBlock(line);
    // The fence lines themselves are dropped. If a fence is never closed, the lines down to the
    // end stay as they are.
    if (block.kind == Kind::fence) {
      inFence = !inFence;
      inTable = false;
      continue;
    }
    if (inFence) {
      out << line;
      continue;
    }
    if (separator[size_t(i)]) {
      inTable = true;
      continue;
    }
    const QString t = trimSpacesAndTabs(line);
    // A line with a pipe is a row if it has pipes at both ends, follows a table line or stands
    // right above a rule line. So "a | b", "--- | ---" and "1 | 2" become "a b" and "1 2".
    if (t.contains(QLatin1Char('|')) &&
        ((t.startsWith(QLatin1Char('|')) && t.endsWith(QLatin1Char('|')) && t.size() >= 2) || inTable ||
         (i + 1 < lines.size() && separator[size_t(i + 1)]))) {
      out << tableRowText(t);
      inTable = true;
      continue;
    }
    inTable = false;
    switch (block.kind) {
    case Kind::hr: out << QString(); break;
    case Kind::paragraph: out << plainInline(line); break;
    default: out << plainInline(line.mid(block.markerEnd)); break;
    }
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace MarkdownPlainText
