// Delays on the event loop and on timers a test moves by hand.
#include "platform/Clock.h"
#include "platform/DelayTimer.h"
#include "platform/ManualTimers.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DelayTimer, WithoutManualTimersRunsOnTheEventLoop) {
  DelayTimer timer;
  QSignalSpy fired(&timer, &DelayTimer::timeout);
  timer.start(1);
  EXPECT_TRUE(timer.isActive());
  EXPECT_TRUE(fired.wait(5000));
  EXPECT_FALSE(timer.isActive());
}

TEST(ManualTimers, FireInDueOrderEachAtItsOwnTimeAndMoveTheClock) {
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);
  ManualClock clock(start);
  ManualTimers timers(&clock);
  // Made after the ManualTimers, since a DelayTimer built before them waits on the event loop and
  // advance() would not move it.
  DelayTimer late, early, sameAsEarly;
  QStringList log;
  QObject::connect(&late, &DelayTimer::timeout, [&] { log << QStringLiteral("late@%1").arg(start.msecsTo(clock.now())); });
  QObject::connect(&early, &DelayTimer::timeout, [&] {
    log << QStringLiteral("early@%1").arg(timers.elapsed());
    late.start(50);  // re-armed from inside a firing: due at 150
  });
  QObject::connect(&sameAsEarly, &DelayTimer::timeout, [&] { log << QStringLiteral("same@%1").arg(timers.elapsed()); });
  // The due time of 300 never comes: the firing of early at 100 replaces it with 100 + 50 = 150.
  // At the shared due time, early runs before sameAsEarly, which was started after it.
  late.start(300);
  early.start(100);
  sameAsEarly.start(100);
  timers.advance(99);
  EXPECT_TRUE(log.isEmpty());
  timers.advance(1000);
  EXPECT_EQ(log, (QStringList{QStringLiteral("early@100"), QStringLiteral("same@100"), QStringLiteral("late@150")}));
  EXPECT_EQ(start.msecsTo(clock.now()), 1099);
  EXPECT_EQ(timers.pending(), 0);
}

TEST(ManualTimers, RestartStopRepeatAndDestroy) {
  ManualTimers timers;
  int fired = 0;
  DelayTimer restarted;
  QObject::connect(&restarted, &DelayTimer::timeout, [&] { ++fired; });
  restarted.start(100);
  timers.advance(60);
  restarted.start(100);  // a new start replaces the old due time
  // Now at 120: past the first due time of 100, short of the new one at 60 + 100 = 160, which the
  // next 40 reach.
  timers.advance(60);
  EXPECT_EQ(fired, 0);
  timers.advance(40);
  EXPECT_EQ(fired, 1);

  restarted.start(10);
  restarted.stop();
  EXPECT_FALSE(restarted.isActive());
  timers.advance(100);
  EXPECT_EQ(fired, 1);

  DelayTimer repeating;
  repeating.setSingleShot(false);
  int ticks = 0;
  QObject::connect(&repeating, &DelayTimer::timeout, [&] { ++ticks; });
  repeating.start(30);
  // Ticks fall 30, 60 and 90 after the start; the fourth would be due at 120.
  timers.advance(100);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(repeating.isActive());
  // Without this stop the timer would still be armed and counted by pending() below.
  repeating.stop();

  auto gone = std::make_unique<DelayTimer>();
  gone->start(10);
  gone.reset();  // a destroyed timer is no longer armed
  EXPECT_EQ(timers.pending(), 0);
  timers.advance(100);

  // A single shot whose context is gone never runs.
  auto context = std::make_unique<QObject>();
  bool ran = false;
  DelayTimer::singleShot(10, context.get(), [&] { ran = true; });
  context.reset();
  timers.advance(100);
  EXPECT_FALSE(ran);
  // The same call with a living context does run, so it was the lost context that held the first
  // one back.
  DelayTimer::singleShot(10, &restarted, [&] { ran = true; });
  timers.advance(10);
  EXPECT_TRUE(ran);
}

TEST(ManualTimers, TimersMadeBeforeOrAfterThemUseTheEventLoop) {
  DelayTimer before;
  {
    ManualTimers timers;
    // Started while the ManualTimers exist, yet not counted by them: what drives a timer is
    // settled when it is made, not when it starts.
    before.start(1);
    EXPECT_EQ(timers.pending(), 0);
  }
  // Attaching the spy after start() loses nothing, as the timeout can only come once wait() runs
  // the event loop.
  QSignalSpy fired(&before, &DelayTimer::timeout);
  EXPECT_TRUE(fired.wait(5000));
  DelayTimer after;  // its ManualTimers are gone
  QSignalSpy afterFired(&after, &DelayTimer::timeout);
  after.start(1);
  EXPECT_TRUE(afterFired.wait(5000));
}

}  // namespace
