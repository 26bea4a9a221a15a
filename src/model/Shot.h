#pragma once

#include "model/ListBases.h"
#include "model/ModelObject.h"
#include "model/ModelText.h"
#include "model/ShootingScheduleItem.h"
#include "model/ShotStatus.h"
#include "model/UnsyncedFields.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <utility>

class Project;
class ShotTake;

// One shot of a project's storyboard. Setters store, mark the shot changed and emit
// changed(Field); none of them touches updatedAt (the editing layer and the sync do). A setter of a
// synced field, as a local edit, records the field unsynced and so sets needsSync.
class Shot final : public ModelObject, public ShootingScheduleItem {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::shot;
  enum Field : int {
    remoteIDField,
    orderField,
    shotNumberField,
    sizeField,
    movementField,
    focalLengthField,
    shootingTimeField,
    shootingSceneField,
    contentField,
    dialogueField,
    durationSecField,
    noteField,
    takeNoteField,
    tagsField,
    customFieldsJSONField,
    refImagePathField,
    refImagePathsField,
    statusField,
    statusUpdatedByField,
    updatedAtField,
    needsSyncField,
    pendingStatusValueField,
    pendingStatusTokenField,
    pendingStatusOwnerIDField,
    unsyncedFieldsField,
    listBasesField,
    projectField,
    takesField,
  };

  // A new shot (not yet inserted) with a fresh remoteID; tags pass through
  // ShotTagRules::normalizedTags; no images, custom values, pending status or takes.
  Shot(qint64 order, const QString &shotNumber, const QString &size, const QString &movement,
       const std::optional<QString> &focalLength, const std::optional<QString> &shootingTime,
       const std::optional<QString> &shootingScene, const QString &content, const std::optional<QString> &dialogue,
       const std::optional<double> &durationSec, const std::optional<QString> &note,
       const std::optional<QString> &takeNote, const QStringList &tags, ShotStatus status,
       const std::optional<QString> &statusUpdatedBy, const QDateTime &updatedAt, bool needsSync);
  static Shot *createForLoading();

  EntityKind entityKind() const override { return kEntityKind; }

  QUuid remoteID() const { return m_remoteID; }
  void setRemoteID(const QUuid &v) { assign(m_remoteID, v, remoteIDField); }
  qint64 order() const { return m_order; }
  void setOrder(qint64 v) { assign(m_order, v, orderField); }
  QString shotNumber() const { return m_shotNumber; }
  void setShotNumber(const QString &v) { assign(m_shotNumber, v, shotNumberField); }
  QString size() const { return m_size; }
  void setSize(const QString &v) { assign(m_size, v, sizeField); }
  QString movement() const { return m_movement; }
  void setMovement(const QString &v) { assign(m_movement, v, movementField); }
  std::optional<QString> focalLength() const { return m_focalLength; }
  void setFocalLength(const std::optional<QString> &v) { assign(m_focalLength, v, focalLengthField); }
  std::optional<QString> shootingTime() const { return m_shootingTime; }
  void setShootingTime(const std::optional<QString> &v) { assign(m_shootingTime, v, shootingTimeField); }
  std::optional<QString> shootingScene() const { return m_shootingScene; }
  void setShootingScene(const std::optional<QString> &v) { assign(m_shootingScene, v, shootingSceneField); }
  QString content() const { return m_content; }
  void setContent(const QString &v) { assign(m_content, v, contentField); }
  std::optional<QString> dialogue() const { return m_dialogue; }
  void setDialogue(const std::optional<QString> &v) { assign(m_dialogue, v, dialogueField); }
  std::optional<double> durationSec() const { return m_durationSec; }
  void setDurationSec(const std::optional<double> &v) { assign(m_durationSec, v, durationSecField); }
  std::optional<QString> note() const { return m_note; }
  void setNote(const std::optional<QString> &v) { assign(m_note, v, noteField); }
  std::optional<QString> takeNote() const { return m_takeNote; }
  void setTakeNote(const std::optional<QString> &v) { assign(m_takeNote, v, takeNoteField); }
  // Stored as given; callers normalise with ShotTagRules::normalizedTags.
  QStringList tags() const { return m_tags; }
  void setTags(const QStringList &v) {
    noteListBase(QStringLiteral("tags"), m_tags, v);
    assign(m_tags, v, tagsField);
  }
  QString customFieldsJSON() const { return m_customFieldsJSON; }
  void setCustomFieldsJSON(const QString &v) { assign(m_customFieldsJSON, v, customFieldsJSONField); }
  std::optional<QString> refImagePath() const { return m_refImagePath; }
  void setRefImagePath(const std::optional<QString> &v) {
    if (m_refImagePaths.isEmpty()) noteListBase(QStringLiteral("ref_image_paths"), allRefImagePaths(), v ? QStringList{*v} : QStringList());
    assign(m_refImagePath, v, refImagePathField);
  }
  QStringList refImagePaths() const { return m_refImagePaths; }
  void setRefImagePaths(const QStringList &v) {
    noteListBase(QStringLiteral("ref_image_paths"), allRefImagePaths(), v);
    assign(m_refImagePaths, v, refImagePathsField);
  }
  ShotStatus status() const { return m_status; }
  void setStatus(ShotStatus v) { assign(m_status, v, statusField); }
  std::optional<QString> statusUpdatedBy() const { return m_statusUpdatedBy; }
  void setStatusUpdatedBy(const std::optional<QString> &v) { assign(m_statusUpdatedBy, v, statusUpdatedByField); }
  QDateTime updatedAt() const { return m_updatedAt; }
  void setUpdatedAt(const QDateTime &v) { assign(m_updatedAt, v, updatedAtField); }
  bool needsSync() const { return m_needsSync; }
  void setNeedsSync(bool v) { assign(m_needsSync, v, needsSyncField); }
  std::optional<QString> pendingStatusValue() const { return m_pendingStatusValue; }
  void setPendingStatusValue(const std::optional<QString> &v) {
    assign(m_pendingStatusValue, v, pendingStatusValueField);
  }
  std::optional<QUuid> pendingStatusToken() const { return m_pendingStatusToken; }
  void setPendingStatusToken(const std::optional<QUuid> &v) {
    assign(m_pendingStatusToken, v, pendingStatusTokenField);
  }
  std::optional<QString> pendingStatusOwnerID() const { return m_pendingStatusOwnerID; }
  void setPendingStatusOwnerID(const std::optional<QString> &v) {
    assign(m_pendingStatusOwnerID, v, pendingStatusOwnerIDField);
  }

  // Fields edited locally and not yet confirmed (names as "upsert_shot" writes them). A setter of a
  // live shot outside a ModelObject::RemoteWrite records its field and sets needsSync (a shot with
  // unsynced fields is always pending); a shot made with needsSync is marked whole.
  const UnsyncedFields &unsyncedFields() const { return m_unsyncedFields; }
  void setUnsyncedFields(const UnsyncedFields &v) {
    assign(m_unsyncedFields, v, unsyncedFieldsField);
    dropConfirmedListBases();
  }
  // The backend's name of a field ("content", "ref_image_paths", ...); empty for fields that are
  // not written by "upsert_shot" field lists (the status has its own pending token).
  static QString syncFieldName(int field);
  // Whether the merge must keep the local value of `name`: edited and not yet confirmed.
  bool keepsLocal(const QString &name) const;
  // The lists ("tags", "ref_image_paths") as they stood before their unconfirmed local edits: the
  // value the edits were made to, so a write sends what was added and removed since. A field
  // marked unsynced without a base (a record made here) has none and is written whole.
  QMap<QString, QStringList> listBases() const;
  // Drops the bases of lists no longer unsynced.
  void dropConfirmedListBases();

  // The owning project (inverse of Project::shots). Setting it moves the shot between lists.
  Project *project() const { return m_project; }
  void setProject(Project *project);
  // Takes of the shot, deleted with it.
  QList<ShotTake *> takes() const;

  // needsSync set or a status change pending.
  bool hasUnsyncedChanges() const { return m_needsSync || m_pendingStatusToken.has_value(); }
  // Records the current status as an unconfirmed local change: updatedAt now, pending value, a new
  // token, the owner lower-cased (absent without an id); statusUpdatedBy = id when one is given.
  void markPendingStatusChange(const std::optional<QString> &userID);
  // Clears the pending status when `token` is the current one; otherwise nothing.
  void clearPendingStatus(const QUuid &token);

  // refImagePaths when not empty, else [refImagePath] when present, else empty. Writing stores the
  // list and its first element (absent for an empty list) as refImagePath.
  QStringList allRefImagePaths() const;
  void setAllRefImagePaths(const QStringList &paths);
  std::optional<QString> primaryRefImagePath() const;
  qsizetype referenceImageCount() const;

  // Custom-column values decoded from customFieldsJSON (empty map for empty or unreadable text,
  // or an object with a non-text value). Writing drops blank values and stores compact JSON with
  // sorted keys, or empty text when nothing is left.
  QMap<QString, QString> customFields() const;
  void setCustomFields(const QMap<QString, QString> &fields);
  std::optional<QString> customFieldValue(const QString &key) const;
  // (column name, trimmed value) of the non-blank values in the order of the project's active
  // custom columns; select values show their option's name.
  QList<std::pair<QString, QString>> customFieldEntries() const;

  static QMap<QString, QString> decodeCustomFields(const QString &json);
  static QString encodeCustomFields(const QMap<QString, QString> &fields);

  // Display of size, movement and time of day in the application language (built-in values are
  // translated, other texts shown as stored; the time of day is trimmed and absent when blank).
  QString localizedSize(const TextLookup &lookup = appLanguageText) const;
  QString localizedMovement(const TextLookup &lookup = appLanguageText) const;
  std::optional<QString> localizedShootingTime(const TextLookup &lookup = appLanguageText) const;

  // ShootingScheduleItem
  std::optional<QString> scheduleScene() const override { return m_shootingScene; }
  QString scheduleShotNumber() const override { return m_shotNumber; }
  QString scheduleContent() const override { return m_content; }
  std::optional<double> scheduleDurationSec() const override { return m_durationSec; }
  qint64 scheduleOrder() const override { return m_order; }
  std::optional<QString> scheduleShootingTime() const override { return m_shootingTime; }

protected:
  void noteLocalEdit(int field) override;
  // A shot made here is marked whole at the context's edit clock: in server time when made.
  void noteLocalInsert() override;
  // Before a local edit of a list: its value is the base unless an unconfirmed edit made one.
  void noteListBase(const QString &name, const QStringList &current, const QStringList &next);
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  quint64 columnsToWrite(quint64 dirty) const override;
  void didWriteColumns(quint64 written) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void ownedObjects(QList<ModelObject *> &out) const override;
  void markChildrenLoaded(EntityKind kind) override;
  void listedChildren(QList<ModelObject *> &out) const override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  bool storedNeedsSync() const;
  friend class ShotTake;
  Shot();

  QUuid m_remoteID;
  qint64 m_order = 0;
  QString m_shotNumber;
  QString m_size;
  QString m_movement;
  std::optional<QString> m_focalLength;
  std::optional<QString> m_shootingTime;
  std::optional<QString> m_shootingScene;
  QString m_content;
  std::optional<QString> m_dialogue;
  std::optional<double> m_durationSec;
  std::optional<QString> m_note;
  std::optional<QString> m_takeNote;
  QStringList m_tags;
  QString m_customFieldsJSON;
  std::optional<QString> m_refImagePath;
  QStringList m_refImagePaths;
  ShotStatus m_status = ShotStatus::pending;
  std::optional<QString> m_statusUpdatedBy;
  QDateTime m_updatedAt;
  bool m_needsSync = false;
  bool m_storedNeedsSync = false;  // the row's needs_sync as last read or written
  std::optional<QString> m_pendingStatusValue;
  std::optional<QUuid> m_pendingStatusToken;
  std::optional<QString> m_pendingStatusOwnerID;
  UnsyncedFields m_unsyncedFields;
  ListBases m_listBases;
  Project *m_project = nullptr;
  mutable ToMany<ShotTake> m_takes;
};
