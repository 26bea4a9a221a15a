// The shot area in the real main window against the stand-in: a user opens a project, adds a
// custom column from the columns picker, filters and sorts, and a second member sees the column;
// the column layout reaches the server copy. Options chosen and made from a select cell reach
// another member, a viewer's cell opens nothing; the floating script companion keeps its frame;
// the companion's teleprompter export opens in a sheet that a backdrop click closes.
#include "WorkspaceTestSupport.h"

#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/CustomColumnPush.h"
#include "shots/ShotArea.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "shots/ShotProgressPill.h"
#include "shots/SelectPicker.h"
#include "shots/ShotTableLayoutSync.h"
#include "export/TeleprompterSheet.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptFloatingCompanion.h"
#include "richtext/MarkdownFormatBar.h"
#include "script/ScriptTextView.h"
#include "table/ShotTableView.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/StandardSeats.h"
#include "workspace/WorkspaceToolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;
using SyncTestSupport::run;
using SyncTestSupport::waitUntil;

// Follows one column from the picker click to the project, the table, the server and another
// member's store. The server checks come last because the column and the layout naming it reach
// the server separately, and each has its own wait.
TEST(ShotAreaJourney, ColumnsFilterAndASecondMember) {
  auto session = signedIn("area-journey");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("旅程"));
  // Shots 2 and 4 are marked as shot while 1 and 3 keep the status they were created with. The
  // later numbers rest on this split: the pill's two 2s, the two filtered rows, and 4 as the first
  // row once the order is descending.
  for (int i = 1; i <= 4; ++i) {
    Shot *shot = SyncTestSupport::addShot(session->context(), project, i, QStringLiteral("镜头 %1").arg(i), false);
    if (i % 2 == 0) shot->setStatus(ShotStatus::shot);
  }
  session->context().save();
  auto member = ProjectsTestSupport::newMember("area-journey-b");
  run(MembershipSync::addMember(project, member->email, QStringLiteral("director"), PermissionLevel::canEdit,
                                session->context(), *session->machine->client));

  auto root = showRootView(*session, standardWorkspaceSeats());
  root->state().setSelectedProject(project);
  root->state().setMode(AuthoringMode::table);
  // Pending events run before the detail content is read, so the area that is tested belongs to
  // the project and mode just set.
  QApplication::processEvents();
  auto *area = qobject_cast<ShotArea *>(root->detailContent());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->mode(), ShotAreaMode::table);
  EXPECT_TRUE(area->canEdit());
  // The window's progress pill counts the project's shots.
  auto *pill = qobject_cast<ShotProgressPill *>(root->toolbar()->progressPill());
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->summary(), (ShotProgressSummary{2, 2, 0, 0}));

  // The view tab switches the root view's mode, and back.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("tab-分镜板"))->click();
  // The two directions take different paths: the tab is clicked in the toolbar, while the way back
  // calls the area directly. Both must end in the root state, which holds the window's mode.
  EXPECT_EQ(root->state().mode(), AuthoringMode::board);
  area->switchMode(ShotAreaMode::table);
  EXPECT_EQ(root->state().mode(), AuthoringMode::table);

  // A text column from the columns picker: stored, shown, pushed.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("columns"))->click();
  QApplication::processEvents();
  ASSERT_NE(area->columnsPicker(), nullptr);
  auto *addText = area->columnsPicker()->findChild<QAbstractButton *>(QStringLiteral("add-text"));
  ASSERT_NE(addText, nullptr);
  addText->click();
  // The click stores the column locally and starts a push. The second member reads from the server
  // further down, so the push has to end first.
  ASSERT_TRUE(waitUntil([&] { return !area->customColumns().isPushing(); }));
  ASSERT_EQ(project->activeCustomColumns().size(), 1);
  // The project and the table host are checked separately: the first shows the column was stored,
  // the second that the table was given it.
  EXPECT_EQ(area->tableHost().customColumns().size(), 1);

  // Filter and sort from the panel.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("filter"))->click();
  QApplication::processEvents();
  ASSERT_NE(area->filterPanel(), nullptr);
  // The chips have no object name to search by here, so the accessible name picks the right one.
  // The loop stops at the first match, which keeps it to a single click.
  for (auto *chip : area->filterPanel()->findChildren<QAbstractButton *>())
    if (chip->accessibleName() == QStringLiteral("已拍")) {
      chip->click();
      break;
    }
  QApplication::processEvents();
  // One click on the shot number key leaves the sort descending. Of the filtered shots 2 and 4,
  // the one with order 4 must then come first.
  area->filterPanel()->findChild<QAbstractButton *>(QStringLiteral("sort-shotNumber"))->click();
  QApplication::processEvents();
  EXPECT_EQ(area->visibleShots().size(), 2);
  EXPECT_FALSE(area->filter().ascending);
  EXPECT_EQ(area->visibleShots().first()->order(), 4);

  // The second member sees the column; the layout (with the new column shown) is on the server.
  Project *onB = SyncTestSupport::mirror(*member, project);
  run(ShotSync::pullCustomColumns({QPointer<Project>(onB)}, member->context(), *member->client));
  ASSERT_EQ(onB->activeCustomColumns().size(), 1);
  EXPECT_EQ(onB->activeCustomColumns().first().name, QStringLiteral("新列"));
  // The wait on the column push above says nothing about the layout, which is saved by its own
  // persistence object. Fetching before that settles could return a copy that doesn't list the new
  // column yet.
  ASSERT_TRUE(waitUntil([&] { return !area->layoutPersistence().isSaving() && !area->layoutPersistence().isLoading(); }));
  const auto server = run(ShotTableLayoutSync::fetch(project->remoteID(), *session->machine->client));
  ASSERT_TRUE(server);
  // Layouts name a custom column by the prefix "custom:" and its id, not by its title, so the id
  // is taken from the project.
  EXPECT_TRUE(server->visibleColumns.contains(QStringLiteral("custom:") + project->activeCustomColumns().first().id));
}

namespace {

// Returns null when the detail content is not a shot area, so callers assert on the result before
// using it. The area belongs to the root view and must not be used once that view is gone.
ShotArea *openTable(RootView &root, Project *project) {
  root.state().setSelectedProject(project);
  root.state().setMode(AuthoringMode::table);
  QApplication::processEvents();
  return qobject_cast<ShotArea *>(root.detailContent());
}

// Text typed into a field key by key (any script).
void typeInto(QWidget *field, const QString &text) {
  for (const QChar c : text) {
    // The character travels as the event's text and the key code stays unknown, so characters
    // without a key of their own, such as 夜, can be typed. sendEvent delivers before it returns,
    // which lets the event live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
  }
}

}  // namespace

// Runs through three accounts: the owner makes an option and picks it, an editor pulls the
// results, and a viewer tries the same cell. A cell stores the option's id, while the option's
// name lives in the column definition, so both have to arrive for the value to mean anything.
TEST(ShotAreaJourney, OptionsFromASelectCellReachAnotherMember) {
  auto session = signedIn("select-journey");
  BackendClient *client = session->machine->client.get();
  ShotPushes &pushes = shotPushes();
  // shotPushes() hands out a reference to state kept outside this test, so the assignment also
  // reaches the commit code behind the cells. The lambda holds a plain pointer to a client owned
  // by the session, and the hook is therefore reset on the last line, before the session ends.
  pushes.saveAndPush = [client](QPointer<Shot> s, QPointer<ModelContext> c) { return ShotSync::saveAndPush(s, c.data(), *client); };
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("单选列"));
  for (int i = 1; i <= 2; ++i) SyncTestSupport::addShot(session->context(), project, i, QStringLiteral("镜头 %1").arg(i));
  // The shots go to the server now, because the editor and the viewer later pull them into their
  // own stores and look them up there.
  run(ShotSync::pushAllPending(session->context(), project, *client));
  auto editor = ProjectsTestSupport::newMember("select-journey-b");
  auto viewer = ProjectsTestSupport::newMember("select-journey-v");
  run(MembershipSync::addMember(project, editor->email, QStringLiteral("director"), PermissionLevel::canEdit,
                                session->context(), *client));
  run(MembershipSync::addMember(project, viewer->email, QStringLiteral("director"), PermissionLevel::viewOnly,
                                session->context(), *client));

  auto root = showRootView(*session, standardWorkspaceSeats());
  ShotArea *area = openTable(*root, project);
  ASSERT_NE(area, nullptr);
  area->customColumns().addCustomColumn(QStringLiteral("select"));
  ASSERT_TRUE(waitUntil([&] { return !area->customColumns().isPushing(); }));
  ASSERT_EQ(project->activeCustomColumns().size(), 1);
  const QString columnID = project->activeCustomColumns().first().id;
  // The table addresses a custom column's cell by this prefixed key, while the shot stores its
  // value under the bare column id. Both forms are used below.
  const QString cell = QStringLiteral("custom:") + columnID;
  auto *table = area->findChild<ShotTableView *>();
  ASSERT_NE(table, nullptr);
  // The table works from the inputs it is handed, which can follow the project's change with a
  // delay. Activating the cell before the column is in them would address a column that the table
  // doesn't know.
  ASSERT_TRUE(waitUntil([&] { return table->inputs().customColumns.size() == 1; }));
  // The list is kept so that rows can be matched to shots: row 0 is shots[0] and row 1 is
  // shots[1].
  const QList<Shot *> shots = area->visibleShots();

  // The first shot's cell makes the column's first option from the typed name.
  table->activateCell(0, cell);
  ASSERT_NE(table->cellPanel(), nullptr);
  auto *picker = qobject_cast<SelectPicker *>(table->cellPanel()->content());
  ASSERT_NE(picker, nullptr);
  auto *search = picker->findChild<QLineEdit *>(QStringLiteral("search"));
  ASSERT_NE(search, nullptr);
  typeInto(search, QStringLiteral("夜景"));
  // No option exists yet, so Return creates one from the typed text, puts it in the cell and
  // closes the panel. The three effects are checked one by one below.
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(table->cellPanel(), nullptr);
  // This is a copy taken after the option was made. It stays valid when the owner's window is
  // closed and serves as the expected value for both other accounts.
  const auto options = project->activeCustomColumns().first().options.value_or(QList<ProjectCustomColumn::Option>());
  ASSERT_EQ(options.size(), 1);
  EXPECT_EQ(options.first().name, QStringLiteral("夜景"));
  EXPECT_EQ(shots[0]->customFieldValue(columnID), options.first().id);
  // The second shot's cell picks it from the list.
  QApplication::processEvents();
  table->activateCell(1, cell);
  ASSERT_NE(table->cellPanel(), nullptr);
  picker = qobject_cast<SelectPicker *>(table->cellPanel()->content());
  ASSERT_NE(picker, nullptr);
  auto *row = picker->findChild<QAbstractButton *>(QStringLiteral("option:") + options.first().id);
  ASSERT_NE(row, nullptr);
  row->click();
  // Both shots now hold the same id, so the second cell reused the option and did not make another
  // one with the same name.
  EXPECT_EQ(shots[1]->customFieldValue(columnID), options.first().id);
  // Edits may still be waiting to be committed, so they are flushed before the waits. The column
  // definition and the two shots are pushed separately, and all three have to finish before
  // another account can be expected to see the option and both values.
  ShotFieldCommit::flushPendingCommits();
  ASSERT_TRUE(waitUntil([&] {
    return !area->customColumns().isPushing() && !shots[0]->hasUnsyncedChanges() && !shots[1]->hasUnsyncedChanges();
  }));
  // The shots being marked as synchronised is not taken as the end of the work: the calls in
  // flight must also drop to zero before the other store pulls.
  ASSERT_TRUE(waitUntil([] { return ShotSync::pushesInFlight().size() == 0; }));

  // The other editor sees the option and both values.
  Project *onB = SyncTestSupport::mirror(*editor, project);
  // The column definition and the shot values come by separate pulls, so both are needed: the
  // first brings the option list, the second the ids stored in the cells.
  run(ShotSync::pullCustomColumns({QPointer<Project>(onB)}, editor->context(), *editor->client));
  run(ShotSync::pullShots(onB, editor->context(), false, true, *editor->client));
  ASSERT_EQ(onB->activeCustomColumns().size(), 1);
  EXPECT_EQ(onB->activeCustomColumns().first().options, std::optional(options));
  for (Shot *shot : shots) {
    // The editor's store has its own Shot objects, so the owner's pointers cannot be compared with
    // them. The remote id is what the two stores share.
    Shot *seen = SyncTestSupport::shotByID(onB, shot->remoteID());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->customFieldValue(columnID), options.first().id);
  }
  // Closes the owner's window before the viewer's is shown. The area, table and picker pointers
  // from above end with it; the cell key and the options are values and are used again below.
  root.reset();

  // A viewer's select cell opens nothing and changes nothing.
  auto viewing = sessionFor(std::move(viewer));
  Project *onV = SyncTestSupport::mirror(*viewing->machine, project);
  run(ShotSync::pullCustomColumns({QPointer<Project>(onV)}, viewing->context(), *viewing->machine->client));
  run(ShotSync::pullShots(onV, viewing->context(), false, true, *viewing->machine->client));
  auto viewerRoot = showRootView(*viewing, standardWorkspaceSeats());
  ShotArea *viewerArea = openTable(*viewerRoot, onV);
  ASSERT_NE(viewerArea, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !viewerArea->canEdit(); }));  // the level read from the server
  auto *viewerTable = viewerArea->findChild<ShotTableView *>();
  ASSERT_NE(viewerTable, nullptr);
  // The wait for the column gives the next check its meaning: without it the cell could stay shut
  // just because the table had no such column yet.
  ASSERT_TRUE(waitUntil([&] { return viewerTable->inputs().customColumns.size() == 1; }));
  viewerTable->activateCell(0, cell);
  EXPECT_EQ(viewerTable->cellPanel(), nullptr);
  EXPECT_EQ(onV->activeCustomColumns().first().options, std::optional(options));

  // Made an editor while the table is open: once the members are read again it edits, unreopened.
  SyncTestSupport::sql(QStringLiteral("UPDATE public.memberships SET permission = 'editor' WHERE project_id = '%1' "
                                      "AND user_id = '%2'")
                           .arg(SyncTestSupport::lower(project->remoteID()),
                                SyncTestSupport::lower(viewing->machine->userID())));
  run(MembershipSync::pullMembers(onV, viewing->context(), false, true, *viewing->machine->client));
  EXPECT_TRUE(waitUntil([&] { return viewerArea->canEdit(); }));
  resetShotPushes();
}

// Takes the card through its default place, a drag, a reopening and a stored frame that no longer
// fits. The stored text and the shown frame are checked separately, since clamping changes only
// what is shown.
TEST(ShotAreaJourney, FloatingCompanionKeepsItsFrame) {
  auto session = signedIn("float-journey");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("悬浮脚本"));
  SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("镜头"), false);
  session->context().save();
  Preferences &prefs = *session->prefs;
  const QString key = QString::fromLatin1(ScriptFloatingCompanion::kFrameKey);
  // An empty value stands for no stored frame, so the card opens at its default corner, which the
  // first position check expects.
  prefs.setValue(key, QString());
  auto root = showRootView(*session, standardWorkspaceSeats());
  ShotArea *area = openTable(*root, project);
  ASSERT_NE(area, nullptr);
  // Both calls are toggles, so each is made only when the state differs. An unconditional call
  // would hide or dock a companion that already was as wanted.
  if (!area->scriptCompanionShown()) area->toggleScriptDock();
  if (!area->companionFloating()) area->toggleCompanionFloating();
  QApplication::processEvents();
  // Docking destroys the card and floating makes a new one, so it is looked up at each use and
  // never kept in a pointer.
  auto card = [&] { return area->findChild<ScriptFloatingCompanion *>(); };
  ASSERT_NE(card(), nullptr);
  QWidget *page = card()->parentWidget();
  ASSERT_NE(page, nullptr);
  const QSizeF pageSize = page->size();
  EXPECT_EQ(card()->frame().topLeft(), QPointF(24, 16));
  // Clamping the default frame to the page must give the same frame back, which shows that it
  // already lies within the limits.
  EXPECT_EQ(card()->frame(), FloatFrame::clamp(card()->frame(), pageSize));

  // The header moves the card as a pointer drags it; the frame text is stored in the area's
  // preferences when the drag ends.
  QWidget *header = nullptr;
  for (QWidget *w : card()->findChildren<QWidget *>())
    if (w->toolTip() == QStringLiteral("拖动标题栏移动悬浮窗")) header = w;
  ASSERT_NE(header, nullptr);
  const QPoint grab = header->rect().center();
  // The drag is 150 to the right and 40 down from the grab point. The card's corner therefore goes
  // from (24, 16) to (174, 56), and its frame text is compared after the release.
  QTest::mousePress(header, Qt::LeftButton, {}, grab);
  QTest::mouseMove(header, grab + QPoint(150, 40));
  QTest::mouseRelease(header, Qt::LeftButton, {}, grab + QPoint(150, 40));
  const QRectF moved = card()->frame();
  EXPECT_EQ(moved.topLeft(), QPointF(24 + 150, 16 + 40));
  EXPECT_EQ(prefs.stringValue(key), FloatFrame::format(moved));

  // Docking and floating again opens the card at the stored frame.
  auto settle = [] {
    // processEvents alone can leave objects passed to deleteLater alive, so their deletion is sent
    // explicitly. Otherwise findChild could still return the old card. The last call handles what
    // the deletion itself has posted.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old page
    QApplication::processEvents();
  };
  area->toggleCompanionFloating();
  settle();
  EXPECT_EQ(card(), nullptr);
  area->toggleCompanionFloating();
  settle();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->frame(), moved);

  // A frame stored outside the area (a larger screen before) is brought back inside it.
  prefs.setValue(key, QStringLiteral("-300,4000,320,400"));
  // The stored frame is applied when the card opens, so the companion is docked and floated again
  // to have the new text read.
  area->toggleCompanionFloating();
  area->toggleCompanionFloating();
  settle();
  ASSERT_NE(card(), nullptr);
  const QSizeF area2 = card()->parentWidget()->size();
  EXPECT_EQ(card()->frame(), QRectF(8, area2.height() - 8 - 400, 320, 400));
  EXPECT_EQ(prefs.stringValue(key), QStringLiteral("-300,4000,320,400"));  // rewritten only by a gesture

  prefs.setValue(QStringLiteral("mac.scriptCompanion"), false);
  prefs.setValue(QStringLiteral("mac.scriptCompanion.floating"), false);
  prefs.setValue(key, QString());
}

// Showing, floating, docking and hiding the script companion leave the table as it was: the same
// view, its scroll position and its active cell.
TEST(ShotAreaJourney, CompanionToggleKeepsTheTable) {
  auto session = signedIn("companion-keeps-table");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("伴随表格"));
  // Sixty rows are enough to make the table scroll to reach row 40, which the scroll check below
  // depends on.
  for (int i = 1; i <= 60; ++i) SyncTestSupport::addShot(session->context(), project, i, QStringLiteral("镜头 %1").arg(i), false);
  session->context().save();
  Preferences &prefs = *session->prefs;
  // The steps below are toggles, so their names hold only from a known start: hidden, and docked
  // when shown.
  prefs.setValue(QStringLiteral("mac.scriptCompanion"), false);
  prefs.setValue(QStringLiteral("mac.scriptCompanion.floating"), false);
  auto root = showRootView(*session, standardWorkspaceSeats());
  ShotArea *area = openTable(*root, project);
  ASSERT_NE(area, nullptr);
  // The guarded pointer turns null if the table is destroyed, so a step that rebuilds it fails the
  // assertion instead of leaving a dangling pointer.
  QPointer<ShotTableView> table = area->findChild<ShotTableView *>();
  ASSERT_TRUE(table);
  table->activateCell(40, QStringLiteral("content"));
  // Activating a content cell can open its editor. Ending the edit leaves the cell active without
  // an editor that the later steps could disturb.
  table->endInlineEdit();
  table->scrollRowIntoView(40);
  QApplication::processEvents();
  const int scrolled = table->verticalScrollBar()->value();
  // The position must not be zero, since a table built anew would start there too and the
  // comparison after each step would prove nothing.
  ASSERT_GT(scrolled, 0);
  const auto active = table->activeShotID();
  ASSERT_TRUE(active);
  auto settle = [] {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  };
  // The order matters, as each toggle starts from the state the one before it left: shown docked,
  // then floating, docked again and hidden.
  const std::vector<std::pair<const char *, std::function<void()>>> steps{
      {"shown", [&] { area->toggleScriptDock(); }},
      {"floating", [&] { area->toggleCompanionFloating(); }},
      {"docked", [&] { area->toggleCompanionFloating(); }},
      {"hidden", [&] { area->toggleScriptDock(); }}};
  for (const auto &[name, step] : steps) {
    step();
    settle();
    ASSERT_TRUE(table) << name;
    // The old table being alive is not enough: the area must also still find that very view, not
    // another one put in front of it.
    EXPECT_EQ(area->findChild<ShotTableView *>(), table.data()) << name;
    EXPECT_EQ(table->verticalScrollBar()->value(), scrolled) << name;
    EXPECT_EQ(table->activeShotID(), active) << name;
  }
  EXPECT_EQ(area->findChild<ScriptCompanionPanel *>(), nullptr);
  EXPECT_EQ(area->findChild<ScriptFloatingCompanion *>(), nullptr);
  prefs.setValue(QStringLiteral("mac.scriptCompanion"), false);
}

// The companion's fill action goes into the table's current shot, whichever shot that is now, in
// both forms of the companion.
TEST(ShotAreaJourney, CompanionFillFollowsTheTablesShot) {
  auto session = signedIn("companion-fill");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("填入台词"));
  Shot *first = SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("一"), false);
  Shot *second = SyncTestSupport::addShot(session->context(), project, 2, QStringLiteral("二"), false);
  first->setShotNumber(QStringLiteral("01"));
  second->setShotNumber(QStringLiteral("02"));
  session->context().save();
  Preferences &prefs = *session->prefs;
  prefs.setValue(QStringLiteral("mac.scriptCompanion"), false);
  auto root = showRootView(*session, standardWorkspaceSeats());
  ShotArea *area = openTable(*root, project);
  ASSERT_NE(area, nullptr);
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    // The preference is written while the companion is hidden, so the toggle below opens it in the
    // form this pass is about.
    prefs.setValue(QStringLiteral("mac.scriptCompanion.floating"), floating);
    // Each pass ends with the second shot active, so the first is set again before the companion
    // opens.
    area->tableHost().setActiveShotID(first->remoteID());
    area->toggleScriptDock();
    QApplication::processEvents();
    auto *panel = area->findChild<ScriptCompanionPanel *>();
    ASSERT_NE(panel, nullptr);
    auto *text = panel->findChild<ScriptTextView *>();
    ASSERT_NE(text, nullptr);
    MarkdownFormatBar *bar = text->formatBar();
    ASSERT_NE(bar, nullptr);
    // The actions are read from the bar at each call, because they are expected to change while
    // the panel stays open. The result is empty when there are no actions or no fill among them,
    // so a missing fill also fails the comparison with "01" or "02".
    const auto target = [&] { return bar->shotActions && bar->shotActions->fill ? bar->shotActions->shotNumber : std::nullopt; };
    EXPECT_EQ(target(), QStringLiteral("01"));
    area->tableHost().setActiveShotID(second->remoteID());
    QApplication::processEvents();
    EXPECT_EQ(target(), QStringLiteral("02")) << "the fill would go into the shot the table has left";
    area->toggleScriptDock();
    QApplication::processEvents();
    // The hidden panel has to be gone before the next pass, whose findChild could otherwise return
    // it instead of the floating one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  prefs.setValue(QStringLiteral("mac.scriptCompanion.floating"), false);
}

TEST(ShotAreaJourney, CompanionOffersTheTeleprompterSheetInBothViews) {
  auto session = signedIn("companion-teleprompter");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("提词"));
  Shot *shot = SyncTestSupport::addShot(session->context(), project, 1, QStringLiteral("镜头"), false);
  // The line is set as the shot's dialogue and nothing is written into the script document. That
  // is why the sheet is expected to contain it for the voiceover view and not for the document
  // view.
  shot->setDialogue(QStringLiteral("第一句台词"));
  session->context().save();
  Preferences &prefs = *session->prefs;
  prefs.setValue(QStringLiteral("mac.scriptCompanion.floating"), false);
  auto root = showRootView(*session, standardWorkspaceSeats());
  ShotArea *area = openTable(*root, project);
  ASSERT_NE(area, nullptr);
  if (!area->scriptCompanionShown()) area->toggleScriptDock();
  QApplication::processEvents();
  auto *panel = area->findChild<ScriptCompanionPanel *>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->session(), nullptr);
  // The host is searched for from the root view, not the area, since sheets lie over the whole
  // window.
  auto *host = root->findChild<SheetHost *>();
  ASSERT_NE(host, nullptr);
  SheetPresenter *presenter = host->presenter();

  for (const bool voiceover : {false, true}) {
    SCOPED_TRACE(voiceover ? "voiceover" : "document");
    panel->session()->setVoiceoverSelected(voiceover);
    QApplication::processEvents();
    // "导出": the formats, a divider, then the teleprompter entry.
    std::optional<MenuEntry> exports;
    for (const MenuEntry &entry : panel->moreMenu())
      if (entry.title == QStringLiteral("导出")) exports = entry;
    ASSERT_TRUE(exports.has_value());
    // Three is the least that the layout allows: one format, the divider and the teleprompter
    // entry. It also keeps the index size - 2 in range; with three children the divider is at 1
    // and the entry at 2.
    ASSERT_GE(exports->children.size(), 3);
    const MenuEntry &divider = exports->children.at(exports->children.size() - 2);
    const MenuEntry &teleprompter = exports->children.last();
    EXPECT_EQ(divider.kind, MenuEntry::Kind::divider);
    ASSERT_EQ(teleprompter.title, QStringLiteral("提词纯文本（TXT / Word）…"));
    EXPECT_FALSE(teleprompter.disabled);

    // The entry opens the sheet for that view; a click on the backdrop closes it.
    teleprompter.action();
    ASSERT_TRUE(waitUntil([&] { return !presenter->isEmpty(); }));
    const SheetPresenter::Entry entry = presenter->stack().last();
    auto *sheet = qobject_cast<TeleprompterSheet *>(entry.content.data());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->plainText().contains(QStringLiteral("第一句台词")), voiceover);
    EXPECT_TRUE(entry.dismissOnBackdrop);
    QWidget *backdrop = host->backdropFor(entry.id);
    ASSERT_NE(backdrop, nullptr);
    // The point lies close to the backdrop's corner, away from its middle, so that the click is
    // meant for the backdrop and not the sheet.
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
    // The stack must be empty before the next pass, whose wait for a sheet would otherwise be met
    // at once by this one.
    ASSERT_TRUE(waitUntil([&] { return presenter->isEmpty(); }));
  }
  panel->session()->setVoiceoverSelected(false);
  prefs.setValue(QStringLiteral("mac.scriptCompanion"), false);
}
