#pragma once

#include "backend/BackendClient.h"
#include "backend/BackendSession.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class Preferences;

// The account session of the process: mirrors the session the backend client keeps (from its auth
// events), and holds the state every account form shares: loading, busy, last error, password
// recovery (with its flag "auth.pendingPasswordRecovery"), the one-shot "just authenticated"
// signal and whether the account has a password. Main thread only; every field change emits
// changed(). Account operations never throw: they answer true/false (or an optional) and leave
// one user-facing message in errorMessage() on failure.
class AuthService final : public QObject {
  Q_OBJECT
public:
  static constexpr const char *kRecoveryFlagKey = "auth.pendingPasswordRecovery";
  static QUrl recoveryRedirect() { return QUrl(QStringLiteral("quorvane://reset-password")); }

  // Starts the start-up task: ends a recovery that an earlier run left open, then follows the
  // client's auth events.
  explicit AuthService(BackendClient &client, Preferences &defaults, QObject *parent = nullptr);
  ~AuthService() override;

  BackendClient &client() const { return m_client; }

  // --- Fields -------------------------------------------------------------------------------------
  const std::optional<BackendSession> &session() const { return m_session; }
  bool isLoading() const { return m_isLoading; }
  const std::optional<QString> &errorMessage() const { return m_errorMessage; }
  void setErrorMessage(const std::optional<QString> &message);
  void clearErrorMessage() { setErrorMessage(std::nullopt); }
  bool isWorking() const { return m_isWorking; }
  bool isPasswordRecovery() const { return m_isPasswordRecovery; }
  bool justAuthenticated() const { return m_justAuthenticated; }
  void setJustAuthenticated(bool value);
  std::optional<bool> hasPasswordFromServer() const { return m_hasPasswordFromServer; }
  // Set when the session ended without this app signing out (the backend refused to renew it): the
  // account's e-mail address, empty for an account without one. Cleared by the next sign-in.
  const std::optional<QString> &endedSessionEmail() const { return m_endedSessionEmail; }
  qint64 hasPasswordGeneration() const { return m_hasPasswordGeneration; }

  // --- Derived ------------------------------------------------------------------------------------
  bool isSignedIn() const { return m_session.has_value(); }
  std::optional<QUuid> userID() const;
  std::optional<QString> currentPhone() const;
  std::optional<QString> confirmedPhone() const;
  bool hasVerifiedEmail() const;
  std::optional<QString> metadataDisplayName() const;

  // --- Session, recovery, sign-out ------------------------------------------------------------------
  void setPasswordRecovery(bool value);
  QCoro::Task<> refreshHasPassword();
  void markHasPassword();
  // Only "quorvane://reset-password" links reach the client; every other URL is ignored.
  QCoro::Task<> handleRecoveryURL(QUrl url);
  QCoro::Task<bool> completePasswordRecovery(QString newPassword);
  QCoro::Task<> signOut();

  // --- Sign-in and sign-up --------------------------------------------------------------------------
  QCoro::Task<> signIn(QString email, QString password);
  QCoro::Task<std::optional<QString>> emailSignupStatus(QString email);
  QCoro::Task<bool> sendEmailCode(QString email);
  QCoro::Task<bool> verifyEmailCode(QString email, QString code);
  QCoro::Task<bool> completeProfile(QString displayName, QString password);
  QCoro::Task<bool> sendSMSCode(QString phone);
  QCoro::Task<bool> verifySMSCode(QString phone, QString code);
  QCoro::Task<> ensureProfileName(QString phone, QUuid userID);

  // --- Account maintenance --------------------------------------------------------------------------
  QCoro::Task<bool> changeEmail(QString newEmail);
  QCoro::Task<bool> bindPhone(QString phone);
  QCoro::Task<bool> verifyPhoneBinding(QString phone, QString code);
  QCoro::Task<bool> resendPhoneBindingCode(QString phone);
  QCoro::Task<bool> unlinkPhone();
  QCoro::Task<> refreshSession();
  // Reads the account record again (an address confirmed from a mail changes it outside the app);
  // the session's user is replaced when it differs. Failures leave the session as it is.
  QCoro::Task<> reloadUser();
  QCoro::Task<> sendPasswordReset(QString email);
  bool canSignInWithPassword() const;
  // Offered only when the service answered that the account has no password (see
  // offersSetPassword()).
  QCoro::Task<bool> setPassword(QString newPassword);
  QCoro::Task<bool> changePassword(QString currentPassword, QString newPassword);
  QCoro::Task<bool> deleteAccount();
  // The password card offers "set" only when the service answered no; unknown shows "change".
  bool offersSetPassword() const { return m_hasPasswordFromServer.has_value() && !*m_hasPasswordFromServer; }

  // Clean-ups of other folders run after every sign-out attempt (tag library, idea-inbox memory).
  // The idea-inbox folder on disk is removed here.
  void addSignOutCleanup(std::function<void()> cleanup) { m_signOutCleanups.push_back(std::move(cleanup)); }

signals:
  // Any field above changed.
  void changed();
  // The account was deleted on the service; its local data may be removed once closed.
  void accountDeleted(const QUuid &userID);

private:
  // Busy flag and error text of one account operation: set at the start, cleared on every exit.
  class WorkingScope {
  public:
    explicit WorkingScope(AuthService *service);
    ~WorkingScope() { finish(); }
    WorkingScope(const WorkingScope &) = delete;
    WorkingScope &operator=(const WorkingScope &) = delete;
    void finish();
    bool alive() const { return !m_alive.expired(); }
    // Whether the awaited call failed with `error`; its message is shown while the service lives.
    bool failed(const std::exception_ptr &error, QString (*mapping)(const std::exception &) = authErrorMessageFor);

  private:
    AuthService *m_service;
    std::weak_ptr<bool> m_alive;
    bool m_done = false;
  };
  QCoro::Task<> startUp();
  void handleAuthEvent(BackendClient::AuthEvent event);
  void setSession(std::optional<BackendSession> session);
  void setLoading(bool value);
  void setWorking(bool value);
  void setHasPasswordFromServer(std::optional<bool> value);
  void bumpGeneration();
  void startRefreshHasPassword();
  void runSignOutCleanups();
  void fail(const std::exception &error);
  // Sets the message of `error` (nothing for none or a cancellation).
  void failWith(const std::exception_ptr &error, QString (*mapping)(const std::exception &) = authErrorMessageFor);
  static QString authErrorMessageFor(const std::exception &error);

  BackendClient &m_client;
  Preferences &m_defaults;
  std::optional<BackendSession> m_session;
  bool m_isLoading = true;
  std::optional<QString> m_errorMessage;
  bool m_isWorking = false;
  bool m_isPasswordRecovery = false;
  bool m_justAuthenticated = false;
  std::optional<bool> m_hasPasswordFromServer;
  qint64 m_hasPasswordGeneration = 0;
  bool m_listening = false;
  bool m_sawEvent = false;
  int m_ownSignOuts = 0;  // sign-outs of this app under way
  std::optional<QString> m_endedSessionEmail;
  std::vector<std::function<void()>> m_signOutCleanups;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Removes the idea inbox's folder "IdeaInboxListCache" in the application data folder.
void clearIdeaInboxDiskCache();
