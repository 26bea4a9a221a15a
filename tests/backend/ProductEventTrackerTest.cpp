/*
 * Runs ProductEventTracker against a BackendClient whose transport is a coroutine in the test
 * itself: it answers sign-ins with a session and appends each recorded event's body to `sent`.
 * `hold` and `gate` park the other requests so a test can let them through one at a time, and
 * `failNext` turns their answers into errors. A test tracks events, then either calls settle() or
 * fires the gate and waits for `sent` to grow. Clock, session and tracker all hang on the same
 * `backend`.
 */
#include "Await.h"
#include "FakeTransport.h"

#include "backend/ProductEventTracker.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace {

using Event = ProductEventTracker::Event;
const QString kUserA = QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff");
const QString kUserB = QStringLiteral("7f9619ff-8b86-d011-b42d-00c04fc964ff");

class Tracker : public ::testing::Test {
protected:
  Tracker() {
    // The token branch comes before `hold`, so a sign-in is answered even while other requests are
    // parked.
    backend.client->setTransport([this](BackendRequest request) -> QCoro::Task<BackendResponse> {
      if (request.url.path().contains(QStringLiteral("/auth/v1/token"))) {
        const QString user = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("email")).toString() ==
                                     QLatin1String("b@b.cn")
                                 ? kUserB
                                 : kUserA;
        co_return FakeBackend::json(200, FakeBackend::sessionBody(QStringLiteral("acc"), QStringLiteral("ref"),
                                                                  QDateTime::currentSecsSinceEpoch() + 3600, user));
      }
      // The body is recorded after the gate, so `sent` counts released requests, not waiting ones.
      // `failNext` is read later still, when the answer is made.
      if (hold) co_await qCoro(&gate, &QTimer::timeout);
      if (request.url.path().contains(QStringLiteral("/rest/v1/rpc/record_product_event")))
        sent.append(QJsonDocument::fromJson(request.body).object());
      co_return FakeBackend::json(failNext ? 500 : 204, "");
    });
    // Each start(0) then gives one timeout and releases what waits at that moment; a repeating
    // timer would let the next sends through as well.
    gate.setSingleShot(true);
    await(backend.client->initialize());
  }
  void signIn(const char *email = "a@b.cn") {
    await(backend.client->signInWithPassword(QString::fromLatin1(email), QStringLiteral("pw")));
  }
  // Every tracked event was sent or skipped, and what that posted has run.
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return tracker.inFlight() == 0; }, 5000));
    QCoreApplication::processEvents();
  }

  // Must stay above `tracker`, which is built from its client and clock.
  FakeBackend backend;
  ProductEventTracker tracker{*backend.client, backend.clock};
  QList<QJsonObject> sent;
  bool hold = false;
  bool failNext = false;
  QTimer gate;
};

TEST_F(Tracker, NothingWhileSignedOutAndNoDailyKeyRemembered) {
  tracker.track(Event::appOpen);
  settle();
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(tracker.inFlight(), 0);
  signIn();
  // The same event on the same day still goes out: the one skipped while signed out did not use up
  // the day.
  tracker.track(Event::appOpen);
  settle();
  EXPECT_EQ(sent.size(), 1);
}

TEST_F(Tracker, AppOpenOncePerUserAndShanghaiDay) {
  signIn();
  backend.clock.set(QDateTime(QDate(2024, 5, 1), QTime(15, 59), QTimeZone::utc()));  // 23:59 in Shanghai
  tracker.track(Event::appOpen);
  tracker.track(Event::appOpen);
  settle();
  EXPECT_EQ(sent.size(), 1);
  backend.clock.advance(60 * 1000);  // 00:00 in Shanghai: a new day
  tracker.track(Event::appOpen);
  settle();
  EXPECT_EQ(sent.size(), 2);
  // The day is still 2024-05-02 in Shanghai, so only the changed user can let this event through.
  signIn("b@b.cn");  // another user the same day
  tracker.track(Event::appOpen);
  settle();
  EXPECT_EQ(sent.size(), 3);
  EXPECT_EQ(ProductEventTracker::dayKey(QDateTime(QDate(2024, 5, 1), QTime(16, 0), QTimeZone::utc())),
            QStringLiteral("2024-05-02"));
}

TEST_F(Tracker, OtherEventsEveryTimeWithFilteredProps) {
  signIn();
  tracker.track(Event::exportTriggered, {{QStringLiteral("format"), QStringLiteral("pdf")}});
  // Neither this format value nor the unknown key survives, yet the event itself is sent, with
  // empty props.
  tracker.track(Event::exportTriggered, {{QStringLiteral("format"), QStringLiteral("teleprompter_txt")},
                                         {QStringLiteral("other"), QStringLiteral("x")}});
  tracker.track(Event::firstShotCreated);
  tracker.track(Event::firstShotCreated);
  settle();
  ASSERT_EQ(sent.size(), 4);
  const QJsonObject pdf{{QStringLiteral("p_event_name"), QStringLiteral("export_triggered")},
                        {QStringLiteral("p_platform"), QStringLiteral("mac_dmg")},
                        {QStringLiteral("p_trigger_source"), QStringLiteral("other")},
                        {QStringLiteral("p_props"), QJsonObject{{QStringLiteral("format"), QStringLiteral("pdf")}}}};
  EXPECT_EQ(sent[0], pdf);
  EXPECT_EQ(sent[1].value(QStringLiteral("p_props")).toObject(), QJsonObject());
  EXPECT_EQ(sent[3].value(QStringLiteral("p_event_name")).toString(), QStringLiteral("first_shot_created"));
}

TEST_F(Tracker, AtMostSixteenOpenSendsInOrder) {
  signIn();
  hold = true;
  // The first event waits at the gate and the next 15 behind it; inFlight() counts both kinds,
  // which makes 16.
  for (int i = 0; i < 17; ++i) tracker.track(Event::firstShotCreated, {{QStringLiteral("format"), QString::number(i)}});
  EXPECT_EQ(tracker.inFlight(), 16);  // the 17th was dropped
  gate.start(0);
  QTRY_COMPARE(sent.size(), 1);
  EXPECT_EQ(tracker.inFlight(), 15);
  // Takes the slot just freed and joins the end of the queue, so it must be the last to arrive.
  tracker.track(Event::exportTriggered, {{QStringLiteral("format"), QStringLiteral("csv")}});
  EXPECT_EQ(tracker.inFlight(), 16);
  // One event has arrived and 16 are open: i = 0 waits for the 2nd, i = 15 for the 17th.
  for (int i = 0; i < 16; ++i) {
    gate.start(0);
    QTRY_COMPARE(sent.size(), i + 2);
  }
  EXPECT_EQ(sent.last().value(QStringLiteral("p_event_name")).toString(), QStringLiteral("export_triggered"));
  EXPECT_EQ(tracker.inFlight(), 0);
}

TEST_F(Tracker, SignOutBeforeTheSendSkipsItAndErrorsDoNotStopTheQueue) {
  signIn();
  hold = true;
  failNext = true;
  tracker.track(Event::firstShotCreated);  // fails on the backend
  tracker.track(Event::firstShotCreated);
  gate.start(0);
  QTRY_COMPARE(sent.size(), 1);
  // Safe to clear now: the transport appends to `sent` and reads `failNext` without suspending
  // between, so the first answer was already a 500.
  failNext = false;
  gate.start(0);
  QTRY_COMPARE(sent.size(), 2);  // the failure did not stop the next one
  QTRY_COMPARE(tracker.inFlight(), 0);

  // The second event waits behind the first; the user signs out meanwhile, so it is skipped.
  tracker.track(Event::firstShotCreated);
  tracker.track(Event::firstShotCreated);
  EXPECT_EQ(tracker.inFlight(), 2);
  // The first event is already parked and still needs the gate. Clearing `hold` keeps any request
  // made by the sign-out from parking there too.
  hold = false;
  await(backend.client->signOut());
  gate.start(0);
  QTRY_COMPARE(tracker.inFlight(), 0);
  // Two from the first half of the test plus the one that was at the gate.
  EXPECT_EQ(sent.size(), 3);  // only the first was sent
  settle();
}

}  // namespace
