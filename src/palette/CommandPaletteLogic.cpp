#include "palette/CommandPaletteLogic.h"

#include <algorithm>

namespace CommandPaletteLogic {
namespace {

bool isTrimmed(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmed(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isTrimmed(text.at(begin))) ++begin;
  while (end > begin && isTrimmed(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

// Unicode White_Space.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

QStringList tokens(const QString &folded) {
  QStringList out;
  QString current;
  for (const char32_t c : folded.toUcs4()) {
    if (isWhiteSpace(c)) {
      if (!current.isEmpty()) out.append(current);
      current.clear();
    } else {
      current.append(QString::fromUcs4(&c, 1));
    }
  }
  if (!current.isEmpty()) out.append(current);
  return out;
}

bool isAbbreviation(const QString &token) {
  if (token.size() < 3) return false;
  return std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// The token's characters appear in the field in order (ASCII token, so code units suffice).
bool inOrder(const QString &token, const QString &field) {
  qsizetype next = 0;
  for (const QChar c : field) {
    if (c == token.at(next) && ++next == token.size()) return true;
  }
  return false;
}

}  // namespace

ParsedQuery parseQuery(const QString &raw) {
  qsizetype start = 0;
  while (start < raw.size() && (raw.at(start) == u' ' || raw.at(start) == u'\t')) ++start;
  if (start == raw.size()) return {false, trimmed(raw).toLower()};
  if (raw.at(start) == u'>') return {true, trimmed(raw.mid(start + 1)).toLower()};
  return {false, trimmed(raw).toLower()};
}

QString fold(const QString &text) {
  // ASCII and CJK ideographs have no marks, no width forms and fold by ASCII case only; every
  // other character is decomposed (compatibility), stripped of marks and case-folded on its own.
  QString out;
  out.reserve(text.size());
  bool composed = true;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text.at(i).unicode();
    if (u < 0x80) {
      out.append(u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 32)) : QChar(u));
      continue;
    }
    if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF)) {
      out.append(QChar(u));
      continue;
    }
    const qsizetype length = QChar::isHighSurrogate(u) && i + 1 < n && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    const QString decomposed = text.mid(i, length).normalized(QString::NormalizationForm_KD);
    i += length - 1;
    for (const QChar c : decomposed) {
      if (c.category() != QChar::Mark_NonSpacing) out.append(c);
    }
    composed = false;
  }
  if (composed) return out;
  return out.toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool matches(const QString &query, const QVector<std::optional<QString>> &fields) {
  QStringList folded;
  for (const auto &field : fields) {
    if (field) folded.append(fold(*field));
  }
  const QStringList words = tokens(fold(query));
  if (words.isEmpty()) return true;
  if (folded.isEmpty()) return false;
  for (const QString &word : words) {
    const bool abbreviation = isAbbreviation(word);
    const bool satisfied = std::any_of(folded.begin(), folded.end(), [&](const QString &field) {
      return field.contains(word) || (abbreviation && inOrder(word, field));
    });
    if (!satisfied) return false;
  }
  return true;
}

QVector<Command> filter(const QVector<Command> &commands, const QString &query) {
  struct Kept {
    qsizetype position;
    bool labelPrefix;
  };
  std::vector<Kept> kept;
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const Command &c = commands.at(i);
    if (c.disabled) continue;
    QVector<std::optional<QString>> fields{c.label};
    for (const QString &k : c.keywords) fields.append(k);
    if (!matches(query, fields)) continue;
    kept.push_back({i, !query.isEmpty() && c.label.toLower().startsWith(query)});
  }
  std::sort(kept.begin(), kept.end(), [&](const Kept &a, const Kept &b) {
    if (a.labelPrefix != b.labelPrefix) return a.labelPrefix;
    const Group ga = commands.at(a.position).group;
    const Group gb = commands.at(b.position).group;
    if (ga != gb) return ga == Group::project;
    return a.position < b.position;
  });
  QVector<Command> out;
  out.reserve(qsizetype(kept.size()));
  for (const Kept &k : kept) out.append(commands.at(k.position));
  return out;
}

}  // namespace CommandPaletteLogic
