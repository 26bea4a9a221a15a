/*
 * Waits for the session, then calls the leave procedure with the project's identifier as text and
 * ignores what it answers.
 */
#include "sync/LeaveProjectSync.h"

#include "backend/BackendClient.h"
#include "sync/SyncErrorText.h"

namespace LeaveProjectSync {

QCoro::Task<> leave(QUuid projectID, BackendClient &client) {
  co_await client.session();
  co_await client.rpc(QStringLiteral("leave_project"),
                      SyncErrorText::params("p_project_id", SyncErrorText::upperUuid(projectID)));
}

}  // namespace LeaveProjectSync
