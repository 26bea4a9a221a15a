#pragma once

#include <QUuid>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();

namespace ProjectSync {

// Deletes a project on the backend ("delete_project") after the caller removed it locally.
// Bracketed in SyncStatus; never throws. A failure shows as "项目删除失败：…"; the deletion is
// pending for the stored session's user before anything waits, and stays so (pulls do not bring
// the project back) until the backend confirms it (retryPendingDeletes sends it again).
QCoro::Task<> deleteProject(QUuid projectID, BackendClient &client = backendClient());

// Sends the signed-in user's pending project deletions again; answers how many are still pending.
// Never throws. The push sweep runs it.
QCoro::Task<int> retryPendingDeletes(BackendClient &client = backendClient());

}  // namespace ProjectSync
