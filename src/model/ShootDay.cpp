#include "model/ShootDay.h"

#include "model/ModelColumns.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "platform/Clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace ModelColumns;

namespace {

QString lowerID(const Shot *shot) { return shot->remoteID().toString(QUuid::WithoutBraces).toLower(); }

// Removes every entry of `list` whose lower-cased form is in `ids`.
QStringList withoutIDs(const QStringList &list, const QSet<QString> &ids) {
  QStringList out;
  for (const QString &entry : list)
    if (!ids.contains(entry.toLower())) out.append(entry);
  return out;
}

QSet<QString> lowerIDs(const QList<Shot *> &shots) {
  QSet<QString> ids;
  for (const Shot *s : shots) ids.insert(lowerID(s));
  return ids;
}

QList<Shot *> shotsWithKey(const QList<Shot *> &shots, const QString &key) {
  QList<Shot *> out;
  for (Shot *s : shots)
    if (ShootDay::sceneKey(s) == key) out.append(s);
  return out;
}

}  // namespace

ShootDay::ShootDay() : m_id(QUuid::createUuid()), m_updatedAt(QDateTime::currentDateTimeUtc()) {}

ShootDay::ShootDay(const QDateTime &date, qint64 dayOrder) : ShootDay() {
  m_date = date;
  m_dayOrder = dayOrder;
}

ShootDay *ShootDay::createForLoading() { return new ShootDay(); }

void ShootDay::setProject(Project *project) {
  relink(this, m_project, project, &Project::m_shootDays, projectField, Project::shootDaysField);
}

QList<ShootDayMember *> ShootDay::members() const {
  ensureLoaded(m_members, EntityKind::shootDayMember);
  return m_members.items;
}

QList<ShootDayMember *> ShootDay::orderedMembers() const {
  QList<ShootDayMember *> list = members();
  std::stable_sort(list.begin(), list.end(),
                   [](const ShootDayMember *a, const ShootDayMember *b) { return a->sortOrder() < b->sortOrder(); });
  return list;
}

// ---------------------------------------------------------------------------------------------
// Gear and day flow

QList<GearItem> ShootDay::gear() const { return GearItem::decodeList(m_gearJSON).value_or(QList<GearItem>()); }

void ShootDay::setGear(const QList<GearItem> &items) { setGearJSON(GearItem::encodeList(items)); }

QList<TimelineItem> ShootDay::timeline() const {
  return TimelineItem::decodeList(m_timelineJSON).value_or(QList<TimelineItem>());
}

void ShootDay::setTimeline(const QList<TimelineItem> &items) { setTimelineJSON(TimelineItem::encodeList(items)); }

QList<std::pair<GearCategory, QList<GearItem>>> ShootDay::gearByCategory() const {
  const QList<GearItem> items = gear();
  QList<std::pair<GearCategory, QList<GearItem>>> groups;
  for (GearCategory category : kAllGearCategories) {
    QList<GearItem> members;
    for (const GearItem &item : items)
      if (item.groupCategory() == category) members.append(item);
    if (!members.isEmpty()) groups.append({category, members});
  }
  return groups;
}

namespace {

// Blanks are the tab and the Unicode space separators (line breaks are kept).
QString trimmedOfBlanks(const QString &text) {
  auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
  qsizetype begin = 0, end = text.size();
  while (begin < end && blank(text.at(begin))) ++begin;
  while (end > begin && blank(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

QString gearKey(const GearItem &item) { return item.category + QLatin1Char('|') + trimmedOfBlanks(item.name); }

}  // namespace

qint64 ShootDay::importGear(const ShootDay *other) {
  QList<GearItem> mine = gear();
  QSet<QString> keys;
  for (const GearItem &item : mine) keys.insert(gearKey(item));
  qint64 appended = 0;
  if (other) {
    for (const GearItem &item : other->gear()) {
      if (keys.contains(gearKey(item))) continue;
      GearItem copy = item;
      copy.id = ModelText::newLowerUuid();
      copy.checked = false;
      mine.append(copy);
      ++appended;
    }
  }
  setGear(mine);
  return appended;
}

// ---------------------------------------------------------------------------------------------
// Scenes and shots of the day

const QString &ShootDay::noSceneKey() {
  static const QString key = QStringLiteral("__qv_no_scene__");
  return key;
}

QString ShootDay::sceneKey(const Shot *shot) {
  const std::optional<QString> scene = shot->shootingScene();
  if (!scene) return noSceneKey();
  const QString trimmed = scene->trimmed();
  return trimmed.isEmpty() ? noSceneKey() : trimmed;
}

QSet<QString> ShootDay::selectedShotIDs() const {
  QSet<QString> ids;
  for (const QString &id : m_shotIDs) ids.insert(id.toLower());
  return ids;
}

bool ShootDay::includesShot(const Shot *shot) const {
  if (m_sceneNames.contains(sceneKey(shot))) return true;
  const QString id = lowerID(shot);
  for (const QString &entry : m_shotIDs)
    if (entry.size() == id.size() && entry.toLower() == id) return true;
  return false;
}

QList<ShootDay::SceneGroup> ShootDay::sceneGroups(const QList<Shot *> &shots) const {
  const QSet<QString> whole(m_sceneNames.begin(), m_sceneNames.end());
  const QSet<QString> single = selectedShotIDs();
  // The day's shots by key, keys in order of first appearance.
  QHash<QString, QList<Shot *>> byKey;
  QStringList appearance;
  for (Shot *s : shots) {
    const QString key = sceneKey(s);
    if (!whole.contains(key) && !single.contains(lowerID(s))) continue;
    auto it = byKey.find(key);
    if (it == byKey.end()) {
      appearance.append(key);
      it = byKey.insert(key, {});
    }
    it->append(s);
  }
  QList<SceneGroup> groups;
  QSet<QString> placed;
  for (const QString &name : m_sceneNames) {
    const auto it = byKey.constFind(name);
    if (it == byKey.cend()) continue;
    groups.append({name, *it});  // a key listed twice gives two groups
    placed.insert(name);
  }
  for (const QString &key : std::as_const(appearance))
    if (!placed.contains(key)) groups.append({key, byKey.value(key)});
  return groups;
}

ShootDay::SceneSelectionState ShootDay::sceneSelectionState(const QString &key,
                                                            const QList<Shot *> &sceneShots) const {
  if (m_sceneNames.contains(key)) return SceneSelectionState::all;
  const QSet<QString> selected = selectedShotIDs();
  qsizetype count = 0;
  for (const Shot *s : sceneShots)
    if (selected.contains(lowerID(s))) ++count;
  if (count == 0) return SceneSelectionState::none;
  return count == sceneShots.size() ? SceneSelectionState::all : SceneSelectionState::partial;
}

void ShootDay::toggleScene(const QString &key, const QList<Shot *> &sceneShots) {
  const QSet<QString> ids = lowerIDs(sceneShots);
  const SceneSelectionState before = sceneSelectionState(key, sceneShots);
  setShotIDs(withoutIDs(m_shotIDs, ids));
  QStringList names = m_sceneNames;
  names.removeAll(key);
  setSceneNames(names);
  if (before != SceneSelectionState::all) {
    names.append(key);
    setSceneNames(names);
  }
}

void ShootDay::toggleShot(const Shot *shot, const QList<Shot *> &sceneShots) {
  const QString key = sceneKey(shot);
  const QString id = lowerID(shot);
  if (m_sceneNames.contains(key)) {
    QStringList names = m_sceneNames;
    names.removeAll(key);
    setSceneNames(names);
    QStringList ids = m_shotIDs;
    QSet<QString> present = selectedShotIDs();
    for (const Shot *s : sceneShots) {
      if (s == shot) continue;
      const QString sid = lowerID(s);
      if (present.contains(sid)) continue;
      ids.append(sid);
      present.insert(sid);
    }
    setShotIDs(ids);
    return;
  }
  if (selectedShotIDs().contains(id)) {
    setShotIDs(withoutIDs(m_shotIDs, {id}));
    return;
  }
  QStringList ids = m_shotIDs;
  ids.append(id);
  setShotIDs(ids);
  if (sceneSelectionState(key, sceneShots) == SceneSelectionState::all) {
    setShotIDs(withoutIDs(m_shotIDs, lowerIDs(sceneShots)));
    QStringList names = m_sceneNames;
    names.append(key);
    setSceneNames(names);
  }
}

// ---------------------------------------------------------------------------------------------
// Default day flow

QList<TimelineItem> ShootDay::autoTimeline(const QList<Shot *> &shots, const DaySchedule::SceneMinutes &sceneMinutes,
                                           const TextLookup &lookup) const {
  using namespace DaySchedule;
  std::optional<qint64> onSet, call;
  if (m_onSetTime) onSet = minutes(clockText(*m_onSetTime));
  if (m_callTime) call = minutes(clockText(*m_callTime));

  QList<TimelineItem> rows;
  auto customRow = [&](const QString &titleKey, qint64 start, qint64 length, bool locked) {
    TimelineItem row;
    row.kind = QStringLiteral("custom");
    row.title = lookup(titleKey);
    row.start = clockText(start);
    row.minutes = length;
    row.locked = locked;
    rows.append(row);
  };

  if (call) customRow(QStringLiteral("集合"), *call, onSet ? std::max<qint64>(0, *onSet - *call) : 30, true);
  qint64 t = onSet ? *onSet : call ? *call + 30 : kDefaultClockMinutes;
  bool lunchAdded = false;
  for (const SceneGroup &group : sceneGroups(shots)) {
    if (!lunchAdded && t >= 690 && t <= 899) {
      customRow(QStringLiteral("午饭"), t, 60, true);
      t += 60;
      lunchAdded = true;
    }
    const auto planned = sceneMinutes.constFind(scenePlanKey(group.key));
    const qint64 length =
        planned != sceneMinutes.cend() ? *planned : estimatedSceneMinutes(qint64(group.shots.size()));
    TimelineItem row;
    row.kind = QStringLiteral("scene");
    row.sceneKey = group.key;
    row.title = group.key == noSceneKey() ? lookup(QStringLiteral("未填写场景")) : group.key;
    row.start = clockText(t);
    row.minutes = length;
    row.locked = rows.isEmpty();
    rows.append(row);
    t += length;
  }
  customRow(QStringLiteral("收工"), t, 0, false);
  return normalizeTimes(rows);
}

std::optional<QString> ShootDay::wrapTimeText() const {
  const QList<TimelineItem> rows = timeline();
  if (rows.isEmpty()) return std::nullopt;
  return DaySchedule::clockText(DaySchedule::minutes(rows.last().start) + rows.last().minutes);
}

// ---------------------------------------------------------------------------------------------
// Shooting schedule

QList<ShootDay::SceneGroup> ShootDay::groupByScene(const QList<Shot *> &shots) {
  QList<SceneGroup> groups;
  QHash<QString, qsizetype> indexByKey;
  for (Shot *s : shots) {
    const QString key = sceneKey(s);
    auto it = indexByKey.constFind(key);
    if (it == indexByKey.cend()) {
      indexByKey.insert(key, groups.size());
      groups.append({key, {s}});
    } else {
      groups[*it].shots.append(s);
    }
  }
  const auto none = indexByKey.constFind(noSceneKey());
  if (none != indexByKey.cend()) {
    SceneGroup last = groups.takeAt(*none);
    groups.append(last);
  }
  return groups;
}

QList<ShootDay::ScenePoolEntry> ShootDay::unscheduledGroups(const QList<ShootDay *> &days,
                                                            const QList<Shot *> &shots) {
  QSet<QString> wholeScenes, singleShots;
  for (const ShootDay *day : days) {
    for (const QString &name : day->m_sceneNames) wholeScenes.insert(name);
    singleShots.unite(day->selectedShotIDs());
  }
  QList<ScenePoolEntry> pool;
  for (const SceneGroup &group : groupByScene(shots)) {
    qint64 count = 0;
    for (const Shot *s : group.shots)
      if (!wholeScenes.contains(group.key) && !singleShots.contains(lowerID(s))) ++count;
    if (count > 0) pool.append({group.key, count, qint64(group.shots.size())});
  }
  return pool;
}

QList<DaySchedule::Entry> ShootDay::sceneEntries(const QList<Shot *> &shots) const {
  QHash<QString, qint64> counts;
  for (const Shot *s : shots) ++counts[sceneKey(s)];
  QList<DaySchedule::Entry> entries;
  for (const SceneGroup &group : sceneGroups(shots)) {
    const qint64 total = counts.value(group.key, qint64(group.shots.size()));
    entries.append({group.key, group.shots, total});
  }
  return entries;
}

ShootDay::PlannedLength ShootDay::estimatedMinutes(const QList<Shot *> &shots,
                                                   const DaySchedule::SceneMinutes &sceneMinutes) const {
  PlannedLength length;
  for (const DaySchedule::Entry &entry : sceneEntries(shots)) {
    const qint64 n = entry.items.size();
    const auto planned = sceneMinutes.constFind(DaySchedule::scenePlanKey(entry.key));
    if (planned != sceneMinutes.cend()) {
      const qint64 p = *planned;
      if (n >= entry.total) length.minutes += p;
      else length.minutes += qint64(std::round(double(n) * double(p) / double(std::max<qint64>(entry.total, 1))));
    } else {
      length.minutes += DaySchedule::estimatedSceneMinutes(n);
      length.estimated = true;
    }
  }
  return length;
}

std::unique_ptr<ShootDay> ShootDay::makeNextDay(const QList<ShootDay *> &days) {
  const ShootDay *latest = nullptr;
  for (const ShootDay *d : days)
    if (!latest || d->m_dayOrder > latest->m_dayOrder) latest = d;
  QDate date;
  if (latest) date = latest->m_date.toLocalTime().date().addDays(1);
  if (!date.isValid()) date = QDate::currentDate();
  const qint64 order = latest ? latest->m_dayOrder + 1 : 1;
  auto day = std::make_unique<ShootDay>(date.startOfDay(), order);
  day->m_callTime = DaySchedule::localTime(date, QTime(6, 30));
  day->m_onSetTime = DaySchedule::localTime(date, QTime(7, 0));
  return day;
}

QList<ShootDay *> ShootDay::assignScene(const QString &key, ShootDay *target, const std::optional<QString> &beforeKey,
                                        const QList<ShootDay *> &days, const QList<Shot *> &shots) {
  QList<ShootDay *> changed;
  for (ShootDay *day : days) {
    if (day->m_id == target->m_id || !day->m_sceneNames.contains(key)) continue;
    QStringList names = day->m_sceneNames;
    names.removeAll(key);
    day->setSceneNames(names);
    changed.append(day);
  }
  const QSet<QString> ids = lowerIDs(shotsWithKey(shots, key));
  const QStringList oldNames = target->m_sceneNames;
  const QStringList oldIDs = target->m_shotIDs;
  target->setShotIDs(withoutIDs(target->m_shotIDs, ids));
  QStringList names = target->m_sceneNames;
  names.removeAll(key);
  const qsizetype before = beforeKey ? names.indexOf(*beforeKey) : -1;
  if (before >= 0) names.insert(before, key);
  else names.append(key);
  target->setSceneNames(names);
  if (target->m_sceneNames != oldNames || target->m_shotIDs != oldIDs) changed.append(target);
  return changed;
}

void ShootDay::moveScene(const QString &key, qint64 offset) {
  const qsizetype i = m_sceneNames.indexOf(key);
  if (i < 0) return;
  const qint64 j = qint64(i) + offset;
  if (j < 0 || j >= m_sceneNames.size()) return;
  QStringList names = m_sceneNames;
  names.swapItemsAt(i, qsizetype(j));
  setSceneNames(names);
}

void ShootDay::removeScene(const QString &key, const QList<Shot *> &shots) {
  QStringList names = m_sceneNames;
  names.removeAll(key);
  setSceneNames(names);
  setShotIDs(withoutIDs(m_shotIDs, lowerIDs(shotsWithKey(shots, key))));
}

// ---------------------------------------------------------------------------------------------
// Storage

void ShootDay::bindColumns(SqliteStatement &st, int i) const {
  bindUuid(st, i++, m_id);
  bindDate(st, i++, m_date);
  bindDate(st, i++, m_callTime);
  bindDate(st, i++, m_onSetTime);
  st.bind(i++, m_locationName);
  st.bind(i++, m_locationAddress);
  st.bind(i++, m_latitude);
  st.bind(i++, m_longitude);
  st.bind(i++, m_locationTimeZoneID);
  st.bind(i++, m_weatherNote);
  st.bind(i++, m_note);
  bindList(st, i++, m_sceneNames);
  bindList(st, i++, m_shotIDs);
  st.bind(i++, m_gearJSON);
  st.bind(i++, m_timelineJSON);
  st.bind(i++, m_siteParking);
  st.bind(i++, m_siteMeals);
  st.bind(i++, m_siteHospital);
  st.bind(i++, m_siteEmergency);
  st.bind(i++, m_dayOrder);
  bindDate(st, i++, m_updatedAt);
  // Stored pending while fields wait, as it reads back (the store keeps no unflagged unsynced row).
  st.bind(i++, m_needsSync || !m_unsyncedFields.isEmpty());
  st.bind(i++, storedForm(m_unsyncedFields));
  const QString bases = m_listBases.encode();
  st.bind(i++, bases.isEmpty() ? std::optional<QString>() : std::optional<QString>(bases));
}

void ShootDay::readColumns(const SqliteStatement &st, int i) {
  m_id = uuid(st, i++);
  m_date = ModelColumns::date(st, i++);
  m_callTime = optionalDate(st, i++);
  m_onSetTime = optionalDate(st, i++);
  m_locationName = st.optionalText(i++);
  m_locationAddress = st.optionalText(i++);
  m_latitude = st.optionalReal(i++);
  m_longitude = st.optionalReal(i++);
  m_locationTimeZoneID = st.optionalText(i++);
  m_weatherNote = st.optionalText(i++);
  m_note = st.optionalText(i++);
  m_sceneNames = list(st, i++);
  m_shotIDs = list(st, i++);
  m_gearJSON = st.text(i++);
  m_timelineJSON = st.text(i++);
  m_siteParking = st.optionalText(i++);
  m_siteMeals = st.optionalText(i++);
  m_siteHospital = st.optionalText(i++);
  m_siteEmergency = st.optionalText(i++);
  m_dayOrder = st.int64(i++);
  m_updatedAt = ModelColumns::date(st, i++);
  m_needsSync = st.int64(i++) != 0;
  // A store written before fields were tracked: a dirty day is sent whole.
  if (st.isNull(i) && m_needsSync)
    m_unsyncedFields.mark(QLatin1String(UnsyncedFields::kWholeRecordLocalTime), m_updatedAt);
  else m_unsyncedFields = UnsyncedFields::decode(st.text(i));
  if (!m_unsyncedFields.isEmpty()) m_needsSync = true;
  ++i;
  m_listBases = st.isNull(i) ? ListBases() : ListBases::decode(st.text(i));
  ++i;
}

QString ShootDay::syncFieldName(int field) {
  switch (field) {
    case dateField: return QStringLiteral("the_date");
    case callTimeField: return QStringLiteral("call_time");
    case onSetTimeField: return QStringLiteral("on_set_time");
    case locationNameField: return QStringLiteral("location_name");
    case locationAddressField: return QStringLiteral("location_address");
    case latitudeField: return QStringLiteral("latitude");
    case longitudeField: return QStringLiteral("longitude");
    case weatherNoteField: return QStringLiteral("weather_note");
    case noteField: return QStringLiteral("note");
    case sceneNamesField: return QStringLiteral("scene_names");
    case shotIDsField: return QStringLiteral("shot_ids");
    case gearJSONField: return QStringLiteral("gear");
    case timelineJSONField: return QStringLiteral("timeline");
    case siteParkingField:
    case siteMealsField:
    case siteHospitalField:
    case siteEmergencyField: return QStringLiteral("site_info");
    case dayOrderField: return QStringLiteral("day_order");
    case membersField: return QStringLiteral("members");
    default: return {};
  }
}

bool ShootDay::keepsLocal(const QString &name) const {
  return m_needsSync && (m_unsyncedFields.contains(name) || m_unsyncedFields.isWholeRecord());
}

void ShootDay::setUnsyncedFields(const UnsyncedFields &v) {
  assign(m_unsyncedFields, v, unsyncedFieldsField);
  if (m_listBases.dropConfirmed(m_unsyncedFields)) didChangeQuietly(listBasesField);
}

namespace {

QJsonArray jsonList(const QString &json) {
  return QJsonDocument::fromJson(json.toUtf8()).array();
}

}  // namespace

void ShootDay::noteLocalEditAhead(int field) {
  const QString name = syncFieldName(field);
  if (name.isEmpty() || !m_listBases.wants(name, m_unsyncedFields)) return;
  QJsonArray current;
  switch (field) {
    case sceneNamesField: current = QJsonArray::fromStringList(m_sceneNames); break;
    case shotIDsField: current = QJsonArray::fromStringList(m_shotIDs); break;
    case gearJSONField: current = jsonList(GearItem::encodeList(gear())); break;
    case timelineJSONField: current = jsonList(TimelineItem::encodeList(timeline())); break;
    case membersField:
      for (const ShootDayMember *m : orderedMembers()) {
        QJsonObject o{{QStringLiteral("name"), m->name()}, {QStringLiteral("role"), m->role()},
                      {QStringLiteral("sort_order"), m->sortOrder()}};
        const std::optional<QDateTime> call = m->callTime();
        o.insert(QStringLiteral("call_time"), call ? QJsonValue(double(call->toMSecsSinceEpoch())) : QJsonValue());
        o.insert(QStringLiteral("user_id"), m->userID() ? QJsonValue(*m->userID()) : QJsonValue());
        o.insert(QStringLiteral("phone"), m->phone() ? QJsonValue(*m->phone()) : QJsonValue());
        current.append(o);
      }
      break;
    default: return;
  }
  if (m_listBases.note(name, current, m_unsyncedFields)) didChangeQuietly(listBasesField);
}

void ShootDay::noteLocalEdit(int field) {
  const QString name = syncFieldName(field);
  if (name.isEmpty() || !isLive()) return;
  m_unsyncedFields.mark(name, context()->editClock().now());
  didChangeQuietly(unsyncedFieldsField);
  // A record with unsynced fields is pending: the flag follows from the fields.
  if (!m_needsSync) {
    m_needsSync = true;
    didChangeQuietly(needsSyncField);
  }
}

ModelObject *ShootDay::parentObject() const { return m_project; }

void ShootDay::attachLoadedParent(ModelObject *parent) {
  m_project = static_cast<Project *>(parent);
  m_project->m_shootDays.items.append(this);
  m_project->m_shootDays.present = true;
}

void ShootDay::ownedObjects(QList<ModelObject *> &out) const {
  for (ShootDayMember *m : members()) out.append(m);
}

void ShootDay::markChildrenLoaded(EntityKind kind) {
  if (kind == EntityKind::shootDayMember) m_members.loaded = true;
}

void ShootDay::detachFromParent() {
  if (m_project && m_project->m_shootDays.items.removeOne(this)) m_project->didChangeList(Project::shootDaysField);
}

qsizetype ShootDay::countInParentList() const { return m_project ? m_project->m_shootDays.items.count(const_cast<ShootDay *>(this)) : -1; }

void ShootDay::listedChildren(QList<ModelObject *> &out) const {
  for (auto *o : m_members.items) out.append(o);
}

void ShootDay::notifyParentList() {
  if (m_project) m_project->didChangeList(Project::shootDaysField);
}
