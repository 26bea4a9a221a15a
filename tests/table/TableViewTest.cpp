// The shot table driven as a person would: widths and pinning, row heights, hit testing, drags,
// in-cell editing with its keys, pasting images, renaming headings and saved widths.
#include "AnimationClock.h"
#include "TableTestSupport.h"

#include "TestEnv.h"

#include "board/ShotCardPresenter.h"
#include "editing/ShotFieldCommit.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "editing/TagField.h"
#include "platform/AppBus.h"
#include "sync/ShotSync.h"
#include "table/HeaderRenameField.h"
#include "table/ShotTableCard.h"
#include "table/ShotTableHeader.h"
#include "table/ShotRowPainter.h"
#include "table/ShotTableStyle.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/ContextMenuController.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/MenuEntry.h"
#include "table/ShotTableView.h"
#include "table/ThumbnailProvider.h"
#include "table/WidthPrefs.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include "ui/Motion.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

double width(const ShotTableView &view, const QString &id) { return view.columnStrip().column(id)->width; }

QStringList columnIDs(const ShotTableView &view) {
  QStringList ids;
  for (const auto &c : view.columnStrip().columns()) ids << c.id;
  return ids;
}

TEST(TableView, ColumnsFitTheWidthWithContentTakingTheRest) {
  TableFixture f;
  const ShotTableView &view = *f.view;
  EXPECT_EQ(columnIDs(view), (QStringList{"lead", "num", "thumb", "content", "col.size", "col.status", "col.duration", "col.note",
                                          "trail", "spacer"}));
  EXPECT_EQ(width(view, "lead"), 42);
  EXPECT_EQ(width(view, "num"), 48);
  EXPECT_EQ(width(view, "thumb"), 166);
  EXPECT_GT(width(view, "content"), 220);
  EXPECT_NEAR(view.columnStrip().totalWidth(), view.availableWidth(), 0.01);
  EXPECT_FALSE(view.overflow());
  EXPECT_EQ(view.baseRowHeight(), 100);
}

TEST(TableView, HitTestingFindsRowsAndCells) {
  TableFixture f;
  ShotTableView &view = *f.view;
  const QRect cell = view.cellRect(2, QStringLiteral("col.size"));
  EXPECT_EQ(view.rowAtViewport(cell.center()), 2);
  EXPECT_EQ(view.columnAtViewport(cell.center()), QStringLiteral("col.size"));
  EXPECT_EQ(view.rowAtViewport(QPoint(10, static_cast<int>(view.rowStrip().totalHeight()) + 5)), -1);
  // A click below the rows clears the active shot.
  view.activateCell(2, QStringLiteral("col.size"));
  f.settle();
  EXPECT_EQ(view.activeShotID(), f.shots[2]->remoteID());
  view.endInlineEdit();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(300, static_cast<int>(view.rowStrip().totalHeight()) + 20));
  EXPECT_FALSE(view.activeShotID());
}

TEST(TableView, PinnedColumnsFreezeAndFollowTheSidewaysScroll) {
  TableFixture f(8, QSize(560, 500));
  f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::dialogue, ShotColumn::note, ShotColumn::takeNote,
               ShotColumn::tags};
  f.apply();
  ShotTableView &view = *f.view;
  view.toggleColumnPin(QStringLiteral("col.tags"));
  EXPECT_EQ(columnIDs(view).mid(0, 3), (QStringList{"lead", "num", "col.tags"}));
  EXPECT_TRUE(TableArrangement::load(f.projectKey(), *f.preferences).pinned.contains(QStringLiteral("col.tags")));
  ASSERT_TRUE(view.overflow());
  EXPECT_TRUE(view.columnStrip().isFrozen(QStringLiteral("col.tags")));
  view.horizontalScrollBar()->setValue(120);
  EXPECT_EQ(view.hOffset(), 120);
  // Over the frozen part the point is looked up 120 further left; the cell is drawn where it was.
  const QRect tags = view.cellRect(0, QStringLiteral("col.tags"));
  EXPECT_EQ(tags.x(), 90);
  EXPECT_EQ(view.columnAtViewport(tags.center()), QStringLiteral("col.tags"));
  view.toggleColumnPin(QStringLiteral("col.tags"));
  EXPECT_FALSE(view.columnStrip().isFrozen(QStringLiteral("col.tags")));
}

// A project opening with its shots arriving in pages (none, a page whose statuses are new to the
// table, then every shot with longer texts): once each update's turn has run, the widths and the
// heights of the rows on screen are those of a table that got the same shots at once.
TEST(TableView, PagesOfAnOpeningProjectLayOutAsTheWholeList) {
  TableFixture f(16);
  ShotTableView &view = *f.view;
  const QList<Shot *> all = f.shots;
  // The page's shots carry the status of the widest chip: its column grows when they come.
  ShotStatus widest = ShotStatus::pending;
  for (ShotStatus status : kAllShotStatuses)
    if (ShotTableStyle::measureTextWidth(displayName(status), TableFont::chip) >
        ShotTableStyle::measureTextWidth(displayName(widest), TableFont::chip))
      widest = status;
  for (int i = 0; i < all.size(); ++i) {
    all[i]->setStatus(i == 2 || i == 3 ? widest : kAllShotStatuses[i % 4]);
    all[i]->setContent(QStringLiteral("清晨，女主角推开窗，阳光洒进房间。").repeated(1 + i % 5));
    all[i]->setNote(i < 4 ? QStringLiteral("短") : QStringLiteral("A note that runs on for a while ").repeated(1 + i % 3));
  }
  const auto expectLikeFresh = [&](const char *step) {
    f.settle();
    const std::unique_ptr<ShotTableView> fresh = f.reopen();
    fresh->setParent(f.window.get());  // shown as the table is, scroll bar and all
    fresh->setGeometry(view.geometry());
    fresh->show();
    f.settle();
    // Laid out again now that its scroll bar shows, as the view was when its rows came.
    fresh->resize(fresh->width() - 1, fresh->height());
    fresh->resize(view.size());
    f.settle();
    EXPECT_EQ(columnIDs(view), columnIDs(*fresh)) << step;
    for (const QString &id : columnIDs(view)) EXPECT_EQ(width(view, id), width(*fresh, id)) << step << " " << id.toStdString();
    const int onScreen = std::min<int>(view.rowStrip().count(), 6);
    for (int row = 0; row < onScreen; ++row) EXPECT_EQ(view.rowStrip().height(row), fresh->rowStrip().height(row)) << step << " row " << row;
  };
  f.shots.clear();
  f.apply();
  f.settle();
  f.shots = all.mid(2, 2);  // statuses the table has not seen
  f.apply();
  expectLikeFresh("first page");
  f.shots = all;
  f.apply();
  expectLikeFresh("every shot");
}

TEST(TableView, RowHeightsFollowWrappedChineseAndLatinText) {
  TableFixture f;
  ShotTableView &view = *f.view;
  const double base = view.baseRowHeight();
  f.shots[0]->setContent(QString(400, QChar(0x753B)));  // 画 × 400: wraps anywhere
  f.shots[1]->setContent(QStringLiteral("A long line of English words that wraps at word boundaries ").repeated(8));
  f.shots[2]->setContent(QStringLiteral("短"));
  f.shots[3]->setNote(QStringLiteral("备注").repeated(200));
  f.apply();
  view.measureAllRows();
  EXPECT_GT(view.rowStrip().height(0), base);
  EXPECT_GT(view.rowStrip().height(1), base);
  EXPECT_EQ(view.rowStrip().height(2), base);
  EXPECT_GT(view.rowStrip().height(3), base);
  EXPECT_LE(view.rowStrip().height(0), 360);
  // A narrower content column makes the wrapped rows taller.
  const double before = view.rowStrip().height(1);
  view.resizeColumn(QStringLiteral("content"), 200, false);
  view.resizeColumn(QStringLiteral("content"), 0, true);
  view.measureAllRows();
  EXPECT_GT(view.rowStrip().height(1), before);
  // Rows stack without gaps.
  EXPECT_EQ(view.rowStrip().top(2), view.rowStrip().height(0) + view.rowStrip().height(1));
}

TEST(TableView, RowDragsMoveAndRenumberOnlyInStoryboardOrder) {
  TableFixture f;
  const QUuid moved = f.shots[1]->remoteID();
  ASSERT_TRUE(f.view->acceptRowDrop(1, 5));
  f.settle();
  const QList<Shot *> ordered = f.project->orderedShots();
  EXPECT_EQ(ordered[4]->remoteID(), moved);
  EXPECT_EQ(ordered[4]->shotNumber(), QStringLiteral("05"));
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("调整顺序"));
  EXPECT_FALSE(f.view->acceptRowDrop(2, 2));  // its own place
  EXPECT_FALSE(f.view->acceptRowDrop(2, 3));
  struct Refusal {
    const char *name;
    bool filter, manage, edit;
  };
  for (const Refusal r : {Refusal{"filtered or re-sorted", true, false, true}, Refusal{"manage mode", false, true, true},
                          Refusal{"no edit right", false, false, false}}) {
    f.shots = f.project->orderedShots();
    f.filterActive = r.filter;
    f.manageMode = r.manage;
    f.canEdit = r.edit;
    f.apply();
    const QString before = f.project->orderedShots().first()->content();
    EXPECT_FALSE(f.view->canDragRows()) << r.name;
    EXPECT_FALSE(f.view->acceptRowDrop(0, 4)) << r.name;
    EXPECT_EQ(f.project->orderedShots().first()->content(), before) << r.name;
  }
}

TEST(TableView, CellEditWritesAtOnceAndEndsWithOneUndoStep) {
  TableFixture f;
  ShotTableView &view = *f.view;
  Shot *shot = f.shots[0];
  view.activateCell(0, QStringLiteral("content"));
  auto *editor = qobject_cast<QPlainTextEdit *>(view.editorWidget());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("镜头 1"));
  editor->selectAll();
  typeText(editor, QStringLiteral("新的画面"));
  EXPECT_EQ(shot->content(), QStringLiteral("新的画面"));
  EXPECT_TRUE(shot->needsSync());
  EXPECT_TRUE(ShotFieldCommit::hasPendingCommit(shot->remoteID()));
  // Escape closes the editor and keeps what was typed; one undo step for the whole edit.
  QTest::keyClick(editor, Qt::Key_Escape);
  f.settle();
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(f.history().undoCount(), 1);
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("编辑镜头"));
  f.history().undo();
  EXPECT_EQ(shot->content(), QStringLiteral("镜头 1"));
  f.history().redo();
  EXPECT_EQ(shot->content(), QStringLiteral("新的画面"));
  // An edit that ends with its start text records nothing.
  view.activateCell(1, QStringLiteral("content"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Escape);
  f.settle();
  EXPECT_EQ(f.history().undoCount(), 1);
}

// Ctrl+Z undoes the editor's own typing first; then it ends the edit and undoes the shot history,
// and with nothing to undo anywhere the editor stays open.
TEST(TableView, UndoKeyGoesToTheEditorThenToTheShotHistory) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  ASSERT_EQ(f.history().undoCount(), 0);
  view.activateCell(0, QStringLiteral("content"));
  auto *editor = qobject_cast<QPlainTextEdit *>(view.editorWidget());
  ASSERT_TRUE(editor);
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(view.isEditing()) << "nothing to undo: the key stays with the editor";
  QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
  typeText(editor, QStringLiteral("x"));
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(view.isEditing());
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("镜头 1"));
  QTest::keyClick(editor, Qt::Key_Escape);
  f.settle();
  view.activateCell(1, QStringLiteral("content"));
  editor = qobject_cast<QPlainTextEdit *>(view.editorWidget());
  ASSERT_TRUE(editor);
  typeText(editor, QStringLiteral("y"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Escape);
  f.settle();
  ASSERT_EQ(f.history().undoCount(), 1);
  view.activateCell(0, QStringLiteral("content"));
  ASSERT_TRUE(view.editorWidget());
  QTest::keyClick(view.editorWidget(), Qt::Key_Z, Qt::ControlModifier);
  f.settle();
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(f.history().undoCount(), 0);
  EXPECT_EQ(f.shots[1]->content(), QStringLiteral("镜头 2"));
}

TEST(TableView, TabAndReturnMoveBetweenCells) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  EXPECT_EQ(view.editableColumnOrder(),
            (QStringList{"num", "content", "col.size", "col.duration", "col.note"}));  // thumb and status skipped
  view.beginInlineEdit(0, QStringLiteral("num"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Tab);
  f.settle();
  ASSERT_TRUE(view.editingCell());
  EXPECT_EQ(view.editingCell()->second, QStringLiteral("content"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  f.settle();
  EXPECT_EQ(view.editingCell()->second, QStringLiteral("num"));
  // Shift-Tab from the first cell continues in the last cell of the previous row; none before row 0.
  QTest::keyClick(view.editorWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  f.settle();
  EXPECT_FALSE(view.isEditing());
  // Return in the number cell opens the same column of the next row; on the last row it ends.
  view.beginInlineEdit(1, QStringLiteral("num"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Return);
  f.settle();
  ASSERT_TRUE(view.editingCell());
  EXPECT_EQ(view.editingCell()->first, f.shots[2]->remoteID());
  QTest::keyClick(view.editorWidget(), Qt::Key_Return);
  f.settle();
  EXPECT_FALSE(view.isEditing());
  // Tab past the last editable cell goes to the first one of the next row.
  view.beginInlineEdit(0, QStringLiteral("col.note"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Tab);
  f.settle();
  ASSERT_TRUE(view.editingCell());
  EXPECT_EQ(*view.editingCell(), std::make_pair(f.shots[1]->remoteID(), QStringLiteral("num")));
}

TEST(TableView, DurationAndComboCellsWriteTheirRules) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  view.beginInlineEdit(0, QStringLiteral("col.duration"));
  auto *line = qobject_cast<QLineEdit *>(view.editorWidget());
  ASSERT_TRUE(line);
  typeText(line, QStringLiteral("12秒"));
  EXPECT_EQ(f.shots[0]->durationSec(), 12.0);
  line->clear();
  typeText(line, QStringLiteral("abc"));
  EXPECT_FALSE(f.shots[0]->durationSec());
  QTest::keyClick(line, Qt::Key_Escape);
  f.settle();
  // Return in the content cell adds a shot below and opens its content.
  view.beginInlineEdit(1, QStringLiteral("content"));
  QTest::keyClick(view.editorWidget(), Qt::Key_Return);
  f.settle();
  f.shots = f.project->orderedShots();
  ASSERT_EQ(f.shots.size(), 3);
  f.apply();
  f.settle();
  ASSERT_TRUE(view.editingCell());
  EXPECT_EQ(*view.editingCell(), std::make_pair(f.shots[2]->remoteID(), QStringLiteral("content")));
}

TEST(TableView, ReadOnlyCellsRefuseEditing) {
  TableFixture f(2);
  f.canEdit = false;
  f.apply();
  f.view->activateCell(0, QStringLiteral("content"));
  EXPECT_FALSE(f.view->isEditing());
  EXPECT_EQ(f.delegate.denials, 1);
}

TEST(TableView, PastingImagesGoesToTheShotWhoseThumbnailWasClicked) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  f.shots[1]->setAllRefImagePaths({f.cacheImage(QStringLiteral("paste-target.png"), image)});
  f.apply();
  EXPECT_FALSE(view.canPasteImages());  // no target yet
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(1, QStringLiteral("thumb")).center());
  ASSERT_EQ(view.pasteTarget(), f.shots[1]->remoteID());
  ASSERT_TRUE(view.canPasteImages());
  QApplication::clipboard()->setImage(image);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(f.delegate.pasted.size(), 1);
  EXPECT_EQ(f.delegate.pasted.first(), f.shots[1]->remoteID());
  EXPECT_FALSE(view.uploadingShot());
  // The intake's refusal is shown.
  f.delegate.pasteOutcome = QStringLiteral("每个镜头最多可以添加 9 张参考图。");
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.delegate.pasteErrors, QStringList{f.delegate.pasteOutcome});
  // Nothing pasteable: the hint, no intake.
  QApplication::clipboard()->setText(QStringLiteral("plain text"));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.delegate.pasted.size(), 2);
  EXPECT_EQ(f.delegate.pasteErrors.last(), QStringLiteral("请先复制一张图片，或在访达中复制图片文件。"));
  // Image files on the clipboard go to the intake, at most nine; the shot shows the spinner
  // and paste waits until the intake ends.
  QList<QUrl> urls;
  for (int i = 0; i < 12; ++i) {
    const QString file = QStringLiteral("%1/paste-%2.png").arg(TestEnv::tempDir()).arg(i);
    image.save(file);
    urls << QUrl::fromLocalFile(file);
  }
  auto *mime = new QMimeData;
  mime->setUrls(urls);
  QApplication::clipboard()->setMimeData(mime);
  f.delegate.holdImports = true;
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(f.delegate.attached.size(), 1);
  EXPECT_EQ(f.delegate.attached.first().second.size(), 9);
  EXPECT_EQ(view.uploadingShot(), f.shots[1]->remoteID());
  EXPECT_FALSE(view.canPasteImages());
  // A drop on another row meanwhile takes the marker; the older intake's end leaves it alone.
  auto first = std::exchange(f.delegate.pendingImport, nullptr);
  EXPECT_TRUE(view.acceptFileDrop(0, {urls.first().toLocalFile()}));
  EXPECT_EQ(view.uploadingShot(), f.shots[0]->remoteID());
  first();
  EXPECT_EQ(view.uploadingShot(), f.shots[0]->remoteID());
  f.delegate.pendingImport();
  EXPECT_FALSE(view.uploadingShot());
  // Files pasted onto a shot that holds nine images already: the limit is said, nothing is sent.
  QStringList nine;
  for (int i = 0; i < 9; ++i) nine << f.cacheImage(QStringLiteral("full-%1.png").arg(i), image);
  f.shots[1]->setAllRefImagePaths(nine);
  f.apply();
  const qsizetype imports = f.delegate.attached.size();
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.delegate.attached.size(), imports);
  EXPECT_EQ(f.delegate.pasteErrors.last(), QStringLiteral("每个镜头最多可以添加 9 张参考图。"));
  EXPECT_FALSE(view.uploadingShot());
  // Without edit rights nothing is pasted or dropped.
  f.canEdit = false;
  f.apply();
  EXPECT_FALSE(view.canPasteImages());
  EXPECT_FALSE(view.acceptFileDrop(0, {urls.first().toLocalFile()}));
}

TEST(TableView, HeaderRenameStoresTheHeadingOrCancels) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  view.beginColumnRename(QStringLiteral("col.size"));
  HeaderRenameField *field = view.renameField();
  ASSERT_TRUE(field);
  EXPECT_EQ(view.renamingColumn(), QStringLiteral("col.size"));
  field->selectAll();
  typeText(field, QStringLiteral("画幅大小"));
  QTest::keyClick(field, Qt::Key_Return);
  f.settle();
  EXPECT_EQ(view.heading(QStringLiteral("col.size")), QStringLiteral("画幅大小"));
  EXPECT_EQ(TableArrangement::load(f.projectKey(), *f.preferences).titles.value(QStringLiteral("col.size")), QStringLiteral("画幅大小"));
  EXPECT_FALSE(view.renameField());
  // Escape keeps the heading; more than 20 characters are cut.
  view.beginColumnRename(QStringLiteral("col.size"));
  typeText(view.renameField(), QStringLiteral("不要"));
  QTest::keyClick(view.renameField(), Qt::Key_Escape);
  f.settle();
  EXPECT_EQ(view.heading(QStringLiteral("col.size")), QStringLiteral("画幅大小"));
  view.beginColumnRename(QStringLiteral("col.note"));
  view.renameField()->selectAll();
  typeText(view.renameField(), QString(30, QLatin1Char('n')));
  EXPECT_EQ(view.renameField()->text().size(), 20);
  // Blank restores the default heading.
  view.renameField()->clear();
  QTest::keyClick(view.renameField(), Qt::Key_Return);
  view.renameColumn(QStringLiteral("col.size"), QStringLiteral("  "));
  EXPECT_FALSE(TableArrangement::load(f.projectKey(), *f.preferences).titles.contains(QStringLiteral("col.size")));
  // A custom column's name goes to the host.
  f.customColumns = {ProjectCustomColumn{QStringLiteral("c1"), QStringLiteral("机位"), QStringLiteral("text"), std::nullopt, std::nullopt}};
  f.apply();
  view.beginColumnRename(QStringLiteral("custom:c1"));
  view.renameField()->selectAll();
  typeText(view.renameField(), QStringLiteral("A机位"));
  QTest::keyClick(view.renameField(), Qt::Key_Return);
  ASSERT_EQ(f.delegate.customRenames.size(), 1);
  EXPECT_EQ(f.delegate.customRenames.first(), std::make_pair(QStringLiteral("c1"), QStringLiteral("A机位")));
}

// A rename asked for by the app waits for its column; a column that goes during the short wait
// before the field opens is not renamed, also when it comes back.
TEST(TableView, RequestedRenameWaitsForItsColumnAndDropsAVanishedOne) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  const ProjectCustomColumn later{QStringLiteral("c2"), QStringLiteral("机位"), QStringLiteral("text"), std::nullopt, std::nullopt};
  const auto request = [] { AppBus::instance().post(QStringLiteral("qv.table.renameColumn"), QStringLiteral("custom:c2")); };
  // Timers end in expiry order: one started after the rename's wait ends after it.
  const auto pastTheWait = [&] {
    bool past = false;
    QTimer::singleShot(400, [&] { past = true; });
    return QTest::qWaitFor([&] { return past; });
  };
  request();
  f.settle();
  EXPECT_FALSE(view.renameField());
  f.customColumns = {later};
  f.apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.renamingColumn() == QStringLiteral("custom:c2"); }));
  QTest::keyClick(view.renameField(), Qt::Key_Escape);
  f.settle();
  ASSERT_FALSE(view.renameField());

  request();
  f.customColumns.clear();
  f.apply();
  ASSERT_TRUE(pastTheWait());
  EXPECT_FALSE(view.renameField());
  f.customColumns = {later};
  f.apply();
  ASSERT_TRUE(pastTheWait());
  EXPECT_FALSE(view.renameField());
}

TEST(TableView, DraggedWidthsAreSavedAndRestored) {
  TableFixture f(4);
  f.view->resizeColumn(QStringLiteral("content"), 300, false);
  f.view->resizeColumn(QStringLiteral("content"), 0, true);
  f.view->flushWidthPreferences();
  const auto prefs = WidthPrefs::decodePayload(f.preferences->value(WidthPrefs::payloadKey(f.projectKey())).toString().toUtf8());
  ASSERT_TRUE(prefs);
  EXPECT_DOUBLE_EQ(*prefs->value(QStringLiteral("content")).scale, 1.3636);
  EXPECT_EQ(f.preferences->value(WidthPrefs::legacyKey(f.projectKey())).toMap().value(QStringLiteral("content")).toDouble(), 300);
  // With a saved content width, the frame shrinks to the columns.
  EXPECT_EQ(width(*f.view, "content"), 300);
  EXPECT_TRUE(f.view->fitWidth());
  auto again = f.reopen();
  EXPECT_EQ(width(*again, "content"), 300);
  // Size to fit makes the column automatic again.
  again->sizeToFit(QStringLiteral("content"));
  again->flushWidthPreferences();
  const auto after = WidthPrefs::decodePayload(f.preferences->value(WidthPrefs::payloadKey(f.projectKey())).toString().toUtf8());
  EXPECT_EQ(after->value(QStringLiteral("content")).mode, WidthPref::Mode::automatic);
}

TEST(TableView, HiddenColumnsBadgeRevealsThem) {
  TableFixture f(2);
  f.shots[0]->setDialogue(QStringLiteral("台词"));
  f.apply();
  ShotTableView &view = *f.view;
  const QRect num = view.cellRect(0, QStringLiteral("num"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(num.right() - 14, num.top() + 14));
  ASSERT_EQ(f.delegate.revealed.size(), 1);
  EXPECT_EQ(f.delegate.revealed.first(), (QList<ShotColumn>{ShotColumn::movement, ShotColumn::dialogue}));
  EXPECT_FALSE(view.isEditing());
}

TEST(TableView, RevealScrollsToTheShotOncePerToken) {
  TableFixture f(60);
  ShotTableInputs in = f.inputs();
  in.reduceMotion = true;  // scrolled at once
  in.revealRequest = TableRevealRequest{f.shots[50]->remoteID(), 7, false};
  f.view->setInputs(in);
  f.settle();
  EXPECT_EQ(f.delegate.consumedReveals, QList<qint64>{7});
  EXPECT_EQ(f.view->activeShotID(), f.shots[50]->remoteID());
  const QRect cell = f.view->cellRect(50, QStringLiteral("num"));
  EXPECT_TRUE(f.view->viewport()->rect().contains(cell.center()));
  f.view->setInputs(in);
  f.settle();
  EXPECT_EQ(f.delegate.consumedReveals, QList<qint64>{7});
}

// Motion, driven by the animation clock: a reveal with feedback scrolls in 0.28 s ease-in-out, and
// the user's wheel takes over at once.
TEST(TableView, RevealScrollsOnACurveThatTheWheelStops) {
  TableFixture f(60);
  ShotTableInputs in = f.inputs();
  in.revealRequest = TableRevealRequest{f.shots[50]->remoteID(), 8, false};
  AnimationClock clock;
  f.view->setInputs(in);
  QScrollBar *bar = f.view->verticalScrollBar();
  for (int i = 0; i < 5 && !Motion::find(bar, "motion-scroll"); ++i) QCoreApplication::processEvents();
  MotionValue *scroll = Motion::find(bar, "motion-scroll");
  ASSERT_TRUE(scroll && scroll->isRunning());
  EXPECT_EQ(scroll->curve(), MotionCurve::easeInOut(280));
  EXPECT_EQ(f.view->activeShotID(), f.shots[50]->remoteID());  // active at once
  const int target = qRound(scroll->target());
  clock.advance(144);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), target);
  const int before = bar->value();
  wheelUp(f.view->viewport());
  EXPECT_FALSE(scroll->isRunning());
  EXPECT_LT(bar->value(), before);
  const int after = bar->value();
  clock.advance(300);
  EXPECT_EQ(bar->value(), after);
}

}  // namespace

namespace {

TEST(TableView, RowsAndCellsAreNamedForAssistiveTechnology) {
  TableFixture f(3);
  f.shots[0]->setTags({QStringLiteral("外景"), QStringLiteral("夜")});
  f.apply();
  QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f.view);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface *cells = table->tableInterface();
  ASSERT_TRUE(cells);
  ASSERT_EQ(cells->rowCount(), 3);
  // The cells are the table's children, row by row, as assistive technology counts them.
  ASSERT_EQ(table->childCount(), 3 * cells->columnCount());
  EXPECT_EQ(cells->rowDescription(0), QStringLiteral("镜头 01，镜头 1，待拍，外景、夜"));
  QAccessibleInterface *number = table->child(0);
  ASSERT_TRUE(number);
  EXPECT_EQ(number->role(), QAccessible::Cell);
  EXPECT_EQ(number->text(QAccessible::Name), QStringLiteral("01"));
  EXPECT_EQ(number->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("镜号"));
  QAccessibleInterface *second = table->child(cells->columnCount() + 1);
  ASSERT_TRUE(second && second->tableCellInterface());
  EXPECT_EQ(second->tableCellInterface()->rowIndex(), 1);
  EXPECT_EQ(second->tableCellInterface()->columnIndex(), 1);
  EXPECT_EQ(table->indexOfChild(second), cells->columnCount() + 1);
  EXPECT_EQ(second->parent(), table);
  // Pressing the content cell opens its editor.
  for (int c = 0; c < cells->columnCount(); ++c)
    if (cells->columnDescription(c) == QStringLiteral("画面内容"))
      cells->cellAt(0, c)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(f.view->editingCell());
  EXPECT_EQ(f.view->editingCell()->second, QStringLiteral("content"));
}

}  // namespace

namespace {

struct AddingDelegate : RecordingDelegate {
  bool canAddCustomColumn() const override { return true; }
};

TEST(TableCard, ShrinksToTheColumnsAndOffersAddColumn) {
  TableFixture f(3);
  AddingDelegate adding;
  ShotTableView *view = new ShotTableView(&adding, f.thumbnails, f.preferences.get());
  ShotTableCard card(view);
  card.resize(1600, 500);
  card.setCanAddColumn(true);
  card.show();
  ShotTableInputs in = f.inputs();
  in.showContent = false;
  in.columns = {ShotColumn::size};
  // A saved width for every column: nothing absorbs the rest, so the frame ends at the columns.
  view->setInputs(in);
  view->resizeColumn(QStringLiteral("col.size"), 80, false);
  view->resizeColumn(QStringLiteral("col.size"), 0, true);
  f.settle();
  ASSERT_TRUE(view->fitWidth());
  EXPECT_LE(view->width(), std::ceil(*view->fitWidth()));
  EXPECT_TRUE(card.addButton()->isVisible());
  EXPECT_EQ(card.addButton()->x(), view->width() + 2 + 8);
  card.setCanAddColumn(false);
  EXPECT_FALSE(card.addButton()->isVisible());
}

// The add button's menu closes an open cell editor first and opens 8 px below the button.
TEST(TableView, AddColumnMenuEndsTheEditAndOpensBelowTheButton) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  view.showAddColumnMenu(QRect(view.mapToGlobal(QPoint(40, 40)), QSize(24, 24)));
  EXPECT_FALSE(view.menus()->isOpen()) << "no menu without the right to add columns";
  f.delegate.canAddColumns = true;
  view.beginInlineEdit(1, QStringLiteral("content"));
  ASSERT_TRUE(view.isEditing());
  const QRect anchor(view.mapToGlobal(QPoint(40, 40)), QSize(24, 24));
  view.showAddColumnMenu(anchor);
  EXPECT_FALSE(view.isEditing());
  ASSERT_TRUE(view.menus()->isOpen());
  EXPECT_EQ(view.menus()->root()->visibleFrame().top(), anchor.bottom() + 1 + 8);
  view.menus()->close();
}

}  // namespace

namespace {

TEST(TableView, ThumbnailImageOperationsAreUndoable) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QStringList images{f.cacheImage(QStringLiteral("a.png"), image), f.cacheImage(QStringLiteral("b.png"), image),
                           f.cacheImage(QStringLiteral("c.png"), image)};
  f.shots[0]->setAllRefImagePaths(images);
  f.apply();
  view.coverImage(0, 2);
  EXPECT_EQ(f.shots[0]->allRefImagePaths(), (QStringList{images[2], images[0], images[1]}));
  EXPECT_EQ(view.previewIndex(0), 0);
  f.settle();
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("设为封面"));
  f.history().undo();
  EXPECT_EQ(f.shots[0]->allRefImagePaths(), images);
  view.deleteImage(0, 2);
  EXPECT_EQ(f.shots[0]->allRefImagePaths(), (QStringList{images[0], images[1]}));
  EXPECT_EQ(view.previewIndex(0), 1);
  view.deleteAllImages(0);
  EXPECT_TRUE(f.shots[0]->allRefImagePaths().isEmpty());
  // Out of range or without the right: refused, nothing changes.
  view.coverImage(1, 1);
  f.canEdit = false;
  f.apply();
  view.deleteAllImages(0);
  EXPECT_EQ(f.delegate.denials, 2);
}

// The reference-image menu by image count, shown image and right; its actions act on the image
// shown when they run.
TEST(TableView, ThumbnailMenuFollowsTheImagesAndTheRight) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QStringList images;
  for (int i = 0; i < 9; ++i) images << f.cacheImage(QStringLiteral("i%1.png").arg(i), image);
  const QString review = QStringLiteral("快速审片（空格）"), upload = QStringLiteral("上传参考图…");
  struct Case {
    int count, shown;
    bool canEdit;
    QStringList titles;
  };
  const Case cases[] = {
      {0, 0, true, {review, upload}},
      {0, 0, false, {review}},
      {1, 0, true, {review, upload, QStringLiteral("删除参考图")}},
      {3, 1, true, {review, QStringLiteral("设为封面"), upload, QStringLiteral("删除这张参考图"), QStringLiteral("删除全部参考图")}},
      {3, 1, false, {review}},
      {9, 0, true, {review, QStringLiteral("删除这张参考图"), QStringLiteral("删除全部参考图")}},
  };
  for (const Case &c : cases) {
    f.shots[0]->setAllRefImagePaths(images.mid(0, c.count));
    f.canEdit = c.canEdit;
    f.apply();
    view.stepPreviewImage(0, c.shown - view.previewIndex(0));
    QStringList titles;
    for (const MenuEntry &e : view.thumbnailMenuEntries(f.shots[0])) titles << e.title;
    EXPECT_EQ(titles, c.titles) << c.count << " images, image " << c.shown << (c.canEdit ? "" : ", view only");
  }
  // Built while image 2 of 3 is shown, run after stepping to image 3.
  f.shots[0]->setAllRefImagePaths(images.mid(0, 3));
  f.canEdit = true;
  f.apply();
  view.stepPreviewImage(0, 1 - view.previewIndex(0));
  const QList<MenuEntry> entries = view.thumbnailMenuEntries(f.shots[0]);
  view.stepPreviewImage(0, 1);
  entries[0].action();
  ASSERT_EQ(f.delegate.lightboxes.size(), 1);
  EXPECT_EQ(f.delegate.lightboxes[0].second, 2);
  entries[3].action();
  EXPECT_EQ(f.shots[0]->allRefImagePaths(), images.mid(0, 2));
}

}  // namespace

namespace {

TEST(TableView, KeysAndControlsWithoutAnEditor) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  // The status cell opens the status menu only with the status right.
  view.activateCell(0, QStringLiteral("col.status"));
  ASSERT_NE(view.cellPanel(), nullptr);
  EXPECT_TRUE(view.cellPanel()->isOpen());
  view.cellPanel()->close(false);
  ShotTableInputs in = f.inputs();
  in.canStatus = false;
  view.setInputs(in);
  view.activateCell(0, QStringLiteral("col.status"));
  EXPECT_EQ(f.delegate.denials, 1);
  // Hovering a thumbnail with several images shows its controls; "next" steps the shown image.
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::green);
  f.shots[1]->setAllRefImagePaths({f.cacheImage(QStringLiteral("n1.png"), image), f.cacheImage(QStringLiteral("n2.png"), image)});
  f.apply();
  const QRect thumb = view.cellRect(1, QStringLiteral("thumb"));
  QTest::mouseMove(view.viewport(), thumb.center());
  const QRectF box = ShotRowPainter::thumbnailRect(view.columnStrip(), view.rowStrip().height(1), view.thumbSize());
  const auto controls = ShotRowPainter::thumbControlRects(2, 0, true, true, box, 16.0 / 9.0);
  QRectF next;
  for (const auto &[control, rect] : controls)
    if (control == ThumbControl::next) next = rect;
  ASSERT_FALSE(next.isNull());
  // Row coordinates to the viewport (the table is not scrolled).
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(next.center().x()), int(view.rowStrip().top(1) + next.center().y())));
  EXPECT_EQ(view.previewIndex(1), 1);
}

// Only a plain Space opens the quick review of the active shot; the table passes any other Space
// on (the event stays unaccepted), except in manage mode, where Space checks the active row.
TEST(TableView, SpaceOpensTheReviewOfTheActiveShotOnly) {
  struct Case {
    const char *name;
    Qt::KeyboardModifiers modifiers;
    bool repeat, manage, allowed, card, active, opens;
  };
  const Case cases[] = {
      {"plain Space", Qt::NoModifier, false, false, true, false, true, true},
      {"with Shift", Qt::ShiftModifier, false, false, true, false, true, false},
      {"with Control", Qt::ControlModifier, false, false, true, false, true, false},
      {"key repeat", Qt::NoModifier, true, false, true, false, true, false},
      {"manage mode", Qt::NoModifier, false, true, true, false, true, false},
      {"review refused by the host", Qt::NoModifier, false, false, false, false, true, false},
      {"shot card open", Qt::NoModifier, false, false, true, true, true, false},
      {"no active or selected shot", Qt::NoModifier, false, false, true, false, false, false},
  };
  for (const Case &c : cases) {
    TableFixture f(3);
    QApplication::setActiveWindow(f.window.get());
    f.view->cardPresenter()->download = [](Shot *, Project *) {};
    if (c.active) f.view->activateCell(2, QStringLiteral("lead"));
    f.manageMode = c.manage;
    f.delegate.reviewAllowed = c.allowed;
    f.apply();
    if (c.card) f.view->showCard(1, false);
    f.view->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, c.modifiers, QStringLiteral(" "), c.repeat);
    QApplication::sendEvent(f.view, &space);
    EXPECT_EQ(f.delegate.reviewed, c.opens ? QList<QUuid>{f.shots[2]->remoteID()} : QList<QUuid>{}) << c.name;
    if (!c.card) {  // an open card takes Space itself; in manage mode Space checks the active row
      EXPECT_EQ(space.isAccepted(), c.opens || (c.manage && c.active)) << c.name;
    }
    f.view->cardPresenter()->dismiss();
  }
}

// Space waits while a kit menu is open in the window.
TEST(TableView, SpaceDoesNotOpenTheReviewUnderAKitMenu) {
  TableFixture f(3);
  QApplication::setActiveWindow(f.window.get());
  f.view->activateCell(2, QStringLiteral("lead"));
  f.apply();
  f.view->setFocus();
  ContextMenuController menu;
  menu.present({MenuEntry::makeAction(QStringLiteral("x"), [] {})},
               QRect(f.view->mapToGlobal(QPoint(100, 100)), QSize(40, 20)), false, 4, f.view);
  QTest::keyClick(f.view, Qt::Key_Space);
  EXPECT_TRUE(f.delegate.reviewed.isEmpty());
  menu.close();
  QTest::keyClick(f.view, Qt::Key_Space);
  EXPECT_EQ(f.delegate.reviewed, QList<QUuid>{f.shots[2]->remoteID()});
}

// A click on a thumbnail with images selects its shot (again: deselects) and makes it the paste
// target; the quick review opens on a double click only. Without images the chooser opens.
TEST(TableView, ThumbnailClickSelectsAndDoubleClickOpensTheReview) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  f.shots[1]->setAllRefImagePaths({f.cacheImage(QStringLiteral("select.png"), image)});
  f.apply();
  const QPoint thumb = view.cellRect(1, QStringLiteral("thumb")).center();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, thumb);
  EXPECT_TRUE(f.delegate.lightboxes.isEmpty());
  ASSERT_EQ(f.delegate.selectedShots, QList<Shot *>{f.shots[1]});
  EXPECT_EQ(view.pasteTarget(), f.shots[1]->remoteID());
  ShotTableInputs in = f.inputs();
  in.selectedID = f.shots[1]->remoteID();  // the host's selection follows
  view.setInputs(in);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, thumb);
  EXPECT_EQ(f.delegate.selectedShots.last(), nullptr);
  EXPECT_TRUE(f.delegate.lightboxes.isEmpty());
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, thumb);
  ASSERT_EQ(f.delegate.lightboxes.size(), 1);
  EXPECT_EQ(f.delegate.lightboxes.first(), std::make_pair(f.shots[1], 0));
  // A thumbnail without images asks for files and adds the chosen ones.
  const QPoint empty = view.cellRect(2, QStringLiteral("thumb")).center();
  f.delegate.pickedFiles = QStringList{QStringLiteral("/tmp/a.png")};
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, empty);
  EXPECT_EQ(f.delegate.picks, 1);
  ASSERT_EQ(f.delegate.attached.size(), 1);
  EXPECT_EQ(f.delegate.attached.first().first, f.shots[2]->remoteID());
  // A viewer selects by the thumbnail but gets no paste target; an empty one is refused.
  f.canEdit = false;
  f.apply();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, thumb);
  EXPECT_EQ(f.delegate.selectedShots.last(), f.shots[1]);
  EXPECT_FALSE(view.pasteTarget());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, empty);
  EXPECT_EQ(f.delegate.picks, 1);
  EXPECT_EQ(f.delegate.denials, 1);
}

// Resting on a thumbnail loads the shot's other images ahead; the shown one comes with the row.
TEST(TableView, HoveringAThumbnailLoadsTheOtherImagesAhead) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  const QStringList images{f.cacheImage(QStringLiteral("ahead-1.png"), image), f.cacheImage(QStringLiteral("ahead-2.png"), image),
                           f.cacheImage(QStringLiteral("ahead-3.png"), image)};
  f.shots[0]->setAllRefImagePaths(images);
  f.apply();
  view.viewport()->grab();
  EXPECT_TRUE(f.thumbnails->hasThumbnail(images[0]));
  EXPECT_FALSE(f.thumbnails->hasThumbnail(images[1]));
  QTest::mouseMove(view.viewport(), view.cellRect(0, QStringLiteral("content")).center());
  EXPECT_FALSE(f.thumbnails->hasThumbnail(images[1]));
  QTest::mouseMove(view.viewport(), view.cellRect(0, QStringLiteral("thumb")).center());
  EXPECT_TRUE(f.thumbnails->hasThumbnail(images[1]));
  EXPECT_TRUE(f.thumbnails->hasThumbnail(images[2]));
}

// Files the intake could not add are told in one error toast with their count; files beyond the
// shot's nine images are not counted as failures.
TEST(TableView, ImagesThatFailToArriveAreToldByCount) {
  struct Case {
    const char *name;
    int existing, files, added;
    QString toast;
  };
  const Case cases[] = {
      {"all arrive", 0, 3, 3, QString()},
      {"two fail", 0, 3, 1, QStringLiteral("2 张参考图没有上传成功，请检查网络后重试。")},
      {"none arrive", 0, 2, 0, QStringLiteral("2 张参考图没有上传成功，请检查网络后重试。")},
      {"room for one", 8, 3, 1, QString()},
  };
  for (const Case &c : cases) {
    TableFixture f(1);
    QStringList existing, files;
    for (int i = 0; i < c.existing; ++i) existing << QStringLiteral("p/x/old-%1.jpg").arg(i);
    for (int i = 0; i < c.files; ++i) files << QStringLiteral("/tmp/new-%1.png").arg(i);
    f.shots[0]->setAllRefImagePaths(existing);
    f.apply();
    QStringList toasts;
    QObject receiver;
    AppBus::instance().observe(QStringLiteral("qvToast"), &receiver, [&](const QVariant &, const QVariantMap &info) {
      EXPECT_TRUE(info.value(QStringLiteral("isError")).toBool());
      toasts << info.value(QStringLiteral("message")).toString();
    });
    f.delegate.importAdded = c.added;
    ASSERT_TRUE(f.view->acceptFileDrop(0, files)) << c.name;
    EXPECT_EQ(toasts, c.toast.isEmpty() ? QStringList{} : QStringList{c.toast}) << c.name;
  }
}

TEST(TableView, ComboAndTagEditorsWriteTheirForms) {
  TableFixture f(2);
  f.columns = {ShotColumn::focalLength, ShotColumn::tags};
  f.apply();
  ShotTableView &view = *f.view;
  view.beginInlineEdit(0, QStringLiteral("col.focalLength"));
  f.settle();
  ASSERT_TRUE(view.editorWidget());
  auto *focal = view.editorWidget()->findChild<QLineEdit *>();
  ASSERT_TRUE(focal);
  typeText(focal, QStringLiteral("35"));
  QTest::keyClick(focal, Qt::Key_Return);  // a bare number gets the unit
  EXPECT_EQ(f.shots[0]->focalLength(), QStringLiteral("35mm"));
  EXPECT_TRUE(view.isEditing());  // Return keeps a combo open
  QTest::keyClick(focal, Qt::Key_Escape);
  f.settle();
  view.beginInlineEdit(1, QStringLiteral("col.tags"));
  auto *field = qobject_cast<TagField *>(view.editorWidget());
  ASSERT_TRUE(field);
  typeText(field->input(), QStringLiteral("外景, 夜，外景"));
  QTest::keyClick(field->input(), Qt::Key_Return);  // adds what is typed; the field stays for the next tag
  f.settle();
  EXPECT_EQ(f.shots[1]->tags(), (QStringList{QStringLiteral("外景"), QStringLiteral("夜")}));
  EXPECT_TRUE(view.isEditing());
  QTest::keyClick(field->input(), Qt::Key_Return);  // on an empty input it ends the edit
  f.settle();
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("编辑镜头"));
}

}  // namespace

namespace {

TEST(TableView, AnOpenEditorKeepsPullsAwayFromItsShot) {
  TableFixture f(2);
  int refreshes = 0;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvRefresh"), &receiver, [&](const QVariant &, const QVariantMap &) { ++refreshes; });
  f.view->beginInlineEdit(1, QStringLiteral("content"));
  EXPECT_TRUE(ShotSync::isShotBeingEdited()(f.shots[1]->remoteID()));
  EXPECT_FALSE(ShotSync::isShotBeingEdited()(f.shots[0]->remoteID()));
  ShotSync::needsRefreshAfterEdit() = true;  // a merge skipped the shot meanwhile
  f.view->endInlineEdit();
  EXPECT_FALSE(ShotSync::isShotBeingEdited()(f.shots[1]->remoteID()));
  EXPECT_FALSE(ShotSync::needsRefreshAfterEdit());
  EXPECT_EQ(refreshes, 1);
}

}  // namespace

// A cancelled row is laid down as one layer at 48 % (its text and chips faded together); the
// separator line under it keeps its strength.
// The row-drop marker: a ring with the table background inside at the left, then the bar.
TEST(ShotTableStyle, DropIndicatorIsARingThenABar) {
  for (const bool dark : {false, true}) {
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(Qt::red);
    {
      QPainter p(&image);
      ShotTableStyle::drawDropIndicator(p, 20, 300, dark);
    }
    const QRgb accent = ShotTableStyle::color(ShotTableStyle::Color::accent, dark).rgb();
    const QRgb surface = ShotTableStyle::color(ShotTableStyle::Color::surface, dark).rgb();
    EXPECT_EQ(image.pixel(10, 20), QColor(Qt::red).rgb()) << "nothing left of x 12";
    EXPECT_EQ(image.pixel(13, 20), accent) << "the ring's border";
    EXPECT_EQ(image.pixel(16, 20), surface) << "the ring's inside";
    EXPECT_EQ(image.pixel(100, 20), accent) << "the bar";
    EXPECT_EQ(image.pixel(100, 17), QColor(Qt::red).rgb()) << "the bar is 2 pt high";
    EXPECT_EQ(image.pixel(289, 20), QColor(Qt::red).rgb()) << "the bar stops 12 pt from the right";
  }
}

TEST(ShotRowPainter, CancelledRowFadesAsOneLayer) {
  TableFixture f;
  Shot *shot = f.shots.first();
  shot->setContent(QStringLiteral("清晨，女主角推开窗 Wide shot"));
  RowPaintContext ctx;
  ctx.strip = &f.view->columnStrip();
  ctx.visibleBuiltIns = QStringList{QStringLiteral("size"), QStringLiteral("status")};
  const QSize size(static_cast<int>(f.view->columnStrip().totalWidth()), 100);
  auto draw = [&](ShotStatus status) {
    shot->setStatus(status);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ShotRowPainter::drawRowCells(p, *shot, ctx, RowDrawMode::all, size.width(), size.height());
    return image;
  };
  auto strongest = [](const QImage &image, int top, int bottom) {
    int alpha = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.width(); ++x) alpha = std::max(alpha, qAlpha(image.pixel(x, y)));
    return alpha;
  };
  const QImage shown = draw(ShotStatus::pending), cancelled = draw(ShotStatus::cancelled);
  EXPECT_EQ(strongest(shown, 0, 99), 255);
  const int faded = strongest(cancelled, 0, 99);
  EXPECT_GT(faded, 100);
  EXPECT_LE(faded, 124);  // 48 % of opaque
  EXPECT_EQ(strongest(cancelled, 99, 100), strongest(shown, 99, 100));
}

// Faded in place in a picture of its own, a cancelled row looks as it does laid down as a layer.
TEST(ShotRowPainter, CancelledRowInItsOwnPictureLooksAsThroughALayer) {
  TableFixture f;
  Shot *shot = f.shots.first();
  shot->setContent(QStringLiteral("清晨，女主角推开窗 Wide shot"));
  shot->setStatus(ShotStatus::cancelled);
  RowPaintContext ctx;
  ctx.strip = &f.view->columnStrip();
  ctx.visibleBuiltIns = QStringList{QStringLiteral("size"), QStringLiteral("status")};
  const QSize size(static_cast<int>(f.view->columnStrip().totalWidth()), 100);
  auto draw = [&](bool own) {
    ctx.ownPicture = own;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ShotRowPainter::drawRowCells(p, *shot, ctx, RowDrawMode::all, size.width(), size.height());
    return image;
  };
  const QImage layered = draw(false), inPlace = draw(true);
  int worst = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb a = layered.pixel(x, y), b = inPlace.pixel(x, y);
      worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 2);
  EXPECT_GT(inPlace.pixel(0, 99), 0u);  // the separator line, not faded
  EXPECT_EQ(inPlace.pixel(0, 99), layered.pixel(0, 99));
}

namespace {

// A scroll of less than a screen moves what is drawn and paints only the strip it uncovers.
TEST(TableView, ASmallScrollPaintsOnlyTheUncoveredStrip) {
  TableFixture f(40);
  f.window->repaint();  // nothing left to draw
  PaintRecorder recorder(f.view->viewport());
  f.view->verticalScrollBar()->setValue(30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
  const QRect painted = recorder.painted.boundingRect();
  EXPECT_EQ(painted.bottom(), f.view->viewport()->height() - 1);
  EXPECT_LE(painted.height(), 30);
  // What the window shows is what a full drawing of the scrolled table gives.
  const QImage shown = shownOnScreen(f.view->viewport());
  ASSERT_EQ(shown.size(), f.view->viewport()->size());
  EXPECT_TRUE(shown == drawnNow(f.view->viewport()));
}

// A request to type into a shot's content takes a shot id only; for a shot not shown yet it waits
// until the shot's row appears.
TEST(TableView, ContentFocusRequestWaitsForTheShotsRow) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  Shot *hidden = f.shots.takeLast();
  f.apply();
  const QString idText = f.shots[0]->remoteID().toString(QUuid::WithoutBraces);
  for (const QVariant &object : {QVariant(), QVariant(idText), QVariant(hidden->remoteID())})
    AppBus::instance().post(QStringLiteral("qv.table.focusContent"), object);
  f.settle();
  EXPECT_FALSE(view.isEditing()) << "a text or no object asks for nothing; the hidden shot waits";
  AppBus::instance().post(QStringLiteral("qv.table.focusContent"), idText);
  f.shots << hidden;
  f.apply();
  f.settle();
  ASSERT_TRUE(view.isEditing()) << "a text does not replace the waiting request";
  EXPECT_EQ(*view.editingCell(), std::make_pair(hidden->remoteID(), QStringLiteral("content")));
}

// An editor lies where its row draws the cell's text: the row's separator stays in sight.
TEST(TableView, EditorsLieOverTheirCellsText) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  struct Case {
    const char *column;
    QMargins inset;  // left, top, right, bottom
  };
  const Case cases[] = {
      {"content", {6, 0, 12, 1}},
      {"num", {2, 0, 2, 1}},
  };
  for (const Case &c : cases) {
    const QString id = QString::fromLatin1(c.column);
    view.beginInlineEdit(1, id);
    f.settle();
    ASSERT_TRUE(view.editorWidget()) << c.column;
    const QRect cell = view.cellRect(1, id);
    EXPECT_EQ(view.editorWidget()->geometry(), cell.marginsRemoved(c.inset)) << c.column;
    view.endInlineEdit();
  }
}

TEST(TableView, ManageModeClosesTheOpenEditor) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  view.beginInlineEdit(1, QStringLiteral("content"));
  ASSERT_TRUE(view.isEditing());
  f.apply();  // an update that changes nothing keeps it
  EXPECT_TRUE(view.isEditing());
  f.manageMode = true;
  f.apply();
  EXPECT_FALSE(view.isEditing());
  EXPECT_FALSE(view.editorWidget());
}

// The header's "insert column" places the column the host creates beside the heading, however many
// custom columns the saved order leaves out; beside a pinned heading it is pinned too.
TEST(TableView, ColumnInsertedBesideAHeadingTakesItsPlaceAndPin) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  f.delegate.canAddColumns = true;
  auto custom = [](const char *id) {
    return ProjectCustomColumn{QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("text"), std::nullopt, std::nullopt};
  };
  f.customColumns = {custom("c1")};  // shown, never arranged
  f.apply();
  auto insert = [&](const QString &heading, const QString &side) {
    for (const MenuEntry &entry : view.columnMenuEntries(heading))
      if (entry.title == side) entry.children.first().action();
  };
  insert(QStringLiteral("col.status"), QStringLiteral("在右侧插入列"));
  EXPECT_EQ(f.delegate.addedColumnTypes, QStringList{QStringLiteral("text")});
  f.apply();  // the new column has not arrived yet: the request waits
  f.customColumns << custom("c2");
  f.apply();
  QStringList ids = columnIDs(view);
  EXPECT_EQ(ids.indexOf(QStringLiteral("custom:c2")), ids.indexOf(QStringLiteral("col.status")) + 1);
  EXPECT_EQ(ids.indexOf(QStringLiteral("custom:c1")), ids.indexOf(QStringLiteral("spacer")) - 2);
  EXPECT_TRUE(TableArrangement::load(f.projectKey(), *f.preferences).pinned.isEmpty());

  view.toggleColumnPin(QStringLiteral("col.size"));
  insert(QStringLiteral("col.size"), QStringLiteral("在左侧插入列"));
  f.customColumns << custom("c3");
  f.apply();
  ids = columnIDs(view);
  EXPECT_EQ(ids.mid(0, 4), (QStringList{"lead", "num", "custom:c3", "col.size"}));
  EXPECT_EQ(TableArrangement::load(f.projectKey(), *f.preferences).pinned, (QStringList{"custom:c3", "col.size"}));
  EXPECT_TRUE(view.columnStrip().isFrozen(QStringLiteral("custom:c3")));
}

// A press in the table's window outside the table and its editor ends the edit, even on something
// that takes no focus; presses in the table, in the editor or in another window leave it open.
TEST(TableView, APressOutsideTheTableEndsTheEdit) {
  TableFixture f(2);
  ShotTableView &view = *f.view;
  auto *outside = new QLabel(QStringLiteral("外面"));
  f.window->layout()->addWidget(outside);
  QWidget other;
  other.resize(200, 100);
  other.show();
  f.settle();
  struct Case {
    const char *name;
    std::function<void()> press;
    bool ends;
  };
  const Case cases[] = {
      {"in the editor", [&] { QTest::mouseClick(view.editorWidget(), Qt::LeftButton, {}, QPoint(4, 4)); }, false},
      {"in the header", [&] { QTest::mouseClick(view.header(), Qt::LeftButton, {}, QPoint(4, 4)); }, false},
      {"in another window", [&] { QTest::mouseClick(&other, Qt::LeftButton); }, false},
      {"left button outside", [&] { QTest::mouseClick(outside, Qt::LeftButton); }, true},
      {"right button outside", [&] { QTest::mouseClick(outside, Qt::RightButton); }, true},
  };
  for (const Case &c : cases) {
    view.beginInlineEdit(0, QStringLiteral("col.note"));
    ASSERT_TRUE(view.isEditing()) << c.name;
    c.press();
    EXPECT_EQ(view.isEditing(), !c.ends) << c.name;
    view.endInlineEdit();
    f.settle();
  }
}

}  // namespace

// A right click anywhere in a row opens that row's menu: at its top edge (under the header's
// height), its middle and its bottom edge, the event coming through the viewport as the pointer's
// does. The menu key's event comes to the view itself and opens the keyboard cell's menu, wherever
// the pointer is.
TEST(TableView, TheRowMenuIsTheMenuOfTheRowUnderThePointer) {
  TableFixture f(5);
  ShotTableView &view = *f.view;
  f.apply();
  for (int row = 1; row <= 3; ++row) {
    const QRect cell = view.cellRect(row, QStringLiteral("content"));
    for (const int y : {cell.top() + 1, cell.center().y(), cell.bottom() - 1}) {
      const QPoint at(cell.center().x(), y);
      f.delegate.rowMenus.clear();
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
      QApplication::sendEvent(view.viewport(), &event);
      EXPECT_EQ(f.delegate.rowMenus, QList<Shot *>{f.shots[row]}) << "row " << row << " at y " << y;
      view.menus()->close();
    }
  }
  ShotTableInputs in = f.inputs();
  in.activeShotID = f.shots[4]->remoteID();
  view.setInputs(in);
  f.delegate.rowMenus.clear();
  const QPoint overSecondRow = view.viewport()->mapToGlobal(view.cellRect(1, QStringLiteral("content")).center());
  QContextMenuEvent key(QContextMenuEvent::Keyboard, view.mapFromGlobal(overSecondRow), overSecondRow);
  QApplication::sendEvent(&view, &key);
  EXPECT_EQ(f.delegate.rowMenus, QList<Shot *>{f.shots[4]});
  view.menus()->close();
}

// An editor open on a shot another member deleted closes, and the user is told which shot went.
TEST(TableView, AnEditorOnAShotDeletedElsewhereClosesWithANotice) {
  TableFixture f(3);
  ShotTableView &view = *f.view;
  f.apply();
  view.beginInlineEdit(1, QStringLiteral("content"));
  ASSERT_TRUE(view.isEditing());
  QSignalSpy posted(&AppBus::instance(), &AppBus::posted);
  Shot *gone = f.shots[1];
  {
    const ModelObject::RemoteWrite remote;  // as a merge deletes it
    f.context().deleteObject(gone);
  }
  f.shots.removeOne(gone);
  f.apply();
  EXPECT_FALSE(view.isEditing());
  QStringList toasts;
  for (const QList<QVariant> &args : posted)
    if (args.at(0).toString() == QLatin1String("qvToast"))
      toasts << args.at(2).toMap().value(QStringLiteral("message")).toString();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("镜头 02 已被其他成员删除，编辑已关闭。")});
}

namespace {

// Motion, driven by the animation clock: an accepted row drop changes the order and the numbers at
// once, and the rows slide from where they stood over 0.25 s.
TEST(TableView, MovedRowsSlideIntoPlaceWhileTheOrderChangesAtOnce) {
  TableFixture f(5);
  AnimationClock clock;
  ShotTableView &view = *f.view;
  const QUuid first = f.shots[0]->remoteID();
  const double oldTopOfFirst = view.rowStrip().top(0);
  const double oldTopOfSecond = view.rowStrip().top(1);
  ASSERT_TRUE(view.acceptRowDrop(0, 3));
  EXPECT_EQ(view.rowOf(first), 2);
  MotionValue *move = Motion::find(&view, "rowMove");
  ASSERT_TRUE(move && move->isRunning());
  EXPECT_EQ(move->curve(), MotionCurve::standard(250));
  EXPECT_DOUBLE_EQ(view.shownRowTop(2), oldTopOfFirst);  // where it was let go
  EXPECT_DOUBLE_EQ(view.shownRowTop(0), oldTopOfSecond);  // the row below stands where it stood
  clock.advance(128);
  EXPECT_GT(view.shownRowTop(2), oldTopOfFirst);
  EXPECT_LT(view.shownRowTop(2), view.rowStrip().top(2));
  EXPECT_EQ(view.shownRowTop(4), view.rowStrip().top(4));  // rows outside the move stay
  clock.advance(140);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(view.shownRowTop(row), view.rowStrip().top(row));
}

}  // namespace

namespace {

// Motion, driven by the animation clock: a row whose open editor grows moves to its new height over
// 0.12 s, the rows below following; ending the edit during the motion sets the measured height at once.
TEST(TableView, RowFollowsItsEditorsHeightOnACurve) {
  TableFixture f(3);
  AnimationClock clock;
  ShotTableView &view = *f.view;
  view.beginInlineEdit(1, QStringLiteral("content"));
  f.settle();
  auto *editor = qobject_cast<QPlainTextEdit *>(view.editorWidget());
  ASSERT_TRUE(editor);
  const double base = view.rowStrip().height(1);
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(QStringLiteral("\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行"));
  MotionValue *height = nullptr;
  for (int i = 0; i < 5 && !(height = Motion::find(&view, "rowHeight")); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(height && height->isRunning());
  EXPECT_EQ(height->curve(), MotionCurve::standard(120));
  EXPECT_GT(height->target(), base + 40);
  EXPECT_NEAR(view.rowStrip().height(1), base, 1);
  clock.advance(48);
  EXPECT_GT(view.rowStrip().height(1), base + 5);
  EXPECT_LT(view.rowStrip().height(1), height->target() - 5);
  EXPECT_EQ(view.rowStrip().top(2), view.rowStrip().height(0) + view.rowStrip().height(1));
  clock.advance(140);
  EXPECT_FALSE(height->isRunning());
  EXPECT_EQ(view.rowStrip().height(1), height->target());

  editor->insertPlainText(QStringLiteral("\n第八行\n第九行"));
  for (int i = 0; i < 5 && !height->isRunning(); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(height->isRunning());
  clock.advance(32);
  view.endInlineEdit();  // during the motion: at once
  EXPECT_FALSE(height->isRunning());
  EXPECT_TRUE(f.shots[1]->content().endsWith(QStringLiteral("第九行")));
  const double measured = view.rowStrip().height(1);
  clock.advance(160);
  EXPECT_EQ(view.rowStrip().height(1), measured);
}

}  // namespace

namespace {

// Row pictures are kept between drawings: each change of a shot, by an edit or a merge, shows on
// the next drawing exactly as a table drawing every row anew shows it.
TEST(TableView, KeptRowPicturesFollowEveryChangeOfTheirShot) {
  struct Change {
    const char *name;
    std::function<void(Shot &)> apply;
  };
  const QList<Change> changes{
      {"content", [](Shot &s) { s.setContent(QStringLiteral("远景，雨夜的街口")); }},
      {"status", [](Shot &s) { s.setStatus(s.status() == ShotStatus::reshoot ? ShotStatus::shot : ShotStatus::reshoot); }},
      {"duration", [](Shot &s) { s.setDurationSec(12.5); }},
      {"size", [](Shot &s) { s.setSize(QStringLiteral("特写")); }},
      {"note by a merge",
       [](Shot &s) {
         ModelObject::RemoteWrite merge;
         s.setNote(QStringLiteral("来自同事的备注"));
       }},
  };
  TableFixture f(6);
  for (const Change &change : changes) {
    SCOPED_TRACE(change.name);
    f.settle();
    const QImage before = drawnNow(f.view->viewport());
    change.apply(*f.shots[2]);
    f.apply();
    f.settle();
    const QImage shown = drawnNow(f.view->viewport());
    EXPECT_FALSE(shown == before);
    // A style change drops every kept picture.
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(f.view, &restyled);
    EXPECT_TRUE(shown == drawnNow(f.view->viewport()));
  }
}

}  // namespace

// A paint of part of the view draws there what a whole paint draws, focus ring included: the ring
// round the rows (the keys brought the focus) and the one round the keyboard cell, for parts inside
// the ring, across its edges and over a corner.
TEST(TableView, APartialPaintDrawsTheFocusRingAsAWholeOne) {
  for (const bool cellRing : {false, true}) {
    SCOPED_TRACE(cellRing ? "keyboard cell" : "round the rows");
    TableFixture f(6);
    QApplication::setActiveWindow(f.window.get());
    if (cellRing) f.view->activateCell(1, QStringLiteral("content"));
    f.apply();
    f.view->clearFocus();  // the keys bring it
    f.view->setFocus(Qt::TabFocusReason);
    f.settle();
    QWidget *viewport = f.view->viewport();
    const auto drawn = [viewport](const QRegion &region) {
      QImage out(viewport->size(), QImage::Format_ARGB32_Premultiplied);
      out.fill(Qt::magenta);
      viewport->render(&out, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
      return out;
    };
    drawn(QRegion(viewport->rect()));  // rows measured on their first paint
    f.settle();
    const QImage whole = drawn(QRegion(viewport->rect()));
    const QRect ring = cellRing ? f.view->cellRect(1, QStringLiteral("content")) : viewport->rect();
    ASSERT_TRUE(ring.isValid());
    const QRect leftEdge(ring.left(), ring.center().y() - 10, 4, 20);
    const QList<QRect> parts{QRect(ring.center() - QPoint(20, 10), QSize(40, 20)), leftEdge,
                             QRect(ring.right() - 3, ring.center().y() - 10, 4, 20), QRect(ring.center().x(), ring.top(), 30, 4),
                             QRect(ring.right() - 11, ring.bottom() - 11, 12, 12), ring};
    for (const QRect &part : parts) {
      SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString());
      EXPECT_TRUE(drawn(QRegion(part)).copy(part) == whole.copy(part));
    }
    // The ring is there to be drawn.
    f.view->clearFocus();
    const QImage unfocused = drawn(QRegion(viewport->rect()));
    EXPECT_FALSE(unfocused.copy(leftEdge) == whole.copy(leftEdge));
  }
}

// The focus rings, drawn as corners and straight fills, have the pixels of the kit's ring.
TEST(TableView, TheFocusRingsHaveTheKitRingsPixels) {
  struct Case {
    QRect rect;
    double radius;
    QColor color;
  };
  const QList<Case> cases{{QRect(20, 30, 300, 99), 6, ThemeColors::color(ThemeColors::Role::focusRing)},
                          {QRect(3, 5, 37, 21), 6, QColor(200, 100, 50, 77)},
                          {QRect(0, 0, 400, 180), 7, QColor(10, 132, 255)},
                          {QRect(11, 9, 15, 14), 6, QColor(10, 132, 255, 160)},
                          {QRect(0, 0, 420, 200), 7, ThemeColors::color(ThemeColors::Role::focusRing)}};
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.rect.width()).arg(c.rect.height()).toStdString());
    QImage kit(420, 200, QImage::Format_ARGB32_Premultiplied);
    kit.fill(QColor(236, 234, 230));
    QImage ours = kit;
    {
      QPainter p(&kit);
      KitPaint::strokeInside(p, c.rect, c.radius, 2, c.color);
    }
    {
      QPainter p(&ours);
      ShotTableStyle::strokeRingInside(p, c.rect, c.radius, 2, c.color);
    }
    EXPECT_TRUE(ours == kit);
  }
}
