#pragma once

#include <QUuid>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();

namespace ProjectSync {

// Deletes a project on the backend ("delete_project") after the caller removed it locally.
// Bracketed in SyncStatus; never throws. A failure shows as "项目删除失败：…".
QCoro::Task<> deleteProject(QUuid projectID, BackendClient &client = backendClient());

}  // namespace ProjectSync
