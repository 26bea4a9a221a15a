#pragma once

#include "model/ModelText.h"

#include <QList>
#include <QString>
#include <optional>

// What a user may do in a project. Ordered by raw value (compare with <, >=, ...); stored as the
// integer raw value 0..3 and sent to the backend as its server word.
enum class PermissionLevel : int { viewOnly = 0, canChangeStatus = 1, canEdit = 2, projectAdmin = 3 };

inline int rawValue(PermissionLevel level) { return static_cast<int>(level); }
// Exactly 0..3; anything else gives nothing.
std::optional<PermissionLevel> permissionLevelFromRaw(qint64 raw);
// "viewer", "status", "editor", "admin".
QString serverValue(PermissionLevel level);
// The level whose server word equals `text` exactly; viewOnly for any other text.
PermissionLevel permissionLevelFromServerValue(const QString &text);
// "仅查看", "可改状态", "可编辑", "项目管理员" looked up in the application language.
QString label(PermissionLevel level, const TextLookup &lookup = appLanguageText);
// The levels the permission pickers offer, lowest first.
const QList<PermissionLevel> &permissionLevelChoices();
