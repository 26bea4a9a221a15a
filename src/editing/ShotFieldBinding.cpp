/*
 * Turns shot fields into cell text and writes edited text back. forColumn picks a kind and a field
 * from the column id; get and set switch on that kind, sending plain and optional texts through
 * the read/write pairs and the rest to the free functions. Each setter compares the new value with
 * the current one and returns false when they match, so an untouched cell causes no save or push.
 * A real change goes into the shot first and to afterChange last.
 */
#include "editing/ShotFieldBinding.h"

#include "editing/ShotFieldCommit.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "platform/Tr.h"

#include <QHash>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Texts that differ only in Unicode composition count as equal: "é" as one code point matches "e"
// plus U+0301, so retyping it changes nothing.
bool canonicallyEqual(const QString &a, const QString &b) {
  if (a == b) return true;
  return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// None and an empty string differ here, so a field stored as "" is still rewritten to none when
// its cell is committed empty.
bool equalOptional(const std::optional<QString> &a, const std::optional<QString> &b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || canonicallyEqual(*a, *b);
}

// Call it after the field is written, because scheduleShotCommit saves the store at once and
// delays just the push. For a shot that isn't live it returns early, leaving only the mark set
// here.
void afterChange(Shot *shot, ModelContext &context) {
  shot->setNeedsSync(true);
  ShotFieldCommit::scheduleShotCommit(shot, context);
}

using Kind = ShotFieldBinding::Kind;
using Field = ShotFieldBinding::Field;

// Kind and field must agree: a field of another kind reads as empty here and is ignored by
// writeText. The table in forColumn keeps the pairs matched.
QString readText(const Shot &s, Field f) {
  switch (f) {
    case Field::shotNumber: return s.shotNumber();
    case Field::content: return s.content();
    case Field::size: return s.size();
    case Field::movement: return s.movement();
    default: return {};
  }
}

void writeText(Shot &s, Field f, const QString &v) {
  switch (f) {
    case Field::shotNumber: s.setShotNumber(v); break;
    case Field::content: s.setContent(v); break;
    case Field::size: s.setSize(v); break;
    case Field::movement: s.setMovement(v); break;
    default: break;
  }
}

std::optional<QString> readOptional(const Shot &s, Field f) {
  switch (f) {
    case Field::focalLength: return s.focalLength();
    case Field::shootingTime: return s.shootingTime();
    case Field::shootingScene: return s.shootingScene();
    case Field::dialogue: return s.dialogue();
    case Field::note: return s.note();
    case Field::takeNote: return s.takeNote();
    default: return std::nullopt;
  }
}

void writeOptional(Shot &s, Field f, const std::optional<QString> &v) {
  switch (f) {
    case Field::focalLength: s.setFocalLength(v); break;
    case Field::shootingTime: s.setShootingTime(v); break;
    case Field::shootingScene: s.setShootingScene(v); break;
    case Field::dialogue: s.setDialogue(v); break;
    case Field::note: s.setNote(v); break;
    case Field::takeNote: s.setTakeNote(v); break;
    default: break;
  }
}

// Horizontal space: Unicode space separators and tabs (not line breaks).
bool isHorizontalSpace(QChar c) {
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

}  // namespace

std::optional<ShotFieldBinding> ShotFieldBinding::forColumn(const QString &columnID) {
  // The bool is the trim flag, true for shootingTime and shootingScene only.
  static const QHash<QString, std::pair<Kind, std::pair<Field, bool>>> table{
      {QStringLiteral("num"), {Kind::text, {Field::shotNumber, false}}},
      {QStringLiteral("content"), {Kind::text, {Field::content, false}}},
      {QStringLiteral("col.size"), {Kind::text, {Field::size, false}}},
      {QStringLiteral("col.movement"), {Kind::text, {Field::movement, false}}},
      {QStringLiteral("col.focalLength"), {Kind::optionalText, {Field::focalLength, false}}},
      {QStringLiteral("col.shootingTime"), {Kind::optionalText, {Field::shootingTime, true}}},
      {QStringLiteral("col.shootingScene"), {Kind::optionalText, {Field::shootingScene, true}}},
      {QStringLiteral("col.dialogue"), {Kind::optionalText, {Field::dialogue, false}}},
      {QStringLiteral("col.note"), {Kind::optionalText, {Field::note, false}}},
      {QStringLiteral("col.takeNote"), {Kind::optionalText, {Field::takeNote, false}}},
      {QStringLiteral("col.duration"), {Kind::duration, {Field::durationSec, false}}},
      {QStringLiteral("col.tags"), {Kind::tags, {Field::tags, false}}},
  };
  const QString customPrefix = QStringLiteral("custom:");
  // The size test turns away a bare "custom:", which then misses the table and yields none;
  // "custom:ab" gives the id "ab".
  if (columnID.startsWith(customPrefix) && columnID.size() > customPrefix.size())
    return ShotFieldBinding(Kind::customField, Field::customField, false, columnID.mid(customPrefix.size()));
  const auto it = table.constFind(columnID);
  if (it == table.constEnd()) return std::nullopt;
  return ShotFieldBinding(it->first, it->second.first, it->second.second);
}

QString ShotFieldBinding::get(const Shot &shot) const {
  switch (m_kind) {
    case Kind::text: return readText(shot, m_field);
    case Kind::optionalText: return readOptional(shot, m_field).value_or(QString());
    case Kind::customField: return shotCustomFieldBindingGet(shot, m_customID);
    case Kind::duration: return shotDurationBindingGet(shot);
    case Kind::tags: return shot.tags().join(QStringLiteral(", "));
  }
  return {};
}

bool ShotFieldBinding::set(Shot *shot, ModelContext &context, const QString &text) const {
  if (!shot) return false;
  switch (m_kind) {
    case Kind::text: {
      if (canonicallyEqual(readText(*shot, m_field), text)) return false;
      writeText(*shot, m_field, text);
      afterChange(shot, context);
      return true;
    }
    case Kind::optionalText: {
      std::optional<QString> value;
      if (!text.isEmpty()) {
        // With m_trim a cell of two spaces becomes empty and is stored as none; without it the
        // spaces are kept as typed.
        const QString v = m_trim ? text.trimmed() : text;
        if (!v.isEmpty()) value = v;
      }
      if (equalOptional(readOptional(*shot, m_field), value)) return false;
      writeOptional(*shot, m_field, value);
      afterChange(shot, context);
      return true;
    }
    case Kind::customField: return shotCustomFieldBindingSet(shot, context, m_customID, text);
    case Kind::duration: return shotDurationBindingSet(shot, context, text);
    case Kind::tags: return setTags(shot, context, ShotTagRules::parseTagList(text));
  }
  return false;
}

QStringList ShotFieldBinding::tags(const Shot &shot) const { return shot.tags(); }

bool ShotFieldBinding::setTags(Shot *shot, ModelContext &context, const QStringList &tags) const {
  return shotTagsBindingSet(shot, context, tags);
}

QString shotCustomFieldBindingGet(const Shot &shot, const QString &columnID) {
  return shot.customFieldValue(columnID).value_or(QString());
}

bool shotCustomFieldBindingSet(Shot *shot, ModelContext &context, const QString &columnID, const QString &text) {
  if (!shot) return false;
  // An absent field reads as "", so committing an empty cell for it ends here and adds no key.
  if (canonicallyEqual(shotCustomFieldBindingGet(*shot, columnID), text)) return false;
  QMap<QString, QString> fields = shot->customFields();
  fields.insert(columnID, text);
  // A changed map need not change the stored JSON, so the JSON is compared around the write and
  // decides whether there is anything to commit.
  const QString before = shot->customFieldsJSON();
  shot->setCustomFields(fields);
  if (shot->customFieldsJSON() == before) return false;
  afterChange(shot, context);
  return true;
}

bool shotTagsBindingSet(Shot *shot, ModelContext &context, const QStringList &tags) {
  if (!shot) return false;
  // Normalising comes before the comparison, so input that normalizedTags brings back to the
  // stored list is no change. The comparison itself is exact, order included.
  const QStringList normalized = ShotTagRules::normalizedTags(tags);
  if (normalized == shot->tags()) return false;
  shot->setTags(normalized);
  afterChange(shot, context);
  return true;
}

QString shotDurationBindingGet(const Shot &shot) { return durationText(shot.durationSec()); }

bool shotDurationBindingSet(Shot *shot, ModelContext &context, const QString &text) {
  if (!shot) return false;
  const std::optional<double> value = parseDurationText(text);
  const std::optional<double> current = shot->durationSec();
  // Equal when both are none or both hold the same number. Unreadable text is none too, so "abc"
  // over 3.5 clears the duration and over none changes nothing.
  if (value.has_value() == current.has_value() && (!value || *value == *current)) return false;
  shot->setDurationSec(value);
  afterChange(shot, context);
  return true;
}

// " 3.5 s" loses the "s", then the outer spaces, and gives 3.5. A capital "S" stays, so "5S" fails
// the end test below and gives none.
std::optional<double> parseDurationText(const QString &text) {
  QString t = text;
  const QString unit = qvtr("秒");
  if (!unit.isEmpty()) t.remove(unit);
  t.remove(QLatin1Char('s'));
  qsizetype start = 0, end = t.size();
  while (start < end && isHorizontalSpace(t.at(start))) ++start;
  while (end > start && isHorizontalSpace(t.at(end - 1))) --end;
  t = t.mid(start, end - start);
  if (t.isEmpty()) return std::nullopt;
  // strtod skips leading white space; the text must start with the number itself.
  if (t.at(0).isSpace()) return std::nullopt;
  const std::string s = t.toStdString();
  // Plain strtod follows the process locale, where the decimal separator may be a comma. This C
  // numeric locale is created once and kept for the life of the process.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  char *endPtr = nullptr;
  const double value = strtod_l(s.c_str(), &endPtr, cLocale);
  // The number must use up the whole text: "3,5" stops at the comma and gives none. An overflow
  // such as "1e999" passes here as infinity and falls to the next test.
  if (endPtr != s.c_str() + s.size() || endPtr == s.c_str()) return std::nullopt;
  // A duration is a finite, non-negative number of seconds (NaN or an infinity cannot be sent).
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value + 0.0;  // "-0" reads as 0
}

QString durationText(std::optional<double> seconds) {
  if (!seconds) return {};
  const double v = *seconds;
  if (std::isnan(v)) return QStringLiteral("nan");
  if (std::isinf(v)) return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The range is tested before the cast, as converting a double outside qint64 is undefined; -2^63
  // fits and 2^63 doesn't. 4.0 gives "4", while 1e19 is whole but too large and comes out as
  // "1e+19" below.
  if (std::round(v) == v && v >= -kLimit && v < kLimit) return QString::number(qint64(v));
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
