#include "script/ProjectScriptUtils.h"

#include "model/Shot.h"
#include "richtext/MarkdownPlainText.h"
#include "richtext/ShotMarkdown.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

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

// The line pass of MarkdownPlainText::plainText(), counting each kept line (a text of fewer than
// two characters is counted as it stands, as plainText() keeps it).
Count characterCount(const QString &markdown, int ratePerMinute) {
  // The views ask for the same texts several times per change (toolbar, a row per document,
  // panel): the counts of the last few texts are kept.
  struct Recent {
    QString text;
    qint64 count;
  };
  thread_local std::vector<Recent> recent;
  constexpr size_t kRecent = 8;
  qint64 count = 0;
  const auto known = std::find_if(recent.begin(), recent.end(), [&](const Recent &r) {
    return r.text.size() == markdown.size() && r.text == markdown;
  });
  if (known != recent.end()) {
    count = known->count;
  } else if (markdown.size() < 2) {
    count = countPlainLine(markdown);
  } else {
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    std::vector<bool> separator(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) separator[size_t(i)] = isTableSeparator(lines[i]);
    bool inFence = false, inTable = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString &line = lines[i];
      if (isFenceLine(line)) {
        inFence = !inFence;
        inTable = false;
      } else if (inFence) {
        count += cachedLineCount(QLatin1Char('F'), line);
      } else if (separator[size_t(i)]) {
        inTable = true;
      } else {
        const QString t = trimSpacesAndTabs(line);
        if (t.contains(QLatin1Char('|')) &&
            ((t.startsWith(QLatin1Char('|')) && t.endsWith(QLatin1Char('|')) && t.size() >= 2) || inTable ||
             (i + 1 < lines.size() && separator[size_t(i + 1)]))) {
          count += cachedLineCount(QLatin1Char('T'), t);
          inTable = true;
        } else {
          inTable = false;
          count += cachedLineCount(QLatin1Char('P'), line);
        }
      }
    }
  }
  if (known == recent.end()) {
    if (recent.size() >= kRecent) recent.erase(recent.begin());
    recent.push_back({markdown, count});
  }
  const double rate = ratePerMinute < 1 ? 240.0 : double(ratePerMinute);
  return {count, qint64(std::ceil(double(count) * 60.0 / rate))};
}

}  // namespace ProjectScriptUtils
