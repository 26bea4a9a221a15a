/*
 * Numbers shots, saves them, and queues their pushes and backend deletions for the operations
 * built on top. A change is written to the shots and saved first; sending starts on a later turn
 * of the event loop and handles one item at a time. Work that runs later holds guarded pointers or
 * ids, because shots and the context may be gone by then. Undo steps look their shots up again by
 * remote id, and restoring an order registers the opposite step, so undo and redo can alternate.
 */
#include "editing/ShotEditSteps.h"

#include "backend/BackendClient.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "editing/ShotRef.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace ShotEditSteps {
namespace {

// Lives until the process ends, so the queued timers keep their receiver.
QObject &taskOwner() {
  static QObject *owner = new QObject;
  return *owner;
}

// A plain pointer would dangle if a shot were destroyed before its turn; a QPointer reads null
// instead.
QList<QPointer<Shot>> guarded(const QList<Shot *> &shots) {
  QList<QPointer<Shot>> out;
  out.reserve(shots.size());
  for (Shot *s : shots) out.append(QPointer<Shot>(s));
  return out;
}

// Takes its list by value, since the loop goes on after the caller's copy is gone. Each shot is
// checked right before its own push, because it may have been deleted while an earlier one was
// being sent.
QCoro::Task<> pushEach(QList<QPointer<Shot>> shots, QPointer<ModelContext> context, bool statuses) {
  for (const QPointer<Shot> &shot : shots) {
    if (shot && shot->isLive()) {
      QCoro::Task<> task = statuses ? shotPushes().saveStatusChange(shot, context) : shotPushes().saveAndPush(shot, context);
      co_await std::move(task);
    }
  }
}

// Works from ids alone: the local shots are already deleted when this runs.
QCoro::Task<> deleteEach(QList<QUuid> ids, QPointer<ModelContext> context) {
  for (const QUuid &id : ids) {
    QCoro::Task<> task = shotPushes().deleteShot(id, context);
    co_await std::move(task);
  }
}

// Declared ahead because restoreOrder and registerRestore call each other.
void restoreOrder(const QList<std::tuple<QUuid, qint64, QString>> &record, QPointer<ModelContext> context);

void registerRestore(const QList<std::tuple<QUuid, qint64, QString>> &record, ModelContext &context) {
  QPointer<ModelContext> guard(&context);
  registerStep(qvtr("调整顺序"), [record, guard] { restoreOrder(record, guard); });
}

// Puts recorded orders and numbers back, skipping shots that can't be found any more. If A was
// recorded as 2, "02" and now stands at 1, "01", it returns to 2, and the opposite step remembers
// 1, "01".
void restoreOrder(const QList<std::tuple<QUuid, qint64, QString>> &record, QPointer<ModelContext> context) {
  if (!context) return;
  const ShotRef::Lookup lookup(*context);
  QList<std::pair<Shot *, std::tuple<QUuid, qint64, QString>>> kept;
  for (const auto &entry : record)
    if (Shot *s = lookup.find(std::get<0>(entry))) kept.append({s, entry});
  if (kept.isEmpty()) return;
  ShotFieldCommit::touchProject(kept.first().first->project());
  QList<std::tuple<QUuid, qint64, QString>> opposite;
  QList<Shot *> written;
  // Must come before the loop that writes, or the opposite step would record the restored values.
  for (const auto &pair : kept) opposite.append({pair.first->remoteID(), pair.first->order(), pair.first->shotNumber()});
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (const auto &pair : kept) {
    Shot *s = pair.first;
    s->setOrder(std::get<1>(pair.second));
    s->setShotNumber(std::get<2>(pair.second));
    s->setUpdatedAt(now);
    s->setNeedsSync(true);
    written.append(s);
  }
  saveQuietly(*context);
  pushInOrder(written, *context);
  registerRestore(opposite, *context);
}

}  // namespace

QString shotNumberFor(qint64 order) { return QString::asprintf("%02lld", static_cast<long long>(order)); }

// Only StoreError is held back; any other exception still reaches the caller.
void saveQuietly(ModelContext &context) {
  try {
    context.save();
  } catch (const StoreError &) {
    // Each push saves again and reports its failure in the sync status.
  }
}

std::optional<QString> currentUserText() {
  const std::optional<QUuid> id = currentUserID();
  if (!id) return std::nullopt;
  return id->toString(QUuid::WithoutBraces).toUpper();
}

// Gaps are not filled: orders 1, 2 and 5 answer 5, so the next shot gets 6.
qint64 largestOrder(const Project *project) {
  qint64 largest = 0;
  if (!project) return 0;
  for (const Shot *s : project->liveShots()) largest = std::max(largest, s->order());
  return largest;
}

// The order holds within one call. Two calls start two separate chains, which may overlap while
// one waits for its push.
void pushInOrder(const QList<Shot *> &shots, ModelContext &context) {
  if (shots.isEmpty()) return;
  QList<QPointer<Shot>> list = guarded(shots);
  QPointer<ModelContext> guard(&context);
  QTimer::singleShot(0, &taskOwner(), [list, guard] { pushEach(list, guard, false); });
}

void pushStatusesInOrder(const QList<Shot *> &shots, ModelContext &context) {
  if (shots.isEmpty()) return;
  QList<QPointer<Shot>> list = guarded(shots);
  QPointer<ModelContext> guard(&context);
  QTimer::singleShot(0, &taskOwner(), [list, guard] { pushEach(list, guard, true); });
}

void recordDeletes(const QList<QUuid> &ids, const QUuid &project, ModelContext &context) {
  for (const QUuid &id : ids) PendingDeletes::record(context, PendingDeletes::kShot, id, project);
}

void deleteInOrder(const QList<QUuid> &ids, ModelContext &context) {
  if (ids.isEmpty()) return;
  QPointer<ModelContext> guard(&context);
  QTimer::singleShot(0, &taskOwner(), [ids, guard] { deleteEach(ids, guard); });
}

ShotNumbers numbersOf(const QList<Shot *> &shots) {
  ShotNumbers out;
  out.reserve(shots.size());
  for (const Shot *s : shots) out.insert(s->remoteID(), s->shotNumber());
  return out;
}

// Expects the whole sequence of one project without nulls, since positions count from 1 at its
// first entry. A shot typed "2A" that stays second keeps "2A"; moved to third place it becomes
// "03", unless `kept` has a number for it.
QList<Shot *> renumber(const QList<Shot *> &shots, ModelContext &context, bool withUndo, const ShotNumbers &kept) {
  if (shots.isEmpty()) return {};
  ShotFieldCommit::touchProject(shots.first()->project());
  QList<std::tuple<QUuid, qint64, QString>> record;
  record.reserve(shots.size());
  // Covers the shots that won't change too, and is filled before the first write, so undoing
  // restores the complete sequence.
  for (const Shot *s : shots) record.append({s->remoteID(), s->order(), s->shotNumber()});
  QList<Shot *> changed;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  qint64 position = 1;
  for (Shot *s : shots) {
    const bool moves = s->order() != position;
    const auto found = kept.constFind(s->remoteID());
    const QString number = found != kept.cend() ? *found : moves ? shotNumberFor(position) : s->shotNumber();
    // Shots that already fit are not touched, which keeps them out of the push and leaves their
    // edit time alone.
    if (moves || number != s->shotNumber()) {
      s->setOrder(position);
      s->setShotNumber(number);
      s->setUpdatedAt(now);
      s->setNeedsSync(true);
      changed.append(s);
    }
    ++position;
  }
  saveQuietly(context);
  pushInOrder(changed, context);
  // Callers that pass false register a step of their own, so one user action doesn't take two
  // undos.
  if (withUndo && !changed.isEmpty()) registerRestore(record, context);
  return changed;
}

void registerStep(const QString &name, std::function<void()> handler) {
  UndoRegistrar::shared().registerStep(name, std::move(handler));
}

// The ids are resolved when the step runs, not now. deleteShots registers a restoring step in
// turn, so the undo of a creation can itself be undone.
std::function<void()> deleteStep(const QList<QUuid> &ids, ModelContext &context,
                                 const std::optional<QString> &deleteName, const ShotNumbers &kept) {
  QPointer<ModelContext> guard(&context);
  return [ids, guard, deleteName, kept] {
    if (!guard) return;
    const ShotRef::Lookup lookup(*guard);
    QList<Shot *> shots;
    for (const QUuid &id : ids)
      if (Shot *s = lookup.find(id)) shots.append(s);
    ShotEdits::deleteShots(shots, *guard, deleteName, kept);
  };
}

}  // namespace ShotEditSteps
