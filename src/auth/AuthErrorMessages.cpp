/*
 * Sorts failures in two stages: a BackendError of kind network is judged by its Qt network code,
 * anything else by searching its lower-cased description for known phrases, where the first match
 * decides. The email-change and phone-binding variants try their own phrases first and then fall
 * back to authErrorMessage(), which ends in a general message, so an unknown error still gets a
 * text. The functions keep no state.
 */
#include "auth/AuthErrorMessages.h"

#include "backend/BackendError.h"
#include "platform/Tr.h"

#include <initializer_list>

namespace {

// The comparison is case-sensitive, so callers pass lower-cased text and the patterns are written
// in lower case. An empty list matches nothing.
bool containsAny(const QString &text, std::initializer_list<const char *> patterns) {
  for (const char *p : patterns) {
    if (text.contains(QString::fromUtf8(p))) return true;
  }
  return false;
}

QString loweredText(const std::exception &error) { return errorDescription(error).toLower(); }

// The result points into the caller's exception and is valid only while that exception lives. It
// is null for other backend kinds and other exception types.
const BackendError *networkFailure(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  return backend && backend->kind() == BackendError::Kind::network ? backend : nullptr;
}

}  // namespace

QString errorDescription(const std::exception &error) {
  if (const auto *backend = dynamic_cast<const BackendError *>(&error)) return backend->description();
  return QString::fromUtf8(error.what());
}

QString authErrorMessage(const std::exception &error) {
  if (const BackendError *net = networkFailure(error)) {
    switch (net->networkError()) {
      case QNetworkReply::ConnectionRefusedError:
      case QNetworkReply::RemoteHostClosedError:
      case QNetworkReply::HostNotFoundError:
      case QNetworkReply::NetworkSessionFailedError:
      case QNetworkReply::TemporaryNetworkFailureError:
        return qvtr("网络好像断开了，请检查后重试。");
      case QNetworkReply::TimeoutError:
        return qvtr("连接超时，请稍后重试。");
      default:
        return qvtr("网络异常，请稍后重试。");
    }
  }
  // A text can match several tests, so their order matters. "Token has expired or is invalid"
  // passes the credential, email and password tests and is caught by "token" together with
  // "expired".
  const QString text = loweredText(error);
  if (containsAny(text, {"invalid login credentials", "invalid_grant"})) return qvtr("邮箱或密码不正确。");
  if (containsAny(text, {"already registered", "already been registered", "user_already_exists"}))
    return qvtr("该邮箱已注册，去登录吧。");
  if (containsAny(text, {"email not confirmed", "not confirmed"})) return qvtr("邮箱尚未验证，请先查收验证邮件。");
  if (containsAny(text, {"different from the old password", "should be different", "same_password"}))
    return qvtr("新密码不能与旧密码相同。");
  if (text.contains(QLatin1String("password")) && text.contains(QLatin1String("at least"))) return qvtr("密码至少 6 位。");
  if (containsAny(text, {"rate limit", "too many"})) return qvtr("操作太频繁了，请稍后再试。");
  if (containsAny(text, {"unable to validate email", "invalid email"})) return qvtr("邮箱格式不正确。");
  // "token" alone is too general and needs a second word. Standing before the SMS test, this
  // reports a text that names both an otp and a phone as a code problem, not as a failed message.
  if (text.contains(QLatin1String("otp")) ||
      (text.contains(QLatin1String("token")) && containsAny(text, {"expired", "invalid"})))
    return qvtr("验证码错误或已过期，请重新获取。");
  if (containsAny(text, {"sms", "phone", "短信"})) return qvtr("短信发送失败，请稍后重试。");
  return qvtr("操作失败，请稍后重试。");
}

QString emailChangeErrorMessage(const std::exception &error) {
  if (!networkFailure(error)) {
    const QString text = loweredText(error);
    // The user is already signed in here, so a taken address asks for another one, where
    // authErrorMessage() would suggest signing in.
    if (containsAny(text, {"already registered", "already been registered", "user_already_exists", "identity_already_exists"}))
      return qvtr("该邮箱已被其他账号使用，请更换邮箱。");
    if (containsAny(text, {"invalid payload sent to hook", "unexpected_failure"}))
      return qvtr("确认邮件发送服务暂时异常，请稍后重试。");
  }
  return authErrorMessage(error);
}

// Looks at the text only, whatever the kind of error; phoneBindingErrorMessage() rules out network
// failures before it asks.
bool isPhoneInUseError(const std::exception &error) {
  return containsAny(loweredText(error),
                     {"already registered", "already been registered", "user_already_exists", "identity_already_exists"});
}

QString phoneBindingErrorMessage(const std::exception &error) {
  if (!networkFailure(error)) {
    if (isPhoneInUseError(error)) return qvtr("该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。");
    const QString text = loweredText(error);
    // Tested before the hook phrases, so a text that holds both keeps the service's wording.
    if (containsAny(text, {"获取验证码次数", "验证码发送太频繁"})) {
      // The SMS service's own words, passed on as they came.
      if (const auto *backend = dynamic_cast<const BackendError *>(&error)) return backend->message();
      return errorDescription(error);
    }
    if (containsAny(text, {"invalid payload sent to hook", "unexpected_failure"}))
      return qvtr("验证码发送服务暂时异常，请稍后重试。");
  }
  return authErrorMessage(error);
}
