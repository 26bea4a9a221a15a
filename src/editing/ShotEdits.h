#pragma once

#include "codec/ScriptBatchSplit.h"
#include "model/ShotInput.h"
#include "model/ShotStatus.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class ModelContext;
class Project;
class Shot;

// The structural shot operations. Each records the project as locally written, changes the models,
// saves at once, hands the changed shots to the shot sync in tasks on the main thread and registers
// one named undo step on UndoRegistrar::shared() (a copy into another project registers none).
// Undo steps find their shots by remoteID (ShotRef), so a step stays valid after a delete of its
// shots and the undo of that delete. Main thread only.
namespace ShotEdits {

// --- Status --------------------------------------------------------------------------------------

// One shot's status, one step "改状态" (its undo re-runs the change with the old status, so redo
// exists). Nothing when the shot already has that status.
void changeShotStatus(Shot *shot, ShotStatus status, ModelContext &context);
// Progress of a batch: shots done, of all; `slow` once it has run longer than a second.
using BatchProgress = std::function<void(int done, int total, bool slow)>;
// Every listed shot gets the status, one step "改状态" whose undo puts back each shot's own status
// (and whose undo is the redo). Thousands of shots change over several event-loop turns, a slice
// of a few milliseconds each, saved as it goes; the pushes start, a few at a time, when all are
// in the store. An undo stops a batch still running. `progress` hears after each slice once it
// takes a second, and at the end.
void changeStatusesInBatches(const QList<Shot *> &shots, ShotStatus status, ModelContext &context,
                             const BatchProgress &progress = {});
// Every listed shot gets the status in one step named `actionName` ("完成项目", "重置拍摄进度");
// undone once, no redo. Answers the number of shots.
int setStatusForShots(const QList<Shot *> &shots, ShotStatus status, Project *project, const QString &actionName,
                      ModelContext &context);
// Shots "完成项目" changes (pending, reshoot) and "重置拍摄进度" changes (shot, reshoot), in order.
QList<Shot *> shotsToMarkShot(const Project *project);
QList<Shot *> shotsToResetProgress(const Project *project);

// --- Order ---------------------------------------------------------------------------------------

// `shots` is the project's whole sequence in its new order: each shot whose order differs from its
// 1-based position gets the position and the number "%02d", is marked for sync and pushed. With
// `withUndo`, one step "调整顺序" when anything changed.
void renumberShots(const QList<Shot *> &shots, ModelContext &context, bool withUndo);

// Where moveShots puts the block of selected shots.
struct ShotMoveTarget {
  enum class Kind { front, end, before };
  Kind kind = Kind::end;
  Shot *anchor = nullptr;  // for `before`
  static ShotMoveTarget front() { return {Kind::front, nullptr}; }
  static ShotMoveTarget end() { return {Kind::end, nullptr}; }
  static ShotMoveTarget before(Shot *shot) { return {Kind::before, shot}; }
};
// Moves the selected shots (kept in storyboard order) as one block; step "调整顺序".
void moveShots(const QList<Shot *> &shots, Project *project, const ShotMoveTarget &target, ModelContext &context);
// The project's ordered shots once the selected ones moved as a block (empty when none is there).
QList<Shot *> movedSequence(const QList<Shot *> &shots, const Project *project, const ShotMoveTarget &target);
// moveShots over several turns as changeStatusesInBatches runs: the step "调整顺序" puts back each
// shot's own order and number.
void moveShotsInBatches(const QList<Shot *> &shots, Project *project, const ShotMoveTarget &target,
                        ModelContext &context, const BatchProgress &progress = {});

// --- Creating and deleting -----------------------------------------------------------------------

// Appends a new shot after the project's largest order; step "加镜头" (undo deletes it).
Shot *addShot(Project *project, ModelContext &context, const QString &content = {});
// A new empty shot directly above or below `anchor` (at the end when the anchor is not among the
// project's shots); step "插入镜头".
Shot *insertShot(Shot *anchor, bool above, Project *project, ModelContext &context);
// A copy of the shot directly after it; step "复制镜头". None for a shot without a project.
Shot *duplicateShot(Shot *source, ModelContext &context);
// Removes the shots locally (renumbering the rest), deletes them on the backend (kept pending until
// confirmed) and registers one step named `actionName` or "删除镜头" whose undo rebuilds them in
// their old places under new remote ids with their own numbers, gives every other shot back the
// number it had (and registers the redo). A shot of the rest found in `numbers` (by remote id)
// takes that number instead of the one of its place: an undo of a step that made shots.
void deleteShots(const QList<Shot *> &shots, ModelContext &context,
                 const std::optional<QString> &actionName = std::nullopt, const QHash<QUuid, QString> &numbers = {});
// deleteShots over several turns: the shots leave the store a slice at a time (each deletion kept
// as pending with the save that removes it), then the rest are renumbered; the backend deletes go
// out once all are gone. The step named `actionName` or "删除镜头" (stopping a run under way)
// rebuilds every deleted shot with the fields it had when its slice deleted it, in its old place,
// in batches too, and its undo deletes them again.
void deleteShotsInBatches(const QList<Shot *> &shots, ModelContext &context, const BatchProgress &progress = {},
                          const std::optional<QString> &actionName = std::nullopt);
// The progress of a batched delete as the app's toast ("正在删除镜头：%lld / %lld") once it is slow.
BatchProgress deleteProgressToast();
// Batches (and their undos and redos) whose slices have not all run yet, neither ended nor stopped.
int batchesRunning();

// --- Tags and images -----------------------------------------------------------------------------

// Drops the tags to remove (ignoring case), appends the tags to add, normalises; one step "改标签"
// restoring the changed shots' lists (no redo). Nothing when no shot changes.
void changeShotTags(const QList<Shot *> &shots, const QStringList &add, const QStringList &remove,
                    ModelContext &context);
// changeShotTags over several turns as changeStatusesInBatches runs: the step "改标签" puts back
// each shot's own list, and its undo is the redo.
void changeTagsInBatches(const QList<Shot *> &shots, const QStringList &add, const QStringList &remove,
                         ModelContext &context, const BatchProgress &progress = {});
// Replaces the shot's image list; the step named `actionName` swaps back (and forth on redo). A list
// equal to the current one changes nothing and records no step.
void setShotReferenceImagesWithUndo(Shot *shot, const QStringList &paths, const QString &actionName,
                                    ModelContext &context);

// --- Copies --------------------------------------------------------------------------------------

// Copies the selected shots, each directly after its source; step "复制镜头". Answers the copies
// in storyboard order (empty when none of the shots is a live shot of the project).
QList<Shot *> copyShotsIntoProject(const QList<Shot *> &shots, Project *project, ModelContext &context);

// The outcome of the image copy of copyShotsToOtherProject, once every image was tried.
struct CopyImagesOutcome {
  int copies = 0;         // copies whose images were handled
  int imagesCopied = 0;   // images uploaded under the copies
  int imagesFailed = 0;   // images left out (download, missing or unreadable file, upload)
};
// Appends copies of the shots to `target` (no custom values, their images copied into the target's
// objects afterwards); no undo step. Answers the number of copies. `onImagesDone` runs once the
// image copy has finished (the caller shows a failure toast when imagesFailed > 0).
int copyShotsToOtherProject(const QList<Shot *> &shots, Project *target, ModelContext &context,
                            std::function<void(const CopyImagesOutcome &)> onImagesDone = {});
// The toast text for images a copy into another project could not take ("" when none failed).
QString copyImagesFailureText(const CopyImagesOutcome &outcome);
// The object key of a copied image: "<target>/<copy>/<uuid>.<ext>", all lower case; the extension of
// the source path lower-cased, "jpg" without one.
QString copiedImageKey(const QUuid &target, const QUuid &copy, const QString &sourcePath);

// --- Script split and storyboard import ----------------------------------------------------------

// The action name "从脚本拆镜" (looked up once per run).
QString scriptSplitUndoName();

// Creates the planned shots (ScriptBatchShotPlan) after the project's shots, all or none: a failed save removes them
// again and throws the StoreError. Step "从脚本拆镜". Answers the new shots in plan order.
QList<Shot *> applyScriptSplit(Project *project, ModelContext &context, const QList<ScriptShotDraft> &drafts);
// Creates one shot per imported row (made with the row's makeShotInput) after the project's shots,
// all or none as above. Step "导入分镜表". The rows' shot numbers, take notes, custom values and
// images are not used.
QList<Shot *> importStoryboardRows(const QList<ShotInput> &rows, Project *project, ModelContext &context);

}  // namespace ShotEdits
