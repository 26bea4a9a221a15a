/*
 * Carries out the edits made to shots: status, order, creation, deletion, tags and reference
 * images. An operation changes the shots in memory, has them saved and pushed through the shared
 * steps, and normally registers a step that takes the change back. Such a step keeps remote ids
 * and old values and finds the shots again when it runs. Creating and deleting mirror each other:
 * deleteStep removes what was made, and restoreDeleted rebuilds what was deleted. Old values must
 * be read before the first write, and a save comes before the push it belongs to.
 */
#include "editing/ShotEdits.h"

#include "backend/ProductEventTracker.h"
#include "editing/ShotEditSteps.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/ShotSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ReferenceImageHistory.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "platform/Tr.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <algorithm>

using namespace ShotEditSteps;

namespace ShotEdits {
namespace {

// Marked whole: its first write names every field with the time the shot was made, so the backend
// stamps none with a later time than text typed while that write is on its way.
Shot *newEmptyShot(qint64 order, const QString &number) {
  return new Shot(order, number, QString(), QString(), std::nullopt, std::nullopt, std::nullopt, QString(),
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList(), ShotStatus::pending,
                  std::nullopt, QDateTime::currentDateTimeUtc(), true);
}

// Drops null and deleted entries and keeps the order of the others.
QList<Shot *> liveOnly(const QList<Shot *> &shots) {
  QList<Shot *> out;
  for (Shot *s : shots)
    if (s && s->isLive()) out.append(s);
  return out;
}

// Puts `shot` into the sequence at `index` (the end when out of range) and renumbers without a step
// of its own; pushes the shot too when the renumbering left it alone.
void placeAndRenumber(Shot *shot, QList<Shot *> sequence, qsizetype index, ModelContext &context) {
  // Taken out first, so the shot can't stand in the sequence twice; `index` counts places in the
  // list without it.
  sequence.removeAll(shot);
  if (index < 0 || index > sequence.size()) index = sequence.size();
  sequence.insert(index, shot);
  const QList<Shot *> changed = renumber(sequence, context, false);
  // A shot whose order and number already fit is missing from `changed`, yet it is new and still
  // has to be sent.
  if (!changed.contains(shot)) pushInOrder({shot}, context);
}

// Gives each shot its own earlier status back, which may differ within the batch. `user` is the
// one captured when the batch was changed, not whoever is signed in when the undo runs.
void restoreStatuses(const QList<std::pair<QUuid, ShotStatus>> &records, const std::optional<QString> &user,
                     QPointer<ModelContext> context) {
  if (!context) return;
  const ShotRef::Lookup lookup(*context);
  QList<Shot *> kept;
  for (const auto &record : records) {
    if (Shot *s = lookup.find(record.first)) {
      s->setStatus(record.second);
      s->markPendingStatusChange(user);
      kept.append(s);
    }
  }
  if (kept.isEmpty()) return;
  saveQuietly(*context);
  pushStatusesInOrder(kept, *context);
}

// Builds new shots from the snapshots, since the deleted objects are gone, and merges them into
// the surviving ones. `numbers` is taken by value because the restored shots are added to it
// before renumbering.
void restoreDeleted(const QList<ShotSnapshot> &snapshots, const QList<QUuid> &ids, QPointer<Project> project,
                    QPointer<ModelContext> context, const std::optional<QString> &actionName, ShotNumbers numbers) {
  if (!context || !project || !project->isLive()) return;
  ShotFieldCommit::touchProject(project);
  QList<Shot *> merged = project->orderedShots();
  // What the surviving shots are numbered now, before the merge; the step registered at the end
  // hands this to deleteShots when the restoring is undone.
  const ShotNumbers current = numbersOf(merged);
  QList<std::pair<qint64, Shot *>> pairs;
  QList<Shot *> restored;
  for (qsizetype i = 0; i < snapshots.size(); ++i) {
    Shot *shot = snapshots[i].makeShot();
    // Positions start at 1, so order 0 fits none of them: renumber then treats every restored shot
    // as changed, marks it for sync and pushes it.
    shot->setOrder(0);
    context->insert(shot);
    shot->setProject(project);
    // Links the old id to the new shot's id, because other registered steps may still name the old
    // one.
    if (i < ids.size()) ShotRef::recordReplacement(ids[i], shot->remoteID());
    // Puts the old number among the kept ones, or renumber would replace a typed number such as
    // "5A" by that of the position.
    numbers.insert(shot->remoteID(), snapshots[i].shotNumber);
    pairs.append({snapshots[i].order, shot});
    restored.append(shot);
  }
  // Lower places must be filled first. With A and D left of A B C D, B goes to index 1 and C to
  // index 2, giving A B C D; inserting C first would end in A B D C.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &pair : pairs) {
    // Orders count from 1 and list indexes from 0. The clamp sends an order beyond the present end
    // to the end, as when the project has shrunk since the deletion.
    const qsizetype at = std::clamp<qsizetype>(pair.first - 1, 0, merged.size());
    merged.insert(at, pair.second);
  }
  renumber(merged, *context, false, numbers);
  registerStep(actionName.value_or(qvtr("删除镜头")),
               deleteStep(ShotRef::idsOf(restored), *context, actionName, current));
}

void restoreTags(const QList<std::pair<QUuid, QStringList>> &records, QPointer<ModelContext> context) {
  if (!context) return;
  const ShotRef::Lookup lookup(*context);
  for (const auto &record : records) {
    if (Shot *s = lookup.find(record.first)) {
      s->setTags(record.second);
      ShotFieldCommit::markShotEdited(s, *context);
    }
  }
}

}  // namespace

// --- Status --------------------------------------------------------------------------------------

void changeShotStatus(Shot *shot, ShotStatus status, ModelContext &context) {
  // Setting the status a shot already has ends here, so it leaves no undo step that would do
  // nothing.
  if (!shot || !shot->isLive() || shot->status() == status) return;
  const ShotStatus old = shot->status();
  ShotFieldCommit::touchProject(shot->project());
  shot->setStatus(status);
  shot->markPendingStatusChange(currentUserText());
  saveQuietly(context);
  pushStatusesInOrder({shot}, context);
  const QUuid id = shot->remoteID();
  QPointer<ModelContext> guard(&context);
  registerStep(qvtr("改状态"), [id, old, guard] {
    if (!guard) return;
    // Goes through the same function, which registers a step back: after pending to shot, undoing
    // returns to pending and registers the change to shot again.
    if (Shot *s = ShotRef::Lookup(*guard).find(id)) changeShotStatus(s, old, *guard);
  });
}

// Takes the list as given, without filtering, so it must hold no nulls. The answer is the length
// of the list, including shots that already had `status`.
int setStatusForShots(const QList<Shot *> &shots, ShotStatus status, Project *project, const QString &actionName,
                      ModelContext &context) {
  if (shots.isEmpty()) return 0;
  ShotFieldCommit::touchProject(project);
  const std::optional<QString> user = currentUserText();
  QList<std::pair<QUuid, ShotStatus>> records;
  // A separate pass before any write, so the records hold the old statuses.
  for (const Shot *s : shots) records.append({s->remoteID(), s->status()});
  for (Shot *s : shots) {
    s->setStatus(status);
    s->markPendingStatusChange(user);
  }
  saveQuietly(context);
  pushStatusesInOrder(shots, context);
  QPointer<ModelContext> guard(&context);
  registerStep(actionName, [records, user, guard] { restoreStatuses(records, user, guard); });
  return int(shots.size());
}

QList<Shot *> shotsToMarkShot(const Project *project) {
  QList<Shot *> out;
  if (!project) return out;
  for (Shot *s : project->orderedShots())
    if (s->status() == ShotStatus::pending || s->status() == ShotStatus::reshoot) out.append(s);
  return out;
}

// Shots marked reshoot appear here and in shotsToMarkShot alike, since they can go either way.
QList<Shot *> shotsToResetProgress(const Project *project) {
  QList<Shot *> out;
  if (!project) return out;
  for (Shot *s : project->orderedShots())
    if (s->status() == ShotStatus::shot || s->status() == ShotStatus::reshoot) out.append(s);
  return out;
}

// --- Order ---------------------------------------------------------------------------------------

void renumberShots(const QList<Shot *> &shots, ModelContext &context, bool withUndo) {
  renumber(shots, context, withUndo);
}

// Works out the new sequence without changing anything. The moved shots keep their order in the
// project, whatever the order of `shots`: from A B C D, moving D and B before C gives A B D C. An
// empty answer means that nothing is to be moved.
QList<Shot *> movedSequence(const QList<Shot *> &shots, const Project *project, const ShotMoveTarget &target) {
  if (!project) return {};
  QSet<QUuid> ids;
  for (const Shot *s : shots) ids.insert(s->remoteID());
  QList<Shot *> block, rest;
  for (Shot *s : project->orderedShots()) (ids.contains(s->remoteID()) ? block : rest).append(s);
  if (block.isEmpty()) return {};
  switch (target.kind) {
    case ShotMoveTarget::Kind::front: return block + rest;
    case ShotMoveTarget::Kind::end: return rest + block;
    case ShotMoveTarget::Kind::before: {
      // An anchor that is itself being moved, or is not in the project, isn't found in `rest`; the
      // block then goes to the end.
      const qsizetype at = target.anchor ? rest.indexOf(target.anchor) : -1;
      return at < 0 ? rest + block : rest.mid(0, at) + block + rest.mid(at);
    }
  }
  return {};
}

void moveShots(const QList<Shot *> &shots, Project *project, const ShotMoveTarget &target, ModelContext &context) {
  const QList<Shot *> sequence = movedSequence(shots, project, target);
  // If every shot already has its place, renumber changes nothing and registers no undo step.
  if (!sequence.isEmpty()) renumber(sequence, context, true);
}

// --- Creating and deleting -----------------------------------------------------------------------

Shot *addShot(Project *project, ModelContext &context, const QString &content) {
  ProductEventTracker::shared().track(ProductEventTracker::Event::firstShotCreated, {}, ProductTriggerSource::other);
  ShotFieldCommit::touchProject(project);
  // Read before the new shot joins the project, so it holds only the numbers that undoing has to
  // give back. `project` must not be null here.
  const ShotNumbers before = numbersOf(project->orderedShots());
  // One past the largest order, so no other shot needs renumbering: after a last order of 12 the
  // new shot gets 13 and "13".
  const qint64 order = largestOrder(project) + 1;
  Shot *shot = newEmptyShot(order, shotNumberFor(order));
  shot->setContent(content);
  context.insert(shot);
  shot->setProject(project);
  shot->setNeedsSync(true);
  saveQuietly(context);
  pushInOrder({shot}, context);
  registerStep(qvtr("加镜头"), deleteStep({shot->remoteID()}, context, std::nullopt, before));
  return shot;
}

Shot *insertShot(Shot *anchor, bool above, Project *project, ModelContext &context) {
  if (!project) return nullptr;
  const ShotNumbers before = numbersOf(project->orderedShots());
  // Order 0 and "00" are placeholders that match no position, so the renumbering always rewrites
  // and pushes this shot.
  Shot *shot = newEmptyShot(0, QStringLiteral("00"));
  context.insert(shot);
  shot->setProject(project);
  QList<Shot *> sequence = project->orderedShots();
  sequence.removeAll(shot);
  const qsizetype at = anchor ? sequence.indexOf(anchor) : -1;
  // With the anchor at index 2, above inserts at 2 and below at 3. Without an anchor, or with one
  // from elsewhere, the shot goes to the end.
  placeAndRenumber(shot, sequence, at < 0 ? sequence.size() : (above ? at : at + 1), context);
  registerStep(qvtr("插入镜头"), deleteStep({shot->remoteID()}, context, std::nullopt, before));
  return shot;
}

// Places the copy directly after its source and renumbers what follows.
Shot *duplicateShot(Shot *source, ModelContext &context) {
  if (!source || !source->isLive()) return nullptr;
  Project *project = source->project();
  if (!project) return nullptr;
  const ShotNumbers before = numbersOf(project->orderedShots());
  Shot *copy = ShotSnapshot::of(*source).makeShot();
  context.insert(copy);
  copy->setProject(project);
  QList<Shot *> sequence = project->orderedShots();
  // The copy already belongs to the project and may have been sorted on either side of its source;
  // it is removed so that the source's index is right for the insertion.
  sequence.removeAll(copy);
  const qsizetype at = sequence.indexOf(source);
  placeAndRenumber(copy, sequence, at < 0 ? sequence.size() : at + 1, context);
  registerStep(qvtr("复制镜头"), deleteStep({copy->remoteID()}, context, std::nullopt, before));
  return copy;
}

// Treats the batch as belonging to one project, that of the first live shot. `numbers` gives
// surviving shots fixed numbers, which is how undoing a creation brings back those from before it.
void deleteShots(const QList<Shot *> &shots, ModelContext &context, const std::optional<QString> &actionName,
                 const QHash<QUuid, QString> &numbers) {
  const QList<Shot *> live = liveOnly(shots);
  if (live.isEmpty()) return;
  QPointer<Project> project = live.first()->project();
  ShotFieldCommit::touchProject(project);
  QList<ShotSnapshot> snapshots;
  // Snapshots and ids have to be taken while the shots still exist; the undo step is built from
  // them alone.
  for (const Shot *s : live) snapshots.append(ShotSnapshot::of(*s));
  const QList<QUuid> ids = ShotRef::idsOf(live);
  for (Shot *s : live) context.deleteObject(s);
  recordDeletes(ids, project ? project->remoteID() : QUuid(), context);
  // The shots after the gap move up; the backend keeps its numbers until they are pushed.
  QList<Shot *> renumbered;
  ShotNumbers before;
  if (project) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Read after the deletions, so the positions count over the remaining shots.
    const QList<Shot *> rest = project->orderedShots();
    before = numbersOf(rest);
    qint64 position = 1;
    for (Shot *s : rest) {
      // Differs from renumber: a shot not named in `numbers` takes its position's number even if
      // it stays in place. Deleting the second of three makes the third 2, "02".
      const QString number = numbers.value(s->remoteID(), shotNumberFor(position));
      if (s->order() != position || s->shotNumber() != number) {
        if (s->order() != position) s->setOrder(position);
        if (s->shotNumber() != number) s->setShotNumber(number);
        s->setUpdatedAt(now);
        s->setNeedsSync(true);
        renumbered.append(s);
      }
      ++position;
    }
  }
  // One save covers the deletions, their pending records and the new numbers, before anything is
  // sent.
  saveQuietly(context);
  deleteInOrder(ids, context);
  pushInOrder(renumbered, context);
  // Without a project there is nowhere to put the shots back, so no undo step is registered.
  if (!project) return;
  QPointer<ModelContext> guard(&context);
  registerStep(actionName.value_or(qvtr("删除镜头")), [snapshots, ids, project, guard, actionName, before] {
    restoreDeleted(snapshots, ids, project, guard, actionName, before);
  });
}

// --- Tags and images -----------------------------------------------------------------------------

void changeShotTags(const QList<Shot *> &shots, const QStringList &add, const QStringList &remove,
                    ModelContext &context) {
  // Tags are compared by ShotTagRules::caseKey on both sides, not by their exact text.
  QSet<QString> removeKeys;
  for (const QString &t : remove) removeKeys.insert(ShotTagRules::caseKey(t));
  QList<std::pair<QUuid, QStringList>> records;
  for (Shot *s : shots) {
    if (!s || !s->isLive()) continue;
    const QStringList current = s->tags();
    QStringList next;
    for (const QString &t : current)
      if (!removeKeys.contains(ShotTagRules::caseKey(t))) next.append(t);
    // Added after the removal, so a tag named in both lists ends up present: x, y with x removed
    // and added becomes y, x before normalizing.
    next += add;
    next = ShotTagRules::normalizedTags(next);
    // Compared after normalizing, so a shot whose tags come out the same is neither edited nor
    // recorded.
    if (next == current) continue;
    records.append({s->remoteID(), current});
    s->setTags(next);
    ShotFieldCommit::markShotEdited(s, context);
  }
  if (records.isEmpty()) return;
  QPointer<ModelContext> guard(&context);
  // One step covers all changed shots, each with its own former tags.
  registerStep(qvtr("改标签"), [records, guard] { restoreTags(records, guard); });
}

void setShotReferenceImagesWithUndo(Shot *shot, const QStringList &paths, const QString &actionName,
                                    ModelContext &context) {
  if (!shot || !shot->isLive()) return;
  const QStringList current = ReferenceImageHistory::paths(*shot);
  // An unchanged list would otherwise leave an undo step without effect.
  if (current == paths) return;
  shot->setAllRefImagePaths(paths);
  ShotFieldCommit::markShotEdited(shot, context);
  const QUuid id = shot->remoteID();
  QPointer<ModelContext> guard(&context);
  registerStep(actionName, [id, current, actionName, guard] {
    if (!guard) return;
    // Calls the same function with the old paths, which registers the way back under the same
    // name.
    if (Shot *s = ShotRef::Lookup(*guard).find(id)) setShotReferenceImagesWithUndo(s, current, actionName, *guard);
  });
}

}  // namespace ShotEdits
