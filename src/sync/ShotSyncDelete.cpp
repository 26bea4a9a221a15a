// Shot deletion and restore on the backend. A deletion stays pending in the user's store until the
// backend confirms it, so it is sent again by the next push sweep and pulls do not bring it back.
// One operation per shot at a time: a delete waits for the shot's push, a push for the delete.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"
#include "sync/ShootDaySync.h"
#include "sync/SyncSequence.h"

namespace ShotSync {

namespace {

using PendingDeletes::kGearKit;
using PendingDeletes::kShootDay;
using PendingDeletes::kShot;
const char *const kDeleteFailure = "镜头删除失败：%@";
const char *const kRestoreFailure = "恢复镜头失败：%@";

QString upperID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The backend no longer has the row: the deletion has nothing left to do.
bool isNotFound(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.description().toLower().contains(QLatin1String("not found")) && e.code() != QLatin1String("PGRST202");
  } catch (...) {
    return false;
  }
}

QCoro::Task<> callStoringFailure(QString procedure, QString key, QUuid id, BackendClient &client,
                                 std::exception_ptr *failure) {
  try {
    QJsonObject params;
    params.insert(key, upperID(id));
    co_await client.rpc(procedure, params);
  } catch (...) {
    *failure = std::current_exception();
  }
}

bool isMissingFunction(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.code() == QLatin1String("PGRST202");
  } catch (...) {
    return false;
  }
}

// Sends "delete_shot" with the time the delete was made in server time (`madeAt`, local
// milliseconds), so edits made after it are told apart; a backend without the time takes the id alone.
QCoro::Task<> deleteOnce(QUuid id, QUuid user, std::optional<qint64> madeAt, BackendClient &client,
                         std::exception_ptr *failure) {
  if (!isCurrentUser(user, client)) {
    *failure = std::make_exception_ptr(BackendError::cancelled());
    co_return;
  }
  const QString procedure = QStringLiteral("delete_shot");
  const QString key = QStringLiteral("p_id");
  QJsonObject params;
  params.insert(key, upperID(id));
  if (madeAt) params.insert(QStringLiteral("p_deleted_at"), double(client.serverClock().toServer(*madeAt)));
  bool sent = false;
  try {
    co_await client.rpc(procedure, params);
    sent = true;
  } catch (...) {
    *failure = std::current_exception();
  }
  if (sent || !madeAt || !isMissingFunction(*failure)) co_return;
  *failure = nullptr;
  co_await callStoringFailure(procedure, key, id, client, failure);
}

// Sends "delete_shot" for `user` once no pass of the shot is under way (passes that start meanwhile
// wait for it); a failure lands in `failure`.
QCoro::Task<> sendShotDelete(QUuid id, QUuid user, std::optional<qint64> madeAt, BackendClient &client,
                             std::exception_ptr *failure) {
  std::function<QCoro::Task<>()> body = [id, user, madeAt, &client, failure]() {
    return deleteOnce(id, user, madeAt, client, failure);
  };
  co_await deletesInFlight().runAlone(id, pushesInFlight(), std::move(body));
}

}  // namespace

SyncInFlight<QUuid> &deletesInFlight() {
  static SyncInFlight<QUuid> map;
  return map;
}

QCoro::Task<> deleteShot(QUuid id, QPointer<ModelContext> context, BackendClient &client) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  if (context && !PendingDeletes::contains(*context, kShot, id)) {
    const Shot *shot = context->fetchFirst<Shot>([&](const Shot *s) { return s->remoteID() == id; });
    const QUuid project = shot && shot->project() ? shot->project()->remoteID() : QUuid();
    PendingDeletes::recordAndSave(*context, kShot, id, project);
  }
  QUuid user;
  std::exception_ptr failure;
  try {
    QCoro::Task<QUuid> reading = PendingDeletes::sessionUser(client);
    user = co_await std::move(reading);
  } catch (...) {
    failure = std::current_exception();
  }
  const std::optional<qint64> madeAt =
      context ? PendingDeletes::madeAt(*context, kShot, id) : std::optional<qint64>();
  if (!failure) co_await sendShotDelete(id, user, madeAt, client, &failure);
  if (!failure || isNotFound(failure)) {
    PendingDeletes::confirm(context, kShot, id);
    SyncSequence::noteWritten(kShot, id);
    status.endOperation(true);
    co_return;
  }
  if (!isCancellationError(failure)) status.recordFailure(qvtr(kDeleteFailure, errorDescription(failure)));
  status.endOperation(false);
}

QCoro::Task<> restoreShot(QUuid eventID, BackendClient &client) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  std::exception_ptr failure;
  try {
    co_await client.session();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure)
    co_await callStoringFailure(QStringLiteral("restore_shot"), QStringLiteral("p_event_id"), eventID, client, &failure);
  if (!failure) {
    status.endOperation(true);
    co_return;
  }
  if (!isCancellationError(failure)) status.recordFailure(qvtr(kRestoreFailure, errorDescription(failure)));
  status.endOperation(false);
}

QCoro::Task<int> retryPendingDeletes(ModelContext &contextArg, BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return 0;
  const QUuid user = session->user.id;
  const QPointer<ModelContext> context(&contextArg);
  PendingDeletes::adoptLegacyFile(*context, user);
  int pending = 0;
  const QList<QUuid> shots = PendingDeletes::ids(*context, kShot);
  for (qsizetype i = 0; i < shots.size(); ++i) {
    const QUuid id = shots.at(i);
    std::exception_ptr failure;
    const std::optional<qint64> madeAt = PendingDeletes::madeAt(*context, kShot, id);
    co_await sendShotDelete(id, user, madeAt, client, &failure);
    if (!context || !isCurrentUser(user, client)) co_return pending;
    if (!failure || isNotFound(failure)) {
      PendingDeletes::confirm(context, kShot, id);
      SyncSequence::noteWritten(kShot, id);
    } else {
      ++pending;
    }
  }
  const QList<QUuid> days = PendingDeletes::ids(*context, kShootDay);
  for (qsizetype i = 0; i < days.size(); ++i) {
    QCoro::Task<bool> sending = ShootDaySync::sendDelete(days.at(i), user, context, client);
    const bool done = co_await std::move(sending);
    if (!context || !isCurrentUser(user, client)) co_return pending;
    if (!done) ++pending;
  }
  const QList<QUuid> kits = PendingDeletes::ids(*context, kGearKit);
  for (qsizetype i = 0; i < kits.size(); ++i) {
    QCoro::Task<bool> sending = PendingDeletes::sendGearKitDelete(kits.at(i), user, context, client);
    const bool done = co_await std::move(sending);
    if (!context || !isCurrentUser(user, client)) co_return pending;
    if (!done) ++pending;
  }
  co_return pending;
}

}  // namespace ShotSync
