/*
 * Passes reads and writes of the deletion log through to the context's store, and handles the
 * steps around it that can fail or wait: saving, asking for the session, calling the backend and
 * importing a file. An entry starts in record, stamped with the store's edit clock, and ends in
 * confirm once a backend call counts as done. The coroutines compare the signed-in user around
 * their waits, so a deletion is not ended on behalf of someone else. A StoreError from a save or a
 * removal is logged here, not thrown on.
 */
#include "sync/PendingDeletes.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "model/ModelContext.h"
#include "model/PendingDeleteLog.h"
#include "model/StoreError.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace PendingDeletes {

void record(ModelContext &context, const QString &kind, const QUuid &id, const QUuid &project) {
  context.pendingDeletes().record(kind, id, context.editClock().now().toMSecsSinceEpoch(), project);
}

qsizetype countFor(ModelContext &context, const QUuid &project) { return context.pendingDeletes().countFor(project); }

std::optional<qint64> madeAt(ModelContext &context, const QString &kind, const QUuid &id) {
  return context.pendingDeletes().recordedAt(kind, id);
}

void recordAndSave(ModelContext &context, const QString &kind, const QUuid &id, const QUuid &project) {
  record(context, kind, id, project);
  try {
    context.save();
  } catch (const StoreError &error) {
    std::fprintf(stderr, "PendingDeletes.record error: %s\n", error.what());
  }
}

bool contains(ModelContext &context, const QString &kind, const QUuid &id) {
  return context.pendingDeletes().contains(kind, id);
}

QList<QUuid> ids(ModelContext &context, const QString &kind) { return context.pendingDeletes().ids(kind); }

// Callers may pass a QPointer after a network wait: it yields null once the context is gone, and
// then there is nothing to update.
void confirm(ModelContext *context, const QString &kind, const QUuid &id) {
  if (!context) return;
  try {
    context->pendingDeletes().remove(kind, id);
  } catch (const StoreError &error) {
    // Stays pending: the next sweep sends it again and the backend answers as for a done deletion.
    std::fprintf(stderr, "PendingDeletes.confirm error: %s\n", error.what());
  }
}

QCoro::Task<QUuid> sessionUser(BackendClient &client) {
  // Read before the wait, because another user may be signed in after it. With no stored user
  // there is nothing to compare, and the session's user is accepted.
  const std::optional<QUuid> stored = currentUserID(client);
  QCoro::Task<BackendSession> reading = client.session();
  const BackendSession session = co_await std::move(reading);
  if (stored && session.user.id != *stored) throw BackendError::cancelled();
  co_return session.user.id;
}

QCoro::Task<bool> sendGearKitDelete(QUuid id, QUuid user, QPointer<ModelContext> context, BackendClient &client) {
  if (!isCurrentUser(user, client)) co_return false;
  try {
    const QJsonObject params{{QStringLiteral("p_id"), id.toString(QUuid::WithoutBraces).toUpper()}};
    QCoro::Task<QByteArray> call = client.rpcRaw(QStringLiteral("delete_gear_kit"), params);
    co_await std::move(call);
  } catch (...) {
    // Any failure, a cancellation included, leaves the entry in the log.
    co_return false;
  }
  // The procedure answers alike for a kit it removed and for one it does not know.
  if (isCurrentUser(user, client)) confirm(context, kGearKit, id);
  // The call went through, so the answer is true even if the user changed during the wait; the
  // entry is then not ended here.
  co_return true;
}

void adoptLegacyFile(ModelContext &context, const QUuid &user) {
  if (user.isNull()) return;
  const QString path = AppPaths::dataDir() + QStringLiteral("/pending-deletes/") +
                       user.toString(QUuid::WithoutBraces).toLower() + QStringLiteral(".json");
  QFile file(path);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "PendingDeletes.adoptLegacyFile error: %s\n", qPrintable(file.errorString()));
    return;
  }
  const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
  file.close();
  // Entries are recorded anew, so madeAt gives the time of this import. One without a kind, or
  // whose id does not parse and so comes out null, is skipped.
  for (const QJsonValue &value : entries) {
    const QJsonObject entry = value.toObject();
    const QString kind = entry.value(QStringLiteral("kind")).toString();
    const QUuid id = QUuid::fromString(entry.value(QStringLiteral("id")).toString());
    // The file did not say where a deletion was made; a project's own deletion tells it.
    if (!kind.isEmpty() && !id.isNull()) record(context, kind, id, kind == kProject ? id : QUuid());
  }
  try {
    context.save();
  } catch (const StoreError &error) {
    std::fprintf(stderr, "PendingDeletes.adoptLegacyFile error: %s\n", error.what());
    return;
  }
  // Removed only after the save succeeded: a file deleted first would take its entries with it if
  // the save failed.
  if (!QFile::remove(path))
    std::fprintf(stderr, "PendingDeletes.adoptLegacyFile error: cannot remove %s\n", qPrintable(path));
}

}  // namespace PendingDeletes
