/*
 * Mirrors the backend's membership rows of a project into its local Membership objects, and sends
 * member changes to the backend. Adding, updating and removing call a procedure first, fall back
 * to the memberships table when the procedure is missing, and finish with pullMembers, so local
 * objects change only through that pull. pullMembers gathers all rows and profiles before it
 * touches a local object. fetchPermission pulls too, then asks the backend for the user's level
 * and uses the local rule when that fails.
 */
#include "sync/MembershipSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/MembershipRow.h"
#include "backend/StrictJson.h"
#include "backend/SyncStatus.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "platform/Tr.h"

#include <QHash>
#include <QPointer>
#include <QSet>

using SyncErrorText::upperUuid;

namespace MembershipSync {

namespace {

// An absent value leaves the key out altogether, so the backend sees no such parameter instead of
// an explicit null.
void putOptional(QJsonObject &object, const char *key, const std::optional<QString> &value) {
  if (value) object.insert(QLatin1String(key), *value);
}

// Blank text and the placeholder both come back empty, so callers need a single isEmpty() test to
// move on to the next source of a name.
QString nameOrNothing(const std::optional<QString> &text) {
  if (!text) return {};
  const QString trimmed = text->trimmed();
  if (trimmed == QStringLiteral("成员")) return {};
  return trimmed;
}

// Runs the member pull after a successful change.
QCoro::Task<> pullAfterChange(Project *project, ModelContext &context, BackendClient &client) {
  // pullMembers reports its own failures and does not throw them, so a change the backend accepted
  // is not presented as failed because the refresh went wrong.
  co_await pullMembers(project, context, true, true, client);
}

}  // namespace

QJsonObject AddMemberParams::toJson() const {
  QJsonObject o{{QStringLiteral("p_project_id"), p_project_id}, {QStringLiteral("p_user_id"), p_user_id}};
  putOptional(o, "p_display_name", p_display_name);
  o.insert(QStringLiteral("p_role_label"), p_role_label);
  o.insert(QStringLiteral("p_permission"), p_permission);
  return o;
}

QJsonObject MembershipUpsertPayload::toJson() const {
  QJsonObject o{{QStringLiteral("project_id"), project_id}, {QStringLiteral("user_id"), user_id}};
  putOptional(o, "display_name", display_name);
  o.insert(QStringLiteral("role_label"), role_label);
  o.insert(QStringLiteral("permission"), permission);
  return o;
}

QJsonObject UpdateMemberParams::toJson() const {
  return {{QStringLiteral("p_membership_id"), p_membership_id},
          {QStringLiteral("p_role_label"), p_role_label},
          {QStringLiteral("p_permission"), p_permission}};
}

QJsonObject MembershipUpdatePayload::toJson() const {
  return {{QStringLiteral("role_label"), role_label}, {QStringLiteral("permission"), permission}};
}

QString memberDisplayName(const std::optional<ProfileLookupRow> &profile, const std::optional<QString> &fallback) {
  if (profile) {
    const QString name = nameOrNothing(profile->display_name);
    if (!name.isEmpty()) return name;
    if (profile->email) {
      const QStringList pieces = profile->email->split(QLatin1Char('@'), Qt::SkipEmptyParts);
      if (!pieces.isEmpty()) return pieces.first();
    }
  }
  const QString name = nameOrNothing(fallback);
  if (!name.isEmpty()) return name;
  return qvtr("用户");
}

QCoro::Task<std::optional<ProfileLookupRow>> fetchProfile(QUuid userID, BackendClient &client) {
  TableQuery query = client.from(QStringLiteral("profiles"));
  query.select(QStringLiteral("id,email,display_name,avatar_path")).eq(QStringLiteral("id"), userID).limit(1);
  const QJsonValue answer = co_await query.execute();
  const auto rows = decodeRows<ProfileLookupRow>(answer);
  if (rows.isEmpty()) co_return std::nullopt;
  co_return rows.first();
}

bool isMissingMemberFunction(const std::exception &error) {
  static const char *const phrases[] = {"schema cache", "add_project_member", "update_project_member",
                                        "remove_project_member"};
  const QString localized = SyncErrorText::localizedDescription(error);
  const QString full = SyncErrorText::fullDescription(error);
  // The comparison is case sensitive and one hit in either description is enough. A true result
  // makes the callers repeat the change on the table, so a phrase added here widens what triggers
  // that second write.
  for (const char *phrase : phrases) {
    const QLatin1String p(phrase);
    if (localized.contains(p) || full.contains(p)) return true;
  }
  return false;
}

ReadLedger &memberReads() {
  static ReadLedger ledger;
  return ledger;
}

QCoro::Task<> pullMembers(Project *projectArg, ModelContext &context, bool report, bool save, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  // succeed() is reached only at the end; each early co_return below leaves this read without it.
  ReadLedger::Read read(memberReads(), project ? project->remoteID() : QUuid());
  QList<MembershipRow> rows;
  QHash<QUuid, ProfileLookupRow> profiles;
  try {
    const BackendSession session = co_await client.session();
    if (!project || !project->isLive()) co_return;
    TableQuery query = client.from(QStringLiteral("memberships"));
    query.select(QStringLiteral("*")).eq(QStringLiteral("project_id"), project->remoteID());
    const QJsonValue answer = co_await query.execute();
    rows = decodeRows<MembershipRow>(answer);
    QList<QUuid> users;
    for (const MembershipRow &row : rows)
      if (!users.contains(row.user_id)) users.append(row.user_id);
    // One request per distinct user, one after another. A user without a profile is just missing
    // from the map; a failed request throws and ends the pull before any member was changed.
    for (const QUuid &user : users) {
      if (auto profile = co_await fetchProfile(user, client)) profiles.insert(user, *profile);
    }
    // Answers that arrive for another user, or for a project deleted meanwhile, are dropped.
    const auto now = client.currentSession();
    if (!now || now->user.id != session.user.id) co_return;
  } catch (const std::exception &error) {
    if (isCancellationError(error)) co_return;
    SyncErrorText::logError("MembershipSync.pullMembers", error);
    if (report) SyncStatus::shared().recordFailure(qvtr("成员拉取失败：%@", SyncErrorText::localizedDescription(error)));
    co_return;
  }
  // Last check before the merge. No co_await follows, so the project cannot go away through a
  // suspension while its members are being changed.
  if (!project || !project->isLive()) co_return;

  QSet<QUuid> rowIDs;
  for (const MembershipRow &row : rows) rowIDs.insert(row.id);
  // The answer is taken as the complete list: with local members A and B and rows B and C, A is
  // deleted, B updated and C created. An answer without rows deletes every live member.
  for (Membership *member : project->members())
    if (member->isLive() && !rowIDs.contains(member->remoteID())) context.deleteObject(member);

  for (const MembershipRow &row : rows) {
    Membership *member = nullptr;
    // Matched by row identifier, not by user, so a person removed and added again under a new row
    // gets a new Membership. Members no longer live are passed over.
    for (Membership *candidate : project->members()) {
      if (candidate->isLive() && candidate->remoteID() == row.id) {
        member = candidate;
        break;
      }
    }
    const bool created = member == nullptr;
    const std::optional<ProfileLookupRow> profile =
        profiles.contains(row.user_id) ? std::optional(profiles.value(row.user_id)) : std::nullopt;
    if (created) {
      // The name, role and permission given here are placeholders that the setters below replace.
      // The current time stays as the join time when created_at cannot be parsed.
      member = new Membership(row.id, upperUuid(row.user_id), QString(), std::nullopt, RoleTag::other, std::nullopt,
                              PermissionLevel::viewOnly, QDateTime::currentDateTimeUtc());
    }
    member->setRemoteID(row.id);
    member->setUserID(upperUuid(row.user_id));
    member->setDisplayName(memberDisplayName(profile, row.display_name));
    member->setAvatarPath(profile ? profile->avatar_path : std::nullopt);
    member->setRoleLabel(RoleTags::canonicalRoleKey(row.role_label));
    member->setRole(RoleTags::fromLabelOrRaw(row.role_label));
    member->setPermission(permissionLevelFromServerValue(row.permission));
    if (const auto joined = parseBackendTimestamp(row.created_at)) member->setJoinedAt(*joined);
    if (created) {
      context.insert(member);
      member->setProject(project);
    }
  }
  if (save) {
    try {
      context.save();
    } catch (const std::exception &) {
      // The changes stay in the context until the next save.
    }
  }
  // Reached also when saving failed, since the merge itself is done by then.
  read.succeed();
}

QCoro::Task<PermissionLevel> fetchPermission(Project *projectArg, ModelContext &context, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  std::optional<PermissionLevel> answer;
  try {
    const BackendSession session = co_await client.session();
    const QString me = session.user.id.toString(QUuid::WithoutBraces).toLower();
    // Pulled first because the null-answer branch below reads the permission from the local
    // members.
    co_await pullMembers(project, context, true, true, client);
    if (!project || !project->isLive()) throw BackendError::cancelled();
    // The owner is settled locally, without the permission request. Both sides are compared in
    // lower case, since identifiers are also handled in upper case elsewhere.
    if (project->ownerID() && project->ownerID()->trimmed().toLower() == me) co_return PermissionLevel::canEdit;
    const QJsonValue value = co_await client.rpc(QStringLiteral("project_permission"),
                                                 SyncErrorText::params("pid", upperUuid(project->remoteID())));
    if (value.isString()) {
      answer = permissionLevelFromServerValue(value.toString());
    } else if (value.isNull() || value.isUndefined()) {
      // The backend named no level: the user's live local membership decides, and without one the
      // result stays viewOnly.
      answer = PermissionLevel::viewOnly;
      if (project && project->isLive()) {
        for (Membership *member : project->members()) {
          if (member->isLive() && member->userID().toLower() == me) {
            answer = member->permission();
            break;
          }
        }
      }
    } else {
      throw BackendError::decoding(QStringLiteral("expected a permission text or null"));
    }
  } catch (const std::exception &) {
    // Only noted here, because co_await is not allowed inside a handler. An empty answer sends
    // control to the local rule below; the cancellation thrown for a vanished project ends there
    // too, as viewOnly.
    answer.reset();
  }
  if (answer) co_return *answer;
  // Fallback: the local rule for the signed-in user.
  try {
    const BackendSession session = co_await client.session();
    if (!project || !project->isLive()) co_return PermissionLevel::viewOnly;
    co_return project->accessLevel(session.user.id.toString(QUuid::WithoutBraces).toUpper());
  } catch (const std::exception &) {
    co_return PermissionLevel::viewOnly;
  }
}

QCoro::Task<> addMember(Project *projectArg, QString account, std::optional<QString> roleLabel,
                        PermissionLevel permission, ModelContext &context, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  const QString trimmed = account.trimmed();
  if (trimmed.isEmpty()) co_return;
  co_await client.session();
  const auto profile = co_await findProfile(trimmed, client);
  if (!profile) throw MembershipSyncError(MembershipSyncError::Case::profileNotFound);
  if (!project || !project->isLive()) throw BackendError::cancelled();

  // The typed text serves as the name only if the profile has neither a usable nickname nor an
  // e-mail part.
  AddMemberParams params{upperUuid(project->remoteID()), upperUuid(profile->id),
                         memberDisplayName(profile, trimmed.toLower()), RoleTags::canonicalRoleKey(roleLabel),
                         serverValue(permission)};
  bool fallback = false;
  try {
    co_await client.rpc(QStringLiteral("add_project_member"), params.toJson());
  } catch (const std::exception &error) {
    // Any other error goes to the caller, and neither the table write nor the pull happens.
    if (!isMissingMemberFunction(error)) throw;
    fallback = true;
  }
  if (fallback) {
    const MembershipUpsertPayload payload{params.p_project_id, params.p_user_id, params.p_display_name,
                                          params.p_role_label, params.p_permission};
    TableQuery query = client.from(QStringLiteral("memberships"));
    // Keyed by project and user, so adding someone who is already a member addresses the existing
    // row instead of a second one.
    query.upsert(payload.toJson(), QStringLiteral("project_id,user_id"));
    co_await query.execute();
  }
  co_await pullAfterChange(project, context, client);
}

QCoro::Task<> updateMember(Membership *membership, std::optional<QString> roleLabel, PermissionLevel permission,
                           Project *project, ModelContext &context, BackendClient &client) {
  co_await client.session();
  // Copied out of the membership once, so the fallback sends the same values without reading the
  // object again.
  const UpdateMemberParams params{upperUuid(membership->remoteID()), RoleTags::canonicalRoleKey(roleLabel),
                                  serverValue(permission)};
  bool fallback = false;
  try {
    co_await client.rpc(QStringLiteral("update_project_member"), params.toJson());
  } catch (const std::exception &error) {
    if (!isMissingMemberFunction(error)) throw;
    fallback = true;
  }
  if (fallback) {
    const MembershipUpdatePayload payload{params.p_role_label, params.p_permission};
    TableQuery query = client.from(QStringLiteral("memberships"));
    query.update(payload.toJson()).eq(QStringLiteral("id"), params.p_membership_id);
    co_await query.execute();
  }
  co_await pullAfterChange(project, context, client);
}

QCoro::Task<> removeMember(Membership *membership, Project *project, ModelContext &context, BackendClient &client) {
  co_await client.session();
  const QString id = upperUuid(membership->remoteID());
  bool fallback = false;
  try {
    co_await client.rpc(QStringLiteral("remove_project_member"), SyncErrorText::params("p_membership_id", id));
  } catch (const std::exception &error) {
    if (!isMissingMemberFunction(error)) throw;
    fallback = true;
  }
  if (fallback) {
    TableQuery query = client.from(QStringLiteral("memberships"));
    query.remove().eq(QStringLiteral("id"), id);
    co_await query.execute();
  }
  // The local Membership is not deleted in this method: the pull does it, because the row is gone
  // from the answer. If that pull fails, the member stays in the local list until a later one
  // succeeds.
  co_await pullAfterChange(project, context, client);
}

}  // namespace MembershipSync
