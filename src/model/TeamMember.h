/*
 * Describes one person in a team: identity, contact details, two separate kinds of role, and a
 * pointer to the team. The values are set through assign, as in Team, but the team goes through
 * setTeam because the team's own list has to change too. The overrides at the end of the protected
 * part give the shared model code access to the parent and its list.
 */
#pragma once

#include "model/ModelObject.h"
#include "model/ModelText.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class Team;

// One entry of a team's member directory.
class TeamMember final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::teamMember;
  // The values up to joinedAtField stand in the order in which bindColumns writes the columns;
  // teamField is the link and is not written there.
  enum Field : int {
    remoteIDField,
    userIDField,
    displayNameField,
    emailField,
    maskedPhoneField,
    avatarPathField,
    roleLabelField,
    teamRoleRawValueField,
    joinedAtField,
    teamField,
  };

  TeamMember(const QUuid &remoteID, const QString &userID, const QString &displayName,
             const std::optional<QString> &email, const std::optional<QString> &maskedPhone,
             const std::optional<QString> &avatarPath, const std::optional<QString> &roleLabel,
             const QString &teamRoleRawValue, const QDateTime &joinedAt);
  // For the loading path: the object starts with a random remote ID and no team, then readColumns
  // fills it and attachLoadedParent links it.
  static TeamMember *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid remoteID() const { return m_remoteID; }
  void setRemoteID(const QUuid &v) { assign(m_remoteID, v, remoteIDField); }
  QString userID() const { return m_userID; }
  void setUserID(const QString &v) { assign(m_userID, v, userIDField); }
  QString displayName() const { return m_displayName; }
  void setDisplayName(const QString &v) { assign(m_displayName, v, displayNameField); }
  std::optional<QString> email() const { return m_email; }
  void setEmail(const std::optional<QString> &v) { assign(m_email, v, emailField); }
  std::optional<QString> maskedPhone() const { return m_maskedPhone; }
  void setMaskedPhone(const std::optional<QString> &v) { assign(m_maskedPhone, v, maskedPhoneField); }
  std::optional<QString> avatarPath() const { return m_avatarPath; }
  void setAvatarPath(const std::optional<QString> &v) { assign(m_avatarPath, v, avatarPathField); }
  // The crew role as a label, independent of the team role below. roleDisplayName turns it into
  // display text.
  std::optional<QString> roleLabel() const { return m_roleLabel; }
  void setRoleLabel(const std::optional<QString> &v) { assign(m_roleLabel, v, roleLabelField); }
  // The account's role in the team as raw text, stored as given, so an unknown value is not lost.
  QString teamRoleRawValue() const { return m_teamRoleRawValue; }
  void setTeamRoleRawValue(const QString &v) { assign(m_teamRoleRawValue, v, teamRoleRawValueField); }
  QDateTime joinedAt() const { return m_joinedAt; }
  void setJoinedAt(const QDateTime &v) { assign(m_joinedAt, v, joinedAtField); }

  Team *team() const { return m_team; }
  // Use this to move a member; setting m_team alone would leave the old team's list holding it.
  void setTeam(Team *team);

  // The member's crew role for display; nothing without one.
  std::optional<QString> roleDisplayName(const TextLookup &lookup = appLanguageText) const;
  // The trimmed e-mail, else the trimmed masked phone, else nothing.
  std::optional<QString> contactText() const;

protected:
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  TeamMember();
  QUuid m_remoteID;
  QString m_userID;
  QString m_displayName;
  std::optional<QString> m_email;
  std::optional<QString> m_maskedPhone;
  std::optional<QString> m_avatarPath;
  std::optional<QString> m_roleLabel;
  QString m_teamRoleRawValue = QStringLiteral("member");
  QDateTime m_joinedAt;
  // Null until setTeam or attachLoadedParent runs, so the functions that use the parent check it
  // or, like parentObject, may return null.
  Team *m_team = nullptr;
};
