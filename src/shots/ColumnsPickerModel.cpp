#include "shots/ColumnsPickerModel.h"

#include "shots/ShotColumnLayout.h"

namespace ColumnsPickerModel {

QStringList orderedIDs(const QString &orderRaw, const QStringList &customIDs, const TableArrangement &arrangement) {
  return arrangedColumnIDs(ShotColumnLayout::decodeColumnOrder(orderRaw), customIDs, arrangement.order,
                           arrangement.pinned);
}

Sections sections(const QString &orderRaw, const QStringList &customIDs, const TableArrangement &arrangement) {
  Sections s;
  for (const auto &id : orderedIDs(orderRaw, customIDs, arrangement))
    (arrangement.pinned.contains(id) ? s.pinned : s.others).append(id);
  return s;
}

QString toggledVisible(const QString &raw, const QString &orderRaw, const QString &columnID) {
  const auto column = ShotColumns::fromRawValue(columnID.mid(4));
  if (!column) return raw;
  QList<ShotColumn> visible = ShotColumnLayout::decodeVisibleColumns(raw);
  if (visible.contains(*column))
    visible.removeAll(*column);
  else
    visible.append(*column);
  QList<ShotColumn> shown;
  for (const auto c : ShotColumnLayout::decodeColumnOrder(orderRaw))
    if (visible.contains(c)) shown.append(c);
  return ShotColumnLayout::encodeVisibleColumns(shown);
}

TableArrangement togglePin(const QStringList &ordered, const TableArrangement &arrangement, const QString &columnID) {
  QStringList ids = ordered;
  ids.removeAll(columnID);
  TableArrangement next = arrangement;
  if (next.pinned.contains(columnID))
    next.pinned.removeAll(columnID);
  else
    next.pinned.append(columnID);
  qsizetype k = 0;
  for (const auto &id : ids)
    if (next.pinned.contains(id)) ++k;
  ids.insert(k, columnID);
  next.order = ids;
  return next;
}

std::optional<TableArrangement> reorder(const QStringList &ordered, const TableArrangement &arrangement,
                                        const QString &columnID, int gap) {
  const bool pinned = arrangement.pinned.contains(columnID);
  QStringList section;
  QStringList rest;
  for (const auto &id : ordered) (arrangement.pinned.contains(id) == pinned ? section : rest).append(id);
  const qsizetype i = section.indexOf(columnID);
  if (i < 0) return std::nullopt;
  section.removeAt(i);
  qsizetype target = i < gap ? gap - 1 : gap;
  target = std::clamp<qsizetype>(target, 0, section.size());
  section.insert(target, columnID);
  TableArrangement next = arrangement;
  next.order = pinned ? section + rest : rest + section;
  return next;
}

std::optional<QString> changedOrderRaw(const QStringList &order, const QString &orderRaw) {
  QList<ShotColumn> builtIn;
  for (const auto &id : order) {
    if (!id.startsWith(QLatin1String(ShotColumnIDs::builtInPrefix))) continue;
    if (const auto c = ShotColumns::fromRawValue(id.mid(4))) builtIn.append(*c);
  }
  const QString text = ShotColumnLayout::encodeColumnOrder(builtIn);
  if (text == ShotColumnLayout::encodeColumnOrder(ShotColumnLayout::decodeColumnOrder(orderRaw))) return std::nullopt;
  return text;
}

}  // namespace ColumnsPickerModel
