// The menu bar's menus on a real display server: each opens under its own item, by the keys
// (before any pointer or key reached the application), as the display server shows it.
#include "Pictures.h"
#include "TestDisplay.h"

#include "app/AppCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MenuBarOnDisplay, EveryMenuOpensUnderItsItem) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  QMainWindow window;
  auto *commands = new AppCommands(&window);
  (void)commands;
  auto *central = new QWidget;
  TestDisplay::paintFill(central);
  window.setCentralWidget(central);
  window.resize(900, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QMenuBar *bar = window.menuBar();
  int opened = 0;
  for (QAction *item : bar->actions()) {
    QMenu *menu = item->menu();
    if (!menu || !item->isVisible()) continue;
    const QString title = item->text().remove(u'&');
    SCOPED_TRACE(title.toStdString());
    bar->setActiveAction(item);  // as F10 and the arrows open it
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(Pictures::settle());
    // Qt's own reckoning: the menu's top left at the item's bottom left.
    const QRect itemRect = bar->actionGeometry(item);
    const QPoint under = bar->mapTo(&window, itemRect.bottomLeft() + QPoint(0, 1));
    const QPoint menuInWindow = menu->pos() - window.mapToGlobal(QPoint(0, 0));
    EXPECT_LE((menuInWindow - under).manhattanLength(), 2) << menuInWindow.x() << "," << menuInWindow.y();
    // What the display server shows: the menu's picture there, beside the window's content.
    QPoint origin;
    const QImage shot = TestDisplay::screenshotShowing(TestDisplay::kFill, &origin);
    ASSERT_FALSE(shot.isNull()) << "the window is not on the screen";
    Pictures::save(shot, QStringLiteral("menubar-%1-%2").arg(TestDisplay::label()).arg(++opened));
    const QPoint expected = origin - central->mapTo(&window, QPoint(0, 0)) + menuInWindow;
    const QImage picture = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(TestDisplay::shownShare(shot, picture, expected), 0.9) << "menu expected at " << expected.x() << "," << expected.y();
    QTest::keyClick(menu, Qt::Key_Escape);
    bar->setActiveAction(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
  }
  EXPECT_GE(opened, 4);
}

}  // namespace
