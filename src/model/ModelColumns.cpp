#include "model/ModelColumns.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ModelColumns {

void bindDate(SqliteStatement &st, int index, const QDateTime &value) {
  if (value.isValid()) st.bind(index, value.toMSecsSinceEpoch());
  else st.bindNull(index);
}

void bindDate(SqliteStatement &st, int index, const std::optional<QDateTime> &value) {
  if (value) bindDate(st, index, *value);
  else st.bindNull(index);
}

void bindUuid(SqliteStatement &st, int index, const QUuid &value) {
  st.bind(index, value.toString(QUuid::WithoutBraces));
}

void bindUuid(SqliteStatement &st, int index, const std::optional<QUuid> &value) {
  if (value) bindUuid(st, index, *value);
  else st.bindNull(index);
}

void bindList(SqliteStatement &st, int index, const QStringList &value) { st.bind(index, encodeList(value)); }

QDateTime date(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return {};
  return QDateTime::fromMSecsSinceEpoch(st.int64(column), Qt::UTC);
}

std::optional<QDateTime> optionalDate(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(st.int64(column), Qt::UTC);
}

QUuid uuid(const SqliteStatement &st, int column) { return QUuid::fromString(st.text(column)); }

std::optional<QUuid> optionalUuid(const SqliteStatement &st, int column) {
  if (st.isNull(column)) return std::nullopt;
  return QUuid::fromString(st.text(column));
}

QStringList list(const SqliteStatement &st, int column) { return decodeList(st.text(column)); }

QString encodeList(const QStringList &value) {
  if (value.isEmpty()) return QStringLiteral("[]");
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact));
}

QStringList decodeList(const QString &json) {
  if (json.isEmpty() || json == QLatin1String("[]")) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
  QStringList out;
  const QJsonArray array = doc.array();
  out.reserve(array.size());
  for (const QJsonValue &v : array) out.append(v.toString());
  return out;
}

}  // namespace ModelColumns
