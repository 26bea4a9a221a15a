/*
 * Holds a project's own values and its lists of scripts, shots, members and shoot days, which are
 * loaded when first asked for. From these it derives ordered lists, progress counts and what a
 * user may do. bindColumns() and readColumns() carry the values to and from a database row. Local
 * edits are noted per field, and the pending flag is kept in step with those notes.
 */
#include "model/Project.h"

#include "model/Membership.h"
#include "model/ModelColumns.h"
#include "model/ModelContext.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/Team.h"
#include "platform/Clock.h"

#include <algorithm>

using namespace ModelColumns;

// Each object starts with a fresh random id; for one made for loading, readColumns() replaces it
// with the stored id.
Project::Project() : m_remoteID(QUuid::createUuid()) {}

// Assigns the members directly instead of noting edits, since noteLocalEdit() needs a context for
// its clock and a project under construction has none. The new project is flagged pending with no
// single field marked.
Project::Project(const QString &name, ProjectType type, ProjectOrientation orientation, const QString &client,
                 const std::optional<QDateTime> &shootingDate, const QDateTime &createdAt)
    : Project() {
  m_name = name;
  m_type = type;
  m_orientationRawValue = rawValue(orientation);
  m_client = client;
  m_shootingDate = shootingDate;
  m_createdAt = createdAt;
  m_updatedAt = createdAt;
  m_needsSync = true;
}

Project *Project::createForLoading() { return new Project(); }

void Project::setVisibilityLocalEditAt(const std::optional<QDateTime> &v) {
  // Setting an equal value returns early, so it does not count as a change.
  if (m_visibilityLocalEditAt == v) return;
  m_visibilityLocalEditAt = v;
  didChangeList(visibilityLocalEditAtField);
}

void Project::setTeamLocalEditAt(const std::optional<QDateTime> &v) {
  if (m_teamLocalEditAt == v) return;
  m_teamLocalEditAt = v;
  didChangeList(teamLocalEditAtField);
}

bool Project::hasScriptList() const {
  ensureLoaded(m_scripts, EntityKind::projectScript);
  return m_scripts.present;
}

// The list is returned by value, so a caller can go on iterating over its copy while the project's
// own list changes.
QList<ProjectScript *> Project::scripts() const {
  ensureLoaded(m_scripts, EntityKind::projectScript);
  return m_scripts.items;
}

QList<Shot *> Project::shots() const {
  ensureLoaded(m_shots, EntityKind::shot);
  return m_shots.items;
}

QList<Membership *> Project::members() const {
  ensureLoaded(m_members, EntityKind::membership);
  return m_members.items;
}

QList<ShootDay *> Project::shootDays() const {
  ensureLoaded(m_shootDays, EntityKind::shootDay);
  return m_shootDays.items;
}

// Letter case is ignored, and any text other than "private" counts as not private.
bool Project::isPrivate() const { return m_visibilityRawValue.toLower() == QLatin1String("private"); }

// An id made only of spaces and tabs counts as no team.
bool Project::hasTeam() const { return m_teamID && !ModelText::trimmedBlanks(*m_teamID).isEmpty(); }

QList<Shot *> Project::liveShots() const {
  QList<Shot *> live;
  const QList<Shot *> all = shots();
  live.reserve(all.size());
  for (Shot *s : all)
    if (s->isLive()) live.append(s);
  return live;
}

QList<Shot *> Project::orderedShots() const {
  const QList<Shot *> live = liveShots();
  // Each order is read once, before sorting. The sort is stable, so equal orders keep their list
  // sequence: shots a, b, c with orders 2, 1, 1 come out as b, c, a.
  std::vector<std::pair<qint64, Shot *>> pairs;
  pairs.reserve(live.size());
  for (Shot *s : live) pairs.emplace_back(s->order(), s);
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  QList<Shot *> ordered;
  ordered.reserve(live.size());
  for (const auto &p : pairs) ordered.append(p.second);
  return ordered;
}

QList<ProjectScript *> Project::orderedScripts() const {
  QList<ProjectScript *> kept;
  for (ProjectScript *s : scripts())
    if (s->isLive() && !s->deletedAt()) kept.append(s);
  // The id text is built once per script rather than in each comparison. It breaks ties in
  // sortOrder, so the result does not depend on the sequence in which scripts were loaded.
  std::vector<std::pair<QString, ProjectScript *>> keyed;
  keyed.reserve(kept.size());
  for (ProjectScript *s : kept) keyed.emplace_back(ModelText::uuidText(s->id()), s);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
    if (a.second->sortOrder() != b.second->sortOrder()) return a.second->sortOrder() < b.second->sortOrder();
    return a.first < b.first;  // by UTF-16 code unit, the same as by character code for these texts
  });
  QList<ProjectScript *> ordered;
  for (const auto &k : keyed) ordered.append(k.second);
  return ordered;
}

Project::ProgressCounts Project::progressCounts() const {
  QList<ShotStatus> statuses;
  for (Shot *s : liveShots()) statuses.append(s->status());
  return progressTally(statuses);
}

// Cancelled shots stay in the total: five statuses with two shot and one cancelled give total 5,
// done 2, cancelled 1.
Project::ProgressCounts Project::progressTally(const QList<ShotStatus> &statuses) {
  ProgressCounts counts;
  counts.total = statuses.size();
  counts.done = std::count(statuses.begin(), statuses.end(), ShotStatus::shot);
  counts.cancelled = std::count(statuses.begin(), statuses.end(), ShotStatus::cancelled);
  return counts;
}

namespace {

// A missing id and a blank one both become empty text, which the checks below read as "no user" or
// "no owner".
QString normalizedUserID(const std::optional<QString> &id) { return id ? id->trimmed().toLower() : QString(); }

}  // namespace

// The first rule that applies decides: no user, no owner or the owner gives canEdit, then the
// first matching membership gives its own level, and everyone else gets viewOnly. Teams are not
// considered here; effectiveAccessLevel() does that.
PermissionLevel Project::accessLevel(const std::optional<QString> &userID) const {
  const QString user = normalizedUserID(userID);
  if (user.isEmpty()) return PermissionLevel::canEdit;
  const QString owner = normalizedUserID(m_ownerID);
  if (owner.isEmpty() || owner == user) return PermissionLevel::canEdit;
  for (Membership *m : members())
    if (m->userID().toLower() == user) return m->permission();
  return PermissionLevel::viewOnly;
}

bool Project::isOwned(const std::optional<QString> &userID) const {
  const QString owner = normalizedUserID(m_ownerID);
  // The owner is checked first, so a project without one counts as owned by every user, signed in
  // or not.
  if (owner.isEmpty()) return true;
  const QString user = normalizedUserID(userID);
  if (user.isEmpty()) return true;
  return owner == user;
}

PermissionLevel Project::effectiveAccessLevel(const std::optional<QString> &userID, const QList<Team *> &teams) const {
  const QString user = normalizedUserID(userID);
  if (user.isEmpty() || isOwned(user)) return PermissionLevel::canEdit;
  // A membership wins over the team even when it grants less: a viewOnly member of a team whose
  // default is canEdit gets viewOnly.
  for (Membership *m : members())
    if (m->userID().toLower() == user) return m->permission();
  // The team default applies only to a project that is not private, and only if its team is among
  // those passed in; otherwise the answer is viewOnly.
  if (isPrivate() || !m_teamID) return PermissionLevel::viewOnly;
  for (Team *team : teams)
    if (ModelText::uuidText(team->remoteID()).compare(*m_teamID, Qt::CaseInsensitive) == 0)
      return team->defaultPermission();
  return PermissionLevel::viewOnly;
}

std::optional<QList<ProjectCustomColumn>> Project::readableCustomColumns() const {
  return ProjectCustomColumn::tryDecodeList(m_customColumnsJSON);
}

QList<ProjectCustomColumn> Project::customColumns() const {
  return ProjectCustomColumn::decodeList(m_customColumnsJSON);
}

void Project::setCustomColumns(const QList<ProjectCustomColumn> &columns) {
  setCustomColumnsJSON(ProjectCustomColumn::encodeList(columns));
}

QList<ProjectCustomColumn> Project::activeCustomColumns() const {
  QList<ProjectCustomColumn> active;
  for (const ProjectCustomColumn &c : customColumns())
    if (!c.isDeleted()) active.append(c);
  return active;
}

// Binds 18 values in consecutive places from i. readColumns() takes them in the same sequence, and
// the statements' column lists must agree: a column added or moved on one side only would shift
// every value after it.
void Project::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_remoteID);
  st.bind(i++, m_ownerID);
  st.bind(i++, m_name);
  st.bind(i++, rawValue(m_type));
  st.bind(i++, m_orientationRawValue);
  st.bind(i++, m_client);
  bindDate(st, i++, m_shootingDate);
  bindDate(st, i++, m_createdAt);
  bindDate(st, i++, m_updatedAt);
  // Stored pending while fields wait, as it reads back (the store keeps no unflagged unsynced row).
  st.bind(i++, m_needsSync || !m_unsyncedFields.isEmpty());
  st.bind(i++, m_scriptContent);
  bindDate(st, i++, m_scriptUpdatedAt);
  bindUuid(st, i++, m_pendingScriptRevision);
  bindUuid(st, i++, m_pendingScriptOwnerID);
  st.bind(i++, m_teamID);
  st.bind(i++, m_visibilityRawValue);
  st.bind(i++, m_customColumnsJSON);
  st.bind(i++, storedForm(m_unsyncedFields));
}

void Project::readColumns(const SqliteStatement &st, int i) {
  m_remoteID = uuid(st, i++);
  m_ownerID = st.optionalText(i++);
  m_name = st.text(i++);
  // An unknown type is read as ad, and the next save of the row stores ad. The orientation is kept
  // as raw text, so an unknown one survives reading and saving.
  m_type = projectTypeFromRaw(st.text(i++)).value_or(ProjectType::ad);
  m_orientationRawValue = st.text(i++);
  m_client = st.text(i++);
  m_shootingDate = optionalDate(st, i++);
  m_createdAt = date(st, i++);
  m_updatedAt = date(st, i++);
  m_needsSync = st.int64(i++) != 0;
  m_scriptContent = st.text(i++);
  m_scriptUpdatedAt = optionalDate(st, i++);
  m_pendingScriptRevision = optionalUuid(st, i++);
  m_pendingScriptOwnerID = optionalUuid(st, i++);
  m_teamID = st.optionalText(i++);
  m_visibilityRawValue = st.text(i++);
  m_customColumnsJSON = st.text(i++);
  // A pending row with NULL here does not say which fields wait, so the whole record is marked, as
  // of its last update. This relies on m_updatedAt and m_needsSync having been read above.
  if (st.isNull(i) && m_needsSync)
    m_unsyncedFields.mark(QLatin1String(UnsyncedFields::kWholeRecordLocalTime), m_updatedAt);
  else m_unsyncedFields = UnsyncedFields::decode(st.text(i));
  // Waiting fields imply the flag, even if the row was stored without it.
  if (!m_unsyncedFields.isEmpty()) m_needsSync = true;
  ++i;
}

// Gives the names under which edits are marked. A field without a name yields empty text, and
// noteLocalEdit() then ignores it, so a new field whose edits should be tracked needs a case here.
QString Project::syncFieldName(int field) {
  switch (field) {
    case nameField: return QStringLiteral("name");
    case typeField: return QStringLiteral("type");
    case orientationRawValueField: return QStringLiteral("orientation");
    case clientField: return QStringLiteral("client");
    case shootingDateField: return QStringLiteral("shooting_date");
    default: return {};
  }
}

bool Project::keepsLocal(const QString &name) const {
  // With only "name" marked on a pending project, this is true for "name" and false for "client";
  // a whole-record mark makes it true for both. Without the pending flag it is false whatever is
  // marked.
  return m_needsSync && (m_unsyncedFields.contains(name) || m_unsyncedFields.isWholeRecord());
}

void Project::noteLocalEdit(int field) {
  const QString name = syncFieldName(field);
  if (name.isEmpty()) return;
  // Needs a context, whose edit clock dates the mark. A first edit of the client marks "client"
  // and raises the pending flag; a further edit marks again but leaves the flag alone.
  m_unsyncedFields.mark(name, context()->editClock().now());
  didChangeQuietly(unsyncedFieldsField);
  // A record with unsynced fields is pending: the flag follows from the fields.
  if (!m_needsSync) {
    m_needsSync = true;
    didChangeQuietly(needsSyncField);
  }
}

// Goes through the accessors, so lists not yet loaded are fetched first and the result covers all
// four kinds of children.
void Project::ownedObjects(QList<ModelObject *> &out) const {
  for (ProjectScript *s : scripts()) out.append(s);
  for (Shot *s : shots()) out.append(s);
  for (Membership *m : members()) out.append(m);
  for (ShootDay *d : shootDays()) out.append(d);
}

void Project::markChildrenLoaded(EntityKind kind) {
  // Handles the same four kinds that the accessors pass to ensureLoaded(). Only the flag is set,
  // no items are added, and other kinds are ignored.
  switch (kind) {
    case EntityKind::projectScript: m_scripts.loaded = true; break;
    case EntityKind::shot: m_shots.loaded = true; break;
    case EntityKind::membership: m_members.loaded = true; break;
    case EntityKind::shootDay: m_shootDays.loaded = true; break;
    default: break;
  }
}

// Reads the lists directly and triggers no loading, unlike ownedObjects(): children not yet
// fetched are absent from the result.
void Project::listedChildren(QList<ModelObject *> &out) const {
  for (auto *o : m_scripts.items) out.append(o);
  for (auto *o : m_shots.items) out.append(o);
  for (auto *o : m_members.items) out.append(o);
  for (auto *o : m_shootDays.items) out.append(o);
}
