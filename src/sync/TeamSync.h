#pragma once

#include "model/PermissionLevel.h"
#include "model/TeamRole.h"
#include "sync/MemberLookup.h"
#include "sync/SyncErrorText.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Team;
class TeamMember;

// A refused ownership transfer, with its message for the user.
class TeamOwnershipTransferError final : public SyncUserError {
public:
  enum class Case { notOwner, targetNotMember, unavailable };
  explicit TeamOwnershipTransferError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  QString errorDescription() const override;

private:
  Case m_case;
};

// The signed-in user's teams: pulls (the backend's rows win) and the team operations.
// Main thread only.
namespace TeamSync {

// --- Pulls (never throw; failures go to the console and, when asked, to SyncStatus) ------------

// Makes the local teams equal to "my_teams", then pulls every team's member directory.
QCoro::Task<> pullTeams(ModelContext &context, bool reportErrors, BackendClient &client = backendClient());
// Makes the team's members equal to "team_member_directory" and notes the user's own role.
QCoro::Task<> pullMembers(Team *team, ModelContext &context, bool reportErrors, BackendClient &client = backendClient());
// A directory row's display name: trimmed; none when absent, blank or "成员".
std::optional<QString> memberDisplayName(const std::optional<QString> &displayName);

// --- Operations (throw their failures to the caller) --------------------------------------------

struct CreateTeamParams {
  QString p_name;
  QString p_default_permission;
  QJsonObject toJson() const;
};
struct UpdateTeamParams {
  QString p_team_id;
  QString p_name;
  QString p_default_permission;
  std::optional<QString> p_avatar_path;  // left out when absent
  QJsonObject toJson() const;
};
struct CreateTeamInviteParams {
  QString p_team_id;
  QString p_team_role;
  QString p_role_label;
  std::optional<QString> p_expires_at;  // JSON null when absent
  QJsonObject toJson() const;
};
struct TeamMemberParams {  // "add_team_member" / "update_team_member"
  QString p_team_id;
  QString p_user_id;
  QString p_role_label;
  QString p_team_role;
  QJsonObject toJson() const;
};

struct TeamInvite {
  QString token;
  TeamRole teamRole = TeamRole::member;
  std::optional<QDateTime> expiresAt;
};

// A user found for adding (the lookup row of "profiles").
using ProfileLite = ProfileLookupRow;

QCoro::Task<QUuid> createTeam(QString name, PermissionLevel defaultPermission, BackendClient &client = backendClient());
// `avatarPath`: none keeps the picture, empty clears it. Writes the team after success (unsaved).
QCoro::Task<> updateTeam(Team *team, QString name, PermissionLevel defaultPermission,
                         std::optional<QString> avatarPath, BackendClient &client = backendClient());
QCoro::Task<> deleteTeam(QUuid teamID, BackendClient &client = backendClient());
QCoro::Task<> leaveTeam(QUuid teamID, BackendClient &client = backendClient());
// Uploads a JPEG picture under "teams/<team>/<new uuid>.jpg" in "avatars"; answers the path.
QCoro::Task<QString> uploadTeamAvatar(Team *team, QByteArray jpeg, BackendClient &client = backendClient());
// Removes a picture; paths outside "teams/" are ignored.
QCoro::Task<> removeTeamAvatar(QString path, BackendClient &client = backendClient());

// Throws only InviteSyncError.
QCoro::Task<TeamInvite> createInvite(Team *team, TeamRole role, QString roleLabel, std::optional<QDateTime> expiresAt,
                                     BackendClient &client = backendClient());
// <web base>/team-invite/<token>
QUrl inviteURL(const QString &token, const BackendClient &client = backendClient());
// Throws only InviteSyncError.
QCoro::Task<QUuid> acceptInvite(QString token, BackendClient &client = backendClient());

QCoro::Task<> addMember(Team *team, QString account, QString roleLabel, TeamRole role, ModelContext &context,
                        BackendClient &client = backendClient());
// Changes a member's team role and role label ("update_team_member").
QCoro::Task<> updateMember(Team *team, TeamMember *member, QString roleLabel, TeamRole role,
                           BackendClient &client = backendClient());
QCoro::Task<> removeMember(TeamMember *member, Team *team, ModelContext &context, BackendClient &client = backendClient());
// Throws TeamOwnershipTransferError; a missing session unchanged.
QCoro::Task<> transferOwnership(Team *team, TeamMember *newOwner, ModelContext &context,
                                BackendClient &client = backendClient());
TeamOwnershipTransferError ownershipTransferError(const std::exception &error);

// "admin" for admin, "member" for every other role (owner included).
QString teamRoleWireText(TeamRole role);

}  // namespace TeamSync
