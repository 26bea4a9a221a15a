// The board as a screen reader reads it over the accessibility bus: Tab reaches a card, arrows go
// from card to card, each read with its number, content and status, and Return opens it with the
// keys in the floating card.
#include "LanguageGuard.h"
#include "ScreenReader.h"
#include "SyncTestSupport.h"

#include "board/BoardCard.h"
#include "board/ShotBoard.h"
#include "board/ShotCardPanel.h"
#include "board/ShotCardPresenter.h"
#include "editing/ShotPushes.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
namespace sr = ScreenReader;

namespace {

QCoro::Task<> nothing(QPointer<Shot>, QPointer<ModelContext>) { co_return; }

TEST(BoardScreenReader, CardsAreReachedByKeysAndReadWithNumberContentAndStatus) {
  ASSERT_TRUE(sr::attach());
  shotPushes().saveAndPush = nothing;
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = addProject(store->mainContext());
  QList<Shot *> shots;
  for (int i = 0; i < 8; ++i) {
    Shot *shot = addShot(store->mainContext(), project, i + 1, QStringLiteral("第 %1 个镜头").arg(i + 1), false);
    shot->setShotNumber(QString::number(i + 1));
    shots << shot;
  }
  shots[1]->setStatus(ShotStatus::shot);
  Shot *selected = nullptr;
  ShotBoardInputs in;
  in.project = project;
  in.context = &store->mainContext();
  bool sortedOtherwise = false;  // the board shows another order than the storyboard's
  in.shots = [project, &sortedOtherwise] {
    QList<Shot *> order = project->orderedShots();
    if (sortedOtherwise) std::reverse(order.begin(), order.end());
    return order;
  };
  in.fields = [] { return QList<CardField>{CardField::status}; };
  in.selectedShot = [&selected] { return selected; };
  in.setSelectedShot = [&selected](Shot *s) { selected = s; };
  in.manageMode = [] { return false; };
  in.setManageMode = [](bool) {};
  in.canEdit = true;
  in.canStatus = true;
  in.fetchCommentCounts = [](QUuid) -> QCoro::Task<QHash<QUuid, qint64>> { co_return QHash<QUuid, qint64>{}; };
  QWidget window;
  window.resize(1000, 700);
  auto *before = new QPushButton(QStringLiteral("之前"), &window);
  auto *board = new ShotBoard(in, &window);
  board->setGeometry(0, 40, 1000, 660);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return board->cardFor(shots[0]) && board->cardFor(shots[0])->isVisible(); }));
  const int columns = board->columnCount();
  ASSERT_GE(columns, 2);
  ASSERT_LT(columns, 8);
  before->setFocus(Qt::TabFocusReason);
  sr::read();

  sr::Heard h = sr::press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), board->cardFor(shots[0]));
  EXPECT_EQ(h.focus.role, QStringLiteral("list item")) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("镜号 1，第 1 个镜头，待拍"));
  h = sr::press(Qt::Key_Right);
  EXPECT_EQ(h.focus.name, QStringLiteral("镜号 2，第 2 个镜头，已拍")) << h.describe().toStdString();
  h = sr::press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), board->cardFor(shots[1 + columns])) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.name.startsWith(QStringLiteral("镜号 %1，").arg(2 + columns))) << h.describe().toStdString();
  h = sr::press(Qt::Key_Left);
  EXPECT_TRUE(h.focus.name.startsWith(QStringLiteral("镜号 %1，").arg(1 + columns))) << h.describe().toStdString();
  h = sr::press(Qt::Key_Up);
  EXPECT_EQ(h.focus.name, QStringLiteral("镜号 1，第 1 个镜头，待拍")) << h.describe().toStdString();
  // End and Home go to the last and the first card.
  h = sr::press(Qt::Key_End);
  EXPECT_EQ(QApplication::focusWidget(), board->cardFor(shots[7])) << h.describe().toStdString();
  EXPECT_EQ(h.focus.name, QStringLiteral("镜号 8，第 8 个镜头，待拍")) << h.describe().toStdString();
  h = sr::press(Qt::Key_Home);
  EXPECT_EQ(h.focus.name, QStringLiteral("镜号 1，第 1 个镜头，待拍")) << h.describe().toStdString();
  {
    // In Japanese the parts are listed with the Japanese comma.
    LanguageGuard japanese(AppLanguage::japanese);
    board->refresh();
    const QString name = board->cardFor(shots[0])->accessibleName();
    EXPECT_TRUE(name.contains(QStringLiteral("、")) && !name.contains(QStringLiteral("，"))) << name.toStdString();
  }
  board->refresh();

  // Return opens the floating card with the keys in it: it is read, Tab goes round its own
  // stops, Down steps to the next shot's card keeping the keys, and Escape gives them back.
  shots[0]->setAllRefImagePaths({QStringLiteral("/none/a.jpg"), QStringLiteral("/none/b.jpg")});
  sr::read();
  h = sr::press(Qt::Key_Return);
  ASSERT_TRUE(board->cardPresenter());
  ShotCardPresenter *presenter = board->cardPresenter();
  ASSERT_TRUE(presenter->isOpen());
  const auto inCard = [presenter] { return presenter->handle() && presenter->handle()->isAncestorOf(QApplication::focusWidget()); };
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (inCard() && h.focus.role == QStringLiteral("panel")) return true;
    h = sr::read();
    return false;
  })) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.name.startsWith(QStringLiteral("镜号 1"))) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.name.contains(QStringLiteral("第 1 个镜头"))) << h.describe().toStdString();
  QStringList stops;
  for (int i = 0; i < 8; ++i) {
    h = sr::press(Qt::Key_Tab);
    ASSERT_TRUE(inCard()) << "Tab left the card: " << h.describe().toStdString();
    if (!stops.contains(h.focus.name)) stops << h.focus.name;
  }
  for (const char *stop : {"全屏", "下载卡片"})
    EXPECT_TRUE(stops.contains(QString::fromUtf8(stop))) << stop << " not in " << stops.join(u'|').toStdString();
  h = sr::press(Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (inCard() && h.focus.name.startsWith(QStringLiteral("镜号 2"))) return true;
    h = sr::read();
    return false;
  })) << h.describe().toStdString();
  EXPECT_EQ(presenter->shotID(), shots[1]->remoteID());
  h = sr::press(Qt::Key_Escape);
  EXPECT_FALSE(presenter->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (QApplication::focusWidget() == board->cardFor(shots[1]) && h.focus.role == QStringLiteral("list item")) return true;
    h = sr::read();
    return false;
  })) << h.describe().toStdString();
  EXPECT_TRUE(h.focus.name.startsWith(QStringLiteral("镜号 2"))) << h.describe().toStdString();

  // Alt with an arrow moves the card's shot one place, Alt+Home to the front; the keys stay on it
  // and where it went is heard.
  h = sr::press(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(project->orderedShots().indexOf(shots[1]), 2);
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("已移到第 3 / 8 位")}) << h.describe().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), board->cardFor(shots[1]));
  h = sr::press(Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(project->orderedShots().first(), shots[1]);
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("已移到第 1 / 8 位")}) << h.describe().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), board->cardFor(shots[1]));
  EXPECT_TRUE(h.focus.name.contains(QStringLiteral("第 2 个镜头"))) << h.describe().toStdString();

  // Sorted or filtered, the cards are not in the storyboard's order: a move is refused and why is heard.
  sortedOtherwise = true;
  board->refresh();
  board->cardFor(shots[1])->setFocus(Qt::TabFocusReason);
  sr::read();
  h = sr::press(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(project->orderedShots().first(), shots[1]);
  EXPECT_EQ(h.announcements(), QStringList{QStringLiteral("筛选或排序时不能移动镜头")}) << h.describe().toStdString();
  resetShotPushes();
}

}  // namespace
