#pragma once

#include <QPointer>
#include <QUuid>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
BackendClient &backendClient();

namespace ProjectSync {

// Deletes a project on the backend ("delete_project") after the caller removed it locally and
// recorded the deletion in the same save (PendingDeletes::record; recorded and saved here when the
// caller did not). Bracketed in SyncStatus; never throws. A failure shows as "项目删除失败：…"; the
// deletion stays pending (pulls do not bring the project back) until the backend confirms it
// (retryPendingDeletes sends it again).
QCoro::Task<> deleteProject(QUuid projectID, QPointer<ModelContext> context, BackendClient &client = backendClient());

// Sends the pending project deletions of the context's store for the signed-in user again (taking
// in the file an earlier version kept); answers how many are still pending. Never throws. The push
// sweep runs it.
QCoro::Task<int> retryPendingDeletes(ModelContext &context, BackendClient &client = backendClient());

}  // namespace ProjectSync
