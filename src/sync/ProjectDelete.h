#pragma once

#include <QUuid>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();

namespace ProjectSync {

// Deletes a project on the backend ("delete_project") after the caller removed it locally.
// Bracketed in SyncStatus; never throws. A failure shows as "项目删除失败：…"; the deletion stays
// pending for the user (pulls do not bring the project back) until retryPendingDeletes gets the
// backend's confirmation.
QCoro::Task<> deleteProject(QUuid projectID, BackendClient &client = backendClient());

// Sends the signed-in user's pending project deletions again; answers how many are still pending.
// Never throws. The push sweep runs it.
QCoro::Task<int> retryPendingDeletes(BackendClient &client = backendClient());

}  // namespace ProjectSync
