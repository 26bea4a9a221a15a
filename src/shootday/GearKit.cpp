/*
 * Turns a day's gear into reusable kit items, reads and writes kits as JSON, and merges a kit back
 * into a day. Decoding is all or nothing: one bad item rejects its kit, and one bad kit rejects
 * the list, so a caller never gets a list with entries silently missing. Names are compared after
 * trimmedSpaces on both sides, which lets an import recognise gear the day already has despite
 * stray blanks.
 */
#include "shootday/GearKit.h"

#include "model/ShootDay.h"

#include <QSet>

namespace GearKitText {

QString trimmedSpaces(const QString &text) {
  // The ideographic space U+3000 is a space separator and goes; a line feed is a control character
  // and stays.
  const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
  qsizetype begin = 0;
  // `end` is one past the last kept character. For a text of blanks alone the first loop runs to
  // the end, the second does nothing, and the result is empty.
  qsizetype end = text.size();
  while (begin < end && blank(text.at(begin))) ++begin;
  while (end > begin && blank(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

}  // namespace GearKitText

using GearKitText::trimmedSpaces;

QList<GearKitItem> GearKitItem::items(const QList<GearItem> &gear) {
  QList<GearKitItem> out;
  for (const GearItem &g : gear) {
    const QString name = trimmedSpaces(g.name);
    if (name.isEmpty()) continue;
    GearKitItem item;
    item.name = name;
    item.quantity = g.quantity < 2 ? 1 : g.quantity;
    item.category = g.category;
    if (g.note) {
      const QString note = trimmedSpaces(*g.note);
      if (!note.isEmpty()) item.note = note;
    }
    out.append(item);
  }
  return out;
}

QJsonObject GearKitItem::toJson() const {
  QJsonObject o{{QStringLiteral("name"), name},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("category"), category}};
  if (note) o.insert(QStringLiteral("note"), *note);
  return o;
}

std::optional<GearKitItem> GearKitItem::fromJson(const QJsonValue &value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  const QJsonValue name = o.value(QStringLiteral("name"));
  const QJsonValue quantity = o.value(QStringLiteral("quantity"));
  const QJsonValue category = o.value(QStringLiteral("category"));
  // A missing key reads as undefined and fails its type test, so absent and wrongly typed fields
  // are refused alike.
  if (!name.isString() || !quantity.isDouble() || !category.isString()) return std::nullopt;
  GearKitItem item;
  item.name = name.toString();
  // The fraction is cut off, so 2.7 becomes 2. Values below 2 pass here as they are; importKit
  // raises them to 1.
  item.quantity = static_cast<qint64>(quantity.toDouble());
  item.category = category.toString();
  const QJsonValue note = o.value(QStringLiteral("note"));
  // A note of another type is ignored and does not reject the item.
  if (note.isString()) item.note = note.toString();
  return item;
}

QJsonObject GearKit::toJson() const {
  QJsonArray list;
  for (const GearKitItem &item : items) list.append(item.toJson());
  return {{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
          {QStringLiteral("name"), name},
          {QStringLiteral("items"), list}};
}

std::optional<GearKit> GearKit::fromJson(const QJsonValue &value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  // A missing or malformed id parses to a null UUID, which the test below refuses.
  const QUuid id = QUuid::fromString(o.value(QStringLiteral("id")).toString());
  const QJsonValue name = o.value(QStringLiteral("name"));
  if (id.isNull() || !name.isString()) return std::nullopt;
  GearKit kit{id, name.toString(), {}};
  const QJsonValue items = o.value(QStringLiteral("items"));
  if (items.isArray()) {
    for (const QJsonValue &v : items.toArray()) {
      const auto item = GearKitItem::fromJson(v);
      if (!item) return std::nullopt;
      kit.items.append(*item);
    }
  } else if (!items.isNull() && !items.isUndefined()) {
    return std::nullopt;
  }
  return kit;
}

std::optional<QList<GearKit>> GearKit::listFromJson(const QJsonValue &value) {
  if (!value.isArray()) return std::nullopt;
  QList<GearKit> kits;
  for (const QJsonValue &v : value.toArray()) {
    const auto kit = fromJson(v);
    if (!kit) return std::nullopt;
    kits.append(*kit);
  }
  return kits;
}

QJsonArray GearKit::listToJson(const QList<GearKit> &kits) {
  QJsonArray out;
  for (const GearKit &kit : kits) out.append(kit.toJson());
  return out;
}

qint64 importKit(ShootDay *day, const GearKit &kit) {
  if (day == nullptr) return 0;
  QList<GearItem> gear = day->gear();
  QSet<QString> keys;
  // The category is part of the key, so the same name under two categories counts as two pieces of
  // gear.
  for (const GearItem &g : gear) keys.insert(g.category + QLatin1Char('|') + trimmedSpaces(g.name));
  qint64 added = 0;
  for (const GearKitItem &item : kit.items) {
    const QString key = item.category + QLatin1Char('|') + trimmedSpaces(item.name);
    // A match is skipped whole: with 2 in the day and 6 in the kit, the day keeps its 2, and its
    // note stays too.
    if (keys.contains(key)) continue;
    GearItem g(item.name, gearCategoryFromRaw(item.category).value_or(GearCategory::other));
    g.quantity = item.quantity < 2 ? 1 : item.quantity;
    g.note = item.note;
    gear.append(g);
    // Recording the key at once also drops a repeat later in the same kit.
    keys.insert(key);
    ++added;
  }
  day->setGear(gear);
  return added;
}
