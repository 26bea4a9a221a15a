/*
 * Sends project deletions to the backend and ends their pending entries once they are done.
 * deleteProject makes one attempt and reports through SyncStatus, while retryPendingDeletes goes
 * through the stored ids one by one and only logs. Both use sendDelete and take a "not found"
 * answer as done. With a live context the entry is in the log before the call goes out, so a
 * failed attempt leaves it for the next retry.
 */
#include "sync/ProjectDelete.h"

#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncErrorText.h"

namespace ProjectSync {

namespace {

using PendingDeletes::kProject;

QCoro::Task<> sendDelete(QUuid projectID, BackendClient &client) {
  const QJsonObject params = SyncErrorText::params("p_id", SyncErrorText::upperUuid(projectID));
  co_await client.rpc(QStringLiteral("delete_project"), params);
}

// The backend no longer knows the project: nothing is left to delete.
bool isNotFound(const std::exception &error) {
  // PGRST202 is PostgREST's code for a procedure it cannot find. That says nothing about the
  // project, so it must not end the deletion, whatever its text says.
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  return backend && backend->code() != QLatin1String("PGRST202") &&
         backend->description().toLower().contains(QLatin1String("not found"));
}

}  // namespace

QCoro::Task<> deleteProject(QUuid projectID, QPointer<ModelContext> context, BackendClient &client) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  if (context && !PendingDeletes::contains(*context, kProject, projectID))
    PendingDeletes::recordAndSave(*context, kProject, projectID, projectID);
  bool succeeded = false;
  try {
    // Awaited for its check alone: a changed user throws here, before anything is sent.
    QCoro::Task<QUuid> reading = PendingDeletes::sessionUser(client);
    co_await std::move(reading);
    co_await sendDelete(projectID, client);
    succeeded = true;
  } catch (const std::exception &error) {
    if (isNotFound(error)) succeeded = true;
    if (!succeeded && !isCancellationError(error)) {
      SyncErrorText::logError("ProjectSync.deleteProject", error);
      status.recordFailure(qvtr("项目删除失败：%@", SyncErrorText::localizedDescription(error)));
    }
  }
  if (succeeded) PendingDeletes::confirm(context, kProject, projectID);
  status.endOperation(succeeded);
}

QCoro::Task<int> retryPendingDeletes(ModelContext &contextArg, BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return 0;
  const QUuid user = session->user.id;
  const QPointer<ModelContext> context(&contextArg);
  PendingDeletes::adoptLegacyFile(*context, user);
  int pending = 0;
  // A list of its own, so ending entries during the loop does not disturb it.
  const QList<QUuid> ids = PendingDeletes::ids(*context, kProject);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const QUuid id = ids.at(i);
    bool done = false;
    try {
      co_await sendDelete(id, client);
      done = true;
    } catch (const std::exception &error) {
      done = isNotFound(error);
      if (!done && !isCancellationError(error)) SyncErrorText::logError("ProjectSync.deleteProject", error);
    }
    const auto now = client.currentSession();
    // After the wait the context may be gone or another user signed in, so nothing more is sent or
    // ended, and the id just tried is not counted. With three ids, a failure on the first and a
    // sign-out during the second, the answer is 1.
    if (!context || !now || now->user.id != user) co_return pending;
    if (done)
      PendingDeletes::confirm(context, kProject, id);
    else
      ++pending;
  }
  co_return pending;
}

}  // namespace ProjectSync
