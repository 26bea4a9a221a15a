// The toolbar's sync indicator in motion, driven by the animation clock: the arrows turn a full
// turn every 1.2 s while syncing and stand still after; a change of state cross-fades over 0.2 s
// from the old face as the width follows it; a click during either opens the detail at once.
#include "AnimationClock.h"
#include "MotionStage.h"
#include "Pictures.h"

#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "backend/SyncStatusController.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "platform/Clock.h"
#include "platform/ManualTimers.h"
#include "ui/Motion.h"
#include "workspace/SyncStatusView.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SyncStatusMotion, ArrowsTurnWhileSyncingAndStatesCrossFade) {
  AnimationClock animation;
  ManualClock clock;
  ManualTimers timers{&clock};
  SyncStatus status{clock};
  SyncConnectivity connectivity{false};
  auto store = ModelStore::openInMemory();
  Project *project = store->mainContext().insert(std::make_unique<Project>(
      QStringLiteral("外景"), ProjectType::film, ProjectOrientation::landscape, QString(), std::nullopt,
      QDateTime::currentDateTimeUtc()));
  MotionStage window({300, 80});
  auto *indicator = new SyncStatusView(project, store->mainContext(), status, connectivity, &window);
  indicator->move(20, 20);
  ASSERT_TRUE(window.showExposed());
  const MotionValue *spin = Motion::find(indicator, "spin");
  const MotionValue *change = Motion::find(indicator, "state");
  ASSERT_TRUE(spin && change);
  EXPECT_EQ(indicator->state().kind, SyncStatusState::Kind::synced);
  EXPECT_FALSE(spin->isRunning());

  const int narrow = indicator->sizeHint().width();
  const QImage syncedFace = indicator->grab().toImage();
  status.beginOperation();
  timers.advance(800);
  ASSERT_EQ(indicator->state().kind, SyncStatusState::Kind::syncing);
  EXPECT_EQ(indicator->grab().toImage(), syncedFace);  // the cross-fade starts from the old face
  EXPECT_TRUE(spin->isRepeating());
  EXPECT_EQ(spin->curve(), MotionCurve::linear(1200));
  EXPECT_EQ(change->curve(), MotionCurve::easeInOut(200));
  indicator->resize(indicator->sizeHint());  // as the toolbar's layout gives it
  animation.advance(96);
  EXPECT_NEAR(change->value(), 0.5, 0.05);  // half way through the cross-fade at half time
  const int midWidth = indicator->sizeHint().width();
  ASSERT_TRUE(Pictures::save(window.grab().toImage(), QStringLiteral("motion-sync-indicator-mid")).saved);
  animation.advance(120);
  // The width follows the change: half way at half time, from the old face's to the new one's.
  const int wide = indicator->sizeHint().width();
  ASSERT_NE(wide, narrow);
  EXPECT_NEAR(midWidth, (narrow + wide) / 2.0, 1.5);
  animation.advance(600 - 96 - 120);
  EXPECT_NEAR(spin->value(), 180, 1);
  animation.advance(700);
  EXPECT_NEAR(spin->value(), 30, 1);  // round again, without stopping
  // A click while it turns opens the detail at once.
  QTest::mouseClick(indicator, Qt::LeftButton);
  EXPECT_TRUE(indicator->controller().showDetail());
  QTest::mouseClick(indicator, Qt::LeftButton);

  status.endOperation(true);
  EXPECT_EQ(indicator->state().kind, SyncStatusState::Kind::synced);
  EXPECT_FALSE(spin->isRunning());
  EXPECT_EQ(spin->value(), 0);
  animation.advance(216);
  EXPECT_EQ(change->value(), 1);
}

}  // namespace
