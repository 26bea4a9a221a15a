// The sign-in view's stages, driven offscreen against the backend stand-in.
#include "AuthTestSupport.h"
#include "Await.h"
#include "Pictures.h"

#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "auth/OtpBoxField.h"
#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/KeychainSecretStore.h"
#include "platform/LanguagePreferences.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"
#include "ui/TextField.h"

#include <QAccessible>
#include <QLineEdit>
#include <QUuid>
#include "ui/Motion.h"
#include <QTest>
#include <gtest/gtest.h>

using namespace authtest;
using Stage = LoginView::Stage;

namespace {

const QString kPending = QStringLiteral("mac.pendingProfileSetup");

// What a screen reader reads for a field.
QString heard(QWidget *w, QAccessible::Text what = QAccessible::Name) {
  return QAccessible::queryAccessibleInterface(w)->text(what);
}

class LoginViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefs = makePreferences();
    c = makeClient();
    auth = std::make_unique<AuthService>(*c.client, *prefs);
    ASSERT_TRUE(waitFor([&] { return !auth->isLoading(); }));
    view = std::make_unique<LoginView>(*auth, *prefs);
    view->openURL = [this](const QUrl &url) { opened.append(url); };
    view->resize(880, 600);
    view->show();
  }
  static void type(AuthInputBox *box, const QString &text) {
    box->field()->setText(text);
    if (box->field()->onTextChanged) box->field()->onTextChanged(box->field()->text());
  }
  bool idle() { return waitFor([&] { return !auth->isWorking(); }); }

  std::unique_ptr<Preferences> prefs;
  Client c;
  std::unique_ptr<AuthService> auth;
  std::unique_ptr<LoginView> view;
  QList<QUrl> opened;
};

TEST_F(LoginViewTest, NewAddressSignsUpWithTheMailedCodeVerifiedOnce) {
  EXPECT_FALSE(view->primaryButton()->isButtonEnabled());
  EXPECT_EQ(heard(view->emailBox()->field()), QStringLiteral("邮箱"));
  const QString email = uniqueEmail("view");
  type(view->emailBox(), QStringLiteral("  ") + email + QStringLiteral("\n"));
  ASSERT_TRUE(view->emailLooksValid());
  ASSERT_TRUE(view->primaryButton()->isButtonEnabled());
  view->primaryButton()->click();
  // While a request runs, "继续" gives way to the spinner; "验证并继续" below keeps its title beside it.
  EXPECT_TRUE(auth->isWorking());
  EXPECT_EQ(view->primaryButton()->shownTitle(), QString());
  ASSERT_TRUE(waitFor([&] { return view->stage() == Stage::code; }));
  EXPECT_EQ(prefs->boolValue(kPending), std::optional<bool>(true));
  EXPECT_EQ(view->subtitleText(), QStringLiteral("输入邮箱验证码"));
  EXPECT_FALSE(view->primaryButton()->isButtonEnabled());
  // The code boxes: the digit that comes next, and the instruction with the address.
  EXPECT_EQ(heard(view->emailCodeField()->input()), QStringLiteral("第 1 位，共 6 位"));
  EXPECT_TRUE(heard(view->emailCodeField()->input(), QAccessible::Description).contains(email));

  const QString code = latestOutboxToken(email);
  ASSERT_EQ(code.size(), 6);
  // Pasted with spaces: the boxes report the code twice, but only one verification runs (a
  // second one would fail on the used code and leave an error).
  view->emailCodeField()->input()->setText(code.left(2) + QLatin1Char(' ') + code.mid(2, 2) + QLatin1Char(' ') + code.mid(4));
  EXPECT_TRUE(auth->isWorking());
  EXPECT_EQ(view->primaryButton()->shownTitle(), QStringLiteral("验证并继续"));
  ASSERT_TRUE(waitFor([&] { return auth->isSignedIn(); }));
  ASSERT_TRUE(idle());
  // A second verification would have been started by now (it is sent on the paste, not later).
  QCoreApplication::processEvents();
  ASSERT_TRUE(idle());
  EXPECT_FALSE(auth->errorMessage().has_value()) << auth->errorMessage().value_or(QString()).toStdString();
  EXPECT_TRUE(auth->justAuthenticated());
  EXPECT_EQ(view->otpCode(), QString());
}

TEST_F(LoginViewTest, RegisteredAddressAsksForThePassword) {
  const QString email = uniqueEmail("known");
  createAccount(email, QStringLiteral("secret-1"));
  prefs->setValue(kPending, true);
  type(view->emailBox(), email);
  QTest::keyClick(view.get(), Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return view->stage() == Stage::password; }));
  EXPECT_EQ(prefs->boolValue(kPending), std::optional<bool>(false));
  EXPECT_FALSE(view->primaryButton()->isButtonEnabled());
  // The label above names the password field; its placeholder describes it.
  EXPECT_EQ(heard(view->passwordBox()->field()), QStringLiteral("密码"));
  EXPECT_EQ(heard(view->passwordBox()->field(), QAccessible::Description), QStringLiteral("密码（至少6位）"));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(view->passwordBox()->field())->state().passwordEdit);
  EXPECT_EQ(heard(view->backButton()), QStringLiteral("更换邮箱"));

  // Forgot password with the address: the reset card opens; the stage stays.
  view->forgotPasswordLink()->click();
  ASSERT_TRUE(waitFor([&] { return view->resetDialog() != nullptr; }));
  EXPECT_EQ(view->resetEmailSentTo(), email);
  EXPECT_EQ(view->stage(), Stage::password);
  // "好": the card goes at once, its picture fading out over 0.18 s, easing in.
  QTest::mouseClick(view->resetDialog()->okButton(), Qt::LeftButton);
  EXPECT_EQ(view->resetDialog(), nullptr);
  EXPECT_FALSE(view->resetEmailSentTo().has_value());
  const auto fading = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
  EXPECT_TRUE(std::any_of(fading.begin(), fading.end(), [](QWidget *w) {
    const MotionValue *fade = Motion::find(w, "motion-fade");
    return fade && fade->curve() == MotionCurve::easeIn(180);
  }));

  type(view->passwordBox(), QStringLiteral("wrong-one"));
  EXPECT_TRUE(view->primaryButton()->isButtonEnabled());
  view->primaryButton()->click();
  ASSERT_TRUE(idle());
  ASSERT_TRUE(waitFor([&] { return !view->shownMessage().isEmpty(); }));
  EXPECT_EQ(view->shownMessage(), QStringLiteral("邮箱或密码不正确。"));

  // Back: the address stays, the password and the error go.
  view->backButton()->click();
  EXPECT_EQ(view->stage(), Stage::email);
  EXPECT_EQ(view->email(), email);
  EXPECT_EQ(view->password(), QString());
  EXPECT_FALSE(auth->errorMessage().has_value());

  type(view->emailBox(), email);
  view->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return view->stage() == Stage::password; }));
  type(view->passwordBox(), QStringLiteral("secret-1"));
  view->passwordBox()->field()->onReturn();
  ASSERT_TRUE(waitFor([&] { return auth->isSignedIn(); }));
  EXPECT_TRUE(auth->justAuthenticated());
}

struct PhoneTyping {
  const char *name;
  const char *typed;
  const char *kept;
  bool sendable;
};

class PhoneStage : public LoginViewTest, public ::testing::WithParamInterface<PhoneTyping> {};

TEST_P(PhoneStage, KeepsElevenDigitsAndEnablesOnlyMainlandNumbers) {
  view->phoneLink()->click();
  ASSERT_EQ(view->stage(), Stage::phone);
  EXPECT_EQ(heard(view->phoneBox()->field()), QStringLiteral("手机号"));
  type(view->phoneBox(), QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(view->phone(), QString::fromUtf8(GetParam().kept));
  EXPECT_EQ(view->phoneBox()->field()->text(), QString::fromUtf8(GetParam().kept));
  EXPECT_EQ(view->primaryButton()->isButtonEnabled(), GetParam().sendable);
}

INSTANTIATE_TEST_SUITE_P(Typing, PhoneStage,
                         ::testing::Values(PhoneTyping{"Grouped", "138-0013 8000", "13800138000", true},
                                           PhoneTyping{"TwelfthDropped", "1380013800099", "13800138000", true},
                                           PhoneTyping{"Letters", "13a8b0", "1380", false},
                                           PhoneTyping{"PastedWithPrefix", "+86 13800138000", "86138001380", false},
                                           PhoneTyping{"NotStartingWithOne", "23800138000", "23800138000", false}),
                         [](const ::testing::TestParamInfo<PhoneTyping> &info) { return std::string(info.param.name); });

TEST_F(LoginViewTest, SmsCodeSignsInAndTheWaitCountsDown) {
  view->phoneLink()->click();
  const QString digits = uniqueMainlandDigits();
  type(view->phoneBox(), digits);
  prefs->setValue(kPending, true);
  view->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return view->stage() == Stage::phoneCode; }));
  EXPECT_EQ(view->phoneResendIn(), 60);
  EXPECT_FALSE(view->resendLink()->isEnabled());
  EXPECT_EQ(view->resendLink()->title(), QStringLiteral("60 秒后可重发"));
  EXPECT_EQ(view->displayPhone(), QStringLiteral("+86 ") + digits.left(3) + QLatin1Char(' ') + digits.mid(3, 4) +
                                      QLatin1Char(' ') + digits.mid(7));
  ASSERT_TRUE(waitFor([&] { return view->phoneResendIn() == 59; }, 2500));

  // "更换手机号" keeps the number and empties the boxes.
  view->changeLink()->click();
  EXPECT_EQ(view->stage(), Stage::phone);
  EXPECT_EQ(view->phone(), digits);

  type(view->phoneBox(), digits);
  // The resend wait of the stand-in refuses a second code within a minute: shown in red.
  view->primaryButton()->click();
  ASSERT_TRUE(idle());
  ASSERT_TRUE(waitFor([&] { return !view->shownMessage().isEmpty(); }));
  EXPECT_EQ(view->shownMessage(), QStringLiteral("操作太频繁了，请稍后再试。"));
  EXPECT_EQ(view->stage(), Stage::phone);

  // Once the wait is over (the outbox forgets the last send), a new code signs in.
  ASSERT_TRUE(execSql("DELETE FROM auth.outbox WHERE recipient = $1", {(QStringLiteral("86") + digits).toUtf8()}));
  view->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return view->stage() == Stage::phoneCode; }));
  const QString fresh = latestOutboxToken(QStringLiteral("86") + digits);
  ASSERT_EQ(fresh.size(), 6);
  view->phoneCodeField()->input()->setText(fresh);
  ASSERT_TRUE(waitFor([&] { return auth->isSignedIn(); }));
  EXPECT_EQ(prefs->boolValue(kPending), std::optional<bool>(false));
}

// Offline, the page says that nothing made on this computer is lost, not only that the network is
// gone: nothing listens on port 9 of this machine.
TEST_F(LoginViewTest, OfflineTheMessageSaysTheWorkIsKeptOnThisComputer) {
  DeploymentConfig dead = c.client->config();
  dead.backendURL = QUrl(QStringLiteral("http://127.0.0.1:9"));
  MemorySecretStore secrets;
  BackendClient deadClient(dead, &secrets, Clock::system());
  AuthService offline(deadClient, *prefs);
  ASSERT_TRUE(waitFor([&] { return !offline.isLoading(); }));
  LoginView page(offline, *prefs);
  page.show();
  type(page.emailBox(), uniqueEmail("offline"));
  QTest::keyClick(&page, Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return !page.shownMessage().isEmpty(); }));
  EXPECT_EQ(offline.errorMessage(), QStringLiteral("网络好像断开了，请检查后重试。"));
  EXPECT_EQ(page.shownMessage(),
            QStringLiteral("现在没有网络，暂时无法登录。你在这台电脑上的改动都保存在本机，联网后登录即可同步。"));
}

// A session the backend ends (its sessions deleted, the renewal refused) is told on the sign-in
// page, which starts from the account's address; a sign-out here is no ended session, and signing
// in again clears it.
TEST_F(LoginViewTest, ASessionTheBackendEndedIsToldWithItsAddressFilledIn) {
  const QString email = uniqueEmail("ended");
  createAccount(email, QStringLiteral("secret-1"));
  await(auth->signIn(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(auth->isSignedIn());
  await(auth->signOut());
  EXPECT_FALSE(auth->endedSessionEmail().has_value());

  await(auth->signIn(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(auth->isSignedIn());
  const QByteArray uid = auth->userID()->toString(QUuid::WithoutBraces).toUtf8();
  ASSERT_TRUE(execSql("DELETE FROM auth.sessions WHERE user_id = $1", {uid}));
  EXPECT_ANY_THROW(await(c.client->refreshSession()));
  ASSERT_TRUE(waitFor([&] { return !auth->isSignedIn(); }));
  EXPECT_EQ(auth->endedSessionEmail(), email);

  LoginView page(*auth, *prefs);
  page.show();
  EXPECT_EQ(page.email(), email);
  EXPECT_EQ(page.shownMessage(),
            QStringLiteral("登录已失效，请重新登录。这台电脑上还没有同步的改动都已保留，登录后会继续同步。"));

  await(auth->signIn(email, QStringLiteral("secret-1")));
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_FALSE(auth->endedSessionEmail().has_value());
}

TEST_F(LoginViewTest, TermsLinksOpenTheSiteOfTheLanguage) {
  // A deployment with a mainland and an international site; nothing here needs the network.
  DeploymentConfig config = c.client->config();
  config.mainlandWebOrigin = QUrl(QStringLiteral("https://cn.site.test/"));
  config.internationalWebOrigin = QUrl(QStringLiteral("https://intl.site.test"));
  MemorySecretStore secrets;
  BackendClient client(config, &secrets, Clock::system());
  AuthService service(client, *prefs);
  ASSERT_TRUE(waitFor([&] { return !service.isLoading(); }));
  LoginView login(service, *prefs);
  QStringList urls;
  login.openURL = [&](const QUrl &url) { urls.append(url.toString()); };
  AuthLinkButton *terms = nullptr;
  AuthLinkButton *privacy = nullptr;
  for (AuthLinkButton *link : login.findChildren<AuthLinkButton *>()) {
    if (link->title() == QStringLiteral("条款和条件")) terms = link;
    if (link->title() == QStringLiteral("隐私政策")) privacy = link;
  }
  ASSERT_TRUE(terms && privacy);

  struct Case {
    AppLanguage language;
    const char *site;
  };
  LanguagePreferences &language = LanguagePreferences::shared();
  for (const Case &k : {Case{AppLanguage::simplified, "https://cn.site.test"}, Case{AppLanguage::traditional, "https://intl.site.test"},
                        Case{AppLanguage::english, "https://intl.site.test"}}) {
    language.setSelection(k.language);
    SCOPED_TRACE(language.resolvedLanguageCode().toStdString());
    urls.clear();
    terms->click();
    privacy->click();
    const QString site = QString::fromLatin1(k.site);
    EXPECT_EQ(urls, (QStringList{site + QStringLiteral("/terms"), site + QStringLiteral("/privacy")}));
  }
  language.setSelection(AppLanguage::system);
  language.applyTranslations();
}

TEST_F(LoginViewTest, TermsLinksOpenTheSitePages) {
  // Find the two links among the view's children by their titles.
  for (AuthLinkButton *link : view->findChildren<AuthLinkButton *>()) {
    if (link->title() == QStringLiteral("条款和条件") || link->title() == QStringLiteral("隐私政策")) link->click();
  }
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened.at(0).path().endsWith(QStringLiteral("/terms")));
  EXPECT_TRUE(opened.at(1).path().endsWith(QStringLiteral("/privacy")));
}

// Without a keyring the session lives in memory only: the sign-in screen says so, once per run.
TEST(KeyringNotice, TheSignInScreenSaysOnceThatTheSessionEndsWithTheRun) {
  KeychainSecretStore store(QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::Id128));
  await(store.read(QStringLiteral("probe")));
  if (!store.isUsingFallback()) GTEST_SKIP() << "this machine has a Secret Service";
  auto prefs = makePreferences();
  Client c = makeClient();
  AuthService auth(*c.client, *prefs);
  ASSERT_TRUE(waitFor([&] { return !auth.isLoading(); }));
  const QString notice = QStringLiteral("这台电脑没有可用的钥匙串：下次打开应用时需要重新登录。");
  LoginView first(auth, *prefs);
  first.resize(880, 600);
  first.show();
  EXPECT_EQ(first.shownMessage(), notice);
  EXPECT_TRUE(Pictures::take(first, QStringLiteral("signin-no-keyring")).saved);
  LoginView second(auth, *prefs);  // after a sign-out in the same run: told already
  second.show();
  EXPECT_TRUE(second.shownMessage().isEmpty());
}

}  // namespace
