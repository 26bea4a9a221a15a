// The batch bar's decisions and its moves and copies with undo, on a local store.
#include "editing/ShotEdits.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "shots/ShotBatchActions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

struct Storyboard {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = nullptr;
  UndoHistory history;

  Storyboard() {
    UndoRegistrar::shared().setHistory(&history);
    project = newProject(QStringLiteral("分镜"));
    for (int i = 1; i <= 10; ++i) addShot(project, i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    context().save();
  }
  ~Storyboard() { UndoRegistrar::shared().setHistory(nullptr); }
  ModelContext &context() { return store->mainContext(); }
  Project *newProject(const QString &name) {
    return context().insert(std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape, QString(),
                                                      std::nullopt, QDateTime::currentDateTimeUtc()));
  }
  Shot *addShot(Project *p, qint64 order, const QString &number) {
    auto shot = std::make_unique<Shot>(order, number, QStringLiteral("中景"), QStringLiteral("固定"), std::nullopt,
                                       std::nullopt, std::nullopt, QStringLiteral("镜头 ") + number, std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, QStringList(), ShotStatus::pending,
                                       std::nullopt, QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context().insert(std::move(shot));
    raw->setProject(p);
    return raw;
  }
  Shot *byNumber(const QString &number) const {
    for (Shot *s : project->orderedShots())
      if (s->shotNumber() == number) return s;
    return nullptr;
  }
  QSet<QUuid> checked(const std::vector<const char *> &numbers) const {
    QSet<QUuid> ids;
    for (const char *n : numbers) ids.insert(byNumber(QString::fromLatin1(n))->remoteID());
    return ids;
  }
  QString contents() const {
    QStringList out;
    for (const Shot *s : project->orderedShots()) out.append(s->content().mid(3));
    return out.join(QLatin1Char(','));
  }
};

struct MoveCase {
  const char *name;
  const char *typed;
  std::vector<const char *> checked;
  const char *anchor;  // shot number, "end", or "" for a refusal
};

class MoveBeforeNumber : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveBeforeNumber, Decides) {
  Storyboard board;
  const MoveCase &c = GetParam();
  const auto target =
      ShotBatchActions::moveBeforeNumber(QString::fromUtf8(c.typed), board.project, board.checked(c.checked));
  const QString anchor = QString::fromLatin1(c.anchor);
  if (anchor.isEmpty()) {
    EXPECT_FALSE(target.has_value());
  } else if (anchor == QLatin1String("end")) {
    ASSERT_TRUE(target);
    EXPECT_EQ(target->kind, ShotEdits::ShotMoveTarget::Kind::end);
  } else {
    ASSERT_TRUE(target);
    EXPECT_EQ(target->kind, ShotEdits::ShotMoveTarget::Kind::before);
    EXPECT_EQ(target->anchor, board.byNumber(anchor));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBeforeNumber,
    ::testing::Values(MoveCase{"paddedNumber", " 8 ", {"03", "04"}, "08"},
                      MoveCase{"plusSign", "+8", {"03"}, "08"},
                      MoveCase{"numberedShotChecked", "8", {"08"}, "09"},
                      MoveCase{"allFromMatchChecked", "10", {"10"}, "end"},
                      MoveCase{"beyondTheCount", "12", {"01"}, "end"},
                      MoveCase{"zero", "0", {"01"}, ""},
                      MoveCase{"negative", "-3", {"01"}, ""},
                      MoveCase{"letters", "abc", {"01"}, ""},
                      MoveCase{"fraction", "3.5", {"01"}, ""},
                      MoveCase{"empty", "  ", {"01"}, ""},
                      MoveCase{"lineBreakKept", "8\n", {"01"}, ""},
                      MoveCase{"hugeNumber", "99999999999999999999", {"01"}, ""}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST(BatchActions, UnknownNumberWithinTheCountIsRefusedAndTheFirstMatchWins) {
  Storyboard board;
  board.byNumber(QStringLiteral("07"))->setShotNumber(QStringLiteral("7A"));
  EXPECT_FALSE(ShotBatchActions::moveBeforeNumber(QStringLiteral("7"), board.project, board.checked({"01"})));
  board.byNumber(QStringLiteral("06"))->setShotNumber(QStringLiteral("5"));
  const auto target = ShotBatchActions::moveBeforeNumber(QStringLiteral("5"), board.project, board.checked({"01"}));
  ASSERT_TRUE(target);
  EXPECT_EQ(target->anchor, board.byNumber(QStringLiteral("05")));
}

TEST(BatchActions, MoveRenumbersAndUndoRestores) {
  Storyboard board;
  const QSet<QUuid> selection = board.checked({"03", "04"});
  const QString before = board.contents();
  const auto target = ShotBatchActions::moveBeforeNumber(QStringLiteral(" 8 "), board.project, selection);
  ASSERT_TRUE(target);
  ShotEdits::moveShots(ShotBatchActions::selectedShots(board.project, selection), board.project, *target,
                       board.context());
  board.history.endGrouping();
  EXPECT_EQ(board.contents(), QStringLiteral("01,02,05,06,07,03,04,08,09,10"));
  // The moved shots stay checked and carry their new numbers.
  const auto moved = ShotBatchActions::selectedShots(board.project, selection);
  ASSERT_EQ(moved.size(), 2);
  EXPECT_EQ(moved[0]->shotNumber(), QStringLiteral("06"));
  EXPECT_EQ(moved[1]->shotNumber(), QStringLiteral("07"));
  EXPECT_EQ(board.history.undoActionName(), QStringLiteral("调整顺序"));
  board.history.undo();
  EXPECT_EQ(board.contents(), before);
  board.history.redo();
  EXPECT_EQ(board.contents(), QStringLiteral("01,02,05,06,07,03,04,08,09,10"));
}

TEST(BatchActions, CopiesIntoTheProjectAndElsewhere) {
  Storyboard board;
  const QSet<QUuid> selection = board.checked({"02", "05"});
  const QList<Shot *> copies = ShotEdits::copyShotsIntoProject(ShotBatchActions::selectedShots(board.project, selection),
                                                               board.project, board.context());
  board.history.endGrouping();
  EXPECT_EQ(copies.size(), 2);
  EXPECT_EQ(board.contents(), QStringLiteral("01,02,02,03,04,05,05,06,07,08,09,10"));
  // Copies are not checked.
  EXPECT_EQ(ShotBatchActions::selectedShots(board.project, selection).size(), 2);
  board.history.undo();
  EXPECT_EQ(board.project->orderedShots().size(), 10);

  // Targets: other live projects the user may edit, newest first; never the open one.
  const QString me = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
  board.project->setOwnerID(me);
  Project *older = board.newProject(QStringLiteral("旧"));
  older->setOwnerID(me);
  older->setUpdatedAt(QDateTime::currentDateTimeUtc().addDays(-2));
  Project *newer = board.newProject(QString());
  newer->setOwnerID(me);
  newer->setUpdatedAt(QDateTime::currentDateTimeUtc().addDays(-1));
  Project *foreign = board.newProject(QStringLiteral("别人的"));
  foreign->setOwnerID(QStringLiteral("BBBBBBBB-0000-4000-8000-000000000001"));
  board.context().save();
  const auto targets = ShotBatchActions::copyTargetProjects(board.context(), board.project, me);
  EXPECT_EQ(targets, (QList<Project *>{newer, older}));
  // Signed out: every other project is offered.
  EXPECT_EQ(ShotBatchActions::copyTargetProjects(board.context(), board.project, std::nullopt).size(), 3);

  const int copied = ShotEdits::copyShotsToOtherProject(ShotBatchActions::selectedShots(board.project, selection),
                                                        newer, board.context());
  EXPECT_EQ(copied, 2);
  EXPECT_EQ(newer->orderedShots().size(), 2);
  EXPECT_EQ(board.project->orderedShots().size(), 10);
}

TEST(BatchActions, SelectionAndCommonStatus) {
  Storyboard board;
  QSet<QUuid> selection = board.checked({"01", "02"});
  selection.insert(QUuid::createUuid());  // a shot that is gone
  const auto shots = ShotBatchActions::selectedShots(board.project, selection);
  EXPECT_EQ(shots.size(), 2);
  EXPECT_EQ(ShotBatchActions::commonStatus(shots), ShotStatus::pending);
  shots[1]->setStatus(ShotStatus::shot);
  EXPECT_FALSE(ShotBatchActions::commonStatus(shots).has_value());
  EXPECT_FALSE(ShotBatchActions::commonStatus({}).has_value());
}

}  // namespace
