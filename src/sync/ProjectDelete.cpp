#include "sync/ProjectDelete.h"

#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "platform/Tr.h"
#include "sync/SyncErrorText.h"

namespace ProjectSync {

QCoro::Task<> deleteProject(QUuid projectID, BackendClient &client) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  bool succeeded = false;
  try {
    co_await client.session();
    co_await client.rpc(QStringLiteral("delete_project"), SyncErrorText::params("p_id", SyncErrorText::upperUuid(projectID)));
    succeeded = true;
  } catch (const std::exception &error) {
    if (!isCancellationError(error)) {
      SyncErrorText::logError("ProjectSync.deleteProject", error);
      status.recordFailure(qvtr("项目删除失败：%@", SyncErrorText::localizedDescription(error)));
    }
  }
  status.endOperation(succeeded);
}

}  // namespace ProjectSync
