#pragma once

#include "model/GearItem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class ShootDay;

// One line of a saved gear kit. Owner and the packed mark are never part of a kit.
struct GearKitItem {
  QString name;
  qint64 quantity = 1;
  QString category;  // a GearCategory raw value, other texts kept as they are
  std::optional<QString> note;
  bool operator==(const GearKitItem &) const = default;

  // Kit items of a day's gear: names and notes trimmed of spaces (ideographic included) and
  // tabs, blank names dropped, quantities below 2 become 1, blank notes absent.
  static QList<GearKitItem> items(const QList<GearItem> &gear);

  QJsonObject toJson() const;  // "note" left out when absent
  // Requires "name", "quantity" (a number) and "category"; nothing otherwise.
  static std::optional<GearKitItem> fromJson(const QJsonValue &value);
};

// A user's named, reusable gear list; belongs to the user, not to a project.
struct GearKit {
  QUuid id;
  QString name;
  QList<GearKitItem> items;
  bool operator==(const GearKit &) const = default;

  QJsonObject toJson() const;
  // A kit row: "id" and "name" required, "items" a list (null or missing: empty).
  static std::optional<GearKit> fromJson(const QJsonValue &value);
  // The whole list, or nothing when any element does not decode.
  static std::optional<QList<GearKit>> listFromJson(const QJsonValue &value);
  static QJsonArray listToJson(const QList<GearKit> &kits);
};

namespace GearKitText {

// Trims spaces of every kind (Unicode space separators) and tabs at both ends; keeps line breaks.
QString trimmedSpaces(const QString &text);

}  // namespace GearKitText

// Appends the kit's items the day lacks ("category|trimmed name", letter case counts); unknown
// categories are added as other but keyed by their own text. Always rewrites the day's gear.
// Neither marks the day changed nor saves.
qint64 importKit(ShootDay *day, const GearKit &kit);
