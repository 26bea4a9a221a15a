// A picture of every account screen in the light and the dark appearance, rendered offscreen
// and saved under the build folder (screenshots/); each must show real content and name every
// control for assistive technology.
#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "Pictures.h"
#include "AuthTestSupport.h"

#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "auth/OtpBoxField.h"
#include "auth/ProfileSetupView.h"
#include "auth/ResetEmailSentDialog.h"
#include "auth/SetNewPasswordView.h"
#include "platform/Preferences.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

// What capture() reads off one rendered screen, so that check() can judge it without touching the
// image again.
struct Capture {
  int distinctColours = 0;
  // One pixel near the top right of the saved picture, away from the cards and controls, used to
  // recognise the surface colour.
  QRgb corner = 0;
  QStringList blankTexts;  // shown labels with nothing drawn
};

// Resizes before showing, so the first layout already has the final size, and settles before
// grabbing. The blank-text search, the colour count and the corner are all taken from the picture
// that save() returns, so they describe the same rendering.
Capture capture(QWidget &view, const QString &name) {
  view.resize(880, 600);
  view.show();
  EXPECT_TRUE(Pictures::settle()) << name.toStdString();
  const Pictures::Picture picture = Pictures::save(view.grab().toImage(), name, 3);
  Capture result;
  result.blankTexts = Pictures::blankTexts(view, picture.image);
  result.distinctColours = picture.colours;
  result.corner = picture.image.pixel(picture.image.width() - 5, 5);
  return result;
}

// Builds a service with its own preferences and client for each test. Members are destroyed in
// reverse order, so auth, which was constructed from *c.client and *prefs, goes first; keep it
// declared last.
class Screenshots : public AppearanceTest {
protected:
  void SetUp() override {
    AppearanceTest::SetUp();
    prefs = makePreferences();
    c = makeClient();
    auth = std::make_unique<AuthService>(*c.client, *prefs);
    // Views are built only once the service has finished loading. A fatal failure here makes
    // GoogleTest skip the test body.
    ASSERT_TRUE(waitFor([&] { return !auth->isLoading(); }));
  }
  // Saves and judges one screen; the appearance is part of the name, so "signin-email" gives
  // "signin-email-light" and "signin-email-dark" and neither run overwrites the other.
  void check(QWidget &view, const char *screen, bool dimmed = false) {
    const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(screen), QString::fromLatin1(GetParam()));
    const Capture shot = capture(view, name);
    const QStringList nameless = AccessibilityAudit::findings(&view);
    EXPECT_TRUE(nameless.isEmpty()) << name.toStdString() << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(shot.distinctColours, 40) << name.toStdString();
    EXPECT_TRUE(shot.blankTexts.isEmpty()) << name.toStdString() << ": " << shot.blankTexts.join(QLatin1Char('|')).toStdString();
    // The content column's surface: white in light, #222221 in dark (darker under the card's backdrop).
    if (dimmed) {
      EXPECT_LT(QColor(shot.corner).lightness(), dark ? 0x22 : 0xFF);
      return;
    }
    EXPECT_EQ(QColor(shot.corner).name(), QString::fromLatin1(dark ? "#222221" : "#ffffff"))
        << name.toStdString();
  }
  std::unique_ptr<Preferences> prefs;
  Client c;
  std::unique_ptr<AuthService> auth;
};

TEST_P(Screenshots, EveryAccountScreen) {
  {
    LoginView login(*auth, *prefs);
    check(login, "signin-email");
    login.phoneLink()->click();
    login.phoneBox()->field()->setText(QStringLiteral("13800138000"));
    login.phoneBox()->field()->onTextChanged(QStringLiteral("13800138000"));
    check(login, "signin-phone");
    // The fixed number above serves the picture only; the code is requested for a number generated
    // by this run.
    const QString digits = uniqueMainlandDigits();
    login.phoneBox()->field()->setText(digits);
    login.phoneBox()->field()->onTextChanged(digits);
    login.primaryButton()->click();
    ASSERT_TRUE(waitFor([&] { return login.stage() == LoginView::Stage::phoneCode; }));
    check(login, "signin-sms-code");
  }
  {
    // A new view per block, so no stage or typed text carries over from the block before.
    LoginView login(*auth, *prefs);
    const QString email = uniqueEmail("shot");
    // Only the handler is called, without setText, and the sign-in still moves on with this
    // address.
    login.emailBox()->field()->onTextChanged(email);
    login.primaryButton()->click();
    ASSERT_TRUE(waitFor([&] { return login.stage() == LoginView::Stage::code; }));
    login.emailCodeField()->input()->setText(QStringLiteral("12"));
    check(login, "signin-code");
    auto *dialog = new ResetEmailSentDialog(email, [] {}, &login);
    dialog->show();
    check(login, "signin-reset-mail", true);
  }
  {
    LoginView login(*auth, *prefs);
    const QString email = uniqueEmail("shotpw");
    // The account must exist before the address is submitted: a known address leads to the
    // password stage, an unknown one to the code stage as in the block above.
    createAccount(email, QStringLiteral("secret-1"));
    login.emailBox()->field()->onTextChanged(email);
    login.primaryButton()->click();
    ASSERT_TRUE(waitFor([&] { return login.stage() == LoginView::Stage::password; }));
    check(login, "signin-password");
  }
  {
    ProfileSetupView profile(*auth, *prefs);
    check(profile, "profile-setup");
  }
  {
    SetNewPasswordView recovery(*auth);
    recovery.passwordBox()->field()->setText(QStringLiteral("abcdef"));
    recovery.passwordBox()->field()->onTextChanged(QStringLiteral("abcdef"));
    // Differs from the password in its last letter, so the picture shows two entries that don't
    // match.
    recovery.confirmBox()->field()->setText(QStringLiteral("abcdeg"));
    recovery.confirmBox()->field()->onTextChanged(QStringLiteral("abcdeg"));
    check(recovery, "set-new-password");
  }
}

// Runs the test once per appearance. The name function puts the value in the test name, as in
// "Appearances/Screenshots.EveryAccountScreen/dark", where GoogleTest would otherwise append an
// index.
INSTANTIATE_TEST_SUITE_P(Appearances, Screenshots, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
