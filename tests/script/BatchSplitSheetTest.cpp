// The batch split sheet: request values, the appear setup and sheet height, the live preview's
// pause before a paste re-splits, preview numbering, generation as one undo step with its saved
// document, failures kept in the footer with a retry that never creates shots twice, the source
// editor's binding, and pictures of the sheet in light and dark.
#include "AnimationClock.h"
#include "SyncTestSupport.h"

#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "Pictures.h"
#include "TestEnv.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "platform/ManualTimers.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "script/BatchSplitControls.h"
#include "script/BatchSplitRequest.h"
#include "script/ScriptBatchSplitSheet.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptFileFormat.h"
#include "script/ScriptIO.h"
#include "script/ScriptPillButton.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/RollingLabel.h"
#include "ui/RollingNumber.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <sqlite3.h>

using SyncTestSupport::addProject;
using SyncTestSupport::addShot;

namespace {

// Runs the batch split sheet against a small project and reads back its drafts, preview numbers
// and created shots. The usual path is prepareOnAppear, then a source or pasted text, then the end
// of the pending split; toggles, merges and startGenerate come after that, because they work on
// the drafts of the latest split. Some tests move the paste pause by hand with ManualTimers, while
// the others wait for it in the event loop. The motion tests add an AnimationClock once the sheet
// is shown. The undo registrar, file chooser and Word codec are process-wide, so a test that sets
// one replaces it before it ends.
const char *kSplitPasted = "# 第一场 日 外 · 街口\n\n林晓：你终于来了。\n\n阿杰：路上堵车，抱歉。\n\n走吧，雨要停了。";

// Holds a store with one project, saved before the test begins. Only the first document has text,
// two paragraphs, so splitting docs[0] gives two drafts while the other documents are empty. The
// context takes ownership of what is inserted, so the raw pointers are good only as long as the
// store.
struct SplitFixture {
  std::unique_ptr<ModelStore> store;
  Project *project = nullptr;
  QList<ProjectScript *> docs;

  explicit SplitFixture(int documents = 0, int shots = 0, std::unique_ptr<ModelStore> withStore = nullptr) {
    // A store can be handed in for a test that needs a database file; otherwise nothing touches
    // the disk.
    store = withStore ? std::move(withStore) : ModelStore::openInMemory();
    project = addProject(store->mainContext(), QStringLiteral("拆镜"));
    for (int i = 0; i < documents; ++i) {
      auto *doc = store->mainContext().insert(std::make_unique<ProjectScript>(
          QUuid::createUuid(), QStringLiteral("文稿 %1").arg(i + 1),
          i == 0 ? QStringLiteral("第一句。\n\n第二句。") : QString(), i, QDateTime::currentDateTimeUtc()));
      doc->setProject(project);
      docs << doc;
    }
    // Numbers run from 1, so a fixture with 12 shots makes 13 the next number in the preview.
    for (int i = 0; i < shots; ++i) addShot(store->mainContext(), project, i + 1, QStringLiteral("已有"), false);
    store->mainContext().save();
  }
  ModelContext &context() { return store->mainContext(); }
};

// The flag keeps the sheet on pasted text even when the project has documents, so a test can have
// both.
BatchSplitRequest pasteRequest() {
  BatchSplitRequest r = BatchSplitRequest::make(BatchSplitRequest::Origin::emptyTable);
  r.preferPaste = true;
  return r;
}

// Shows the sheet at its size with `pasted` split once its pause has passed.
void showWithPasted(ScriptBatchSplitSheet &sheet, ManualTimers &timers, const QString &pasted) {
  sheet.prepareOnAppear();
  sheet.resize(900, 640);
  sheet.show();
  sheet.setPasteText(pasted);
  // Advancing by exactly the delay runs the split here, so callers can read the drafts without
  // waiting in the event loop.
  timers.advance(ScriptBatchSplitSheet::kPreviewDelayMs);
}

}  // namespace

// Two requests made with the same origin differ while a copy equals its source, so equality
// follows the single request and not its contents.
TEST(BatchSplitRequests, EachRequestIsNewAndOnlyOneIsPending) {
  const auto a = BatchSplitRequest::make(BatchSplitRequest::Origin::companion);
  const auto b = BatchSplitRequest::make(BatchSplitRequest::Origin::companion);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, BatchSplitRequest(a));
  EXPECT_FALSE(a.preferPaste);
  EXPECT_EQ(a.initialMode, ScriptSplitMode::paragraph);

  std::optional<BatchSplitRequest> pending;
  int denied = 0;
  EXPECT_FALSE(requestBatchSplit(pending, BatchSplitRequest::Origin::emptyTable, false, [&] { ++denied; }));
  EXPECT_EQ(denied, 1);
  EXPECT_FALSE(pending);
  EXPECT_TRUE(requestBatchSplit(pending, BatchSplitRequest::Origin::emptyTable, true, [&] { ++denied; }));
  const BatchSplitRequest first = *pending;
  // A request that is already pending makes this return false without calling the denied callback:
  // the pending value stays the first one and the count stays at 1 from the refusal above.
  EXPECT_FALSE(requestBatchSplit(pending, BatchSplitRequest::Origin::scriptWorkspace, true, [&] { ++denied; }));
  EXPECT_EQ(*pending, first);
  EXPECT_EQ(denied, 1);
}

// Seconds are rounded before they are divided into minutes: 59.49 stays at 59s, but 59.5 becomes
// 60 and reads 1m 00s. There is no hour unit, so 3725 is 62 minutes (3720 seconds) and 5 seconds.
TEST(BatchSplitControls, DurationLabels) {
  const std::pair<double, const char *> cases[] = {{0, "0s"},       {2.4, "2s"},        {59.49, "59s"},
                                                   {59.5, "1m 00s"}, {61, "1m 01s"},     {125, "2m 05s"},
                                                   {600, "10m 00s"}, {3725, "62m 05s"}};
  for (const auto &[seconds, text] : cases) EXPECT_EQ(formatDraftDuration(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(BatchSplitSheet, AppearSetupAndHeight) {
  // The result is the given height less 80, held between 440 and 620: 1000 gives 920 and is cut to
  // 620, 600 gives 520, and 500 gives 420 and is raised to 440. Without a height the upper bound
  // is used.
  EXPECT_EQ(ScriptBatchSplitSheet::sheetHeight(1000), 620);
  EXPECT_EQ(ScriptBatchSplitSheet::sheetHeight(600), 520);
  EXPECT_EQ(ScriptBatchSplitSheet::sheetHeight(500), 440);
  EXPECT_EQ(ScriptBatchSplitSheet::sheetHeight(650), 570);
  EXPECT_EQ(ScriptBatchSplitSheet::sheetHeight(std::nullopt), 620);

  {  // no documents: paste, whatever the request says; the default title has the number 1
    SplitFixture f;
    ScriptBatchSplitSheet sheet(f.project, f.context(), true, BatchSplitRequest::make(BatchSplitRequest::Origin::emptyTable), {});
    sheet.prepareOnAppear();
    EXPECT_TRUE(sheet.source().isPaste());
    EXPECT_EQ(sheet.docTitle(), QStringLiteral("脚本文稿 1"));
    EXPECT_TRUE(sheet.drafts().isEmpty());
    EXPECT_EQ(sheet.selectionSummaryText(), QStringLiteral("还没有镜头可生成"));
    EXPECT_FALSE(sheet.canGenerate());
  }
  {  // documents: the selected one (else the first) is split at once
    SplitFixture f(2);
    // The session is shared per project, so the sheet finds this selection when it sets itself up.
    ScriptDraftSession::session(f.project, true)->select(f.docs[1]->id());
    ScriptBatchSplitSheet sheet(f.project, f.context(), true, BatchSplitRequest::make(BatchSplitRequest::Origin::emptyTable), {});
    sheet.prepareOnAppear();
    EXPECT_EQ(sheet.source().document, f.docs[1]->id());
    // The default number is one more than the project's documents, here 2 + 1, even while an
    // existing document is the source.
    EXPECT_EQ(sheet.docTitle(), QStringLiteral("脚本文稿 3"));
    EXPECT_EQ(sheet.sourceTitle(), QStringLiteral("文稿 2"));
    // The document selected before this is empty, so two drafts can only come from the text of
    // docs[0].
    sheet.selectSource({f.docs[0]->id()});
    EXPECT_EQ(sheet.drafts().size(), 2) << "switching to another document splits at once";
    const QList<MenuEntry> menu = sheet.sourceMenuEntries();
    ASSERT_EQ(menu.size(), 4);
    int checks = 0;
    // An entry without a check state counts as unchecked, so the sum is the number of marked
    // entries.
    for (const MenuEntry &e : menu) checks += e.checked.value_or(false);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(menu[0].checked.value_or(false));
    EXPECT_EQ(menu[3].title, QStringLiteral("粘贴 / 导入新文本"));
    const int runs = sheet.splitRuns();
    sheet.prepareOnAppear();
    EXPECT_EQ(sheet.splitRuns(), runs) << "the setup runs once";
  }
  {  // preferPaste wins over documents
    SplitFixture f(1);
    ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
    sheet.prepareOnAppear();
    EXPECT_TRUE(sheet.source().isPaste());
    EXPECT_EQ(sheet.docTitle(), QStringLiteral("脚本文稿 2"));
  }
}

// Shown in a window, the sheet keeps 80 free below the window's content height, between 440 and
// 620, and follows the window as it is resized.
TEST(BatchSplitSheet, HeightFollowsItsWindow) {
  SplitFixture f;
  QWidget window;
  window.resize(1000, 1000);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {}, &window);
  window.show();
  // The test shows only the window; the sheet has to appear with it.
  QTRY_VERIFY(sheet.isVisible());
  for (const auto &[windowHeight, height] : {std::pair{1000, 620}, {600, 520}, {500, 440}, {650, 570}, {900, 620}}) {
    window.resize(1000, windowHeight);
    // A resize may take effect later, so the sheet is measured only after the window reports its
    // new height.
    QTRY_COMPARE(window.height(), windowHeight);
    EXPECT_EQ(sheet.height(), height) << windowHeight;
  }
}

TEST(BatchSplitSheet, PasteEditsSplitAfterAPauseOtherChangesAtOnce) {
  ManualTimers timers;
  SplitFixture f;
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  // Counting starts after the setup, so splits made by the setup itself do not matter.
  const int start = sheet.splitRuns();
  sheet.setPasteText(QStringLiteral("一。"));
  sheet.setPasteText(QStringLiteral("一。\n\n二。"));
  EXPECT_TRUE(sheet.previewPending());
  EXPECT_EQ(sheet.splitRuns(), start);
  EXPECT_TRUE(sheet.drafts().isEmpty());
  // One millisecond before the end of the delay nothing may have run; the next one has to bring
  // the split.
  timers.advance(ScriptBatchSplitSheet::kPreviewDelayMs - 1);
  EXPECT_TRUE(sheet.previewPending());
  timers.advance(1);
  EXPECT_FALSE(sheet.previewPending());
  EXPECT_EQ(sheet.splitRuns(), start + 1) << "two quick keystrokes, one split";
  EXPECT_EQ(sheet.drafts().size(), 2);

  // A toggle lasts until the text changes; the fresh split includes everything again.
  sheet.toggleDraft(sheet.drafts()[0].id);
  EXPECT_FALSE(sheet.drafts()[0].included);
  // An excluded draft takes no number, so the second draft becomes 01 in a project without shots.
  EXPECT_EQ(sheet.previewShotNumbers(), (QList<std::optional<QString>>{std::nullopt, QStringLiteral("01")}));
  sheet.setPasteText(QStringLiteral("一。\n\n二。\n\n三。"));
  // The duration switch while a split waits: an immediate split with the flag off, nothing stale later.
  sheet.setEstimate(false);
  EXPECT_FALSE(sheet.previewPending());
  EXPECT_EQ(sheet.splitRuns(), start + 2);
  // The drafts before the switch came from a text with two paragraphs. Three drafts show that the
  // immediate split read the newest text, although its own pause had not ended.
  ASSERT_EQ(sheet.drafts().size(), 3);
  for (const ScriptShotDraft &d : sheet.drafts()) {
    EXPECT_TRUE(d.included);
    EXPECT_FALSE(d.estimatedDuration);
  }
  // With estimates off the summary stops after the count; with them on, a total duration follows
  // it.
  EXPECT_EQ(sheet.selectionSummaryText(), QStringLiteral("将生成 3 镜"));
  sheet.setMode(ScriptSplitMode::sentence);
  EXPECT_EQ(sheet.splitRuns(), start + 3);
  // A full delay passes with no further split, so the wait that setEstimate cut short has left no
  // timer behind.
  timers.advance(ScriptBatchSplitSheet::kPreviewDelayMs);
  EXPECT_EQ(sheet.splitRuns(), start + 3);
}

// The split modes and each row's check box are reached by Tab and worked by keys.
TEST(BatchSplitSheet, ModesAndRowsAreInTheTabOrderAndWorkedByKeys) {
  SplitFixture f;
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.resize(720, 620);
  sheet.show();
  sheet.prepareOnAppear();
  sheet.setPasteText(QStringLiteral("一。\n\n二。"));
  // No ManualTimers here, so the pause passes in real time and has to be waited out.
  QTRY_VERIFY(!sheet.previewPending());
  QTRY_COMPARE(sheet.findChildren<BatchSplitRow *>().size(), 2);
  auto *modes = sheet.findChild<BatchSplitModePicker *>();
  ASSERT_TRUE(modes);
  EXPECT_TRUE(modes->focusPolicy() & Qt::TabFocus);
  modes->setFocus(Qt::TabFocusReason);
  QTest::keyClick(modes, Qt::Key_Right);
  // Comparing through options() ties the arrow keys to the picker's own order, so the test does
  // not depend on which mode comes second.
  EXPECT_EQ(modes->selection(), BatchSplitModePicker::options()[1].mode);
  QTest::keyClick(modes, Qt::Key_Left);
  EXPECT_EQ(modes->selection(), BatchSplitModePicker::options()[0].mode);
  QTRY_VERIFY(!sheet.previewPending());
  QTRY_COMPARE(sheet.findChildren<BatchSplitRow *>().size(), 2);
  // The rows are fetched again because each mode change splits the text again and may replace
  // them; a pointer kept from before could be dangling.
  BatchSplitRow *row = sheet.findChildren<BatchSplitRow *>().first();
  EXPECT_TRUE(row->focusPolicy() & Qt::TabFocus);
  // The id is copied out because the row may be replaced after the key press, while the draft can
  // still be found by its id.
  const QString id = row->draft().id;
  row->setFocus(Qt::TabFocusReason);
  QTest::keyClick(row, Qt::Key_Space);
  auto included = [&] {
    for (const ScriptShotDraft &d : sheet.drafts())
      if (d.id == id) return d.included;
    // A draft that has vanished counts as included, so the wait below cannot succeed just because
    // the draft was lost.
    return true;
  };
  QTRY_VERIFY(!included());
  // The row is made again with the keys still on it.
  QTRY_VERIFY(qobject_cast<BatchSplitRow *>(QApplication::focusWidget()) &&
              qobject_cast<BatchSplitRow *>(QApplication::focusWidget())->draft().id == id);
}

// The hover-only merge button shows while its row has the keys and is the next Tab stop; the
// first row, with nothing above to merge into, has none.
TEST(BatchSplitSheet, MergeButtonIsReachedByTabFromItsRow) {
  SplitFixture f;
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.resize(720, 620);
  sheet.show();
  // Keyboard focus is given only inside the active window, and the button's visibility depends on
  // its row having the focus.
  QApplication::setActiveWindow(&sheet);
  sheet.prepareOnAppear();
  // The pasted text is a single paragraph, so it takes sentence mode to get three rows, one of
  // them with neighbours on both sides.
  sheet.setMode(ScriptSplitMode::sentence);
  sheet.setPasteText(QStringLiteral("一句。二句。三句。"));
  QTRY_VERIFY(!sheet.previewPending());
  QTRY_COMPARE(sheet.findChildren<BatchSplitRow *>().size(), 3);
  const auto rows = sheet.findChildren<BatchSplitRow *>();
  rows[0]->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(rows[0]->mergeButton()->isVisible());
  BatchSplitRow *row = rows[1];
  EXPECT_FALSE(row->mergeButton()->isVisible());
  row->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(row->mergeButton()->isVisible());
  QTest::keyClick(row, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), row->mergeButton());
  // The row itself has just lost the focus to its button. If that hid the button, the focus would
  // leave it at once and the key press below would have no target.
  EXPECT_TRUE(row->mergeButton()->isVisible());
  QTest::keyClick(row->mergeButton(), Qt::Key_Space);
  QTRY_COMPARE(sheet.drafts().size(), 2);
  // Merging goes upward: the second draft's text is now part of the first.
  EXPECT_TRUE(sheet.drafts()[0].dialogue.contains(QStringLiteral("二句")));
}

TEST(BatchSplitSheet, NumbersContinueTheProjectAndMergesCloseUp) {
  // With 12 shots in the project the three drafts preview as 13, 14 and 15. Merging the second
  // into the first leaves two drafts, and the last one moves up from 15 to 14.
  SplitFixture f(0, 12);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  sheet.setMode(ScriptSplitMode::sentence);
  sheet.setPasteText(QStringLiteral("一句。二句。三句。"));
  QTRY_VERIFY(!sheet.previewPending());
  ASSERT_EQ(sheet.drafts().size(), 3);
  EXPECT_EQ(sheet.previewShotNumbers(),
            (QList<std::optional<QString>>{QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15")}));
  sheet.mergeDraft(sheet.drafts()[1].id);
  ASSERT_EQ(sheet.drafts().size(), 2);
  EXPECT_TRUE(sheet.drafts()[0].dialogue.contains(QStringLiteral("二句")));
  EXPECT_EQ(sheet.previewShotNumbers(), (QList<std::optional<QString>>{QStringLiteral("13"), QStringLiteral("14")}));
  EXPECT_TRUE(sheet.selectionSummaryText().startsWith(QStringLiteral("将生成 2 镜 · 预估总时长 ")));
}

TEST(BatchSplitSheet, GeneratingCreatesTheShotsOnceAsOneUndoStepAndSavesThePastedText) {
  // The pasted text splits into four drafts and one is unticked, so three shots join these four
  // and the project ends with seven. The two documents make the default title end in 3.
  SplitFixture f(2, 4);
  QWidget window;
  UndoHistory *history = UndoHistory::forWindow(&window);
  // The registrar has to know the history before the shots are created, or the undo checks below
  // would find no step in it.
  UndoRegistrar::shared().setHistory(history);
  QList<QList<Shot *>> reported;
  // Made on the heap so that the test can destroy it midway and then check that destruction does
  // not report the shots a second time.
  auto *sheet = new ScriptBatchSplitSheet(f.project, f.context(), true, pasteRequest(),
                                          [&](const QList<Shot *> &shots) { reported.append(shots); });
  EXPECT_EQ(sheet->accessibleName(), QStringLiteral("从脚本快速拆镜"));  // its dialog's name
  sheet->prepareOnAppear();
  sheet->setPasteText(QString::fromUtf8(kSplitPasted));
  QTRY_VERIFY(!sheet->previewPending());
  sheet->setDocTitle(QStringLiteral("   "));
  ASSERT_EQ(sheet->drafts().size(), 4);
  sheet->toggleDraft(sheet->drafts()[3].id);
  EXPECT_EQ(sheet->generateButtonTitle(), QStringLiteral("生成 3 个镜头"));

  // This call only marks the sheet as working; the shots are made later from the event loop. Until
  // then a second press or a toggle must change nothing, or shots could be made twice or from
  // other drafts than the user saw.
  sheet->startGenerate();
  sheet->startGenerate();  // a second press before the work ran
  EXPECT_TRUE(sheet->working());
  EXPECT_FALSE(sheet->canGenerate());
  sheet->toggleDraft(sheet->drafts()[0].id);  // ignored while working
  EXPECT_TRUE(sheet->drafts()[0].included);
  QTRY_VERIFY(!sheet->working());

  ASSERT_TRUE(sheet->createdShots());
  EXPECT_EQ(sheet->createdShots()->size(), 3);
  EXPECT_EQ(f.project->liveShots().size(), 7);
  // Numbering goes on from the four existing shots and is padded to two digits.
  EXPECT_EQ((*sheet->createdShots())[0]->shotNumber(), QStringLiteral("05"));
  EXPECT_FALSE(sheet->failure());
  ASSERT_TRUE(sheet->savedScriptID());
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  std::optional<ScriptDraftSession::Row> saved;
  for (const auto &row : session->rows())
    if (row.id == *sheet->savedScriptID()) saved = row;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->title, QStringLiteral("脚本文稿 3")) << "a blank title takes the default";
  EXPECT_EQ(saved->content, QString::fromUtf8(kSplitPasted));
  EXPECT_EQ(session->selectedID(), sheet->savedScriptID());
  EXPECT_FALSE(sheet->canGenerate()) << "done: nothing more to generate";
  sheet->toggleDraft(sheet->drafts()[3].id);
  EXPECT_FALSE(sheet->drafts()[3].included) << "frozen after generation";

  // Closes the open undo group, so the name and the undo below apply to everything the generation
  // registered.
  history->endGrouping();
  EXPECT_EQ(history->undoActionName(), QStringLiteral("从脚本拆镜"));
  EXPECT_EQ(reported.size(), 1) << "handed over as the sheet closes itself";
  // The shots have already been handed over. Neither this call nor the destructor may report them
  // again, so the count has to stay at 1.
  sheet->reportCreatedShots();
  delete sheet;
  ASSERT_EQ(reported.size(), 1);
  EXPECT_EQ(reported[0].size(), 3);
  // A single undo takes all three new shots back, from seven to four.
  history->undo();
  EXPECT_EQ(f.project->liveShots().size(), 4);
  // The history was obtained for `window`, which is destroyed when the test ends, so the shared
  // registrar must let go of it first.
  UndoRegistrar::shared().setHistory(nullptr);
}

TEST(BatchSplitSheet, ADocumentSourceNeverCreatesADocument) {
  SplitFixture f(1);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, BatchSplitRequest::make(BatchSplitRequest::Origin::scriptWorkspace), {});
  sheet.prepareOnAppear();
  ASSERT_FALSE(sheet.source().isPaste());
  // The text already lives in a document, so there is nothing to save; after generating, the
  // session still has just the fixture's one row.
  EXPECT_FALSE(sheet.shouldSaveDocument());
  sheet.startGenerate();
  QTRY_VERIFY(!sheet.working());
  EXPECT_EQ(sheet.createdShots()->size(), 2);
  EXPECT_FALSE(sheet.savedScriptID());
  EXPECT_EQ(ScriptDraftSession::session(f.project, true)->rows().size(), 1);
}

TEST(BatchSplitSheet, AFailedSaveStaysInTheFooterAndTheRetryCreatesOnce) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/batch-split-failing.sqlite");
  // A database left by an earlier run could still hold its shots or the trigger.
  QFile::remove(path);
  // The store is on disk because the test opens a second connection to the same database, which it
  // could not do with a private in-memory one.
  SplitFixture f(0, 0, ModelStore::open(path));
  sqlite3 *raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // SQLite itself rejects each insert into the shot table, so the error travels through the
  // store's real save. Other tables stay writable.
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER no_room BEFORE INSERT ON shot BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  int reports = 0;
  {
    ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), [&](const QList<Shot *> &) { ++reports; });
    sheet.prepareOnAppear();
    // Turns off the saving of the pasted text, so the session must still have no rows at the end.
    sheet.toggleSaveAsDocument();  // shots only
    sheet.setPasteText(QStringLiteral("一。\n\n二。"));
    QTRY_VERIFY(!sheet.previewPending());
    sheet.startGenerate();
    QTRY_VERIFY(!sheet.working());
    ASSERT_TRUE(sheet.failure());
    EXPECT_TRUE(sheet.failure()->startsWith(QStringLiteral("镜头没有生成：本机保存失败（"))) << sheet.failure()->toStdString();
    EXPECT_FALSE(sheet.createdShots());
    // The shots of the failed attempt must be gone from memory too. If they stayed, the retry
    // would add two more and the project would end with four.
    EXPECT_TRUE(f.project->liveShots().isEmpty());
    EXPECT_TRUE(sheet.canGenerate()) << "the same button retries";
    EXPECT_EQ(sheet.findChildren<QWidget *>().size() > 0, true);

    // The store's open connection picks up the changed schema with its next statement, so nothing
    // has to be reopened before the retry.
    ASSERT_EQ(sqlite3_exec(raw, "DROP TRIGGER no_room;", nullptr, nullptr, nullptr), SQLITE_OK);
    sheet.startGenerate();
    EXPECT_FALSE(sheet.failure()) << "a new press clears the failure";
    QTRY_VERIFY(!sheet.working());
    EXPECT_FALSE(sheet.failure());
    EXPECT_EQ(f.project->liveShots().size(), 2);
    EXPECT_EQ(ScriptDraftSession::session(f.project, true)->rows().size(), 0);
  }
  sqlite3_close(raw);
  // Counted after the sheet is destroyed, so a report from its destructor would show up too. The
  // failed attempt reports nothing and the successful one reports once.
  EXPECT_EQ(reports, 1);
}

TEST(BatchSplitSheet, ImportReplacesTheTextOrLeavesItWithAnAlert) {
  SplitFixture f;
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  sheet.setPasteText(QStringLiteral("打过的字"));
  QTemporaryDir dir;
  auto write = [&](const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  // These bytes are not valid UTF-8. The import has to end in an error, and the text typed earlier
  // must survive it.
  QString chosen = write(QStringLiteral("旧稿.txt"), QByteArray::fromHex("b5dad2bbb3a1"));  // GB18030
  // The chooser holds `chosen` by reference, so assigning a new path is enough to pick the next
  // file.
  ScriptIO::setFileChooser({[&](QWidget *) -> std::optional<QString> { return chosen; }, {}});
  sheet.importFile();
  ASSERT_TRUE(sheet.importError());
  EXPECT_EQ(sheet.pasteText(), QStringLiteral("打过的字"));
  sheet.clearImportError();
  EXPECT_FALSE(sheet.importError());

  chosen = write(QStringLiteral("  .md"), QByteArray("第一句。\n\n第二句。"));
  sheet.importFile();
  EXPECT_EQ(sheet.pasteText(), QStringLiteral("第一句。\n\n第二句。"));
  EXPECT_EQ(sheet.docTitle(), QStringLiteral("脚本文稿 1")) << "a blank name keeps the title";
  // The title is the file name without its extension, and the space inside the name is kept.
  chosen = write(QStringLiteral("雨夜 终稿.md"), QByteArray("一。"));
  sheet.importFile();
  EXPECT_EQ(sheet.docTitle(), QStringLiteral("雨夜 终稿"));
  // The chooser set above refers to locals of this test and would outlive them. This one answers
  // as if the user had cancelled.
  ScriptIO::setFileChooser({[](QWidget *) -> std::optional<QString> { return std::nullopt; },
                            [](QWidget *, const QString &, ScriptFormat) -> std::optional<QString> { return std::nullopt; }});
}

TEST(BatchSplitSheet, SourceEditorKeepsItsUndoWhenTheBoundTextIsUnchanged) {
  BatchSplitSourceEditor editor;
  QStringList seen;
  editor.onTextChanged = [&](const QString &t) { seen << t; };
  editor.setEditable(true);
  editor.show();
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("\"a\"--"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("\"a\"--")) << "no smart quotes or dashes";
  EXPECT_EQ(seen.last(), editor.toPlainText());
  // Binding the text the editor already shows must leave the document alone, because replacing the
  // whole text with setPlainText would clear the undo stack checked next.
  editor.setBoundText(editor.toPlainText());
  EXPECT_TRUE(editor.document()->isUndoAvailable());
  const int writes = seen.size();
  // A change from outside updates the editor without calling onTextChanged, so the owner does not
  // get its own text back as if it had been typed.
  editor.setBoundText(QStringLiteral("导入的文本"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("导入的文本"));
  EXPECT_EQ(seen.size(), writes) << "an outside change is not echoed back";
  editor.setEditable(false);
  QTest::keyClicks(&editor, QStringLiteral("x"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("导入的文本"));
}

TEST(BatchSplitSheet, UndoAfterAnImportBringsTheEarlierTextBack) {
  BatchSplitSourceEditor editor;
  editor.setEditable(true);
  editor.show();
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("typed"));
  editor.setBoundText(QStringLiteral("imported line one\nimported line two"));
  // Taken before the undo and redo, as the look that the restored text has to match.
  const QTextCharFormat imported = QTextCursor(editor.document()).charFormat();
  // Both imported lines go in one step, and the typed text below them on the undo stack is still
  // there to return to.
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("typed")) << "the first undo keeps the import";
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("imported line one\nimported line two"));
  QTextCursor second(editor.document()->findBlockByNumber(1));
  // charFormat describes the character before the cursor, so the cursor moves past the first
  // character of the second line to read one that belongs to that line.
  second.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(second.charFormat().font().pixelSize(), imported.font().pixelSize()) << "the look comes back with the text";
}

TEST(ScriptWordFiles, WordDocumentsJoinThroughTheCodecAndFailuresKeepTheirCase) {
  // The codec is set for the whole process, and both the export and the import below depend on it.
  // The last line of the test takes it away again.
  ScriptFileFormat::setWordCodec(ScriptFileFormat::documentCodec());
  const QString markdown = QStringLiteral("# 第一场\n\n**林晓**：你来了。\n- 道具：伞");
  const ScriptFileFormat::ExportFile file = ScriptFileFormat::documentExport(QStringLiteral("雨夜"), markdown, ScriptFormat::docx);
  EXPECT_EQ(file.fileName, QStringLiteral("雨夜.docx"));
  // A .docx file is a zip archive, and zip files begin with these two letters.
  EXPECT_TRUE(file.bytes.startsWith("PK"));
  QTemporaryDir dir;
  QFile out(dir.filePath(file.fileName));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(file.bytes);
  // Closing writes out the buffered bytes; the import opens the file by its path and could
  // otherwise read a shortened archive.
  out.close();
  const ScriptIO::Imported imported = ScriptIO::readImportFile(out.fileName());
  EXPECT_EQ(imported.title, QStringLiteral("雨夜"));
  EXPECT_EQ(imported.text, markdown);
  try {
    // The input begins like a zip but holds no archive, so decoding has to throw. A normal return
    // reaches ADD_FAILURE, and an exception of another type is not caught here and fails the test
    // too.
    ScriptFileFormat::decodeText(QByteArray("PK\x03\x04broken"), ScriptFormat::docx);
    ADD_FAILURE() << "a damaged archive was read";
  } catch (const ScriptFileError &error) {
    EXPECT_EQ(error.errorCase(), ScriptFileError::Case::invalidArchive);
  }
  ScriptFileFormat::setWordCodec({});
}

// ---- Pictures ---------------------------------------------------------------------------------

namespace {

using Pictures::inkIn;
using Pictures::pixelsNear;

// The parameter names the appearance, so each picture test of this suite runs once in light and
// once in dark.
class SplitPictures : public AppearanceTest {};

}  // namespace

TEST_P(SplitPictures, SheetWithAPreview) {
  SplitFixture f(1, 3);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  sheet.setMode(ScriptSplitMode::headingAndParagraph);
  sheet.setPasteText(QString::fromUtf8(kSplitPasted));
  QTRY_VERIFY(!sheet.previewPending());
  // The same text gives four drafts in paragraph mode but three in this mode.
  ASSERT_EQ(sheet.drafts().size(), 3);
  sheet.toggleDraft(sheet.drafts()[2].id);
  QApplication::processEvents();
  const QImage image = drawnPicture(sheet, QStringLiteral("batch-split-sheet"));
  // The picture is measured in device pixels and kWidth in logical ones, hence the factor.
  ASSERT_EQ(image.width(), ScriptBatchSplitSheet::kWidth * int(image.devicePixelRatio()));
  const QColor surface = ThemeColors::surface();
  EXPECT_GT(pixelsNear(image, QRect(700, image.height() - 50, 170, 40), ThemeColors::accent()), 40)
      << "the generate button";
  EXPECT_GT(inkIn(image, QRect(340, 110, 500, 120), surface), 40) << "preview rows";
  // The pasted text lies on the editor's own fill, so ink is measured against that colour and not
  // against the sheet's surface.
  EXPECT_GT(inkIn(image, QRect(20, 110, 280, 150), ThemeColors::fieldBackground()), 40) << "pasted text";
  EXPECT_TRUE(AccessibilityAudit::findings(&sheet).isEmpty()) << AccessibilityAudit::findings(&sheet).join('\n').toStdString();

  // A second sheet gets no text, so its preview has no rows and only the hint can leave ink there.
  ScriptBatchSplitSheet empty(f.project, f.context(), true, pasteRequest(), {});
  empty.prepareOnAppear();
  const QImage emptyImage = drawnPicture(empty, QStringLiteral("batch-split-sheet-empty"));
  EXPECT_GT(inkIn(emptyImage, QRect(400, 200, 440, 200), surface), 20) << "the empty preview's hint";
}

// The parameter is also the suffix of the test name, which keeps the two runs apart in the
// results.
INSTANTIATE_TEST_SUITE_P(Split, SplitPictures, testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

// Motion, driven by the animation clock: the mode pill springs to the chosen mode (response 0.32 s,
// damping 0.82) while the preview splits again at once; toggling a draft rolls the summary's digits
// upward over 0.18 s ease-out; a row's hover fill eases in over 0.12 s.
TEST(BatchSplitSheet, ModePillSpringsTheSummaryRollsAndRowHoverEases) {
  ManualTimers timers;
  SplitFixture f(0, 12);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  showWithPasted(sheet, timers, QStringLiteral("一句。二句。三句。"));
  ASSERT_FALSE(sheet.previewPending());
  // Motion started from here on is moved by advance(), which lets the test look at values partway
  // through.
  AnimationClock clock;
  auto *picker = sheet.findChild<BatchSplitModePicker *>();
  ASSERT_TRUE(picker && picker->isVisible());
  MotionValue *pill = Motion::find(picker, "pill");
  ASSERT_TRUE(pill);
  // The picker chooses by index, so the index of sentence mode is looked up first. The pill's
  // value is measured in the same index, which is why it has to settle on exactly `sentence`.
  int sentence = 0;
  while (BatchSplitModePicker::options()[sentence].mode != ScriptSplitMode::sentence) ++sentence;
  picker->choose(sentence);
  EXPECT_EQ(sheet.mode(), ScriptSplitMode::sentence);
  // One paragraph of three sentences: three drafts mean that the split did not wait for the paste
  // pause, as the manual timers have not moved.
  EXPECT_EQ(sheet.drafts().size(), 3);  // split again at once
  ASSERT_TRUE(pill->isRunning());
  EXPECT_EQ(pill->curve(), MotionCurve::spring(0.32, 0.82));
  // The extra 16 ms carry the spring past its stated duration, so it has landed on the target.
  clock.advance(pill->durationMs() + 16);
  EXPECT_EQ(pill->value(), sentence);

  auto *summary = sheet.findChild<RollingLabel *>();
  ASSERT_TRUE(summary);
  const QString before = summary->text();
  sheet.toggleDraft(sheet.drafts()[0].id);
  EXPECT_NE(summary->text(), before);
  EXPECT_TRUE(summary->isRolling());
  EXPECT_EQ(summary->rolling()->previousText(), before);
  // The count falls from 3 to 2 here, and the digits still roll upward.
  EXPECT_TRUE(summary->rolling()->rollsUp());
  EXPECT_EQ(summary->rolling()->motion()->curve(), MotionCurve::easeOut(180));
  clock.advance(200);
  EXPECT_FALSE(summary->isRolling());

  auto *row = sheet.findChild<BatchSplitRow *>();
  ASSERT_TRUE(row);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // The enter event is sent directly, so the result does not depend on where the real pointer is.
  QApplication::sendEvent(row, &enter);
  MotionValue *hover = Motion::find(row, "hover");
  ASSERT_TRUE(hover && hover->isRunning());
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  // At 48 of 120 ms, 40% of the time has passed. An ease-out is ahead of linear there, so the
  // value is above 0.3 but not yet 1.
  clock.advance(48);
  EXPECT_GT(hover->value(), 0.3);
  EXPECT_LT(hover->value(), 1);
  // This makes 144 ms in all, past the end at 120.
  clock.advance(96);
  EXPECT_EQ(hover->value(), 1);
}

// Toggling a draft changes its row in place: the row fades to 0.42 over a 0.14 s ease-out (and
// back again), it shows "–" for its number and the numbers below it close up.
TEST(BatchSplitSheet, AToggledRowFadesInPlaceAndTheNumbersBelowCloseUp) {
  ManualTimers timers;
  SplitFixture f(0, 3);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  // Single line breaks are enough here: each of the three lines becomes a draft.
  showWithPasted(sheet, timers, QStringLiteral("一\n二\n三"));
  const auto shownRows = [&sheet] {
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions posted at this loop level, so they are
    // sent explicitly; without this, findChildren could still return discarded rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<BatchSplitRow *> rows;
    for (BatchSplitRow *row : sheet.findChildren<BatchSplitRow *>())
      if (!row->isHidden()) rows.append(row);
    return rows;
  };
  const auto numbers = [](const QList<BatchSplitRow *> &rows) {
    QStringList out;
    for (const BatchSplitRow *row : rows) out.append(row->numberLabel()->text());
    return out;
  };
  const QList<BatchSplitRow *> rows = shownRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(numbers(rows), (QStringList{"04", "05", "06"}));
  AnimationClock clock;
  // The first pass unticks the draft and the second ticks it again. The rows are compared by
  // pointer with the first list, so rebuilt rows would fail even if they looked the same.
  for (const qreal target : {0.42, 1.0}) {
    sheet.toggleDraft(sheet.drafts()[0].id);
    EXPECT_EQ(shownRows(), rows) << "the same rows";
    // With the first draft out, the two below move from 05 and 06 to 04 and 05; ticking it again
    // restores all three numbers.
    EXPECT_EQ(numbers(rows), target < 1 ? (QStringList{"\u2013", "04", "05"}) : (QStringList{"04", "05", "06"}));
    MotionValue *fade = Motion::find(rows[0], "included");
    ASSERT_TRUE(fade && fade->isRunning()) << target;
    EXPECT_EQ(fade->curve(), MotionCurve::easeOut(140));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(rows[0]->graphicsEffect());
    ASSERT_TRUE(effect);
    // The fade is still under way at 64 of 140 ms. The two bounds lie just inside 0.42 and 1, so
    // they hold for fading out and for fading in.
    clock.advance(64);
    EXPECT_GT(effect->opacity(), 0.43);
    EXPECT_LT(effect->opacity(), 0.99);
    // 64 + 112 is 176 ms, past the end at 140.
    clock.advance(112);
    EXPECT_NEAR(effect->opacity(), target, 1e-6);
  }
}

// Unticking "同时保存为项目脚本文稿" dims the title field to 0.45 over a 0.16 s ease-out and disables
// it; ticking it again brings it back the same way.
TEST(BatchSplitSheet, TheTitleFieldDimsWithTheCheckboxOnAnEaseOut) {
  SplitFixture f;
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  sheet.resize(900, 640);
  sheet.show();
  QApplication::processEvents();
  auto *field = sheet.findChild<TextField *>();
  ASSERT_TRUE(field);
  // The effect is on the field's parent, and a graphics effect covers a widget's children, so
  // whatever shares that parent dims along with the field.
  auto *effect = qobject_cast<QGraphicsOpacityEffect *>(field->parentWidget()->graphicsEffect());
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->opacity(), 1.0);
  AnimationClock clock;
  for (const qreal target : {0.45, 1.0}) {
    const qreal from = effect->opacity();
    sheet.toggleSaveAsDocument();
    // The field is switched at once, before the fade has moved, so it never takes input while
    // dimming.
    EXPECT_EQ(field->isEnabled(), target == 1.0);
    MotionValue *fade = Motion::find(field->parentWidget(), "fade");
    ASSERT_TRUE(fade && fade->isRunning()) << target;
    EXPECT_EQ(fade->curve(), MotionCurve::easeOut(160));
    // At 64 of 160 ms the opacity must have left its start and not yet reached its target.
    // Absolute distances let the same checks serve both directions.
    clock.advance(64);
    EXPECT_GT(std::abs(effect->opacity() - from), 0.05) << target;
    EXPECT_GT(std::abs(effect->opacity() - target), 0.01) << target;
    clock.advance(128);
    EXPECT_NEAR(effect->opacity(), target, 1e-6);
  }
}

// The paste column slides in from the leading edge on a spring (response 0.34 s, damping 0.9) when
// the paste source is chosen and narrows away as a picture when a document is; the source changes
// at once.
TEST(BatchSplitSheet, PasteColumnSlidesOnASpring) {
  ManualTimers timers;
  // One document is needed as a source to switch to; the request still opens the sheet on pasted
  // text.
  SplitFixture f(1);
  ScriptBatchSplitSheet sheet(f.project, f.context(), true, pasteRequest(), {});
  sheet.prepareOnAppear();
  sheet.resize(900, 640);
  sheet.show();
  QApplication::processEvents();
  ASSERT_TRUE(sheet.source().isPaste());
  AnimationClock clock;
  // Finds a running width animation by its target, because the widget that carries it differs
  // between the two directions: 0 is the column going away, 320 the column coming in. If none is
  // running, both pointers are null and the assertion after the call stops the test.
  const auto widthMotion = [&sheet](qreal target) -> std::pair<QWidget *, MotionValue *> {
    for (QWidget *w : sheet.findChildren<QWidget *>())
      if (MotionValue *m = Motion::find(w, "motion-width"); m && m->isRunning() && m->target() == target) return {w, m};
    return {nullptr, nullptr};
  };
  sheet.selectSource({f.docs[0]->id()});
  EXPECT_FALSE(sheet.source().isPaste());
  const auto [ghost, away] = widthMotion(0);
  ASSERT_TRUE(away);
  EXPECT_EQ(away->curve(), MotionCurve::spring(0.34, 0.9));
  // Lets the first slide finish, so the second one starts from a settled layout.
  clock.advance(away->durationMs() + 16);
  sheet.selectSource({});
  EXPECT_TRUE(sheet.source().isPaste());
  const auto [column, in] = widthMotion(320);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->curve(), MotionCurve::spring(0.34, 0.9));
  // Partway in, the real widget's width has to lie strictly between the two ends, which shows that
  // the layout follows the motion.
  clock.advance(96);
  EXPECT_GT(column->width(), 0);
  EXPECT_LT(column->width(), 320);
  // A full duration on top of the 96 ms already passed takes the spring beyond its end, so the
  // width is exactly 320.
  clock.advance(in->durationMs());
  EXPECT_EQ(column->width(), 320);
}
