/*
 * Table-driven checks of where floating panels, popovers and hover tips land around an anchor.
 * Each case row is written y-up, flipped to the y-down rectangles the placement functions take,
 * and the answer is flipped back before comparison. The three suites share the screen height of
 * 800 and a 1000 by 800 area, and their expected values keep an 8 unit inset from the area's
 * edges. A separate test checks how a card is judged to be above its anchor, directly in y-down
 * coordinates.
 */
#include "ui/ScreenGeometry.h"

#include <gtest/gtest.h>

using namespace ScreenGeometry;

namespace {

// Placement cases are written in the y-up screen terms of the rules (origin bottom-left) and
// converted, so each row reads like the rule it checks.
constexpr qreal kScreenHeight = 800;
// The same flip serves both directions: inputs go through it here and the popover suite sends its
// result back through it. A rectangle at y 114 with height 20 becomes y 800 - 114 - 20 = 666.
QRectF up(qreal x, qreal y, qreal w, qreal h) { return flipVertical(QRectF(x, y, w, h), kScreenHeight); }
// A point carries no height, so the content's height has to be passed in to get from its top edge
// to its lower one: top 402 with height 100 gives 800 - 402 - 100 = 298.
QPointF upOrigin(const QPointF &topLeft, qreal height) { return {topLeft.x(), kScreenHeight - topLeft.y() - height}; }

struct PanelCase {
  // Becomes the test's name suffix, so it must be unique within the suite and hold just letters,
  // digits and underscores.
  const char *name;
  QRectF anchor;  // y-up
  QSizeF size;
  qreal gap;
  // The preferred side; the result may be on the other one when this side lacks room.
  bool above;
  QRectF area;    // y-up
  QPointF expected;  // content's lower-left corner, y-up
};

class FloatingPanelPlacement : public ::testing::TestWithParam<PanelCase> {};

TEST_P(FloatingPanelPlacement, PlacesContent) {
  const PanelCase &c = GetParam();
  const QPointF topLeft = placeFloatingPanel(up(c.anchor.x(), c.anchor.y(), c.anchor.width(), c.anchor.height()),
                                             c.size, c.gap, c.above,
                                             up(c.area.x(), c.area.y(), c.area.width(), c.area.height()));
  const QPointF origin = upOrigin(topLeft, c.size.height());
  EXPECT_DOUBLE_EQ(origin.x(), c.expected.x());
  EXPECT_DOUBLE_EQ(origin.y(), c.expected.y());
}

const QRectF kArea(0, 0, 1000, 800);

// Below means anchor bottom - gap - height: 400 - 2 - 100 = 298. At the right, 950 + 200 passes
// 992, so x becomes 992 - 200 = 792. With too little room below (50 - 6 - 100 = -56), the panel
// goes above at 50 + 20 + 6 = 76. If neither side fits, its top is held at 792, giving 692.
// Oversized panels keep their left and top edges inside: x 8, y 792 - 900 = -108.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingPanelPlacement,
    ::testing::Values(
        PanelCase{"PointBelowWithRoom", {500, 400, 0, 0}, {200, 100}, 2, false, kArea, {500, 298}},
        PanelCase{"NearRightEdgeShiftsLeft", {950, 400, 40, 20}, {200, 100}, 6, false, kArea, {792, 294}},
        PanelCase{"WiderThanAreaLeftWins", {300, 400, 40, 20}, {1200, 100}, 6, false, kArea, {8, 294}},
        PanelCase{"BelowWithoutRoomGoesAbove", {100, 50, 40, 20}, {200, 100}, 6, false, kArea, {100, 76}},
        PanelCase{"BelowWithoutRoomEitherSideClampsTop", {100, 30, 40, 750}, {200, 100}, 6, false, kArea,
                  {100, 692}},
        PanelCase{"AboveWithoutRoomGoesBelow", {100, 750, 40, 20}, {200, 100}, 6, true, kArea, {100, 644}},
        PanelCase{"AboveWithRoom", {100, 300, 40, 20}, {200, 100}, 8, true, kArea, {100, 328}},
        PanelCase{"TallerThanAreaTopStaysInside", {100, 400, 40, 20}, {200, 900}, 6, false, kArea, {100, -108}},
        PanelCase{"EdgeExactlyOnInsetDoesNotMove", {100, 114, 40, 20}, {200, 100}, 6, false, kArea, {100, 8}},
        PanelCase{"WindowNarrowerThanPanel", {420, 300, 40, 20}, {300, 120}, 6, false, {400, 100, 200, 500},
                  {408, 174}}),
    [](const auto &info) { return std::string(info.param.name); });

struct PopoverCase {
  const char *name;
  QRectF anchor;  // y-up
  QSizeF size;
  PopoverEdge edge;
  PopoverAlignment alignment;
  QRectF visible;  // y-up
  QRectF expected; // y-up card
};

class PopoverPlacement : public ::testing::TestWithParam<PopoverCase> {};

TEST_P(PopoverPlacement, PlacesCard) {
  const PopoverCase &c = GetParam();
  const QRectF card = placePopover(up(c.anchor.x(), c.anchor.y(), c.anchor.width(), c.anchor.height()), c.size,
                                   c.edge, c.alignment,
                                   up(c.visible.x(), c.visible.y(), c.visible.width(), c.visible.height()));
  // QRectF equality is fuzzy, so rounding from the two flips does not fail a case.
  EXPECT_EQ(flipVertical(card, kScreenHeight), c.expected);
}

// The gap is 6: 500 - 6 - 150 = 344. Trailing lines up right edges, 380 - 200 = 180, and centring
// gives 340 - 100 = 240. A bottom card with no room on either side stays below, raised to y 8.
// Unlike the floating panel, a card that is too wide keeps its right edge inside: 992 - 1100 =
// -108.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopoverPlacement,
    ::testing::Values(
        PopoverCase{"BelowLeading", {100, 500, 80, 24}, {200, 150}, PopoverEdge::bottom, PopoverAlignment::leading,
                    kArea, {100, 344, 200, 150}},
        PopoverCase{"BelowTrailing", {300, 500, 80, 24}, {200, 150}, PopoverEdge::bottom, PopoverAlignment::trailing,
                    kArea, {180, 344, 200, 150}},
        PopoverCase{"AboveCentred", {300, 100, 80, 24}, {200, 150}, PopoverEdge::top, PopoverAlignment::center,
                    kArea, {240, 130, 200, 150}},
        PopoverCase{"BottomFlipsAboveWhenRoom", {100, 100, 80, 24}, {200, 150}, PopoverEdge::bottom,
                    PopoverAlignment::leading, kArea, {100, 130, 200, 150}},
        PopoverCase{"BottomStaysBelowWhenNoRoomAbove", {100, 100, 80, 690}, {200, 150}, PopoverEdge::bottom,
                    PopoverAlignment::leading, kArea, {100, 8, 200, 150}},
        PopoverCase{"TopFlipsBelowOnlyWhenItFits", {100, 700, 80, 24}, {200, 150}, PopoverEdge::top,
                    PopoverAlignment::leading, kArea, {100, 544, 200, 150}},
        PopoverCase{"WiderThanVisibleEndsAtRight", {100, 500, 80, 24}, {1100, 150}, PopoverEdge::bottom,
                    PopoverAlignment::leading, kArea, {-108, 344, 1100, 150}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PopoverSide, CardAboveAnchorWithinHalfPoint) {
  const QRectF anchor(100, 300, 80, 20);
  EXPECT_TRUE(popoverIsAbove(QRectF(100, 144, 200, 150), anchor));
  EXPECT_TRUE(popoverIsAbove(QRectF(100, 150.4, 200, 150), anchor));
  EXPECT_FALSE(popoverIsAbove(QRectF(100, 326, 200, 150), anchor));
}

struct TipCase {
  const char *name;
  QRectF anchor;  // y-up
  QSizeF bubble;
  QPointF expected;  // bubble lower-left, y-up
};

class HoverTipPlacement : public ::testing::TestWithParam<TipCase> {};

TEST_P(HoverTipPlacement, PlacesBubble) {
  const TipCase &c = GetParam();
  const QPointF topLeft =
      placeHoverTip(up(c.anchor.x(), c.anchor.y(), c.anchor.width(), c.anchor.height()), c.bubble, up(0, 0, 1000, 800));
  EXPECT_EQ(upOrigin(topLeft, c.bubble.height()), c.expected);
}

// The bubble hangs 6 below the control, 400 - 6 - 26 = 368, and goes above when that would be 20 -
// 6 - 26 = -12, giving 50 + 6 = 56. Near the right edge x is 992 - 120 = 872.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverTipPlacement,
    ::testing::Values(TipCase{"BelowControl", {200, 400, 30, 30}, {120, 26}, {200, 368}},
                      TipCase{"NearBottomGoesAbove", {200, 20, 30, 30}, {120, 26}, {200, 56}},
                      TipCase{"NearRightShiftsLeft", {950, 400, 30, 30}, {120, 26}, {872, 368}},
                      TipCase{"WiderThanScreenLeftWins", {50, 400, 30, 30}, {1200, 26}, {8, 368}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
