/*
 * Checks the interface language from the stored choice to the finished text. LanguagePreferences
 * keeps the choice under one key of a Preferences file, resolves the system choice through a
 * replaceable provider, and installs translations for the whole application; qvtr() then looks
 * texts up by their Chinese source and fills in arguments. Further tests cover placeholders, dates
 * and key glyphs. The provider, the translations and shared() outlive a single test, so what one
 * test changes there can reach the next.
 */
#include "TestEnv.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct LanguageFixture : ::testing::Test {
  Preferences prefs{TestEnv::tempDir() + QStringLiteral("/preferences.json")};
  // The provider is static, so a list set by one test would still answer in the next; a fixed one
  // is put back.
  void TearDown() override {
    LanguagePreferences::setSystemLanguagesProvider([] { return QStringList{QStringLiteral("zh-CN")}; });
  }
};

}  // namespace

TEST_F(LanguageFixture, StoredValueMustMatchExactly) {
  struct Case {
    const char *stored;
    AppLanguage expected;
  };
  // The stored text must match in full, case included: zh-hans in small letters, ko after a space
  // and the unsupported de all read as the system choice.
  for (const Case &c : {Case{"en", AppLanguage::english}, Case{"zh-hans", AppLanguage::system},
                        Case{"de", AppLanguage::system}, Case{"", AppLanguage::system},
                        Case{" ko", AppLanguage::system}, Case{"zh-Hant", AppLanguage::traditional}}) {
    prefs.setValue(QStringLiteral("app.language"), QString::fromUtf8(c.stored));
    EXPECT_EQ(LanguagePreferences(prefs).selection(), c.expected) << c.stored;
  }
}

TEST_F(LanguageFixture, NothingWrittenUntilChosen) {
  LanguagePreferences language(prefs);
  EXPECT_EQ(language.selection(), AppLanguage::system);
  EXPECT_FALSE(prefs.contains(QStringLiteral("app.language")));
}

TEST_F(LanguageFixture, SameChoiceRewritesWithoutNotifying) {
  LanguagePreferences language(prefs);
  QSignalSpy changes(&language, &LanguagePreferences::selectionChanged);
  language.setSelection(AppLanguage::english);
  EXPECT_EQ(changes.count(), 1);
  // Made after the first choice, so it counts just the second: Preferences announces the value
  // again while selectionChanged stays at one.
  QSignalSpy writes(&prefs, &Preferences::changed);
  language.setSelection(AppLanguage::english);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("app.language")), QStringLiteral("en"));
}

TEST_F(LanguageFixture, SystemChoiceFollowsPreferredLanguages) {
  struct Case {
    QStringList preferred;
    const char *code;
  };
  // The first entry that matches a supported language wins: de-DE is passed over for ja-JP, and
  // the region TW leads to the traditional script. With no match, or with no entries, the answer
  // is en.
  const Case cases[] = {
      {{QStringLiteral("zh-TW"), QStringLiteral("en-US")}, "zh-Hant"},
      {{QStringLiteral("zh-Hant-HK")}, "zh-Hant"},
      {{QStringLiteral("zh-CN"), QStringLiteral("en")}, "zh-Hans"},
      {{QStringLiteral("de-DE"), QStringLiteral("ja-JP")}, "ja"},
      {{QStringLiteral("fr")}, "en"},
      {{}, "en"},
  };
  LanguagePreferences language(prefs);
  for (const Case &c : cases) {
    // One LanguagePreferences serves all the cases, so it has to ask the provider again at each
    // resolve. The list is copied into the lambda because the provider stays set after the loop
    // ends.
    LanguagePreferences::setSystemLanguagesProvider([p = c.preferred] { return p; });
    EXPECT_EQ(language.resolvedLanguageCode(), QString::fromLatin1(c.code)) << c.preferred.join(u',').toStdString();
  }
}

TEST_F(LanguageFixture, LookupFallsBackToSourceAndSwitchesWithoutRestart) {
  LanguagePreferences language(prefs);
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  EXPECT_EQ(qvtr("跟随系统"), QStringLiteral("System"));
  EXPECT_EQ(qvtr("没有译文的文字 %lld 个", 3), QStringLiteral("没有译文的文字 3 个"));
  // No applyTranslations() here: after the first one, a new selection alone changes what lookups
  // give.
  language.setSelection(AppLanguage::japanese);
  EXPECT_EQ(qvtr("跟随系统"), QStringLiteral("システムに合わせる"));
  language.setSelection(AppLanguage::simplified);
  EXPECT_EQ(qvtr("跟随系统"), QStringLiteral("跟随系统"));
}

// Looked-up texts are kept per thread: a key built at run time in a reused buffer, and a lookup
// made while a change of language is announced, still get the text of the key and language asked.
TEST_F(LanguageFixture, KeptLookupsFollowTheKeyAndEveryChangeOfLanguage) {
  LanguagePreferences language(prefs);
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  std::array<char, 64> key{};
  std::strcpy(key.data(), "跟随系统");
  EXPECT_EQ(qvtr(key.data()), QStringLiteral("System"));
  // Same address, other text: a lookup kept by pointer alone would answer System again.
  std::strcpy(key.data(), "刚刚");
  EXPECT_EQ(qvtr(key.data()), QStringLiteral("just now"));
  // The meaning is part of the key. This one has no translation, so the source text comes back and
  // not the kept English one.
  EXPECT_EQ(qvtr(QvMeaning{"other"}, "刚刚"), QStringLiteral("刚刚"));

  // At every announcement the kept text is what the translations installed then give.
  static constexpr const char *kSystem = "跟随系统";
  static constexpr const char *kToShoot = "待拍";
  EXPECT_EQ(qvtr(kSystem), QStringLiteral("System"));
  EXPECT_EQ(qvtr(kToShoot), QStringLiteral("To Shoot"));
  // As a filter on the application object it sees events bound for other objects too, and looks
  // both texts up while the language is changing.
  struct Retranslating : QObject {
    QString seen;
    int announced = 0, stale = 0;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() != QEvent::LanguageChange) return false;
      ++announced;
      seen = qvtr(kSystem);
      // The direct call goes past the kept texts, so it tells what the installed translations give
      // at this moment.
      if (seen != QCoreApplication::translate("qv", kSystem)) ++stale;
      // Held by the first translation file removed and installed.
      if (qvtr(kToShoot) != QCoreApplication::translate("qv", kToShoot)) ++stale;
      return false;
    }
  } widget;
  QCoreApplication::instance()->installEventFilter(&widget);
  language.setSelection(AppLanguage::japanese);
  language.applyTranslations();
  EXPECT_EQ(widget.seen, QStringLiteral("システムに合わせる"));
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  EXPECT_EQ(widget.seen, QStringLiteral("System"));
  // Guards the check below: without announcements stale would stay 0 and prove nothing.
  EXPECT_GT(widget.announced, 2);
  EXPECT_EQ(widget.stale, 0);
  QCoreApplication::instance()->removeEventFilter(&widget);
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_EQ(qvtr("跟随系统"), QStringLiteral("跟随系统"));
}

// Qt's own dialogs and buttons speak the interface language too.
TEST_F(LanguageFixture, QtsOwnTextsFollowTheChoice) {
  LanguagePreferences language(prefs);
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  const auto fileName = [] { return QCoreApplication::translate("QFileDialog", "File &name:"); };
  struct Case {
    AppLanguage choice;
    const char *cancel;
  };
  for (const Case &c : {Case{AppLanguage::simplified, "取消"}, Case{AppLanguage::japanese, "キャンセル"},
                        Case{AppLanguage::english, "Cancel"}}) {
    language.setSelection(c.choice);
    language.applyTranslations();
    EXPECT_EQ(cancel(), QString::fromUtf8(c.cancel));
    // Compares two truths: the English wording must remain for English and must be gone for the
    // other two, whose exact text is left open.
    EXPECT_EQ(fileName() == QStringLiteral("File &name:"), c.choice == AppLanguage::english) << fileName().toStdString();
  }
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
}

TEST(Tr, FillsPlaceholders) {
  struct Case {
    const char *text;
    QStringList args;
    const char *expected;
  };
  // Arguments arrive as text: %.1f reads 2.26 as a number and rounds it to 2.3. %2$@ takes the
  // second argument wherever it stands, %% uses none, and a placeholder without an argument
  // becomes nothing.
  const Case cases[] = {
      {"镜头 %@ 同步失败：%@", {QStringLiteral("12"), QStringLiteral("超时")}, "镜头 12 同步失败：超时"},
      {"%lld 个镜头", {QStringLiteral("5")}, "5 个镜头"},
      {"%2$@ before %1$@", {QStringLiteral("a"), QStringLiteral("b")}, "b before a"},
      {"%.1f 小时", {QStringLiteral("2.26")}, "2.3 小时"},
      {"100%% 完成", {}, "100% 完成"},
      {"缺少 %@", {}, "缺少 "},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qvtr_detail::fill(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.expected)) << c.text;
}

TEST(DateFormatting, StylesFollowTheLanguage) {
  // Noon UTC: the same calendar day in every zone from UTC-11 to UTC+11.
  const QDateTime date(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);
  struct Case {
    const char *code;
    DateStyle date;
    TimeStyle time;
    const char *expected;
  };
  const Case cases[] = {
      {"en", DateStyle::longForm, TimeStyle::omitted, "December 16, 2026"},
      {"en", DateStyle::numeric, TimeStyle::omitted, "12/16/2026"},
      {"en", DateStyle::abbreviated, TimeStyle::omitted, "Dec 16, 2026"},
      {"en", DateStyle::complete, TimeStyle::omitted, "Wednesday, December 16, 2026"},
      {"zh-Hans", DateStyle::longForm, TimeStyle::omitted, "2026年12月16日"},
      {"zh-Hant", DateStyle::complete, TimeStyle::omitted, "2026年12月16日 星期三"},
      {"ja", DateStyle::longForm, TimeStyle::omitted, "2026年12月16日"},
      {"ko", DateStyle::longForm, TimeStyle::omitted, "2026년 12월 16일"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(formattedInLanguage(date, c.date, c.time, QString::fromLatin1(c.code)), QString::fromUtf8(c.expected))
        << c.code;
  EXPECT_EQ(formattedInLanguage(date, DateStyle::omitted, TimeStyle::omitted, QStringLiteral("en")), QString());
  // A time is shown in the user's zone.
  const QString minutes = QStringLiteral(":%1").arg(date.toLocalTime().time().minute(), 2, 10, QLatin1Char('0'));
  // The hour depends on the zone, so just the minutes are checked: at UTC+5:30 noon UTC is 17:30
  // and the text must hold :30.
  const QString withTime = formattedInLanguage(date, DateStyle::abbreviated, TimeStyle::shortened, QStringLiteral("en"));
  EXPECT_TRUE(withTime.startsWith(QStringLiteral("Dec 16, 2026"))) << withTime.toStdString();
  EXPECT_TRUE(withTime.contains(minutes)) << withTime.toStdString();
}

TEST_F(LanguageFixture, AppLanguageDatesSwitchWithTheChoice) {
  const QDateTime date(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);
  // The process-wide object, not one built on the fixture's prefs: formattedInAppLanguage() and
  // appLocale() are given no language and follow this one.
  LanguagePreferences &shared = LanguagePreferences::shared();
  const AppLanguage before = shared.selection();
  shared.setSelection(AppLanguage::english);
  EXPECT_TRUE(formattedInAppLanguage(date, DateStyle::longForm, TimeStyle::omitted).contains(QStringLiteral("December")));
  shared.setSelection(AppLanguage::simplified);
  EXPECT_EQ(formattedInAppLanguage(date, DateStyle::longForm, TimeStyle::omitted), QStringLiteral("2026年12月16日"));
  EXPECT_EQ(appLocale().name(), QStringLiteral("zh_CN"));
  // A failed EXPECT, unlike a failed ASSERT, does not leave the test, so the earlier choice is put
  // back either way.
  shared.setSelection(before);
}

// Key combinations in texts read as this platform writes them, in the source text and through a
// lookup alike; glyphs that are no combination stay.
TEST(Tr, KeyCombinationsReadAsThisPlatformWritesThem) {
  struct Case {
    const char *text;
    const char *expected;
  };
  // The modifiers come out in a fixed order and the letter as a capital: ⇧⌘n gives Ctrl+Shift+N. ⌘
  // becomes Ctrl and ⌃ becomes Meta. A modifier needs a key right after it, so ⌘ before a space
  // and ⇧ at the end stay.
  const Case cases[] = {
      {"新建项目（⌘N）", "新建项目（Ctrl+N）"},
      {"之后可按 ⌘Z 撤销。", "之后可按 Ctrl+Z 撤销。"},
      {"加镜头 ⇧⌘n", "加镜头 Ctrl+Shift+N"},
      {"⌥⌘D 完成，⌃⌘S 侧边栏", "Ctrl+Alt+D 完成，Ctrl+Meta+S 侧边栏"},
      {"⌘/ 快捷键，⌘1 剧本，⌘↩ 发送", "Ctrl+/ 快捷键，Ctrl+1 剧本，Ctrl+Return 发送"},
      {"单独的 ⌘ 与结尾的⇧", "单独的 ⌘ 与结尾的⇧"},
      {"没有组合键", "没有组合键"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(qvtr_detail::nativeKeyTexts(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(qvtr(c.text), QString::fromUtf8(c.expected)) << c.text;
  }
}
