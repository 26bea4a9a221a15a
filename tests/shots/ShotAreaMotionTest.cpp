// The shot area's motion on the real views, driven by the animation clock: the tab line's spring,
// the tabs' hover fade and the script dock's slide, and that clicks act while things move.
#include "AnimationClock.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "model/Project.h"
#include "platform/Preferences.h"
#include "shots/ShotArea.h"
#include "shots/ShotAreaToolbar.h"
#include "ui/Motion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

QAbstractButton *tab(QWidget &root, const char *title) {
  return root.findChild<QAbstractButton *>(QStringLiteral("tab-") + QString::fromUtf8(title));
}

TEST(ShotAreaMotion, TabLineSpringsToTheChosenTabAndClicksActAtOnce) {
  AnimationClock clock;
  ShotAreaToolbar bar;
  bar.resize(1100, 40);
  QList<ShotAreaMode> asked;
  bar.onMode = [&](ShotAreaMode m) { asked << m; };
  ShotAreaToolbar::State s;
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  bar.show();
  MotionValue *line = bar.findChild<MotionValue *>(QStringLiteral("tabIndicator"));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->value(), 1);  // shown where it stands, no motion at first
  EXPECT_FALSE(line->isRunning());

  s.mode = ShotAreaMode::schedule;
  bar.setState(s);
  EXPECT_EQ(line->curve(), MotionCurve::spring(0.32, 0.86));
  EXPECT_EQ(line->target(), 3);
  clock.advance(48);
  EXPECT_GT(line->value(), 1);
  EXPECT_LT(line->value(), 3);
  const QImage mid = bar.grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-tab-line-mid")).saved);
  // A click while it moves goes to the owner at once; the line turns back from where it is.
  QTest::mouseClick(tab(bar, "分镜表"), Qt::LeftButton);
  ASSERT_EQ(asked, QList<ShotAreaMode>{ShotAreaMode::table});
  const qreal at = line->value();
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  EXPECT_EQ(line->value(), at);
  EXPECT_GT(line->velocity(), 0);  // still heading right for a moment, then back
  clock.advance(line->durationMs() + 16);
  EXPECT_EQ(line->value(), 1);
  EXPECT_FALSE(line->isRunning());
  // The spring's duration is its settle time, well under a second.
  EXPECT_LT(line->durationMs(), 700);
}

TEST(ShotAreaMotion, TabHoverFadesInAndOut) {
  AnimationClock clock;
  ShotAreaToolbar bar;
  bar.resize(1100, 40);
  bar.show();
  QAbstractButton *board = tab(bar, "分镜板");
  MotionValue *hover = board->findChild<MotionValue *>(QStringLiteral("hover"));
  ASSERT_TRUE(hover);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(board, &enter);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(64);
  EXPECT_GT(hover->value(), 0.5);  // ease-out: most of the way at half time
  EXPECT_LT(hover->value(), 1);
  clock.advance(64);
  EXPECT_EQ(hover->value(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(board, &leave);
  clock.advance(130);
  EXPECT_EQ(hover->value(), 0);
}

struct DockFixture {
  std::unique_ptr<Machine> machine = signedOutMachine();
  std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(
      TestEnv::tempDir() + QStringLiteral("/motion-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
      QStringLiteral(".json"));
  ShotAreaMode mode = ShotAreaMode::table;
  QWidget window;
  ShotArea *area = nullptr;
  int companions = 0;

  DockFixture() {
    Project *project = addProject(machine->context(), QStringLiteral("短片"));
    machine->context().save();
    ShotAreaInputs in;
    in.project = project;
    in.context = &machine->context();
    in.client = machine->client.get();
    in.preferences = prefs.get();
    in.mode = [this] { return mode; };
    in.setMode = [this](ShotAreaMode m) { mode = m; };
    in.selectedShot = [] { return nullptr; };
    in.setSelectedShot = [](Shot *) {};
    in.toast = [](const QString &, bool) {};
    ShotAreaPages pages;
    pages.scriptCompanion = [this](const ShotAreaPageContext &) -> QWidget * {
      ++companions;
      auto *c = new QLabel(QStringLiteral("脚本"));
      c->setObjectName(QStringLiteral("companion"));
      return c;
    };
    window.resize(1100, 640);
    area = new ShotArea(in, pages, &window);
    area->setGeometry(window.rect());
    window.show();
    QApplication::processEvents();
  }
  QWidget *companion() const { return window.findChild<QWidget *>(QStringLiteral("companion")); }
};

TEST(ShotAreaMotion, ScriptDockSlidesInAndOutWhileTheSettingChangesAtOnce) {
  AnimationClock clock;
  DockFixture f;
  QAbstractButton *script = f.window.findChild<QAbstractButton *>(QStringLiteral("script"));
  ASSERT_TRUE(script && script->isVisible());
  QTest::mouseClick(script, Qt::LeftButton);
  EXPECT_TRUE(f.area->scriptCompanionShown());  // stored at once
  QWidget *companion = f.companion();
  ASSERT_TRUE(companion);
  const int full = ShotArea::companionWidth(f.area->width());
  MotionValue *width = Motion::find(companion, "motion-width");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->curve(), MotionCurve::easeOut(220));
  EXPECT_EQ(companion->width(), 0);
  clock.advance(112);
  EXPECT_GT(companion->width(), full / 2);  // ease-out
  EXPECT_LT(companion->width(), full);
  clock.advance(120);
  EXPECT_EQ(companion->width(), full);

  // Closing takes the companion away at once; its picture narrows in its place.
  QTest::mouseClick(script, Qt::LeftButton);
  EXPECT_FALSE(f.area->scriptCompanionShown());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f.companion());
  clock.advance(112);
  clock.advance(200);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Nothing is left beside the table once it has gone.
  QLayout *row = f.area->currentPage()->layout();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->count(), 1);
}

}  // namespace
