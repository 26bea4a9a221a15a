// Signing in as a screen reader user does, read over the accessibility bus: every step's button
// is in the Tab order and named, Return presses it, and the show-password button is reached.
#include "AuthTestSupport.h"
#include "ScreenReader.h"

#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "platform/Preferences.h"
#include "ui/TextField.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace authtest;
namespace sr = ScreenReader;

namespace {

TEST(SignInScreenReader, TabReachesEachStepsButtonsAndReturnPressesThem) {
  ASSERT_TRUE(sr::attach());
  const QString email = uniqueEmail("reader");
  ASSERT_FALSE(createAccount(email, QStringLiteral("reader-42")).isEmpty());
  auto prefs = makePreferences();
  Client c = makeClient();
  AuthService auth(*c.client, *prefs);
  ASSERT_TRUE(waitFor([&] { return !auth.isLoading(); }));
  LoginView view(auth, *prefs);
  view.resize(880, 600);
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.emailBox()->field()->setFocus(Qt::TabFocusReason);
  sr::read();

  sr::type(email);
  sr::Heard h = sr::press(Qt::Key_Tab);
  EXPECT_EQ(h.focus.role, QStringLiteral("push button")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("继续"));
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return view.stage() == LoginView::Stage::password; }));

  // The password step: its field, the show-password button and the button that signs in.
  ASSERT_TRUE(waitFor([&] { return view.passwordBox()->field()->hasFocus(); }));
  h = sr::type(QStringLiteral("reader-42"));
  // The password is a password text, and what is heard of its typing is the mask only.
  EXPECT_EQ(h.focus.role, QStringLiteral("password text")) << h.describe().toStdString();
  EXPECT_GE(h.count(QStringLiteral("text-changed:insert")), 1) << h.describe().toStdString();
  for (const sr::Event &e : h.events)
    for (const QChar c : QStringLiteral("reader-42"))
      EXPECT_FALSE(e.kind.startsWith(QLatin1String("text-")) && e.text.contains(c)) << h.describe().toStdString();
  h = sr::press(Qt::Key_Backspace);
  EXPECT_EQ(h.count(QStringLiteral("text-changed:delete")), 1) << h.describe().toStdString();
  for (const sr::Event &e : h.events)
    EXPECT_FALSE(e.kind.startsWith(QLatin1String("text-")) && e.text.contains(QLatin1Char('2'))) << h.describe().toStdString();
  sr::type(QStringLiteral("2"));
  QStringList reached;
  for (int i = 0; i < 8 && !h.focus.name.contains(QStringLiteral("登录")); ++i) {
    h = sr::press(Qt::Key_Tab);
    reached << QStringLiteral("[%1] %2").arg(h.focus.role, h.focus.name);
    EXPECT_FALSE(h.focus.name.isEmpty()) << h.describe().toStdString();
  }
  EXPECT_TRUE(reached.contains(QStringLiteral("[check box] 显示密码"))) << reached.join(QLatin1String(" / ")).toStdString();
  ASSERT_EQ(h.focus.role, QStringLiteral("push button")) << reached.join(QLatin1String(" / ")).toStdString();
  EXPECT_EQ(QApplication::focusWidget()->parentWidget(), view.primaryButton());
  sr::press(Qt::Key_Return);
  EXPECT_TRUE(waitFor([&] { return auth.session().has_value(); }));
}

}  // namespace
