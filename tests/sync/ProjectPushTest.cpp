/*
 * Tests the sending side against a backend: the parameters built for a project, a push that
 * overlaps a local edit, and custom columns that go up from one device and come down on another. A
 * push takes its values from the live project, so the tests change it while a request is out and
 * then read the backend's table to see what arrived. Failures are checked for what they leave
 * behind: local changes stay dirty and unreadable text stays untouched.
 */
#include "SyncTestSupport.h"
#include "backend/BackendError.h"
#include "backend/SyncStatus.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/CustomColumnSync.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

TEST(UpsertProjectParams, SendsAllSixKeysWithUtcTimes) {
  auto store = ModelStore::openInMemory();
  Project *project = addProject(store->mainContext());
  project->setType(ProjectType::documentary);
  project->setOrientationRawValue(QStringLiteral("whatever"));
  // An absent date is sent as an explicit null, so the key count stays at six.
  QJsonObject o = ProjectSync::UpsertProjectParams::from(*project).toJson();
  EXPECT_EQ(o.size(), 6);
  EXPECT_TRUE(o.value(QLatin1String("p_shooting_date")).isNull());
  EXPECT_EQ(o.value(QLatin1String("p_type")).toString(), QStringLiteral("documentary"));
  // The raw orientation is passed on as it stands, without a check against known values.
  EXPECT_EQ(o.value(QLatin1String("p_orientation")).toString(), QStringLiteral("whatever"));
  EXPECT_EQ(o.value(QLatin1String("p_id")).toString(), project->remoteID().toString(QUuid::WithoutBraces).toUpper());
  // 09:30 at an offset of 28800 seconds is 01:30 UTC, which is the form sent.
  project->setShootingDate(QDateTime(QDate(2025, 3, 1), QTime(9, 30), QTimeZone(8 * 3600)));
  o = ProjectSync::UpsertProjectParams::from(*project).toJson();
  EXPECT_EQ(o.value(QLatin1String("p_shooting_date")).toString(), QStringLiteral("2025-03-01T01:30:00.000Z"));
}

TEST(ProjectPush, ARenameDuringTheRequestIsSentByTheSamePush) {
  auto a = newUser("project");
  Project *project = addProject(a->context(), QStringLiteral("初名"));
  QCoro::Task<> pushing = ProjectSync::saveAndPush(project, *a->client);
  // The task has run up to its first wait, so the push is registered before anyone awaits it and
  // the rename below falls inside the request.
  EXPECT_TRUE(ProjectSync::pushesInFlight().contains(project->remoteID()));
  project->setName(QStringLiteral("新名"));
  QCoro::Task<> joined = ProjectSync::saveAndPush(project, *a->client);
  // The second call joins the running push instead of adding one for the same project.
  EXPECT_EQ(ProjectSync::pushesInFlight().size(), 1);
  run(std::move(pushing));
  run(std::move(joined));
  EXPECT_FALSE(project->needsSync());
  EXPECT_EQ(sql(QStringLiteral("SELECT name FROM public.projects WHERE id = '%1'").arg(lower(project->remoteID()))),
            QStringLiteral("新名"));

  // Signed out: the push fails with the message and the project stays dirty.
  auto signedOut = signedOutMachine();
  Project *local = addProject(signedOut->context());
  // A failed project push does not throw; the dirty flag and the shared status carry the result.
  run(ProjectSync::saveAndPush(local, *signedOut->client));
  EXPECT_TRUE(local->needsSync());
  ASSERT_TRUE(SyncStatus::shared().lastError().has_value());
  EXPECT_TRUE(SyncStatus::shared().lastError()->startsWith(QStringLiteral("✗ 推送失败：")));
}

TEST(CustomColumnSync, StoresTheBackendsListAndPullsBringItToOtherDevices) {
  auto a = newUser("columns");
  auto b = secondDevice(*a);
  Project *pa = addProject(a->context());
  // The project must exist on the backend before columns can be stored for it.
  run(ProjectSync::saveAndPush(pa, *a->client));
  ProjectCustomColumn column;
  column.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
  column.name = QStringLiteral("机位");
  column.type = QStringLiteral("text");
  run(CustomColumnSync::setColumns({column}, pa, a->context(), *a->client));
  ASSERT_EQ(pa->customColumns().size(), 1);
  EXPECT_EQ(pa->customColumns().first().name, QStringLiteral("机位"));

  Project *pb = addProject(b->context());
  // Gives the second device's own object the same remote id, so both stand for one backend
  // project.
  pb->setRemoteID(pa->remoteID());
  pb->setNeedsSync(false);
  // Pulling the shots also brings the column definitions.
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  EXPECT_EQ(pb->customColumns(), pa->customColumns());

  // An empty list empties the stored text.
  run(CustomColumnSync::setColumns({}, pa, a->context(), *a->client));
  EXPECT_TRUE(pa->customColumnsJSON().isEmpty());

  // Definitions that cannot be read are never replaced by a list built from them.
  pa->setCustomColumnsJSON(QStringLiteral("[{\"id\": 1}]"));
  EXPECT_THROW(run(CustomColumnSync::setColumns({}, pa, a->context(), *a->client)), BackendError);
  EXPECT_EQ(pa->customColumnsJSON(), QStringLiteral("[{\"id\": 1}]"));
}

}  // namespace
