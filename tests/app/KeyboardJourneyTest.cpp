// A person who does not use a pointer: signs in, creates a project, enters three shots, edits
// them again, changes a status and opens and closes the settings, with keys alone on the real
// window against the backend stand-in. After each step the focus is where a person expects it,
// on a shown widget.
#include "Await.h"
#include "AuthTestSupport.h"

#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "library/ProjectSheet.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "table/ShotTableView.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/WorkspaceRefresh.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace authtest;
using Screen = AuthGate::Screen;

namespace {

QWidget *focus() { return QApplication::focusWidget(); }

// The focus widget, shown, is `w` or inside it.
bool focusIn(const QWidget *w) {
  QWidget *f = focus();
  return w && f && f->isVisible() && (f == w || w->isAncestorOf(f));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClick(focus(), key, modifiers);
}

void type(const QString &text) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClicks(focus(), text);
}

ShotTableView *tableOf(QWidget *root) {
  for (ShotTableView *t : root->findChildren<ShotTableView *>())
    if (t->isVisible()) return t;
  return nullptr;
}

TEST(KeyboardJourney, SignInCreateEnterEditAndChangeAStatusWithKeysAlone) {
  const QString email = uniqueEmail("keys");
  ASSERT_FALSE(createAccount(email, QStringLiteral("keys-42")).isEmpty());
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp app(*c.client, *prefs, QuorvaneApp::Options{});
  QMainWindow *window = app.window();
  window->resize(1280, 800);
  window->show();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  AuthGate *gate = app.gate();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::signIn; }));

  // Sign in: the e-mail field has the keys, Return goes on to the password, Return signs in.
  auto *login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(waitFor([&] { return focusIn(login->emailBox()); })) << (focus() ? focus()->metaObject()->className() : "none");
  type(email);
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return login->stage() == LoginView::Stage::password; }));
  ASSERT_TRUE(waitFor([&] { return focusIn(login->passwordBox()); }));
  type(QStringLiteral("keys-42"));
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace && app.rootView(); }));
  RootView *root = app.rootView();
  ASSERT_TRUE(waitFor([&] { return !root->refresh().isFullRefreshRunning(); }, 20000));
  // The workspace frame re-creates the native window; the offscreen platform has no window
  // manager to hand the activation back.
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(waitFor([&] { return focus() && focus() != window && root->isAncestorOf(focus()); }))
      << (focus() ? focus()->metaObject()->className() : "none");

  // Ctrl+N: the new-project sheet takes the keys at its name; Return creates the project.
  QWidget *beforeSheet = focus();
  press(Qt::Key_N, Qt::ControlModifier);
  ProjectSheet *sheet = nullptr;
  ASSERT_TRUE(waitFor([&] {
    sheet = root->findChild<ProjectSheet *>();
    return sheet && sheet->isVisible() && focusIn(sheet->nameField());
  }));
  type(QStringLiteral("Keys"));
  for (int i = 0; i < 12; ++i) {  // Tab goes round the sheet's own controls
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(sheet)) << i;
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty(); }));
  EXPECT_EQ(focus(), beforeSheet);  // closed: the keys are back where they were
  press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] {
    sheet = root->findChild<ProjectSheet *>();
    return sheet && sheet->isVisible() && focusIn(sheet->nameField());
  }));
  type(QStringLiteral("Keys"));
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty() && root->state().liveSelectedProject(); }));
  Project *project = root->state().liveSelectedProject();
  EXPECT_EQ(project->name(), QStringLiteral("Keys"));

  // Three shots: Shift+Ctrl+N opens the first one's content, Return adds the next.
  press(Qt::Key_2, Qt::ControlModifier);
  ShotTableView *table = nullptr;
  ASSERT_TRUE(waitFor([&] { return (table = tableOf(root)) != nullptr; }));
  press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(waitFor([&] { return table->isEditing() && focusIn(table->editorWidget()); }));
  for (const char *text : {"one", "two", "three"}) {
    if (QByteArray(text) != "one") {
      press(Qt::Key_Return);
      ASSERT_TRUE(waitFor([&] { return table->isEditing() && table->inputs().shots.size() == (QByteArray(text) == "two" ? 2 : 3) && focusIn(table->editorWidget()); })) << text;
    }
    type(QString::fromLatin1(text));
  }
  ASSERT_EQ(project->orderedShots().size(), 3);

  // Escape leaves the editor with the keys on the table; Up and F2 edit the shot above.
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !table->isEditing(); }));
  EXPECT_EQ(focus(), table);
  press(Qt::Key_Up);
  press(Qt::Key_F2);
  ASSERT_TRUE(waitFor([&] { return table->isEditing() && focusIn(table->editorWidget()); }));
  EXPECT_EQ(table->editingCell()->first, project->orderedShots()[1]->remoteID());
  press(Qt::Key_End, Qt::ControlModifier);
  type(QStringLiteral(" more"));
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !table->isEditing() && focus() == table; }));
  EXPECT_EQ(project->orderedShots()[1]->content(), QStringLiteral("two more"));

  // The status cell: arrows reach it, Return opens its menu, Down and Return pick.
  const QStringList order = table->keyboardColumnOrder();
  ASSERT_TRUE(order.contains(QStringLiteral("col.status")));
  const qsizetype from = order.indexOf(table->keyboardColumn());
  const qsizetype to = order.indexOf(QStringLiteral("col.status"));
  for (qsizetype i = from; i != to; i += to > from ? 1 : -1) press(to > from ? Qt::Key_Right : Qt::Key_Left);
  EXPECT_EQ(table->keyboardColumn(), QStringLiteral("col.status"));
  press(Qt::Key_Return);
  ASSERT_TRUE(table->cellPanel() && table->cellPanel()->isOpen());
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return project->orderedShots()[1]->status() == ShotStatus::shot; }));
  EXPECT_EQ(focus(), table);

  // Ctrl+, opens the settings, which keep Tab inside; Escape closes them and the keys return.
  press(Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] { return root->state().flag(RootState::Flag::showSettings) && focus() != table && focus() && focus()->isVisible(); }));
  QWidget *settings = focus()->window() == window ? focus() : nullptr;
  ASSERT_NE(settings, nullptr);
  while (settings->parentWidget() && settings->parentWidget() != root) settings = settings->parentWidget();
  for (int i = 0; i < 8; ++i) {
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(settings)) << i;
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !root->state().flag(RootState::Flag::showSettings); }));
  EXPECT_TRUE(waitFor([&] { return focus() == table; }));
}

}  // namespace
