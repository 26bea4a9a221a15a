// The shot-list PDF: row texts, card heights, pagination with continuation cards, text and fonts.
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "export/ShotListPDF.h"
#include "export/ShotTextRuns.h"
#include "LanguageGuard.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

// A thumbnail is bounded by 128 in width and 150 in height. 16:9 meets the width first (128 x 72)
// and 9:16 the height (150 * 9 / 16 = 84.375). A ratio of 0 gives the 16:9 size.
TEST(ShotList, SizesAndTexts) {
  EXPECT_EQ(ShotListPDF::thumbnailSize(16.0 / 9.0), QSizeF(128, 72));
  EXPECT_EQ(ShotListPDF::thumbnailSize(9.0 / 16.0), QSizeF(84.375, 150));
  EXPECT_EQ(ShotListPDF::thumbnailSize(0), QSizeF(128, 72));
  // Both heights fit 44 of fixed space plus 72 for each picture and 8 between pictures: 44 + 3 *
  // 72 + 2 * 8 = 276. Zero pictures take the height of one, 44 + 72 = 116.
  EXPECT_DOUBLE_EQ(ShotListPDF::continuationRowHeight(3, 16.0 / 9.0), 276);
  EXPECT_DOUBLE_EQ(ShotListPDF::continuationRowHeight(0, 16.0 / 9.0), 116);
  EXPECT_EQ(ShotListPDF::displayValue(QStringLiteral(" \n ")), QStringLiteral("-"));
  EXPECT_EQ(ShotListPDF::durationText(12.0), QStringLiteral("12 秒"));
  // A negative duration prints like a missing value.
  EXPECT_EQ(ShotListPDF::durationText(-1.0), QStringLiteral("-"));

  Fixture fx;
  Shot *blank = fx.addShot(QString(), ShotStatus::pending, QStringLiteral(" \n "));
  // Size and focal length are both cleared so that nothing is left to fill the meta line.
  blank->setSize(QString());
  blank->setFocalLength(std::nullopt);
  const auto row = ShotListPDF::rowOf(*blank);
  // The blank picture text keeps its section and shows a dash, while the blank dialogue gets no
  // section at all.
  ASSERT_EQ(row.sections.size(), 1);
  EXPECT_EQ(row.sections[0].second, QStringLiteral("-"));
  EXPECT_TRUE(row.metaLine.isEmpty());
  // A dialogue that is itself just a dash counts as empty, so the row still has one section.
  blank->setDialogue(QStringLiteral("-"));
  EXPECT_EQ(ShotListPDF::rowOf(*blank).sections.size(), 1);
}

// Every card lies whole on its page; pictures beyond the first card continue in cards that take
// as many as fit, and together they hold every picture once.
TEST(ShotList, PaginationNeverSplitsACard) {
  Fixture fx;
  QImage picture(64, 36, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ShotListPDF::Pictures pictures;
  for (int i = 0; i < 30; ++i) {
    Shot *s = fx.addShot(QStringLiteral("第%1镜：画面描述").arg(i + 1), ShotStatus::shot, QStringLiteral("台词"));
    // Rows 3, 10, 17 and 24 get ten pictures and the others one, so the list mixes rows that need
    // continuation cards with rows that fit in a single card. The map is keyed by the shot's
    // remote id.
    if (i % 7 == 3) pictures.insert(s->remoteID(), QList<std::optional<QImage>>(10, picture));
    else pictures.insert(s->remoteID(), {picture});
  }
  const auto in = ShotListPDF::inputOf(*fx.project, fx.project->orderedShots(), pictures, std::nullopt, true,
                                       QDateTime::currentDateTime());
  // The 200 is where cards may begin on the first page, below its header; later pages start theirs
  // at 62.
  const auto pages = ShotListPDF::paginate(in, 200);
  ASSERT_GT(pages.size(), 2u);
  // Picture counts are added up per row over all pages, since one row's cards may lie on several
  // of them.
  QHash<int, int> shown;
  for (size_t p = 0; p < pages.size(); ++p) {
    // Reset for each page, because y starts again at the top; -1 lets the first card pass.
    double last = -1;
    for (const auto &c : pages[p].cards) {
      EXPECT_GE(c.y, p == 0 ? 200 : 62);
      // The small tolerance absorbs floating-point rounding in the summed heights.
      EXPECT_LE(c.y + c.height, ShotListPDF::kLimit + 0.001) << "page " << p << " row " << c.row;
      EXPECT_GT(c.y, last);
      // This is the bottom edge of the card, so the next one must start strictly below it and
      // cards can neither overlap nor touch.
      last = c.y + c.height;
      shown[c.row] += c.pictureCount;
      // A continuation card must start past picture 0, which belongs to the row's first card.
      if (!c.first) {
        EXPECT_GT(c.firstPicture, 0);
      }
    }
  }
  // A row that got no card reads as 0 from the hash and fails here, so this also proves that no
  // shot was lost.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(shown.value(i), i % 7 == 3 ? 10 : 1) << i;
}

TEST(ShotList, PdfKeepsEveryScriptAsText) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx;
  fx.addMultilingualShots();
  // Twelve more shots push the list onto a second page, which the page label and the page 2 checks
  // below need.
  for (int i = 0; i < 12; ++i) fx.addShot(QStringLiteral("补充镜头 %1").arg(i));
  const auto in = ShotListPDF::inputOf(*fx.project, fx.project->orderedShots(), {}, QStringLiteral("筛选结果"), true,
                                       QDateTime::currentDateTime());
  const auto bytes = ShotListPDF::makeData(in);
  ASSERT_TRUE(bytes);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("list.pdf"), *bytes);
  const QString text = pdfText(path);
  for (const QString &t : {kChinese, kJapanese, kKorean, kLatin, kEmoji, QStringLiteral("SHOT LIST"),
                           QStringLiteral("镜头清单"), QStringLiteral("粗体台词"), QStringLiteral("第 2 页")})
    EXPECT_TRUE(text.contains(t)) << t.toStdString();
  for (const QString &row : pdfFontRows(path)) {
    const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // Fifth column from the end is the embedded flag; the type column can hold spaces, so
    // positions from the front would shift.
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << row.toStdString();
  }
  EXPECT_GE(pdfPageCount(path), 2);
  // Only page 2 is extracted (-f 2 -l 2), so finding the scope there shows that later pages repeat
  // it and that the match does not come from page 1.
  const QString page2 = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                              QStringLiteral("2"), path, QStringLiteral("-")}).out;
  EXPECT_TRUE(page2.contains(QStringLiteral("筛选结果")));
  const QString shots = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(shots);
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                 QStringLiteral("-singlefile"), path, shots + QStringLiteral("/export-shot-list")})
                .exitCode,
            0);
}

// Later pages name the project and the scope whole, wrapped rather than shortened; the document
// carries no title or creator of its own.
TEST(ShotList, LaterPagesCarryWholeNamesAndTheDocumentNoInformation) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  // 48 characters here and 42 in the scope below, long enough to need wrapping. Neither contains a
  // space, which the comparison further down relies on.
  const QString name = QStringLiteral("山河远阔人间烟火").repeated(6);
  const QString scope = QStringLiteral("筛选结果：夜景外景与室内对白").repeated(3);
  Fixture fx(name);
  for (int i = 0; i < 16; ++i) fx.addShot(QStringLiteral("画面 %1").arg(i + 1), ShotStatus::pending, QStringLiteral("台词"));
  const auto in = ShotListPDF::inputOf(*fx.project, fx.project->orderedShots(), {}, scope, true, QDateTime::currentDateTime());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.pdf"));
  // This goes through writeFile, which puts the document at the path itself, where the other tests
  // write the bytes from makeData.
  ASSERT_TRUE(ShotListPDF::writeFile(in, path));
  ASSERT_GE(pdfPageCount(path), 2);
  QString page2 = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                        QStringLiteral("2"), path, QStringLiteral("-")}).out;
  // Wrapping leaves line breaks inside the names in the extracted text. With all whitespace
  // removed, a wrapped name is again one piece that contains can find.
  page2.remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(page2.contains(name)) << page2.toStdString();
  EXPECT_TRUE(page2.contains(scope)) << page2.toStdString();
  // U+2026 is the ellipsis, the sign that a name was shortened.
  EXPECT_FALSE(page2.contains(QChar(0x2026))) << page2.toStdString();
  const QString info = runTool(QStringLiteral("pdfinfo"), {path}).out;
  // The pattern allows only blanks and tabs after the colon. With \s it could run over the line
  // end and take the next line's first letter for a value, so an empty Title line would fail.
  // MultilineOption lets ^ match at each line.
  EXPECT_FALSE(info.contains(QRegularExpression(QStringLiteral("^(Title|Creator):[ \\t]*\\S"),
                                                QRegularExpression::MultilineOption)))
      << info.toStdString();
}

// An empty list must still give a page, which carries the notice that there are no shots.
TEST(ShotList, EmptyListIsOnePage) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  Fixture fx;
  const auto bytes = ShotListPDF::makeData(
      ShotListPDF::inputOf(*fx.project, {}, {}, std::nullopt, false, QDateTime::currentDateTime()));
  ASSERT_TRUE(bytes);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("empty.pdf"), *bytes);
  EXPECT_EQ(pdfPageCount(path), 1);
  EXPECT_TRUE(pdfText(path).contains(QStringLiteral("暂无镜头")));
}

// A section value keeps the styles shot markdown renders, in the document fonts; the heading
// line is taller and the value's measured height is what the runs take.
TEST(ShotList, ValuesKeepTheirRenderedStyles) {
  const render::FontSpec body{11, render::Weight::regular};
  const QColor ink(0x3D, 0x3A, 0x36);
  const auto runs = render::renderedMarkdownRuns(
      QStringLiteral("# 标题\n*斜体* ~~删除~~ [高亮]{bg-yellow} [链接](https://example.com) `code` **粗体**"), body, ink);
  // Returns the first run containing the text, or null when no single run holds it whole. The
  // pointer leads into runs, which is const and outlives every use.
  auto find = [&](const QString &text) -> const render::Run * {
    for (const auto &r : runs)
      if (r.text.contains(text)) return &r;
    return nullptr;
  };
  // Pairs a word of the sample with the style its run must have. Some checks also rule out a
  // neighbour's style, such as italic without strike, so a style that leaks into the next run is
  // caught.
  struct Case {
    const char *text;
    std::function<bool(const render::Run &)> holds;
  };
  const Case cases[] = {
      {"标题", [](const render::Run &r) { return r.font.size > 11 && r.font.weight >= render::Weight::semibold; }},
      {"斜体", [](const render::Run &r) { return r.font.italic && !r.strike; }},
      {"删除", [](const render::Run &r) { return r.strike && !r.font.italic; }},
      {"高亮", [](const render::Run &r) { return r.highlight.isValid(); }},
      {"链接", [](const render::Run &r) { return r.underline; }},
      {"code", [](const render::Run &r) { return r.font.mono && r.highlight.isValid(); }},
      {"粗体", [](const render::Run &r) { return r.font.weight == render::Weight::bold && !r.font.italic; }},
  };
  for (const Case &c : cases) {
    const render::Run *r = find(QString::fromUtf8(c.text));
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_TRUE(c.holds(*r)) << c.text;
  }
  QString joined;
  for (const auto &r : runs) joined += r.text;
  // Styles must come from the runs alone: no marker character may be left in their text.
  EXPECT_FALSE(joined.contains(QLatin1Char('*')) || joined.contains(QLatin1Char('~')) || joined.contains(QLatin1Char('`')));
  // Plain text stays one run in the body font.
  EXPECT_EQ(render::renderedMarkdownRuns(QStringLiteral("12 people"), body, ink),
            (std::vector<render::Run>{{QStringLiteral("12 people"), body, ink}}));
  // The heading line is taller than a body line: heights follow the tallest font on each line.
  const auto heading = render::renderedMarkdownRuns(QStringLiteral("# 标题\n正文"), body, ink);
  // The same two lines without the heading mark, so any difference in height comes from the
  // heading's style.
  const auto plain = render::renderedMarkdownRuns(QStringLiteral("标题\n正文"), body, ink);
  EXPECT_GT(render::runsHeight(heading, 400), render::runsHeight(plain, 400));

  // The PDF prints the rendered text, not the markers; a picture of it under build/screenshots.
  if (!hasPoppler()) return;
  Fixture fx(QStringLiteral("样式项目"));
  fx.addShot(QStringLiteral("# 标题\n*斜体* ~~删除~~ [高亮]{bg-yellow} [链接](https://example.com) `code` **粗体**\n- 列表项"),
             ShotStatus::pending, QStringLiteral("> 引用的台词"));
  const auto bytes = ShotListPDF::makeData(ShotListPDF::inputOf(*fx.project, fx.project->orderedShots(), {},
                                                                QStringLiteral("全部镜头"), true, QDateTime::currentDateTime()));
  ASSERT_TRUE(bytes);
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("styles.pdf"), *bytes);
  const QString text = pdfText(path);
  // The second string spans six differently styled runs, so it is found only if they share one
  // line with single spaces between them.
  for (const QString &t : {QStringLiteral("标题"), QStringLiteral("斜体 删除 高亮 链接 code 粗体"), QStringLiteral("引用的台词")})
    EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("**")) || text.contains(QStringLiteral("~~")) || text.contains(QStringLiteral("{bg-")));
  const QString shots = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(shots);
  EXPECT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                 QStringLiteral("-singlefile"), path, shots + QStringLiteral("/export-shot-list-styles")})
                .exitCode,
            0);
}

// A Japanese list: the text layer names the full-width space (not the em space whose glyph CJK
// fonts share, which readers take for a column gap), so a heading reads as one line in reading
// order, before the footer; Japanese is set in the Japanese face, Korean in the Korean one.
TEST(ShotList, JapaneseTextInItsOwnFace) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  // Declared before the fixture and alive to the end of the test, so the PDF is made while
  // Japanese is the language.
  LanguageGuard japanese(AppLanguage::japanese);
  Fixture fx(QStringLiteral("東京の現場"));
  // The dialogue is Korean, which gives the document a reason to use the Korean face beside the
  // Japanese one.
  Shot *shot = fx.addShot(QStringLiteral("# シーン１\u3000夜の屋上\n本文"), ShotStatus::pending, kKorean);
  shot->setShootingScene(QStringLiteral("第１場\u3000駅前"));
  fx.addShot(QStringLiteral("夜景"));
  const auto bytes = ShotListPDF::makeData(ShotListPDF::inputOf(*fx.project, fx.project->orderedShots(), {}, std::nullopt,
                                                                true, QDateTime::currentDateTime()));
  ASSERT_TRUE(bytes);
  // Looks in the raw PDF bytes for a glyph-to-text entry that ends in U+3000; U+2003, the em
  // space, must not appear as such a target. This can only match while those maps are stored
  // uncompressed.
  EXPECT_TRUE(bytes->contains("> <3000>"));
  EXPECT_FALSE(bytes->contains("> <2003>"));
  QTemporaryDir dir;
  const QString path = writeTemp(dir, QStringLiteral("ja.pdf"), *bytes);
  const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).out;
  const QStringList lines = text.split(QLatin1Char('\n'));
  // The footer's position is the yardstick for reading order: every body text below must be found
  // before it.
  const qsizetype footer = text.indexOf(QStringLiteral("Velmora絵コンテ · Quorvane"));
  ASSERT_GE(footer, 0) << text.toStdString();
  // Filtering whole lines shows that both halves of the scene name stay on one line; a column gap
  // between them would split it.
  EXPECT_FALSE(lines.filter(QStringLiteral("第１場 駅前")).isEmpty()) << text.toStdString();
  for (const QString &t : {QStringLiteral("シーン１"), QStringLiteral("夜の屋上"), QStringLiteral("駅前")}) {
    const qsizetype at = text.indexOf(t);
    EXPECT_GE(at, 0) << t.toStdString();
    EXPECT_LT(at, footer) << t.toStdString() << "\n" << text.toStdString();
  }
  QStringList families;
  // The first column is the font name. It may carry a subset prefix, so the checks below search
  // for a part of the name.
  for (const QString &row : pdfFontRows(path)) families << row.section(QLatin1Char(' '), 0, 0);
  EXPECT_FALSE(families.filter(QStringLiteral("CJKjp")).isEmpty()) << families.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(families.filter(QStringLiteral("CJKkr")).isEmpty()) << families.join(QLatin1Char(' ')).toStdString();
  // No font may come from the simplified Chinese face or the other fallback, even for characters
  // that the scripts share.
  for (const QString &f : families)
    EXPECT_FALSE(f.contains(QStringLiteral("CJKsc")) || f.contains(QStringLiteral("WenQuanYi"))) << f.toStdString();
}

}  // namespace
