#include "editing/ShotFieldCommit.h"

#include "backend/RealtimeSync.h"
#include "editing/ShotPushes.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/DelayTimer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace ShotFieldCommit {
namespace {

struct PendingCommit {
  QPointer<DelayTimer> timer;
  QPointer<Shot> shot;
  QPointer<ModelContext> context;
};

// Owner of the commit timers and the deferred pushes; lives for the process.
QObject &holder() {
  static QObject *object = [] {
    auto *o = new QObject;
    // Commits still waiting when the event loop ends are run, not lost.
    if (QCoreApplication *app = QCoreApplication::instance())
      QObject::connect(app, &QCoreApplication::aboutToQuit, o, [] { flushPendingCommits(); });
    return o;
  }();
  return *object;
}

QHash<QUuid, PendingCommit> &pending() {
  static QHash<QUuid, PendingCommit> table;
  return table;
}

std::chrono::milliseconds &delay() {
  static std::chrono::milliseconds value = kCommitDelay;
  return value;
}

// The save of an edit: the project noted as locally written, the shot stamped and marked, the
// store written. A failed save is left to the push, which saves again and reports it.
void saveEdit(Shot *shot, ModelContext &context) {
  touchProject(shot->project());
  shot->setUpdatedAt(QDateTime::currentDateTimeUtc());
  shot->setNeedsSync(true);
  try {
    context.save();
  } catch (const StoreError &) {
  }
}

// The push of a saved edit, on the next turn of the event loop.
void pushLater(Shot *shot, ModelContext &context) {
  QPointer<Shot> guard(shot);
  QPointer<ModelContext> contextGuard(&context);
  QTimer::singleShot(0, &holder(), [guard, contextGuard] {
    if (!guard || !guard->isLive()) return;
    shotPushes().saveAndPush(guard, contextGuard);
  });
}

void runCommit(const QUuid &id) {
  const PendingCommit commit = pending().take(id);
  if (commit.timer) commit.timer->deleteLater();
  if (commit.shot && commit.shot->isLive() && commit.context) pushLater(commit.shot, *commit.context);
}

}  // namespace

void touchProject(const Project *project) {
  if (!project) return;
  ::touchProject(std::optional<QUuid>(project->remoteID()));
}

void scheduleShotCommit(Shot *shot, ModelContext &context) {
  if (!shot || !shot->isLive()) return;
  saveEdit(shot, context);
  const QUuid id = shot->remoteID();
  QObject &owner = holder();
  if (const PendingCommit old = pending().take(id); old.timer) {
    old.timer->stop();
    old.timer->deleteLater();
  }
  auto *timer = new DelayTimer(&owner);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(int(delay().count()));
  QObject::connect(timer, &DelayTimer::timeout, &owner, [id, timer] {
    // A replaced timer that fired anyway is not the shot's commit any more.
    if (pending().value(id).timer != timer) return;
    runCommit(id);
  });
  pending().insert(id, PendingCommit{timer, shot, &context});
  timer->start();
}

void markShotEdited(Shot *shot, ModelContext &context) {
  if (!shot || !shot->isLive()) return;
  saveEdit(shot, context);
  pushLater(shot, context);
}

void markShotsEdited(const QList<QPointer<Shot>> &shots, ModelContext &context) {
  QList<Shot *> live;
  for (const QPointer<Shot> &shot : shots)
    if (shot && shot->isLive()) live.append(shot);
  if (live.isEmpty()) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (Shot *shot : std::as_const(live)) {
    touchProject(shot->project());
    shot->setUpdatedAt(now);
    shot->setNeedsSync(true);
  }
  try {
    context.save();
  } catch (const StoreError &) {
  }
  for (Shot *shot : std::as_const(live)) pushLater(shot, context);
}

int flushPendingCommits() {
  const QList<QUuid> ids = pending().keys();
  int ran = 0;
  for (const QUuid &id : ids) {
    const PendingCommit commit = pending().value(id);
    if (commit.timer) commit.timer->stop();
    if (commit.shot && commit.shot->isLive() && commit.context) ++ran;
    runCommit(id);
  }
  return ran;
}

void discardPendingCommits(const ModelContext *context) {
  const QList<QUuid> ids = pending().keys();
  for (const QUuid &id : ids) {
    const PendingCommit commit = pending().value(id);
    if (context && commit.context != context) continue;
    if (commit.timer) {
      commit.timer->stop();
      commit.timer->deleteLater();
    }
    pending().remove(id);
  }
}

bool hasPendingCommit(const QUuid &shotID) { return pending().contains(shotID); }

int pendingCommitCount() { return int(pending().size()); }

void setCommitDelay(std::chrono::milliseconds value) { delay() = value; }

std::chrono::milliseconds commitDelay() { return delay(); }

}  // namespace ShotFieldCommit
