#include "sync/ProjectDelete.h"

#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncErrorText.h"

namespace ProjectSync {

namespace {

const QString kProject = QStringLiteral("project");

QCoro::Task<> sendDelete(QUuid projectID, BackendClient &client) {
  const QJsonObject params = SyncErrorText::params("p_id", SyncErrorText::upperUuid(projectID));
  co_await client.rpc(QStringLiteral("delete_project"), params);
}

// The backend no longer knows the project: nothing is left to delete.
bool isNotFound(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  return backend && backend->code() != QLatin1String("PGRST202") &&
         backend->description().toLower().contains(QLatin1String("not found"));
}

}  // namespace

QCoro::Task<> deleteProject(QUuid projectID, BackendClient &client) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  bool succeeded = false;
  QUuid user;
  try {
    user = co_await PendingDeletes::begin(client, kProject, projectID);
    co_await sendDelete(projectID, client);
    succeeded = true;
  } catch (const std::exception &error) {
    if (isNotFound(error)) succeeded = true;
    if (!succeeded && !isCancellationError(error)) {
      SyncErrorText::logError("ProjectSync.deleteProject", error);
      status.recordFailure(qvtr("项目删除失败：%@", SyncErrorText::localizedDescription(error)));
    }
  }
  if (succeeded && !user.isNull()) PendingDeletes::remove(user, kProject, projectID);
  status.endOperation(succeeded);
}

QCoro::Task<int> retryPendingDeletes(BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return 0;
  const QUuid user = session->user.id;
  int pending = 0;
  for (const QUuid &id : PendingDeletes::ids(user, kProject)) {
    bool done = false;
    try {
      co_await sendDelete(id, client);
      done = true;
    } catch (const std::exception &error) {
      done = isNotFound(error);
      if (!done && !isCancellationError(error)) SyncErrorText::logError("ProjectSync.deleteProject", error);
    }
    const auto now = client.currentSession();
    if (!now || now->user.id != user) co_return pending;
    if (done)
      PendingDeletes::remove(user, kProject, id);
    else
      ++pending;
  }
  co_return pending;
}

}  // namespace ProjectSync
