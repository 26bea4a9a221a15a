// Project card snapshots: counts, rounding, covers and scrub frames, activity; the viewfinder's
// rectangle.
#include "LibraryTestSupport.h"

#include "library/CoverImages.h"
#include "library/CoverScrub.h"
#include "library/ProjectCard.h"
#include "library/ProjectCardSnapshot.h"
#include "library/ProjectInfoCard.h"
#include "library/RatioViewfinder.h"
#include "TestEnv.h"

#include <QImage>

#include <gtest/gtest.h>
#include <limits>

using namespace LibraryTestSupport;
using S = ProjectCardSnapshot;

namespace {

TEST(Snapshot, ProgressRoundsHalvesUpAndLeavesCancelledOut) {
  const struct {
    qsizetype done, total, cancelled;
    int percent;
  } cases[] = {{1, 8, 0, 13}, {2, 4, 1, 67}, {1, 3, 0, 33}, {4, 4, 0, 100}, {1, 4, 0, 25},
               {0, 3, 3, 0},  {0, 0, 0, 0},  {199, 200, 0, 100}, {5, 3, 0, 100}};
  for (const auto &c : cases)
    EXPECT_EQ(S::progressPercentOf(c.done, c.total, c.cancelled), c.percent) << c.done << "/" << c.total;
}

TEST(Snapshot, CountsStatusesOfLiveShots) {
  Store s;
  Project *p = s.project();
  s.shot(p, 1, ShotStatus::shot);
  s.shot(p, 2, ShotStatus::pending);
  s.shot(p, 3, ShotStatus::cancelled);
  s.shot(p, 4, ShotStatus::reshoot);
  Shot *gone = s.shot(p, 5, ShotStatus::shot);
  s.context().deleteObject(gone);
  const S snap = *S::make(p);
  EXPECT_EQ(snap.shotCount, 4);
  EXPECT_EQ(snap.shotDoneCount, 1);
  EXPECT_EQ(snap.reshootCount, 1);
  EXPECT_EQ(snap.pendingCount, 1);
  EXPECT_EQ(snap.progressPercent, 33);
  EXPECT_EQ(ProjectInfoCard::progressPercent(p), 33);

  Store empty;
  Project *none = empty.project();
  const S blank = *S::make(none);
  EXPECT_EQ(blank.shotCount, 0);
  EXPECT_EQ(blank.progressPercent, 0);
  EXPECT_FALSE(blank.coverImagePath);
  EXPECT_TRUE(blank.scrubFramePaths.isEmpty());
  EXPECT_EQ(blank.lastActivity, none->updatedAt());
}

TEST(Snapshot, CoverPicturesAreAskedForWithTheShotThatHoldsThem) {
  Store s;
  Project *p = s.project();
  // A local file (an imported project's picture) is read only for its own shot.
  Shot *a = s.shot(p, 1, ShotStatus::pending, {QStringLiteral("/home/me/Documents/a.png")});
  Shot *b = s.shot(p, 2, ShotStatus::pending, {QStringLiteral(" p/b.png")});
  QList<std::pair<QUuid, QString>> asked;
  CoverImages::setProvider([&](const QUuid &shot, const QString &path, int) {
    asked.append({shot, path});
    return QImage();
  });
  const S snap = *S::make(p);
  CoverImages::image(*snap.coverImagePath, 100);
  for (const QString &frame : snap.scrubFramePaths) CoverImages::image(frame, 100);
  CoverImages::setProvider({});
  const QList<std::pair<QUuid, QString>> expected{{a->remoteID(), QStringLiteral("/home/me/Documents/a.png")},
                                                  {a->remoteID(), QStringLiteral("/home/me/Documents/a.png")},
                                                  {b->remoteID(), QStringLiteral("p/b.png")}};
  EXPECT_EQ(asked, expected);
}

TEST(Snapshot, CoversFollowShotOrderAndScrubFramesSkipGifsBlanksAndRepeats) {
  Store s;
  Project *p = s.project();
  // Relationship order differs from shot order; equal orders keep relationship order.
  s.shot(p, 3, ShotStatus::pending, {QStringLiteral(" x.jpg")});
  s.shot(p, 1, ShotStatus::pending, {QStringLiteral("a.gif")});
  s.shot(p, 2, ShotStatus::pending, {QStringLiteral(" B.GIF ")});
  s.shot(p, 2, ShotStatus::pending, {QStringLiteral("c.Gif\n")});
  s.shot(p, 4, ShotStatus::pending, {QStringLiteral("x.jpg")});
  s.shot(p, 5, ShotStatus::pending, {QStringLiteral("X.jpg")});
  s.shot(p, 6, ShotStatus::pending, {QStringLiteral("   ")});
  s.shot(p, 7, ShotStatus::pending, {});
  for (int i = 8; i < 14; ++i) s.shot(p, i, ShotStatus::pending, {QStringLiteral("f%1.png").arg(i)});
  const S snap = *S::make(p);
  EXPECT_EQ(snap.coverImagePath, QStringLiteral("a.gif"));
  EXPECT_EQ(snap.scrubFramePaths, (QStringList{QStringLiteral("x.jpg"), QStringLiteral("X.jpg"),
                                               QStringLiteral("f8.png"), QStringLiteral("f9.png"),
                                               QStringLiteral("f10.png")}));
  EXPECT_TRUE(S::scrubFramePathsOf({QStringLiteral("a.png")}, 0).isEmpty());
  // A blank first cover is still the cover.
  EXPECT_EQ(S::build({}, {}, ProjectType::ad, ProjectOrientation::landscape, at(0),
                     {{1, ShotStatus::pending, QStringLiteral("  "), at(0)}, {2, ShotStatus::pending, QStringLiteral("b.png"), at(0)}})
                .coverImagePath,
            QStringLiteral("  "));
}

TEST(Snapshot, StoredShotsDrawTheSameCardAndChangesFollow) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/cards/store.sqlite");
  QList<QUuid> coverShots;
  QList<std::pair<QUuid, QString>> asked;
  CoverImages::setProvider([&](const QUuid &shot, const QString &file, int) {
    asked.append({shot, file});
    return QImage();
  });
  S unsaved;
  {
    auto store = ModelStore::open(path);
    ModelContext &context = store->mainContext();
    Project *p = context.insert(std::make_unique<Project>(QStringLiteral("片"), ProjectType::ad,
                                                          ProjectOrientation::portrait, QString(), std::nullopt, at(0)));
    const ShotStatus statuses[] = {ShotStatus::shot, ShotStatus::pending, ShotStatus::cancelled, ShotStatus::reshoot};
    for (int i = 0; i < 12; ++i) {
      auto shot = std::make_unique<Shot>(12 - i, QString::number(i), QString(), QString(), std::nullopt, std::nullopt,
                                         std::nullopt, QString(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         QStringList(), statuses[i % 4], std::nullopt, at(i * 10), false);
      Shot *raw = context.insert(std::move(shot));
      raw->setProject(p);
      if (i % 3 != 1) raw->setAllRefImagePaths({i % 5 ? QStringLiteral("p/%1.jpg").arg(i) : QStringLiteral("p/%1.gif").arg(i)});
    }
    unsaved = *S::make(p);
    context.save();
    EXPECT_EQ(*S::make(p), unsaved);
  }
  EXPECT_EQ(unsaved.shotCount, 12);
  EXPECT_EQ(unsaved.coverImagePath, QStringLiteral("p/11.jpg"));
  EXPECT_EQ(unsaved.scrubFramePaths.size(), 5);
  EXPECT_EQ(unsaved.lastActivity, at(110));

  // Another run: the card reads the store's rows, and asks for its pictures with their shots.
  auto store = ModelStore::open(path);
  ModelContext &context = store->mainContext();
  Project *p = context.fetch<Project>().value(0);
  ASSERT_TRUE(p);
  const S reopened = *S::make(p);
  EXPECT_EQ(reopened, unsaved);
  asked.clear();
  CoverImages::image(*reopened.coverImagePath, 100);
  ASSERT_EQ(asked.size(), 1);
  const QUuid coverShot = asked.first().first;
  EXPECT_FALSE(coverShot.isNull());

  // A changed shot changes the card, unsaved and saved alike.
  ProjectCard card(p, {}, {});
  EXPECT_EQ(card.snapshot(), reopened);
  Shot *cover = context.fetchFirst<Shot>([&](const Shot *s) { return s->remoteID() == coverShot; });
  ASSERT_TRUE(cover);
  cover->setStatus(ShotStatus::shot);
  cover->setAllRefImagePaths({QStringLiteral("p/new.png")});
  cover->setUpdatedAt(at(900));
  const S changed = *S::make(p);
  EXPECT_EQ(changed.coverImagePath, QStringLiteral("p/new.png"));
  EXPECT_EQ(changed.shotDoneCount, unsaved.shotDoneCount + 1);
  EXPECT_EQ(changed.lastActivity, at(900));
  EXPECT_EQ(card.snapshot(), changed);
  context.save();
  EXPECT_EQ(*S::make(p), changed);
  EXPECT_EQ(card.snapshot(), changed);
  context.deleteObject(cover);
  EXPECT_EQ(card.snapshot()->shotCount, 11);
  context.save();
  EXPECT_EQ(S::make(p)->shotCount, 11);
  EXPECT_EQ(card.snapshot()->shotCount, 11);
  context.deleteObject(p);
  EXPECT_FALSE(card.snapshot());
  CoverImages::setProvider({});
}

TEST(Snapshot, ActivityIdentityAndVanishedProjects) {
  Store s;
  Project *p = s.project();
  p->setOrientationRawValue(QStringLiteral("ultraWide"));
  Shot *shot = s.shot(p, 1, ShotStatus::pending, {}, -50);
  const S first = *S::make(p);
  EXPECT_EQ(first.orientation, ProjectOrientation::landscape);
  EXPECT_EQ(first.lastActivity, at(0));
  EXPECT_EQ(*S::make(p), first);
  shot->setUpdatedAt(at(500));
  S second = *S::make(p);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.lastActivity, at(500));
  second.lastActivity = first.lastActivity;
  EXPECT_EQ(second, first);

  s.context().deleteObject(p);
  EXPECT_FALSE(S::make(p));
  EXPECT_FALSE(S::make(nullptr));
}

TEST(Snapshot, ViewfinderFitsEachRatioIntoItsFrame) {
  const QSizeF frame(132, 84);
  const struct {
    ProjectOrientation o;
    QSize size;
  } cases[] = {{ProjectOrientation::landscape, {132, 74}},         {ProjectOrientation::portrait, {47, 84}},
               {ProjectOrientation::square, {84, 84}},             {ProjectOrientation::portraitFourFive, {67, 84}},
               {ProjectOrientation::portraitThreeFour, {63, 84}},  {ProjectOrientation::landscapeFourThree, {112, 84}},
               {ProjectOrientation::academy, {132, 71}},           {ProjectOrientation::cinema, {132, 55}}};
  for (const auto &c : cases) EXPECT_EQ(RatioViewfinder::viewfinderSize(c.o, frame), c.size) << ratioLabel(c.o).toStdString();
  EXPECT_EQ(RatioViewfinder::viewfinderSize(ProjectOrientation::landscape, QSizeF(0, 0)), QSize(0, 0));
  EXPECT_EQ(RatioViewfinder::thirdsGrid(QRectF(0, 0, 90, 60)).elementCount(), 8);
}

TEST(Snapshot, InfoCardTexts) {
  EXPECT_EQ(ProjectInfoCard::clientText(QString()), QStringLiteral("\u2014"));
  EXPECT_EQ(ProjectInfoCard::clientText(QStringLiteral("  ")), QStringLiteral("  "));
  EXPECT_EQ(ProjectInfoCard::shootingDateText(std::nullopt), QStringLiteral("未设置"));
  EXPECT_EQ(ProjectInfoCard::shootingDateText(QDateTime(QDate(2025, 3, 7), QTime(12, 0))),
            QStringLiteral("2025 年 3 月 7 日"));
}

}  // namespace

namespace {

TEST(CoverScrub, FrameIndexSlicesTheWidth) {
  const struct {
    int count;
    double x, width;
    int index;
  } cases[] = {{2, -5, 200, 0}, {2, 0, 200, 0}, {2, 99.9, 200, 0}, {2, 100, 200, 1}, {2, 250, 200, 1},
               {10, 33, 320, 1}, {10, 319.99, 320, 9}, {10, 320, 320, 9}, {3, 10, 0, 0},
               {3, std::numeric_limits<double>::infinity(), 100, 0}};
  for (const auto &c : cases) EXPECT_EQ(CoverScrub::frameIndex(c.count, c.x, c.width), c.index) << c.x << "/" << c.width;
}

TEST(CoverScrub, AHoverStartsAndEndsOneScrub) {
  CoverScrub scrub;
  const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  EXPECT_TRUE(scrub.moved(0, 300, three));  // the first move already selects a frame
  EXPECT_EQ(scrub.index(), 0);
  EXPECT_FALSE(scrub.moved(150, 300, three));
  EXPECT_FALSE(scrub.moved(299, 300, {QStringLiteral("new")}));  // frames copied once per hover
  EXPECT_EQ(scrub.framePath(), QStringLiteral("c"));
  EXPECT_TRUE(scrub.ended());
  EXPECT_FALSE(scrub.index());
  EXPECT_FALSE(scrub.moved(10, 300, {QStringLiteral("only")}));  // one frame: no scrub
  EXPECT_FALSE(scrub.index());
  EXPECT_FALSE(scrub.ended());
}

}  // namespace
