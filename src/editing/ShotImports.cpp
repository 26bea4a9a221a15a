// Applying a script split and a storyboard import: many new shots after the project's shots, as one
// undoable step, all or none.
#include "editing/ShotEdits.h"

#include "editing/ShotEditSteps.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "model/StoreError.h"
#include "platform/Tr.h"

#include <QDateTime>

using namespace ShotEditSteps;

namespace ShotEdits {
namespace {

// Text of nothing but white space becomes none, so a blank cell in the imported table leaves the
// field unset.
std::optional<QString> trimmedOrNone(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

// Saves the new shots or takes them all out again and rethrows the save's error.
void saveAllOrNone(const QList<Shot *> &created, ModelContext &context) {
  try {
    context.save();
  } catch (const StoreError &) {
    // The shots are already in the context, so a later save would store them unless they are
    // deleted here. The second save commits that removal, and the rethrow keeps the caller from
    // pushing or registering a step.
    for (Shot *s : created) context.deleteObject(s);
    saveQuietly(context);
    throw;
  }
}

// The new shots follow the project's, whose numbers stay: its undo gives them back as they are.
void registerRemoval(const QList<Shot *> &created, ModelContext &context, const QString &name) {
  // first() needs a non-empty list. The step holds remote ids instead of pointers, so it doesn't
  // depend on these Shot objects staying alive.
  if (created.isEmpty()) return;
  Project *project = created.first()->project();
  const ShotNumbers kept = project ? numbersOf(project->orderedShots()) : ShotNumbers();
  registerStep(name, deleteStep(ShotRef::idsOf(created), context, name, kept));
}

}  // namespace

// The translation made by the first call stays in use until the process ends.
QString scriptSplitUndoName() {
  static const QString name = qvtr("从脚本拆镜");
  return name;
}

QList<Shot *> applyScriptSplit(Project *project, ModelContext &context, const QList<ScriptShotDraft> &drafts) {
  if (!project) return {};
  // The plan is built from the orders of the live shots. An empty plan returns before
  // touchProject, so nothing is recorded as written.
  QList<qint64> orders;
  for (const Shot *s : project->liveShots()) orders.append(s->order());
  const QList<ScriptBatchShotPlan::Entry> plan = ScriptBatchShotPlan::entries(drafts, orders);
  if (plan.isEmpty()) return {};
  ShotFieldCommit::touchProject(project);
  QList<Shot *> created;
  for (const ScriptBatchShotPlan::Entry &entry : plan) {
    auto *shot = new Shot(entry.order, entry.shotNumber, QString(), QString(), std::nullopt, std::nullopt,
                          entry.shootingScene, QString(), entry.dialogue, entry.durationSec, std::nullopt,
                          std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                          QDateTime::currentDateTimeUtc(), true);
    context.insert(shot);
    shot->setProject(project);
    created.append(shot);
  }
  // Saving comes first because it may throw: no push and no undo step may exist for shots that
  // were taken out again.
  saveAllOrNone(created, context);
  pushInOrder(created, context);
  registerRemoval(created, context, scriptSplitUndoName());
  return created;
}

QList<Shot *> importStoryboardRows(const QList<ShotInput> &rows, Project *project, ModelContext &context) {
  if (rows.isEmpty() || !project) return {};
  ShotFieldCommit::touchProject(project);
  // With a largest order of 12 the rows get 13, 14 and so on, and each shot number is made from
  // that order.
  qint64 order = largestOrder(project) + 1;
  QList<Shot *> created;
  for (const ShotInput &input : rows) {
    // Only shooting time and scene are trimmed here; the other texts go in as the row holds them.
    // The duration is read by ShotInput::parseDuration, not by the cell editor's
    // parseDurationText, so a change to one doesn't reach the other.
    auto *shot = new Shot(order, shotNumberFor(order), input.size, input.movement, input.focalLength,
                          trimmedOrNone(input.shootingTime), trimmedOrNone(input.shootingScene), input.content,
                          input.dialogue, ShotInput::parseDuration(input.durationText), input.note, std::nullopt,
                          ShotTagRules::normalizedTags(input.tags), ShotStatus::pending, std::nullopt,
                          QDateTime::currentDateTimeUtc(), true);
    context.insert(shot);
    shot->setProject(project);
    created.append(shot);
    ++order;
  }
  saveAllOrNone(created, context);
  pushInOrder(created, context);
  registerRemoval(created, context, qvtr("导入分镜表"));
  return created;
}

}  // namespace ShotEdits
