#pragma once

#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/ShootingScheduleGroup.h"
#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "Pictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Builders of the schedule tests: an in-memory store with one project, shots and days.
namespace ScheduleTest {

struct ShotSpec {
  std::optional<QString> scene;
  std::optional<double> duration;
  ShotStatus status = ShotStatus::pending;
  std::optional<QString> time;
  QString content = QStringLiteral("画面");
};

class Fixture {
public:
  Fixture() : store(ModelStore::openInMemory()) {
    project = context().insert(std::make_unique<Project>(QStringLiteral("排期"), ProjectType::film,
                                                         ProjectOrientation::landscape, QString(), std::nullopt,
                                                         QDateTime::currentDateTimeUtc()));
    context().save();
  }
  ModelContext &context() { return store->mainContext(); }

  Shot *addShot(const ShotSpec &spec) {
    const qint64 order = ++m_order;
    auto shot = std::make_unique<Shot>(order, QString::number(order), QStringLiteral("中景"), QString(), std::nullopt,
                                       spec.time, spec.scene, spec.content, std::nullopt, spec.duration, std::nullopt,
                                       std::nullopt, QStringList(), spec.status, std::nullopt,
                                       QDateTime::currentDateTimeUtc(), false);
    Shot *raw = context().insert(std::move(shot));
    raw->setProject(project);
    return raw;
  }
  Shot *addShot(const char *scene, std::optional<double> duration = std::nullopt,
                ShotStatus status = ShotStatus::pending) {
    return addShot(ShotSpec{scene ? std::optional<QString>(QString::fromUtf8(scene)) : std::nullopt, duration, status});
  }
  ShootDay *addDay(qint64 order, const QStringList &scenes = {}, const QStringList &shotIDs = {}) {
    auto *day = context().insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 5, 11 + int(order)), QTime(0, 0)), order));
    day->setProject(project);
    day->setSceneNames(scenes);
    day->setShotIDs(shotIDs);
    return day;
  }

  std::unique_ptr<ModelStore> store;
  Project *project = nullptr;

private:
  qint64 m_order = 0;
};

// A client that reaches no backend: every request is recorded and answered 503.
struct OfflineClient {
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;
  QStringList paths;
  OfflineClient() {
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:9"));
    config.backendAnonKey = QStringLiteral("anon");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
    client->setTransport([this](BackendRequest request) -> QCoro::Task<BackendResponse> {
      paths.append(request.url.path());
      BackendResponse response;
      response.status = 503;
      response.body = "{}";
      co_return response;
    });
  }
};

// Runs the event loop until posted work is done and no animation runs.
inline void settle() { EXPECT_TRUE(Pictures::settle()); }

inline const QString &noScene() { return ShootingScheduleGroup::noSceneGroupKey(); }

inline QString lowerID(const Shot *shot) { return shot->remoteID().toString(QUuid::WithoutBraces).toLower(); }

}  // namespace ScheduleTest
