#include "AnimationClock.h"
#include "MotionStage.h"
#include "Pictures.h"
#include "UiTestSupport.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtMath>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The platform's timing functions are cubic Béziers from (0,0) to (1,1): solve x(s) = t, give y(s).
qreal bezierAt(QPointF c1, QPointF c2, qreal t) {
  const auto coord = [](qreal a, qreal b, qreal s) { return 3 * a * s * (1 - s) * (1 - s) + 3 * b * s * s * (1 - s) + s * s * s; };
  qreal lo = 0, hi = 1;
  for (int i = 0; i < 60; ++i) {
    const qreal mid = (lo + hi) / 2;
    (coord(c1.x(), c2.x(), mid) < t ? lo : hi) = mid;
  }
  return coord(c1.y(), c2.y(), (lo + hi) / 2);
}

struct EaseCase {
  const char *name;
  MotionCurve curve;
  QPointF c1, c2;
};

TEST(MotionCurve, EasedCurvesFollowTheirTimingFunctions) {
  const EaseCase cases[] = {
      {"easeIn", MotionCurve::easeIn(200), {0.42, 0}, {1, 1}},
      {"easeOut", MotionCurve::easeOut(200), {0, 0}, {0.58, 1}},
      {"easeInOut", MotionCurve::easeInOut(800), {0.42, 0}, {0.58, 1}},
      {"standard", MotionCurve::standard(80), {0.25, 0.1}, {0.25, 1}},
      {"own Bézier", MotionCurve::bezier(120, {0.23, 1.0}, {0.32, 1.0}), {0.23, 1.0}, {0.32, 1.0}},
  };
  for (const EaseCase &c : cases) {
    SCOPED_TRACE(c.name);
    for (qreal t : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0}) EXPECT_NEAR(c.curve.progress(t), bezierAt(c.c1, c.c2, t), 2e-3) << t;
  }
  EXPECT_EQ(MotionCurve::easeInOut(800).durationMs(), 800);
}

struct SpringCase {
  const char *name;
  qreal response, damping;
};
const SpringCase kSprings[] = {
    {"tab indicator", 0.32, 0.86}, {"card lift", 0.28, 0.82}, {"badge", 0.45, 0.6},
    {"crop, critical", 0.22, 1.0}, {"overdamped", 0.3, 1.4},
};

TEST(MotionCurve, SpringSolvesItsEquationFromItsStart) {
  for (const SpringCase &c : kSprings) {
    SCOPED_TRACE(c.name);
    const Spring s{c.response, c.damping};
    const qreal w = 2 * M_PI / c.response;
    EXPECT_NEAR(s.stiffness(), w * w, 1e-9);
    EXPECT_NEAR(s.dampingCoefficient(), 4 * M_PI * c.damping / c.response, 1e-9);
    const qreal x0 = -100, v0 = 250;
    EXPECT_NEAR(s.displacement(x0, v0, 0), x0, 1e-9);
    EXPECT_NEAR(s.velocity(x0, v0, 0), v0, 1e-9);
    // x'' + c·x' + k·x = 0 along the way, and the velocity is the displacement's rate.
    const qreal h = 1e-5;
    for (qreal t : {0.01, 0.05, 0.1, 0.2, 0.4}) {
      const qreal x = s.displacement(x0, v0, t);
      const qreal v = (s.displacement(x0, v0, t + h) - s.displacement(x0, v0, t - h)) / (2 * h);
      const qreal a = (s.displacement(x0, v0, t + h) - 2 * x + s.displacement(x0, v0, t - h)) / (h * h);
      EXPECT_NEAR(s.velocity(x0, v0, t), v, 1e-3 * std::max(1.0, std::abs(v)));
      EXPECT_NEAR(a + s.dampingCoefficient() * v + s.stiffness() * x, 0, 1e-2 * s.stiffness());
    }
  }
}

// A step of 100 from rest, sampled every millisecond through the animation clock.
struct StepRun {
  qreal peak = 0;
  int peakMs = 0;
  int lastOutsideMs = 0;  // last time further than 0.1 from the target
  int durationMs = 0;
};
StepRun runStep(const Spring &s) {
  AnimationClock clock(1);
  QObject owner;
  MotionValue value(&owner, 0);
  value.animateTo(100, MotionCurve::spring(s.response, s.damping));
  StepRun run;
  run.durationMs = value.durationMs();
  for (int ms = 1; value.isRunning() && ms < 5000; ++ms) {
    clock.advance(1);
    if (value.value() > run.peak) {
      run.peak = value.value();
      run.peakMs = ms;
    }
    if (std::abs(value.value() - 100) > 0.1) run.lastOutsideMs = ms;
  }
  EXPECT_FALSE(value.isRunning());
  EXPECT_EQ(value.value(), 100);
  return run;
}

TEST(MotionValue, SpringOvershootsAndSettlesAsItsResponseAndDampingSay) {
  for (const SpringCase &c : kSprings) {
    SCOPED_TRACE(c.name);
    const Spring s{c.response, c.damping};
    const StepRun run = runStep(s);
    const qreal w = 2 * M_PI / c.response;
    if (c.damping < 1) {
      const qreal wd = w * std::sqrt(1 - c.damping * c.damping);
      // Peak of a damped step: 1 + e^(−πζ/√(1−ζ²)), reached at π/ω_d.
      const qreal overshoot = std::exp(-M_PI * c.damping / std::sqrt(1 - c.damping * c.damping));
      EXPECT_NEAR(s.overshoot(), overshoot, 1e-12);
      EXPECT_NEAR(run.peak, 100 * (1 + overshoot), 0.05);
      EXPECT_NEAR(run.peakMs, 1000 * M_PI / wd, 1.5);
      // Within 0.1 % once the envelope e^(−ζωt)/√(1−ζ²) is below it.
      const qreal settle = std::log(1 / (0.001 * std::sqrt(1 - c.damping * c.damping))) / (c.damping * w);
      EXPECT_NEAR(run.durationMs, 1000 * settle, 1.5);
    } else {
      EXPECT_EQ(s.overshoot(), 0);
      EXPECT_LE(run.peak, 100.0);
    }
    EXPECT_LE(run.lastOutsideMs, run.durationMs);
    EXPECT_GT(run.lastOutsideMs, run.durationMs * 0.5);  // not cut short: it moved until near the end
  }
}

TEST(MotionValue, EasedMotionTakesItsDurationAndCurve) {
  AnimationClock clock;
  QObject owner;
  QList<qreal> seen;
  MotionValue value(&owner, 0, [&](qreal v) { seen << v; });
  value.animateTo(10, MotionCurve::easeInOut(800));
  EXPECT_EQ(value.durationMs(), 800);
  clock.advance(400);
  EXPECT_NEAR(value.value(), 5, 0.3);  // the symmetric curve is half way at half time
  clock.advance(384);
  EXPECT_TRUE(value.isRunning());
  EXPECT_LT(value.value(), 10);
  clock.advance(32);
  EXPECT_FALSE(value.isRunning());
  EXPECT_EQ(value.value(), 10);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(MotionValue, NewTargetBendsTheRunningMotionWithoutAJump) {
  AnimationClock clock(1);
  QObject owner;
  MotionValue spring(&owner, 0);
  spring.animateTo(100, MotionCurve::spring(0.32, 0.86));
  clock.advance(80);
  const qreal at = spring.value();
  const qreal speed = spring.velocity();
  ASSERT_GT(speed, 100);
  spring.animateTo(0, MotionCurve::spring(0.32, 0.86));
  EXPECT_EQ(spring.value(), at);
  EXPECT_NEAR(spring.velocity(), speed, 1e-6);  // the velocity carries over
  clock.advance(1);
  EXPECT_GT(spring.value(), at);  // still moving on for a moment, not snapping back
  clock.advance(2000);
  EXPECT_EQ(spring.value(), 0);

  MotionValue eased(&owner, 0);
  eased.animateTo(100, MotionCurve::easeOut(200));
  clock.advance(100);
  const qreal mid = eased.value();
  eased.animateTo(50, MotionCurve::easeOut(200));
  EXPECT_EQ(eased.value(), mid);
  clock.advance(1);
  EXPECT_NEAR(eased.value(), mid, 1.0);
  clock.advance(200);
  EXPECT_EQ(eased.value(), 50);
  // The same target again neither restarts nor stops it.
  eased.animateTo(80, MotionCurve::easeOut(200));
  clock.advance(100);
  const qreal part = eased.value();
  eased.animateTo(80, MotionCurve::easeOut(200));
  clock.advance(100);
  EXPECT_EQ(eased.value(), 80);
  EXPECT_GT(part, 50);
}

TEST(MotionValue, RepeatLoopsUntilGivenATargetAndHoldsStillWhenReduced) {
  AnimationClock clock(1);
  QObject owner;
  // A turn: 0 → 360 linearly every 1.2 s, starting over each time.
  MotionValue turn(&owner, 0);
  turn.repeat(0, 360, MotionCurve::linear(1200));
  clock.advance(600);
  EXPECT_NEAR(turn.value(), 180, 0.5);
  clock.advance(700);
  EXPECT_NEAR(turn.value(), 30, 0.5);  // in its second turn
  EXPECT_TRUE(turn.isRepeating());
  turn.repeat(0, 360, MotionCurve::linear(1200));  // the same loop again does not restart it
  clock.advance(100);
  EXPECT_NEAR(turn.value(), 60, 0.5);
  turn.setValue(0);
  EXPECT_FALSE(turn.isRepeating());
  clock.advance(100);
  EXPECT_EQ(turn.value(), 0);

  // A pulse: 0.15 → 1 eased in 0.55 s and back in 0.55 s, forever.
  MotionValue pulse(&owner, 1);
  pulse.repeat(0.15, 1, MotionCurve::easeInOut(550), true);
  clock.advance(275);
  EXPECT_NEAR(pulse.value(), 0.575, 0.01);
  clock.advance(275);
  EXPECT_NEAR(pulse.value(), 1, 0.01);
  clock.advance(275);
  EXPECT_NEAR(pulse.value(), 0.575, 0.01);  // on its way back
  clock.advance(275 + 1100);
  EXPECT_NEAR(pulse.value(), 0.15, 0.01);
  // A target ends the loop from where it stands, without a jump.
  clock.advance(100);
  const qreal at = pulse.value();
  pulse.animateTo(1, MotionCurve::easeOut(100));
  EXPECT_FALSE(pulse.isRepeating());
  EXPECT_EQ(pulse.value(), at);
  clock.advance(120);
  EXPECT_EQ(pulse.value(), 1);
  EXPECT_FALSE(pulse.isRunning());

  Motion::setReduced(true);
  MotionValue still(&owner, 0);
  still.repeat(0, 360, MotionCurve::linear(1200));
  EXPECT_FALSE(still.isRunning());
  EXPECT_EQ(still.value(), 360);
  Motion::setReduced(std::nullopt);

  // A loop dies with its owner.
  int calls = 0;
  auto *dying = new QObject;
  Motion::value(dying, "spin", 0, [&](qreal) { ++calls; })->repeat(0, 1, MotionCurve::linear(100));
  clock.advance(50);
  const int before = calls;
  delete dying;
  clock.advance(200);
  EXPECT_EQ(calls, before);
}

TEST(Motion, CrossFadeLaysTheOldLookOverTheNewAndLetsClicksThrough) {
  AnimationClock clock;
  MotionStage parent({200, 100});
  auto *button = new QPushButton(QStringLiteral("复制"), &parent);
  button->setGeometry(10, 10, 120, 36);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  ASSERT_TRUE(parent.showExposed());
  const QImage before = button->grab().toImage();
  Motion::crossFade(button, MotionCurve::easeOut(160));
  button->setText(QStringLiteral("已复制"));
  const QImage after = button->grab().toImage();
  auto ghosts = [&] {
    QList<QWidget *> found;
    for (QWidget *w : parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
      if (w != button && w->isVisible()) found << w;
    return found;
  };
  ASSERT_EQ(ghosts().size(), 1);
  QWidget *ghost = ghosts().constFirst();
  EXPECT_EQ(ghost->geometry(), button->geometry());
  const QImage start = parent.grab(button->geometry()).toImage().convertToFormat(before.format());
  EXPECT_EQ(start, before);  // the old look on top at first
  clock.advance(80);
  // The pointer finds the button under the picture, and a click acts at once.
  EXPECT_EQ(parent.childAt(button->geometry().center()), button);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  clock.advance(100);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ghosts().isEmpty());
  EXPECT_EQ(parent.grab(button->geometry()).toImage().convertToFormat(after.format()), after);
}

// A red block that counts the presses it takes.
class Block final : public QWidget {
public:
  using QWidget::QWidget;
  int presses = 0;

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
  void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// The parent's pixels: white where nothing is drawn.
QColor pixelAt(QWidget &parent, QPoint at) { return parent.grab().toImage().pixelColor(at); }

TEST(Motion, GrowInDrawsAScaledPictureWhileTheWidgetTakesInputAtOnce) {
  AnimationClock clock;
  MotionStage parent({200, 200}, Qt::white);
  auto *block = new Block(&parent);
  block->setGeometry(50, 50, 100, 100);
  block->hide();
  ASSERT_TRUE(parent.showExposed());
  // Anchored at its top centre: the top edge stays, the sides and the bottom come in.
  MotionValue *grow = Motion::growIn(block, 0.9, QPointF(0.5, 0), MotionCurve::easeOut(200));
  EXPECT_TRUE(block->isVisible());
  EXPECT_EQ(pixelAt(parent, {100, 100}), QColor(Qt::white));  // transparent at first
  clock.advance(64);
  ASSERT_TRUE(grow->isRunning());
  const qreal shown = grow->value();
  EXPECT_GT(shown, 0.3);
  EXPECT_LT(shown, 0.9);
  const qreal scale = 0.9 + 0.1 * shown;
  const QColor top = pixelAt(parent, {100, 51});
  EXPECT_EQ(top.red(), 255);
  EXPECT_GT(top.green(), 20);  // part way faded in
  EXPECT_LT(top.green(), 235);
  const int bottom = 50 + qFloor(100 * scale);
  EXPECT_EQ(pixelAt(parent, {100, bottom + 2}), QColor(Qt::white));  // still short of its bottom
  EXPECT_EQ(pixelAt(parent, {51, 100}), QColor(Qt::white));          // and of its sides
  // The pointer finds the widget itself, under the picture.
  EXPECT_EQ(parent.childAt(100, 140), block);
  QTest::mouseClick(block, Qt::LeftButton, {}, QPoint(50, 90));
  EXPECT_EQ(block->presses, 1);
  clock.advance(160);
  EXPECT_FALSE(grow->isRunning());
  EXPECT_FALSE(block->graphicsEffect());
  EXPECT_EQ(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly), QList<QWidget *>{block});
  EXPECT_EQ(pixelAt(parent, {51, 148}), QColor(Qt::red));

  // Shrinking away: the picture stays as the widget goes at once, then goes itself.
  Motion::shrinkAway(block, 0.9, QPointF(0.5, 0), MotionCurve::easeOut(200));
  delete block;
  clock.advance(100);
  EXPECT_EQ(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_EQ(pixelAt(parent, {51, 148}), QColor(Qt::white));
  EXPECT_NE(pixelAt(parent, {100, 52}), QColor(Qt::white));
  clock.advance(120);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST(Motion, GrowInEndsCleanlyWhenCutShortOrReduced) {
  AnimationClock clock;
  MotionStage parent({200, 200});
  auto *block = new Block(&parent);
  block->setGeometry(0, 0, 80, 80);
  ASSERT_TRUE(parent.showExposed());
  const auto pictures = [&] { return parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() - (block ? 1 : 0); };
  // Again mid-run: one picture, not two.
  Motion::growIn(block, 0.985, QPointF(1, 0), MotionCurve::easeOut(200));
  clock.advance(48);
  Motion::growIn(block, 0.985, QPointF(1, 0), MotionCurve::easeOut(200));
  EXPECT_EQ(pictures(), 1);
  // Deleted mid-run: its picture goes with it.
  delete block;
  block = nullptr;
  clock.advance(48);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pictures(), 0);
  // Reduced: there at once, nothing drawn in its place.
  block = new Block(&parent);
  block->hide();
  Motion::setReduced(true);
  MotionValue *grow = Motion::growIn(block, 0.9, QPointF(0.5, 0.5), MotionCurve::easeOut(200));
  Motion::setReduced(std::nullopt);
  EXPECT_TRUE(block->isVisible());
  EXPECT_EQ(grow->value(), 1);
  EXPECT_FALSE(block->graphicsEffect());
  EXPECT_EQ(pictures(), 0);
}

// A widget shown again while its picture still shrinks turns back from where the picture stands
// (no jump to nothing, one picture); a picture put on a stage outlives the widget's own parent.
TEST(Motion, GrowInTurnsAShrinkingPictureBackAndShrinkAwayLiesOnItsStage) {
  AnimationClock clock;
  MotionStage parent({200, 200});
  auto *block = new Block(&parent);
  block->setGeometry(20, 20, 100, 100);
  ASSERT_TRUE(parent.showExposed());
  const auto pictures = [&](const QWidget *stage) {
    return stage->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
  };
  MotionValue *shrink = Motion::shrinkAway(block, 0.9, QPointF(0.5, 0.5), MotionCurve::linear(200));
  ASSERT_TRUE(shrink);
  block->hide();
  clock.advance(96);
  const qreal stood = shrink->value();
  EXPECT_NEAR(stood, 0.52, 0.05);
  MotionValue *grow = Motion::growIn(block, 0.9, QPointF(0.5, 0.5), MotionCurve::linear(200));
  EXPECT_NEAR(grow->value(), stood, 1e-9);
  ASSERT_EQ(pictures(&parent).size(), 1);
  EXPECT_TRUE(block->isVisible());
  clock.advance(16);
  EXPECT_GT(grow->value(), stood);
  clock.advance(200);
  EXPECT_EQ(grow->value(), 1);
  EXPECT_TRUE(pictures(&parent).isEmpty());

  // On a stage: the widget and its parent go at once, the picture stays where the widget stood.
  auto *inner = new QWidget(&parent);
  inner->setGeometry(40, 50, 120, 120);
  auto *held = new Block(inner);
  held->setGeometry(10, 10, 60, 60);
  inner->show();
  ASSERT_TRUE(Motion::shrinkAway(held, 0.9, QPointF(0, 0), MotionCurve::easeOut(200), {}, &parent));
  delete inner;
  const QList<QWidget *> staged = pictures(&parent);
  ASSERT_EQ(staged.size(), 1);
  EXPECT_EQ(staged[0]->geometry(), QRect(50, 60, 60, 60));
  clock.advance(100);
  EXPECT_NE(pixelAt(parent, {52, 62}), parent.palette().color(QPalette::Window));
  clock.advance(120);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pictures(&parent).isEmpty());
}

// A widget moved to another parent mid-grow: its picture follows it; when the picture goes with a
// parent the widget has left, the widget is itself at once, and a later shrink finds no dead
// picture (ASan would catch one).
TEST(Motion, GrowInFollowsAWidgetThatChangesParentMidway) {
  AnimationClock clock;
  MotionStage window({300, 200});
  auto *first = new QWidget(&window);
  auto *second = new QWidget(&window);
  first->setGeometry(0, 0, 150, 200);
  second->setGeometry(150, 0, 150, 200);
  auto *block = new Block(first);
  block->setGeometry(10, 10, 80, 80);
  ASSERT_TRUE(window.showExposed());
  const auto pictures = [](const QWidget *stage) {
    return stage->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"));
  };
  MotionValue *grow = Motion::growIn(block, 0.9, QPointF(1, 0), MotionCurve::easeOut(200));
  clock.advance(48);
  block->setParent(second);
  block->show();
  clock.advance(16);
  ASSERT_EQ(pictures(second).size(), 1);
  EXPECT_TRUE(pictures(first).isEmpty());
  EXPECT_EQ(pictures(second)[0]->geometry(), block->geometry());
  EXPECT_TRUE(grow->isRunning());
  // Back to the first parent, the second gone before the next frame: the picture goes with it.
  block->setParent(first);
  block->show();
  delete second;
  EXPECT_FALSE(grow->isRunning());
  EXPECT_FALSE(block->graphicsEffect());
  ASSERT_TRUE(Motion::shrinkAway(block, 0.9, QPointF(1, 0), MotionCurve::easeOut(200)));
  delete block;
  clock.advance(220);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pictures(first).isEmpty());
}

// With an offset the picture comes up from below into place, and a leaving one drops as it fades.
TEST(Motion, GrowInAndShrinkAwayMoveByTheirOffset) {
  AnimationClock clock;
  MotionStage parent({200, 200}, Qt::white);
  auto *block = new Block(&parent);
  block->setGeometry(50, 50, 100, 40);
  block->hide();
  ASSERT_TRUE(parent.showExposed());
  // Bottom edge of the red drawn in column 100, or -1 when none.
  const auto redBottom = [&] {
    const QImage image = parent.grab().toImage();
    for (int y = image.height() - 1; y >= 0; --y)
      if (image.pixelColor(100, y).green() < 200) return y;
    return -1;
  };
  MotionValue *grow = Motion::growIn(block, 1, QPointF(0.5, 0.5), MotionCurve::linear(160), QPoint(0, 8));
  clock.advance(80);
  ASSERT_NEAR(grow->value(), 0.5, 0.11);
  EXPECT_NEAR(redBottom(), 89 + qRound(8 * (1 - grow->value())), 1);  // half way up from 8 px below
  EXPECT_EQ(parent.childAt(100, 60), block);                          // the widget is in place already
  clock.advance(100);
  EXPECT_EQ(redBottom(), 89);
  EXPECT_EQ(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly), QList<QWidget *>{block});

  Motion::shrinkAway(block, 1, QPointF(0.5, 0.5), MotionCurve::linear(160), QPoint(0, 6));
  delete block;
  clock.advance(80);
  EXPECT_NEAR(redBottom(), 89 + 3, 1);
  clock.advance(100);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
  EXPECT_EQ(redBottom(), -1);
}

TEST(MotionValue, OwnerDeletedMidMotionStopsIt) {
  AnimationClock clock;
  int calls = 0;
  auto *widget = new QWidget;
  widget->resize(100, 100);
  auto *value = Motion::value(widget, "lift", 0, [&](qreal) { ++calls; });
  value->animateTo(1, MotionCurve::spring(0.28, 0.82));
  Motion::fade(widget, false, MotionCurve::easeOut(200));
  Motion::move(widget, {50, 50}, MotionCurve::spring(0.3, 0.8));
  clock.advance(48);
  ASSERT_TRUE(value->isRunning());
  const int before = calls;
  delete widget;
  clock.advance(500);  // no tick reaches the dead widget (ASan would catch it)
  EXPECT_EQ(calls, before);
}

TEST(Motion, FadeShowsAndHidesAndLeavesNoEffectAtRest) {
  AnimationClock clock;
  QWidget parent;
  auto *w = new QWidget(&parent);
  w->hide();
  MotionValue *opacity = Motion::fade(w, true, MotionCurve::easeOut(160));
  EXPECT_FALSE(w->isHidden());
  clock.advance(80);
  auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
  ASSERT_TRUE(effect);
  EXPECT_GT(effect->opacity(), 0.5);  // ease-out: past half at half time
  EXPECT_LT(effect->opacity(), 1.0);
  clock.advance(100);
  EXPECT_FALSE(w->graphicsEffect());
  EXPECT_EQ(opacity->value(), 1);

  Motion::fade(w, false, MotionCurve::easeIn(200));
  clock.advance(100);
  EXPECT_FALSE(w->isHidden());
  Motion::fade(w, true, MotionCurve::easeIn(200));  // comes back from where it was
  EXPECT_GT(opacity->value(), 0);
  Motion::fade(w, false, MotionCurve::easeIn(200));
  clock.advance(220);
  EXPECT_TRUE(w->isHidden());
}

TEST(Motion, MoveRetargetsFromWhereTheWidgetIs) {
  AnimationClock clock;
  QWidget parent;
  auto *w = new QWidget(&parent);
  w->move(0, 0);
  Motion::move(w, {100, 40}, MotionCurve::easeOut(200));
  EXPECT_EQ(Motion::moveTarget(w), QPoint(100, 40));
  clock.advance(96);
  const QPoint mid = w->pos();
  EXPECT_GT(mid.x(), 0);
  EXPECT_LT(mid.x(), 100);
  Motion::move(w, {0, 0}, MotionCurve::easeOut(200));
  EXPECT_EQ(w->pos(), mid);
  clock.advance(220);
  EXPECT_EQ(w->pos(), QPoint(0, 0));
}

TEST(Motion, ReducedMotionIsInstant) {
  AnimationClock clock;
  Motion::setReduced(true);
  QWidget parent;
  auto *w = new QWidget(&parent);
  MotionValue value(&parent, 0);
  value.animateTo(1, MotionCurve::spring(0.32, 0.86));
  EXPECT_FALSE(value.isRunning());
  EXPECT_EQ(value.value(), 1);
  Motion::fade(w, false, MotionCurve::easeOut(200));
  EXPECT_TRUE(w->isHidden());
  Motion::move(w, {30, 30}, MotionCurve::easeOut(200));
  EXPECT_EQ(w->pos(), QPoint(30, 30));
  Motion::setReduced(std::nullopt);
  EXPECT_FALSE(Motion::reduced());  // no desktop setting on the test bus
}

QImage paintRoll(const RollingNumber &n) {
  QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  QFont font;
  font.setPixelSize(16);
  p.setFont(font);
  p.setPen(Qt::black);
  n.paint(p, QRectF(0, 0, 80, 24), Qt::AlignRight);
  return image;
}

TEST(RollingNumber, ChangedDigitsRollWhileTheRestStandsStill) {
  AnimationClock clock;
  QObject owner;
  int repaints = 0;
  RollingNumber n(&owner, QStringLiteral("45%"), [&] { ++repaints; });
  const QImage before = paintRoll(n);
  n.setText(QStringLiteral("50%"), MotionCurve::easeInOut(800));
  EXPECT_TRUE(n.rollsUp());
  EXPECT_EQ(n.motion()->durationMs(), 800);
  clock.advance(400);
  const QImage mid = paintRoll(n);
  clock.advance(420);
  const QImage after = paintRoll(n);
  EXPECT_GT(repaints, 10);
  // The "%" keeps its place; the digits differ mid-roll from both ends.
  QFont font;
  font.setPixelSize(16);
  const int percentLeft = 80 - int(QFontMetricsF(font).horizontalAdvance(u'%')) + 1;
  EXPECT_EQ(before.copy(percentLeft, 0, 80 - percentLeft, 24), mid.copy(percentLeft, 0, 80 - percentLeft, 24));
  EXPECT_NE(mid.copy(0, 0, percentLeft, 24), before.copy(0, 0, percentLeft, 24));
  EXPECT_NE(mid.copy(0, 0, percentLeft, 24), after.copy(0, 0, percentLeft, 24));
  // Counting down rolls the other way; a change mid-roll starts from the text showing most.
  n.setText(QStringLiteral("20%"), MotionCurve::easeInOut(800));
  EXPECT_FALSE(n.rollsUp());
  clock.advance(600);
  n.setText(QStringLiteral("30%"), MotionCurve::easeInOut(800));
  EXPECT_EQ(n.previousText(), QStringLiteral("20%"));
  EXPECT_TRUE(n.rollsUp());
}

}  // namespace

namespace {

// A pushed sheet: the backdrop fades in over 0.16 s ease-out while the card is there at once and
// takes keys at once.
TEST(SheetMotion, BackdropFadesInWhileTheCardActsAtOnce) {
  AnimationClock clock;
  auto window = makeWindow(700, 480);
  fillBackground(*window, Qt::white);
  SheetPresenter presenter;
  new SheetHost(&presenter, window.get());
  auto *view = new QWidget(window.get());
  view->show();
  auto *request = new SheetRequest(view, [] {
    auto *label = new QLabel(QStringLiteral("内容"));
    label->setFixedSize(260, 120);
    label->setAlignment(Qt::AlignCenter);
    return label;
  }, SheetRequest::Options{});
  request->setPresented(true);
  QWidget *backdrop = window->findChild<SheetHost *>()->backdropFor(request->id());
  ASSERT_TRUE(backdrop);
  MotionValue *fade = Motion::find(backdrop, "backdrop");
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->curve(), MotionCurve::easeOut(160));
  clock.advance(80);
  EXPECT_GT(fade->value(), 0.5);
  EXPECT_LT(fade->value(), 1);
  const QImage mid = window->grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-sheet-mid")).saved);
  // The corner shows the backdrop part way to its 22 % black.
  const int corner = mid.pixelColor(5, 5).lightness();
  EXPECT_LT(corner, 255);
  EXPECT_GT(corner, qRound(255 * 0.78) - 2);
  QWidget *card = window->findChild<SheetHost *>()->cardFor(request->id());
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Escape);
  EXPECT_FALSE(request->isPresented());
}

}  // namespace
