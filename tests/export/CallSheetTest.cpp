// The call sheet document: block pagination within the page budget, the header of the day, and
// the PDF and long image with their texts.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/CallSheetPDF.h"
#include "model/GearItem.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/TimelineItem.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

TEST(CallSheet, PaginationCountsTheGapsAndNeverSplitsABlock) {
  using Pages = std::vector<std::vector<int>>;
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 128}), (Pages{{0, 1, 2}}));
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 129}), (Pages{{0, 1}, {2}}));
  EXPECT_EQ(CallSheetPDF::paginate({100, 900, 20}), (Pages{{0}, {1}, {2}}));
  EXPECT_EQ(CallSheetPDF::paginate({}), (Pages{{}}));
}

struct DayFixture {
  Fixture fx{QStringLiteral("通告项目/外景")};
  ShootDay *day = nullptr;
  explicit DayFixture(bool full) {
    day = fx.context().insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 1));
    day->setProject(fx.project);
    if (!full) return;
    Shot *a = fx.addShot(kChinese);
    a->setShootingScene(QStringLiteral("客厅"));
    Shot *b = fx.addShot(kJapanese);
    b->setShootingScene(QStringLiteral("客厅"));
    Shot *c = fx.addShot(kLatin + QLatin1Char(' ') + kEmoji);
    c->setShootingScene(QStringLiteral("街道"));
    day->setSceneNames({QStringLiteral("客厅"), QStringLiteral("街道")});
    day->setLocationName(QStringLiteral("외부 촬영장"));
    day->setWeatherNote(QStringLiteral("晴"));
    day->setSiteParking(QStringLiteral("地下二层"));
    QList<TimelineItem> flow;
    for (int i = 0; i < 40; ++i) {
      TimelineItem t;
      t.title = QStringLiteral("流程 %1").arg(i + 1);
      t.start = QStringLiteral("%1:00").arg(6 + i % 12, 2, 10, QLatin1Char('0'));
      flow << t;
    }
    day->setTimeline(flow);
    QList<GearItem> gear;
    for (int i = 0; i < 5; ++i) gear << GearItem(QStringLiteral("镜头 %1mm").arg(24 + i * 10), GearCategory::camera);
    gear[0].checked = true;
    day->setGear(gear);
    auto *m = fx.context().insert(std::make_unique<ShootDayMember>(QStringLiteral("김감독"), QStringLiteral("导演"), std::nullopt, 0));
    m->setDay(day);
    day->setNote(QStringLiteral("注意安全，Stay safe."));
  }
};

TEST(CallSheet, HeaderOfTheDay) {
  DayFixture d(true);
  const auto header = CallSheetPDF::makeHeader(*d.fx.project, *d.day, QStringLiteral("06:10 / 18:20"));
  EXPECT_EQ(header.kind, PDFCallSheetHeader::Kind::callSheet);
  ASSERT_EQ(header.specs.size(), 6);
  EXPECT_EQ(header.specs[1].value, QStringLiteral("—"));  // no call time
  EXPECT_EQ(header.specs[3].value, QStringLiteral("晴"));
  EXPECT_EQ(header.specs[5].value, QStringLiteral("2 / 3"));
  EXPECT_TRUE(CallSheetPDF::fileName(*d.fx.project, *d.day, false).endsWith(QStringLiteral("-0305.pdf")));
  EXPECT_FALSE(CallSheetPDF::fileName(*d.fx.project, *d.day, true).contains(QLatin1Char('/')));
}

TEST(CallSheet, PdfAndLongImageCarryTheDay) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  DayFixture d(true);
  const auto pdf = CallSheetPDF::makePDF(*d.fx.project, *d.day);
  ASSERT_TRUE(pdf);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("call.pdf"), *pdf);
  const QString text = pdfText(path);
  for (const QString &t : {kChinese, kJapanese, kLatin, kEmoji, QStringLiteral("외부 촬영장"), QStringLiteral("김감독"),
                           QStringLiteral("CALL SHEET"), QStringLiteral("流程 40"), QStringLiteral("Stay safe")})
    EXPECT_TRUE(text.contains(t)) << t.toStdString();
  for (const QString &row : pdfFontRows(path)) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << row.toStdString();
  }
  const int pages = pdfPageCount(path);
  EXPECT_GE(pages, 2);
  EXPECT_TRUE(text.contains(QStringLiteral("1 / %1").arg(pages)));
  const QString shots = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(shots);
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                 QStringLiteral("-singlefile"), path, shots + QStringLiteral("/export-call-sheet")})
                .exitCode,
            0);
  const auto png = CallSheetPDF::makeLongImage(*d.fx.project, *d.day);
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(*png);
  EXPECT_EQ(image.width(), 1190);
  EXPECT_GT(image.height(), 2 * 842);
}

TEST(CallSheet, EmptyDayIsTheHeaderOnly) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  DayFixture d(false);
  const auto blocks = CallSheetPDF::layoutBlocks(*d.fx.project, *d.day, CallSheetPDF::makeHeader(*d.fx.project, *d.day, {}), false);
  EXPECT_EQ(blocks.size(), 1u);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("empty.pdf"), *CallSheetPDF::makePDF(*d.fx.project, *d.day));
  EXPECT_EQ(pdfPageCount(path), 1);
  EXPECT_TRUE(pdfText(path).contains(QStringLiteral("1 / 1")));
}

}  // namespace
