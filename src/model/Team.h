/*
 * Holds a team's stored values and the lazily filled list of its members. Setters go through
 * assign with the matching Field value, so a change is tied to the field it touched. The member
 * list has no setter here: TeamMember edits it as a friend when a member is linked, attached or
 * detached, and members() returns it after making sure it is loaded.
 */
#pragma once

#include "model/ModelObject.h"
#include "model/PermissionLevel.h"
#include "model/TeamRole.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class TeamMember;

// A team the signed-in user belongs to, with the user's own role and the team's member directory
// (deleted with the team). createdAt is when this device first stored the team; views list teams
// oldest first.
class Team final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::team;
  // The last value, membersField, names the list and not a stored column; TeamMember passes it
  // when that list changes.
  enum Field : int {
    remoteIDField,
    nameField,
    ownerIDField,
    defaultPermissionField,
    myRoleRawValueField,
    createdAtField,
    avatarPathField,
    membersField,
  };

  Team(const QUuid &remoteID, const QString &name, const std::optional<QString> &ownerID,
       PermissionLevel defaultPermission, const QString &myRoleRawValue, const QDateTime &createdAt,
       const std::optional<QString> &avatarPath);
  // Gives an object with a random remote ID and default values; readColumns then overwrites every
  // stored one.
  static Team *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid remoteID() const { return m_remoteID; }
  void setRemoteID(const QUuid &v) { assign(m_remoteID, v, remoteIDField); }
  QString name() const { return m_name; }
  void setName(const QString &v) { assign(m_name, v, nameField); }
  std::optional<QString> ownerID() const { return m_ownerID; }
  void setOwnerID(const std::optional<QString> &v) { assign(m_ownerID, v, ownerIDField); }
  PermissionLevel defaultPermission() const { return m_defaultPermission; }
  void setDefaultPermission(PermissionLevel v) { assign(m_defaultPermission, v, defaultPermissionField); }
  // The role is kept as text, so one this code does not know survives a load and a save unchanged;
  // myRole() does the mapping.
  QString myRoleRawValue() const { return m_myRoleRawValue; }
  void setMyRoleRawValue(const QString &v) { assign(m_myRoleRawValue, v, myRoleRawValueField); }
  // The signed-in user's role; an unknown stored text counts as member.
  TeamRole myRole() const { return teamRoleOrMember(m_myRoleRawValue); }
  QDateTime createdAt() const { return m_createdAt; }
  void setCreatedAt(const QDateTime &v) { assign(m_createdAt, v, createdAtField); }
  std::optional<QString> avatarPath() const { return m_avatarPath; }
  void setAvatarPath(const std::optional<QString> &v) { assign(m_avatarPath, v, avatarPathField); }

  QList<TeamMember *> members() const;

protected:
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  void ownedObjects(QList<ModelObject *> &out) const override;
  void markChildrenLoaded(EntityKind kind) override;
  void listedChildren(QList<ModelObject *> &out) const override;

private:
  // Lets TeamMember reach m_members, so both ends of the link are changed in one place.
  friend class TeamMember;
  Team();
  QUuid m_remoteID;
  QString m_name;
  std::optional<QString> m_ownerID;
  PermissionLevel m_defaultPermission = PermissionLevel::viewOnly;
  QString m_myRoleRawValue = QStringLiteral("member");
  QDateTime m_createdAt;
  std::optional<QString> m_avatarPath;
  // Mutable because the const members() may have to fill it on first use.
  mutable ToMany<TeamMember> m_members;
};
