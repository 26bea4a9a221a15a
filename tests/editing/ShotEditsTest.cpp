// Every structural operation: its effect, one push per changed shot, and undo/redo restoring the
// exact store content.
#include "EditingTestSupport.h"

#include "editing/ShotEdits.h"
#include "TestEnv.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/StoreError.h"
#include "sync/PendingDeletes.h"

#include <QTest>
#include <sqlite3.h>
#include "model/Project.h"
#include "model/Shot.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace editingtest;
using namespace ShotEdits;

namespace {

// Batches of thousands of shots on a busy machine take minutes; each wait ends when its state is reached.
constexpr int kBatchWait = 180000;

// One row of the table below. redo stands before undoName, so a row that names its undo step has
// to spell out redo too, even where it is the default true.
struct OperationCase {
  const char *name;
  // Gets the five prepared shots in storyboard order. Rows that work on the project as a whole
  // ignore the list.
  std::function<void(EditingFixture &, const QList<Shot *> &)> run;
  // False for an operation whose undo cannot be redone. The test then checks that canRedo() is
  // false and ends there.
  bool redo = true;
  QString undoName;
};

class Operations : public ::testing::TestWithParam<OperationCase> {};

// Reads through orderedShots(), so one comparison checks both the sequence of the shots and the
// number each one carries.
QStringList numbers(const Project *p) {
  QStringList out;
  for (const Shot *s : p->orderedShots()) out.append(s->shotNumber());
  return out;
}

QStringList contents(const Project *p) {
  QStringList out;
  for (const Shot *s : p->orderedShots()) out.append(s->content());
  return out;
}

// Compares the size of a set with the size of the list: pushes A, B, A give 2 against 3. Pushes
// and status pushes are checked apart, so a shot may stand once in each. The log has to be cleared
// between steps, or a do and its undo would count as a double push.
void expectNoShotPushedTwice(const PushLog &log) {
  const QSet<QUuid> unique(log.pushes.begin(), log.pushes.end());
  EXPECT_EQ(unique.size(), log.pushes.size()) << "a shot was pushed twice by one step";
  const QSet<QUuid> statuses(log.statusPushes.begin(), log.statusPushes.end());
  EXPECT_EQ(statuses.size(), log.statusPushes.size()) << "a status was sent twice by one step";
}

}  // namespace

// The whole project is compared as one content string: before the step, after it, after undo,
// after redo and after a second undo. An undone delete brings shots back under new ids and still
// has to equal the first string, so the comparison rests on what the shots hold, not on their ids.
TEST_P(Operations, UndoAndRedoRestoreTheStoreAndEachStepPushesOnce) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 5);
  // Numbers as people write them: every step's undo gives each one back.
  const QStringList written{"1A", "0002", "127A", "4", "5B"};
  for (int i = 0; i < 5; ++i) shots[i]->setShotNumber(written[i]);
  // Tags, images, custom fields and status each go on a different shot, so an undo that rebuilds
  // or rewrites a shot has something of each kind to lose. These direct setters leave no undo step
  // of their own.
  shots[1]->setTags({QStringLiteral("夜景")});
  shots[2]->setAllRefImagePaths({QStringLiteral("p/s/a.jpg"), QStringLiteral("p/s/b.png")});
  shots[3]->setCustomFields({{QStringLiteral("c1"), QStringLiteral("值")}});
  shots[4]->setStatus(ShotStatus::reshoot);
  f.context().save();
  const QString before = EditingFixture::content(f.project);

  GetParam().run(f, shots);
  f.settle();
  const QString after = EditingFixture::content(f.project);
  // Without a real change the undo check below would pass for an operation that does nothing.
  EXPECT_NE(after, before);
  // One entry in any of the three logs is enough, since a status change, a delete and an ordinary
  // edit are recorded in different lists.
  EXPECT_FALSE(f.log.pushes.isEmpty() && f.log.statusPushes.isEmpty() && f.log.deletes.isEmpty()) << "the change went nowhere";
  expectNoShotPushedTwice(f.log);
  ASSERT_TRUE(f.history().canUndo());
  EXPECT_EQ(f.history().undoActionName(), GetParam().undoName);

  // Emptied before each step, so that the duplicate check covers the undo alone.
  f.log.clear();
  f.history().undo();
  f.settle();
  EXPECT_EQ(EditingFixture::content(f.project), before);
  expectNoShotPushedTwice(f.log);
  EXPECT_EQ(f.history().canRedo(), GetParam().redo);
  if (!GetParam().redo) return;

  f.log.clear();
  f.history().redo();
  f.settle();
  // Redo has to reach the same content as the first run, including the numbers of shots it creates
  // again.
  EXPECT_EQ(EditingFixture::content(f.project), after);
  expectNoShotPushedTwice(f.log);
  f.history().undo();
  f.settle();
  EXPECT_EQ(EditingFixture::content(f.project), before) << "undo after redo";
}

// The rows index the shots prepared in the test: s[0] to s[4] carry the numbers 1A, 0002, 127A, 4
// and 5B. Row names become test names, so they have to be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shots, Operations,
    ::testing::Values(
        OperationCase{"status", [](EditingFixture &f, const QList<Shot *> &s) {
                        changeShotStatus(s[0], ShotStatus::shot, f.context());
                      }, true, QStringLiteral("改状态")},
        OperationCase{"batchStatus", [](EditingFixture &f, const QList<Shot *> &) {
                        // The operation picks its own shots: those pending or marked for reshoot,
                        // here all five. The undo name is passed in by the caller, and the step
                        // offers no redo.
                        setStatusForShots(shotsToMarkShot(f.project), ShotStatus::shot, f.project,
                                          QStringLiteral("完成项目"), f.context());
                      }, false, QStringLiteral("完成项目")},
        OperationCase{"add", [](EditingFixture &f, const QList<Shot *> &) { addShot(f.project, f.context()); }, true,
                      QStringLiteral("加镜头")},
        OperationCase{"insertAbove", [](EditingFixture &f, const QList<Shot *> &s) {
                        // The flag true puts the new shot above the given one, false below it.
                        insertShot(s[0], true, f.project, f.context());
                      }, true, QStringLiteral("插入镜头")},
        OperationCase{"insertBelow", [](EditingFixture &f, const QList<Shot *> &s) {
                        insertShot(s[2], false, f.project, f.context());
                      }, true, QStringLiteral("插入镜头")},
        OperationCase{"duplicate", [](EditingFixture &f, const QList<Shot *> &s) { duplicateShot(s[2], f.context()); },
                      true, QStringLiteral("复制镜头")},
        OperationCase{"deleteOne", [](EditingFixture &f, const QList<Shot *> &s) { deleteShots({s[2]}, f.context()); },
                      true, QStringLiteral("删除镜头")},
        OperationCase{"delete", [](EditingFixture &f, const QList<Shot *> &s) {
                        // Two shots that are not neighbours, so undo has to fill two separate gaps
                        // instead of putting back one block.
                        deleteShots({s[1], s[3]}, f.context());
                      }, true, QStringLiteral("删除镜头")},
        OperationCase{"move", [](EditingFixture &f, const QList<Shot *> &s) {
                        // Given as fifth, second, but the block keeps storyboard order: the result
                        // is 2, 5, 1, 3, 4.
                        moveShots({s[4], s[1]}, f.project, ShotMoveTarget::front(), f.context());
                      }, true, QStringLiteral("调整顺序")},
        OperationCase{"tags", [](EditingFixture &f, const QList<Shot *> &s) {
                        // Only s[1] carries the tag to be removed, while the new tag goes to all
                        // five. Undo therefore has to give back different lists to different
                        // shots.
                        changeShotTags(s, {QStringLiteral("外景")}, {QStringLiteral("夜景")}, f.context());
                      }, false, QStringLiteral("改标签")},
        OperationCase{"images", [](EditingFixture &f, const QList<Shot *> &s) {
                        // The shot starts with a.jpg and b.png. The call passes the list that is
                        // to remain, so leaving out a.jpg is what deletes it.
                        setShotReferenceImagesWithUndo(s[2], {QStringLiteral("p/s/b.png")}, QStringLiteral("删除参考图"),
                                                       f.context());
                      }, true, QStringLiteral("删除参考图")},
        OperationCase{"copyWithin", [](EditingFixture &f, const QList<Shot *> &s) {
                        copyShotsIntoProject({s[3], s[1]}, f.project, f.context());
                      }, true, QStringLiteral("复制镜头")},
        OperationCase{"scriptSplit", [](EditingFixture &f, const QList<Shot *> &) {
                        // The last field of a draft says whether it is taken. One draft has padded
                        // text, a scene and a duration, the other has neither scene nor duration,
                        // so undo and redo cover filled and absent values.
                        applyScriptSplit(f.project, f.context(),
                                         {ScriptShotDraft{QStringLiteral("d1"), QStringLiteral(" 你好 "), QStringLiteral("一场"), 3.0, true},
                                          ScriptShotDraft{QStringLiteral("d2"), QStringLiteral("再见"), std::nullopt, std::nullopt, true}});
                      }, true, QStringLiteral("从脚本拆镜")},
        OperationCase{"import", [](EditingFixture &f, const QList<Shot *> &) {
                        // The same row goes in twice, with two tags that differ only in case. This
                        // table does not check how they are stored, only that undo and redo
                        // reproduce the result exactly.
                        ShotInput row;
                        row.content = QStringLiteral("导入");
                        row.tags = {QStringLiteral("A"), QStringLiteral("a")};
                        importStoryboardRows({row, row}, f.project, f.context());
                      }, true, QStringLiteral("导入分镜表")}),
    [](const auto &info) { return std::string(info.param.name); });

// renumberShots takes the complete new sequence. A shot that keeps its place keeps its number,
// even a hand-written one; a shot that changes place gets the plain number of its new place.
TEST(Renumbering, OnlyShotsWhoseOrderChangesAreRenumberedAndPushed) {
  struct Row {
    const char *name;
    QList<int> sequence;          // indexes of the shots in the new order
    QStringList numbers;          // numbers afterwards
    // Counts the shots whose place changes. For the sequence 2, 0, 1, 3, 4 the first three places
    // hold other shots than before, so three are pushed.
    int pushed;
  };
  // 7B belongs to the first shot. It survives when only the last two are swapped, but in
  // thirdToFront that shot becomes the second one and its number turns into 02.
  const QList<Row> rows{
      {"unchanged", {0, 1, 2, 3, 4}, {"7B", "02", "03", "04", "05"}, 0},
      {"thirdToFront", {2, 0, 1, 3, 4}, {"01", "02", "03", "04", "05"}, 3},
      {"lastTwoSwapped", {0, 1, 2, 4, 3}, {"7B", "02", "03", "04", "05"}, 2},
  };
  // A new fixture for each row, so that the log and the undo history start empty and the counts
  // belong to this row alone.
  for (const Row &row : rows) {
    EditingFixture f;
    QList<Shot *> shots = f.addShots(f.project, 5);
    shots[0]->setShotNumber(QStringLiteral("7B"));
    f.context().save();
    QList<Shot *> sequence;
    for (int i : row.sequence) sequence.append(shots[i]);
    renumberShots(sequence, f.context(), true);
    f.settle();
    EXPECT_EQ(numbers(f.project), row.numbers) << row.name;
    EXPECT_EQ(f.log.pushes.size(), row.pushed) << row.name;
    // A sequence that changes nothing must not leave an empty step in the history.
    EXPECT_EQ(f.history().canUndo(), row.pushed > 0) << row.name;
    if (!row.pushed) continue;
    f.history().undo();
    f.settle();
    EXPECT_EQ(numbers(f.project).first(), QStringLiteral("7B")) << row.name << ": the hand-written number comes back";
  }
}

// Numbers are padded to two digits and simply grow past them. With a new shot above the first of
// 100, the old hundredth becomes 101 and index 99 holds number 100.
TEST(Renumbering, TheHundredthShotIsNumbered100) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 100);
  Shot *added = insertShot(shots[0], true, f.project, f.context());
  EXPECT_EQ(added->shotNumber(), QStringLiteral("01"));
  EXPECT_EQ(f.project->orderedShots().last()->shotNumber(), QStringLiteral("101"));
  EXPECT_EQ(f.project->orderedShots()[99]->shotNumber(), QStringLiteral("100"));
}

TEST(Moving, TheBlockKeepsStoryboardOrder) {
  struct Row {
    const char *name;
    ShotMoveTarget::Kind kind;
    // An index into the shots as created. With -1 the target gets a null anchor, which fits the
    // kind front.
    int anchor;  // index, -1 for none
    QStringList order;
  };
  // Shots 2 and 5 move. Before shot 4, the rest 1, 3, 4, 6 is opened between 3 and 4. In
  // beforeMember the anchor is shot 5, itself part of the block and so not among the rest; the
  // block then goes to the end.
  const QList<Row> rows{
      {"front", ShotMoveTarget::Kind::front, -1, {"镜头 2", "镜头 5", "镜头 1", "镜头 3", "镜头 4", "镜头 6"}},
      {"beforeFour", ShotMoveTarget::Kind::before, 3, {"镜头 1", "镜头 3", "镜头 2", "镜头 5", "镜头 4", "镜头 6"}},
      {"beforeMember", ShotMoveTarget::Kind::before, 4, {"镜头 1", "镜头 3", "镜头 4", "镜头 6", "镜头 2", "镜头 5"}},
  };
  for (const Row &row : rows) {
    EditingFixture f;
    QList<Shot *> shots = f.addShots(f.project, 6);
    // The shots are handed over as 5, 2 on purpose: the order of the argument must not decide the
    // order of the block.
    moveShots({shots[4], shots[1]}, f.project, {row.kind, row.anchor >= 0 ? shots[row.anchor] : nullptr}, f.context());
    EXPECT_EQ(contents(f.project), row.order) << row.name;
  }
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 3);
  // The first two shots already stand at the front in this order, so the move has no effect.
  moveShots({shots[0], shots[1]}, f.project, ShotMoveTarget::front(), f.context());
  f.settle();
  EXPECT_TRUE(f.log.pushes.isEmpty());
  EXPECT_FALSE(f.history().canUndo()) << "nothing moved, no step";
}

// Five shots lose the second and the fourth. The first keeps its place, the third becomes 02 and
// the fifth 03, so only those two have anything to push.
TEST(Deleting, RenumbersLocallyAndRestoresInOldPlacesWithNewIds) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 5);
  shots[1]->setShotNumber(QStringLiteral("2A"));
  f.context().save();
  const QUuid oldID = shots[1]->remoteID();
  deleteShots({shots[1], shots[3]}, f.context());
  f.settle();
  EXPECT_EQ(numbers(f.project), (QStringList{"01", "02", "03"}));
  // The rest moved up: their new numbers are local edits and go out (the backend keeps the gap).
  EXPECT_EQ(f.log.pushes, (QList<QUuid>{shots[2]->remoteID(), shots[4]->remoteID()}));
  // Renumbering may mark only the two fields it writes. Marking more would make untouched values
  // of the shot count as local edits.
  EXPECT_EQ(shots[2]->unsyncedFields().fields(), (QStringList{QStringLiteral("order"), QStringLiteral("shot_number")}));
  EXPECT_EQ(f.log.deletes, (QList<QUuid>{oldID, shots[3]->remoteID()}));
  f.history().undo();
  f.settle();
  EXPECT_EQ(contents(f.project), (QStringList{"镜头 1", "镜头 2", "镜头 3", "镜头 4", "镜头 5"}));
  EXPECT_EQ(numbers(f.project), (QStringList{"01", "2A", "03", "04", "05"})) << "every number given back";
  // The old id has already gone out as a deletion, so the rebuilt shot needs a new one.
  EXPECT_NE(f.project->orderedShots()[1]->remoteID(), oldID);
  EXPECT_EQ(f.history().redoActionName(), QStringLiteral("删除镜头"));
  // The undo above left no step to undo, so a count of 0 shows that this call added none.
  deleteShots({}, f.context());
  EXPECT_EQ(f.history().undoCount(), 0) << "an empty delete registers nothing";
}

// The ids to be deleted are saved together with the local deletion, and the sending waits for the
// event loop. No changes are left unsaved at that point, so the ids are already in the store
// before the first request goes out.
TEST(Deleting, ABatchIsStoredPendingWithTheLocalDeletionBeforeAnyIsSent) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 4);
  const QList<QUuid> ids{shots[0]->remoteID(), shots[2]->remoteID(), shots[3]->remoteID()};
  deleteShots({shots[0], shots[2], shots[3]}, f.context());
  EXPECT_TRUE(f.log.deletes.isEmpty()) << "nothing is sent before the next turn";
  EXPECT_FALSE(f.context().hasChanges());
  // The pending ids keep the order in which the shots were deleted, and the sends below follow the
  // same order.
  EXPECT_EQ(PendingDeletes::ids(f.context(), PendingDeletes::kShot), ids);
  f.settle();
  EXPECT_EQ(f.log.deletes, ids);
}

// The status step was registered for the shot's old id. Undoing the delete rebuilds the shot under
// a new id, so the older step has to be led to the new shot, or its undo would find nothing to
// change.
TEST(Deleting, AnOlderStepStillFindsAShotRebuiltByUndo) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 3);
  changeShotStatus(shots[1], ShotStatus::shot, f.context());
  f.settle();
  deleteShots({shots[1]}, f.context());
  f.settle();
  f.history().undo();  // the delete: the shot comes back under a new id
  f.history().undo();  // the status change of the old id
  EXPECT_EQ(f.project->orderedShots()[1]->status(), ShotStatus::pending);
}

// The four shots are pending, shot, reshoot and cancelled. Completing the project takes only the
// first and the third.
TEST(Status, CompletingAProjectAndUndoingIt) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 4);
  shots[1]->setStatus(ShotStatus::shot);
  shots[2]->setStatus(ShotStatus::reshoot);
  shots[3]->setStatus(ShotStatus::cancelled);
  f.context().save();
  const QList<Shot *> marked = shotsToMarkShot(f.project);
  EXPECT_EQ(marked, (QList<Shot *>{shots[0], shots[2]}));
  // Returns the number of shots changed, not the number left in the project.
  EXPECT_EQ(setStatusForShots(marked, ShotStatus::shot, f.project, QStringLiteral("完成项目"), f.context()), 2);
  EXPECT_FALSE(shots[1]->pendingStatusToken()) << "a shot already shot gets no new token";
  EXPECT_FALSE(shots[3]->pendingStatusToken());
  f.settle();
  f.history().undo();
  // Undo gives each shot its own former status: one goes back to pending, the other to reshoot.
  EXPECT_EQ(shots[0]->status(), ShotStatus::pending);
  EXPECT_EQ(shots[2]->status(), ShotStatus::reshoot);
  EXPECT_FALSE(f.history().canRedo());
  // After the undo the shots are pending, shot, reshoot and cancelled again, and two of these four
  // change in the reset.
  EXPECT_EQ(setStatusForShots(shotsToResetProgress(f.project), ShotStatus::pending, f.project, QStringLiteral("重置拍摄进度"),
                              f.context()),
            2);
}

// The statuses go round in fours, so 750 of the 3000 shots are already shot and 2250 have to
// change. The batch works in slices from the event loop, so each state has to be waited for.
TEST(Status, ThousandsChangeOverSeveralTurnsAsOneStepAndUndoEachOwnStatus) {
  EditingFixture f;
  const QList<Shot *> shots = f.addShots(f.project, 3000);
  // Runs the event loop until the shot at each index has the status the function gives for that
  // index, or fails after 20 seconds.
  const auto allAre = [&](const std::function<ShotStatus(int)> &status) {
    return QTest::qWaitFor([&] {
      for (int i = 0; i < shots.size(); ++i)
        if (shots[i]->status() != status(i)) return false;
      return true;
    }, 20000);
  };
  const auto own = [](int i) { return kAllShotStatuses[size_t(i % 4)]; };
  const auto shot = [](int) { return ShotStatus::shot; };
  for (int i = 0; i < shots.size(); ++i) shots[i]->setStatus(kAllShotStatuses[size_t(i % 4)]);
  f.context().save();
  QList<std::pair<int, int>> heard;
  changeStatusesInBatches(shots, ShotStatus::shot, f.context(), [&](int done, int total, bool) { heard.append({done, total}); });
  // The asking turn ends before any shot changes.
  EXPECT_EQ(shots[0]->status(), ShotStatus::pending);
  // The undo step exists as soon as the batch is asked for, not when its last slice is done.
  EXPECT_EQ(f.history().undoCount(), 1);
  ASSERT_TRUE(allAre(shot));
  f.settle();
  EXPECT_FALSE(f.context().hasChanges()) << "every slice is saved";
  ASSERT_FALSE(heard.isEmpty());
  // Progress counts only the shots that need the change, so the last report is 2250 of 2250.
  EXPECT_EQ(heard.last(), std::make_pair(3000 - 750, 3000 - 750)) << "shots already shot are no work";
  // One push per changed shot.
  QList<QUuid> expected;
  // The pending token marks the shots the batch changed. The statuses set directly during setup
  // left none, so the 750 skipped shots do not appear here.
  for (const Shot *s : shots)
    if (s->pendingStatusToken()) expected.append(s->remoteID());
  QList<QUuid> pushed = f.log.statusPushes;
  // Sorted because only the set of shots matters, not the order of the sends. The lists keep
  // duplicates, so a shot sent twice would still fail the comparison.
  std::sort(pushed.begin(), pushed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pushed, expected);
  EXPECT_EQ(expected.size(), 2250);

  f.history().undo();
  ASSERT_TRUE(allAre(own));
  f.settle();
  ASSERT_TRUE(f.history().canRedo());
  f.history().redo();
  ASSERT_TRUE(allAre(shot));
  f.settle();

  // An undo while the batch still runs stops it and puts every shot back.
  f.history().undo();
  ASSERT_TRUE(allAre(own));
  f.settle();
  changeStatusesInBatches(shots, ShotStatus::cancelled, f.context());
  // One pass of the event loop lets the batch start without waiting for its end.
  QCoreApplication::processEvents();  // at most a slice or so
  f.history().endGrouping();
  f.history().undo();
  EXPECT_TRUE(allAre(own));
  f.settle();
  // Checked again after settling, since a slice left in the queue would only now turn shots to
  // cancelled.
  EXPECT_TRUE(allAre(own)) << "the stopped batch changes nothing more";
}

// A batch against the same operation done at once: the asking turn changes nothing, one step, the
// same content and sends, and undo, redo and an undo while it runs give back each shot exactly.
struct BatchCase {
  const char *name;
  // Called anew with the current shots before each run. Undoing a delete rebuilds shots, so a list
  // picked before it would no longer name the shots of the project.
  std::function<QList<Shot *>(const QList<Shot *> &)> pick;
  std::function<void(EditingFixture &, const QList<Shot *> &)> atOnce, batched;
};

class Batches : public ::testing::TestWithParam<BatchCase> {};

// Runs the event loop until `reached`, or until no batch is left running: what the store holds
// then is what the batches leave.
bool settlesAt(const std::function<bool()> &reached) {
  (void)QTest::qWaitFor([&] { return reached() || batchesRunning() == 0; }, kBatchWait);
  return reached();
}

// The operation done at once supplies the expected content and the expected number of sends, and
// is then undone. The batched form runs from the same starting content and is measured against
// both.
TEST_P(Batches, ThousandsAsOneStepLikeTheOperationDoneAtOnce) {
  const BatchCase &c = GetParam();
  EditingFixture f;
  const QList<Shot *> made = f.addShots(f.project, 2000);
  for (int i = 0; i < made.size(); ++i) {
    if (i % 4 == 0) made[i]->setShotNumber(QStringLiteral("%1A").arg(i + 1));
    // Tags repeat every three shots: one tag, two tags, none. Hand-written numbers repeat every
    // four, as do the statuses, so the patterns mix instead of lining up.
    made[i]->setTags(i % 3 == 0 ? QStringList{QStringLiteral("夜景")}
                                : i % 3 == 1 ? QStringList{QStringLiteral("外景"), QStringLiteral("夜景")} : QStringList{});
    // A different note on each shot makes two swapped shots visible in the content string.
    made[i]->setNote(QStringLiteral("备注 %1").arg(i));
    made[i]->setStatus(kAllShotStatuses[size_t(i % 4)]);
  }
  f.context().save();
  const auto picked = [&] { return c.pick(f.project->orderedShots()); };
  const auto reaches = [&](const QString &content) {
    return settlesAt([&] { return EditingFixture::content(f.project) == content; });
  };
  const QString before = EditingFixture::content(f.project);
  c.atOnce(f, picked());
  f.settle();
  const QString after = EditingFixture::content(f.project);
  ASSERT_NE(after, before);
  // Counts are compared, not ids: after an undone delete the same shots have new ids, so the
  // second run sends different ones.
  const auto sends = [&] {
    return std::make_tuple(f.log.pushes.size(), f.log.deletes.size(), f.log.statusPushes.size());
  };
  const auto sentAtOnce = sends();
  f.history().undo();
  // Checked before the event loop runs, because the undo of the operation done at once is complete
  // when it returns.
  ASSERT_EQ(EditingFixture::content(f.project), before);
  f.settle();
  f.log.clear();

  // The setup may leave steps behind, so the batch is measured by the one step it adds.
  const int steps = f.history().undoCount();
  c.batched(f, picked());
  EXPECT_EQ(EditingFixture::content(f.project), before) << "the asking turn ends before any shot changes";
  EXPECT_EQ(f.history().undoCount(), steps + 1);
  ASSERT_TRUE(reaches(after));
  f.settle();
  EXPECT_FALSE(f.context().hasChanges()) << "every slice is saved";
  EXPECT_EQ(sends(), sentAtOnce);

  f.history().undo();
  ASSERT_TRUE(reaches(before));
  f.settle();
  ASSERT_TRUE(f.history().canRedo());
  f.history().redo();
  ASSERT_TRUE(reaches(after));
  f.settle();
  f.history().undo();
  ASSERT_TRUE(reaches(before));
  f.settle();

  // An undo while the batch still runs stops it and puts every shot back.
  c.batched(f, picked());
  QCoreApplication::processEvents();  // a slice or so
  // Makes sure the batch has not finished yet. Otherwise what follows would be just another undo
  // of a completed batch.
  EXPECT_NE(EditingFixture::content(f.project), after);
  f.history().endGrouping();
  f.history().undo();
  EXPECT_TRUE(reaches(before));
  f.settle();
  EXPECT_EQ(EditingFixture::content(f.project), before) << "the stopped batch changes nothing more";
  // Stopping a batch midway must not leave unsaved changes behind either.
  EXPECT_FALSE(f.context().hasChanges());
}

// Leaves out the indexes 1, 4, 7 and so on: of 0 to 5 it picks 0, 2, 3, 5. Of 2000 shots that is
// 1333, with gaps all through the list, and a delete keeps the other 667.
QList<Shot *> everyThirdKept(const QList<Shot *> &shots) {
  QList<Shot *> out;
  for (int i = 0; i < shots.size(); ++i)
    if (i % 3 != 1) out.append(shots[i]);
  return out;
}

// Picks the odd indexes, 1000 of 2000. Moved to the front, index 1999 lands on 999 and index 1998
// on 1999; no shot keeps its place, so the whole project is renumbered.
QList<Shot *> everyOther(const QList<Shot *> &shots) {
  QList<Shot *> out;
  for (int i = 1; i < shots.size(); i += 2) out.append(shots[i]);
  return out;
}

// Shared by both forms of the Tags case, so they are certain to do the same work. The picked shots
// have either only the removed tag or no tag, and all of them gain the new one.
const QStringList kAdd{QStringLiteral("特写")}, kRemove{QStringLiteral("夜景")};

INSTANTIATE_TEST_SUITE_P(
    Editing, Batches,
    ::testing::Values(
        BatchCase{"Delete", everyThirdKept,
                  [](EditingFixture &f, const QList<Shot *> &s) { deleteShots(s, f.context()); },
                  [](EditingFixture &f, const QList<Shot *> &s) { deleteShotsInBatches(s, f.context()); }},
        BatchCase{"Tags", everyThirdKept,
                  [](EditingFixture &f, const QList<Shot *> &s) { changeShotTags(s, kAdd, kRemove, f.context()); },
                  [](EditingFixture &f, const QList<Shot *> &s) { changeTagsInBatches(s, kAdd, kRemove, f.context()); }},
        BatchCase{"MoveToFront", everyOther,
                  [](EditingFixture &f, const QList<Shot *> &s) {
                    moveShots(s, f.project, ShotMoveTarget::front(), f.context());
                  },
                  [](EditingFixture &f, const QList<Shot *> &s) {
                    moveShotsInBatches(s, f.project, ShotMoveTarget::front(), f.context());
                  }},
        BatchCase{"MoveBefore", everyThirdKept,
                  [](EditingFixture &f, const QList<Shot *> &s) {
                    // Index 1000 is one that everyThirdKept leaves out, as 1000 divided by 3
                    // leaves 1. The anchor therefore stays in place while shots on both sides of
                    // it move.
                    moveShots(s, f.project, ShotMoveTarget::before(f.project->orderedShots()[1000]), f.context());
                  },
                  [](EditingFixture &f, const QList<Shot *> &s) {
                    // Looked up again at the time of the call. The project is back in its starting
                    // order then, so this is the same place as in the run done at once.
                    moveShotsInBatches(s, f.project, ShotMoveTarget::before(f.project->orderedShots()[1000]),
                                       f.context());
                  }}),
    [](const ::testing::TestParamInfo<BatchCase> &info) { return std::string(info.param.name); });

// A shot edited after a batch was asked for, before the batch's slice reached it: undo gives back
// the edited value, not the one it had when the batch was asked for.
TEST(BatchEdits, UndoGivesBackAnEditMadeBeforeTheSliceRan) {
  struct Case {
    const char *name;
    std::function<void(EditingFixture &, const QList<Shot *> &)> batch;
    // Tells when the batch is through. The delete case asks the project and does not look at the
    // deleted shots; the status case looks at the last shot, the one edited late.
    std::function<bool(EditingFixture &, const QList<Shot *> &)> applied;
  };
  const Case cases[] = {
      {"delete", [](EditingFixture &f, const QList<Shot *> &s) { deleteShotsInBatches(s, f.context()); },
       [](EditingFixture &f, const QList<Shot *> &) { return f.project->orderedShots().isEmpty(); }},
      {"status", [](EditingFixture &f, const QList<Shot *> &s) { changeStatusesInBatches(s, ShotStatus::shot, f.context()); },
       [](EditingFixture &, const QList<Shot *> &s) { return s.last()->status() == ShotStatus::shot; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditingFixture f;
    const QList<Shot *> shots = f.addShots(f.project, 2000);
    c.batch(f, shots);
    // The last shot is edited right after the request, before the event loop has run, so no slice
    // can have reached it.
    Shot *late = shots.last();
    late->setNote(QStringLiteral("后来的备注"));
    // The shot was pending when the batch was asked for. An undo built from that moment would give
    // back pending and lose the note.
    late->setStatus(ShotStatus::reshoot);
    f.context().save();
    ASSERT_TRUE(settlesAt([&] { return c.applied(f, shots); }));
    f.settle();
    f.history().endGrouping();
    f.history().undo();
    ASSERT_TRUE(settlesAt([&] {
      // Read from the project again, because undoing the delete puts new shots in place of the old
      // ones. The size is checked first, so last() is only looked at once all 2000 are back.
      const QList<Shot *> now = f.project->orderedShots();
      return now.size() == 2000 && now.last()->status() == ShotStatus::reshoot;
    }));
    EXPECT_EQ(f.project->orderedShots().last()->note(), QStringLiteral("后来的备注"));
    f.settle();
  }
}

// A colleague's change merged while a batch runs: each slice reads the shot as it then is, so the
// change stays, also through the undo; a delete renumbers the shots there when its renumbering
// starts, the colleague's new one included.
TEST(BatchEdits, SlicesReadEachShotAsItIsWhenTheyRun) {
  EditingFixture f;
  const QList<Shot *> shots = f.addShots(f.project, 2000);
  Shot *late = shots.last();
  changeTagsInBatches(shots, {QStringLiteral("夜景")}, {}, f.context());
  {
    // Lives only for this block, so that the tag written here counts as merged from the backend
    // and the save after it is outside.
    const ModelObject::RemoteWrite merge;
    late->setTags({QStringLiteral("同事的")});
  }
  f.context().save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return late->tags().contains(QStringLiteral("夜景")); }, kBatchWait));
  // The merged tag comes first and the batch adds its own behind it. A slice working from the tags
  // at the time of the request would have dropped the colleague's.
  EXPECT_EQ(late->tags(), (QStringList{QStringLiteral("同事的"), QStringLiteral("夜景")}));
  f.settle();
  f.history().endGrouping();
  {
    const ModelObject::RemoteWrite merge;
    // A second merge, this time between the batch and its undo. The undo has to take away only the
    // tag the batch added, not put back the empty list the shot began with.
    shots.first()->setTags({QStringLiteral("夜景"), QStringLiteral("后来的")});
  }
  f.context().save();
  f.history().undo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !late->tags().contains(QStringLiteral("夜景")); }, kBatchWait));
  f.settle();
  EXPECT_EQ(late->tags(), QStringList{QStringLiteral("同事的")});
  EXPECT_EQ(shots.first()->tags(), QStringList{QStringLiteral("后来的")});

  const QList<Shot *> doomed = shots.mid(0, 1500);
  deleteShotsInBatches(doomed, f.context());
  Shot *theirs = nullptr;
  {
    const ModelObject::RemoteWrite merge;
    // Enters the project after the delete was asked for and before its slices run, with order 2001
    // behind all the others.
    theirs = f.context().insert(std::make_unique<Shot>(
        2001, QStringLiteral("2001"), QStringLiteral("中景"), QStringLiteral("固定"), std::nullopt, std::nullopt,
        std::nullopt, QStringLiteral("同事加的"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList(),
        ShotStatus::pending, std::nullopt, QDateTime::currentDateTimeUtc(), false));
    theirs->setProject(f.project);
  }
  f.context().save();
  // 2000 less 1500 leaves 500, and the new shot makes 501. Both conditions are needed: the count
  // can be right while the renumbering has not yet reached the last shot.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.project->orderedShots().size() == 501 && theirs->order() == 501; }, kBatchWait));
  f.settle();
  const QList<Shot *> left = f.project->orderedShots();
  for (qsizetype i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left.at(i)->order(), i + 1);
    // The width of two pads 1 to 01 and leaves 501 as it is. The cast matches the argument to the
    // long long that the format expects.
    EXPECT_EQ(left.at(i)->shotNumber(), QString::asprintf("%02lld", static_cast<long long>(i + 1)));
  }
}

// A redo is a new change to be sent, so it must carry a token of its own. With the first one it
// could not be told apart from the change that was undone.
TEST(Status, RedoStampsANewerPendingToken) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  changeShotStatus(shot, ShotStatus::shot, f.context());
  const auto first = shot->pendingStatusToken();
  f.settle();
  changeShotStatus(shot, ShotStatus::shot, f.context());
  EXPECT_EQ(f.history().undoCount(), 1) << "the same status again is no step";
  f.history().undo();
  f.history().redo();
  EXPECT_EQ(shot->status(), ShotStatus::shot);
  EXPECT_NE(shot->pendingStatusToken(), first);
}

// A shot takes at most ten tags, and tags are compared without regard to case. Adding Day and
// removing Night turns night, day into day, and NIGHT into Day; the full third shot has nothing to
// remove and stays as it is.
TEST(Tags, RemovalIgnoresCaseAndAFullShotTakesNoMore) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 3);
  shots[0]->setTags({QStringLiteral("night"), QStringLiteral("day")});
  shots[1]->setTags({QStringLiteral("NIGHT")});
  QStringList ten;
  for (int i = 0; i < 10; ++i) ten.append(QStringLiteral("t%1").arg(i));
  shots[2]->setTags(ten);
  f.context().save();
  changeShotTags(shots, {QStringLiteral("Day")}, {QStringLiteral("Night")}, f.context());
  EXPECT_EQ(shots[0]->tags(), (QStringList{QStringLiteral("day")})) << "day keeps its place and spelling";
  EXPECT_EQ(shots[1]->tags(), (QStringList{QStringLiteral("Day")}));
  EXPECT_EQ(shots[2]->tags(), ten);
  f.settle();
  // The full shot did not change, so only the other two are pushed.
  EXPECT_EQ(f.log.pushes.size(), 2);
  f.history().undo();
  EXPECT_EQ(shots[1]->tags(), (QStringList{QStringLiteral("NIGHT")}));
  // The tag is already there. The undo before has emptied the history, so any step registered here
  // would show.
  changeShotTags({shots[2]}, {QStringLiteral("t1")}, {}, f.context());
  EXPECT_FALSE(f.history().canUndo()) << "no shot changed, no step";
}

// Checks the single path as well as the list, since refImagePath() has to follow the first entry
// of the list through undo and redo.
TEST(Images, UndoAndRedoAlternateBetweenTheTwoLists) {
  EditingFixture f;
  Shot *shot = f.addShots(f.project, 1).first();
  shot->setAllRefImagePaths({QStringLiteral("a"), QStringLiteral("b")});
  f.context().save();
  setShotReferenceImagesWithUndo(shot, {QStringLiteral("b")}, QStringLiteral("删除参考图"), f.context());
  EXPECT_EQ(shot->refImagePath(), QStringLiteral("b"));
  f.settle();
  f.history().undo();
  EXPECT_EQ(shot->refImagePaths(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(shot->refImagePath(), QStringLiteral("a"));
  f.history().redo();
  EXPECT_EQ(shot->refImagePaths(), (QStringList{QStringLiteral("b")}));
  const int steps = f.history().undoCount();
  // The list is the one the shot already has, so the number of steps must stay the same.
  setShotReferenceImagesWithUndo(shot, {QStringLiteral("b")}, QStringLiteral("删除参考图"), f.context());
  EXPECT_EQ(f.history().undoCount(), steps);
}

// The next number is the largest order plus one, not the number of shots plus one: a single shot
// with order 7 is followed by 08, not 02. Without any shot the first one gets 01.
TEST(Adding, NumbersFollowTheLargestOrder) {
  EditingFixture f;
  EXPECT_EQ(addShot(f.project, f.context())->shotNumber(), QStringLiteral("01"));
  f.settle();
  QList<Shot *> shots = f.project->orderedShots();
  shots.first()->setOrder(7);
  EXPECT_EQ(addShot(f.project, f.context(), QStringLiteral(" 内容\n"))->shotNumber(), QStringLiteral("08"));
  // The content is stored as given, with its leading space and line break, unlike the dialogue of
  // a script split, which is trimmed.
  EXPECT_EQ(f.project->orderedShots().last()->content(), QStringLiteral(" 内容\n"));
  f.settle();
  f.history().undo();
  // The two adds are separate steps, so one undo removes only the second shot.
  EXPECT_EQ(f.project->orderedShots().size(), 1);
}

TEST(Duplicating, TheCopyKeepsValuesButNotTakesAndStandsAfterItsSource) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 3);
  shots[1]->setStatus(ShotStatus::shot);
  // A shooting time of nothing but spaces counts as absent, so the copy has no value there instead
  // of the spaces.
  shots[1]->setShootingTime(QStringLiteral("  "));
  f.context().save();
  Shot *copy = duplicateShot(shots[1], f.context());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->status(), ShotStatus::shot);
  EXPECT_FALSE(copy->shootingTime());
  EXPECT_EQ(f.project->orderedShots()[2], copy);
  EXPECT_EQ(copy->shotNumber(), QStringLiteral("03"));
}

TEST(Imports, SplitAndImportFillTheirFields) {
  EditingFixture f;
  f.addShots(f.project, 3);
  // Only the first draft becomes a shot: the second is not taken, and the third has no dialogue
  // left once it is trimmed. The blank scene of the first is stored as absent.
  const QList<Shot *> split = applyScriptSplit(
      f.project, f.context(),
      {ScriptShotDraft{QStringLiteral("a"), QStringLiteral(" 台词 "), QStringLiteral("  "), 2.0, true},
       ScriptShotDraft{QStringLiteral("b"), QStringLiteral("不要"), std::nullopt, std::nullopt, false},
       ScriptShotDraft{QStringLiteral("c"), QStringLiteral("  "), std::nullopt, std::nullopt, true}});
  ASSERT_EQ(split.size(), 1);
  EXPECT_EQ(split[0]->shotNumber(), QStringLiteral("04"));
  EXPECT_EQ(split[0]->dialogue(), QStringLiteral("台词"));
  EXPECT_FALSE(split[0]->shootingScene());
  EXPECT_TRUE(applyScriptSplit(f.project, f.context(), {}).isEmpty());
  ShotInput row;
  // The number in the row is not used; the shot gets the next one, 05 after the 04 of the split.
  row.shotNumber = QStringLiteral("12A");
  row.shootingTime = QStringLiteral(" 夜 ");
  // Text that cannot be read as a duration leaves the duration absent and does not stop the
  // import.
  row.durationText = QStringLiteral("很久");
  // One tag more than a shot can hold; the import keeps ten.
  for (int i = 0; i < 11; ++i) row.tags.append(QStringLiteral("t%1").arg(i));
  const QList<Shot *> imported = importStoryboardRows({row}, f.project, f.context());
  ASSERT_EQ(imported.size(), 1);
  EXPECT_EQ(imported[0]->shotNumber(), QStringLiteral("05"));
  EXPECT_EQ(imported[0]->shootingTime(), QStringLiteral("夜"));
  EXPECT_EQ(imported[0]->focalLength(), QString()) << "an empty focal cell stays empty text";
  EXPECT_FALSE(imported[0]->durationSec());
  EXPECT_EQ(imported[0]->tags().size(), 10);
}

// Uses a store in a file of its own, because a second connection has to open the same database to
// make the inserts fail.
TEST(Imports, AFailedSaveLeavesNoNewShotAndNothingToUndo) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/failing-save.sqlite");
  auto store = ModelStore::open(path);
  ModelContext &context = store->mainContext();
  auto *project = context.insert(std::make_unique<Project>(QStringLiteral("存不下"), ProjectType::ad,
                                                            ProjectOrientation::landscape, QString(), std::nullopt,
                                                            QDateTime::currentDateTimeUtc()));
  // The project is saved before the trigger exists, so the only thing that can fail later is
  // storing the shots.
  context.save();
  QWidget window;
  UndoHistory *history = UndoHistory::forWindow(&window);
  UndoRegistrar::shared().setHistory(history);
  // Another connection makes every new shot row fail, as a full disk would.
  sqlite3 *raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // The trigger becomes part of the database itself. It stays in force after this connection is
  // closed and stops the inserts made by the store's own connection.
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER no_room BEFORE INSERT ON shot BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  ShotInput row;
  row.content = QStringLiteral("导入");
  EXPECT_THROW(importStoryboardRows({row, row}, project, context), StoreError);
  EXPECT_THROW(applyScriptSplit(project, context, {ScriptShotDraft{QStringLiteral("a"), QStringLiteral("台词"), {}, {}, true}}),
               StoreError);
  // The failed shots have to leave the project in memory as well, not just be missing from the
  // database.
  EXPECT_TRUE(project->liveShots().isEmpty());
  // Gives anything put off to the next turn its chance to run, so that an undo step registered
  // late would be seen by the check below.
  QCoreApplication::processEvents();
  EXPECT_FALSE(history->canUndo());
  // The registrar is shared by the whole process and outlives this test, while the window and its
  // history do not, so it must not go on pointing to them.
  UndoRegistrar::shared().setHistory(nullptr);
}
