// The long storyboard image: scale steps, the pixel budget of a 300-shot storyboard, slices
// without seams, PNG output.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/BoardContent.h"
#include "export/LongStoryboardImage.h"

#include <QDir>
#include <QFileInfo>
#include "sync/ReferenceImageFiles.h"
#include <QImageReader>
#include <QPainter>
#include "model/ProjectCustomColumn.h"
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
  // Durations as the board and the shot list write them.
  EXPECT_EQ(LSI::durationText(2.5), QStringLiteral("2.5 秒"));
  EXPECT_EQ(LSI::durationText(12.75), QStringLiteral("12.75 秒"));
  EXPECT_EQ(LSI::durationText(12.75), boardDurationText(12.75));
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

// Every card drawn alone into a picture taller than its measured height paints nothing below
// that height: rows are measured by the layout that draws them.
TEST(LongImage, CardsPaintNothingBelowTheirMeasuredHeight) {
  Fixture fx(QStringLiteral("行高项目"));
  ProjectCustomColumn column;
  column.id = QStringLiteral("col-1");
  column.name = QStringLiteral("道具");
  column.type = QStringLiteral("text");
  fx.project->setCustomColumns({column});
  const QString markup = QStringLiteral("**加粗的台词内容** 和 *斜体* 以及 `代码片段` **更多加粗文字重复出现在这一行里**");
  Shot *a = fx.addShot(QStringLiteral("# 标题行\n- 第一项很长很长的列表内容，需要换行才能放下\n- 第二项\n> 引用一段话"),
                       ShotStatus::pending, markup + markup, 3);
  a->setNote(markup);
  a->setCustomFields({{QStringLiteral("col-1"), markup}});
  a->setTags({QStringLiteral("外景"), QStringLiteral("夜戏"), QStringLiteral("Long English tag")});
  a->setShotNumber(QStringLiteral("一个非常非常长的镜头编号，长到一行放不下，需要在标题里换行显示出来"));
  Shot *b = fx.addShot(QStringLiteral("短内容"), ShotStatus::shot, markup);
  b->setShotNumber(QStringLiteral("2"));
  const auto in = LSI::inputOf(*fx.project, fx.project->orderedShots(), {});
  const LSI::Layout layout = LSI::measure(in, render::QtTextMetrics::shared());
  ASSERT_EQ(layout.cards.size(), 2u);
  const QRgb page = qRgb(0xF6, 0xF5, 0xF2);
  const double s = 2;
  for (qsizetype i = 0; i < in.cards.size(); ++i) {
    const double h = layout.cards[size_t(i)];
    QImage image(int(390 * s), int(std::ceil((h + 80) * s)), QImage::Format_RGB32);
    image.fill(page);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(s, s);
      LSI::drawCard(p, in, i, 0);
    }
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != page) lowest = y;
    EXPECT_LE(lowest, int(std::ceil(h * s))) << "card " << i << " measured " << h;
    EXPECT_GT(lowest, int((h - 30) * s)) << "card " << i << " measured taller than drawn";
  }
  // Long names wrap and the image grows: nothing is cut with an ellipsis.
  auto longIn = in;
  longIn.projectName = QStringLiteral("一个很长的项目名称，").repeated(6);
  const LSI::Layout grown = LSI::measure(longIn, render::QtTextMetrics::shared());
  EXPECT_GT(grown.header, layout.header + 20);
  auto shortTitle = in;
  shortTitle.cards[0].shotNumber = QStringLiteral("1");
  EXPECT_GT(layout.cards[0], LSI::measure(shortTitle, render::QtTextMetrics::shared()).cards[0]);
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

// Pictures are read when they are drawn, at the size drawn: a large picture in a small box is
// decoded small, covering the box or fitting it; a missing one is left out where asked.
TEST(ReferencePicturesRead, AtTheSizeTheyAreDrawn) {
  const QUuid shot = QUuid::createUuid();
  const QString key = QStringLiteral("p/drawn/%1.jpg").arg(shot.toString(QUuid::WithoutBraces));
  const QString file = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + key;
  QDir().mkpath(QFileInfo(file).path());
  QImage big(3200, 1200, QImage::Format_RGB32);
  big.fill(Qt::darkCyan);
  ASSERT_TRUE(big.save(file, "JPG"));
  const ReferencePictures pictures = ReferencePictures::of({{shot, {key, QStringLiteral("p/drawn/missing.jpg")}}});
  EXPECT_EQ(pictures.count(shot), 2);
  // A 16:9 box of 120 x 67.5 points at 3 pixels a point: covered by 540 x 203, fitted by 360 x 135.
  const auto covering = pictures.picture(shot, 0, QSizeF(120, 67.5));
  ASSERT_TRUE(covering);
  EXPECT_EQ(covering->width(), 540);
  EXPECT_NEAR(covering->height(), 202.5, 1);
  const auto fitting = pictures.picture(shot, 0, QSizeF(120, 67.5), false);
  ASSERT_TRUE(fitting);
  EXPECT_EQ(fitting->size(), QSize(360, 135));
  EXPECT_EQ(pictures.picture(shot, 0, QSizeF(120, 67.5), true, 1)->width(), 180);
  EXPECT_FALSE(pictures.picture(shot, 1, QSizeF(120, 67.5)));
  EXPECT_EQ(ReferencePictures::of({{shot, {key, QStringLiteral("p/drawn/missing.jpg")}}}, true).count(shot), 1);
}
