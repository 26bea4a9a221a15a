#pragma once

#include "model/GearCategory.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One line of a shoot day's gear list (ShootDay::gear). Compared by all fields.
struct GearItem {
  QString id;                            // lower-case UUID text
  QString name;
  qint64 quantity = 1;                   // reads below 1 become 1
  QString category = QStringLiteral("other");  // raw GearCategory; other texts kept, grouped as other
  std::optional<QString> owner;
  std::optional<QString> note;
  bool checked = false;

  GearItem();  // a new id, every other field at its default
  GearItem(const QString &name, GearCategory category);
  bool operator==(const GearItem &) const = default;

  // The category it is grouped under.
  GearCategory groupCategory() const { return gearCategoryFromRaw(category).value_or(GearCategory::other); }

  // Every key written; absent owner and note as null.
  QJsonObject toJson() const;
  // Tolerant: a missing or mistyped key gives the field's default.
  static GearItem fromJson(const QJsonObject &object);
  // "[]" for an empty list.
  static QString encodeList(const QList<GearItem> &items);
  // Not a JSON array, or an element that is not an object: nothing (the whole list fails).
  static std::optional<QList<GearItem>> decodeList(const QString &json);
};
