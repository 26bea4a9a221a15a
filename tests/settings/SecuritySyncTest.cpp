// The security section against the stand-in: change with the current password, set a first
// password only after the server said there is none, account deletion.
#include "AuthTestSupport.h"
#include "Await.h"
#include "BuildPaths.h"

#include "auth/AuthService.h"
#include "platform/Preferences.h"
#include "settings/SecuritySection.h"
#include "ui/SettingsButton.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <QLineEdit>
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
  ASSERT_TRUE(waitFor([&] { return !section.noteText().isEmpty(); }));
  EXPECT_EQ(section.noteText(), QStringLiteral("当前密码不正确。"));
  EXPECT_EQ(section.nextField()->text(), QStringLiteral("secret-2"));  // inputs kept

  // Pictures of the open form with its failure, light and dark.
  section.resize(620, 520);
  section.setAutoFillBackground(true);
  section.show();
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
  section.openButton()->click();
  EXPECT_FALSE(section.currentField()->isVisibleTo(&section));
  section.nextField()->setText(QStringLiteral("密码六个字符"));
  section.confirmField()->setText(QStringLiteral("密码六个字符"));
  ASSERT_TRUE(section.canSubmit());
  section.submit();
  ASSERT_TRUE(waitFor([&] { return section.form()->isHidden(); }));
  EXPECT_FALSE(section.isSetting());  // now a change

  const QString userID = s.auth->userID()->toString(QUuid::WithoutBraces);
  section.confirmDelete();
  ASSERT_TRUE(waitFor([&] { return deleted || !toast.isEmpty(); }, 15000));
  EXPECT_TRUE(deleted) << toast.toStdString();
  EXPECT_FALSE(s.auth->isSignedIn());
  EXPECT_EQ(queryValue("SELECT count(*) FROM auth.users WHERE id = $1", {userID.toUtf8()}), QStringLiteral("0"));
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

  // E-mail: a confirmation mail to the new address.
  QWidget *sheet = group.makeEmailSheet([] {});
  const QString next = uniqueEmail("ident-new");
  auto fields = sheet->findChildren<TextField *>();
  ASSERT_EQ(fields.size(), 1);
  fields[0]->setText(next);
  sheet->findChild<SettingsButton *>(QStringLiteral("sendConfirmation"))->click();
  ASSERT_TRUE(waitFor([&] { return !latestOutboxToken(next).isEmpty(); }));
  delete sheet;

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
  send->click();
  QString code;
  ASSERT_TRUE(waitFor([&] { return !(code = latestOutboxToken(QStringLiteral("86") + digits)).isEmpty(); }));
  ASSERT_TRUE(waitFor([&] { return phoneFields[1]->isVisible(); }));
  phoneFields[1]->setText(code);
  verify->click();
  ASSERT_TRUE(waitFor([&] { return s.auth->confirmedPhone().has_value(); }));
  EXPECT_TRUE(s.auth->confirmedPhone()->endsWith(digits));
  delete phoneSheet;
  EXPECT_EQ(LoginMethodsGroup::phoneText(QStringLiteral("8613800138000")), QStringLiteral("+86 13800138000"));
}

}  // namespace
