// Shot push: one pass per shot at a time, three attempts per request, clean only when the shot
// still holds what the backend received; and the sweep of everything pending.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/ProjectSync.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace ShotSync {

namespace {

bool isLive(const ModelObject *object) { return object && object->isLive(); }

QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

bool sameUser(BackendClient &client, const QString &user) {
  const auto session = client.currentSession();
  return session && lowerID(session->user.id) == user;
}

bool isInterruption(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const WriteInterruption &) {
    return true;
  } catch (...) {
    return false;
  }
}

// Runs `attempt` up to three times, sleeping attempt × 1.2 s between; a cancellation or an
// interruption is not repeated; each attempt first checks that the pass's user is signed in.
template <class T>
QCoro::Task<T> withRetry(std::function<QCoro::Task<T>()> attempt, std::function<bool()> sessionOK) {
  for (int n = 1;; ++n) {
    std::exception_ptr error;
    if (!sessionOK()) throw BackendError::cancelled();
    try {
      co_return co_await attempt();
    } catch (...) {
      error = std::current_exception();
    }
    if (n >= 3 || isCancellationError(error) || isInterruption(error)) std::rethrow_exception(error);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1200 * n));
    if (!sessionOK()) throw BackendError::cancelled();
  }
}

void reportShot(const QPointer<Shot> &shot, const std::exception_ptr &error) {
  if (isCancellationError(error) || !isLive(shot)) return;
  SyncStatus::shared().recordFailure(qvtr("镜头 %@ 尚未同步：%@", shot->shotNumber(), errorDescription(error)));
}

// A local change time that is later than the one the shot holds, so a change within the same
// millisecond as the last request still counts as newer.
QDateTime nextUpdateTime(const Shot &shot) {
  QDateTime now = QDateTime::currentDateTimeUtc();
  if (shot.updatedAt().isValid() && now <= shot.updatedAt()) now = shot.updatedAt().addMSecs(1);
  return now;
}

}  // namespace

QString errorDescription(const std::exception_ptr &error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.description();
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

SyncInFlight<QUuid> &pushesInFlight() {
  static SyncInFlight<QUuid> map;
  return map;
}

QCoro::Task<> saveAndPush(QPointer<Shot> shot, ModelContext *context, BackendClient &client) {
  if (!isLive(shot)) co_return;
  shot->setUpdatedAt(nextUpdateTime(*shot));
  shot->setNeedsSync(true);
  try {
    (context ? context : shot->context())->save();
  } catch (...) {
    SyncStatus::shared().recordFailure(qvtr("未能保存本机更改，请重试：%@", errorDescription(std::current_exception())));
    co_return;
  }
  co_await push(shot, context, client);
}

QCoro::Task<> saveStatusChange(QPointer<Shot> shot, ModelContext *context, BackendClient &client) {
  if (!isLive(shot)) co_return;
  if (!shot->pendingStatusToken()) {
    const auto session = client.currentSession();
    shot->markPendingStatusChange(session ? std::optional<QString>(session->user.id.toString(QUuid::WithoutBraces).toUpper())
                                          : std::nullopt);
  }
  try {
    (context ? context : shot->context())->save();
  } catch (...) {
    SyncStatus::shared().recordFailure(qvtr("未能保存本机状态，请重试：%@", errorDescription(std::current_exception())));
    co_return;
  }
  co_await push(shot, context, client);
}

QCoro::Task<> push(QPointer<Shot> shot, ModelContext *context, BackendClient &client) {
  if (!shot) co_return;
  QPointer<ModelContext> ctx(context);
  co_await pushesInFlight().run(shot->remoteID(), [shot, ctx, &client]() { return runPush(shot, ctx.data(), client); });
}

QCoro::Task<> runPush(QPointer<Shot> shot, ModelContext *givenContext, BackendClient &client) {
  if (!isLive(shot)) co_return;
  QPointer<Project> project = shot->project();
  if (!isLive(project)) co_return;

  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  const QPointer<ModelContext> saving(givenContext ? givenContext : shot->context());
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();

  QString user;
  std::exception_ptr failure;
  try {
    user = lowerID((co_await client.session()).user.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    reportShot(shot, failure);
    status.endOperation(false);
    co_return;
  }
  if (!isLive(project)) {
    status.endOperation(false);
    co_return;
  }
  if (project->needsSync()) {
    co_await ProjectSync::saveAndPush(project, client);
    if (!isLive(project) || project->needsSync()) {
      status.endOperation(false);
      co_return;
    }
  }
  if (!shot || !shot->context()) {
    status.endOperation(true);
    co_return;
  }

  auto sessionOK = [&client, user]() { return sameUser(client, user); };
  for (;;) {
    if (!shot || shot->isDeleted() || !shot->hasUnsyncedChanges()) {
      status.endOperation(true);
      co_return;
    }
    if (!sessionOK()) break;

    if (shot->needsSync()) {
      QDateTime carried;
      bool interrupted = false;
      try {
        carried = co_await withRetry<QDateTime>([&]() { return sendUpsert(shot, projectID, client); }, sessionOK);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure && isInterruption(failure)) {
        failure = nullptr;
        interrupted = true;
      }
      if (failure) {
        reportShot(shot, failure);
        break;
      }
      if (interrupted) continue;
      if (!isLive(shot) || !sessionOK()) break;
      if (shot->updatedAt() == carried) shot->setNeedsSync(false);
    }

    if (shot->pendingStatusToken()) {
      if (!shot->pendingStatusValue()) break;  // a token without a value cannot be sent
      if (shot->pendingStatusOwnerID() && shot->pendingStatusOwnerID()->toLower() != user) break;
      const QUuid token = *shot->pendingStatusToken();
      const QString value = *shot->pendingStatusValue();
      const QString shotID = shot->remoteID().toString(QUuid::WithoutBraces).toUpper();
      try {
        co_await withRetry<bool>(
            [&]() -> QCoro::Task<bool> {
              co_await sendShotStatus(shot, user, shotID, value, client);
              co_return true;
            },
            sessionOK);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        reportShot(shot, failure);
        break;
      }
      if (!isLive(shot) || !sessionOK()) break;
      shot->clearPendingStatus(token);
    }

    if (saving) {
      try {
        saving->save();
      } catch (...) {
        reportShot(shot, std::current_exception());
        break;
      }
    }
    if (!shot || !shot->context()) {
      status.endOperation(true);
      co_return;
    }
  }
  status.endOperation(false);
}

QCoro::Task<> pushAllPending(ModelContext &context, QPointer<Project> only, BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return;
  const QString user = lowerID(session->user.id);
  const QPointer<ModelContext> ctx(&context);

  co_await retryPendingDeletes(client);
  if (!ctx) co_return;

  QList<QPointer<Project>> projects;
  if (only) {
    projects.append(only);
  } else {
    for (Project *p : context.fetch<Project>()) projects.append(p);
  }
  for (const QPointer<Project> &project : std::as_const(projects)) {
    if (!isLive(project)) continue;
    if (project->needsSync() && project->isOwned(user)) co_await ProjectSync::saveAndPush(project, client);
    if (!isLive(project) || !ctx) continue;
    QList<QPointer<Shot>> shots;
    for (Shot *s : project->orderedShots()) shots.append(s);
    for (const QPointer<Shot> &shot : std::as_const(shots)) {
      if (!isLive(shot) || !ctx) continue;
      if (shot->needsSync() || shot->pendingStatusToken()) co_await push(shot, ctx.data(), client);
    }
  }
}

}  // namespace ShotSync
