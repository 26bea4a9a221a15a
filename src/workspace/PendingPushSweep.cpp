/*
 * Pushes the store's unconfirmed changes one wait at a time. run() counts itself as running and
 * hands over to sweep(), which takes deletions, then project fields with shots, then gear kits,
 * then the other kinds for each live project. Objects can be deleted and the session can end
 * during a wait, so lists hold QPointers, and the context, session and projects are tested again
 * between the main steps. hasWork() and pendingChangeCount() ask about the same work without
 * sending it, so a new kind of change has to be added to the sweep and to both of them.
 */
#include "workspace/PendingPushSweep.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/ShotSummary.h"
#include "platform/Preferences.h"
#include "schedule/ScenePlanSync.h"
#include "script/ScriptDocumentSync.h"
#include "shootday/GearKitSync.h"
#include "shots/CustomColumnPush.h"
#include "shots/ShotTableLayoutSync.h"
#include "sync/CustomColumnSync.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectDelete.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"
#include "sync/SyncErrorText.h"

#include <QList>

namespace PendingPushSweep {

namespace {

// Accepts null, so a QPointer that was cleared during a wait simply reads as not live.
bool isLive(const Project *project) { return project && project->isLive(); }

// The days of the project that wait for a push.
QList<QPointer<ShootDay>> dirtyDays(const Project *project) {
  // Held as QPointers because the caller waits between days: a day deleted meanwhile turns null
  // instead of dangling.
  QList<QPointer<ShootDay>> days;
  for (ShootDay *day : project->shootDays())
    if (day->isLive() && day->needsSync()) days.append(day);
  return days;
}

bool hasPendingScript(const Project *project) {
  // Scripts are tested for a context and a pending revision, the same test pendingChangeCount()
  // uses, so both agree on which scripts wait.
  for (const ProjectScript *script : project->scripts())
    if (script->context() && script->pendingRevision()) return true;
  return false;
}

QCoro::Task<> pushDays(QPointer<Project> project, QPointer<ModelContext> context, BackendClient &client) {
  // The ID is copied before the first wait, because the project may be gone for the later days.
  // The project must not be null on entry.
  const QUuid projectID = project->remoteID();
  const QList<QPointer<ShootDay>> days = dirtyDays(project);
  for (qsizetype i = 0; i < days.size(); ++i) {
    const QPointer<ShootDay> day = days.at(i);
    // The day was dirty when the list was made, but it may have been deleted while an earlier one
    // was being pushed.
    if (!day || !day->isLive()) continue;
    QCoro::Task<> push = ShootDaySync::push(day, projectID, client);
    co_await std::move(push);
  }
  // One save covers all the days. If it fails, that is only logged, so the project's other kinds
  // still get their turn.
  if (!days.isEmpty() && context) {
    try {
      context->save();
    } catch (const std::exception &error) {
      SyncErrorText::logError("PendingPushSweep.pushDays", error);
    }
  }
}

QCoro::Task<> pushScripts(QPointer<Project> project, BackendClient &client) {
  // Nothing may escape from here: an exception would end the whole sweep, including the projects
  // still to come.
  try {
    QCoro::Task<> start = ScriptDocumentSync::start(project.data(), client);
    co_await std::move(start);
  } catch (const std::exception &error) {
    // Still pending in the store: the next sweep resumes it.
    SyncErrorText::logError("PendingPushSweep.pushScripts", error);
  } catch (...) {
  }
}

// Tells a lasting refusal from a failure worth repeating. 403 or 422 gives true. 503 gives false,
// as does an error without an HTTP status, and so do 401, 408, 409 and 429, which can pass once
// the session, timing, conflict or rate limit has changed.
bool isRefusal(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  if (!backend || backend->kind() != BackendError::Kind::http) return false;
  const int status = backend->httpStatus();
  return status >= 400 && status < 500 && status != 401 && status != 408 && status != 409 && status != 429;
}

// Sends the project's custom columns changed here and not yet confirmed. They are laid on the local
// list first (a pull may have replaced it), and only those columns are written on the backend.
QCoro::Task<> pushColumns(QPointer<Project> project, QPointer<ModelContext> context, BackendClient &client) {
  const QUuid projectID = project->remoteID();
  const QList<ProjectCustomColumn> unsent = CustomColumnSync::unsentColumns(projectID);
  const auto readable = project->readableCustomColumns();
  // Without a readable local list there is nothing to lay the changes on, so the unsent columns
  // keep waiting.
  if (unsent.isEmpty() || !readable) co_return;
  QStringList ids;
  for (const auto &c : unsent) ids.append(c.id);
  const QList<ProjectCustomColumn> after = CustomColumnPush::applyChange(*readable, ids, unsent);
  // The two lists handed to push() differ only in the unsent columns. With columns A, B and C and
  // only B unsent, `after` holds all three with B as changed here, and `before` holds A and C.
  QList<ProjectCustomColumn> before = after;
  before.removeIf([&ids](const ProjectCustomColumn &c) { return ids.contains(c.id); });
  if (after != *readable) project->setCustomColumns(after);
  QList<ProjectCustomColumn> stored;
  try {
    QCoro::Task<QList<ProjectCustomColumn>> pushing = CustomColumnPush::push(projectID, before, after, client);
    stored = co_await std::move(pushing);
  } catch (const std::exception &error) {
    SyncErrorText::logError("PendingPushSweep.pushColumns", error);
    // Refused for good (no right to edit, invalid columns): sending it again would fail the same
    // way, so it stops waiting and the next pull shows the backend's columns.
    if (isRefusal(error)) CustomColumnSync::clearUnsent(projectID, unsent);
    co_return;
  }
  // Clears with the snapshot that was sent. A column changed during the push is looked up again
  // below instead of being taken as confirmed.
  CustomColumnSync::clearUnsent(projectID, unsent);
  // Tested only after the marks are cleared: those go by project ID and need neither the project
  // object nor the context.
  if (!project || !project->isLive() || !context) co_return;
  // The backend's list, with what was changed here meanwhile kept on top of it.
  const QList<ProjectCustomColumn> left = CustomColumnSync::unsentColumns(projectID);
  QStringList leftIDs;
  for (const auto &c : left) leftIDs.append(c.id);
  project->setCustomColumns(CustomColumnPush::applyChange(stored, leftIDs, left));
  try {
    context->save();
  } catch (const std::exception &error) {
    SyncErrorText::logError("PendingPushSweep.pushColumns", error);
  }
}

// A count and not a flag, since sweeps can overlap: with two under way, the end of the first
// leaves 1 and running() stays true.
int g_running = 0;

// A project's shoot days, scripts, custom columns, scene plan and table layout, each when waiting.
QCoro::Task<> pushProjectExtras(QPointer<Project> project, QPointer<ModelContext> context, BackendClient &client) {
  // The caller has just tested that the project is live. Each later step tests it again, because
  // the step before may have waited.
  if (!dirtyDays(project).isEmpty()) {
    QCoro::Task<> days = pushDays(project, context, client);
    co_await std::move(days);
  }
  if (isLive(project) && hasPendingScript(project)) {
    QCoro::Task<> scripts = pushScripts(project, client);
    co_await std::move(scripts);
  }
  if (isLive(project) && !CustomColumnSync::unsentColumns(project->remoteID()).isEmpty()) {
    QCoro::Task<> columns = pushColumns(project, context, client);
    co_await std::move(columns);
  }
  if (isLive(project) && !ScenePlanSync::unsentSlots(project->remoteID(), Preferences::standard()).isEmpty()) {
    QCoro::Task<> plan = ScenePlanSync::pushUnsent(project->remoteID(), Preferences::standard(), client);
    co_await std::move(plan);
  }
  if (isLive(project) && ShotTableLayoutSync::hasUnsent(project->remoteID())) {
    QCoro::Task<> layout = ShotTableLayoutSync::pushUnsent(project->remoteID(), client);
    co_await std::move(layout);
  }
}

QCoro::Task<> sweep(ModelContext &contextArg, BackendClient &client) {
  if (!client.currentSession()) co_return;
  // A reference cannot tell whether its object still exists, so the tests after each wait go
  // through this pointer.
  const QPointer<ModelContext> context(&contextArg);
  // Deletions of every kind, then each project's fields, script text and shots, for the projects
  // that hold any: the store tells which without making the others' shots.
  QList<QPointer<Project>> waiting;
  for (Project *p : contextArg.fetch<Project>())
    if (isLive(p) && (p->needsSync() || p->pendingScriptOwnerID() || ShotSummary::hasShotsToPush(p))) waiting.append(p);
  // With no project waiting, the loop below has no turn, so pending project and shot deletions are
  // retried directly here.
  if (waiting.isEmpty()) {
    QCoro::Task<int> projects = ProjectSync::retryPendingDeletes(contextArg, client);
    co_await std::move(projects);
    if (!context) co_return;
    QCoro::Task<int> shots = ShotSync::retryPendingDeletes(contextArg, client);
    co_await std::move(shots);
  }
  for (qsizetype i = 0; i < waiting.size(); ++i) {
    const QPointer<Project> project = waiting.at(i);
    if (!context || !client.currentSession()) co_return;
    // A project deleted meanwhile is skipped and the sweep goes on, whereas a lost context or
    // session ends it.
    if (isLive(project)) {
      QCoro::Task<> shots = ShotSync::pushAllPending(*context, project, client);
      co_await std::move(shots);
    }
  }
  if (!context || !client.currentSession()) co_return;
  QCoro::Task<> kits = GearKitSync::pushUnsent(&Preferences::standard(), &client);
  co_await std::move(kits);
  if (!context || !client.currentSession()) co_return;

  // Fetched anew and not taken from `waiting`, which lacks projects whose only changes are days,
  // scripts, columns, plan or layout.
  QList<QPointer<Project>> projects;
  for (Project *p : context->fetch<Project>())
    if (isLive(p)) projects.append(p);
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QPointer<Project> project = projects.at(i);
    if (!context || !client.currentSession()) co_return;
    if (isLive(project)) {
      QCoro::Task<> extras = pushProjectExtras(project, context, client);
      co_await std::move(extras);
    }
  }
}

}  // namespace

// The client is kept by reference for the whole sweep, so it must outlive it. The context may go
// earlier: the sweep then stops at its next test.
QCoro::Task<> run(ModelContext &context, BackendClient &client) {
  ++g_running;
  // The destructor lowers the count on every way out, an exception included; otherwise running()
  // could stay true for good.
  struct Finished {
    ~Finished() { --g_running; }
  } finished;
  QCoro::Task<> work = sweep(context, client);
  co_await std::move(work);
}

bool running() { return g_running > 0; }

bool hasWork(ModelContext &context) {
  // The checks that need no project come first, and the first find ends the search.
  for (const QString &kind : {PendingDeletes::kProject, PendingDeletes::kShot, PendingDeletes::kShootDay,
                              PendingDeletes::kGearKit})
    if (!PendingDeletes::ids(context, kind).isEmpty()) return true;
  if (GearKitSync::unsentKitCount(Preferences::standard()) > 0) return true;
  // Each project's kinds as the sweep checks them; its shots from the store unless made already.
  for (Project *p : context.fetch<Project>()) {
    if (!isLive(p)) continue;
    if (p->needsSync() || p->pendingScriptOwnerID() || p->pendingScriptRevision() || ShotSummary::hasShotsToPush(p))
      return true;
    if (!dirtyDays(p).isEmpty() || hasPendingScript(p)) return true;
    const QUuid id = p->remoteID();
    if (!CustomColumnSync::unsentColumns(id).isEmpty() || ShotTableLayoutSync::hasUnsent(id) ||
        !ScenePlanSync::unsentSlots(id, Preferences::standard()).isEmpty())
      return true;
  }
  return false;
}

qint64 pendingChangeCount(const Project *project, ModelContext &context) {
  return pendingChangeCount(project, context, backendClient());
}

qint64 pendingChangeCount(const Project *project, ModelContext &context, const BackendClient &client) {
  if (!isLive(project)) return 0;
  // Changed fields and changed script text together count as one. With both of them, two unsynced
  // shots and an unsent layout the result is 1 + 2 + 1 = 4.
  qint64 count = project->needsSync() || project->pendingScriptRevision() ? 1 : 0;
  for (const Shot *shot : project->liveShots())
    if (shot->hasUnsyncedChanges()) ++count;
  for (const ShootDay *day : project->shootDays())
    if (day->isLive() && day->needsSync()) ++count;
  for (const ProjectScript *script : project->scripts())
    if (script->context() && script->pendingRevision()) ++count;
  count += CustomColumnSync::unsentColumns(project->remoteID()).size();
  // The layout counts once however much of it changed, while columns and scene plan slots are
  // counted singly.
  if (ShotTableLayoutSync::hasUnsent(project->remoteID())) ++count;
  count += ScenePlanSync::unsentSlots(project->remoteID(), Preferences::standard()).size();
  count += PendingDeletes::countFor(context, project->remoteID());
  count += GearKitSync::unsentKitCount(Preferences::standard(), project->remoteID(), client);
  return count;
}

}  // namespace PendingPushSweep
