// The project card's motion, driven by the animation clock: the hover lift's spring, the progress
// bar and rolling percent after a status change, the done badge, and clicks while it moves.
#include "AnimationClock.h"
#include "LibraryTestSupport.h"
#include "MotionStage.h"
#include "SyncTestSupport.h"
#include "Pictures.h"

#include "library/ProjectCard.h"
#include "library/ProjectLibrary.h"
#include "library/RatioViewfinder.h"
#include "library/TeamTransferSheet.h"
#include "model/Team.h"
#include "library/WorkspaceMenu.h"
#include "ui/Fonts.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CardFixture {
  LibraryTestSupport::Store s;
  Project *project = s.project(QStringLiteral("夏日广告片"));
  QList<Shot *> shots;
  int opened = 0;
  MotionStage window{{320, 300}};
  ProjectCard *card = nullptr;

  CardFixture() {
    for (int i = 1; i <= 4; ++i) shots << s.shot(project, i, i == 1 ? ShotStatus::shot : ShotStatus::pending);
    s.context().save();
    card = new ProjectCard(project, [this](Project *) { ++opened; }, {}, &window);
    card->setGeometry(20, 20, 260, ProjectCard::heightForCardWidth(260));
    EXPECT_TRUE(window.showExposed());
    card->repaint();
  }
  MotionValue *motion(const char *name) const { return Motion::find(card, name); }
  // Saves what the test changed in the store and lets the card take it in.
  void commit() {
    s.context().save();
    s.context().processPendingChanges();
    card->repaint();
  }
  // Every shot with a reference image, and the pointer over the card's cover, across to its right.
  void scrubCover() {
    for (int i = 0; i < shots.size(); ++i) shots[i]->setRefImagePaths({QStringLiteral("p/%1.jpg").arg(i)});
    commit();
    QTest::mouseMove(card, QPoint(30, 40));
    QTest::mouseMove(card, QPoint(200, 40));
  }
};

TEST(ProjectCardMotion, HoverLiftsOnASpringAndAClickOpensAtOnce) {
  AnimationClock clock;
  CardFixture f;
  MotionValue *lift = f.motion("lift");
  ASSERT_TRUE(lift);
  EXPECT_EQ(lift->value(), 0);
  QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), QPointF(50, 50));
  QApplication::sendEvent(f.card, &enter);
  EXPECT_EQ(lift->curve(), MotionCurve::spring(0.28, 0.82));
  const QImage rest = f.card->grab().toImage();
  clock.advance(64);
  EXPECT_GT(lift->value(), 0.3);
  EXPECT_LT(lift->value(), 1);
  const QImage mid = f.card->grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-project-card-lift-mid")).saved);
  EXPECT_NE(mid, rest);
  QTest::mouseClick(f.card, Qt::LeftButton, {}, QPoint(100, 200));
  EXPECT_EQ(f.opened, 1);
  clock.advance(lift->durationMs());
  EXPECT_EQ(lift->value(), 1);
  // The card sits 3 px higher: its top edge now draws in the first rows.
  const QImage up = f.card->grab().toImage();
  EXPECT_NE(up.pixelColor(130, 1), rest.pixelColor(130, 1));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.card, &leave);
  clock.advance(lift->durationMs() + 16);
  EXPECT_EQ(lift->value(), 0);
  EXPECT_EQ(f.card->grab().toImage(), rest);
  // Only the rounded card takes the click: not its cut-off corner, nor the strip left for the lift.
  QTest::mouseClick(f.card, Qt::LeftButton, {}, QPoint(1, 4));
  QTest::mouseClick(f.card, Qt::LeftButton, {}, QPoint(130, 1));
  EXPECT_EQ(f.opened, 1);
}

TEST(ProjectCardMotion, ANewPercentMovesTheBarAndRollsTheLabel) {
  AnimationClock clock;
  CardFixture f;
  MotionValue *progress = f.motion("progress");
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->value(), 25);
  for (Shot *shot : f.shots) shot->setStatus(ShotStatus::shot);
  f.commit();
  EXPECT_EQ(progress->curve(), MotionCurve::easeInOut(800));
  EXPECT_EQ(progress->target(), 100);
  auto *percent = f.card->findChild<RollingNumber *>();
  ASSERT_TRUE(percent);
  EXPECT_EQ(percent->previousText(), QStringLiteral("25%"));
  EXPECT_EQ(percent->text(), QStringLiteral("100%"));
  MotionValue *done = f.motion("done");
  EXPECT_EQ(done->curve(), MotionCurve::spring(0.45, 0.6));
  clock.advance(400);
  EXPECT_NEAR(progress->value(), 62.5, 1.5);  // half way at half time
  clock.advance(420);
  EXPECT_EQ(progress->value(), 100);
  clock.advance(2000);
  EXPECT_EQ(done->value(), 1);
}

// "已完成" grows in from half its size about its top-leading corner as it fades in, on a spring
// after a pause, on the library's card and the home page's alike; it leaves with a plain fade.
TEST(ProjectCardMotion, DoneBadgeGrowsFromItsCornerAfterAPauseAndFadesOut) {
  for (const ProjectCard::Look look : {ProjectCard::Look::library, ProjectCard::Look::home}) {
    SCOPED_TRACE(look == ProjectCard::Look::home ? "home" : "library");
    AnimationClock clock(4);
    CardFixture f;
    f.card->setLook(look);
    // The badge's far end, where only a badge at full size reaches.
    const QRectF text = QFontMetricsF(qvFont(11, QFont::Medium)).boundingRect(QStringLiteral("已完成")).adjusted(-9, -3, 9, 3);
    const QPoint farEnd(qRound(9 + text.width() - 4), qRound(3 + 9 + text.height() / 2));
    const QColor without = f.card->grab().toImage().pixelColor(farEnd);
    for (Shot *shot : f.shots) shot->setStatus(ShotStatus::shot);
    f.commit();
    MotionValue *done = f.motion("done");
    EXPECT_EQ(done->curve(), MotionCurve::spring(0.45, 0.6));
    clock.advance(544);
    EXPECT_EQ(done->value(), 0);  // still waiting
    while (done->value() < 0.3) clock.advance(4);
    EXPECT_LT(done->value(), 0.6);
    EXPECT_EQ(f.card->grab().toImage().pixelColor(farEnd), without);  // short of its far end
    clock.advance(2000);
    EXPECT_EQ(done->value(), 1);
    EXPECT_NE(f.card->grab().toImage().pixelColor(farEnd), without);
    // Back under 100 %: a plain fade over 0.25 s.
    f.shots[0]->setStatus(ShotStatus::pending);
    f.commit();
    EXPECT_EQ(done->curve(), MotionCurve::easeInOut(250));
    clock.advance(125);
    EXPECT_NEAR(done->value(), 0.5, 0.05);
    EXPECT_NE(f.card->grab().toImage().pixelColor(farEnd), without);  // fading, at full size
    clock.advance(140);
    EXPECT_EQ(done->value(), 0);
  }
}

TEST(ProjectCardMotion, RatioLabelFadesWhileTheCoverIsScrubbed) {
  AnimationClock clock;
  CardFixture f;
  f.scrubCover();
  ASSERT_TRUE(f.card->scrub().index().has_value());
  MotionValue *ratio = f.motion("ratio");
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->curve(), MotionCurve::easeOut(150));
  EXPECT_EQ(ratio->target(), 0);
  clock.advance(160);
  EXPECT_EQ(ratio->value(), 0);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.card, &leave);
  EXPECT_EQ(ratio->target(), 1);
  clock.advance(160);
  EXPECT_EQ(ratio->value(), 1);
}

// The cover's frame indicator fades in over 0.15 s ease-out when a scrub starts and out when the
// pointer leaves, keeping the scrub's segments while it fades.
TEST(ProjectCardMotion, FrameIndicatorFadesWithTheScrub) {
  AnimationClock clock;
  CardFixture f;
  f.scrubCover();
  ASSERT_TRUE(f.card->scrub().index().has_value());
  MotionValue *indicator = f.motion("indicator");
  ASSERT_TRUE(indicator && indicator->isRunning());
  EXPECT_EQ(indicator->curve(), MotionCurve::easeOut(150));
  clock.advance(64);
  EXPECT_GT(indicator->value(), 0.5);  // ease-out: past half way before half time
  EXPECT_LT(indicator->value(), 1);
  clock.advance(96);
  EXPECT_EQ(indicator->value(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.card, &leave);
  EXPECT_EQ(indicator->target(), 0);
  EXPECT_GE(f.card->scrub().frames().size(), 2);
  clock.advance(160);
  EXPECT_EQ(indicator->value(), 0);
}

// The pictures the motion kit draws over a growing or shrinking widget of `stage`.
QList<QWidget *> scaledPictures(const QWidget *stage) {
  return stage->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
}

// The menu grows from 98.5 % about its top-leading corner as it fades in and shrinks away as it
// fades out, 0.14 s ease-out each way; a row chosen mid-way acts at once.
TEST(LibraryMotion, WorkspaceMenuGrowsFromItsCornerAndItsRowsActAtOnce) {
  AnimationClock clock;
  QList<QString> switched;
  ProjectLibrary::Inputs in;
  in.onSwitchWorkspace = [&](const QString &key) { switched << key; };
  in.projectCount = [](const QString &) { return 0; };
  ProjectLibrary page(in);
  page.resize(1000, 700);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.switcherButton()->click();
  ASSERT_TRUE(page.isWorkspaceMenuOpen());
  // The switcher's chevron turns over, easing in and out over 0.18 s.
  MotionValue *chevron = Motion::find(page.switcherButton(), "chevron");
  ASSERT_TRUE(chevron);
  EXPECT_EQ(chevron->curve(), MotionCurve::easeInOut(180));
  EXPECT_EQ(chevron->target(), 1);
  EXPECT_LT(chevron->value(), 1);
  QWidget *panel = page.workspaceMenu()->panel();
  MotionValue *grow = Motion::find(panel, "motion-grow");
  ASSERT_TRUE(grow);
  EXPECT_EQ(grow->curve(), MotionCurve::easeOut(140));
  clock.advance(64);
  EXPECT_GT(grow->value(), 0.5);
  EXPECT_LT(grow->value(), 1);
  const QRect at(panel->mapTo(&page, QPoint(0, 0)), panel->size());
  const QImage mid = page.grab(at).toImage();
  ASSERT_TRUE(Pictures::save(page.grab().toImage(), QStringLiteral("motion-workspace-menu-mid")).saved);
  const QList<QWidget *> pictures = scaledPictures(page.workspaceMenu());
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0]->geometry(), panel->geometry());
  EXPECT_EQ(pictures[0]->property("motionScale").toReal(), 0.985);
  EXPECT_EQ(pictures[0]->property("motionAnchor").toPointF(), QPointF(0, 0));
  clock.advance(100);
  EXPECT_FALSE(panel->graphicsEffect());
  EXPECT_TRUE(scaledPictures(page.workspaceMenu()).isEmpty());
  const QImage settled = page.grab(at).toImage();
  EXPECT_NE(mid, settled);
  EXPECT_GT(chevron->value(), 0.9);
  page.switcherButton()->click();
  EXPECT_FALSE(page.isWorkspaceMenuOpen());  // at once
  EXPECT_EQ(chevron->target(), 0);
  ASSERT_EQ(scaledPictures(&page).size(), 1);
  clock.advance(200);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(scaledPictures(&page).isEmpty());
  page.switcherButton()->click();
  clock.advance(48);
  static_cast<QAbstractButton *>(page.workspaceMenu()->rowButtons().at(0))->click();
  EXPECT_EQ(switched.size(), 1);
  EXPECT_FALSE(page.isWorkspaceMenuOpen());
  // Reduced motion: there and gone at once.
  clock.advance(200);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Motion::setReduced(true);
  page.switcherButton()->click();
  EXPECT_FALSE(page.workspaceMenu()->panel()->graphicsEffect());
  EXPECT_TRUE(scaledPictures(page.workspaceMenu()).isEmpty());
  page.switcherButton()->click();
  EXPECT_TRUE(scaledPictures(&page).isEmpty());
  Motion::setReduced(std::nullopt);
  // The new-project card's hover eases out over 0.15 s.
  QWidget *newCard = page.newProjectCard();
  ASSERT_TRUE(newCard);
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(newCard, &enter);
  MotionValue *hover = Motion::find(newCard, "hover");
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(150));
  clock.advance(160);
  EXPECT_EQ(hover->value(), 1);
}

TEST(LibraryMotion, TeamCheckMarkSpringsInAndTheChoiceIsAtOnce) {
  AnimationClock clock;
  auto m = SyncTestSupport::signedOutMachine();
  Project *project = SyncTestSupport::addProject(m->context(), QStringLiteral("转入"));
  QList<Team *> teams;
  for (const char *name : {"剧组", "工作室"})
    teams << m->context().insert(std::make_unique<Team>(QUuid::createUuid(), QString::fromUtf8(name), std::nullopt,
                                                        PermissionLevel::canEdit, QStringLiteral("owner"),
                                                        QDateTime::currentDateTimeUtc(), std::nullopt));
  m->context().save();
  TeamTransferSheet sheet(m->context(), *m->client, project, teams, {[] {}, [](Team *) {}, [] {}});
  sheet.show();
  sheet.rows().at(0)->click();
  MotionValue *first = Motion::find(sheet.rows().at(0), "check");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->curve(), MotionCurve::spring(0.18, 0.85));
  clock.advance(32);
  EXPECT_GT(first->value(), 0);
  EXPECT_LT(first->value(), 1);
  sheet.rows().at(1)->click();
  EXPECT_EQ(sheet.selectedTeam(), teams[1]);  // at once
  EXPECT_EQ(first->target(), 0);
  clock.advance(1000);
  EXPECT_EQ(first->value(), 0);
  EXPECT_EQ(Motion::find(sheet.rows().at(1), "check")->value(), 1);
}

}  // namespace

// A new ratio reshapes the viewfinder on a spring, from wherever the shape stands.
TEST(LibraryMotion, ViewfinderReshapesOnASpring) {
  AnimationClock clock;
  RatioViewfinder finder(ProjectOrientation::landscape, QSizeF(152, 100), QSizeF(132, 84));
  EXPECT_EQ(finder.shownSize(), QSizeF(132, 74));
  finder.setOrientation(ProjectOrientation::portraitFourFive);
  MotionValue *shape = Motion::find(&finder, "shape");
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->curve(), MotionCurve::spring(0.32, 0.86));
  EXPECT_EQ(finder.shownSize(), QSizeF(132, 74));
  clock.advance(80);
  const QSizeF mid = finder.shownSize();
  EXPECT_LT(mid.width(), 132);
  EXPECT_GT(mid.width(), 67);
  finder.setOrientation(ProjectOrientation::square);  // turns from where it stands
  EXPECT_EQ(finder.shownSize(), mid);
  clock.advance(shape->durationMs() + 16);
  EXPECT_EQ(finder.shownSize(), QSizeF(84, 84));
}
