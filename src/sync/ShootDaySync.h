#pragma once

#include "backend/BackendClient.h"
#include "sync/ShootDaySyncRows.h"
#include "sync/ReadLedger.h"
#include "sync/SyncInFlight.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <qcoro/qcorotask.h>

class ModelContext;
class Project;
class ShootDay;
class UnsyncedFields;

// Shoot days: pull takes a clean day whole and a dirty day's fields that were not edited here,
// unless the day was written here after the read began (SyncSequence; no clocks compared); push
// writes the fields edited here (every field of a day made here) with their edit times in server
// time, and its lists with the values their edits were made to, so the backend merges them by
// element; delete removes it on the backend. An edit the backend did not take is reported
// (kEditsLost); failures leave local data as it was.
namespace ShootDaySync {

// Projects whose pull is running (main thread only).
QSet<QUuid> &pullsInFlight();
// The pulls by project remoteID.
ReadLedger &shootDayReads();
// Running pushes by day id: one at a time per day, later callers join (main thread only).
SyncInFlight<QUuid> &pushesInFlight();
// Running deletes by day id: a delete waits for the day's push, a push for the delete.
SyncInFlight<QUuid> &deletesInFlight();

QCoro::Task<> pull(QPointer<Project> project, ModelContext &context, BackendClient &client = backendClient());
// Merges an answer for the user noted before the request, made at `requestStamp`
// (SyncSequence): days written locally after that request are left alone (main thread).
void merge(const QList<ShootDayRow> &rows, Project *project, ModelContext &context, const std::optional<QUuid> &user,
           quint64 requestStamp, BackendClient &client = backendClient());
// Replaces the whole day with the row, crew included; the day is clean afterwards.
void apply(const ShootDayRow &row, ShootDay *day, ModelContext &context);
// Takes the row's fields except those edited here and not yet confirmed (the crew is one field);
// the day's dirty state stays.
void mergeFields(const ShootDayRow &row, ShootDay *day, ModelContext &context);

UpsertParams makeUpsertParams(const ShootDay &day, const QUuid &projectID);
// The bases of the lists among `fields` (ShootDay::listBases), in the form the backend holds them,
// as "p_list_bases" of "upsert_shoot_day"; empty for a day sent whole.
QJsonObject listBasesParam(const ShootDay &day, const QStringList &fields, const UnsyncedFields &marks);
// Posted (AppBus) when a write's answer says some of its fields lost to another member's edits
// (a newer value, or a line of a list changed or removed meanwhile): the day's id as the object,
// "date" (the day's date) and "fields" (backend names) as user info.
inline constexpr const char *kEditsLost = "qvShootDayEditsLost";
// Writes the day; clears needsSync when the day still holds what was sent (the caller saves).
// Nothing is sent for a deleted day (nor for one whose deletion is pending).
QCoro::Task<> push(QPointer<ShootDay> day, QUuid projectID, BackendClient &client = backendClient());
// Removes the day on the backend after the caller removed it locally and recorded the deletion in
// the same save (PendingDeletes::record; recorded and saved here when the caller did not). Sent
// once the day's push under way has ended; a failure stays pending and is sent by the next sweep.
QCoro::Task<> deleteShootDay(QUuid id, QPointer<ModelContext> context, BackendClient &client = backendClient());
// Sends one pending deletion for `user`; answers whether it is done (confirmed or unknown to the
// backend), which also ends it being pending in `context`.
QCoro::Task<bool> sendDelete(QUuid id, QUuid user, QPointer<ModelContext> context,
                             BackendClient &client = backendClient());

}  // namespace ShootDaySync
