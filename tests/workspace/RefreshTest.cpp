// The workspace keeps the store in step with the stand-in: at start, when the network returns,
// on a realtime batch, and never with two full refreshes at once.
#include "FullDisk.h"
#include "WorkspaceTestSupport.h"

#include "auth/AuthService.h"
#include "backend/RealtimeClient.h"
#include "backend/SyncConnectivity.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "script/ScriptDocumentSync.h"
#include "sync/ShotSync.h"
#include "collab/NotificationSync.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceRefresh.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;
using ProjectsTestSupport::CallRecorder;
using SyncTestSupport::waitUntil;

namespace {

QString upperUuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// An "upsert_shot" as another machine sends it (a new shot unless `id` names one).
void remoteShot(Machine &machine, const QUuid &project, const QString &content, const QUuid &id = QUuid::createUuid()) {
  QJsonObject params{{QStringLiteral("p_id"), upperUuidText(id)},
                     {QStringLiteral("p_project_id"), upperUuidText(project)},
                     {QStringLiteral("p_order"), 1},
                     {QStringLiteral("p_shot_number"), QStringLiteral("1")},
                     {QStringLiteral("p_size"), QString()},
                     {QStringLiteral("p_movement"), QString()},
                     {QStringLiteral("p_focal_length"), QJsonValue()},
                     {QStringLiteral("p_shooting_time"), QJsonValue()},
                     {QStringLiteral("p_shooting_scene"), QJsonValue()},
                     {QStringLiteral("p_content"), content},
                     {QStringLiteral("p_dialogue"), QJsonValue()},
                     {QStringLiteral("p_duration_sec"), QJsonValue()},
                     {QStringLiteral("p_note"), QJsonValue()},
                     {QStringLiteral("p_take_note"), QJsonValue()},
                     {QStringLiteral("p_ref_image_path"), QJsonValue()},
                     {QStringLiteral("p_ref_image_paths"), QJsonArray()},
                     {QStringLiteral("p_status"), QStringLiteral("pending")},
                     {QStringLiteral("p_tags"), QJsonArray()}};
  await(machine.client->rpc(QStringLiteral("upsert_shot"), params));
}

Project *projectWithID(ModelContext &context, const QUuid &id) { return SyncTestSupport::projectByID(context, id); }

// The database behind the gateway gone: while `down`, every data request is answered 503, as the
// gateway answers when it cannot reach PostgreSQL; sign-in and the health probe still answer.
struct DatabaseOutage {
  struct State {
    bool down = false;
    int refused = 0;
  };
  explicit DatabaseOutage(Machine &machine) {
    BackendTransport live = machine.client->transport();
    std::shared_ptr<State> s = state;
    machine.client->setTransport([live, s](BackendRequest request) { return answer(live, s, std::move(request)); });
  }
  static QCoro::Task<BackendResponse> answer(BackendTransport live, std::shared_ptr<State> state, BackendRequest request) {
    BackendResponse response;
    if (state->down && request.url.path().contains(QLatin1String("/rest/v1/"))) {
      ++state->refused;
      response.status = 503;
      response.body = R"({"code":"08006","message":"connection to the database was lost","details":null,"hint":null})";
    } else {
      QCoro::Task<BackendResponse> exchange = live(std::move(request));
      response = co_await std::move(exchange);
    }
    co_return response;
  }
  std::shared_ptr<State> state = std::make_shared<State>();
};

TEST(WorkspaceRefresh, StartPullsProjectsProfileAndNotifications) {
  auto owner = ProjectsTestSupport::newMember("owner");
  ProjectsTestSupport::setNickname(*owner, QStringLiteral("导演"));
  auto me = sessionFor(ProjectsTestSupport::newMember("start"));
  ProjectsTestSupport::setNickname(*me->machine, QStringLiteral("摄影"));
  // Another device of mine made a project; the owner added me to theirs (an invitation).
  auto myOtherDevice = SyncTestSupport::secondDevice(*me->machine);
  Project *mine = ProjectsTestSupport::serverProject(*myOtherDevice, QStringLiteral("我在别处建的"));
  Project *theirs = ProjectsTestSupport::serverProject(*owner, QStringLiteral("邀请我的"));
  await(owner->client->rpc(QStringLiteral("add_project_member"),
                           QJsonObject{{QStringLiteral("p_project_id"), upperUuidText(theirs->remoteID())},
                                       {QStringLiteral("p_user_id"), me->userText()},
                                       {QStringLiteral("p_display_name"), QStringLiteral("摄影")},
                                       {QStringLiteral("p_role_label"), QStringLiteral("other")},
                                       {QStringLiteral("p_permission"), QStringLiteral("viewer")}}));

  auto root = showRootView(*me, {}, true);
  RootState &state = root->state();
  // The start-up refresh, begun as the view comes, asks for the catch-up (later runs the feed
  // asks for need not).
  EXPECT_EQ(root->refresh().fullRefreshesStarted(), 1);
  EXPECT_TRUE(root->refresh().lastRunWasDeep());
  ASSERT_TRUE(waitUntil([&] { return projectWithID(me->context(), mine->remoteID()) &&
                                     projectWithID(me->context(), theirs->remoteID()); }, 20000));
  ASSERT_TRUE(waitUntil([&] { return !root->refresh().isFullRefreshRunning(); }, 20000));
  EXPECT_FALSE(state.isLoading());
  EXPECT_EQ(state.selectedProject(), nullptr);  // nothing is opened at start
  EXPECT_EQ(state.landing(), Landing::home);
  EXPECT_EQ(state.accountDisplayName(), QStringLiteral("摄影"));
  ASSERT_TRUE(waitUntil([&] { return !state.notifications().isEmpty(); }));
  const NotificationSync::NotificationRow invite = state.notifications().first();
  EXPECT_EQ(invite.kind, QStringLiteral("invite"));
  EXPECT_EQ(invite.project_id, theirs->remoteID());
  ASSERT_TRUE(invite.actor_id.has_value());
  ASSERT_TRUE(waitUntil([&] { return state.notifProfiles().contains(*invite.actor_id); }));
  EXPECT_EQ(state.notifProfiles().value(*invite.actor_id).display_name, QStringLiteral("导演"));
  EXPECT_EQ(state.unreadNotificationCount(), 1);
}

TEST(WorkspaceRefresh, TheNetworkComingBackPushesWithoutPulling) {
  auto me = signedIn("recovery");
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1; }, 20000));
  CallRecorder calls(*me->machine);
  Project *offline = SyncTestSupport::addProject(me->context(), QStringLiteral("离线时建的"));
  ASSERT_TRUE(offline->needsSync());
  me->connectivity->pathUpdated(false);
  me->connectivity->pathUpdated(true);
  ASSERT_TRUE(waitUntil([&] { return !offline->needsSync(); }));
  EXPECT_EQ(calls.count(QStringLiteral("upsert_project")), 1);
  EXPECT_EQ(calls.count(QStringLiteral("my_projects")), 0);
  EXPECT_EQ(SyncTestSupport::sql(QStringLiteral("SELECT name FROM projects WHERE id = '%1'").arg(upperUuidText(offline->remoteID()))),
            QStringLiteral("离线时建的"));
}

TEST(WorkspaceRefresh, ARealtimeBatchCatchesUpTheNamedProjectThenEverything) {
  auto me = signedIn("realtime");
  auto otherDevice = SyncTestSupport::secondDevice(*me->machine);
  Project *shared = ProjectsTestSupport::serverProject(*otherDevice, QStringLiteral("实时项目"));
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return projectWithID(me->context(), shared->remoteID()) && me->realtime->isRunning() &&
                                     !root->refresh().isFullRefreshRunning(); }, 20000));
  Project *local = projectWithID(me->context(), shared->remoteID());
  // A subscription of its own, awaited until joined; then the open project's pull to its last read.
  await(root->refresh().restartRealtime());
  CallRecorder calls(*me->machine);
  bool openPullDone = false;
  calls.afterAnswer = [&](const BackendRequest &request, const BackendResponse &) {
    if (request.url.path().endsWith(QLatin1String("/rpc/project_shoot_days"))) openPullDone = true;
  };
  root->state().setSelectedProject(local);
  ASSERT_TRUE(waitUntil([&] { return openPullDone; }, 15000));
  QCoreApplication::processEvents();
  calls.afterAnswer = nullptr;
  calls.calls.clear();

  QList<QUuid> pulled;
  QObject::connect(&root->refresh(), &WorkspaceRefresh::projectRefreshStarted, root.get(),
                   [&pulled](const QUuid &id) { pulled.append(id); });
  int refreshPosts = 0;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvRefresh"), &receiver, [&](const QVariant &, const QVariantMap &) { ++refreshPosts; });
  remoteShot(*otherDevice, shared->remoteID(), QStringLiteral("别的机器加的镜头"));

  // The shot arrives without anyone asking, then the batch ends in "qvRefresh" and a full refresh.
  ASSERT_TRUE(waitUntil([&] { return local->liveShots().size() == 1; }, 15000));
  EXPECT_EQ(local->liveShots().first()->content(), QStringLiteral("别的机器加的镜头"));
  ASSERT_TRUE(waitUntil([&] { return refreshPosts == 1 && calls.count(QStringLiteral("my_projects")) >= 1; }, 15000));
  EXPECT_TRUE(pulled.contains(shared->remoteID()));
  // The project's own catch-up (what changed since its last read, not its whole listing) came
  // before the full refresh.
  EXPECT_EQ(calls.count(QStringLiteral("project_shots")), 0);
  qsizetype shotsAt = -1, projectsAt = -1;
  for (qsizetype i = 0; i < calls.calls.size(); ++i) {
    if (shotsAt < 0 && calls.calls[i].procedure == QLatin1String("shots")) shotsAt = i;
    if (projectsAt < 0 && calls.calls[i].procedure == QLatin1String("rpc/my_projects")) projectsAt = i;
  }
  EXPECT_GE(shotsAt, 0);
  EXPECT_LT(shotsAt, projectsAt);
}

// Another machine edits a shot of the open project ten times a second: the table follows while
// the edits keep coming, and holds the last one once they stop.
TEST(WorkspaceRefresh, AFloodOfEditsIsFollowedAndItsLastEditArrives) {
  auto me = signedIn("flood");
  auto otherDevice = SyncTestSupport::secondDevice(*me->machine);
  Project *shared = ProjectsTestSupport::serverProject(*otherDevice, QStringLiteral("洪水"));
  const QUuid shotID = QUuid::createUuid();
  remoteShot(*otherDevice, shared->remoteID(), QStringLiteral("起点"), shotID);
  auto root = showRootView(*me, {}, true);
  Project *local = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    local = projectWithID(me->context(), shared->remoteID());
    return local && SyncTestSupport::shotByID(local, shotID) && me->realtime->isRunning() &&
           !root->refresh().isFullRefreshRunning();
  }, 20000));
  await(root->refresh().restartRealtime());
  root->state().setSelectedProject(local);

  const auto contentHere = [&] {
    const Shot *shot = SyncTestSupport::shotByID(local, shotID);
    return shot ? shot->content() : QString();
  };
  constexpr int kEdits = 50;
  QSet<QString> seenWhileFlooding;
  for (int i = 1; i <= kEdits; ++i) {
    remoteShot(*otherDevice, shared->remoteID(), QStringLiteral("第%1版").arg(i), shotID);
    SyncTestSupport::spin(100);
    seenWhileFlooding.insert(contentHere());
  }
  seenWhileFlooding.remove(QStringLiteral("起点"));
  seenWhileFlooding.remove(QString());
  // Edits made while they kept coming reached the table (not only after the flood).
  EXPECT_FALSE(seenWhileFlooding.isEmpty());
  const QString last = QStringLiteral("第%1版").arg(kEdits);
  EXPECT_TRUE(waitUntil([&] { return contentHere() == last; }, 20000)) << contentHere().toStdString();
}

// Edits of several kinds made while the database is away stay waiting, are tried again with
// growing pauses, and reach the server once it is back, with nobody pressing Sync Now.
TEST(WorkspaceRefresh, ChangesMadeWhileTheDatabaseIsAwayAreSentOnceItIsBack) {
  auto me = signedIn("dbdown");
  DatabaseOutage outage(*me->machine);
  auto root = showRootView(*me, {}, true);
  WorkspaceRefresh &refresh = root->refresh();
  ASSERT_TRUE(waitUntil([&] { return refresh.fullRefreshesFinished() == 1 && !refresh.isFullRefreshRunning(); }, 20000));
  ModelContext &context = me->context();
  Project *project = SyncTestSupport::addProject(context, QStringLiteral("停库"));
  Shot *shot = SyncTestSupport::addShot(context, project, 1, QStringLiteral("停库前"), true);
  await(refresh.pushEverythingPending());
  ASSERT_FALSE(project->needsSync());
  ASSERT_FALSE(shot->hasUnsyncedChanges());

  outage.state->down = true;
  shot->setContent(QStringLiteral("停库时改的"));
  await(ShotSync::saveAndPush(shot, &context, *me->machine->client));
  auto *script = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("第一场"), QString(), 0,
                                                               QDateTime::currentDateTimeUtc()));
  script->setProject(project);
  context.save();
  try {
    await(ScriptDocumentSync::save(script, QStringLiteral("第一场"), QStringLiteral("停库时写的"), *me->machine->client));
  } catch (const std::exception &) {
  }
  ASSERT_TRUE(shot->hasUnsyncedChanges());
  ASSERT_TRUE(script->pendingRevision().has_value());
  EXPECT_TRUE(me->connectivity->isConnected());  // the gateway answers: not offline
  // Tried again by itself, each time after a longer pause.
  ASSERT_TRUE(waitUntil([&] { return refresh.retriesStarted() >= 2; }, 30000));
  EXPECT_GT(refresh.retryDelayMs(), WorkspaceRefresh::kRetryFirstMs);
  EXPECT_TRUE(shot->hasUnsyncedChanges());

  outage.state->down = false;
  const auto onServer = [&] {
    return SyncTestSupport::sql(QStringLiteral("SELECT content FROM public.shots WHERE id = '%1'")
                                    .arg(SyncTestSupport::lower(shot->remoteID()))) == QStringLiteral("停库时改的") &&
           SyncTestSupport::sql(QStringLiteral("SELECT content FROM public.project_scripts WHERE id = '%1'")
                                    .arg(SyncTestSupport::lower(script->id()))) == QStringLiteral("停库时写的");
  };
  EXPECT_TRUE(waitUntil(onServer, 60000));
  EXPECT_TRUE(waitUntil([&] { return !shot->hasUnsyncedChanges() && !script->pendingRevision(); }, 10000));
  EXPECT_TRUE(waitUntil([&] { return refresh.retryDelayMs() == WorkspaceRefresh::kRetryFirstMs; }, 10000));
}

// A full disk during the outage: the edits the store could not take are sent once the database is
// back, and once there is room again the store takes them too, all without Sync Now.
TEST(WorkspaceRefresh, ChangesTheStoreCouldNotTakeAreSentAndSavedOnceTheDiskIsFreed) {
  const QString folder = TestEnv::tempDir() + QStringLiteral("/full-disk-retry");
  QDir().mkpath(folder);
  FullDisk disk(folder);
  auto machine = SyncTestSupport::newUser("diskretry");
  machine->store = ModelStore::open(folder + QStringLiteral("/store.sqlite"));
  auto me = sessionFor(std::move(machine));
  DatabaseOutage outage(*me->machine);
  auto root = showRootView(*me, {}, true);
  WorkspaceRefresh &refresh = root->refresh();
  ASSERT_TRUE(waitUntil([&] { return refresh.fullRefreshesFinished() == 1 && !refresh.isFullRefreshRunning(); }, 20000));
  ModelContext &context = me->context();
  Project *project = SyncTestSupport::addProject(context, QStringLiteral("写满"));
  Shot *shot = SyncTestSupport::addShot(context, project, 1, QStringLiteral("写满前"), true);
  auto *script = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("第一场"), QString(), 0,
                                                               QDateTime::currentDateTimeUtc()));
  script->setProject(project);
  context.save();
  await(refresh.pushEverythingPending());
  ASSERT_FALSE(shot->hasUnsyncedChanges());

  disk.setFull(true);
  outage.state->down = true;
  shot->setContent(QStringLiteral("写满时改的"));
  await(ShotSync::saveAndPush(shot, &context, *me->machine->client));
  try {
    await(ScriptDocumentSync::save(script, QStringLiteral("第一场"), QStringLiteral("写满时写的"), *me->machine->client));
  } catch (const std::exception &) {
  }
  ASSERT_EQ(context.saveProblem(), StoreError::Problem::diskFull);
  ASSERT_TRUE(shot->hasUnsyncedChanges());
  ASSERT_TRUE(script->pendingRevision().has_value());

  outage.state->down = false;
  const auto onServer = [&] {
    return SyncTestSupport::sql(QStringLiteral("SELECT content FROM public.shots WHERE id = '%1'")
                                    .arg(SyncTestSupport::lower(shot->remoteID()))) == QStringLiteral("写满时改的") &&
           SyncTestSupport::sql(QStringLiteral("SELECT content FROM public.project_scripts WHERE id = '%1'")
                                    .arg(SyncTestSupport::lower(script->id()))) == QStringLiteral("写满时写的");
  };
  EXPECT_TRUE(waitUntil(onServer, 60000));
  EXPECT_TRUE(waitUntil([&] { return !shot->hasUnsyncedChanges() && !script->pendingRevision(); }, 10000));
  EXPECT_EQ(context.saveProblem(), StoreError::Problem::diskFull);

  // Nothing left to send, but the store still lacks it: tried again while the disk stays full.
  const int retries = refresh.retriesStarted();
  EXPECT_TRUE(waitUntil([&] { return refresh.retriesStarted() > retries; }, 60000));
  disk.setFull(false);
  EXPECT_TRUE(waitUntil([&] { return !context.saveProblem() && !context.hasChanges(); }, 60000));
  EXPECT_TRUE(waitUntil([&] { return refresh.retryDelayMs() == WorkspaceRefresh::kRetryFirstMs; }, 10000));
}

// The feed drops an announced change of a project written here within the echo window only when
// the workspace's own check takes it for this machine's echo: this machine's shot is not read
// again, another device's shot of the same project is. A later change of another project shows
// when each announcement has been handled.
TEST(WorkspaceRefresh, OnlyThisMachinesOwnEchoIsDroppedAfterALocalWrite) {
  ManualClock feedClock;  // stands still: the echo window of a write never runs out here
  auto me = signedIn("echo");
  me->realtime = std::make_unique<RealtimeSync>(me->machine->client->realtime(), feedClock);
  auto otherDevice = SyncTestSupport::secondDevice(*me->machine);
  const QUuid written = ProjectsTestSupport::serverProject(*otherDevice, QStringLiteral("写过的"))->remoteID();
  const QUuid other = ProjectsTestSupport::serverProject(*otherDevice, QStringLiteral("另一个"))->remoteID();
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return projectWithID(me->context(), written) && projectWithID(me->context(), other) &&
                                     me->realtime->isRunning() && !root->refresh().isFullRefreshRunning(); }, 20000));
  await(root->refresh().restartRealtime());  // joined: every change from here on is announced

  QList<QUuid> pulled;
  QObject::connect(&root->refresh(), &WorkspaceRefresh::projectRefreshStarted, root.get(),
                   [&pulled](const QUuid &id) { pulled.append(id); });
  int handledAfterOther = 0;  // batches finished since the other project's pull began
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvRefresh"), &receiver, [&](const QVariant &, const QVariantMap &) {
    if (pulled.contains(other)) ++handledAfterOther;
  });
  const auto pulledAfter = [&](const std::function<void()> &changes) {
    pulled.clear();
    handledAfterOther = 0;
    changes();
    remoteShot(*otherDevice, other, QStringLiteral("后来的"));
    EXPECT_TRUE(waitUntil([&] { return handledAfterOther > 0; }, 20000));
    return pulled;
  };

  // This machine writes a shot of the project: its echo is dropped.
  Project *local = projectWithID(me->context(), written);
  Shot *mine = SyncTestSupport::addShot(me->context(), local, 1, QStringLiteral("我写的"));
  EXPECT_FALSE(pulledAfter([&] {
                 me->realtime->touchProject(written);
                 await(ShotSync::push(mine, &me->context(), *me->machine->client));
                 ASSERT_FALSE(mine->needsSync());
               }).contains(written));

  // Another device writes a shot of it within the window: not an echo.
  me->realtime->touchProject(written);
  EXPECT_TRUE(pulledAfter([&] { remoteShot(*otherDevice, written, QStringLiteral("别处写的")); }).contains(written));
}

TEST(WorkspaceRefresh, AProjectReadAtStartIsOnlyCaughtUpWhenOpenedAndAfter) {
  auto me = signedIn("once");
  auto otherDevice = SyncTestSupport::secondDevice(*me->machine);
  Project *shared = ProjectsTestSupport::serverProject(*otherDevice, QStringLiteral("五十个镜头"));
  // Fifty shots, the newest changed an hour ago.
  SyncTestSupport::sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, updated_at) "
                                      "SELECT gen_random_uuid(), '%1', g, g::text, now() - g * interval '1 hour' "
                                      "FROM generate_series(1, 50) AS g")
                           .arg(SyncTestSupport::lower(shared->remoteID())));
  CallRecorder calls(*me->machine);
  int rowsRead = 0;  // rows of every shot read, whichever way
  int inFlight = 0;
  int shootDayReads = 0;  // the last step of a project's refresh
  calls.beforeSend = [&inFlight](const BackendRequest &) { ++inFlight; };
  calls.afterAnswer = [&](const BackendRequest &request, const BackendResponse &response) {
    --inFlight;
    const QString path = request.url.path();
    if (path.endsWith(QLatin1String("/rpc/project_shoot_days"))) ++shootDayReads;
    const bool shots = path.endsWith(QLatin1String("/rest/v1/shots")) &&
                       QUrlQuery(request.url).queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded) == QLatin1String("*");
    if (shots || path.endsWith(QLatin1String("/rpc/project_shots")))
      rowsRead += int(QJsonDocument::fromJson(response.body).array().size());
  };
  auto root = showRootView(*me, {}, true);
  Project *local = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    local = projectWithID(me->context(), shared->remoteID());
    return local && local->liveShots().size() == 50 && !root->refresh().isFullRefreshRunning();
  }, 20000));
  // Changes from here on arrive only by catching up.
  await(me->realtime->stop());
  EXPECT_EQ(calls.count(QStringLiteral("project_shots")), 1);  // the start's catch-up pulled them by the listing
  EXPECT_EQ(rowsRead, 50);

  // Opening reads what changed since the start's read: the newest row seen (the overlap).
  const int shootDaysBefore = shootDayReads;
  root->state().setSelectedProject(local);
  ASSERT_TRUE(waitUntil([&] { return shootDayReads > shootDaysBefore && inFlight == 0; }, 15000));
  EXPECT_EQ(calls.count(QStringLiteral("project_shots")), 1);
  EXPECT_LE(rowsRead, 50 + 2);
  const int readBeforeCatchUps = rowsRead;
  const QUuid changed = local->liveShots().first()->remoteID();
  SyncTestSupport::sql(QStringLiteral("UPDATE public.shots SET content = '离开时改的', updated_at = now() WHERE id = '%1'")
                           .arg(SyncTestSupport::lower(changed)));
  // Coming back to the app, twice.
  int caughtUp = 0;
  QObject::connect(&root->refresh(), &WorkspaceRefresh::projectRefreshStarted, root.get(), [&caughtUp] { ++caughtUp; });
  root->state().bumpCatchUpRevision();
  root->state().bumpCatchUpRevision();
  // Both catch-ups began and every read they sent has been answered.
  ASSERT_TRUE(waitUntil([&] {
    const Shot *shot = SyncTestSupport::shotByID(local, changed);
    return shot && shot->content() == QStringLiteral("离开时改的") && caughtUp == 2 && inFlight == 0;
  }, 15000));
  EXPECT_EQ(calls.count(QStringLiteral("project_shots")), 1);
  EXPECT_LE(rowsRead, readBeforeCatchUps + 2 * 2);  // each catch-up: the changed row and the newest seen before
  EXPECT_EQ(local->liveShots().size(), 50);
}

TEST(WorkspaceRefresh, FullRefreshesNeverOverlap) {
  auto me = signedIn("overlap");
  ProjectsTestSupport::serverProject(*me->machine, QStringLiteral("重叠"));
  RootState state(me->context(), *me->prefs);
  WorkspaceRefresh refresh(state, me->services());
  int running = 0;
  int most = 0;
  QObject::connect(&refresh, &WorkspaceRefresh::fullRefreshStarted, &refresh, [&] { most = qMax(most, ++running); });
  QObject::connect(&refresh, &WorkspaceRefresh::fullRefreshFinished, &refresh, [&] { --running; });

  // Three callers while one runs, and a realtime batch asking for everything.
  bool firstDone = false, secondDone = false, batchDone = false;
  [](WorkspaceRefresh &r, bool &done) -> QCoro::Task<> {
    co_await r.refreshAll(false);
    done = true;
  }(refresh, firstDone);
  [](WorkspaceRefresh &r, bool &done) -> QCoro::Task<> {
    co_await r.refreshAll(true);
    done = true;
  }(refresh, secondDone);
  refresh.refreshAll(false);
  [](WorkspaceRefresh &r, bool &done) -> QCoro::Task<> {
    co_await r.handleRealtimeRefresh(true, {});
    done = true;
  }(refresh, batchDone);
  ASSERT_TRUE(waitUntil([&] { return firstDone && secondDone && batchDone; }, 30000));
  EXPECT_EQ(most, 1);
  // One run, then one for everyone who asked meanwhile (the catch-up asked for by one of them).
  EXPECT_EQ(refresh.fullRefreshesStarted(), 2);
  EXPECT_TRUE(refresh.lastRunWasDeep());
  EXPECT_FALSE(state.isLoading());
}

TEST(WorkspaceRefresh, SigningOutStopsAFullRefreshAtItsNextStep) {
  auto me = signedIn("signout");
  RootState state(me->context(), *me->prefs);
  WorkspaceRefresh refresh(state, me->services());
  CallRecorder calls(*me->machine);
  bool signingOut = false;
  calls.beforeSend = [&](const BackendRequest &request) {
    if (!signingOut && request.url.path().endsWith(QLatin1String("/rpc/my_projects"))) {
      // The user signs out while the projects are being pulled.
      signingOut = true;
      me->auth->signOut();
      waitUntil([&] { return !me->auth->isSignedIn(); });
    }
  };
  bool done = false;
  [](WorkspaceRefresh &r, bool &finished) -> QCoro::Task<> {
    co_await r.refreshAll(false);
    finished = true;
  }(refresh, done);
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  EXPECT_TRUE(signingOut);
  EXPECT_EQ(calls.count(QStringLiteral("my_teams")), 0);
  EXPECT_FALSE(state.isLoading());
}

TEST(WorkspaceRefresh, AFailedProjectDeletionIsSentAgainAndNeverComesBack) {
  auto me = signedIn("delete");
  Project *project = ProjectsTestSupport::serverProject(*me->machine, QStringLiteral("要删除的"));
  const QUuid id = project->remoteID();
  auto root = showRootView(*me, {}, false);
  CallRecorder calls(*me->machine);
  int refused = 0;
  calls.intercept = [&](const BackendRequest &request) -> std::optional<BackendResponse> {
    if (refused == 0 && request.url.path().endsWith(QLatin1String("/rpc/delete_project"))) {
      ++refused;
      return ProjectsTestSupport::errorResponse(503, QString(), QStringLiteral("service unavailable"));
    }
    return std::nullopt;
  };
  root->state().setSelectedProject(project);
  root->projects().confirmDeleteProject(project);
  EXPECT_EQ(root->state().selectedProject(), nullptr);
  EXPECT_EQ(projectWithID(me->context(), id), nullptr);
  // A retry sent before the next refresh would show as a third call below.
  ASSERT_TRUE(waitUntil([&] { return refused == 1 && calls.count(QStringLiteral("delete_project")) == 1; }));
  EXPECT_EQ(SyncTestSupport::sql(QStringLiteral("SELECT count(*) FROM projects WHERE id = '%1'").arg(upperUuidText(id))),
            QStringLiteral("1"));

  // The next full refresh sends it again first, and its pull does not bring the project back.
  await(root->refresh().refreshAll(false));
  EXPECT_EQ(calls.count(QStringLiteral("delete_project")), 2);
  EXPECT_EQ(SyncTestSupport::sql(QStringLiteral("SELECT count(*) FROM projects WHERE id = '%1'").arg(upperUuidText(id))),
            QStringLiteral("0"));
  EXPECT_EQ(projectWithID(me->context(), id), nullptr);
}

// The start measures the backend's time, the first probe held here. A store with nothing to send
// (empty, or holding only synced projects and shots) lists the projects meanwhile and ends the
// refresh only once the time is known; one holding an edit sends it after the measurement and lists
// the projects after that, also when the edit is a shot of a project whose shots were not made.
TEST(WorkspaceRefresh, TheProjectListWaitsForTheClockOnlyWhenSomethingWaitsToBeSent) {
  using SyncTestSupport::ExchangeGate;
  auto owner = ProjectsTestSupport::newMember("clock-owner");
  Project *listed = ProjectsTestSupport::serverProject(*owner, QStringLiteral("时钟"));
  enum class Store { empty, newProject, synced, unsyncedShot };
  struct Case {
    const char *name;
    Store store;
    QStringList expected;  // the start of what went out, the probe's release among it
  };
  const QString released = QStringLiteral("released");
  const QString list = QStringLiteral("my_projects");
  const std::vector<Case> cases = {
      {"an empty store", Store::empty, {list, released}},
      {"a new local project", Store::newProject, {released, QStringLiteral("upsert_project"), list}},
      {"synced projects and shots", Store::synced, {list, released}},
      {"an unsynced shot, its project's shots not made", Store::unsyncedShot,
       {released, QStringLiteral("upsert_shot"), list}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = SyncTestSupport::secondDevice(*owner);
    if (c.store == Store::synced || c.store == Store::unsyncedShot) {
      // A store of an earlier start, opened again: its projects are there, their shots are not made.
      const QString file = TestEnv::tempDir() + QStringLiteral("/store.sqlite");
      machine->store = ModelStore::open(file);
      Project *mirrored = SyncTestSupport::mirror(*machine, listed);
      for (int i = 0; i < 3; ++i) SyncTestSupport::addShot(machine->context(), mirrored, i, QStringLiteral("已同步"), false);
      if (c.store == Store::unsyncedShot) SyncTestSupport::addShot(machine->context(), mirrored, 3, QStringLiteral("待推送"), true);
      machine->store = ModelStore::open(file);
    }
    auto me = sessionFor(std::move(machine));
    if (c.store == Store::newProject) SyncTestSupport::addProject(me->context(), QStringLiteral("本机新建"));
    const bool waits = c.expected.first() == released;
    QStringList order;
    bool notificationsAnswered = false;
    CallRecorder calls(*me->machine);
    calls.beforeSend = [&order](const BackendRequest &request) {
      for (const char *name : {"/rpc/my_projects", "/rpc/upsert_project", "/rpc/upsert_shot"})
        if (request.url.path().endsWith(QLatin1String(name))) order.append(QLatin1String(name).mid(5));
    };
    calls.afterAnswer = [&notificationsAnswered](const BackendRequest &request, const BackendResponse &) {
      if (request.url.path().contains(QLatin1String("/rpc/my_notifications"))) notificationsAnswered = true;
    };
    ExchangeGate probe(*me->machine, ExchangeGate::Point::beforeSending,
                       SyncTestSupport::pathEndsWith(QStringLiteral("/auth/v1/health")));
    me->machine->client->serverClock().reset();
    auto root = showRootView(*me, {}, true);
    ASSERT_TRUE(probe.waitUntilHolding());
    if (waits) {
      // The notifications, asked for beside the refresh, have been answered: a listing that did
      // not wait would have gone out by now.
      ASSERT_TRUE(waitUntil([&] { return notificationsAnswered; }, 20000));
    } else {
      ASSERT_TRUE(waitUntil([&] { return order.contains(list) && projectWithID(me->context(), listed->remoteID()); },
                            [&] { return probe.isHolding(); }, 20000));
    }
    if (c.store == Store::synced) {
      // Telling that nothing waits made none of the project's shots.
      const Project *mirrored = projectWithID(me->context(), listed->remoteID());
      ASSERT_NE(mirrored, nullptr);
      EXPECT_FALSE(mirrored->shotsLoaded());
    }
    EXPECT_EQ(root->refresh().fullRefreshesFinished(), 0);
    order.append(released);
    probe.release();
    ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1; }, 30000));
    EXPECT_NE(projectWithID(me->context(), listed->remoteID()), nullptr);
    EXPECT_TRUE(me->machine->client->serverClock().isMeasured());
    EXPECT_EQ(order.mid(0, c.expected.size()), c.expected);
  }
}

TEST(NotificationFetch, FallsBackOnceToTheOlderProcedure) {
  auto me = SyncTestSupport::newUser("fallback");
  CallRecorder calls(*me);
  const QByteArray row = R"([{"id":"6f1c2d1e-2a4b-4c3d-9e8f-0a1b2c3d4e5f","kind":"party","project_id":"7f1c2d1e-2a4b-4c3d-9e8f-0a1b2c3d4e5f",)"
                         R"("project_name":"P","is_mention":false}])";
  const QByteArray broken = R"([{"id":"6f1c2d1e-2a4b-4c3d-9e8f-0a1b2c3d4e5f","kind":"comment","project_id":"7f1c2d1e-2a4b-4c3d-9e8f-0a1b2c3d4e5f",)"
                            R"("project_name":null,"is_mention":true}])";
  struct Case {
    const char *name;
    std::optional<BackendResponse> v2;
    std::optional<BackendResponse> older;
    int rows;  // -1: throws
    int olderCalls;
  };
  const auto ok = [](const QByteArray &body) {
    BackendResponse r;
    r.status = 200;
    r.body = body;
    return r;
  };
  const BackendResponse missing = ProjectsTestSupport::errorResponse(404, QStringLiteral("PGRST202"), QStringLiteral("Could not find the function"));
  const std::vector<Case> cases = {
      {"an empty answer is an answer", ok("[]"), std::nullopt, 0, 0},
      {"an unknown kind decodes", ok(row), std::nullopt, 1, 0},
      {"missing procedure", missing, ok(row), 1, 1},
      {"a row without its project name", ok(broken), ok(row), 1, 1},
      {"both fail", missing, missing, -1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    calls.intercept = [&c](const BackendRequest &request) -> std::optional<BackendResponse> {
      if (request.url.path().endsWith(QLatin1String("/rpc/my_notifications_v2"))) return c.v2;
      if (request.url.path().endsWith(QLatin1String("/rpc/my_notifications"))) return c.older;
      return std::nullopt;
    };
    if (c.rows < 0) {
      EXPECT_ANY_THROW(await(NotificationSync::fetchNotifications(40, *me->client)));
    } else {
      const auto rows = await(NotificationSync::fetchNotifications(40, *me->client));
      EXPECT_EQ(rows.size(), c.rows);
    }
    EXPECT_EQ(calls.count(QStringLiteral("my_notifications")), c.olderCalls);
    ASSERT_EQ(calls.paramsOf(QStringLiteral("my_notifications_v2")).size(), 1);
    EXPECT_EQ(calls.paramsOf(QStringLiteral("my_notifications_v2")).first(), QJsonObject({{QStringLiteral("p_limit"), 40}}));
  }
  calls.intercept = {};
}

}  // namespace
