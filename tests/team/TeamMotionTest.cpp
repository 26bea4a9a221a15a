// The team views in motion, driven by the animation clock: rows, the avatar circle and the role
// dropdown ease their hover and open looks; a dragged avatar picture springs back; clicks during a
// motion act at once.
#include "AnimationClock.h"
#include "MotionStage.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TeamTestSupport.h"

#include "model/ModelStore.h"
#include "model/Team.h"
#include "team/TeamAvatarEditor.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamRoleMenu.h"
#include "team/TeamWidgets.h"
#include "ui/AvatarCropView.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QImage>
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
  MotionStage window({420, 400});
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
  ASSERT_TRUE(window.showExposed());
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

// The pictures the motion kit draws over a growing or shrinking widget of `stage`.
QList<QWidget *> scaledPictures(const QWidget *stage) {
  return stage->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
}

// Pixels a picture of a widget covers (not fully transparent).
int inkedPixels(QWidget *w) {
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

// The role menu grows from 98.5 % about its top centre as it fades in, and shrinks away as it
// fades out. Its picture shows the menu (not a blank card) while the menu itself, transparent,
// takes the click that chooses a role; under reduced motion it comes and goes at once.
TEST(TeamMotion, RoleMenuGrowsFromItsTopAndAClickMidwayChooses) {
  AnimationClock clock;
  auto machine = SyncTestSupport::signedOutMachine();
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Team *t = TeamTestSupport::team(context, QStringLiteral("组"), PermissionLevel::viewOnly, QStringLiteral("admin"));
  TeamTestSupport::teamMember(context, t, QStringLiteral("U1"), QStringLiteral("主"), QStringLiteral("owner"), 0);
  TeamTestSupport::teamMember(context, t, QStringLiteral("U2"), QStringLiteral("乙"), QStringLiteral("member"), 1);
  TeamMembersSheet sheet(t, context, *machine->client);
  sheet.resize(560, 640);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  // The rebuild the new members asked for comes first: a rebuild closes an open menu.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The add form's dropdown, once the sheet has settled (a choice rebuilds the form).
  const auto add = [&]() -> TeamRoleDropdown * {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (TeamRoleDropdown *d : sheet.findChildren<TeamRoleDropdown *>())
      if (d->id() == QLatin1String("add") && d->isVisible()) return d;
    return nullptr;
  };
  ASSERT_TRUE(add());

  QTest::mouseClick(add(), Qt::LeftButton);
  QPointer<QWidget> menu = sheet.roleMenu();
  ASSERT_TRUE(menu && menu->isVisible());
  MotionValue *grow = Motion::find(menu, "motion-grow");
  ASSERT_TRUE(grow && grow->isRunning());
  EXPECT_EQ(grow->curve(), MotionCurve::standard(200));
  clock.advance(80);
  EXPECT_GT(grow->value(), 0.2);
  EXPECT_LT(grow->value(), 0.9);
  auto *effect = qobject_cast<QGraphicsOpacityEffect *>(menu->graphicsEffect());
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->opacity(), 0);  // the menu itself is transparent; its picture shows
  const QList<QWidget *> growing = scaledPictures(&sheet);
  ASSERT_EQ(growing.size(), 1);
  EXPECT_EQ(growing[0]->geometry(), menu->geometry());
  EXPECT_EQ(growing[0]->property("motionScale").toReal(), 0.985);
  EXPECT_EQ(growing[0]->property("motionAnchor").toPointF(), QPointF(0.5, 0));
  // The picture holds the card, smaller than it and anchored at its top: not a blank.
  const int area = menu->width() * menu->height();
  EXPECT_GT(inkedPixels(growing[0]), area * 8 / 10);
  const QImage mid = sheet.grab(menu->geometry()).toImage();
  ASSERT_TRUE(Pictures::save(sheet.grab().toImage(), QStringLiteral("motion-team-role-menu-mid")).saved);

  // A click where "管理员" stands finds the row under the picture and chooses at once.
  ChoiceRow *adminRow = menu->findChild<ChoiceRow *>(QStringLiteral("admin"));
  ASSERT_TRUE(adminRow);
  const QPoint at = adminRow->mapTo(&sheet, adminRow->rect().center());
  QWidget *hit = sheet.childAt(at);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit == adminRow || adminRow->isAncestorOf(hit));
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&sheet, at));
  EXPECT_EQ(sheet.addRole(), TeamRole::admin);
  EXPECT_FALSE(sheet.activeRoleMenuID().has_value());
  EXPECT_FALSE(menu && menu->isVisible());
  // It shrinks away from where it stood, then its picture goes.
  const QList<QWidget *> shrinking = scaledPictures(&sheet);
  ASSERT_EQ(shrinking.size(), 1);
  clock.advance(100);
  EXPECT_GT(inkedPixels(shrinking[0]), 0);
  clock.advance(150);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(scaledPictures(&sheet).isEmpty());
  EXPECT_TRUE(menu.isNull());

  // Settled, the menu is itself: no effect, no picture, and it looks other than mid-way.
  ASSERT_TRUE(add());
  QTest::mouseClick(add(), Qt::LeftButton);
  menu = sheet.roleMenu();
  ASSERT_TRUE(menu);
  clock.advance(220);
  EXPECT_FALSE(menu->graphicsEffect());
  EXPECT_TRUE(scaledPictures(&sheet).isEmpty());
  EXPECT_NE(sheet.grab(menu->geometry()).toImage(), mid);
  sheet.chooseRole(TeamRole::member);
  clock.advance(220);

  // Reduced motion: there and gone at once.
  Motion::setReduced(true);
  ASSERT_TRUE(add());
  QTest::mouseClick(add(), Qt::LeftButton);
  menu = sheet.roleMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(menu->graphicsEffect());
  EXPECT_TRUE(scaledPictures(&sheet).isEmpty());
  sheet.chooseRole(TeamRole::admin);
  EXPECT_TRUE(scaledPictures(&sheet).isEmpty());
  Motion::setReduced(std::nullopt);
}

}  // namespace
