// The root view's state: its start, its reactions, and no field keeping a project or shot that is
// gone.
#include "TestEnv.h"
#include "WorkspaceTestSupport.h"

#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/ManualTimers.h"
#include "platform/Preferences.h"
#include "workspace/AuthoringMode.h"
#include "workspace/RootState.h"

#include <QTest>
#include <gtest/gtest.h>

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;
using namespace WorkspaceTestSupport;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts from its own in-memory store.
// The fixture does not build the RootState itself: a test calls makeState() when it is ready,
// which lets it write preferences or add teams first.
class RootStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    store = ModelStore::openInMemory();
    prefs = std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
  }
  ModelContext &context() { return store->mainContext(); }
  // Each call gives a separate state over the same context and preferences. A second call
  // therefore stands for the next window: what it shows of the first state's settings must have
  // come through the preferences.
  std::unique_ptr<RootState> makeState() { return std::make_unique<RootState>(context(), *prefs); }
  // The number passed on is one past the project's present count, so an empty project gets shot 1
  // and the next call gives 2. The save comes after setStatus so that it covers the status too.
  Shot *shotIn(Project *project, ShotStatus status = ShotStatus::pending) {
    Shot *shot = SyncTestSupport::addShot(context(), project, project->shots().size() + 1, QStringLiteral("镜头"), false);
    shot->setStatus(status);
    context().save();
    return shot;
  }
  // The order matters: the context reports its changes first, then one pass of the event loop runs
  // whatever those reports queued.
  void settle() {
    context().processPendingChanges();
    QCoreApplication::processEvents();
  }

  // Both members outlive the RootState a test holds in a local variable, which refers to them
  // until the test body ends.
  std::unique_ptr<ModelStore> store;
  std::unique_ptr<Preferences> prefs;
};

TEST(AuthoringModes, ParseOnlyTheirChineseTitles) {
  EXPECT_EQ(authoringModeFromRaw(QStringLiteral("分镜表")), AuthoringMode::table);
  EXPECT_EQ(authoringModeFromRaw(QStringLiteral("灵感板")), AuthoringMode::ideaBoard);
  // The enumerator's own name is not a stored value, and the next check shows that a leading space
  // is not trimmed away.
  EXPECT_EQ(authoringModeFromRaw(QStringLiteral("table")), std::nullopt);
  EXPECT_EQ(authoringModeFromRaw(QStringLiteral(" 分镜表")), std::nullopt);
  EXPECT_EQ(authoringModeAt(2), AuthoringMode::board);
  // An index outside the modes, above or below, gives nullopt and is not clamped to the nearest
  // mode.
  EXPECT_EQ(authoringModeAt(6), std::nullopt);
  EXPECT_EQ(authoringModeAt(-1), std::nullopt);
  // The round trip catches a listed mode whose title is written one way and parsed another.
  for (AuthoringMode mode : kAllAuthoringModes) EXPECT_EQ(authoringModeFromRaw(rawValue(mode)), mode);
}

TEST_F(RootStateTest, ANewRootStartsOnHomeWithTheStoredSettings) {
  prefs->setValue(RootState::kAppearanceKey, QStringLiteral("dark"));
  prefs->setValue(RootState::kActiveTeamKey, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
  // With a real team in the store, a null active team below shows that the state does not fall
  // back to some other team when the stored ID matches none.
  localTeam(context(), QStringLiteral("另一个团队"), QStringLiteral("owner"));
  auto state = makeState();
  EXPECT_EQ(state->mode(), AuthoringMode::table);
  EXPECT_EQ(state->landing(), Landing::home);
  EXPECT_EQ(state->selectedProject(), nullptr);
  EXPECT_EQ(state->selectedShot(), nullptr);
  EXPECT_EQ(state->appearanceRaw(), QStringLiteral("dark"));
  EXPECT_FALSE(state->scriptDockOpen());
  EXPECT_EQ(state->notificationsLastSeen(), 0.0);
  // A stored team that is not in the store gives no active team.
  EXPECT_EQ(state->activeTeam(), nullptr);
  for (int f = 0; f < RootState::kFlagCount; ++f) EXPECT_FALSE(state->flag(Flag(f))) << f;

  // A write by other code is seen.
  prefs->setValue(RootState::kScriptDockKey, true);
  // The same state object answers, with no rebuild between the write and the read.
  EXPECT_TRUE(state->scriptDockOpen());
  prefs->remove(RootState::kAppearanceKey);
  EXPECT_EQ(state->appearanceRaw(), QStringLiteral("system"));
}

TEST_F(RootStateTest, AVanishedOpenProjectLeavesNothingBehind) {
  auto state = makeState();
  Project *open = localProject(context(), QStringLiteral("打开的"), std::nullopt);
  // The control: it must survive the deletion of the first project, and is then dropped by the
  // second route below.
  Project *other = localProject(context(), QStringLiteral("另一个"), std::nullopt);
  Shot *shot = shotIn(open);
  state->setLanding(Landing::library);
  state->setSelectedProject(open);
  state->setSelectedShot(shot);
  state->setCommentShot(shot);
  for (Flag f : {Flag::showShare, Flag::showActivity, Flag::showProjectInfo, Flag::showDeleteProject}) state->setFlag(f, true);
  state->setProject(Slot::editing, open);
  state->setProject(Slot::pendingReset, other);

  // Deleted by a pull, and announced for deletion before the pull deletes it.
  context().deleteObject(open);
  // After the deletion the test no longer reads through `open` or `shot`; the checks just compare
  // the state's fields with nullptr.
  settle();
  EXPECT_EQ(state->selectedProject(), nullptr);
  EXPECT_EQ(state->liveSelectedProject(), nullptr);
  EXPECT_EQ(state->selectedShot(), nullptr);
  EXPECT_EQ(state->commentShot(), nullptr);
  EXPECT_EQ(state->project(Slot::editing), nullptr);
  EXPECT_EQ(state->project(Slot::pendingReset), other);  // untouched: still in the store
  for (Flag f : {Flag::showShare, Flag::showActivity, Flag::showProjectInfo, Flag::showDeleteProject})
    EXPECT_FALSE(state->flag(f)) << int(f);
  EXPECT_EQ(state->landing(), Landing::library);  // the page that was shown before comes back

  state->setSelectedProject(other);
  state->setFlag(Flag::showShare, true);
  // Here the project is still in the store and nothing is settled, so the ID alone must clear the
  // fields, and before the call returns. The pendingReset slot that was left alone above goes this
  // time.
  state->dropVanished({other->remoteID()});
  EXPECT_EQ(state->selectedProject(), nullptr);
  EXPECT_EQ(state->project(Slot::pendingReset), nullptr);
  EXPECT_FALSE(state->flag(Flag::showShare));
}

TEST_F(RootStateTest, VanishedShotsAreDroppedWhileTheProjectStaysOpen) {
  auto state = makeState();
  Project *open = localProject(context(), QStringLiteral("项目"), std::nullopt);
  Shot *selected = shotIn(open);
  // Two different shots, so that the selection and the comment field must each notice the loss of
  // their own.
  Shot *commented = shotIn(open);
  state->setSelectedProject(open);
  state->setSelectedShot(selected);
  state->setCommentShot(commented);
  context().deleteObject(selected);
  context().deleteObject(commented);
  settle();
  EXPECT_EQ(state->selectedProject(), open);
  EXPECT_EQ(state->selectedShot(), nullptr);
  EXPECT_EQ(state->commentShot(), nullptr);
  // Selecting the shot queued the inspector's entrance for the next turn of the event loop, and
  // settle() runs that turn. The entrance must come to nothing once the shot is gone.
  EXPECT_FALSE(state->inspectorShown());
}

TEST_F(RootStateTest, SelectionModeAndSidebarChangesTidyTheRest) {
  auto state = makeState();
  Project *a = localProject(context(), QStringLiteral("A"), std::nullopt);
  Project *b = localProject(context(), QStringLiteral("B"), std::nullopt);
  Shot *shot = shotIn(a);
  const auto openMenus = [&] {
    state->setFlag(Flag::showAccountMenu, true);
    state->setFlag(Flag::showNotifications, true);
  };

  // A project never opens, nor closes, in the script mode; other modes carry over.
  state->setMode(AuthoringMode::script);
  state->setSelectedProject(a);
  EXPECT_EQ(state->mode(), AuthoringMode::table);
  state->setMode(AuthoringMode::callsheet);
  // The shot belongs to `a`, so opening `b` has to clear it although the mode stays.
  state->setSelectedShot(shot);
  openMenus();
  state->setSelectedProject(b);
  EXPECT_EQ(state->mode(), AuthoringMode::callsheet);
  EXPECT_EQ(state->selectedShot(), nullptr);
  EXPECT_FALSE(state->flag(Flag::showAccountMenu));
  EXPECT_FALSE(state->flag(Flag::showNotifications));
  state->setMode(AuthoringMode::script);
  // Closing the project counts as a selection change too, so the script mode gives way to the
  // table here as well.
  state->setSelectedProject(nullptr);
  EXPECT_EQ(state->mode(), AuthoringMode::table);

  // The board clears the shot; other modes keep it; every mode change closes the popovers.
  state->setSelectedProject(a);
  state->setSelectedShot(shot);
  openMenus();
  state->setMode(AuthoringMode::schedule);
  EXPECT_EQ(state->selectedShot(), shot);
  EXPECT_FALSE(state->flag(Flag::showAccountMenu));
  state->setMode(AuthoringMode::board);
  EXPECT_EQ(state->selectedShot(), nullptr);

  openMenus();
  state->setSidebarVisible(false);
  EXPECT_FALSE(state->flag(Flag::showAccountMenu));
  EXPECT_FALSE(state->flag(Flag::showNotifications));
  // A hidden sidebar stays hidden in the next window (after a restart); shown again, it stays shown.
  EXPECT_FALSE(makeState()->sidebarVisible());
  state->setSidebarVisible(true);
  EXPECT_TRUE(makeState()->sidebarVisible());
}

TEST_F(RootStateTest, TheInspectorFollowsTheSelectedShot) {
  // Declared before the state so that it is in place when the state is built and is destroyed
  // after it.
  ManualTimers timers;
  auto state = makeState();
  Project *open = localProject(context(), QStringLiteral("项目"), std::nullopt);
  Shot *shot = shotIn(open);
  state->setSelectedProject(open);
  state->setSelectedShot(shot);
  EXPECT_EQ(state->displayShot(), shot);
  EXPECT_FALSE(state->inspectorShown());  // in on the next turn
  QCoreApplication::processEvents();
  EXPECT_TRUE(state->inspectorShown());

  state->setSelectedShot(nullptr);
  EXPECT_FALSE(state->inspectorShown());
  EXPECT_EQ(state->displayShot(), shot);  // it slides out showing its last shot
  timers.advance(250);
  state->setSelectedShot(shot);  // chosen again before the display was emptied
  // 650 ms have now passed since the shot was deselected, beyond the 500 ms after which the
  // display empties. Choosing the shot again at 250 ms must have called that emptying off.
  timers.advance(400);
  EXPECT_EQ(state->displayShot(), shot);
  state->setSelectedShot(nullptr);
  // The count starts afresh with this deselection: at 499 ms the shot is still displayed, and the
  // one further millisecond empties it.
  timers.advance(499);
  EXPECT_EQ(state->displayShot(), shot);
  timers.advance(1);
  EXPECT_EQ(state->displayShot(), nullptr);
}

}  // namespace
