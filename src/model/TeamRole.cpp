/*
 * Converts team roles to and from their stored text and to display text; parsing searches with
 * rawValue, so the spellings live in one place.
 */
#include "model/TeamRole.h"

QString rawValue(TeamRole role) {
  switch (role) {
    case TeamRole::owner: return QStringLiteral("owner");
    case TeamRole::admin: return QStringLiteral("admin");
    case TeamRole::member: return QStringLiteral("member");
  }
  return QStringLiteral("member");
}

// The comparison is exact and case-sensitive: "Owner" gives nothing.
std::optional<TeamRole> teamRoleFromRaw(const QString &raw) {
  for (TeamRole r : kAllTeamRoles)
    if (rawValue(r) == raw) return r;
  return std::nullopt;
}

QString displayName(TeamRole role, const TextLookup &lookup) {
  switch (role) {
    case TeamRole::owner: return lookup(QStringLiteral("所有者"));
    case TeamRole::admin: return lookup(QStringLiteral("管理员"));
    case TeamRole::member: return lookup(QStringLiteral("成员"));
  }
  return {};
}
