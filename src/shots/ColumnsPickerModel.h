#pragma once

#include "shots/TableArrangement.h"

#include <QString>
#include <QStringList>
#include <optional>

// The decisions of the columns picker: its two sections, visibility of built-in columns, pins
// and reorders, over the layout's texts and the project's arrangement.
namespace ColumnsPickerModel {

struct Sections {
  QStringList pinned;  // never "num" (its row stands above them)
  QStringList others;
};

// The ordered ids (arrangedColumnIDs) split into the pinned section and the rest.
Sections sections(const QString &orderRaw, const QStringList &customIDs, const TableArrangement &arrangement);
QStringList orderedIDs(const QString &orderRaw, const QStringList &customIDs, const TableArrangement &arrangement);

// `raw` with the built-in column shown or hidden, in the order of `orderRaw` ("none" for none).
QString toggledVisible(const QString &raw, const QString &orderRaw, const QString &columnID);

// The arrangement after pinning or unpinning `columnID`: a new pin ends the pinned block, an
// unpinned column heads the others.
TableArrangement togglePin(const QStringList &ordered, const TableArrangement &arrangement, const QString &columnID);

// The arrangement after moving `columnID` to `gap` of its section (gap k: before the k-th row).
std::optional<TableArrangement> reorder(const QStringList &ordered, const TableArrangement &arrangement,
                                        const QString &columnID, int gap);

// The built-in order of `order` as text, when it differs from the order of `orderRaw`.
std::optional<QString> changedOrderRaw(const QStringList &order, const QString &orderRaw);

}  // namespace ColumnsPickerModel
