#pragma once

#include <QUuid>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();

// The signed-in member leaves a project ("leave_project"). The caller removes the local project
// after success. Throws the backend client's error unchanged.
namespace LeaveProjectSync {

QCoro::Task<> leave(QUuid projectID, BackendClient &client = backendClient());

}  // namespace LeaveProjectSync
