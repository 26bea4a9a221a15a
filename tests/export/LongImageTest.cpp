// The long storyboard image: scale steps, the pixel budget of a 300-shot storyboard, slices
// without seams, PNG output.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/LongStoryboardImage.h"

#include <QDir>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;
namespace LSI = LongStoryboardImage;

TEST(LongImage, ScaleSteps) {
  EXPECT_DOUBLE_EQ(LSI::scaleFor(10000), 3);
  EXPECT_DOUBLE_EQ(LSI::scaleFor(28490), 3);
  EXPECT_DOUBLE_EQ(LSI::scaleFor(50000), 2.25);
  EXPECT_DOUBLE_EQ(LSI::scaleFor(100000), 1.5);
  EXPECT_DOUBLE_EQ(LSI::scaleFor(400000), 1);
  EXPECT_EQ(LSI::boxSize(QStringLiteral("portrait")), QSizeF(84.375, 150));
  EXPECT_EQ(LSI::boxSize(QStringLiteral("other")), QSizeF(120, 67.5));
  EXPECT_EQ(LSI::durationText(3.0), QStringLiteral("3 秒"));
  EXPECT_EQ(LSI::durationText(2.5), QStringLiteral("2.500000 秒"));
  EXPECT_FALSE(LSI::durationText(std::nullopt));
}

TEST(LongImage, ThreeHundredShotsStayWithinThePixelBudget) {
  Fixture fx;
  for (int i = 0; i < 300; ++i) {
    Shot *s = fx.addShot(QStringLiteral("第%1镜：人物从远处走来，镜头缓慢推进到近景，背景是清晨的街道。").arg(i + 1),
                         ShotStatus::pending, QStringLiteral("台词 %1").arg(i), 3);
    s->setTags({QStringLiteral("外景")});
  }
  const auto in = LSI::inputOf(*fx.project, fx.project->orderedShots(), {});
  const double H = LSI::measure(in, render::QtTextMetrics::shared()).total();
  const double s = LSI::scaleFor(H);
  const double pixels = std::ceil(390 * s) * std::ceil(H * s);
  EXPECT_GT(H, 300 * 67.5);
  EXPECT_LE(pixels, 100'000'000 * 1.01) << H << " pt at " << s;
  EXPECT_GE(s, 1);
}

TEST(LongImage, RendersInSeamlessSlices) {
  Fixture fx(QStringLiteral("长图项目"));
  fx.addMultilingualShots();
  for (int i = 0; i < 57; ++i) fx.addShot(QStringLiteral("镜头内容 %1").arg(i), ShotStatus::shot);
  QImage picture(320, 180, QImage::Format_RGB32);
  picture.fill(QColor(0x2F, 0x6F, 0xD6));
  const auto shots = fx.project->orderedShots();
  QHash<QUuid, QList<QImage>> images{{shots[0]->remoteID(), {picture, picture}}};
  const auto in = LSI::inputOf(*fx.project, shots, images);
  const double H = LSI::measure(in, render::QtTextMetrics::shared()).total();
  const QImage image = LSI::render(in);
  ASSERT_FALSE(image.isNull());
  const double s = LSI::scaleFor(H);
  EXPECT_EQ(image.width(), int(std::ceil(390 * s)));
  EXPECT_EQ(image.height(), int(std::ceil(H * s)));
  ASSERT_GT(image.height(), LSI::kSliceRows);
  // Across the slice boundary the page background continues at the left margin and the rules
  // still run across the whole width.
  const QRgb page = qRgb(0xF6, 0xF5, 0xF2);
  const QRgb rule = qRgb(0xDC, 0xD8, 0xD2);
  for (int y = LSI::kSliceRows - 40; y < LSI::kSliceRows + 40; ++y) {
    const QRgb px = image.pixel(2, y);
    EXPECT_TRUE(px == page || px == rule) << y;
  }
  int ruleRows = 0;
  for (int y = 0; y < image.height(); ++y) ruleRows += image.pixel(image.width() / 2 + 100, y) == qRgb(0xDC, 0xD8, 0xD2) && image.pixel(3, y) == qRgb(0xDC, 0xD8, 0xD2);
  EXPECT_GE(ruleRows, 60);  // one rule under the header and 59 between the cards, each >= 1 row
  // The first picture is drawn: blue inside the first box.
  const QRgb inBox = image.pixel(int(30 * s), int(((LSI::measure(in, render::QtTextMetrics::shared()).header + 1) + 14 + 30) * s));
  EXPECT_EQ(inBox, qRgb(0x2F, 0x6F, 0xD6));
  const auto png = LSI::encodePNGData(image);
  ASSERT_TRUE(png);
  EXPECT_TRUE(png->startsWith("\x89PNG"));
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  image.copy(0, 0, image.width(), std::min(image.height(), 2400)).save(dir + QStringLiteral("/export-long-image.png"));
}

TEST(LongImage, NoShotsStillGivesHeaderAndFooter) {
  Fixture fx;
  const auto in = LSI::inputOf(*fx.project, {}, {});
  EXPECT_TRUE(in.subtitle.contains(QStringLiteral("0 个镜头")));
  const QImage image = LSI::render(in);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1170);
}

}  // namespace
