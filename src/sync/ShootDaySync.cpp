/*
 * Moves shoot days between the local model and the backend by pulling, pushing and deleting. pull
 * hands a project's rows to merge, which removes, creates or updates local days through apply or
 * mergeFields. push runs runPush, which sends a day in rounds and feeds a returned row back
 * through mergeFields. deleteShootDay records a deletion before sendDelete sends it. The paths are
 * kept apart by shared registries keyed by project or day id, by the pending deletions and by
 * SyncSequence stamps. Days and projects are held by QPointer across a co_await and tested again
 * before they are touched.
 */
#include "sync/ShootDaySync.h"

#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "platform/AppBus.h"
#include "sync/EditTimes.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

#include <QHash>
#include <QJsonArray>

namespace ShootDaySync {

namespace {

using PendingDeletes::kShootDay;

using SyncValues::isLive;

QString upperID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// An absent time stays nullopt, so toJson later leaves its key out.
std::optional<QString> timestamp(const std::optional<QDateTime> &t) {
  return t ? std::optional<QString>(formatBackendTimestamp(*t)) : std::nullopt;
}

}  // namespace

// One set lives for the whole run, so an id left behind would block that project's later pulls;
// pull removes it after success and failure alike.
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

ReadLedger &shootDayReads() {
  static ReadLedger ledger;
  return ledger;
}

QCoro::Task<> pull(QPointer<Project> project, ModelContext &context, BackendClient &client) {
  if (!isLive(project)) co_return;
  const QUuid projectID = project->remoteID();
  // A second caller returns at once without waiting, so its return does not mean that fresh rows
  // have arrived. No co_await lies between this test and the insert, so two pulls cannot both
  // pass.
  if (pullsInFlight().contains(projectID)) co_return;
  pullsInFlight().insert(projectID);
  ReadLedger::Read read(shootDayReads(), projectID);
  // Must be made before the request: merge compares local writes with this stamp, and a later one
  // would let an old answer overwrite edits made while it was under way.
  const SyncSequence::PullWindow window;
  std::optional<QUuid> user;
  QList<ShootDayRow> rows;
  bool ok = true;
  try {
    co_await client.session();
    const auto session = client.currentSession();
    // Noted before the rpc and compared again in merge, so rows read for one user are not merged
    // after another has signed in.
    if (session) user = session->user.id;
    QJsonObject params;
    params.insert(QStringLiteral("p_project_id"), upperID(projectID));
    const QJsonValue answer = co_await client.rpc(QStringLiteral("project_shoot_days"), params);
    rows = decodeRows<ShootDayRow>(answer);
  } catch (...) {
    ok = false;
  }
  pullsInFlight().remove(projectID);
  if (ok && project) {
    merge(rows, project, context, user, window.stamp(), client);
    // merge returns nothing, so its conditions are tested again here: a read for a user who has
    // since changed, or without any session, is not marked as succeeded.
    const auto session = client.currentSession();
    if (user && session && session->user.id == *user && isLive(project)) read.succeed();
  }
}

// The first pass deletes, the second creates and updates. A missing row means a deletion, so
// `rows` must be the project's complete list: with A clean, B dirty and only C in the answer, A is
// deleted, B stays and C is created.
void merge(const QList<ShootDayRow> &rows, Project *project, ModelContext &context, const std::optional<QUuid> &user,
           quint64 requestStamp, BackendClient &client) {
  const auto session = client.currentSession();
  if (!user || !session || session->user.id != *user) return;
  if (!isLive(project)) return;

  // Holds pointers into `rows`, so the list must stay unchanged while the index is in use. The
  // first row wins if an id occurs twice.
  QHash<QUuid, const ShootDayRow *> index;
  for (const ShootDayRow &row : rows)
    if (!index.contains(row.id)) index.insert(row.id, &row);

  const auto writtenSince = [requestStamp](const QUuid &id) {
    return SyncSequence::writtenSince(kShootDay, id, requestStamp);
  };
  for (ShootDay *day : project->shootDays()) {
    // A dirty day is spared even if its row is deleted; its next push learns of the deletion from
    // the answer and removes it then.
    if (!isLive(day) || day->needsSync() || writtenSince(day->id())) continue;
    const ShootDayRow *row = index.value(day->id());
    if (!row || row->deleted) context.deleteObject(day);
  }

  for (const ShootDayRow &row : rows) {
    // The first pass has dealt with deleted rows; going on would create the day again.
    if (row.deleted) continue;
    // A deletion this user made that the backend has not confirmed yet.
    if (PendingDeletes::contains(context, kShootDay, row.id) || writtenSince(row.id)) continue;
    ShootDay *day = nullptr;
    for (ShootDay *d : project->shootDays())
      if (isLive(d) && d->id() == row.id) {
        day = d;
        break;
      }
    if (day && day->needsSync()) {
      // Unsent edits keep their fields; the others follow the backend. A day made or restored here
      // is sent whole and stays as it is.
      if (day->unsyncedFields().isWholeRecord()) continue;
      mergeFields(row, day, context);
      SyncSequence::noteMerged(kShootDay, row.id, requestStamp);
      continue;
    }
    // A clean day takes the row whole: the read began after every local write it could undo (the
    // sequence above), whatever either clock says.
    if (!day) {
      const ModelObject::RemoteWrite remoteWrite;
      // The current time stands in for a missing or unreadable date, and applyFields then leaves
      // it alone. The day gets the backend's id only in apply.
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

namespace {

// Writes the row's call-sheet fields into the day as backend values; with `keepLocal`, the fields
// edited here and not yet confirmed keep their local values.
void applyFields(const ShootDayRow &row, ShootDay *day, ModelContext &context, bool keepLocal) {
  const ModelObject::RemoteWrite remote;
  // The names passed in are looked up among the day's edit marks, so they must be spelled as in
  // dayFields, or the row would overwrite an unsent edit.
  const auto take = [day, keepLocal](const char *field) {
    return !keepLocal || !day->keepsLocal(QLatin1String(field));
  };
  day->setId(row.id);
  if (take("day_order")) day->setDayOrder(row.day_order);
  // A day needs a date, so an unreadable one leaves the old date in place, while the two optional
  // times below become empty.
  if (take("the_date"))
    if (const auto date = parseBackendTimestamp(row.the_date)) day->setDate(*date);
  if (take("call_time")) day->setCallTime(parseBackendTimestamp(row.call_time));
  if (take("on_set_time")) day->setOnSetTime(parseBackendTimestamp(row.on_set_time));
  if (take("location_name")) day->setLocationName(row.location_name);
  if (take("location_address")) day->setLocationAddress(row.location_address);
  // Coordinates are kept or taken as a pair: if only the latitude was edited here, the local
  // longitude stays too, since mixing the two sources would give a place neither side chose.
  if (take("latitude") && take("longitude")) {
    // The time zone belongs to the old coordinates, so it is dropped when they change. This test
    // has to come before the setters, which make both sides equal.
    if (day->latitude() != row.latitude || day->longitude() != row.longitude) day->setLocationTimeZoneID(std::nullopt);
    day->setLatitude(row.latitude);
    day->setLongitude(row.longitude);
  }
  if (take("weather_note")) day->setWeatherNote(row.weather_note);
  if (take("note")) day->setNote(row.note);
  // A list absent from the row empties the local one; it does not mean "unchanged".
  if (take("scene_names")) day->setSceneNames(row.scene_names.value_or(QStringList()));
  if (take("shot_ids")) day->setShotIDs(row.shot_ids.value_or(QStringList()));
  if (take("gear")) day->setGear(row.gear.value_or(QList<GearItem>()));
  if (take("timeline")) day->setTimeline(row.timeline.value_or(QList<TimelineItem>()));
  if (take("site_info")) {
    const SiteInfoPayload site = row.site_info.value_or(SiteInfoPayload());
    day->setSiteParking(site.parking);
    day->setSiteMeals(site.meals);
    day->setSiteHospital(site.hospital);
    day->setSiteEmergency(site.emergency);
  }
  // Returns early, as does the test for an equal crew below, so code for another field has to go
  // above this line.
  if (!take("members")) return;
  const QList<MemberPayload> members = row.members.value_or(QList<MemberPayload>());
  QList<MemberPayload> current;
  for (const ShootDayMember *m : day->orderedMembers())
    current.append(MemberPayload{m->name(), m->role(), timestamp(m->callTime()), m->sortOrder(), m->userID(), m->phone()});
  // Entries are compared by position and as JSON, so a new order or another spelling of the same
  // call time counts as a change. An equal crew returns here and keeps its member objects.
  bool same = current.size() == members.size();
  for (qsizetype i = 0; same && i < members.size(); ++i)
    same = current.at(i).toJson() == members.at(i).toJson();
  if (same) return;
  // An entry has no id of its own to match by, so one changed phone number in a crew of five
  // replaces all five objects. Pointers to the old members must not be kept.
  for (ShootDayMember *member : day->members())
    if (isLive(member)) context.deleteObject(member);
  for (const MemberPayload &m : members) {
    auto *member = context.insert(
        std::make_unique<ShootDayMember>(m.name, m.role, parseBackendTimestamp(m.call_time), m.sort_order));
    member->setUserID(m.user_id);
    member->setPhone(m.phone);
    member->setDay(day);
  }
}

}  // namespace

void apply(const ShootDayRow &row, ShootDay *day, ModelContext &context) {
  applyFields(row, day, context, false);
  const ModelObject::RemoteWrite remote;
  day->setUpdatedAt(parseBackendTimestamp(row.updated_at).value_or(QDateTime::currentDateTimeUtc()));
  // The flag and the field marks are cleared together: leftover marks would make a later
  // mergeFields hold on to values that are no longer unsent.
  day->setNeedsSync(false);
  day->setUnsyncedFields(UnsyncedFields());
}

// Sets neither updatedAt nor the marks. runPush relies on this, because it calls this function
// before it compares updatedAt with the time it noted at sending.
void mergeFields(const ShootDayRow &row, ShootDay *day, ModelContext &context) {
  applyFields(row, day, context, true);
}

// Takes the full content whichever fields are dirty. runPush compares two results to detect edits,
// so nothing that varies without an edit, such as the time of the call, may go in here.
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

QJsonObject listBasesParam(const ShootDay &day, const QStringList &fields, const UnsyncedFields &marks) {
  QJsonObject out;
  if (marks.isWholeRecord()) return out;
  const auto &bases = day.listBases().all();
  for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
    if (!fields.contains(it.key())) continue;
    if (it.key() != QLatin1String("members")) {
      out.insert(it.key(), it.value());
      continue;
    }
    // Crew entries as "upsert_shoot_day" sends them.
    QJsonArray crew;
    for (const QJsonValue &v : it.value()) {
      const QJsonObject m = v.toObject();
      const auto text = [&m](const char *key) {
        const QJsonValue value = m.value(QLatin1String(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
      };
      // A base holds the call time as milliseconds since 1970, while the backend gets text: 60000
      // stands for 00:01 UTC on 1 January 1970. Anything but a number gives no call time.
      const QJsonValue call = m.value(QLatin1String("call_time"));
      const std::optional<QDateTime> callTime =
          call.isDouble()
              ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(qint64(call.toDouble()), Qt::UTC))
              : std::nullopt;
      crew.append(MemberPayload{m.value(QLatin1String("name")).toString(), m.value(QLatin1String("role")).toString(),
                                timestamp(callTime), qint64(m.value(QLatin1String("sort_order")).toDouble()),
                                text("user_id"), text("phone")}
                      .toJson());
    }
    out.insert(it.key(), crew);
  }
  return out;
}

namespace {

// Skips entries that are not strings and repeated names: ["note", 3, "note"] reports "note" once.
// A missing or empty list posts nothing.
void reportLostFields(const ShootDay &day, const QJsonObject &answer) {
  QStringList fields;
  for (const QJsonValue &field : answer.value(QLatin1String("lost")).toArray())
    if (field.isString() && !fields.contains(field.toString())) fields.append(field.toString());
  if (fields.isEmpty()) return;
  AppBus::instance().post(QLatin1String(kEditsLost), day.id(),
                          {{QStringLiteral("date"), day.date()}, {QStringLiteral("fields"), fields}});
}

// PGRST202 is PostgREST's code for a function it cannot find with the given parameters, which is
// how a backend without the field-list parameters answers. The stored error is rethrown to get at
// its type.
bool isMissingFunction(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return (e.description() + QLatin1Char(' ') + e.message()).toLower().contains(QLatin1String("pgrst202"));
  } catch (...) {
    return false;
  }
}

// Every field a field-list write of "upsert_shoot_day" may name.
const QStringList &dayFields() {
  // A new field needs an entry here, a line in applyFields and one in makeUpsertParams.
  static const QStringList fields{
      QStringLiteral("day_order"),    QStringLiteral("the_date"),     QStringLiteral("call_time"),
      QStringLiteral("on_set_time"),  QStringLiteral("location_name"), QStringLiteral("location_address"),
      QStringLiteral("latitude"),     QStringLiteral("longitude"),    QStringLiteral("weather_note"),
      QStringLiteral("note"),         QStringLiteral("scene_names"),  QStringLiteral("shot_ids"),
      QStringLiteral("gear"),         QStringLiteral("timeline"),     QStringLiteral("site_info"),
      QStringLiteral("members")};
  return fields;
}

// Sends the day until the backend holds what it still has: an edit made while a request was under
// way keeps the day dirty and goes out in the next round. Only the fields edited here go out (every
// field for a day made here), with their edit times in server time; the backend's answer gives the
// others.
QCoro::Task<> runPush(QPointer<ShootDay> day, QUuid projectID, BackendClient &client) {
  if (!isLive(day)) co_return;
  const QUuid id = day->id();
  try {
    co_await client.session();
  } catch (...) {
    co_return;
  }
  const QString procedure = QStringLiteral("upsert_shoot_day");
  for (bool first = true;; first = false) {
    // The first round is sent even if the day is not marked dirty; later rounds need the flag.
    if (!isLive(day) || (!first && !day->needsSync())) co_return;
    const std::optional<QUuid> user = currentUserID(client);
    if (!user) co_return;
    // Time, marks and content are read with no co_await in between, so they describe one state.
    // After the answer they tell what was sent from what was edited meanwhile.
    const QDateTime sentAt = day->updatedAt();
    const UnsyncedFields marks = day->unsyncedFields();
    const QJsonObject params = makeUpsertParams(*day, projectID).toJson();
    const EditTimes::FieldWrite written = EditTimes::fieldWrite(marks, dayFields(), client.serverClock());
    // A copy, because `params` is needed again without the added keys, for the fallback request
    // and for the comparison at the end.
    QJsonObject fieldWrite = params;
    fieldWrite.insert(QStringLiteral("p_fields"), QJsonArray::fromStringList(written.fields));
    fieldWrite.insert(QStringLiteral("p_field_times"), written.timesJson());
    const QJsonObject bases = listBasesParam(*day, written.fields, marks);
    if (!bases.isEmpty()) fieldWrite.insert(QStringLiteral("p_list_bases"), bases);
    QJsonValue answer;
    std::exception_ptr failure;
    try {
      answer = co_await client.rpc(procedure, fieldWrite);
    } catch (...) {
      // The error is carried out of the handler because C++ does not allow co_await inside a catch
      // block, and the fallback has to await.
      failure = std::current_exception();
    }
    if (failure && !isMissingFunction(failure)) co_return;
    if (failure) {
      // The fallback sends the whole day and ignores what comes back, so the empty answer leads to
      // the comparison by content below.
      answer = QJsonValue();
      try {
        co_await client.rpc(procedure, params);
      } catch (...) {
        co_return;
      }
    }
    // Comes before the checks that may return, since the backend holds the write whichever of them
    // fails, and pulls begun earlier must not undo it.
    SyncSequence::noteWritten(kShootDay, id);
    if (!isCurrentUser(user, client) || !isLive(day)) co_return;
    UnsyncedFields left = day->unsyncedFields();
    // Confirms with the times noted at sending, so a field edited again meanwhile can be told
    // apart. It precedes mergeFields, which keeps the local value of fields still marked.
    if (left.confirm(marks.times())) {
      const ModelObject::RemoteWrite remote;
      day->setUnsyncedFields(left);
    }
    bool clean = false;
    if (answer.isObject()) {
      const QJsonObject object = answer.toObject();
      if (object.value(QStringLiteral("deleted")).toBool()) {
        // Deleted by someone else: gone here too, as a pull would leave it.
        const ModelObject::RemoteWrite remote;
        if (ModelContext *context = day->context()) context->deleteObject(day);
        co_return;
      }
      // Runs before the merge, so the date posted is the local one and not one the answer brings.
      reportLostFields(*day, object);
      ShootDayRow row;
      // The backend has taken the write by now, so an unreadable answer costs only the merge.
      bool readable = true;
      try {
        row = ShootDayRow::fromJson(object);
      } catch (...) {
        readable = false;
      }
      if (readable && day->context()) mergeFields(row, day, *day->context());
      clean = day->updatedAt() == sentAt && day->unsyncedFields().isEmpty();
    } else {
      // Unchanged time and content: an edit within the same millisecond still counts.
      clean = day->updatedAt() == sentAt && makeUpsertParams(*day, projectID).toJson() == params;
    }
    // If the note is edited again while its request is under way, updatedAt differs from `sentAt`,
    // the day stays dirty and the next round sends the newer note.
    if (clean) {
      const ModelObject::RemoteWrite remote;
      day->setUnsyncedFields(UnsyncedFields());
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
  // Tested after the wait, since a deletion may have been recorded or may have failed meanwhile;
  // sending the day then would work against it.
  if (day->context() && PendingDeletes::contains(*day->context(), kShootDay, id)) co_return;
  // The lambda passes copies to runPush, whose coroutine frame keeps them after the lambda is
  // gone. The client is held by reference and must outlive the push.
  std::function<QCoro::Task<>()> body = [day, projectID, &client]() { return runPush(day, projectID, client); };
  co_await pushesInFlight().run(id, std::move(body));
}

namespace {

QCoro::Task<> deleteOnce(QUuid id, QUuid user, BackendClient &client, bool *done) {
  // A deletion recorded for one user is not sent in another user's session; `done` then stays
  // false.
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
  // Points into this coroutine's frame, which the co_await below keeps alive while the body runs.
  bool *out = &done;
  std::function<QCoro::Task<>()> body = [id, user, &client, out]() { return deleteOnce(id, user, client, out); };
  co_await deletesInFlight().runAlone(id, pushesInFlight(), std::move(body));
  // Both calls follow without a suspension: once the deletion is no longer pending, only the
  // written stamp stops an older answer that still lists the day from bringing it back.
  if (done) {
    PendingDeletes::confirm(context, kShootDay, id);
    SyncSequence::noteWritten(kShootDay, id);
  }
  co_return done;
}

QCoro::Task<> deleteShootDay(QUuid id, QPointer<ModelContext> context, BackendClient &client) {
  // Recorded before the first co_await, so a failed request leaves something to send again. If the
  // day is already gone locally, a null project id is recorded.
  if (context && !PendingDeletes::contains(*context, kShootDay, id)) {
    const ShootDay *day = context->fetchFirst<ShootDay>([&](const ShootDay *d) { return d->id() == id; });
    const QUuid project = day && day->project() ? day->project()->remoteID() : QUuid();
    PendingDeletes::recordAndSave(*context, kShootDay, id, project);
  }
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
