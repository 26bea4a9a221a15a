#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QNetworkInformation>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(SyncStatus, EndOperationCountsDownAndNotifiesOnlyOnChange) {
  ManualClock clock;
  SyncStatus status(clock);
  QSignalSpy active(&status, &SyncStatus::activeOperationsChanged);
  QSignalSpy success(&status, &SyncStatus::lastSuccessAtChanged);

  status.endOperation(false);  // at 0: stays 0, silent
  EXPECT_EQ(status.activeOperations(), 0);
  EXPECT_EQ(active.count(), 0);

  status.beginOperation();
  status.beginOperation();
  EXPECT_EQ(active.count(), 2);
  status.endOperation(false);
  EXPECT_EQ(status.activeOperations(), 1);
  EXPECT_FALSE(status.lastSuccessAt().has_value());
  EXPECT_EQ(success.count(), 0);
  status.endOperation(true);
  EXPECT_EQ(status.activeOperations(), 0);
  EXPECT_EQ(status.lastSuccessAt(), clock.now());
  EXPECT_EQ(success.count(), 1);

  status.setActiveOperations(-3);
  status.endOperation(false);  // below 0 is repaired to 0
  EXPECT_EQ(status.activeOperations(), 0);
}

TEST(SyncStatus, SameErrorTextNotifiesOnceButTimeIsStored) {
  ManualClock clock;
  SyncStatus status(clock);
  QSignalSpy text(&status, &SyncStatus::lastErrorChanged);
  QSignalSpy at(&status, &SyncStatus::lastErrorAtChanged);
  status.recordFailure(QStringLiteral("同步失败"));
  clock.advance(1000);
  status.recordFailure(QStringLiteral("同步失败"));
  EXPECT_EQ(text.count(), 1);
  EXPECT_EQ(at.count(), 2);
  EXPECT_EQ(status.lastErrorAt(), clock.now());
}

TEST(SyncStatus, UnresolvedErrorIsNewerThanLastSuccess) {
  ManualClock clock;
  SyncStatus status(clock);
  status.setLastError(QStringLiteral("x"));
  EXPECT_FALSE(status.hasUnresolvedError());  // no time
  status.setLastErrorAt(clock.now());
  EXPECT_TRUE(status.hasUnresolvedError());  // no success yet
  status.setLastSuccessAt(clock.now());
  EXPECT_FALSE(status.hasUnresolvedError());  // equal times
  clock.advance(1);
  status.setLastErrorAt(clock.now());
  EXPECT_TRUE(status.hasUnresolvedError());
  clock.advance(1);
  status.recordSuccess();
  EXPECT_FALSE(status.hasUnresolvedError());
  EXPECT_TRUE(status.lastError().has_value());  // hidden, not cleared
}

struct PathCase {
  const char *name;
  std::vector<bool> updates;
  int recovery;
  bool connected;
};

class Reachability : public ::testing::TestWithParam<PathCase> {};

TEST_P(Reachability, CountsRecoveries) {
  SyncConnectivity connectivity(false);
  QSignalSpy recovery(&connectivity, &SyncConnectivity::recoveryChanged);
  for (bool satisfied : GetParam().updates) connectivity.pathUpdated(satisfied);
  EXPECT_EQ(connectivity.recovery(), GetParam().recovery);
  EXPECT_EQ(recovery.count(), GetParam().recovery);
  EXPECT_EQ(connectivity.isConnected(), GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reachability,
                         ::testing::Values(PathCase{"upDownUp", {true, false, true}, 1, true},
                                           PathCase{"offlineTwiceThenUp", {false, false, true}, 1, true},
                                           PathCase{"twoSatisfiedInARow", {false, true, true}, 1, true},
                                           PathCase{"firstUsablePathIsNoRecovery", {true}, 0, true},
                                           PathCase{"twoOutages", {false, true, false, true}, 2, true},
                                           PathCase{"endsOffline", {true, false}, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The network and the backend's answers together: connected only with both, and the backend's
// return after an outage is a recovery like the network's.
struct ServerCase {
  const char *name;
  std::vector<std::pair<char, bool>> steps;  // 'p' = path update, 's' = server reachable
  int recovery;
  bool connected;
};

class ServerReachability : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerReachability, ConnectedNeedsTheNetworkAndTheBackend) {
  SyncConnectivity connectivity(false);
  for (const auto &[input, value] : GetParam().steps) {
    if (input == 'p') connectivity.pathUpdated(value);
    else connectivity.setServerReachable(value);
  }
  EXPECT_EQ(connectivity.recovery(), GetParam().recovery);
  EXPECT_EQ(connectivity.isConnected(), GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerReachability,
    ::testing::Values(ServerCase{"backendGoneIsOffline", {{'s', false}}, 0, false},
                      ServerCase{"backendBackIsARecovery", {{'s', false}, {'s', true}}, 1, true},
                      ServerCase{"networkBackButBackendStillGone", {{'p', false}, {'s', false}, {'p', true}}, 0, false},
                      ServerCase{"bothBackRecoversOnce", {{'p', false}, {'s', false}, {'p', true}, {'s', true}}, 1, true},
                      ServerCase{"repeatedFailuresOneOutage", {{'s', false}, {'s', false}, {'s', true}, {'s', true}}, 1, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Reachability, UpdatesFromAnotherThreadArriveInOrderOnTheMainThread) {
  SyncConnectivity connectivity(false);
  QSignalSpy connected(&connectivity, &SyncConnectivity::isConnectedChanged);
  std::thread worker([&] {
    connectivity.pathUpdated(false);
    connectivity.pathUpdated(true);
  });
  worker.join();
  EXPECT_TRUE(connectivity.isConnected());  // not applied yet
  QTRY_COMPARE(connected.count(), 2);
  EXPECT_EQ(connectivity.recovery(), 1);
  EXPECT_TRUE(connectivity.isConnected());
}

TEST(Reachability, StartsConnected) {
  SyncConnectivity unmonitored(false);
  EXPECT_TRUE(unmonitored.isConnected());
  EXPECT_EQ(unmonitored.recovery(), 0);
  // The shared instance counts as connected unless a reachability backend says the network is gone.
  SyncConnectivity &shared = SyncConnectivity::shared();
  shared.startMonitor();
  const QNetworkInformation *info = QNetworkInformation::instance();
  const bool reportsDisconnected = info && info->supports(QNetworkInformation::Feature::Reachability) &&
                                   info->reachability() == QNetworkInformation::Reachability::Disconnected;
  EXPECT_EQ(shared.isConnected(), !reportsDisconnected);
  EXPECT_EQ(shared.recovery(), 0);
}

}  // namespace
