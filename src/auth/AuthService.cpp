/*
 * Keeps the application's view of the account: session, recovery mode, working and error state,
 * and whether a password exists. Operations are coroutines that call the backend client, while
 * session changes arrive through handleAuthEvent(), which copies the client's current session; the
 * setters emit changed() so that views follow. After a co_await the service may have been
 * destroyed, so each operation checks a weak reference to m_alive before it touches members again.
 * A generation counter discards has-password answers that were overtaken while in flight.
 */
#include "auth/AuthService.h"

#include "auth/AuthErrorMessages.h"
#include "auth/PhoneNumberForms.h"
#include "backend/BackendError.h"
#include "platform/AppPaths.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

QString trimmedText(const QString &s) { return s.trimmed(); }

// Two absent sessions are equal. The raw user is compared along with the tokens, so a changed
// display name or phone counts as a new session even when the tokens stay the same.
bool sameSession(const std::optional<BackendSession> &a, const std::optional<BackendSession> &b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->accessToken == b->accessToken && a->refreshToken == b->refreshToken && a->expiresAt == b->expiresAt &&
         a->user.raw == b->user.raw;
}

}  // namespace

// Does nothing when the directory does not exist. Also run at the end of signOut(), so one
// account's cached list is not left for the next.
void clearIdeaInboxDiskCache() {
  QDir dir(AppPaths::dataDir() + QStringLiteral("/IdeaInboxListCache"));
  if (dir.exists()) dir.removeRecursively();
}

// Clears the previous error as the operation starts, so a message found afterwards belongs to this
// run. The weak reference lets the scope outlast the service inside a suspended coroutine.
AuthService::WorkingScope::WorkingScope(AuthService *service) : m_service(service), m_alive(service->m_alive) {
  service->setWorking(true);
  service->setErrorMessage(std::nullopt);
}

// Returns true for any error, including a cancellation, which sets no message, and also when the
// service is gone, in which case the error is not recorded.
bool AuthService::WorkingScope::failed(const std::exception_ptr &error, QString (*mapping)(const std::exception &)) {
  if (!error) return false;
  if (alive()) m_service->failWith(error, mapping);
  return true;
}

// m_done makes a second call harmless, so an operation may end its working state early.
void AuthService::WorkingScope::finish() {
  if (m_done) return;
  m_done = true;
  if (!m_alive.expired()) m_service->setWorking(false);
}

AuthService::AuthService(BackendClient &client, Preferences &defaults, QObject *parent)
    : QObject(parent), m_client(client), m_defaults(defaults) {
  // The task is not awaited: it runs inside the constructor up to its first suspension and
  // continues from the event loop.
  startUp();
}

AuthService::~AuthService() = default;

QCoro::Task<> AuthService::startUp() {
  std::weak_ptr<bool> alive = m_alive;
  const QString key = QString::fromLatin1(kRecoveryFlagKey);
  // This sign-out comes before the connection below. An event from it would otherwise reach
  // handleAuthEvent() and end the loading state before initialize() has run.
  if (m_defaults.boolValue(key).value_or(false)) {
    m_defaults.setValue(key, false);
    // A recovery session left behind by a run that quit before the new password was saved.
    try {
      co_await m_client.signOut();
    } catch (const std::exception &) {
    }
    if (alive.expired()) co_return;
  }
  // Connected before initialize(), so the first event cannot be missed.
  connect(&m_client, &BackendClient::authStateChanged, this, &AuthService::handleAuthEvent);
  m_listening = true;
  try {
    co_await m_client.initialize();
  } catch (const std::exception &) {
  }
  if (alive.expired()) co_return;
  // A client that was initialised before this object listened reports no first event again.
  if (!m_sawEvent) handleAuthEvent(BackendClient::AuthEvent::initialSession);
}

void AuthService::handleAuthEvent(BackendClient::AuthEvent event) {
  m_sawEvent = true;
  const std::optional<BackendSession> before = m_session;
  // The session is taken from the client, not inferred from the event; the event only decides the
  // side effects below.
  const std::optional<BackendSession> after = m_client.currentSession();
  // Ended by the backend, not by a sign-out here: the sign-in page says so and offers the address.
  // Known before the session changes, so the page the change brings starts from it.
  std::optional<QString> ended = m_endedSessionEmail;
  // A present session clears the notice. A signedOut event that finds a previous session and no
  // signOut() of this object in progress stores the old address, or an empty string if the user
  // had none, so has_value() alone tells that the session was ended.
  if (after) ended.reset();
  else if (event == BackendClient::AuthEvent::signedOut && before && m_ownSignOuts == 0)
    ended = before->user.email.value_or(QString());
  const bool endedChanged = ended != m_endedSessionEmail;
  m_endedSessionEmail = ended;
  setSession(after);
  // setSession() stays silent when the session is unchanged, so a change of the notice is
  // announced separately.
  if (endedChanged) emit changed();
  if (event == BackendClient::AuthEvent::passwordRecovery) {
    if (!m_isPasswordRecovery) {
      m_isPasswordRecovery = true;
      emit changed();
    }
    // Stored so that startUp() of a later run can end a recovery that was never completed.
    m_defaults.setValue(QString::fromLatin1(kRecoveryFlagKey), true);
  }
  if (!m_session) {
    // Makes a has-password request still in flight outdated, so its answer cannot be applied to
    // the next user.
    bumpGeneration();
    setHasPasswordFromServer(std::nullopt);
  } else if (event == BackendClient::AuthEvent::initialSession || event == BackendClient::AuthEvent::signedIn ||
             event == BackendClient::AuthEvent::userUpdated) {
    // Asked again only on events that can bring another user or changed account data; other events
    // keep the last answer.
    startRefreshHasPassword();
  }
  // Last on purpose: the gate leaves the loading screen only once session and recovery mode are
  // set, so no wrong screen flashes up in between.
  setLoading(false);
}

// --- Setters ------------------------------------------------------------------------------------

void AuthService::setSession(std::optional<BackendSession> session) {
  // Like the setters below, returns without a signal when nothing changes, which keeps listeners
  // from running in circles.
  if (sameSession(m_session, session)) return;
  m_session = std::move(session);
  emit changed();
}

void AuthService::setLoading(bool value) {
  if (m_isLoading == value) return;
  m_isLoading = value;
  emit changed();
}

void AuthService::setWorking(bool value) {
  if (m_isWorking == value) return;
  m_isWorking = value;
  emit changed();
}

void AuthService::setErrorMessage(const std::optional<QString> &message) {
  if (m_errorMessage == message) return;
  m_errorMessage = message;
  emit changed();
}

void AuthService::setJustAuthenticated(bool value) {
  if (m_justAuthenticated == value) return;
  m_justAuthenticated = value;
  emit changed();
}

void AuthService::setHasPasswordFromServer(std::optional<bool> value) {
  if (m_hasPasswordFromServer == value) return;
  m_hasPasswordFromServer = value;
  emit changed();
}

// Emits even though no visible value changes. The number only has to differ from the one a pending
// refreshHasPassword() remembered.
void AuthService::bumpGeneration() {
  ++m_hasPasswordGeneration;
  emit changed();
}

void AuthService::fail(const std::exception &error) {
  // A cancelled operation is not shown as a failure and leaves the current message as it is.
  if (isCancellationError(error)) return;
  setErrorMessage(authErrorMessage(error));
}

QString AuthService::authErrorMessageFor(const std::exception &error) { return authErrorMessage(error); }

// Rethrows the stored exception to get at its type. The caller's mapping chooses the wording;
// something not derived from std::exception gets the general message, and a null pointer changes
// nothing.
void AuthService::failWith(const std::exception_ptr &error, QString (*mapping)(const std::exception &)) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    if (!isCancellationError(e)) setErrorMessage(mapping(e));
  } catch (...) {
    setErrorMessage(qvtr("操作失败，请稍后重试。"));
  }
}

// --- Derived ------------------------------------------------------------------------------------

std::optional<QUuid> AuthService::userID() const {
  if (!m_session) return std::nullopt;
  return m_session->user.id;
}

// A phone that is blank after trimming counts as absent, so callers need not test for an empty
// string.
std::optional<QString> AuthService::currentPhone() const {
  if (!m_session || !m_session->user.phone) return std::nullopt;
  const QString phone = trimmedText(*m_session->user.phone);
  if (phone.isEmpty()) return std::nullopt;
  return phone;
}

std::optional<QString> AuthService::confirmedPhone() const {
  const auto phone = currentPhone();
  // currentPhone() returned a value only if m_session is set, so the dereference after the first
  // test is valid.
  if (!phone || !m_session->user.phoneConfirmedAt) return std::nullopt;
  return phone;
}

// Needs both a confirmation time and an identity of provider "email". A confirmed address on an
// account with only other identities does not count.
bool AuthService::hasVerifiedEmail() const {
  if (!m_session || !m_session->user.emailConfirmedAt) return false;
  for (const auto &identity : m_session->user.identities) {
    if (identity.provider == QLatin1String("email")) return true;
  }
  return false;
}

std::optional<QString> AuthService::metadataDisplayName() const {
  if (!m_session) return std::nullopt;
  const QJsonValue v = m_session->user.userMetadata.value(QLatin1String("display_name"));
  // Metadata is free-form JSON, so a value that is not a string is treated like a missing name.
  if (!v.isString()) return std::nullopt;
  const QString name = trimmedText(v.toString());
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// --- Recovery, has-password, sign-out -----------------------------------------------------------
//
// Operations keep every co_return outside try and catch blocks: the failure is kept as an
// exception_ptr and handled after the block (GCC 12 mishandles locals when a coroutine returns
// from inside a handler).

void AuthService::setPasswordRecovery(bool value) {
  if (m_isPasswordRecovery != value) {
    m_isPasswordRecovery = value;
    emit changed();
  }
  // Written even when the member already has this value, so the stored flag always ends up
  // matching it.
  m_defaults.setValue(QString::fromLatin1(kRecoveryFlagKey), value);
}

// Starts the request without waiting for it; refreshHasPassword() handles a failed call and a
// destroyed service itself.
void AuthService::startRefreshHasPassword() { refreshHasPassword(); }

QCoro::Task<> AuthService::refreshHasPassword() {
  if (!m_session) {
    setHasPasswordFromServer(std::nullopt);
    co_return;
  }
  std::weak_ptr<bool> alive = m_alive;
  // Remembers the generation before waiting. If it is 4 here and markHasPassword() makes it 5
  // meanwhile, a late "false" is dropped instead of overwriting the newer "true".
  const qint64 generation = m_hasPasswordGeneration;
  std::optional<bool> answer;
  try {
    const QJsonValue value = co_await m_client.rpc(QStringLiteral("my_auth_has_password"));
    if (value.isBool()) answer = value.toBool();
  } catch (const std::exception &) {
  }
  // A failed call or a reply that is not a boolean leaves the earlier answer in place.
  if (alive.expired() || !answer) co_return;
  if (generation == m_hasPasswordGeneration && m_session) setHasPasswordFromServer(answer);
}

// Raises the generation and sets the answer before the single signal, so listeners see both
// together and a pending server reply cannot undo it.
void AuthService::markHasPassword() {
  ++m_hasPasswordGeneration;
  m_hasPasswordFromServer = true;
  emit changed();
}

// Takes the URL by value because the coroutine can outlive the caller's argument. Links with
// another scheme or host are ignored without any state change.
QCoro::Task<> AuthService::handleRecoveryURL(QUrl url) {
  if (url.scheme() != recoveryRedirect().scheme() || url.host() != QLatin1String("reset-password")) co_return;
  // Set before the session is requested, so the gate shows the set-new-password view rather than
  // the workspace when the session arrives.
  setPasswordRecovery(true);
  try {
    co_await m_client.sessionFromURL(url);
  } catch (const std::exception &) {
    // The set-new-password view answers with the invalid-link message when no session came.
  }
}

QCoro::Task<bool> AuthService::completePasswordRecovery(QString newPassword) {
  WorkingScope scope(this);
  // Recovery mode can be on without a session when the link could not be exchanged. There is no
  // account to update then, so no request is sent.
  if (!m_session) {
    setErrorMessage(qvtr("重置链接已失效或已被使用，请回到登录页重新发送重置邮件后再试。"));
    co_return false;
  }
  std::exception_ptr error;
  try {
    UserAttributes attributes;
    attributes.password = newPassword;
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  // If the service is gone, the result still tells whether the backend accepted the password.
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // Left only after the update succeeded; a failure keeps the recovery view open for another try.
  setPasswordRecovery(false);
  markHasPassword();
  co_return true;
}

void AuthService::runSignOutCleanups() {
  // Registered cleanups must not throw: an exception here would skip the remaining ones and the
  // cache removal.
  for (const auto &cleanup : m_signOutCleanups) cleanup();
  clearIdeaInboxDiskCache();
}

QCoro::Task<> AuthService::signOut() {
  std::weak_ptr<bool> alive = m_alive;
  // A signedOut event that arrives while this is above zero is known to be our own, so
  // handleAuthEvent() does not report the session as ended by the backend. A counter, not a flag,
  // keeps this right when two calls overlap.
  ++m_ownSignOuts;
  try {
    co_await m_client.signOut();
  } catch (const std::exception &) {
  }
  // A failed request is ignored and the local cleanup still runs; only a destroyed service stops
  // it, since the lines below use members.
  if (alive.expired()) co_return;
  --m_ownSignOuts;
  bumpGeneration();
  setHasPasswordFromServer(std::nullopt);
  runSignOutCleanups();
}

// --- Sign-in and sign-up ------------------------------------------------------------------------

QCoro::Task<> AuthService::signIn(QString email, QString password) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.signInWithPassword(email, password);
  } catch (...) {
    error = std::current_exception();
  }
  if (!scope.alive()) co_return;
  failWith(error);
  // Ends the working state first, so listeners to the next change find the service idle.
  scope.finish();
  if (!m_errorMessage) setJustAuthenticated(true);
}

QCoro::Task<std::optional<QString>> AuthService::emailSignupStatus(QString email) {
  WorkingScope scope(this);
  std::exception_ptr error;
  std::optional<QString> status;
  try {
    QJsonObject params;
    params.insert(QStringLiteral("p_email"), email);
    const QJsonValue value = co_await m_client.rpc(QStringLiteral("email_signup_status"), params);
    // A reply of another type is handled as a decoding failure, so the caller gets no status
    // together with an error message.
    if (!value.isString()) throw BackendError::decoding(QStringLiteral("email_signup_status"));
    status = value.toString();
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.alive()) failWith(error);
  co_return status;
}

QCoro::Task<bool> AuthService::sendEmailCode(QString email) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.sendEmailOTP(email, true);
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.alive()) failWith(error);
  // A cancelled request returns false without setting a message.
  co_return !error;
}

QCoro::Task<bool> AuthService::verifyEmailCode(QString email, QString code) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.verifyOTP(BackendClient::OTPType::email, email, PhoneNumberForms::asciiDigits(code));
  } catch (...) {
    error = std::current_exception();
  }
  // The code may have been accepted although the service is gone, so the result is returned
  // without touching members.
  if (!scope.alive()) co_return !error;
  failWith(error);
  if (!error) setJustAuthenticated(true);
  co_return !error;
}

QCoro::Task<bool> AuthService::completeProfile(QString displayName, QString password) {
  WorkingScope scope(this);
  const QString name = trimmedText(displayName);
  std::exception_ptr error;
  try {
    UserAttributes attributes;
    attributes.password = password;
    // Password and name go out in one update. A blank name is left out entirely, so the name in
    // the metadata is not overwritten with an empty one.
    if (!name.isEmpty()) {
      QJsonObject data;
      data.insert(QStringLiteral("display_name"), name);
      attributes.data = data;
    }
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  if (!name.isEmpty() && m_session) {
    // Copied before the wait, because m_session can be replaced while the query runs.
    const QUuid uid = m_session->user.id;
    QJsonObject values;
    values.insert(QStringLiteral("display_name"), name);
    try {
      TableQuery query = m_client.from(QStringLiteral("profiles"));
      query.update(values).eq(QStringLiteral("id"), uid);
      co_await query.execute();
    } catch (...) {
      // Best effort: the name is also in the account's metadata.
    }
    // The password is already saved at this point, so the result is true whatever became of the
    // profile row.
    if (!scope.alive()) co_return true;
  }
  markHasPassword();
  co_return true;
}

QCoro::Task<bool> AuthService::sendSMSCode(QString phone) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.sendSMSOTP(PhoneNumberForms::asciiDigits(phone), true);
  } catch (...) {
    error = std::current_exception();
  }
  if (!scope.alive()) co_return false;
  failWith(error);
  co_return !m_errorMessage.has_value();
}

QCoro::Task<bool> AuthService::verifySMSCode(QString phone, QString code) {
  WorkingScope scope(this);
  const QString number = PhoneNumberForms::asciiDigits(phone);
  std::exception_ptr error;
  // The user id is taken from the session the call returns, so it does not depend on the auth
  // event having updated m_session.
  BackendSession session;
  try {
    session = co_await m_client.verifyOTP(BackendClient::OTPType::sms, number, PhoneNumberForms::asciiDigits(code));
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // Awaited before the sign-in is announced, so the name has been dealt with first. Its failures
  // are swallowed there and do not turn a verified code into a failed sign-in.
  co_await ensureProfileName(number, session.user.id);
  if (!scope.alive()) co_return true;
  setJustAuthenticated(true);
  co_return true;
}

QCoro::Task<> AuthService::ensureProfileName(QString phone, QUuid userID) {
  std::weak_ptr<bool> alive = m_alive;
  bool readOk = false;
  QString current;
  try {
    TableQuery query = m_client.from(QStringLiteral("profiles"));
    query.select(QStringLiteral("display_name")).eq(QStringLiteral("id"), userID).limit(1);
    const QJsonValue rows = co_await query.execute();
    if (!rows.isArray()) throw BackendError::decoding(QStringLiteral("profiles"));
    const QJsonArray array = rows.toArray();
    if (!array.isEmpty()) {
      const QJsonValue name = array.at(0).toObject().value(QLatin1String("display_name"));
      // A null or missing name counts as empty; any other type that is not a string is a decoding
      // error.
      if (!name.isNull() && !name.isUndefined() && !name.isString())
        throw BackendError::decoding(QStringLiteral("display_name"));
      current = trimmedText(name.toString());
    }
    readOk = true;
  } catch (...) {
  }
  if (alive.expired()) co_return;
  // A name the user chose is kept. One equal to the formatted phone number is replaced by the
  // plain digits. If the number has no mainland form, the comparison is with an empty string, so
  // any stored name stays.
  if (readOk && !current.isEmpty() && current != formattedMainlandPhone(phone).value_or(QString())) co_return;
  // Numbers without mainland mobile digits are used as they were passed in.
  const QString newName = mainlandMobileDigits(phone).value_or(phone);
  QJsonObject values;
  values.insert(QStringLiteral("display_name"), newName);
  try {
    TableQuery query = m_client.from(QStringLiteral("profiles"));
    query.update(values).eq(QStringLiteral("id"), userID);
    co_await query.execute();
  } catch (...) {
  }
  if (alive.expired()) co_return;
  // Tried even if the profile row could not be written, so the metadata can still receive the same
  // name. Failures of both writes are ignored.
  try {
    UserAttributes attributes;
    attributes.data = values;
    co_await m_client.updateUser(attributes);
  } catch (...) {
  }
}
