/*
 * Turns gear items into JSON and back, one object per item and one array per list. encodeList
 * builds on toJson; decodeList hands each element to fromJson. fromJson is lenient about single
 * fields, while decodeList is strict about the shape of the list.
 */
#include "model/GearItem.h"

#include "model/ModelText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

GearItem::GearItem() : id(ModelText::newLowerUuid()) {}

// Delegates to the default constructor for the id; the category is kept as its raw text.
GearItem::GearItem(const QString &name_, GearCategory category_) : GearItem() {
  name = name_;
  category = rawValue(category_);
}

QJsonObject GearItem::toJson() const {
  return QJsonObject{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("quantity"), quantity},
      {QStringLiteral("category"), category},
      {QStringLiteral("owner"), owner ? QJsonValue(*owner) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("note"), note ? QJsonValue(*note) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("checked"), checked},
  };
}

namespace {

// A JSON number that is a whole 64-bit value (the form integers decode from).
std::optional<qint64> wholeNumber(const QJsonValue &v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // NaN is turned away too, as it never equals its floor. The bounds lie just inside the 64-bit
  // range (about 9.223e18), so the cast cannot overflow: 3.0 gives 3, 2.5 gives nothing.
  if (d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
  return qint64(d);
}

}  // namespace

GearItem GearItem::fromJson(const QJsonObject &o) {
  // Starts from a fresh item, so an object without an id gets a different one on each decode.
  GearItem item;
  if (const QJsonValue v = o.value(QLatin1String("id")); v.isString()) item.id = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("name")); v.isString()) item.name = v.toString();
  // 0 and -4 become 1; 2.5 is not whole and leaves the default.
  if (const auto q = wholeNumber(o.value(QLatin1String("quantity")))) item.quantity = std::max<qint64>(1, *q);
  if (const QJsonValue v = o.value(QLatin1String("category")); v.isString()) item.category = v.toString();
  // The null that toJson writes is not a string, so an absent owner stays absent.
  if (const QJsonValue v = o.value(QLatin1String("owner")); v.isString()) item.owner = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("note")); v.isString()) item.note = v.toString();
  if (const QJsonValue v = o.value(QLatin1String("checked")); v.isBool()) item.checked = v.toBool();
  return item;
}

QString GearItem::encodeList(const QList<GearItem> &items) {
  if (items.isEmpty()) return QStringLiteral("[]");
  QJsonArray array;
  for (const GearItem &item : items) array.append(item.toJson());
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QList<GearItem>> GearItem::decodeList(const QString &json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  // Empty text is a parse error and gives nothing, while "[]" gives an empty list.
  if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
  QList<GearItem> items;
  for (const QJsonValue &v : doc.array()) {
    if (!v.isObject()) return std::nullopt;
    items.append(fromJson(v.toObject()));
  }
  return items;
}
