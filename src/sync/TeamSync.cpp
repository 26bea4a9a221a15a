/*
 * Merges the server's teams and members into a local ModelContext, and sends team changes,
 * invites, avatars and ownership transfers as backend calls. pullTeams replaces the team list and
 * then runs pullMembers for each team it received; addMember, removeMember and transferOwnership
 * also end in pullMembers, so the member list follows the server's answer. The session and the
 * model may change while a request is awaited, so the results are written only after the user has
 * been compared again. The pulls log their failures and return, while the other operations throw
 * theirs.
 */
#include "sync/TeamSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "backend/SyncStatus.h"
#include "backend/TeamInviteLinkRow.h"
#include "backend/TeamMemberDirectoryRow.h"
#include "backend/TeamRow.h"
#include "model/ModelContext.h"
#include "model/RoleTag.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"

#include <QPointer>
#include <QSet>

using SyncErrorText::upperUuid;

QString TeamOwnershipTransferError::errorDescription() const {
  switch (m_case) {
  case Case::notOwner:
    return qvtr("只有团队所有者可以转让所有权。");
  case Case::targetNotMember:
    return qvtr("目标用户已不在团队中，请刷新成员列表后重试。");
  case Case::unavailable:
    return qvtr("暂时无法转让所有权，请检查网络后重试。");
  }
  return {};
}

namespace TeamSync {

namespace {

// A failed save does not stop the caller, so pullTeams still goes on to the members after one.
void saveQuietly(ModelContext &context) {
  try {
    context.save();
  } catch (const std::exception &) {
    // The changes stay in the context until the next save.
  }
}

// Cancellations are dropped without a trace. Other errors always reach the console, and reach
// SyncStatus only when `report` is set, which is how nested pulls stay out of the user's view.
void reportPullFailure(const char *operation, const char *messageKey, const std::exception &error, bool report) {
  if (isCancellationError(error)) return;
  SyncErrorText::logError(operation, error);
  if (report) SyncStatus::shared().recordFailure(qvtr(messageKey, SyncErrorText::localizedDescription(error)));
}

// False when nobody is signed in any more, as well as when another user is.
bool sameUser(const BackendClient &client, const QUuid &user) {
  const auto session = client.currentSession();
  return session && session->user.id == user;
}

std::optional<QString> optionalUpper(const std::optional<QUuid> &id) {
  if (!id) return std::nullopt;
  return upperUuid(*id);
}

}  // namespace

// The stored placeholder "成员" counts as no name, so " 成员 " and blank text both give nullopt, and
// pullMembers then shows its own translated fallback instead.
std::optional<QString> memberDisplayName(const std::optional<QString> &displayName) {
  if (!displayName) return std::nullopt;
  const QString trimmed = displayName->trimmed();
  if (trimmed.isEmpty() || trimmed == QStringLiteral("成员")) return std::nullopt;
  return trimmed;
}

// Any role other than admin is sent as "member"; ownership changes hands through
// transferOwnership, not through this text.
QString teamRoleWireText(TeamRole role) {
  return role == TeamRole::admin ? QStringLiteral("admin") : QStringLiteral("member");
}

// Session, request and decoding share one try block, so a failure in any of them returns before
// the model is touched. Existing Team objects are updated in place, matched by remote id.
QCoro::Task<> pullTeams(ModelContext &context, bool reportErrors, BackendClient &client) {
  QList<TeamRow> rows;
  QUuid user;
  try {
    user = (co_await client.session()).user.id;
    rows = decodeRows<TeamRow>(co_await client.rpc(QStringLiteral("my_teams")));
  } catch (const std::exception &error) {
    reportPullFailure("TeamSync.pullTeams", "团队拉取失败：%@", error, reportErrors);
    co_return;
  }
  // The rows belong to the user who asked. If the session ended or changed during the request,
  // merging them would put one user's teams into another's store.
  if (!sameUser(client, user)) co_return;

  QSet<QUuid> ids;
  for (const TeamRow &row : rows) ids.insert(row.id);
  // The answer is the complete list: a local team it does not name is deleted, and an empty answer
  // removes them all.
  for (Team *team : context.fetch<Team>())
    if (!ids.contains(team->remoteID())) context.deleteObject(team);

  QList<Team *> received;
  for (const TeamRow &row : rows) {
    Team *team = context.fetchFirst<Team>([&](const Team *t) { return t->remoteID() == row.id; });
    const bool created = team == nullptr;
    // Most of these starting values are overwritten just below. The role "member" is not: it
    // stands until pullMembers finds the user's own row.
    if (created)
      team = new Team(row.id, row.name, std::nullopt, PermissionLevel::viewOnly, QStringLiteral("member"),
                      QDateTime::currentDateTimeUtc(), std::nullopt);
    team->setRemoteID(row.id);
    team->setName(row.name);
    team->setOwnerID(optionalUpper(row.owner_id));
    team->setDefaultPermission(permissionLevelFromServerValue(row.default_permission));
    team->setAvatarPath(row.avatar_path);
    if (created) context.insert(team);
    received.append(team);
  }
  // Saved before the member pulls, so the team list does not depend on their outcome. They run one
  // after another and, with reporting off, log their failures to the console only.
  saveQuietly(context);
  for (Team *team : received) co_await pullMembers(team, context, false, client);
}

QCoro::Task<> pullMembers(Team *teamArg, ModelContext &context, bool reportErrors, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Team> team(teamArg);
  QList<TeamMemberDirectoryRow> rows;
  QUuid user;
  try {
    user = (co_await client.session()).user.id;
    // The team may have gone while the session was awaited, and its remote id is needed for the
    // request.
    if (!team || !team->isLive()) co_return;
    const QJsonValue answer = co_await client.rpc(QStringLiteral("team_member_directory"),
                                                  SyncErrorText::params("p_team_id", upperUuid(team->remoteID())));
    rows = decodeRows<TeamMemberDirectoryRow>(answer);
  } catch (const std::exception &error) {
    reportPullFailure("TeamSync.pullMembers", "团队成员拉取失败：%@", error, reportErrors);
    co_return;
  }
  // Checked a second time because the request was another wait; both the team and the signed-in
  // user must still be the ones it was made for.
  if (!team || !team->isLive() || !sameUser(client, user)) co_return;

  QSet<QUuid> ids;
  for (const TeamMemberDirectoryRow &row : rows) ids.insert(row.id);
  // Members missing from the answer are deleted here, which is also how removeMember gets rid of
  // its local object.
  for (TeamMember *member : team->members())
    if (member->isLive() && !ids.contains(member->remoteID())) context.deleteObject(member);

  // The signed-in user as the stored session names it now (no request of its own is needed).
  std::optional<QUuid> me;
  if (const auto session = client.currentSession()) me = session->user.id;

  for (const TeamMemberDirectoryRow &row : rows) {
    TeamMember *member = nullptr;
    // Matched by the id of the membership row, not by user id, so a person who returns under a new
    // row id becomes a new object.
    for (TeamMember *candidate : team->members()) {
      if (candidate->isLive() && candidate->remoteID() == row.id) {
        member = candidate;
        break;
      }
    }
    const QString name = memberDisplayName(row.display_name).value_or(qvtr("用户"));
    const QString role = rawValue(teamRoleOrMember(row.team_role));
    const bool created = member == nullptr;
    if (created)
      member = new TeamMember(row.id, upperUuid(row.user_id), name, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, QStringLiteral("member"), QDateTime::currentDateTimeUtc());
    member->setRemoteID(row.id);
    member->setUserID(upperUuid(row.user_id));
    member->setDisplayName(name);
    member->setEmail(row.email);
    member->setMaskedPhone(row.masked_phone);
    member->setAvatarPath(row.avatar_path);
    member->setRoleLabel(RoleTags::canonicalRoleKey(row.role_label));
    member->setTeamRoleRawValue(role);
    // An unreadable timestamp leaves the join date alone: the earlier one for a known member, the
    // current time for a new one.
    if (const auto joined = parseBackendTimestamp(row.created_at)) member->setJoinedAt(*joined);
    if (created) {
      context.insert(member);
      member->setTeam(team);
    }
    // The user's own row sets the team's role for this user, which transferOwnership later tests
    // for "owner".
    if (me && *me == row.user_id) team->setMyRoleRawValue(role);
  }
  saveQuietly(context);
}

// --- Operations ------------------------------------------------------------------------------------

QJsonObject CreateTeamParams::toJson() const {
  return {{QStringLiteral("p_name"), p_name}, {QStringLiteral("p_default_permission"), p_default_permission}};
}

QJsonObject UpdateTeamParams::toJson() const {
  QJsonObject o{{QStringLiteral("p_team_id"), p_team_id},
                {QStringLiteral("p_name"), p_name},
                {QStringLiteral("p_default_permission"), p_default_permission}};
  // Without a value the key is left out altogether, whereas CreateTeamInviteParams sends a missing
  // expiry as an explicit null. An empty string is still a value and is sent.
  if (p_avatar_path) o.insert(QStringLiteral("p_avatar_path"), *p_avatar_path);
  return o;
}

QJsonObject CreateTeamInviteParams::toJson() const {
  return {{QStringLiteral("p_team_id"), p_team_id},
          {QStringLiteral("p_team_role"), p_team_role},
          {QStringLiteral("p_role_label"), p_role_label},
          {QStringLiteral("p_expires_at"), p_expires_at ? QJsonValue(*p_expires_at) : QJsonValue(QJsonValue::Null)}};
}

QJsonObject TeamMemberParams::toJson() const {
  return {{QStringLiteral("p_team_id"), p_team_id},
          {QStringLiteral("p_user_id"), p_user_id},
          {QStringLiteral("p_role_label"), p_role_label},
          {QStringLiteral("p_team_role"), p_team_role}};
}

namespace {

// Anything but a string that parses as a UUID is a decoding error, so callers never get a made-up
// id.
QUuid uuidAnswer(const QJsonValue &answer) {
  const auto id = answer.isString() ? StrictJson::parseUuid(answer.toString()) : std::nullopt;
  if (!id) throw BackendError::decoding(QStringLiteral("expected a UUID string"));
  return *id;
}

// A missing or deleted object ends the operation as a cancellation rather than as a backend
// failure.
void requireLive(const ModelObject *object) {
  if (!object || !object->isLive()) throw BackendError::cancelled();
}

}  // namespace

QCoro::Task<QUuid> createTeam(QString name, PermissionLevel defaultPermission, BackendClient &client) {
  // Awaited for its failure alone: if no session can be had, this throws and the request is not
  // sent. The same step opens the other operations.
  co_await client.session();
  const CreateTeamParams params{name.trimmed(), serverValue(defaultPermission)};
  // Only the id comes back; no Team is inserted here, so the new team enters the model with a
  // later pullTeams.
  co_return uuidAnswer(co_await client.rpc(QStringLiteral("create_team"), params.toJson()));
}

// The model changes only after the server has accepted the request, and is not saved here.
QCoro::Task<> updateTeam(Team *teamArg, QString name, PermissionLevel defaultPermission, std::optional<QString> avatarPath,
                         BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Team> team(teamArg);
  const QUuid user = (co_await client.session()).user.id;
  requireLive(team);
  const UpdateTeamParams params{upperUuid(team->remoteID()), name.trimmed(), serverValue(defaultPermission), avatarPath};
  co_await client.rpc(QStringLiteral("update_team"), params.toJson());
  // The request has already been answered, so a cancellation thrown here does not mean that the
  // update was refused.
  requireLive(team);
  if (!sameUser(client, user)) co_return;  // the store now belongs to another session
  team->setName(params.p_name);
  team->setDefaultPermission(defaultPermission);
  // No value keeps the current picture, an empty string clears it, and any other text becomes the
  // new path.
  if (avatarPath) team->setAvatarPath(avatarPath->isEmpty() ? std::nullopt : avatarPath);
}

QCoro::Task<> deleteTeam(QUuid teamID, BackendClient &client) {
  co_await client.session();
  co_await client.rpc(QStringLiteral("delete_team"), SyncErrorText::params("p_team_id", upperUuid(teamID)));
}

QCoro::Task<> leaveTeam(QUuid teamID, BackendClient &client) {
  co_await client.session();
  co_await client.rpc(QStringLiteral("leave_team"), SyncErrorText::params("p_team_id", upperUuid(teamID)));
}

QCoro::Task<QString> uploadTeamAvatar(Team *team, QByteArray jpeg, BackendClient &client) {
  co_await client.session();
  requireLive(team);
  // Each upload gets a fresh UUID as its file name, so a new picture never takes the path of the
  // old one. The upload does not alter the team: the returned path still has to go through
  // updateTeam.
  const QString path = QStringLiteral("teams/%1/%2.jpg")
                           .arg(StrictJson::uuidText(team->remoteID()), StrictJson::uuidText(QUuid::createUuid()));
  StorageFileOptions options;
  options.cacheControl = QStringLiteral("3600");
  options.contentType = QStringLiteral("image/jpeg");
  options.upsert = true;
  co_await client.storageUpload(QStringLiteral("avatars"), path, jpeg, options);
  co_return path;
}

QCoro::Task<> removeTeamAvatar(QString path, BackendClient &client) {
  // Paths outside "teams/" are ignored without a request, so a path such as "users/a.jpg" removes
  // nothing from the shared bucket.
  if (!path.startsWith(QLatin1String("teams/"))) co_return;
  co_await client.session();
  co_await client.storageRemove(QStringLiteral("avatars"), QStringList(path));
}

QCoro::Task<TeamInvite> createInvite(Team *team, TeamRole role, QString roleLabel, std::optional<QDateTime> expiresAt,
                                     BackendClient &client) {
  // Carries the failure out of the handler, so that session, liveness, request, decoding and
  // empty-answer errors all leave through InviteSync::errorMessage.
  std::exception_ptr failure;
  try {
    co_await client.session();
    requireLive(team);
    const CreateTeamInviteParams params{upperUuid(team->remoteID()), teamRoleWireText(role), roleLabel,
                                        expiresAt ? std::optional(formatBackendTimestamp(*expiresAt)) : std::nullopt};
    const auto rows = decodeRows<TeamInviteLinkRow>(co_await client.rpc(QStringLiteral("create_team_invite"), params.toJson()));
    // The token is read from the first row, so an answer without rows cannot yield an invite.
    if (rows.isEmpty()) throw InviteSyncError(InviteSyncError::Case::emptyInviteResponse);
    TeamInvite invite;
    invite.token = rows.first().token;
    invite.teamRole = teamRoleOrMember(rows.first().team_role);
    invite.expiresAt = parseBackendTimestamp(rows.first().expires_at);
    co_return invite;
  } catch (...) {
    failure = std::current_exception();
  }
  throw InviteSync::errorMessage(failure);
}

QUrl inviteURL(const QString &token, const BackendClient &client) {
  return InviteSync::webLink(QStringLiteral("/team-invite/"), token, client);
}

// Fails the same way as createInvite: whatever goes wrong is converted by
// InviteSync::errorMessage. White space around a pasted token is trimmed off.
QCoro::Task<QUuid> acceptInvite(QString token, BackendClient &client) {
  std::exception_ptr failure;
  try {
    co_await client.session();
    co_return uuidAnswer(co_await client.rpc(QStringLiteral("accept_team_invite"),
                                             SyncErrorText::params("p_token", token.trimmed())));
  } catch (...) {
    failure = std::current_exception();
  }
  throw InviteSync::errorMessage(failure);
}

// Resolves the account to a profile first, because the server call takes a user id. A blank
// account returns quietly, while an unknown one throws profileNotFound.
QCoro::Task<> addMember(Team *teamArg, QString account, QString roleLabel, TeamRole role, ModelContext &context,
                        BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Team> team(teamArg);
  const QString trimmed = account.trimmed();
  if (trimmed.isEmpty()) co_return;
  co_await client.session();
  const std::optional<ProfileLite> profile = co_await MembershipSync::findProfile(trimmed, client);
  if (!profile) throw MembershipSyncError(MembershipSyncError::Case::profileNotFound);
  requireLive(team);
  const TeamMemberParams params{upperUuid(team->remoteID()), upperUuid(profile->id),
                                RoleTags::canonicalRoleKey(roleLabel), teamRoleWireText(role)};
  co_await client.rpc(QStringLiteral("add_team_member"), params.toJson());
  // No member is created by hand; the pull brings the new row. If the team has gone meanwhile, the
  // guarded pointer is null and the pull returns without a request.
  co_await pullMembers(team, context, true, client);
}

// Sends role and label together, whichever of them changed. The local member keeps its old values
// until the next pullMembers.
QCoro::Task<> updateMember(Team *team, TeamMember *member, QString roleLabel, TeamRole role, BackendClient &client) {
  co_await client.session();
  requireLive(team);
  requireLive(member);
  const TeamMemberParams params{upperUuid(team->remoteID()), member->userID(), RoleTags::canonicalRoleKey(roleLabel),
                                teamRoleWireText(role)};
  co_await client.rpc(QStringLiteral("update_team_member"), params.toJson());
}

QCoro::Task<> removeMember(TeamMember *member, Team *teamArg, ModelContext &context, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Team> team(teamArg);
  co_await client.session();
  requireLive(team);
  requireLive(member);
  co_await client.rpc(QStringLiteral("remove_team_member"),
                      SyncErrorText::params("p_team_id", upperUuid(team->remoteID()), "p_user_id", member->userID()));
  // Deletes the local member once its row is missing from the answer, so callers must not rely on
  // `member` afterwards.
  co_await pullMembers(team, context, true, client);
}

QCoro::Task<> transferOwnership(Team *teamArg, TeamMember *newOwnerArg, ModelContext &context, BackendClient &client) {
  const QPointer<TeamMember> newOwner(newOwnerArg);
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Team> team(teamArg);
  const QUuid user = (co_await client.session()).user.id;
  requireLive(team);
  requireLive(newOwner);
  // Judged by the locally stored role, before any request; the server's own refusal is mapped to
  // the same error by ownershipTransferError.
  if (team->myRoleRawValue() != QStringLiteral("owner"))
    throw TeamOwnershipTransferError(TeamOwnershipTransferError::Case::notOwner);
  if (newOwner->teamRoleRawValue() == QStringLiteral("owner")) co_return;

  // Looked up before the request, since ownerID is overwritten after it. A team without an owner
  // id falls back to the live member whose role is "owner".
  std::optional<QString> previousOwner = team->ownerID();
  if (!previousOwner) {
    for (TeamMember *member : team->members()) {
      if (member->isLive() && member->teamRoleRawValue() == QStringLiteral("owner")) {
        previousOwner = member->userID();
        break;
      }
    }
  }
  // Copied now because the member object may vanish during the request, and the id is still needed
  // for the team afterwards.
  const QString newOwnerID = newOwner->userID();
  std::exception_ptr failure;
  try {
    co_await client.rpc(QStringLiteral("transfer_team_ownership"),
                        SyncErrorText::params("p_team_id", upperUuid(team->remoteID()), "p_new_owner_id", newOwnerID));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      // Rethrown to get at the exception as a std::exception for the mapping; anything of another
      // type passes on unchanged.
      std::rethrow_exception(failure);
    } catch (const std::exception &error) {
      throw ownershipTransferError(error);
    }
  }
  // The transfer has succeeded by now, so a vanished team or a changed user skips the local update
  // without an error.
  if (!team || !team->isLive() || !sameUser(client, user)) co_return;
  team->setOwnerID(newOwnerID);
  if (newOwner && newOwner->isLive()) newOwner->setTeamRoleRawValue(QStringLiteral("owner"));
  if (previousOwner) {
    for (TeamMember *member : team->members()) {
      // Ids are compared without regard to case, so "AB12" and "ab12" name the same user.
      if (member->isLive() && member->userID().compare(*previousOwner, Qt::CaseInsensitive) == 0) {
        member->setTeamRoleRawValue(QStringLiteral("admin"));
        break;
      }
    }
  }
  // The check above let only the owner through, so the signed-in user is the one who steps down to
  // admin.
  team->setMyRoleRawValue(QStringLiteral("admin"));
  // Saved before the pull, so the new roles stay in place even if the pull fails, which it then
  // reports to the console only.
  saveQuietly(context);
  co_await pullMembers(team, context, false, client);
}

// Sorts by phrases in the lower-cased text: "Only team owner may do this" gives notOwner, "Team
// not found" gives targetNotMember, and a timeout gives unavailable. An error that already has
// this type keeps its case.
TeamOwnershipTransferError ownershipTransferError(const std::exception &error) {
  using Case = TeamOwnershipTransferError::Case;
  if (const auto *own = dynamic_cast<const TeamOwnershipTransferError *>(&error)) return *own;
  const QString text = SyncErrorText::lowerCombined(error);
  if (text.contains(QLatin1String("only team owner")) || text.contains(QLatin1String("insufficient permission")))
    return TeamOwnershipTransferError(Case::notOwner);
  if (text.contains(QLatin1String("target is not a team member")) || text.contains(QLatin1String("team not found")))
    return TeamOwnershipTransferError(Case::targetNotMember);
  return TeamOwnershipTransferError(Case::unavailable);
}

}  // namespace TeamSync
