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
#include "model/ShootDay.h"
#include "platform/Preferences.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QWheelEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// One project, "夏日广告片", in a store of its own; open() puts a home page over it once the test
// has added what the page shows.
struct HomeStore {
  std::unique_ptr<Machine> machine = signedOutMachine();
  Preferences prefs;
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  Project *project = addProject(ctx, QStringLiteral("夏日广告片"));
  std::unique_ptr<HomePage> page;

  explicit HomeStore(const QString &prefsFile) : prefs(TestEnv::tempDir() + QLatin1Char('/') + prefsFile) {}
  // The page of the store's live projects, shown at 1100 × 860.
  HomePage &open(HomePage::Inputs in = {}) {
    in.projects = [this] { return ctx.fetch<Project>([](const Project *p) { return p->isLive(); }); };
    page = std::make_unique<HomePage>(ctx, prefs, *machine->client, in);
    page->resize(1100, 860);
    page->show();
    return *page;
  }
};

TEST(HomeMotion, ContinueCardBarMovesAndPercentRollsAfterAStatusChange) {
  AnimationClock clock;
  HomeStore h(QStringLiteral("home-motion.json"));
  QList<Shot *> shots;
  for (int n = 1; n <= 4; ++n) shots << addShot(h.ctx, h.project, n, QStringLiteral("镜头"), false);
  h.ctx.save();
  int opened = 0;
  HomePage::Inputs in;
  in.onOpen = [&opened](Project *) { ++opened; };
  HomePage &page = h.open(in);
  QWidget *card = page.findChild<QWidget *>(QStringLiteral("continueCard"));
  ASSERT_TRUE(card);
  EXPECT_FALSE(Motion::find(card, "progress")->isRunning());  // no motion on first show

  shots[0]->setStatus(ShotStatus::shot);
  shots[1]->setStatus(ShotStatus::shot);
  h.ctx.save();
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

namespace {

// The upcoming days list: its scroller is invisible at rest, fades in over 0.15 s while the pointer
// is over the list that scrolls and out when it leaves; a wheel turn shows it at once and scrolls the
// list, not the page.
TEST(HomeMotion, DaysScrollerFadesWithThePointerAndTheWheelShowsItAtOnce) {
  AnimationClock clock;
  HomeStore h(QStringLiteral("home-motion-days.json"));
  addShot(h.ctx, h.project, 1, QStringLiteral("镜头"), false);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int i = 1; i <= 6; ++i) {
    auto *day = h.ctx.insert(std::make_unique<ShootDay>(now.addDays(i), i));
    day->setProject(h.project);
    day->setLocationName(QStringLiteral("外景地 %1").arg(i));
  }
  h.ctx.save();
  HomePage &page = h.open();
  QCoreApplication::processEvents();
  QScrollArea *list = nullptr;
  for (QScrollArea *area : page.findChildren<QScrollArea *>())
    if (Motion::find(area, "scroller")) list = area;
  ASSERT_TRUE(list);
  MotionValue *scroller = Motion::find(list, "scroller");
  EXPECT_EQ(scroller->value(), 0);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(list, &enter);
  ASSERT_TRUE(scroller->isRunning());
  EXPECT_EQ(scroller->curve(), MotionCurve::standard(150));
  clock.advance(80);
  EXPECT_GT(scroller->value(), 0.2);
  EXPECT_LT(scroller->value(), 1);
  clock.advance(80);
  EXPECT_EQ(scroller->value(), 1);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(list, &leave);
  EXPECT_EQ(scroller->target(), 0);
  const int pageAt = page.verticalScrollBar()->value();
  QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(list->viewport(), &wheel);
  EXPECT_EQ(scroller->value(), 1);  // at once, mid fade
  EXPECT_FALSE(scroller->isRunning());
  EXPECT_EQ(list->verticalScrollBar()->value(), 16);
  EXPECT_EQ(page.verticalScrollBar()->value(), pageAt);
}

}  // namespace

namespace {

// A store change rebuilds the page only when something it shows differs: a change elsewhere keeps
// every widget (no rebuild while the user points at a card), a change to a shown value is shown.
TEST(HomeRebuild, AStoreChangeRebuildsThePageOnlyWhenWhatItShowsChanges) {
  HomeStore h(QStringLiteral("home-rebuild.json"));
  Shot *shot = addShot(h.ctx, h.project, 1, QStringLiteral("镜头"), false);
  const QDateTime now = QDateTime::currentDateTime();
  auto *past = h.ctx.insert(std::make_unique<ShootDay>(now.addDays(-3), 1));
  past->setProject(h.project);
  past->setLocationName(QStringLiteral("旧场地"));
  auto *next = h.ctx.insert(std::make_unique<ShootDay>(now.addDays(2), 2));
  next->setProject(h.project);
  next->setLocationName(QStringLiteral("外景地"));
  h.ctx.save();
  HomePage &page = h.open();
  // Saves the change, lets the page follow it, and tells whether its continue card was made again.
  const auto rebuiltAfter = [&h, &page](const std::function<void()> &change) {
    QPointer<QWidget> card = page.findChild<QWidget *>(QStringLiteral("continueCard"));
    change();
    h.ctx.save();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return card.isNull();
  };
  struct Case {
    const char *what;
    std::function<void()> change;
    bool rebuilds;
  };
  const Case cases[] = {
      {"a past day's place", [past] { past->setLocationName(QStringLiteral("另一个旧场地")); }, false},
      {"nothing", [] {}, false},
      {"the project's name", [&h] { h.project->setName(QStringLiteral("秋日广告片")); }, true},
      {"a shot's status", [shot] { shot->setStatus(ShotStatus::shot); }, true},
      {"an upcoming day's place", [next] { next->setLocationName(QStringLiteral("棚内")); }, true},
      {"an upcoming day's call time",
       [next, now] { next->setCallTime(now.addDays(2).addSecs(3600)); }, true},
  };
  for (const Case &c : cases) EXPECT_EQ(rebuiltAfter(c.change), c.rebuilds) << c.what;
  EXPECT_EQ(page.continueProjectName(), QStringLiteral("秋日广告片"));
  ASSERT_EQ(page.dayRows().size(), 1);
  EXPECT_TRUE(page.dayRows().first()->accessibleName().startsWith(QStringLiteral("秋日广告片")));
}

}  // namespace
