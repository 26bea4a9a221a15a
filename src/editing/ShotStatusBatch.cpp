#include "editing/ShotEdits.h"

#include "editing/ShotEditSteps.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "model/ModelContext.h"
#include "model/Shot.h"
#include "platform/Tr.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

using namespace ShotEditSteps;

namespace ShotEdits {
namespace {

// Work of one event-loop turn: the rest of the turn is left to the views that show the changes.
constexpr qint64 kSliceNanos = 5'000'000;
// Shots of one slice at the most, so that its save stays as short.
constexpr qsizetype kMaxSliceShots = 400;
// Pushes of a batch under way at once.
constexpr qsizetype kPushLanes = 8;
// A batch running longer than this reports its progress.
constexpr qint64 kProgressAfterMillis = 1000;

QObject &sliceOwner() {
  static QObject *owner = new QObject;
  return *owner;
}

// One batch: the shots and the status each gets, applied a slice per turn. An undo of the step
// stops a batch still running before it puts the old statuses back.
struct StatusBatch {
  QList<std::pair<QUuid, ShotStatus>> targets;
  qsizetype next = 0;
  QList<Shot *> changed;
  std::optional<QString> user;
  QPointer<ModelContext> context;
  BatchProgress progress;
  QElapsedTimer clock;
  bool stopped = false;
};

void runSlice(const std::shared_ptr<StatusBatch> &batch) {
  if (batch->stopped || !batch->context) return;
  const ShotRef::Lookup lookup(*batch->context);
  QElapsedTimer slice;
  slice.start();
  QList<Shot *> written;
  while (batch->next < batch->targets.size() && written.size() < kMaxSliceShots &&
         (written.size() % 16 != 0 || slice.nsecsElapsed() < kSliceNanos)) {
    const auto &[id, status] = batch->targets.at(batch->next++);
    Shot *shot = lookup.find(id);
    if (!shot || !shot->isLive() || shot->status() == status) continue;
    shot->setStatus(status);
    shot->markPendingStatusChange(batch->user);
    written.append(shot);
  }
  saveQuietly(*batch->context);
  batch->changed += written;
  const bool finished = batch->next >= batch->targets.size();
  if (batch->progress && (finished || batch->clock.elapsed() >= kProgressAfterMillis))
    batch->progress(int(batch->next), int(batch->targets.size()), batch->clock.elapsed() >= kProgressAfterMillis);
  if (finished) {
    // Once every slice is in the store: a few lanes of pushes, each one push after another, so
    // thousands neither wait on each other's round trips nor go out all at once.
    for (qsizetype lane = 0; lane < kPushLanes; ++lane) {
      QList<Shot *> part;
      for (qsizetype k = lane; k < batch->changed.size(); k += kPushLanes) part.append(batch->changed.at(k));
      pushStatusesInOrder(part, *batch->context);
    }
    return;
  }
  QTimer::singleShot(0, &sliceOwner(), [batch] { runSlice(batch); });
}

// `old` is what each shot had when the batch begins: the step puts it back, and its own undo is
// the redo.
void startBatch(const QList<std::pair<QUuid, ShotStatus>> &targets, const QList<std::pair<QUuid, ShotStatus>> &old,
                ModelContext &context, const QString &actionName, const BatchProgress &progress) {
  auto batch = std::make_shared<StatusBatch>();
  batch->targets = targets;
  batch->user = currentUserText();
  batch->context = &context;
  batch->progress = progress;
  batch->clock.start();
  QPointer<ModelContext> guard(&context);
  std::weak_ptr<StatusBatch> running = batch;
  registerStep(actionName, [old, guard, actionName, progress, running] {
    if (const auto batch = running.lock()) batch->stopped = true;
    if (!guard) return;
    // Back to the statuses of the shots still there, from the ones they have now.
    const ShotRef::Lookup lookup(*guard);
    QList<std::pair<QUuid, ShotStatus>> now;
    for (const auto &target : old)
      if (const Shot *shot = lookup.find(target.first)) now.append({target.first, shot->status()});
    startBatch(old, now, *guard, actionName, progress);
  });
  // The first slice runs on the next turn: the turn that asked for the change ends at once.
  QTimer::singleShot(0, &sliceOwner(), [batch] { runSlice(batch); });
}

}  // namespace

void changeStatusesInBatches(const QList<Shot *> &shots, ShotStatus status, ModelContext &context,
                             const BatchProgress &progress) {
  QList<std::pair<QUuid, ShotStatus>> targets, old;
  targets.reserve(shots.size());
  old.reserve(shots.size());
  for (const Shot *shot : shots) {
    if (!shot || !shot->isLive() || shot->status() == status) continue;
    targets.append({shot->remoteID(), status});
    old.append({shot->remoteID(), shot->status()});
  }
  if (targets.isEmpty()) return;
  ShotFieldCommit::touchProject(shots.first()->project());
  startBatch(targets, old, context, qvtr("改状态"), progress);
}

}  // namespace ShotEdits
