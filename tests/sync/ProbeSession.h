#pragma once

// The signed-in backend client of a probe program: the session its test hands over in
// QV_PROBE_SESSION, the stand-in's address and public key from the command line. Header only: the
// probes of several suites include it.
#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QCoreApplication>
#include <memory>
#include <qcoro/qcorotask.h>

struct ProbeSession {
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;

  // Starts the client with the handed session; false when it holds no valid session.
  bool start(const QString &backendURL, const QString &anonKey) {
    secrets.setValue(QStringLiteral("backend.session"), qgetenv("QV_PROBE_SESSION"));
    DeploymentConfig config;
    config.backendURL = QUrl(backendURL);
    config.backendAnonKey = anonKey;
    config.webOrigin = config.backendURL;
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
    bool initialized = false;
    [](BackendClient &c, bool *done) -> QCoro::Task<> {
      co_await c.initialize();
      *done = true;
    }(*client, &initialized);
    while (!initialized) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return client->currentSession().has_value();
  }
};
