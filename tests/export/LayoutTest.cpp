// Geometry of the board, the header block and the block paginator, with fixed text metrics.
#include "export/BoardContent.h"
#include "export/BoardLayout.h"
#include "export/PDFCallSheetHeader.h"
#include "export/RenderKit.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Expected sizes are rounded to two decimals, such as 253.93 for 253.933, so comparisons need this
// much play.
constexpr double kEps = 0.01;

struct CardSizeCase {
  const char *name;
  BoardPageOrientation orientation;
  BoardGridDensity density;
  double width, height;
  bool sideBySide;
};

class BoardCardSizes : public testing::TestWithParam<CardSizeCase> {};

// Sets only orientation and density; everything else keeps the layout's defaults, so the expected
// sizes hold for a regular card without regard to header or shots.
TEST_P(BoardCardSizes, MatchTheTable) {
  const auto &c = GetParam();
  StoryboardBoardLayout l;
  l.orientation = c.orientation;
  l.density = c.density;
  EXPECT_NEAR(l.cardWidth(), c.width, kEps);
  EXPECT_NEAR(l.regularCardHeight(), c.height, kEps);
  EXPECT_EQ(l.usesSideBySideCards(), c.sideBySide);
}

// The sizes fit a landscape page of 841.8 x 595.2 with side margins of 30, gaps of 10 and cards
// between 58 from the top and 50 from the bottom. Two columns give (781.8 - 10) / 2 = 385.9 and
// three rows give (487.2 - 20) / 3 = 155.73. Portrait swaps the page sides. The side-by-side cases
// are over 1.6 times as wide as high, the others less than 1.1 times.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardCardSizes,
    testing::Values(CardSizeCase{"landscape2x2", BoardPageOrientation::landscape, BoardGridDensity::twoByTwo, 385.9, 238.6, true},
                    CardSizeCase{"landscape3x2", BoardPageOrientation::landscape, BoardGridDensity::threeByTwo, 253.93, 238.6, false},
                    CardSizeCase{"landscape3x3", BoardPageOrientation::landscape, BoardGridDensity::threeByThree, 253.93, 155.73, true},
                    CardSizeCase{"portrait2x2", BoardPageOrientation::portrait, BoardGridDensity::twoByTwo, 262.6, 361.9, false},
                    CardSizeCase{"portrait3x2", BoardPageOrientation::portrait, BoardGridDensity::threeByTwo, 171.73, 361.9, false},
                    CardSizeCase{"portrait3x3", BoardPageOrientation::portrait, BoardGridDensity::threeByThree, 171.73, 237.93, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Every density and orientation, header heights and slot counts: pages hold at most their
// capacity, cells stay inside the card area, and every slot is placed exactly once in order.
TEST(BoardLayout, PlacementsCoverEverySlotInsideThePage) {
  for (auto o : {BoardPageOrientation::landscape, BoardPageOrientation::portrait})
    for (auto d : {BoardGridDensity::twoByTwo, BoardGridDensity::threeByTwo, BoardGridDensity::threeByThree})
      for (double header : {0.0, 90.0, 300.0, 900.0})
        for (double aspect : {16.0 / 9.0, 1.0, 0.5625})
          for (int n : {0, 1, 5, 6, 7, 40}) {
            // Aggregate initialization: density comes before orientation, the reverse of the
            // loops, and the last three values are shot count, header height and aspect ratio.
            StoryboardBoardLayout l{d, o, false, n, header, aspect};
            const auto pages = l.placements();
            ASSERT_EQ(int(pages.size()), l.pageCount());
            // Runs on across the pages, so a slot that is skipped, repeated or out of order shows
            // up at once, and the final value must equal n.
            int next = 0;
            for (const auto &page : pages) {
              // Page 1 starts its cards 14 below the header, which itself starts at 30: a header
              // of 90 gives 134. Later pages carry no header and start at 58.
              const double top = page.index == 0 ? 30 + header + 14 : 58;
              for (const auto &cell : page.cells) {
                EXPECT_EQ(cell.shotIndex, next++);
                EXPECT_GE(cell.frame.left(), 30 - kEps);
                EXPECT_LE(cell.frame.right(), l.pageWidth() - 30 + kEps);
                EXPECT_GE(cell.frame.top(), top - kEps);
                // Page 1 keeps at least one row even when the header leaves too little room for
                // it, so with headers of 300 and 900 its cells may pass the bottom limit.
                if (page.index > 0 || header < 300) {
                  EXPECT_LE(cell.frame.bottom(), l.pageHeight() - 50 + kEps);
                }
              }
              EXPECT_LE(int(page.cells.size()), l.columns() * l.rows());
            }
            EXPECT_EQ(next, n);
            // An index outside the pages, on either side, yields a page without cells instead of
            // failing.
            EXPECT_TRUE(l.placement(l.pageCount()).cells.empty());
            EXPECT_TRUE(l.placement(-1).cells.empty());
            EXPECT_GE(l.firstPageRows(), 1);
            EXPECT_LE(l.firstPageRows(), l.rows());
          }
}

TEST(BoardLayout, PageCountsAndFirstPageRows) {
  // Without shots there is still one page, and it is blank.
  StoryboardBoardLayout l{BoardGridDensity::threeByTwo, BoardPageOrientation::landscape, false, 0, 0, 16.0 / 9.0};
  EXPECT_EQ(l.pageCount(), 1);
  ASSERT_EQ(l.placements().size(), 1u);
  EXPECT_TRUE(l.placements()[0].cells.empty());
  // A header that leaves one row on page 1.
  l.headerHeight = 200;
  ASSERT_EQ(l.firstPageRows(), 1);
  // With three columns, page 1 holds 3 slots and each later page 6. So 9 slots fill two pages
  // exactly (3 + 6), and the tenth opens a third.
  for (auto [n, pages] : {std::pair{3, 1}, {4, 2}, {9, 2}, {10, 3}}) {
    l.shotCount = n;
    EXPECT_EQ(l.pageCount(), pages) << n;
  }
  // A header leaving less than half a row still leaves one row.
  l.headerHeight = 480;
  EXPECT_EQ(l.firstPageRows(), 1);
  // Portrait frames keep the rounded row count without the image check.
  StoryboardBoardLayout p{BoardGridDensity::threeByTwo, BoardPageOrientation::landscape, false, 6, 60, 0.5625};
  // A header of 60 leaves about 441 points, or 1.8 rows of 238.6, which rounds to 2. Each row
  // would then be about 215 high, too low for a stacked 16:9 card.
  EXPECT_EQ(p.firstPageRows(), 2);
  p.aspectRatio = 16.0 / 9.0;
  EXPECT_EQ(p.firstPageRows(), 1);  // stacked 16:9 cards need more room than two rows leave
}

TEST(BoardLayout, CardSlotsExpandReferencesOnlyWhenAsked) {
  using E = BoardCardEntry;
  // A shot without references still gets one slot, {0, 0}, so it does not vanish from the board.
  // The shot with three gets one slot for each picture.
  EXPECT_EQ(StoryboardBoardLayout::cardSlots({0, 3, 1}, true), (std::vector<E>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
  EXPECT_EQ(StoryboardBoardLayout::cardSlots({0, 3, 1}, false), (std::vector<E>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(BoardLayout, CardGeometryStackedAndSideBySide) {
  const QRectF stacked(0, 0, 253.93, 238.6);
  struct Case { double aspect; double w, h; };
  // The content area is 235.93 x 197.6, and each case meets another limit. The square is held by
  // height, as 56 for text and a gap of 7 leave 134.6. 16:9 is held by the width, 235.93. The
  // portrait frame gets 0.58 of the height, 114.61.
  for (const Case c : {Case{1.0, 134.6, 134.6}, Case{16.0 / 9.0, 235.93, 132.71}, Case{9.0 / 16.0, 64.47, 114.61}}) {
    const auto g = StoryboardBoardLayout::cardGeometry(false, stacked, c.aspect);
    EXPECT_NEAR(g.image.width(), c.w, kEps) << c.aspect;
    EXPECT_NEAR(g.image.height(), c.h, kEps) << c.aspect;
    EXPECT_NEAR(g.image.center().x(), stacked.center().x(), kEps);
  }
  EXPECT_NEAR(StoryboardBoardLayout::cardGeometry(false, stacked, 1.0).text.height(), 56, kEps);
  // Side by side, the image takes 0.58 of the content width: 0.58 x 367.9 = 213.38. After a gap of
  // 10 the text gets the remaining 144.52 and the full content height.
  const auto side = StoryboardBoardLayout::cardGeometry(true, QRectF(0, 0, 385.9, 238.6), 16.0 / 9.0);
  EXPECT_NEAR(side.image.width(), 213.38, kEps);
  EXPECT_NEAR(side.image.height(), 120.03, kEps);
  EXPECT_NEAR(side.text.width(), 144.52, kEps);
  EXPECT_NEAR(side.text.height(), 197.6, kEps);
  EXPECT_NEAR(side.text.left(), side.image.right() + 10, kEps);
  // 0 and NaN count as 16:9 for proportions; stacked then takes only 0.58 of the content.
  for (double bad : {0.0, std::nan("")}) {
    const auto g = StoryboardBoardLayout::cardGeometry(false, stacked, bad);
    EXPECT_NEAR(g.image.height(), 0.58 * 197.6, kEps);
    EXPECT_NEAR(g.image.width() / g.image.height(), 16.0 / 9.0, 1e-6);
  }
  // Scaled by 0.5 to 100 x 50 and centred, which leaves 25 above and below. A source with a zero
  // side has no proportions, so the whole target rectangle comes back.
  EXPECT_EQ(aspectFitRect(QSizeF(200, 100), QRectF(0, 0, 100, 100)), QRectF(0, 25, 100, 50));
  EXPECT_EQ(aspectFitRect(QSizeF(0, 100), QRectF(0, 0, 100, 100)), QRectF(0, 0, 100, 100));
}

TEST(BoardContent, DurationAndNumbers) {
  EXPECT_EQ(shortestNumberText(4.0), QStringLiteral("4"));
  EXPECT_EQ(shortestNumberText(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(shortestNumberText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(boardDurationText(4.0), QStringLiteral("4 秒"));
  EXPECT_EQ(boardDurationText(1.5), QStringLiteral("1.5 秒"));
  // Missing, zero, NaN and negative durations all give no text at all, not a text such as "0 秒".
  for (auto none : {std::optional<double>(), std::optional<double>(0), std::optional<double>(std::nan("")),
                    std::optional<double>(-2)})
    EXPECT_FALSE(boardDurationText(none));
  EXPECT_DOUBLE_EQ(boardAspectRatio(QStringLiteral("cinema")), 2.39);
  // An unknown name falls back to 16:9.
  EXPECT_DOUBLE_EQ(boardAspectRatio(QStringLiteral("weird")), 16.0 / 9.0);
}

TEST(BoardLayout, RawValues) {
  // Raw values match exactly, case included; an unknown one gives no value, and the choice of a
  // default is left to the caller.
  EXPECT_EQ(boardGridDensityFromRaw(QStringLiteral("threeByThree")), BoardGridDensity::threeByThree);
  EXPECT_FALSE(boardGridDensityFromRaw(QStringLiteral("fourByFour")));
  EXPECT_EQ(boardPageOrientationFromRaw(QStringLiteral("portrait")), BoardPageOrientation::portrait);
  EXPECT_FALSE(boardPageOrientationFromRaw(QStringLiteral("Portrait")));
}

// All pairs carry the same short texts, so differences between layouts come from the number of
// pairs and the width alone.
PDFCallSheetHeader headerWith(int pairs) {
  PDFCallSheetHeader h;
  h.title = QStringLiteral("项目");
  for (int i = 0; i < pairs; ++i) h.specs << BoardField{QStringLiteral("标签"), QStringLiteral("值")};
  return h;
}

TEST(HeaderBlock, SplitsFrom640AndKeepsItsRules) {
  const render::FixedTextMetrics m;
  // The two widths sit on either side of the limit, which itself already counts as split.
  const auto stacked = headerWith(6).layout(0, 0, 639.99, m);
  const auto split = headerWith(6).layout(0, 0, 640, m);
  EXPECT_FALSE(stacked.isSplit);
  EXPECT_TRUE(split.isSplit);
  EXPECT_EQ(split.specLabels.size(), 6);
  // Without pairs: split is the column plus 13.75 with a zero-height divider; stacked still has
  // its horizontal divider 10 below the column.
  const auto emptySplit = headerWith(0).layout(0, 0, 700, m);
  const double column = emptySplit.title.bottom();
  EXPECT_NEAR(emptySplit.frame.height(), column + 13.75, kEps);
  EXPECT_NEAR(emptySplit.divider->height(), 0, kEps);
  const auto emptyStacked = headerWith(0).layout(0, 0, 500, m);
  EXPECT_NEAR(emptyStacked.divider->top(), emptyStacked.title.bottom() + 10 - 0.375, kEps);
  EXPECT_NEAR(emptyStacked.frame.height(), emptyStacked.title.bottom() + 20 + 13.75, kEps);
  // Five pairs: the second row keeps the first two columns.
  const auto five = headerWith(5).layout(0, 0, 527, m);
  // Three pairs fill a row, so the fourth and fifth labels must line up under the first and second
  // instead of spreading over the width.
  EXPECT_NEAR(five.specLabels[3].left(), five.specLabels[0].left(), kEps);
  EXPECT_NEAR(five.specLabels[4].left(), five.specLabels[1].left(), kEps);
}

TEST(HeaderBlock, ProgressTextsAndColumns) {
  PDFCallSheetHeader::Progress none{0, 0, 0, 0, 0};
  // A total of zero must give 0% without a division by zero.
  EXPECT_EQ(PDFCallSheetHeader::percentText(none), QStringLiteral("0%"));
  // 1 of 200 is 0.5 percent and shows as 1%, so a first finished shot is visible.
  EXPECT_EQ(PDFCallSheetHeader::percentText({1, 200, 0, 0, 0}), QStringLiteral("1%"));
  EXPECT_EQ(PDFCallSheetHeader::percentText({3, 3, 0, 0, 0}), QStringLiteral("100%"));
  const auto p = PDFCallSheetHeader::Progress::fromStatuses(
      {ShotStatus::shot, ShotStatus::cancelled, ShotStatus::pending, ShotStatus::reshoot});
  // Four statuses give a total of 3: one of them is left out of the base for the percentage.
  EXPECT_EQ(p, (PDFCallSheetHeader::Progress{1, 3, 1, 1, 1}));
  // An equal share of 30 is enough for every column, so all get it. At 120 the share of 40 is too
  // small for 60, so the spare 30 is added as 10 each. At 45 the wishes add up to 90, so each is
  // halved. A negative width gives zeros.
  EXPECT_EQ(PDFCallSheetHeader::fitColumns(90, {10, 20, 30}), (std::array<double, 3>{30, 30, 30}));
  EXPECT_EQ(PDFCallSheetHeader::fitColumns(120, {10, 20, 60}), (std::array<double, 3>{20, 30, 70}));
  EXPECT_EQ(PDFCallSheetHeader::fitColumns(45, {10, 20, 60}), (std::array<double, 3>{5, 10, 30}));
  EXPECT_EQ(PDFCallSheetHeader::fitColumns(-1, {10, 20, 60}), (std::array<double, 3>{0, 0, 0}));
  // A narrow column puts the bar on its own line, 150 wide at most, the text 10 under its top.
  PDFCallSheetHeader h = headerWith(0);
  h.subline = PDFCallSheetHeader::Subline::makeProgress({1, 2, 1, 0, 0});
  const auto g = h.layout(0, 0, 200, render::FixedTextMetrics());
  // Both parts are optional and are dereferenced below, so the test must stop here if one is
  // absent.
  ASSERT_TRUE(g.bar && g.sublineText);
  EXPECT_LE(g.bar->width(), 150);
  EXPECT_NEAR(g.sublineText->top(), g.bar->top() + 10, kEps);
}

TEST(BlockPaginator, NeverSplitsABlock) {
  // First top 100, later top 50, bottom 500, gap 10. The second block ends at 460; the third would
  // run from 470 to 570 and so moves to page 1. The block of 600 fits nowhere and gets page 2 to
  // itself, which pushes the last one to page 3.
  const render::PageFrame frame{100, 50, 500, 10};
  const auto placed = render::paginateBlocks({200, 150, 100, 300, 600, 20}, frame);
  const std::vector<render::BlockPlacement> expected{{0, 100}, {0, 310}, {1, 50}, {1, 160}, {2, 50}, {3, 50}};
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(render::pageCountOf(placed), 4);
  // No blocks still count as one page.
  EXPECT_EQ(render::pageCountOf({}), 1);
  // Every block lies whole on its page unless it is taller than a page.
  for (size_t i = 0; i < placed.size(); ++i) {
    // Must repeat the heights given to paginateBlocks above, in the same order.
    const double h = std::vector<double>{200, 150, 100, 300, 600, 20}[i];
    if (h <= frame.bottom - frame.laterTop) {
      EXPECT_LE(placed[i].top + h, frame.bottom);
    }
  }
}

TEST(FittedText, LimitedLinesEndInAnEllipsis) {
  // With factor 1.0 and font size 10 each character is 10 wide, so a width of 40 holds four.
  const render::FixedTextMetrics m(1.0);
  const render::FontSpec f{10};
  EXPECT_EQ(render::limitedLines(m, QStringLiteral("abcdefghij"), f, 40, 5), (QStringList{"abcd", "efgh", "ij"}));
  // Sixteen characters need four lines but two are allowed, so the last kept line must show the
  // cut.
  const QStringList cut = render::limitedLines(m, QStringLiteral("abcdefghijklmnop"), f, 40, 2);
  ASSERT_EQ(cut.size(), 2);
  EXPECT_TRUE(cut.last().endsWith(QStringLiteral("…")));
  // A width of 4 is less than one character, so no line comes back, not even an ellipsis.
  EXPECT_TRUE(render::limitedLines(m, QStringLiteral("abc"), f, 4, 2).isEmpty());
}

}  // namespace
