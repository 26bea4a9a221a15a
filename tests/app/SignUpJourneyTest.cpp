// A new user signs up with the mailed code, completes the profile, reaches the main window, signs
// out from the account menu and signs back in with the password: the whole application against
// the backend stand-in.
#include "AuthTestSupport.h"

#include "app/QuorvaneApp.h"
#include "model/StoreError.h"
#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/AuthGate.h"
#include "auth/LoginView.h"
#include "auth/OtpBoxField.h"
#include "auth/ProfileSetupView.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"
#include "ui/GhostButton.h"
#include "ui/TextField.h"
#include "ui/KitLabel.h"
#include "workspace/AccountMenu.h"
#include "workspace/AccountWidgets.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Sidebar.h"

#include <QLineEdit>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace authtest;
using Screen = AuthGate::Screen;

namespace {

void type(AuthInputBox *box, const QString &text) {
  box->field()->setText(text);
  box->field()->onTextChanged(text);
}

TEST(SignUpJourney, CodeSignUpWorkspaceSignOutAndPasswordSignIn) {
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp app(*c.client, *prefs, {});
  QString storeFailure;
  app.onStoreFailure = [&storeFailure](const StoreError &e) { storeFailure = e.message(); };
  app.window()->show();
  AuthGate *gate = app.gate();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::signIn; }));

  // E-mail stage: a new address gets a code.
  auto *login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
  const QString email = uniqueEmail("journey");
  type(login->emailBox(), email);
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return login->stage() == LoginView::Stage::code; }));
  const QString code = latestOutboxToken(email);
  ASSERT_EQ(code.size(), 6);
  login->emailCodeField()->input()->setText(code);

  // Profile setup follows, then the workspace with the user's own store.
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::profileSetup; }));
  auto *profile = qobject_cast<ProfileSetupView *>(gate->currentView());
  ASSERT_NE(profile, nullptr);
  type(profile->nicknameBox(), QStringLiteral("新导演"));
  type(profile->passwordBox(), QStringLiteral("journey-1"));
  type(profile->confirmBox(), QStringLiteral("journey-1"));
  ASSERT_TRUE(profile->canSubmit());
  profile->submitButton()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace; }));
  EXPECT_EQ(prefs->boolValue(QStringLiteral("mac.pendingProfileSetup")), std::optional<bool>(false));
  RootView *workspace = app.rootView();
  ASSERT_NE(workspace, nullptr);
  AccountButton *account = workspace->sidebar()->accountButton();
  ASSERT_TRUE(waitFor([&] { return account->accessibleName() == QStringLiteral("新导演"); }));
  ASSERT_NE(app.stores().store(), nullptr);
  const QUuid user = *gate->auth().userID();
  EXPECT_EQ(app.stores().user(), user);
  EXPECT_TRUE(storeFailure.isEmpty());

  // Sign out from the account menu: back to the sign-in view, the store closed.
  account->click();
  ASSERT_NE(workspace->accountMenu(), nullptr);
  EXPECT_EQ(workspace->accountMenu()->emailLabel()->fullText(), email);
  workspace->accountMenu()->signOutRow()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::signIn; }));
  EXPECT_EQ(app.stores().store(), nullptr);

  // Sign back in with the password chosen in the profile setup.
  login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
  type(login->emailBox(), email);
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return login->stage() == LoginView::Stage::password; }));
  type(login->passwordBox(), QStringLiteral("journey-1"));
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace; }));
  EXPECT_EQ(*gate->auth().userID(), user);
  ASSERT_NE(app.stores().store(), nullptr);
  EXPECT_TRUE(app.stores().store()->filePath().contains(user.toString(QUuid::WithoutBraces).toLower()));
  ASSERT_TRUE(waitFor([&] { return !gate->auth().justAuthenticated(); }));
}

}  // namespace
