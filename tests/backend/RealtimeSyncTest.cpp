/*
 * Feeds database changes and status reports through a fake channel into RealtimeSync and records
 * the batches and catch-ups that come out. A change passes the check for echoes of local writes,
 * then adds its project to a gathered batch or makes it a full one, and the batch goes out when
 * the debounce ends. Channel status drives the rest: reaching `subscribed` runs the catch-up, and
 * staying away from it too long marks the connection lost. Time is manual: `timers` moves the
 * delays and the clock together, while `manual` moves the clock alone.
 */
#include "Await.h"

#include "backend/RealtimeSync.h"
#include "backend/RealtimeChannel.h"
#include "backend/RealtimeChannelProvider.h"
#include "platform/Clock.h"
#include "platform/ManualTimers.h"

#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both ids are written out again in the KeyCase records below, so a change here has to be made
// there too.
const QUuid A = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002"));

class FakeChannel final : public RealtimeChannel {
public:
  explicit FakeChannel(const QString &name) : RealtimeChannel(name, nullptr) {}
  // Finishes without suspending, so the status changes are out before start() returns. A failed
  // join leaves the status at `subscribing`, which is what the lost-connection test relies on.
  QCoro::Task<bool> subscribe() override {
    ++subscribes;
    setStatus(Status::subscribing);
    if (failJoin) co_return false;
    setStatus(Status::subscribed);
    co_return true;
  }
  bool failJoin = false;
  QCoro::Task<> unsubscribe() override {
    setStatus(Status::unsubscribing);
    setStatus(Status::unsubscribed);
    co_return;
  }
  // Plays a status change that comes from the connection rather than from a call to subscribe() or
  // unsubscribe().
  void report(Status s) { setStatus(s); }
  int subscribes = 0;
};

class FakeProvider final : public RealtimeChannelProvider {
public:
  RealtimeChannel *createChannel(const QString &name) override {
    channels.append(new FakeChannel(name));
    // Copied when the channel is made, so `failJoins` must be set before startFeed() and has no
    // effect on a channel that exists.
    channels.last()->failJoin = failJoins;
    return channels.last();
  }
  // Only unsubscribes and counts. The channel lives until the provider goes, so a test can still
  // report on it after stop().
  QCoro::Task<> removeChannel(RealtimeChannel *channel) override {
    co_await channel->unsubscribe();
    ++removed;
  }
  ~FakeProvider() override { qDeleteAll(channels); }
  // Needs a feed that has been started at least once, since the list is empty before.
  FakeChannel *last() const { return channels.last(); }
  bool failJoins = false;
  QList<FakeChannel *> channels;
  int removed = 0;
};

// A delete carries its row in `oldRecord`, the other types in `record`, so the feed has to look in
// the right one.
RealtimeChange change(const QString &table, const QJsonObject &record, RealtimeChange::Type type = RealtimeChange::Type::update) {
  RealtimeChange c;
  c.schema = QStringLiteral("public");
  c.table = table;
  c.type = type;
  if (type == RealtimeChange::Type::remove) {
    c.oldRecord = record;
  } else {
    c.record = record;
  }
  return c;
}

// The row id is random, so a batch that holds `project` can only have got it from `project_id`.
QJsonObject row(const QUuid &project) {
  return {{QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
          {QStringLiteral("project_id"), project.toString(QUuid::WithoutBraces)}};
}

struct Batch {
  bool full;
  QSet<QUuid> projects;
  qint64 atMs;
};

class RealtimeSyncTest : public ::testing::Test {
protected:
  // The callbacks add to the fixture's own counters, so a restart within a test goes on counting
  // from where it was.
  void startFeed() {
    await(feed.start([this] { ++catchUps; },
                     [this](bool full, const QSet<QUuid> &projects) { batches.append({full, projects, timers.elapsed()}); }));
  }
  // Goes to the newest channel, the one the running feed listens to after a restart. The signal is
  // delivered before this returns, so tests can look at `timers` right away.
  void emitChange(const RealtimeChange &c) { emit provider.last()->postgresChange(c); }

  ManualClock manual;
  ManualTimers timers{&manual};  // the debounce's time, moving the clock along with it
  FakeProvider provider;
  // Declared after the provider and the clock it refers to, so it is destroyed before them.
  RealtimeSync feed{provider, manual};
  QList<Batch> batches;
  int catchUps = 0;
};

TEST_F(RealtimeSyncTest, ChangesGoInBatchesEveryPointSevenSecondsAndTheLastOneAlwaysGoes) {
  startFeed();
  EXPECT_EQ(provider.last()->name(), QStringLiteral("mac-db-changes"));
  EXPECT_EQ(catchUps, 1);
  // A burst: one batch 0.7 s after its first change, holding every project it named.
  emitChange(change(QStringLiteral("shots"), row(A)));
  const qint64 first = timers.elapsed();
  timers.advance(300);
  emitChange(change(QStringLiteral("shot_comments"), row(B)));
  // 300 + 399 = 699 ms after the first change. The second change must not restart the delay, or
  // the batch would come at 1000 ms instead of 700.
  timers.advance(399);
  EXPECT_TRUE(batches.isEmpty());
  timers.advance(1);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_FALSE(batches[0].full);
  EXPECT_EQ(batches[0].projects, (QSet<QUuid>{A, B}));
  EXPECT_EQ(batches[0].atMs - first, 700);
  // With nothing gathered since, no empty batch follows.
  timers.advance(5000);
  EXPECT_EQ(batches.size(), 1);

  // Ten changes a second for six seconds, then quiet: a batch at least every 0.7 s while they
  // come, and the last change in a batch of its own after them.
  batches.clear();
  // Changes come at 0, 100, ... 5900 ms. The one at 0 opens a batch sent at 700, the one at 700
  // opens the next, and so on; the change at 5600 opens the last batch, sent at 6300, 400 ms after
  // the final change.
  const qint64 begin = timers.elapsed();
  for (int i = 0; i < 60; ++i) {
    // Only the final change names B, so finding B in the last batch proves that this change was
    // not lost.
    emitChange(change(QStringLiteral("shots"), row(i == 59 ? B : A)));
    timers.advance(100);
  }
  // The loop advances 100 ms after each change, the last one included, so that step is taken off
  // again.
  const qint64 lastChange = timers.elapsed() - 100;
  timers.advance(5000);
  ASSERT_GE(batches.size(), 8);
  // Starting from `begin` holds the first batch to the same 700 ms limit as the gaps between
  // batches.
  qint64 previous = begin;
  for (const Batch &batch : std::as_const(batches)) {
    EXPECT_LE(batch.atMs - previous, 700);
    previous = batch.atMs;
  }
  EXPECT_TRUE(batches.last().projects.contains(B));
  EXPECT_GE(batches.last().atMs, lastChange);
  EXPECT_LE(batches.last().atMs - lastChange, 700);
}

TEST_F(RealtimeSyncTest, FullTableChangeMakesTheBatchFull) {
  startFeed();
  emitChange(change(QStringLiteral("shots"), row(A)));
  emitChange(change(QStringLiteral("teams"), {{QStringLiteral("id"), B.toString(QUuid::WithoutBraces)}}));
  emitChange(change(QStringLiteral("shot_comments"), row(B)));
  timers.advance(RealtimeSync::debounceMs);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_TRUE(batches[0].full);
  // Turning the batch full does not empty the set: A, gathered before the `teams` change, is still
  // in it.
  EXPECT_EQ(batches[0].projects, (QSet<QUuid>{A, B}));
}

TEST_F(RealtimeSyncTest, OwnShotWritesAreDroppedForOnePointFiveSeconds) {
  startFeed();
  feed.touchProject(A);
  feed.touchProject(std::nullopt);  // no project: nothing recorded
  EXPECT_EQ(feed.recentLocalWrites().size(), 1);
  // One millisecond before the window ends the change is still an echo; at exactly
  // selfEchoWindowMs it no longer is.
  timers.advance(RealtimeSync::selfEchoWindowMs - 1);
  emitChange(change(QStringLiteral("shots"), row(A)));
  EXPECT_FALSE(timers.pending());  // echo: nothing gathered, no delay started

  timers.advance(1);  // 1.5 s after the write: no longer an echo
  emitChange(change(QStringLiteral("shots"), row(A)));
  timers.advance(RealtimeSync::debounceMs);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_EQ(batches[0].projects, QSet<QUuid>{A});
}

TEST_F(RealtimeSyncTest, EchoesDoNotExtendARunningDebounce) {
  startFeed();
  feed.touchProject(A);
  const qint64 start = timers.elapsed();
  emitChange(change(QStringLiteral("shots"), row(B)));
  timers.advance(400);
  // 400 ms after the write to A, well inside the 1.5 s window. Had it restarted the delay, the
  // batch would go out at 1100 ms.
  emitChange(change(QStringLiteral("shots"), row(A)));  // echo
  timers.advance(5000);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_EQ(batches[0].atMs - start, 700);  // 0.7 s after B, not after the echo
  EXPECT_EQ(batches[0].projects, QSet<QUuid>{B});
}

TEST_F(RealtimeSyncTest, AChangeTheEchoCheckDoesNotConfirmIsGatheredWithinTheWindow) {
  startFeed();
  QList<QString> asked;
  // The check has the last word on a change inside the window: true drops it, false lets it be
  // gathered.
  feed.setEchoCheck([&asked](const RealtimeChange &c) {
    asked.append(c.record.value(QStringLiteral("id")).toString());
    return c.record.value(QStringLiteral("mine")).toBool();
  });
  feed.touchProject(A);
  QJsonObject own = row(A);
  own.insert(QStringLiteral("mine"), true);
  emitChange(change(QStringLiteral("shots"), own));
  EXPECT_FALSE(timers.pending()) << "a confirmed echo is dropped";
  // row() sets no `mine`, so the check reads false and the change goes into a batch although A was
  // written just now.
  emitChange(change(QStringLiteral("shots"), row(A)));  // another member's change of the same project
  timers.advance(700);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_EQ(batches[0].projects, QSet<QUuid>{A});
  timers.advance(RealtimeSync::selfEchoWindowMs);
  // B was never written locally and A's window is over, so the check is not asked and the count
  // stays at the two changes above.
  emitChange(change(QStringLiteral("shots"), row(B)));
  EXPECT_EQ(asked.size(), 2) << "changes outside the window are not checked";
}

TEST_F(RealtimeSyncTest, WriteInTheFutureStillCountsAsEcho) {
  startFeed();
  feed.touchProject(A);
  // Moves only the clock, as when the machine's time is set back. The write is now stamped 5 s
  // ahead, an age of -5000 ms, which still counts as less than 1500.
  manual.advance(-5000);
  emitChange(change(QStringLiteral("shots"), row(A)));
  EXPECT_FALSE(timers.pending());
  timers.advance(5000);
  EXPECT_TRUE(batches.isEmpty());
}

struct KeyCase {
  const char *name;
  const char *record;
  // nullopt means that the row names no project.
  std::optional<QUuid> key;
};

class ProjectKey : public ::testing::TestWithParam<KeyCase> {};

// A `project_id` that is a string decides alone, even when it is no valid UUID; `id` is used only
// when `project_id` is missing or not a string.
TEST_P(ProjectKey, ReadsProjectIdThenId) {
  const QJsonObject record = QJsonDocument::fromJson(QByteArray(GetParam().record)).object();
  EXPECT_EQ(RealtimeSync::projectKey(record), GetParam().key);
}

// The first record spells its project in capitals and still equals A, since UUIDs are compared by
// value and not as text. With "nope" as `project_id` there is no key, although the `id` beside it
// is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectKey,
    ::testing::Values(
        KeyCase{"projectId", R"({"id":"bbbbbbbb-0000-4000-8000-000000000002","project_id":"AAAAAAAA-0000-4000-8000-000000000001"})", A},
        KeyCase{"nullProjectIdUsesId", R"({"id":"bbbbbbbb-0000-4000-8000-000000000002","project_id":null})", B},
        KeyCase{"numberProjectIdUsesId", R"({"id":"bbbbbbbb-0000-4000-8000-000000000002","project_id":7})", B},
        KeyCase{"badProjectIdHasNoKey", R"({"id":"bbbbbbbb-0000-4000-8000-000000000002","project_id":"nope"})", std::nullopt},
        KeyCase{"badIdHasNoKey", R"({"id":"nope"})", std::nullopt},
        KeyCase{"emptyRecord", R"({})", std::nullopt},
        KeyCase{"numericId", R"({"id":5})", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RealtimeSyncTest, KeylessOrMalformedScopedChangesRefreshEverything) {
  startFeed();
  emitChange(change(QStringLiteral("shots"), {{QStringLiteral("id"), QStringLiteral("x")},
                                              {QStringLiteral("project_id"), QStringLiteral("not-a-uuid")}}));
  timers.advance(RealtimeSync::debounceMs);
  ASSERT_EQ(batches.size(), 1);
  // A `shots` row normally touches one project; when that project can't be read, everything is
  // refreshed rather than the change being lost.
  EXPECT_TRUE(batches[0].full);
  EXPECT_TRUE(batches[0].projects.isEmpty());

  // A delete whose old record carries only the row id adds that id.
  emitChange(change(QStringLiteral("shoot_days"), {{QStringLiteral("id"), B.toString(QUuid::WithoutBraces)}},
                    RealtimeChange::Type::remove));
  timers.advance(RealtimeSync::debounceMs);
  ASSERT_EQ(batches.size(), 2);
  // The full flag belongs to one batch and does not carry over from the one before.
  EXPECT_FALSE(batches[1].full);
  EXPECT_EQ(batches[1].projects, QSet<QUuid>{B});
}

TEST_F(RealtimeSyncTest, SecondStartKeepsTheFirstCallbacks) {
  startFeed();
  int other = 0;
  // The feed is already running, so this opens no second channel and drops both callbacks; `other`
  // would also count a catch-up run for them.
  await(feed.start([&] { ++other; }, [&](bool, const QSet<QUuid> &) { ++other; }));
  EXPECT_EQ(provider.channels.size(), 1);
  emitChange(change(QStringLiteral("shots"), row(A)));
  timers.advance(RealtimeSync::debounceMs);
  EXPECT_EQ(batches.size(), 1);
  EXPECT_EQ(other, 0);
}

TEST_F(RealtimeSyncTest, StopDropsTheGatheredBatchButKeepsLocalWrites) {
  startFeed();
  feed.touchProject(A);
  emitChange(change(QStringLiteral("shots"), row(B)));
  // Stopping cancels the running delay together with what it had gathered, so B must not turn up
  // in a later batch.
  await(feed.stop());
  EXPECT_FALSE(feed.isRunning());
  EXPECT_EQ(provider.removed, 1);
  EXPECT_FALSE(timers.pending());
  timers.advance(RealtimeSync::debounceMs);
  EXPECT_TRUE(batches.isEmpty());

  startFeed();
  EXPECT_EQ(provider.channels.size(), 2);
  // The 700 ms advanced above moved the clock too: 700 + 300 = 1000 ms since the write, within the
  // 1500 ms window.
  manual.advance(300);  // 1 s after the write
  emitChange(change(QStringLiteral("shots"), row(A)));  // still an echo after the restart
  // Names the same freshly written project but is no echo, as `memberships` is a full-table
  // change; it makes the batch full and adds no project.
  emitChange(change(QStringLiteral("memberships"), row(A)));
  timers.advance(RealtimeSync::debounceMs);
  ASSERT_EQ(batches.size(), 1);
  EXPECT_TRUE(batches[0].full);
  EXPECT_TRUE(batches[0].projects.isEmpty());  // B of the stopped batch is gone
}

TEST_F(RealtimeSyncTest, CatchUpRunsOnEverySubscribed) {
  startFeed();
  EXPECT_EQ(catchUps, 1);
  FakeChannel *channel = provider.last();
  channel->report(RealtimeChannel::Status::subscribing);
  channel->report(RealtimeChannel::Status::subscribed);
  channel->report(RealtimeChannel::Status::unsubscribing);
  channel->report(RealtimeChannel::Status::unsubscribed);
  // One more for the return to `subscribed`; the other three reports run no catch-up.
  EXPECT_EQ(catchUps, 2);
  await(feed.stop());
  channel->report(RealtimeChannel::Status::subscribed);  // after stop: no callback
  EXPECT_EQ(catchUps, 2);
}

// A channel away from subscribed for three seconds counts as lost (a closed socket, an unanswered
// heartbeat and a failed re-join all leave it there), until it is subscribed again or stopped.
TEST_F(RealtimeSyncTest, AChannelAwayFromSubscribedForThreeSecondsIsLost) {
  QList<bool> reported;
  QObject::connect(&feed, &RealtimeSync::connectionLostChanged, [&reported](bool lost) { reported.append(lost); });
  startFeed();
  FakeChannel *channel = provider.last();
  channel->report(RealtimeChannel::Status::subscribing);  // the socket closed
  timers.advance(RealtimeSync::lostAfterMs - 1);
  // Comes at 2999 ms and cancels the wait, so the 10 s that follow report nothing.
  channel->report(RealtimeChannel::Status::subscribed);  // back in time: never lost
  timers.advance(10000);
  EXPECT_TRUE(reported.isEmpty());

  channel->report(RealtimeChannel::Status::subscribing);
  timers.advance(RealtimeSync::lostAfterMs - 1);
  channel->report(RealtimeChannel::Status::unsubscribed);  // a failed re-join does not restart the wait
  // 2999 + 1 = 3000 ms since the channel first left `subscribed`, whatever other statuses it
  // passed through meanwhile.
  timers.advance(1);
  EXPECT_TRUE(feed.isConnectionLost());
  channel->report(RealtimeChannel::Status::subscribed);
  EXPECT_FALSE(feed.isConnectionLost());
  EXPECT_EQ(reported, (QList<bool>{true, false}));
  // One for the start and one for each of the two returns to `subscribed`; the return that came in
  // time counts as well.
  EXPECT_EQ(catchUps, 3);
  await(feed.stop());

  // A first subscription that fails is lost as well; a stop ends it.
  provider.failJoins = true;
  reported.clear();
  startFeed();
  // The refused join never got past `subscribing`, so the wait runs from the start of the feed.
  timers.advance(RealtimeSync::lostAfterMs);
  EXPECT_TRUE(feed.isConnectionLost());
  await(feed.stop());
  EXPECT_FALSE(feed.isConnectionLost());
  // The false comes from stop(), since this channel was never subscribed.
  EXPECT_EQ(reported, (QList<bool>{true, false}));
}

}  // namespace
