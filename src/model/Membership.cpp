/*
 * Moves a membership between its object and its database row and keeps it in step with its
 * project's member list. ModelContext loads through readColumns and then attachLoadedParent, and
 * writes through bindColumns. On deletion it calls notifyParentList at once, but detachFromParent
 * only after the save has committed.
 */
#include "model/Membership.h"

#include "model/ModelColumns.h"
#include "model/Project.h"

using namespace ModelColumns;

Membership::Membership() : m_remoteID(QUuid::createUuid()) {}

Membership::Membership(const QUuid &remoteID, const QString &userID, const QString &displayName,
                       const std::optional<QString> &avatarPath, RoleTag role,
                       const std::optional<QString> &roleLabel, PermissionLevel permission,
                       const QDateTime &joinedAt)
    : Membership() {
  m_remoteID = remoteID;
  m_userID = userID;
  m_displayName = displayName;
  m_avatarPath = avatarPath;
  m_role = role;
  m_roleLabel = roleLabel;
  m_permission = permission;
  m_joinedAt = joinedAt;
}

Membership *Membership::createForLoading() { return new Membership(); }

void Membership::setProject(Project *project) {
  relink(this, m_project, project, &Project::m_members, projectField, Project::membersField);
}

std::optional<QString> Membership::roleDisplayName(const TextLookup &lookup) const {
  return RoleTags::displayLabel(m_roleLabel, m_role, lookup);
}

QString Membership::roleKey(const TextLookup &lookup) const {
  return RoleTags::canonicalRoleKey(m_roleLabel ? *m_roleLabel : RoleTags::rawValue(m_role), lookup);
}

// The order of these binds is the column order and has to match readColumns. An insert starts one
// past the parent's parameter; a partial update starts at 0 and goes through a position map.
void Membership::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_remoteID);
  st.bind(i++, m_userID);
  st.bind(i++, m_displayName);
  st.bind(i++, m_avatarPath);
  st.bind(i++, RoleTags::rawValue(m_role));
  st.bind(i++, m_roleLabel);
  st.bind(i++, rawValue(m_permission));
  bindDate(st, i++, m_joinedAt);
}

void Membership::readColumns(const SqliteStatement &st, int i) {
  m_remoteID = uuid(st, i++);
  m_userID = st.text(i++);
  m_displayName = st.text(i++);
  m_avatarPath = st.optionalText(i++);
  m_role = RoleTags::fromRaw(st.text(i++)).value_or(RoleTag::other);
  m_roleLabel = st.optionalText(i++);
  // An unknown number falls back to viewOnly, as an unknown role text above falls back to other,
  // so the row still loads.
  m_permission = permissionLevelFromRaw(st.int64(i++)).value_or(PermissionLevel::viewOnly);
  m_joinedAt = date(st, i++);
}

ModelObject *Membership::parentObject() const { return m_project; }

void Membership::attachLoadedParent(ModelObject *parent) {
  // The cast is unchecked: parent must be a non-null Project. No didChangeList follows, as loading
  // is not a change.
  m_project = static_cast<Project *>(parent);
  m_project->m_members.items.append(this);
  m_project->m_members.present = true;
}

void Membership::detachFromParent() {
  // Reports only if the object was in the list; m_project stays set afterwards.
  if (m_project && m_project->m_members.items.removeOne(this)) m_project->didChangeList(Project::membersField);
}

// ModelContext::checkConsistency reports 0 or 2 and above as a problem; -1 means there is no list
// to stand in.
qsizetype Membership::countInParentList() const { return m_project ? m_project->m_members.items.count(const_cast<Membership *>(this)) : -1; }

void Membership::notifyParentList() {
  if (m_project) m_project->didChangeList(Project::membersField);
}
