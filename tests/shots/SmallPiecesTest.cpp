// Reveal channels, the progress summary, row heights, the select options editor's rules and the
// batch toast of the shot area.
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "editing/ShotEdits.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "shots/BatchSplitToast.h"
#include "shots/SelectOptionColor.h"
#include "shots/SelectOptionsEditor.h"
#include "shots/SelectPicker.h"
#include "shots/ShotArea.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotProgressSummary.h"
#include "shots/ShotReveal.h"
#include "shots/ShotRowHeightCache.h"
#include "sync/ShotSync.h"
#include "ui/Announcement.h"
#include "ui/SheetPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The area's inputs over one machine's store; `mode` and `selected`, when given, hold the area's
// mode and selected shot.
ShotAreaInputs areaInputs(SyncTestSupport::Machine &machine, Project *project, Preferences &prefs,
                          ShotAreaMode *mode = nullptr, Shot **selected = nullptr) {
  // The closures hold the raw pointers they are given, and the client, preferences and context
  // stay owned by the caller. Declare all of these before the area, so that they outlive it. With
  // a null `mode` or `selected`, the matching pair of functions stays empty.
  ShotAreaInputs in;
  in.project = project;
  in.context = &machine.context();
  in.client = machine.client.get();
  in.preferences = &prefs;
  if (mode) {
    in.mode = [mode] { return *mode; };
    in.setMode = [mode](ShotAreaMode m) { *mode = m; };
  }
  if (selected) {
    in.selectedShot = [selected] { return *selected; };
    in.setSelectedShot = [selected](Shot *s) { *selected = s; };
  }
  return in;
}

}  // namespace

// Tokens tell one request from the next. The second request replaces the first as pending, so a
// late report for token 1 must not clear the request with token 2.
TEST(RevealChannel, TokensAndHandling) {
  ShotReveal::Channel channel;
  const QUuid shot = QUuid::createUuid();
  EXPECT_EQ(channel.request(shot, false).token, 1);
  EXPECT_EQ(channel.request(shot, false).token, 2);
  channel.handled(1);  // an older report leaves the newer request
  ASSERT_TRUE(channel.pending);
  EXPECT_EQ(channel.pending->token, 2);
  channel.handled(2);
  EXPECT_FALSE(channel.pending);
  // Handling clears the pending request but leaves the counter at 2, so the numbering does not
  // start over.
  EXPECT_EQ(channel.seq, 2);
}

TEST(ProgressSummary, PartsTotalsAndKeys) {
  // Three finished shots and two cancelled ones count as done, so cancelled shots do not hold a
  // project back. There are three parts although two counts are zero: one of the zero counts still
  // gets a part.
  const ShotProgressSummary s{3, 0, 0, 2};
  ASSERT_EQ(s.parts().size(), 3);
  EXPECT_EQ(s.parts()[2].first, ShotStatus::cancelled);
  EXPECT_TRUE(s.done());
  const ShotProgressSummary mixed = ShotProgressSummary::fromStatuses(
      {ShotStatus::shot, ShotStatus::pending, ShotStatus::pending, ShotStatus::reshoot, ShotStatus::cancelled});
  EXPECT_EQ(mixed, (ShotProgressSummary{1, 2, 1, 1}));
  // Five statuses give a total of 4, since the cancelled one is left out. One finished shot of
  // those 4 gives the fraction 0.25.
  EXPECT_EQ(mixed.total(), 4);
  EXPECT_DOUBLE_EQ(mixed.fraction(), 0.25);
  // With no shots, the summary is not done and its fraction is a plain 0. Dividing zero by zero
  // would give NaN, which would fail this comparison.
  EXPECT_FALSE(ShotProgressSummary{}.done());
  EXPECT_DOUBLE_EQ(ShotProgressSummary{}.fraction(), 0);
  // Keys 1 to 4 map to a status. The keys just outside that range, 0 and 5, give an empty result.
  EXPECT_EQ(shotStatusForNumberKey(Qt::Key_1), ShotStatus::pending);
  EXPECT_EQ(shotStatusForNumberKey(Qt::Key_4), ShotStatus::cancelled);
  EXPECT_FALSE(shotStatusForNumberKey(Qt::Key_5));
  EXPECT_FALSE(shotStatusForNumberKey(Qt::Key_0));
}

TEST(RowHeights, RuleFingerprintAndRestriction) {
  // The arguments are the cells' content heights, the least row height and the greatest. No cells,
  // or content shorter than the least height, gives the least height.
  EXPECT_EQ(ShotRowHeightCache::rowHeight({}, 44, 360), 44);
  EXPECT_EQ(ShotRowHeightCache::rowHeight({10.2}, 44, 360), 44);
  // Content of 100.2 gives 118: the row adds space around the text and comes out as a whole
  // number. Content of 500 is held at the greatest height, 360.
  EXPECT_EQ(ShotRowHeightCache::rowHeight({100.2}, 44, 360), 118);
  EXPECT_EQ(ShotRowHeightCache::rowHeight({500}, 44, 360), 360);
  // When the least height is above the greatest, the least wins: 400 rather than 360. A plain
  // std::clamp must not be used for this, because its result is undefined when the low bound
  // exceeds the high one.
  EXPECT_EQ(ShotRowHeightCache::rowHeight({100}, 400, 360), 400);
  using Cell = ShotRowHeightCache::Cell;
  // The second cell is empty and three times as wide, so its width changes with the first one's.
  // Going from 100.2 to 100.24 moves it from 300.6 to 300.72, which must not show in the
  // fingerprint either.
  const auto print = [](double width, const QString &text) {
    return ShotRowHeightCache::fingerprint({Cell{QStringLiteral("content"), text, width},
                                            Cell{QStringLiteral("col.note"), QString(), width * 3}});
  };
  // A width difference of 0.04 is too small to count, while 0.1 gives a new fingerprint. Tiny
  // layout changes therefore keep a cached height, and a real change of width or text does not.
  EXPECT_EQ(print(100.2, QStringLiteral("a")), print(100.24, QStringLiteral("a")));
  EXPECT_NE(print(100.2, QStringLiteral("a")), print(100.3, QStringLiteral("a")));
  EXPECT_NE(print(100.2, QStringLiteral("a")), print(100.2, QStringLiteral("b")));
  // An empty cell counts for nothing, whatever its width.
  EXPECT_EQ(ShotRowHeightCache::fingerprint({Cell{QStringLiteral("a"), QStringLiteral("x"), 10},
                                             Cell{QStringLiteral("b"), QString(), 10}}),
            ShotRowHeightCache::fingerprint({Cell{QStringLiteral("a"), QStringLiteral("x"), 10},
                                             Cell{QStringLiteral("b"), QString(), 99}}));
  ShotRowHeightCache cache;
  const QUuid kept = QUuid::createUuid();
  cache.entries.insert(kept, {1, 20});
  cache.entries.insert(QUuid::createUuid(), {2, 30});
  // Entries whose shot is not in the given set are dropped, so the second entry, stored under a
  // random id, goes.
  cache.restrictTo({kept});
  EXPECT_EQ(cache.entries.keys(), QList<QUuid>{kept});
}

TEST(SelectOptionsEditorTest, WorkingCopyRules) {
  SelectOptionsEditor::Options options;
  // Each call returns a new list with one more option, so the result has to be assigned back. The
  // colour follows from how many options there are already.
  for (int i = 0; i < 3; ++i) options = SelectOptionsEditor::withNewOption(options);
  EXPECT_EQ(options[0].color, QStringLiteral("red"));
  EXPECT_EQ(options[1].color, QStringLiteral("orange"));
  EXPECT_EQ(options[2].color, QStringLiteral("yellow"));
  // New options start without a name, and cleaning drops nameless options, so nothing is left of
  // the three.
  EXPECT_TRUE(SelectOptionsEditor::cleaned(options).isEmpty());
  for (int i = 3; i < 8; ++i) options = SelectOptionsEditor::withNewOption(options);
  // The palette starts over: the eighth option, at index 7, is red again like the one at index 0.
  EXPECT_EQ(options[7].color, QStringLiteral("red"));
  // Ids are compared as text, so a new id has to be in lower case from the start.
  EXPECT_EQ(options[0].id, options[0].id.toLower());

  // The four names cover the cleaning rules: spaces at the ends are trimmed, two options may share
  // a name, and 25 characters are cut to 20. Options 4 to 7 stay nameless and drop out, so 8
  // options become 4.
  options[0].name = QStringLiteral("  A机 ");
  options[1].name = QStringLiteral("同名");
  options[2].name = QStringLiteral("同名");
  options[3].name = QString(25, QLatin1Char('n'));
  const auto cleaned = SelectOptionsEditor::cleaned(options);
  ASSERT_EQ(cleaned.size(), 4);
  EXPECT_EQ(cleaned[0].name, QStringLiteral("A机"));
  EXPECT_EQ(cleaned[3].name, QString(20, QLatin1Char('n')));

  // Moving index 2 to index 0 pushes the ones before it back: 0, 1, 2, 3 becomes 2, 0, 1, 3.
  // Comparing ids rather than names matters here, because options 1 and 2 have the same name.
  const auto moved = SelectOptionsEditor::moved(options.mid(0, 4), 2, 0);
  EXPECT_EQ(moved[0].id, options[2].id);
  EXPECT_EQ(moved[1].id, options[0].id);
  EXPECT_EQ(moved[2].id, options[1].id);
  EXPECT_EQ(SelectOptionsEditor::colorName(QStringLiteral("gray")), QStringLiteral("灰"));
  // A colour key that is not in the palette gets the name of gray instead of an empty one.
  EXPECT_EQ(SelectOptionsEditor::colorName(QStringLiteral("teal")), QStringLiteral("灰"));

  // The editor: 30 options disable adding; cancel hands nothing back; save the cleaned list.
  ProjectCustomColumn column{QStringLiteral("c"), QStringLiteral("机位"), QStringLiteral("select"), std::nullopt, std::nullopt};
  std::optional<SelectOptionsEditor::Options> saved;
  bool cancelled = false;
  // Both callbacks write to locals by reference, which shows which of the two ways out the editor
  // took and what it handed over.
  SelectOptionsEditor editor(column, [&](const SelectOptionsEditor::Options &o) { saved = o; },
                             [&] { cancelled = true; });
  // The column has no option list yet, so the working copy starts empty and the 31st call adds
  // nothing. The limit holds in `addOption()` itself, not just in the state of its button.
  for (int i = 0; i < 31; ++i) editor.addOption();
  EXPECT_EQ(editor.workingCopy().size(), 30);
  editor.renameOption(editor.workingCopy()[0].id, QString(25, QLatin1Char('x')));
  // Renaming cuts to 20 characters at once, in the working copy, without waiting for the save.
  EXPECT_EQ(editor.workingCopy()[0].name, QString(20, QLatin1Char('x')));
  editor.save();
  ASSERT_TRUE(saved);
  // One option of the 30 was given a name, so cleaning leaves exactly that one. Saving does not
  // run the cancel callback.
  EXPECT_EQ(saved->size(), 1);
  EXPECT_FALSE(cancelled);
}

// Works through real clicks and key presses instead of `addOption()`, because the focus and the
// scrolling are what is tested.
TEST(SelectOptionsEditorTest, AddOptionTakesWhatIsTypedNext) {
  ProjectCustomColumn column{QStringLiteral("c"), QStringLiteral("机位"), QStringLiteral("select"), std::nullopt,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("a"), QStringLiteral("A机"), QStringLiteral("red")}}};
  SelectOptionsEditor editor(column, [](const SelectOptionsEditor::Options &) {}, [] {});
  editor.show();
  editor.activateWindow();
  // Qt reports no focus widget while none of the application's windows is active, so the checks
  // below need an active window first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  auto *add = editor.findChild<QAbstractButton *>(QStringLiteral("addOption"));
  ASSERT_TRUE(add);
  for (int i = 0; i < 12; ++i) {  // far enough to need scrolling
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    // Lets pending layout, scroll and focus work finish before the focus is read.
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    // The keys go to whatever widget has the focus, so it must be a widget inside the editor. This
    // has to end the test, since the lines below use the pointer.
    ASSERT_TRUE(focus && editor.isAncestorOf(focus)) << "no field took the focus after add " << i;
    QTest::keyClicks(focus, QStringLiteral("cam%1").arg(i));
    // A widget's visible region is clipped by its parents, so a field scrolled out of the view has
    // an empty one even though it has the focus.
    EXPECT_TRUE(focus->visibleRegion().boundingRect().height() > 0) << "the new row is out of sight";
  }
  const SelectOptionsEditor::Options options = editor.workingCopy();
  // One option was there before and 12 were added. New ones go to the end, so cam0 is at index 1,
  // after the column's own option.
  ASSERT_EQ(options.size(), 13);
  EXPECT_EQ(options[1].name, QStringLiteral("cam0"));
  EXPECT_EQ(options.last().name, QStringLiteral("cam11"));
}

TEST(BatchToast, UndoesTheBatchOrDeletesWhatRemains) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/toast.json"));
  UndoHistory history;
  // The shared registrar goes on pointing at this local history, which is why the test ends by
  // setting it to null.
  UndoRegistrar::shared().setHistory(&history);
  Project *project = SyncTestSupport::addProject(machine->context());
  // This shot is not part of the batch. It has to survive both ways of undoing, so a count of 1
  // shows that exactly the batch was removed.
  SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
  ShotAreaInputs in = areaInputs(*machine, project, prefs);
  ShotArea area(in, ShotAreaPages{});

  // The batch is the last undoable step: undo runs it.
  QList<ShotInput> rows(3);
  auto created = ShotEdits::importStoryboardRows(rows, project, machine->context());
  // Closes the undo group, so that the three new shots form one step and whatever follows lands in
  // another.
  history.endGrouping();
  ASSERT_EQ(created.size(), 3);
  // A spy records just the signals sent after it was made, so it has to come before the toast.
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  area.showBatchToast(created, QStringLiteral("导入分镜表"));
  EXPECT_EQ(area.batchToastMessage(), QStringLiteral("已生成 3 个镜头"));
  ASSERT_EQ(heard.size(), 1);  // told once, politely
  EXPECT_EQ(heard[0].at(0).toString(), QStringLiteral("已生成 3 个镜头"));
  EXPECT_EQ(heard[0].at(1).value<Announcement::Politeness>(), Announcement::Politeness::polite);
  // The import is still the newest step in the history, so one undo takes all three shots away and
  // leaves the earlier one. The toast goes with it.
  area.undoBatchToast();
  EXPECT_FALSE(area.batchToastMessage());
  EXPECT_EQ(project->orderedShots().size(), 1);

  // Something else was done since: the batch's shots that remain are deleted as one step.
  created = ShotEdits::importStoryboardRows(rows, project, machine->context());
  history.endGrouping();
  area.showBatchToast(created, QStringLiteral("导入分镜表"));
  // The change is made to the first shot, which is older than the batch. It puts another step on
  // top of the import, so a plain undo would now revert this status and leave the batch in place.
  ShotEdits::changeShotStatus(project->orderedShots().first(), ShotStatus::shot, machine->context());
  history.endGrouping();
  area.undoBatchToast();
  // The deletion may finish on a later turn of the event loop, so the count is awaited instead of
  // being read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return project->orderedShots().size() == 1; }, 5000));
  history.endGrouping();
  // The deletion is a step of its own in the history and carries the action name that was given to
  // the toast.
  EXPECT_EQ(history.undoActionName(), QStringLiteral("导入分镜表"));
  UndoRegistrar::shared().setHistory(nullptr);
}

// The toast offers "撤销" only when given an undo, and each button runs its own action; the area's
// close of a toast that is leaving keeps the newer toast.
TEST(BatchToast, UndoOnlyWhenGivenAndCloseOnlyItsOwn) {
  int undos = 0;
  int closes = 0;
  // An empty function stands for "no undo". The toast then has no undo button at all, rather than
  // a hidden one: its close button is the one button found in it.
  BatchSplitToast plain(QStringLiteral("已生成 2 个镜头"), {}, [&] { ++closes; });
  EXPECT_FALSE(plain.undoButton());
  EXPECT_EQ(plain.findChildren<QAbstractButton *>(), QList<QAbstractButton *>{plain.closeButton()});
  BatchSplitToast full(QStringLiteral("已生成 2 个镜头"), [&] { ++undos; }, [&] { ++closes; });
  ASSERT_TRUE(full.undoButton());
  // The full toast is wider than the plain one plus the button, so the size hint also counts the
  // space beside the button.
  EXPECT_GT(full.sizeHint().width(), plain.sizeHint().width() + full.undoButton()->sizeHint().width());
  full.undoButton()->click();
  // Clicking undo does not run the close action as well. Whoever supplies the undo has to take the
  // toast away.
  EXPECT_EQ(std::pair(undos, closes), std::pair(1, 0));
  full.closeButton()->click();
  plain.closeButton()->click();
  EXPECT_EQ(std::pair(undos, closes), std::pair(1, 2));

  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/toast-close.json"));
  Project *project = SyncTestSupport::addProject(machine->context());
  ShotAreaInputs in = areaInputs(*machine, project, prefs);
  ShotArea area(in, ShotAreaPages{});
  // An empty batch still gets a toast here. The project has no shots, so both toasts of this part
  // are shown for empty lists.
  area.showBatchToast({}, QStringLiteral("导入分镜表"));
  auto *first = area.findChild<BatchSplitToast *>();
  ASSERT_TRUE(first);
  // The pointer turns null if the button is destroyed. That it still holds after the second toast
  // is shown proves that the old toast outlives its replacement for a while and can still be
  // clicked.
  QPointer<QAbstractButton> leavingClose = first->closeButton();
  area.showBatchToast(project->orderedShots(), QStringLiteral("导入分镜表"));
  ASSERT_TRUE(leavingClose);
  // The click reaches the area from the toast that has been replaced. The area must see that this
  // is not its present toast, or the new message would vanish.
  leavingClose->click();
  EXPECT_TRUE(area.batchToastMessage());
}

TEST(ScriptActions, SplitFillAndOpen) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/script-actions.json"));
  UndoHistory history;
  UndoRegistrar::shared().setHistory(&history);
  Project *project = SyncTestSupport::addProject(machine->context());
  Shot *first = SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
  // The trailing spaces and line break matter twice below: filling in text trims them away, and
  // undoing has to bring them back exactly.
  first->setDialogue(QStringLiteral("你好  \n"));
  Shot *second = SyncTestSupport::addShot(machine->context(), project, 2, QStringLiteral("二"), false);
  ShotAreaMode mode = ShotAreaMode::script;
  Shot *selected = nullptr;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, &mode, &selected);
  ShotArea area(in, ShotAreaPages{});

  // In script mode there is no shot to fill.
  auto actions = area.scriptShotActions();
  ASSERT_TRUE(actions);
  EXPECT_FALSE(bool(actions->fill));
  // Text made up of blanks and line breaks creates no shot, so the count stays at 2.
  area.splitScriptTextIntoShot(QStringLiteral(" \r\n "));
  EXPECT_EQ(project->orderedShots().size(), 2);
  // The ends are trimmed and the Windows line break becomes a plain one. The new shot is placed
  // last, and the area leaves script mode for the table.
  area.splitScriptTextIntoShot(QStringLiteral("  远景\r\n推近 "));
  ASSERT_EQ(project->orderedShots().size(), 3);
  EXPECT_EQ(project->orderedShots().last()->content(), QStringLiteral("远景\n推近"));
  EXPECT_EQ(mode, ShotAreaMode::table);
  history.endGrouping();

  // In table mode the table's active shot is the target (the new shot now), else the selected one.
  EXPECT_EQ(area.scriptShotActions()->shotNumber, project->orderedShots().last()->shotNumber());
  // The table's active shot comes before the selected one, so it has to be cleared for `selected`
  // to take effect.
  area.tableHost().setActiveShotID(std::nullopt);
  selected = first;
  // The actions are asked for again because the target shot has changed since the last call.
  actions = area.scriptShotActions();
  ASSERT_TRUE(bool(actions->fill));
  EXPECT_EQ(actions->shotNumber, first->shotNumber());
  // The old dialogue loses its trailing blanks, then the new text follows after one line break,
  // with its own line breaks made plain: "你好" and two lines give three.
  actions->fill(QStringLiteral("第一行\r\n第二行"));
  history.endGrouping();
  EXPECT_EQ(first->dialogue(), QStringLiteral("你好\n第一行\n第二行"));
  EXPECT_TRUE(first->needsSync());
  ASSERT_TRUE(area.tableReveal().pending);
  // The table is asked to show the shot without taking the focus.
  EXPECT_FALSE(area.tableReveal().pending->focusTable);
  EXPECT_EQ(history.undoActionName(), QStringLiteral("填入台词"));
  history.undo();
  // Undo restores the stored text as it was, trailing spaces and line break included, not the
  // trimmed form used for joining. It leaves nothing to redo.
  EXPECT_EQ(first->dialogue(), QStringLiteral("你好  \n"));
  EXPECT_FALSE(history.canRedo());
  // Without earlier dialogue the text stands alone, with no line break in front.
  EXPECT_EQ(ShotArea::mergedDialogue(std::nullopt, QStringLiteral("a\nb")), QStringLiteral("a\nb"));

  // Opening a shot from the script clears the selection, then selects it on the next turn.
  selected = second;
  area.openShotFromScript(second);
  // `selected` was already this shot, so setting it again directly would be no change. The empty
  // state in between makes it one.
  EXPECT_EQ(selected, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(selected, second);
  UndoRegistrar::shared().setHistory(nullptr);
}

TEST(SelectPickerTest, FilterCreateSubmitAndSize) {
  using Option = ProjectCustomColumn::Option;
  const QList<Option> options{{QStringLiteral("1"), QStringLiteral("red"), QStringLiteral("red")},
                              {QStringLiteral("2"), QStringLiteral("Blue sky"), QStringLiteral("blue")},
                              {QStringLiteral("3"), QStringLiteral("red"), QStringLiteral("pink")}};
  // A query of blanks filters nothing out, and matching ignores case, so "SKY" finds "Blue sky".
  EXPECT_EQ(SelectPicker::filteredOptions(options, QStringLiteral("  ")).size(), 3);
  EXPECT_EQ(SelectPicker::filteredOptions(options, QStringLiteral("SKY")).size(), 1);
  // Creating is stricter than filtering: it compares names exactly, after trimming. "Red" differs
  // from "red" and may be created, while " red " is already there. The last argument turns
  // creating off altogether.
  EXPECT_TRUE(SelectPicker::canCreate(options, QStringLiteral("Red"), true));
  EXPECT_FALSE(SelectPicker::canCreate(options, QStringLiteral(" red "), true));
  EXPECT_FALSE(SelectPicker::canCreate(options, QStringLiteral("new"), false));
  QList<Option> thirty;
  for (int i = 0; i < 30; ++i) thirty.append({QString::number(i), QStringLiteral("o%1").arg(i), QStringLiteral("red")});
  // A column that already has 30 options takes no more, the same limit as in the options editor.
  EXPECT_FALSE(SelectPicker::canCreate(thirty, QStringLiteral("zzz"), true));
  // The heights fit min(n + 1, 8) rows of 28 plus fixed parts of 44 and 8, and the flag adds 34.
  // No options give one row, 80 in all; 7 options give 8 rows, 310 in all; 20 options are held at
  // the same 310.
  EXPECT_EQ(SelectPicker::panelHeight(0, false), 28 + 44 + 8);
  EXPECT_EQ(SelectPicker::panelHeight(7, true), 8 * 28 + 44 + 34 + 8);
  EXPECT_EQ(SelectPicker::panelHeight(20, true), SelectPicker::panelHeight(7, true));

  ProjectCustomColumn column{QStringLiteral("c"), QStringLiteral("色"), QStringLiteral("select"), std::nullopt, options};
  // The picker's callback takes an optional itself, so a second layer is needed to tell "not
  // called" from "called with no option".
  std::optional<std::optional<QString>> picked;
  QString created;
  SelectPicker picker(column, QStringLiteral("2"), true, [&](std::optional<QString> id) { picked = id; },
                      [&](const QString &text) { created = text; }, [] {});
  picker.setQuery(QStringLiteral("red"));
  picker.submit();
  EXPECT_EQ(picked, std::optional<QString>(QStringLiteral("1")));  // the first of two alike
  picker.setQuery(QStringLiteral("Red"));
  picker.submit();
  // No option is named exactly "Red", so submitting creates one, with the case as typed, although
  // the filter still matches "red".
  EXPECT_EQ(created, QStringLiteral("Red"));
  picker.setQuery(QStringLiteral(""));
  EXPECT_NE(picker.findChild<QWidget *>(QStringLiteral("clear")), nullptr);
  // Colour keys are matched with their case, so "Red" is unknown and falls back to gray.
  EXPECT_EQ(selectOptionColor(QStringLiteral("Red")), selectOptionColor(QStringLiteral("gray")));
  EXPECT_NE(selectOptionColor(QStringLiteral("red")), selectOptionColor(QStringLiteral("gray")));
}

// The shots the area shows follow every change of the project's shots, each read after the last.
TEST(ShotAreaShots, VisibleShotsFollowEveryChangeOfTheProjectsShots) {
  auto machine = SyncTestSupport::signedOutMachine();
  ModelContext &ctx = machine->context();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/visible.json"));
  Project *project = SyncTestSupport::addProject(ctx);
  Project *other = SyncTestSupport::addProject(ctx);
  QList<Shot *> shots;
  for (int i = 0; i < 4; ++i) shots.append(SyncTestSupport::addShot(ctx, project, i + 1, QString::number(i + 1), false));
  // Saving here gives the steps below a stored state to start from, so that unsaved changes and
  // their saves are separate steps.
  ctx.save();
  ShotArea area(areaInputs(*machine, project, prefs), ShotAreaPages{});
  ShotFilterState cancelled;
  cancelled.status = ShotStatus::cancelled;
  // Works out the right answer afresh from the project on each call. It knows just one filter, the
  // cancelled one, so a step that sets another filter needs a change here too.
  const auto expected = [&] {
    QList<Shot *> out;
    for (Shot *s : project->orderedShots())
      if (!area.filter().isActive() || s->status() == ShotStatus::cancelled) out.append(s);
    return out;
  };
  struct Step {
    const char *what;
    std::function<void()> change;
  };
  const QList<Step> steps{
      {"nothing changed", [] {}},
      {"reordered", [&] { shots[0]->setOrder(10); }},
      {"saved", [&] { ctx.save(); }},
      {"deleted", [&] { ctx.deleteObject(shots[1]); }},
      {"deletion saved", [&] { ctx.save(); }},
      {"added", [&] { shots.append(SyncTestSupport::addShot(ctx, project, 0, QStringLiteral("new"), false)); }},
      {"another project's shot added", [&] { SyncTestSupport::addShot(ctx, other, -1, QStringLiteral("other"), false); }},
      {"filtered", [&] { area.setFilter(cancelled); }},
      {"a status changed under the filter", [&] { shots[2]->setStatus(ShotStatus::cancelled); }},
      {"reordered under the filter", [&] { shots[3]->setStatus(ShotStatus::cancelled);
        // The shot gets its status and its new place in one step, so the filtered list has to take
        // in a shot and reorder itself at once.
        shots[3]->setOrder(-5); }},
      {"unfiltered", [&] { area.setFilter(ShotFilterState{}); }},
  };
  // The steps build on each other and must keep their order. After the deletion, `shots[1]` points
  // to a deleted object, which is why the later steps use indices 2 and 3. Under the filter the
  // list is first empty, then holds `shots[2]`, then both.
  for (const Step &step : steps) {
    step.change();
    EXPECT_EQ(area.visibleShots(), expected()) << step.what;
    // The second read, with no change in between, must give the same list as the first.
    EXPECT_EQ(area.visibleShots(), expected()) << step.what << ", read again";
  }
}

TEST(ScheduleHandOffs, BoardAndBack) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/handoffs.json"));
  Project *project = SyncTestSupport::addProject(machine->context());
  Shot *shot = SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
  ShotAreaMode mode = ShotAreaMode::schedule;
  Shot *selected = nullptr;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, &mode, &selected);
  // Each builder copies out the context it is given, so the test can call the page's functions as
  // the page would. A bare widget is enough for the page itself.
  std::optional<ShotAreaPageContext> schedule;
  std::optional<ShotAreaPageContext> board;
  ShotAreaPages pages;
  pages.schedule = [&](const ShotAreaPageContext &c) {
    schedule = c;
    return new QWidget;
  };
  pages.board = [&](const ShotAreaPageContext &c) {
    board = c;
    return new QWidget;
  };
  ShotArea area(in, pages);
  // The area starts in schedule mode and builds that page in its constructor, so the context is
  // there already.
  ASSERT_TRUE(schedule);
  // A filter and sort that hide the shot, and another shot selected.
  Shot *other = SyncTestSupport::addShot(machine->context(), project, 2, QStringLiteral("二"), false);
  ShotFilterState filter;
  filter.status = ShotStatus::cancelled;
  // Sort mode and direction are set besides the status, so that a reset which clears the criteria
  // but keeps the sort would be noticed below.
  filter.sortMode = ShotSortMode::updated;
  filter.ascending = false;
  area.setFilter(filter);
  ASSERT_FALSE(area.visibleShots().contains(shot));
  selected = other;
  schedule->openShotOnBoard(shot);
  EXPECT_EQ(mode, ShotAreaMode::board);
  EXPECT_EQ(area.filter(), ShotFilterState{}) << "the whole filter, sort included, is reset";
  EXPECT_TRUE(area.visibleShots().contains(shot));
  EXPECT_EQ(selected, nullptr);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->boardFocusShotID(), shot->remoteID());
  // The board gets the shot to show from `boardFocusShotID()`, not from the reveal channel. Using
  // both would ask for it twice.
  EXPECT_FALSE(area.boardReveal().pending.has_value());
  EXPECT_TRUE(board->canReturnToSchedule());
  board->returnToSchedule();
  EXPECT_EQ(mode, ShotAreaMode::schedule);
  EXPECT_EQ(selected, nullptr);
  EXPECT_EQ(schedule->scheduleScrollToShotID(), shot->remoteID());
  // Opening another shot before the schedule scrolled back forgets the way back.
  schedule->openShotOnBoard(other);
  // The first shot's scroll target was still waiting, as the schedule had not reported back.
  // Leaving for the board again must drop it, or it would mix with the way back from the new shot.
  EXPECT_FALSE(schedule->scheduleScrollToShotID());
  EXPECT_EQ(board->boardFocusShotID(), other->remoteID());
  board->returnToSchedule();
  EXPECT_EQ(schedule->scheduleScrollToShotID(), other->remoteID());
  // The scroll target stays until the schedule reports that it has scrolled there; this report
  // clears it.
  schedule->scheduleDidRestoreScroll();
  EXPECT_FALSE(schedule->scheduleScrollToShotID());
  // Schedule, board, then table: the way back is dropped.
  schedule->openShotOnBoard(shot);
  area.switchMode(ShotAreaMode::table);
  area.switchMode(ShotAreaMode::schedule);
  // Going through the table counts as leaving, so coming back to the schedule does not scroll to
  // the shot opened before.
  EXPECT_FALSE(schedule->scheduleScrollToShotID());
  const QUuid day = QUuid::createUuid();
  schedule->openCallSheetDay(day);
  EXPECT_EQ(mode, ShotAreaMode::callsheet);
  EXPECT_EQ(schedule->callSheetDayID(), day);
}

TEST(ScriptCompanion, WidthFrameAndForms) {
  // The values fit 30 percent of the area's width, held between 280 and 340: 800 gives 240, raised
  // to 280; 1000 gives 300; 2000 gives 600, cut to 340.
  EXPECT_EQ(ShotArea::companionWidth(800), 280);
  EXPECT_EQ(ShotArea::companionWidth(1000), 300);
  EXPECT_EQ(ShotArea::companionWidth(2000), 340);

  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/companion.json"));
  Project *project = SyncTestSupport::addProject(machine->context());
  Shot *shot = SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
  Shot *selected = shot;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, nullptr, &selected);
  int built = 0;
  std::optional<ShotAreaPageContext> companion;
  ShotAreaPages pages;
  pages.scriptCompanion = [&](const ShotAreaPageContext &c) {
    ++built;
    companion = c;
    return new QWidget;
  };
  ShotArea area(in, pages);
  // The companion page is not built with the area, but when it is first shown.
  EXPECT_EQ(built, 0);
  area.toggleScriptDock();
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(companion->companionFloating);
  companion->toggleCompanionFloating();
  // Whether the companion floats is a plain value in its context, so switching the form builds the
  // page again with a new context. `companion` then holds the newer one.
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(companion->companionFloating);
  // The floating card's frame text lives in the area's preferences.
  ASSERT_TRUE(companion->companionFrame && companion->setCompanionFrame);
  companion->setCompanionFrame(QStringLiteral("40,30,300,400"));
  EXPECT_EQ(prefs.stringValue(QStringLiteral("mac.scriptCompanion.floatFrame")), QStringLiteral("40,30,300,400"));
  EXPECT_EQ(companion->companionFrame(), QStringLiteral("40,30,300,400"));
  // Opening the selected shot clears the selection and sets it again a turn later.
  companion->openShotFromCompanion(shot);
  EXPECT_EQ(selected, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(selected, shot);
  EXPECT_EQ(companion->activeShotID(), shot->remoteID());
  companion->closeCompanion();
  EXPECT_FALSE(area.scriptCompanionShown());
}

TEST(ImportAndSplit, CreatesRevealsAndToasts) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/import-split.json"));
  UndoHistory history;
  UndoRegistrar::shared().setHistory(&history);
  Project *project = SyncTestSupport::addProject(machine->context());
  ShotAreaMode mode = ShotAreaMode::script;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, &mode);
  ShotAreaPages pages;
  // The sheets are blank and ignore their callbacks. The test calls the area's handlers itself, in
  // place of a finished sheet.
  pages.importSheet = [](Project *, std::function<void(const QList<ShotInput> &)>) { return new QWidget; };
  pages.batchSplitSheet = [](Project *, ModelContext *, bool, int, std::function<void(const QList<Shot *> &)>) {
    return new QWidget;
  };
  ShotArea area(in, pages);
  area.openBatchSplit(ShotArea::SplitOrigin::scriptWorkspace);
  EXPECT_TRUE(area.batchSplitOpen());
  area.openBatchSplit(ShotArea::SplitOrigin::scriptWorkspace);  // one sheet at a time
  EXPECT_TRUE(area.batchSplitOpen());

  // An import without rows shows no toast.
  area.handleStoryboardImport({});
  EXPECT_FALSE(area.batchToastMessage());
  area.handleStoryboardImport(QList<ShotInput>(2));
  EXPECT_EQ(project->orderedShots().size(), 2);
  EXPECT_EQ(area.batchToastMessage(), QStringLiteral("已生成 2 个镜头"));
  // The reveal is requested on a later turn of the event loop, so events have to run before it can
  // be read. It names the first shot of the batch.
  QApplication::processEvents();
  ASSERT_TRUE(area.tableReveal().pending);
  EXPECT_EQ(area.tableReveal().pending->shotID, project->orderedShots().first()->remoteID());

  const QList<Shot *> split = ShotEdits::applyScriptSplit(
      project, machine->context(), {ScriptShotDraft{QStringLiteral("d"), QStringLiteral("台词"), std::nullopt, std::nullopt, true}});
  area.handleBatchSplitGenerated(split);
  EXPECT_EQ(mode, ShotAreaMode::table);
  // The toast of the split has taken the place of the import's, which spoke of 2 shots.
  EXPECT_EQ(area.batchToastMessage(), QStringLiteral("已生成 1 个镜头"));
  QApplication::processEvents();
  ASSERT_TRUE(area.tableReveal().pending);
  EXPECT_EQ(area.tableReveal().pending->shotID, split.first()->remoteID());
  EXPECT_TRUE(area.tableReveal().pending->focusTable) << "the table takes the keys from the closed sheet";
  UndoRegistrar::shared().setHistory(nullptr);
}

// An opened project's page takes the keys also when the toolkit passed them to the area's toolbar
// as the page before it went (the library's field): the toolbar is no place to leave them.
TEST(ShotAreaKeys, AnOpenedProjectsPageTakesTheKeysLeftOnItsToolbar) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/area-keys.json"));
  Project *project = SyncTestSupport::addProject(machine->context());
  ShotAreaMode mode = ShotAreaMode::script;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, &mode);
  // The pointer is null until the script page is built, and turns null again if that page is
  // destroyed. The wait at the end checks for both.
  QPointer<QLineEdit> field;
  ShotAreaPages pages;
  pages.script = [&field](const ShotAreaPageContext &) {
    auto *page = new QWidget;
    field = new QLineEdit(page);
    return page;
  };
  // The window is up with the keys in the library's field; the area comes in as the field goes.
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *library = new QLineEdit(&window);
  column->addWidget(library);
  auto *area = new ShotArea(in, pages);
  // Hidden before the window comes up, so that the library's field is alone on show and can hold
  // the focus first.
  area->hide();
  column->addWidget(area);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  library->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), library);
  library->hide();
  area->show();
  // Before the area's first turn, the toolkit has passed the keys to one of its toolbar's buttons.
  QAbstractButton *tab = area->toolbar()->findChild<QAbstractButton *>();
  ASSERT_NE(tab, nullptr);
  // The test puts the focus on the toolbar by hand, so the outcome does not hang on where Qt moves
  // it when the field is hidden. No events may run between showing the area and this point, or the
  // area would already have had its first turn.
  tab->setFocusPolicy(Qt::StrongFocus);
  tab->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return field && QApplication::focusWidget() == field; }, 5000))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

TEST(QuickReview, OpensOnVisibleShotsAndReturns) {
  auto machine = SyncTestSupport::signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/review.json"));
  Project *project = SyncTestSupport::addProject(machine->context());
  Shot *a = SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
  Shot *b = SyncTestSupport::addShot(machine->context(), project, 2, QStringLiteral("二"), false);
  b->setStatus(ShotStatus::shot);
  ShotAreaMode mode = ShotAreaMode::table;
  Shot *selected = nullptr;
  ShotAreaInputs in = areaInputs(*machine, project, prefs, &mode, &selected);
  ShotArea area(in, ShotAreaPages{});
  ShotFilterState filter;
  // The first shot is still pending and passes the filter, while `b` has been marked as shot and
  // is hidden.
  filter.status = ShotStatus::pending;
  area.setFilter(filter);
  area.openReview(b->remoteID(), 0);  // hidden by the filter
  EXPECT_FALSE(area.reviewShotID());
  area.openReview(a->remoteID(), -1);
  EXPECT_EQ(area.reviewShotID(), a->remoteID());
  area.openReview(b->remoteID(), 0);  // one review at a time
  EXPECT_EQ(area.reviewShotID(), a->remoteID());
  // The table is told not to offer a review while one is open.
  EXPECT_FALSE(area.tableHost().canOpenReview());
  // Closing reveals the shot the review names, without table focus; the selection stays.
  area.closeReview(b->remoteID());
  EXPECT_FALSE(area.reviewShotID());
  ASSERT_TRUE(area.tableReveal().pending);
  EXPECT_EQ(area.tableReveal().pending->shotID, b->remoteID());
  EXPECT_FALSE(area.tableReveal().pending->focusTable);
  EXPECT_EQ(selected, nullptr);
  EXPECT_FALSE(area.filter().status.has_value());  // b was hidden: the criteria were cleared
  // In board mode the revealed shot becomes the selected one.
  mode = ShotAreaMode::board;
  area.modeChanged();
  area.openReview(a->remoteID(), 2);
  // Closing without naming a shot falls back to the one the review was opened on.
  area.closeReview(std::nullopt);
  EXPECT_EQ(selected, a);
  ASSERT_TRUE(area.boardReveal().pending);
  EXPECT_FALSE(area.boardReveal().pending->focusTable);
}

// A page takes the rights of the moment it is built; the level the backend gives later (here a
// membership the store did not hold yet) builds it again with the new rights.
TEST(ShotAreaRights, PagesFollowTheLevelFetchedForTheProject) {
  auto owner = SyncTestSupport::newUser("rights-owner");
  auto member = SyncTestSupport::newUser("rights-member");
  Project *project = SyncTestSupport::addProject(owner->context(), QStringLiteral("权限"));
  // The project must be on the backend before a membership can name it there.
  SyncTestSupport::run(ShotSync::pushAllPending(owner->context(), project, *owner->client));
  // The membership is written straight into the database, so the member's own store knows nothing
  // of it until the area fetches it.
  SyncTestSupport::sql(
      QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
          .arg(SyncTestSupport::lower(project->remoteID()), SyncTestSupport::lower(member->userID())));
  Project *seen = SyncTestSupport::mirror(*member, project);
  // Names the other user as owner; the member's level then has to come from a membership.
  seen->setOwnerID(owner->userIDText());
  ASSERT_EQ(seen->accessLevel(member->userIDText()), PermissionLevel::viewOnly) << "no membership here yet";
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/rights.json"));
  ShotAreaMode mode = ShotAreaMode::board;
  QList<bool> boardRights;
  ShotAreaPages pages;
  pages.board = [&](const ShotAreaPageContext &ctx) -> QWidget * {
    // `canEdit` is copied into the context when the page is built, so one entry in the list stands
    // for one build.
    boardRights.append(ctx.canEdit);
    return new QWidget;
  };
  ShotArea area(areaInputs(*member, seen, prefs, &mode), pages);
  // The constructor builds the board right away with the level known locally, before the backend
  // has answered.
  ASSERT_EQ(boardRights, QList<bool>{false});
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return area.canEdit(); }));
  // The area's own level may change before the board has been rebuilt, so this is awaited
  // separately.
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !boardRights.isEmpty() && boardRights.last(); }, 3000))
      << "the board was not built again with the fetched rights";
  // Exactly two builds: one with the old rights and one with the new, with no needless rebuild
  // between or after.
  EXPECT_EQ(boardRights.size(), 2);
}

// A status change from the open review goes through only while the area's level allows it.
TEST(QuickReview, StatusFromTheReviewFollowsTheLevel) {
  auto machine = SyncTestSupport::newUser("review");
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/review-status.json"));
  struct Case {
    const char *name;
    bool ownProject;  // else another user's project without a membership: view only
    ShotStatus expected;
  };
  for (const Case &c : {Case{"owner", true, ShotStatus::shot}, Case{"viewer", false, ShotStatus::pending}}) {
    Project *project = SyncTestSupport::addProject(machine->context());
    // A random id as owner makes the project somebody else's, and with no membership the user may
    // just look.
    project->setOwnerID(c.ownProject ? machine->userIDText() : QUuid::createUuid().toString(QUuid::WithoutBraces));
    Shot *shot = SyncTestSupport::addShot(machine->context(), project, 1, QStringLiteral("一"), false);
    ShotAreaMode mode = ShotAreaMode::table;
    ShotAreaPages pages;
    std::function<void(Shot *, ShotStatus)> onStatus;
    // Starts as true so that the viewer's false can come only from the area.
    bool reviewCanStatus = true;
    pages.quickReview = [&](const QList<Shot *> &, Shot *, int, bool canStatus,
                            std::function<void(Shot *, ShotStatus)> status,
                            std::function<void(std::optional<QUuid>)>) -> QWidget * {
      reviewCanStatus = canStatus;
      onStatus = std::move(status);
      return new QWidget;
    };
    QWidget window;
    SheetPresenter presenter;
    // The presenter is attached to the window before the area opens its review as a sheet there.
    presenter.attachTo(&window);
    auto *area = new ShotArea(areaInputs(*machine, project, prefs, &mode), pages, &window);
    area->openReview(shot->remoteID(), 0);
    ASSERT_TRUE(onStatus) << c.name;
    EXPECT_EQ(reviewCanStatus, c.ownProject) << c.name;
    // Calls the status function as the review would, even for the viewer, whose review was told it
    // may not. The area has to check the level itself: the owner's shot becomes shot, the viewer's
    // stays pending.
    onStatus(shot, ShotStatus::shot);
    EXPECT_EQ(shot->status(), c.expected) << c.name;
    area->closeReview(std::nullopt);
  }
}
