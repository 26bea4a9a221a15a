#include "script/ProjectScriptUtils.h"

#include "model/Shot.h"
#include "richtext/MarkdownPlainText.h"
#include "richtext/ShotMarkdown.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ProjectScriptUtils {
namespace {

using MarkdownPlainText::plainInline;
using MarkdownPlainText::tableRowText;
using MarkdownPlainText::trimSpacesAndTabs;

using ShotMarkdown::makeRegularExpression;

const std::array<QRegularExpression, 4> &cuePatterns() {
  static const std::array<QRegularExpression, 4> re{
      makeRegularExpression(QStringLiteral("（[^）\\n]*）")), makeRegularExpression(QStringLiteral(R"(\([^)\n]*\))")),
      makeRegularExpression(QStringLiteral("【[^】\\n]*】")), makeRegularExpression(QStringLiteral("〔[^〕\\n]*〕"))};
  return re;
}
const QRegularExpression &spaceRunPattern() {
  static const QRegularExpression re = makeRegularExpression(QStringLiteral("[ \\t]{2,}"));
  return re;
}
const QRegularExpression &wordPattern() {
  static const QRegularExpression re = makeRegularExpression(
      QStringLiteral(R"([\p{L}\p{N}][\p{L}\p{N}\p{M}]*(?:['’][\p{L}\p{N}][\p{L}\p{N}\p{M}]*)*)"));
  return re;
}

bool isWhiteOrBreak(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x85 || QChar::isSpace(c) ||
         QChar::category(c) == QChar::Separator_Space || QChar::category(c) == QChar::Separator_Line ||
         QChar::category(c) == QChar::Separator_Paragraph;
}
// Unified ideographs (the CJK blocks and the twelve unified ones among the compatibility
// ideographs) and "〇".
bool isIdeograph(char32_t c) {
  if (c == 0x3007) return true;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return true;
  if (c >= 0x20000 && c <= 0x323AF) {
    return c <= 0x2A6DF || (c >= 0x2A700 && c <= 0x2EBEF) || (c >= 0x30000);
  }
  switch (c) {
  case 0xFA0E: case 0xFA0F: case 0xFA11: case 0xFA13: case 0xFA14: case 0xFA1F:
  case 0xFA21: case 0xFA23: case 0xFA24: case 0xFA27: case 0xFA28: case 0xFA29:
    return true;
  default:
    return false;
  }
}

}  // namespace

QString normalizeLineBreaks(const QString &text) {
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QString trimmed(const QString &text) {
  const QList<uint> ucs = text.toUcs4();
  qsizetype b = 0, e = ucs.size();
  while (b < e && isWhiteOrBreak(ucs[b])) ++b;
  while (e > b && isWhiteOrBreak(ucs[e - 1])) --e;
  if (b == 0 && e == ucs.size()) return text;
  return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs.constData()) + b, e - b);
}

QList<VoiceoverSegment> voiceoverSegments(const QList<Shot *> &shotsIn) {
  QList<Shot *> shots = shotsIn;
  std::stable_sort(shots.begin(), shots.end(), [](const Shot *a, const Shot *b) { return a->order() < b->order(); });
  QList<VoiceoverSegment> out;
  for (const Shot *shot : shots) {
    const std::optional<QString> dialogue = shot->dialogue();
    if (!dialogue) continue;
    const QString text = trimmed(normalizeLineBreaks(*dialogue));
    if (text.isEmpty()) continue;
    out.append({shot->remoteID(), shot->shotNumber(), text});
  }
  return out;
}

QString voiceoverText(const QList<VoiceoverSegment> &segments, const QString &label) {
  QStringList blocks;
  for (const VoiceoverSegment &s : segments)
    blocks << label + QLatin1Char(' ') + s.shotNumber + QLatin1Char('\n') + MarkdownPlainText::plainText(s.text);
  return blocks.join(QStringLiteral("\n\n"));
}

QString tidyLines(const QStringList &lines) {
  static const QRegularExpression trailing = makeRegularExpression(QStringLiteral("[ \\t]+$"));
  QStringList out;
  for (QString line : lines) {
    line.remove(trailing);
    if (trimSpacesAndTabs(line).isEmpty()) line.clear();
    if (!line.isEmpty()) out << line;
    else if (!out.isEmpty() && !out.last().isEmpty()) out << QString();
  }
  while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return trimmed(out.join(QLatin1Char('\n')));
}

QString stripBracketCues(const QString &text) {
  QStringList kept;
  for (const QString &original : normalizeLineBreaks(text).split(QLatin1Char('\n'))) {
    const bool blank = trimSpacesAndTabs(original).isEmpty();
    QString line = original;
    for (int pass = 0; pass < 3; ++pass) {
      const QString before = line;
      for (const QRegularExpression &re : cuePatterns()) line.remove(re);
      if (line == before) break;
    }
    line.replace(spaceRunPattern(), QStringLiteral(" "));
    line = trimSpacesAndTabs(line);
    if (blank || !line.isEmpty()) kept << line;
  }
  return tidyLines(kept);
}

QString teleprompterText(const QList<VoiceoverSegment> &segments, bool stripCues) {
  QStringList parts;
  for (const VoiceoverSegment &s : segments) {
    QString text = MarkdownPlainText::plainText(normalizeLineBreaks(s.text));
    if (stripCues) text = stripBracketCues(text);
    text = tidyLines(text.split(QLatin1Char('\n')));
    if (!text.isEmpty()) parts << text;
  }
  return parts.join(QStringLiteral("\n\n"));
}

namespace {

// Counted units of one line of plain text: ideographs one each, other words one each. Words never
// span a line break, so a text's count is the sum over its lines.
qint64 countPlainLine(const QString &p) {
  qint64 ideographs = 0;
  QString q;
  q.reserve(p.size());
  for (qsizetype i = 0; i < p.size(); ++i) {
    char32_t c = p[i].unicode();
    qsizetype width = 1;
    if (p[i].isHighSurrogate() && i + 1 < p.size() && p[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(p[i], p[i + 1]);
      width = 2;
    }
    if (isIdeograph(c)) {
      ++ideographs;
      q += QLatin1Char(' ');
    } else {
      q += p.mid(i, width);
    }
    i += width - 1;
  }
  qint64 words = 0;
  for (auto it = wordPattern().globalMatch(q); it.hasNext(); it.next()) ++words;
  return ideographs + words;
}

bool isFenceLine(const QString &line) {
  qsizetype i = 0;
  while (i < line.size() && line[i].isSpace()) ++i;
  return QStringView(line).mid(i).startsWith(QLatin1String("```"));
}

bool isTableSeparator(const QString &line) {
  return line.contains(QLatin1String("---")) && MarkdownPlainText::isTableSeparator(line);
}

// Counts of lines by how they are read ('F' verbatim in a fence, 'T' a table row, 'P' a block),
// kept across calls: typing changes one line, the others are found here. Main thread use.
qint64 cachedLineCount(QChar how, const QString &line) {
  // One cache per kind of line, keyed by the line itself: no key is built per lookup.
  thread_local QHash<QString, qint64> fenceCache, tableCache, proseCache;
  QHash<QString, qint64> &cache =
      how == QLatin1Char('F') ? fenceCache : how == QLatin1Char('T') ? tableCache : proseCache;
  if (const auto it = cache.constFind(line); it != cache.constEnd()) return it.value();
  QString plain;
  if (how == QLatin1Char('F')) {
    plain = line;
  } else if (how == QLatin1Char('T')) {
    plain = tableRowText(line);
  } else {
    using Kind = ShotMarkdown::Block::Kind;
    const ShotMarkdown::Block block = ShotMarkdown::parseBlock(line);
    if (block.kind == Kind::paragraph) plain = plainInline(line);
    else if (block.kind != Kind::hr) plain = plainInline(line.mid(block.markerEnd));
  }
  const qint64 count = countPlainLine(plain);
  if (cache.size() > 200000) cache.clear();
  cache.insert(line, count);
  return count;
}

}  // namespace

namespace {

// How the lines before a line left the reading: inside a fence, inside a table.
enum EnteringState : quint8 { inFenceBit = 1, inTableBit = 2 };

// A counted text with what it took per line: where each line starts, the count of the lines
// before it, and the state the lines before it left. A later text that shares most of this one
// is counted from the first line an edit touched up to the first unchanged line entered in the
// same state; the rest is this text's.
struct CountedText {
  QString text;
  qint64 count = 0;
  std::vector<qsizetype> starts;
  std::vector<qint64> before;
  std::vector<quint8> entering;
  bool hasLines() const { return !starts.empty(); }
};

// Length of the common start of `a` and `b`, and of their common end within what is left.
qsizetype commonPrefix(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  constexpr qsizetype kBlock = 1024;
  qsizetype i = 0;
  while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock * sizeof(QChar)) == 0) i += kBlock;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}
qsizetype commonSuffix(QStringView a, QStringView b, qsizetype limit) {
  const qsizetype n = std::min({a.size(), b.size(), limit});
  constexpr qsizetype kBlock = 1024;
  qsizetype i = 0;
  while (i + kBlock <= n && std::memcmp(a.data() + a.size() - i - kBlock, b.data() + b.size() - i - kBlock,
                                        kBlock * sizeof(QChar)) == 0)
    i += kBlock;
  while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

qsizetype lineEnd(const QString &text, qsizetype start) {
  const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
  return end < 0 ? text.size() : end;
}

// Counts `text` (two characters or more) into `out`, reusing `base` where it can.
void countLines(const QString &text, const CountedText *base, CountedText &out) {
  out.text = text;
  out.starts.clear();
  out.before.clear();
  out.entering.clear();
  qsizetype firstLine = 0;   // the first line counted here
  qsizetype prefix = 0, suffix = 0;
  if (base) {
    prefix = commonPrefix(base->text, text);
    suffix = commonSuffix(base->text, text, std::min(base->text.size(), text.size()) - prefix);
    // The line holding the first change; the line before it is read again too (whether it is a
    // table row can depend on the line after it).
    const qsizetype changed =
        qsizetype(std::upper_bound(base->starts.begin(), base->starts.end(), prefix) - base->starts.begin()) - 1;
    firstLine = std::max<qsizetype>(0, changed - 1);
    out.starts.assign(base->starts.begin(), base->starts.begin() + firstLine);
    out.before.assign(base->before.begin(), base->before.begin() + firstLine);
    out.entering.assign(base->entering.begin(), base->entering.begin() + firstLine);
  }
  const qsizetype delta = base ? text.size() - base->text.size() : 0;
  // The new text's lines from here on start after a line break of the common end when at or past
  // this offset: such a line is the base's line at the same distance from the end.
  const qsizetype sharedFrom = text.size() - suffix + 1;
  qint64 count = base ? base->before[size_t(firstLine)] : 0;
  quint8 state = base ? base->entering[size_t(firstLine)] : 0;
  qsizetype start = base ? base->starts[size_t(firstLine)] : 0;
  qsizetype baseLine = -1;  // the base's line matching the current one, once in the common end
  QString line = text.mid(start, lineEnd(text, start) - start);
  bool separator = isTableSeparator(line);
  for (;;) {
    if (base && start >= sharedFrom) {
      if (baseLine < 0)
        baseLine = qsizetype(std::lower_bound(base->starts.begin(), base->starts.end(), start - delta) -
                             base->starts.begin());
      if (base->entering[size_t(baseLine)] == state) {
        // From here on the base's lines, their counts and states, shifted.
        const qint64 shift = count - base->before[size_t(baseLine)];
        for (size_t i = size_t(baseLine); i < base->starts.size(); ++i) {
          out.starts.push_back(base->starts[i] + delta);
          out.before.push_back(base->before[i] + shift);
          out.entering.push_back(base->entering[i]);
        }
        out.count = base->count + shift;
        return;
      }
    }
    out.starts.push_back(start);
    out.before.push_back(count);
    out.entering.push_back(state);
    const qsizetype end = start + line.size();
    const bool last = end >= text.size();
    QString next;
    bool nextSeparator = false;
    if (!last) {
      next = text.mid(end + 1, lineEnd(text, end + 1) - end - 1);
      nextSeparator = isTableSeparator(next);
    }
    bool inFence = state & inFenceBit, inTable = state & inTableBit;
    if (isFenceLine(line)) {
      inFence = !inFence;
      inTable = false;
    } else if (inFence) {
      count += cachedLineCount(QLatin1Char('F'), line);
    } else if (separator) {
      inTable = true;
    } else {
      const QString t = trimSpacesAndTabs(line);
      if (t.contains(QLatin1Char('|')) &&
          ((t.startsWith(QLatin1Char('|')) && t.endsWith(QLatin1Char('|')) && t.size() >= 2) || inTable ||
           nextSeparator)) {
        count += cachedLineCount(QLatin1Char('T'), t);
        inTable = true;
      } else {
        inTable = false;
        count += cachedLineCount(QLatin1Char('P'), line);
      }
    }
    if (last) break;
    state = quint8((inFence ? inFenceBit : 0) | (inTable ? inTableBit : 0));
    start = end + 1;
    line = std::move(next);
    separator = nextSeparator;
    if (baseLine >= 0) ++baseLine;
  }
  out.count = count;
}

qint64 countText(const QString &markdown, const CountedText *base, CountedText &out) {
  if (markdown.size() < 2) {
    out = CountedText{markdown, countPlainLine(markdown), {}, {}, {}};
    return out.count;
  }
  countLines(markdown, base && base->hasLines() ? base : nullptr, out);
  return out.count;
}

}  // namespace

qint64 characterCountAfresh(const QString &markdown) {
  CountedText counted;
  return countText(markdown, nullptr, counted);
}

// The line pass of MarkdownPlainText::plainText(), counting each kept line (a text of fewer than
// two characters is counted as it stands, as plainText() keeps it).
Count characterCount(const QString &markdown, int ratePerMinute) {
  // The views ask for the same texts several times per change (toolbar, a row per document,
  // panel): the counts of the last few texts are kept, the lines of the newest two (typing
  // changes one text at a time, the next text is counted from its previous one).
  thread_local std::vector<CountedText> recent;
  constexpr size_t kRecent = 8, kWithLines = 2;
  qint64 count = 0;
  const auto known = std::find_if(recent.begin(), recent.end(), [&](const CountedText &r) {
    return r.text.size() == markdown.size() && (r.text.constData() == markdown.constData() || r.text == markdown);
  });
  if (known != recent.end()) {
    count = known->count;
  } else {
    // The base sharing most with this text.
    const CountedText *base = nullptr;
    qsizetype shared = 0;
    for (const CountedText &r : recent) {
      if (!r.hasLines()) continue;
      const qsizetype prefix = commonPrefix(r.text, markdown);
      const qsizetype both =
          prefix + commonSuffix(r.text, markdown, std::min(r.text.size(), markdown.size()) - prefix);
      if (both > shared) {
        shared = both;
        base = &r;
      }
    }
    // Counting afresh is as quick when little is shared.
    if (shared < markdown.size() / 2) base = nullptr;
    CountedText counted;
    count = countText(markdown, base, counted);
    if (recent.size() >= kRecent) recent.erase(recent.begin());
    recent.push_back(std::move(counted));
    if (recent.size() > kWithLines) {
      CountedText &old = recent[recent.size() - 1 - kWithLines];
      old.starts = {};
      old.before = {};
      old.entering = {};
    }
  }
  const double rate = ratePerMinute < 1 ? 240.0 : double(ratePerMinute);
  return {count, qint64(std::ceil(double(count) * 60.0 / rate))};
}

}  // namespace ProjectScriptUtils
