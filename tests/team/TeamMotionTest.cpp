// The team views in motion, driven by the animation clock: rows, the avatar circle and the role
// dropdown ease their hover and open looks; a dragged avatar picture springs back; clicks during a
// motion act at once.
#include "AnimationClock.h"

#include "team/TeamAvatarEditor.h"
#include "team/TeamRoleMenu.h"
#include "team/TeamWidgets.h"
#include "ui/AvatarCropView.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void hover(QWidget *w, bool in) {
  if (in) {
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(w->mapToGlobal(QPoint(4, 4))));
    QApplication::sendEvent(w, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
}

// Role, permission, team choice and menu rows ease their hover fill over 0.1 s; the avatar circle
// over 0.15 s. A click during the fade acts at once.
TEST(TeamMotion, HoverLooksEaseInAndOutAndClicksActAtOnce) {
  AnimationClock clock;
  QWidget window;
  window.resize(420, 400);
  auto *menuRow = new ChoiceRow({ChoiceRow::Kind::menu, QStringLiteral("管理员")}, &window);
  menuRow->setSelected(true);
  ChoiceRow::Config option;
  option.kind = ChoiceRow::Kind::option;
  option.title = QStringLiteral("夏日工作室");
  option.height = 54;
  auto *optionRow = new ChoiceRow(option, &window);
  auto *editor = new TeamAvatarEditor(QStringLiteral("头像"), new AvatarPlaceholder, &window);
  menuRow->setGeometry(10, 10, 300, 34);
  optionRow->setGeometry(10, 60, 300, 54);
  editor->move(10, 130);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget *overlay = editor->findChild<QWidget *>(QStringLiteral("avatarOverlay"));
  ASSERT_TRUE(overlay);
  QWidget *circle = overlay->parentWidget();

  struct Case {
    const char *name;
    QWidget *target;
    QWidget *painted;
    int ms;
  };
  const Case cases[] = {
      {"selected menu row", menuRow, menuRow, 100},
      {"option row", optionRow, optionRow, 100},
      {"avatar circle", circle, overlay, 150},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage rest = c.painted->grab().toImage();
    hover(c.target, true);
    const MotionValue *h = Motion::find(c.target, "hover");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->curve(), MotionCurve::easeOut(c.ms));
    clock.advance(c.ms / 3);
    EXPECT_GT(h->value(), 0.3);
    EXPECT_LT(h->value(), 1);
    const QImage mid = c.painted->grab().toImage();
    EXPECT_NE(mid, rest);
    clock.advance(c.ms);
    EXPECT_EQ(h->value(), 1);
    EXPECT_NE(c.painted->grab().toImage(), mid);
    hover(c.target, false);
    clock.advance(c.ms + 16);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(c.painted->grab().toImage(), rest);
  }
  int clicks = 0;
  QObject::connect(optionRow, &QAbstractButton::clicked, [&] { ++clicks; });
  hover(optionRow, true);
  clock.advance(16);
  QTest::mouseClick(optionRow, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST(TeamMotion, RoleDropdownTurnsItsChevronWhileOpen) {
  AnimationClock clock;
  TeamRoleDropdown dropdown(QStringLiteral("t"), TeamRole::member, TeamRoleDropdown::Size::compact);
  dropdown.resize(dropdown.sizeHint());
  dropdown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dropdown));
  const QImage closed = dropdown.grab().toImage();
  dropdown.setOpen(true);
  EXPECT_TRUE(dropdown.isOpen());
  const MotionValue *turn = Motion::find(&dropdown, "turn");
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->curve(), MotionCurve::easeInOut(160));
  clock.advance(80);
  EXPECT_NEAR(turn->value(), 90, 6);  // half the half turn at half time
  clock.advance(96);
  EXPECT_EQ(turn->value(), 180);
  dropdown.setOpen(false);
  clock.advance(176);
  EXPECT_EQ(turn->value(), 0);
  EXPECT_EQ(dropdown.grab().toImage(), closed);
}

TEST(TeamMotion, ReleasedAvatarPictureSpringsBackAndACropMidDragCutsWhereItWillRest) {
  AnimationClock clock(1);
  QImage wide(800, 400, QImage::Format_RGB32);
  wide.fill(Qt::gray);
  std::optional<QImage> cropped;
  AvatarCropView view(wide, [] {}, [&](const QImage &img) { cropped = img; });
  view.show();
  view.dragBy(QPointF(500, 40));
  EXPECT_EQ(view.shownOffset(), QPointF(500, 40));  // follows the finger at once
  // Confirming mid-drag cuts where the picture will rest, not where it is held.
  view.confirm();
  ASSERT_TRUE(cropped.has_value());
  std::optional<QImage> atRest;
  AvatarCropView resting(wide, [] {}, [&](const QImage &img) { atRest = img; });
  resting.dragBy(QPointF(150, 0));
  resting.endDrag();
  resting.confirm();
  EXPECT_EQ(*cropped, *atRest);

  view.endDrag();
  EXPECT_EQ(view.offset(), QPointF(150, 0));
  const MotionValue *x = Motion::find(&view, "offsetX");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->curve(), MotionCurve::spring(0.22, 1.0));
  clock.advance(60);
  EXPECT_GT(view.shownOffset().x(), 150);
  EXPECT_LT(view.shownOffset().x(), 500);
  qreal lowest = view.shownOffset().x();
  while (x->isRunning()) {
    clock.advance(1);
    lowest = std::min(lowest, view.shownOffset().x());
  }
  EXPECT_GE(lowest, 150 - 1e-6);  // critically damped: never past the rest position
  EXPECT_EQ(view.shownOffset(), QPointF(150, 0));
  // The slider moves the picture without a spring.
  view.dragBy(QPointF(-300, 0));
  view.endDrag();
  view.setScale(1);
  EXPECT_EQ(view.shownOffset(), view.offset());
}

}  // namespace
