// The table on a real display server (Weston, a bare X server): drawn whole where it belongs, and
// a cell's status menu opened by the keys under its cell, as the server's picture of the screen
// shows.
#include "Pictures.h"
#include "TableTestSupport.h"
#include "TestDisplay.h"

#include "table/ShotTableView.h"
#include "ui/FloatingMenuHandle.h"

#include <QLayout>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

TEST(TableOnDisplay, TableAndStatusMenuWhereTheyBelong) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  const QColor fill = TestDisplay::kFill;
  TableFixture f(8, QSize(900, 600));
  f.window->layout()->setContentsMargins(24, 24, 24, 24);  // a frame of the fill around the table
  TestDisplay::paintFill(f.window.get());
  f.apply();
  f.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
  f.settle();
  ASSERT_TRUE(Pictures::settle());
  const QString kind = TestDisplay::label();
  EXPECT_GT(TestDisplay::partShown(f.window.get(), f.view, fill, QStringLiteral("table-") + kind), 0.95);

  f.view->setFocus();
  f.view->activateCell(0, QStringLiteral("col.status"));
  ASSERT_NE(f.view->cellPanel(), nullptr);
  ASSERT_TRUE(Pictures::settle());
  QWidget *menu = f.view->cellPanel()->panel();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->window(), f.window.get());  // inside the window, not a window of its own
  EXPECT_GT(TestDisplay::partShown(f.window.get(), menu, fill, QStringLiteral("table-status-menu-") + kind), 0.9);
}

}  // namespace
