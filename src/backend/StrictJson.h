#pragma once

#include "backend/BackendError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// Strict reading of backend rows: a required key that is missing, null or of the wrong kind
// fails the read (BackendError::Kind::decoding); an optional key may be missing or null but must
// otherwise be of its kind; unknown keys are ignored.
class StrictJson {
public:
  explicit StrictJson(const QJsonObject &object) : m_object(object) {}

  QUuid uuid(QLatin1String key) const;
  std::optional<QUuid> optionalUuid(QLatin1String key) const;
  QString text(QLatin1String key) const;
  std::optional<QString> optionalText(QLatin1String key) const;
  qint64 integer(QLatin1String key) const;
  std::optional<double> optionalDouble(QLatin1String key) const;
  std::optional<QStringList> optionalTextList(QLatin1String key) const;
  std::optional<QMap<QString, QString>> optionalTextMap(QLatin1String key) const;

  // A well-formed hyphenated UUID text (either case) → its value; anything else → nothing.
  static std::optional<QUuid> parseUuid(const QString &text);
  // The lower-case hyphenated text of a UUID.
  static QString uuidText(const QUuid &id);

private:
  QJsonValue present(QLatin1String key) const;  // fails when missing or null
  [[noreturn]] static void fail(QLatin1String key, const char *expected);

  const QJsonObject &m_object;
};

// Writing rows back: absent optional values are left out.
class RowWriter {
public:
  void put(QLatin1String key, const QJsonValue &value) { m_object.insert(key, value); }
  void put(QLatin1String key, const QUuid &id) { m_object.insert(key, StrictJson::uuidText(id)); }
  void put(QLatin1String key, const QStringList &list) { m_object.insert(key, QJsonArray::fromStringList(list)); }
  void put(QLatin1String key, const QMap<QString, QString> &map);
  template <typename T>
  void put(QLatin1String key, const std::optional<T> &value) {
    if (value) put(key, *value);
  }
  void put(QLatin1String key, const QString &text) { m_object.insert(key, text); }
  void put(QLatin1String key, qint64 n) { m_object.insert(key, n); }
  void put(QLatin1String key, double d) { m_object.insert(key, d); }
  QJsonObject object() const { return m_object; }

private:
  QJsonObject m_object;
};

// Reads a list answer element by element; the first row that fails fails the whole answer.
template <typename Row>
QList<Row> decodeRows(const QJsonValue &answer) {
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("expected an array of rows"));
  const QJsonArray array = answer.toArray();
  QList<Row> rows;
  rows.reserve(array.size());
  for (const QJsonValue &element : array) {
    if (!element.isObject()) throw BackendError::decoding(QStringLiteral("expected a row object"));
    rows.append(Row::fromJson(element.toObject()));
  }
  return rows;
}

// Reads a single-object answer.
template <typename Row>
Row decodeRow(const QJsonValue &answer) {
  if (!answer.isObject()) throw BackendError::decoding(QStringLiteral("expected a row object"));
  return Row::fromJson(answer.toObject());
}
