/*
 * Moves a team between memory and its store row, and hands its members to the shared model code.
 * bindColumns and readColumns walk the same columns in the same order, so a row written by one
 * reads back through the other. Member access comes in two kinds: members() makes sure the list is
 * loaded, while listedChildren reports just what is already in memory.
 */
#include "model/Team.h"

#include "model/ModelColumns.h"
#include "model/TeamMember.h"

using namespace ModelColumns;

Team::Team() : m_remoteID(QUuid::createUuid()) {}

Team::Team(const QUuid &remoteID, const QString &name, const std::optional<QString> &ownerID,
           PermissionLevel defaultPermission, const QString &myRoleRawValue, const QDateTime &createdAt,
           const std::optional<QString> &avatarPath)
    : Team() {
  m_remoteID = remoteID;
  m_name = name;
  m_ownerID = ownerID;
  m_defaultPermission = defaultPermission;
  m_myRoleRawValue = myRoleRawValue;
  m_createdAt = createdAt;
  m_avatarPath = avatarPath;
}

Team *Team::createForLoading() { return new Team(); }

QList<TeamMember *> Team::members() const {
  ensureLoaded(m_members, EntityKind::teamMember);
  return m_members.items;
}

void Team::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_remoteID);
  st.bind(i++, m_name);
  st.bind(i++, m_ownerID);
  st.bind(i++, rawValue(m_defaultPermission));
  st.bind(i++, m_myRoleRawValue);
  bindDate(st, i++, m_createdAt);
  st.bind(i++, m_avatarPath);
}

// Must keep the column order of bindColumns. A stored permission that matches no level reads as
// viewOnly instead of failing the row.
void Team::readColumns(const SqliteStatement &st, int i) {
  m_remoteID = uuid(st, i++);
  m_name = st.text(i++);
  m_ownerID = st.optionalText(i++);
  m_defaultPermission = permissionLevelFromRaw(st.int64(i++)).value_or(PermissionLevel::viewOnly);
  m_myRoleRawValue = st.text(i++);
  m_createdAt = date(st, i++);
  m_avatarPath = st.optionalText(i++);
}

void Team::ownedObjects(QList<ModelObject *> &out) const {
  for (TeamMember *m : members()) out.append(m);
}

void Team::markChildrenLoaded(EntityKind kind) {
  if (kind == EntityKind::teamMember) m_members.loaded = true;
}

// Reads the list directly, not through members(), so it triggers no load.
void Team::listedChildren(QList<ModelObject *> &out) const {
  for (auto *o : m_members.items) out.append(o);
}
