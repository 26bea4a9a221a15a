// Where thumbnails come from: object keys stay inside the cache root (links included), local
// paths only when recorded for the shot; animated GIF frames, delays and subsampling; how pictures
// reach the rows (boxed off the GUI thread, drawn over the row, loaded ahead of a scroll).
#include "TableTestSupport.h"
#include "TestEnv.h"

#include "images/ReferenceImageCache.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "sync/ReferenceImageFiles.h"
#include "table/GifFrames.h"
#include "table/ThumbnailProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

QString writeCache(const QString &key, const QImage &image) {
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  image.save(file, "PNG");
  return file;
}

TEST(Thumbnails, ObjectKeysResolveOnlyInsideTheCacheRoot) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  const QUuid shot = QUuid::createUuid();
  const QString inside = writeCache(QStringLiteral("p/proj/inside.png"), image);
  EXPECT_EQ(LocalThumbnailProvider::resolve(shot, QStringLiteral("p/proj/inside.png")), QFileInfo(inside).canonicalFilePath());
  const QString outside = TestEnv::tempDir() + QStringLiteral("/outside.png");
  image.save(outside);
  for (const char *key : {"p/../../outside.png", "p/proj/../../../outside.png", "p//x.png", "p/./x.png", "p\\x.png"})
    EXPECT_FALSE(LocalThumbnailProvider::resolve(shot, QString::fromLatin1(key))) << key;
  // A link planted in the cache must not lead the read elsewhere.
  const QString link = ReferenceImageFiles::cacheRoot() + QStringLiteral("/p/proj/link.png");
  ASSERT_TRUE(QFile::link(outside, link));
  EXPECT_FALSE(LocalThumbnailProvider::resolve(shot, QStringLiteral("p/proj/link.png")));
  // A local path is read only when this device recorded it for the shot.
  EXPECT_FALSE(LocalThumbnailProvider::resolve(shot, outside));
  ReferenceImageFiles::trustLocalPath(shot, outside);
  EXPECT_TRUE(LocalThumbnailProvider::resolve(shot, outside));
  EXPECT_FALSE(LocalThumbnailProvider::resolve(QUuid::createUuid(), outside));
}

TEST(Thumbnails, SynchronousProviderCachesTheThumbnail) {
  QImage image(2000, 1000, QImage::Format_RGB32);
  image.fill(Qt::blue);
  writeCache(QStringLiteral("p/proj/large.png"), image);
  LocalThumbnailProvider provider;
  provider.setSynchronous(true);
  EXPECT_FALSE(provider.hasThumbnail(QStringLiteral("p/proj/large.png")));
  const QImage thumb = provider.thumbnail(QUuid::createUuid(), QStringLiteral("p/proj/large.png"));
  EXPECT_EQ(thumb.size(), QSize(ReferenceImageCache::thumbnailPixels(), ReferenceImageCache::thumbnailPixels() / 2));
  EXPECT_TRUE(provider.hasThumbnail(QStringLiteral("p/proj/large.png")));
  EXPECT_TRUE(provider.thumbnail(QUuid::createUuid(), QStringLiteral("p/../x.png")).isNull());
}

void writeBytes(const QString &key, const QByteArray &bytes) {
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
}

// A load that gives no picture leaves nothing behind: a request after a short pause loads again.
TEST(Thumbnails, AFailedLoadIsTriedAgainByTheNextRequest) {
  const QString key = QStringLiteral("p/retry/%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
  writeBytes(key, "not a picture");
  LocalThumbnailProvider provider;
  ManualClock clock;
  provider.setClock(&clock);
  QSignalSpy ready(&provider, &ThumbnailProvider::ready);
  const QUuid shot = QUuid::createUuid();
  EXPECT_TRUE(provider.thumbnail(shot, key).isNull());
  ReferenceImageCache::loaderPool().waitForDone();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(ready.count(), 0);
  QImage image(16, 9, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  writeCache(key, image);
  // Within the pause after the failure, drawings do not ask again.
  clock.advance(LocalThumbnailProvider::kRetryPauseMs - 1);
  EXPECT_TRUE(provider.thumbnail(shot, key).isNull());
  ReferenceImageCache::loaderPool().waitForDone();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(ready.count(), 0);
  clock.advance(1);
  EXPECT_TRUE(provider.thumbnail(shot, key).isNull());
  ASSERT_TRUE(ready.wait());
  EXPECT_EQ(ready.first().first().toString(), key);
  EXPECT_TRUE(provider.hasThumbnail(key));
}

// The table's next drawing of a row whose thumbnail failed asks for it again.
TEST(Thumbnails, TheNextDrawingOfARowRetriesItsThumbnail) {
  tabletest::TableFixture f(2);
  const QString key = f.cacheBytes(QStringLiteral("late.png"), "not yet a picture");
  f.shots[0]->setAllRefImagePaths({key});
  f.apply();
  f.view->viewport()->grab();
  EXPECT_FALSE(f.thumbnails->hasThumbnail(key));
  QImage image(16, 9, QImage::Format_RGB32);
  image.fill(Qt::darkMagenta);
  f.cacheImage(QStringLiteral("late.png"), image);
  f.view->viewport()->grab();
  EXPECT_TRUE(f.thumbnails->hasThumbnail(key));
}

// A decoded thumbnail is boxed to its cell off the GUI thread: the row shows the empty box first,
// then the picture once the worker is done.
TEST(Thumbnails, RowsShowTheEmptyBoxUntilTheThumbnailIsBoxed) {
  tabletest::TableFixture f(2);
  static_cast<LocalThumbnailProvider *>(f.thumbnails)->setSynchronous(false);
  QImage image(64, 36, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString key = f.cacheImage(QStringLiteral("boxed.png"), image);
  ReferenceImageCache::insert(ReferenceImageCache::key(f.shots[0]->remoteID(), key, ReferenceImageCache::thumbnailPixels()), image);
  f.shots[0]->setAllRefImagePaths({key});
  f.apply();
  const QPoint centre = f.view->cellRect(0, QStringLiteral("thumb")).center();
  auto centreColour = [&] {
    const QImage shot = f.view->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    return QColor(shot.pixel(QPoint(centre.x() * dpr, centre.y() * dpr)));
  };
  const QColor first = centreColour();
  EXPECT_FALSE(first.red() > 200 && first.green() < 60) << first.name().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    const QColor now = centreColour();
    return now.red() > 200 && now.green() < 60;
  }));
}

TEST(GifFrames, DecodedFramesKeepTheirTimes) {
  const QString file = TestEnv::tempDir() + QStringLiteral("/two.gif");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(tabletest::twoFrameGif());
  out.close();
  const auto frames = GifFrames::load(file, 440);
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->images.size(), 2);
  // A delay below 0.02 s plays at 0.1 s.
  EXPECT_NEAR(frames->duration, 0.4, 1e-9);
  EXPECT_NEAR(frames->keyTimes[1], 0.25, 1e-9);
  EXPECT_EQ(frames->frameAt(0.05), 0);
  EXPECT_EQ(frames->frameAt(0.2), 1);
  EXPECT_EQ(frames->frameAt(0.45), 0);  // loops
  EXPECT_FALSE(GifFrames::load(TestEnv::tempDir() + QStringLiteral("/missing.gif"), 440));
}

// Decoded GIF frames belong to the process: a table opened later (a new provider) finds them
// without decoding the file again, and a GIF that failed is not tried again.
TEST(GifFrames, ATableOpenedAgainFindsTheFramesOfThisProcess) {
  const QUuid shot = QUuid::createUuid();
  const QString file = TestEnv::tempDir() + QStringLiteral("/again-%1.gif").arg(shot.toString(QUuid::Id128));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(tabletest::twoFrameGif());
  out.close();
  ReferenceImageFiles::trustLocalPath(shot, file);
  std::shared_ptr<const GifFrames> first;
  {
    LocalThumbnailProvider provider;
    provider.setSynchronous(true);
    first = provider.gifFrames(shot, file);
    ASSERT_TRUE(first);
  }
  ASSERT_TRUE(QFile::remove(file));  // a second decode would find nothing
  LocalThumbnailProvider again;
  again.setSynchronous(true);
  EXPECT_EQ(again.gifFrames(shot, file), first);
}

// The files of GIFs are looked for off the GUI thread. A GIF object not in the cache yet gives no
// frames; once its file is there and its picture has arrived, the next drawing gets the frames
// (no pause after the miss); otherwise a GIF found missing is not looked for again on every drawing.
TEST(GifFrames, AGifWhoseFileArrivesLaterPlaysOnceItsPictureIsIn) {
  const QUuid shot = QUuid::createUuid();
  const QString key = QStringLiteral("p/late/%1.gif").arg(shot.toString(QUuid::WithoutBraces));
  const QString missing = QStringLiteral("p/late/later-%1.gif").arg(shot.toString(QUuid::WithoutBraces));
  LocalThumbnailProvider provider;
  ManualClock clock;
  provider.setClock(&clock);
  auto settle = [] {
    QThreadPool::globalInstance()->waitForDone();
    ReferenceImageCache::loaderPool().waitForDone();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  EXPECT_FALSE(provider.gifFrames(shot, key));
  EXPECT_FALSE(provider.gifFrames(shot, missing));
  settle();
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(tabletest::twoFrameGif());
  out.close();
  QSignalSpy ready(&provider, &ThumbnailProvider::ready);
  EXPECT_TRUE(provider.thumbnail(shot, key).isNull());  // the row asks for its still picture
  ASSERT_TRUE(ready.wait());
  EXPECT_FALSE(provider.gifFrames(shot, key));  // read now, off the GUI thread
  ASSERT_TRUE(ready.wait());
  const auto frames = provider.gifFrames(shot, key);
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->images.size(), 2);
  // A GIF found missing is looked for again only after the pause, not on every drawing.
  const QString late = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + missing;
  QFile lateOut(late);
  ASSERT_TRUE(lateOut.open(QIODevice::WriteOnly));
  lateOut.write(tabletest::twoFrameGif());
  lateOut.close();
  const int before = int(ready.count());
  EXPECT_FALSE(provider.gifFrames(shot, missing));
  settle();
  EXPECT_EQ(ready.count(), before);
  clock.advance(LocalThumbnailProvider::kRetryPauseMs);
  EXPECT_FALSE(provider.gifFrames(shot, missing));
  ASSERT_TRUE(ready.wait());
  EXPECT_TRUE(provider.gifFrames(shot, missing));
}

TEST(GifFrames, SubsamplingAndDurationRules) {
  // 200 frames of 440 × 440 at 1,760 bytes a row keep every 13th frame.
  EXPECT_EQ(GifFrames::frameStep(1760LL * 440, 200), 13);
  EXPECT_EQ(GifFrames::frameStep(100, 10), 1);
  const GifFrames short_ = GifFrames::make({QImage(1, 1, QImage::Format_ARGB32)}, {0.02});
  EXPECT_DOUBLE_EQ(short_.duration, 0.05);
  const GifFrames three = GifFrames::make({QImage(4, 4, QImage::Format_ARGB32), QImage(4, 4, QImage::Format_ARGB32),
                                           QImage(4, 4, QImage::Format_ARGB32)},
                                          {0.1, 0.1, 0.2});
  EXPECT_EQ(three.keyTimes, (QList<double>{0, 0.25, 0.5}));
  EXPECT_EQ(three.cost, 3 * 16 * 4);
}

}  // namespace

namespace {

// Lets the loaders and the boxing workers finish, with their results handed to the GUI thread.
void settleLoads() {
  for (int i = 0; i < 20; ++i) {
    ReferenceImageCache::loaderPool().waitForDone();
    ShotTableView::thumbnailScalePool().waitForDone();
    QCoreApplication::processEvents();
  }
}

QColor colourAt(ShotTableView &view, QPoint point) {
  const QImage shot = view.viewport()->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  return QColor(shot.pixel(QPoint(point.x() * dpr, point.y() * dpr)));
}

}  // namespace

// A picture that arrives for a row on screen redraws its thumbnail box and nothing else of the row.
TEST(Thumbnails, AnArrivingPictureRedrawsOnlyItsBox) {
  tabletest::TableFixture f(3);
  static_cast<LocalThumbnailProvider *>(f.thumbnails)->setSynchronous(false);
  QImage image(64, 36, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString key = f.cacheImage(QStringLiteral("arriving-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)), image);
  f.shots[1]->setAllRefImagePaths({key});
  f.apply();
  f.view->viewport()->grab();  // asks for the picture
  settleLoads();
  const QRect box = f.view->cellRect(1, QStringLiteral("thumb"));
  const QColor shown = colourAt(*f.view, box.center());
  EXPECT_TRUE(shown.red() > 200 && shown.green() < 60) << shown.name().toStdString();
  tabletest::PaintRecorder recorder(f.view->viewport());
  emit f.thumbnails->ready(key);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
  EXPECT_TRUE(box.contains(recorder.painted.boundingRect())) << "painted beyond the box";
  EXPECT_TRUE(tabletest::shownOnScreen(f.view->viewport()) == tabletest::drawnNow(f.view->viewport()));
}

// Rows just below the screen are drawn and their pictures loaded and boxed while the table is idle,
// so the next screen shows its pictures in its first frame.
TEST(Thumbnails, TheNextScreenHasItsPicturesWhenItShows) {
  tabletest::TableFixture f(40);
  static_cast<LocalThumbnailProvider *>(f.thumbnails)->setSynchronous(false);
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
  for (int i = 0; i < f.shots.size(); ++i) {
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 9 % 360, 255, 255));
    f.shots[i]->setAllRefImagePaths({f.cacheImage(QStringLiteral("ahead-%1-%2.png").arg(run).arg(i), image)});
  }
  f.apply();
  f.view->viewport()->grab();
  settleLoads();
  QScrollBar *bar = f.view->verticalScrollBar();
  bar->setValue(bar->pageStep());
  const int row = f.view->rowAtViewport(QPoint(10, f.view->viewport()->height() / 2));
  ASSERT_GT(row, 0);
  const QColor want = QColor::fromHsv(row * 9 % 360, 255, 255);
  const QColor got = colourAt(*f.view, f.view->cellRect(row, QStringLiteral("thumb")).center());
  EXPECT_LT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) + std::abs(got.blue() - want.blue()), 30)
      << got.name().toStdString() << " instead of " << want.name().toStdString();
}

// A row near the screen keeps its picture when the shared cache lets it go: drawn again, it shows
// the picture without reading or decoding it again.
TEST(Thumbnails, ARowOnScreenKeepsItsPictureWhenTheSharedCacheLetsItGo) {
  tabletest::TableFixture f(3);
  static_cast<LocalThumbnailProvider *>(f.thumbnails)->setSynchronous(false);
  QImage image(64, 36, QImage::Format_RGB32);
  image.fill(Qt::red);
  f.shots[1]->setAllRefImagePaths(
      {f.cacheImage(QStringLiteral("kept-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)), image)});
  f.apply();
  f.view->viewport()->grab();
  settleLoads();
  ReferenceImageCache::clear();
  f.view->viewport()->update();
  const QRect box = f.view->cellRect(1, QStringLiteral("thumb"));
  const QColor shown = colourAt(*f.view, box.center());
  settleLoads();
  EXPECT_TRUE(shown.red() > 200 && shown.green() < 60) << shown.name().toStdString();
  EXPECT_EQ(ReferenceImageCache::count(), 0) << "the picture was loaded again";
}
