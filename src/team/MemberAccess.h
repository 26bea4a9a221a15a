#pragma once

#include "model/PermissionLevel.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class Membership;
class Project;
class Team;

// Where the permission that applies to a person comes from.
enum class ProjectMemberAccessSource { project, team };

// One person of a project's merged member list: listed once, with the level that applies.
struct EffectiveProjectMember {
  QString id;                      // membership id, or "team:<TEAM ID>:<user key>"
  QPointer<Membership> membership; // none for a person reached only through the team
  QString userID;                  // as stored
  QString displayName;
  std::optional<QString> avatarPath;
  std::optional<QString> displayRoleLabel;
  std::optional<QString> identitySubtitle;
  PermissionLevel permission = PermissionLevel::viewOnly;
  QDateTime joinedAt;
  bool isTeamMember = false;
  ProjectMemberAccessSource accessSource = ProjectMemberAccessSource::project;
};

// The members of one project as the signed-in user sees them, and what that user may do to them.
// Computed from the local store on demand; nothing here writes or calls the backend.
class MemberAccess {
public:
  // `teams`: every local team, oldest first. `syncedPermission`: the level last fetched from the
  // backend, which replaces the local rule when present.
  MemberAccess(const Project *project, QList<Team *> teams, std::optional<QString> signedInUserID,
               std::optional<PermissionLevel> syncedPermission = std::nullopt);

  // Trimmed and lower-cased.
  static QString userKey(const QString &userID);

  // The team whose members are merged: none for a private project or a team not stored here.
  Team *projectTeam() const;
  // The project's team whatever its visibility.
  Team *linkedTeam() const;
  bool isCreator(const QString &userID) const;
  // Project members first, then team-only members (build order).
  QList<EffectiveProjectMember> effectiveMembers() const;
  // The list in display order: the creator first, then by joining time (stable).
  QList<EffectiveProjectMember> orderedMembers() const;

  PermissionLevel userLevel() const;
  bool ownsProject() const;
  bool canManage() const;
  bool canManageMember(const Membership *membership) const;
  QList<PermissionLevel> assignablePermissions() const;
  bool canSwitchVisibility() const;

private:
  Team *teamByID() const;

  const Project *m_project;
  QList<Team *> m_teams;
  std::optional<QString> m_userID;
  std::optional<PermissionLevel> m_synced;
};
