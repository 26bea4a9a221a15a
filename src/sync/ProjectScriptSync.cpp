/*
 * Sends a project's edited script text and stores the save time the backend answers with.
 * pushScript keeps one run per project: the first caller starts runScriptPush, and later callers
 * wait for its signal and get its outcome. runScriptPush sends the current text until no revision
 * is pending. The pending revision and its owner are cleared together after a valid answer, and
 * put back if the save fails.
 */
#include "sync/ProjectScriptSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Tr.h"
#include "sync/SyncInFlight.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

QString ScriptSyncError::errorDescription() const {
  switch (m_case) {
  case Case::sessionUnavailable:
    return qvtr("请使用编辑脚本时的账号重试。");
  case Case::invalidTimestamp:
    return qvtr("脚本保存时间无效，请重试。");
  }
  return {};
}

namespace ProjectSync {

QJsonObject ScriptParams::toJson() const {
  return {{QStringLiteral("p_project_id"), p_project_id}, {QStringLiteral("p_content"), p_content}};
}

QHash<QUuid, ScriptPushRun> &scriptPushesInFlight() {
  static QHash<QUuid, ScriptPushRun> runs;
  return runs;
}

QCoro::Task<> pushScript(Project *projectArg, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  if (!project || !project->isLive()) co_return;
  if (!project->pendingScriptRevision()) co_return;
  // Checked before joining a run as well: a pending text without an owner, or whose owner is not
  // signed in, throws and stays pending.
  const std::optional<QUuid> owner = project->pendingScriptOwnerID();
  if (!owner || !isCurrentUser(owner, client)) throw ScriptSyncError(ScriptSyncError::Case::sessionUnavailable);

  const QUuid projectID = project->remoteID();
  auto &runs = scriptPushesInFlight();
  if (runs.contains(projectID)) {
    // The copy keeps the shared failure slot alive after the starter removes the run from the
    // hash. This caller needs no push of its own, since the run goes on until nothing is pending.
    const ScriptPushRun run = runs.value(projectID);
    co_await qCoro(run.entry, &SyncInFlightEntry::finished);
    if (*run.failure) std::rethrow_exception(*run.failure);
    co_return;
  }
  ScriptPushRun run{new SyncInFlightEntry, std::make_shared<std::exception_ptr>()};
  runs.insert(projectID, run);
  try {
    co_await runScriptPush(project, projectID, *owner, client);
  } catch (...) {
    *run.failure = std::current_exception();
  }
  // Removed before the signal: a caller that found the run after it had signalled would wait for a
  // signal that does not come again.
  runs.remove(projectID);
  emit run.entry->finished();
  run.entry->deleteLater();
  if (*run.failure) std::rethrow_exception(*run.failure);
}

QCoro::Task<> runScriptPush(Project *projectArg, QUuid projectID, QUuid scriptOwnerID, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  for (;;) {
    if (!project || !project->isLive()) co_return;
    // Identifies the edit being sent. If R1 goes out and a new edit makes it R2, the comparison
    // after the call fails, nothing is cleared, and the next round sends the text of R2.
    const std::optional<QUuid> revision = project->pendingScriptRevision();
    if (!revision) co_return;
    if (project->pendingScriptOwnerID() != scriptOwnerID || !isCurrentUser(scriptOwnerID, client))
      throw ScriptSyncError(ScriptSyncError::Case::sessionUnavailable);

    const ScriptParams params{SyncErrorText::upperUuid(projectID), project->scriptContent()};
    const QString procedure = QStringLiteral("update_project_script");
    const QJsonObject body = params.toJson();
    const QJsonValue answer = co_await client.rpc(procedure, body);
    // Nothing has been cleared yet, so an answer of another type leaves the script pending.
    if (!answer.isString()) throw BackendError::decoding(QStringLiteral("expected the save time as a string"));

    if (!project || !project->isLive()) throw BackendError::cancelled();
    if (!isCurrentUser(scriptOwnerID, client)) throw ScriptSyncError(ScriptSyncError::Case::sessionUnavailable);
    // After a newer edit the next round sends that one; otherwise this one is confirmed and the next
    // round finds nothing pending.
    if (project->pendingScriptRevision() == revision) {
      const std::optional<QDateTime> savedAt = parseISO8601Date(answer.toString());
      if (!savedAt) throw ScriptSyncError(ScriptSyncError::Case::invalidTimestamp);

      const std::optional<QDateTime> previous = project->scriptUpdatedAt();
      project->setScriptUpdatedAt(savedAt);
      project->setPendingScriptRevision(std::nullopt);
      project->setPendingScriptOwnerID(std::nullopt);
      try {
        project->context()->save();
      } catch (...) {
        // Without these resets the project would look confirmed in memory although the save
        // failed, and the next pushScript would return early instead of sending the text again.
        project->setScriptUpdatedAt(previous);
        project->setPendingScriptRevision(revision);
        project->setPendingScriptOwnerID(scriptOwnerID);
        throw;
      }
    }
  }
}

}  // namespace ProjectSync
