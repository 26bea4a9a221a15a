// A change of language re-labels an open account screen.
#include "AuthTestSupport.h"

#include "TestEnv.h"
#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

// Each language is applied to the same open view, so a label that is set only at construction
// fails here.
TEST(Translations, AnOpenSignInViewFollowsTheLanguage) {
  auto prefs = makePreferences();
  Client c = makeClient();
  AuthService auth(*c.client, *prefs);
  ASSERT_TRUE(waitFor([&] { return !auth.isLoading(); }));
  LoginView view(auth, *prefs);
  view.show();
  view.phoneLink()->click();
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  // Runs pending events before the labels are read, in case the new language reaches the view
  // through the event queue.
  QCoreApplication::processEvents();
  EXPECT_EQ(view.subtitleText(), QStringLiteral("Sign in to get started"));
  EXPECT_FALSE(view.phoneHintText().isEmpty());
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.subtitleText(), QStringLiteral("登录即可开始使用"));
  // The hint is filled in English and empty in Chinese, so both directions of the switch are seen.
  EXPECT_TRUE(view.phoneHintText().isEmpty());
  // The preferences object is shared by the process; without this step later tests would start in
  // Chinese.
  language.setSelection(AppLanguage::system);
  language.applyTranslations();
}

}  // namespace
