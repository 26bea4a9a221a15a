// The shot card beside a row: where it opens, hover timing rules, and stepping with the arrows.
#include "TableTestSupport.h"

#include "board/ShotCardPresenter.h"
#include "board/ShotCardView.h"
#include "model/Shot.h"
#include "platform/ManualTimers.h"
#include "table/ShotTableIds.h"
#include "board/ShotCardPanel.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

void sendKey(QWidget *to, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
}

}  // namespace

TEST(TableShotCard, OpensRightOfTheNumberColumnAndStepsRows) {
  TableFixture f;
  ShotTableView &view = *f.view;
  ShotCardPresenter *presenter = view.cardPresenter();
  view.cardPresenter()->download = [](Shot *, Project *) {};
  view.showCard(1, false);
  ASSERT_TRUE(presenter->isOpen());
  EXPECT_EQ(presenter->shotID(), f.shots[1]->remoteID());
  const QRect number = view.cellRect(1, ShotTableIds::kNum);
  const QPoint expected = view.viewport()->mapToGlobal(QPoint(number.right() + 1 + 6, number.top() + 4 + 4));
  EXPECT_EQ(presenter->handle()->visibleFrame().topLeft(), expected);

  // Down steps the card and the selection; on the last row the key is taken and nothing moves.
  sendKey(view.viewport(), Qt::Key_Down);
  EXPECT_EQ(presenter->shotID(), f.shots[2]->remoteID());
  EXPECT_EQ(presenter->mode(), ShotCardPresenter::Mode::pinned);
  ASSERT_FALSE(f.delegate.selectedShots.isEmpty());
  EXPECT_EQ(f.delegate.selectedShots.last(), f.shots[2]);
  const int last = int(f.shots.size()) - 1;
  view.showCard(last, false);
  EXPECT_TRUE(view.stepCard(1));
  EXPECT_EQ(presenter->shotID(), f.shots[last]->remoteID());

  // The card's full-screen button closes it and opens the lightbox of its shot.
  f.shots[last]->setRefImagePaths({QStringLiteral("a.jpg")});
  view.showCard(last, false);
  presenter->card()->findChildren<QPushButton *>().first()->click();
  EXPECT_FALSE(presenter->isOpen());
  ASSERT_EQ(f.delegate.lightboxes.size(), 1);
  EXPECT_EQ(f.delegate.lightboxes[0].first, f.shots[last]);
  EXPECT_FALSE(view.stepCard(1));  // no card: the arrows are the table's again
}

TEST(TableShotCard, HoverOpensAfterADelayAndNeverReplacesAPinnedCard) {
  ManualTimers timers;
  TableFixture f;
  ShotTableView &view = *f.view;
  ShotCardPresenter *presenter = view.cardPresenter();
  QCursor::setPos(view.window()->mapToGlobal(QPoint(-500, -500)));
  const QRect number = view.cellRect(2, ShotTableIds::kNum);
  QMouseEvent move(QEvent::MouseMove, number.center(), view.viewport()->mapToGlobal(number.center()), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
  timers.advance(599);
  EXPECT_FALSE(presenter->isOpen());  // not yet: 0.6 s
  timers.advance(1);
  ASSERT_TRUE(presenter->isOpen());
  EXPECT_EQ(presenter->mode(), ShotCardPresenter::Mode::hover);
  EXPECT_EQ(presenter->shotID(), f.shots[2]->remoteID());

  // Leaving the number cells and the card closes the hover card shortly after.
  view.hoverNumberRowChanged(-1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(presenter->card(), &leave);
  timers.advance(199);
  EXPECT_TRUE(presenter->isOpen());
  timers.advance(51);
  EXPECT_FALSE(presenter->isOpen());

  // A pinned card stays while other numbers are hovered.
  view.showCard(0, false);
  QApplication::sendEvent(view.viewport(), &move);
  timers.advance(800);
  EXPECT_EQ(presenter->shotID(), f.shots[0]->remoteID());
  EXPECT_EQ(presenter->mode(), ShotCardPresenter::Mode::pinned);
  view.hoverNumberRowChanged(-1);
  timers.advance(400);
  EXPECT_TRUE(presenter->isOpen());
  sendKey(view.viewport(), Qt::Key_Escape);
  EXPECT_FALSE(presenter->isOpen());
}
