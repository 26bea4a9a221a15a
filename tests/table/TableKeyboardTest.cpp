// The table driven by keys alone: existing cells are reached and opened without a pointer.

#include "TableTestSupport.h"
#include "Pictures.h"

#include "model/Shot.h"
#include "table/ShotTableView.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/StatusPicker.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

struct KeyTable : TableFixture {
  KeyTable() : TableFixture(3) {
    QApplication::setActiveWindow(window.get());
    view->setFocus();
  }
  // Sends a key to whatever has the focus, as a person's keyboard does.
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, m);
    settle();
  }
  std::optional<std::pair<QUuid, QString>> cell(int row, const char *column) const {
    return std::make_pair(shots[row]->remoteID(), QString::fromLatin1(column));
  }
  bool tableHasFocus() const { return QApplication::focusWidget() == view && view->isVisible(); }
};

TEST(TableKeys, EscapeThenArrowsReturnAndF2ReopenCells) {
  KeyTable f;
  ShotTableView &view = *f.view;
  view.activateCell(0, QStringLiteral("content"));
  f.settle();
  ASSERT_TRUE(view.isEditing());
  f.key(Qt::Key_Escape);
  EXPECT_FALSE(view.isEditing());
  EXPECT_TRUE(f.tableHasFocus());

  // Return opens the cell the edit ended in; F2 does the same.
  f.key(Qt::Key_Return);
  EXPECT_EQ(view.editingCell(), f.cell(0, "content"));
  QWidget *focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && (focus == view.editorWidget() || view.editorWidget()->isAncestorOf(focus)));
  f.key(Qt::Key_Escape);
  f.key(Qt::Key_F2);
  EXPECT_EQ(view.editingCell(), f.cell(0, "content"));
  f.key(Qt::Key_Escape);

  // Down moves the active row and keeps the column; Up stops at the first row.
  f.key(Qt::Key_Down);
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(view.activeShotID(), f.shots[1]->remoteID());
  f.key(Qt::Key_F2);
  EXPECT_EQ(view.editingCell(), f.cell(1, "content"));
  f.key(Qt::Key_Escape);
  for (int i = 0; i < 3; ++i) f.key(Qt::Key_Up);
  EXPECT_EQ(view.activeShotID(), f.shots[0]->remoteID());

  // Left and Right walk the reachable cells of the row without opening them.
  f.key(Qt::Key_Right);
  EXPECT_EQ(view.keyboardColumn(), QStringLiteral("col.size"));
  EXPECT_FALSE(view.isEditing());
  f.key(Qt::Key_Return);
  EXPECT_EQ(view.editingCell(), f.cell(0, "col.size"));
  f.key(Qt::Key_Escape);
  EXPECT_TRUE(f.tableHasFocus());
}

// Tab into a table with no keyboard cell yet rings its rows (a click does not); the ring stays in
// place while the rows scroll, and gives way to the cell's ring at the first arrow. What the window
// shows is a full drawing each time: no ring left behind by a partial update.
TEST(TableKeys, TabIntoTheTableRingsItsRowsUntilACellTakesTheRing) {
  TableFixture f(40);
  QApplication::setActiveWindow(f.window.get());
  ShotTableView &view = *f.view;
  QWidget *rows = view.viewport();
  const QRect leftEdge(0, rows->height() / 4, 2, rows->height() / 2);
  f.window->repaint();  // later steps paint only what they change
  const auto rungAndShownRight = [&](const char *step) {
    f.settle();
    const QImage shown = shownOnScreen(rows);
    EXPECT_TRUE(shown == drawnNow(rows)) << step;
    // The ring (the theme's colour, partly clear) is drawn on the outer two points of the edge only.
    int rung = 0;
    for (int y = leftEdge.top(); y <= leftEdge.bottom(); ++y)
      rung += shown.pixel(0, y) != shown.pixel(4, y) && QColor(shown.pixel(0, y)).blue() > QColor(shown.pixel(0, y)).red();
    return rung > leftEdge.height() / 2;
  };
  view.setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(rungAndShownRight("click"));
  view.clearFocus();
  view.setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(rungAndShownRight("tab"));
  EXPECT_TRUE(Pictures::save(f.window->grab().toImage(), QStringLiteral("table-keys-tab-rings-rows")).saved);
  view.clearFocus();  // the audit of the picture moved the focus
  view.setFocus(Qt::TabFocusReason);
  view.verticalScrollBar()->setValue(30);
  EXPECT_TRUE(rungAndShownRight("scrolled"));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_FALSE(view.keyboardColumn().isEmpty());
  EXPECT_FALSE(rungAndShownRight("arrow"));
  view.clearFocus();
  view.setFocus(Qt::TabFocusReason);  // back with its cell: the cell keeps the ring
  EXPECT_FALSE(rungAndShownRight("tab back"));
}

// The application's shortcuts (quit) answer while the table, or one of its cell editors, has
// the focus.
TEST(TableKeys, ApplicationShortcutsPassThroughTheTable) {
  KeyTable f;
  QAction quit;
  quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit.setShortcutContext(Qt::ApplicationShortcut);
  f.window->addAction(&quit);
  int quits = 0;
  QObject::connect(&quit, &QAction::triggered, [&quits] { ++quits; });
  ASSERT_TRUE(f.tableHasFocus());
  f.key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
  f.view->activateCell(0, QStringLiteral("content"));
  f.settle();
  ASSERT_TRUE(f.view->isEditing());
  f.key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 2);
  f.key(Qt::Key_Escape);
}

// A text cell of a narrow column opens an editor wide enough to type lines in, not one that
// wraps every few letters.
TEST(TableKeys, TextEditorsOfNarrowColumnsOpenWide) {
  KeyTable f;
  f.columns = {ShotColumn::dialogue, ShotColumn::size, ShotColumn::status, ShotColumn::duration, ShotColumn::note};
  f.apply();
  f.settle();
  ASSERT_LT(f.view->cellRect(0, QStringLiteral("col.dialogue")).width(), 120);
  f.view->activateCell(0, QStringLiteral("col.dialogue"));
  f.settle();
  ASSERT_TRUE(f.view->isEditing());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("You finally came"));
  f.settle();
  EXPECT_GE(f.view->editorWidget()->width(), 220);
  EXPECT_TRUE(Pictures::take(*f.window, QStringLiteral("table-dialogue-editor")).saved);
  f.key(Qt::Key_Escape);
}

TEST(TableKeys, TabStopsOnTheStatusCellWhoseMenuFollowsTheKeys) {
  KeyTable f;
  ShotTableView &view = *f.view;
  const QStringList order = view.keyboardColumnOrder();
  const qsizetype status = order.indexOf(QStringLiteral("col.status"));
  ASSERT_GT(status, 0);
  ASSERT_LT(status, order.size() - 1);
  view.beginInlineEdit(1, order[status - 1]);
  f.settle();
  f.key(Qt::Key_Tab);
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(view.keyboardColumn(), QStringLiteral("col.status"));
  EXPECT_EQ(view.activeShotID(), f.shots[1]->remoteID());
  EXPECT_TRUE(f.tableHasFocus());

  // Return opens the status menu on the current status; Down then Return picks the next one.
  f.key(Qt::Key_Return);
  ASSERT_TRUE(view.cellPanel() && view.cellPanel()->isOpen());
  auto *picker = view.cellPanel()->panel()->findChild<StatusPicker *>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->hoveredRow(), 0);  // pending
  EXPECT_TRUE(f.tableHasFocus());
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Return);
  EXPECT_EQ(f.shots[1]->status(), kAllShotStatuses[1]);
  EXPECT_FALSE(view.cellPanel() && view.cellPanel()->isOpen());
  EXPECT_TRUE(f.tableHasFocus());

  // Escape closes the menu without a change.
  f.key(Qt::Key_Return);
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Escape);
  EXPECT_FALSE(view.cellPanel() && view.cellPanel()->isOpen());
  EXPECT_EQ(f.shots[1]->status(), kAllShotStatuses[1]);

  // Tab goes on to the next cell, Shift+Tab from there comes back to the status cell.
  f.key(Qt::Key_Tab);
  EXPECT_EQ(view.editingCell(), f.cell(1, qPrintable(order[status + 1])));
  f.key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(view.isEditing());
  EXPECT_EQ(view.keyboardColumn(), QStringLiteral("col.status"));
  EXPECT_TRUE(f.tableHasFocus());
}

TEST(TableKeys, SpaceChecksTheActiveRowInManageMode) {
  KeyTable f;
  f.manageMode = true;
  f.apply();
  f.key(Qt::Key_Down);  // no active row yet: the first
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Space);
  EXPECT_EQ(f.view->checked(), QSet<QUuid>{f.shots[1]->remoteID()});
  f.key(Qt::Key_Space);
  EXPECT_TRUE(f.view->checked().isEmpty());
}

}  // namespace
