// The scene plan between two machines of one account against the stand-in, and shoot days moved
// by the day schedule reaching the other machine.
#include "../sync/SyncTestSupport.h"
#include "TestEnv.h"

#include "backend/BackendError.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/ShootingScheduleGroup.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScenePlanSync.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// Exercises ScenePlanSync and the day schedule's drops with one or two machines of the same user,
// each plan machine with its own Preferences as local cache. A project is pushed first, because
// plans are keyed by its remoteID(). Then a value or an order is set, the sends are awaited, and
// the outcome is read from the server by SQL, from the caches or from a pull on the other machine.
// hasPendingSends() and flushed() take the project id alone, whichever machine sent. Offline
// phases come from a wrapped transport, overlapping calls from an ExchangeGate that holds an
// answer.
const QString kNoScene = ShootingScheduleGroup::noSceneGroupKey();

// ScenePlanSync keeps the local plan in prefs and sends through m->client, so calls for one
// machine must take both from the same PlanMachine.
struct PlanMachine {
  std::unique_ptr<Machine> m;
  std::unique_ptr<Preferences> prefs;
};

// name becomes the file name, so each machine needs its own. Two with the same name would share a
// cache, and a missing pull would go unnoticed.
PlanMachine withPrefs(std::unique_ptr<Machine> m, const char *name) {
  return {std::move(m), std::make_unique<Preferences>(TestEnv::tempDir() + QLatin1Char('/') + QString::fromLatin1(name) +
                                                       QStringLiteral(".json"))};
}

// "key:minutes:order" rows of the project on the server, by key.
QString serverPlan(const QUuid &project) {
  // NULL minutes or order become "-", because concatenating NULL would make the whole row NULL and
  // string_agg would skip it. Sorting by key gives one fixed text to compare, such as
  // "A:90:1;B:-:0".
  return sql(QStringLiteral("SELECT string_agg(scene_key || ':' || coalesce(est_minutes::text, '-') || ':' || "
                            "coalesce(sort_order::text, '-'), ';' ORDER BY scene_key) FROM project_scene_plans "
                            "WHERE project_id = '%1'")
                 .arg(lower(project)));
}

Project *serverProject(Machine &m) {
  Project *p = addProject(m.context(), QStringLiteral("排期同步"));
  run(ProjectSync::saveAndPush(p, *m.client));
  // A failed push shows up here rather than as a puzzling plan result later.
  EXPECT_FALSE(p->needsSync());
  return p;
}

// The procedure `path` ends with cannot be reached while `*unreachable`.
QCoro::Task<BackendResponse> unreachableCall(BackendTransport live, std::shared_ptr<bool> unreachable, QString path,
                                             BackendRequest request) {
  // The flag is shared with the test and read on each call, so the connection can come back
  // without another setTransport(). Other paths go on to live, which keeps pulls working while
  // sends fail.
  if (*unreachable && request.url.path().endsWith(path))
    throw BackendError::fromNetwork(QNetworkReply::ConnectionRefusedError, QStringLiteral("offline"));
  // request was taken by value into the coroutine's own frame, so it stays valid after the calling
  // lambda has returned.
  QCoro::Task<BackendResponse> exchange = live(std::move(request));
  BackendResponse response = co_await std::move(exchange);
  co_return response;
}

TEST(ScenePlanOffline, AnUnsentChangeSurvivesAPullAndIsSentAgain) {
  PlanMachine a = withPrefs(newUser("plan"), "offline1");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  // Sent while the connection works, so the server holds 30 as the older value for the later pull.
  ScenePlanSync::setSceneMinutes(30, QStringLiteral("客厅"), id, *a.prefs, *a.m->client);
  run(ScenePlanSync::flushed(id));
  EXPECT_TRUE(ScenePlanSync::unsentSlots(id, *a.prefs).isEmpty());

  auto unreachable = std::make_shared<bool>(true);
  // Copied before setTransport() replaces it, so that the wrapper forwards to the real transport
  // and not to itself.
  const BackendTransport live = a.m->client->transport();
  a.m->client->setTransport([live, unreachable](BackendRequest request) {
    return unreachableCall(live, unreachable, QStringLiteral("/rpc/set_scene_minutes"), std::move(request));
  });
  ScenePlanSync::setSceneMinutes(50, QStringLiteral("客厅"), id, *a.prefs, *a.m->client);
  // flushed() ends even though the send failed; the change is then listed as unsent under its
  // scene key.
  run(ScenePlanSync::flushed(id));
  EXPECT_EQ(ScenePlanSync::unsentSlots(id, *a.prefs), QStringList{QStringLiteral("客厅")});
  // The backend still answers 30; the value set here stays.
  const auto plan = await(ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->minutes.value(QStringLiteral("客厅")), 50);
  EXPECT_EQ(ScenePlanSync::cachedMinutes(id, *a.prefs).value(QStringLiteral("客厅")), 50);

  *unreachable = false;
  run(ScenePlanSync::pushUnsent(id, *a.prefs, *a.m->client));
  EXPECT_TRUE(ScenePlanSync::unsentSlots(id, *a.prefs).isEmpty());
  // 50 has arrived, and "-" shows that no scene order was ever sent.
  EXPECT_EQ(serverPlan(id), QStringLiteral("客厅:50:-"));
}

TEST(ScenePlanTwoClients, QuickChangesEndWithTheNewerValueEverywhere) {
  PlanMachine a = withPrefs(newUser("plan"), "a1");
  PlanMachine b = withPrefs(secondDevice(*a.m), "b1");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();

  // The first answer is held, so the newer value is queued behind the older one.
  {
    // Holds the exchange once the backend has answered but before the client knows, so the send of
    // 30 still counts as under way when 45 is set.
    ExchangeGate gate(*a.m, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/set_scene_minutes")));
    ScenePlanSync::setSceneMinutes(30, QStringLiteral("客厅"), id, *a.prefs, *a.m->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    ScenePlanSync::setSceneMinutes(45, QStringLiteral("客厅"), id, *a.prefs, *a.m->client);
    // Another scene's change must neither replace the waiting 45 nor get lost behind it.
    ScenePlanSync::setSceneMinutes(20, kNoScene, id, *a.prefs, *a.m->client);
    gate.release();
    // Waits inside the block, so the gate outlives the sends it may hold.
    ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));
  }
  // kNoScene is stored on the server as __qv_no_scene__, and the pulls below bring it back as
  // kNoScene.
  EXPECT_EQ(serverPlan(id), QStringLiteral("__qv_no_scene__:20:-;客厅:45:-"));

  const auto pulledA = run(ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client));
  const auto pulledB = run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client));
  ASSERT_TRUE(pulledA && pulledB);
  for (const auto *plan : {&*pulledA, &*pulledB}) {
    EXPECT_EQ(plan->minutes.value(QStringLiteral("客厅")), 45);
    EXPECT_EQ(plan->minutes.value(kNoScene), 20);
  }
  // B set nothing itself: pullPlan() has written the answer to its cache.
  EXPECT_EQ(ScenePlanSync::cachedMinutes(id, *b.prefs).value(QStringLiteral("客厅")), 45);
}

TEST(ScenePlanTwoClients, SecondClientSeesReorders) {
  PlanMachine a = withPrefs(newUser("plan"), "a2");
  PlanMachine b = withPrefs(secondDevice(*a.m), "b2");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  const QStringList first{QStringLiteral("10"), QStringLiteral("3A"), kNoScene};
  // This form of queueSceneOrder() gets no preferences, so the local order is saved separately.
  ShootingScheduleGroup::saveSceneOrder(first, id, *a.prefs);
  ScenePlanSync::queueSceneOrder(first, id, *a.m->client);
  ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));
  auto plan = run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->order, first);
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *b.prefs), first);

  const QStringList second{QStringLiteral("3A"), kNoScene, QStringLiteral("10")};
  // B sends without saving locally, so the new order can reach A just through the server.
  ScenePlanSync::queueSceneOrder(second, id, *b.m->client);
  ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));
  plan = run(ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->order, second);
}

// Both machines read the order 一..五. A moves 五 to the front; B, from its earlier read, then moves
// 一 behind 三 while a new scene 六 comes last: both moves and the new scene are kept, on the
// server and on both machines, and nobody is told. Then both move 四 from one read, to different
// places: A's place stands and B, the later, is told.
TEST(ScenePlanTwoClients, ReordersOfTwoMachinesFromOneReadAreMerged) {
  PlanMachine a = withPrefs(newUser("plan"), "a5");
  PlanMachine b = withPrefs(secondDevice(*a.m), "b5");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  const auto keys = [](const char *text) { return QString::fromUtf8(text).split(QLatin1Char(',')); };
  // The order is saved, then queued with the preferences, which also hold the base it is merged
  // from. The ASSERT leaves this lambda alone: after a timeout the test has failed, but its later
  // steps still run.
  const auto reorder = [&](PlanMachine &m, const QStringList &order) {
    ShootingScheduleGroup::saveSceneOrder(order, id, *m.prefs);
    ScenePlanSync::queueSceneOrder(order, id, *m.prefs, *m.m->client);
    ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));
  };
  // Rows without a sort_order, such as scenes with minutes alone, are left out.
  const auto onServer = [&] {
    return sql(QStringLiteral("SELECT string_agg(scene_key, ',' ORDER BY sort_order) FROM project_scene_plans "
                              "WHERE project_id = '%1' AND sort_order IS NOT NULL")
                   .arg(lower(id)));
  };
  const auto readBoth = [&] {
    ASSERT_TRUE(run(ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client)));
    ASSERT_TRUE(run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client)));
  };
  // Set up before the first reorder. told() counts from here on, not since the previous step.
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  const auto told = [&] {
    return std::count_if(bus.cbegin(), bus.cend(), [](const QList<QVariant> &post) {
      return post.at(0).toString() == QLatin1String(ScenePlanSync::kSceneOrderLost);
    });
  };

  reorder(a, keys("一,二,三,四,五"));
  readBoth();
  reorder(a, keys("五,一,二,三,四"));
  // Against the base 一,二,三,四,五 this moves 一 behind 三 and adds 六. Applied to A's 五,一,二,三,四 it gives
  // 五,二,三,一,四,六.
  reorder(b, keys("二,三,一,四,五,六"));
  EXPECT_EQ(onServer(), QStringLiteral("五,二,三,一,四,六"));
  // B has the merged order right after its send, without a pull; A gets it through the readBoth()
  // below.
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *b.prefs), keys("五,二,三,一,四,六"));
  EXPECT_EQ(told(), 0);
  // Brings both machines to the same base again, which the conflict below depends on.
  readBoth();
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *a.prefs), keys("五,二,三,一,四,六"));

  reorder(a, keys("四,五,二,三,一,六"));
  // From 五,二,三,一,四,六 A has put 四 in front and B puts it between 二 and 三. B's send comes second, so
  // its place is given up and the one notice is posted.
  reorder(b, keys("五,二,四,三,一,六"));
  EXPECT_EQ(onServer(), QStringLiteral("四,五,二,三,一,六"));
  EXPECT_EQ(told(), 1);
  readBoth();
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *b.prefs), keys("四,五,二,三,一,六"));
}

// B reorders while the backend cannot take it, A's reorder lands meanwhile and B pulls it: B's order
// stays, and when it is sent it still goes with the order B made it from, so A's move is kept.
TEST(ScenePlanTwoClients, AnUnsentReorderKeepsItsBaseThroughAPull) {
  PlanMachine a = withPrefs(newUser("plan"), "a6");
  PlanMachine b = withPrefs(secondDevice(*a.m), "b6");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  const auto keys = [](const char *text) { return QString::fromUtf8(text).split(QLatin1Char(',')); };
  const auto reorder = [&](PlanMachine &m, const QStringList &order) {
    ShootingScheduleGroup::saveSceneOrder(order, id, *m.prefs);
    ScenePlanSync::queueSceneOrder(order, id, *m.prefs, *m.m->client);
    // Waits for the attempt to end, not for success, since B's send is going to be refused.
    run(ScenePlanSync::flushed(id));
  };
  reorder(a, keys("一,二,三,四,五"));
  // Gives B the base 一,二,三,四,五 that its own reorder starts from.
  ASSERT_TRUE(run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client)));

  auto unreachable = std::make_shared<bool>(true);
  const BackendTransport live = b.m->client->transport();
  b.m->client->setTransport([live, unreachable](BackendRequest request) {
    return unreachableCall(live, unreachable, QStringLiteral("/rpc/set_scene_order"), std::move(request));
  });
  reorder(b, keys("二,三,一,四,五"));
  // The scene order has a slot of its own, a null QString, beside the slots named by scene key.
  EXPECT_EQ(ScenePlanSync::unsentSlots(id, *b.prefs), QStringList{QString()});
  reorder(a, keys("五,一,二,三,四"));
  run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client));
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *b.prefs), keys("二,三,一,四,五"));
  // With A's 五,一,二,三,四 as the base, B's 二,三,一,四,五 would read as moving 五 back to the end and would
  // undo A's move.
  EXPECT_EQ(ScenePlanSync::sceneOrderBase(id, *b.prefs), std::optional(keys("一,二,三,四,五")));

  *unreachable = false;
  run(ScenePlanSync::pushUnsent(id, *b.prefs, *b.m->client));
  EXPECT_TRUE(ScenePlanSync::unsentSlots(id, *b.prefs).isEmpty());
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(scene_key, ',' ORDER BY sort_order) FROM project_scene_plans "
                               "WHERE project_id = '%1' AND sort_order IS NOT NULL")
                    .arg(lower(id))),
            QStringLiteral("五,二,三,一,四"));
  // Once sent, the merged order replaces the one B had made.
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, *b.prefs), keys("五,二,三,一,四"));
}

TEST(ScenePlanTwoClients, FirstPullWithoutRowsSendsTheLocalPlan) {
  PlanMachine a = withPrefs(newUser("plan"), "a3");
  PlanMachine b = withPrefs(secondDevice(*a.m), "b3");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  // Planned offline: in the caches only, never sent.
  ShootingScheduleGroup::saveSceneOrder({QStringLiteral("B"), QStringLiteral("A")}, id, *a.prefs);
  ScenePlanSync::cacheMinutes({{QStringLiteral("A"), 90}}, id, *a.prefs);
  // Returns no plan, since the server had no rows to give; the call sends the cached order and
  // minutes instead.
  EXPECT_FALSE(run(ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client)));
  // sort_order counts from 0, so B is first and A second; the text itself is sorted by key.
  EXPECT_EQ(serverPlan(id), QStringLiteral("A:90:1;B:-:0"));
  EXPECT_EQ(ScenePlanSync::cachedMinutes(id, *a.prefs).value(QStringLiteral("A")), 90);
  const auto plan = run(ScenePlanSync::pullPlan(id, *b.prefs, *b.m->client));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->order, (QStringList{"B", "A"}));
  EXPECT_EQ(plan->minutes.value(QStringLiteral("A")), 90);
}

TEST(ScenePlanTwoClients, AnswersOvertakenOrForAnotherAccountAreDropped) {
  PlanMachine a = withPrefs(newUser("plan"), "a4");
  Project *p = serverProject(*a.m);
  const QUuid id = p->remoteID();
  ScenePlanSync::setSceneMinutes(30, QStringLiteral("A"), id, *a.prefs, *a.m->client);
  ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));

  // A local change while the pull's answer is on its way: the answer would undo it.
  {
    ExchangeGate gate(*a.m, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/project_scene_plans")));
    // The outer optional says whether the pull has ended, the inner one is its answer. A dropped
    // answer is a filled outer around an empty inner.
    std::optional<std::optional<ScenePlanSync::Plan>> result;
    auto pull = [&]() -> QCoro::Task<> {
      QCoro::Task<std::optional<ScenePlanSync::Plan>> t = ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client);
      result = co_await t;
    };
    // The coroutine reaches result through the lambda's references, so pull, result and task have
    // to stay in scope until the wait below is over.
    auto task = pull();
    ASSERT_TRUE(gate.waitUntilHolding());
    // Goes out on another path than the one the gate holds, so it overtakes the pull, whose answer
    // was made before it.
    ScenePlanSync::setSceneMinutes(60, QStringLiteral("A"), id, *a.prefs, *a.m->client);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    // Applying the held answer would put 30 back. No plan is returned, and 60 stays in the cache
    // and reaches the server.
    EXPECT_FALSE(*result);
    ASSERT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(id); }));
    EXPECT_EQ(ScenePlanSync::cachedMinutes(id, *a.prefs).value(QStringLiteral("A")), 60);
    EXPECT_EQ(serverPlan(id), QStringLiteral("A:60:-"));
  }
  // Signed out while the answer travels.
  {
    ExchangeGate gate(*a.m, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/project_scene_plans")));
    std::optional<std::optional<ScenePlanSync::Plan>> result;
    auto pull = [&]() -> QCoro::Task<> {
      QCoro::Task<std::optional<ScenePlanSync::Plan>> t = ScenePlanSync::pullPlan(id, *a.prefs, *a.m->client);
      result = co_await t;
    };
    auto task = pull();
    ASSERT_TRUE(gate.waitUntilHolding());
    // A mark that differs from the server's 60: had the late answer been applied, the cache would
    // read 60 again.
    ScenePlanSync::cacheMinutes({{QStringLiteral("A"), 5}}, id, *a.prefs);
    // The pull began under an account that is no longer signed in when its answer is released.
    run(a.m->client->signOut());
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(ScenePlanSync::cachedMinutes(id, *a.prefs).value(QStringLiteral("A")), 5);
  }
}

TEST(DayScheduleTwoClients, ADragBetweenDaysAndBackReachesTheOtherMachine) {
  auto a = newUser("days");
  auto b = secondDevice(*a);
  Project *p = serverProject(*a);
  Shot *s1 = addShot(a->context(), p, 1, QStringLiteral("一"), false);
  s1->setShootingScene(QStringLiteral("客厅"));
  Shot *s2 = addShot(a->context(), p, 2, QStringLiteral("二"), false);
  s2->setShootingScene(QStringLiteral("3A"));
  // The context takes ownership; d1 is a plain pointer to the stored day.
  auto *d1 = a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
  d1->setProject(p);
  d1->setSceneNames({QStringLiteral("客厅"), QStringLiteral("3A")});
  auto *d2 = a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc().addDays(1), 2));
  d2->setProject(p);
  a->context().save();

  DayScheduleView::Inputs in;
  in.project = p;
  in.context = &a->context();
  in.canEdit = true;
  in.client = a->client.get();
  // Never shown: performDrop() is given its target directly, so no frames or pointer positions are
  // needed.
  DayScheduleView view(in);
  DayScheduleView::RowDrag drag;
  drag.key = QStringLiteral("客厅");
  drag.from = d1->id();
  view.performDrop(drag, {DayScheduleView::TargetKind::day, d2->id(), 0});
  EXPECT_EQ(d1->sceneNames(), QStringList{QStringLiteral("3A")});
  EXPECT_EQ(d2->sceneNames(), QStringList{QStringLiteral("客厅")});
  // No ManualTimers here, so this waits in real time for the view to save and send. Both flags
  // must clear, or the pull below could find 客厅 on both days or on neither.
  ASSERT_TRUE(waitUntil([&] { return !d1->needsSync() && !d2->needsSync(); }));

  Project *pb = mirror(*b, p);
  run(ShootDaySync::pull(pb, b->context(), *b->client));
  // The other machine has ShootDay objects of its own, found by the id both share; the checks
  // below dereference the result.
  ASSERT_TRUE(dayByID(pb, d2->id()));
  EXPECT_EQ(dayByID(pb, d2->id())->sceneNames(), QStringList{QStringLiteral("客厅")});
  EXPECT_EQ(dayByID(pb, d1->id())->sceneNames(), QStringList{QStringLiteral("3A")});

  // And back, before 3A.
  drag.from = d2->id();
  // The key is unchanged and just the origin day differs. Index 0 puts 客厅 before 3A, where
  // appending would give 3A, 客厅.
  view.performDrop(drag, {DayScheduleView::TargetKind::day, d1->id(), 0});
  EXPECT_EQ(d1->sceneNames(), (QStringList{QStringLiteral("客厅"), QStringLiteral("3A")}));
  EXPECT_TRUE(d2->sceneNames().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return !d1->needsSync() && !d2->needsSync(); }));
  run(ShootDaySync::pull(pb, b->context(), *b->client));
  EXPECT_EQ(dayByID(pb, d1->id())->sceneNames(), (QStringList{QStringLiteral("客厅"), QStringLiteral("3A")}));
  EXPECT_TRUE(dayByID(pb, d2->id())->sceneNames().isEmpty());
}

}  // namespace
