#pragma once

#include "model/ModelText.h"

#include <QString>
#include <array>
#include <optional>

// An account's role within a team, stored as its raw value text.
enum class TeamRole { owner, admin, member };

inline constexpr std::array<TeamRole, 3> kAllTeamRoles{TeamRole::owner, TeamRole::admin, TeamRole::member};

QString rawValue(TeamRole role);
// Exactly "owner", "admin" or "member"; anything else gives nothing.
std::optional<TeamRole> teamRoleFromRaw(const QString &raw);
// How readers take a stored raw value: an unknown text counts as member.
inline TeamRole teamRoleOrMember(const QString &raw) { return teamRoleFromRaw(raw).value_or(TeamRole::member); }
// "所有者", "管理员", "成员" in the application language.
QString displayName(TeamRole role, const TextLookup &lookup = appLanguageText);
// Owners and admins may add and invite members, create team projects and change settings.
inline bool canManage(TeamRole role) { return role != TeamRole::member; }
