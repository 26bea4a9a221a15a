// The outside services through qv-fixtures: weather answers and failures, place search and
// reverse lookup (none found, too slow), the suggester's states, the picker's rules, and late
// answers that must not write into a moved or deleted day.
#include "Await.h"
#include "FixtureRoutes.h"
#include "FixtureServer.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "shootday/LocationPickerModel.h"
#include "shootday/PlaceApply.h"
#include "shootday/PlaceServices.h"
#include "shootday/PlaceSuggester.h"
#include "shootday/WeatherClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Polls a condition while the event loop runs, so that replies and coroutines on this thread can
// make progress. The result is a last call of done(), so a condition met just at the deadline
// still counts.
bool waitForIt(const std::function<bool()> &done, int timeoutMs = 8000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QEventLoop loop;
    // Ends the inner loop after 10 ms. Without it exec() would not return, and neither done() nor
    // the deadline would be looked at again.
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// Forwards to another search and counts the answers it handed back (failures included).
class AnswerCounter final : public PlaceSearchProvider {
public:
  explicit AnswerCounter(std::shared_ptr<PlaceSearchProvider> inner) : m_inner(std::move(inner)) {}
  // The count lets a test wait for an answer that, by the rule under test, leaves no other trace.
  QCoro::Task<QList<PlaceCompletion>> complete(QString query, double centerLatitude, double centerLongitude) override {
    QCoro::Task<QList<PlaceCompletion>> asking = m_inner->complete(query, centerLatitude, centerLongitude);
    QList<PlaceCompletion> items;
    // The exception is held back so that one increment serves success and failure alike; it is
    // rethrown unchanged afterwards, and the caller sees the same type as without the wrapper.
    std::exception_ptr error;
    try {
      items = co_await std::move(asking);
    } catch (...) {
      error = std::current_exception();
    }
    // Raised before the result is handed on, whichever way the inner search ended.
    ++answered;
    if (error) std::rethrow_exception(error);
    co_return items;
  }
  // Passed straight through; lookups do not count as answers.
  QCoro::Task<FoundPlace> lookup(PlaceCompletion completion) override { return m_inner->lookup(std::move(completion)); }

  int answered = 0;

private:
  std::shared_ptr<PlaceSearchProvider> m_inner;
};

class Fixtures : public ::testing::Test {
protected:
  void SetUp() override {
    FixtureRoutes::addAllRoutes(server);
    // Longer than the 800 ms time-out in config(), so the "slow" address runs into the time-out.
    // Tests that want a late but successful answer lower this and raise the time-out.
    server.slowDelayMs = 3000;
    ASSERT_TRUE(server.listen());
  }
  // Weather and geocoding share one base, so a single failing address makes both services fail in
  // the same manner. The default key is one the server accepts; another one gives 401.
  PlanningConfig config(const QUrl &base, const QString &key = QStringLiteral("fixture-key")) const {
    PlanningConfig c;
    c.weatherBase = base;
    c.weatherKey = key;
    c.geocodingBase = base;
    c.timeoutMs = 800;
    return c;
  }
  // A loopback port nobody listens on.
  static QUrl refusedBase() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Listening without a port number lets the system choose a free one. It has to be read before
    // close(), after which the server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
  }
  FixtureServer server;
};

// Folds the note and the error text into one string, so one table can hold successes and failures.
// An exception of another type passes through and fails the test.
QString weatherOutcome(HttpWeatherClient &client, const QDateTime &date) {
  try {
    return await(client.forecast(date, QStringLiteral("zh-Hans"), 39.9042, 116.4074));
  } catch (const WeatherError &e) {
    return e.localizedDescription();
  }
}

TEST_F(Fixtures, WeatherAnswersAndEveryFailure) {
  // Taken once, so that all offsets in the table count from the same day.
  const QDateTime today = QDateTime::currentDateTime();
  struct Case {
    const char *name;
    PlanningConfig config;
    QDateTime date;
    QString expected;
  };
  // The word given to failingBaseURL() selects how the server misbehaves. The last three cases are
  // decided by the configuration instead: a missing key, a key left as a placeholder, and plain
  // http to a foreign host.
  const QList<Case> cases = {
      {"today", config(server.baseURL()), today, QStringLiteral("晴 -2~25°C")},
      {"in three days", config(server.baseURL()), today.addDays(3), QStringLiteral("小雨 1~28°C")},
      {"beyond seven days", config(server.baseURL()), today.addDays(10), QStringLiteral("该日期超出 7 天预报范围，请手填天气。")},
      {"service code", config(server.failingBaseURL(QStringLiteral("402"))), today, QStringLiteral("天气服务返回异常（402）。")},
      {"not json", config(server.failingBaseURL(QStringLiteral("nonjson"))), today, QStringLiteral("天气服务返回异常（decode）。")},
      {"no daily", config(server.failingBaseURL(QStringLiteral("nodaily"))), today, QStringLiteral("天气服务返回异常（200）。")},
      {"wrong key", config(server.baseURL(), QStringLiteral("other")), today, QStringLiteral("天气服务返回异常（401）。")},
      {"too slow", config(server.failingBaseURL(QStringLiteral("slow"))), today, QStringLiteral("天气请求超时，请检查网络后重试或手填天气。")},
      {"refused", config(refusedBase()), today, QStringLiteral("网络连接异常，暂时无法获取天气，请稍后重试或手填。")},
      {"dropped", config(server.failingBaseURL(QStringLiteral("drop"))), today, QStringLiteral("网络连接异常，暂时无法获取天气，请稍后重试或手填。")},
      {"no key", config(server.baseURL(), QString()), today, QStringLiteral("尚未配置天气服务，请手动填写天气。")},
      {"unexpanded key", config(server.baseURL(), QStringLiteral("$(QWEATHER_KEY)")), today, QStringLiteral("尚未配置天气服务，请手动填写天气。")},
      {"http beyond loopback", config(QUrl(QStringLiteral("http://example.net"))), today, QStringLiteral("天气服务返回异常（url）。")},
  };
  for (const Case &c : cases) {
    // A new client for each case, as the configuration is handed over at construction.
    HttpWeatherClient client(c.config);
    EXPECT_EQ(weatherOutcome(client, c.date), c.expected) << c.name;
  }
  // Without a key nothing is asked of the service.
  const qint64 before = server.requestCount();
  // A key of blanks alone counts as no key.
  HttpWeatherClient keyless(config(server.baseURL(), QStringLiteral("  ")));
  // The text is ignored here; only the request count matters.
  weatherOutcome(keyless, today);
  EXPECT_EQ(server.requestCount(), before);
}

TEST_F(Fixtures, PlaceSearchAndReverseLookup) {
  HttpPlaceService places(config(server.baseURL()));
  const QList<PlaceCompletion> found = await(places.complete(QStringLiteral("外滩"), 31.23, 121.47));
  // Asserted because the first entry is read right below.
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].title, QStringLiteral("外滩"));
  EXPECT_EQ(found[0].subtitle, QStringLiteral("黄浦区, 上海市, 中国"));
  // A suggestion carries only texts; the time zone comes with this second step.
  const FoundPlace place = await(places.lookup(found[0]));
  EXPECT_EQ(place.timeZoneID, QStringLiteral("Asia/Shanghai"));
  // Finding nothing is a normal answer with an empty list and not an error.
  EXPECT_TRUE(await(places.complete(QStringLiteral("不存在的地方"), 31.23, 121.47)).isEmpty());
  // A 404 is read as "nothing found" too, unlike the failures in the loop below.
  EXPECT_TRUE(await(HttpPlaceService(config(server.failingBaseURL(QStringLiteral("404"))))
                        .complete(QStringLiteral("外滩"), 0, 0)).isEmpty());
  // A time-out, a server error and a dropped connection all surface as the same exception type,
  // which keeps them apart from an empty result.
  for (const char *mode : {"slow", "500", "drop"}) {
    HttpPlaceService failing(config(server.failingBaseURL(QString::fromLatin1(mode))));
    EXPECT_THROW(await(failing.complete(QStringLiteral("外滩"), 0, 0)), PlaceSearchFailed) << mode;
  }

  const std::optional<Placemark> mark = await(places.reverse(39.9701, 116.4951));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->locality, QStringLiteral("北京市"));
  EXPECT_EQ(mark->name, QStringLiteral("Velmora影棚"));
  EXPECT_EQ(mark->timeZoneID, QStringLiteral("Asia/Shanghai"));  // not Pyongyang
  EXPECT_FALSE(await(places.reverse(0.5, -30.0)));                  // nothing there
  // Here a time-out gives no placemark and does not throw, unlike complete(): a missing address is
  // not treated as an error.
  EXPECT_FALSE(await(HttpPlaceService(config(server.failingBaseURL(QStringLiteral("slow")))).reverse(39.97, 116.49)));
}

TEST_F(Fixtures, SuggesterStatesAndLateAnswers) {
  // Wrapped in the counter so that the test can tell when the answer to the cleared query has come
  // in.
  auto places = std::make_shared<AnswerCounter>(std::make_shared<HttpPlaceService>(config(server.baseURL())));
  PlaceSuggester suggester(places);
  // Text made of white space is no query, so the state is idle straight away and there is nothing
  // to wait for.
  suggester.update(QStringLiteral("  \t"), 31.2, 121.4);
  EXPECT_EQ(suggester.state(), PlaceSuggester::State::idle);
  // The spaces around the word do not matter: the result is the same two places as for the bare
  // word.
  suggester.update(QStringLiteral(" 外滩 "), 31.2, 121.4);
  ASSERT_TRUE(waitForIt([&] { return suggester.state() == PlaceSuggester::State::ready; }));
  EXPECT_EQ(suggester.items().size(), 2);
  suggester.update(QStringLiteral("没有这个"), 31.2, 121.4);
  // A search without matches has its own state, apart from idle (nothing asked) and failed (no
  // answer).
  ASSERT_TRUE(waitForIt([&] { return suggester.state() == PlaceSuggester::State::empty; }));
  // Cleared before the answer: the answer changes nothing.
  const int answeredBefore = places->answered;
  suggester.update(QStringLiteral("外滩"), 31.2, 121.4);
  // Clearing does not keep the search from finishing. Checking the state right here would prove
  // little, so the test first waits until the counter shows that the answer has arrived.
  suggester.clear();
  ASSERT_TRUE(waitForIt([&] { return places->answered > answeredBefore; }));  // the late answer came
  EXPECT_EQ(suggester.state(), PlaceSuggester::State::idle);
  PlaceSuggester failing(std::make_shared<HttpPlaceService>(config(server.failingBaseURL(QStringLiteral("500")))));
  failing.update(QStringLiteral("外滩"), 0, 0);
  EXPECT_TRUE(waitForIt([&] { return failing.state() == PlaceSuggester::State::failed; }));
}

// Adds an in-memory store to the fixture server, for rules that write into a shoot day.
class PickerRules : public Fixtures {
protected:
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  // Must stay below `store`: members are initialized in the order of declaration, and this
  // reference is taken from the store.
  ModelContext &ctx = store->mainContext();
  // Gives a day within a project but without any coordinates or place name. The context owns both
  // objects, so the pointer is good until the day is deleted or the store goes.
  ShootDay *newDay() {
    auto *project = ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad,
                                                         ProjectOrientation::landscape, QString(), std::nullopt,
                                                         QDateTime::currentDateTimeUtc()));
    auto *day = ctx.insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
    day->setProject(project);
    return day;
  }
};

TEST_F(PickerRules, ConfirmWithoutTouchingTheMapAndLateAddress) {
  auto places = std::make_shared<HttpPlaceService>(config(server.baseURL()));
  ShootDay *day = newDay();
  int changes = 0;
  // The same object serves search and reverse lookup. The callback counts the writes into the day,
  // which lets the test tell the immediate write from the late address.
  LocationPickerModel picker(day, &ctx, places, places, [&] { ++changes; });
  // A day without coordinates opens at this default centre, while originalCoordinate() stays
  // empty, so "no place yet" can be told from a real place there.
  EXPECT_EQ(picker.center(), (LocationPickerModel::Coordinate{31.2304, 121.4737}));
  EXPECT_FALSE(picker.originalCoordinate());
  // Confirming writes the coordinates at once, as change 1. The address follows as change 2 when
  // the reverse lookup answers.
  picker.confirm();
  EXPECT_EQ(day->latitude(), 31.2304);
  // No zone is known, as no found place was chosen.
  EXPECT_FALSE(day->locationTimeZoneID());
  EXPECT_EQ(changes, 1);
  // The moved centre takes its name from the place when the address arrives.
  ASSERT_TRUE(waitForIt([&] { return changes == 2; }));
  EXPECT_EQ(day->locationAddress(), QStringLiteral("上海市黄浦区中山东一路外滩观景平台"));
  EXPECT_EQ(day->locationName(), QStringLiteral("外滩观景平台"));

  // Search, choose, confirm: name from the suggestion, zone from the found place, address later.
  LocationPickerModel second(day, &ctx, places, places, [&] { ++changes; });
  second.queryChanged(QStringLiteral("Velmora"));
  ASSERT_TRUE(waitForIt([&] { return second.suggester().state() == PlaceSuggester::State::ready; }));
  // Starts a lookup for the place behind the suggestion. The wait below matters, because the zone
  // that confirm() writes comes from that lookup.
  second.chooseFirstSuggestion();
  ASSERT_TRUE(waitForIt([&] { return !second.lookupRunning(); }));
  second.confirm();
  EXPECT_EQ(day->locationName(), QStringLiteral("Velmora影棚"));
  EXPECT_EQ(day->locationTimeZoneID(), QStringLiteral("Asia/Shanghai"));
  // The confirm above was change 3, so the late address is change 4.
  ASSERT_TRUE(waitForIt([&] { return changes == 4; }));
  EXPECT_EQ(day->locationAddress(), QStringLiteral("北京市朝阳区酒仙桥路Velmora影棚"));

  // Typed text without a suggestion names the place; a dragged map drops the found zone.
  LocationPickerModel third(day, &ctx, places, places, {});
  // Outer spaces are trimmed and the inner one stays. This picker has an empty callback, so
  // confirm() must also work without one.
  third.queryChanged(QStringLiteral("  B 号棚 "));
  // Moving the map after typing keeps the typed name but clears the zone saved by the second
  // picker, since that zone belonged to other coordinates.
  third.setCenter({39.99, 116.52});
  third.confirm();
  EXPECT_EQ(day->locationName(), QStringLiteral("B 号棚"));
  EXPECT_FALSE(day->locationTimeZoneID());
}

TEST_F(PickerRules, LateReverseAnswerWritesOnlyIntoTheSameLiveDay) {
  auto slow = std::make_shared<HttpPlaceService>(config(server.failingBaseURL(QStringLiteral("slow"))));
  // Slow enough for the day to be changed while the request is open, yet well inside the 3000 ms
  // time-out set below, so an answer does arrive.
  server.slowDelayMs = 300;
  // A lambda called on the spot builds the configuration, as config() alone would leave the
  // time-out at 800 ms.
  auto places = std::make_shared<HttpPlaceService>([&] {
    PlanningConfig c = config(server.failingBaseURL(QStringLiteral("slow")));
    c.timeoutMs = 3000;
    return c;
  }());
  ShootDay *moved = newDay();
  moved->setLatitude(31.2400);
  moved->setLongitude(121.4900);
  // Shared by all three parts. It has to be still false before the last one, so that true at the
  // end can only come from that call.
  bool changed = false;
  // The task is kept and not awaited yet, so the request is under way while the day changes. The
  // call gets the day's id and the coordinates asked for, which allows the answer to be matched
  // against the day as it is later.
  QCoro::Task<> late = PlaceApply::reverseGeocodeInto(places, &ctx, moved->id(), 31.2400, 121.4900, true,
                                                      [&] { changed = true; });
  moved->setLatitude(40.0);  // the user moved the place meanwhile
  // Waits for the whole task, so the two checks below are made after the answer has been dealt
  // with.
  await(std::move(late));
  EXPECT_FALSE(changed);
  EXPECT_FALSE(moved->locationAddress());

  ShootDay *gone = newDay();
  gone->setLatitude(31.2400);
  gone->setLongitude(121.4900);
  // Copied first, as the day must not be touched once it has been deleted.
  const QUuid goneID = gone->id();
  QCoro::Task<> afterDelete = PlaceApply::reverseGeocodeInto(places, &ctx, goneID, 31.2400, 121.4900, true,
                                                             [&] { changed = true; });
  // Deleted with the request still open. The answer then finds no day under this id, writes
  // nothing and does not call back.
  ctx.deleteObject(gone);
  await(std::move(afterDelete));
  EXPECT_FALSE(changed);

  ShootDay *kept = newDay();
  kept->setLatitude(31.2400);
  kept->setLongitude(121.4900);
  kept->setLocationName(QStringLiteral("我的名字"));
  // With false for the name argument the person's own name stays, while the address is filled in.
  // The coordinates still match, so this answer is written.
  await(PlaceApply::reverseGeocodeInto(places, &ctx, kept->id(), 31.2400, 121.4900, false, [&] { changed = true; }));
  EXPECT_TRUE(changed);
  EXPECT_EQ(kept->locationName(), QStringLiteral("我的名字"));
  EXPECT_EQ(kept->locationAddress(), QStringLiteral("上海市黄浦区外滩"));
  (void)slow;
}

TEST_F(PickerRules, ZoneResolverLooksUpOncePerPlaceAndKeepsIdentifiers) {
  server.slowDelayMs = 300;
  PlanningConfig c = config(server.failingBaseURL(QStringLiteral("slow")));
  c.timeoutMs = 3000;
  // One resolver serves all the calls, because the cache and the list of pending places live in
  // it.
  PlaceApply::ZoneResolver resolver(std::make_shared<HttpPlaceService>(c));
  ShootDay *first = newDay();
  ShootDay *second = newDay();
  for (ShootDay *d : {first, second}) {
    d->setLatitude(39.9701);
    d->setLongitude(116.4951);
  }
  // Both days fall on 39.97 and 116.50 when rounded to two decimals, so they share one lookup.
  second->setLatitude(39.9702);  // same two-decimal place
  const qint64 before = server.requestCount();
  int written = 0;
  // Left unawaited, so that the lookup is still pending when the second day asks for the same
  // place.
  QCoro::Task<> one = resolver.resolveTimeZone(&ctx, first->id(), [&] { ++written; });
  await(resolver.resolveTimeZone(&ctx, second->id(), [&] { ++written; }));  // pending: does nothing
  EXPECT_FALSE(second->locationTimeZoneID());
  await(std::move(one));
  EXPECT_EQ(first->locationTimeZoneID(), QStringLiteral("Asia/Shanghai"));
  await(resolver.resolveTimeZone(&ctx, second->id(), [&] { ++written; }));  // from the cache
  EXPECT_EQ(second->locationTimeZoneID(), QStringLiteral("Asia/Shanghai"));
  // One request covers all three calls made so far.
  EXPECT_EQ(server.requestCount() - before, 1);
  // Two callbacks: the first day's and the one served from the cache. The call made while the
  // lookup was pending wrote nothing and did not call back.
  EXPECT_EQ(written, 2);
  // The cache holds Asia/Shanghai for this place, so the next call would overwrite the zone if an
  // identifier already set were not respected.
  first->setLocationTimeZoneID(QStringLiteral("Asia/Tokyo"));
  await(resolver.resolveTimeZone(&ctx, first->id(), {}));
  EXPECT_EQ(first->locationTimeZoneID(), QStringLiteral("Asia/Tokyo"));
}

}  // namespace
