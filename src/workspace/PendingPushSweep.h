#pragma once

#include <QPointer>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Project;

// Sends every local change of the signed-in user's store that the backend has not confirmed, of
// every kind, without any view being open: pending deletions, each project's own fields and
// script text and its shots (the shot sweep), the user's gear kits saved here, then each project's
// changed shoot days, its script documents waiting for a push (edits and deletions), its custom
// columns, scene plan and the user's shot table layout changed here. Each kind's own push decides what it sends and keeps
// what fails pending for the next sweep. Main thread only; never throws.
namespace PendingPushSweep {

QCoro::Task<> run(ModelContext &context, BackendClient &client);

// Whether a sweep would send anything: a pending deletion of any kind, an unsent gear kit, or a
// live project with any of the changes pendingChangeCount counts. Shots not yet made are asked of
// the store (no project's shots are made for it).
bool hasWork(ModelContext &context);

// Whether a sweep is under way (its pushes need not show in the sync status).
bool running();

// The unsent local changes of the project, every kind counted: the project itself (its fields,
// its script text), live shots with unsynced changes, live shoot days to push, script documents
// with a pending edit or deletion, unsent custom columns and scene plan changes, an unsent table layout, and the
// pending deletions and unsent gear kits made in this project (or where that is not known: marks of an earlier build);
// of the gear kits only those of the user signed in to `client` (the shared client when not given).
qint64 pendingChangeCount(const Project *project, ModelContext &context);
qint64 pendingChangeCount(const Project *project, ModelContext &context, const BackendClient &client);

}  // namespace PendingPushSweep
