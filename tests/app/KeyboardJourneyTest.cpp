// A person who does not use a pointer: signs in, creates a project, enters three shots, edits
// them again, changes a status and opens and closes the settings; then, in a second journey, works
// the batch bar, the sync details, the add-collaborator sheet and a new shoot day's call sheet.
// Keys alone on the real window against the backend stand-in; after each step the focus is where a
// person expects it, on a shown widget.
#include "AccessibilityAudit.h"
#include "Await.h"
#include "AppTestSupport.h"
#include "AuthTestSupport.h"

#include "app/AppCommands.h"
#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "import/StoryboardImportSheet.h"
#include "library/ProjectSheet.h"
#include "settings/SettingsWindow.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "shootday/CallSheetPage.h"
#include "shots/ShotArea.h"
#include "shots/ShotBatchBar.h"
#include "table/ShotTableView.h"
#include "team/AddMemberSheet.h"
#include "team/MembersPanel.h"
#include "ui/SettingsPicker.h"
#include "ui/ContextMenuPanel.h"
#include "ui/MenuEntry.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/SheetHost.h"
#include "ui/StatusChipButton.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/SyncStatusView.h"
#include "workspace/WorkspaceRefresh.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace apptest;
using namespace authtest;
using Screen = AuthGate::Screen;

namespace {

// Null when no widget of the application has the keys, so callers test the result before using it.
QWidget *focus() { return QApplication::focusWidget(); }

// The focus widget, shown, is `w` or inside it.
bool focusIn(const QWidget *w) {
  // Accepts a null `w` and a lost focus, both as false, so a wait can poll it before an editor or
  // sheet exists.
  QWidget *f = focus();
  return w && f && f->isVisible() && (f == w || w->isAncestorOf(f));
}

// The key goes to whichever widget has the focus at this moment, so a run of presses follows the
// focus as it moves. A failed assertion here returns from press() alone; the caller goes on unless
// it checks for a fatal failure itself.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClick(focus(), key, modifiers);
}

// The focus is looked up once, so the whole text goes to the widget that had the keys at the
// start. Callers wait for the right field first, or the text would land elsewhere.
void type(const QString &text) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClicks(focus(), text);
}

// Hidden tables are passed over, as keys could not reach them; null until one is visible, which
// lets callers poll for it.
ShotTableView *tableOf(QWidget *root) {
  for (ShotTableView *t : root->findChildren<ShotTableView *>())
    if (t->isVisible()) return t;
  return nullptr;
}

// One continuous journey: each part starts from the focus the part before left behind, so the
// order of the blocks matters. The project made here supplies the shots that are edited and the
// table whose focus is checked to the end.
TEST(KeyboardJourney, SignInCreateEnterEditAndChangeAStatusWithKeysAlone) {
  const QString email = uniqueEmail("keys");
  ASSERT_FALSE(createAccount(email, QStringLiteral("keys-42")).isEmpty());
  SignInWindow w;
  ASSERT_NO_FATAL_FAILURE(w.open());

  // Sign in: the e-mail field has the keys, Return goes on to the password, Return signs in.
  ASSERT_TRUE(waitFor([&] { return focusIn(w.login->emailBox()); })) << (focus() ? focus()->metaObject()->className() : "none");
  type(email);
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return w.login->stage() == LoginView::Stage::password; }));
  ASSERT_TRUE(waitFor([&] { return focusIn(w.login->passwordBox()); }));
  type(QStringLiteral("keys-42"));
  press(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return w.gate->screen() == Screen::workspace && w.app->rootView(); }));
  RootView *root = w.app->rootView();
  // Keys wait until the first full refresh is over, so the steps below do not run while it is
  // still at work on the workspace.
  ASSERT_TRUE(waitFor([&] { return !root->refresh().isFullRefreshRunning(); }, 20000));
  // The workspace frame re-creates the native window; the offscreen platform has no window
  // manager to hand the activation back.
  QApplication::setActiveWindow(w.window);
  // The bare window having the focus does not count: it must be on a widget inside the root view,
  // or the shortcuts that follow would start from nowhere useful.
  EXPECT_TRUE(waitFor([&] { return focus() && focus() != w.window && root->isAncestorOf(focus()); }))
      << (focus() ? focus()->metaObject()->className() : "none");

  // Ctrl+N: the new-project sheet takes the keys at its name; Return creates the project.
  QWidget *beforeSheet = focus();
  // The focus was noted just before this key, so that closing the sheet can be checked against the
  // very widget that had it.
  press(Qt::Key_N, Qt::ControlModifier);
  ProjectSheet *sheet = nullptr;
  // The sheet appears after the key, so each poll searches again and leaves the found pointer in
  // `sheet` for the Tab round below.
  ASSERT_TRUE(waitFor([&] {
    sheet = root->findChild<ProjectSheet *>();
    return sheet && sheet->isVisible() && focusIn(sheet->nameField());
  }));
  type(QStringLiteral("Keys"));
  // The focus is checked after each Tab, not just at the end: a stop outside the sheet would
  // otherwise go unnoticed if a later Tab came back in.
  for (int i = 0; i < 12; ++i) {  // Tab goes round the sheet's own controls
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(sheet)) << i;
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty(); }));
  EXPECT_EQ(focus(), beforeSheet);  // closed: the keys are back where they were
  press(Qt::Key_N, Qt::ControlModifier);
  // Searched for anew, because the pointer from the first opening belongs to a sheet that has been
  // closed.
  ASSERT_TRUE(waitFor([&] {
    sheet = root->findChild<ProjectSheet *>();
    return sheet && sheet->isVisible() && focusIn(sheet->nameField());
  }));
  type(QStringLiteral("Keys"));
  press(Qt::Key_Return);
  // Both halves are needed: the sheet gone shows that Return was accepted, and a live selection
  // gives the project the rest of the test works on.
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty() && root->state().liveSelectedProject(); }));
  Project *project = root->state().liveSelectedProject();
  EXPECT_EQ(project->name(), QStringLiteral("Keys"));

  // Three shots: Shift+Ctrl+N opens the first one's content, Return adds the next.
  press(Qt::Key_2, Qt::ControlModifier);
  ShotTableView *table = nullptr;
  // The page may still be changing after Ctrl+2, so the table is taken once it is visible.
  ASSERT_TRUE(waitFor([&] { return (table = tableOf(root)) != nullptr; }));
  press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(waitFor([&] { return table->isEditing() && focusIn(table->editorWidget()); }));
  // "one" goes into the editor Shift+Ctrl+N has opened. The others press Return first and wait
  // until the table holds 2 shots for "two" and 3 for "three", with the new editor focused; typing
  // earlier could add to the previous shot's text.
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
  // The editor closes before Up is pressed, so the arrow moves the table's row and not a text
  // cursor. From the third shot, Up lands on index 1, "two".
  ASSERT_TRUE(waitFor([&] { return !table->isEditing(); }));
  EXPECT_EQ(focus(), table);
  press(Qt::Key_Up);
  press(Qt::Key_F2);
  ASSERT_TRUE(waitFor([&] { return table->isEditing() && focusIn(table->editorWidget()); }));
  // The editing cell's first part is the shot's ID, which shows that Up and F2 together opened the
  // second shot and not its neighbour.
  EXPECT_EQ(table->editingCell()->first, project->orderedShots()[1]->remoteID());
  // Ctrl+End puts the cursor after the existing text and drops any selection, so " more" is added
  // to "two" instead of replacing it.
  press(Qt::Key_End, Qt::ControlModifier);
  type(QStringLiteral(" more"));
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !table->isEditing() && focus() == table; }));
  EXPECT_EQ(project->orderedShots()[1]->content(), QStringLiteral("two more"));

  // The status cell: arrows reach it, Return opens its menu, Down and Return pick.
  const QStringList order = table->keyboardColumnOrder();
  // Without this check a missing column would give index -1 and the walk below would head for a
  // place that does not exist.
  ASSERT_TRUE(order.contains(QStringLiteral("col.status")));
  const qsizetype from = order.indexOf(table->keyboardColumn());
  const qsizetype to = order.indexOf(QStringLiteral("col.status"));
  // Steps one column per key in whichever direction the status lies: from index 1 to 4 it presses
  // Right three times, from 4 to 1 Left three times, and none if already there. The column order
  // comes from the table, so the test does not depend on a fixed layout.
  for (qsizetype i = from; i != to; i += to > from ? 1 : -1) press(to > from ? Qt::Key_Right : Qt::Key_Left);
  EXPECT_EQ(table->keyboardColumn(), QStringLiteral("col.status"));
  press(Qt::Key_Return);
  // Checked without a wait: the panel has to be open by the time the Return key has been handled,
  // as the next Down is meant for it.
  ASSERT_TRUE(table->cellPanel() && table->cellPanel()->isOpen());
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  // One Down from the new shot's current status is expected to reach `shot`; the change is read
  // from the project's model, not from what the cell displays.
  ASSERT_TRUE(waitFor([&] { return project->orderedShots()[1]->status() == ShotStatus::shot; }));
  EXPECT_EQ(focus(), table);

  // Ctrl+, opens the settings, which keep Tab inside; Escape closes them and the keys return.
  press(Qt::Key_Comma, Qt::ControlModifier);
  // The flag alone is not enough: the focus must also have left the table for a visible widget,
  // since that widget is the way to find the settings' container.
  ASSERT_TRUE(waitFor([&] { return root->state().flag(RootState::Flag::showSettings) && focus() != table && focus() && focus()->isVisible(); }));
  // Settings opened in a window of their own would leave this null and end the test at the next
  // assertion; they are expected inside the main window.
  QWidget *settings = focus()->window() == w.window ? focus() : nullptr;
  // The loop after this climbs from the focused control to the child of the root view that holds
  // it. The Tab check then covers the whole settings layer, not one control.
  ASSERT_NE(settings, nullptr);
  while (settings->parentWidget() && settings->parentWidget() != root) settings = settings->parentWidget();
  for (int i = 0; i < 8; ++i) {
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(settings)) << i;
  }
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !root->state().flag(RootState::Flag::showSettings); }));
  EXPECT_TRUE(waitFor([&] { return focus() == table; }));

  // Ctrl+Q quits from the table as from anywhere else.
  int quits = 0;
  // The quit command is replaced by a counter, so the shortcut can be pressed without ending the
  // test run. The count is read straight after the key, so the command has to run while the key is
  // handled, and exactly once.
  w.app->commands()->quit = [&quits] { ++quits; };
  press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
}

// What a person reads a control by: its accessible name, else a text field's placeholder.
QString nameOf(QWidget *w) {
  // The sources are tried from the most explicit to the least. A button with no accessible name
  // set still gets one here, as Qt's accessible interface falls back to its text; a line edit with
  // neither is known by its placeholder. A null or nameless widget gives an empty string.
  if (!w) return {};
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w); a && !a->text(QAccessible::Name).isEmpty())
    return a->text(QAccessible::Name);
  if (const auto *line = qobject_cast<const QLineEdit *>(w)) return line->placeholderText();
  return {};
}

// Takes null too, so a failure message can be built even when the failure is that nothing has the
// focus.
QString describe(QWidget *w) {
  return w ? QStringLiteral("%1 \"%2\" shown=%3").arg(QString::fromLatin1(w->metaObject()->className()), nameOf(w)).arg(w->isVisible())
           : QStringLiteral("nothing");
}

// Tab (Shift+Tab) until the focus is on a shown control that `reached` accepts; false after a round
// of stops. The controls passed are kept for the failure message.
QStringList tabPath;
// The current focus is tested before any key is sent, so a control that already matches costs no
// Tab. For a target two stops on, two Tabs are sent and tabPath gets three entries. A lost focus
// ends the search at once; otherwise 80 controls are looked at before giving up.
bool tabUntil(const std::function<bool(QWidget *)> &reached, bool backwards = false) {
  // Cleared per search, so the path in a message belongs to the latest one.
  tabPath.clear();
  for (int i = 0; i < 80; ++i) {
    tabPath << describe(focus());
    if (focus() && focus()->isVisible() && reached(focus())) return true;
    if (!focus()) return false;
    // Backtab is sent with Shift held, as a keyboard delivers Shift+Tab.
    QTest::keyClick(focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
  }
  return false;
}

// The name must match exactly, and the first match in the direction of travel wins. Where two
// controls share a name, as the toolbar's 权限 button and the add sheet's 权限 segments do, the
// starting focus and `backwards` decide which is reached.
bool tabTo(const QString &name, bool backwards = false) {
  return tabUntil([&](QWidget *w) { return nameOf(w) == name; }, backwards);
}

// False, not a crash, while the focus is nowhere, so it can be polled during a change of page or
// sheet.
bool focusNamed(const QString &name) { return focus() && focus()->isVisible() && nameOf(focus()) == name; }

// One step of a journey: the keys a person presses, then where the focus is and what changed.
struct Step {
  // Names the step in the trace and in the failure message.
  const char *what;
  // May hold assertions of its own; walk() looks for their failure once it returns.
  std::function<void()> keys;
  // Polled until true, so it may run many times. Several steps also use it to fill pointers that
  // later steps need, which is why it has to tolerate widgets that do not exist yet.
  std::function<bool()> done;
};

// Runs the steps strictly in order and stops at the first fatal failure, since each step starts
// from the focus and data the last one left. Being void, it cannot tell its caller, who must check
// HasFatalFailure() before using anything the steps were to fill in. `state` is called just for a
// failure message, and may be left empty.
void walk(const std::vector<Step> &steps, const std::function<QString()> &state = {}) {
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    step.keys();
    // A failed assertion inside `keys` returns from that lambda alone; without this check the walk
    // would go on to wait for a result that cannot come.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(waitFor(step.done)) << step.what << ": focus on " << describe(focus()).toStdString()
                                    << (state ? ", " + state().toStdString() : std::string());
    ASSERT_TRUE(focus() && focus()->isVisible()) << step.what;
  }
}

// Signed in by keys on the real window; the window is active and the keys in the workspace
// without any help from the test.
struct KeyboardWindow : SignInWindow {
  // Null until signIn() has seen the workspace, so it is not to be used after a failed sign-in.
  RootView *root = nullptr;

  // Fatal failures end this method but not the test that called it; the test checks
  // HasFatalFailure() before it touches `root`.
  void signIn(const QString &email, const QString &password) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitFor([&] { return focusIn(login->emailBox()); }));
    type(email);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return focusIn(login->passwordBox()); }));
    type(password);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace && app->rootView(); }));
    root = app->rootView();
    ASSERT_TRUE(waitFor([&] { return !root->refresh().isFullRefreshRunning(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window; }));
    // On the page shown (the home page's new-project button), not on the sidebar.
    ASSERT_TRUE(waitFor([&] {
      // detailContent() can be null while a page is being set up, hence the test before it is
      // asked about the focus.
      return focus() && focus()->isVisible() && root->detailContent() && root->detailContent()->isAncestorOf(focus());
    })) << describe(focus()).toStdString();
  }
};

// Three walks share one signed-in window: the shots and batch bar, then the collaborator, then the
// call sheet. The first one creates the project the second reads its members from, so a failure in
// either of these ends the test.
TEST(KeyboardJourney, NewProjectBatchBarCollaboratorAndCallSheetWithKeysAlone) {
  const QString email = uniqueEmail("keys");
  const QString guestEmail = uniqueEmail("keys-guest");
  ASSERT_FALSE(createAccount(email, QStringLiteral("keys-42")).isEmpty());
  // The guest's ID is kept because the membership is later looked up by user ID, while the e-mail
  // address is what gets typed.
  const QString guestID = createAccount(guestEmail, QStringLiteral("keys-43"));
  ASSERT_FALSE(guestID.isEmpty());
  KeyboardWindow w;
  w.signIn(email, QStringLiteral("keys-42"));
  if (HasFatalFailure()) return;
  RootView *root = w.root;

  // These start null and are captured by reference: a step's `done` fills them and later steps use
  // them.
  ProjectSheet *sheet = nullptr;
  Project *project = nullptr;
  ShotTableView *table = nullptr;
  ShotArea *area = nullptr;
  // Rows by the order they were entered in: "0 1 2" before any move.
  QList<QUuid> entered;
  // Empty until the project exists, so the helpers built on it can run at any time, including in a
  // failure message.
  const auto shots = [&] { return project ? project->orderedShots() : QList<Shot *>(); };
  // Shows the present order in terms of entry: with the first shot moved to the end it reads "1 2
  // 0". A shot that was not among those entered shows as -1.
  const auto order = [&] {
    QStringList rows;
    for (Shot *s : shots()) rows << QString::number(entered.indexOf(s->remoteID()));
    return rows.join(QLatin1Char(' '));
  };
  // `row` is the order of entry, not the position on screen: with the rows at "1 2 0",
  // onTableRow(1) means the shot "two", now at the top. The table itself must have the focus, so
  // an open editor does not pass.
  const auto onTableRow = [&](int row) { return focus() == table && table->activeShotID() == entered.value(row); };
  // From the table: back to the select tool, select mode on, and Tab returns to the table's row.
  const auto selectModeOnTheRow = [&] {
    // Expects the keys on the table when called, with the select tool one stop before it. It
    // presses without checking, so the steps that use it find out from what follows.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
  };
  walk({
      {"Ctrl+N opens the new-project sheet at its name",
       [&] { press(Qt::Key_N, Qt::ControlModifier); },
       [&] {
         sheet = root->findChild<ProjectSheet *>();
         return sheet && sheet->isVisible() && focusIn(sheet->nameField());
       }},
      {"Return creates it and the new project's table has the keys",
       [&] {
         type(QStringLiteral("Batch"));
         press(Qt::Key_Return);
       },
       [&] {
         // All of these are looked up afresh on each poll, as the new project's table and shot
         // area may come up later than the project itself.
         project = root->state().liveSelectedProject();
         table = tableOf(root);
         area = root->findChild<ShotArea *>();
         return root->sheetPresenter()->isEmpty() && project && table && area && focus() == table;
       }},
      {"three shots entered from the table",
       [&] {
         press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
         int count = 0;
         for (const char *text : {"one", "two", "three"}) {
           if (count > 0) press(Qt::Key_Return);
           ++count;
           // The row count is captured along with the focus: for "two" the table must already hold
           // 2 shots and show the new editor, or the text would go to the shot before.
           ASSERT_TRUE(waitFor([&] {
             return table->isEditing() && table->inputs().shots.size() == count && focusIn(table->editorWidget());
           })) << text;
           type(QString::fromLatin1(text));
         }
         press(Qt::Key_Escape);
       },
       [&] {
         // Rebuilt on each poll until three shots are there, then left alone. From here on the
         // list fixes the row numbers, which is what lets order() show moves and deletions.
         entered.clear();
         for (Shot *s : shots()) entered << s->remoteID();
         return entered.size() == 3 && onTableRow(2);
       }},
      {"Shift+Tab reaches the select tool, Space turns select mode on",
       [&] {
         press(Qt::Key_Backtab, Qt::ShiftModifier);
         press(Qt::Key_Space);
       },
       [&] { return area->manageMode() && focusNamed(QStringLiteral("选择")); }},
      {"back in the table, Space checks rows and the batch bar comes",
       [&] {
         // Tab returns to row 2, the last one entered. Space checks it, Up goes to row 1 and Space
         // checks that, leaving row 0 unchecked for the steps below to compare with.
         press(Qt::Key_Tab);
         press(Qt::Key_Space);
         press(Qt::Key_Up);
         press(Qt::Key_Space);
       },
       [&] { return area->checked().size() == 2 && area->batchBar() && focus() == table; }},
      {"Tab goes on to the bar's status for all; Space opens it on the current status, Down and Space set the next",
       [&] {
         press(Qt::Key_Tab);
         // The status button has to be the very next stop after the table, so it is asserted here
         // and not searched for.
         ASSERT_TRUE(qobject_cast<StatusChipButton *>(focus())) << describe(focus()).toStdString();
         press(Qt::Key_Space);
         press(Qt::Key_Down);
         press(Qt::Key_Space);
       },
       [&] {
         const QList<Shot *> all = shots();
         // Exactly 2 also shows that the unchecked row 0 kept its status.
         return std::count_if(all.begin(), all.end(), [](Shot *s) { return s->status() == ShotStatus::shot; }) == 2 &&
                qobject_cast<StatusChipButton *>(focus()) && area->batchBar()->isAncestorOf(focus());
       }},
      {"Tab goes on to the bar; Space opens its move menu, Down and Return move the rows to the start",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("移动")));
         press(Qt::Key_Space);
         press(Qt::Key_Down);
         // The checked rows 1 and 2 move ahead of row 0 and keep their order between them, so "0 1
         // 2" becomes "1 2 0".
         press(Qt::Key_Return);
       },
       [&] { return order() == QStringLiteral("1 2 0") && onTableRow(1); }},
      {"done on the bar leaves select mode with the keys on the table's row",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("完成")));
         press(Qt::Key_Space);
       },
       [&] { return !area->manageMode() && !area->batchBar() && onTableRow(1); }},
      {"Escape on the bar does the same",
       [&] {
         selectModeOnTheRow();
         // Checking a row brings the bar back; select mode by itself would leave nothing to press
         // Escape on.
         press(Qt::Key_Space);
         ASSERT_TRUE(tabTo(QStringLiteral("删除")));
         // Delete has the focus but is not activated. If Escape set it off, the next steps would
         // find a row missing.
         press(Qt::Key_Escape);
       },
       [&] { return !area->manageMode() && onTableRow(1); }},
      {"Escape in the table leaves select mode too, the keys staying on the row",
       [&] {
         selectModeOnTheRow();
         // Makes sure select mode was really on; otherwise the step would pass without Escape
         // having done anything.
         ASSERT_TRUE(area->manageMode() && focus() == table);
         press(Qt::Key_Escape);
       },
       [&] { return !area->manageMode() && onTableRow(1); }},
      {"delete from the bar: the keys go to the row after the deleted one",
       [&] {
         selectModeOnTheRow();
         // Row 1 is both active and checked. Deleting it turns "1 2 0" into "2 0", and row 2,
         // which followed it, is to have the keys.
         press(Qt::Key_Space);
         ASSERT_TRUE(tabTo(QStringLiteral("删除")));
         press(Qt::Key_Space);
       },
       [&] { return order() == QStringLiteral("2 0") && onTableRow(2); }},
      {"Shift+Tab to the sync status, Space shows its details",
       [&] {
         // Matched by type, not name, so the search does not depend on the wording the status
         // shows at the moment.
         ASSERT_TRUE(tabUntil([](QWidget *w) { return qobject_cast<SyncStatusView *>(w) != nullptr; }, true));
         press(Qt::Key_Space);
       },
       [&] { return root->findChild<SyncStatusView *>()->detail() != nullptr; }},
      {"Escape closes them; the keys are back on the sync status",
       [&] { press(Qt::Key_Escape); },
       [&] {
         auto *sync = root->findChild<SyncStatusView *>();
         return !sync->detail() && focus() == sync;
       }},
  }, [&] {
    // Built on failure, when the table may not exist or may have no active shot; the row is then
    // given as -1.
    return QStringLiteral("rows ") + order() + QStringLiteral(", keys on row ") +
           QString::number(table && table->activeShotID() ? entered.indexOf(*table->activeShotID()) : -1) +
           QStringLiteral(", Tab went ") + tabPath.join(QStringLiteral(" > "));
  });
  if (HasFatalFailure()) return;

  // A collaborator: the permissions sheet from the toolbar, its add sheet by keys.
  AddMemberSheet *add = nullptr;
  // No value until the guest is among the members, so comparing it with a level stays false while
  // the addition is under way. IDs are compared without regard to case, as the two sides may write
  // the same ID differently.
  const auto guestLevel = [&]() -> std::optional<PermissionLevel> {
    for (Membership *m : project->members())
      if (m->userID().compare(guestID, Qt::CaseInsensitive) == 0) return m->permission();
    return std::nullopt;
  };
  walk({
      {"the toolbar's permissions button opens the permissions sheet, which takes the keys",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("权限"), true));
         press(Qt::Key_Space);
       },
       [&] { return !root->sheetPresenter()->isEmpty() && root->findChild<MembersPanel *>() && root->findChild<MembersPanel *>()->window() == focus()->window() && root->findChild<SheetHost *>()->isAncestorOf(focus()); }},
      {"Tab reaches the invite link's role list, then its expiry list",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("加入后"))) << tabPath.join(QStringLiteral(" > ")).toStdString();
         ASSERT_TRUE(qobject_cast<SettingsPicker *>(focus()));
         // One Tab must go straight from the role list to the expiry list; a stop between them
         // fails the step.
         press(Qt::Key_Tab);
       },
       [&] { return focusNamed(QStringLiteral("有效期")) && qobject_cast<SettingsPicker *>(focus()); }},
      {"its add button opens the add-collaborator sheet at the account field",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("添加协作者")));
         press(Qt::Key_Space);
       },
       [&] {
         add = root->findChild<AddMemberSheet *>();
         return add && add->isVisible() && focusNamed(QStringLiteral("邮箱或昵称")) && add->isAncestorOf(focus());
       }},
      {"Tab goes round the sheet's own controls",
       [&] {
         // Typed first, while the account field still has the keys; after the round the focus
         // could be on any of the sheet's controls.
         type(guestEmail);
         for (int i = 0; i < 10; ++i) {
           press(Qt::Key_Tab);
           ASSERT_TRUE(focus() && add->isAncestorOf(focus())) << i << describe(focus()).toStdString();
         }
       },
       [&] { return add->isAncestorOf(focus()); }},
      {"role typed, the permission segments by arrows",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("职位（可选）")));
         type(QStringLiteral("DP"));
         ASSERT_TRUE(tabTo(QStringLiteral("权限")));
         // Two steps right from the first segment give index 2 of the offered permissions. The
         // next step finds the guest with canEdit, so the choice is followed through to the stored
         // membership.
         press(Qt::Key_Right);
         press(Qt::Key_Right);
       },
       [&] { return add->permission() == add->offeredPermissions().value(2) && focusNamed(QStringLiteral("权限")); }},
      {"Return on the segments adds, as the sheet's default button; the keys go back into the permissions sheet",
       [&] { press(Qt::Key_Return); },
       [&] {
         // The sheet closing, the membership and the returned focus may not come together, so all
         // three are waited for.
         return !root->findChild<AddMemberSheet *>() && guestLevel() == PermissionLevel::canEdit &&
                focusNamed(QStringLiteral("添加协作者"));
       }},
      {"Escape closes the permissions sheet; the keys return to the toolbar button",
       [&] { press(Qt::Key_Escape); },
       [&] { return root->sheetPresenter()->isEmpty() && focusNamed(QStringLiteral("权限")); }},
  });
  if (HasFatalFailure()) return;

  // The call sheet: a new day, its date and times by arrows, weather, address and notes by typing.
  CallSheetPage *page = nullptr;
  ShootDay *day = nullptr;
  // Values from before the keys are pressed, so each change is checked relative to what the new
  // day started with.
  QDateTime date, call, onSet;
  // Local time to the minute, as the fields are edited; a time that is not set gives an empty
  // string, which cannot equal an expected time.
  const auto hm = [](const std::optional<QDateTime> &t) { return t ? t->toLocalTime().time().toString(QStringLiteral("HH:mm")) : QString(); };
  walk({
      {"Ctrl+5 shows the call sheet; Tab reaches its new-day button",
       [&] {
         press(Qt::Key_5, Qt::ControlModifier);
         // The page pointer is set inside the wait, and must be there before the search for its
         // button begins.
         ASSERT_TRUE(waitFor([&] { return (page = root->findChild<CallSheetPage *>()) && page->isVisible(); }));
         ASSERT_TRUE(tabTo(QStringLiteral("新建拍摄日")));
       },
       [&] { return page->isAncestorOf(focus()); }},
      {"Space makes a day, whose date field has the keys",
       [&] { press(Qt::Key_Space); },
       [&] {
         day = page->controller().activeDay();
         // Kept as the starting point for the next step, where one Up must give exactly the
         // following day, across a month's end too.
         if (day) date = day->date();
         return day && focusNamed(QStringLiteral("日期")) && page->isAncestorOf(focus());
       }},
      {"Up moves the date a day on; the date field keeps the keys",
       [&] { press(Qt::Key_Up); },
       [&] { return day->date().date() == date.date().addDays(1) && focusNamed(QStringLiteral("日期")); }},
      {"Tab to the call time, Up an hour, Right and Up a minute",
       [&] {
         press(Qt::Key_Tab);
         ASSERT_TRUE(focusNamed(QStringLiteral("集合时间"))) << describe(focus()).toStdString();
         // An unset call time is taken to start from the day's own date and time, read before any
         // key changes it.
         call = day->callTime().value_or(day->date());
         // Left makes sure the hours are the section being edited, whichever one Tab selected;
         // Right then goes on to the minutes.
         press(Qt::Key_Left);
         press(Qt::Key_Up);
         press(Qt::Key_Right);
         ASSERT_TRUE(waitFor([&] { return focusNamed(QStringLiteral("集合时间")); }));
         press(Qt::Key_Up);
       },
       [&] {
         const QTime was = call.toLocalTime().time();
         // Hour and minute are stepped separately and each wraps round by itself: 07:30 becomes
         // 08:31, and 07:59 becomes 08:00, not 09:00, as the minute does not carry into the hour.
         return hm(day->callTime()) == QTime((was.hour() + 1) % 24, (was.minute() + 1) % 60).toString(QStringLiteral("HH:mm")) &&
                focusNamed(QStringLiteral("集合时间"));
       }},
      {"Tab to the start time, Down a minute",
       [&] {
         press(Qt::Key_Tab);
         ASSERT_TRUE(focusNamed(QStringLiteral("现场开机"))) << describe(focus()).toStdString();
         onSet = day->onSetTime().value_or(day->date());
         press(Qt::Key_Right);
         press(Qt::Key_Down);
       },
       [&] {
         const QTime was = onSet.toLocalTime().time();
         // Adding 59 modulo 60 takes one minute off without going negative: 09:00 is expected to
         // become 09:59, the hour staying as it was.
         return hm(day->onSetTime()) == QTime(was.hour(), (was.minute() + 59) % 60).toString(QStringLiteral("HH:mm")) &&
                focusNamed(QStringLiteral("现场开机"));
       }},
      {"weather typed; Tab moves on to a shown control of the page",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("天气")));
         type(QStringLiteral("sunny"));
         // The value is checked after the focus has left the field, so an edit that is saved on
         // leaving counts as well.
         press(Qt::Key_Tab);
       },
       [&] { return day->weatherNote() == QStringLiteral("sunny") && page->isAncestorOf(focus()) && !focusNamed(QStringLiteral("天气")); }},
      {"address typed; Tab moves on",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("详细地址（选位置后自动反查）")));
         type(QStringLiteral("1 Road"));
         press(Qt::Key_Tab);
       },
       [&] {
         return day->locationAddress() == QStringLiteral("1 Road") && page->isAncestorOf(focus()) &&
                !focusNamed(QStringLiteral("详细地址（选位置后自动反查）"));
       }},
      {"notes typed; Tab moves on instead of typing a tab",
       [&] {
         ASSERT_TRUE(tabTo(QStringLiteral("拍摄备注")));
         type(QStringLiteral("early"));
         press(Qt::Key_Tab);
       },
       [&] { return day->note() == QStringLiteral("early") && page->isAncestorOf(focus()) && !focusNamed(QStringLiteral("拍摄备注")); }},
  });
}

// The app's style takes Tab from scroll panes when it polishes them; each pane says itself that it
// only scrolls, so a window the style has not polished has no unnamed pane for Tab to stop at.
TEST(KeyboardJourney, ScrollPanesLeaveTabToWhatTheyHoldWithoutTheAppsStyle) {
  // Declared before its contents and never shown; the layout hands the three widgets to it as
  // parent, and it deletes them at the end of the test.
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  column->addWidget(new StoryboardImportSheet([](const auto &...) {}));
  QList<MenuEntry> longMenu;
  for (int i = 0; i < 20; ++i) longMenu << MenuEntry::makeAction(QStringLiteral("镜头 %1").arg(i), [] {});
  column->addWidget(new ContextMenuPanel(longMenu));
  column->addWidget(new SettingsWindow(SettingsWindow::Inputs{}));
  // Not shown: the style (installed by other tests of this run) polishes a widget when it is shown.
  QScrollArea plain;
  // A plain scroll area still takes Tab here, which shows that the default has not been changed by
  // this point; the result below then comes from the panes themselves.
  ASSERT_EQ(plain.focusPolicy(), Qt::StrongFocus);
  const int panes = int(window.findChildren<QScrollArea *>().size());
  // Guards against passing with nothing to look at, should the widgets stop using scroll areas.
  ASSERT_GE(panes, 3);
  QStringList unnamed;
  // The audit may report other things about these bare widgets; just the unnamed containers matter
  // to this test.
  for (const QString &f : AccessibilityAudit::tabStopFindings(&window))
    if (f.endsWith(QStringLiteral(": unnamed container"))) unnamed << f;
  EXPECT_TRUE(unnamed.isEmpty()) << qPrintable(unnamed.join(QLatin1Char('\n')));
}

}  // namespace
