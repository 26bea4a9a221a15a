#pragma once

#include "model/ModelObject.h"
#include "model/PermissionLevel.h"
#include "model/ProjectCustomColumn.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "model/ShotStatus.h"
#include "model/UnsyncedFields.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class Membership;
class ProjectScript;
class ShootDay;
class Shot;
class Team;

// One production: the root of its script documents, shots, members and shoot days (all deleted
// with it). Setters store, mark the project changed and emit changed(Field); none of them touches
// updatedAt: the editing layer does; a local edit of a synced field records it unsynced and sets
// needsSync. See ModelObject and ModelContext for storage.
class Project final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::project;
  enum Field : int {
    remoteIDField,
    ownerIDField,
    nameField,
    typeField,
    orientationRawValueField,
    clientField,
    shootingDateField,
    createdAtField,
    updatedAtField,
    needsSyncField,
    scriptContentField,
    scriptUpdatedAtField,
    pendingScriptRevisionField,
    pendingScriptOwnerIDField,
    teamIDField,
    visibilityRawValueField,
    customColumnsJSONField,
    unsyncedFieldsField,
    visibilityLocalEditAtField,
    teamLocalEditAtField,
    scriptsField,
    shotsField,
    membersField,
    shootDaysField,
  };

  // A new project (not yet inserted): fresh remoteID, updatedAt = createdAt, needsSync true,
  // visibility "team", no owner, team, scripts or custom columns.
  Project(const QString &name, ProjectType type, ProjectOrientation orientation, const QString &client,
          const std::optional<QDateTime> &shootingDate, const QDateTime &createdAt);
  static Project *createForLoading();

  EntityKind entityKind() const override { return kEntityKind; }

  // Stored properties.
  QUuid remoteID() const { return m_remoteID; }
  void setRemoteID(const QUuid &v) { assign(m_remoteID, v, remoteIDField); }
  std::optional<QString> ownerID() const { return m_ownerID; }
  void setOwnerID(const std::optional<QString> &v) { assign(m_ownerID, v, ownerIDField); }
  QString name() const { return m_name; }
  void setName(const QString &v) { assign(m_name, v, nameField); }
  ProjectType type() const { return m_type; }
  void setType(ProjectType v) { assign(m_type, v, typeField); }
  QString orientationRawValue() const { return m_orientationRawValue; }
  void setOrientationRawValue(const QString &v) { assign(m_orientationRawValue, v, orientationRawValueField); }
  QString client() const { return m_client; }
  void setClient(const QString &v) { assign(m_client, v, clientField); }
  std::optional<QDateTime> shootingDate() const { return m_shootingDate; }
  void setShootingDate(const std::optional<QDateTime> &v) { assign(m_shootingDate, v, shootingDateField); }
  QDateTime createdAt() const { return m_createdAt; }
  void setCreatedAt(const QDateTime &v) { assign(m_createdAt, v, createdAtField); }
  QDateTime updatedAt() const { return m_updatedAt; }
  void setUpdatedAt(const QDateTime &v) { assign(m_updatedAt, v, updatedAtField); }
  bool needsSync() const { return m_needsSync; }
  void setNeedsSync(bool v) { assign(m_needsSync, v, needsSyncField); }
  QString scriptContent() const { return m_scriptContent; }
  void setScriptContent(const QString &v) { assign(m_scriptContent, v, scriptContentField); }
  std::optional<QDateTime> scriptUpdatedAt() const { return m_scriptUpdatedAt; }
  void setScriptUpdatedAt(const std::optional<QDateTime> &v) { assign(m_scriptUpdatedAt, v, scriptUpdatedAtField); }
  std::optional<QUuid> pendingScriptRevision() const { return m_pendingScriptRevision; }
  void setPendingScriptRevision(const std::optional<QUuid> &v) {
    assign(m_pendingScriptRevision, v, pendingScriptRevisionField);
  }
  std::optional<QUuid> pendingScriptOwnerID() const { return m_pendingScriptOwnerID; }
  void setPendingScriptOwnerID(const std::optional<QUuid> &v) {
    assign(m_pendingScriptOwnerID, v, pendingScriptOwnerIDField);
  }
  std::optional<QString> teamID() const { return m_teamID; }
  void setTeamID(const std::optional<QString> &v) { assign(m_teamID, v, teamIDField); }
  QString visibilityRawValue() const { return m_visibilityRawValue; }
  void setVisibilityRawValue(const QString &v) { assign(m_visibilityRawValue, v, visibilityRawValueField); }
  // The project's own fields edited locally and not yet confirmed ("name", "type", "orientation",
  // "client", "shooting_date"), recorded by the setters of a live project outside a
  // ModelObject::RemoteWrite; a merge keeps their local values.
  const UnsyncedFields &unsyncedFields() const { return m_unsyncedFields; }
  void setUnsyncedFields(const UnsyncedFields &v) { assign(m_unsyncedFields, v, unsyncedFieldsField); }
  static QString syncFieldName(int field);
  bool keepsLocal(const QString &name) const;
  QString customColumnsJSON() const { return m_customColumnsJSON; }
  void setCustomColumnsJSON(const QString &v) { assign(m_customColumnsJSON, v, customColumnsJSONField); }

  // In memory only, never stored: stamps of the last local visibility and team change.
  std::optional<QDateTime> visibilityLocalEditAt() const { return m_visibilityLocalEditAt; }
  void setVisibilityLocalEditAt(const std::optional<QDateTime> &v);
  std::optional<QDateTime> teamLocalEditAt() const { return m_teamLocalEditAt; }
  void setTeamLocalEditAt(const std::optional<QDateTime> &v);

  // Relationships (owned, deleted with the project). List order carries no meaning.
  // `scripts` is optional: hasScriptList() is false until the first document is attached.
  bool hasScriptList() const;
  QList<ProjectScript *> scripts() const;
  QList<Shot *> shots() const;
  // Whether the shots were read from the store (or made) already: shots() costs nothing more.
  bool shotsLoaded() const { return m_shots.loaded; }
  QList<Membership *> members() const;
  QList<ShootDay *> shootDays() const;

  // Typed views.
  ProjectOrientation orientation() const { return projectOrientationOrLandscape(m_orientationRawValue); }
  void setOrientation(ProjectOrientation orientation) { setOrientationRawValue(rawValue(orientation)); }
  // visibilityRawValue lower-cased is "private" (not trimmed).
  bool isPrivate() const;
  // teamID present and not empty after trimming spaces and tabs.
  bool hasTeam() const;

  // Derived queries (recomputed on every call).
  // Shots still in a context and not marked deleted, in relationship order.
  QList<Shot *> liveShots() const;
  // Live shots by ascending `order`, stable: the storyboard order.
  QList<Shot *> orderedShots() const;
  // Live, not soft-deleted script documents by sortOrder, then canonical id text.
  QList<ProjectScript *> orderedScripts() const;

  struct ProgressCounts {
    qsizetype done = 0;
    qsizetype total = 0;
    qsizetype cancelled = 0;
    bool operator==(const ProgressCounts &) const = default;
  };
  ProgressCounts progressCounts() const;
  static ProgressCounts progressTally(const QList<ShotStatus> &statuses);

  // The raw permission rule: blank user or owner → canEdit (also the owner's own level), else the
  // first member with that user id, else viewOnly. Ids compare trimmed and lower-cased.
  PermissionLevel accessLevel(const std::optional<QString> &userID) const;
  // True for a blank owner or user, else whether the ids match.
  bool isOwned(const std::optional<QString> &userID) const;
  // The level every UI check uses: the raw rule for owners and members; otherwise viewOnly for a
  // private project or one without a team, else the default permission of the project's team
  // (the first of `teams` whose id matches teamID, compared ignoring case), else viewOnly.
  PermissionLevel effectiveAccessLevel(const std::optional<QString> &userID, const QList<Team *> &teams) const;

  // Custom columns decoded from / encoded into customColumnsJSON.
  QList<ProjectCustomColumn> customColumns() const;
  void setCustomColumns(const QList<ProjectCustomColumn> &columns);
  QList<ProjectCustomColumn> activeCustomColumns() const;
  // The columns, or nothing when customColumnsJSON is not empty and cannot be read: a list that
  // must not be pushed back, or another member's columns would be lost.
  std::optional<QList<ProjectCustomColumn>> readableCustomColumns() const;

protected:
  void noteLocalEdit(int field) override;
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  void ownedObjects(QList<ModelObject *> &out) const override;
  void markChildrenLoaded(EntityKind kind) override;
  void listedChildren(QList<ModelObject *> &out) const override;

private:
  friend class Membership;
  friend class ProjectScript;
  friend class ShootDay;
  friend class Shot;
  Project();

  QUuid m_remoteID;
  std::optional<QString> m_ownerID;
  QString m_name;
  ProjectType m_type = ProjectType::ad;
  QString m_orientationRawValue = QStringLiteral("landscape");
  QString m_client;
  std::optional<QDateTime> m_shootingDate;
  QDateTime m_createdAt;
  QDateTime m_updatedAt;
  bool m_needsSync = false;
  QString m_scriptContent;
  std::optional<QDateTime> m_scriptUpdatedAt;
  std::optional<QUuid> m_pendingScriptRevision;
  std::optional<QUuid> m_pendingScriptOwnerID;
  std::optional<QString> m_teamID;
  QString m_visibilityRawValue = QStringLiteral("team");
  QString m_customColumnsJSON;
  UnsyncedFields m_unsyncedFields;
  std::optional<QDateTime> m_visibilityLocalEditAt;
  std::optional<QDateTime> m_teamLocalEditAt;

  mutable ToMany<ProjectScript> m_scripts;
  mutable ToMany<Shot> m_shots;
  mutable ToMany<Membership> m_members;
  mutable ToMany<ShootDay> m_shootDays;
};
