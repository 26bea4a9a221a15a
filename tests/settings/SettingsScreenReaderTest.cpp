// The settings window as a screen reader reads it over the accessibility bus: the page list
// switches pages as the keys move in it (and by Return and Space), its search field is heard alone,
// and the interface language is changed by keys alone.
#include "ScreenReader.h"

#include "platform/LanguagePreferences.h"
#include "settings/SettingsSections.h"
#include "settings/SettingsWindow.h"
#include "ui/SettingsPicker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace sr = ScreenReader;
using SettingsSections::Section;

namespace {

// Presses `key` until the focus is named `name` (at most `limit` times); what was heard last.
sr::Heard pressUntil(Qt::Key key, const QString &name, int limit = 12) {
  sr::Heard h;
  for (int i = 0; i < limit; ++i) {
    h = sr::press(key);
    if (h.focus.name == name) break;
  }
  return h;
}

TEST(SettingsScreenReader, ReturnAndSpaceSwitchThePageAndKeysAloneChangeTheLanguage) {
  ASSERT_TRUE(sr::attach());
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  SettingsWindow::Inputs in;
  in.demoMode = true;
  in.section = Section::about;
  SettingsWindow window(in);
  window.resize(900, 640);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.sectionList()->setFocus(Qt::TabFocusReason);
  sr::read();

  sr::Heard h = pressUntil(Qt::Key_Up, QStringLiteral("通用"));
  ASSERT_EQ(h.focus.name, QStringLiteral("通用")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.parentName, QStringLiteral("设置"));
  EXPECT_EQ(window.section(), Section::general);  // moving through the list shows each page, as a list does
  sr::press(Qt::Key_Return);
  EXPECT_EQ(window.section(), Section::general);
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.focus.name, QStringLiteral("外观")) << h.describe().toStdString();
  EXPECT_EQ(window.section(), Section::appearance);
  sr::press(Qt::Key_Space);
  EXPECT_EQ(window.section(), Section::appearance);
  sr::press(Qt::Key_Up);
  ASSERT_EQ(window.section(), Section::general);
  sr::press(Qt::Key_Return);
  ASSERT_EQ(window.section(), Section::general);

  // Typing in the search field is heard as typing: the list it filters says nothing meanwhile.
  QLineEdit *search = nullptr;
  for (QLineEdit *field : window.findChildren<QLineEdit *>())
    if (field->placeholderText() == QStringLiteral("搜索")) search = field;
  ASSERT_TRUE(search);
  search->setFocus(Qt::TabFocusReason);
  sr::read();
  // The shown page stays listed (and selected) as the list is filled again.
  h = sr::type(QStringLiteral("通"));
  EXPECT_EQ(search->text(), QStringLiteral("通"));
  EXPECT_EQ(window.sectionList()->count(), 1);
  for (const sr::Event &e : h.events)
    EXPECT_FALSE(e.role.startsWith(QLatin1String("list")) || e.kind == QLatin1String("announcement")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("搜索")) << h.describe().toStdString();
  search->clear();
  window.sectionList()->setFocus(Qt::TabFocusReason);
  sr::read();

  // Tab reaches the language control: a combo box that says its value.
  h = pressUntil(Qt::Key_Tab, QStringLiteral("界面语言"));
  ASSERT_EQ(h.focus.name, QStringLiteral("界面语言")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.role, QStringLiteral("combo box"));
  EXPECT_EQ(h.focus.text, QStringLiteral("简体中文")) << h.describe().toStdString();

  // Space opens the list on the current language; the arrows move through it, read one by one.
  h = sr::press(Qt::Key_Space);
  ASSERT_TRUE(window.languagePicker()->isOpen());
  EXPECT_EQ(h.focus.role, QStringLiteral("menu item")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("简体中文"));
  EXPECT_TRUE(h.focus.has("checked"));
  h = pressUntil(Qt::Key_Down, QStringLiteral("English"), 5);
  ASSERT_EQ(h.focus.name, QStringLiteral("English")) << h.describe().toStdString();
  EXPECT_FALSE(h.focus.has("checked"));

  // Return picks it; the window is built again in the new language and the keys stay on the control.
  const SettingsPicker *before = window.languagePicker();
  sr::press(Qt::Key_Return);
  EXPECT_EQ(LanguagePreferences::shared().selection(), AppLanguage::english);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window.languagePicker() != before && window.languagePicker() && window.languagePicker()->hasFocus(); }, 5000));
  h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("combo box")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.text, QStringLiteral("English"));
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
}

}  // namespace
