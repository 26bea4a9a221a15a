/*
 * Reads typed values from a JSON object by key without converting between types, and writes text
 * maps back. Readers of required keys go through present(), which refuses a missing or null value;
 * the optional readers answer nothing for those two cases but still throw when the type is wrong.
 * All failures meet in fail(), which names the key.
 */
#include "backend/StrictJson.h"

#include <cmath>

// For example: key "order": expected an integer.
void StrictJson::fail(QLatin1String key, const char *expected) {
  throw BackendError::decoding(QStringLiteral("key \"%1\": expected %2").arg(key, QLatin1String(expected)));
}

QJsonValue StrictJson::present(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) fail(key, "a value");
  return v;
}

std::optional<QUuid> StrictJson::parseUuid(const QString &text) {
  if (text.size() != 36) return std::nullopt;
  // Requires 8-4-4-4-12 hex digits with dashes and no braces, in either case; QUuid alone would
  // let other spellings through.
  for (int i = 0; i < 36; ++i) {
    const QChar c = text.at(i);
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != QLatin1Char('-')) return std::nullopt;
    } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                 (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
      return std::nullopt;
    }
  }
  const QUuid id = QUuid::fromString(text);
  if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000")) return std::nullopt;
  return id;
}

// QUuid prints lower case, so an id read in upper case is written back in lower case.
QString StrictJson::uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces); }

QUuid StrictJson::uuid(QLatin1String key) const {
  const QJsonValue v = present(key);
  if (!v.isString()) fail(key, "a UUID text");
  const auto id = parseUuid(v.toString());
  if (!id) fail(key, "a UUID text");
  return *id;
}

std::optional<QUuid> StrictJson::optionalUuid(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  // The key is known to hold a value here, so the required reader does the type and format checks.
  return uuid(key);
}

QString StrictJson::text(QLatin1String key) const {
  const QJsonValue v = present(key);
  if (!v.isString()) fail(key, "a text");
  return v.toString();
}

std::optional<QString> StrictJson::optionalText(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  return text(key);
}

qint64 StrictJson::integer(QLatin1String key) const {
  const QJsonValue v = present(key);
  if (!v.isDouble()) fail(key, "an integer");
  // toInteger() answers its fallback for anything that is not a whole number in range.
  const qint64 a = v.toInteger(0);
  // Two different fallbacks expose a refusal: 2.5 gives 0 and 1, which differ, while 7 gives 7
  // twice. One call could not tell a refused value from a genuine 0.
  const qint64 b = v.toInteger(1);
  if (a != b) fail(key, "an integer");
  return a;
}

std::optional<double> StrictJson::optionalDouble(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  if (!v.isDouble()) fail(key, "a number");
  return v.toDouble();
}

std::optional<QStringList> StrictJson::optionalTextList(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  if (!v.isArray()) fail(key, "a list of texts");
  QStringList list;
  const QJsonArray array = v.toArray();
  list.reserve(array.size());
  for (const QJsonValue &e : array) {
    // One element of another type, null included, refuses the whole list; nothing is dropped
    // silently. An empty array gives an empty list, not nothing.
    if (!e.isString()) fail(key, "a list of texts");
    list.append(e.toString());
  }
  return list;
}

std::optional<QMap<QString, QString>> StrictJson::optionalTextMap(QLatin1String key) const {
  const QJsonValue v = m_object.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  if (!v.isObject()) fail(key, "a map of texts");
  QMap<QString, QString> map;
  const QJsonObject o = v.toObject();
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (!it.value().isString()) fail(key, "a map of texts");
    map.insert(it.key(), it.value().toString());
  }
  return map;
}

// An empty map is written as an empty object, so it reads back as present. A key that was already
// put is replaced.
void RowWriter::put(QLatin1String key, const QMap<QString, QString> &map) {
  QJsonObject o;
  for (auto it = map.begin(); it != map.end(); ++it) o.insert(it.key(), it.value());
  m_object.insert(key, o);
}
