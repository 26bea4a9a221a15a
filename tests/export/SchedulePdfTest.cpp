// The shooting-schedule PDF: header totals, scene cards split at 23 shots, text and pages.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/SchedulePDF.h"

#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

// The fixture holds 33 shots: 30 in one scene, two in Street and one without a scene. The same
// project goes first through the header and block layout, then through the finished PDF.
TEST(SchedulePdf, HeaderBlocksAndText) {
  // The skip leaves the whole test, including the header and block checks that run no tool.
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx(QStringLiteral("排期项目"));
  for (int i = 0; i < 30; ++i) {
    // Every fifth shot (i = 0, 5, ... 25) has no duration, so the total can only be a lower bound,
    // which the header marks with ≥.
    Shot *s = fx.addShot(i == 0 ? kKorean : QStringLiteral("客厅镜头 %1").arg(i), ShotStatus::pending, std::nullopt,
                         i % 5 == 0 ? std::nullopt : std::optional<double>(10));
    s->setShootingScene(QStringLiteral("客厅"));
  }
  Shot *street = fx.addShot(kJapanese + kEmoji, ShotStatus::pending, std::nullopt, 20);
  street->setShootingScene(QStringLiteral("Street"));
  // The empty text must print as a placeholder, and 12.7 seconds must print as 12s, so the
  // fraction is cut and not rounded.
  fx.addShot(QString(), ShotStatus::pending, std::nullopt, 12.7)->setShootingScene(QStringLiteral("Street"));
  fx.addShot(kLatin);  // no scene
  const auto header = SchedulePDF::makeHeader(*fx.project, QDateTime::currentDateTime());
  EXPECT_EQ(header.kind, PDFCallSheetHeader::Kind::schedule);
  // Only two scene names are set; the shots without a scene make the third group.
  EXPECT_EQ(header.specs[3].value, QStringLiteral("3"));
  EXPECT_TRUE(header.specs[4].value.startsWith(QStringLiteral("33 / ≥ ")));
  const auto blocks = SchedulePDF::blocks(*fx.project, {}, header);
  // header, heading, 客厅 in two cards (23 + 7), Street, the no-scene group last.
  ASSERT_EQ(blocks.size(), 6u);
  // A card takes 30 per shot plus a fixed 38: 728 for 23 shots and 248 for the remaining 7.
  EXPECT_DOUBLE_EQ(blocks[2].h, 23 * 30 + 38);
  EXPECT_DOUBLE_EQ(blocks[3].h, 7 * 30 + 38);
  // Naming Street alone does not drop the other scenes: the count stays at six.
  EXPECT_EQ(SchedulePDF::blocks(*fx.project, {QStringLiteral("Street")}, header).size(), 6u);
  EXPECT_EQ(SchedulePDF::fileName(*fx.project), QStringLiteral("排期项目-拍摄计划.pdf"));

  const auto pdf = SchedulePDF::makePDF(*fx.project, {});
  ASSERT_TRUE(pdf);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("schedule.pdf"), *pdf);
  const QString text = pdfText(path);
  for (const QString &t : {kKorean, kJapanese, kEmoji, kLatin, QStringLiteral("SHOOTING SCHEDULE"), QStringLiteral("拍摄顺序"),
                           QStringLiteral("客厅（续）"), QStringLiteral("未填写场景"), QStringLiteral("（未填写画面内容）"),
                           QStringLiteral("12s"), QStringLiteral("20s")})
    EXPECT_TRUE(text.contains(t)) << t.toStdString();
  for (const QString &row : pdfFontRows(path)) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // Columns are counted from the end because a font type may contain spaces. The last five are
    // embedded, subset, unicode and the two parts of the object id, so this one says whether the
    // font is embedded.
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << row.toStdString();
  }
  EXPECT_GE(pdfPageCount(path), 2);
  // The pictures go to the build directory because the temporary one is deleted with dir.
  const QString shots = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(shots);
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                 QStringLiteral("-singlefile"), path, shots + QStringLiteral("/export-schedule")})
                .exitCode,
            0);
  // The scene cards begin on page 2.
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                 QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                                 QStringLiteral("-singlefile"), path, shots + QStringLiteral("/export-schedule-page2")})
                .exitCode,
            0);
}

// With no shots there is no heading and no card, yet a document must still be produced.
TEST(SchedulePdf, NoShotsIsTheHeaderOnly) {
  Fixture fx;
  const auto header = SchedulePDF::makeHeader(*fx.project, QDateTime::currentDateTime());
  EXPECT_EQ(SchedulePDF::blocks(*fx.project, {}, header).size(), 1u);
  EXPECT_TRUE(SchedulePDF::makePDF(*fx.project, {}));
}

}  // namespace
