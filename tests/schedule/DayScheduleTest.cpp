// The day schedule: planned length per day, the pool, the scene menu, and drags between days.
#include "AnimationClock.h"
#include "ScheduleTestSupport.h"
#include "TestEnv.h"

#include "model/ScheduleGrouping.h"
#include "platform/Preferences.h"
#include "platform/ManualTimers.h"
#include "schedule/AutoScroller.h"
#include "schedule/DayScheduleChanges.h"
#include "schedule/DayScheduleView.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "ui/MenuEntry.h"
#include "ui/Motion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace ScheduleTest;

namespace {



// Checks a day's planned length, from the arithmetic up to drags on the page. The length and text
// tests call the model and formatting functions directly, and the auto-scroll tests drive an
// AutoScroller by hand. The drag and menu tests share DayPage, which builds a ScheduleView on a
// Fixture: shots and days are added and saved first, open() then lays the page out, and pointer
// positions come from the frames it reports. A drop changes the days at once, but its save waits
// on a timer that moves when ManualTimers is advanced.
struct LengthCase {
  const char *name;
  int shots;        // whole scene "A" of this many shots on the day
  // The first onDay shots are taken, so a partial case includes the cancelled one.
  int onDay;        // of which this many are on the day (single shots when fewer)
  // Minutes planned for the whole scene, not for the day's part of it. Without a value the length
  // is estimated from the shot count.
  std::optional<qint64> planned;
  qint64 minutes;
  bool estimated;
};

class DayLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DayLength, CountsPlannedSharesAndEstimates) {
  const LengthCase &c = GetParam();
  Fixture f;
  QStringList ids;
  for (int i = 0; i < c.shots; ++i) {
    // The first shot is cancelled and still counts: the one-shot case holds nothing else and
    // expects 15 minutes.
    Shot *s = f.addShot("A", std::nullopt, i == 0 ? ShotStatus::cancelled : ShotStatus::pending);
    if (i < c.onDay) ids.append(lowerID(s));
  }
  // Two ways onto a day: the scene name brings all its shots, the id list brings just those
  // listed.
  ShootDay *day = c.onDay == c.shots ? f.addDay(1, {QStringLiteral("A")}) : f.addDay(1, {}, ids);
  DaySchedule::SceneMinutes minutes;
  if (c.planned) minutes.insert(QStringLiteral("A"), *c.planned);
  const auto length = day->estimatedMinutes(f.project->orderedShots(), minutes);
  EXPECT_EQ(length.minutes, c.minutes);
  EXPECT_EQ(length.estimated, c.estimated);
  // The rows with 600 and 601 minutes pin dayLengthLimit: the first must not exceed it, the second
  // must.
  EXPECT_EQ(length.minutes > ScheduleStyle::dayLengthLimit, c.minutes > 600);
}

// A partly held scene gets its share of the plan, rounded to whole minutes: 50 × 2/3 = 33.3 gives
// 33, 45 × 1/2 = 22.5 gives 23. A share of a planned length is not an estimate, so the flag stays
// false.
INSTANTIATE_TEST_SUITE_P(
    Table, DayLength,
    ::testing::Values(LengthCase{"OneShotEstimate", 1, 1, std::nullopt, 15, true},
                      LengthCase{"FourShotsEstimateCancelledCount", 4, 4, std::nullopt, 45, true},
                      LengthCase{"SevenShots", 7, 7, std::nullopt, 75, true},
                      LengthCase{"WholePlanned", 3, 3, 600, 600, false},
                      LengthCase{"OverTenHours", 3, 3, 601, 601, false},
                      LengthCase{"TwoOfThreeOfFifty", 3, 2, 50, 33, false},
                      LengthCase{"OneOfTwoOfFortyFive", 2, 1, 45, 23, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DayTotals, EveryDayOfAProject) {
  Fixture f;
  for (int i = 0; i < 4; ++i) f.addShot("客厅");
  for (int i = 0; i < 2; ++i) f.addShot("3A");
  f.addShot(nullptr);
  f.addShot(nullptr);
  ShootDay *d1 = f.addDay(1, {QStringLiteral("客厅"), QStringLiteral("__qv_no_scene__")});
  ShootDay *d2 = f.addDay(2, {QStringLiteral("3A")});
  ShootDay *d3 = f.addDay(3);
  // The no-scene group is planned under its plan key, never under the day key.
  const DaySchedule::SceneMinutes minutes{{QStringLiteral("客厅"), 240}, {noScene(), 390}, {QStringLiteral("__qv_no_scene__"), 1}};
  const QList<Shot *> shots = f.project->orderedShots();
  // 240 for 客厅 plus 390 for the no-scene group. Reading the 1 minute filed under the day key
  // instead would give 241.
  EXPECT_EQ(d1->estimatedMinutes(shots, minutes), (ShootDay::PlannedLength{630, false}));
  EXPECT_EQ(d2->estimatedMinutes(shots, minutes), (ShootDay::PlannedLength{30, true}));
  // An empty day is exactly 0, not an estimate of 0.
  EXPECT_EQ(d3->estimatedMinutes(shots, minutes), (ShootDay::PlannedLength{0, false}));
  // The indexed totals of all days agree with each day's own count, singles and doubles included.
  ShootDay *d4 = f.addDay(4, {QStringLiteral("3A"), QStringLiteral("3A")}, {lowerID(shots[0]), lowerID(shots[1]), lowerID(shots[4])});
  const QList<ShootDay *> all{d1, d2, d3, d4};
  const auto totals = ScheduleGrouping::dayTotals(all, shots, minutes);
  ASSERT_EQ(totals.size(), 4);
  // Day 4 names 3A twice and lists one of its shots by id as well, next to two of the four 客厅
  // shots. Both ways of counting must treat that overlap alike.
  for (qsizetype i = 0; i < all.size(); ++i) EXPECT_EQ(totals[i], all[i]->estimatedMinutes(shots, minutes)) << i;
  // The ≈ follows the flag alone. 390 splits into 6 × 60 + 30, and below an hour the hour part is
  // left out.
  EXPECT_EQ(DayScheduleView::dayTotalText(390, true), QStringLiteral("≈ 预计 6 小时 30 分 / 10 小时"));
  EXPECT_EQ(DayScheduleView::dayTotalText(615, false), QStringLiteral("预计 10 小时 15 分 / 10 小时"));
  EXPECT_EQ(DayScheduleView::dayTotalText(45, false), QStringLiteral("预计 45 分钟 / 10 小时"));
}

TEST(DayRows, MinutesTextsAndMoveRules) {
  // Shots on the day, shots in the scene, planned minutes: 45 × 2/5 = 18. Unlike a day's total, a
  // row marks a mere share with ≈ even when the scene is planned; 4 of 4 with 90 has no mark.
  EXPECT_EQ(ScheduleFormat::rowMinutesText(2, 5, 45), QStringLiteral("≈ 18 分钟"));
  EXPECT_EQ(ScheduleFormat::rowMinutesText(3, 5, 45), QStringLiteral("≈ 27 分钟"));
  EXPECT_EQ(ScheduleFormat::rowMinutesText(1, 2, 45), QStringLiteral("≈ 23 分钟"));
  EXPECT_EQ(ScheduleFormat::rowMinutesText(4, 4, std::nullopt), QStringLiteral("≈ 45 分钟"));
  EXPECT_EQ(ScheduleFormat::rowMinutesText(1, 1, std::nullopt), QStringLiteral("≈ 15 分钟"));
  EXPECT_EQ(ScheduleFormat::rowMinutesText(4, 4, 90), QStringLiteral("1 小时 30 分"));
  Fixture f;
  ShootDay *day = f.addDay(1, {QStringLiteral("A"), QStringLiteral("B")});
  // A is first and B last of two, so each can move one way. canMoveDown gets no index and has just
  // the day and the key to go by.
  EXPECT_FALSE(ScheduleFormat::canMoveUp(*day, QStringLiteral("A"), 0, false));
  EXPECT_TRUE(ScheduleFormat::canMoveDown(*day, QStringLiteral("A"), false));
  EXPECT_TRUE(ScheduleFormat::canMoveUp(*day, QStringLiteral("B"), 1, false));
  EXPECT_FALSE(ScheduleFormat::canMoveDown(*day, QStringLiteral("B"), false));
  // The row that could move up above is held in place by the last argument alone.
  EXPECT_FALSE(ScheduleFormat::canMoveUp(*day, QStringLiteral("B"), 1, true));
  ShootDay *singles = f.addDay(2);
  // C is not among this day's scene names, which are empty, yet both moves are allowed.
  EXPECT_TRUE(ScheduleFormat::canMoveUp(*singles, QStringLiteral("C"), 1, false));
  EXPECT_TRUE(ScheduleFormat::canMoveDown(*singles, QStringLiteral("C"), false));
}

TEST(AutoScroll, StepsNearTheEdges) {
  // Within 40 px of an edge the step grows evenly up to 18: at 20 px it is (1 - 20/40) × 18 = 9,
  // negative towards the top. Outside the area it is capped, so -30 gives the same as 0.
  EXPECT_DOUBLE_EQ(AutoScroller::step(0, 500), -18);
  EXPECT_DOUBLE_EQ(AutoScroller::step(20, 500), -9);
  EXPECT_DOUBLE_EQ(AutoScroller::step(-30, 500), -18);
  EXPECT_DOUBLE_EQ(AutoScroller::step(40, 500), 0);
  EXPECT_DOUBLE_EQ(AutoScroller::step(250, 500), 0);
  EXPECT_DOUBLE_EQ(AutoScroller::step(480, 500), 9);
  EXPECT_DOUBLE_EQ(AutoScroller::step(30, 60), -4.5);  // the top edge wins in a low area
}

TEST(AutoScroll, ScrollsTheAreaAndStopsAtItsEnds) {
  QScrollArea area;
  // The scroll area takes ownership in setWidget(). With 2000 px of content in a 400 px window,
  // none of the downward ticks below reaches the end.
  auto *tall = new QWidget;
  tall->setFixedSize(300, 2000);
  area.setWidget(tall);
  area.resize(320, 400);
  area.show();
  settle();
  // Declared before the scroller, so it is destroyed after it.
  ManualTimers timers;
  AutoScroller scroller;
  scroller.setScrollArea(&area);
  QPoint pointer = area.viewport()->mapToGlobal(QPoint(100, area.viewport()->height() - 5));
  // Reads pointer by reference, so assigning to it later steers the same scroller.
  scroller.pointer = [&] { return pointer; };
  EXPECT_DOUBLE_EQ(scroller.tick(), 16);  // 5 px from the bottom: (1 - 5/40) × 18, rounded to whole pixels
  QList<double> steps;
  scroller.start([&](double d) { steps.append(d); });
  EXPECT_TRUE(scroller.isRunning());
  // 120 / 16 = 7.5, so seven ticks fire and stop() comes before the eighth.
  timers.advance(120);  // a tick every 16 ms
  scroller.stop();
  EXPECT_FALSE(scroller.isRunning());
  EXPECT_EQ(steps.size(), 7);
  pointer = area.viewport()->mapToGlobal(QPoint(100, -30));
  area.verticalScrollBar()->setValue(10);
  // 30 px above the area asks for -18, but the bar stands at 10. tick() returns the distance
  // really scrolled, hence 0 on the next call.
  EXPECT_DOUBLE_EQ(scroller.tick(), -10);  // clamped at the start
  EXPECT_DOUBLE_EQ(scroller.tick(), 0);
  // 200 px down lies outside both 40 px edge zones, so nothing scrolls although there is room
  // below.
  pointer = area.viewport()->mapToGlobal(QPoint(100, 200));
  EXPECT_DOUBLE_EQ(scroller.tick(), 0);
}

// The page in its by-day form, shown offscreen.
struct DayPage {
  ManualTimers timers;
  Fixture f;
  Preferences prefs{TestEnv::tempDir() + QStringLiteral("/days.json")};
  OfflineClient offline;
  // Declared after the fixture, preferences and client that open() passes to it by pointer, so it
  // is destroyed before them.
  std::unique_ptr<ScheduleView> view;
  // Counts the onDenied calls, by which the page reports a refused action.
  int denied = 0;

  // Call it once the fixture is filled and saved. canEdit sets the status right too, so false
  // gives a page with neither.
  void open(bool canEdit) {
    // The view takes its by-day form from this preference, so it is written before the view is
    // built.
    prefs.setValue(QString::fromLatin1(ScheduleView::kByDayKey), true);
    ScheduleView::Inputs in;
    in.project = f.project;
    in.context = &f.context();
    in.canEdit = canEdit;
    in.canStatus = canEdit;
    in.demoMode = true;
    in.prefs = &prefs;
    in.client = offline.client.get();
    in.onDenied = [this] { ++denied; };
    view = std::make_unique<ScheduleView>(in);
    view->resize(1000, 1400);
    view->show();
    // The drag tests read frames right after open(), and these need a finished layout.
    settle();
  }
  DayScheduleView *days() { return view->daySchedule(); }
  // Runs the delayed save of a drop and lets the page lay itself out again.
  void dropped() {
    timers.advance(DayScheduleChanges::kSaveDelayMs);
    settle();
  }
  // Looked up afresh at each call, since a drop can move the rows.
  QPointF centre(const QString &key) { return days()->frames().value(key).center(); }
  // from is the day the row leaves, empty for the pool. start stays the press point in both calls
  // while the pointer moves 5 px first and then to the target.
  void drag(const std::optional<QUuid> &from, const QString &scene, QPointF to) {
    const QPointF start = centre(DayScheduleView::rowKey(from, scene));
    days()->dragChanged(start, start + QPointF(0, 5), from, scene);
    days()->dragChanged(start, to, from, scene);
    days()->dragEnded();
    dropped();
  }
};

TEST(DayDrag, BetweenDaysAndBackIntoThePoolAndOntoANewDay) {
  DayPage page;
  page.f.addShot("客厅", 10);
  page.f.addShot("客厅", 10);
  Shot *hall = page.f.addShot("3A", 5);
  page.f.addShot(nullptr);
  ShootDay *d1 = page.f.addDay(1, {QStringLiteral("客厅")});
  ShootDay *d2 = page.f.addDay(2, {}, {lowerID(hall)});
  page.f.context().save();
  page.open(true);
  ASSERT_TRUE(page.days());
  ASSERT_TRUE(page.days()->pool());
  // The no-scene shot is on no day and so waits in the pool; 客厅 is wholly on day 1 and has no pool
  // row.
  EXPECT_TRUE(page.days()->row(std::nullopt, QStringLiteral("__qv_no_scene__")));
  EXPECT_FALSE(page.days()->row(std::nullopt, QStringLiteral("客厅")));

  // 客厅 from day 1 onto day 2, below its single shot of 3A: appended, and 3A stays single.
  const QRectF day2 = page.days()->frames().value(DayScheduleView::dayKey(d2->id()));
  page.drag(d1->id(), QStringLiteral("客厅"), QPointF(day2.center().x(), day2.bottom() - 4));
  EXPECT_TRUE(d1->sceneNames().isEmpty());
  EXPECT_EQ(d2->sceneNames(), QStringList{QStringLiteral("客厅")});
  EXPECT_EQ(d2->shotIDs(), QStringList{lowerID(hall)});
  // A move changes two days. If one went unflagged, another machine could see the scene on both
  // days or on neither.
  EXPECT_TRUE(d1->needsSync() && d2->needsSync());

  // And back onto the empty first day: the whole card is the target.
  const QRectF day1 = page.days()->frames().value(DayScheduleView::dayKey(d1->id()));
  {
    // Written out instead of calling drag(), because target, line and dimming have to be read
    // before dragEnded().
    const QPointF start = page.centre(DayScheduleView::rowKey(d2->id(), QStringLiteral("客厅")));
    page.days()->dragChanged(start, start + QPointF(0, 5), d2->id(), QStringLiteral("客厅"));
    page.days()->dragChanged(start, day1.center(), d2->id(), QStringLiteral("客厅"));
    // An empty day has no row to insert before, so the target is the bare day id without a
    // "#index" and there is no insert line.
    EXPECT_EQ(page.days()->dropTarget(), d1->id().toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(page.days()->insertLine());
    EXPECT_TRUE(page.days()->row(d2->id(), QStringLiteral("客厅"))->isDimmed());
    page.days()->dragEnded();
    page.dropped();
  }
  EXPECT_EQ(d1->sceneNames(), QStringList{QStringLiteral("客厅")});
  EXPECT_TRUE(d2->sceneNames().isEmpty());
  EXPECT_FALSE(page.days()->dropTarget());

  // 3A (single shots on day 2) into the pool: day 2 lets go of its shot.
  const QRectF pool = page.days()->frames().value(QStringLiteral("pool"));
  // Day 2 holds 3A through a shot id, not a scene name, so it is shotIDs that must become empty.
  page.drag(d2->id(), QStringLiteral("3A"), pool.center());
  EXPECT_TRUE(d2->shotIDs().isEmpty());

  // The no-scene pool row onto the new-day button: a third day holds it.
  const QRectF newDay = page.days()->frames().value(QStringLiteral("new"));
  page.drag(std::nullopt, QStringLiteral("__qv_no_scene__"), newDay.center());
  const QList<ShootDay *> days = DayScheduleChanges::days(page.f.project);
  ASSERT_EQ(days.size(), 3);
  // The emptied day 2 still counts, so the new day is the third.
  EXPECT_EQ(days[2]->dayOrder(), 3);
  EXPECT_EQ(days[2]->sceneNames(), QStringList{QStringLiteral("__qv_no_scene__")});
  // Demo mode: saved here, never pushed.
  EXPECT_FALSE(page.offline.paths.contains(QStringLiteral("/rest/v1/rpc/upsert_shoot_day")));
}

// Motion, driven by the animation clock: a dropped row moves from where it was let go into its new
// place, eased in and out over 0.25 s, while the days hold the scene at once.
TEST(DayDrag, ADroppedRowMovesIntoItsPlace) {
  DayPage page;
  for (const char *scene : {"A", "B", "C"}) page.f.addShot(scene);
  ShootDay *d1 = page.f.addDay(1, {QStringLiteral("A"), QStringLiteral("B")});
  ShootDay *d2 = page.f.addDay(2, {QStringLiteral("C")});
  page.f.context().save();
  page.open(true);
  // Created before the drag, so the drop's motion advances through clock.advance().
  AnimationClock clock;
  const QRectF rowB = page.days()->frames().value(DayScheduleView::rowKey(d1->id(), QStringLiteral("B")));
  const QPointF start = page.centre(DayScheduleView::rowKey(d2->id(), QStringLiteral("C")));
  page.days()->dragChanged(start, start + QPointF(0, 5), d2->id(), QStringLiteral("C"));
  // 3 px inside the top of B means the gap before it, index 1 of day 1.
  page.days()->dragChanged(start, QPointF(start.x(), rowB.top() + 3), d2->id(), QStringLiteral("C"));
  page.days()->dragEnded();
  EXPECT_EQ(d1->sceneNames(), (QStringList{"A", "C", "B"}));  // at once
  MotionValue *y = nullptr;
  DaySceneRow *c = nullptr;
  // Day 1 gets its row for C, and the row its motion, while events run, so both are looked up
  // again each round. Eight rounds bound the wait.
  for (int i = 0; i < 8 && !y; ++i) {
    QCoreApplication::processEvents();
    c = page.days()->row(d1->id(), QStringLiteral("C"));
    y = c ? Motion::find(c, "motion-y") : nullptr;
  }
  ASSERT_TRUE(y && y->isRunning());
  EXPECT_EQ(y->curve(), MotionCurve::easeInOut(250));
  const qreal from = y->value();
  const qreal place = y->target();
  // Leaves room for the midway checks, which want more than 1 px from either end.
  EXPECT_GT(std::abs(place - from), 6);
  clock.advance(128);
  EXPECT_GT(std::abs(c->y() - from), 1);
  EXPECT_GT(std::abs(c->y() - place), 1);
  // 128 + 140 = 268 ms, past the end of the 250 ms curve.
  clock.advance(140);
  // Widgets sit on whole pixels, so the target is rounded before comparing.
  EXPECT_EQ(c->y(), qRound(place));
  // Lets the delayed save run while the page still exists.
  page.dropped();
}

TEST(DayDrag, InsertsBeforeTheRowUnderThePointer) {
  DayPage page;
  for (const char *scene : {"A", "B", "C"}) page.f.addShot(scene);
  ShootDay *d1 = page.f.addDay(1, {QStringLiteral("A"), QStringLiteral("B")});
  ShootDay *d2 = page.f.addDay(2, {QStringLiteral("C")});
  page.f.context().save();
  page.open(true);
  const QRectF rowB = page.days()->frames().value(DayScheduleView::rowKey(d1->id(), QStringLiteral("B")));
  const QPointF start = page.centre(DayScheduleView::rowKey(d2->id(), QStringLiteral("C")));
  page.days()->dragChanged(start, start + QPointF(0, 5), d2->id(), QStringLiteral("C"));
  page.days()->dragChanged(start, QPointF(start.x(), rowB.top() + 3), d2->id(), QStringLiteral("C"));
  // The day id plus "#1", the place between A at index 0 and B.
  EXPECT_EQ(page.days()->dropTarget(), d1->id().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("#1"));
  ASSERT_TRUE(page.days()->insertLine());
  EXPECT_DOUBLE_EQ(page.days()->insertLine()->top(), rowB.top());
  page.days()->dragEnded();
  page.dropped();
  EXPECT_EQ(d1->sceneNames(), (QStringList{"A", "C", "B"}));
  EXPECT_TRUE(d2->sceneNames().isEmpty());

  // Dropped just above itself on its own day: nothing changes, nothing is committed.
  d1->setNeedsSync(false);
  const QRectF rowC = page.days()->frames().value(DayScheduleView::rowKey(d1->id(), QStringLiteral("C")));
  // C is at index 1 and the pointer names index 1 again. The flag was cleared just before, so a
  // needless commit would show in needsSync().
  page.drag(d1->id(), QStringLiteral("C"), QPointF(rowC.center().x(), rowC.top() + 2));
  EXPECT_EQ(d1->sceneNames(), (QStringList{"A", "C", "B"}));
  EXPECT_FALSE(d1->needsSync());
}

TEST(DayDrag, WithoutTheEditRightNothingMoves) {
  DayPage page;
  page.f.addShot("A");
  ShootDay *d1 = page.f.addDay(1, {QStringLiteral("A")});
  ShootDay *d2 = page.f.addDay(2);
  page.f.context().save();
  page.open(false);
  const QPointF start = page.centre(DayScheduleView::rowKey(d1->id(), QStringLiteral("A")));
  page.days()->dragChanged(start, page.centre(DayScheduleView::dayKey(d2->id())), d1->id(), QStringLiteral("A"));
  // The refused drag is silent: denied is 1 after the button click further down, so the drag and
  // the empty menu added nothing.
  EXPECT_FALSE(page.days()->drag());
  EXPECT_TRUE(page.days()->sceneMenuEntries(QStringLiteral("A"), d1, false, false).isEmpty());
  page.days()->newDayButton()->click();
  EXPECT_EQ(page.denied, 1);
  EXPECT_EQ(page.f.project->shootDays().size(), 2);
}

TEST(SceneMenu, EntriesAndEffects) {
  DayPage page;
  page.f.addShot("A");
  page.f.addShot("B");
  ShootDay *d1 = page.f.addDay(1, {QStringLiteral("A"), QStringLiteral("B")});
  ShootDay *d2 = page.f.addDay(2);
  page.f.context().save();
  page.open(true);
  // A null day means a pool row. X has no shots, so the entries follow from the arguments and the
  // project's days.
  QList<MenuEntry> pool = page.days()->sceneMenuEntries(QStringLiteral("X"), nullptr, false, false);
  ASSERT_EQ(pool.size(), 1);
  ASSERT_EQ(pool[0].children.size(), 4);  // both days, divider, new day
  EXPECT_TRUE(pool[0].children[0].title.startsWith(QStringLiteral("第 1 天 · ")));

  // The last argument brings in the two move entries. With false, further down, there are three
  // entries and removal is at index 2.
  QList<MenuEntry> row = page.days()->sceneMenuEntries(QStringLiteral("A"), d1, false, true);
  ASSERT_EQ(row.size(), 5);  // 安排到, 上移, 下移, divider, 移出排期
  EXPECT_EQ(row[0].children.size(), 3);  // the other day, divider, new day
  EXPECT_TRUE(row[1].disabled);
  EXPECT_FALSE(row[2].disabled);
  EXPECT_TRUE(row[4].destructive);
  row[2].action();  // 下移
  EXPECT_EQ(d1->sceneNames(), (QStringList{"B", "A"}));
  // This list was built before A moved down, and its action still takes A, so it does not depend
  // on the old position.
  row[0].children[0].action();  // 安排到 → day 2
  EXPECT_EQ(d1->sceneNames(), QStringList{"B"});
  EXPECT_EQ(d2->sceneNames(), QStringList{"A"});
  page.days()->sceneMenuEntries(QStringLiteral("A"), d2, false, false)[2].action();  // 移出排期
  EXPECT_TRUE(d2->sceneNames().isEmpty());
  // The entries follow the day passed in, even when it no longer holds the scene.
  EXPECT_EQ(page.days()->sceneMenuEntries(QStringLiteral("A"), d2, false, false).size(), 3);
}

}  // namespace
