/*
 * Converts dates, UUIDs and text lists between their Qt types and the forms kept in SQLite
 * columns. The bind functions and the readers below them are pairs, so a change to one side's form
 * needs the same change on the other. Lists go through encodeList and decodeList, which handle
 * plain JSON text by hand and leave unusual input to Qt's parser.
 */
#include "model/ModelColumns.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ModelColumns {

void bindDate(SqliteStatement &st, int index, const QDateTime &value) {
  if (value.isValid()) st.bind(index, value.toMSecsSinceEpoch());
  else st.bindNull(index);
}

void bindDate(SqliteStatement &st, int index, const std::optional<QDateTime> &value) {
  // A present but invalid date also ends as NULL, so optionalDate reads it back as absent.
  if (value) bindDate(st, index, *value);
  else st.bindNull(index);
}

void bindUuid(SqliteStatement &st, int index, const QUuid &value) {
  // Asks the statement first, so no text is built for a column it does not take, as in a partial
  // update.
  if (st.wants(index)) st.bindText(index, value.toByteArray(QUuid::WithoutBraces));
}

void bindUuid(SqliteStatement &st, int index, const std::optional<QUuid> &value) {
  if (value) bindUuid(st, index, *value);
  else st.bindNull(index);
}

void bindList(SqliteStatement &st, int index, const QStringList &value) {
  if (!st.wants(index)) return;
  // An empty list is stored as "[]", not as NULL.
  if (value.isEmpty()) st.bindText(index, QByteArrayLiteral("[]"));
  else st.bind(index, encodeList(value));
}

QDateTime date(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return {};
  // The instant is kept but not the time zone: a local time comes back in UTC, to the millisecond.
  return QDateTime::fromMSecsSinceEpoch(st.int64(column), Qt::UTC);
}

std::optional<QDateTime> optionalDate(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(st.int64(column), Qt::UTC);
}

QUuid uuid(const SqliteStatement &st, int column) {
  const QByteArrayView text = st.utf8(column);
  // Parses the column's bytes in place; text that is not a UUID gives a null QUuid.
  return QUuid::fromString(QLatin1StringView(text.data(), text.size()));
}

std::optional<QUuid> optionalUuid(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return std::nullopt;
  return uuid(st, column);
}

QStringList list(const SqliteStatement &st, int column) { return decodeList(st.text(column)); }

// A JSON array of strings, written and read directly (the common case of every list column);
// anything unusual on reading goes through QJsonDocument.
QString encodeList(const QStringList &value) {
  if (value.isEmpty()) return QStringLiteral("[]");
  QString out;
  qsizetype size = 2;
  // Two quotes and a comma per text: ["a","b"] reserves 2 + 4 + 4 = 10 for 9 characters. Escapes
  // may exceed this, and the string then grows.
  for (const QString &v : value) size += v.size() + 3;
  out.reserve(size);
  out += QLatin1Char('[');
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (i) out += QLatin1Char(',');
    out += QLatin1Char('"');
    for (QChar c : value[i]) {
      const char16_t u = c.unicode();
      if (u == u'"' || u == u'\\') {
        out += QLatin1Char('\\');
        out += c;
      } else if (u < 0x20) {
        // JSON allows no raw control characters in a string; a tab (9) is written as four hex
        // digits, 0009.
        out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
      } else {
        out += c;
      }
    }
    out += QLatin1Char('"');
  }
  out += QLatin1Char(']');
  return out;
}

namespace {

QStringList decodeListSlowly(const QString &json) {
  const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
  QStringList out;
  out.reserve(array.size());
  // An element that is not a string becomes an empty text, so the count is kept; unparsable JSON
  // gives an empty list.
  for (const QJsonValue &v : array) out.append(v.toString());
  return out;
}

}  // namespace

QStringList decodeList(const QString &json) {
  if (json.isEmpty() || json == QLatin1String("[]")) return {};
  // Fast path: ["a","b"] without escapes or blanks, as encodeList writes plain texts.
  if (!json.startsWith(QLatin1String("[\"")) || !json.endsWith(QLatin1String("\"]")) ||
      json.contains(QLatin1Char('\\')))
    return decodeListSlowly(json);
  QStringList out;
  qsizetype i = 1;
  // Index of the closing bracket. For ["a","b"] it is 8: the first text lies between quotes 1 and
  // 3, the second between 5 and 7, and i then reaches 8. With no backslash present, each quote is
  // a delimiter, so a comma inside a text does no harm.
  const qsizetype end = json.size() - 1;
  while (i < end) {
    if (json.at(i) != QLatin1Char('"')) return decodeListSlowly(json);
    const qsizetype close = json.indexOf(QLatin1Char('"'), i + 1);
    // The text ["] passes both checks above with a single quote and is caught here.
    if (close < 0 || close >= end + 1) return decodeListSlowly(json);
    out.append(json.mid(i + 1, close - i - 1));
    i = close + 1;
    if (i == end) break;
    // A blank before the comma, for instance, drops what was collected and parses the whole text
    // again.
    if (json.at(i) != QLatin1Char(',')) return decodeListSlowly(json);
    ++i;
  }
  return out;
}

}  // namespace ModelColumns
