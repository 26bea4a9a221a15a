// The scene plan store: texts, the minutes cache, reading the backend's rows, and what is sent.
#include "Await.h"
#include "TestEnv.h"

#include "backend/BackendClient.h"
#include "model/ShootingScheduleGroup.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"
#include "schedule/ScenePlanSync.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

namespace {

const QString &planNoScene() { return ShootingScheduleGroup::noSceneGroupKey(); }

TEST(ScenePlanTexts, EstimatesAndMinutes) {
  const std::pair<qint64, qint64> estimates[] = {{0, 15}, {1, 15}, {2, 30}, {3, 30}, {4, 45},
                                                 {5, 60}, {6, 60}, {7, 75}, {12, 120}};
  for (const auto &[shots, minutes] : estimates) EXPECT_EQ(ScenePlanSync::estimatedMinutes(shots), minutes) << shots;
  const std::pair<qint64, const char *> texts[] = {{45, "45 分钟"}, {60, "1 小时"}, {95, "1 小时 35 分"},
                                                   {-59, "-59 分钟"}, {600, "10 小时"}, {615, "10 小时 15 分"}};
  for (const auto &[m, text] : texts) EXPECT_EQ(ScenePlanSync::minutesText(m), QString::fromUtf8(text)) << m;
  const std::pair<qint64, const char *> shortTexts[] = {{45, "45 分"}, {120, "2 小时"}, {90, "1.5 小时"}, {100, "1.7 小时"}};
  for (const auto &[m, text] : shortTexts) EXPECT_EQ(ScenePlanSync::shortMinutesText(m), QString::fromUtf8(text)) << m;
}

TEST(ScenePlanCache, OneBadValueEmptiesTheMap) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/minutes.json"));
  const QUuid project = QUuid::createUuid();
  EXPECT_TRUE(ScenePlanSync::cachedMinutes(project, prefs).isEmpty());
  ScenePlanSync::cacheMinutes({{QStringLiteral("3A"), 45}, {planNoScene(), 30}}, project, prefs);
  {
    Preferences reread(prefs.filePath());
    const auto map = ScenePlanSync::cachedMinutes(project, reread);
    EXPECT_EQ(map.value(QStringLiteral("3A")), 45);
    EXPECT_EQ(map.value(planNoScene()), 30);
  }
  const QString key = ScenePlanSync::minutesKey(project);
  EXPECT_TRUE(key.endsWith(project.toString(QUuid::WithoutBraces).toUpper()));
  prefs.setValue(key, QVariantMap{{QStringLiteral("a"), 15}, {QStringLiteral("b"), 12.5}});
  EXPECT_TRUE(ScenePlanSync::cachedMinutes(project, prefs).isEmpty());
  prefs.setValue(key, QVariantMap{{QStringLiteral("a"), 15}, {QStringLiteral("b"), QStringLiteral("30")}});
  EXPECT_TRUE(ScenePlanSync::cachedMinutes(project, prefs).isEmpty());
  prefs.setValue(key, QVariantList{15});
  EXPECT_TRUE(ScenePlanSync::cachedMinutes(project, prefs).isEmpty());
}

TEST(ScenePlanRows, OrderAndMinutesFromRows) {
  const auto row = [](const char *json) { return ScenePlanSync::Row::fromJson(QJsonDocument::fromJson(json).object()); };
  const QList<ScenePlanSync::Row> rows{row(R"({"scene_key":"C","est_minutes":90,"sort_order":3})"),
                                       row(R"({"scene_key":"A","sort_order":1})"),
                                       row(R"({"scene_key":"__qv_no_scene__","est_minutes":30,"sort_order":1})"),
                                       row(R"({"scene_key":"D","est_minutes":null})"),
                                       row(R"({"scene_key":"C","est_minutes":45})")};
  const ScenePlanSync::Plan plan = ScenePlanSync::planFromRows(rows);
  EXPECT_EQ(plan.order, (QStringList{"A", planNoScene(), "C"}));
  EXPECT_EQ(plan.minutes, (ScenePlanSync::SceneMinutes{{"C", 45}, {planNoScene(), 30}}));
  EXPECT_TRUE(ScenePlanSync::planFromRows({row(R"({"scene_key":"A","est_minutes":5})")}).order.isEmpty());
  for (const char *bad : {R"({"est_minutes":5})", R"({"scene_key":null})", R"({"scene_key":"A","sort_order":"1"})",
                          R"({"scene_key":"A","est_minutes":1.5})"})
    EXPECT_THROW(row(bad), BackendError) << bad;
}

// A client whose requests are recorded and answered with an empty success, one at a time.
struct RecordingClient {
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;
  QList<QJsonObject> bodies;
  QStringList paths;
  int inFlight = 0;
  int maxInFlight = 0;

  RecordingClient() {
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:9"));
    config.backendAnonKey = QStringLiteral("anon");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
    await(client->initialize());
    client->setTransport([this](BackendRequest request) -> QCoro::Task<BackendResponse> {
      paths.append(request.url.path());
      bodies.append(QJsonDocument::fromJson(request.body).object());
      maxInFlight = std::max(maxInFlight, ++inFlight);
      co_await QCoro::sleepFor(std::chrono::milliseconds(30));
      --inFlight;
      BackendResponse response;
      response.status = 204;
      co_return response;
    });
  }
};

bool waitFor(const std::function<bool()> &done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(ScenePlanSends, OneAtATimeNewestLastAndExplicitNull) {
  RecordingClient r;
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/sends.json"));
  const QUuid project = QUuid::createUuid();
  ScenePlanSync::setSceneMinutes(30, QStringLiteral("3A"), project, prefs, *r.client);
  ScenePlanSync::setSceneMinutes(45, QStringLiteral("3A"), project, prefs, *r.client);
  ScenePlanSync::setSceneMinutes(60, QStringLiteral("3A"), project, prefs, *r.client);
  ScenePlanSync::setSceneMinutes(std::nullopt, planNoScene(), project, prefs, *r.client);
  ScenePlanSync::queueSceneOrder({QStringLiteral("3A"), planNoScene()}, project, *r.client);
  EXPECT_EQ(ScenePlanSync::cachedMinutes(project, prefs).value(QStringLiteral("3A")), 60);
  ASSERT_TRUE(waitFor([&] { return !ScenePlanSync::hasPendingSends(project); }));
  EXPECT_EQ(r.maxInFlight, 1);
  // The first value was already on its way; the second was overtaken by the third.
  ASSERT_EQ(r.bodies.size(), 4);
  EXPECT_TRUE(r.paths[0].endsWith(QLatin1String("/rpc/set_scene_minutes")));
  EXPECT_EQ(r.bodies[0].value(QLatin1String("p_minutes")).toInteger(), 30);
  EXPECT_EQ(r.bodies[1].value(QLatin1String("p_minutes")).toInteger(), 60);
  EXPECT_EQ(r.bodies[1].value(QLatin1String("p_project_id")).toString(), project.toString(QUuid::WithoutBraces).toLower());
  EXPECT_EQ(r.bodies[2].value(QLatin1String("p_scene_key")).toString(), QStringLiteral("__qv_no_scene__"));
  ASSERT_TRUE(r.bodies[2].contains(QLatin1String("p_minutes")));
  EXPECT_TRUE(r.bodies[2].value(QLatin1String("p_minutes")).isNull());
  EXPECT_TRUE(r.paths[3].endsWith(QLatin1String("/rpc/set_scene_order")));
  EXPECT_EQ(r.bodies[3].value(QLatin1String("p_keys")).toArray(),
            (QJsonArray{QStringLiteral("3A"), QStringLiteral("__qv_no_scene__")}));
  EXPECT_FALSE(ScenePlanSync::cachedMinutes(project, prefs).contains(planNoScene()));
}

}  // namespace
