#pragma once

#include "model/PermissionLevel.h"
#include "sync/MemberLookup.h"
#include "sync/ReadLedger.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class Membership;
class ModelContext;
class Project;

// Members of one project: the local Membership models follow the "memberships" table; members
// are added, changed and removed through the member procedures, or the table directly when the
// backend lacks them. Stateless; main thread only.
namespace MembershipSync {

// Parameters of "add_project_member".
struct AddMemberParams {
  QString p_project_id;
  QString p_user_id;
  std::optional<QString> p_display_name;
  QString p_role_label;
  QString p_permission;
  QJsonObject toJson() const;
};

// The same values as an upsert record of "memberships".
struct MembershipUpsertPayload {
  QString project_id;
  QString user_id;
  std::optional<QString> display_name;
  QString role_label;
  QString permission;
  QJsonObject toJson() const;
};

// Parameters of "update_project_member" and the matching table update.
struct UpdateMemberParams {
  QString p_membership_id;
  QString p_role_label;
  QString p_permission;
  QJsonObject toJson() const;
};
struct MembershipUpdatePayload {
  QString role_label;
  QString permission;
  QJsonObject toJson() const;
};

// Pulls the project's membership rows and their profiles and merges them into the project's
// members. Never throws; a failure is written to the console and, with `report`, to SyncStatus.
QCoro::Task<> pullMembers(Project *project, ModelContext &context, bool report, bool save,
                          BackendClient &client = backendClient());
// The member pulls by project remoteID.
ReadLedger &memberReads();

// The signed-in user's level on the project; never fails (viewOnly without a session).
QCoro::Task<PermissionLevel> fetchPermission(Project *project, ModelContext &context,
                                             BackendClient &client = backendClient());

// Adds the account found by e-mail or nickname. Blank text does nothing.
QCoro::Task<> addMember(Project *project, QString account, std::optional<QString> roleLabel,
                        PermissionLevel permission, ModelContext &context, BackendClient &client = backendClient());
QCoro::Task<> updateMember(Membership *membership, std::optional<QString> roleLabel, PermissionLevel permission,
                           Project *project, ModelContext &context, BackendClient &client = backendClient());
QCoro::Task<> removeMember(Membership *membership, Project *project, ModelContext &context,
                           BackendClient &client = backendClient());

// The name a member is shown under: the profile's nickname, its e-mail's local part, the fallback,
// else "用户". A name equal to "成员" counts as none.
QString memberDisplayName(const std::optional<ProfileLookupRow> &profile, const std::optional<QString> &fallback);

// The profile of one user, or none.
QCoro::Task<std::optional<ProfileLookupRow>> fetchProfile(QUuid userID, BackendClient &client = backendClient());

// True when the error says that the backend lacks a member procedure.
bool isMissingMemberFunction(const std::exception &error);

}  // namespace MembershipSync
