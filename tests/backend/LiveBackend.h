/*
 * Gives integration tests a BackendClient for the server named by two test settings, using the
 * system clock. Each instance has its own secret store, so two of them can act as separate users
 * within one test.
 */
#pragma once

#include "Await.h"
#include "TestEnv.h"

#include <QTest>

#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QUuid>
#include <memory>

// A client of the running stand-in with its own in-memory secret store.
struct LiveClient {
  LiveClient() {
    DeploymentConfig config;
    config.backendURL = QUrl(TestEnv::backendSetting("QV_BACKEND_URL"));
    config.backendAnonKey = TestEnv::backendSetting("QV_BACKEND_ANON_KEY");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
  }
  BackendClient *operator->() const { return client.get(); }
  BackendClient &operator*() const { return *client; }

  MemorySecretStore secrets;
  // Must follow secrets, which the client points to, so that it is destroyed first.
  std::unique_ptr<BackendClient> client;
};

// Takes the first 12 hex digits of a random UUID, so repeated runs against the same server do not
// collide.
inline QString uniqueEmail(const char *tag) {
  return QStringLiteral("%1-%2@example.com").arg(QLatin1String(tag), QUuid::createUuid().toString(QUuid::Id128).left(12));
}
