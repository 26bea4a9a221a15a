// The whole window as a screen reader user meets it, read over the accessibility bus after each
// key: signing in, typing shots into the table and reading them back, the reference-image cell
// and the quick review, the board, and the settings (a page switched and the language changed).
#include "AppTestSupport.h"
#include "AuthTestSupport.h"
#include "ScreenReader.h"

#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "library/ProjectSheet.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "settings/SettingsWindow.h"
#include "table/ShotTableView.h"
#include "ui/SheetPresenter.h"
#include "ui/SettingsPicker.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceRefresh.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace authtest;
using Screen = AuthGate::Screen;
namespace sr = ScreenReader;

namespace {

QWidget *focus() { return QApplication::focusWidget(); }

// A shortcut the window's menus answer (they see the key before any widget).
sr::Heard shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(focus() ? focus() : QApplication::activeWindow(), key, modifiers);
  return sr::read();
}

// Presses `key` until the focus is read with `name` (at most `limit` times).
sr::Heard pressUntil(Qt::Key key, const std::function<bool(const sr::Heard &)> &reached, int limit = 40) {
  sr::Heard h;
  for (int i = 0; i < limit; ++i) {
    h = sr::press(key);
    if (reached(h)) break;
  }
  return h;
}

TEST(AppScreenReaderJourney, SignInTableQuickReviewBoardAndSettingsByKeysAndEars) {
  ASSERT_TRUE(sr::attach());
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  const QString email = uniqueEmail("ears");
  ASSERT_FALSE(createAccount(email, QStringLiteral("ears-42")).isEmpty());
  SignInWindow w;
  ASSERT_NO_FATAL_FAILURE(w.open());
  ASSERT_TRUE(waitFor([&] { return w.login->emailBox()->isAncestorOf(focus()); }));

  // Sign in: the field says what it wants, Return goes on.
  sr::Heard h = sr::read();
  EXPECT_TRUE(h.focus.has("editable")) << h.describe().toStdString();
  EXPECT_FALSE(h.focus.name.isEmpty()) << h.describe().toStdString();
  sr::type(email);
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return w.login->passwordBox()->isAncestorOf(focus()); }));
  h = sr::type(QStringLiteral("ears-42"));
  EXPECT_TRUE(h.focus.has("editable")) << h.describe().toStdString();
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return w.gate->screen() == Screen::workspace && w.app->rootView(); }));
  RootView *root = w.app->rootView();
  ASSERT_TRUE(waitFor([&] { return !root->refresh().isFullRefreshRunning(); }, 20000));
  w.window->activateWindow();
  ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w.window && focus(); }));

  // A project and two shots typed into the table.
  shortcut(Qt::Key_N, Qt::ControlModifier);
  ProjectSheet *sheet = nullptr;
  ASSERT_TRUE(waitFor([&] {
    sheet = root->findChild<ProjectSheet *>();
    return sheet && sheet->isVisible() && sheet->isAncestorOf(focus());
  }));
  sr::type(QStringLiteral("Ears"));
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty() && root->state().liveSelectedProject(); }));
  Project *project = root->state().liveSelectedProject();
  shortcut(Qt::Key_2, Qt::ControlModifier);
  ShotTableView *table = nullptr;
  ASSERT_TRUE(waitFor([&] {
    for (ShotTableView *t : root->findChildren<ShotTableView *>())
      if (t->isVisible()) table = t;
    return table != nullptr;
  }));
  shortcut(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(waitFor([&] { return table->isEditing(); }));
  h = sr::type(QStringLiteral("dawn"));
  EXPECT_EQ(h.focus.text, QStringLiteral("dawn")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("画面内容")) << "the new shot's field is named after its column";
  sr::press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return table->isEditing() && project->orderedShots().size() == 2; }));
  sr::type(QStringLiteral("dusk"));

  // Escape: the cell is read with its heading and place; Up reads the row above.
  h = sr::press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !table->isEditing() && focus() == table; }));
  h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("cell")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.header, QStringLiteral("画面内容"));
  EXPECT_EQ(h.focus.name, QStringLiteral("dusk"));
  EXPECT_EQ(h.focus.row, 1);
  EXPECT_EQ(h.focus.rows, 2);
  h = sr::press(Qt::Key_Up);
  EXPECT_EQ(h.focus.name, QStringLiteral("dawn")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.row, 0);

  // Left reaches the reference images; Space opens the quick review, a named dialog that says
  // which shot it shows; Right steps to the next shot, heard; Escape gives the keys back to a cell.
  h = sr::press(Qt::Key_Left);
  EXPECT_EQ(h.focus.header, QStringLiteral("参考图")) << h.describe().toStdString();
  h = sr::press(Qt::Key_Space);
  QStringList said = h.announcements();
  ASSERT_TRUE(waitFor([&] {
    if (h.focus.role == QStringLiteral("dialog") && !said.isEmpty()) return true;
    h = sr::read();
    said << h.announcements();
    return false;
  })) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("快速预览"));
  EXPECT_TRUE(said.constLast().startsWith(QStringLiteral("第 1 / 2 镜"))) << said.join(u'|').toStdString();
  h = sr::press(Qt::Key_Right);
  ASSERT_FALSE(h.announcements().isEmpty()) << h.describe().toStdString();
  EXPECT_TRUE(h.announcements().constLast().startsWith(QStringLiteral("第 2 / 2 镜"))) << h.describe().toStdString();
  sr::press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return focus() == table; }));
  h = sr::read();
  EXPECT_EQ(h.focus.role, QStringLiteral("cell")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.row, 1);

  // The board: Tab reaches a card, read with its number, content and status; arrows move on.
  shortcut(Qt::Key_3, Qt::ControlModifier);
  h = pressUntil(Qt::Key_Tab, [](const sr::Heard &x) { return x.focus.role == QStringLiteral("list item"); });
  ASSERT_EQ(h.focus.role, QStringLiteral("list item")) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.name.contains(QStringLiteral("dawn")) || h.focus.name.contains(QStringLiteral("dusk"))) << h.describe().toStdString();
  const QString first = h.focus.name;
  h = sr::press(first.contains(QStringLiteral("dawn")) ? Qt::Key_Right : Qt::Key_Left);
  EXPECT_NE(h.focus.name, first) << h.describe().toStdString();
  EXPECT_EQ(h.focus.role, QStringLiteral("list item"));

  // Settings: a page chosen by keys, then the language changed by keys alone.
  shortcut(Qt::Key_Comma, Qt::ControlModifier);
  SettingsWindow *settings = nullptr;
  ASSERT_TRUE(waitFor([&] {
    settings = root->findChild<SettingsWindow *>();
    return settings && settings->isVisible() && settings->isAncestorOf(focus());
  }));
  settings->sectionList()->setFocus(Qt::TabFocusReason);
  const auto general = [](const sr::Heard &x) { return x.focus.name == QStringLiteral("通用"); };
  h = pressUntil(Qt::Key_Down, general, 12);
  if (!general(h)) h = pressUntil(Qt::Key_Up, general, 12);
  ASSERT_EQ(h.focus.name, QStringLiteral("通用")) << h.describe().toStdString();
  sr::press(Qt::Key_Return);
  h = pressUntil(Qt::Key_Tab, [](const sr::Heard &x) { return x.focus.name == QStringLiteral("界面语言"); });
  ASSERT_EQ(h.focus.role, QStringLiteral("combo box")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.text, QStringLiteral("简体中文"));
  sr::press(Qt::Key_Space);
  h = pressUntil(Qt::Key_Down, [](const sr::Heard &x) { return x.focus.name == QStringLiteral("English"); }, 5);
  ASSERT_EQ(h.focus.name, QStringLiteral("English")) << h.describe().toStdString();
  sr::press(Qt::Key_Return);
  EXPECT_EQ(LanguagePreferences::shared().selection(), AppLanguage::english);
  ASSERT_TRUE(waitFor([&] {
    h = sr::read();
    return h.focus.role == QStringLiteral("combo box") && h.focus.text == QStringLiteral("English");
  })) << h.describe().toStdString();
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
}

}  // namespace
