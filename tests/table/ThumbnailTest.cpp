// Where thumbnails come from: object keys stay inside the cache root (links included), local
// paths only when recorded for the shot; animated GIF frames, delays and subsampling.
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
  EXPECT_EQ(thumb.size(), QSize(768, 384));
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
  ReferenceImageCache::insert(ReferenceImageCache::key(f.shots[0]->remoteID(), key, 768), image);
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
