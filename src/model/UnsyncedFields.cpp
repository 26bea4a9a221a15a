/*
 * Tracks which fields still wait for the backend, each with an edit time that also serves as a
 * version. An edit calls mark, a push carries a copy of times(), and confirm then clears the
 * entries whose time is unchanged. The text form has a fast path for plain keys and integers, with
 * QJsonDocument behind it for everything else.
 */
#include "model/UnsyncedFields.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

QStringList UnsyncedFields::fields() const {
  QStringList out;
  for (auto it = m_times.cbegin(); it != m_times.cend(); ++it)
    if (it.key() != QLatin1String(kWholeRecord) && it.key() != QLatin1String(kWholeRecordLocalTime))
      out.append(it.key());
  return out;
}

void UnsyncedFields::mark(const QString &field, const QDateTime &at) {
  qint64 ms = at.toMSecsSinceEpoch();
  const auto it = m_times.constFind(field);
  // Keeps the times of one field strictly rising even if the clock stands still or goes back: with
  // 1000 stored, an edit at 990 is recorded as 1001.
  if (it != m_times.cend() && ms <= *it) ms = *it + 1;
  m_times.insert(field, ms);
}

bool UnsyncedFields::confirm(const QMap<QString, qint64> &sent) {
  bool removed = false;
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    const auto own = m_times.constFind(it.key());
    // Equal times mean no edit since the push. If 1000 was sent and the field now holds 1001, it
    // stays.
    if (own != m_times.cend() && *own == it.value()) {
      m_times.remove(it.key());
      removed = true;
    }
  }
  return removed;
}

namespace {

bool plainKey(const QString &key) {
  for (const QChar c : key)
    if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\')) return false;
  return true;
}

// {"name":digits,...} without escapes or blanks, as encode writes it, into `times`; false on
// anything else.
bool decodePlain(const QString &json, QMap<QString, qint64> &times) {
  const qsizetype end = json.size() - 1;
  // The prefix test comes first because it also proves the text is long enough for at(end).
  if (!json.startsWith(QLatin1String("{\"")) || json.at(end) != QLatin1Char('}') || json.contains(QLatin1Char('\\')))
    return false;
  qsizetype i = 1;
  while (i < end) {
    if (json.at(i) != QLatin1Char('"')) return false;
    const qsizetype close = json.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0 || close + 1 >= end || json.at(close + 1) != QLatin1Char(':')) return false;
    const qsizetype number = close + 2;
    qsizetype stop = number < end && json.at(number) == QLatin1Char('-') ? number + 1 : number;
    const qsizetype digits = stop;
    while (stop < end && json.at(stop) >= QLatin1Char('0') && json.at(stop) <= QLatin1Char('9')) ++stop;
    // At least one digit is needed, and 18 digits always fit a qint64; longer numbers are left to
    // the JSON reader.
    if (stop == digits || stop - digits > 18) return false;
    // A number must be followed by the closing brace or by a comma with more text after it, so
    // {"a":5,} is refused.
    if (stop < end && (json.at(stop) != QLatin1Char(',') || stop + 1 == end)) return false;
    times.insert(json.mid(i + 1, close - i - 1), QStringView(json).mid(number, stop - number).toLongLong());
    // Steps over the comma; after the last entry this passes end and stops the loop. In {"a":5}
    // end is 6, the digit is at 5 and stop is 6.
    i = stop + 1;
  }
  return true;
}

}  // namespace

// Written directly (keys are column names); a key that would need escaping goes through QJsonDocument.
QString UnsyncedFields::encode() const {
  if (m_times.isEmpty()) return QString();
  if (!std::all_of(m_times.keyBegin(), m_times.keyEnd(), plainKey)) {
    QJsonObject object;
    // The JSON value is a double, exact for whole numbers up to 2^53, far above present-day
    // millisecond times.
    for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) object.insert(it.key(), double(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
  }
  QString out;
  out.reserve(2 + m_times.size() * 24);
  out += QLatin1Char('{');
  for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) {
    if (it != m_times.cbegin()) out += QLatin1Char(',');
    out += QLatin1Char('"');
    out += it.key();
    out += QLatin1String("\":");
    out += QString::number(it.value());
  }
  out += QLatin1Char('}');
  return out;
}

UnsyncedFields UnsyncedFields::decode(const QString &json) {
  UnsyncedFields out;
  if (json.isEmpty() || json == QLatin1String("{}")) return out;  // "{}": the stored form of none
  if (decodePlain(json, out.m_times)) return out;
  // decodePlain may have inserted entries before it gave up, so they are dropped first.
  out.m_times.clear();
  // Anything else (blanks, escapes, the doubles of earlier builds) is read as JSON.
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
  if (!doc.isObject()) {
    out.m_times.insert(QLatin1String(kWholeRecord), 0);  // unreadable: send everything
    return out;
  }
  const QJsonObject object = doc.object();
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.value().isDouble()) out.m_times.insert(it.key(), qint64(it.value().toDouble()));
  return out;
}
