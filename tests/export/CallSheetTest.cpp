// The call sheet document: block pagination within the page budget, the header of the day, and
// the PDF and long image with their texts.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/CallSheetPDF.h"
#include "model/GearItem.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/TimelineItem.h"
#include "platform/LanguagePreferences.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

TEST(CallSheet, PaginationCountsTheGapsAndNeverSplitsABlock) {
  using Pages = std::vector<std::vector<int>>;
  // Blocks of 300, 300 and 128 with the two gaps between them just fit; one unit more sends the
  // last block to the next page. The 900 block is too tall for a page and still stays whole, on a
  // page of its own.
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 128}), (Pages{{0, 1, 2}}));
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 129}), (Pages{{0, 1}, {2}}));
  EXPECT_EQ(CallSheetPDF::paginate({100, 900, 20}), (Pages{{0}, {1}, {2}}));
  // An empty list still gives one page, with no blocks on it.
  EXPECT_EQ(CallSheetPDF::paginate({}), (Pages{{}}));
  // A heading whose first row does not fit beside it moves to the next page with that row.
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 16, 200}, {false, false, true, false}), (Pages{{0, 1}, {2, 3}}));
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 16, 100}, {false, false, true, false}), (Pages{{0, 1, 2, 3}}));
  // A heading with nothing after it has no row to keep company with, so it stays where it fits.
  EXPECT_EQ(CallSheetPDF::paginate({300, 300, 16}, {false, false, true}), (Pages{{0, 1, 2}}));
  EXPECT_EQ(CallSheetPDF::paginate({16, 900}, {true, false}), (Pages{{0}, {1}}));  // a heading opening a page stays
}

struct DayFixture {
  // The slash in the name is there for the file name test, since fileName must not let it through.
  Fixture fx{QStringLiteral("通告项目/外景")};
  ShootDay *day = nullptr;
  explicit DayFixture(bool full) {
    day = fx.context().insert(std::make_unique<ShootDay>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 1));
    day->setProject(fx.project);
    // Without full the day has only its date, number and project, and the tests add just the
    // contents they measure.
    if (!full) return;
    Shot *a = fx.addShot(kChinese);
    a->setShootingScene(QStringLiteral("客厅"));
    Shot *b = fx.addShot(kJapanese);
    b->setShootingScene(QStringLiteral("客厅"));
    Shot *c = fx.addShot(kLatin + QLatin1Char(' ') + kEmoji);
    c->setShootingScene(QStringLiteral("街道"));
    // The third name is the key for shots without a scene; the shot added further down without one
    // falls under it.
    day->setSceneNames({QStringLiteral("客厅"), QStringLiteral("街道"), ShootDay::noSceneKey()});
    day->setLocationName(QStringLiteral("외부 촬영장"));
    day->setWeatherNote(QStringLiteral("晴"));
    day->setSiteParking(QStringLiteral("地下二层"));
    QList<TimelineItem> flow;
    // Forty rows are more than one page holds. The hours run from 06 to 17 and repeat after twelve
    // rows, so start times are not unique.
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
    gear[1].quantity = 2;
    gear[1].owner = QStringLiteral("租赁行");
    gear[1].note = QStringLiteral("备电池");
    day->setGear(gear);
    a->setShootingTime(QStringLiteral("夜景"));
    fx.addShot(QStringLiteral("无场景的镜头"));
    TimelineItem scene;
    scene.kind = QStringLiteral("scene");
    scene.sceneKey = QStringLiteral("客厅");
    scene.minutes = 75;
    flow.prepend(scene);
    day->setTimeline(flow);
    day->setSiteEmergency(QStringLiteral("王制片"));
    auto *m = fx.context().insert(std::make_unique<ShootDayMember>(QStringLiteral("김감독"), QStringLiteral("导演"), std::nullopt, 0));
    m->setPhone(QStringLiteral("13800000000"));
    m->setDay(day);
    day->setNote(QStringLiteral("注意安全，Stay safe."));
  }
};

TEST(CallSheet, HeaderOfTheDay) {
  DayFixture d(true);
  const auto header = CallSheetPDF::makeHeader(*d.fx.project, *d.day, QStringLiteral("06:10 / 18:20"));
  EXPECT_EQ(header.kind, PDFCallSheetHeader::Kind::callSheet);
  ASSERT_EQ(header.specs.size(), 6);
  // The day's date carries 9:00, but that is not taken for a call time: with none set, the field
  // shows a dash.
  EXPECT_EQ(header.specs[1].value, QStringLiteral("—"));  // no call time
  EXPECT_EQ(header.specs[3].value, QStringLiteral("晴"));
  EXPECT_EQ(header.specs[5].value, QStringLiteral("3 / 4"));  // 客厅, 街道 and the shots without a scene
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
  // Several texts are derived, not copied: 75 minutes read 1 小时 15 分, the two shots in 客厅 read 2
  // 镜, a quantity of 2 reads ×2 and five gear items read 5 项. 流程 40 is the last flow row, so
  // finding it shows that the list was not cut.
  for (const QString &t : {kChinese, kJapanese, kLatin, kEmoji, QStringLiteral("외부 촬영장"), QStringLiteral("김감독"),
                           QStringLiteral("CALL SHEET"), QStringLiteral("流程 40"), QStringLiteral("Stay safe"),
                           QStringLiteral("拍摄场地"), QStringLiteral("紧急联系人"), QStringLiteral("王制片"),
                           QStringLiteral("场次 1 · 客厅"), QStringLiteral("夜景"), QStringLiteral("2 镜"),
                           QStringLiteral("1 小时 15 分"), QStringLiteral("未填写场景"), QStringLiteral("×2"),
                           QStringLiteral("租赁行"), QStringLiteral("备电池"), QStringLiteral("5 项"),
                           QStringLiteral("人员到场"), QStringLiteral("13800000000"), QStringLiteral("拍摄备注")})
    EXPECT_TRUE(text.contains(t)) << t.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("器材分类")));  // the category's name, not its key
  for (const QString &row : pdfFontRows(path)) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // pdffonts prints emb, sub, uni and a two-part object ID last, so the fifth column from the
    // end says whether the font is embedded. Counting from the front would not work, as the type
    // may contain a space, like CID TrueType.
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
  // The scenes, gear and crew pages as well as the first.
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                 QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                                 QString::number(pages), path, shots + QStringLiteral("/export-call-sheet-page")})
                .exitCode,
            0);
  const auto png = CallSheetPDF::makeLongImage(*d.fx.project, *d.day);
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(*png);
  // 1190 is 2 * 595, the width of an A4 page in points at double scale. The height has to exceed
  // one such page of 842.
  EXPECT_EQ(image.width(), 1190);
  EXPECT_GT(image.height(), 2 * 842);
}

// Block order and heights from counts: place, site (3 items), day flow of 29 rows, a scene of 24
// shots, a gear category of 30 items, two members beside a 10-line note.
TEST(CallSheet, BlocksFollowTheirCounts) {
  DayFixture d(false);
  ShootDay &day = *d.day;
  day.setLocationName(QStringLiteral(" "));  // non-empty, though blank: still a place block
  day.setSiteParking(QStringLiteral("P2"));
  day.setSiteMeals(QStringLiteral("\n"));  // blank: left out
  day.setSiteHospital(QStringLiteral("市一院"));
  day.setSiteEmergency(QStringLiteral("110"));
  // Default items, with no title set, still take a row each.
  QList<TimelineItem> flow(29);
  day.setTimeline(flow);
  for (int i = 0; i < 24; ++i) d.fx.addShot(QStringLiteral("镜 %1").arg(i))->setShootingScene(QStringLiteral("A"));
  day.setSceneNames({QStringLiteral("A")});
  QList<GearItem> gear;
  for (int i = 0; i < 30; ++i) gear << GearItem(QStringLiteral("灯 %1").arg(i), GearCategory::lighting);
  day.setGear(gear);
  for (int i = 0; i < 2; ++i)
    d.fx.context().insert(std::make_unique<ShootDayMember>(QStringLiteral("人%1").arg(i), QString(), std::nullopt, i))->setDay(&day);
  day.setNote(QStringList(10, QStringLiteral("十个字以内的一行")).join(QLatin1Char('\n')));

  const auto blocks = CallSheetPDF::layoutBlocks(*d.fx.project, day, CallSheetPDF::makeHeader(*d.fx.project, day, {}), false);
  std::vector<double> heights;
  // Block 0 is the header, so the expected heights start at the place block.
  for (size_t i = 1; i < blocks.size(); ++i) heights.push_back(blocks[i].h);
  // Long lists are split into cards. The 29 flow rows agree with 28 rows of 26 plus 2 (730) and
  // one row left over (28), the 30 gear items with 29 of 24 plus 32 (728) and one left over (56);
  // the 24 shots make 728 and 68. Each 16 is a heading. The last block is the note's 10 * 17 + 56
  // = 226, which sets the height shared with the two members.
  EXPECT_EQ(heights, (std::vector<double>{58, 84, 16, 730, 28, 16, 728, 68, 16, 728, 56, 226}));
  EXPECT_EQ(CallSheetPDF::siteItems(day),
            (QList<std::pair<QString, QString>>{{QStringLiteral("停车"), QStringLiteral("P2")},
                                                {QStringLiteral("最近医院"), QStringLiteral("市一院")},
                                                {QStringLiteral("紧急联系人"), QStringLiteral("110")}}));
}

TEST(CallSheet, NoteLinesTimesAndShotTexts) {
  // A line takes 19 characters, so 40 need three lines. The family emoji is several code points
  // but one visible character, so with 18 letters it still fits one line. The blank line between a
  // and b counts, and 100 lines are capped at 30.
  const std::pair<QString, int> notes[] = {{QStringLiteral("一"), 1},
                                           {QString(40, QLatin1Char('x')), 3},
                                           {QStringLiteral("a\n\nb"), 3},
                                           {QStringList(100, QStringLiteral("ab")).join(QLatin1Char('\n')), 30},
                                           {QStringLiteral("👨‍👩‍👧") + QString(18, QLatin1Char('y')), 1}};
  for (const auto &[note, lines] : notes) EXPECT_EQ(CallSheetPDF::noteLineCount(note), lines) << note.toStdString();

  Fixture fx(QStringLiteral("时间"));
  QList<Shot *> shots;
  for (const char *t : {"夜景", "", "日景", "夜景", "黄昏"}) {
    shots << fx.addShot(QStringLiteral("x"));
    shots.last()->setShootingTime(QString::fromUtf8(t));
  }
  // Distinct times in the order they first appear, without empty ones, at most two: the second 夜景
  // is skipped and 黄昏 is left out.
  EXPECT_EQ(CallSheetPDF::sceneTimeLabel(shots), QStringLiteral("夜景 / 日景"));
  EXPECT_EQ(CallSheetPDF::sceneTimeLabel(shots.mid(1, 1)), QString());

  // Numbers in the text pass unchanged, Markdown marks are taken out, and empty content gets a
  // placeholder.
  const std::pair<QString, QString> texts[] = {{QString(), QStringLiteral("（未填写画面内容）")},
                                               {QStringLiteral("5"), QStringLiteral("5")},
                                               {QStringLiteral("第3场 镜头12"), QStringLiteral("第3场 镜头12")},
                                               {QStringLiteral("看**远处**的山"), QStringLiteral("看远处的山")}};
  for (const auto &[content, shown] : texts) EXPECT_EQ(CallSheetPDF::shotDisplayText(content), shown) << content.toStdString();
  const QString bullet = CallSheetPDF::shotDisplayText(QStringLiteral("- 推镜"));
  // What replaces the dash is left open; only the raw Markdown dash must be gone.
  EXPECT_TRUE(bullet.contains(QStringLiteral("推镜")) && !bullet.startsWith(QStringLiteral("- "))) << bullet.toStdString();
}

// A note longer than the estimate's 30 lines grows its card instead of losing its last lines.
TEST(CallSheet, LongNoteIsNotCut) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  DayFixture d(false);
  QStringList lines;
  for (int i = 1; i <= 35; ++i) lines << QStringLiteral("备注第%1行").arg(i);
  d.day->setNote(lines.join(QLatin1Char('\n')));
  const auto blocks = CallSheetPDF::layoutBlocks(*d.fx.project, *d.day, CallSheetPDF::makeHeader(*d.fx.project, *d.day, {}), false);
  ASSERT_EQ(blocks.size(), 2u);
  // 35 lines of 17 plus 56 give 651, where the estimate's 30 lines would give only 566.
  EXPECT_EQ(blocks[1].h, 35 * 17 + 56);
  QTemporaryDir dir;
  const QString text = pdfText(writeTemp(dir, QStringLiteral("note.pdf"), *CallSheetPDF::makePDF(*d.fx.project, *d.day)));
  EXPECT_TRUE(text.contains(QStringLiteral("备注第35行"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("…")));
}

// The long image has no page to fill: a note of any length is drawn whole.
TEST(CallSheet, LongImageNoteHasNoPageLimit) {
  DayFixture d(false);
  QStringList lines;
  for (int i = 1; i <= 80; ++i) lines << QStringLiteral("备注第%1行").arg(i);
  d.day->setNote(lines.join(QLatin1Char('\n')));
  const auto header = CallSheetPDF::makeHeader(*d.fx.project, *d.day, {});
  const auto image = CallSheetPDF::layoutBlocks(*d.fx.project, *d.day, header, true);
  const auto pdf = CallSheetPDF::layoutBlocks(*d.fx.project, *d.day, header, false);
  ASSERT_EQ(image.size(), 2u);
  // The image block is 80 * 17 + 56 = 1416 high, while the same note laid out for the PDF is held
  // to kBudget, since a block is not split over pages.
  EXPECT_EQ(image[1].h, 80 * 17 + 56);
  EXPECT_LE(pdf[1].h, CallSheetPDF::kBudget);
  const auto png = CallSheetPDF::makeLongImage(*d.fx.project, *d.day);
  ASSERT_TRUE(png);
  // Twice the block height, because the image is drawn at double scale.
  EXPECT_GT(QImage::fromData(*png).height(), 2 * (80 * 17 + 56));
}

// The header names the weekday once, after the long date, in every language.
TEST(CallSheet, HeaderLeadNamesTheWeekdayOnce) {
  LanguagePreferences &language = LanguagePreferences::shared();
  // The selection is shared by the whole process, so it is remembered here and set back at the
  // end.
  const AppLanguage was = language.selection();
  DayFixture d(false);  // 5 March 2026, a Thursday
  language.setSelection(AppLanguage::simplified);
  EXPECT_EQ(CallSheetPDF::makeHeader(*d.fx.project, *d.day, {}).subline->lead, QStringLiteral("2026年3月5日（周四）"));
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  const QString english = CallSheetPDF::makeHeader(*d.fx.project, *d.day, {}).subline->lead;
  EXPECT_TRUE(english.contains(QStringLiteral("March 5"))) << english.toStdString();
  // Counting Thu also catches Thursday, so the long date must not bring a weekday of its own
  // beside the bracketed one.
  EXPECT_EQ(english.count(QStringLiteral("Thu")), 1) << english.toStdString();
  EXPECT_TRUE(english.endsWith(QStringLiteral(" (Thu)"))) << "the brackets of the language: " << english.toStdString();
  language.setSelection(AppLanguage::simplified);
  language.setSelection(was);
}

TEST(CallSheet, EmptyDayIsTheHeaderOnly) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  DayFixture d(false);
  const auto blocks = CallSheetPDF::layoutBlocks(*d.fx.project, *d.day, CallSheetPDF::makeHeader(*d.fx.project, *d.day, {}), false);
  // The header counts as a block, so a day without contents still yields one block and one page,
  // numbered 1 / 1.
  EXPECT_EQ(blocks.size(), 1u);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("empty.pdf"), *CallSheetPDF::makePDF(*d.fx.project, *d.day));
  EXPECT_EQ(pdfPageCount(path), 1);
  EXPECT_TRUE(pdfText(path).contains(QStringLiteral("1 / 1")));
}

}  // namespace
