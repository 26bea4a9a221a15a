// The column layout's server copy and local cache across two devices of one user, against the
// stand-in: first use writes nothing, a clean cache takes the server copy, a dirty cache is
// pushed instead, a burst of changes is one push, and stale answers never win.
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "backend/BackendError.h"
#include "model/Project.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/ShotTableLayoutSync.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using ProjectsTestSupport::CallRecorder;

namespace {

std::unique_ptr<Preferences> devicePreferences() {
  return std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/layout-") +
                                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
}

// One device: its machine (client, store), preferences and the persistence of one project.
struct Device {
  Machine *machine;
  std::unique_ptr<Preferences> preferences = devicePreferences();
  std::unique_ptr<ColumnLayoutPersistence> layout;

  Device(Machine &m, const QUuid &project, bool demo = false) : machine(&m) {
    layout = std::make_unique<ColumnLayoutPersistence>(project, demo, *m.client, *preferences, Clock::system());
  }
  bool settled() const { return !layout->isSaving() && !layout->isLoading(); }
  void loadAndSettle() {
    layout->load();
    ASSERT_TRUE(waitUntil([this] { return settled(); }));
  }
  ShotColumnLayoutCacheEntry cache(const QUuid &project) const {
    return ShotColumnLayoutCache::load(lower(project), lower(machine->userID()), *preferences, Clock::system());
  }
};

std::optional<ShotTableLayoutPreferences> serverCopy(Machine &m, const QUuid &project) {
  return run(ShotTableLayoutSync::fetch(project, *m.client));
}

ShotColumnLayout withHidden(ShotColumnLayout layout, ShotColumn column) {
  QList<ShotColumn> shown = layout.boardFields();
  shown.removeAll(column);
  layout.columnsRaw = ShotColumnLayout::encodeVisibleColumns(shown);
  return layout;
}

}  // namespace

TEST(ShotTableLayoutSyncTest, ParametersRowsAndUserChecks) {
  auto owner = newUser("layout");
  Project *project = ProjectsTestSupport::serverProject(*owner);
  const QUuid id = project->remoteID();
  CallRecorder recorder(*owner);
  EXPECT_FALSE(serverCopy(*owner, id).has_value());

  ShotTableLayoutPreferences sent = ShotColumnLayout::defaultLayout().preferences();
  sent.showContent = false;
  run(ShotTableLayoutSync::push(sent, id, *owner->client));
  const QJsonObject params = recorder.paramsOf(QStringLiteral("set_shot_table_layout_preferences")).first();
  EXPECT_EQ(params.value(QLatin1String("p_project_id")).toString(), lower(id));
  EXPECT_TRUE(params.value(QLatin1String("p_preferences")).isObject());
  EXPECT_EQ(serverCopy(*owner, id), sent);

  // Two rows: the first counts. A row without "show_content" fails to decode.
  const auto answerWith = [&](const QByteArray &body) {
    recorder.intercept = [body](const BackendRequest &r) -> std::optional<BackendResponse> {
      if (!r.url.path().endsWith(QLatin1String("get_shot_table_layout_preferences"))) return std::nullopt;
      BackendResponse response;
      response.status = 200;
      response.body = body;
      return response;
    };
  };
  answerWith(R"([{"preferences":{"version":1,"visible_columns":["note"],"column_order":[],"show_content":true}},)"
             R"({"preferences":{"version":1,"visible_columns":[],"column_order":[],"show_content":true}}])");
  EXPECT_EQ(serverCopy(*owner, id)->visibleColumns, QStringList{QStringLiteral("note")});
  answerWith(R"([{"preferences":{"version":1,"visible_columns":[],"column_order":[]}}])");
  try {
    serverCopy(*owner, id);
    ADD_FAILURE() << "decoded a row without show_content";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.kind(), BackendError::Kind::decoding);
  }

  // Signing out while the fetch runs: a cancellation, though the backend answered.
  recorder.intercept = nullptr;
  {
    ExchangeGate gate(*owner, ExchangeGate::Point::afterAnswer,
                      pathEndsWith(QStringLiteral("/rpc/get_shot_table_layout_preferences")));
    std::optional<BackendError::Kind> failure;
    bool done = false;
    [](QUuid project, BackendClient &client, std::optional<BackendError::Kind> &kind, bool &finished) -> QCoro::Task<> {
      try {
        co_await ShotTableLayoutSync::fetch(project, client);
      } catch (const BackendError &e) {
        kind = e.kind();
      }
      finished = true;
    }(id, *owner->client, failure, done);
    ASSERT_TRUE(gate.waitUntilHolding());
    run(owner->client->signOut());
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(failure, BackendError::Kind::cancelled);
  }
  // Without a session nothing is sent.
  const int before = recorder.count(QStringLiteral("set_shot_table_layout_preferences"));
  EXPECT_THROW(run(ShotTableLayoutSync::push(sent, id, *owner->client)), BackendError);
  EXPECT_EQ(recorder.count(QStringLiteral("set_shot_table_layout_preferences")), before);
}

TEST(ColumnLayoutSync, TwoDevicesOfOneUser) {
  auto laptop = newUser("layout");
  auto desktop = secondDevice(*laptop);
  const QUuid project = ProjectsTestSupport::serverProject(*laptop)->remoteID();

  // First use with no server copy: the default layout is shown, nothing is written and the cache
  // is clean.
  CallRecorder recorder(*laptop);
  Device a(*laptop, project);
  a.loadAndSettle();
  EXPECT_EQ(recorder.count(QStringLiteral("set_shot_table_layout_preferences")), 0);
  EXPECT_EQ(a.layout->layout(), ShotColumnLayout::defaultLayout());
  EXPECT_FALSE(serverCopy(*laptop, project).has_value());
  EXPECT_FALSE(a.cache(project).dirty);

  // A burst of changes is one push, of the last layout; the cache is dirty until it lands.
  ShotColumnLayout changed = a.layout->layout();
  for (ShotColumn column : {ShotColumn::size, ShotColumn::movement, ShotColumn::status, ShotColumn::tags,
                            ShotColumn::duration}) {
    changed = withHidden(changed, column);
    a.layout->commit(changed);
  }
  EXPECT_TRUE(a.cache(project).dirty);
  ASSERT_TRUE(waitUntil([&] { return a.settled(); }));
  EXPECT_EQ(recorder.count(QStringLiteral("set_shot_table_layout_preferences")), 1);
  EXPECT_EQ(serverCopy(*laptop, project), changed.normalized().preferences());
  EXPECT_FALSE(a.cache(project).dirty);
  // A commit that normalises to the shown layout costs nothing.
  a.layout->commit(changed);
  ASSERT_TRUE(waitUntil([&] { return a.settled(); }));  // a save it started would end here
  EXPECT_EQ(recorder.count(QStringLiteral("set_shot_table_layout_preferences")), 1);

  // The other device has a clean (migrated) cache: the server copy replaces it and is cached clean.
  Device b(*desktop, project);
  b.loadAndSettle();
  EXPECT_EQ(b.layout->layout(), changed.normalized());
  EXPECT_EQ(b.cache(project), (ShotColumnLayoutCacheEntry{changed.normalized(), false}));

  // A dirty cache at load is shown and pushed; the server copy is not fetched over it.
  ShotColumnLayout offline = withHidden(ShotColumnLayout::defaultLayout(), ShotColumn::focalLength);
  offline.showThumbnail = false;
  ShotColumnLayoutCache::store(lower(project), lower(desktop->userID()), offline, true, *b.preferences,
                               Clock::system());
  CallRecorder desktopCalls(*desktop);
  Device b2(*desktop, project);
  b2.preferences = std::move(b.preferences);
  b2.layout = std::make_unique<ColumnLayoutPersistence>(project, false, *desktop->client, *b2.preferences,
                                                        Clock::system());
  b2.loadAndSettle();
  EXPECT_EQ(b2.layout->layout(), offline.normalized());
  EXPECT_EQ(desktopCalls.count(QStringLiteral("get_shot_table_layout_preferences")), 0);
  EXPECT_EQ(serverCopy(*desktop, project), offline.normalized().preferences());
  EXPECT_FALSE(b2.cache(project).dirty);

  // Window activation on the laptop takes the newer server copy.
  a.layout->refreshFromServer();
  ASSERT_TRUE(waitUntil([&] { return a.layout->layout() == offline.normalized(); }));
  EXPECT_FALSE(a.cache(project).dirty);
}

// The other device saves while this one's first read, answered "none yet", is on its way back:
// the saved layout stays on the server and this device takes it at its next read.
TEST(ColumnLayoutSync, AFirstReadNeverReplacesALayoutSavedMeanwhile) {
  auto laptop = newUser("layout");
  auto desktop = secondDevice(*laptop);
  const QUuid project = ProjectsTestSupport::serverProject(*laptop)->remoteID();
  ShotColumnLayout saved = withHidden(ShotColumnLayout::defaultLayout(), ShotColumn::movement);
  saved.showThumbnail = false;
  saved = saved.normalized();

  Device b(*desktop, project);
  {
    ExchangeGate gate(*desktop, ExchangeGate::Point::afterAnswer,
                      pathEndsWith(QStringLiteral("/rpc/get_shot_table_layout_preferences")));
    b.layout->load();
    ASSERT_TRUE(gate.waitUntilHolding());
    run(ShotTableLayoutSync::push(saved.preferences(), project, *laptop->client));
    gate.release();
  }
  ASSERT_TRUE(waitUntil([&] { return b.settled(); }));
  EXPECT_EQ(b.layout->layout(), ShotColumnLayout::defaultLayout());
  EXPECT_EQ(serverCopy(*laptop, project), saved.preferences());

  b.layout->refreshFromServer();
  ASSERT_TRUE(waitUntil([&] { return b.layout->layout() == saved; }));
  EXPECT_EQ(b.cache(project), (ShotColumnLayoutCacheEntry{saved, false}));
}

TEST(ColumnLayoutSync, StaleAnswersAndFailures) {
  auto owner = newUser("layout");
  const QUuid project = ProjectsTestSupport::serverProject(*owner)->remoteID();
  ShotColumnLayout server = withHidden(ShotColumnLayout::defaultLayout(), ShotColumn::size);
  run(ShotTableLayoutSync::push(server.preferences(), project, *owner->client));

  // A change while the fetch is in flight: the fetched copy is dropped and the change is pushed.
  Device d(*owner, project);
  {
    ExchangeGate gate(*owner, ExchangeGate::Point::afterAnswer,
                      pathEndsWith(QStringLiteral("/rpc/get_shot_table_layout_preferences")));
    d.layout->load();
    ASSERT_TRUE(gate.waitUntilHolding());
    ShotColumnLayout local = ShotColumnLayout::defaultLayout();
    local.showContent = false;
    d.layout->commit(local);
    gate.release();
  }
  ASSERT_TRUE(waitUntil([&] { return d.settled(); }));
  EXPECT_FALSE(d.layout->layout().showContent);
  EXPECT_TRUE(d.layout->layout().boardFields().contains(ShotColumn::size));
  EXPECT_FALSE(serverCopy(*owner, project)->showContent);

  // A failed push keeps the layout dirty and says so once; the next load pushes it.
  CallRecorder recorder(*owner);
  recorder.intercept = [](const BackendRequest &r) -> std::optional<BackendResponse> {
    if (r.url.path().endsWith(QLatin1String("set_shot_table_layout_preferences")))
      return ProjectsTestSupport::errorResponse(500, QStringLiteral("XX000"), QStringLiteral("boom"));
    return std::nullopt;
  };
  ShotColumnLayout next = d.layout->layout();
  next.showThumbnail = false;
  d.layout->commit(next);
  ASSERT_TRUE(waitUntil([&] { return d.settled(); }));
  EXPECT_TRUE(d.cache(project).dirty);
  ASSERT_EQ(d.layout->diagnostics().size(), 1);
  EXPECT_TRUE(d.layout->diagnostics().first().startsWith(QStringLiteral("ShotTableLayoutSync.push error: ")));
  recorder.intercept = nullptr;
  d.loadAndSettle();
  EXPECT_FALSE(d.cache(project).dirty);
  EXPECT_FALSE(serverCopy(*owner, project)->showThumbnail.value_or(true));

  // A failed fetch keeps the shown layout.
  recorder.intercept = [](const BackendRequest &r) -> std::optional<BackendResponse> {
    if (r.url.path().endsWith(QLatin1String("get_shot_table_layout_preferences")))
      return ProjectsTestSupport::errorResponse(500, QStringLiteral("XX000"), QStringLiteral("down"));
    return std::nullopt;
  };
  const ShotColumnLayout shown = d.layout->layout();
  d.layout->refreshFromServer();
  ASSERT_TRUE(waitUntil([&] { return d.layout->diagnostics().size() == 2; }));
  EXPECT_TRUE(d.layout->diagnostics().last().startsWith(QStringLiteral("ShotTableLayoutSync.fetch error: ")));
  EXPECT_EQ(d.layout->layout(), shown);
}

TEST(ColumnLayoutSync, ArrangementMirroring) {
  auto owner = newUser("layout");
  const QUuid project = ProjectsTestSupport::serverProject(*owner)->remoteID();
  Device d(*owner, project);
  // An arrangement kept only in the preferences is adopted into the synchronised layout.
  TableArrangement stored;
  stored.pinned = {QStringLiteral("content")};
  stored.order = {QStringLiteral("content"), QStringLiteral("thumb")};
  stored.save(lower(project), *d.preferences);
  d.loadAndSettle();
  EXPECT_EQ(d.layout->layout().arrangement, stored);
  ASSERT_TRUE(waitUntil([&] { return serverCopy(*owner, project)->pinnedColumns == QStringList{QStringLiteral("content")}; }));

  // The table pins a column: the notification brings it into the layout, which is pushed.
  TableArrangement pinned = stored;
  pinned.pinned.append(QStringLiteral("col.note"));
  pinned.save(lower(project), *d.preferences);
  EXPECT_EQ(d.layout->layout().arrangement, pinned);
  ASSERT_TRUE(waitUntil([&] { return d.settled(); }));
  EXPECT_EQ(serverCopy(*owner, project)->pinnedColumns, (QStringList{QStringLiteral("content"), QStringLiteral("note")}));

  // A layout arrangement from the server is saved for the table.
  ShotColumnLayout fromServer = d.layout->layout();
  fromServer.arrangement.titles.insert(QStringLiteral("col.size"), QStringLiteral("景"));
  run(ShotTableLayoutSync::push(fromServer.preferences(), project, *owner->client));
  d.layout->refreshFromServer();
  ASSERT_TRUE(waitUntil([&] { return d.layout->layout().arrangement.titles.contains(QStringLiteral("col.size")); }));
  EXPECT_EQ(TableArrangement::load(lower(project), *d.preferences), fromServer.arrangement);
}

TEST(ColumnLayoutSync, SignedOutAndDemoStayInMemory) {
  auto nobody = signedOutMachine();
  const QUuid project = QUuid::createUuid();
  CallRecorder recorder(*nobody);
  for (bool demo : {false, true}) {
    Device d(*nobody, project, demo);
    d.layout->load();
    EXPECT_TRUE(d.layout->isCurrent());
    EXPECT_TRUE(d.layout->taskKey().endsWith(demo ? QStringLiteral(":true") : QStringLiteral(":false")));
    EXPECT_TRUE(d.layout->taskKey().startsWith(QStringLiteral("signed-out:")));
    ShotColumnLayout hidden = withHidden(ShotColumnLayout::defaultLayout(), ShotColumn::tags);
    d.layout->commit(hidden);
    EXPECT_EQ(d.layout->layout(), hidden.normalized());
    ASSERT_TRUE(waitUntil([&] { return d.settled(); }));
    EXPECT_FALSE(d.preferences->contains(ShotColumnLayout::cacheKey(lower(project), QStringLiteral("signed-out"))));
  }
  EXPECT_TRUE(recorder.calls.isEmpty());
}
