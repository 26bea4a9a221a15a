// Account maintenance operations of AuthService: e-mail, phone, password, refresh, deletion.
// As in AuthService.cpp, no co_return sits inside a try or catch block.
#include "auth/AuthService.h"

#include "auth/AuthErrorMessages.h"
#include "auth/PhoneNumberForms.h"
#include "backend/BackendError.h"
#include "platform/Tr.h"

namespace {

bool looksLikeEmail(const QString &address) {
  if (!address.contains(QLatin1Char('@'))) return false;
  const QStringList pieces = address.split(QLatin1Char('@'), Qt::SkipEmptyParts);
  return !pieces.isEmpty() && pieces.last().contains(QLatin1Char('.'));
}

}  // namespace

QCoro::Task<bool> AuthService::changeEmail(QString newEmail) {
  WorkingScope scope(this);
  if (!m_session) {
    setErrorMessage(qvtr("请先登录后再修改邮箱。"));
    co_return false;
  }
  const QString address = newEmail.trimmed().toLower();
  if (!looksLikeEmail(address)) {
    setErrorMessage(qvtr("邮箱格式不正确。"));
    co_return false;
  }
  if (m_session->user.email && m_session->user.email->toLower() == address) {
    setErrorMessage(qvtr("新邮箱不能与当前邮箱相同。"));
    co_return false;
  }
  std::exception_ptr error;
  try {
    UserAttributes attributes;
    attributes.email = address;
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  // Past this line the call has succeeded and the service still exists. Otherwise the answer is
  // false for a failure, and true when the service was destroyed after the call went through.
  if (scope.failed(error, emailChangeErrorMessage) || !scope.alive()) co_return !error;
  startRefreshHasPassword();
  co_return true;
}

// True means only that the update call went through. The code is checked in verifyPhoneBinding(),
// and m_session is not replaced here.
QCoro::Task<bool> AuthService::bindPhone(QString phone) {
  WorkingScope scope(this);
  if (!m_session) {
    setErrorMessage(qvtr("请先登录后再绑定手机号。"));
    co_return false;
  }
  std::exception_ptr error;
  try {
    UserAttributes attributes;
    attributes.phone = PhoneNumberForms::asciiDigits(phone);
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.alive()) failWith(error, phoneBindingErrorMessage);
  co_return !error;
}

QCoro::Task<bool> AuthService::verifyPhoneBinding(QString phone, QString code) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.verifyOTP(BackendClient::OTPType::phoneChange, PhoneNumberForms::asciiDigits(phone),
                                PhoneNumberForms::asciiDigits(code));
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // The service has accepted the code: the binding stands even when the refresh below fails, so
  // the answer is yes; the session the client already holds stays, and the has-password query
  // tries the service again.
  std::optional<BackendSession> refreshed;
  try {
    refreshed = co_await m_client.refreshSession();
  } catch (...) {
  }
  if (!scope.alive()) co_return true;
  setSession(refreshed ? refreshed : m_client.currentSession());
  startRefreshHasPassword();
  co_return true;
}

QCoro::Task<bool> AuthService::resendPhoneBindingCode(QString phone) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.resendPhoneChange(PhoneNumberForms::asciiDigits(phone));
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.alive()) failWith(error);
  co_return !error;
}

QCoro::Task<bool> AuthService::unlinkPhone() {
  WorkingScope scope(this);
  // Tested before any request: with no verified address left, removing the phone could lock the
  // user out.
  if (!hasVerifiedEmail()) {
    setErrorMessage(qvtr("请先保留一个已验证邮箱，才能解除手机号绑定。"));
    co_return false;
  }
  std::exception_ptr error;
  BackendUser user;
  try {
    // The identities are taken from a new answer of the service, not from m_session, whose user
    // may be older.
    user = co_await m_client.user();
  } catch (...) {
    error = std::current_exception();
  }
  // Nothing has been unlinked yet, so the answer is false here even when the read itself
  // succeeded.
  if (!scope.alive()) co_return false;
  if (error) {
    failWith(error);
    co_return false;
  }
  QString phoneIdentity;
  bool hasEmail = false;
  for (const auto &identity : user.identities) {
    if (identity.provider == QLatin1String("email")) hasEmail = true;
    if (identity.provider == QLatin1String("phone") && phoneIdentity.isEmpty()) phoneIdentity = identity.identityID;
  }
  // A verified address is not enough: the account also needs an "email" identity to remain after
  // the phone identity is gone.
  if (!hasEmail || phoneIdentity.isEmpty()) {
    setErrorMessage(qvtr("当前账号没有可解除的手机号身份。"));
    co_return false;
  }
  std::optional<BackendSession> refreshed;
  try {
    co_await m_client.unlinkIdentity(phoneIdentity);
    refreshed = co_await m_client.refreshSession();
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // `refreshed` holds a value here, because a throw from either call above would have set `error`
  // and returned.
  setSession(refreshed);
  co_return true;
}

// Runs without a WorkingScope, so it neither shows the busy state nor leaves a message; a failed
// refresh keeps the current session.
QCoro::Task<> AuthService::refreshSession() {
  if (!m_session) co_return;
  // Copied into the coroutine before the await: once the service is destroyed, m_alive itself can
  // no longer be read.
  std::weak_ptr<bool> alive = m_alive;
  std::optional<BackendSession> refreshed;
  try {
    refreshed = co_await m_client.refreshSession();
  } catch (...) {
  }
  if (alive.expired()) co_return;
  if (refreshed) setSession(refreshed);
  co_await refreshHasPassword();
}

QCoro::Task<> AuthService::reloadUser() {
  if (!m_session) co_return;
  std::weak_ptr<bool> alive = m_alive;
  // Remembered so that an answer arriving after a switch to another account is not written into
  // that account's session.
  const QUuid id = m_session->user.id;
  std::optional<BackendUser> fresh;
  try {
    QCoro::Task<BackendUser> reading = m_client.user();
    fresh = co_await std::move(reading);
  } catch (...) {
  }
  // Equal raw records end here too, so an unchanged account causes no session update.
  if (alive.expired() || !fresh || !m_session || m_session->user.id != id || fresh->raw == m_session->user.raw) co_return;
  // Copied after the await, so whatever changed in the session meanwhile is kept and only the user
  // is replaced.
  BackendSession updated = *m_session;
  updated.user = *fresh;
  setSession(updated);
}

// Returns no result; a caller learns of a failure from errorMessage().
QCoro::Task<> AuthService::sendPasswordReset(QString email) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    co_await m_client.resetPasswordForEmail(email, recoveryRedirect());
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.alive()) failWith(error);
}

// The service's own answer wins. Until it is known, the identities decide, and without a session
// the list is empty and the answer is no.
bool AuthService::canSignInWithPassword() const {
  if (m_hasPasswordFromServer) return *m_hasPasswordFromServer;
  QStringList providers;
  if (m_session) {
    for (const auto &identity : m_session->user.identities) providers.append(identity.provider);
  }
  // A confirmed address makes the "email" identity count even beside others: "email" plus "phone"
  // gives true here, but false when the address is unconfirmed, because the next test then
  // refuses.
  if (m_session && m_session->user.email && m_session->user.emailConfirmedAt)
    return providers.contains(QStringLiteral("email"));
  if (providers.contains(QStringLiteral("phone")) || providers.contains(QStringLiteral("apple"))) return false;
  return providers.contains(QStringLiteral("email"));
}

QCoro::Task<bool> AuthService::setPassword(QString newPassword) {
  WorkingScope scope(this);
  std::exception_ptr error;
  try {
    UserAttributes attributes;
    attributes.password = newPassword;
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // Recorded before the refresh, since the password is already set and a failed refresh must not
  // hide that.
  markHasPassword();
  std::optional<BackendSession> refreshed;
  try {
    refreshed = co_await m_client.refreshSession();
  } catch (...) {
  }
  if (scope.alive() && refreshed) setSession(refreshed);
  co_return true;
}

namespace {

// Message mapping for changePassword(): a refused sign-in there means the current password was
// wrong. Other errors keep their own text.
QString passwordChangeMessage(const std::exception &error) {
  const QString text = errorDescription(error);
  const QString lowered = text.toLower();
  if (lowered.contains(QLatin1String("invalid login credentials")) || lowered.contains(QLatin1String("invalid_grant")))
    return qvtr("当前密码不正确。");
  return text;
}

}  // namespace

QCoro::Task<bool> AuthService::changePassword(QString currentPassword, QString newPassword) {
  WorkingScope scope(this);
  // The address is preferred; the phone number is used only when the address is absent or blank.
  const QString email = m_session && m_session->user.email ? m_session->user.email->trimmed() : QString();
  const auto phone = currentPhone();
  if (email.isEmpty() && !phone) {
    setErrorMessage(qvtr("请先登录后再修改密码。"));
    co_return false;
  }
  std::exception_ptr error;
  try {
    if (!email.isEmpty()) {
      // Signing in again proves the current password. If it is wrong the call throws, and
      // updateUser() below is never reached.
      co_await m_client.signInWithPassword(email, currentPassword);
    } else {
      co_await m_client.signInWithPhonePassword(*phone, currentPassword);
    }
    UserAttributes attributes;
    attributes.password = newPassword;
    co_await m_client.updateUser(attributes);
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error, passwordChangeMessage) || !scope.alive()) co_return !error;
  markHasPassword();
  co_return true;
}

QCoro::Task<bool> AuthService::deleteAccount() {
  WorkingScope scope(this);
  if (!m_session) {
    setErrorMessage(qvtr("请先登录后再注销账号。"));
    co_return false;
  }
  // Kept now because accountDeleted() needs it after the sign-out, when m_session may be empty.
  const QUuid uid = m_session->user.id;
  std::exception_ptr error;
  try {
    co_await m_client.rpc(QStringLiteral("delete_my_account"));
  } catch (...) {
    error = std::current_exception();
  }
  if (scope.failed(error) || !scope.alive()) co_return !error;
  // Marks the coming sign-out as the app's own, so that it is not taken for a session the backend
  // ended.
  ++m_ownSignOuts;
  // A failure is ignored: the account is already deleted, so the operation still counts as done.
  try {
    co_await m_client.signOut();
  } catch (...) {
  }
  if (!scope.alive()) co_return true;
  --m_ownSignOuts;
  clearIdeaInboxDiskCache();
  emit accountDeleted(uid);
  co_return true;
}
