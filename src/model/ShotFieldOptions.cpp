/*
 * Builds the suggestion lists for five shot text fields from built-in options plus the texts
 * already in use. Shots are first reduced to one optional text each, and the lists come from those
 * texts alone. Focal lengths take their own path: normalise, drop repeats, sort by leading number.
 * The other categories map displayed text back to the built-in option and keep first-occurrence
 * order.
 */
#include "model/ShotFieldOptions.h"

#include "model/Shot.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace ShotFieldOptions {

QString rawValue(Category category) {
  switch (category) {
    case Category::size: return QStringLiteral("size");
    case Category::movement: return QStringLiteral("movement");
    case Category::focalLength: return QStringLiteral("focalLength");
    case Category::shootingTime: return QStringLiteral("shootingTime");
    case Category::shootingScene: return QStringLiteral("shootingScene");
  }
  return {};
}

// The lists live until the program ends, so the returned reference stays valid. Their order
// matters: shootingTimeRank uses the position in the times as the rank.
const QStringList &options(Category category) {
  static const QStringList sizes{QStringLiteral("远景"), QStringLiteral("全景"), QStringLiteral("中景"),
                                 QStringLiteral("近景"), QStringLiteral("特写"), QStringLiteral("大特写")};
  static const QStringList movements{QStringLiteral("推"),   QStringLiteral("拉"),   QStringLiteral("摇"),
                                     QStringLiteral("移"),   QStringLiteral("跟"),   QStringLiteral("升降"),
                                     QStringLiteral("环绕"), QStringLiteral("手持"), QStringLiteral("固定")};
  static const QStringList focalLengths{QStringLiteral("16mm"), QStringLiteral("24mm"), QStringLiteral("35mm"),
                                        QStringLiteral("50mm"), QStringLiteral("85mm"), QStringLiteral("135mm")};
  static const QStringList times{QStringLiteral("日出"), QStringLiteral("日景"), QStringLiteral("黄昏"),
                                 QStringLiteral("夜景")};
  static const QStringList none;
  switch (category) {
    case Category::size: return sizes;
    case Category::movement: return movements;
    case Category::focalLength: return focalLengths;
    case Category::shootingTime: return times;
    case Category::shootingScene: return none;
  }
  return none;
}

// Compares with the displayed form, so the result depends on the lookup: if it shows 特写 as
// "Close-up", then "Close-up" gives 特写, while "close-up" comes back as it is.
QString canonicalValue(const QString &text, Category category, const TextLookup &lookup) {
  for (const QString &option : options(category))
    if (lookup(option) == text) return option;
  return text;
}

QString normalizedFocalLength(const QString &text) {
  const QString trimmed = text.trimmed();
  // The whole text must be one number or a range, with an optional unit. \d matches digits of any
  // script here.
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d+(?:\\.\\d+)?)(?:\\s*[-\\x{2013}~\\x{FF5E}]\\s*(\\d+(?:\\.\\d+)?))?\\s*(?:mm|毫米)?$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  if (!pattern.isValid()) return trimmed;
  const QRegularExpressionMatch m = pattern.match(trimmed);
  if (!m.hasMatch()) return trimmed;
  // Rebuilt from the captures, so inner blanks and the typed unit vanish: "24.5 - 70 MM" gives
  // "24.5-70mm".
  QString result = m.captured(1);
  if (m.capturedLength(2) > 0) result += QLatin1Char('-') + m.captured(2);
  return result + QStringLiteral("mm");
}

int shootingTimeRank(const QString &text) {
  const qsizetype i = options(Category::shootingTime).indexOf(text);
  // 4 is one past the last built-in time, so other texts, untrimmed ones included, sort last. A
  // fifth option would need a higher value here.
  return i < 0 ? 4 : int(i);
}

namespace {

std::optional<QString> fieldOf(const Shot *shot, Category category) {
  switch (category) {
    case Category::size: return shot->size();
    case Category::movement: return shot->movement();
    case Category::focalLength: return shot->focalLength();
    case Category::shootingTime: return shot->shootingTime();
    case Category::shootingScene: return shot->shootingScene();
  }
  return std::nullopt;
}

}  // namespace

QStringList suggestions(Category category, const QList<Shot *> &shots, const TextLookup &lookup) {
  QList<std::optional<QString>> values;
  values.reserve(shots.size());
  // Each pointer is dereferenced, so the list must hold no null.
  for (const Shot *s : shots) values.append(fieldOf(s, category));
  return suggestions(category, values, lookup);
}

QStringList suggestions(Category category, const QList<std::optional<QString>> &values, const TextLookup &lookup) {
  if (category == Category::focalLength) return focalLengthSuggestions(values);
  QStringList result;
  QSet<QString> taken;
  auto consider = [&](const QString &candidate) {
    const QString trimmed = candidate.trimmed();
    if (trimmed.isEmpty()) return;
    // Repeats are checked after mapping, so a translated name and its stored option make one
    // entry.
    const QString value = canonicalValue(trimmed, category, lookup);
    if (taken.contains(value)) return;
    taken.insert(value);
    result.append(value);
  };
  for (const QString &option : options(category)) consider(option);
  for (const auto &v : values) consider(v.value_or(QString()));
  return result;
}

QStringList focalLengthSuggestions(const QList<std::optional<QString>> &values) {
  QStringList kept;
  QSet<QString> seen;
  auto consider = [&](const QString &candidate) {
    const QString trimmed = candidate.trimmed();
    if (trimmed.isEmpty()) return;
    const QString key = trimmed.toLower();
    if (seen.contains(key)) return;
    seen.insert(key);
    kept.append(trimmed);
  };
  for (const QString &option : options(Category::focalLength)) consider(option);
  for (const auto &v : values) consider(normalizedFocalLength(v.value_or(QString())));
  std::vector<std::pair<std::optional<double>, QString>> keyed;
  keyed.reserve(kept.size());
  for (const QString &k : kept) keyed.emplace_back(leadingNumber(k), k);
  // Texts without a number count as equal and go last. The sort is stable, so on a tie the
  // built-in stays first: for the value "24-70", both it and "24mm" have the key 24, and "24mm"
  // precedes "24-70mm".
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
    if (a.first && b.first) return *a.first < *b.first;
    return a.first.has_value() && !b.first.has_value();
  });
  QStringList result;
  for (const auto &k : keyed) result.append(k.second);
  return result;
}

std::optional<double> leadingNumber(const QString &text) {
  // The prefix of numeric characters and "."; it parses only when it is a plain decimal number.
  qsizetype end = 0;
  bool plain = true;
  while (end < text.size()) {
    char32_t c = text.at(end).unicode();
    qsizetype width = 1;
    if (text.at(end).isHighSurrogate() && end + 1 < text.size()) {
      c = QChar::surrogateToUcs4(text.at(end), text.at(end + 1));
      width = 2;
    }
    if (c != U'.' && !QChar::isNumber(c)) break;
    // A numeric character outside 0 to 9 does not end the prefix but rules out a result, so "３５mm"
    // gives nothing.
    if (c != U'.' && (c < U'0' || c > U'9')) plain = false;
    end += width;
  }
  if (end == 0 || !plain) return std::nullopt;
  // Still fails for prefixes such as "." or "1.2.3".
  bool ok = false;
  const double value = text.left(end).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace ShotFieldOptions
