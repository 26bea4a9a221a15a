#include "Await.h"
#include "FakeTransport.h"

#include "backend/ServerClock.h"
#include "platform/ManualTimers.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kHour = 3600LL * 1000;

// The `Date` header of a server whose clock reads `ms`.
QByteArray httpDate(qint64 ms) {
  return QLocale::c()
      .toString(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
      .toLatin1();
}

TEST(ServerClock, ReadsOnlyIMFDates) {
  EXPECT_EQ(ServerClock::parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777000LL);
  EXPECT_EQ(ServerClock::parseHttpDate(httpDate(1'700'000'123'000)), 1'700'000'123'000);
  for (const char *bad : {"", "Sun, 06 Nov 1994 08:49:37 UTC", "Sunday, 06-Nov-94 08:49:37 GMT",
                          "Sun Nov  6 08:49:37 1994", "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
                          "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:3x GMT"})
    EXPECT_EQ(ServerClock::parseHttpDate(bad), std::nullopt) << bad;
}

// A local clock asked at many moments of a second by a server that answers in 40 ms.
struct Exchanges {
  ManualClock local{QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, QTimeZone::utc())};
  ServerClock clock{local};
  qint64 skew = 0;  // server minus local
  void once() {
    const qint64 sent = local.now().toMSecsSinceEpoch();
    local.advance(20);
    const QByteArray date = httpDate(local.now().toMSecsSinceEpoch() + skew);
    local.advance(20);
    clock.noteAnswer(sent, local.now().toMSecsSinceEpoch(), date);
  }
};

// A clock 8 h ahead: the offset starts at most a second short of the truth (the edits look older,
// never newer), only grows, and narrows to within the round trip; the machine's clock set 10 h back
// starts the measurement again.
TEST(ServerClock, MeasuresTheOffsetFromBelowAndStartsAgainWhenTheClockIsSet) {
  Exchanges e;
  EXPECT_FALSE(e.clock.isMeasured());
  EXPECT_EQ(e.clock.offset(), 0);
  e.skew = -8 * kHour;
  e.once();
  EXPECT_LE(e.clock.offset(), e.skew);
  EXPECT_GT(e.clock.offset(), e.skew - 1100);
  for (int i = 0; i < 40; ++i) {
    const qint64 before = e.clock.offset();
    e.local.advance(337);
    e.once();
    EXPECT_GE(e.clock.offset(), before);
  }
  EXPECT_LE(e.clock.offset(), e.skew);
  EXPECT_GE(e.clock.offset(), e.skew - 40);
  EXPECT_EQ(e.clock.now().toMSecsSinceEpoch(), e.local.now().toMSecsSinceEpoch() + e.clock.offset());
  EXPECT_EQ(e.clock.toServer(5 * kHour), 5 * kHour + e.clock.offset());

  // Answers without a usable date change nothing.
  const qint64 before = e.clock.offset();
  e.clock.noteAnswer(0, 10, "yesterday");
  EXPECT_EQ(e.clock.offset(), before);

  e.local.set(e.local.now().addMSecs(-10 * kHour));
  e.skew = 2 * kHour;
  e.once();
  EXPECT_LE(e.clock.offset(), e.skew);
  EXPECT_GT(e.clock.offset(), e.skew - 1100);
}

// A clock in step with the server is taken as it is, to the millisecond, however the answers fall.
TEST(ServerClock, AClockInStepKeepsNoOffset) {
  Exchanges e;
  for (int i = 0; i < 40; ++i) {
    e.local.advance(293);
    e.once();
    EXPECT_EQ(e.clock.offset(), 0);
  }
  EXPECT_TRUE(e.clock.isMeasured());
}

// The client measures on every exchange and judges its session's expiry in server time: a machine
// 8 h ahead neither refreshes a fresh token before every request nor keeps an expired one.
TEST(ServerClock, TheClientMeasuresItAndJudgesExpiryInServerTime) {
  const qint64 serverStart = 1'700'000'000'000;
  int refreshes = 0;
  FakeBackend backend;
  backend.clock.set(QDateTime::fromMSecsSinceEpoch(serverStart + 8 * kHour, QTimeZone::utc()));
  backend.handler = [&](const BackendRequest &r) {
    const qint64 serverNow = backend.clock.now().toMSecsSinceEpoch() - 8 * kHour;
    const QString url = r.url.toString();
    BackendResponse response = FakeBackend::json(200, "[]");
    if (url.contains(QStringLiteral("grant_type="))) {
      if (url.contains(QStringLiteral("refresh_token"))) ++refreshes;
      response = FakeBackend::json(
          200, FakeBackend::sessionBody(QStringLiteral("a"), QStringLiteral("r"), serverNow / 1000 + 3600));
    }
    response.headers.append({"Date", httpDate(serverNow)});
    return response;
  };
  await(backend.client->initialize());
  await(backend.client->signInWithPassword(QStringLiteral("a@b.cn"), QStringLiteral("pw")));
  EXPECT_TRUE(backend.client->serverClock().isMeasured());
  EXPECT_LE(backend.client->serverClock().offset(), -8 * kHour);
  EXPECT_GT(backend.client->serverClock().offset(), -8 * kHour - 1100);
  await(backend.client->rpc(QStringLiteral("x")));
  EXPECT_EQ(refreshes, 0);
  backend.clock.advance(3590 * 1000);
  await(backend.client->rpc(QStringLiteral("x")));
  EXPECT_EQ(refreshes, 1);
}

// Before the first push the client measures the server's time with a few probes: whatever the
// phase of the server's second and however the answers' time splits between the two ways (a first
// answer 0.75 s slow among them), the offset ends within 50 ms below the truth, never above it.
TEST(ServerClock, MeasuringBeforeTheFirstPushComesWithinTheClosestEdits) {
  struct Case {
    const char *name;
    qint64 phase;  // where in its second the server's clock is when measuring starts
    qint64 up, down;  // each answer's way there and back
    qint64 firstUp, firstDown;
  };
  const Case cases[] = {
      {"fast", 437, 1, 1, 1, 1},
      {"slow way back", 20, 2, 10, 2, 10},
      {"slow first answer", 990, 3, 9, 50, 700},
      {"in step, slow way there", 0, 12, 2, 12, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    FakeBackend backend;
    ManualTimers timers(&backend.clock);
    const qint64 skew = c.phase == 0 ? 0 : 8 * kHour + c.phase;  // server minus local
    int answers = 0;
    backend.client->setTransport([&](BackendRequest) -> QCoro::Task<BackendResponse> {
      const bool first = answers++ == 0;
      backend.clock.advance(first ? c.firstUp : c.up);
      BackendResponse response = FakeBackend::json(200, "{}");
      response.headers.append({"Date", httpDate(backend.clock.now().toMSecsSinceEpoch() + skew)});
      backend.clock.advance(first ? c.firstDown : c.down);
      co_return response;
    });
    QCoro::Task<bool> measuring = backend.client->measureServerClock();
    while (!measuring.isReady()) {
      QCoreApplication::processEvents();
      timers.advance(1);
    }
    EXPECT_TRUE(await(std::move(measuring)));
    const ServerClock &clock = backend.client->serverClock();
    EXPECT_LE(clock.offset(), skew);
    EXPECT_GT(clock.offset(), skew - 50) << skew - clock.offset();
    EXPECT_LE(answers, BackendClient::kClockProbes);
  }
}

// A client that goes (sign-out, the window closed) between two probes ends the measurement.
TEST(ServerClock, MeasuringEndsWhenTheClientGoesBetweenProbes) {
  FakeBackend backend;
  ManualTimers timers(&backend.clock);
  backend.handler = [&](const BackendRequest &) {
    BackendResponse response = FakeBackend::json(200, "{}");
    response.headers.append({"Date", httpDate(backend.clock.now().toMSecsSinceEpoch() + 8 * kHour + 500)});
    return response;
  };
  QCoro::Task<bool> measuring = backend.client->measureServerClock();
  QCoreApplication::processEvents();
  ASSERT_EQ(backend.requests.size(), 1);
  ASSERT_FALSE(measuring.isReady());
  backend.client.reset();
  timers.advance(BackendClient::kClockProbeGapMs);
  QCoreApplication::processEvents();
  ASSERT_TRUE(measuring.isReady());
  EXPECT_FALSE(await(std::move(measuring)));
  EXPECT_EQ(backend.requests.size(), 1);
}

}  // namespace
