#include "backend/SyncStatusController.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "platform/ManualTimers.h"

#include "LanguageGuard.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using State = SyncStatusState;
using Kind = SyncStatusState::Kind;

struct StateCase {
  const char *name;
  State::Inputs in;
  State expected;
};

class IndicatorState : public ::testing::TestWithParam<StateCase> {};

TEST_P(IndicatorState, FirstMatchingRuleWins) { EXPECT_EQ(State::compute(GetParam().in), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorState,
    ::testing::Values(
        StateCase{"demoAlwaysSynced", {true, 5, false, true, 3, true, true}, {Kind::synced, 0}},
        StateCase{"offlineWinsOverFailure", {false, 2, false, true, 1, true, true}, {Kind::offline, 2}},
        StateCase{"offlineWithoutChanges", {false, 0, false, false, 0, false, false}, {Kind::offline, 0}},
        StateCase{"failedWinsOverSyncingAndPending", {false, 3, true, true, 1, true, true}, {Kind::failed, 0}},
        StateCase{"syncingAfterDelay", {false, 3, true, false, 1, true, true}, {Kind::syncing, 0}},
        StateCase{"runningButNotYetShown", {false, 3, true, false, 1, false, true}, {Kind::synced, 0}},
        StateCase{"pendingAfterDelay", {false, 3, true, false, 0, false, true}, {Kind::pending, 3}},
        StateCase{"freshChangesStillSynced", {false, 3, true, false, 0, false, false}, {Kind::synced, 0}},
        StateCase{"nothingOutstanding", {false, 0, true, false, 0, true, true}, {Kind::synced, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IndicatorTexts, FollowTheState) {
  EXPECT_EQ(State({Kind::offline, 0}).helpText(), QStringLiteral("离线：改动会在联网后自动同步"));
  EXPECT_EQ(State({Kind::offline, 0}).detailText({}), QStringLiteral("现在没有网络。改动会先保存在本机，联网后自动同步。"));
  EXPECT_EQ(State({Kind::offline, 2}).helpText(), QStringLiteral("离线：2 处改动会在联网后自动同步"));
  EXPECT_EQ(State({Kind::pending, 4}).shortLabel(), QStringLiteral("4 处未同步"));
  EXPECT_FALSE(State({Kind::synced, 0}).shortLabel().has_value());
  EXPECT_EQ(State({Kind::synced, 0}).popoverTitle(), QStringLiteral("已同步到云端"));
  EXPECT_EQ(State({Kind::synced, 0}).iconName(), QStringLiteral("checkmark.icloud"));
  EXPECT_EQ(State({Kind::synced, 0}).iconPointSize(), 14);
  EXPECT_EQ(State({Kind::failed, 0}).tint(), State::Tint::danger);
  EXPECT_EQ(State({Kind::failed, 0}).detailText(QStringLiteral("✗ 镜头同步失败：超时")), QStringLiteral("镜头同步失败：超时"));
  EXPECT_EQ(State({Kind::failed, 0}).detailText(QStringLiteral("镜头同步失败")), QStringLiteral("镜头同步失败"));
  EXPECT_EQ(State({Kind::failed, 0}).detailText(std::nullopt), QStringLiteral("有改动没能传到云端，可以立即同步重试。"));
}

TEST(IndicatorTexts, RelativeSyncTime) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  EXPECT_EQ(relativeSyncTimeText(now.addSecs(-30), now), QStringLiteral("刚刚"));
  EXPECT_EQ(relativeSyncTimeText(now.addSecs(600), now), QStringLiteral("刚刚"));
  // Past a minute: the language's own phrase, in full units and with its number.
  struct Case {
    AppLanguage language;
    qint64 agoSeconds;
    const char *text;
  };
  for (const Case &c : {Case{AppLanguage::simplified, 300, "5分钟前"}, Case{AppLanguage::simplified, 2 * 3600, "2小时前"},
                        Case{AppLanguage::simplified, 3 * 86400, "3天前"}, Case{AppLanguage::simplified, 86400, "1天前"},
                        Case{AppLanguage::english, 300, "5 minutes ago"}, Case{AppLanguage::english, 60, "1 minute ago"},
                        Case{AppLanguage::english, 86400, "1 day ago"}}) {
    LanguageGuard language(c.language);
    EXPECT_EQ(relativeSyncTimeText(now.addSecs(-c.agoSeconds), now), QString::fromUtf8(c.text)) << c.agoSeconds;
  }
}

class IndicatorController : public ::testing::Test {
protected:
  ManualClock clock;
  ManualTimers timers{&clock};
  SyncStatus status{clock};
  SyncConnectivity connectivity{false};
  qint64 count = 0;
  SyncStatusController controller{status, connectivity, [this] { return count; }, false};
};

TEST_F(IndicatorController, PendingShowsOnlyAfterThreeSeconds) {
  controller.setOnScreen(true);
  count = 2;
  controller.pendingChangesChanged();
  timers.advance(2999);
  EXPECT_EQ(controller.state().kind, Kind::synced);
  timers.advance(1);
  EXPECT_EQ(controller.state(), (State{Kind::pending, 2}));
  count = 0;  // pushed: the pending state goes at once
  controller.pendingChangesChanged();
  EXPECT_EQ(controller.state().kind, Kind::synced);
}

TEST_F(IndicatorController, SyncingShowsOnlyForLongOperations) {
  controller.setOnScreen(true);
  status.beginOperation();
  timers.advance(799);
  status.endOperation(true);  // ended within 0.8 s: never syncing
  timers.advance(5000);
  EXPECT_FALSE(controller.showSyncing());

  status.beginOperation();
  timers.advance(799);
  EXPECT_EQ(controller.state().kind, Kind::synced);
  timers.advance(1);
  EXPECT_EQ(controller.state().kind, Kind::syncing);
  status.endOperation(true);
  EXPECT_EQ(controller.state().kind, Kind::synced);
}

TEST_F(IndicatorController, OffScreenCancelsTheDelays) {
  controller.setOnScreen(true);
  count = 1;
  controller.pendingChangesChanged();
  controller.setOnScreen(false);
  EXPECT_FALSE(timers.pending());
  timers.advance(5000);
  EXPECT_FALSE(controller.showPending());
}

TEST_F(IndicatorController, SyncNowClearsTheErrorAndAsksForARefresh) {
  status.recordFailure(QStringLiteral("✗ 同步失败"));
  ASSERT_EQ(controller.state().kind, Kind::failed);
  controller.setShowDetail(true);
  QVariant object;
  int posts = 0;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvRefresh"), &receiver, [&](const QVariant &o, const QVariantMap &) {
    object = o;
    ++posts;
  });
  controller.syncNow();
  EXPECT_FALSE(status.lastError().has_value());
  EXPECT_FALSE(status.lastErrorAt().has_value());
  EXPECT_FALSE(controller.showDetail());
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(object.toString(), QStringLiteral("user"));
  EXPECT_EQ(controller.state().kind, Kind::synced);
}

TEST_F(IndicatorController, LastSyncLineAndSyncAction) {
  EXPECT_FALSE(controller.lastSyncLine().has_value());
  status.recordSuccess();
  EXPECT_EQ(controller.lastSyncLine(clock.now().addSecs(30)), QStringLiteral("上次同步：刚刚"));
  EXPECT_TRUE(controller.canSyncNow());
  connectivity.pathUpdated(false);
  EXPECT_FALSE(controller.canSyncNow());
  SyncStatusController demo(status, connectivity, [] { return qint64(9); }, true);
  connectivity.pathUpdated(true);
  EXPECT_FALSE(demo.canSyncNow());
  EXPECT_EQ(demo.state().kind, Kind::synced);
}

}  // namespace
