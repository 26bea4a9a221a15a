// Edit times in server time: whatever the machines' clocks say, the later edit in real time wins,
// and shoot-day pulls never compare a local time with the server's. A shot made here is written as
// a field list, so a retry after a lost answer neither revives it when deleted meanwhile nor writes
// over a later edit; a final refusal is not retried.
#include "SyncTestSupport.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/ManualTimers.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

constexpr qint64 kHour = 3600LL * 1000;

QString onServer(const char *table, const char *column, const QUuid &id) {
  return sql(QStringLiteral("SELECT coalesce(%1::text, '∅') FROM public.%2 WHERE id = '%3'")
                 .arg(QLatin1String(column), QLatin1String(table), lower(id)));
}

// An owner (A) and an editor (B) sharing one project the backend knows, on machines whose clocks
// are off by `skewA` and `skewB`.
struct Members {
  std::unique_ptr<Machine> a;
  std::unique_ptr<Machine> b;
  Project *pa = nullptr;
  Project *pb = nullptr;

  Members(qint64 skewA, qint64 skewB, const char *permission = "editor")
      : a(newUser("clockA", skewA)), b(newUser("clockB", skewB)) {
    pa = addProject(a->context(), QStringLiteral("时钟"));
    run(ProjectSync::saveAndPush(pa, *a->client));
    sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', '%3')")
            .arg(lower(pa->remoteID()), lower(b->userID()), QLatin1String(permission)));
    pb = mirror(*b, pa);
  }
  Machine &machine(bool onA) { return onA ? *a : *b; }
  Project *project(bool onA) { return onA ? pa : pb; }
};

// A record of either kind as both machines hold it: made on A (its clock set back `madeAgo`), pushed,
// read by B. One text field is edited and pushed the way the editors do it.
class SharedRecord {
public:
  enum class Kind { shot, shootDay };
  SharedRecord(Members &t, Kind kind, qint64 madeAgo = 0) : m_t(t), m_kind(kind) {
    Machine &a = *t.a;
    a.clock->skew -= madeAgo;
    if (kind == Kind::shot) {
      auto *shot = a.context().insert(std::make_unique<Shot>(
          1, QStringLiteral("1"), QString(), QString(), std::nullopt, std::nullopt, std::nullopt,
          QStringLiteral("初稿"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList(),
          ShotStatus::pending, std::nullopt, a.clock->now(), true));
      shot->setProject(t.pa);
      m_id = shot->remoteID();
    } else {
      auto *day = a.context().insert(std::make_unique<ShootDay>(a.clock->now(), 1));
      day->setProject(t.pa);
      day->setNote(QStringLiteral("初稿"));
      day->setUpdatedAt(a.clock->now());
      day->setNeedsSync(true);
      m_id = day->id();
    }
    a.clock->skew += madeAgo;
    a.context().save();
    push(true);
    pull(false);
  }

  // The edit, stamped by the machine's clock as it reads at the moment.
  void edit(bool onA, const QString &text) {
    Machine &m = m_t.machine(onA);
    if (m_kind == Kind::shot) {
      Shot *shot = shotByID(m_t.project(onA), m_id);
      ASSERT_NE(shot, nullptr);
      shot->setContent(text);
    } else {
      ShootDay *day = dayByID(m_t.project(onA), m_id);
      ASSERT_NE(day, nullptr);
      day->setNote(text);
      day->setUpdatedAt(m.clock->now());
      day->setNeedsSync(true);
    }
    m.context().save();
  }
  void push(bool onA) {
    Machine &m = m_t.machine(onA);
    if (m_kind == Kind::shot) {
      run(ShotSync::saveAndPush(shotByID(m_t.project(onA), m_id), nullptr, *m.client));
    } else {
      run(ShootDaySync::push(dayByID(m_t.project(onA), m_id), m_t.project(onA)->remoteID(), *m.client));
      m.context().save();
    }
  }
  void pull(bool onA) {
    Machine &m = m_t.machine(onA);
    if (m_kind == Kind::shot) run(ShotSync::pullShots(m_t.project(onA), m.context(), false, true, *m.client));
    else run(ShootDaySync::pull(m_t.project(onA), m.context(), *m.client));
  }
  // The edited text as the server and the machine hold it.
  QString server() const {
    return m_kind == Kind::shot ? onServer("shots", "content", m_id) : onServer("shoot_days", "note", m_id);
  }
  QString local(bool onA) {
    if (m_kind == Kind::shot) {
      const Shot *shot = shotByID(m_t.project(onA), m_id);
      return shot ? shot->content() : QStringLiteral("(gone)");
    }
    const ShootDay *day = dayByID(m_t.project(onA), m_id);
    return day ? day->note().value_or(QString()) : QStringLiteral("(gone)");
  }
  QUuid id() const { return m_id; }

private:
  Members &m_t;
  Kind m_kind;
  QUuid m_id;
};

// A's clock runs 8 h ahead (a PC keeping local time in its hardware clock), B's 2 h behind. One
// member edits a field offline, the other an hour later in real time; whichever edit reaches the
// server first, the later one stands on the server and on both machines.
TEST(EditTime, TheLaterEditInRealTimeWinsWhateverTheMachinesClocks) {
  Members t(8 * kHour, -2 * kHour);
  for (const SharedRecord::Kind kind : {SharedRecord::Kind::shot, SharedRecord::Kind::shootDay}) {
    for (const bool earlierOnA : {true, false}) {
      for (const bool earlierArrivesFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << (kind == SharedRecord::Kind::shot ? "shot" : "shoot day")
                                        << (earlierOnA ? ", earlier edit on the fast clock" : ", earlier edit on the slow clock")
                                        << (earlierArrivesFirst ? ", sent first" : ", sent last"));
        SharedRecord record(t, kind, 2 * kHour);
        Machine &earlier = t.machine(earlierOnA);
        earlier.clock->skew -= kHour;  // made offline an hour ago
        record.edit(earlierOnA, QStringLiteral("一小时前"));
        earlier.clock->skew += kHour;
        record.edit(!earlierOnA, QStringLiteral("刚才"));
        record.push(earlierArrivesFirst ? earlierOnA : !earlierOnA);
        record.push(earlierArrivesFirst ? !earlierOnA : earlierOnA);
        record.pull(true);
        record.pull(false);
        EXPECT_EQ(record.server(), QStringLiteral("刚才"));
        EXPECT_EQ(record.local(true), QStringLiteral("刚才"));
        EXPECT_EQ(record.local(false), QStringLiteral("刚才"));
      }
    }
  }
}

// An edit made on a clock 8 h ahead waits (offline); the clock is then set right and the client
// measures again; a colleague edits later in real time. The waiting edit keeps the time it was
// made at, not the one its send would give it, and the later edit stands.
TEST(EditTime, AnEditWaitingAcrossAClockChangeKeepsTheTimeItWasMadeAt) {
  for (const SharedRecord::Kind kind : {SharedRecord::Kind::shot, SharedRecord::Kind::shootDay}) {
    SCOPED_TRACE(kind == SharedRecord::Kind::shot ? "shot" : "shoot day");
    Members t(8 * kHour, 0);
    SharedRecord record(t, kind);
    record.edit(true, QStringLiteral("改时钟前"));
    t.a->clock->skew = 0;
    ASSERT_TRUE(run(t.a->client->probe()));
    ASSERT_LT(std::abs(t.a->client->serverClock().offset()), 2000);
    record.edit(false, QStringLiteral("之后"));
    record.push(false);
    record.push(true);
    record.pull(true);
    record.pull(false);
    EXPECT_EQ(record.server(), QStringLiteral("之后"));
    EXPECT_EQ(record.local(true), QStringLiteral("之后"));
    EXPECT_EQ(record.local(false), QStringLiteral("之后"));
  }
}

// A shot made on a clock 8 h ahead waits (offline) while the clock is set right and measured again:
// it goes out with the time it was made at, in server time, not one the new offset gives it (8 h
// late, which the server would take as its own present).
TEST(EditTime, AShotMadeBeforeAClockChangeIsSentWithTheTimeItWasMadeAt) {
  Members t(8 * kHour, 0);
  ASSERT_TRUE(run(t.a->client->probe()));
  ASSERT_LT(std::abs(t.a->client->serverClock().offset() + 8 * kHour), 2000);
  const qint64 made = t.a->client->serverClock().now().toMSecsSinceEpoch();
  Shot *shot = addShot(t.a->context(), t.pa, 1, QStringLiteral("改时钟前做的"), true);
  t.a->clock->skew = 0;
  ASSERT_TRUE(run(t.a->client->probe()));
  ASSERT_LT(std::abs(t.a->client->serverClock().offset()), 2000);
  // Sent a while after it was made.
  ASSERT_TRUE(waitUntil([&] { return t.a->client->serverClock().now().toMSecsSinceEpoch() >= made + 4000; }));
  run(ShotSync::saveAndPush(shot, nullptr, *t.a->client));
  ASSERT_EQ(onServer("shots", "content", shot->remoteID()), QStringLiteral("改时钟前做的"));
  const qint64 stamped = onServer("shots", "field_times ->> 'content'", shot->remoteID()).toLongLong();
  EXPECT_LT(std::abs(stamped - made), 2000) << stamped - made;
}

// A dirty shot and shoot day of a store written before fields were tracked keep only their change
// time on the local clock. On a machine 8 h behind they go out in server time (the offset measured
// now), not 8 h old, which would lose them to any colleague's edit of the last 8 hours.
TEST(EditTime, DirtyRowsOfAnOlderStoreGoOutInServerTime) {
  auto a = newUser("olderstore", -8 * kHour);
  const QString path = TestEnv::tempDir() + QStringLiteral("/older-store.sqlite");
  a->store = ModelStore::open(path);
  Project *project = addProject(a->context());
  run(ProjectSync::saveAndPush(project, *a->client));
  ASSERT_LT(std::abs(a->client->serverClock().offset() - 8 * kHour), 2000);
  const QUuid projectID = project->remoteID();
  const qint64 made = a->client->serverClock().now().toMSecsSinceEpoch();
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("旧库的镜头"), true);
  shot->setUpdatedAt(a->clock->now());
  auto *day = a->context().insert(std::make_unique<ShootDay>(a->clock->now(), 1));
  day->setProject(project);
  day->setNote(QStringLiteral("旧库的拍摄日"));
  day->setUpdatedAt(a->clock->now());
  day->setNeedsSync(true);
  a->context().save();
  const QUuid shotID = shot->remoteID();
  const QUuid dayID = day->id();
  a->store.reset();
  execOnStoreFile(path, "UPDATE shot SET unsynced_fields = NULL, needs_sync = 1;"
                        "UPDATE shoot_day SET unsynced_fields = NULL, needs_sync = 1;");
  a->store = ModelStore::open(path);
  Project *reopened = projectByID(a->context(), projectID);
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(shotByID(reopened, shotID), nullptr);
  ASSERT_NE(dayByID(reopened, dayID), nullptr);
  ASSERT_TRUE(shotByID(reopened, shotID)->unsyncedFields().isWholeRecord());

  run(ShotSync::saveAndPush(shotByID(reopened, shotID), nullptr, *a->client));
  run(ShootDaySync::push(dayByID(reopened, dayID), projectID, *a->client));
  ASSERT_EQ(onServer("shots", "content", shotID), QStringLiteral("旧库的镜头"));
  ASSERT_EQ(onServer("shoot_days", "note", dayID), QStringLiteral("旧库的拍摄日"));
  const qint64 shotStamp = onServer("shots", "field_times ->> 'content'", shotID).toLongLong();
  const qint64 dayStamp = onServer("shoot_days", "field_times ->> 'note'", dayID).toLongLong();
  EXPECT_LT(std::abs(shotStamp - made), 2000) << shotStamp - made;
  EXPECT_LT(std::abs(dayStamp - made), 2000) << dayStamp - made;
}

// A call sheet edited on a machine 8 h ahead still takes a colleague's later changes at the next pull.
TEST(EditTime, ShootDayPullsTakeLaterChangesWhateverTheLocalClock) {
  Members t(8 * kHour, 0);
  SharedRecord record(t, SharedRecord::Kind::shootDay);
  record.edit(true, QStringLiteral("A 的备注"));
  record.push(true);
  ShootDay *da = dayByID(t.pa, record.id());
  ASSERT_NE(da, nullptr);
  EXPECT_FALSE(da->needsSync());

  record.pull(false);
  ShootDay *db = dayByID(t.pb, record.id());
  ASSERT_NE(db, nullptr);
  db->setLocationName(QStringLiteral("B 的外景地"));
  db->setUpdatedAt(t.b->clock->now());
  db->setNeedsSync(true);
  t.b->context().save();
  record.push(false);
  ASSERT_EQ(onServer("shoot_days", "location_name", record.id()), QStringLiteral("B 的外景地"));

  record.pull(true);
  EXPECT_EQ(da->locationName(), QStringLiteral("B 的外景地"));
  EXPECT_EQ(da->note(), QStringLiteral("A 的备注"));
  EXPECT_FALSE(da->needsSync());
}

QCoro::Task<> pushShot(Shot *shot, BackendClient *client, bool *done) {
  co_await ShotSync::push(shot, nullptr, *client);
  *done = true;
}

// The first push of two shots made on A reaches the server but its answers are cut; while A waits
// to retry, B edits one shot and deletes the other. The retries change neither.
TEST(FirstPush, ARetryAfterALostAnswerNeitherRevivesNorOverwrites) {
  Members t(0, 0);
  Shot *kept = addShot(t.a->context(), t.pa, 1, QStringLiteral("A 的初稿"));
  Shot *gone = addShot(t.a->context(), t.pa, 2, QStringLiteral("将被删除"));
  const QUuid keptID = kept->remoteID();
  const QUuid goneID = gone->remoteID();

  ManualTimers timers;
  LostAnswers cut(*t.a, pathEndsWith(QStringLiteral("/rpc/upsert_shot")), 2);
  bool keptDone = false;
  bool goneDone = false;
  QCoro::Task<> pushingKept = pushShot(kept, t.a->client.get(), &keptDone);
  QCoro::Task<> pushingGone = pushShot(gone, t.a->client.get(), &goneDone);
  ASSERT_TRUE(waitUntil([&] { return cut.lost() == 2 && timers.pending() >= 2; }));
  ASSERT_EQ(onServer("shots", "content", keptID), QStringLiteral("A 的初稿"));

  run(ShotSync::pullShots(t.pb, t.b->context(), false, true, *t.b->client));
  Shot *edited = shotByID(t.pb, keptID);
  Shot *deleted = shotByID(t.pb, goneID);
  ASSERT_NE(edited, nullptr);
  ASSERT_NE(deleted, nullptr);
  // B's requests go out directly: both machines live in this process, where a push or delete of
  // a shot would wait for the pass of that shot under way (A's).
  edited->setContent(QStringLiteral("B 后来改的"));
  run(ShotSync::sendUpsert(edited, t.pb->remoteID().toString(QUuid::WithoutBraces).toUpper(), *t.b->client));
  QJsonObject remove;
  remove.insert(QStringLiteral("p_id"), goneID.toString(QUuid::WithoutBraces));
  run(t.b->client->rpc(QStringLiteral("delete_shot"), remove));
  ASSERT_EQ(onServer("shots", "content", keptID), QStringLiteral("B 后来改的"));
  ASSERT_NE(onServer("shots", "deleted_at", goneID), QStringLiteral("∅"));

  // The retries go out after their pause (and later ones, should they fail again).
  ASSERT_TRUE(waitUntil([&] {
    timers.advance(1200);
    return keptDone && goneDone;
  }));
  run(std::move(pushingKept));
  run(std::move(pushingGone));
  EXPECT_EQ(onServer("shots", "content", keptID), QStringLiteral("B 后来改的"));
  EXPECT_NE(onServer("shots", "deleted_at", goneID), QStringLiteral("∅"));
  // A follows: the edit taken from the answer, the deleted shot gone.
  EXPECT_EQ(kept->content(), QStringLiteral("B 后来改的"));
  EXPECT_FALSE(kept->needsSync());
  EXPECT_EQ(shotByID(t.pa, goneID), nullptr);
}

// A viewer's push is refused for good: one request, no pause, the shot stays pending.
TEST(FirstPush, AFinalRefusalIsNotRetried) {
  Members t(0, 0, "viewer");
  Shot *shot = addShot(t.b->context(), t.pb, 1, QStringLiteral("无权写入"));
  ManualTimers timers;
  int sent = 0;
  ExchangeGate count(*t.b, ExchangeGate::Point::beforeSending, [&sent](const BackendRequest &r) {
    if (r.url.path().endsWith(QStringLiteral("/rpc/upsert_shot"))) ++sent;
    return false;
  });
  bool done = false;
  QCoro::Task<> pushing = pushShot(shot, t.b->client.get(), &done);
  ASSERT_TRUE(waitUntil([&] { return done || timers.pending() > 0; }));
  EXPECT_EQ(timers.pending(), 0) << "a pause before another attempt";
  ASSERT_TRUE(waitUntil([&] {
    timers.advance(5000);
    return done;
  }));
  run(std::move(pushing));
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(shot->needsSync());
}

}  // namespace
