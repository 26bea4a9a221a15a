#pragma once

#include "import/FeishuAuthorization.h"

#include <QObject>
#include <QUrl>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class SecretStore;

// The signed-in app user's standing with the document platform: tokens in the secret store
// (service "cn.quorvane.feishu-import", one entry per app user, "signed-out" without one; never a
// file), the sign-in exchange, one refresh at a time for all callers, and the fetches that renew
// a refused access token once. Main thread.
class FeishuSession final : public QObject {
  Q_OBJECT
public:
  // Deployment settings: the platform's authorisation host (QV_FEISHU_HOST or "feishuHost") and
  // the web origin the callback address is made from.
  struct Settings {
    QUrl authorizeBase;
    QUrl webOrigin;
    static Settings load();
  };

  FeishuSession(BackendClient &client, SecretStore &secrets, Settings settings, QObject *parent = nullptr);
  // The process-wide session over the desktop's Secret Service (memory when there is none).
  static FeishuSession &shared(BackendClient &client);

  BackendClient &client() const { return m_client; }
  const Settings &settings() const { return m_settings; }
  // "<web origin>/feishu-callback".
  QString redirectAddress() const;

  // The signed-in user's id in lower case, or "signed-out".
  QString account() const;
  QCoro::Task<std::optional<FeishuAuthorization::StoredTokens>> loadTokens();
  QCoro::Task<> saveTokens(FeishuAuthorization::StoredTokens tokens);
  QCoro::Task<> deleteTokens();
  QCoro::Task<bool> hasUsableTokens();

  // Asks the service for its configuration and makes a new authorisation (nothing stored).
  QCoro::Task<FeishuAuthorization::Authorization> makeAuthorization();
  // Checks the callback's state and code, exchanges the code and stores the tokens.
  QCoro::Task<> exchangeCode(QUrl callback, FeishuAuthorization::Authorization authorization);

  // An access token valid now; a running refresh is joined, an expired one refreshed (one
  // "refresh" request however many callers wait). Throws "token_expired" without usable tokens.
  QCoro::Task<QString> validAccessToken();
  // A token to try again with after `refused` was answered "token_expired": the stored one when a
  // refresh has replaced it meanwhile, else a refreshed one (the refused token is marked expired).
  QCoro::Task<QString> renewAfterRefusal(QString refused);

  // One request with a valid token; a refusal with "token_expired" renews the token and tries once more.
  QCoro::Task<FeishuDocImport::Document> fetchDocument(QString url);
  QCoro::Task<QByteArray> fetchMedia(QString fileToken);

signals:
  void refreshEnded();

private:
  QCoro::Task<QString> joinRefresh();
  QCoro::Task<QString> runRefresh(FeishuAuthorization::StoredTokens stored);
  // After a request with `token` failed: a renewed token when it failed with "token_expired", else
  // the failure again.
  QCoro::Task<QString> tokenAfter(std::exception_ptr failure, QString token);

  BackendClient &m_client;
  SecretStore &m_secrets;
  Settings m_settings;
  bool m_refreshing = false;
  QString m_refreshedToken;
  std::exception_ptr m_refreshError;
};
