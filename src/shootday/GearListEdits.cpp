#include "shootday/GearListEdits.h"

namespace GearListEdits {

QList<GearItem> add(QList<GearItem> items, GearCategory category, QString *newID) {
  GearItem item(QString(), category);
  if (newID) *newID = item.id;
  items.append(item);
  return items;
}

QList<GearItem> edit(QList<GearItem> items, const QString &id, const std::function<void(GearItem &)> &change,
                     bool *found) {
  for (GearItem &item : items) {
    if (item.id != id) continue;
    change(item);
    if (found) *found = true;
    return items;
  }
  if (found) *found = false;
  return items;
}

QList<GearItem> toggleChecked(QList<GearItem> items, const QString &id) {
  return edit(std::move(items), id, [](GearItem &g) { g.checked = !g.checked; });
}

QList<GearItem> setName(QList<GearItem> items, const QString &id, const QString &name) {
  return edit(std::move(items), id, [&](GearItem &g) { g.name = name; });
}

QList<GearItem> setOwner(QList<GearItem> items, const QString &id, const QString &owner) {
  return edit(std::move(items), id,
              [&](GearItem &g) { g.owner = owner.isEmpty() ? std::nullopt : std::optional<QString>(owner); });
}

QList<GearItem> setNote(QList<GearItem> items, const QString &id, const QString &note) {
  return edit(std::move(items), id,
              [&](GearItem &g) { g.note = note.isEmpty() ? std::nullopt : std::optional<QString>(note); });
}

QList<GearItem> moveTo(QList<GearItem> items, const QString &id, GearCategory category) {
  return edit(std::move(items), id, [&](GearItem &g) { g.category = rawValue(category); });
}

QList<GearItem> remove(QList<GearItem> items, const QString &id) {
  items.removeIf([&](const GearItem &g) { return g.id == id; });
  return items;
}

std::optional<qint64> parseQuantity(const QString &text) {
  QString digits;
  for (const QChar c : text) {
    if (c.isNumber()) digits.append(c);
  }
  if (digits.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 value = digits.toLongLong(&ok);
  if (!ok || value < 1) return std::nullopt;
  return std::min<qint64>(value, 999);
}

std::pair<qint64, qint64> arrivalCount(const QList<GearItem> &items) {
  qint64 checked = 0;
  for (const GearItem &g : items) checked += g.checked ? 1 : 0;
  return {checked, items.size()};
}

}  // namespace GearListEdits
