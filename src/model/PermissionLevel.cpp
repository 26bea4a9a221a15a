/*
 * Translates a permission level between its stored integer, its server word and its display label.
 * The list of choices at the end also drives the parsing of server words.
 */
#include "model/PermissionLevel.h"

std::optional<PermissionLevel> permissionLevelFromRaw(qint64 raw) {
  // Checked before the cast, so 4 or -1 never becomes an enum value that no switch handles.
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<PermissionLevel>(raw);
}

QString serverValue(PermissionLevel level) {
  switch (level) {
    case PermissionLevel::viewOnly: return QStringLiteral("viewer");
    case PermissionLevel::canChangeStatus: return QStringLiteral("status");
    case PermissionLevel::canEdit: return QStringLiteral("editor");
    case PermissionLevel::projectAdmin: return QStringLiteral("admin");
  }
  // Reached only by a value outside the enum, which is sent as the lowest level.
  return QStringLiteral("viewer");
}

PermissionLevel permissionLevelFromServerValue(const QString &text) {
  // Searches through serverValue(), so both directions share one table. The match is
  // case-sensitive: "Editor" gives viewOnly.
  for (PermissionLevel level : permissionLevelChoices())
    if (serverValue(level) == text) return level;
  return PermissionLevel::viewOnly;
}

QString label(PermissionLevel level, const TextLookup &lookup) {
  switch (level) {
    case PermissionLevel::viewOnly: return lookup(QStringLiteral("仅查看"));
    case PermissionLevel::canChangeStatus: return lookup(QStringLiteral("可改状态"));
    case PermissionLevel::canEdit: return lookup(QStringLiteral("可编辑"));
    case PermissionLevel::projectAdmin: return lookup(QStringLiteral("项目管理员"));
  }
  return {};
}

// A level left out of this list would also stop being recognised by
// permissionLevelFromServerValue().
const QList<PermissionLevel> &permissionLevelChoices() {
  static const QList<PermissionLevel> choices{PermissionLevel::viewOnly, PermissionLevel::canChangeStatus,
                                              PermissionLevel::canEdit, PermissionLevel::projectAdmin};
  return choices;
}
