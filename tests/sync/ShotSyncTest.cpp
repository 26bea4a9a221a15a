// Two machines against the stand-in: push, pull and merge of shots, failures of the gateway, the
// older upsert form, pending deletes.
#include "SyncTestSupport.h"
#include "backend/SyncStatus.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppPaths.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// Reads the row straight from the database, so a check does not depend on the pull code that is
// under test.
QString serverContent(const QUuid &shot) {
  return sql(QStringLiteral("SELECT content FROM public.shots WHERE id = '%1'").arg(lower(shot)));
}

// Sets the content and nothing more; the tests follow it with saveAndPush, or with setNeedsSync
// where the change has to stay unsent.
void edit(Shot *shot, const QString &content) { shot->setContent(content); }

// Both hooks reset here are shared by the whole process. A test that left its own in place would
// make pulls in later tests pass over a shot or start with the refresh flag already raised.
class ShotSyncTest : public ::testing::Test {
protected:
  void TearDown() override {
    ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
    ShotSync::needsRefreshAfterEdit() = false;
  }
  // Each test gets its own switch, as the framework builds a new fixture object for every test.
  SyncTestSupport::GatewaySwitch gateway;
};

// The steps build on each other: B first needs A's three shots as a clean base, and only then do
// edits on both sides produce the three different cases that a single pull has to tell apart.
TEST_F(ShotSyncTest, PullBringsShotsAndNeverOverwritesLocalWorkOrTheShotUnderEdit) {
  auto a = newUser("a");
  auto b = secondDevice(*a);
  Project *pa = addProject(a->context(), QStringLiteral("双机"));
  QList<Shot *> shots;
  for (int i = 1; i <= 3; ++i) shots.append(addShot(a->context(), pa, i, QStringLiteral("A内容%1").arg(i)));
  run(ShotSync::pushAllPending(a->context(), pa, *a->client));
  EXPECT_FALSE(pa->needsSync());
  for (Shot *s : shots) EXPECT_FALSE(s->hasUnsyncedChanges()) << s->shotNumber().toStdString();

  Project *pb = mirror(*b, pa);
  run(ShotSync::pullShots(pb, b->context(), true, true, *b->client));
  ASSERT_EQ(pb->liveShots().size(), 3);
  EXPECT_EQ(shotByID(pb, shots[1]->remoteID())->content(), QStringLiteral("A内容2"));
  EXPECT_FALSE(shotByID(pb, shots[1]->remoteID())->needsSync());

  // A edits all three; B has shot 3 open in a cell editor and holds local work on shot 1, edited
  // after A's edit (the newer edit of a field is the one the backend keeps).
  const QUuid underEdit = shots[2]->remoteID();
  // The id is captured by value because the hook is kept outside this test and may be called
  // whenever a pull runs.
  ShotSync::isShotBeingEdited() = [underEdit](const QUuid &id) { return id == underEdit; };
  for (int i = 0; i < 3; ++i) {
    edit(shots[i], QStringLiteral("A改%1").arg(i + 1));
    run(ShotSync::saveAndPush(shots[i], nullptr, *a->client));
  }
  Shot *b1 = shotByID(pb, shots[0]->remoteID());
  edit(b1, QStringLiteral("B本地"));
  // Marks the edit as unsent work without starting a push, so the pull below meets a dirty shot.
  b1->setNeedsSync(true);
  // One pull meets all three cases. Shot 1 is dirty and keeps B's text, shot 2 is clean and takes
  // A's, and shot 3 is open in an editor, so it keeps its old text and the refresh flag records
  // that an update was passed over.
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  EXPECT_EQ(b1->content(), QStringLiteral("B本地"));
  EXPECT_TRUE(b1->needsSync());
  EXPECT_EQ(shotByID(pb, shots[1]->remoteID())->content(), QStringLiteral("A改2"));
  EXPECT_EQ(shotByID(pb, underEdit)->content(), QStringLiteral("A内容3"));
  EXPECT_TRUE(ShotSync::needsRefreshAfterEdit());

  // B's work goes out and comes back to A.
  run(ShotSync::saveAndPush(b1, nullptr, *b->client));
  EXPECT_FALSE(b1->needsSync());
  run(ShotSync::pullShots(pa, a->context(), false, true, *a->client));
  EXPECT_EQ(shots[0]->content(), QStringLiteral("B本地"));

  // A shot deleted on the server disappears from B, unless B holds work on it.
  run(ShotSync::deleteShot(shots[1]->remoteID(), &a->context(), *a->client));
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  EXPECT_EQ(shotByID(pb, shots[1]->remoteID()), nullptr);
  EXPECT_TRUE(b->context().checkConsistency().isEmpty());
}

TEST_F(ShotSyncTest, PushWithTheGatewayStoppedKeepsTheShotDirtyAndTheNextPushSendsIt) {
  auto a = newUser("offline");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 7, QStringLiteral("初稿"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  ASSERT_FALSE(shot->needsSync());

  gateway.stop();
  edit(shot, QStringLiteral("离线修改"));
  // The count is compared with its value before the push instead of with zero, so operations that
  // already run do not disturb the check.
  const int running = SyncStatus::shared().activeOperations();
  // A failed push does not throw: the task ends normally, and the failure shows only in the dirty
  // flag and in SyncStatus.
  run(ShotSync::saveAndPush(shot, nullptr, *a->client));
  EXPECT_TRUE(shot->needsSync());
  ASSERT_TRUE(SyncStatus::shared().lastError().has_value());
  // Only the start of the message is compared. It carries the shot number, 7; the reason after the
  // colon depends on how the connection failed.
  EXPECT_TRUE(SyncStatus::shared().lastError()->startsWith(QStringLiteral("镜头 7 尚未同步：")))
      << SyncStatus::shared().lastError()->toStdString();
  EXPECT_EQ(SyncStatus::shared().activeOperations(), running);
  // The id has to leave the set after a failure too, or the shot would go on looking as if its
  // push were still running.
  EXPECT_FALSE(ShotSync::pushesInFlight().contains(shot->remoteID()));

  gateway.start();
  // No project is named here, and the sweep still finds the dirty shot and sends it.
  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  EXPECT_FALSE(shot->needsSync());
  EXPECT_EQ(serverContent(shot->remoteID()), QStringLiteral("离线修改"));
}

TEST_F(ShotSyncTest, OlderBackendGetsTheThirteenParameterForm) {
  // An older backend: only the 13-parameter procedure exists.
  sql(QStringLiteral(
      "ALTER FUNCTION public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, "
      "double precision, text, text, text, text[], text, text[], text[], jsonb, jsonb, jsonb) RENAME TO upsert_shot_fields;"
      "ALTER FUNCTION public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, "
      "double precision, text, text, text, text[], text, text[], jsonb) RENAME TO upsert_shot_current;"
      "CREATE FUNCTION public.upsert_shot(p_id uuid, p_project_id uuid, p_order integer, p_shot_number text, "
      "p_size text, p_movement text, p_content text, p_status text, p_focal_length text DEFAULT NULL, "
      "p_dialogue text DEFAULT NULL, p_duration_sec double precision DEFAULT NULL, p_note text DEFAULT NULL, "
      "p_ref_image_path text DEFAULT NULL) RETURNS void LANGUAGE sql AS $$ SELECT public.upsert_shot_current("
      "p_id, p_project_id, p_order, p_shot_number, p_size, p_movement, p_focal_length, NULL, NULL, p_content, "
      "p_dialogue, p_duration_sec, p_note, NULL, p_ref_image_path, '{}', p_status, '{}', NULL) $$;"
      "GRANT EXECUTE ON FUNCTION public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, "
      "double precision, text, text) TO authenticated;"));
  // The destructor undoes the renaming even if the test leaves early, since the other tests need
  // the current procedures. The object is declared before the machine and is therefore destroyed
  // after it. The gateway is restarted last, so that it reads the restored procedures.
  struct Restore {
    ~Restore() {
      sql(QStringLiteral("DROP FUNCTION public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, "
                         "text, double precision, text, text);"
                         "ALTER FUNCTION public.upsert_shot_current RENAME TO upsert_shot;"
                         "ALTER FUNCTION public.upsert_shot_fields RENAME TO upsert_shot;"));
      backendCommand(QStringLiteral("stop-gateway"));
      backendCommand(QStringLiteral("start-gateway"));
    }
  } restore;
  // A fresh gateway reads the procedures anew (the hosted service reloads its schema cache).
  gateway.stop();
  gateway.start();

  auto a = newUser("legacy");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("旧后端"));
  // The older form has a parameter for the note but none for tags, so the two values tell which
  // form was used.
  shot->setTags({QStringLiteral("夜景")});
  shot->setNote(QStringLiteral("备注"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  EXPECT_FALSE(shot->needsSync()) << SyncStatus::shared().lastError().value_or(QString()).toStdString();
  // Content and note arrive, while the tag count is 0 because the 13-parameter function stores an
  // empty array. The shot counts as synced all the same.
  EXPECT_EQ(sql(QStringLiteral("SELECT content || '|' || note || '|' || cardinality(tags) FROM public.shots "
                               "WHERE id = '%1'")
                    .arg(lower(shot->remoteID()))),
            QStringLiteral("旧后端|备注|0"));
}

TEST_F(ShotSyncTest, AFailedDeleteStaysPendingIsSkippedByPullsAndIsRetriedByTheNextSweep) {
  auto a = newUser("delete");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("将删除"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  // Copied before the deletion, because everything that follows knows the shot only by its id.
  const QUuid id = shot->remoteID();
  a->context().deleteObject(shot);
  // The record goes into the same save as the deletion, so the store does not keep one without the
  // other.
  PendingDeletes::record(a->context(), PendingDeletes::kShot, id, QUuid());
  a->context().save();

  gateway.stop();
  run(ShotSync::deleteShot(id, &a->context(), *a->client));
  ASSERT_TRUE(SyncStatus::shared().lastError().has_value());
  EXPECT_TRUE(SyncStatus::shared().lastError()->startsWith(QStringLiteral("镜头删除失败：")));
  // The record outlives the failed request. It is what keeps the next pull from restoring the shot
  // and what the later sweep works from.
  EXPECT_TRUE(PendingDeletes::contains(a->context(), PendingDeletes::kShot, id));
  gateway.start();

  // The row is still on the server, but the pull does not bring the shot back.
  run(ShotSync::pullShots(project, a->context(), false, true, *a->client));
  EXPECT_EQ(shotByID(project, id), nullptr);

  run(ShotSync::pushAllPending(a->context(), {}, *a->client));
  EXPECT_FALSE(PendingDeletes::contains(a->context(), PendingDeletes::kShot, id));
  // The server keeps the row and only marks it with a deletion time; the database prints a true
  // result as t.
  EXPECT_EQ(sql(QStringLiteral("SELECT deleted_at IS NOT NULL FROM public.shots WHERE id = '%1'").arg(lower(id))),
            QStringLiteral("t"));
}

TEST_F(ShotSyncTest, NoEditIsLostThroughAGatewayRestartMidPush) {
  auto a = newUser("restart");
  auto b = secondDevice(*a);
  Project *pa = addProject(a->context());
  Shot *a1 = addShot(a->context(), pa, 1, QStringLiteral("一"));
  Shot *a2 = addShot(a->context(), pa, 2, QStringLiteral("二"));
  run(ShotSync::pushAllPending(a->context(), pa, *a->client));
  Project *pb = mirror(*b, pa);
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  Shot *b2 = shotByID(pb, a2->remoteID());
  ASSERT_NE(b2, nullptr);

  gateway.stop();
  edit(a1, QStringLiteral("一：第一次修改"));
  // Created before the push starts, so the signal of its first failed attempt cannot be missed.
  QSignalSpy unreachable(a->client.get(), &BackendClient::serverUnreachable);
  QCoro::Task<> first = ShotSync::saveAndPush(a1, nullptr, *a->client);  // fails, sleeps before attempt 2
  // Waits until the first attempt has failed. Only then is the push surely between two attempts,
  // with the shot still listed as in flight, when the second edit is made.
  ASSERT_TRUE(waitUntil([&] { return !unreachable.isEmpty(); }));
  EXPECT_TRUE(ShotSync::pushesInFlight().contains(a1->remoteID()));
  edit(a1, QStringLiteral("一：第二次修改"));
  QCoro::Task<> second = ShotSync::saveAndPush(a1, nullptr, *a->client);  // joins the running pass
  // The gateway returns while both calls for shot 1 are open, so the pass that is already running
  // can deliver the newer text.
  gateway.start();
  edit(b2, QStringLiteral("二：B 的修改"));
  // B's change to the other shot reaches the server between A's attempts, which lets the pulls at
  // the end show that neither side's edit was lost.
  run(ShotSync::saveAndPush(b2, nullptr, *b->client));
  // A task can only be moved, not copied. Both are run to their end before anything is checked,
  // since the second call depends on the pass of the first.
  run(std::move(first));
  run(std::move(second));

  EXPECT_FALSE(a1->needsSync());
  EXPECT_FALSE(b2->needsSync());
  EXPECT_EQ(serverContent(a1->remoteID()), QStringLiteral("一：第二次修改"));
  run(ShotSync::pullShots(pa, a->context(), false, true, *a->client));
  run(ShotSync::pullShots(pb, b->context(), false, true, *b->client));
  EXPECT_EQ(a2->content(), QStringLiteral("二：B 的修改"));
  EXPECT_EQ(shotByID(pb, a1->remoteID())->content(), QStringLiteral("一：第二次修改"));
}

TEST_F(ShotSyncTest, StatusChangeGoesOutAloneAndCatchUpMergesListedProjectsOnly) {
  auto a = newUser("status");
  auto b = secondDevice(*a);
  Project *p1 = addProject(a->context(), QStringLiteral("一号"));
  Project *p2 = addProject(a->context(), QStringLiteral("二号"));
  Shot *s1 = addShot(a->context(), p1, 1, QStringLiteral("甲"));
  addShot(a->context(), p2, 1, QStringLiteral("乙"));
  run(ShotSync::pushAllPending(a->context(), {}, *a->client));

  s1->setStatus(ShotStatus::shot);
  run(ShotSync::saveStatusChange(s1, nullptr, *a->client));
  // The token marks a status change that is still to be confirmed; it is gone once the server has
  // taken the change.
  EXPECT_FALSE(s1->pendingStatusToken().has_value());
  EXPECT_EQ(sql(QStringLiteral("SELECT status FROM public.shots WHERE id = '%1'").arg(lower(s1->remoteID()))),
            QStringLiteral("shot"));

  Project *b1 = mirror(*b, p1);
  // The account has two projects with one shot each, but only the first is listed, so B's whole
  // store holds one shot afterwards.
  run(ShotSync::catchUp({b1}, b->context(), false, true, *b->client));
  ASSERT_EQ(b1->liveShots().size(), 1);
  EXPECT_EQ(b1->liveShots().first()->status(), ShotStatus::shot);
  EXPECT_EQ(b->context().fetch<Shot>().size(), 1);  // nothing of the unlisted project
}


TEST_F(ShotSyncTest, AMemberEditsThroughTheirOwnSessionAndStatusChangesStayWithTheirAuthor) {
  auto owner = newUser("owner");
  auto member = newUser("member");
  Project *po = addProject(owner->context(), QStringLiteral("合作"));
  Shot *shot = addShot(owner->context(), po, 1, QStringLiteral("原稿"));
  run(ShotSync::pushAllPending(owner->context(), po, *owner->client));
  // The membership is written directly into the database, so the test needs no invitation step
  // before the member can edit.
  sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(lower(po->remoteID()), lower(member->userID())));

  Project *pm = mirror(*member, po);
  run(ShotSync::pullShots(pm, member->context(), false, true, *member->client));
  Shot *mine = shotByID(pm, shot->remoteID());
  ASSERT_NE(mine, nullptr);
  mine->setStatus(ShotStatus::reshoot);
  run(ShotSync::saveStatusChange(mine, nullptr, *member->client));
  EXPECT_FALSE(mine->pendingStatusToken().has_value());
  run(ShotSync::pullShots(po, owner->context(), false, true, *owner->client));
  EXPECT_EQ(shot->status(), ShotStatus::reshoot);
  // The author is stored as the lower-case user id, and it names the member although the owner
  // holds the project.
  EXPECT_EQ(shot->statusUpdatedBy(), lower(member->userID()));

  // A status change recorded for another user on this machine is not sent by the owner.
  shot->setStatus(ShotStatus::shot);
  // Records the change under the member's id while the owner is the one signed in.
  shot->markPendingStatusChange(member->userIDText());
  owner->context().save();
  run(ShotSync::push(shot, nullptr, *owner->client));
  // The token stays and the server keeps reshoot, while the local status is already shot: the push
  // leaves out a status that belongs to somebody else.
  EXPECT_TRUE(shot->pendingStatusToken().has_value());
  EXPECT_EQ(sql(QStringLiteral("SELECT status FROM public.shots WHERE id = '%1'").arg(lower(shot->remoteID()))),
            QStringLiteral("reshoot"));
}

}  // namespace
