#include "model/Shot.h"

#include "model/ModelColumns.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShotFieldOptions.h"
#include "model/ShotTagRules.h"
#include "model/ShotTake.h"
#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ModelColumns;

// For loading: every field is read from the row, so no identifier is drawn.
Shot::Shot() = default;

Shot::Shot(qint64 order, const QString &shotNumber, const QString &size, const QString &movement,
           const std::optional<QString> &focalLength, const std::optional<QString> &shootingTime,
           const std::optional<QString> &shootingScene, const QString &content,
           const std::optional<QString> &dialogue, const std::optional<double> &durationSec,
           const std::optional<QString> &note, const std::optional<QString> &takeNote, const QStringList &tags,
           ShotStatus status, const std::optional<QString> &statusUpdatedBy, const QDateTime &updatedAt,
           bool needsSync)
    : m_remoteID(QUuid::createUuid()) {
  m_order = order;
  m_shotNumber = shotNumber;
  m_size = size;
  m_movement = movement;
  m_focalLength = focalLength;
  m_shootingTime = shootingTime;
  m_shootingScene = shootingScene;
  m_content = content;
  m_dialogue = dialogue;
  m_durationSec = durationSec;
  m_note = note;
  m_takeNote = takeNote;
  m_tags = ShotTagRules::normalizedTags(tags);
  m_status = status;
  m_statusUpdatedBy = statusUpdatedBy;
  m_updatedAt = updatedAt;
  m_needsSync = needsSync;
  if (needsSync) m_unsyncedFields.mark(QLatin1String(UnsyncedFields::kWholeRecord), updatedAt);
}

Shot *Shot::createForLoading() { return new Shot(); }

void Shot::setProject(Project *project) {
  relink(this, m_project, project, &Project::m_shots, projectField, Project::shotsField);
}

QList<ShotTake *> Shot::takes() const {
  ensureLoaded(m_takes, EntityKind::shotTake);
  return m_takes.items;
}

void Shot::markPendingStatusChange(const std::optional<QString> &userID) {
  setUpdatedAt(QDateTime::currentDateTimeUtc());
  setPendingStatusValue(rawValue(m_status));
  setPendingStatusToken(QUuid::createUuid());
  setPendingStatusOwnerID(userID ? std::optional<QString>(userID->toLower()) : std::nullopt);
  if (userID) setStatusUpdatedBy(*userID);
}

void Shot::clearPendingStatus(const QUuid &token) {
  if (!m_pendingStatusToken || *m_pendingStatusToken != token) return;
  setPendingStatusValue(std::nullopt);
  setPendingStatusToken(std::nullopt);
  setPendingStatusOwnerID(std::nullopt);
}

QStringList Shot::allRefImagePaths() const {
  if (!m_refImagePaths.isEmpty()) return m_refImagePaths;
  if (m_refImagePath) return {*m_refImagePath};
  return {};
}

void Shot::setAllRefImagePaths(const QStringList &paths) {
  setRefImagePaths(paths);
  setRefImagePath(paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first()));
}

std::optional<QString> Shot::primaryRefImagePath() const {
  if (!m_refImagePaths.isEmpty()) return m_refImagePaths.first();
  return m_refImagePath;
}

qsizetype Shot::referenceImageCount() const {
  if (!m_refImagePaths.isEmpty()) return m_refImagePaths.size();
  return m_refImagePath ? 1 : 0;
}

QMap<QString, QString> Shot::decodeCustomFields(const QString &json) {
  if (json.isEmpty()) return {};
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
  QMap<QString, QString> fields;
  const QJsonObject object = doc.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!it.value().isString()) return {};
    fields.insert(it.key(), it.value().toString());
  }
  return fields;
}

QString Shot::encodeCustomFields(const QMap<QString, QString> &fields) {
  QJsonObject object;  // keys come out in ascending order
  for (auto it = fields.cbegin(); it != fields.cend(); ++it)
    if (!it.value().trimmed().isEmpty()) object.insert(it.key(), it.value());
  if (object.isEmpty()) return QString();
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QMap<QString, QString> Shot::customFields() const { return decodeCustomFields(m_customFieldsJSON); }

void Shot::setCustomFields(const QMap<QString, QString> &fields) { setCustomFieldsJSON(encodeCustomFields(fields)); }

std::optional<QString> Shot::customFieldValue(const QString &key) const {
  const QMap<QString, QString> fields = customFields();
  const auto it = fields.constFind(key);
  if (it == fields.cend()) return std::nullopt;
  return *it;
}

QList<std::pair<QString, QString>> Shot::customFieldEntries() const {
  const QMap<QString, QString> fields = customFields();
  if (fields.isEmpty() || !m_project) return {};
  QList<std::pair<QString, QString>> entries;
  for (const ProjectCustomColumn &column : m_project->activeCustomColumns()) {
    const auto it = fields.constFind(column.id);
    if (it == fields.cend()) continue;
    QString value = *it;
    if (column.isSelect()) {
      const auto option = column.option(value);
      value = option ? option->name : QString();
    }
    value = value.trimmed();
    if (value.isEmpty()) continue;
    entries.append({column.name, value});
  }
  return entries;
}

namespace {

QString displayIfBuiltIn(const QString &value, ShotFieldOptions::Category category, const TextLookup &lookup) {
  if (ShotFieldOptions::options(category).contains(value)) return lookup(value);
  return value;
}

}  // namespace

QString Shot::localizedSize(const TextLookup &lookup) const {
  return displayIfBuiltIn(m_size, ShotFieldOptions::Category::size, lookup);
}

QString Shot::localizedMovement(const TextLookup &lookup) const {
  return displayIfBuiltIn(m_movement, ShotFieldOptions::Category::movement, lookup);
}

std::optional<QString> Shot::localizedShootingTime(const TextLookup &lookup) const {
  if (!m_shootingTime) return std::nullopt;
  const QString trimmed = m_shootingTime->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return displayIfBuiltIn(trimmed, ShotFieldOptions::Category::shootingTime, lookup);
}

QString Shot::syncFieldName(int field) {
  switch (field) {
    case orderField: return QStringLiteral("order");
    case shotNumberField: return QStringLiteral("shot_number");
    case sizeField: return QStringLiteral("size");
    case movementField: return QStringLiteral("movement");
    case focalLengthField: return QStringLiteral("focal_length");
    case shootingTimeField: return QStringLiteral("shooting_time");
    case shootingSceneField: return QStringLiteral("shooting_scene");
    case contentField: return QStringLiteral("content");
    case dialogueField: return QStringLiteral("dialogue");
    case durationSecField: return QStringLiteral("duration_sec");
    case noteField: return QStringLiteral("note");
    case takeNoteField: return QStringLiteral("take_note");
    case tagsField: return QStringLiteral("tags");
    case customFieldsJSONField: return QStringLiteral("custom_fields");
    case refImagePathField:
    case refImagePathsField: return QStringLiteral("ref_image_paths");
    default: return {};
  }
}

bool Shot::keepsLocal(const QString &name) const {
  return m_needsSync && (m_unsyncedFields.contains(name) || m_unsyncedFields.isWholeRecord());
}

void Shot::noteLocalEdit(int field) {
  const QString name = syncFieldName(field);
  if (name.isEmpty()) return;
  m_unsyncedFields.mark(name, context()->editClock().now());
  didChangeQuietly(unsyncedFieldsField);
  // A record with unsynced fields is pending: the flag follows from the fields.
  if (!m_needsSync) {
    m_needsSync = true;
    didChangeQuietly(needsSyncField);
  }
}

void Shot::noteLocalInsert() {
  if (!m_unsyncedFields.isWholeRecord()) return;
  m_unsyncedFields.remove(QLatin1String(UnsyncedFields::kWholeRecord));
  m_unsyncedFields.mark(QLatin1String(UnsyncedFields::kWholeRecord), context()->editClock().now());
}

void Shot::noteListBase(const QString &name, const QStringList &current, const QStringList &next) {
  if (current == next || !isLive() || ModelObject::isWritingRemote()) return;
  if (m_listBases.note(name, QJsonArray::fromStringList(current), m_unsyncedFields)) didChangeQuietly(listBasesField);
}

QMap<QString, QStringList> Shot::listBases() const {
  QMap<QString, QStringList> out;
  for (auto it = m_listBases.all().cbegin(); it != m_listBases.all().cend(); ++it) {
    QStringList list;
    for (const QJsonValue &v : it.value())
      if (v.isString()) list.append(v.toString());
    out.insert(it.key(), list);
  }
  return out;
}

void Shot::dropConfirmedListBases() {
  if (m_listBases.dropConfirmed(m_unsyncedFields)) didChangeQuietly(listBasesField);
}

void Shot::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_remoteID);
  st.bind(i++, m_order);
  st.bind(i++, m_shotNumber);
  st.bind(i++, m_size);
  st.bind(i++, m_movement);
  st.bind(i++, m_focalLength);
  st.bind(i++, m_shootingTime);
  st.bind(i++, m_shootingScene);
  st.bind(i++, m_content);
  st.bind(i++, m_dialogue);
  st.bind(i++, m_durationSec);
  st.bind(i++, m_note);
  st.bind(i++, m_takeNote);
  bindList(st, i++, m_tags);
  st.bind(i++, m_customFieldsJSON);
  st.bind(i++, m_refImagePath);
  bindList(st, i++, m_refImagePaths);
  st.bind(i++, rawValue(m_status));
  st.bind(i++, m_statusUpdatedBy);
  bindDate(st, i++, m_updatedAt);
  st.bind(i++, storedNeedsSync());
  st.bind(i++, m_pendingStatusValue);
  bindUuid(st, i++, m_pendingStatusToken);
  st.bind(i++, m_pendingStatusOwnerID);
  st.bind(i++, storedForm(m_unsyncedFields));
  const QString bases = m_listBases.encode();
  st.bind(i++, bases.isEmpty() ? std::optional<QString>() : std::optional<QString>(bases));
}

void Shot::readColumns(const SqliteStatement &st, int i) {
  m_remoteID = uuid(st, i++);
  m_order = st.int64(i++);
  m_shotNumber = st.text(i++);
  m_size = st.text(i++);
  m_movement = st.text(i++);
  m_focalLength = st.optionalText(i++);
  m_shootingTime = st.optionalText(i++);
  m_shootingScene = st.optionalText(i++);
  m_content = st.text(i++);
  m_dialogue = st.optionalText(i++);
  m_durationSec = st.optionalReal(i++);
  m_note = st.optionalText(i++);
  m_takeNote = st.optionalText(i++);
  m_tags = list(st, i++);
  m_customFieldsJSON = st.text(i++);
  m_refImagePath = st.optionalText(i++);
  m_refImagePaths = list(st, i++);
  m_status = shotStatusFromRaw(st.text(i++)).value_or(ShotStatus::pending);
  m_statusUpdatedBy = st.optionalText(i++);
  m_updatedAt = date(st, i++);
  m_needsSync = st.int64(i++) != 0;
  m_storedNeedsSync = m_needsSync;
  m_pendingStatusValue = st.optionalText(i++);
  m_pendingStatusToken = optionalUuid(st, i++);
  m_pendingStatusOwnerID = st.optionalText(i++);
  // A store written before fields were tracked: a dirty shot is sent whole.
  if (st.isNull(i) && m_needsSync)
    m_unsyncedFields.mark(QLatin1String(UnsyncedFields::kWholeRecordLocalTime), m_updatedAt);
  else m_unsyncedFields = UnsyncedFields::decode(st.text(i));
  if (!m_unsyncedFields.isEmpty()) m_needsSync = true;
  ++i;
  m_listBases = st.isNull(i) ? ListBases() : ListBases::decode(st.text(i));
  ++i;
}

// Stored pending while fields wait, as it reads back (the store keeps no unflagged unsynced row).
bool Shot::storedNeedsSync() const { return m_needsSync || !m_unsyncedFields.isEmpty(); }

// needs_sync is written when its stored form changes, whichever field changed it: a flag set
// and cleared again, or cleared while fields wait, leaves the row and the push index as they are.
quint64 Shot::columnsToWrite(quint64 dirty) const {
  const quint64 flag = quint64(1) << needsSyncField;
  return storedNeedsSync() == m_storedNeedsSync ? dirty & ~flag : dirty | flag;
}

void Shot::didWriteColumns(quint64 written) {
  if (written & (quint64(1) << needsSyncField)) m_storedNeedsSync = storedNeedsSync();
}

ModelObject *Shot::parentObject() const { return m_project; }

void Shot::attachLoadedParent(ModelObject *parent) {
  m_project = static_cast<Project *>(parent);
  m_project->m_shots.items.append(this);
  m_project->m_shots.present = true;
}

void Shot::ownedObjects(QList<ModelObject *> &out) const {
  for (ShotTake *t : takes()) out.append(t);
}

void Shot::markChildrenLoaded(EntityKind kind) {
  if (kind == EntityKind::shotTake) m_takes.loaded = true;
}

void Shot::detachFromParent() {
  if (!m_project) return;
  if (m_project->m_shots.items.removeOne(this)) m_project->didChangeList(Project::shotsField);
}

qsizetype Shot::countInParentList() const { return m_project ? m_project->m_shots.items.count(const_cast<Shot *>(this)) : -1; }

void Shot::listedChildren(QList<ModelObject *> &out) const {
  for (auto *o : m_takes.items) out.append(o);
}

void Shot::notifyParentList() {
  if (m_project) m_project->didChangeList(Project::shotsField);
}
