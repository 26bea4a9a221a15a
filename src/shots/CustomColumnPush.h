#pragma once

#include "model/ProjectCustomColumn.h"

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Project;

// Pushes one change of a project's custom columns without dropping what other members changed
// meanwhile: the backend keeps whole lists, so each push reads the stored list, replaces only the
// columns the change touched, sends the result and checks that it stayed (another member's write
// may have replaced it in between; then it is applied again, up to three times).
namespace CustomColumnPush {

// The ids whose column differs between the two lists (added, changed or removed).
QStringList touchedIDs(const QList<ProjectCustomColumn> &before, const QList<ProjectCustomColumn> &after);

// `base` with the columns of `touched` taken from `after`: replaced in place, appended when new,
// removed when `after` lacks them. Other columns of `base` stay as they are.
QList<ProjectCustomColumn> applyChange(QList<ProjectCustomColumn> base, const QStringList &touched,
                                       const QList<ProjectCustomColumn> &after);

// Sends the change from `before` to `after` and answers the list the backend stores afterwards.
// Throws the backend's failure (decoding, when the stored list cannot be read: nothing is sent).
QCoro::Task<QList<ProjectCustomColumn>> push(QUuid projectID, QList<ProjectCustomColumn> before,
                                             QList<ProjectCustomColumn> after, BackendClient &client);

// The stored list of the project on the backend.
QCoro::Task<QList<ProjectCustomColumn>> fetch(QUuid projectID, BackendClient &client);

}  // namespace CustomColumnPush
