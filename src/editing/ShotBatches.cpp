#include "editing/ShotEdits.h"

#include "editing/ShotEditSteps.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/ShotSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace ShotEditSteps;

namespace ShotEdits {
namespace {

// Work of one event-loop turn: the rest of the turn is left to the views that show the changes.
constexpr qint64 kSliceNanos = 5'000'000;
// What a slice's save may take: the next slice writes as many shots as the last save's pace allows
// in it, between these bounds.
constexpr qint64 kSaveNanos = 8'000'000;
constexpr qsizetype kMinSliceShots = 16;
// What the views may take between two slices to show a slice's shots: a longer wait makes the next
// slice smaller in proportion.
constexpr qint64 kOthersNanos = 12'000'000;
constexpr qsizetype kMaxSliceShots = 400;
// Pushes of a batch under way at once.
constexpr qsizetype kPushLanes = 8;
// A batch running longer than this reports its progress.
constexpr qint64 kProgressAfterMillis = 1000;

QObject &sliceOwner() {
  static QObject *owner = new QObject;
  return *owner;
}

// Items done a slice per turn: `apply` does one item and answers whether it wrote a shot; every
// slice is saved; `finish` runs once all items are in the store. `stop` ends the run where it is
// (an undo of its step) and, with `finishWhenStopped`, still finishes what was done.
struct SliceRun {
  static inline int live = 0;  // runs whose slices are still to come (or running)
  SliceRun() { ++live; }
  ~SliceRun() { --live; }
  SliceRun(const SliceRun &) = delete;
  SliceRun &operator=(const SliceRun &) = delete;
  qsizetype total = 0;
  qsizetype next = 0;
  qsizetype sliceShots = 100;  // shots the next slice may write
  int shots = 0;  // what progress counts: the items map onto these
  std::function<bool(qsizetype, const ShotRef::Lookup &)> apply;
  std::function<void()> finish;
  bool finishWhenStopped = false;
  QPointer<ModelContext> context;
  BatchProgress progress;
  QElapsedTimer clock;
  QElapsedTimer sinceSlice;  // from the end of the last slice
  qsizetype lastWritten = 0;
  bool stopped = false;
};
using Run = std::shared_ptr<SliceRun>;

void finishRun(const Run &run) {
  if (run->finish) run->finish();
  run->finish = nullptr;
}

void runSlice(const Run &run) {
  if (run->stopped || !run->context) return;
  // The views' turn for the last slice's shots (and anything else waiting) ran since it ended.
  qsizetype othersCap = kMaxSliceShots;
  if (run->lastWritten > 0 && run->sinceSlice.isValid()) {
    const qint64 others = run->sinceSlice.nsecsElapsed();
    if (others > kOthersNanos) othersCap = std::max<qsizetype>(kMinSliceShots, run->lastWritten * kOthersNanos / others);
  }
  const ShotRef::Lookup lookup(*run->context);
  QElapsedTimer slice;
  slice.start();
  qsizetype written = 0;
  // The clock is read after every item: one slow item (a shot with many images, a large delete)
  // ends the slice as well as many quick ones do.
  do {
    if (run->apply(run->next++, lookup)) ++written;
  } while (run->next < run->total && written < run->sliceShots && slice.nsecsElapsed() < kSliceNanos);
  QElapsedTimer save;
  save.start();
  saveQuietly(*run->context);
  if (written > 0)
    run->sliceShots = std::clamp<qsizetype>(kSaveNanos * written / std::max<qint64>(save.nsecsElapsed(), 1),
                                            kMinSliceShots, othersCap);
  run->lastWritten = written;
  run->sinceSlice.start();
  const bool finished = run->next >= run->total;
  const bool slow = run->clock.elapsed() >= kProgressAfterMillis;
  if (run->progress && (finished || slow))
    run->progress(finished ? run->shots : int(run->next * run->shots / run->total), run->shots, slow);
  if (finished) {
    finishRun(run);
    return;
  }
  QTimer::singleShot(0, &sliceOwner(), [run] { runSlice(run); });
}

// The first slice runs on the next turn: the turn that asked for the work ends at once.
std::weak_ptr<SliceRun> startRun(const Run &run) {
  run->clock.start();
  if (run->total == 0) {
    finishRun(run);
    return run;
  }
  QTimer::singleShot(0, &sliceOwner(), [run] { runSlice(run); });
  return run;
}

void stopRun(const std::weak_ptr<SliceRun> &running) {
  const Run run = running.lock();
  if (!run || run->stopped || run->next >= run->total) return;
  run->stopped = true;
  if (run->finishWhenStopped) finishRun(run);
}

// Once every slice is in the store: a few lanes of sends, each one after another, so thousands
// neither wait on each other's round trips nor go out all at once.
template <class T, class Send>
void inLanes(const QList<T> &items, const Send &send) {
  for (qsizetype lane = 0; lane < kPushLanes && lane < items.size(); ++lane) {
    QList<T> part;
    for (qsizetype k = lane; k < items.size(); k += kPushLanes) part.append(items.at(k));
    send(part);
  }
}

// --- One value per shot: status, tags, place ------------------------------------------------------

// A shot's next value, read from the shot as it is when its slice runs (none: leave it as it is).
template <class T>
using Next = std::function<std::optional<T>(const Shot &)>;
template <class T>
using Targets = QList<std::pair<QUuid, Next<T>>>;

// How a batch reads and writes its value, and how the written shots are sent.
template <class T>
struct Field {
  T (*get)(const Shot &);
  void (*set)(Shot &, const T &, const std::optional<QString> &user);
  bool statuses;  // sent as status changes, else as whole shots
  // What undoes writing `wrote` over `before`, at the undo's slice.
  Next<T> (*undo)(T (*get)(const Shot &), const T &before, const T &wrote);
};

// The value before, unless the shot no longer holds what the batch wrote: a change made since (a
// colleague's, merged) stands.
template <class T>
Next<T> restoreUnlessChanged(T (*get)(const Shot &), const T &before, const T &wrote) {
  return [get, before, wrote](const Shot &shot) -> std::optional<T> {
    if (get(shot) != wrote) return std::nullopt;
    return before;
  };
}

// Each shot's value is computed by its slice from the shot as it then is, and what the slice
// replaced is kept for the step's undo (an edit made after the batch was asked for is what the undo
// puts back); the step's own undo is the redo.
template <class T>
void startFieldBatch(const Field<T> &field, const Targets<T> &targets, ModelContext &context,
                     const QString &actionName, const BatchProgress &progress) {
  auto run = std::make_shared<SliceRun>();
  auto changed = std::make_shared<QList<Shot *>>();
  auto old = std::make_shared<Targets<T>>();
  const std::optional<QString> user = currentUserText();
  QPointer<ModelContext> guard(&context);
  run->total = targets.size();
  run->shots = int(targets.size());
  run->context = &context;
  run->progress = progress;
  run->apply = [field, targets, changed, old, user](qsizetype i, const ShotRef::Lookup &lookup) {
    const auto &target = targets.at(i);
    Shot *shot = lookup.find(target.first);
    if (!shot || !shot->isLive()) return false;
    const std::optional<T> next = target.second(*shot);
    T current = field.get(*shot);
    if (!next || current == *next) return false;
    old->append({target.first, field.undo(field.get, current, *next)});
    field.set(*shot, *next, user);
    changed->append(shot);
    return true;
  };
  run->finish = [field, changed, guard] {
    if (!guard) return;
    inLanes(*changed, [&](const QList<Shot *> &part) {
      field.statuses ? pushStatusesInOrder(part, *guard) : pushInOrder(part, *guard);
    });
  };
  const std::weak_ptr<SliceRun> running = startRun(run);
  registerStep(actionName, [field, old, guard, actionName, progress, running] {
    stopRun(running);
    if (!guard) return;
    // The shots the run changed go back (a stopped run changed only some).
    startFieldBatch(field, *old, *guard, actionName, progress);
  });
}

// Sent whole: stamped now and marked for sync.
void markEdited(Shot &shot) {
  shot.setUpdatedAt(QDateTime::currentDateTimeUtc());
  shot.setNeedsSync(true);
}

const Field<ShotStatus> kStatusField{
    [](const Shot &shot) { return shot.status(); },
    [](Shot &shot, const ShotStatus &status, const std::optional<QString> &user) {
      shot.setStatus(status);
      shot.markPendingStatusChange(user);
    },
    true, restoreUnlessChanged<ShotStatus>};

// Undoing a tag change takes out what it added and puts back what it removed, around tags others
// gave or took meanwhile.
Next<QStringList> undoTags(QStringList (*get)(const Shot &), const QStringList &before, const QStringList &wrote) {
  return [get, before, wrote](const Shot &shot) -> std::optional<QStringList> {
    const QStringList now = get(shot);
    if (now == wrote) return before;
    QSet<QString> added, removed;
    for (const QString &tag : wrote)
      if (!before.contains(tag, Qt::CaseInsensitive)) added.insert(ShotTagRules::caseKey(tag));
    QStringList back;
    for (const QString &tag : before)
      if (!wrote.contains(tag, Qt::CaseInsensitive)) back.append(tag);
    QStringList next;
    for (const QString &tag : now)
      if (!added.contains(ShotTagRules::caseKey(tag))) next.append(tag);
    return ShotTagRules::normalizedTags(next + back);
  };
}

const Field<QStringList> kTagsField{
    [](const Shot &shot) { return shot.tags(); },
    [](Shot &shot, const QStringList &tags, const std::optional<QString> &) {
      shot.setTags(tags);
      markEdited(shot);
    },
    false, undoTags};

using Place = std::pair<qint64, QString>;  // order and number
const Field<Place> kPlaceField{
    [](const Shot &shot) { return Place{shot.order(), shot.shotNumber()}; },
    [](Shot &shot, const Place &place, const std::optional<QString> &) {
      shot.setOrder(place.first);
      shot.setShotNumber(place.second);
      markEdited(shot);
    },
    false, restoreUnlessChanged<Place>};

// `next` gives a shot's new value from the shot as it is when its slice runs.
template <class T>
void changeInBatches(const Field<T> &field, const QList<Shot *> &shots, const std::function<T(const Shot &)> &next,
                     ModelContext &context, const QString &actionName, const BatchProgress &progress) {
  Targets<T> targets;
  targets.reserve(shots.size());
  const Next<T> atSlice = [next](const Shot &shot) -> std::optional<T> { return next(shot); };
  for (const Shot *shot : shots) {
    if (!shot || !shot->isLive()) continue;
    if (next(*shot) == field.get(*shot)) continue;
    targets.append({shot->remoteID(), atSlice});
  }
  if (targets.isEmpty()) return;
  ShotFieldCommit::touchProject(shots.first()->project());
  startFieldBatch(field, targets, context, actionName, progress);
}

// --- Deleting and bringing back ------------------------------------------------------------------

void restoreInBatches(const QList<ShotSnapshot> &snapshots, const QList<QUuid> &ids, QPointer<Project> project,
                      ModelContext &context, const QString &actionName, const BatchProgress &progress,
                      const ShotNumbers &numbers);

// Deletes in two passes: the shots (each deletion recorded as pending with the save that removes
// it), then the numbers of the rest; the backend deletes and then the renumbered shots go out at
// the end, or at an undo of the step for the shots deleted so far. A shot's snapshot is taken by
// the slice that deletes it, so an edit made after the delete was asked for comes back with undo;
// so is the number of a shot of the rest, given back by the undo. A shot of the rest in `kept` takes
// that number instead of its place's.
void deleteInBatches(const QList<Shot *> &shots, ModelContext &context, const QString &actionName,
                     const BatchProgress &progress, const ShotNumbers &kept = {}) {
  QList<Shot *> live;
  for (Shot *shot : shots)
    if (shot && shot->isLive()) live.append(shot);
  if (live.isEmpty()) return;
  QPointer<Project> project = live.first()->project();
  ShotFieldCommit::touchProject(project);
  const QList<QUuid> ids = ShotRef::idsOf(live);
  auto deleted = std::make_shared<QList<QUuid>>();
  auto snapshots = std::make_shared<QList<ShotSnapshot>>();
  auto renumbered = std::make_shared<QList<QPointer<Shot>>>();
  auto before = std::make_shared<ShotNumbers>();
  auto position = std::make_shared<qint64>(0);
  // The shots left, in their order when the renumbering starts: shots others added or moved while
  // the deletes ran take their places too.
  auto rest = std::make_shared<QList<QPointer<Shot>>>();
  QPointer<ModelContext> guard(&context);
  auto run = std::make_shared<SliceRun>();
  run->total = ids.size() + (project ? 1 : 0);
  run->shots = int(ids.size());
  run->context = &context;
  run->progress = progress;
  run->finishWhenStopped = true;
  const std::weak_ptr<SliceRun> self = run;
  run->apply = [ids, rest, deleted, snapshots, renumbered, before, kept, position, guard, project, self](
                   qsizetype i, const ShotRef::Lookup &lookup) {
    if (i == ids.size()) {
      if (project && project->isLive())
        for (Shot *shot : project->orderedShots()) rest->append(shot);
      if (const std::shared_ptr<SliceRun> running = self.lock()) running->total = ids.size() + rest->size();
      if (rest->isEmpty()) return false;
    }
    if (i < ids.size()) {
      Shot *shot = lookup.find(ids.at(i));
      if (!shot || !shot->isLive()) return false;
      snapshots->append(ShotSnapshot::of(*shot));
      const QUuid projectID = shot->project() ? shot->project()->remoteID() : QUuid();
      guard->deleteObject(shot);
      PendingDeletes::record(*guard, PendingDeletes::kShot, ids.at(i), projectID);
      deleted->append(ids.at(i));
      return true;
    }
    Shot *shot = rest->at(i - ids.size());
    if (!shot || !shot->isLive()) return false;
    const qint64 order = ++*position;
    const QString number = kept.value(shot->remoteID(), shotNumberFor(order));
    if (shot->order() == order && shot->shotNumber() == number) return false;
    before->insert(shot->remoteID(), shot->shotNumber());
    shot->setOrder(order);
    shot->setShotNumber(number);
    markEdited(*shot);
    renumbered->append(shot);
    return true;
  };
  run->finish = [deleted, renumbered, guard] {
    if (!guard) return;
    inLanes(*deleted, [&](const QList<QUuid> &part) { deleteInOrder(part, *guard); });
    // The backend keeps the old numbers until the shots after the gap are pushed.
    QList<Shot *> moved;
    for (const QPointer<Shot> &shot : *renumbered)
      if (shot && shot->isLive()) moved.append(shot);
    inLanes(moved, [&](const QList<Shot *> &part) { pushInOrder(part, *guard); });
  };
  const std::weak_ptr<SliceRun> running = startRun(run);
  if (!project) return;
  registerStep(actionName, [snapshots, deleted, before, project, guard, actionName, progress, running] {
    stopRun(running);
    if (!guard) return;
    // The shots deleted so far come back as they were when deleted; any the stopped run left stay
    // where they are.
    restoreInBatches(*snapshots, *deleted, project, *guard, actionName, progress, *before);
  });
}

// Rebuilds the shots in their old places under new remote ids with their own numbers: first into
// the store, then the whole sequence renumbered, a shot in `numbers` taking the number it holds
// there; the rebuilt and renumbered shots are pushed at the end. Its undo deletes them again and
// gives the rest back the numbers they had before.
void restoreInBatches(const QList<ShotSnapshot> &snapshots, const QList<QUuid> &ids, QPointer<Project> project,
                      ModelContext &context, const QString &actionName, const BatchProgress &progress,
                      const ShotNumbers &numbers) {
  if (!project || !project->isLive()) return;
  ShotFieldCommit::touchProject(project);
  const qsizetype count = snapshots.size();
  // The sequence to come: a shot there now, or the index of a snapshot to rebuild.
  QList<std::pair<qint64, qsizetype>> places;
  for (qsizetype i = 0; i < count; ++i) places.append({snapshots.at(i).order, i});
  std::stable_sort(places.begin(), places.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  QList<std::pair<QPointer<Shot>, qsizetype>> merged;
  for (Shot *shot : project->orderedShots()) merged.append({shot, -1});
  for (const auto &place : places)
    merged.insert(std::clamp<qsizetype>(place.first - 1, 0, merged.size()), {QPointer<Shot>(), place.second});
  auto made = std::make_shared<QList<QPointer<Shot>>>(count);
  auto changed = std::make_shared<QList<Shot *>>();
  auto before = std::make_shared<ShotNumbers>();
  auto position = std::make_shared<qint64>(0);
  QPointer<ModelContext> guard(&context);
  auto run = std::make_shared<SliceRun>();
  run->total = count + merged.size();
  run->shots = int(count);
  run->context = &context;
  run->progress = progress;
  run->apply = [snapshots, ids, numbers, merged, made, changed, before, position, project, guard,
                count](qsizetype i, const ShotRef::Lookup &) {
    if (i < count) {
      if (!project || !project->isLive()) return false;
      Shot *shot = snapshots.at(i).makeShot();
      guard->insert(shot);
      shot->setProject(project);
      (*made)[i] = shot;
      ShotRef::recordReplacement(ids.at(i), shot->remoteID());
      changed->append(shot);
      return true;
    }
    const auto &entry = merged.at(i - count);
    const bool rebuilt = entry.second >= 0;
    Shot *shot = rebuilt ? made->at(entry.second).data() : entry.first.data();
    if (!shot || !shot->isLive()) return false;
    const qint64 order = ++*position;
    const bool moves = shot->order() != order;
    QString number = shot->shotNumber();
    if (!rebuilt) {
      before->insert(shot->remoteID(), number);
      number = numbers.value(shot->remoteID(), moves ? shotNumberFor(order) : number);
    }
    if (!moves && !rebuilt && number == shot->shotNumber()) return false;
    shot->setOrder(order);
    shot->setShotNumber(number);
    markEdited(*shot);
    if (!rebuilt) changed->append(shot);
    return true;
  };
  run->finish = [changed, guard] {
    if (guard) inLanes(*changed, [&](const QList<Shot *> &part) { pushInOrder(part, *guard); });
  };
  const std::weak_ptr<SliceRun> running = startRun(run);
  registerStep(actionName, [made, before, guard, actionName, progress, running] {
    stopRun(running);
    if (!guard) return;
    QList<Shot *> rebuilt;
    for (const QPointer<Shot> &shot : *made)
      if (shot && shot->isLive()) rebuilt.append(shot);
    deleteInBatches(rebuilt, *guard, actionName, progress, *before);
  });
}

}  // namespace

void changeStatusesInBatches(const QList<Shot *> &shots, ShotStatus status, ModelContext &context,
                             const BatchProgress &progress) {
  changeInBatches<ShotStatus>(kStatusField, shots, [status](const Shot &) { return status; }, context,
                              qvtr("改状态"), progress);
}

void changeTagsInBatches(const QList<Shot *> &shots, const QStringList &add, const QStringList &remove,
                         ModelContext &context, const BatchProgress &progress) {
  QSet<QString> removeKeys;
  for (const QString &tag : remove) removeKeys.insert(ShotTagRules::caseKey(tag));
  changeInBatches<QStringList>(
      kTagsField, shots,
      [removeKeys, add](const Shot &shot) {
        QStringList next;
        for (const QString &tag : shot.tags())
          if (!removeKeys.contains(ShotTagRules::caseKey(tag))) next.append(tag);
        return ShotTagRules::normalizedTags(next + add);
      },
      context, qvtr("改标签"), progress);
}

void moveShotsInBatches(const QList<Shot *> &shots, Project *project, const ShotMoveTarget &target,
                        ModelContext &context, const BatchProgress &progress) {
  const QList<Shot *> sequence = movedSequence(shots, project, target);
  QHash<QUuid, qint64> positions;
  for (qsizetype i = 0; i < sequence.size(); ++i) positions.insert(sequence.at(i)->remoteID(), i + 1);
  changeInBatches<Place>(
      kPlaceField, sequence,
      [positions](const Shot &shot) {
        const qint64 order = positions.value(shot.remoteID());
        // A shot already in its place keeps its number.
        return shot.order() == order ? Place{order, shot.shotNumber()} : Place{order, shotNumberFor(order)};
      },
      context, qvtr("调整顺序"), progress);
}

void deleteShotsInBatches(const QList<Shot *> &shots, ModelContext &context, const BatchProgress &progress,
                          const std::optional<QString> &actionName) {
  deleteInBatches(shots, context, actionName.value_or(qvtr("删除镜头")), progress);
}

BatchProgress deleteProgressToast() {
  return [](int done, int total, bool slow) {
    if (slow && done < total)
      AppBus::instance().post(QStringLiteral("qvToast"), {},
                              {{QStringLiteral("message"), qvtr("正在删除镜头：%lld / %lld", qint64(done), qint64(total))},
                               {QStringLiteral("isError"), false}});
  };
}

int batchesRunning() { return SliceRun::live; }

}  // namespace ShotEdits
