#pragma once

#include "model/DaySchedule.h"
#include "model/GearItem.h"
#include "model/ListBases.h"
#include "model/ModelObject.h"
#include "model/UnsyncedFields.h"
#include "model/ModelText.h"
#include "model/TimelineItem.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>
#include <utility>

class Project;
class Shot;
class ShootDayMember;

// One day of shooting in a project: times, place, notes, the whole scenes (sceneNames, by scene
// key) and single shots (shotIDs, lower-case remote ids) planned for it, its gear list and day flow
// as JSON text, site information and its crew entries (deleted with the day). Setters and the
// operations below never touch updatedAt and never save: the editing layer does; a local edit of a
// synced field records it unsynced and sets needsSync.
//
// The shots passed to the operations are the project's shots in storyboard order
// (Project::orderedShots()).
class ShootDay final : public ModelObject {
  Q_OBJECT
public:
  static constexpr EntityKind kEntityKind = EntityKind::shootDay;
  enum Field : int {
    idField,
    dateField,
    callTimeField,
    onSetTimeField,
    locationNameField,
    locationAddressField,
    latitudeField,
    longitudeField,
    locationTimeZoneIDField,
    weatherNoteField,
    noteField,
    sceneNamesField,
    shotIDsField,
    gearJSONField,
    timelineJSONField,
    siteParkingField,
    siteMealsField,
    siteHospitalField,
    siteEmergencyField,
    dayOrderField,
    updatedAtField,
    needsSyncField,
    unsyncedFieldsField,
    listBasesField,
    projectField,
    membersField,
  };

  struct SceneGroup {
    QString key;
    QList<Shot *> shots;
  };
  enum class SceneSelectionState { none = 0, partial = 1, all = 2 };
  // A scene of the unplanned pool: how many of its shots no day holds, of how many in all.
  struct ScenePoolEntry {
    QString key;
    qint64 unscheduled = 0;
    qint64 total = 0;
    bool operator==(const ScenePoolEntry &) const = default;
  };
  // Whole minutes; `estimated` when some scene had no planned minutes.
  struct PlannedLength {
    qint64 minutes = 0;
    bool estimated = false;
    bool operator==(const PlannedLength &) const = default;
  };

  // A new day (not yet inserted): new id, lists empty, gear and day flow "[]", updatedAt now.
  ShootDay(const QDateTime &date, qint64 dayOrder);
  static ShootDay *createForLoading();
  EntityKind entityKind() const override { return kEntityKind; }

  QUuid id() const { return m_id; }
  void setId(const QUuid &v) { assign(m_id, v, idField); }
  QDateTime date() const { return m_date; }
  void setDate(const QDateTime &v) { assign(m_date, v, dateField); }
  std::optional<QDateTime> callTime() const { return m_callTime; }
  void setCallTime(const std::optional<QDateTime> &v) { assign(m_callTime, v, callTimeField); }
  std::optional<QDateTime> onSetTime() const { return m_onSetTime; }
  void setOnSetTime(const std::optional<QDateTime> &v) { assign(m_onSetTime, v, onSetTimeField); }
  std::optional<QString> locationName() const { return m_locationName; }
  void setLocationName(const std::optional<QString> &v) { assign(m_locationName, v, locationNameField); }
  std::optional<QString> locationAddress() const { return m_locationAddress; }
  void setLocationAddress(const std::optional<QString> &v) { assign(m_locationAddress, v, locationAddressField); }
  std::optional<double> latitude() const { return m_latitude; }
  void setLatitude(const std::optional<double> &v) { assign(m_latitude, v, latitudeField); }
  std::optional<double> longitude() const { return m_longitude; }
  void setLongitude(const std::optional<double> &v) { assign(m_longitude, v, longitudeField); }
  std::optional<QString> locationTimeZoneID() const { return m_locationTimeZoneID; }
  void setLocationTimeZoneID(const std::optional<QString> &v) {
    assign(m_locationTimeZoneID, v, locationTimeZoneIDField);
  }
  std::optional<QString> weatherNote() const { return m_weatherNote; }
  void setWeatherNote(const std::optional<QString> &v) { assign(m_weatherNote, v, weatherNoteField); }
  std::optional<QString> note() const { return m_note; }
  void setNote(const std::optional<QString> &v) { assign(m_note, v, noteField); }
  QStringList sceneNames() const { return m_sceneNames; }
  void setSceneNames(const QStringList &v) { assign(m_sceneNames, v, sceneNamesField); }
  QStringList shotIDs() const { return m_shotIDs; }
  void setShotIDs(const QStringList &v) { assign(m_shotIDs, v, shotIDsField); }
  QString gearJSON() const { return m_gearJSON; }
  void setGearJSON(const QString &v) { assign(m_gearJSON, v, gearJSONField); }
  QString timelineJSON() const { return m_timelineJSON; }
  void setTimelineJSON(const QString &v) { assign(m_timelineJSON, v, timelineJSONField); }
  std::optional<QString> siteParking() const { return m_siteParking; }
  void setSiteParking(const std::optional<QString> &v) { assign(m_siteParking, v, siteParkingField); }
  std::optional<QString> siteMeals() const { return m_siteMeals; }
  void setSiteMeals(const std::optional<QString> &v) { assign(m_siteMeals, v, siteMealsField); }
  std::optional<QString> siteHospital() const { return m_siteHospital; }
  void setSiteHospital(const std::optional<QString> &v) { assign(m_siteHospital, v, siteHospitalField); }
  std::optional<QString> siteEmergency() const { return m_siteEmergency; }
  void setSiteEmergency(const std::optional<QString> &v) { assign(m_siteEmergency, v, siteEmergencyField); }
  qint64 dayOrder() const { return m_dayOrder; }
  void setDayOrder(qint64 v) { assign(m_dayOrder, v, dayOrderField); }
  QDateTime updatedAt() const { return m_updatedAt; }
  void setUpdatedAt(const QDateTime &v) { assign(m_updatedAt, v, updatedAtField); }
  bool needsSync() const { return m_needsSync; }
  void setNeedsSync(bool v) { assign(m_needsSync, v, needsSyncField); }
  // Call-sheet fields edited locally and not yet confirmed (names as "upsert_shoot_day" writes
  // them; the crew, added, removed or changed, is "members"). Recorded by the setters of a live day
  // and of its crew outside a ModelObject::RemoteWrite.
  const UnsyncedFields &unsyncedFields() const { return m_unsyncedFields; }
  void setUnsyncedFields(const UnsyncedFields &v);
  // The lists ("scene_names", "shot_ids", "gear", "timeline", "members") as they stood before their
  // unconfirmed local edits, so a write sends what was added and removed since. Scenes and shots
  // are texts, gear and day flow their items' JSON, the crew entries their name, role, call time
  // (milliseconds since the epoch, or null), sort order, user id and phone under the backend's
  // names. A field marked unsynced without a base (a day made here) has none and is written whole.
  const ListBases &listBases() const { return m_listBases; }
  // The backend's name of a field; empty for fields that are not pushed.
  static QString syncFieldName(int field);
  // Whether the merge must keep the local value of `name`.
  bool keepsLocal(const QString &name) const;

  Project *project() const { return m_project; }
  void setProject(Project *project);
  QList<ShootDayMember *> members() const;
  // Crew entries by ascending sortOrder, stable.
  QList<ShootDayMember *> orderedMembers() const;
  // Both latitude and longitude present (0 counts).
  bool hasCoordinates() const { return m_latitude.has_value() && m_longitude.has_value(); }

  // Gear and day flow over gearJSON / timelineJSON. Unreadable text reads as an empty list (and
  // stays until the next write).
  QList<GearItem> gear() const;
  void setGear(const QList<GearItem> &items);
  QList<TimelineItem> timeline() const;
  void setTimeline(const QList<TimelineItem> &items);
  // (category, items) in category order, categories without items left out; unknown category texts
  // count as other.
  QList<std::pair<GearCategory, QList<GearItem>>> gearByCategory() const;
  // Appends the other day's items whose "category|trimmed name" this day lacks (new ids, unchecked);
  // always rewrites gearJSON. Returns the number appended.
  qint64 importGear(const ShootDay *other);

  // Scenes and shots of the day.
  static const QString &noSceneKey();  // "__qv_no_scene__"
  // The trimmed shooting scene, or "__qv_no_scene__" when absent or blank.
  static QString sceneKey(const Shot *shot);
  QSet<QString> selectedShotIDs() const;
  bool includesShot(const Shot *shot) const;
  // Groups of the day's shots: whole scenes in sceneNames order, then the others by first appearance.
  QList<SceneGroup> sceneGroups(const QList<Shot *> &shots) const;
  SceneSelectionState sceneSelectionState(const QString &key, const QList<Shot *> &sceneShots) const;
  // The scene's check box: all → none; none or partial → whole scene at the end.
  void toggleScene(const QString &key, const QList<Shot *> &sceneShots);
  // A shot's check box; `sceneShots` holds all shots of its scene, itself included.
  void toggleShot(const Shot *shot, const QList<Shot *> &sceneShots);

  // The default day flow (gathering, scenes with lunch, wrap), re-timed; not stored.
  QList<TimelineItem> autoTimeline(const QList<Shot *> &shots, const DaySchedule::SceneMinutes &sceneMinutes,
                                   const TextLookup &lookup = appLanguageText) const;
  // End of the stored flow's last row as clock text; nothing for an empty flow.
  std::optional<QString> wrapTimeText() const;

  // Shooting schedule.
  // Scene groups of all shots by first appearance, the no-scene group last.
  static QList<SceneGroup> groupByScene(const QList<Shot *> &shots);
  static QList<ScenePoolEntry> unscheduledGroups(const QList<ShootDay *> &days, const QList<Shot *> &shots);
  QList<DaySchedule::Entry> sceneEntries(const QList<Shot *> &shots) const;
  PlannedLength estimatedMinutes(const QList<Shot *> &shots, const DaySchedule::SceneMinutes &sceneMinutes) const;
  // A day after the one with the highest dayOrder (or today), order + 1, call 06:30, on set 07:00.
  // Not attached or inserted.
  static std::unique_ptr<ShootDay> makeNextDay(const QList<ShootDay *> &days);
  // Puts a whole scene on `target` (before `beforeKey` when it stands there, else at the end),
  // takes it off the other days; returns the days that changed (others first, then the target).
  static QList<ShootDay *> assignScene(const QString &key, ShootDay *target, const std::optional<QString> &beforeKey,
                                       const QList<ShootDay *> &days, const QList<Shot *> &shots);
  // Swaps the scene with its neighbour at `offset`; nothing at the ends or for an unknown scene.
  void moveScene(const QString &key, qint64 offset);
  // Takes the scene off the day, whole and shot by shot.
  void removeScene(const QString &key, const QList<Shot *> &shots);

protected:
  void noteLocalEdit(int field) override;
  void noteLocalEditAhead(int field) override;
  void bindColumns(SqliteStatement &st, int first) const override;
  void readColumns(const SqliteStatement &st, int first) override;
  ModelObject *parentObject() const override;
  void attachLoadedParent(ModelObject *parent) override;
  void ownedObjects(QList<ModelObject *> &out) const override;
  void markChildrenLoaded(EntityKind kind) override;
  void listedChildren(QList<ModelObject *> &out) const override;
  void detachFromParent() override;
  void notifyParentList() override;
  qsizetype countInParentList() const override;

private:
  friend class ShootDayMember;
  ShootDay();

  QUuid m_id;
  QDateTime m_date;
  std::optional<QDateTime> m_callTime;
  std::optional<QDateTime> m_onSetTime;
  std::optional<QString> m_locationName;
  std::optional<QString> m_locationAddress;
  std::optional<double> m_latitude;
  std::optional<double> m_longitude;
  std::optional<QString> m_locationTimeZoneID;
  std::optional<QString> m_weatherNote;
  std::optional<QString> m_note;
  QStringList m_sceneNames;
  QStringList m_shotIDs;
  QString m_gearJSON = QStringLiteral("[]");
  QString m_timelineJSON = QStringLiteral("[]");
  std::optional<QString> m_siteParking;
  std::optional<QString> m_siteMeals;
  std::optional<QString> m_siteHospital;
  std::optional<QString> m_siteEmergency;
  qint64 m_dayOrder = 0;
  QDateTime m_updatedAt;
  bool m_needsSync = false;
  UnsyncedFields m_unsyncedFields;
  ListBases m_listBases;
  Project *m_project = nullptr;
  mutable ToMany<ShootDayMember> m_members;
};
