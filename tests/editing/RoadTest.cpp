// The road of one edit against the stand-in: a member edits a cell, changes status and tags,
// deletes and undoes; the other member's pull sees every change. A new row typed into at once
// keeps its text.
#include "SyncTestSupport.h"

#include "backend/SyncStatus.h"

#include "editing/ShotEdits.h"
#include "editing/ShotFieldBinding.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ShotSync.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace SyncTestSupport;

namespace {
// No shot push or delete of this process is still waiting for its answer.
bool noSyncRunning() { return ShotSync::pushesInFlight().size() == 0 && ShotSync::deletesInFlight().size() == 0; }
}  // namespace

namespace {

QString server(const QString &column, const QUuid &shot) {
  return sql(QStringLiteral("SELECT %1 FROM public.shots WHERE id = '%2' AND deleted_at IS NULL").arg(column, lower(shot)));
}

}  // namespace

TEST(Road, OneEditReachesTheOtherMember) {
  auto owner = newUser("edit-owner");
  auto member = newUser("edit-member");
  BackendClient *client = owner->client.get();
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) { return ShotSync::saveAndPush(s, c.data(), *client); };
  pushes.saveStatusChange = [client](QPointer<Shot> s, QPointer<ModelContext> c) {
    return ShotSync::saveStatusChange(s, c.data(), *client);
  };
  pushes.deleteShot = [client](QUuid id, QPointer<ModelContext> c) { return ShotSync::deleteShot(id, c, *client); };
  QWidget window;
  UndoHistory *history = UndoHistory::forWindow(&window);
  UndoRegistrar::shared().setHistory(history);

  ModelContext &ctx = owner->context();
  Project *project = addProject(ctx, QStringLiteral("编辑之路"));
  run(ShotSync::pushAllPending(ctx, project, *client));
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(project->remoteID()), lower(member->userID())));
  Shot *shot = ShotEdits::addShot(project, ctx, QStringLiteral("第一稿"));
  Shot *second = ShotEdits::addShot(project, ctx, QStringLiteral("第二个"));
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("content"), second->remoteID()) == QStringLiteral("第二个"); }));

  ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, ctx, QStringLiteral("改过的内容"));
  ShotFieldBinding::forColumn(QStringLiteral("col.tags"))->set(shot, ctx, QStringLiteral("夜景，外景"));
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("content"), shot->remoteID()) == QStringLiteral("改过的内容"); }));
  ShotEdits::changeShotStatus(shot, ShotStatus::shot, ctx);
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("status"), shot->remoteID()) == QStringLiteral("shot"); }));

  // Both machines share this process's record of local writes: let the owner's answers land first.
  ASSERT_TRUE(waitUntil([&] { return !shot->hasUnsyncedChanges() && !second->hasUnsyncedChanges(); }));
  ASSERT_TRUE(waitUntil(noSyncRunning));
  Project *mirrored = mirror(*member, project);
  // With the status reported, a pull that failed says why.
  run(ShotSync::pullShots(mirrored, member->context(), true, true, *member->client));
  Shot *seen = shotByID(mirrored, shot->remoteID());
  ASSERT_NE(seen, nullptr) << SyncStatus::shared().lastError().value_or(QStringLiteral("(no failure)")).toStdString();
  EXPECT_EQ(seen->content(), QStringLiteral("改过的内容"));
  EXPECT_EQ(seen->tags(), (QStringList{QStringLiteral("夜景"), QStringLiteral("外景")}));
  EXPECT_EQ(seen->status(), ShotStatus::shot);

  // Delete the first shot, then undo: the member sees it gone, then back under a new id in place.
  ASSERT_TRUE(waitUntil(noSyncRunning));
  ShotEdits::deleteShots({shot}, ctx);
  const QUuid deletedID = shot->remoteID();
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("id"), deletedID).isEmpty(); }));
  ASSERT_TRUE(waitUntil(noSyncRunning));
  history->undo();
  Shot *restored = project->orderedShots().first();
  ASSERT_NE(restored->remoteID(), deletedID);
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("content"), restored->remoteID()) == QStringLiteral("改过的内容"); }));
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("\"order\""), second->remoteID()) == QStringLiteral("2"); }));
  ASSERT_TRUE(waitUntil([&] { return !restored->hasUnsyncedChanges() && !second->hasUnsyncedChanges(); }));
  ASSERT_TRUE(waitUntil(noSyncRunning));
  run(ShotSync::pullShots(mirrored, member->context(), false, true, *member->client));
  const QList<Shot *> memberShots = mirrored->orderedShots();
  ASSERT_EQ(memberShots.size(), 2);
  EXPECT_EQ(memberShots[0]->remoteID(), restored->remoteID());
  EXPECT_EQ(memberShots[0]->status(), ShotStatus::shot);
  EXPECT_EQ(memberShots[1]->content(), QStringLiteral("第二个"));

  UndoRegistrar::shared().setHistory(nullptr);
  resetShotPushes();
}

// A new row typed into at once, as the table's quick entry does: the text goes in while the
// shot's first write is still on its way, and must survive that write's answer and its own.
struct TypedAtOnceCase {
  const char *name;
  Shot *(*create)(Project *project, ModelContext &context);
};

class TypedAtOnce : public ::testing::TestWithParam<TypedAtOnceCase> {};

TEST_P(TypedAtOnce, TheTextSurvivesTheShotsFirstWrite) {
  auto owner = newUser("typed-at-once");
  BackendClient *client = owner->client.get();
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) { return ShotSync::saveAndPush(s, c.data(), *client); };
  ModelContext &ctx = owner->context();
  Project *project = addProject(ctx, QStringLiteral("快速录入"));
  run(ShotSync::pushAllPending(ctx, project, *client));
  ASSERT_FALSE(project->needsSync());

  std::optional<ExchangeGate> gate;
  gate.emplace(*owner, ExchangeGate::Point::beforeSending, pathEndsWith(QStringLiteral("/rpc/upsert_shot")));
  QPointer<Shot> shot = GetParam().create(project, ctx);
  ASSERT_NE(shot, nullptr);
  ASSERT_TRUE(gate->waitUntilHolding());  // the shot's first write, built before the text
  ASSERT_TRUE(ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, ctx, QStringLiteral("one")));
  // The backend takes the first write in a later millisecond than the typing.
  const qint64 typedAt = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(waitUntil([typedAt] { return QDateTime::currentMSecsSinceEpoch() > typedAt; }));
  gate.reset();

  ASSERT_TRUE(waitUntil([&] {
    return shot && !ShotFieldCommit::hasPendingCommit(shot->remoteID()) && !shot->hasUnsyncedChanges() && noSyncRunning();
  }));
  EXPECT_EQ(shot->content(), QStringLiteral("one"));
  EXPECT_EQ(server(QStringLiteral("content"), shot->remoteID()), QStringLiteral("one"));
  resetShotPushes();
}

INSTANTIATE_TEST_SUITE_P(
    Road, TypedAtOnce,
    ::testing::Values(TypedAtOnceCase{"InsertedAfterTheLast",
                                      [](Project *project, ModelContext &context) {
                                        return ShotEdits::insertShot(nullptr, false, project, context);
                                      }},
                      TypedAtOnceCase{"AddedEmpty",
                                      [](Project *project, ModelContext &context) {
                                        return ShotEdits::addShot(project, context, QString());
                                      }}),
    [](const ::testing::TestParamInfo<TypedAtOnceCase> &info) { return std::string(info.param.name); });

// A typed value waiting for its commit is a local change: a refresh that arrives first (the
// realtime echo of the shot's creation, another member's edit) keeps it, and the commit sends it.
TEST(Road, AnEditWaitingForItsCommitOutlivesARefresh) {
  auto owner = newUser("wait-owner");
  BackendClient *client = owner->client.get();
  ShotPushes &pushes = shotPushes();
  pushes.saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) { return ShotSync::saveAndPush(s, c.data(), *client); };
  ModelContext &ctx = owner->context();
  Project *project = addProject(ctx, QStringLiteral("等待提交"));
  run(ShotSync::pushAllPending(ctx, project, *client));
  Shot *shot = ShotEdits::addShot(project, ctx, QString());
  ASSERT_TRUE(waitUntil([&] { return !server(QStringLiteral("id"), shot->remoteID()).isEmpty(); }));
  ASSERT_TRUE(waitUntil([&] { return !shot->hasUnsyncedChanges(); }));
  ASSERT_TRUE(waitUntil(noSyncRunning));
  sql(QStringLiteral("UPDATE public.shots SET note = '别人的备注', updated_at = now() WHERE id = '%1'").arg(lower(shot->remoteID())));

  ShotFieldBinding::forColumn(QStringLiteral("content"))->set(shot, ctx, QStringLiteral("刚打的字"));
  ASSERT_TRUE(ShotFieldCommit::hasPendingCommit(shot->remoteID()));
  run(ShotSync::pullShots(project, ctx, false, true, *client));
  EXPECT_EQ(shot->content(), QStringLiteral("刚打的字"));
  EXPECT_EQ(shot->note(), QStringLiteral("别人的备注"));
  ShotFieldCommit::flushPendingCommits();
  ASSERT_TRUE(waitUntil([&] { return server(QStringLiteral("content"), shot->remoteID()) == QStringLiteral("刚打的字"); }));
  ASSERT_TRUE(waitUntil(noSyncRunning));
  EXPECT_EQ(server(QStringLiteral("note"), shot->remoteID()), QStringLiteral("别人的备注"));
  EXPECT_EQ(shot->content(), QStringLiteral("刚打的字"));
  resetShotPushes();
}
