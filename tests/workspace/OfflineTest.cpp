// Working with the gateway down: every kind of change waits in the store, the indicator says the
// machine is offline (never failed, never the transport's words), and everything reaches the
// server once the gateway is back, also after a restart of the client, without any tab opened.
#include "WorkspaceTestSupport.h"

#include "backend/BackendClient.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "backend/SyncStatusController.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "schedule/ScenePlanSync.h"
#include "script/ScriptDocumentSync.h"
#include "shootday/GearKitSync.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/ShotTableLayoutSync.h"
#include "sync/CustomColumnSync.h"
#include "workspace/PendingPushSweep.h"
#include "workspace/RootView.h"
#include "workspace/SyncStatusView.h"
#include "workspace/WorkspaceRefresh.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;
using SyncTestSupport::backendCommand;
using SyncTestSupport::lower;
using SyncTestSupport::sql;
using SyncTestSupport::waitUntil;

namespace {

// Every text a person can read in the widget tree: labels, buttons, fields, tooltips, names.
QStringList visibleTexts(QWidget *root) {
  QStringList texts;
  QList<QWidget *> widgets = root->findChildren<QWidget *>();
  widgets.prepend(root);
  for (QWidget *w : widgets) {
    if (auto *label = qobject_cast<QLabel *>(w)) texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) texts << button->text();
    if (auto *field = qobject_cast<QLineEdit *>(w)) texts << field->text() << field->placeholderText();
    texts << w->toolTip() << w->accessibleName();
  }
  texts.removeAll(QString());
  return texts;
}

// Words of the transport that must never reach a person, in any language.
bool showsTransportText(const QString &text) {
  const QString lower = text.toLower();
  for (const char *word : {"connection", "refused", "network_", "host", "timed out", "socket", "code:"})
    if (lower.contains(QLatin1String(word))) return true;
  return false;
}

class Offline : public ::testing::Test {
protected:

  // A project of `session`'s user already on the server, with nothing waiting.
  Project *syncedProject(Session &session, RootView &root) {
    Project *project = SyncTestSupport::addProject(session.context(), QStringLiteral("外景"));
    await(root.refresh().pushEverythingPending());
    EXPECT_FALSE(project->needsSync());
    return project;
  }

  // Offline edits of every kind the test follows: the project's name, a new shoot day with its
  // call-sheet details, a new script document.
  struct Edits {
    QUuid day;
    QUuid script;
  };
  Edits editOffline(Session &session, Project *project) {
    ModelContext &context = session.context();
    project->setName(QStringLiteral("外景（离线改名）"));
    project->setUpdatedAt(QDateTime::currentDateTimeUtc());
    project->setNeedsSync(true);
    auto *day = context.insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
    day->setProject(project);
    day->setNote(QStringLiteral("集合：海边停车场"));
    day->setUpdatedAt(QDateTime::currentDateTimeUtc());
    day->setNeedsSync(true);
    auto *script = context.insert(std::make_unique<ProjectScript>(
        QUuid::createUuid(), QStringLiteral("第一场"), QString(), 0, QDateTime::currentDateTimeUtc()));
    script->setProject(project);
    context.save();
    // Written to the store at once; the push fails while the gateway is down.
    try {
      await(ScriptDocumentSync::save(script, QStringLiteral("第一场"), QStringLiteral("海边，清晨。"),
                                     *session.machine->client));
    } catch (const std::exception &) {
    }
    EXPECT_TRUE(script->pendingRevision().has_value());
    return {day->id(), script->id()};
  }

  // Offline edits without a view: a new custom column (answers its id), the user's column layout,
  // a gear kit and a scene's planned minutes. All stay here, the column not taken back.
  struct TableEdits {
    QString column;
    ShotColumnLayout layout;
    QUuid kit;
  };
  TableEdits editTableOffline(Session &session, Project *project) {
    BackendClient &client = *session.machine->client;
    QStringList failures;
    CustomColumnOperations::Hooks hooks;
    hooks.canEdit = [] { return true; };
    hooks.failed = [&failures](const QString &text) { failures << text; };
    CustomColumnOperations columns(project, session.context(), false, client, hooks);
    columns.addCustomColumn(QStringLiteral("text"));
    EXPECT_TRUE(waitUntil([&] { return !columns.isPushing(); }));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    const QList<ProjectCustomColumn> active = project->activeCustomColumns();
    EXPECT_EQ(active.size(), 1);

    ColumnLayoutPersistence persistence(project->remoteID(), false, client, Preferences::standard(), Clock::system());
    persistence.load();
    ShotColumnLayout layout = persistence.layout();
    layout.showContent = !layout.showContent;
    persistence.commit(layout);
    EXPECT_TRUE(waitUntil([&] { return !persistence.isSaving() && !persistence.isLoading(); }));
    EXPECT_TRUE(ShotTableLayoutSync::hasUnsent(project->remoteID()));

    // A gear kit saved now is kept here, not reported as failed.
    GearKit kit{QUuid::createUuid(), QStringLiteral("外景套装"), {GearKitItem{QStringLiteral("反光板"), 2}}};
    EXPECT_EQ(await(GearKitSync::save(kit, &Preferences::standard(), &client, project->remoteID())), std::nullopt);
    // A scene's planned minutes, sent (and failing) at once.
    ScenePlanSync::setSceneMinutes(45, QStringLiteral("3"), project->remoteID(), Preferences::standard(), client);
    EXPECT_TRUE(waitUntil([&] { return !ScenePlanSync::hasPendingSends(project->remoteID()); }));
    return {active.isEmpty() ? QString() : active.first().id, layout.normalized(), kit.id};
  }

  // What the server holds may still change: the machine is offline, or sync work runs.
  static std::function<bool()> syncMayGoOn(Session &session) {
    return [&session] { return !session.connectivity->isConnected() || SyncStatus::shared().activeOperations() > 0 ||
                            PendingPushSweep::running(); };
  }

  void expectTableOnServer(const QUuid &projectID, const TableEdits &edits, const std::function<bool()> &possible) {
    const QString project = lower(projectID);
    const auto has = [&] {
      const QString columns =
          sql(QStringLiteral("SELECT custom_columns::text FROM public.projects WHERE lower(id::text) = '%1'").arg(project));
      const QString stored =
          sql(QStringLiteral("SELECT preferences::text FROM public.shot_table_layouts WHERE lower(project_id::text) = '%1'")
                  .arg(project));
      const auto preferences = ShotTableLayoutPreferences::fromJson(QJsonDocument::fromJson(stored.toUtf8()).object());
      const QString kit =
          sql(QStringLiteral("SELECT name FROM public.gear_kits WHERE lower(id::text) = '%1'").arg(lower(edits.kit)));
      return !edits.column.isEmpty() && columns.contains(edits.column) && preferences &&
             ShotColumnLayout::fromPreferences(*preferences).normalized() == edits.layout &&
             kit == QStringLiteral("外景套装") &&
             sql(QStringLiteral("SELECT est_minutes FROM public.project_scene_plans WHERE lower(project_id::text) = '%1' "
                                "AND scene_key = '3'")
                     .arg(project)) == QStringLiteral("45");
    };
    EXPECT_TRUE(waitUntil(has, possible, 30000));
  }

  void expectOnServer(const Project *project, const Edits &edits, const std::function<bool()> &possible) {
    const auto has = [&] {
      return sql(QStringLiteral("SELECT name FROM public.projects WHERE id = '%1'")
                     .arg(project->remoteID().toString(QUuid::WithoutBraces).toUpper())) ==
                 QStringLiteral("外景（离线改名）") &&
             sql(QStringLiteral("SELECT note FROM public.shoot_days WHERE id = '%1'").arg(lower(edits.day))) ==
                 QStringLiteral("集合：海边停车场") &&
             sql(QStringLiteral("SELECT content FROM public.project_scripts WHERE id = '%1'").arg(lower(edits.script))) ==
                 QStringLiteral("海边，清晨。");
    };
    EXPECT_TRUE(waitUntil(has, possible, 30000));
  }

  SyncTestSupport::GatewaySwitch gateway;
};

TEST_F(Offline, EveryKindWaitsThenReachesTheServerWhenTheGatewayReturns) {
  auto me = signedIn("offline");
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1; }, 20000));
  Project *project = syncedProject(*me, *root);
  ASSERT_FALSE(project->needsSync());
  SyncStatusView indicator(project, me->context(), SyncStatus::shared(), *me->connectivity, *me->machine->client);
  indicator.show();

  // Every state the indicator takes from the outage on.
  QList<SyncStatusState::Kind> shown;
  QObject::connect(&indicator.controller(), &SyncStatusController::stateChanged, &indicator,
                   [&] { shown << indicator.state().kind; });

  gateway.stop();
  const Edits edits = editOffline(*me, project);
  // A sweep (as when the window comes to the front) finds the backend gone.
  await(root->refresh().pushEverythingPending());
  EXPECT_FALSE(me->connectivity->isConnected());
  EXPECT_EQ(indicator.state(), (SyncStatusState{SyncStatusState::Kind::offline, 3}));
  EXPECT_EQ(indicator.text(), QStringLiteral("离线"));
  EXPECT_TRUE(project->needsSync());

  // Nothing anywhere shows the transport's own words: the window, the indicator and its popover,
  // the failure the sync steps recorded.
  indicator.click();
  ASSERT_TRUE(waitUntil([&] { return indicator.detail() != nullptr; }));
  QStringList texts = visibleTexts(root.get()) + visibleTexts(&indicator) + visibleTexts(indicator.detail());
  if (SyncStatus::shared().lastError()) texts << *SyncStatus::shared().lastError();
  for (const QString &text : std::as_const(texts)) EXPECT_FALSE(showsTransportText(text)) << text.toStdString();
  indicator.click();

  gateway.start();
  // Nobody opens a tab: the backend's return alone sends everything.
  expectOnServer(project, edits, syncMayGoOn(*me));
  ASSERT_TRUE(waitUntil([&] { return me->connectivity->isConnected() && !project->needsSync(); }, syncMayGoOn(*me),
                        10000));
  ASSERT_TRUE(waitUntil([&] { return indicator.controller().pendingChangeCount() == 0; }));
  EXPECT_NE(indicator.state().kind, SyncStatusState::Kind::offline);
  EXPECT_TRUE(shown.contains(SyncStatusState::Kind::offline));
  EXPECT_FALSE(shown.contains(SyncStatusState::Kind::failed));  // not even on the way back
}

TEST_F(Offline, WorkMadeBeforeARestartOfflineIsSentAfterIt) {
  auto me = sessionFor(SyncTestSupport::newUserWithFileStore("restart"));
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1; }, 20000));
  Project *project = syncedProject(*me, *root);
  ASSERT_FALSE(project->needsSync());
  const QUuid projectID = project->remoteID();

  gateway.stop();
  const Edits edits = editOffline(*me, project);
  const qint64 before = PendingPushSweep::pendingChangeCount(project, me->context(), *me->machine->client);
  const TableEdits table = editTableOffline(*me, project);
  // The column, the layout, the kit and the scene plan wait too.
  EXPECT_EQ(PendingPushSweep::pendingChangeCount(project, me->context(), *me->machine->client), before + 4);

  // Quit: only the secrets (the keychain's stand-in) and the store file stay.
  root.reset();
  std::unique_ptr<Machine> machine = std::move(me->machine);
  me.reset();
  const QString storePath = machine->store->filePath();
  machine->client.reset();
  machine->store.reset();

  // Start again, still offline: signed in from the stored session, the local work in the window.
  machine->client = std::make_unique<BackendClient>(SyncTestSupport::backendConfig(), machine->secrets.get(),
                                                    Clock::system());
  await(machine->client->initialize());
  machine->store = ModelStore::open(storePath);
  auto again = sessionFor(std::move(machine));
  ASSERT_TRUE(again->auth->isSignedIn());
  root = showRootView(*again, {}, true);
  Project *local = SyncTestSupport::projectByID(again->context(), projectID);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->name(), QStringLiteral("外景（离线改名）"));
  EXPECT_TRUE(local->needsSync());
  ASSERT_EQ(local->activeCustomColumns().size(), 1);
  EXPECT_EQ(local->activeCustomColumns().first().id, table.column);
  ASSERT_TRUE(waitUntil([&] { return !again->connectivity->isConnected(); }, 20000));

  gateway.start();
  expectOnServer(local, edits, syncMayGoOn(*again));
  expectTableOnServer(projectID, table, syncMayGoOn(*again));
  ASSERT_TRUE(waitUntil([&] { return !ShotTableLayoutSync::hasUnsent(projectID); }, syncMayGoOn(*again), 10000));
  // The marks go once each answer is handled, which may be after the server has the change.
  EXPECT_TRUE(waitUntil([&] { return CustomColumnSync::unsentColumns(projectID).isEmpty(); }));
  EXPECT_TRUE(waitUntil([&] { return ScenePlanSync::unsentSlots(projectID, Preferences::standard()).isEmpty(); }));
  const QString user = lower(*currentUserID(*again->machine->client));
  EXPECT_TRUE(waitUntil([&] { return GearKitSync::unsentKitIDs(user, Preferences::standard()).isEmpty(); }));
  EXPECT_EQ(local->activeCustomColumns().size(), 1);
}

// With nothing waiting here, losing the realtime connection (the gateway gone: the socket closes
// and every re-join fails) leaves "synced" by itself, without anything being sent. Its return
// ends "offline" and catches up every project, none of them open.
TEST_F(Offline, ALostRealtimeConnectionLeavesSyncedAndItsReturnCatchesEveryProjectUp) {
  auto me = signedIn("feedlost");
  // Sent before the window opens: no announcement of them is still on its way afterwards.
  Project *first = SyncTestSupport::addProject(me->context(), QStringLiteral("甲"));
  Project *second = SyncTestSupport::addProject(me->context(), QStringLiteral("乙"));
  Shot *one = SyncTestSupport::addShot(me->context(), first, 1, QStringLiteral("甲一"), true);
  Shot *two = SyncTestSupport::addShot(me->context(), second, 1, QStringLiteral("乙一"), true);
  await(PendingPushSweep::run(me->context(), *me->machine->client));
  ASSERT_FALSE(one->hasUnsyncedChanges());
  ASSERT_FALSE(two->hasUnsyncedChanges());
  auto root = showRootView(*me, {}, true);
  ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1 &&
                                     !root->refresh().isFullRefreshRunning(); }, 20000));
  ASSERT_EQ(root->state().selectedProject(), nullptr);  // the library is open
  SyncStatusView indicator(first, me->context(), SyncStatus::shared(), *me->connectivity, *me->machine->client);
  indicator.show();
  ASSERT_TRUE(waitUntil([&] { return me->connectivity->isConnected() && me->realtime->isRunning() &&
                                     !me->realtime->isConnectionLost(); }, 20000));
  EXPECT_EQ(indicator.controller().pendingChangeCount(), 0);

  gateway.stop();
  EXPECT_TRUE(waitUntil([&] { return indicator.state().kind == SyncStatusState::Kind::offline; }, 20000));
  EXPECT_EQ(indicator.state().count, 0);
  EXPECT_TRUE(me->realtime->isConnectionLost());
  EXPECT_TRUE(me->connectivity->isServerReachable());  // nothing was sent that failed
  // Meanwhile another member changes both projects: nobody hears of it.
  for (const Shot *shot : {one, two})
    sql(QStringLiteral("UPDATE public.shots SET content = content || '（改）', updated_at = now() WHERE id = '%1'")
            .arg(lower(shot->remoteID())));

  gateway.start();
  // (Other tests' work may still count as syncing in the shared status: not offline is what counts.)
  EXPECT_TRUE(waitUntil([&] { return me->connectivity->isConnected(); }, 30000));
  EXPECT_NE(indicator.state().kind, SyncStatusState::Kind::offline);
  EXPECT_TRUE(waitUntil([&] { return one->content() == QStringLiteral("甲一（改）") &&
                                     two->content() == QStringLiteral("乙一（改）"); }, 30000))
      << one->content().toStdString() << " / " << two->content().toStdString();
}

}  // namespace
