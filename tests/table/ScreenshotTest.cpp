// Pictures of the table with 50 shots (thumbnails, statuses, tags, custom columns, an open
// editor) in the light and the dark appearance, saved under the build folder (screenshots/) and
// checked by pixel probes.
#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "BuildPaths.h"
#include "TableTestSupport.h"

#include "model/Shot.h"
#include "table/ShotTableCard.h"
#include "table/ShotTableView.h"
#include "table/ShotTableStyle.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QDir>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Fills a table with invented shots, opens an editor or option picker in it, and checks the
// rendered window by sampling single pixels. Both tests set the fixture's shots and columns first,
// then call apply() and settle(), open the cell, settle again and take the picture. The probes run
// on that finished image, while cell and panel positions come from the live widgets, so nothing
// may move between the two. The accessibility audit comes last, with the editor or picker still
// open.
QImage picture(int seed) {
  QImage image(320, 180, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 180);
  // Hues wrap at 360 to stay in the range fromHsv accepts: seed 8 gives 376, which becomes 16.
  sky.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 120, 230));
  sky.setColorAt(1, QColor::fromHsv((seed * 47 + 60) % 360, 160, 120));
  p.fillRect(image.rect(), sky);
  p.setBrush(QColor::fromHsv((seed * 91) % 360, 200, 200));
  p.setPen(Qt::NoPen);
  // The centre's x runs from 60 to 259, so with a radius of 40 the disc stays inside the 320 px
  // width for any seed from 0 up.
  p.drawEllipse(QPoint(60 + (seed * 37) % 200, 90), 40, 40);
  p.fillRect(QRect(0, 140, 320, 40), QColor(40, 60, 40));
  return image;
}

class Pictures : public AppearanceTest {};

TEST_P(Pictures, FiftyShotsWithAnOpenEditor) {
  TableFixture f(50, QSize(1360, 820));
  f.columns = {ShotColumn::size, ShotColumn::movement, ShotColumn::status, ShotColumn::tags, ShotColumn::duration,
               ShotColumn::dialogue};
  ProjectCustomColumn camera{QStringLiteral("cam"), QStringLiteral("机位"), QStringLiteral("text"), std::nullopt, std::nullopt};
  ProjectCustomColumn mood{QStringLiteral("mood"), QStringLiteral("情绪"), QStringLiteral("select"), std::nullopt,
                           QList<ProjectCustomColumn::Option>{{QStringLiteral("o1"), QStringLiteral("紧张"), QStringLiteral("red")},
                                                              {QStringLiteral("o2"), QStringLiteral("温暖"), QStringLiteral("orange")},
                                                              {QStringLiteral("o3"), QStringLiteral("平静"), QStringLiteral("blue")}}};
  f.customColumns = {camera, mood};
  // Five texts taken in turn: row 2, edited below, gets the English one, and rows 4, 9, 14 and so
  // on stay empty.
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头缓慢推进。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one."),
                             QStringLiteral("男主角在雨中奔跑，穿过人群，停在十字路口，回头张望。"),
                             QString()};
  const QList<QStringList> tags{{QStringLiteral("外景"), QStringLiteral("日")}, {QStringLiteral("内景")}, {},
                                {QStringLiteral("雨戏"), QStringLiteral("夜"), QStringLiteral("群演")}};
  for (int i = 0; i < f.shots.size(); ++i) {
    Shot *s = f.shots[i];
    s->setContent(contents[i % contents.size()]);
    // The i / 4 term shifts the cycle every four rows: rows 0 to 3 take indexes 0, 3, 2, 1 and
    // rows 4 to 7 take 1, 0, 3, 2. Without it each status would stay tied to one of the four tag
    // lists.
    s->setStatus(kAllShotStatuses[(i * 3 + i / 4) % 4]);
    s->setTags(tags[i % tags.size()]);
    if (i % 3 != 2) s->setDurationSec(2.5 + i % 5);
    if (i % 4 == 1) s->setDialogue(QStringLiteral("“你来晚了。”"));
    if (i % 5 == 3) s->setNote(QStringLiteral("注意光线"));  // a hidden column with content
    QStringList images;
    if (i % 4 != 3) images << f.cacheImage(QStringLiteral("shot-%1-a.png").arg(i), picture(i));
    // Row 7 is skipped by the line above (7 % 4 is 3) and by the one below, so the GIF is its only
    // image. The red probe on that row's thumbnail depends on this.
    if (i == 7) images << f.cacheBytes(QStringLiteral("animated.gif"), twoFrameGif());  // plays in its row
    // Multiples of six are even and the rows without a first picture are odd, so this one comes
    // second wherever it is added. The seed i + 7 makes it differ from the first.
    if (i % 6 == 0) images << f.cacheImage(QStringLiteral("shot-%1-b.png").arg(i), picture(i + 7));
    s->setAllRefImagePaths(images);
    // The mood values o1 to o3 must match the option ids declared above, since a cell refers to
    // its option by id.
    s->setCustomFields({{QStringLiteral("cam"), i % 2 ? QStringLiteral("A机") : QStringLiteral("B机")},
                        {QStringLiteral("mood"), QStringLiteral("o%1").arg(1 + i % 3)}});
  }
  // The table inside its card, as the shot area shows it.
  f.window->layout()->removeWidget(f.view);
  auto *card = new ShotTableCard(f.view, f.window.get());
  f.window->layout()->addWidget(card);
  f.apply();
  f.settle();
  // The probes below read rows 0, 5 and 7, so the editor opens in a row that none of them samples.
  f.view->beginInlineEdit(2, QStringLiteral("content"));
  f.settle();
  ASSERT_TRUE(qobject_cast<QPlainTextEdit *>(f.view->editorWidget()));
  f.settle();
  const QImage image = takePicture(*f.window, pictureName("table")).image;

  const qreal dpr = image.devicePixelRatio();
  // image.pixel() counts device pixels while widget positions are logical: at a ratio of 2, the
  // point (20, 19) reads pixel (40, 38).
  auto at = [&](QPoint p) { return QColor(image.pixel(QPoint(p.x() * dpr, p.y() * dpr))); };
  const QPoint origin = f.view->mapTo(f.window.get(), QPoint(0, 0));
  // Header background between the headings.
  const QColor header = ShotTableStyle::blend(ShotTableStyle::color(ShotTableStyle::Color::fillSubtle, dark),
                                              ShotTableStyle::color(ShotTableStyle::Color::surface, dark), 0.22);
  EXPECT_LT(std::abs(at(origin + QPoint(20, 19)).lightness() - header.lightness()), 6);
  // A thumbnail shows its picture, not the row colour.
  const QRect thumb = f.view->cellRect(0, QStringLiteral("thumb"));
  // cellRect() is relative to the viewport, so the point is mapped from there and not from the
  // view's own origin, as the header probe is.
  const QPoint inThumb = f.view->viewport()->mapTo(f.window.get(), thumb.center());
  const QColor surface = ShotTableStyle::color(ShotTableStyle::Color::surface, dark);
  // Row 0 holds picture 0, whose sky has saturations of 120 and 160 at its two ends. A bare grey
  // row would differ from the surface by almost nothing in hue and saturation.
  EXPECT_GT(std::abs(at(inThumb).hue() - surface.hue()) + std::abs(at(inThumb).saturation() - surface.saturation()), 30);
  // The animated thumbnail shows its red frames.
  const QPoint inGif = f.view->viewport()->mapTo(f.window.get(), f.view->cellRect(7, QStringLiteral("thumb")).center());
  EXPECT_GT(at(inGif).red(), 200);
  EXPECT_LT(at(inGif).green(), 60);
  // Light rows on white, dark rows on #222221.
  const QRect trail = f.view->cellRect(5, QStringLiteral("trail"));
  const QColor row = at(f.view->viewport()->mapTo(f.window.get(), trail.center()));
  // #222221 has a lightness of about 33 and white has 255, so the two bounds leave room for a
  // slight tint but not for the other appearance.
  if (dark) EXPECT_LT(row.lightness(), 60);
  else EXPECT_GT(row.lightness(), 220);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  // A window with only flat fills would yield few distinct colours; thumbnails, chips and smoothed
  // text push the count up. Every third pixel each way is enough and keeps the loop short.
  EXPECT_GT(colours.size(), 200);
  const QStringList nameless = AccessibilityAudit::findings(f.window.get());
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

// The option picker open over a select cell, as a person sees it after a click on the cell.
TEST_P(Pictures, OpenOptionPicker) {
  TableFixture f(6, QSize(1000, 560));
  f.columns = {ShotColumn::size, ShotColumn::status};
  f.customColumns = {ProjectCustomColumn{
      QStringLiteral("mood"), QStringLiteral("情绪"), QStringLiteral("select"), std::nullopt,
      QList<ProjectCustomColumn::Option>{{QStringLiteral("o1"), QStringLiteral("紧张"), QStringLiteral("red")},
                                         {QStringLiteral("o2"), QStringLiteral("温暖"), QStringLiteral("orange")},
                                         {QStringLiteral("o3"), QStringLiteral("平静"), QStringLiteral("blue")}}}};
  // Six rows share three options, so row 1, whose picker is opened below, already holds o2.
  for (int i = 0; i < f.shots.size(); ++i) f.shots[i]->setCustomFields({{QStringLiteral("mood"), QStringLiteral("o%1").arg(1 + i % 3)}});
  f.apply();
  f.settle();
  f.view->activateCell(1, QStringLiteral("custom:mood"));
  ASSERT_NE(f.view->cellPanel(), nullptr);
  f.settle();
  const QImage image = takePicture(*f.window, pictureName("table-option-picker")).image;

  const qreal dpr = image.devicePixelRatio();
  auto at = [&](QPoint p) { return QColor(image.pixel(QPoint(int(p.x() * dpr), int(p.y() * dpr)))); };
  // visibleFrame() is in global coordinates, while the picture starts at the window's corner.
  const QRect frame(f.window->mapFromGlobal(f.view->cellPanel()->visibleFrame().topLeft()),
                    f.view->cellPanel()->visibleFrame().size());
  // The picture covers the window only, so a panel reaching past its edge would make the probes
  // below read outside the image.
  ASSERT_TRUE(QRect(QPoint(0, 0), f.window->size()).contains(frame));
  // The panel's surface between the search field and the rows' right end.
  const QColor surface = ThemeColors::surface();
  const QColor inside = at(frame.topLeft() + QPoint(frame.width() / 2, 4));
  EXPECT_LT(std::abs(inside.lightness() - surface.lightness()), 8);
  // The check above compares with the current theme colour and would pass if the theme itself were
  // in the wrong appearance. These fixed bounds catch that.
  if (dark) EXPECT_LT(inside.lightness(), 80);
  else EXPECT_GT(inside.lightness(), 220);
  // The first option's chip is tinted red: its left end, below the 8 + 30 + 6 px of the search.
  const QColor chip = at(frame.topLeft() + QPoint(8 + 8 + 3, 8 + 30 + 6 + 14));
  // A grey has equal red and blue, so even a pale red tint shows as a difference, in either
  // appearance.
  EXPECT_GT(chip.red() - chip.blue(), 12) << chip.name().toStdString();
  const QStringList nameless = AccessibilityAudit::findings(f.window.get());
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Appearances, Pictures, ::testing::Values("light", "dark"));

}  // namespace
