// Error messages of failed account actions and the readings of typed phone numbers.
#include "auth/AuthErrorMessages.h"
#include "auth/PhoneNumberForms.h"
#include "backend/BackendError.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Kind and status stay the same for each table row, so only text and code can change the outcome.
// The text is read as UTF-8 because one row carries a Chinese message.
BackendError httpError(const char *message, const char *code = "") {
  return BackendError(BackendError::Kind::http, QString::fromUtf8(message), QString::fromUtf8(code), 400);
}

// The text holds words that the HTTP rows map to other messages (credentials, otp, sms). A mapping
// that looked at the text before the kind would return one of those and fail the transport test.
BackendError networkError(QNetworkReply::NetworkError e) {
  return BackendError::fromNetwork(e, QStringLiteral("invalid login credentials otp sms"));
}

// One error with the text expected from each of the three mappings. The name becomes part of the
// test's name, so it must be unique and may hold only letters, digits and underscores.
struct MessageCase {
  const char *name;
  const char *text;
  const char *code;
  const char *general;
  const char *emailChange;
  const char *phoneBinding;
};

class AuthMessageTable : public ::testing::TestWithParam<MessageCase> {};

// One error object goes through all three mappings, which shows where they agree and where they
// part. The checks are EXPECT, so a wrong general text does not hide the other two results.
TEST_P(AuthMessageTable, MapsTheErrorText) {
  const MessageCase &c = GetParam();
  const BackendError e = httpError(c.text, c.code);
  EXPECT_EQ(authErrorMessage(e), QString::fromUtf8(c.general));
  EXPECT_EQ(emailChangeErrorMessage(e), QString::fromUtf8(c.emailChange));
  EXPECT_EQ(phoneBindingErrorMessage(e), QString::fromUtf8(c.phoneBinding));
}

// Several rows pin which rule wins when a text fits more than one. "Phone number already
// registered" mentions a phone, which alone would give the SMS text, yet the already-registered
// text wins. "Too many otp requests" gives the rate text, not the code text. The columns differ on
// purpose: for the code identity_already_exists the general mapping falls back to its default,
// while the other two name the conflict. Only the phone mapping shows the hook_sms_throttled
// message word for word.
INSTANTIATE_TEST_SUITE_P(
    Rows, AuthMessageTable,
    ::testing::Values(
        MessageCase{"WrongPassword", "Invalid login credentials", "invalid_credentials", "邮箱或密码不正确。",
                    "邮箱或密码不正确。", "邮箱或密码不正确。"},
        MessageCase{"GrantCode", "Something", "invalid_grant", "邮箱或密码不正确。", "邮箱或密码不正确。",
                    "邮箱或密码不正确。"},
        MessageCase{"UserAlreadyRegistered", "User already registered", "", "该邮箱已注册，去登录吧。",
                    "该邮箱已被其他账号使用，请更换邮箱。", "该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。"},
        MessageCase{"PhoneAlreadyRegisteredBeatsSms", "Phone number already registered", "", "该邮箱已注册，去登录吧。",
                    "该邮箱已被其他账号使用，请更换邮箱。", "该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。"},
        MessageCase{"IdentityExists", "Identity is taken", "identity_already_exists", "操作失败，请稍后重试。",
                    "该邮箱已被其他账号使用，请更换邮箱。", "该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。"},
        MessageCase{"NotConfirmed", "Email not confirmed", "", "邮箱尚未验证，请先查收验证邮件。",
                    "邮箱尚未验证，请先查收验证邮件。", "邮箱尚未验证，请先查收验证邮件。"},
        MessageCase{"SamePasswordBeforeLength", "New password should be different from the old password", "", "新密码不能与旧密码相同。",
                    "新密码不能与旧密码相同。", "新密码不能与旧密码相同。"},
        MessageCase{"ShortPassword", "Password should be at least 6 characters", "weak_password", "密码至少 6 位。",
                    "密码至少 6 位。", "密码至少 6 位。"},
        MessageCase{"TooManyBeatsOtp", "Too many otp requests", "", "操作太频繁了，请稍后再试。",
                    "操作太频繁了，请稍后再试。", "操作太频繁了，请稍后再试。"},
        MessageCase{"InvalidEmail", "Unable to validate email address: invalid format", "", "邮箱格式不正确。",
                    "邮箱格式不正确。", "邮箱格式不正确。"},
        MessageCase{"TokenExpired", "Token has expired or is invalid", "otp_expired", "验证码错误或已过期，请重新获取。",
                    "验证码错误或已过期，请重新获取。", "验证码错误或已过期，请重新获取。"},
        MessageCase{"TokenWithoutState", "token missing", "", "操作失败，请稍后重试。", "操作失败，请稍后重试。",
                    "操作失败，请稍后重试。"},
        MessageCase{"SmsFailure", "Error sending sms", "sms_send_failed", "短信发送失败，请稍后重试。",
                    "短信发送失败，请稍后重试。", "短信发送失败，请稍后重试。"},
        MessageCase{"HookFailure", "Invalid payload sent to hook", "unexpected_failure", "操作失败，请稍后重试。",
                    "确认邮件发送服务暂时异常，请稍后重试。", "验证码发送服务暂时异常，请稍后重试。"},
        MessageCase{"SmsServiceWordsPassThrough", "验证码发送太频繁，请稍后再试。", "hook_sms_throttled",
                    "短信发送失败，请稍后重试。", "短信发送失败，请稍后重试。", "验证码发送太频繁，请稍后再试。"},
        MessageCase{"Anything", "Database exploded", "", "操作失败，请稍后重试。", "操作失败，请稍后重试。",
                    "操作失败，请稍后重试。"}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST(AuthMessages, TransportFailuresAreDecidedByKindNotText) {
  EXPECT_EQ(authErrorMessage(networkError(QNetworkReply::HostNotFoundError)), QStringLiteral("网络好像断开了，请检查后重试。"));
  EXPECT_EQ(authErrorMessage(networkError(QNetworkReply::TimeoutError)), QStringLiteral("连接超时，请稍后重试。"));
  EXPECT_EQ(authErrorMessage(networkError(QNetworkReply::SslHandshakeFailedError)), QStringLiteral("网络异常，请稍后重试。"));
  // The e-mail and phone mappings fall through to the general one for a time-out.
  EXPECT_EQ(emailChangeErrorMessage(networkError(QNetworkReply::TimeoutError)), QStringLiteral("连接超时，请稍后重试。"));
  EXPECT_EQ(phoneBindingErrorMessage(networkError(QNetworkReply::TimeoutError)), QStringLiteral("连接超时，请稍后重试。"));
  // An exception that is not a BackendError has no kind or code, so its text decides: "Phone"
  // leads to the SMS message.
  EXPECT_EQ(authErrorMessage(std::runtime_error("Phone is wrong")), QStringLiteral("短信发送失败，请稍后重试。"));
}

// An expected nullopt means that the function must return no value, which is not the same as an
// empty string. The three readings are listed apart because one input can satisfy some and not
// others.
struct PhoneCase {
  const char *name;
  const char *input;
  std::optional<const char *> normalized;
  std::optional<const char *> mainland;
  std::optional<const char *> formatted;
};

class PhoneForms : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneForms, ReadsTheNumber) {
  const PhoneCase &c = GetParam();
  const QString input = QString::fromUtf8(c.input);
  // Turns the expected literal into an optional QString, so that EXPECT_EQ compares presence and
  // characters instead of pointers.
  const auto expect = [](const std::optional<const char *> &v) {
    return v ? std::optional<QString>(QString::fromUtf8(*v)) : std::nullopt;
  };
  EXPECT_EQ(normalizedPhoneNumber(input), expect(c.normalized));
  EXPECT_EQ(mainlandMobileDigits(input), expect(c.mainland));
  EXPECT_EQ(formattedMainlandPhone(input), expect(c.formatted));
}

// Without a plus, eleven digits starting with 1 gain +86: 13800138000 becomes +8613800138000. With
// a plus, the country code is kept and blanks, brackets and dashes drop out. 8613800138000 has no
// plus, so it is not normalized, but the mainland reading still strips the 86 and finds
// 13800138000.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PhoneForms,
    ::testing::Values(
        PhoneCase{"GroupsWithBlanks", "  138 0013 8000 ", "+8613800138000", "13800138000", "+86 138 0013 8000"},
        PhoneCase{"PlusCountryBracketsDashes", "+44 (20) 7946-0958", "+442079460958", std::nullopt, std::nullopt},
        PhoneCase{"PlusEightySixDashed", "+86 138-0013-8000", "+8613800138000", "13800138000", "+86 138 0013 8000"},
        PhoneCase{"LonePlus", "+", std::nullopt, std::nullopt, std::nullopt},
        PhoneCase{"TenDigits", "1380013800", std::nullopt, std::nullopt, std::nullopt},
        PhoneCase{"ElevenNotStartingWithOne", "23800138000", std::nullopt, std::nullopt, std::nullopt},
        PhoneCase{"ThirteenWithoutPlus", "8613800138000", std::nullopt, "13800138000", "+86 138 0013 8000"},
        PhoneCase{"ThirteenNotStartingWithOneAfter86", "8623800138000", std::nullopt, "23800138000", "+86 238 0013 8000"},
        PhoneCase{"FiveDigits", "12345", std::nullopt, std::nullopt, std::nullopt},
        PhoneCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<PhoneCase> &info) { return std::string(info.param.name); });

TEST(PhoneForms, FullWidthDigitsAreKeptForDisplayAndMappedWhenSent) {
  const QString fullWidth = QStringLiteral("１３８００１３８０００");
  ASSERT_EQ(PhoneNumberForms::numericCharacters(fullWidth), fullWidth);
  // Stops the test here if there is no value, since the next line dereferences the optional.
  ASSERT_TRUE(normalizedPhoneNumber(fullWidth).has_value());
  EXPECT_EQ(PhoneNumberForms::asciiDigits(*normalizedPhoneNumber(fullWidth)), QStringLiteral("+8613800138000"));
  // Arabic-Indic digits are decimal digits too; a CJK numeral is numeric but not a decimal digit.
  EXPECT_EQ(PhoneNumberForms::asciiDigits(QStringLiteral("١٢٣")), QStringLiteral("123"));
  EXPECT_EQ(PhoneNumberForms::asciiDigits(QStringLiteral("一2")), QStringLiteral("一2"));
  // The numeric test is wider than the decimal one: 一 and ½ pass it, although asciiDigits leaves 一
  // as it is.
  EXPECT_TRUE(PhoneNumberForms::isNumericCodePoint(U'一'));
  EXPECT_TRUE(PhoneNumberForms::isNumericCodePoint(U'½'));
  EXPECT_FALSE(PhoneNumberForms::isNumericCodePoint(U'a'));
}

}  // namespace
