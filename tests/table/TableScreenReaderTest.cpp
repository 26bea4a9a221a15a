// The shot table as a screen reader reads it over the accessibility bus, from outside the process:
// the cell the keys are on has the focus, with its text, its column heading and its place.
#include "ScreenReader.h"
#include "TableTestSupport.h"

#include "model/Project.h"
#include "model/Shot.h"

#include <QTest>
#include <QSet>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tabletest;
namespace sr = ScreenReader;

namespace {

// Shows the table's rows in its active window with the keys on the table.
void openForKeys(TableFixture &f) {
  f.apply();
  f.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
  f.view->setFocus(Qt::TabFocusReason);
}

TEST(TableScreenReader, ArrowsMoveTheFocusFromCellToCellWithTextHeadingAndPlace) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(3);
  f.shots[1]->setContent(QStringLiteral("夜景 推近"));
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  sr::read();

  sr::Heard h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.focus.role, QStringLiteral("cell")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("镜头 1")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.header, QStringLiteral("画面内容"));
  EXPECT_EQ(h.focus.row, 0);
  EXPECT_EQ(h.focus.rows, 3);
  EXPECT_EQ(h.focus.parentRole, QStringLiteral("table"));
  EXPECT_EQ(h.focus.parentName, QStringLiteral("镜头表格"));
  EXPECT_TRUE(h.focus.has("focused"));
  EXPECT_GE(h.count(QStringLiteral("focus")), 1);
  const int content = h.focus.column;

  // Every move sends the focus with the new cell.
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.count(QStringLiteral("focus")), 1) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("夜景 推近"));
  EXPECT_EQ(h.focus.row, 1);
  EXPECT_EQ(h.focus.column, content);

  h = sr::press(Qt::Key_Right);
  EXPECT_EQ(h.count(QStringLiteral("focus")), 1) << h.describe().toStdString();
  EXPECT_EQ(h.focus.row, 1);
  EXPECT_GT(h.focus.column, content);
  EXPECT_EQ(h.focus.header, QStringLiteral("景别"));
  EXPECT_EQ(h.focus.name, QStringLiteral("中景"));

  h = sr::press(Qt::Key_Left);
  EXPECT_EQ(h.focus.column, content);
  EXPECT_EQ(h.focus.header, QStringLiteral("画面内容"));

  // End and Home go to the last and the first row, in the same column.
  h = sr::press(Qt::Key_End);
  EXPECT_EQ(h.count(QStringLiteral("focus")), 1) << h.describe().toStdString();
  EXPECT_EQ(h.focus.row, 2);
  EXPECT_EQ(h.focus.column, content);
  EXPECT_EQ(h.focus.name, QStringLiteral("镜头 3"));
  h = sr::press(Qt::Key_Home);
  EXPECT_EQ(h.focus.row, 0) << h.describe().toStdString();
  EXPECT_EQ(h.focus.column, content);
}

// A narrow table: the cells of a row in view are all showing, also those scrolled aside, so that
// a screen reader reading the row reads them; rows out of view are not.
TEST(TableScreenReader, CellsScrolledAsideAreShownWithTheirRow) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(40, QSize(420, 300));
  f.shots[0]->setNote(QStringLiteral("最右边的备注"));
  f.shots[39]->setNote(QStringLiteral("最后一行的备注"));
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  sr::press(Qt::Key_Down);
  const QRect note = f.view->cellRect(0, QStringLiteral("col.note"));
  ASSERT_FALSE(note.isEmpty());
  ASSERT_FALSE(f.view->viewport()->rect().intersects(note)) << "the notes column is in view";
  QStringList cells;
  for (const sr::Spoken &o : sr::tree())
    if (o.role == QLatin1String("cell")) cells << o.name;
  EXPECT_TRUE(cells.contains(QStringLiteral("最右边的备注"))) << cells.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(cells.contains(QStringLiteral("最后一行的备注")));
}

TEST(TableScreenReader, ReturnEditsTheCellAndTheCellReadsTheNewTextAfter) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(2);
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  sr::press(Qt::Key_Down);

  sr::Heard h = sr::press(Qt::Key_Return);
  ASSERT_TRUE(f.view->isEditing());
  EXPECT_TRUE(h.focus.has("editable")) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.has("focused"));
  EXPECT_EQ(h.focus.name, QStringLiteral("画面内容"));  // the column's title, as its heading reads
  EXPECT_EQ(h.focus.text, QStringLiteral("镜头 1"));

  sr::press(Qt::Key_A, Qt::ControlModifier);
  h = sr::type(QStringLiteral("wide"));
  EXPECT_EQ(h.focus.text, QStringLiteral("wide")) << h.describe().toStdString();

  h = sr::press(Qt::Key_Escape);
  EXPECT_FALSE(f.view->isEditing());
  EXPECT_EQ(h.focus.role, QStringLiteral("cell")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("wide"));
  EXPECT_EQ(h.focus.header, QStringLiteral("画面内容"));
  EXPECT_EQ(h.focus.row, 0);
}

// The status menu does not take the focus: the table moves its highlight, each row is heard as
// focused, and the status picked is announced.
TEST(TableScreenReader, TheStatusMenuIsReadRowByRowAndThePickIsAnnounced) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(2);
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  sr::Heard h = sr::press(Qt::Key_Down);
  for (int i = 0; i < 8 && h.focus.header != QStringLiteral("状态"); ++i) h = sr::press(Qt::Key_Right);
  ASSERT_EQ(h.focus.header, QStringLiteral("状态")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("待拍"));

  h = sr::press(Qt::Key_Return);
  EXPECT_EQ(h.focus.role, QStringLiteral("menu item")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("待拍"));
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.focus.role, QStringLiteral("menu item")) << h.describe().toStdString();
  const QString picked = h.focus.name;
  EXPECT_NE(picked, QStringLiteral("待拍"));
  h = sr::press(Qt::Key_Return);
  EXPECT_EQ(h.announcements(), QStringList{picked}) << h.describe().toStdString();
  EXPECT_EQ(displayName(f.shots[0]->status()), picked);
  // The keys are back on the cell, which reads the new status.
  EXPECT_EQ(h.focus.role, QStringLiteral("cell")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, picked);
}

// The reference images are a cell the arrows reach: "[" and "]" step the picture the row shows,
// each heard, Return opens the quick review on the picture shown, the Menu key its menu.
TEST(TableScreenReader, TheReferenceImageCellIsReachedByKeysStepsItsPicturesAndOpensTheReview) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(2);
  f.shots[0]->setAllRefImagePaths({QStringLiteral("/none/a.jpg"), QStringLiteral("/none/b.jpg"), QStringLiteral("/none/c.jpg")});
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  sr::Heard h = sr::press(Qt::Key_Down);
  ASSERT_EQ(h.focus.header, QStringLiteral("画面内容")) << h.describe().toStdString();

  h = sr::press(Qt::Key_Left);
  EXPECT_EQ(h.count(QStringLiteral("focus")), 1) << h.describe().toStdString();
  EXPECT_EQ(h.focus.role, QStringLiteral("cell"));
  EXPECT_EQ(h.focus.header, QStringLiteral("参考图"));
  EXPECT_TRUE(h.focus.name.contains(QStringLiteral("3"))) << h.describe().toStdString();

  // Round in both directions.
  const std::pair<Qt::Key, const char *> steps[] = {
      {Qt::Key_BracketRight, "第 2 / 3 张"}, {Qt::Key_BracketLeft, "第 1 / 3 张"}, {Qt::Key_BracketLeft, "第 3 / 3 张"}};
  for (const auto &[key, heard] : steps) {
    h = sr::press(key);
    EXPECT_EQ(h.announcements(), QStringList{QString::fromUtf8(heard)}) << h.describe().toStdString();
  }
  EXPECT_EQ(f.view->previewIndex(0), 2);

  sr::press(Qt::Key_Return);
  ASSERT_EQ(f.delegate.lightboxes.size(), 1);
  EXPECT_EQ(f.delegate.lightboxes[0], std::make_pair(f.shots[0], 2));
  sr::press(Qt::Key_Menu);
  EXPECT_EQ(f.delegate.rowMenus, QList<Shot *>{f.shots[0]});
  sr::press(Qt::Key_Escape);

  // A shot without pictures has nothing to step; the arrows go on to the content.
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(h.focus.header, QStringLiteral("参考图")) << h.describe().toStdString();
  h = sr::press(Qt::Key_BracketRight);
  EXPECT_TRUE(h.announcements().isEmpty()) << h.describe().toStdString();
  h = sr::press(Qt::Key_Right);
  EXPECT_EQ(h.focus.header, QStringLiteral("画面内容"));
}

// Alt with Up, Down, Home or End moves the row the keys are on, as a drag does; the keys stay on
// the moved shot and where it went is heard. The first row goes no higher.
TEST(TableScreenReader, AltArrowsMoveTheRowAndTellWhereItWent) {
  ASSERT_TRUE(sr::attach());
  TableFixture f(3);
  ASSERT_NO_FATAL_FAILURE(openForKeys(f));
  Shot *moved = f.shots[0];
  sr::press(Qt::Key_Down);
  const std::tuple<Qt::Key, int, const char *> steps[] = {
      {Qt::Key_Down, 1, "已移到第 2 / 3 位"}, {Qt::Key_End, 2, "已移到第 3 / 3 位"}, {Qt::Key_Home, 0, "已移到第 1 / 3 位"}};
  for (const auto &[key, row, heard] : steps) {
    sr::Heard h = sr::press(key, Qt::AltModifier);
    EXPECT_EQ(f.project->orderedShots().indexOf(moved), row) << heard;
    EXPECT_EQ(h.announcements(), QStringList{QString::fromUtf8(heard)}) << h.describe().toStdString();
    EXPECT_EQ(h.focus.row, row) << h.describe().toStdString();
    EXPECT_EQ(h.focus.name, QStringLiteral("镜头 1")) << h.describe().toStdString();
  }
  sr::Heard h = sr::press(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(f.project->orderedShots().first(), moved);
  EXPECT_TRUE(h.announcements().isEmpty()) << h.describe().toStdString();
  // One undo step per move, named as the drag's.
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("调整顺序"));

  // Filtered or sorted, the rows are not in the storyboard's order: a move is refused and why is heard.
  f.filterActive = true;
  f.apply();
  h = sr::press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(f.project->orderedShots().first(), moved);
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("筛选或排序时不能移动镜头")}) << h.describe().toStdString();
}

}  // namespace
