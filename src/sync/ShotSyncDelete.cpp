// Shot deletion and restore on the backend. A deletion stays pending for its user until the
// backend confirms it, so it is sent again by the next push sweep and pulls do not bring it back.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"

namespace ShotSync {

namespace {

const QString kShot = QStringLiteral("shot");
const QString kShootDay = QStringLiteral("shootDay");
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

QCoro::Task<> bracketed(QString procedure, QString key, QUuid id, QByteArray failureText, BackendClient &client,
                        bool keepPending) {
  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  std::exception_ptr failure;
  QUuid user;
  try {
    user = (co_await client.session()).user.id;
    if (keepPending) PendingDeletes::add(user, kShot, id);
    QJsonObject params;
    params.insert(key, upperID(id));
    co_await client.rpc(procedure, params);
  } catch (...) {
    failure = std::current_exception();
  }
  if (keepPending && !user.isNull() && (!failure || isNotFound(failure))) PendingDeletes::remove(user, kShot, id);
  if (!failure) {
    status.endOperation(true);
    co_return;
  }
  if (!isCancellationError(failure)) status.recordFailure(qvtr(failureText.constData(), errorDescription(failure)));
  status.endOperation(false);
}

}  // namespace

QCoro::Task<> deleteShot(QUuid id, BackendClient &client) {
  const QString procedure = QStringLiteral("delete_shot");
  const QString key = QStringLiteral("p_id");
  const QByteArray text(kDeleteFailure);
  co_await bracketed(procedure, key, id, text, client, true);
}

QCoro::Task<> restoreShot(QUuid eventID, BackendClient &client) {
  const QString procedure = QStringLiteral("restore_shot");
  const QString key = QStringLiteral("p_event_id");
  const QByteArray text(kRestoreFailure);
  co_await bracketed(procedure, key, eventID, text, client, false);
}

QCoro::Task<int> retryPendingDeletes(BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return 0;
  const QUuid user = session->user.id;
  int pending = 0;
  QList<QPair<QString, QString>> kinds;
  kinds.append({kShot, QStringLiteral("delete_shot")});
  kinds.append({kShootDay, QStringLiteral("delete_shoot_day")});
  for (qsizetype k = 0; k < kinds.size(); ++k) {
    const QString kind = kinds.at(k).first;
    const QString procedure = kinds.at(k).second;
    const QList<QUuid> ids = PendingDeletes::ids(user, kind);
    for (qsizetype i = 0; i < ids.size(); ++i) {
      const QUuid id = ids.at(i);
      std::exception_ptr failure;
      try {
        QJsonObject params;
        params.insert(QStringLiteral("p_id"), upperID(id));
        co_await client.rpc(procedure, params);
      } catch (...) {
        failure = std::current_exception();
      }
      const auto now = client.currentSession();
      if (!now || now->user.id != user) co_return pending;
      if (!failure || isNotFound(failure)) PendingDeletes::remove(user, kind, id);
      else ++pending;
    }
  }
  co_return pending;
}

}  // namespace ShotSync
