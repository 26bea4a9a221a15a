/*
 * Talks to the backend over HTTP and keeps the signed-in session whose token the requests carry.
 * Data calls go through exchange() and account calls through sendAuth(); both renew a refused
 * session token and send once more. Requests leave through a transport wrapped by observed(),
 * which feeds the server clock and signals whether the backend was reached. initialize() restores
 * the stored session and has to finish before the session is used or replaced, so those operations
 * await it first. Later changes go through storeSession(), which updates memory, the refresh
 * timer, the listeners and the secret store in that order.
 */
#include "backend/BackendClient.h"

#include "backend/RealtimeClient.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "platform/DelayTimer.h"
#include "platform/KeychainSecretStore.h"
#include "platform/Tr.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>
#include <memory>
#include <mutex>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace {

const QString kSessionKey = QStringLiteral("backend.session");
const QString kPkceKey = QStringLiteral("backend.pkce");
// The refresh timer aims at 60 seconds before expiry, while session() passes half of this, 30
// seconds, to its expiry check, so the timer normally acts first.
constexpr qint64 kRefreshMarginSeconds = 60;
// A streamed answer: the pieces handed to its sink, what the reply may hold while the sink is full,
// and how soon a full sink is asked again.
constexpr qint64 kStreamPiece = 256 * 1024;
// Four pieces of 256 KiB: up to 1 MiB may wait unread in the reply.
constexpr qint64 kStreamBuffer = 4 * kStreamPiece;
constexpr int kSinkRetryMs = 4;

void logError(const char *operation, const QString &description) {
  std::fprintf(stderr, "BackendClient.%s error: %s\n", operation, qPrintable(description));
}

QByteArray compactJson(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// With QV_TRACE_REQUESTS set, lines on stderr for a bench reading from outside when each exchange
// went out and when it ended: "qv-trace request <n> <method> <path>" as it is sent (an object's
// path cut to its bucket, never a query) and "qv-trace answered <n> <status>" once its body is in.
bool tracesRequests() {
  static const bool on = qEnvironmentVariableIsSet("QV_TRACE_REQUESTS");
  return on;
}

// Returns the request's number, counted from 1, which leaves 0 free to mean "not traced" in
// networkTransport().
int traceRequest(const BackendRequest &request) {
  static int sent = 0;
  // An upload to avatars/u/x.jpg is printed as /storage/v1/object/avatars. Without a slash after
  // the bucket, as in storageRemove(), indexOf() gives -1 and left(-1) keeps the whole path.
  QString path = request.url.path();
  if (const QString objects = QStringLiteral("/storage/v1/object/"); path.startsWith(objects))
    path = path.left(path.indexOf(QLatin1Char('/'), objects.size()));
  std::fprintf(stderr, "qv-trace request %d %s %s\n", ++sent, request.method.constData(), qPrintable(path));
  std::fflush(stderr);
  return sent;
}

// Answers with a response for HTTP statuses of every class, errors included, and leaves it to the
// callers to turn those into exceptions. It throws when no status arrived or a 2xx body is shorter
// than declared. The request is taken by value because the coroutine outlives the call that
// started it.
QCoro::Task<BackendResponse> networkTransport(QNetworkAccessManager *network, BackendRequest request) {
  QNetworkRequest req(request.url);
  for (const auto &h : request.headers) req.setRawHeader(h.first, h.second);
  req.setTransferTimeout(request.timeoutMs);
  // A redirect comes back as its own 3xx status; the key and bearer headers are not sent on to
  // another address.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Started just before sending, to tell a transfer time-out from a cancel further down.
  QElapsedTimer elapsed;
  elapsed.start();
  QNetworkReply *reply = network->sendCustomRequest(req, request.method, request.body);
  const int traced = tracesRequests() ? traceRequest(request) : 0;
  // A streamed body is taken as it comes, so no answer is held whole (nor copied whole on this
  // thread); an answer of another status keeps its body for the error.
  const auto streams = [reply] {
    // Before the headers arrive the attribute is missing and reads as 0, so nothing is streamed
    // until the status is known.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
  };
  // Shared because pass is copied into the take closure: all copies add to one count, which is
  // later compared with the declared length.
  auto streamed = std::make_shared<qint64>(0);
  // Pieces of at most 256 KiB: each stays a heap block (never a fresh mapping to fault in here).
  // It stops while the sink is full and answers false.
  const auto pass = [reply, sink = request.bodySink, full = request.bodySinkFull, streamed] {
    while (reply->bytesAvailable() > 0) {
      // Asked before each read, so nothing is taken out of the reply that the sink has no room
      // for.
      if (full && full()) return false;
      const QByteArray piece = reply->read(kStreamPiece);
      // An empty read ends the pass instead of looping on a reply that yields nothing.
      if (piece.isEmpty()) break;
      *streamed += piece.size();
      sink(piece);
    }
    return true;
  };
  if (request.bodySink) {
    // A sink that cannot keep up holds the answer back: Qt stops reading the socket once the
    // reply holds this much, so a download faster than its sink waits in the sender. The size is
    // given now (the network thread's hand-over takes it as the exchange starts) and again on the
    // next turn, queued behind that start, so the network thread's reply bounds its socket reads
    // before any answer comes; either alone leaves one unbounded.
    const auto bounded = std::make_shared<bool>(!request.bodySinkFull);
    // Runs its body once, from the queued call or from the first streamed data, whichever comes
    // first. Without a bodySinkFull the flag starts as true and no limit is set.
    const auto bound = [reply, bounded] {
      if (*bounded) return;
      *bounded = true;
      reply->setReadBufferSize(kStreamBuffer);
    };
    if (request.bodySinkFull) {
      reply->setReadBufferSize(kStreamBuffer);
      QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    }
    // Needed because readyRead may not come again: with the read buffer full no new data arrives
    // to trigger it. As a child of the reply the timer goes away with it.
    auto *retry = new QTimer(reply);
    retry->setSingleShot(true);
    retry->setInterval(kSinkRetryMs);
    const auto take = [reply, pass, streams, retry, bound] {
      if (!streams()) {
        // An error's body is kept whole (a status not known yet is no error).
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && reply->readBufferSize() > 0)
          reply->setReadBufferSize(0);
        return;
      }
      bound();
      // While the timer is running, readyRead does not bother the full sink again; the timer's own
      // shot is single, so it is inactive by the time it calls this.
      if (!retry->isActive() && !pass()) retry->start();
    };
    // Both connections use the reply as context, so they end when it is deleted.
    QObject::connect(retry, &QTimer::timeout, reply, take);
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
  }
  // Resumes when the exchange has ended, well or badly; the error is examined below.
  co_await qCoro(reply).waitForFinished();
  // What is left of a streamed answer (within the read buffer) is handed on as the sink takes it.
  while (request.bodySink && streams() && !pass()) {
    // Yields to the event loop between attempts so the sink can drain. The retry timer may pass
    // pieces on meanwhile; both read the same reply in sequence, so the order of the bytes holds.
    QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(kSinkRetryMs));
    co_await std::move(pause);
  }
  // Deletion waits for the event loop, and nothing below suspends, so the reply can still be read
  // to the end of this function.
  reply->deleteLater();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (traced > 0) {
    std::fprintf(stderr, "qv-trace answered %d %d\n", traced, status.toInt());
    std::fflush(stderr);
  }
  // No status means that no HTTP answer came at all: a failed lookup, a refused connection, a
  // time-out or a cancel.
  if (!status.isValid() || status.toInt() == 0) {
    // Qt may name the address in its text: keep the path, never the query (filter values, keys).
    QString text = reply->errorString();
    // Both spellings of the address are replaced, since the text may hold either.
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
      text.replace(request.url.toString(format), request.url.toString(format | QUrl::RemoveQuery));
    }
    // Qt ends a transfer that timed out as cancelled; nothing here aborts a reply, so a cancel
    // once the transfer time-out has (about: coarse timers fire up to 5% early) passed is that
    // time-out: a failure, never a silent cancellation.
    QNetworkReply::NetworkError error = reply->error();
    // Nine tenths of the limit count as reached: with timeoutMs at 120000, a cancel after 108000
    // ms or more becomes a time-out, an earlier one stays a cancel.
    if (error == QNetworkReply::OperationCanceledError && request.timeoutMs > 0 &&
        elapsed.elapsed() * 10 >= qint64(request.timeoutMs) * 9)
      error = QNetworkReply::TimeoutError;
    throw BackendError::fromNetwork(error, text);
  }
  BackendResponse response;
  response.status = status.toInt();
  const bool streaming = request.bodySink && streams();
  // A streamed body has already gone to the sink and stays empty here; an error's body is read
  // whole for the message.
  if (!streaming) response.body = reply->readAll();
  // Qt ends a connection closed before the declared length as a success: a 2xx answer cut short
  // (a part of an object, of a page) is no answer.
  const QByteArray declared = reply->rawHeader("Content-Length");
  // The declared length counts encoded bytes, while Qt may hand out decoded ones, so the two are
  // compared just for an unencoded body. With 1000 declared and 700 received, the answer is
  // treated as a closed connection.
  const QByteArray encoding = reply->rawHeader("Content-Encoding");
  const qint64 received = streaming ? *streamed : response.body.size();
  if (streams() && !declared.isEmpty() && (encoding.isEmpty() || encoding == "identity") &&
      declared.toLongLong() != received)
    throw BackendError::fromNetwork(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
  for (const auto &pair : reply->rawHeaderPairs()) response.headers.append(pair);
  co_return response;
}

// Passes the exchange through and tells the client whether the backend answered or could not be
// reached (the shared reachability listens).
QCoro::Task<BackendResponse> observedExchange(BackendTransport inner, QPointer<BackendClient> client,
                                              BackendRequest request) {
  // Kept and rethrown at the end, so that the client's signals go out for a failed exchange too.
  std::exception_ptr failure;
  bool unreachable = false;
  BackendResponse response;
  // Local time before sending and after the answer brackets the moment of the server's Date
  // header; the server clock gets all three. The client may be gone by then, hence the guarded
  // pointer.
  const qint64 sentAt = client ? client->serverClock().local().now().toMSecsSinceEpoch() : 0;
  try {
    QCoro::Task<BackendResponse> exchange = inner(std::move(request));
    response = co_await std::move(exchange);
  } catch (const BackendError &error) {
    // Other failures, such as a cancel, say nothing about the backend and emit neither signal.
    unreachable = error.isUnreachable();
    failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  if (client) {
    if (!failure) {
      const qint64 answeredAt = client->serverClock().local().now().toMSecsSinceEpoch();
      client->serverClock().noteAnswer(sentAt, answeredAt, response.header("Date"));
    }
    if (unreachable) emit client->serverUnreachable();
    else if (!failure) emit client->serverAnswered();
    // A 503 emits both serverAnswered and serverFailed: the backend was reached but could not do
    // the work.
    if (!failure && response.status >= 500) emit client->serverFailed();
  }
  if (failure) std::rethrow_exception(failure);
  co_return response;
}

// The exchange receives its own copy of inner, so replacing the transport while a request runs
// does not pull the function out from under it.
BackendTransport observed(BackendTransport inner, BackendClient *client) {
  return [inner = std::move(inner), client = QPointer<BackendClient>(client)](BackendRequest request) {
    return observedExchange(inner, client, std::move(request));
  };
}

// 48 random bytes are filled as 12 words of 32 bits and encode to 64 characters without padding,
// within the 43 to 128 that PKCE allows for a verifier.
QString randomVerifier() {
  QByteArray bytes(48, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

// The switch has no default, which lets a compiler warn when an event is added without a name; the
// empty string is left for values outside the enumeration.
QString BackendClient::authEventName(AuthEvent event) {
  switch (event) {
    case AuthEvent::initialSession: return QStringLiteral("INITIAL_SESSION");
    case AuthEvent::signedIn: return QStringLiteral("SIGNED_IN");
    case AuthEvent::signedOut: return QStringLiteral("SIGNED_OUT");
    case AuthEvent::tokenRefreshed: return QStringLiteral("TOKEN_REFRESHED");
    case AuthEvent::userUpdated: return QStringLiteral("USER_UPDATED");
    case AuthEvent::userDeleted: return QStringLiteral("USER_DELETED");
    case AuthEvent::passwordRecovery: return QStringLiteral("PASSWORD_RECOVERY");
    case AuthEvent::mfaChallengeVerified: return QStringLiteral("MFA_CHALLENGE_VERIFIED");
  }
  return {};
}

// Sets up the transport and the timer but reads no stored session; that is left to initialize().
BackendClient::BackendClient(DeploymentConfig config, SecretStore *secrets, const Clock &clock, QObject *parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_secrets(secrets),
      m_clock(clock),
      m_serverClock(clock),
      m_network(new QNetworkAccessManager(this)),
      m_refreshTimer(this) {
  m_transport = observed(
      [network = QPointer<QNetworkAccessManager>(m_network)](BackendRequest request) {
        // The manager is a child of the client, and a transport copy held by a running coroutine
        // can outlast both.
        if (!network) throw BackendError::cancelled();
        return networkTransport(network, std::move(request));
      },
      this);
  m_refreshTimer.setSingleShot(true);
  // Accurate to about a second, which is enough given the 60 second margin.
  m_refreshTimer.setTimerType(Qt::VeryCoarseTimer);
  connect(&m_refreshTimer, &QTimer::timeout, this, &BackendClient::onRefreshTimer);
}

// Destroying the m_realtime pointer needs the complete RealtimeClient type, which is included
// here.
BackendClient::~BackendClient() = default;

// Builds the process-wide client on first use, once even when several threads ask together, and
// does not delete it. An unusable configuration is logged and the client is built all the same.
BackendClient &BackendClient::shared() {
  static BackendClient *instance = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    const DeploymentConfig config = DeploymentConfig::load();
    if (!config.isValid()) logError("configure", QStringLiteral("no usable backend address or public key"));
    auto *secrets = new KeychainSecretStore(secretServiceName());
    QObject::connect(secrets, &KeychainSecretStore::unavailable, [] {
      AppBus::instance().postLater(
          QStringLiteral("qvToast"), {},
          {{QStringLiteral("message"), qvtr("系统钥匙串不可用，登录状态只保留到退出应用为止。")},
           {QStringLiteral("isError"), true}});
    });
    instance = new BackendClient(config, secrets, Clock::system());
    // Has to come before the move below: moveToThread() takes children along, so the secret store
    // ends up on the same thread as the client.
    secrets->setParent(instance);
    // The first use may come from a worker thread; the client belongs to the main thread.
    if (QCoreApplication *app = QCoreApplication::instance(); app && instance->thread() != app->thread()) {
      instance->moveToThread(app->thread());
    }
    // Restore the stored session on the next turn of the main loop (INITIAL_SESSION).
    QMetaObject::invokeMethod(instance, [] { instance->initialize(); }, Qt::QueuedConnection);
  });
  return *instance;
}

QString BackendClient::secretServiceName() { return QStringLiteral("quorvane"); }

QString BackendClient::sessionSecretKey() { return kSessionKey; }

BackendClient &backendClient() { return BackendClient::shared(); }

// Reads the session held in memory without waiting for a restore, so before initialize() is done
// it answers nothing.
std::optional<QUuid> currentUserID(const BackendClient &client) {
  const auto session = client.currentSession();
  if (!session) return std::nullopt;
  return session->user.id;
}

// A missing id is not the current user, even when nobody is signed in: two absent ids do not count
// as equal.
bool isCurrentUser(const std::optional<QUuid> &id, const BackendClient &client) {
  if (!id) return false;
  const auto current = currentUserID(client);
  return current && *current == *id;
}

// The replacement is wrapped like the default one, so the clock and the reachability signals keep
// working with it.
void BackendClient::setTransport(BackendTransport transport) { m_transport = observed(std::move(transport), this); }

// The path must start with a slash and be percent-encoded already. Strict parsing turns a
// malformed address into an invalid QUrl instead of silently repairing it.
QUrl BackendClient::endpoint(const QString &path) const {
  QString base = m_config.backendURL.toString(QUrl::FullyEncoded);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path, QUrl::StrictMode);
}

// --- Session -----------------------------------------------------------------------------------

std::optional<BackendSession> BackendClient::currentSession() const {
  // Returns a copy taken under the lock, so a caller on another thread does not see a session half
  // replaced.
  QMutexLocker lock(&m_sessionMutex);
  return m_session;
}

// Takes the mutex itself. A caller must not hold it already, as QMutex is not recursive by
// default.
void BackendClient::setSessionLocked(std::optional<BackendSession> session) {
  QMutexLocker lock(&m_sessionMutex);
  m_session = std::move(session);
}

// Restores the stored session once. The first caller does the work, callers arriving meanwhile
// wait for it, and later ones return at once.
QCoro::Task<> BackendClient::initialize() {
  if (m_initState == InitState::done) co_return;
  if (m_initState == InitState::running) {
    while (m_initState != InitState::done) co_await qCoro(this, &BackendClient::authStateChanged);
    co_return;
  }
  // Set before the first suspension; otherwise a second caller could enter while the secret store
  // is being read and restore twice.
  m_initState = InitState::running;
  std::optional<BackendSession> restored;
  if (m_secrets) {
    if (const auto stored = co_await m_secrets->read(kSessionKey)) {
      const QJsonDocument doc = QJsonDocument::fromJson(*stored);
      try {
        // A stored value that is no JSON object, or that fromJson() rejects with a BackendError,
        // leaves the user signed out without failing the start.
        if (doc.isObject()) restored = BackendSession::fromJson(doc.object(), m_serverClock.now());
      } catch (const BackendError &e) {
        logError("restore", e.description());
      }
    }
  }
  // Cannot overwrite a fresh sign-in, because the operations that store a session await
  // initialize() before they begin.
  setSessionLocked(restored);
  // Has to precede the signal: waiters check the state again when it fires and would otherwise
  // sleep on until some other event.
  m_initState = InitState::done;
  scheduleRefresh();
  // Emitted with or without a restored session, so listeners learn that the answer is final either
  // way.
  emit authStateChanged(AuthEvent::initialSession);
}

// Replaces the session, or ends it when given none. The secret store is awaited last, so listeners
// already find the new session in currentSession() and need not wait for the disk or keychain.
// Without an event the change is made silently.
QCoro::Task<> BackendClient::storeSession(std::optional<BackendSession> session, std::optional<AuthEvent> event) {
  setSessionLocked(session);
  m_initState = InitState::done;
  scheduleRefresh();
  if (event) emit authStateChanged(*event);
  if (!m_secrets) co_return;
  if (session) {
    co_await m_secrets->write(kSessionKey, compactJson(session->toJson()));
  } else {
    co_await m_secrets->remove(kSessionKey);
  }
}

// Restarts the single timer for the session now held, and leaves it stopped when there is none.
void BackendClient::scheduleRefresh() {
  m_refreshTimer.stop();
  const auto current = currentSession();
  if (!current) return;
  // Uses the server's time, since a wrong local clock would shift the refresh. With expiry 3600
  // seconds away, due is 3540.
  const qint64 due = current->expiresAt - kRefreshMarginSeconds - m_serverClock.now().toSecsSinceEpoch();
  // A due time in the past becomes 0 and fires at once. The cap of one day is 86,400,000 ms, which
  // fits an int; a session living longer is simply refreshed earlier than needed.
  m_refreshTimer.start(int(std::clamp<qint64>(due, 0, 24 * 3600) * 1000));
}

void BackendClient::onRefreshTimer() {
  // The coroutine runs on after this slot returns. The pointer is a parameter, not a capture,
  // because captures live in the temporary lambda, which is gone by the first resumption, while
  // parameters are kept in the coroutine frame.
  [](QPointer<BackendClient> self) -> QCoro::Task<> {
    const auto before = self->currentSession();
    try {
      co_await self->refreshSession();
    } catch (const BackendError &e) {
      // The client may have been destroyed during the wait, so this check precedes every use of
      // self below.
      if (!self) co_return;
      if (!isCancellationError(e)) logError("autoRefresh", e.description());
      // A transient failure: try again in 30 s while the same session lasts (a newer one has its own timer).
      const auto now = self->currentSession();
      // After a refusal performRefresh() has already dropped the session, so now is empty and no
      // retry is set.
      if (now && before && now->refreshToken == before->refreshToken) self->m_refreshTimer.start(30 * 1000);
    }
  }(this);
}

// Gives a session fit for a request, renewing one that is expired or within 30 seconds of it.
// Throws when signed out, and passes on the error when the refresh fails.
QCoro::Task<BackendSession> BackendClient::session() {
  co_await initialize();
  const auto current = currentSession();
  if (!current) throw BackendError::notSignedIn();
  if (!current->isExpired(m_serverClock.now(), kRefreshMarginSeconds / 2)) co_return *current;
  co_return co_await refreshSession();
}

// Refreshes regardless of the time left, which exchange() relies on when the backend refuses a
// token that has not yet expired.
QCoro::Task<BackendSession> BackendClient::refreshSession() {
  co_await initialize();
  if (m_refreshing) {
    // One refresh at a time: later callers share the outcome of the running one.
    co_await qCoro(this, &BackendClient::refreshFinished);
    if (m_lastRefreshError) throw *m_lastRefreshError;
    // The session is read afresh: a sign-out may have come between the end of the refresh and this
    // point.
    const auto current = currentSession();
    if (!current) throw BackendError::notSignedIn();
    co_return *current;
  }
  const auto current = currentSession();
  if (!current) throw BackendError::notSignedIn();
  // Nothing suspends between the check of this flag and its setting, so two callers cannot both
  // start a refresh.
  m_refreshing = true;
  m_lastRefreshError.reset();
  try {
    BackendSession refreshed = co_await performRefresh(*current);
    // Cleared before the signal, because code resuming on it may ask for another refresh and would
    // otherwise wait for a signal already sent.
    m_refreshing = false;
    emit refreshFinished();
    co_return refreshed;
  } catch (const BackendError &e) {
    // Recorded before the signal, as waiters read it the moment they resume.
    m_lastRefreshError = e;
    m_refreshing = false;
    emit refreshFinished();
    throw;
  } catch (...) {
    // An exception of another type reaches the starting caller unchanged, while the waiters get a
    // general network error in its place.
    m_lastRefreshError =
        BackendError(BackendError::Kind::network, BackendError::networkFailureText(QNetworkReply::UnknownNetworkError));
    m_refreshing = false;
    emit refreshFinished();
    throw;
  }
}

// Sends the refresh token and stores the answer. It works on a copy of the session, whose refresh
// token later tells whether the same session is still in place.
QCoro::Task<BackendSession> BackendClient::performRefresh(BackendSession current) {
  BackendResponse response;
  // Carried out of the handler because C++ forbids co_await inside a catch block, and ending the
  // session has to wait for the secret store.
  std::optional<BackendError> failure;
  try {
    QJsonObject body;
    body.insert(QStringLiteral("refresh_token"), current.refreshToken);
    response = co_await sendAuth("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"), body, std::nullopt);
  } catch (const BackendError &e) {
    failure = e;
  }
  if (failure) {
    // Refused (unknown, revoked or reused refresh token; deleted user): the session is over.
    const int status = failure->httpStatus();
    // A 400 or 401 ends the session. A 429, a 5xx or a network failure says nothing about the
    // token and keeps it for a later attempt.
    if (failure->kind() == BackendError::Kind::http && status >= 400 && status < 500 && status != 429) {
      const bool deleted = failure->code() == QLatin1String("user_not_found");
      const auto now = currentSession();
      // A late refusal of an old token must not sign out a session that has replaced it.
      if (now && now->refreshToken == current.refreshToken) {
        co_await storeSession(std::nullopt, deleted ? AuthEvent::userDeleted : AuthEvent::signedOut);
      }
    }
    throw *failure;
  }
  // A late answer (sign-out, another sign-in or refresh meanwhile) must not replace a newer session.
  const auto now = currentSession();
  // Reported as a cancellation, so onRefreshTimer() does not log it.
  if (!now || now->refreshToken != current.refreshToken) throw BackendError::cancelled();
  co_return co_await takeSessionAnswer(response, AuthEvent::tokenRefreshed);
}

// Turns a token answer into the current session. Parsing comes before storing, so a malformed
// answer throws and leaves the present session as it was.
QCoro::Task<BackendSession> BackendClient::takeSessionAnswer(BackendResponse response, AuthEvent event) {
  const QJsonDocument doc = QJsonDocument::fromJson(response.body);
  if (!doc.isObject()) throw BackendError::decoding(QStringLiteral("session answer"));
  BackendSession session = BackendSession::fromJson(doc.object(), m_serverClock.now());
  co_await storeSession(session, event);
  co_return session;
}

// --- Transport ---------------------------------------------------------------------------------

namespace {

// A 401 that refuses the caller's token itself (REST, storage, the functions' gateway), not one a
// function gives for its own reasons.
bool refusesToken(const BackendResponse &response) {
  if (response.status != 401) return false;
  // A body that is not a JSON object reads as an empty one, matches nothing below and so counts as
  // no refusal.
  const QJsonObject body = QJsonDocument::fromJson(response.body).object();
  const QString code = body.value(QLatin1String("code")).toString();
  if (code == QLatin1String("PGRST301") || code == QLatin1String("PGRST303")) return true;
  if (body.value(QLatin1String("error")).toString() == QLatin1String("Unauthorized")) return true;
  if (body.value(QLatin1String("error_code")).toString() == QLatin1String("bad_jwt")) return true;
  // For example "JWT expired" or "invalid jwt" under either key; the case does not matter.
  for (const char *key : {"msg", "message"})
    if (body.value(QLatin1String(key)).toString().contains(QLatin1String("JWT"), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// Like exchange(), but a status that is no success becomes a BackendError built from the status
// and body.
QCoro::Task<BackendResponse> BackendClient::send(BackendRequest request) {
  BackendResponse response = co_await exchange(std::move(request));
  if (!response.isSuccess()) throw BackendError::fromHttp(response.status, response.body);
  co_return response;
}

// Adds the key and bearer, sends, and repeats once when the token itself is refused. HTTP error
// statuses are returned, not thrown, so invokeFunction() can word them in its own way.
QCoro::Task<BackendResponse> BackendClient::exchange(BackendRequest request) {
  const QString bearer = co_await bearerForData();
  request.setHeader("apikey", m_config.backendAnonKey.toUtf8());
  request.setHeader("Authorization", "Bearer " + bearer.toUtf8());
  // The original is moved into the transport, so the copy for a second attempt must be made first.
  BackendRequest again = request;
  BackendResponse response = co_await m_transport(std::move(request));
  // A 401 is answered before any work is done, so the request may go once more.
  const auto current = currentSession();
  // When signed out the bearer was the public key; there is nothing to renew, and the refusal is
  // the answer.
  if (!refusesToken(response) || !current) co_return response;
  QString token = current->accessToken;
  // If the session already holds another token, a refresh finished while this request was on its
  // way, and that token is used without a second refresh.
  if (token == bearer) {
    const BackendSession renewed = co_await refreshSession();  // refused: signed out, and thrown
    token = renewed.accessToken;
  }
  again.setHeader("Authorization", "Bearer " + token.toUtf8());
  // The second answer stands, even if it is another 401. networkTransport() streams nothing of a
  // 401, so a bodySink has received no bytes from the first attempt.
  BackendResponse retried = co_await m_transport(std::move(again));
  co_return retried;
}

// Tells whether the backend can be reached. HTTP statuses of any kind count as an answer, and
// exceptions become false. It bypasses exchange(), so it needs no session and starts no refresh,
// yet still passes the observed transport and so updates the clock and signals.
QCoro::Task<bool> BackendClient::probe() {
  BackendRequest request;
  request.method = "GET";
  request.url = endpoint(QStringLiteral("/auth/v1/health"));
  request.timeoutMs = kProbeTimeoutMs;
  request.setHeader("apikey", m_config.backendAnonKey.toUtf8());
  bool answered = false;
  try {
    QCoro::Task<BackendResponse> exchange = m_transport(std::move(request));
    co_await std::move(exchange);
    answered = true;
  } catch (...) {
  }
  co_return answered;
}

namespace {

// The pause between clock probes, on the timer seam.
QCoro::Task<> probeGap() {
  DelayTimer timer;
  timer.start(BackendClient::kClockProbeGapMs);
  co_await qCoro(&timer, &DelayTimer::timeout);
}

}  // namespace

// Probes until the server clock is known to within kClockPrecisionMs, or until the limit on probes
// or time is reached. The probes return no time themselves: the Date header of each answer reaches
// the clock through observedExchange().
QCoro::Task<bool> BackendClient::measureServerClock() {
  // The client may go while a probe or a pause runs: held by a guarded pointer across the waits.
  QPointer<BackendClient> self(this);
  const qint64 began = m_serverClock.local().now().toMSecsSinceEpoch();
  // Captures the start time and takes the client as an argument, so no hidden this is used after a
  // wait.
  const auto goOn = [began](const BackendClient &client, int probes) {
    const std::optional<qint64> width = client.m_serverClock.uncertainty();
    const qint64 elapsed = client.m_serverClock.local().now().toMSecsSinceEpoch() - began;
    return !(width && *width <= kClockPrecisionMs) && probes < kClockProbes && elapsed < kClockMeasureMs;
  };
  int probes = 0;
  // If the clock is precise enough already, no probe is sent.
  bool going = goOn(*this, probes);
  // No `break` here: the loop waits on the network.
  while (going) {
    // Pauses between probes, not before the first.
    if (probes > 0) {
      QCoro::Task<> gap = probeGap();
      co_await std::move(gap);
    }
    bool answered = false;
    if (self) {
      QCoro::Task<bool> once = self->probe();
      answered = co_await std::move(once);
    }
    ++probes;
    // One unanswered probe ends the measuring. self is tested first because goOn() dereferences
    // it.
    going = self && answered && goOn(*self, probes);
  }
  // True whenever the clock has a measurement, even if the limits ended the loop before the wanted
  // precision was reached.
  co_return self && self->m_serverClock.isMeasured();
}

QCoro::Task<QString> BackendClient::bearerForData() {
  // Without this wait, a request made during startup would go out with the public key although a
  // session is stored.
  co_await initialize();
  // A copy: GCC 12 moves from an object named in co_return even when it is a member.
  if (!currentSession()) co_return QString(m_config.backendAnonKey);
  const BackendSession s = co_await session();
  co_return s.accessToken;
}

// Sends an account call with the given bearer, or with the public key when there is none. Unlike
// exchange() it does not await initialize(), so callers that replace the session have to do that
// first.
QCoro::Task<BackendResponse> BackendClient::sendAuth(QByteArray method, QString path, QJsonObject body,
                                                     std::optional<QString> bearer) {
  BackendRequest request;
  request.method = method;
  request.url = endpoint(path);
  request.setHeader("apikey", m_config.backendAnonKey.toUtf8());
  request.setHeader("Authorization", "Bearer " + bearer.value_or(m_config.backendAnonKey).toUtf8());
  // The body argument is ignored for GET and DELETE.
  if (method != "GET" && method != "DELETE") {
    request.setHeader("Content-Type", "application/json");
    request.body = compactJson(body);
  }
  BackendRequest again = request;
  BackendResponse response = co_await m_transport(std::move(request));
  // The account's own calls with a token the backend refuses: as in exchange().
  const auto current = currentSession();
  // Repeats just for the current session's own token. The refresh call passes no bearer and so
  // cannot come back into refreshSession() and wait for itself; a token taken from a link is not
  // covered by a refresh either.
  if (bearer && current && *bearer == current->accessToken && refusesToken(response)) {
    const BackendSession renewed = co_await refreshSession();
    again.setHeader("Authorization", "Bearer " + renewed.accessToken.toUtf8());
    response = co_await m_transport(std::move(again));
  }
  if (!response.isSuccess()) throw BackendError::fromHttp(response.status, response.body);
  co_return response;
}

// Parses an answer that may be any JSON value. An empty or blank body gives null, and malformed
// text throws a decoding error.
QJsonValue BackendClient::parseJsonAnswer(const QByteArray &body) {
  qsizetype i = 0;
  while (i < body.size() && QChar::isSpace(uchar(body.at(i)))) ++i;
  if (i == body.size()) return QJsonValue(QJsonValue::Null);
  QJsonParseError error{};
  const char first = body.at(i);
  if (first == '{' || first == '[') {
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) throw BackendError::decoding(error.errorString());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
  }
  // A bare value is wrapped in an array, as QJsonDocument takes objects and arrays at the top
  // level: 5 is parsed as [5], and its first element is returned.
  const QJsonDocument doc = QJsonDocument::fromJson('[' + body + ']', &error);
  if (error.error != QJsonParseError::NoError) throw BackendError::decoding(error.errorString());
  return doc.array().at(0);
}

// Returns the body unparsed. pathAndQuery must be encoded already, since it goes into the address
// as it is.
QCoro::Task<QByteArray> BackendClient::sendRestRaw(QString pathAndQuery, BackendRequest request) {
  request.url = endpoint(QStringLiteral("/rest/v1/") + pathAndQuery);
  if (!request.body.isEmpty()) request.setHeader("Content-Type", "application/json");
  const BackendResponse response = co_await send(std::move(request));
  co_return response.body;
}

QCoro::Task<QJsonValue> BackendClient::sendRest(QString pathAndQuery, BackendRequest request) {
  const QByteArray body = co_await sendRestRaw(std::move(pathAndQuery), std::move(request));
  co_return parseJsonAnswer(body);
}

// --- Account operations ------------------------------------------------------------------------

QCoro::Task<BackendSession> BackendClient::signInWithPassword(QString email, QString password) {
  // Lets the restore finish first; otherwise it could later put the old stored session over the
  // one gained here.
  co_await initialize();
  QJsonObject body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  const auto response = co_await sendAuth("POST", QStringLiteral("/auth/v1/token?grant_type=password"), body, std::nullopt);
  co_return co_await takeSessionAnswer(response, AuthEvent::signedIn);
}

QCoro::Task<BackendSession> BackendClient::signInWithPhonePassword(QString phone, QString password) {
  co_await initialize();
  QJsonObject body;
  body.insert(QStringLiteral("phone"), phone);
  body.insert(QStringLiteral("password"), password);
  const auto response = co_await sendAuth("POST", QStringLiteral("/auth/v1/token?grant_type=password"), body, std::nullopt);
  co_return co_await takeSessionAnswer(response, AuthEvent::signedIn);
}

QCoro::Task<std::optional<BackendSession>> BackendClient::signUp(QString email, QString password, QJsonObject data) {
  co_await initialize();
  QJsonObject body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  body.insert(QStringLiteral("data"), data);
  const auto response = co_await sendAuth("POST", QStringLiteral("/auth/v1/signup"), body, std::nullopt);
  const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
  // An account can be created without a session being opened. Then nothing is stored, no event is
  // emitted, and a session already present stays.
  if (!answer.contains(QLatin1String("access_token"))) co_return std::nullopt;
  co_return co_await takeSessionAnswer(response, AuthEvent::signedIn);
}

// Asks for a code to be sent and leaves the session alone; verifyOTP() opens one with that code.
QCoro::Task<> BackendClient::sendEmailOTP(QString email, bool createUser) {
  QJsonObject body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("create_user"), createUser);
  co_await sendAuth("POST", QStringLiteral("/auth/v1/otp"), body, std::nullopt);
}

QCoro::Task<> BackendClient::sendSMSOTP(QString phone, bool createUser) {
  QJsonObject body;
  body.insert(QStringLiteral("phone"), phone);
  body.insert(QStringLiteral("channel"), QStringLiteral("sms"));
  body.insert(QStringLiteral("create_user"), createUser);
  co_await sendAuth("POST", QStringLiteral("/auth/v1/otp"), body, std::nullopt);
}

// Checks a one-time code and stores the session that comes back. The type decides whether
// emailOrPhone is sent as "email" or "phone".
QCoro::Task<BackendSession> BackendClient::verifyOTP(OTPType type, QString emailOrPhone, QString token) {
  co_await initialize();
  QJsonObject body;
  body.insert(QStringLiteral("token"), token);
  std::optional<QString> bearer;
  switch (type) {
    case OTPType::email:
      body.insert(QStringLiteral("type"), QStringLiteral("email"));
      body.insert(QStringLiteral("email"), emailOrPhone);
      break;
    case OTPType::sms:
      body.insert(QStringLiteral("type"), QStringLiteral("sms"));
      body.insert(QStringLiteral("phone"), emailOrPhone);
      break;
    case OTPType::phoneChange:
      body.insert(QStringLiteral("type"), QStringLiteral("phone_change"));
      body.insert(QStringLiteral("phone"), emailOrPhone);
      // A phone change concerns the signed-in account, so it needs that user's token and throws
      // when signed out; the other two types go out with the public key.
      bearer = (co_await session()).accessToken;
      break;
  }
  const auto response = co_await sendAuth("POST", QStringLiteral("/auth/v1/verify"), body, bearer);
  // After a phone change the user was signed in already, so listeners hear of an update, not of a
  // new sign-in.
  co_return co_await takeSessionAnswer(
      response, type == OTPType::phoneChange ? AuthEvent::userUpdated : AuthEvent::signedIn);
}

QCoro::Task<> BackendClient::resendPhoneChange(QString phone) {
  const BackendSession s = co_await session();
  QJsonObject body;
  body.insert(QStringLiteral("type"), QStringLiteral("phone_change"));
  body.insert(QStringLiteral("phone"), phone);
  co_await sendAuth("POST", QStringLiteral("/auth/v1/resend"), body, s.accessToken);
}

// Starts a recovery with PKCE: the backend gets a hash of the verifier, and the verifier itself
// stays in the secret store until exchangeCodeForSession() proves with it that the link was asked
// for here.
QCoro::Task<> BackendClient::resetPasswordForEmail(QString email, QUrl redirectTo) {
  const QString verifier = randomVerifier();
  // The hash is taken over the verifier's text, not its raw bytes; 32 hash bytes give 43
  // characters without padding.
  const QByteArray challenge = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  if (m_secrets) {
    QJsonObject pkce;
    pkce.insert(QStringLiteral("verifier"), verifier);
    pkce.insert(QStringLiteral("type"), QStringLiteral("recovery"));
    // Written before the request goes out, so the verifier is in place when the link arrives, even
    // after a restart. A further request uses the same key and replaces it.
    co_await m_secrets->write(kPkceKey, compactJson(pkce));
  }
  // Encoding the whole address keeps its own "?" and "&" from being read as parameters of this
  // call.
  const QString path = QStringLiteral("/auth/v1/recover?redirect_to=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(redirectTo.toString(QUrl::FullyEncoded)));
  QJsonObject body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
  body.insert(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
  co_await sendAuth("POST", path, body, std::nullopt);
}

QCoro::Task<BackendSession> BackendClient::exchangeCodeForSession(QString authCode) {
  co_await initialize();
  QJsonObject pkce;
  if (m_secrets) {
    if (const auto stored = co_await m_secrets->read(kPkceKey)) pkce = QJsonDocument::fromJson(*stored).object();
  }
  const QString verifier = pkce.value(QLatin1String("verifier")).toString();
  // Happens when the link was requested on another device, or when the verifier has been used
  // already; it fails before any request is sent.
  if (verifier.isEmpty()) {
    throw BackendError(BackendError::Kind::invalidInput, QStringLiteral("No code verifier for this link"),
                       QStringLiteral("pkce_verifier_missing"));
  }
  QJsonObject body;
  body.insert(QStringLiteral("auth_code"), authCode);
  body.insert(QStringLiteral("code_verifier"), verifier);
  const auto response = co_await sendAuth("POST", QStringLiteral("/auth/v1/token?grant_type=pkce"), body, std::nullopt);
  // Removed after the exchange has succeeded; a failed one throws earlier and keeps the verifier
  // for another attempt.
  if (m_secrets) co_await m_secrets->remove(kPkceKey);
  // The link's code does not say what it is for, so the type stored beside the verifier decides
  // the event.
  const bool recovery = pkce.value(QLatin1String("type")).toString() == QLatin1String("recovery");
  co_return co_await takeSessionAnswer(response, recovery ? AuthEvent::passwordRecovery : AuthEvent::signedIn);
}

// Reads a sign-in link without any network call. It gives either a code or a pair of tokens, and
// throws when the link reports an error or holds neither.
BackendClient::SessionLink BackendClient::readSessionLink(const QUrl &url) {
  QUrlQuery params(url.query(QUrl::FullyEncoded));
  const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
  // Parameters may sit in the query or the fragment. Fragment items are appended, and
  // queryItemValue() takes the first match, so the query wins where both have a key.
  for (const auto &item : fragment.queryItems(QUrl::FullyEncoded)) params.addQueryItem(item.first, item.second);
  const auto value = [&params](const char *key) {
    return params.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
  };
  if (params.hasQueryItem(QStringLiteral("error")) || params.hasQueryItem(QStringLiteral("error_description"))) {
    QString code = value("error_code");
    // The code falls back from error_code to error, and the message from error_description to that
    // code: a link with just error=access_denied gives that text for both.
    if (code.isEmpty()) code = value("error");
    QString message = value("error_description");
    if (message.isEmpty()) message = code;
    throw BackendError(BackendError::Kind::http, message, code);
  }
  SessionLink link;
  link.recovery = value("type") == QLatin1String("recovery");
  // A code takes precedence; tokens in the same link are then not read.
  if (params.hasQueryItem(QStringLiteral("code"))) {
    link.code = value("code");
    return link;
  }
  link.accessToken = value("access_token");
  link.refreshToken = value("refresh_token");
  if (link.accessToken.isEmpty() || link.refreshToken.isEmpty()) {
    throw BackendError(BackendError::Kind::invalidInput, QStringLiteral("The link holds no session"),
                       QStringLiteral("no_session_in_url"));
  }
  // For example, a fragment with access_token=a, refresh_token=b and type=recovery gives a
  // recovery link of type "bearer" with neither time set.
  link.tokenType = value("token_type").isEmpty() ? QStringLiteral("bearer") : value("token_type");
  if (!value("expires_at").isEmpty()) link.expiresAt = value("expires_at").toLongLong();
  if (!value("expires_in").isEmpty()) link.expiresIn = value("expires_in").toLongLong();
  return link;
}

// Opens a session from a link, by exchanging its code or by adopting its tokens.
QCoro::Task<BackendSession> BackendClient::sessionFromURL(QUrl url) {
  co_await initialize();
  const SessionLink link = readSessionLink(url);
  if (link.code) co_return co_await exchangeCodeForSession(*link.code);
  // The link carries tokens but no user. Asking for the user with the link's token also tests it:
  // if it is refused, this throws and the present session stays.
  const auto userResponse =
      co_await sendAuth("GET", QStringLiteral("/auth/v1/user"), QJsonObject(), link.accessToken);
  // Shaped like the backend's token answer, so BackendSession::fromJson() serves both ways in.
  QJsonObject answer{{QStringLiteral("access_token"), link.accessToken},
                     {QStringLiteral("refresh_token"), link.refreshToken},
                     {QStringLiteral("token_type"), link.tokenType},
                     {QStringLiteral("user"), QJsonDocument::fromJson(userResponse.body).object()}};
  if (link.expiresAt) answer.insert(QStringLiteral("expires_at"), *link.expiresAt);
  if (link.expiresIn) answer.insert(QStringLiteral("expires_in"), *link.expiresIn);
  BackendSession session = BackendSession::fromJson(answer, m_serverClock.now());
  co_await storeSession(session, link.recovery ? AuthEvent::passwordRecovery : AuthEvent::signedIn);
  co_return session;
}

// Asks the backend for the user's present state; the copy inside the stored session is not
// changed.
QCoro::Task<BackendUser> BackendClient::user() {
  const BackendSession s = co_await session();
  const auto response = co_await sendAuth("GET", QStringLiteral("/auth/v1/user"), QJsonObject(), s.accessToken);
  co_return BackendUser::fromJson(QJsonDocument::fromJson(response.body).object());
}

QCoro::Task<BackendUser> BackendClient::updateUser(UserAttributes attributes) {
  const BackendSession s = co_await session();
  QJsonObject body;
  // Absent attributes are left out of the body, so just the given ones are sent for change.
  if (attributes.email) body.insert(QStringLiteral("email"), *attributes.email);
  if (attributes.phone) body.insert(QStringLiteral("phone"), *attributes.phone);
  if (attributes.password) body.insert(QStringLiteral("password"), *attributes.password);
  if (attributes.data) body.insert(QStringLiteral("data"), *attributes.data);
  const auto response = co_await sendAuth("PUT", QStringLiteral("/auth/v1/user"), body, s.accessToken);
  BackendUser updated = BackendUser::fromJson(QJsonDocument::fromJson(response.body).object());
  // Read after the request, so tokens renewed meanwhile are kept and just the user part is
  // replaced. If someone else has signed in, or nobody is, the session is left alone.
  if (auto current = currentSession(); current && current->user.id == updated.id) {
    current->user = updated;
    co_await storeSession(*current, AuthEvent::userUpdated);
  }
  co_return updated;
}

QCoro::Task<> BackendClient::unlinkIdentity(QString identityID) {
  const BackendSession s = co_await session();
  co_await sendAuth("DELETE",
                    QStringLiteral("/auth/v1/user/identities/") + QString::fromLatin1(QUrl::toPercentEncoding(identityID)),
                    QJsonObject(), s.accessToken);
}

// Ends the session here whether or not the backend can be told: a BackendError from the logout
// call is logged at most, so signing out works offline too.
QCoro::Task<> BackendClient::signOut() {
  co_await initialize();
  const auto current = currentSession();
  if (current) {
    try {
      // Has to come before storeSession(), which drops the token this call needs.
      co_await sendAuth("POST", QStringLiteral("/auth/v1/logout?scope=local"), QJsonObject(), current->accessToken);
    } catch (const BackendError &e) {
      if (!isCancellationError(e)) logError("signOut", e.description());
    }
  }
  co_await storeSession(std::nullopt, AuthEvent::signedOut);
}

// --- Procedures, storage, functions --------------------------------------------------------------

QCoro::Task<QJsonValue> BackendClient::rpc(QString name, QJsonObject params, bool singleObject) {
  BackendRequest request;
  request.method = "POST";
  request.body = compactJson(params);
  // Asks for one object in place of an array; PostgREST then answers with an error unless there is
  // exactly one row.
  if (singleObject) request.setHeader("Accept", "application/vnd.pgrst.object+json");
  co_return co_await sendRest(QStringLiteral("rpc/") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                              std::move(request));
}

// Like rpc(), but hands over the bytes unparsed, for callers that decode them on their own.
QCoro::Task<QByteArray> BackendClient::rpcRaw(QString name, QJsonObject params) {
  BackendRequest request;
  request.method = "POST";
  request.body = compactJson(params);
  co_return co_await sendRestRaw(QStringLiteral("rpc/") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                                 std::move(request));
}

// Accepts relative paths with plain segments. "u1/a.jpg" passes; "/a", "a//b", "a/" and "a/../b"
// do not, the middle two because splitting leaves an empty segment.
bool BackendClient::isValidObjectPath(const QString &path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
  if (path.contains(QLatin1Char('\\')) || path.contains(QChar(0))) return false;
  const QStringList segments = path.split(QLatin1Char('/'));
  for (const QString &segment : segments) {
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) return false;
  }
  return true;
}

namespace {

QString objectURLPath(const QString &bucket, const QString &path) {
  QStringList encoded;
  // Segments are encoded one by one so the slashes between them survive: "a b/c#.jpg" becomes
  // "a%20b/c%23.jpg".
  for (const QString &segment : path.split(QLatin1Char('/'))) {
    encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
  }
  return QStringLiteral("/storage/v1/object/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket)) +
         QLatin1Char('/') + encoded.join(QLatin1Char('/'));
}

BackendError invalidPath() {
  return BackendError(BackendError::Kind::invalidInput, QStringLiteral("Invalid object path"),
                      QStringLiteral("invalid_path"));
}

}  // namespace

// Checks the path before anything is sent, then posts the data as the raw body. With
// options.upsert false the backend is told not to replace an existing object.
QCoro::Task<> BackendClient::storageUpload(QString bucket, QString path, QByteArray data, StorageFileOptions options) {
  if (!isValidObjectPath(path)) throw invalidPath();
  BackendRequest request;
  request.method = "POST";
  request.url = endpoint(objectURLPath(bucket, path));
  request.body = std::move(data);
  request.setHeader("Content-Type", options.contentType.toUtf8());
  // With cacheControl at "3600" this sends "max-age=3600".
  request.setHeader("cache-control", "max-age=" + options.cacheControl.toUtf8());
  request.setHeader("x-upsert", options.upsert ? "true" : "false");
  request.timeoutMs = 120000;
  co_await send(std::move(request));
}

// Holds the whole object in memory; the overload with a sink is for objects that should not be.
QCoro::Task<QByteArray> BackendClient::storageDownload(QString bucket, QString path) {
  if (!isValidObjectPath(path)) throw invalidPath();
  BackendRequest request;
  request.url = endpoint(objectURLPath(bucket, path));
  request.timeoutMs = 120000;
  const BackendResponse response = co_await send(std::move(request));
  co_return response.body;
}

// Hands the object to sink piece by piece. Pieces arrive before the outcome is known, so when this
// throws, for instance on a connection cut short, the caller must discard what sink has already
// received.
QCoro::Task<> BackendClient::storageDownload(QString bucket, QString path, std::function<void(QByteArray)> sink,
                                             std::function<bool()> full) {
  if (!isValidObjectPath(path)) throw invalidPath();
  BackendRequest request;
  request.url = endpoint(objectURLPath(bucket, path));
  request.timeoutMs = 120000;
  // Copied, not moved, because sink may be needed again after the exchange.
  request.bodySink = sink;
  request.bodySinkFull = full;
  const BackendResponse response = co_await send(std::move(request));
  if (!response.body.isEmpty()) sink(response.body);  // a transport that does not stream
}

QCoro::Task<> BackendClient::storageRemove(QString bucket, QStringList paths) {
  for (const QString &p : paths) {
    // All paths are checked before the request is built, so one bad path means that none is
    // removed.
    if (!isValidObjectPath(p)) throw invalidPath();
  }
  BackendRequest request;
  request.method = "DELETE";
  request.url = endpoint(QStringLiteral("/storage/v1/object/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket)));
  request.setHeader("Content-Type", "application/json");
  QJsonObject body;
  // The objects are named in the body; the address holds just the bucket.
  body.insert(QStringLiteral("prefixes"), QJsonArray::fromStringList(paths));
  request.body = compactJson(body);
  co_await send(std::move(request));
}

// Uses exchange() instead of send() so that failures can be given the wording and codes for
// functions while still being built from the answer's status and body.
QCoro::Task<QByteArray> BackendClient::invokeFunction(QString name, QJsonObject body) {
  BackendRequest request;
  request.method = "POST";
  request.url = endpoint(QStringLiteral("/functions/v1/") + QString::fromLatin1(QUrl::toPercentEncoding(name)));
  request.setHeader("Content-Type", "application/json");
  request.body = compactJson(body);
  request.timeoutMs = 150000;
  const BackendResponse response = co_await exchange(std::move(request));
  // The relay in front of the functions can report its own failure under a 2xx status, so the
  // header is checked even on success.
  if (response.isSuccess() && response.header("x-relay-error") == "true") {
    BackendError error = BackendError::fromHttp(response.status, response.body);
    error.rephrase(QStringLiteral("Relay Error invoking the Edge Function"), QStringLiteral("functions_relay_error"));
    throw error;
  }
  if (!response.isSuccess()) {
    BackendError error = BackendError::fromHttp(response.status, response.body);
    error.rephrase(QStringLiteral("Edge Function returned a non-2xx status code: %1").arg(response.status),
                   QStringLiteral("functions_http_error"));
    throw error;
  }
  co_return response.body;
}

QCoro::Task<QJsonValue> BackendClient::invokeFunctionJson(QString name, QJsonObject body) {
  const QByteArray answer = co_await invokeFunction(std::move(name), std::move(body));
  co_return parseJsonAnswer(answer);
}

// Created on first use and owned by the client, so the reference is valid no longer than the
// client. No lock guards the creation, so calls must not come from several threads at once.
RealtimeClient &BackendClient::realtime() {
  if (!m_realtime) m_realtime = std::make_unique<RealtimeClient>(this);
  return *m_realtime;
}
