#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;

// Deletions the user confirmed that the backend has not confirmed yet, kept in the user's store
// (model/PendingDeleteLog): the caller records a deletion before the save that removes the record
// locally, so both land in one transaction. The push sweep sends them again, pulls leave their ids
// alone, and an entry goes on success or on "not found". Main thread only.
namespace PendingDeletes {

inline const QString kShot = QStringLiteral("shot");
inline const QString kShootDay = QStringLiteral("shootDay");
inline const QString kProject = QStringLiteral("project");
inline const QString kGearKit = QStringLiteral("gearKit");

// Records a deletion made in `project` (its remote id; null when it belongs to none: it then counts
// for every project's unsynced changes); the context's next save() stores it.
void record(ModelContext &context, const QString &kind, const QUuid &id, const QUuid &project);
// Records a deletion and saves the context now; a failed save is logged and leaves the record
// waiting for the next save (it counts in this process meanwhile).
void recordAndSave(ModelContext &context, const QString &kind, const QUuid &id, const QUuid &project);
// The deletions waiting for the backend that count for `project`: those made in it, and those
// whose project is not known.
qsizetype countFor(ModelContext &context, const QUuid &project);
bool contains(ModelContext &context, const QString &kind, const QUuid &id);
// When a recorded deletion was made (the store's edit clock, milliseconds since the epoch).
std::optional<qint64> madeAt(ModelContext &context, const QString &kind, const QUuid &id);
QList<QUuid> ids(ModelContext &context, const QString &kind);
// Ends a deletion the backend confirmed (or no longer knows). A null context does nothing.
void confirm(ModelContext *context, const QString &kind, const QUuid &id);

// The user a deletion made now may be sent for: the session's, refreshed when needed. Throws when
// it cannot be read, or (as a cancellation) when another user than the stored session's signed in
// meanwhile; the deletion then stays pending in its own user's store.
QCoro::Task<QUuid> sessionUser(BackendClient &client);

// Sends "delete_gear_kit" for a pending kit deletion of `user` (nothing when another user is signed
// in); answers whether it is done, which ends it being pending in `context`.
QCoro::Task<bool> sendGearKitDelete(QUuid id, QUuid user, QPointer<ModelContext> context, BackendClient &client);

// Takes the file an earlier version kept for `user` (<AppData>/pending-deletes/<user>.json) into
// the store and removes it; the file stays when the store cannot be written.
void adoptLegacyFile(ModelContext &context, const QUuid &user);

}  // namespace PendingDeletes
