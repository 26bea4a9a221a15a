/*
 * Lets tests run a real BackendClient without a network: each request that reaches the transport
 * is recorded and then answered by the test's handler. The clock and the secret store are local to
 * the object as well, so a test controls time and starts with no stored secrets.
 */
#pragma once

#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <functional>

// A BackendClient whose HTTP exchanges are answered by a handler (no server).
struct FakeBackend {
  using Handler = std::function<BackendResponse(const BackendRequest &)>;

  // The default handler is empty, and calling it throws std::bad_function_call, so set one before
  // the first request.
  explicit FakeBackend(Handler h = {}) : handler(std::move(h)) {
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
    config.backendAnonKey = QStringLiteral("anon-key");
    client = std::make_unique<BackendClient>(config, &secrets, clock);
    // The transport captures this, so the object must stay at the same address while the client is
    // in use.
    client->setTransport([this](BackendRequest request) -> QCoro::Task<BackendResponse> {
      // Recorded before the handler runs, so the request is kept even if the handler throws.
      requests.append(request);
      co_return handler(request);
    });
  }

  static BackendResponse json(int status, const QByteArray &body) { return BackendResponse{status, body, {}}; }

  static QByteArray sessionBody(const QString &access, const QString &refresh, qint64 expiresAt,
                                const QString &userID = QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")) {
    QJsonObject user{{QStringLiteral("id"), userID}, {QStringLiteral("email"), QStringLiteral("a@b.cn")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("access_token"), access},
                                     {QStringLiteral("refresh_token"), refresh},
                                     {QStringLiteral("expires_at"), expiresAt},
                                     {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                     {QStringLiteral("user"), user}})
        .toJson(QJsonDocument::Compact);
  }

  ManualClock clock{QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc())};
  MemorySecretStore secrets;
  Handler handler;
  QList<BackendRequest> requests;
  // Declared last and so destroyed first, while the store it points to still exists.
  std::unique_ptr<BackendClient> client;
};
