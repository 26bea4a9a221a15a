// The kit's controls in motion, driven by the animation clock: popovers slide and fade in and fade
// out, hover tips fade, the calendar's month picker cross-fades, the picker's chevron and the
// switch's knob ease; clicks and keys during a motion act at once.
#include "AnimationClock.h"
#include "UiTestSupport.h"

#include "platform/ManualTimers.h"
#include "ui/CalendarPanel.h"
#include "ui/ComboField.h"
#include "ui/DateField.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/HoverRowList.h"
#include "ui/HoverTip.h"
#include "ui/HoverTipPanel.h"
#include "ui/Motion.h"
#include "ui/PopoverAttachment.h"
#include "ui/PopoverController.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsToggle.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

qreal opacityOf(const QWidget *w) {
  const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(w->graphicsEffect());
  return effect ? effect->opacity() : 1.0;
}

// Shown widgets of `parent` outside `except` and their children.
QList<QWidget *> shownChildren(QWidget *parent, const QList<QWidget *> &except) {
  QList<QWidget *> out;
  for (QWidget *w : parent->findChildren<QWidget *>()) {
    const bool excepted = std::any_of(except.begin(), except.end(), [w](QWidget *e) { return e == w || e->isAncestorOf(w); });
    if (w->isVisible() && !excepted) out << w;
  }
  return out;
}

TEST(PopoverMotion, SlidesInFromTheAnchorSideFadingAndFadesOutWhileGoneAtOnce) {
  AnimationClock clock;
  auto window = makeWindow();
  auto *anchor = new QWidget(window.get());
  anchor->setGeometry(400, 100, 80, 28);
  anchor->show();
  PopoverController controller;
  int closed = 0;
  auto *content = new QLabel(QStringLiteral("内容"));
  content->setFixedSize(200, 80);
  controller.present(window.get(), PopoverController::Edge::bottom, PopoverController::Alignment::center, content,
                     [&] { ++closed; }, QRect(anchor->mapToGlobal(QPoint()), anchor->size()));
  auto *card = window->findChild<QWidget *>(QStringLiteral("Popover"));
  ASSERT_TRUE(card);
  const QPoint end = window->mapFromGlobal(controller.cardFrame().topLeft());
  const MotionValue *opacity = Motion::find(card, "motion-fade");
  const MotionValue *y = Motion::find(card, "motion-y");
  ASSERT_TRUE(opacity && y);
  const MotionCurve open = MotionCurve::bezier(120, {0.23, 1.0}, {0.32, 1.0});
  EXPECT_EQ(opacity->curve(), open);
  EXPECT_EQ(y->curve(), open);
  // Opening below its anchor, it starts 4 px higher and transparent.
  EXPECT_EQ(card->pos(), end + QPoint(0, -4));
  EXPECT_EQ(opacityOf(card), 0);
  clock.advance(32);
  EXPECT_GT(opacityOf(card), 0.5);  // the curve rises steeply at first
  EXPECT_LT(opacityOf(card), 1);
  EXPECT_EQ(controller.content(), content);  // usable while it moves
  clock.advance(100);
  EXPECT_EQ(card->pos(), end);
  EXPECT_FALSE(card->graphicsEffect());

  // Closing: the card goes at once (the caller hears of it at once), its picture fades over 0.08 s.
  const QList<QWidget *> before = shownChildren(window.get(), {anchor, card});
  controller.close(true, true);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(controller.isOpen());
  QList<QWidget *> ghosts = shownChildren(window.get(), {anchor});
  for (QWidget *w : before) ghosts.removeAll(w);
  ASSERT_EQ(ghosts.size(), 1);
  QWidget *ghost = ghosts.constFirst();
  EXPECT_TRUE(ghost->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(Motion::find(ghost, "motion-fade")->curve(), MotionCurve::standard(80));
  clock.advance(48);
  EXPECT_GT(opacityOf(ghost), 0);
  EXPECT_LT(opacityOf(ghost), 1);
  clock.advance(48);
  EXPECT_TRUE(ghost->isHidden());
}

TEST(HoverTipMotion, FadesInAfterTheRestAndOutWhenThePointerLeaves) {
  AnimationClock clock;
  ManualTimers timers;
  auto window = makeWindow();
  auto *control = new QWidget(window.get());
  control->setGeometry(100, 100, 40, 30);
  control->show();
  QPoint cursor = control->mapToGlobal(QPoint(5, 5));
  HoverTipPanel::setCursorProvider([&] { return cursor; });
  HoverTip::attach(control, QStringLiteral("私密项目 · 点击管理可见范围"));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(cursor));
  QApplication::sendEvent(control, &enter);
  timers.advance(Tokens::Duration::tipDelay);
  QWidget *tip = HoverTipPanel::shared().panel();
  ASSERT_TRUE(tip);
  const MotionValue *in = Motion::find(tip, "motion-fade");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->curve(), MotionCurve::standard(120));
  clock.advance(64);
  EXPECT_GT(opacityOf(tip), 0);
  EXPECT_LT(opacityOf(tip), 1);
  clock.advance(64);
  EXPECT_EQ(opacityOf(tip), 1);

  const QList<QWidget *> before = shownChildren(window.get(), {control, tip});
  cursor = QPoint(-100, -100);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(control, &leave);
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());  // gone for the panel at once
  QList<QWidget *> ghosts = shownChildren(window.get(), {control});
  for (QWidget *w : before) ghosts.removeAll(w);
  ASSERT_EQ(ghosts.size(), 1);
  EXPECT_EQ(Motion::find(ghosts.constFirst(), "motion-fade")->curve(), MotionCurve::standard(100));
  clock.advance(112);
  EXPECT_TRUE(ghosts.constFirst()->isHidden());
  HoverTipPanel::setCursorProvider({});
}

TEST(DateFieldMotion, MonthPickerCrossFadesAndTakesClicksAtOnce) {
  AnimationClock clock;
  auto window = makeWindow(400, 500);
  CalendarPanel panel(QDate(2026, 3, 1), [] { return QDateTime(QDate(2026, 3, 12), QTime(9, 0)); }, window.get());
  panel.resize(252, 330);
  panel.show();
  const QImage days = panel.grab().toImage();
  panel.togglePickingMonth();
  const MotionValue *picking = Motion::find(&panel, "picking");
  ASSERT_TRUE(picking);
  EXPECT_EQ(picking->curve(), MotionCurve::easeOut(150));
  clock.advance(64);
  EXPECT_GT(picking->value(), 0.5);  // ease-out: past half at under half time
  EXPECT_LT(picking->value(), 1);
  const QImage mid = panel.grab().toImage();
  EXPECT_NE(mid, days);
  // A month picked mid-fade acts at once and the picker fades back from where it stood.
  panel.pickMonth(7);
  EXPECT_EQ(panel.month(), QDate(2026, 7, 1));
  EXPECT_FALSE(panel.pickingMonth());
  EXPECT_LT(picking->target(), 0.5);
  clock.advance(160);
  EXPECT_EQ(picking->value(), 0);
}

// A row of the combo field's list eases its hover fill in over 0.1 s; the row the pointer left
// eases out from where it stood, and a row entered again goes on from where it was fading.
TEST(ComboListMotion, RowsEaseTheirHoverInAndOut) {
  AnimationClock clock;
  auto window = makeWindow(400, 300);
  ComboField::Config config;
  config.presets = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
  auto *field = new ComboField(config, window.get());
  field->setGeometry(20, 20, 160, 26);
  field->show();
  field->openMenu();
  settle();
  ASSERT_TRUE(field->menuHandle());
  auto *scroll = field->menuHandle()->content()->findChild<QScrollArea *>();
  ASSERT_TRUE(scroll);
  auto *list = static_cast<HoverRowList *>(scroll->widget());  // the rows (no meta-object of their own)
  const auto hover = [list](int y) {
    const QPointF at(20, y);
    QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
  };
  const QImage rest = list->grab().toImage();
  hover(15);  // the first row
  const MotionValue *in = Motion::find(list, "hover-in");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->curve(), MotionCurve::easeOut(Tokens::Duration::rowHover));
  EXPECT_EQ(list->grab().toImage(), rest);  // nothing shows before the first frame
  clock.advance(48);
  EXPECT_GT(in->value(), 0.3);
  EXPECT_LT(in->value(), 1);
  clock.advance(80);
  EXPECT_EQ(in->value(), 1);

  hover(15 + 32);  // the second row
  const MotionValue *out = Motion::find(list, "hover-out");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->target(), 0);
  EXPECT_EQ(in->value(), 0);
  clock.advance(32);
  const qreal fading = out->value();
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, 1);
  hover(15);  // back on the first row while it fades
  EXPECT_EQ(in->value(), fading);
  clock.advance(120);
  EXPECT_EQ(in->value(), 1);
  EXPECT_EQ(out->value(), 0);
}

// The picker's chevron and the switch's knob: the value changes at once, the look eases.
TEST(SettingsControlMotion, ChevronAndKnobEaseWhileTheValueIsThereAtOnce) {
  AnimationClock clock;
  auto window = makeWindow(400, 300);
  auto *picker = new SettingsPicker({{1, QStringLiteral("一")}, {2, QStringLiteral("二")}}, 1, 140, window.get());
  auto *toggle = new SettingsToggle(false, window.get());
  picker->move(20, 20);
  toggle->move(20, 80);
  picker->show();
  toggle->show();
  struct Case {
    const char *name;
    std::function<void()> act;
    std::function<bool()> done;
    QWidget *owner;
    const char *motion;
    MotionCurve curve;
  };
  const Case cases[] = {
      {"picker opens", [&] { picker->toggleMenu(); }, [&] { return picker->isOpen(); }, picker, "open",
       MotionCurve::easeOut(150)},
      {"switch turns on", [&] { toggle->click(); }, [&] { return toggle->isChecked(); }, toggle, "slide",
       MotionCurve::easeOut(150)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage rest = c.owner->grab().toImage();
    c.act();
    EXPECT_TRUE(c.done());
    const MotionValue *m = Motion::find(c.owner, c.motion);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->curve(), c.curve);
    clock.advance(48);
    EXPECT_GT(m->value(), 0.3);
    EXPECT_LT(m->value(), 1);
    EXPECT_NE(c.owner->grab().toImage(), rest);
    clock.advance(120);
    EXPECT_EQ(m->value(), 1);
  }
  // A switch flipped back mid-slide turns from where the knob is.
  toggle->click();
  clock.advance(48);
  const qreal at = Motion::find(toggle, "slide")->value();
  toggle->click();
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_EQ(Motion::find(toggle, "slide")->value(), at);
  toggle->setCurve(MotionCurve::spring(0.24, 0.82));
  toggle->click();
  EXPECT_EQ(Motion::find(toggle, "slide")->curve(), MotionCurve::spring(0.24, 0.82));
}

// The picker's face eases its fill as the list opens, with the chevron.
TEST(SettingsControlMotion, PickerFaceFillEasesAsTheListOpens) {
  AnimationClock clock;
  auto window = makeWindow(400, 300);
  auto *picker = new SettingsPicker({{1, QStringLiteral("一")}, {2, QStringLiteral("二")}}, 1, 140, window.get());
  picker->move(20, 20);
  picker->show();
  const auto fill = [picker] {
    const QImage face = picker->grab().toImage();
    return face.pixelColor(QPointF(6, picker->height() / 2.0).toPoint() * face.devicePixelRatio());
  };
  const QColor rest = fill();
  picker->toggleMenu();
  clock.advance(48);
  const QColor between = fill();
  clock.advance(120);
  const QColor open = fill();
  EXPECT_NE(open, rest);
  EXPECT_NE(between, rest);
  EXPECT_NE(between, open);
}

TEST(SettingsControlMotion, BusySpinnerTurnsOnTheAnimationClockAndPressesStillRun) {
  AnimationClock clock;
  auto window = makeWindow(300, 120);
  int runs = 0;
  auto *button = new SettingsButton(QStringLiteral("保存"), QStringLiteral("checkmark"), false, false, window.get());
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++runs; });
  button->move(20, 20);
  button->show();
  button->setBusy(true);
  const MotionValue *turn = Motion::find(button, "spinner");
  ASSERT_TRUE(turn);
  EXPECT_TRUE(turn->isRepeating());
  EXPECT_EQ(turn->curve(), MotionCurve::linear(960));  // twelve steps of 80 ms a turn
  // One step each 80 ms: the face changes as time moves, and only then.
  QImage before = button->grab().toImage();
  EXPECT_EQ(button->grab().toImage(), before);
  clock.advance(96);
  QImage after = button->grab().toImage();
  EXPECT_NE(after, before);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  clock.advance(960 - 96);  // round again, without stopping
  EXPECT_TRUE(turn->isRepeating());
  button->setBusy(false);
  EXPECT_FALSE(turn->isRunning());
  // Reduced motion: busy, but still.
  Motion::setReduced(true);
  button->setBusy(true);
  before = button->grab().toImage();
  clock.advance(240);
  Motion::setReduced(std::nullopt);
  EXPECT_FALSE(turn->isRunning());
  EXPECT_EQ(button->grab().toImage(), before);
}

}  // namespace
