/*
 * Stores a member's columns and keeps the two ends of the team link in step: the member's m_team
 * pointer and the team's list. setTeam changes the link on an edit, while attachLoadedParent joins
 * an object to its team without a change notice. The parent functions at the end let the shared
 * model code work on the list without knowing the Team type.
 */
#include "model/TeamMember.h"

#include "model/ModelColumns.h"
#include "model/RoleTag.h"
#include "model/Team.h"

using namespace ModelColumns;

TeamMember::TeamMember() : m_remoteID(QUuid::createUuid()) {}

TeamMember::TeamMember(const QUuid &remoteID, const QString &userID, const QString &displayName,
                       const std::optional<QString> &email, const std::optional<QString> &maskedPhone,
                       const std::optional<QString> &avatarPath, const std::optional<QString> &roleLabel,
                       const QString &teamRoleRawValue, const QDateTime &joinedAt)
    : TeamMember() {
  m_remoteID = remoteID;
  m_userID = userID;
  m_displayName = displayName;
  m_email = email;
  m_maskedPhone = maskedPhone;
  m_avatarPath = avatarPath;
  m_roleLabel = roleLabel;
  m_teamRoleRawValue = teamRoleRawValue;
  m_joinedAt = joinedAt;
}

TeamMember *TeamMember::createForLoading() { return new TeamMember(); }

// relink receives both ends, the pointer and the list, each with its field, so neither is updated
// alone.
void TeamMember::setTeam(Team *team) { relink(this, m_team, team, &Team::m_members, teamField, Team::membersField); }

std::optional<QString> TeamMember::roleDisplayName(const TextLookup &lookup) const {
  return RoleTags::displayLabel(m_roleLabel, RoleTags::fromLabelOrRaw(m_roleLabel, lookup), lookup);
}

std::optional<QString> TeamMember::contactText() const {
  // The order sets the preference. A blank e-mail counts as missing: "  " with the phone " 12**89
  // " gives "12**89".
  for (const auto &candidate : {m_email, m_maskedPhone}) {
    if (!candidate) continue;
    const QString trimmed = candidate->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return std::nullopt;
}

void TeamMember::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_remoteID);
  st.bind(i++, m_userID);
  st.bind(i++, m_displayName);
  st.bind(i++, m_email);
  st.bind(i++, m_maskedPhone);
  st.bind(i++, m_avatarPath);
  st.bind(i++, m_roleLabel);
  st.bind(i++, m_teamRoleRawValue);
  bindDate(st, i++, m_joinedAt);
}

void TeamMember::readColumns(const SqliteStatement &st, int i) {
  m_remoteID = uuid(st, i++);
  m_userID = st.text(i++);
  m_displayName = st.text(i++);
  m_email = st.optionalText(i++);
  m_maskedPhone = st.optionalText(i++);
  m_avatarPath = st.optionalText(i++);
  m_roleLabel = st.optionalText(i++);
  m_teamRoleRawValue = st.text(i++);
  m_joinedAt = date(st, i++);
}

ModelObject *TeamMember::parentObject() const { return m_team; }

void TeamMember::attachLoadedParent(ModelObject *parent) {
  // The cast is unchecked, so the caller must pass a non-null Team.
  m_team = static_cast<Team *>(parent);
  m_team->m_members.items.append(this);
  m_team->m_members.present = true;
}

void TeamMember::detachFromParent() {
  // Notice is given only if the member was really in the list; m_team itself stays set.
  if (m_team && m_team->m_members.items.removeOne(this)) m_team->didChangeList(Team::membersField);
}

// -1 means no team, which differs from 0, a team whose list lacks this member. The const_cast is
// needed just to match the list's element type; count compares pointers and changes nothing.
qsizetype TeamMember::countInParentList() const { return m_team ? m_team->m_members.items.count(const_cast<TeamMember *>(this)) : -1; }

void TeamMember::notifyParentList() {
  if (m_team) m_team->didChangeList(Team::membersField);
}
