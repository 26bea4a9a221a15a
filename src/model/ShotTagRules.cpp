/*
 * Cleans, splits, compares and ranks tag text. Two functions carry the rest: normalizeTagText
 * gives a tag its stored form, and caseKey gives the key by which tags are held to be equal. Lists
 * keep the spelling they were given while sets and hashes hold only keys. Functions that take
 * finished tags, such as projectTags, listContains and changeText, apply caseKey alone, so white
 * space in their input is compared as it stands.
 */
#include "model/ShotTagRules.h"

#include "model/Shot.h"

#include "model/ModelText.h"
#include "platform/Graphemes.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Takes a whole code point, not a UTF-16 unit. Tab to carriage return (0x09 to 0x0D) and 0x85 are
// control characters by category, so the separator categories below would miss them.
bool isTagWhitespace(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  if (c == 0x85) return true;
  const QChar::Category cat = QChar::category(c);
  return cat == QChar::Separator_Space || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

}  // namespace

const QList<QChar> &ShotTagRules::tagSeparators() {
  static const QList<QChar> separators{QChar(0x002C), QChar(0xFF0C), QChar(0x3001),
                                       QChar(0x003B), QChar(0xFF1B), QChar(0x000A)};
  return separators;
}

const QStringList &ShotTagRules::builtInSuggestions() {
  static const QStringList suggestions{QStringLiteral("A-Roll"), QStringLiteral("B-Roll")};
  return suggestions;
}

// Composing first makes "e" plus a combining acute accent equal to the single character "é";
// lower-casing then makes "B-Roll" and "b-roll" one key. The key is for comparison, not for
// display.
QString ShotTagRules::caseKey(const QString &tag) {
  return tag.normalized(QString::NormalizationForm_C).toLower();
}

QString ShotTagRules::normalizeTagText(const QString &text) {
  // The code point at i and its width in code units.
  auto codePointAt = [&text](qsizetype i) -> std::pair<char32_t, qsizetype> {
    // A surrogate without its partner counts as a code point of width 1, so both loops below
    // always move forward and never read past the end.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      return {QChar::surrogateToUcs4(text.at(i), text.at(i + 1)), 2};
    return {text.at(i).unicode(), 1};
  };
  qsizetype firstSpace = 0;
  while (firstSpace < text.size()) {
    const auto [c, width] = codePointAt(firstSpace);
    if (isTagWhitespace(c)) break;
    firstSpace += width;
  }
  // Text without white space needs no rebuilding, only the cut to length. Empty text leaves here
  // too, since 0 equals its size.
  if (firstSpace == text.size()) return Graphemes::first(text, kMaxTagCharacters);  // nothing to fold

  QString joined;
  joined.reserve(text.size());
  joined.append(text.constData(), firstSpace);
  // A space is only remembered here and written when the next visible character arrives, so
  // trailing white space never reaches the result. With nothing joined yet it is not even
  // remembered, which trims the front: "  a \t b " becomes "a b".
  bool pendingSpace = false;
  for (qsizetype i = firstSpace; i < text.size();) {
    const auto [c, width] = codePointAt(i);
    if (isTagWhitespace(c)) {
      pendingSpace = !joined.isEmpty();
    } else {
      if (pendingSpace) joined += QLatin1Char(' ');
      pendingSpace = false;
      joined.append(text.constData() + i, width);
    }
    i += width;
  }
  // The cut comes after the folding, so a run of five spaces uses up one of the permitted
  // characters, not five.
  return Graphemes::first(joined, kMaxTagCharacters);
}

QStringList ShotTagRules::normalizedTags(const QStringList &tags) {
  QStringList result;
  QStringList keys;  // at most kMaxTagsPerShot: a list is quicker than a set
  for (const QString &tag : tags) {
    // The limit counts accepted tags; empties and repeats before it use up no place.
    if (result.size() >= kMaxTagsPerShot) break;
    const QString n = normalizeTagText(tag);
    if (n.isEmpty()) continue;
    // The key is made from the normalised text, so " Night  shoot" and "night shoot" count as the
    // same tag and the first one stays.
    QString key = caseKey(n);
    if (keys.contains(key)) continue;
    keys.append(std::move(key));
    result.append(n);
  }
  return result;
}

QStringList ShotTagRules::parseTagList(const QString &text) {
  QStringList result;
  QString piece;
  // Ends the current piece. Two separators in a row produce an empty piece, which is dropped:
  // "a,,b" gives "a" and "b".
  auto flush = [&] {
    const QString n = normalizeTagText(piece);
    if (!n.isEmpty()) result.append(n);
    piece.clear();
  };
  const QList<QChar> &separators = tagSeparators();
  for (QChar c : text) {
    if (separators.contains(c)) flush();
    else piece += c;
  }
  // The last piece has no separator behind it, so it must be flushed here or it would be lost.
  flush();
  return result;
}

QStringList ShotTagRules::projectTags(const QList<Shot *> &shots) {
  struct Entry {
    QString form;
    qsizetype count;
  };
  QList<Entry> entries;
  // Maps a key to its place in `entries`, which holds the spelling met first: "Night" followed by
  // "night" is one entry, "Night", with a count of 2. The places stay valid because entries are
  // only appended until the sort, after which the map is no longer used.
  QHash<QString, qsizetype> indexByKey;
  for (const Shot *shot : shots) {
    for (const QString &tag : shot->tags()) {
      const QString key = caseKey(tag);
      const auto it = indexByKey.constFind(key);
      if (it == indexByKey.cend()) {
        indexByKey.insert(key, entries.size());
        entries.append({tag, 1});
      } else {
        ++entries[*it].count;
      }
    }
  }
  // The stable sort keeps tags that tie on both count and name in the order they were first met.
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
    if (a.count != b.count) return a.count > b.count;
    return ModelText::localizedStandardCompare(a.form, b.form) < 0;
  });
  QStringList result;
  result.reserve(entries.size());
  for (const Entry &e : entries) result.append(e.form);
  return result;
}

bool ShotTagRules::listContains(const QStringList &list, const QString &tag) {
  const QString key = caseKey(tag);
  for (const QString &element : list)
    if (caseKey(element) == key) return true;
  return false;
}

QStringList ShotTagRules::mergeSuggestions(const QStringList &primary, const QStringList &extra,
                                           const QStringList &excluded, const QString &query) {
  QSet<QString> excludedKeys;
  for (const QString &e : excluded) excludedKeys.insert(caseKey(e));
  // A query of white space alone normalises to nothing and so filters nothing out. Otherwise the
  // key may hold the query at any place: "roll" finds "A-Roll".
  const QString q = caseKey(normalizeTagText(query));
  QSet<QString> taken;
  QStringList result;
  auto consider = [&](const QString &candidate) {
    const QString key = caseKey(candidate);
    if (excludedKeys.contains(key) || taken.contains(key)) return;
    if (!q.isEmpty() && !key.contains(q)) return;
    taken.insert(key);
    result.append(candidate);
  };
  // Primary goes first, so its spelling wins when both lists hold the same tag.
  for (const QString &c : primary) consider(c);
  for (const QString &c : extra) consider(c);
  return result;
}

// Additions come before removals: from A, B to B, C gives "+C / −A". Keys decide what changed, so
// a new order or a change of case alone yields no parts and the whole new list is returned.
QString ShotTagRules::changeText(const QStringList &from, const QStringList &to) {
  QSet<QString> oldKeys, newKeys;
  for (const QString &t : from) oldKeys.insert(caseKey(t));
  for (const QString &t : to) newKeys.insert(caseKey(t));
  QStringList parts;
  for (const QString &t : to)
    if (!oldKeys.contains(caseKey(t))) parts.append(QLatin1Char('+') + t);
  for (const QString &t : from)
    if (!newKeys.contains(caseKey(t))) parts.append(QChar(0x2212) + t);
  if (!parts.isEmpty()) return parts.join(QStringLiteral(" / "));
  return to.join(QChar(0x3001));
}
