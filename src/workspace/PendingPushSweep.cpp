#include "workspace/PendingPushSweep.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "script/ScriptDocumentSync.h"
#include "sync/PendingDeletes.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"
#include "sync/SyncErrorText.h"

#include <QList>

namespace PendingPushSweep {

namespace {

bool isLive(const Project *project) { return project && project->isLive(); }

// The days of the project that wait for a push.
QList<QPointer<ShootDay>> dirtyDays(const Project *project) {
  QList<QPointer<ShootDay>> days;
  for (ShootDay *day : project->shootDays())
    if (day->isLive() && day->needsSync()) days.append(day);
  return days;
}

bool hasPendingScript(const Project *project) {
  for (const ProjectScript *script : project->scripts())
    if (script->context() && script->pendingRevision()) return true;
  return false;
}

QCoro::Task<> pushDays(QPointer<Project> project, QPointer<ModelContext> context, BackendClient &client) {
  const QUuid projectID = project->remoteID();
  const QList<QPointer<ShootDay>> days = dirtyDays(project);
  for (qsizetype i = 0; i < days.size(); ++i) {
    const QPointer<ShootDay> day = days.at(i);
    if (!day || !day->isLive()) continue;
    QCoro::Task<> push = ShootDaySync::push(day, projectID, client);
    co_await std::move(push);
  }
  if (!days.isEmpty() && context) {
    try {
      context->save();
    } catch (const std::exception &error) {
      SyncErrorText::logError("PendingPushSweep.pushDays", error);
    }
  }
}

QCoro::Task<> pushScripts(QPointer<Project> project, BackendClient &client) {
  try {
    QCoro::Task<> start = ScriptDocumentSync::start(project.data(), client);
    co_await std::move(start);
  } catch (const std::exception &error) {
    // Still pending in the store: the next sweep resumes it.
    SyncErrorText::logError("PendingPushSweep.pushScripts", error);
  } catch (...) {
  }
}

}  // namespace

QCoro::Task<> run(ModelContext &contextArg, BackendClient &client) {
  if (!client.currentSession()) co_return;
  const QPointer<ModelContext> context(&contextArg);
  // Deletions of every kind, each project's fields and script text, its shots.
  QPointer<Project> all;
  QCoro::Task<> shots = ShotSync::pushAllPending(contextArg, all, client);
  co_await std::move(shots);
  if (!context || !client.currentSession()) co_return;

  QList<QPointer<Project>> projects;
  for (Project *p : context->fetch<Project>())
    if (isLive(p)) projects.append(p);
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QPointer<Project> project = projects.at(i);
    if (!context || !client.currentSession()) co_return;
    if (!isLive(project)) continue;
    if (!dirtyDays(project).isEmpty()) {
      QCoro::Task<> days = pushDays(project, context, client);
      co_await std::move(days);
    }
    if (isLive(project) && hasPendingScript(project)) {
      QCoro::Task<> scripts = pushScripts(project, client);
      co_await std::move(scripts);
    }
  }
}

qint64 pendingChangeCount(const Project *project, ModelContext &context) {
  if (!isLive(project)) return 0;
  qint64 count = project->needsSync() || project->pendingScriptRevision() ? 1 : 0;
  for (const Shot *shot : project->liveShots())
    if (shot->hasUnsyncedChanges()) ++count;
  for (const ShootDay *day : project->shootDays())
    if (day->isLive() && day->needsSync()) ++count;
  for (const ProjectScript *script : project->scripts())
    if (script->context() && script->pendingRevision()) ++count;
  for (const QString &kind : {PendingDeletes::kShot, PendingDeletes::kShootDay, PendingDeletes::kProject,
                              PendingDeletes::kGearKit})
    count += PendingDeletes::ids(context, kind).size();
  return count;
}

}  // namespace PendingPushSweep
