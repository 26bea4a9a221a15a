// The settings window's shell: the sidebar's listing and search, Return, the API row, Escape, the
// toast, and the security overview's hand-over to the profile page.
#include "platform/LanguagePreferences.h"
#include "platform/ManualTimers.h"
#include "platform/Tr.h"
#include "settings/ApiAccessModel.h"
#include "settings/SettingsSections.h"
#include "settings/SettingsWindow.h"
#include "ui/SettingsLinkRow.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using SettingsSections::Section;

TEST(SettingsSections, ListingRuleAndReturn) {
  const struct {
    const char *query;
    bool apiListed;
    QList<Section> listed;
    std::optional<Section> first;
  } cases[] = {
      {" \u3000\t", true, SettingsSections::all(), Section::profile},
      {" \u3000\t", false,
       {Section::profile, Section::general, Section::appearance, Section::security, Section::about, Section::tags,
        Section::feedback},
       Section::profile},
      {"api", true, {Section::api}, Section::api},  // keyword "API", any case
      {"api", false, {}, std::nullopt},             // hidden while the load runs
      {"AI", true, {Section::api}, Section::api},   // title "AI 与接口"
      {"密码", true, {Section::security}, Section::security},
      {"版本", true, {Section::about}, Section::about},
      {"标签", true, {Section::tags}, Section::tags},  // title (and its keywords)
      {"语言", true, {Section::general}, Section::general},
      {"zzz", true, {}, std::nullopt},
  };
  for (const auto &c : cases) {
    const QString q = QString::fromUtf8(c.query);
    QList<Section> listed;
    for (Section s : SettingsSections::all()) {
      if (SettingsSections::isListed(s, q, c.apiListed)) listed.append(s);
    }
    EXPECT_EQ(listed, c.listed) << c.query;
    EXPECT_EQ(SettingsSections::firstListed(q, c.apiListed), c.first) << c.query;
  }
  for (Section s : SettingsSections::all()) EXPECT_EQ(SettingsSections::fromRaw(SettingsSections::rawValue(s)), s);
  EXPECT_FALSE(SettingsSections::fromRaw(QStringLiteral("账户")).has_value());
}

// The about page's home link is the mainland site in every language; privacy and terms are the
// mainland site's for Simplified Chinese and the international site's otherwise.
TEST(SettingsWindowShell, AboutLinksFollowTheLanguage) {
  QList<QUrl> opened;
  SettingsLinkRow::setUrlOpener([&opened](const QUrl &url) { opened << url; });
  SettingsWindow::Inputs in;
  in.demoMode = true;
  in.sites.webOrigin = QUrl(QStringLiteral("https://app.example"));
  in.sites.mainlandWebOrigin = QUrl(QStringLiteral("https://cn.example"));
  in.sites.internationalWebOrigin = QUrl(QStringLiteral("https://intl.example/"));
  in.section = Section::about;
  const std::pair<AppLanguage, QStringList> cases[] = {
      {AppLanguage::simplified, {"https://cn.example/", "https://cn.example/privacy", "https://cn.example/terms"}},
      {AppLanguage::traditional, {"https://cn.example/", "https://intl.example/privacy", "https://intl.example/terms"}},
      {AppLanguage::english, {"https://cn.example/", "https://intl.example/privacy", "https://intl.example/terms"}},
  };
  for (const auto &[language, urls] : cases) {
    LanguagePreferences::shared().setSelection(language);
    SettingsWindow window(in);
    opened.clear();
    QStringList labels;
    for (const QLabel *l : window.findChildren<QLabel *>()) labels << l->text();
    EXPECT_TRUE(labels.contains(qvtr("Velmora分镜"))) << int(language);  // the about header's name
    const QList<SettingsLinkRow *> rows = window.findChildren<SettingsLinkRow *>();
    ASSERT_EQ(rows.size(), 3);
    for (SettingsLinkRow *row : rows) row->open();
    QStringList texts;
    for (const QUrl &u : opened) texts << u.toString();
    EXPECT_EQ(texts, urls) << int(language);
  }
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  SettingsLinkRow::setUrlOpener({});
}

TEST(SettingsWindowShell, SearchReturnEscapeAndToast) {
  SettingsWindow::Inputs in;
  in.demoMode = true;
  int closes = 0;
  in.onClose = [&closes] { ++closes; };
  in.section = Section::api;
  SettingsWindow window(in);
  window.resize(900, 640);
  // Opened on the API section while its load has not ended: content shown, no row selected.
  EXPECT_EQ(window.section(), Section::api);
  EXPECT_FALSE(window.isListed(Section::api));
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isListed(Section::api); }, 5000));  // demo rows arrive
  EXPECT_EQ(window.sectionList()->currentItem()->text(), QStringLiteral("AI 与接口"));

  window.searchField()->setText(QStringLiteral("版本"));
  ASSERT_EQ(window.sectionList()->count(), 1);
  EXPECT_EQ(window.section(), Section::api);  // the content keeps the section the query hides
  QTest::keyClick(window.searchField(), Qt::Key_Return);
  EXPECT_EQ(window.section(), Section::about);
  window.searchField()->setText(QStringLiteral("没有这种设置"));
  EXPECT_EQ(window.sectionList()->count(), 0);
  EXPECT_TRUE(window.showsNoMatch());
  QTest::keyClick(window.searchField(), Qt::Key_Return);
  EXPECT_EQ(window.section(), Section::about);  // nothing listed: unchanged
  window.searchField()->clear();
  EXPECT_FALSE(window.showsNoMatch());

  {
    ManualTimers timers;
    window.showToast(QStringLiteral("一"));
    timers.advance(1000);
    window.showToast(QStringLiteral("二"));
    EXPECT_EQ(window.toastText(), QStringLiteral("二"));
    // Its text stands on an accent capsule, at the top centre of the panel.
    const QLabel *toast = window.findChild<QLabel *>(QStringLiteral("settingsToast"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->y(), 16);
    EXPECT_LE(qAbs(toast->geometry().center().x() - window.width() / 2), 1);
    const QImage panel = window.grab().toImage();
    const QPoint inside = toast->geometry().center() - QPoint(toast->width() / 2 - 8, 0);  // beside the text
    EXPECT_EQ(panel.pixelColor(inside * panel.devicePixelRatio()).rgb(), ThemeColors::color(ThemeColors::Role::accent).rgb());
    // The first message's timer clears whatever shows, so the second goes 1.2 s after it came.
    timers.advance(1199);
    EXPECT_EQ(window.toastText(), QStringLiteral("二"));
    timers.advance(1);
    EXPECT_EQ(window.toastText(), QString());
  }

  // The search symbol follows a change of appearance.
  const auto glass = [&window] { return window.findChild<QLabel *>(QStringLiteral("settingsGlass"))->pixmap().toImage(); };
  const QImage before = glass();
  const QString stored = SettingsWindow::storedAppearance();
  SettingsWindow::setStoredAppearance(Theme::instance().isDark() ? QStringLiteral("light") : QStringLiteral("dark"));
  EXPECT_NE(glass(), before);
  SettingsWindow::setStoredAppearance(stored);

  QTest::keyClick(window.sectionList(), Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  // The search field takes Escape for itself; it closes the window as well.
  QTest::keyClick(window.searchField(), Qt::Key_Escape);
  EXPECT_EQ(closes, 2);
}

}  // namespace
