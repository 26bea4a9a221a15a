// The security section against the stand-in: change with the current password, set a first
// password only after the server said there is none, account deletion.
#include "AnimationClock.h"
#include "AuthTestSupport.h"
#include "Await.h"
#include "BuildPaths.h"
#include "Pictures.h"

#include "auth/AuthService.h"
#include "platform/Preferences.h"
#include "settings/LoginMethodsOverview.h"
#include "settings/SecuritySection.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/SettingsButton.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

struct Session {
  std::unique_ptr<Preferences> prefs = makePreferences();
  Client c = makeClient();
  std::unique_ptr<AuthService> auth;
  void start() {
    auth = std::make_unique<AuthService>(*c.client, *prefs);
    ASSERT_TRUE(waitFor([&] { return !auth->isLoading(); }));
  }
};

TEST(SecuritySync, ChangeAsksForTheCurrentPassword) {
  const QString email = uniqueEmail("sec");
  createAccount(email, QStringLiteral("secret-1"));
  Session s;
  s.start();
  await(s.auth->signIn(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(s.auth->isSignedIn());
  SecuritySection section(s.auth.get(), false, {}, {});
  ASSERT_TRUE(waitFor([&] { return s.auth->hasPasswordFromServer().has_value(); }));
  EXPECT_FALSE(section.isSetting());
  EXPECT_FALSE(section.openButton()->isProminent());  // prominent only to set a first password
  section.openButton()->click();
  EXPECT_TRUE(section.currentField()->isVisibleTo(&section));

  section.nextField()->setText(QStringLiteral("abc"));
  EXPECT_EQ(section.noteText(), QStringLiteral("新密码至少 6 位"));
  section.nextField()->setText(QStringLiteral("secret-2"));
  section.confirmField()->setText(QStringLiteral("secret-2"));
  EXPECT_FALSE(section.canSubmit());  // no current password yet
  section.currentField()->setText(QStringLiteral("wrong-one"));
  ASSERT_TRUE(section.canSubmit());
  section.submit();
  EXPECT_FALSE(section.cancelButton()->isEnabled());  // while the request runs
  ASSERT_TRUE(waitFor([&] { return !section.noteText().isEmpty(); }));
  EXPECT_EQ(section.noteText(), QStringLiteral("当前密码不正确。"));
  EXPECT_TRUE(section.cancelButton()->isEnabled());
  EXPECT_EQ(section.nextField()->text(), QStringLiteral("secret-2"));  // inputs kept

  // Pictures of the open form with its failure, light and dark.
  section.resize(620, 520);
  section.setAutoFillBackground(true);
  section.show();
  // The form has come down and faded in.
  ASSERT_TRUE(waitFor([&] {
    const MotionValue *raised = Motion::find(section.form(), "raised");
    return raised && !raised->isRunning() && !section.form()->graphicsEffect();
  }));
  for (const char *look : {"light", "dark"}) {
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(look));
    Theme::instance().refresh();
    QPalette pal = section.palette();
    pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
    section.setPalette(pal);
    QCoreApplication::processEvents();
    const QImage picture = section.grab().toImage();
    QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
    picture.save(BuildPaths::binaryDir() + QStringLiteral("/screenshots/settings-security-%1.png").arg(QLatin1String(look)));
    EXPECT_EQ(picture.pixelColor(610, 510).lightness() < 128, std::string_view(look) == "dark");
  }
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
  Theme::instance().refresh();

  section.currentField()->setText(QStringLiteral("secret-1"));
  section.submit();
  ASSERT_TRUE(waitFor([&] { return section.form()->isHidden(); }));
  EXPECT_EQ(section.successText(), QStringLiteral("密码已更新"));  // the message itself, beside its symbol
  await(s.auth->signOut());
  await(s.auth->signIn(email, QStringLiteral("secret-2")));
  EXPECT_TRUE(s.auth->isSignedIn());
}

TEST(SecuritySync, FirstPasswordOnlyAfterTheServerSaidNoneAndDeletion) {
  const QString email = uniqueEmail("nopw");
  Session s;
  s.start();
  ASSERT_TRUE(await(s.auth->sendEmailCode(email)));
  const QString code = latestOutboxToken(email);
  ASSERT_FALSE(code.isEmpty());
  ASSERT_TRUE(await(s.auth->verifyEmailCode(email, code)));
  ASSERT_TRUE(s.auth->isSignedIn());

  bool deleted = false;
  QString toast;
  SecuritySection section(s.auth.get(), false, [&deleted] { deleted = true; }, [&toast](const QString &t) { toast = t; });
  ASSERT_TRUE(waitFor([&] { return s.auth->hasPasswordFromServer().has_value(); }));
  EXPECT_TRUE(section.isSetting());
  EXPECT_TRUE(section.openButton()->isProminent());
  section.openButton()->click();
  EXPECT_FALSE(section.currentField()->isVisibleTo(&section));
  section.nextField()->setText(QStringLiteral("密码六个字符"));
  section.confirmField()->setText(QStringLiteral("密码六个字符"));
  ASSERT_TRUE(section.canSubmit());
  section.submit();
  ASSERT_TRUE(waitFor([&] { return section.form()->isHidden(); }));
  EXPECT_EQ(section.successText(), QStringLiteral("密码已设置"));
  EXPECT_FALSE(section.isSetting());  // now a change

  const QString userID = s.auth->userID()->toString(QUuid::WithoutBraces);
  section.confirmDelete();
  ASSERT_TRUE(waitFor([&] { return deleted || !toast.isEmpty(); }, 15000));
  EXPECT_TRUE(deleted) << toast.toStdString();
  EXPECT_FALSE(s.auth->isSignedIn());
  EXPECT_EQ(queryValue("SELECT count(*) FROM auth.users WHERE id = $1", {userID.toUtf8()}), QStringLiteral("0"));
}

// The password card in motion, driven by the animation clock: while the server's answer is pending
// the pill is faded to 0.55; when the answer says there is no password the pill eases back and the
// card's wording moves over to setting a first password, both over 0.2 s ease-in-out, while the
// new wording and its button act at once.
TEST(SecuritySync, PasswordCardEasesToTheServersAnswer) {
  AnimationClock clock;
  const QString email = uniqueEmail("nopwmotion");
  Session s;
  s.start();
  ASSERT_TRUE(await(s.auth->sendEmailCode(email)));
  const QString code = latestOutboxToken(email);
  ASSERT_FALSE(code.isEmpty());
  ASSERT_TRUE(await(s.auth->verifyEmailCode(email, code)));
  ASSERT_FALSE(s.auth->hasPasswordFromServer().has_value());
  SecuritySection section(s.auth.get(), false, {}, {});
  section.resize(640, 700);
  section.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
  QWidget *pill = section.findChild<QWidget *>(QStringLiteral("passwordStatus"));
  ASSERT_TRUE(pill);
  MotionValue *opacity = Motion::find(pill, "opacity");
  ASSERT_TRUE(opacity);
  EXPECT_EQ(opacity->value(), 0.55);
  EXPECT_FALSE(section.isSetting());
  const QImage asked = section.grab().toImage();

  ASSERT_TRUE(waitFor([&] { return s.auth->hasPasswordFromServer().has_value(); }));
  ASSERT_TRUE(section.isSetting());
  // The new wording is there at once; its picture of the old one fades over it.
  EXPECT_EQ(section.pillText(), QStringLiteral("未设置"));
  EXPECT_EQ(section.openButton()->text(), QStringLiteral("设置密码"));
  EXPECT_EQ(opacity->target(), 1);
  EXPECT_EQ(opacity->curve(), MotionCurve::easeInOut(200));
  const auto stills = [&] { return section.findChildren<QWidget *>(QStringLiteral("motion-still")); };
  ASSERT_EQ(stills().size(), 1);
  const MotionValue *still = Motion::find(stills()[0], "motion-fade");
  ASSERT_TRUE(still);
  EXPECT_EQ(still->curve(), MotionCurve::easeInOut(200));
  clock.advance(100);
  EXPECT_NEAR(opacity->value(), 0.775, 0.03);
  EXPECT_NEAR(still->value(), 0.5, 0.05);
  const QImage mid = section.grab().toImage();
  section.openButton()->click();  // acts at once
  EXPECT_FALSE(section.form()->isHidden());
  EXPECT_FALSE(section.currentField()->isVisibleTo(&section));
  clock.advance(400);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(opacity->value(), 1);
  EXPECT_TRUE(stills().isEmpty());
  EXPECT_NE(mid, asked);
}

}  // namespace

#include "settings/LoginMethodsGroup.h"
#include "ui/TextField.h"

namespace {

TEST(SecuritySync, EmailChangeGoesThroughTheOutboxAndPhoneIsBound) {
  const QString email = uniqueEmail("ident");
  createAccount(email, QStringLiteral("secret-1"));
  Session s;
  s.start();
  await(s.auth->signIn(email, QStringLiteral("secret-1")));
  LoginMethodsGroup group(s.auth.get(), false);

  // E-mail: a confirmation mail to the new address, the sheet shown as the settings show it.
  QWidget window;
  window.resize(920, 600);
  SheetPresenter presenter;
  new SheetHost(&presenter, &window);
  auto *view = new QWidget(&window);
  window.show();
  auto *request = new SheetRequest(view, [&group] { return group.makeEmailSheet([] {}); }, SheetRequest::Options{});
  request->setPresented(true);
  ASSERT_FALSE(presenter.stack().isEmpty());
  QWidget *sheet = presenter.stack().constFirst().content;
  const QString next = uniqueEmail("ident-new");
  auto fields = sheet->findChildren<TextField *>();
  ASSERT_EQ(fields.size(), 1);
  fields[0]->setText(next);
  sheet->findChild<SettingsButton *>(QStringLiteral("sendConfirmation"))->click();
  QString link;
  ASSERT_TRUE(waitFor([&] { return !latestOutboxToken(next, &link).isEmpty(); }));
  // The confirmation card shows whole and centred: as wide as the sheet, as high as its wrapped
  // text needs at that width.
  ASSERT_TRUE(waitFor([&] {
    for (SettingsButton *b : sheet->findChildren<SettingsButton *>())
      if (b->text() == QStringLiteral("完成") && b->isVisible()) return true;
    return false;
  }));
  QCoreApplication::processEvents();
  EXPECT_GE(sheet->height(), sheet->heightForWidth(sheet->width()));
  EXPECT_LE(qAbs(sheet->mapTo(&window, sheet->rect().center()).x() - window.rect().center().x()), 1);  // no empty side
  Pictures::take(window, QStringLiteral("settings-email-sent"));
  // A message the sheet shows goes with it, so no other view of the session shows it later.
  s.auth->setErrorMessage(QStringLiteral("邮箱格式不正确。"));
  request->setPresented(false);
  EXPECT_TRUE(waitFor([&] { return !s.auth->errorMessage().has_value(); }));
  // The mail's link is followed outside the app; the account shows the new address after a
  // reload of the user, without signing in again.
  ASSERT_FALSE(link.isEmpty());
  {
    QNetworkAccessManager web;
    QNetworkRequest request{QUrl(link)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = web.get(request);
    ASSERT_TRUE(waitFor([&] { return reply->isFinished(); }));
    reply->deleteLater();
  }
  LoginMethodsOverview overview(s.auth.get(), [] {});
  EXPECT_EQ(overview.emailValue(), email.toLower());
  await(s.auth->reloadUser());
  EXPECT_EQ(s.auth->session()->user.email, next);
  EXPECT_EQ(overview.emailValue(), next);
  // A long address stays on one line, shortened in its middle, whole in its tooltip.
  overview.resize(240, overview.sizeHint().height());
  overview.show();
  QCoreApplication::processEvents();
  const QLabel *shown = overview.findChildren<QLabel *>(QStringLiteral("methodValue")).value(0);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->text().contains(QStringLiteral("…"))) << shown->text().toStdString();
  EXPECT_EQ(shown->text().front(), next.front());
  EXPECT_EQ(shown->text().back(), next.back());
  EXPECT_EQ(shown->toolTip(), next);
  // The profile page's row shortens it the same way, in its middle.
  group.resize(240, group.sizeHint().height());
  group.show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  const KitLabel *rowValue = nullptr;
  for (const KitLabel *l : group.findChildren<KitLabel *>(QStringLiteral("identityValue")))
    if (l->fullText() == next) rowValue = l;
  ASSERT_TRUE(rowValue);
  EXPECT_TRUE(rowValue->text().contains(QStringLiteral("…"))) << rowValue->text().toStdString();
  EXPECT_EQ(rowValue->text().front(), next.front());
  EXPECT_EQ(rowValue->text().back(), next.back());
  group.hide();

  // Phone: code by text message, then bound.
  QWidget *phoneSheet = group.makePhoneSheet([] {});
  phoneSheet->show();
  const QString digits = uniqueMainlandDigits();
  auto phoneFields = phoneSheet->findChildren<TextField *>();
  ASSERT_EQ(phoneFields.size(), 2);
  phoneFields[0]->setText(digits);
  SettingsButton *send = nullptr;
  SettingsButton *verify = nullptr;
  for (auto *b : phoneSheet->findChildren<SettingsButton *>()) {
    if (b->text() == QStringLiteral("发送验证码")) send = b;
    if (b->text() == QStringLiteral("验证并绑定")) verify = b;
  }
  ASSERT_TRUE(send && verify);
  // The e-mail request may still be finishing; the sheet sends nothing while the session works.
  ASSERT_TRUE(waitFor([&] { return send->isEnabled(); }));
  send->click();
  QString code;
  ASSERT_TRUE(waitFor([&] { return !(code = latestOutboxToken(QStringLiteral("86") + digits)).isEmpty(); }));
  ASSERT_TRUE(waitFor([&] { return phoneFields[1]->isVisible(); }));
  phoneFields[1]->setText(code);
  verify->click();
  ASSERT_TRUE(waitFor([&] { return s.auth->confirmedPhone().has_value(); }));
  EXPECT_TRUE(s.auth->confirmedPhone()->endsWith(digits));
  s.auth->setErrorMessage(QStringLiteral("短信发送失败，请稍后重试。"));
  delete phoneSheet;
  EXPECT_FALSE(s.auth->errorMessage().has_value());
  EXPECT_EQ(LoginMethodsGroup::phoneText(QStringLiteral("8613800138000")), QStringLiteral("+86 13800138000"));
}

}  // namespace

#include "settings/LoginMethodsOverview.h"
#include "settings/PhoneIdentitySheet.h"
#include "settings/SettingsWindow.h"

#include <QTest>

namespace {

TEST(SecuritySync, PhoneSheetBindsThenUnlinksOnlyAfterItsConfirmation) {
  const QString email = uniqueEmail("unlink");
  createAccount(email, QStringLiteral("secret-1"));
  Session s;
  s.start();
  await(s.auth->signIn(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(s.auth->hasVerifiedEmail());

  // Bind: enter, code, verify; the countdown runs in the code stage.
  QStringList results;
  int closes = 0;
  auto bind = std::make_unique<PhoneIdentitySheet>(
      s.auth.get(), std::nullopt, [&results](const QString &m) { results.append(m); }, [&closes] { ++closes; });
  const QString digits = uniqueMainlandDigits();
  bind->numberField()->setText(digits);
  bind->sendCode();
  ASSERT_TRUE(waitFor([&] { return bind->stage() == PhoneIdentitySheet::Stage::otp || !bind->errorText().isEmpty(); }));
  ASSERT_EQ(bind->stage(), PhoneIdentitySheet::Stage::otp) << bind->errorText().toStdString();
  EXPECT_EQ(bind->secondsLeft(), 60);
  EXPECT_EQ(bind->resendButton()->text(), QStringLiteral("60 秒后可重新发送"));
  EXPECT_FALSE(bind->resendButton()->isEnabled());
  EXPECT_TRUE(bind->subtitle().startsWith(QStringLiteral("验证码已发送至 +86 ")));
  ASSERT_TRUE(waitFor([&] { return bind->secondsLeft() == 59; }, 3000));
  bind->codeField()->setText(QStringLiteral("000000"));
  bind->verify();
  ASSERT_TRUE(waitFor([&] { return !bind->errorText().isEmpty(); }));
  EXPECT_EQ(bind->stage(), PhoneIdentitySheet::Stage::otp);  // a refused code keeps the stage and the code
  EXPECT_EQ(bind->codeField()->text(), QStringLiteral("000000"));
  bind->codeField()->setText(latestOutboxToken(QStringLiteral("86") + digits));
  EXPECT_TRUE(bind->errorText().isEmpty());  // typing clears the error
  bind->verify();
  ASSERT_TRUE(waitFor([&] { return closes == 1; }));
  EXPECT_EQ(results, QStringList{QStringLiteral("手机号已绑定。")});
  ASSERT_TRUE(s.auth->confirmedPhone().has_value());
  bind.reset();

  // The security page's overview shows both methods (the phone masked) and hands over to the
  // profile page.
  SettingsWindow::Inputs in;
  in.client = s.c.client.get();
  in.auth = s.auth.get();
  in.section = SettingsWindow::Section::security;
  SettingsWindow window(in);
  auto *overview = window.findChild<LoginMethodsOverview *>();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->emailValue(), email);
  EXPECT_EQ(overview->phoneValue(), QStringLiteral("+86 %1 **** %2").arg(digits.left(3), digits.right(4)));
  overview->manage();
  EXPECT_EQ(window.section(), SettingsWindow::Section::profile);

  // The same number again is refused by the sheet itself; nothing is sent.
  PhoneIdentitySheet same(s.auth.get(), s.auth->confirmedPhone(), {}, [] {});
  same.startReplace();
  same.numberField()->setText(digits);
  same.sendCode();
  EXPECT_EQ(same.errorText(), QStringLiteral("新手机号不能与当前手机号相同。"));
  EXPECT_EQ(same.stage(), PhoneIdentitySheet::Stage::enter);

  // Unlink: "解除" only opens the confirmation; Return there does nothing; "确认解除" unlinks.
  closes = 0;
  results.clear();
  PhoneIdentitySheet manage(s.auth.get(), s.auth->confirmedPhone(), [&results](const QString &m) { results.append(m); },
                            [&closes] { ++closes; });
  manage.show();
  manage.startUnlink();
  EXPECT_EQ(manage.stage(), PhoneIdentitySheet::Stage::unlink);
  QTest::keyClick(&manage, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(s.auth->confirmedPhone().has_value());
  EXPECT_EQ(closes, 0);
  manage.secondaryButton()->click();  // "取消"
  EXPECT_EQ(manage.stage(), PhoneIdentitySheet::Stage::manage);
  EXPECT_TRUE(s.auth->confirmedPhone().has_value());
  manage.startUnlink();
  ASSERT_EQ(manage.primaryButton()->text(), QStringLiteral("确认解除"));
  manage.primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return closes == 1 || !manage.errorText().isEmpty(); }));
  EXPECT_EQ(results, QStringList{QStringLiteral("手机号已解除绑定。")}) << manage.errorText().toStdString();
  EXPECT_FALSE(s.auth->confirmedPhone().has_value());
  ASSERT_TRUE(waitFor([&] { return !overview->phoneValue().has_value(); }));
}

}  // namespace

#include <QAction>

namespace {

TEST(SecuritySync, ForgotPasswordSendsTheResetMailAndTheEyeRevealsTheText) {
  const QString email = uniqueEmail("forgot");
  createAccount(email, QStringLiteral("secret-1"));
  Session s;
  s.start();
  await(s.auth->signIn(email, QStringLiteral("secret-1")));
  SecuritySection section(s.auth.get(), false, {}, {});
  ASSERT_TRUE(waitFor([&] { return s.auth->hasPasswordFromServer().has_value(); }));
  EXPECT_EQ(section.pillText(), QStringLiteral("已设置"));
  section.openButton()->click();
  section.show();
  ASSERT_TRUE(section.forgotLink()->isVisible());

  auto *reveal = section.currentField()->findChild<QAction *>(QStringLiteral("reveal"));
  ASSERT_NE(reveal, nullptr);
  section.currentField()->setText(QStringLiteral("typed"));
  reveal->trigger();
  EXPECT_EQ(section.currentField()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(reveal->text(), QStringLiteral("隐藏密码"));
  reveal->trigger();
  EXPECT_EQ(section.currentField()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(section.currentField()->text(), QStringLiteral("typed"));  // switching keeps the text

  section.forgotLink()->click();
  EXPECT_FALSE(section.forgotLink()->isEnabled());  // one request at a time
  ASSERT_TRUE(waitFor([&] { return !section.noteText().isEmpty(); }));
  EXPECT_EQ(section.noteText(), QStringLiteral("已发送重置密码邮件，请前往 %1 查收。").arg(email));
  EXPECT_FALSE(latestOutboxToken(email).isEmpty());
  EXPECT_TRUE(section.forgotLink()->isEnabled());
}

}  // namespace
