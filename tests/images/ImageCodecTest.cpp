// Decoding within bounded memory, the GIF structure scanner, and the upload encoders: JPEG
// bounds and orientation, the square avatar crop, and our GIF writer read back by Qt's reader.
#include "TestEnv.h"
#include "imagecodec/ImageDecode.h"
#include "imagecodec/ImageEncode.h"
#include "images/GifPlayer.h"
#include "images/ReferenceImageIntake.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QImage &image, const char *format, std::optional<QImageIOHandler::Transformations> t = {}) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (t) writer.setTransformation(*t);
  EXPECT_TRUE(writer.write(image)) << format << writer.errorString().toStdString();
  return out;
}

QImage solid(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(color);
  return image;
}

QList<QImage> gifFrames(const QByteArray &gif) {
  QByteArray data = gif;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QList<QImage> frames;
  while (true) {
    QImage f = reader.read();
    if (f.isNull()) break;
    frames << f;
  }
  return frames;
}

// A GIF of `frames` one-pixel frames on a `side` x `side` screen, padded by a comment to at least
// `atLeast` bytes: tiny on disk, but a decoder composites every frame on the whole screen.
QByteArray screenFlood(int frames, int side, qsizetype atLeast = 0) {
  QByteArray gif("GIF89a");
  const auto put16 = [&](int v) {
    gif.append(char(v & 0xff));
    gif.append(char(v >> 8));
  };
  put16(side);
  put16(side);
  gif.append(QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9));  // two colours: black, white
  for (int i = 0; i < frames; ++i) {
    gif.append(QByteArray("\x21\xF9\x04\x00\x05\x00\x00\x00", 8));
    gif.append(QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10));
    gif.append(QByteArray("\x02\x02\x44\x01\x00", 5));
  }
  if (gif.size() < atLeast) {
    gif.append("\x21\xFE");
    while (gif.size() < atLeast) gif.append(char(255)).append(QByteArray(255, 'a'));
    gif.append('\0');
  }
  gif.append(char(0x3B));
  return gif;
}


}  // namespace

TEST(ImageDecode, CommonFormatsDecodeAtTheirThumbnailSize) {
  const QImage source = solid(300, 200, QColor(200, 40, 40));
  for (const char *format : {"jpeg", "png", "gif", "webp", "bmp"}) {
    const QByteArray bytes = qstrcmp(format, "gif") == 0 ? *ImageEncode::encodeGIF({source}, {0.1}) : encoded(source, format);
    EXPECT_EQ(ImageDecode::decode(bytes).size(), QSize(300, 200)) << format;
    EXPECT_EQ(ImageDecode::decode(bytes, 150).size(), QSize(150, 100)) << format;
    EXPECT_EQ(ImageDecode::decode(bytes, 1000).size(), QSize(300, 200)) << format << ": never enlarged";
  }
  EXPECT_TRUE(ImageDecode::decode(QByteArray("not an image at all")).isNull());
  // HEIC has no reader in this build: nothing, never a crash.
  EXPECT_TRUE(ImageDecode::decode(QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)).isNull());
}

TEST(ImageDecode, TruncatedHugeAndRotatedPictures) {
  QByteArray jpeg = encoded(solid(400, 300, Qt::blue), "jpeg");
  EXPECT_FALSE(ImageDecode::decode(jpeg).isNull());
  EXPECT_TRUE(ImageDecode::decode(jpeg.left(jpeg.size() / 2)).isNull());

  // 60 megapixels: decoded by the reader at a bounded size.
  const QByteArray huge = encoded(solid(10000, 6000, Qt::darkGreen, QImage::Format_Grayscale8), "jpeg");
  const QImage full = ImageDecode::decode(huge);
  ASSERT_FALSE(full.isNull());
  EXPECT_LE(qint64(full.width()) * full.height(), ImageDecode::maxFullPixels);
  EXPECT_EQ(ImageDecode::decode(huge, 768).width(), 768);
  // A reader that cannot scale while reading (GIF) decodes whole: its 1026 x 37120 screen is
  // scaled down after.
  const QByteArray screen = QByteArray::fromHex(
      "474946383961020400910000002c0000000012000200000202440101"
      "21f9040001030000000000020002000002028c05003b");
  const QImage tall = ImageDecode::decode(screen);
  ASSERT_FALSE(tall.isNull());
  EXPECT_LE(qint64(tall.width()) * tall.height(), ImageDecode::maxFullPixels);

  const QByteArray rotated = encoded(solid(400, 200, Qt::red), "jpeg", QImageIOHandler::TransformationRotate90);
  EXPECT_EQ(ImageDecode::decode(rotated).size(), QSize(200, 400));
}

TEST(ImageDecode, GifDataAndStructure) {
  EXPECT_TRUE(ImageDecode::isGIFData("GIF87a...."));
  EXPECT_TRUE(ImageDecode::isGIFData("GIF89a...."));
  EXPECT_FALSE(ImageDecode::isGIFData("GIF"));
  EXPECT_FALSE(ImageDecode::isGIFData(encoded(solid(4, 4, Qt::red), "png")));

  const auto gif = ImageEncode::encodeGIF({solid(8, 8, Qt::red), solid(8, 8, Qt::green), solid(8, 8, Qt::blue)},
                                          {0.0, 0.02, 0.5});
  ASSERT_TRUE(gif);
  const auto structure = ImageDecode::scanGif(*gif);
  ASSERT_TRUE(structure);
  EXPECT_EQ(structure->frameCount, 3);
  EXPECT_EQ(structure->delays, (QList<double>{0.02, 0.02, 0.5}));  // the writer stores at least 0.02 s
  EXPECT_EQ(ImageDecode::frameDelaySeconds(1), 0.1);
  EXPECT_EQ(ImageDecode::frameDelaySeconds(std::nullopt), 0.1);
  EXPECT_EQ(ImageDecode::frameDelaySeconds(50), 0.5);
  // A file cut short keeps the frames it holds.
  EXPECT_EQ(ImageDecode::scanGif(gif->left(gif->size() - 30))->frameCount, 2);
}

// A picture read from its file is the one its bytes give in memory, refusals included: the file
// is streamed to the reader, its JPEG end marker looked for at its tail.
TEST(ImageDecode, FileDecodesAsItsBytes) {
  QImage noise(900, 600, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate() | 0xFF000000u);
  const QByteArray jpeg = encoded(noise, "jpeg");
  struct Case {
    const char *name;
    QByteArray bytes;
    std::optional<int> maxPixel;
    bool decodes;
  };
  const Case cases[] = {
      {"whole", jpeg, std::nullopt, true},
      {"scaled by the reader", jpeg, 250, true},
      {"turned by its orientation", encoded(solid(400, 200, Qt::red), "jpeg", QImageIOHandler::TransformationRotate90), 100, true},
      {"cut short", jpeg.left(jpeg.size() - 5000), 250, false},
      {"its end marker far from the end", jpeg + QByteArray(5000, 'x'), 250, false},
      {"a tail shorter than the marker's reach", encoded(solid(8, 8, Qt::blue), "jpeg"), std::nullopt, true},
      {"png", encoded(noise, "png"), 250, true},
      {"empty", QByteArray(), std::nullopt, false},
      {"no image", QByteArray("plain words"), std::nullopt, false},
  };
  const QString dir = TestEnv::tempDir();
  for (const Case &c : cases) {
    const QString path = dir + QStringLiteral("/decoded-") + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const QImage fromFile = ImageDecode::decodeFile(path, c.maxPixel);
    EXPECT_EQ(!fromFile.isNull(), c.decodes) << c.name;
    EXPECT_EQ(fromFile, ImageDecode::decode(c.bytes, c.maxPixel)) << c.name;
  }
  EXPECT_TRUE(ImageDecode::decodeFile(dir + QStringLiteral("/absent.jpg")).isNull());

  // A bound asked of the picture's size as it shows, from the header of the one decode: a 400 x 200
  // turned a quarter is asked about as 200 x 400; a file with no header is asked with no size.
  const QString turned = dir + QStringLiteral("/decoded-turned-by-its-orientation");
  QList<QSize> asked;
  const ImageDecode::MaxPixelFor halfTheLongerSide = [&asked](QSize shown) {
    asked << shown;
    return std::max(shown.width(), shown.height()) / 2;
  };
  EXPECT_EQ(ImageDecode::decodeFile(turned, halfTheLongerSide).size(), QSize(100, 200));
  EXPECT_TRUE(ImageDecode::decodeFile(dir + QStringLiteral("/decoded-no-image"), halfTheLongerSide).isNull());
  EXPECT_EQ(asked, (QList<QSize>{QSize(200, 400), QSize()}));
}

// The frames of a moving thumbnail: scaled to their size one at a time, thinned by the caller's
// step with the time of a dropped frame kept; a screen over the pixel bound is refused.
TEST(ImageDecode, GifFramesAreScaledThinnedAndBounded) {
  const QString dir = TestEnv::tempDir();
  const auto write = [&](const QString &name, const QByteArray &bytes) {
    QFile file(dir + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const auto gif = ImageEncode::encodeGIF({solid(400, 200, Qt::red), solid(400, 200, Qt::green), solid(400, 200, Qt::blue)},
                                          {0.1, 0.2, 0.3});
  ASSERT_TRUE(gif);
  const QString path = write(QStringLiteral("three.gif"), *gif);
  qint64 firstBytes = 0;
  const auto frames = ImageDecode::decodeGifFrames(path, 100, [&](qint64 bytes, int count) {
    firstBytes = bytes;
    EXPECT_EQ(count, 3);
    return 2;
  });
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->images.size(), 2);  // frames 0 and 2
  for (const QImage &frame : frames->images) EXPECT_EQ(frame.size(), QSize(100, 50));
  EXPECT_EQ(firstBytes, qint64(frames->images.first().bytesPerLine()) * 50);
  ASSERT_EQ(frames->delays.size(), 2);
  EXPECT_NEAR(frames->delays.at(0), 0.3, 1e-9);  // the dropped frame's time goes to the one before
  EXPECT_NEAR(frames->delays.at(1), 0.3, 1e-9);

  // A few hundred bytes declaring a 40000 x 40000 screen: every frame would be decoded on it.
  const QString flood = write(QStringLiteral("flood.gif"), screenFlood(3, 40000));
  EXPECT_FALSE(ImageDecode::decodeGifFrames(flood, 100, {}));
  EXPECT_FALSE(ImageDecode::decodeGifFrames(write(QStringLiteral("junk.gif"), "GIF89a-not"), 100, {}));
}

TEST(ImageEncode, GifWriterRoundTripsThroughQtsReader) {
  // Noise over the palette's own colours forces LZW table resets and must come back exactly.
  QImage noise(300, 300, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, qRgb(int(random.bounded(6)) * 51, int(random.bounded(7)) * 255 / 6, int(random.bounded(6)) * 51));
  const auto gif = ImageEncode::encodeGIF({noise, noise.mirrored()}, {0.1, 0.2});
  ASSERT_TRUE(gif);
  const QList<QImage> frames = gifFrames(*gif);
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].convertToFormat(QImage::Format_RGB32), noise);
  EXPECT_EQ(frames[1].convertToFormat(QImage::Format_RGB32), noise.mirrored());

  QImage holes = solid(20, 10, Qt::white, QImage::Format_ARGB32);
  holes.setPixel(3, 3, qRgba(0, 0, 0, 0));
  const QList<QImage> clear = gifFrames(*ImageEncode::encodeGIF({holes}, {0.1}));
  ASSERT_EQ(clear.size(), 1);
  EXPECT_EQ(qAlpha(clear[0].pixel(3, 3)), 0);
  EXPECT_EQ(clear[0].pixel(4, 3), qRgb(255, 255, 255));
}

// Smooth gradients keep their tones: each frame's colours are chosen for it, not taken from a fixed cube.
TEST(ImageEncode, GifColoursFollowTheFrame) {
  QImage ramp(256, 96, QImage::Format_RGB32);
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 48; ++y) ramp.setPixel(x, y, qRgb(x, x, x));
    for (int y = 48; y < 96; ++y) ramp.setPixel(x, y, qRgb(180 + x / 5, 120 + x / 6, 90 + x / 8 + (y - 48) / 4));
  }
  const auto gif = ImageEncode::encodeGIF({ramp}, {0.1});
  ASSERT_TRUE(gif);
  const QList<QImage> frames = gifFrames(*gif);
  ASSERT_EQ(frames.size(), 1);
  const QImage back = frames[0].convertToFormat(QImage::Format_RGB32);
  int worst = 0;
  for (int y = 0; y < ramp.height(); ++y)
    for (int x = 0; x < ramp.width(); ++x) {
      const QRgb a = ramp.pixel(x, y), b = back.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 8);  // a 6-step cube is off by up to 25 on the gray ramp
}

TEST(ImageEncode, CompressGifKeepsTimingAndBoundsSize) {
  QList<QImage> five;
  for (int i = 0; i < 5; ++i) five << solid(1000, 500, QColor::fromHsv(i * 60, 255, 255));
  const auto source = ImageEncode::encodeGIF(five, {0.05, 0.05, 0.05, 0.05, 0.05});
  ASSERT_TRUE(source);
  const auto thinned = ImageEncode::compressGIF(*source, 480, 2);
  ASSERT_TRUE(thinned);
  EXPECT_EQ(ImageDecode::scanGif(*thinned)->delays, (QList<double>{0.1, 0.1, 0.05}));
  const QList<QImage> frames = gifFrames(*thinned);
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[0].size(), QSize(480, 240));
  EXPECT_TRUE(thinned->contains("NETSCAPE2.0"));  // loops forever

  const auto fast = ImageEncode::encodeGIF({solid(4, 4, Qt::red), solid(4, 4, Qt::red), solid(4, 4, Qt::red)}, {0.01, 0.01, 0.01});
  // Our writer stores at least 2 hundredths; a source declaring 1 hundredth plays 0.1 s per frame.
  QByteArray declaredFast = *fast;
  for (qsizetype at = declaredFast.indexOf("\x21\xF9\x04"); at >= 0; at = declaredFast.indexOf("\x21\xF9\x04", at + 1))
    declaredFast[at + 4] = char(1);
  EXPECT_EQ(ImageDecode::scanGif(*ImageEncode::compressGIF(declaredFast, 720, 1))->delays, (QList<double>{0.1, 0.1, 0.1}));
  EXPECT_FALSE(ImageEncode::compressGIF("GIF89a garbage", 720, 1));
}

TEST(ImageEncode, CompressGifWithinAPixelBudgetAndOneFrameAtATime) {
  // 6,000 frames on a 720 x 720 screen: 3.1 billion pixels to decode. Refused before decoding;
  // the intake then takes the first frame as a JPEG.
  const QByteArray flood = screenFlood(6000, 720, 10'485'761);
  ASSERT_TRUE(TestEnv::resetPeakMemory());
  EXPECT_FALSE(ImageEncode::compressGIF(flood, 720, 1));
  EXPECT_FALSE(ImageEncode::compressGIF(flood, 480, 2));
  const auto prepared = ReferenceImageIntake::prepareReferenceImageData(flood);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->fileExtension, QStringLiteral("jpg"));
  EXPECT_LT(TestEnv::peakMemoryMiB(), 200);

  // 400 frames of 400 x 400 fit the budget; held together they would take 256 MiB.
  const QByteArray many = screenFlood(400, 400);
  ASSERT_TRUE(TestEnv::resetPeakMemory());
  const auto compressed = ImageEncode::compressGIF(many, 720, 1);
  ASSERT_TRUE(compressed);
  EXPECT_LT(TestEnv::peakMemoryMiB(), 200);
  const auto structure = ImageDecode::scanGif(*compressed);
  ASSERT_TRUE(structure);
  EXPECT_EQ(structure->frameCount, 400);
  EXPECT_EQ(gifFrames(*compressed).first().size(), QSize(400, 400));
}

TEST(ImageEncode, UploadJpegAndAvatarSquare) {
  const auto photo = ImageEncode::uploadJPEG(encoded(solid(4000, 3000, Qt::darkCyan), "png"));
  ASSERT_TRUE(photo);
  EXPECT_TRUE(photo->startsWith("\xFF\xD8\xFF"));
  EXPECT_EQ(ImageDecode::decode(*photo).size(), QSize(1600, 1200));
  // Transparency becomes white, not black.
  const auto clear = ImageEncode::uploadJPEG(encoded(solid(10, 10, Qt::transparent, QImage::Format_ARGB32), "png"));
  ASSERT_TRUE(clear);
  EXPECT_GT(qGray(ImageDecode::decode(*clear).pixel(5, 5)), 240);

  QImage bands(1000, 600, QImage::Format_RGB32);
  bands.fill(Qt::red);
  for (int y = 0; y < 600; ++y)
    for (int x = 200; x < 800; ++x) bands.setPixel(x, y, qRgb(0, 200, 0));
  const auto avatar = ImageEncode::jpegData(bands, 512);
  ASSERT_TRUE(avatar);
  const QImage square = ImageDecode::decode(*avatar);
  EXPECT_EQ(square.size(), QSize(512, 512));
  for (QPoint p : {QPoint(2, 2), QPoint(509, 509), QPoint(256, 256)}) EXPECT_GT(qGreen(square.pixel(p)), 150);

  EXPECT_FALSE(ImageEncode::uploadJPEG("not an image"));
  EXPECT_FALSE(ImageEncode::jpegData(QImage(), 512));
}

TEST(GifPlayer, FramesAreKeptFirstInFirstOutWithinTheBudget) {
  EXPECT_EQ(GifPlayer::cacheCapacityFor(4 * 1024 * 1024, 10), 3);
  EXPECT_EQ(GifPlayer::cacheCapacityFor(17 * 1024 * 1024, 10), 1);
  EXPECT_EQ(GifPlayer::cacheCapacityFor(1024, 10), 9);

  // Frames of 1100 x 1024 x 4 bytes: 16 MiB holds three, so two besides the first.
  QList<QImage> frames;
  for (int i = 0; i < 4; ++i) frames << solid(1100, 1024, QColor::fromHsv(i * 80, 200, 200));
  const auto gif = ImageEncode::encodeGIF(frames, {0.1, 0.1, 0.1, 0.1});
  ASSERT_TRUE(gif);
  const auto player = GifPlayer::create(*gif, 2000);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->frameCount(), 4);
  EXPECT_EQ(player->cacheCapacity(), 2);
  EXPECT_TRUE(player->frame(4).isNull());
  EXPECT_TRUE(player->frame(-1).isNull());
  EXPECT_EQ(player->frame(0).cacheKey(), player->firstFrame().cacheKey());
  for (int i : {1, 2, 1, 3}) EXPECT_FALSE(player->frame(i).isNull());
  EXPECT_EQ(player->storedFrames(), (QList<int>{2, 3}));  // the hit on 1 did not protect it
  const int decodes = player->decodeCount();
  player->frame(1);
  EXPECT_EQ(player->decodeCount(), decodes + 1);
  EXPECT_FALSE(GifPlayer::create(encoded(solid(4, 4, Qt::red), "png"), 100));
}
