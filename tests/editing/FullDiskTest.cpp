// A full disk loses no edit: a cell edit that the store cannot take still reaches the backend,
// the user reads plain words, and after a quit and a restart with space again the edit is there.
#include "FullDisk.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "backend/SyncStatus.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotPushes.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "sync/ShotSync.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

TEST(FullDisk, AnEditTheStoreCannotTakeReachesTheServerAndIsBackAfterARestart) {
  const QString folder = TestEnv::tempDir() + QStringLiteral("/full-disk");
  QDir().mkpath(folder);
  FullDisk disk(folder);
  auto owner = newUser("full-disk");
  const QString path = folder + QStringLiteral("/store.sqlite");
  owner->store = ModelStore::open(path);
  BackendClient *client = owner->client.get();
  const ShotPushes before = shotPushes();
  shotPushes().saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) {
    return ShotSync::saveAndPush(s, c.data(), *client);
  };
  const auto server = [](const QUuid &shot) {
    return sql(QStringLiteral("SELECT content FROM public.shots WHERE id = '%1'").arg(lower(shot)));
  };
  const auto idle = [] { return ShotSync::pushesInFlight().size() == 0; };

  ModelContext &ctx = owner->context();
  Project *project = addProject(ctx, QStringLiteral("磁盘写满"));
  run(ShotSync::pushAllPending(ctx, project, *client));
  Shot *shot = ShotEdits::addShot(project, ctx, QStringLiteral("写满之前"));
  const QUuid projectID = project->remoteID();
  const QUuid shotID = shot->remoteID();
  ASSERT_TRUE(waitUntil([&] { return server(shotID) == QStringLiteral("写满之前"); }));
  ASSERT_TRUE(waitUntil(idle));

  disk.setFull(true);
  ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, ctx, QStringLiteral("写满之后的修改"));
  EXPECT_TRUE(waitUntil([&] { return server(shotID) == QStringLiteral("写满之后的修改"); })) << "pushed all the same";
  ASSERT_TRUE(waitUntil(idle));
  EXPECT_GT(disk.refused(), 0);
  EXPECT_EQ(ctx.saveProblem(), StoreError::Problem::diskFull);
  const QString told = SyncStatus::shared().lastError().value_or(QString());
  EXPECT_TRUE(told.contains(StoreError::userText(StoreError::Problem::diskFull))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("(13)"))) << told.toStdString();

  // Quit while still full, then start again once there is room.
  owner->store.reset();
  disk.setFull(false);
  owner->store = ModelStore::open(path);
  ModelContext &again = owner->context();
  Project *reopened = again.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
  ASSERT_NE(reopened, nullptr);
  run(ShotSync::pullShots(reopened, again, false, true, *client));
  Shot *back = shotByID(reopened, shotID);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->content(), QStringLiteral("写满之后的修改"));
  shotPushes() = before;
}
