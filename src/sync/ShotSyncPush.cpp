// Shot push: one pass per shot at a time, three attempts per request, clean only when the shot
// still holds what the backend received; and the sweep of everything pending.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "backend/TableQuery.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/Tr.h"
#include "sync/ProjectDelete.h"
#include "sync/ProjectScriptSync.h"
#include "sync/ProjectSync.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncRetry.h"
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

#include <QJsonArray>
#include <QJsonValue>


namespace ShotSync {

namespace {

using SyncValues::isLive;

using SyncValues::lowerID;

bool sameUser(BackendClient &client, const QString &user) {
  const auto session = client.currentSession();
  return session && lowerID(session->user.id) == user;
}

bool isAnswered(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.kind() == BackendError::Kind::http;
  } catch (...) {
    return false;
  }
}

// Whether the backend, asked after a refused write, no longer has the shot (deleted by someone else).
// A failed read answers no: the write's failure stands.
QCoro::Task<bool> goneFromBackend(QString shotID, BackendClient &client) {
  TableQuery query = client.from(QStringLiteral("shots"));
  query.select(QStringLiteral("id")).eq(QStringLiteral("id"), shotID);
  QJsonValue answer;
  try {
    answer = co_await query.execute();
  } catch (...) {
    co_return false;
  }
  co_return answer.isArray() && answer.toArray().isEmpty();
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

// Runs `attempt` up to three times, pausing attempt × 1.2 s between; a cancellation, an
// interruption or a final refusal (not found, permission) is not repeated; each attempt first
// checks that the pass's user is signed in.
template <class T>
QCoro::Task<T> withRetry(std::function<QCoro::Task<T>()> attempt, std::function<bool()> sessionOK) {
  std::optional<T> result;
  int n = 1;
  while (!result) {
    if (!sessionOK()) throw BackendError::cancelled();
    std::exception_ptr error;
    try {
      const T value = co_await attempt();
      result = value;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      if (n >= 3 || isCancellationError(error) || isInterruption(error) || SyncRetry::isFinalRefusal(error))
        std::rethrow_exception(error);
      co_await SyncRetry::pause(1200 * n);
      ++n;
    }
  }
  co_return *result;
}

QCoro::Task<bool> sendShotStatusOnce(QPointer<Shot> shot, QString user, QString shotID, QString value,
                                     BackendClient &client) {
  co_await sendShotStatus(shot, user, shotID, value, client);
  co_return true;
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
  } catch (const StoreError &e) {
    return e.userText();  // never SQLite's own text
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
    // The backend, the other copy, still gets what this computer could not keep.
    SyncStatus::shared().recordFailure(qvtr("未能保存本机更改，请重试：%@", errorDescription(std::current_exception())));
  }
  co_await push(shot, context, client);
}

QCoro::Task<> saveStatusChange(QPointer<Shot> shot, ModelContext *context, BackendClient &client) {
  if (!isLive(shot)) co_return;
  // Every change gets its own token, so a confirmation of an earlier value in flight does not
  // clear this one: the last choice is what goes out last.
  const auto session = client.currentSession();
  shot->markPendingStatusChange(session ? std::optional<QString>(session->user.id.toString(QUuid::WithoutBraces).toUpper())
                                        : std::nullopt);
  try {
    (context ? context : shot->context())->save();
  } catch (...) {
    SyncStatus::shared().recordFailure(qvtr("未能保存本机状态，请重试：%@", errorDescription(std::current_exception())));
  }
  co_await push(shot, context, client);
}

QCoro::Task<> push(QPointer<Shot> shot, ModelContext *context, BackendClient &client) {
  if (!shot) co_return;
  const QUuid id = shot->remoteID();
  co_await deletesInFlight().idle(id);
  if (!isLive(shot)) co_return;
  ModelContext *store = context ? context : shot->context();
  if (store && PendingDeletes::contains(*store, PendingDeletes::kShot, id)) co_return;
  std::function<QCoro::Task<>()> body = [shot, context, &client]() { return runPush(shot, context, client); };
  co_await pushesInFlight().run(id, std::move(body));
}

namespace {

enum class Cycle { succeeded, failed, again };

// One cycle of a pass: the upsert when the fields are dirty, then the pending status, then save.
QCoro::Task<Cycle> runCycle(QPointer<Shot> shot, ModelContext *saving, QString projectID, QString user,
                            BackendClient &client) {
  if (!shot || shot->isDeleted() || !shot->hasUnsyncedChanges()) co_return Cycle::succeeded;
  const QUuid id = shot->remoteID();
  std::function<bool()> sessionOK = [&client, user]() { return sameUser(client, user); };
  if (!sessionOK()) co_return Cycle::failed;

  std::exception_ptr failure;
  if (shot->needsSync()) {
    UpsertOutcome outcome;
    std::function<QCoro::Task<UpsertOutcome>()> upsert = [shot, projectID, &client]() {
      return sendUpsert(shot, projectID, client);
    };
    try {
      outcome = co_await withRetry<UpsertOutcome>(std::move(upsert), sessionOK);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure && isInterruption(failure)) co_return Cycle::again;
    if (failure) {
      reportShot(shot, failure);
      co_return Cycle::failed;
    }
    SyncSequence::noteWritten(QStringLiteral("shot"), id);
    if (!isLive(shot) || !sessionOK()) co_return Cycle::failed;
    const QJsonObject typed = sentTextValues(*shot, outcome.sentFields);
    const QString number = shot->shotNumber();
    if (takeUpsertAnswer(shot, outcome) == AnswerOutcome::deletedRemotely) {
      // Deleted by someone else: gone here too, as a pull would leave it; what was typed into it
      // stays on the deleted row.
      try {
        if (saving) saving->save();
      } catch (...) {
      }
      QCoro::Task<> keeping = keepEditsOfDeletedShot(id, number, typed, outcome.sentTimes, client);
      co_await std::move(keeping);
      co_return Cycle::succeeded;
    }
    // Clean once nothing was edited after the request was built; fields edited meanwhile go in the
    // next cycle.
    if (shot->updatedAt() == outcome.carried && shot->unsyncedFields().isEmpty()) shot->setNeedsSync(false);
  }

  if (shot->pendingStatusToken()) {
    if (!shot->pendingStatusValue()) co_return Cycle::failed;  // a token without a value cannot be sent
    if (shot->pendingStatusOwnerID() && shot->pendingStatusOwnerID()->toLower() != user) co_return Cycle::failed;
    const QUuid token = *shot->pendingStatusToken();
    const QString value = *shot->pendingStatusValue();
    const QString shotID = shot->remoteID().toString(QUuid::WithoutBraces).toUpper();
    std::function<QCoro::Task<bool>()> confirm = [shot, user, shotID, value, &client]() -> QCoro::Task<bool> {
      return sendShotStatusOnce(shot, user, shotID, value, client);
    };
    try {
      co_await withRetry<bool>(std::move(confirm), sessionOK);
    } catch (...) {
      failure = std::current_exception();
    }
    // A status for a shot someone else deleted has nowhere to go: the delete stands here too, as a
    // pull would leave it, instead of a change that stays pending and keeps the shot forever.
    bool gone = false;
    if (failure && isAnswered(failure)) gone = co_await goneFromBackend(shotID, client);
    if (gone) {
      if (isLive(shot) && sessionOK()) {
        const ModelObject::RemoteWrite remote;
        if (ModelContext *store = shot->context()) store->deleteObject(shot);
      }
      try {
        if (saving) saving->save();
      } catch (...) {
      }
      co_return Cycle::succeeded;
    }
    if (failure) {
      reportShot(shot, failure);
      co_return Cycle::failed;
    }
    SyncSequence::noteWritten(QStringLiteral("shot"), id);
    if (!isLive(shot) || !sessionOK()) co_return Cycle::failed;
    shot->clearPendingStatus(token);
  }

  if (saving) {
    std::optional<QString> local;
    try {
      saving->save();
    } catch (const StoreError &e) {
      local = e.userText();
    } catch (...) {
      reportShot(shot, std::current_exception());
      co_return Cycle::failed;
    }
    // Sent, only this computer could not keep it: no failure of the push.
    if (local) {
      SyncStatus::shared().recordFailure(qvtr("未能保存本机更改，请重试：%@", *local));
      co_return Cycle::succeeded;
    }
  }
  if (!shot || !shot->context()) co_return Cycle::succeeded;
  co_return Cycle::again;
}

}  // namespace

QCoro::Task<> runPush(QPointer<Shot> shot, ModelContext *givenContext, BackendClient &client) {
  if (!isLive(shot)) co_return;
  QPointer<Project> project = shot->project();
  if (!isLive(project)) co_return;

  SyncStatus &status = SyncStatus::shared();
  status.beginOperation();
  ModelContext *saving = givenContext ? givenContext : shot->context();
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();

  QString user;
  std::exception_ptr failure;
  try {
    const BackendSession session = co_await client.session();
    user = lowerID(session.user.id);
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
  Cycle cycle = Cycle::again;
  while (cycle == Cycle::again) cycle = co_await runCycle(shot, saving, projectID, user, client);
  status.endOperation(cycle == Cycle::succeeded);
}

namespace {

// The pending project and shots of one project, in storyboard order.
QCoro::Task<> pushProjectPending(QPointer<Project> project, ModelContext *context, QString user,
                                 BackendClient &client) {
  if (isLive(project) && project->needsSync() && project->isOwned(user))
    co_await ProjectSync::saveAndPush(project, client);
  if (isLive(project) && !project->needsSync() && project->pendingScriptOwnerID() &&
      project->pendingScriptOwnerID()->toString(QUuid::WithoutBraces).toLower() == user) {
    try {
      co_await ProjectSync::pushScript(project, client);
    } catch (...) {
    }
  }
  if (!isLive(project)) co_return;
  QList<QPointer<Shot>> shots;
  for (Shot *s : project->orderedShots()) shots.append(s);
  bool sent = false;
  for (qsizetype i = 0; i < shots.size(); ++i) {
    const QPointer<Shot> shot = shots.at(i);
    if (isLive(shot) && shot->needsSync()) sent = true;
    if (isLive(shot) && (shot->needsSync() || shot->pendingStatusToken())) co_await push(shot, context, client);
  }
  if (sent && isLive(project)) markShotOrderToMend(project->remoteID());
}

}  // namespace

QCoro::Task<> pushAllPending(ModelContext &context, QPointer<Project> only, BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) co_return;
  const QString user = lowerID(session->user.id);

  co_await ProjectSync::retryPendingDeletes(context, client);
  const qsizetype deletesBefore = PendingDeletes::ids(context, PendingDeletes::kShot).size();
  co_await retryPendingDeletes(context, client);
  // Deletions made offline went out: the places of every project are checked at its next merge.
  if (PendingDeletes::ids(context, PendingDeletes::kShot).size() < deletesBefore)
    for (Project *p : context.fetch<Project>()) markShotOrderToMend(p->remoteID());

  QList<QPointer<Project>> projects;
  if (only) {
    projects.append(only);
  } else {
    for (Project *p : context.fetch<Project>()) projects.append(p);
  }
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QPointer<Project> project = projects.at(i);
    co_await pushProjectPending(project, &context, user, client);
  }
}

}  // namespace ShotSync
