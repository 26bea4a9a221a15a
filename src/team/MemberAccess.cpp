#include "team/MemberAccess.h"

#include "model/Membership.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "model/TeamRole.h"
#include "platform/Tr.h"

#include <QHash>
#include <QSet>
#include <QUuid>
#include <algorithm>

MemberAccess::MemberAccess(const Project *project, QList<Team *> teams, std::optional<QString> signedInUserID,
                           std::optional<PermissionLevel> syncedPermission)
    : m_project(project), m_teams(std::move(teams)), m_userID(std::move(signedInUserID)), m_synced(syncedPermission) {}

QString MemberAccess::userKey(const QString &userID) { return userID.trimmed().toLower(); }

Team *MemberAccess::teamByID() const {
  if (!m_project || !m_project->teamID()) return nullptr;
  const QUuid id = QUuid::fromString(m_project->teamID()->trimmed());
  if (id.isNull()) return nullptr;
  for (Team *team : m_teams)
    if (team && team->isLive() && team->remoteID() == id) return team;
  return nullptr;
}

Team *MemberAccess::linkedTeam() const { return teamByID(); }

Team *MemberAccess::projectTeam() const {
  if (!m_project || m_project->isPrivate()) return nullptr;
  return teamByID();
}

bool MemberAccess::isCreator(const QString &userID) const {
  if (!m_project || !m_project->ownerID()) return false;
  const QString owner = userKey(*m_project->ownerID());
  return !owner.isEmpty() && userKey(userID) == owner;
}

QList<EffectiveProjectMember> MemberAccess::effectiveMembers() const {
  QList<EffectiveProjectMember> out;
  if (!m_project) return out;
  Team *team = projectTeam();
  QHash<QString, TeamMember *> index;
  if (team)
    for (TeamMember *tm : team->members())
      if (tm->isLive()) index.insert(userKey(tm->userID()), tm);

  QSet<QString> seen;
  for (Membership *m : m_project->members()) {
    if (!m->isLive()) continue;
    const QString key = userKey(m->userID());
    if (key.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    TeamMember *tm = index.value(key);
    EffectiveProjectMember row;
    row.id = m->remoteID().toString(QUuid::WithoutBraces).toUpper();
    row.membership = m;
    row.userID = m->userID();
    row.displayName = !m->displayName().isEmpty() ? m->displayName() : tm ? tm->displayName() : qvtr("用户");
    row.avatarPath = m->avatarPath() ? m->avatarPath() : tm ? tm->avatarPath() : std::nullopt;
    row.displayRoleLabel = m->roleDisplayName();
    if (!row.displayRoleLabel && tm) row.displayRoleLabel = tm->roleDisplayName();
    if (tm) row.identitySubtitle = tm->contactText();
    row.permission = m->permission();
    row.joinedAt = m->joinedAt();
    row.isTeamMember = tm != nullptr;
    row.accessSource = tm && !isCreator(m->userID()) && m->permission() == team->defaultPermission()
                           ? ProjectMemberAccessSource::team
                           : ProjectMemberAccessSource::project;
    out.append(row);
  }
  if (team) {
    const QString teamText = team->remoteID().toString(QUuid::WithoutBraces).toUpper();
    for (TeamMember *tm : team->members()) {
      if (!tm->isLive()) continue;
      const QString key = userKey(tm->userID());
      if (key.isEmpty() || seen.contains(key)) continue;
      seen.insert(key);
      const bool creator = isCreator(tm->userID());
      EffectiveProjectMember row;
      row.id = QStringLiteral("team:") + teamText + QLatin1Char(':') + key;
      row.userID = tm->userID();
      row.displayName = tm->displayName();
      row.avatarPath = tm->avatarPath();
      row.displayRoleLabel = tm->roleDisplayName();
      row.identitySubtitle = tm->contactText();
      row.permission = creator ? PermissionLevel::canEdit : team->defaultPermission();
      row.joinedAt = tm->joinedAt();
      row.isTeamMember = true;
      row.accessSource = creator ? ProjectMemberAccessSource::project : ProjectMemberAccessSource::team;
      out.append(row);
    }
  }
  return out;
}

QList<EffectiveProjectMember> MemberAccess::orderedMembers() const {
  QList<EffectiveProjectMember> list = effectiveMembers();
  std::stable_sort(list.begin(), list.end(), [this](const EffectiveProjectMember &a, const EffectiveProjectMember &b) {
    const bool ca = isCreator(a.userID);
    const bool cb = isCreator(b.userID);
    if (ca != cb) return ca;
    return a.joinedAt < b.joinedAt;
  });
  return list;
}

PermissionLevel MemberAccess::userLevel() const {
  if (m_synced) return *m_synced;
  return m_project ? m_project->accessLevel(m_userID) : PermissionLevel::viewOnly;
}

bool MemberAccess::ownsProject() const { return m_project && m_project->isOwned(m_userID); }

bool MemberAccess::canManage() const { return ownsProject() || userLevel() == PermissionLevel::projectAdmin; }

bool MemberAccess::canManageMember(const Membership *membership) const {
  if (!membership) return false;
  if (!ownsProject() && userLevel() != PermissionLevel::projectAdmin) return false;
  if (isCreator(membership->userID())) return false;
  if (ownsProject()) return true;
  return membership->permission() != PermissionLevel::projectAdmin;
}

QList<PermissionLevel> MemberAccess::assignablePermissions() const {
  const QList<PermissionLevel> &all = permissionLevelChoices();
  if (ownsProject()) return all;
  QList<PermissionLevel> lower = all;
  lower.removeAll(PermissionLevel::projectAdmin);
  return lower;
}

bool MemberAccess::canSwitchVisibility() const {
  if (ownsProject()) return true;
  if (userLevel() == PermissionLevel::projectAdmin) return true;
  Team *team = linkedTeam();
  if (!team) return false;
  return ::canManage(team->myRole());
}
