/*
 * Reads and writes day-flow rows as JSON, singly or as a list. Reading is lenient within a row,
 * where a missing or wrongly typed value keeps its default, but strict about the list, which must
 * be an array of objects. A failed list gives nothing, so callers can tell it from an empty one.
 */
#include "model/TimelineItem.h"

#include "model/ModelText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

TimelineItem::TimelineItem() : id(ModelText::newLowerUuid()) {}

QJsonObject TimelineItem::toJson() const {
  return QJsonObject{
      {QStringLiteral("id"), id},
      {QStringLiteral("kind"), kind},
      {QStringLiteral("scene_key"), sceneKey ? QJsonValue(*sceneKey) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("title"), title},
      {QStringLiteral("start"), start},
      {QStringLiteral("minutes"), minutes},
      {QStringLiteral("locked"), locked},
      {QStringLiteral("note"), note ? QJsonValue(*note) : QJsonValue(QJsonValue::Null)},
  };
}

TimelineItem TimelineItem::fromJson(const QJsonObject &o) {
  // Starts from the defaults, including a new id. A row stored without an id therefore gets a
  // different one at each read.
  TimelineItem item;
  if (const QJsonValue v = o.value(QLatin1String("id")); v.isString()) item.id = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("kind")); v.isString()) item.kind = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("scene_key")); v.isString()) item.sceneKey = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("title")); v.isString()) item.title = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("start")); v.isString()) item.start = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("minutes")); v.isDouble()) {
    const double d = v.toDouble();
    // JSON numbers arrive as doubles. Only whole values are taken, and the bounds keep the cast
    // inside the qint64 range. So 45 gives 45, -5 gives 0, and 45.5 leaves the default of 30.
    if (d == std::floor(d) && d > -9.2e18 && d < 9.2e18) item.minutes = std::max<qint64>(0, qint64(d));
  }
  if (const QJsonValue v = o.value(QLatin1String("locked")); v.isBool()) item.locked = v.toBool();
  if (const QJsonValue v = o.value(QLatin1String("note")); v.isString()) item.note = v.toString();
  return item;
}

QString TimelineItem::encodeList(const QList<TimelineItem> &items) {
  if (items.isEmpty()) return QStringLiteral("[]");
  QJsonArray array;
  for (const TimelineItem &item : items) array.append(item.toJson());
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QList<TimelineItem>> TimelineItem::decodeList(const QString &json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
  QList<TimelineItem> items;
  for (const QJsonValue &v : doc.array()) {
    // One entry that is not an object rejects the whole list, so no row is dropped silently.
    if (!v.isObject()) return std::nullopt;
    items.append(fromJson(v.toObject()));
  }
  return items;
}
