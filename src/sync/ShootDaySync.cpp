#include "sync/ShootDaySync.h"

#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

#include <QHash>

namespace ShootDaySync {

namespace {

using PendingDeletes::kShootDay;

using SyncValues::isLive;

QString upperID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<QString> timestamp(const std::optional<QDateTime> &t) {
  return t ? std::optional<QString>(formatBackendTimestamp(*t)) : std::nullopt;
}

}  // namespace

QSet<QUuid> &pullsInFlight() {
  static QSet<QUuid> set;
  return set;
}

SyncInFlight<QUuid> &pushesInFlight() {
  static SyncInFlight<QUuid> map;
  return map;
}

SyncInFlight<QUuid> &deletesInFlight() {
  static SyncInFlight<QUuid> map;
  return map;
}

QCoro::Task<> pull(QPointer<Project> project, ModelContext &context, BackendClient &client) {
  if (!isLive(project)) co_return;
  const QUuid projectID = project->remoteID();
  if (pullsInFlight().contains(projectID)) co_return;
  pullsInFlight().insert(projectID);
  const SyncSequence::PullWindow window;
  std::optional<QUuid> user;
  QList<ShootDayRow> rows;
  bool ok = true;
  try {
    co_await client.session();
    const auto session = client.currentSession();
    if (session) user = session->user.id;
    QJsonObject params;
    params.insert(QStringLiteral("p_project_id"), upperID(projectID));
    const QJsonValue answer = co_await client.rpc(QStringLiteral("project_shoot_days"), params);
    rows = decodeRows<ShootDayRow>(answer);
  } catch (...) {
    ok = false;
  }
  pullsInFlight().remove(projectID);
  if (ok && project) merge(rows, project, context, user, window.stamp(), client);
}

void merge(const QList<ShootDayRow> &rows, Project *project, ModelContext &context, const std::optional<QUuid> &user,
           quint64 requestStamp, BackendClient &client) {
  const auto session = client.currentSession();
  if (!user || !session || session->user.id != *user) return;
  if (!isLive(project)) return;

  QHash<QUuid, const ShootDayRow *> index;
  for (const ShootDayRow &row : rows)
    if (!index.contains(row.id)) index.insert(row.id, &row);

  const auto writtenSince = [requestStamp](const QUuid &id) {
    return SyncSequence::writtenSince(kShootDay, id, requestStamp);
  };
  for (ShootDay *day : project->shootDays()) {
    if (!isLive(day) || day->needsSync() || writtenSince(day->id())) continue;
    const ShootDayRow *row = index.value(day->id());
    if (!row || row->deleted) context.deleteObject(day);
  }

  for (const ShootDayRow &row : rows) {
    if (row.deleted) continue;
    // A deletion this user made that the backend has not confirmed yet.
    if (PendingDeletes::contains(context, kShootDay, row.id) || writtenSince(row.id)) continue;
    ShootDay *day = nullptr;
    for (ShootDay *d : project->shootDays())
      if (isLive(d) && d->id() == row.id) {
        day = d;
        break;
      }
    if (day && day->needsSync()) continue;
    const QDateTime remote = parseBackendTimestamp(row.updated_at).value_or(QDateTime::currentDateTimeUtc());
    if (day && day->updatedAt() >= remote) continue;
    if (!day) {
      day = context.insert(std::make_unique<ShootDay>(
          parseBackendTimestamp(row.the_date).value_or(QDateTime::currentDateTimeUtc()), row.day_order));
      day->setProject(project);
    }
    apply(row, day, context);
    SyncSequence::noteMerged(kShootDay, row.id, requestStamp);
  }
  try {
    context.save();
  } catch (...) {
  }
}

void apply(const ShootDayRow &row, ShootDay *day, ModelContext &context) {
  day->setId(row.id);
  day->setDayOrder(row.day_order);
  if (const auto date = parseBackendTimestamp(row.the_date)) day->setDate(*date);
  day->setCallTime(parseBackendTimestamp(row.call_time));
  day->setOnSetTime(parseBackendTimestamp(row.on_set_time));
  day->setLocationName(row.location_name);
  day->setLocationAddress(row.location_address);
  if (day->latitude() != row.latitude || day->longitude() != row.longitude) day->setLocationTimeZoneID(std::nullopt);
  day->setLatitude(row.latitude);
  day->setLongitude(row.longitude);
  day->setWeatherNote(row.weather_note);
  day->setNote(row.note);
  day->setSceneNames(row.scene_names.value_or(QStringList()));
  day->setShotIDs(row.shot_ids.value_or(QStringList()));
  day->setGear(row.gear.value_or(QList<GearItem>()));
  day->setTimeline(row.timeline.value_or(QList<TimelineItem>()));
  const SiteInfoPayload site = row.site_info.value_or(SiteInfoPayload());
  day->setSiteParking(site.parking);
  day->setSiteMeals(site.meals);
  day->setSiteHospital(site.hospital);
  day->setSiteEmergency(site.emergency);
  day->setUpdatedAt(parseBackendTimestamp(row.updated_at).value_or(QDateTime::currentDateTimeUtc()));
  day->setNeedsSync(false);
  for (ShootDayMember *member : day->members())
    if (isLive(member)) context.deleteObject(member);
  for (const MemberPayload &m : row.members.value_or(QList<MemberPayload>())) {
    auto *member = context.insert(
        std::make_unique<ShootDayMember>(m.name, m.role, parseBackendTimestamp(m.call_time), m.sort_order));
    member->setUserID(m.user_id);
    member->setPhone(m.phone);
    member->setDay(day);
  }
}

UpsertParams makeUpsertParams(const ShootDay &day, const QUuid &projectID) {
  UpsertParams p;
  p.p_id = upperID(day.id());
  p.p_project_id = upperID(projectID);
  p.p_day_order = day.dayOrder();
  p.p_the_date = formatBackendTimestamp(day.date());
  p.p_call_time = timestamp(day.callTime());
  p.p_on_set_time = timestamp(day.onSetTime());
  p.p_location_name = day.locationName();
  p.p_location_address = day.locationAddress();
  p.p_latitude = day.latitude();
  p.p_longitude = day.longitude();
  p.p_weather_note = day.weatherNote();
  p.p_note = day.note();
  p.p_scene_names = day.sceneNames();
  p.p_shot_ids = day.shotIDs();
  p.p_gear = day.gear();
  p.p_timeline = day.timeline();
  p.p_site_info = SiteInfoPayload{day.siteParking(), day.siteMeals(), day.siteHospital(), day.siteEmergency()};
  for (const ShootDayMember *m : day.orderedMembers())
    p.p_members.append(MemberPayload{m->name(), m->role(), timestamp(m->callTime()), m->sortOrder(), m->userID(),
                                     m->phone()});
  return p;
}

namespace {

// Sends the day until the backend holds what it still has: an edit made while a request was under
// way keeps the day dirty and goes out in the next round.
QCoro::Task<> runPush(QPointer<ShootDay> day, QUuid projectID, BackendClient &client) {
  if (!isLive(day)) co_return;
  const QUuid id = day->id();
  try {
    co_await client.session();
  } catch (...) {
    co_return;
  }
  for (bool first = true;; first = false) {
    if (!isLive(day) || (!first && !day->needsSync())) co_return;
    const std::optional<QUuid> user = currentUserID(client);
    if (!user) co_return;
    const QDateTime sentAt = day->updatedAt();
    const QJsonObject params = makeUpsertParams(*day, projectID).toJson();
    try {
      co_await client.rpc(QStringLiteral("upsert_shoot_day"), params);
    } catch (...) {
      co_return;
    }
    SyncSequence::noteWritten(kShootDay, id);
    if (!isCurrentUser(user, client) || !isLive(day)) co_return;
    // Unchanged time and content: an edit within the same millisecond still counts.
    if (day->updatedAt() == sentAt && makeUpsertParams(*day, projectID).toJson() == params) {
      day->setNeedsSync(false);
      co_return;
    }
  }
}

}  // namespace

QCoro::Task<> push(QPointer<ShootDay> day, QUuid projectID, BackendClient &client) {
  if (!isLive(day)) co_return;
  const QUuid id = day->id();
  co_await deletesInFlight().idle(id);
  if (!isLive(day)) co_return;
  if (day->context() && PendingDeletes::contains(*day->context(), kShootDay, id)) co_return;
  std::function<QCoro::Task<>()> body = [day, projectID, &client]() { return runPush(day, projectID, client); };
  co_await pushesInFlight().run(id, std::move(body));
}

namespace {

QCoro::Task<> deleteOnce(QUuid id, QUuid user, BackendClient &client, bool *done) {
  if (!isCurrentUser(user, client)) co_return;
  try {
    QJsonObject params;
    params.insert(QStringLiteral("p_id"), upperID(id));
    co_await client.rpc(QStringLiteral("delete_shoot_day"), params);
    *done = true;
  } catch (...) {
  }
}

}  // namespace

QCoro::Task<bool> sendDelete(QUuid id, QUuid user, QPointer<ModelContext> context, BackendClient &client) {
  bool done = false;
  bool *out = &done;
  std::function<QCoro::Task<>()> body = [id, user, &client, out]() { return deleteOnce(id, user, client, out); };
  co_await deletesInFlight().runAlone(id, pushesInFlight(), std::move(body));
  if (done) {
    PendingDeletes::confirm(context, kShootDay, id);
    SyncSequence::noteWritten(kShootDay, id);
  }
  co_return done;
}

QCoro::Task<> deleteShootDay(QUuid id, QPointer<ModelContext> context, BackendClient &client) {
  if (context && !PendingDeletes::contains(*context, kShootDay, id))
    PendingDeletes::recordAndSave(*context, kShootDay, id);
  QUuid user;
  try {
    QCoro::Task<QUuid> reading = PendingDeletes::sessionUser(client);
    user = co_await std::move(reading);
  } catch (...) {
    co_return;
  }
  QCoro::Task<bool> sending = sendDelete(id, user, context, client);
  co_await std::move(sending);
}

}  // namespace ShootDaySync
