#pragma once

#include "model/GearItem.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Editing a day's gear list: each operation changes the item found by id (the first one) and
// returns the list; the caller stores it and marks the day changed.
namespace GearListEdits {

// A new, empty item of the category at the end of the list; `newID` receives its id.
QList<GearItem> add(QList<GearItem> items, GearCategory category, QString *newID = nullptr);
// Applies `change` to the item; `found` tells whether the id was there.
QList<GearItem> edit(QList<GearItem> items, const QString &id, const std::function<void(GearItem &)> &change,
                     bool *found = nullptr);
QList<GearItem> toggleChecked(QList<GearItem> items, const QString &id);
QList<GearItem> setName(QList<GearItem> items, const QString &id, const QString &name);
QList<GearItem> setOwner(QList<GearItem> items, const QString &id, const QString &owner);
QList<GearItem> setNote(QList<GearItem> items, const QString &id, const QString &note);
QList<GearItem> moveTo(QList<GearItem> items, const QString &id, GearCategory category);
QList<GearItem> remove(QList<GearItem> items, const QString &id);
// The numeric characters of the text read as a decimal number from 1, capped at 999; nothing
// for no digits, a number that does not read, or 0.
std::optional<qint64> parseQuantity(const QString &text);
// Checked items and all items.
std::pair<qint64, qint64> arrivalCount(const QList<GearItem> &items);

}  // namespace GearListEdits
