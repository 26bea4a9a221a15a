// Every text of the account screens and the entry has a translation in the four languages, and
// a change of language re-labels an open screen.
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

QSet<QString> sourceKeys(const QString &folder) {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression listed(QStringLiteral(R"re(\{[A-Za-z_]+, "((?:[^"\\]|\\.)*)"\})re"));
  static const QRegularExpression menu(QStringLiteral(R"re(add\([A-Za-z_]+, "((?:[^"\\]|\\.)*)")re"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/") + folder, {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (const auto *re : {&call, &listed, &menu}) {
      auto m = re->globalMatch(text);
      while (m.hasNext()) {
        QString key = m.next().captured(1);
        key.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (key.contains(QChar(0x4E00)) || key.contains(QRegularExpression(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"))))
          keys.insert(key);
      }
    }
  }
  return keys;
}

TEST(Translations, EveryTextHasAllFourLanguages) {
  for (const char *folder : {"auth", "app"}) {
    const QSet<QString> keys = sourceKeys(QString::fromLatin1(folder));
    ASSERT_GT(keys.size(), 15) << folder;
    for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
      // A folder may use the texts of the folders it builds on (app uses auth's).
      auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/%1_%2.ts").arg(QString::fromLatin1(folder), QString::fromLatin1(lang)));
      if (QLatin1String(folder) == QLatin1String("app"))
        entries.insert(TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/auth_%1.ts").arg(QString::fromLatin1(lang))));
      for (const QString &key : keys) {
        EXPECT_FALSE(entries.value(key).isEmpty()) << folder << " " << lang << ": " << key.toStdString();
        // Placeholders survive translation.
        for (const char *p : {"%@", "%lld"}) {
          EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
              << lang << ": " << key.toStdString();
        }
      }
    }
  }
}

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
  QCoreApplication::processEvents();
  EXPECT_EQ(view.subtitleText(), QStringLiteral("Sign in to get started"));
  EXPECT_FALSE(view.phoneHintText().isEmpty());
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.subtitleText(), QStringLiteral("登录即可开始使用"));
  EXPECT_TRUE(view.phoneHintText().isEmpty());
  language.setSelection(AppLanguage::system);
  language.applyTranslations();
}

}  // namespace
