// The continue card's motion, driven by the animation clock: a status change moves the bar and
// rolls the percent digits over 0.8 s ease-in-out while "继续" acts at once.
#include "AnimationClock.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "home/HomePage.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

TEST(HomeMotion, ContinueCardBarMovesAndPercentRollsAfterAStatusChange) {
  AnimationClock clock;
  auto machine = signedOutMachine();
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/home-motion.json"));
  auto store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  Project *project = addProject(ctx, QStringLiteral("夏日广告片"));
  QList<Shot *> shots;
  for (int n = 1; n <= 4; ++n) shots << addShot(ctx, project, n, QStringLiteral("镜头"), false);
  ctx.save();
  int opened = 0;
  HomePage::Inputs in;
  in.projects = [&ctx] { return ctx.fetch<Project>([](const Project *p) { return p->isLive(); }); };
  in.onOpen = [&opened](Project *) { ++opened; };
  HomePage page(ctx, prefs, *machine->client, in);
  page.resize(1100, 860);
  page.show();
  QWidget *card = page.findChild<QWidget *>(QStringLiteral("continueCard"));
  ASSERT_TRUE(card);
  EXPECT_FALSE(Motion::find(card, "progress")->isRunning());  // no motion on first show

  shots[0]->setStatus(ShotStatus::shot);
  shots[1]->setStatus(ShotStatus::shot);
  ctx.save();
  // The page is made again on the next turn.
  for (int i = 0; i < 3 && page.findChild<QWidget *>(QStringLiteral("continueCard")) == card; ++i)
    QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  card = page.findChild<QWidget *>(QStringLiteral("continueCard"));
  ASSERT_TRUE(card);
  MotionValue *bar = Motion::find(card, "progress");
  ASSERT_TRUE(bar && bar->isRunning());
  EXPECT_EQ(bar->curve(), MotionCurve::easeInOut(800));
  auto *percent = card->findChild<RollingNumber *>();
  ASSERT_TRUE(percent);
  EXPECT_EQ(percent->previousText(), QStringLiteral("0%"));
  EXPECT_EQ(percent->text(), QStringLiteral("50%"));
  EXPECT_TRUE(percent->rollsUp());
  clock.advance(400);
  EXPECT_NEAR(bar->value(), 0.5, 0.02);
  ASSERT_TRUE(Pictures::save(card->grab().toImage(), QStringLiteral("motion-home-continue-mid")).saved);
  page.continueButton()->click();
  EXPECT_EQ(opened, 1);
  clock.advance(420);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(percent->motion()->value(), 1);
}

}  // namespace
