// The shared cache's bounds and the reference-image view: a late load never replaces the image
// of the current path, and GIFs play only while the view is visible.
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "imagecodec/ImageDecode.h"
#include "imagecodec/ImageEncode.h"
#include "images/ReferenceImageCache.h"
#include "images/ReferenceImageSource.h"
#include "images/GifPlayer.h"
#include "images/ReferenceImageView.h"
#include "sync/ReferenceImageFiles.h"

#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

QString viewWriteImage(const QString &name, const QImage &image, const char *format = "png") {
  const QString path = TestEnv::tempDir() + QLatin1Char('/') + name;
  EXPECT_TRUE(image.save(path, format));
  return path;
}

QString viewWriteBytes(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + QLatin1Char('/') + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

QImage viewSolid(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// Lets every read and decode started so far end and hand its image back.
void finishLoads() {
  ReferenceImageCache::loaderPool().waitForDone();
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

}  // namespace

TEST(ReferenceImageCache, KeysAndBounds) {
  ReferenceImageCache::clear();
  EXPECT_EQ(ReferenceImageCache::key(QStringLiteral("p/s/a.jpg"), 768), QStringLiteral("p/s/a.jpg@768"));
  EXPECT_EQ(ReferenceImageCache::key(QStringLiteral("p/s/a.jpg"), std::nullopt), QStringLiteral("p/s/a.jpg"));
  for (int i = 0; i < 250; ++i) ReferenceImageCache::insert(QString::number(i), viewSolid(4, 4, Qt::red));
  EXPECT_EQ(ReferenceImageCache::count(), ReferenceImageCache::countLimit);
  EXPECT_TRUE(ReferenceImageCache::cached(QStringLiteral("0")).isNull());
  EXPECT_FALSE(ReferenceImageCache::cached(QStringLiteral("249")).isNull());
  // Pictures of a quarter of the byte bound: exactly four fit, a fifth pushes out the oldest.
  ReferenceImageCache::clear();
  const int quarterRows = int(ReferenceImageCache::byteBound() / 4 / (4096 * 4));
  for (int i = 0; i < 4; ++i) ReferenceImageCache::insert(QStringLiteral("big%1").arg(i), viewSolid(4096, quarterRows, Qt::blue));
  EXPECT_EQ(ReferenceImageCache::count(), 4);
  EXPECT_EQ(ReferenceImageCache::totalBytes(), ReferenceImageCache::byteBound());
  for (int i = 4; i < 6; ++i) ReferenceImageCache::insert(QStringLiteral("big%1").arg(i), viewSolid(4096, quarterRows, Qt::blue));
  EXPECT_LE(ReferenceImageCache::totalBytes(), ReferenceImageCache::byteBound());
  EXPECT_EQ(ReferenceImageCache::count(), 4);
  EXPECT_TRUE(ReferenceImageCache::cached(QStringLiteral("big1")).isNull());
  EXPECT_FALSE(ReferenceImageCache::cached(QStringLiteral("big2")).isNull());
  EXPECT_FALSE(ReferenceImageCache::cached(QStringLiteral("big5")).isNull());
  // A closed view shrinks the cache: the least recently used go first.
  ReferenceImageCache::cached(QStringLiteral("big2"));
  ReferenceImageCache::shrink(ReferenceImageCache::byteBound() / 4);
  EXPECT_EQ(ReferenceImageCache::count(), 1);
  EXPECT_FALSE(ReferenceImageCache::cached(QStringLiteral("big2")).isNull());
  ReferenceImageCache::shrink(0);
  EXPECT_EQ(ReferenceImageCache::totalBytes(), 0);
  ReferenceImageCache::clear();
}

TEST(ReferenceImageView, ShowsTheCurrentPathOnlyAndCachesBoth) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  const QString first = viewWriteImage(QStringLiteral("first.png"), viewSolid(3000, 2000, Qt::red));
  const QString second = viewWriteImage(QStringLiteral("second.png"), viewSolid(30, 20, Qt::green));
  ReferenceImageFiles::trustLocalPath(shot, first);
  ReferenceImageFiles::trustLocalPath(shot, second);
  ReferenceImageView view;
  view.resize(200, 200);
  view.setSource(shot, first, 256);
  view.setSource(shot, second, 256);  // before the slow first decode ends
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !view.currentImage().isNull(); }));
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !ReferenceImageCache::cached(ReferenceImageCache::key(shot, first, 256)).isNull(); }));
  finishLoads();
  EXPECT_EQ(view.currentImage().pixel(0, 0), qRgb(0, 255, 0));
  // A path this device never stored for the shot stays a placeholder.
  ReferenceImageView other;
  other.setSource(QUuid::createUuid(), first, 256);
  finishLoads();
  EXPECT_TRUE(other.currentImage().isNull());

  EXPECT_EQ(ReferenceImageView::placement(QSizeF(200, 100), QRectF(0, 0, 100, 100), ReferenceImageView::ContentMode::fit),
            QRectF(0, 25, 100, 50));
  EXPECT_EQ(ReferenceImageView::placement(QSizeF(200, 100), QRectF(0, 0, 100, 100), ReferenceImageView::ContentMode::fill),
            QRectF(-50, 0, 200, 100));
}

// A source that releases while hidden (a card back in its board's pool) keeps no picture then, and
// takes it back from the cache when shown again; one that does not keeps it.
TEST(ReferenceImageSource, ReleasesItsPictureWhileHiddenWhenAsked) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  const QString file = viewWriteImage(QStringLiteral("pooled.png"), viewSolid(40, 30, Qt::red));
  ReferenceImageFiles::trustLocalPath(shot, file);
  for (const bool releases : {true, false}) {
    ReferenceImageSource source;
    source.setReleasesWhileHidden(releases);
    source.setShown(true);
    source.setSource(shot, file, 256);
    ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !source.currentImage().isNull(); }));
    source.setShown(false);
    EXPECT_EQ(source.currentImage().isNull(), releases);
    source.setShown(true);
    EXPECT_EQ(source.currentImage().pixel(0, 0), qRgb(255, 0, 0)) << "shown again from the cache";
  }
  // A load still on its way when the owner hides is not taken; shown again, the picture comes.
  ReferenceImageCache::clear();
  ReferenceImageSource late;
  late.setReleasesWhileHidden(true);
  late.setShown(true);
  late.setSource(shot, file, 256);
  late.setShown(false);
  finishLoads();
  EXPECT_TRUE(late.currentImage().isNull());
  late.setShown(true);
  EXPECT_TRUE(SyncTestSupport::waitUntil([&] { return !late.currentImage().isNull(); }));
  ReferenceImageCache::clear();
}

// A thumbnail is decoded for the widest drawn size at the screen's pixel ratio: a screen of ratio 1
// gets half the side a ratio of 2 needs, a fractional ratio rounds up, and no ratio decodes below
// the drawn size. The picture decoded at that size keeps its aspect (landscape and portrait). The
// cache's byte bound follows the area of the widest card's thumbnail, up to its limit.
TEST(ReferenceImageCache, ThumbnailSizeFollowsThePixelRatio) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  const QString wide = viewWriteImage(QStringLiteral("ratio-wide.jpg"), viewSolid(2000, 1500, Qt::darkCyan), "jpg");
  const QString tall = viewWriteImage(QStringLiteral("ratio-tall.jpg"), viewSolid(1500, 2000, Qt::darkCyan), "jpg");
  ReferenceImageFiles::trustLocalPath(shot, wide);
  ReferenceImageFiles::trustLocalPath(shot, tall);
  struct Case {
    int logical;
    qreal ratio;
    int pixels;
    double boundShare;  // of byteLimit, at this ratio
  };
  const Case cases[] = {{320, 1.0, 320, 0.25},     {320, 1.25, 400, 0.390625}, {320, 1.5, 480, 0.5625},
                        {320, 1.75, 560, 0.765625}, {320, 2.0, 640, 1},         {320, 3.0, 960, 1},
                        {240, 1.5, 360, 0.5625},    {160, 2.0, 320, 1},         {320, 0.5, 320, 0.25}};
  for (const Case &c : cases) {
    const int pixels = ReferenceImageCache::thumbnailPixels(c.logical, c.ratio);
    EXPECT_EQ(pixels, c.pixels) << c.logical << " at " << c.ratio;
    EXPECT_EQ(ReferenceImageCache::byteBound(c.ratio), qint64(ReferenceImageCache::byteLimit * c.boundShare)) << c.ratio;
    const QImage landscape = QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(shot, wide, pixels));
    const QImage portrait = QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(shot, tall, pixels));
    EXPECT_EQ(landscape.size(), QSize(pixels, qRound(pixels * 0.75))) << c.logical << " at " << c.ratio;
    EXPECT_EQ(portrait.size(), QSize(qRound(pixels * 0.75), pixels)) << c.logical << " at " << c.ratio;
  }
  // This process's screens: the widest card at their highest ratio.
  qreal highest = 1.0;
  for (const QScreen *screen : QGuiApplication::screens()) highest = std::max(highest, screen->devicePixelRatio());
  EXPECT_EQ(ReferenceImageCache::thumbnailPixels(),
            ReferenceImageCache::thumbnailPixels(ReferenceImageCache::kThumbnailLogicalPixels, highest));
  ReferenceImageCache::clear();
}

// A sharper decode size (a screen of a higher ratio appeared) loads a still again; the picture shown
// stays until the sharper one is there, and a smaller size loads nothing.
TEST(ReferenceImageSource, ALargerSizeLoadsTheStillAgain) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  const QString file = viewWriteImage(QStringLiteral("sharper.png"), viewSolid(1600, 1200, Qt::darkYellow));
  ReferenceImageFiles::trustLocalPath(shot, file);
  ReferenceImageSource source;
  source.setShown(true);
  source.setSource(shot, file, 320);
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !source.currentImage().isNull(); }));
  EXPECT_EQ(source.currentImage().width(), 320);
  QSignalSpy changed(&source, &ReferenceImageSource::imageChanged);
  source.setMaxPixel(640);
  EXPECT_EQ(source.currentImage().width(), 320) << "kept while the sharper one loads";
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return source.currentImage().width() == 640; }));
  EXPECT_EQ(changed.count(), 1);
  source.setMaxPixel(480);
  finishLoads();
  EXPECT_EQ(source.currentImage().width(), 640);
  EXPECT_EQ(changed.count(), 1);
  ReferenceImageCache::clear();
}

// Full-size pictures (the lightbox's) are kept apart from the thumbnails' bound, the last few, and
// go all at once when the lightbox closes.
TEST(ReferenceImageCache, FullSizePicturesKeptApartUntilReleased) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  QStringList files;
  for (int i = 0; i < ReferenceImageCache::fullSizeCountLimit + 1; ++i) {
    files << viewWriteImage(QStringLiteral("full-%1.png").arg(i), viewSolid(3000, 2000, Qt::red));
    ReferenceImageFiles::trustLocalPath(shot, files.last());
    EXPECT_FALSE(QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(shot, files.last())).isNull());
  }
  EXPECT_EQ(ReferenceImageCache::totalBytes(), 0) << "the thumbnails' bound holds none of them";
  EXPECT_EQ(ReferenceImageCache::fullSizeBytes(), ReferenceImageCache::fullSizeCountLimit * 3000LL * 2000 * 4);
  EXPECT_TRUE(ReferenceImageCache::cached(ReferenceImageCache::key(shot, files.first(), std::nullopt)).isNull());
  EXPECT_FALSE(ReferenceImageCache::cached(ReferenceImageCache::key(shot, files.last(), std::nullopt)).isNull());
  ReferenceImageCache::releaseFullSize();
  EXPECT_EQ(ReferenceImageCache::fullSizeBytes(), 0);
  EXPECT_TRUE(ReferenceImageCache::cached(ReferenceImageCache::key(shot, files.last(), std::nullopt)).isNull());
}

// A thumbnail loaded through the cache is the picture its file decodes to, whichever memory holds
// it, and stays whole in a holder's hands after the cache let it go.
TEST(ReferenceImageCache, ThumbnailsAreTheirFilesPictures) {
  ReferenceImageCache::clear();
  const QUuid shot = QUuid::createUuid();
  struct Case {
    const char *name;
    QSize size;
    QImage::Format format;
  };
  const Case cases[] = {
      {"a camera still", QSize(4032, 3024), QImage::Format_RGB32},
      {"a wide frame", QSize(1280, 720), QImage::Format_RGB32},
      {"with alpha", QSize(1600, 1200), QImage::Format_ARGB32},
      {"grey", QSize(2000, 1500), QImage::Format_Grayscale8},
  };
  QList<QImage> held, expected;
  for (const Case &c : cases) {
    QImage noise(c.size, QImage::Format_ARGB32);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgba(x * 7 + y, y * 3, x ^ y, 128 + (x + y) % 128));
    const QString file = viewWriteImage(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".png"),
                                        noise.convertToFormat(c.format));
    ReferenceImageFiles::trustLocalPath(shot, file);
    held << QCoro::waitFor(ReferenceImageCache::loadCachedReferenceImage(shot, file, ReferenceImageCache::thumbnailPixels()));
    expected << ImageDecode::decodeFile(file, ReferenceImageCache::thumbnailPixels());
    ASSERT_FALSE(expected.last().isNull()) << c.name;
    EXPECT_EQ(held.last(), expected.last()) << c.name;
    EXPECT_EQ(held.last().colorSpace(), expected.last().colorSpace()) << c.name;
  }
  ReferenceImageCache::clear();
  for (qsizetype i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], expected[i]) << cases[i].name << ", after the cache let it go";
}

TEST(ReferenceImageView, GifsPlayOnlyWhileVisible) {
  const QUuid shot = QUuid::createUuid();
  const auto gif = ImageEncode::encodeGIF({viewSolid(20, 20, Qt::red), viewSolid(20, 20, Qt::blue)}, {0.05, 0.05});
  ASSERT_TRUE(gif);
  const QString path = viewWriteBytes(QStringLiteral("anim.GIF"), *gif);
  ReferenceImageFiles::trustLocalPath(shot, path);
  ReferenceImageView view;
  view.resize(40, 40);
  view.setSource(shot, path);
  EXPECT_TRUE(view.isGIF());
  EXPECT_FALSE(view.isPlaying());  // not shown yet
  view.show();
  QSignalSpy frames(&view, &ReferenceImageView::imageChanged);
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return frames.count() >= 3; }));
  EXPECT_TRUE(view.isPlaying());
  // A second view keeps the shared loop going while the first is hidden.
  ReferenceImageView witness;
  witness.resize(40, 40);
  witness.setSource(shot, path);
  witness.show();
  view.hide();
  EXPECT_FALSE(view.isPlaying());
  const int seen = int(frames.count());
  QSignalSpy witnessed(&witness, &ReferenceImageView::imageChanged);
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return witnessed.count() >= 3; }));
  EXPECT_EQ(frames.count(), seen);
}

// A GIF decoded for one view (a board card) is not decoded again for a view opened after it has
// gone (the lightbox): the process keeps the decoded player.
TEST(ReferenceImageView, AGifIsDecodedOnceForTheProcess) {
  const auto gif = ImageEncode::encodeGIF({viewSolid(20, 20, Qt::red), viewSolid(20, 20, Qt::blue)}, {0.05, 0.05});
  ASSERT_TRUE(gif);
  const QString path = viewWriteBytes(QStringLiteral("once.gif"), *gif);
  const QUuid shot = QUuid::createUuid();
  ReferenceImageFiles::trustLocalPath(shot, path);
  const int before = GifPlayer::createdCount();
  for (int open = 0; open < 2; ++open) {
    ReferenceImageView view;
    view.resize(40, 40);
    view.setSource(shot, path);
    view.show();
    QSignalSpy frames(&view, &ReferenceImageView::imageChanged);
    ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return frames.count() >= 2; })) << open;
  }
  EXPECT_EQ(GifPlayer::createdCount(), before + 1);
}

// Views of one GIF at one size share a decode loop: they show the very same frames, and one
// leaving does not stop the other.
TEST(ReferenceImageView, ViewsOfOneGifShareTheirFrames) {
  const auto gif = ImageEncode::encodeGIF({viewSolid(20, 20, Qt::red), viewSolid(20, 20, Qt::blue)}, {0.05, 0.05});
  ASSERT_TRUE(gif);
  const QString path = viewWriteBytes(QStringLiteral("shared.gif"), *gif);
  const QUuid first = QUuid::createUuid(), second = QUuid::createUuid();
  ReferenceImageFiles::trustLocalPath(first, path);
  ReferenceImageFiles::trustLocalPath(second, path);
  ReferenceImageView a, b;
  for (ReferenceImageView *view : {&a, &b}) view->resize(40, 40);
  a.setSource(first, path);
  b.setSource(second, path);
  a.show();
  b.show();
  QSignalSpy framesA(&a, &ReferenceImageView::imageChanged), framesB(&b, &ReferenceImageView::imageChanged);
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return framesA.count() >= 3 && framesB.count() >= 3; }));
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return !a.currentImage().isNull() && a.currentImage().cacheKey() == b.currentImage().cacheKey(); }));
  a.hide();
  const int seen = int(framesB.count());
  ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return framesB.count() >= seen + 2; }));
  b.hide();
  EXPECT_FALSE(b.isPlaying());
}
