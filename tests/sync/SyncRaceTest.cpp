// Pulls, pushes and deletes of one machine that overlap on the wire: an exchange is held at the
// gate (forwarded to the stand-in) while the other operation runs to its end.
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/ShotTake.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// The column text goes into the query unchanged, so it can also be an expression such as
// deleted_at IS NOT NULL.
QString serverShot(const char *column, const QUuid &id) {
  return sql(QStringLiteral("SELECT %1 FROM public.shots WHERE id = '%2'").arg(QLatin1String(column), lower(id)));
}

// A project of `m` that the backend knows.
Project *pushedProject(Machine &m) {
  Project *project = addProject(m.context());
  run(ProjectSync::saveAndPush(project, *m.client));
  // ASSERT macros return without a value and cannot be used in a function that returns a pointer,
  // so this one is an EXPECT.
  EXPECT_FALSE(project->needsSync());
  return project;
}

// The context takes ownership of the day, and the returned pointer is valid until the day is
// deleted there. The day is saved as dirty but not pushed; that is left to the caller.
ShootDay *addDay(Machine &m, Project *project, qint64 order, const QString &note) {
  auto *day = m.context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), order));
  day->setProject(project);
  day->setNote(note);
  day->setUpdatedAt(QDateTime::currentDateTimeUtc());
  day->setNeedsSync(true);
  m.context().save();
  return day;
}

TEST(SyncRace, AShotPullAnsweredBeforeAPushKeepsTheEditAndTheNewShot) {
  auto a = newUser("race");
  Project *project = pushedProject(*a);
  Shot *edited = addShot(a->context(), project, 1, QStringLiteral("原稿"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  ASSERT_FALSE(edited->needsSync());

  // Holds the pull after the server has answered. The answer therefore contains the old text and
  // lacks the second shot, whatever is pushed from then on.
  ExchangeGate gate(*a, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/project_shots")));
  QCoro::Task<> pull = ShotSync::pullShots(project, a->context(), false, true, *a->client);
  // The edit must not begin earlier, or the answer might already contain it and there would be no
  // overlap to test.
  ASSERT_TRUE(gate.waitUntilHolding());
  edited->setContent(QStringLiteral("拉取期间的修改"));
  run(ShotSync::saveAndPush(edited, nullptr, *a->client));
  Shot *created = addShot(a->context(), project, 2, QStringLiteral("拉取期间新建"));
  // Kept as a value, so that the check after the pull does not need the object, which a wrong
  // merge would have deleted.
  const QUuid createdID = created->remoteID();
  run(ShotSync::saveAndPush(created, nullptr, *a->client));
  // Both shots have to be clean at this point. A dirty flag would protect them from the pull by
  // itself, and the test would say nothing about an outdated answer.
  ASSERT_FALSE(edited->needsSync());
  ASSERT_FALSE(created->needsSync());
  gate.release();
  run(std::move(pull));

  EXPECT_EQ(edited->content(), QStringLiteral("拉取期间的修改"));
  EXPECT_NE(shotByID(project, createdID), nullptr);
  // The next pull reads the pushed state: nothing to undo, nothing missing.
  run(ShotSync::pullShots(project, a->context(), false, true, *a->client));
  EXPECT_EQ(edited->content(), QStringLiteral("拉取期间的修改"));
  EXPECT_NE(shotByID(project, createdID), nullptr);
  EXPECT_EQ(serverShot("content", edited->remoteID()), QStringLiteral("拉取期间的修改"));
}

TEST(SyncRace, AShootDayPullAnsweredBeforeAPushKeepsTheEditAndTheNewDay) {
  auto a = newUser("dayrace");
  Project *project = pushedProject(*a);
  ShootDay *edited = addDay(*a, project, 1, QStringLiteral("原稿"));
  run(ShootDaySync::push(edited, project->remoteID(), *a->client));
  // The push of a day is followed by a save made here, whereas for shots saveAndPush is called.
  a->context().save();
  ASSERT_FALSE(edited->needsSync());

  ExchangeGate gate(*a, ExchangeGate::Point::afterAnswer, pathEndsWith(QStringLiteral("/rpc/project_shoot_days")));
  QCoro::Task<> pull = ShootDaySync::pull(project, a->context(), *a->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  edited->setNote(QStringLiteral("拉取期间的修改"));
  // The time and the flag are set by hand, as this path goes through push directly and the day has
  // to look like newly edited work.
  edited->setUpdatedAt(QDateTime::currentDateTimeUtc());
  edited->setNeedsSync(true);
  run(ShootDaySync::push(edited, project->remoteID(), *a->client));
  ShootDay *created = addDay(*a, project, 2, QStringLiteral("拉取期间新建"));
  const QUuid createdID = created->id();
  run(ShootDaySync::push(created, project->remoteID(), *a->client));
  a->context().save();
  ASSERT_FALSE(created->needsSync());
  gate.release();
  run(std::move(pull));

  EXPECT_EQ(edited->note(), QStringLiteral("拉取期间的修改"));
  EXPECT_NE(dayByID(project, createdID), nullptr);
  // This pull asks the server again after the push, so the new day is now part of the answer and
  // has to stay.
  run(ShootDaySync::pull(project, a->context(), *a->client));
  EXPECT_NE(dayByID(project, createdID), nullptr);
}

struct PagedCase {
  const char *name;
  const char *path;  // the paged request
  bool catchUp;
};

// The test framework finds this function by the argument type and prints the case name instead of
// the bytes of the struct.
void PrintTo(const PagedCase &c, std::ostream *os) { *os << c.name; }

class PagedPull : public ::testing::TestWithParam<PagedCase> {};

// 502 shots: between the first and the second page another member deletes a shot of the first
// page, so every later row moves up by one.
TEST_P(PagedPull, ARowMovedAcrossAPageBoundaryIsNotDeleted) {
  auto a = newUser("paged");
  Project *project = pushedProject(*a);
  // The first eight digits of a fresh UUID become the first group of all the ids, so rows of
  // earlier runs do not collide. Row 501 then ends in 000000000501.
  const QString prefix = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  // Ids ascend with the order, so both orders agree on what the first page holds.
  sql(QStringLiteral("INSERT INTO public.shots (id, project_id, \"order\", shot_number) "
                     "SELECT ('%1-0000-4000-8000-' || lpad(g::text, 12, '0'))::uuid, '%2', g, g::text "
                     "FROM generate_series(1, 502) AS g")
          .arg(prefix, lower(project->remoteID())));
  // Both ways of reading go through the same steps; the parameter only selects which of them runs.
  const auto pull = [&] {
    if (GetParam().catchUp) return ShotSync::catchUp({project}, a->context(), false, true, *a->client);
    return ShotSync::pullShots(project, a->context(), false, true, *a->client);
  };
  // Brings in all 502 shots first. The pull that is held later thus has local rows it could
  // wrongly delete, and the catch-up has an earlier state to start from.
  run(pull());
  ASSERT_EQ(project->liveShots().size(), 502);
  // Once shot 1 is gone, shot 501 is the 500th live row. It slips from the second page into the
  // range of the first, which has already been read, so neither page shows it.
  const QUuid moved = QUuid::fromString(QStringLiteral("%1-0000-4000-8000-000000000501").arg(prefix));
  Shot *withTake = shotByID(project, moved);
  ASSERT_NE(withTake, nullptr);
  // The take exists only on this machine. If the shot were deleted and then fetched again, it
  // would be back but without its take, so the check on takes() also catches that.
  auto *take = a->context().insert(
      std::make_unique<ShotTake>(1, QStringLiteral("ok"), QString(), true, QDateTime::currentDateTimeUtc()));
  take->setShot(withTake);
  a->context().save();

  {
    // The gate lives only in this block, so the pull after it runs freely. It holds the answer to
    // the first page, and the deletion is therefore in place before the second page is asked for.
    ExchangeGate gate(*a, ExchangeGate::Point::afterAnswer, pathEndsWith(QString::fromLatin1(GetParam().path)));
    QCoro::Task<> paged = pull();
    ASSERT_TRUE(gate.waitUntilHolding());
    sql(QStringLiteral("UPDATE public.shots SET deleted_at = now() WHERE id = '%1-0000-4000-8000-000000000001'")
            .arg(prefix));
    gate.release();
    run(std::move(paged));
  }
  EXPECT_NE(shotByID(project, moved), nullptr);
  EXPECT_EQ(withTake->takes().size(), 1);
  // A pull read the deleted shot before it went; a catch-up from a mark learns of the deletion
  // from the state it reads after the rows.
  EXPECT_EQ(project->liveShots().size(), GetParam().catchUp ? 501 : 502);

  // A complete new read sees the deletion in both cases, so the two counts meet at 501.
  run(pull());
  EXPECT_EQ(project->liveShots().size(), 501);
  EXPECT_NE(shotByID(project, moved), nullptr);
  EXPECT_TRUE(a->context().checkConsistency().isEmpty());
}

// The two cases differ in the request that is split into pages, and the gate has to watch that
// path to stop between them.
INSTANTIATE_TEST_SUITE_P(Cases, PagedPull,
                         ::testing::Values(PagedCase{"projectShots", "/rpc/project_shots", false},
                                           PagedCase{"catchUp", "/rest/v1/shots", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SyncRace, ASecondStatusChangeWhileTheFirstIsUnconfirmedIsWhatTheServerKeeps) {
  auto a = newUser("status2");
  Project *project = pushedProject(*a);
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("状态"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));

  // Holds the first status request before it reaches the server, so the second change is made
  // while the first is still unconfirmed.
  ExchangeGate gate(*a, ExchangeGate::Point::beforeSending, pathEndsWith(QStringLiteral("/rpc/set_shot_status")));
  shot->setStatus(ShotStatus::shot);
  QCoro::Task<> first = ShotSync::saveStatusChange(shot, nullptr, *a->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  shot->setStatus(ShotStatus::reshoot);
  // Started while the first call is open. Both have to be finished before the checks, because
  // either of them may be the one that sends the final status.
  QCoro::Task<> second = ShotSync::saveStatusChange(shot, nullptr, *a->client);
  gate.release();
  run(std::move(first));
  run(std::move(second));

  EXPECT_FALSE(shot->hasUnsyncedChanges());
  EXPECT_EQ(serverShot("status", shot->remoteID()), QStringLiteral("reshoot"));
  // Reading the status back shows that the pull does not bring the first value back over the
  // second.
  run(ShotSync::pullShots(project, a->context(), false, true, *a->client));
  EXPECT_EQ(shot->status(), ShotStatus::reshoot);
}

namespace {
// Counts the requests of `machine` whose path ends with `suffix` from now on (the count outlives
// the test's machines).
std::shared_ptr<int> countSent(Machine &machine, const QString &suffix) {
  // Shared between the caller and the transport function, so the counter stays valid whichever of
  // them goes first.
  auto count = std::make_shared<int>(0);
  // Wraps the transport that is installed at the time of the call and hands every request on to
  // it. Call it after setting up a gate, and only requests sent from then on are counted.
  BackendTransport next = machine.client->transport();
  machine.client->setTransport([next, count, suffix](BackendRequest request) {
    // Counts when a request is handed over, whether or not it succeeds, so a repeated attempt
    // counts again. Only the path is compared; a query does not matter.
    if (request.url.path().endsWith(suffix)) ++*count;
    return next(std::move(request));
  });
  return count;
}
}  // namespace

TEST(SyncRace, ADeleteWaitsForThePushInFlightSoTheShotOrDayStaysDeleted) {
  auto a = newUser("delrace");
  Project *project = pushedProject(*a);
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("将删除"));
  run(ShotSync::pushAllPending(a->context(), project, *a->client));
  const QUuid shotID = shot->remoteID();
  {
    // The upsert is stopped before it is sent. If the delete overtook it, the late upsert would
    // reach the server after the deletion and could undo it.
    ExchangeGate gate(*a, ExchangeGate::Point::beforeSending, pathEndsWith(QStringLiteral("/rpc/upsert_shot")));
    shot->setContent(QStringLiteral("删除前的修改"));
    QCoro::Task<> pushing = ShotSync::saveAndPush(shot, nullptr, *a->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    // The shot goes from the local store while its push is still open; the delete then works with
    // the id and the pending record alone.
    a->context().deleteObject(shot);
    PendingDeletes::record(a->context(), PendingDeletes::kShot, shotID, QUuid());
    a->context().save();
    const auto deletesSent = countSent(*a, QStringLiteral("/rpc/delete_shot"));
    QCoro::Task<> deleting = ShotSync::deleteShot(shotID, &a->context(), *a->client);
    // Gives the delete the chance to send its request. Without this pause a count of 0 could
    // simply mean that it had not got that far yet.
    ASSERT_TRUE(Pictures::settle());
    EXPECT_EQ(*deletesSent, 0) << "the delete waits for the push in flight";
    gate.release();
    run(std::move(pushing));
    run(std::move(deleting));
    // Exactly one request went out, and only after the gate let the push finish.
    EXPECT_EQ(*deletesSent, 1);
  }
  EXPECT_EQ(serverShot("deleted_at IS NOT NULL", shotID), QStringLiteral("t"));
  run(ShotSync::pullShots(project, a->context(), false, true, *a->client));
  EXPECT_EQ(shotByID(project, shotID), nullptr);

  // The same sequence for a shoot day, which has its own push, delete and record kind and
  // therefore needs its own proof.
  ShootDay *day = addDay(*a, project, 1, QStringLiteral("将删除"));
  run(ShootDaySync::push(day, project->remoteID(), *a->client));
  const QUuid dayID = day->id();
  {
    ExchangeGate gate(*a, ExchangeGate::Point::beforeSending, pathEndsWith(QStringLiteral("/rpc/upsert_shoot_day")));
    day->setNote(QStringLiteral("删除前的修改"));
    day->setUpdatedAt(QDateTime::currentDateTimeUtc());
    day->setNeedsSync(true);
    QCoro::Task<> pushing = ShootDaySync::push(day, project->remoteID(), *a->client);
    ASSERT_TRUE(gate.waitUntilHolding());
    a->context().deleteObject(day);
    PendingDeletes::record(a->context(), PendingDeletes::kShootDay, dayID, QUuid());
    a->context().save();
    const auto deletesSent = countSent(*a, QStringLiteral("/rpc/delete_shoot_day"));
    QCoro::Task<> deleting = ShootDaySync::deleteShootDay(dayID, &a->context(), *a->client);
    ASSERT_TRUE(Pictures::settle());
    EXPECT_EQ(*deletesSent, 0) << "the delete waits for the push in flight";
    gate.release();
    run(std::move(pushing));
    run(std::move(deleting));
    EXPECT_EQ(*deletesSent, 1);
  }
  // Days carry a deleted flag as a column of its own, where shots have a deletion time.
  EXPECT_EQ(sql(QStringLiteral("SELECT deleted FROM public.shoot_days WHERE id = '%1'").arg(lower(dayID))),
            QStringLiteral("t"));
}

}  // namespace
