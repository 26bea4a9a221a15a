// What a start asks the backend for, from the window shown to a 5,000-shot project's table drawn
// and a while after: a cold start (empty store) reads the project's shots once, by pages; a warm
// start (the store already holds them) reads none of them again, only what changed since the
// last read (and the ids, to find what went). A shot changed or deleted on the backend while the
// app was closed still arrives.
#include "WorkspaceTestSupport.h"

#include "model/Project.h"
#include "model/ModelStore.h"
#include "model/Shot.h"
#include "sync/ProjectSync.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/ShotArea.h"
#include "shots/ShotTableLayoutSync.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/StandardSeats.h"
#include "workspace/WorkspaceRefresh.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMap>
#include <QUrlQuery>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;
using ProjectsTestSupport::CallRecorder;
using SyncTestSupport::lower;
using SyncTestSupport::sql;
using SyncTestSupport::waitUntil;

namespace {

constexpr int kShots = 5000;

// Every request a machine sends, by what it reads: its count, the rows and bytes answered.
struct Traffic {
  struct Tally {
    int requests = 0;
    int rows = 0;
    qint64 bytes = 0;
  };

  explicit Traffic(Machine &machine) : calls(machine) {
    calls.beforeSend = [this](const BackendRequest &request) {
      ++inFlight;
      if (kindOf(request) == QLatin1String("POST rpc/shot_read_mark")) ++keysSent;
    };
    calls.afterAnswer = [this](const BackendRequest &request, const BackendResponse &response) {
      --inFlight;
      Tally &tally = byKind[kindOf(request)];
      ++tally.requests;
      tally.bytes += response.body.size();
      const QJsonDocument body = QJsonDocument::fromJson(response.body);
      if (body.isArray()) tally.rows += int(body.array().size());
    };
  }

  // "rpc/<name>", a table path, and for "shots" the kind of read: "shots keys" (ids, with their
  // projects when several are read),
  // "shots changed" (by update time), "shots by id", "shots" (anything else).
  static QString kindOf(const BackendRequest &request) {
    const QString path = request.url.path();
    const qsizetype rest = path.indexOf(QLatin1String("/v1/"));
    const QString name = rest >= 0 ? path.mid(rest + 4) : path;
    if (name != QLatin1String("shots")) return QString::fromLatin1(request.method) + QLatin1Char(' ') + name;
    const QUrlQuery query(request.url);
    const QString select = query.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded);
    if (select == QLatin1String("id") || select == QLatin1String("id,project_id")) return QStringLiteral("shots keys");
    if (query.hasQueryItem(QStringLiteral("write_xid")) || query.hasQueryItem(QStringLiteral("updated_at")))
      return QStringLiteral("shots changed");
    if (query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded).startsWith(QLatin1String("in.")))
      return QStringLiteral("shots by id");
    return QStringLiteral("shots");
  }

  Tally of(const QString &kind) const { return byKind.value(kind); }
  // Every shot row answered, whichever way it was read.
  int shotRows() const {
    return of(QStringLiteral("POST rpc/project_shots")).rows + of(QStringLiteral("shots changed")).rows +
           of(QStringLiteral("shots by id")).rows + of(QStringLiteral("shots")).rows;
  }
  // The tallies, one line each, for failure messages.
  std::string describe() const {
    QString out;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
      out += QStringLiteral("\n  %1: %2 requests, %3 rows, %4 bytes")
                 .arg(it.key())
                 .arg(it->requests)
                 .arg(it->rows)
                 .arg(it->bytes);
    return out.toStdString();
  }
  void clear() { byKind.clear(); }

  CallRecorder calls;
  QMap<QString, Tally> byKind;
  int inFlight = 0;
  int keysSent = 0;  // shot reads begun so far (each asks for its mark first)
};

// `count` shots of the project on the backend, shot g last changed g minutes before the newest
// (so a catch-up's overlap holds only a few of them).
void insertShots(const Project *project, int count) {
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number, content, dialogue, note, "
                     "updated_at) SELECT gen_random_uuid(), '%1', g, lpad(g::text, 4, '0'), "
                     "'清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。' || g, '“台词第 ' || g || ' 句。”', "
                     "'备注', now() - interval '1 hour' - g * interval '1 minute' FROM generate_series(1, %2) AS g")
          .arg(lower(project->remoteID()))
          .arg(count));
}

// The open project's table with all its shots, drawn.
ShotArea *openAndDraw(RootView &root, Project *project, int shots = kShots) {
  root.state().setSelectedProject(project);
  root.state().setMode(AuthoringMode::table);
  ShotArea *area = nullptr;
  const bool drawn = waitUntil([&] {
    area = qobject_cast<ShotArea *>(root.detailContent());
    return area && area->visibleShots().size() == shots;
  }, 60000);
  EXPECT_TRUE(drawn) << "the table did not show the project's shots";
  root.grab();
  return area;
}

// Runs the event loop until no request is under way and the refreshes are done, then a while
// longer (what an idle window asks for meanwhile is counted too).
void settle(RootView &root, const Traffic &traffic, int idleMs) {
  EXPECT_TRUE(waitUntil([&] { return traffic.inFlight == 0 && !root.refresh().isFullRefreshRunning(); }, 60000));
  SyncTestSupport::spin(idleMs);
  EXPECT_TRUE(waitUntil([&] { return traffic.inFlight == 0; }, 60000));
}

}  // namespace

// A new device: the project's listing is read once, by pages, whether the project is opened
// while the start's refresh reads it or after.
TEST(StartRequests, AColdStartReadsTheProjectOnceByPages) {
  auto owner = ProjectsTestSupport::newMember("cold-owner");
  Project *source = ProjectsTestSupport::serverProject(*owner, QStringLiteral("五千个镜头"));
  insertShots(source, kShots);
  for (const bool openWhenListed : {true, false}) {
    SCOPED_TRACE(openWhenListed ? "opened when listed" : "opened after the start's refresh");
    auto me = sessionFor(SyncTestSupport::secondDevice(*owner));
    Traffic traffic(*me->machine);
    auto root = showRootView(*me, standardWorkspaceSeats(), true);
    int projectCatchUps = 0;  // the open's, the realtime feed's once subscribed, and its batches'
    QObject::connect(&root->refresh(), &WorkspaceRefresh::projectRefreshStarted, root.get(),
                     [&projectCatchUps] { ++projectCatchUps; });
    // The listing's first page goes out before the project's table is made (its answer comes back
    // while the table is built and first drawn), without a read mark asked in between.
    int marksBeforeListing = -1;
    bool tableBeforeListing = false;
    traffic.calls.beforeSend = [&, counted = traffic.calls.beforeSend](const BackendRequest &request) {
      counted(request);
      if (marksBeforeListing >= 0 || Traffic::kindOf(request) != QLatin1String("POST rpc/project_shots")) return;
      marksBeforeListing = traffic.keysSent;
      tableBeforeListing = qobject_cast<ShotArea *>(root->detailContent()) != nullptr;
    };
    Project *project = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      project = SyncTestSupport::projectByID(me->context(), source->remoteID());
      return project && (openWhenListed || root->refresh().fullRefreshesFinished() == 1);
    }, 30000));
    openAndDraw(*root, project);
    settle(*root, traffic, 5000);
    EXPECT_FALSE(tableBeforeListing);
    EXPECT_EQ(marksBeforeListing, 1) << traffic.describe();

    const Traffic::Tally listing = traffic.of(QStringLiteral("POST rpc/project_shots"));
    EXPECT_EQ(listing.rows, kShots) << traffic.describe();
    // A first page and the rest in a few key ranges side by side (one answer each, two at worst).
    EXPECT_LE(listing.requests, 1 + 2 * 4) << traffic.describe();
    // Besides the listing, each catch-up of the project reads only the rows changed last (its
    // overlap) and the ids.
    EXPECT_LE(traffic.shotRows(), kShots + projectCatchUps * 3) << traffic.describe();
    EXPECT_LE(traffic.of(QStringLiteral("shots keys")).rows, projectCatchUps * kShots) << traffic.describe();
    EXPECT_EQ(project->liveShots().size(), kShots);
    // Nothing the user changed: the column layout is read, never written.
    EXPECT_EQ(traffic.of(QStringLiteral("POST rpc/set_shot_table_layout_preferences")).requests, 0)
        << traffic.describe();
  }
}

// The store already holds the project: no row of it is read again, only what changed on the
// backend while the app was closed (and the ids, to find what went, once), and those changes
// arrive, whether the project is opened at once or after the start's refresh. Members and shoot
// days are read once. A shot deleted after the start's read and before the open goes too.
TEST(StartRequests, AWarmStartReadsOnlyWhatChangedWhileClosed) {
  auto owner = ProjectsTestSupport::newMember("warm-owner");
  Project *source = ProjectsTestSupport::serverProject(*owner, QStringLiteral("五千个镜头"));
  insertShots(source, kShots);
  // A bulk write (a batch status change) just before: every row changed a moment ago.
  sql(QStringLiteral("UPDATE shots SET status = 'shot', updated_at = now() WHERE project_id = '%1'")
          .arg(lower(source->remoteID())));
  auto me = sessionFor(SyncTestSupport::secondDevice(*owner));
  {
    auto root = showRootView(*me, standardWorkspaceSeats(), true);
    ASSERT_TRUE(waitUntil([&] {
      Project *project = SyncTestSupport::projectByID(me->context(), source->remoteID());
      return project && project->liveShots().size() == kShots && root->refresh().fullRefreshesFinished() == 1;
    }, 60000));
  }
  const QString projectID = lower(source->remoteID());
  enum class Open { atOnce, afterTheRefresh, afterADeletion };
  for (const Open when : {Open::atOnce, Open::afterTheRefresh, Open::afterADeletion}) {
    const bool openAtOnce = when == Open::atOnce;
    SCOPED_TRACE(openAtOnce                      ? "opened at once"
                 : when == Open::afterTheRefresh ? "opened after the start's refresh"
                                                 : "opened after a deletion that followed the start's refresh");
    // While the app is closed another member edits one shot, deletes one and adds one.
    const QString edited = sql(QStringLiteral("SELECT id FROM shots WHERE project_id = '%1' AND deleted_at IS NULL "
                                              "ORDER BY random() LIMIT 1").arg(projectID));
    const QString deleted = sql(QStringLiteral("SELECT id FROM shots WHERE project_id = '%1' AND deleted_at IS NULL "
                                               "AND id <> '%2' ORDER BY random() LIMIT 1").arg(projectID, edited));
    const QUuid added = QUuid::createUuid();
    sql(QStringLiteral("UPDATE shots SET content = '关着时改的', updated_at = now() WHERE id = '%1'").arg(edited));
    await(owner->client->rpc(QStringLiteral("delete_shot"), QJsonObject{{QStringLiteral("p_id"), deleted}}));
    sql(QStringLiteral("INSERT INTO shots (id, project_id, \"order\", shot_number, content) "
                       "VALUES ('%1', '%2', %3, 'new', '关着时加的')").arg(lower(added), projectID).arg(kShots + 1));

    Traffic traffic(*me->machine);
    auto root = showRootView(*me, standardWorkspaceSeats(), true);
    int projectCatchUps = 0;  // the open's, the realtime feed's once subscribed, and its batches'
    QObject::connect(&root->refresh(), &WorkspaceRefresh::projectRefreshStarted, root.get(),
                     [&projectCatchUps] { ++projectCatchUps; });
    int keysSentWhenSubscribed = -1;  // shot reads begun before the feed announced changes
    int subscriptions = 0;
    int fullRefreshes = 0;  // one after each realtime batch (and the start's, when it began after this)
    const bool startRefreshSeen = !root->refresh().isFullRefreshRunning() && root->refresh().fullRefreshesFinished() == 0;
    QObject::connect(&root->refresh(), &WorkspaceRefresh::fullRefreshStarted, root.get(), [&] { ++fullRefreshes; });
    QObject::connect(&root->refresh(), &WorkspaceRefresh::realtimeSubscribed, root.get(), [&] {
      if (keysSentWhenSubscribed < 0) keysSentWhenSubscribed = traffic.keysSent;
      ++subscriptions;
    });
    if (!openAtOnce) ASSERT_TRUE(waitUntil([&] { return root->refresh().fullRefreshesFinished() == 1; }, 30000));
    Project *project = SyncTestSupport::projectByID(me->context(), source->remoteID());
    ASSERT_NE(project, nullptr);
    QString deletedLater;
    if (when == Open::afterADeletion) {
      // Announced by the feed; its batch catches the project up.
      deletedLater = sql(QStringLiteral("SELECT id FROM shots WHERE project_id = '%1' AND deleted_at IS NULL "
                                        "AND id NOT IN ('%2', '%3') ORDER BY random() LIMIT 1").arg(projectID, edited, added.toString(QUuid::WithoutBraces)));
      await(owner->client->rpc(QStringLiteral("delete_shot"), QJsonObject{{QStringLiteral("p_id"), deletedLater}}));
    }
    // Opened after the start's refresh and before the feed subscribed: nothing announces what
    // changed since that refresh's read, so the open reads once more.
    const bool openReadsAgain = !openAtOnce && keysSentWhenSubscribed < 0;
    openAndDraw(*root, project, when == Open::afterADeletion ? kShots - 1 : kShots);
    settle(*root, traffic, 5000);

    EXPECT_EQ(traffic.of(QStringLiteral("POST rpc/project_shots")).requests, 0) << traffic.describe();
    // Each catch-up (the start's and those of the project) reads the rows changed (not those of the
    // bulk write before the first start) and the backend's state since its mark, not the ids.
    const int catchUps = 1 + projectCatchUps;
    EXPECT_LE(traffic.shotRows(), catchUps * (3 + 3)) << traffic.describe();
    EXPECT_EQ(traffic.of(QStringLiteral("shots keys")).requests, 0) << traffic.describe();
    // The state is read once, in one request, when the feed was announcing changes before the read
    // began; the open and the feed's subscription take that read. When the feed subscribed later,
    // one more read covers what it could not announce; an open that read again reads it too, and
    // a deletion's batch.
    const QString state = QStringLiteral("POST rpc/shot_catch_up_state");
    const bool announcedBeforeRead = keysSentWhenSubscribed == 0;
    // A feed that subscribed again (its join answered late on a busy machine and was made again, or
    // the socket was lost) may have missed changes in between: each later subscription catches the
    // project up once more, and the rest of the user's data with it.
    const int again = std::max(0, subscriptions - 1);
    // On a busy machine the gateway may still be sending out the bulk writes made before this start
    // when the feed subscribes: those announcements come as realtime batches, and each batch
    // catches the project up (one state read, members and shoot days) and is followed by a full
    // refresh (members and shoot days again, the members once more for the table's permission
    // check). Without such batches the bounds below are exact.
    const int lateBatches = std::max(0, fullRefreshes - (startRefreshSeen ? 1 : 0));
    const int extraReads = lateBatches > 0 ? std::max(0, projectCatchUps - 2) + 2 * lateBatches : 0;
    int stateReads =
        (announcedBeforeRead ? 1 : 2) + (openReadsAgain ? 1 : 0) + (when == Open::afterADeletion ? 1 : 0) + again;
    if (lateBatches > 0) stateReads = std::max(stateReads, projectCatchUps);
    EXPECT_LE(traffic.of(state).requests, stateReads) << "subscribed " << subscriptions << " times, full refreshes " << fullRefreshes
                                                       << ", project catch-ups " << projectCatchUps << "\n" << traffic.describe();
    EXPECT_LE(traffic.of(state).bytes, stateReads * 512) << traffic.describe();
    if (announcedBeforeRead && when == Open::afterTheRefresh && lateBatches == 0)
      EXPECT_EQ(traffic.of(state).requests, 1 + again) << traffic.describe();
    if (deletedLater.isEmpty()) {
      // Members and shoot days once (the members again by the table's check of the user's
      // permission); like the ids, a read begun before the feed subscribed is read once more.
      const int days = traffic.of(QStringLiteral("POST rpc/project_shoot_days")).requests;
      if (announcedBeforeRead && extraReads == 0) EXPECT_EQ(days, 1 + again) << traffic.describe();
      else EXPECT_LE(days, (openReadsAgain ? 3 : 2) + again + extraReads) << traffic.describe();
      EXPECT_LE(traffic.of(QStringLiteral("GET memberships")).requests,
                (announcedBeforeRead ? 2 : 3) + (openReadsAgain ? 1 : 0) + again + extraReads)
          << traffic.describe();
    } else {
      EXPECT_EQ(SyncTestSupport::shotByID(project, QUuid::fromString(deletedLater)), nullptr);
    }
    const Shot *changed = SyncTestSupport::shotByID(project, QUuid::fromString(edited));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->content(), QStringLiteral("关着时改的"));
    EXPECT_EQ(SyncTestSupport::shotByID(project, QUuid::fromString(deleted)), nullptr);
    const Shot *made = SyncTestSupport::shotByID(project, added);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->content(), QStringLiteral("关着时加的"));
    EXPECT_EQ(project->liveShots().size(), when == Open::afterADeletion ? kShots - 1 : kShots);
  }
}

// The user's column layout saved from one machine survives opening the project on a machine that
// never had it: the open reads the saved layout and shows it, and writes nothing back.
TEST(StartRequests, AColdOpenShowsTheLayoutSavedElsewhereAndKeepsIt) {
  auto laptop = ProjectsTestSupport::newMember("layout-owner");
  Project *source = ProjectsTestSupport::serverProject(*laptop, QStringLiteral("换机"));
  insertShots(source, 3);
  ShotColumnLayout saved = ShotColumnLayout::defaultLayout();
  QList<ShotColumn> shown = saved.boardFields();
  shown.removeAll(ShotColumn::movement);
  saved.columnsRaw = ShotColumnLayout::encodeVisibleColumns(shown);
  saved.showThumbnail = false;
  saved = saved.normalized();
  ASSERT_NE(saved, ShotColumnLayout::defaultLayout().normalized());
  await(ShotTableLayoutSync::push(saved.preferences(), source->remoteID(), *laptop->client));

  auto desktop = sessionFor(SyncTestSupport::secondDevice(*laptop));
  Traffic traffic(*desktop->machine);
  auto root = showRootView(*desktop, standardWorkspaceSeats(), true);
  Project *project = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    project = SyncTestSupport::projectByID(desktop->context(), source->remoteID());
    return project != nullptr;
  }, 30000));
  ShotArea *area = openAndDraw(*root, project, 3);
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    return !area->layoutPersistence().isLoading() && !area->layoutPersistence().isSaving();
  }));
  settle(*root, traffic, 1000);

  EXPECT_EQ(traffic.of(QStringLiteral("POST rpc/get_shot_table_layout_preferences")).requests, 1) << traffic.describe();
  EXPECT_EQ(traffic.of(QStringLiteral("POST rpc/set_shot_table_layout_preferences")).requests, 0) << traffic.describe();
  EXPECT_EQ(area->columnLayout(), saved);
  EXPECT_EQ(await(ShotTableLayoutSync::fetch(source->remoteID(), *laptop->client)), saved.preferences());
}

// A start makes no shots of the projects it does not open: which of them hold shots waiting for a
// push is read from the store, and such a shot is still sent.
TEST(StartRequests, AStartMakesNoShotsOfProjectsItDoesNotOpen) {
  auto machine = SyncTestSupport::newUserWithFileStore("unopened");
  const QString file = machine->store->filePath();
  QUuid quietID, waitingID, shotID;
  {
    ModelContext &context = machine->context();
    Project *quiet = SyncTestSupport::addProject(context, QStringLiteral("没有待推送"));
    Project *waiting = SyncTestSupport::addProject(context, QStringLiteral("有待推送"));
    SyncTestSupport::run(ProjectSync::saveAndPush(quiet, *machine->client));
    SyncTestSupport::run(ProjectSync::saveAndPush(waiting, *machine->client));
    for (int i = 0; i < 20; ++i) SyncTestSupport::addShot(context, quiet, i, QStringLiteral("已同步"), false);
    shotID = SyncTestSupport::addShot(context, waiting, 1, QStringLiteral("等着推送"), true)->remoteID();
    quietID = quiet->remoteID();
    waitingID = waiting->remoteID();
  }
  machine->store = ModelStore::open(file);  // a new start: nothing made yet
  auto me = sessionFor(std::move(machine));
  auto root = showRootView(*me, standardWorkspaceSeats(), true);
  Project *quiet = SyncTestSupport::projectByID(me->context(), quietID);
  Project *waiting = SyncTestSupport::projectByID(me->context(), waitingID);
  ASSERT_TRUE(quiet && waiting);
  EXPECT_FALSE(quiet->shotsLoaded());
  EXPECT_TRUE(waitUntil([&] {
    return sql(QStringLiteral("SELECT count(*) FROM shots WHERE id = '%1' AND content = '等着推送'").arg(lower(shotID))) ==
           QLatin1String("1");
  }, 30000));
}
