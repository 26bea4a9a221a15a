#pragma once

#include "backend/BackendError.h"
#include "backend/BackendRequest.h"
#include "backend/BackendSession.h"
#include "backend/ServerClock.h"
#include "backend/TableQuery.h"
#include "platform/DeploymentConfig.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <memory>
#include <optional>

class Clock;
class QNetworkAccessManager;
class RealtimeClient;
class SecretStore;

// Upload options of a storage object.
struct StorageFileOptions {
  QString cacheControl = QStringLiteral("3600");
  QString contentType = QStringLiteral("application/octet-stream");
  bool upsert = true;
};

// Changes of the account (exactly one field per call on the auth service).
struct UserAttributes {
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> password;
  std::optional<QJsonObject> data;  // user metadata, e.g. {"display_name": ...}
};

// The one client of the backend service (auth, REST tables and procedures, storage, functions,
// realtime), built from the deployment's base address and public key. It keeps the account
// session in the secret store, refreshes the access token before it expires, and reports
// session changes as auth events. Lives on the main thread; currentSession() may be read from
// any thread.
class BackendClient : public QObject {
  Q_OBJECT
public:
  enum class AuthEvent {
    initialSession,
    signedIn,
    signedOut,
    tokenRefreshed,
    userUpdated,
    userDeleted,
    passwordRecovery,
    mfaChallengeVerified
  };
  Q_ENUM(AuthEvent)
  // "INITIAL_SESSION", "SIGNED_IN", ...
  static QString authEventName(AuthEvent event);

  enum class OTPType { email, sms, phoneChange };

  BackendClient(DeploymentConfig config, SecretStore *secrets, const Clock &clock, QObject *parent = nullptr);
  ~BackendClient() override;

  // The process-wide client, created on first use from DeploymentConfig::load() with the
  // desktop's Secret Service (memory fallback). It restores the stored session on the next turn
  // of the main loop; await initialize() to be sure it has.
  static BackendClient &shared();
  // Where the shared client keeps the session: its service name in the Secret Service, its key.
  static QString secretServiceName();
  static QString sessionSecretKey();

  const DeploymentConfig &config() const { return m_config; }
  // Replaces the HTTP transport (tests); transport() is the one in use.
  void setTransport(BackendTransport transport);
  const BackendTransport &transport() const { return m_transport; }
  // The backend's time as measured from this client's answers; edit times are sent in it.
  const ServerClock &serverClock() const { return m_serverClock; }
  ServerClock &serverClock() { return m_serverClock; }

  // --- Session ------------------------------------------------------------------------------

  // Reads the stored session once and emits INITIAL_SESSION; later calls wait for that.
  QCoro::Task<> initialize();
  // The session held now, without refresh or network traffic; thread-safe.
  std::optional<BackendSession> currentSession() const;
  // The session, refreshed first when its access token has expired (or is about to);
  // throws notSignedIn when nobody is signed in.
  QCoro::Task<BackendSession> session();
  // Refreshes now (rotating the refresh token). A refused refresh ends the session (SIGNED_OUT);
  // an answer for a session that is no longer held is dropped (throws a cancellation).
  QCoro::Task<BackendSession> refreshSession();

  // --- Account operations (auth service) --------------------------------------------------------

  QCoro::Task<BackendSession> signInWithPassword(QString email, QString password);
  QCoro::Task<BackendSession> signInWithPhonePassword(QString phone, QString password);
  // Tests and tools only. Answers the session when the service signs the new user in at once.
  QCoro::Task<std::optional<BackendSession>> signUp(QString email, QString password, QJsonObject data = {});
  QCoro::Task<> sendEmailOTP(QString email, bool createUser = true);
  QCoro::Task<> sendSMSOTP(QString phone, bool createUser = true);
  QCoro::Task<BackendSession> verifyOTP(OTPType type, QString emailOrPhone, QString token);
  QCoro::Task<> resendPhoneChange(QString phone);
  // Mails a recovery link (PKCE: the verifier stays in the secret store for the exchange).
  QCoro::Task<> resetPasswordForEmail(QString email, QUrl redirectTo);
  QCoro::Task<BackendSession> exchangeCodeForSession(QString authCode);
  // Takes a session from a link: "?code=" (PKCE exchange) or "#access_token=…" (implicit).
  // A link of type "recovery" emits PASSWORD_RECOVERY, others SIGNED_IN.
  QCoro::Task<BackendSession> sessionFromURL(QUrl url);
  // What such a link carries, from its query and fragment: a code, or the tokens (and their
  // expiry) of a session. Throws BackendError for an error link or one holding neither.
  struct SessionLink {
    std::optional<QString> code;  // the rest is empty when there is a code
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    std::optional<qint64> expiresAt;
    std::optional<qint64> expiresIn;
    bool recovery = false;
  };
  static SessionLink readSessionLink(const QUrl &url);
  // The account as the service knows it now.
  QCoro::Task<BackendUser> user();
  QCoro::Task<BackendUser> updateUser(UserAttributes attributes);
  QCoro::Task<> unlinkIdentity(QString identityID);
  // Ends the session on this device; the local session is dropped even when the call fails.
  QCoro::Task<> signOut();

  // --- Data ------------------------------------------------------------------------------------

  TableQuery from(const QString &table) { return TableQuery(this, table); }
  // Calls a remote procedure with named parameters; answers its JSON (null for no body).
  QCoro::Task<QJsonValue> rpc(QString name, QJsonObject params = {}, bool singleObject = false);
  // The same, answering the body as sent (for readers that decode large answers themselves,
  // e.g. ShotRowListReader).
  QCoro::Task<QByteArray> rpcRaw(QString name, QJsonObject params = {});
  QCoro::Task<> storageUpload(QString bucket, QString path, QByteArray data, StorageFileOptions options = {});
  QCoro::Task<QByteArray> storageDownload(QString bucket, QString path);
  // The object handed to `sink` piece by piece as it arrives (in order; nothing is kept whole).
  // A failure may come after some pieces were handed on. While `full` answers true no piece is
  // handed on and the answer waits on the connection.
  QCoro::Task<> storageDownload(QString bucket, QString path, std::function<void(QByteArray)> sink,
                                std::function<bool()> full = {});
  QCoro::Task<> storageRemove(QString bucket, QStringList paths);
  // Invokes a server-side function with a JSON body; answers the raw body of a 2xx answer.
  QCoro::Task<QByteArray> invokeFunction(QString name, QJsonObject body);
  QCoro::Task<QJsonValue> invokeFunctionJson(QString name, QJsonObject body);

  // The realtime connection of this client (created on first use).
  RealtimeClient &realtime();

  // Sends a REST request relative to <base>/rest/v1/ (used by TableQuery).
  QCoro::Task<QJsonValue> sendRest(QString pathAndQuery, BackendRequest request);
  QCoro::Task<QByteArray> sendRestRaw(QString pathAndQuery, BackendRequest request);
  // Sends a request with the public key and the caller's token (the session's, refreshed when
  // needed; the public key while signed out). A session's token the backend no longer takes (401:
  // its session ended there, or the token expired early) is renewed at once and the request sent
  // once more; a refused renewal ends the session here too (signedOut), so the user is asked to
  // sign in now rather than when the token would have expired. Throws BackendError for error
  // statuses.
  QCoro::Task<BackendResponse> send(BackendRequest request);
  // Asks the backend whether it is there (no session needed); true when it answered at all.
  // The answer, like every exchange's, reaches serverAnswered() / serverUnreachable().
  static constexpr int kProbeTimeoutMs = 5000;
  QCoro::Task<bool> probe();
  // Measures the backend's time closely enough for edit times: probes kClockProbeGapMs apart until
  // the answers leave the offset within kClockPrecisionMs (they fall on both sides of a change of
  // the server's whole second; slow answers narrow nothing and faster ones decide), at most
  // kClockProbes probes or kClockMeasureMs of the local clock (the pauses are DelayTimers). True
  // when the backend answered at all.
  static constexpr int kClockPrecisionMs = 40;
  static constexpr int kClockProbeGapMs = 20;
  static constexpr int kClockProbes = 60;
  static constexpr int kClockMeasureMs = 2000;
  QCoro::Task<bool> measureServerClock();

  // Object paths: non-empty segments, no "." or "..", no backslash or NUL, no leading "/".
  static bool isValidObjectPath(const QString &path);
  // Parses a JSON answer of any kind (object, array, scalar); an empty body gives null.
  static QJsonValue parseJsonAnswer(const QByteArray &body);

signals:
  void authStateChanged(BackendClient::AuthEvent event);
  void refreshFinished();
  // Every exchange: the backend answered (any status), or a request could not reach it.
  void serverAnswered();
  void serverUnreachable();
  // The backend answered that it could not do the work now (a status of 500 or more).
  void serverFailed();

private:
  QUrl endpoint(const QString &path) const;
  QCoro::Task<BackendResponse> sendAuth(QByteArray method, QString path, QJsonObject body,
                                        std::optional<QString> bearer);
  QCoro::Task<BackendSession> takeSessionAnswer(BackendResponse response, AuthEvent event);
  QCoro::Task<> storeSession(std::optional<BackendSession> session, std::optional<AuthEvent> event);
  QCoro::Task<QString> bearerForData();
  // send() without turning an error status into an exception.
  QCoro::Task<BackendResponse> exchange(BackendRequest request);
  QCoro::Task<BackendSession> performRefresh(BackendSession current);
  void scheduleRefresh();
  void onRefreshTimer();
  void setSessionLocked(std::optional<BackendSession> session);

  DeploymentConfig m_config;
  SecretStore *m_secrets;
  const Clock &m_clock;
  ServerClock m_serverClock;
  QNetworkAccessManager *m_network;
  BackendTransport m_transport;

  mutable QMutex m_sessionMutex;  // guards m_session
  std::optional<BackendSession> m_session;

  enum class InitState { notStarted, running, done };
  InitState m_initState = InitState::notStarted;
  bool m_refreshing = false;
  std::optional<BackendError> m_lastRefreshError;  // outcome of the last refresh, for its waiters
  QTimer m_refreshTimer;
  std::unique_ptr<RealtimeClient> m_realtime;
};

// The process-wide client (BackendClient::shared()).
BackendClient &backendClient();

// The signed-in user's identifier from the shared client's stored session; no network traffic.
std::optional<QUuid> currentUserID(const BackendClient &client = backendClient());
// False for nothing, false while signed out, else whether `id` is the signed-in user.
bool isCurrentUser(const std::optional<QUuid> &id, const BackendClient &client = backendClient());
