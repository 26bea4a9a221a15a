/*
 * Declares the membership object that ModelContext loads, edits and saves. The plain setters hand
 * assign the member, the new value and the Field number that names the change; the project link
 * has its own setter because the project's member list is involved as well. The protected
 * overrides are the hooks through which ModelContext reads, writes and deletes the object.
 */
#pragma once

#include "model/ModelObject.h"
#include "model/PermissionLevel.h"
#include "model/RoleTag.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class Project;

// One person's membership of a project (the local copy of a "memberships" row).
class Membership final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::membership;
  // The values up to joinedAtField stand in the order in which bindColumns and readColumns walk
  // the columns. projectField comes last because the parent's column is bound apart from that run.
  enum Field : int {
    remoteIDField,
    userIDField,
    displayNameField,
    avatarPathField,
    roleField,
    roleLabelField,
    permissionField,
    joinedAtField,
    projectField,
  };

  Membership(const QUuid &remoteID, const QString &userID, const QString &displayName,
             const std::optional<QString> &avatarPath, RoleTag role, const std::optional<QString> &roleLabel,
             PermissionLevel permission, const QDateTime &joinedAt);
  // Gives an object with a random remoteID and default fields, for readColumns to fill. The caller
  // owns it until the context registers it and becomes its QObject parent.
  static Membership *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid remoteID() const { return m_remoteID; }
  void setRemoteID(const QUuid &v) { assign(m_remoteID, v, remoteIDField); }
  // Canonical upper-case UUID text; compare lower-cased.
  QString userID() const { return m_userID; }
  void setUserID(const QString &v) { assign(m_userID, v, userIDField); }
  QString displayName() const { return m_displayName; }
  void setDisplayName(const QString &v) { assign(m_displayName, v, displayNameField); }
  std::optional<QString> avatarPath() const { return m_avatarPath; }
  void setAvatarPath(const std::optional<QString> &v) { assign(m_avatarPath, v, avatarPathField); }
  RoleTag role() const { return m_role; }
  void setRole(RoleTag v) { assign(m_role, v, roleField); }
  // A canonical role key (RoleTags::canonicalRoleKey).
  std::optional<QString> roleLabel() const { return m_roleLabel; }
  void setRoleLabel(const std::optional<QString> &v) { assign(m_roleLabel, v, roleLabelField); }
  PermissionLevel permission() const { return m_permission; }
  void setPermission(PermissionLevel v) { assign(m_permission, v, permissionField); }
  QDateTime joinedAt() const { return m_joinedAt; }
  void setJoinedAt(const QDateTime &v) { assign(m_joinedAt, v, joinedAtField); }

  Project *project() const { return m_project; }
  // Hands over both ends of the link, this object's pointer and the project's list of members.
  void setProject(Project *project);

  // The role to show beside the member; nothing for a member without one.
  std::optional<QString> roleDisplayName(const TextLookup &lookup = appLanguageText) const;
  // The key sent back as the member's role label: of roleLabel when present (even empty), else of
  // the role's raw value.
  QString roleKey(const TextLookup &lookup = appLanguageText) const;

protected:
  void bindColumns(SqliteStatement &st, int first) const override;
  // `first` is the column of remoteID: ModelContext passes 2, after the row id and the parent's
  // row.
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  // Private, so other code makes a membership either with all its values or through
  // createForLoading.
  Membership();
  QUuid m_remoteID;
  QString m_userID;
  QString m_displayName;
  std::optional<QString> m_avatarPath;
  RoleTag m_role = RoleTag::other;
  std::optional<QString> m_roleLabel;
  PermissionLevel m_permission = PermissionLevel::viewOnly;
  // An invalid date is stored as NULL and comes back invalid.
  QDateTime m_joinedAt;
  // May be null: the parent column is then bound as NULL, and detachFromParent and
  // notifyParentList do nothing.
  Project *m_project = nullptr;
};
