#pragma once

#include <QString>
#include <type_traits>

// The sentence that explains a refused edit: it names the user's level and the kind of object
// (already in the display language). Levels: 0 view only, 1 may change status, 2 may edit,
// 3 project admin; the two highest get one fixed sentence.
QString permissionDeniedMessageForLevel(const QString &object, int level);

// Any permission enumeration declared from least to most (viewOnly, canChangeStatus, canEdit,
// projectAdmin), e.g. the model's PermissionLevel.
template <typename Level>
  requires std::is_enum_v<Level>
QString permissionDeniedMessage(const QString &object, Level level) {
  return permissionDeniedMessageForLevel(object, static_cast<int>(level));
}
