#include "codec/ScriptBatchSplit.h"

#include "richtext/ShotMarkdown.h"

#include <QRegularExpression>
#include <QSet>
#include <string>

namespace {

using Scalars = std::u32string;

Scalars scalarsOf(const QString &text) {
  Scalars out;
  out.reserve(size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1).unicode()));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

QString textOf(const Scalars &scalars, size_t from = 0, size_t to = Scalars::npos) {
  if (to == Scalars::npos || to > scalars.size()) to = scalars.size();
  QString out;
  for (size_t i = from; i < to; ++i) {
    const char32_t c = scalars[i];
    if (QChar::requiresSurrogates(c)) {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    } else {
      out += QChar(char16_t(c));
    }
  }
  return out;
}

bool isSentenceTerminator(char32_t c) {
  return c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == U'!' || c == U'?' || c == 0x2026;
}

bool isClosingMark(char32_t c) {
  switch (c) {
    case 0x201D: case 0x2019: case 0x300D: case 0x300F: case U'"': case U'\'': case 0xFF09: case U')':
    case 0x3011: case U']': case 0x300B: case 0x3009: case 0x3015: case 0xFF5D: case U'}':
      return true;
    default:
      return false;
  }
}

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isWordCharacter(char32_t c) {
  return isAsciiDigit(c) || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool isCJKScalar(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x323AF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         c == 0x3007 || (c >= 0xAC00 && c <= 0xD7AF);
}

// A "." that stands between two ASCII digits ("3.14") ends no sentence.
bool isDecimalPoint(const Scalars &s, size_t i) {
  return s[i] == U'.' && i > 0 && i + 1 < s.size() && isAsciiDigit(s[i - 1]) && isAsciiDigit(s[i + 1]);
}

bool endsSentence(const Scalars &s, size_t i) {
  return isSentenceTerminator(s[i]) || (s[i] == U'.' && !isDecimalPoint(s, i));
}

bool isRule(const Scalars &s, bool skipQuotes) {
  Scalars kept;
  for (char32_t c : s)
    if (!isScriptWhitespace(c)) kept.push_back(c);
  size_t start = 0;
  if (skipQuotes)
    while (start < kept.size() && kept[start] == U'>') ++start;
  if (kept.size() - start < 3) return false;
  const char32_t first = kept[start];
  if (first != U'-' && first != U'*' && first != U'_') return false;
  for (size_t i = start; i < kept.size(); ++i)
    if (kept[i] != first) return false;
  return true;
}

const QRegularExpression &headingPattern() {
  static const QRegularExpression re = ShotMarkdown::makeRegularExpression(QStringLiteral("^#{1,3}(?:[ \\t]+|$)"));
  return re;
}

const QRegularExpression &scenePattern() {
  static const QRegularExpression re = ShotMarkdown::makeRegularExpression(QStringLiteral(
      "^(?:(?:第[0-9一二三四五六七八九十百千万零〇两]+场|场[0-9]+)(?:[：: \\t]|$)|[Ss][Cc][Ee][Nn][Ee][ \\t]+[0-9]+(?:[:：. \\t]|$)|(?:[Ii][Nn][Tt]|[Ee][Xx][Tt])\\.(?:[ \\t]|$))"));
  return re;
}

std::optional<QString> nonEmpty(const QString &text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

QString scriptSplitModeRawValue(ScriptSplitMode mode) {
  switch (mode) {
    case ScriptSplitMode::paragraph: return QStringLiteral("paragraph");
    case ScriptSplitMode::sentence: return QStringLiteral("sentence");
    case ScriptSplitMode::headingAndParagraph: return QStringLiteral("headingAndParagraph");
  }
  return {};
}

std::optional<ScriptSplitMode> scriptSplitModeFromRawValue(const QString &raw) {
  for (ScriptSplitMode mode : allScriptSplitModes())
    if (scriptSplitModeRawValue(mode) == raw) return mode;
  return std::nullopt;
}

QList<ScriptSplitMode> allScriptSplitModes() {
  return {ScriptSplitMode::paragraph, ScriptSplitMode::sentence, ScriptSplitMode::headingAndParagraph};
}

bool isScriptWhitespace(char32_t c) {
  return (c >= 0x9 && c <= 0xD) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isCJKOrFullWidthPunctuation(char32_t c) {
  static const std::u32string punctuation = U"，。！？；：、…“”‘’「」『』（）【】《》";
  return isCJKScalar(c) || punctuation.find(c) != std::u32string::npos;
}

QString trimScriptWhitespace(const QString &text) {
  const Scalars s = scalarsOf(text);
  size_t start = 0;
  size_t end = s.size();
  while (start < end && isScriptWhitespace(s[start])) ++start;
  while (end > start && isScriptWhitespace(s[end - 1])) --end;
  return textOf(s, start, end);
}

QString cleanScriptLine(const QString &line) {
  const Scalars s = scalarsOf(trimScriptWhitespace(line));
  if (isRule(s, true)) return {};

  size_t pos = 0;
  auto skipWhitespace = [&] {
    while (pos < s.size() && isScriptWhitespace(s[pos])) ++pos;
  };
  while (pos < s.size()) {
    const char32_t c = s[pos];
    if (c == U'>') {
      ++pos;
    } else if ((c == U'-' || c == U'*' || c == U'+') && pos + 1 < s.size() && isScriptWhitespace(s[pos + 1])) {
      pos += 2;
    } else if (isAsciiDigit(c)) {
      size_t j = pos;
      while (j < s.size() && isAsciiDigit(s[j])) ++j;
      if (j + 1 < s.size() && (s[j] == U'.' || s[j] == U')') && isScriptWhitespace(s[j + 1]))
        pos = j + 2;
      else
        break;
    } else {
      break;
    }
    skipWhitespace();
  }
  const Scalars body = s.substr(pos);
  if (isRule(body, false)) return {};

  // Emphasis pairs with at least one scalar between them are dropped.
  std::vector<bool> dropped(body.size(), false);
  struct Open {
    Scalars marker;
    size_t at;
  };
  std::vector<Open> open;
  size_t j = 0;
  while (j < body.size()) {
    Scalars marker;
    const char32_t c = body[j];
    if ((c == U'*' || c == U'_' || c == U'~') && j + 1 < body.size() && body[j + 1] == c)
      marker = Scalars(2, c);
    else if (c == U'`' || c == U'*')
      marker = Scalars(1, c);
    if (marker.empty()) {
      ++j;
      continue;
    }
    auto it = std::find_if(open.begin(), open.end(), [&](const Open &o) { return o.marker == marker; });
    if (it != open.end()) {
      if (it->at + marker.size() < j) {
        for (size_t k = 0; k < marker.size(); ++k) {
          dropped[it->at + k] = true;
          dropped[j + k] = true;
        }
      }
      open.erase(it);
    } else {
      open.push_back({marker, j});
    }
    j += marker.size();
  }
  Scalars kept;
  for (size_t k = 0; k < body.size(); ++k)
    if (!dropped[k]) kept.push_back(body[k]);
  return trimScriptWhitespace(textOf(kept));
}

QStringList splitSentences(const QString &cleanedLine) {
  const Scalars s = scalarsOf(cleanedLine);
  QStringList out;
  size_t start = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (!endsSentence(s, i)) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < s.size() &&
           (isSentenceTerminator(s[end]) || (s[end] == U'.' && !isDecimalPoint(s, end)) || isClosingMark(s[end])))
      ++end;
    const QString sentence = trimScriptWhitespace(textOf(s, start, end));
    if (!sentence.isEmpty()) out << sentence;
    start = end;
    i = end;
  }
  const QString rest = trimScriptWhitespace(textOf(s, start));
  if (!rest.isEmpty()) out << rest;
  return out;
}

double estimatedSpokenSeconds(const QString &text) {
  const Scalars s = scalarsOf(text);
  qint64 cjk = 0;
  qint64 words = 0;
  bool inWord = false;
  for (char32_t c : s) {
    if (isCJKScalar(c)) ++cjk;
    const bool word = isWordCharacter(c);
    if (word && !inWord) ++words;
    inWord = word;
  }
  const qint64 cost = 50 * cjk + 84 * words;
  if (cost < 315) return 2;
  return double((cost + 105) / 210);
}

QList<ScriptShotDraft> splitScriptText(const QString &text, ScriptSplitMode mode, bool estimate) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  static const QRegularExpression separators(QStringLiteral("[\\n\\x{0085}\\x{2028}\\x{2029}]"));
  const QStringList lines = normalised.split(separators);

  QList<ScriptShotDraft> drafts;
  std::optional<QString> scene;
  for (const QString &line : lines) {
    if (mode == ScriptSplitMode::headingAndParagraph) {
      const QString h = trimScriptWhitespace(line);
      const QRegularExpressionMatch heading = headingPattern().match(h);
      if (heading.hasMatch()) {
        scene = nonEmpty(cleanScriptLine(h.mid(heading.capturedEnd(0))));
        continue;
      }
      if (scenePattern().match(h).hasMatch()) {
        scene = nonEmpty(cleanScriptLine(h));
        continue;
      }
    }
    const QString cleaned = cleanScriptLine(line);
    if (cleaned.isEmpty()) continue;
    const QStringList pieces = mode == ScriptSplitMode::sentence ? splitSentences(cleaned) : QStringList{cleaned};
    for (const QString &piece : pieces) {
      ScriptShotDraft draft;
      draft.id = QStringLiteral("draft-%1").arg(drafts.size() + 1, 6, 10, QLatin1Char('0'));
      draft.dialogue = piece;
      draft.sceneTitle = mode == ScriptSplitMode::headingAndParagraph ? scene : std::nullopt;
      if (estimate) draft.estimatedDuration = estimatedSpokenSeconds(piece);
      drafts << draft;
    }
  }
  return drafts;
}

ScriptDraftSummary::ScriptDraftSummary(const QList<ScriptShotDraft> &drafts) {
  for (const ScriptShotDraft &draft : drafts) {
    if (!draft.included) continue;
    ++selectedCount;
    totalDuration += draft.estimatedDuration.value_or(0);
  }
}

QList<ScriptShotDraft> toggleDraftIncluded(const QList<ScriptShotDraft> &drafts, const QString &id) {
  QList<ScriptShotDraft> out = drafts;
  for (ScriptShotDraft &draft : out)
    if (draft.id == id) draft.included = !draft.included;
  return out;
}

QList<ScriptShotDraft> mergeDraftIntoPrevious(const QList<ScriptShotDraft> &drafts, const QString &id) {
  qsizetype index = -1;
  for (qsizetype i = 0; i < drafts.size(); ++i) {
    if (drafts.at(i).id == id) {
      index = i;
      break;
    }
  }
  if (index <= 0) return drafts;
  QList<ScriptShotDraft> out = drafts;
  ScriptShotDraft merged = drafts.at(index - 1);
  const ScriptShotDraft &next = drafts.at(index);
  const Scalars a = scalarsOf(merged.dialogue);
  const Scalars b = scalarsOf(next.dialogue);
  const bool noJoint = a.empty() || b.empty() || (isCJKOrFullWidthPunctuation(a.back()) && isCJKOrFullWidthPunctuation(b.front()));
  merged.dialogue = merged.dialogue + (noJoint ? QString() : QStringLiteral(" ")) + next.dialogue;
  if (merged.estimatedDuration) merged.estimatedDuration = estimatedSpokenSeconds(merged.dialogue);
  out[index - 1] = merged;
  out.removeAt(index);
  return out;
}

namespace ScriptBatchShotPlan {

QList<Entry> entries(const QList<ScriptShotDraft> &drafts, const QList<qint64> &existingOrders) {
  qint64 next = 1;
  if (!existingOrders.isEmpty()) next = *std::max_element(existingOrders.begin(), existingOrders.end()) + 1;
  QList<Entry> out;
  for (const ScriptShotDraft &draft : drafts) {
    if (!draft.included) continue;
    const QString dialogue = draft.dialogue.trimmed();
    if (dialogue.isEmpty()) continue;
    Entry entry;
    entry.order = next;
    entry.shotNumber = QString::asprintf("%02lld", static_cast<long long>(next));
    entry.dialogue = dialogue;
    if (draft.sceneTitle) entry.shootingScene = nonEmpty(draft.sceneTitle->trimmed());
    entry.durationSec = draft.estimatedDuration;
    out << entry;
    ++next;
  }
  return out;
}

}  // namespace ScriptBatchShotPlan
