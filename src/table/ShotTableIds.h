#pragma once

#include "table/RowDragRules.h"

#include <QString>

// Identifiers of the table's own and fixed columns, shared by the table's sources.
namespace ShotTableIds {
inline const QString kLead = QStringLiteral("lead");
inline const QString kNum = QStringLiteral("num");
inline const QString kThumb = QStringLiteral("thumb");
inline const QString kContent = QStringLiteral("content");
inline const QString kTrail = QStringLiteral("trail");
inline const QString kSpacer = QStringLiteral("spacer");
inline bool isDataColumn(const QString &id) { return RowDragRules::isMovableColumn(id); }
}  // namespace ShotTableIds
