// The board's grid geometry, the rows and their field sets, the card's text rows and the chip flow.
#include "SyncTestSupport.h"

#include "board/BoardLayout.h"
#include "board/CardFlowLayout.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

struct GridCase {
  double width;
  int columns;
  double card;
};

struct Store {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx() { return store->mainContext(); }
  Project *project = addProject(ctx());
  Shot *shot(int order) { return addShot(ctx(), project, order, QStringLiteral("内容"), false); }
};

}  // namespace

TEST(BoardLayout, GridGeometry) {
  const GridCase cases[] = {{1000, 3, 320}, {494, 2, 240}, {493, 1, 320}, {100, 1, 160}, {0, 1, 160}, {1400, 5, 268.8}};
  for (const GridCase &c : cases) {
    EXPECT_EQ(BoardLayout::columnCount(c.width), c.columns) << c.width;
    EXPECT_NEAR(BoardLayout::cardWidth(c.width), c.card, 1e-9) << c.width;
  }
  EXPECT_EQ(BoardLayout::imageHeight(254, 16.0 / 9.0), 143);
  EXPECT_EQ(BoardLayout::imageHeight(100, 0), 1000);
  EXPECT_EQ(BoardLayout::imageHeight(100, -2), 1000);
  EXPECT_EQ(BoardLayout::durationChipText(12.0), QStringLiteral("12s"));
  EXPECT_EQ(BoardLayout::durationChipText(2.5), QStringLiteral("2.5s"));
  EXPECT_EQ(BoardLayout::durationChipText(std::nullopt), std::nullopt);
}

TEST(BoardLayout, RowsAndTheirFields) {
  Store s;
  QList<Shot *> shots;
  for (int i = 0; i < 7; ++i) shots.append(s.shot(i + 1));
  const auto rows = BoardLayout::rows(shots, 3);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].size(), 3);
  EXPECT_EQ(rows[2].size(), 1);
  EXPECT_EQ(rows[2][0], shots[6]);
  EXPECT_TRUE(BoardLayout::rows({}, 3).isEmpty());

  shots[1]->setShootingScene(QStringLiteral("客厅"));
  shots[2]->setShootingTime(QString());  // present but empty still counts
  shots[0]->setDialogue(QStringLiteral(" \n "));
  shots[0]->setTags({QStringLiteral("夜戏")});
  shots[0]->setDurationSec(3);
  const CardFieldSet set = BoardLayout::rowFields(rows[0]);
  EXPECT_TRUE(set.contains(CardField::shootingScene));
  EXPECT_TRUE(set.contains(CardField::shootingTime));
  EXPECT_TRUE(set.contains(CardField::tags));
  EXPECT_FALSE(set.contains(CardField::dialogue));
  EXPECT_FALSE(set.contains(CardField::duration));
  EXPECT_FALSE(set.contains(CardField::status));
}

TEST(BoardLayout, MetaLinesAndLabelledRows) {
  Store s;
  Shot *shot = s.shot(1);
  shot->setSize(QStringLiteral("近景"));
  shot->setMovement(QStringLiteral("推"));
  shot->setFocalLength(QStringLiteral("35mm"));
  const QList<CardField> line1{CardField::size, CardField::movement, CardField::focalLength};
  const CardFieldSet fields{CardField::size, CardField::focalLength};
  EXPECT_TRUE(BoardLayout::rowVisible(line1, fields, {CardField::size}));
  EXPECT_FALSE(BoardLayout::rowVisible(line1, {CardField::movement}, {CardField::size}));
  EXPECT_FALSE(BoardLayout::rowVisible({}, fields, fields));
  EXPECT_EQ(BoardLayout::metaLine(BoardLayout::metaValues(*shot, line1, fields)), QStringLiteral("近景 · 35mm"));
  EXPECT_EQ(BoardLayout::metaLine({QStringLiteral(" "), std::nullopt, QString(), QStringLiteral("b")}), QStringLiteral("  · b"));
  EXPECT_EQ(BoardLayout::metaLine({QStringLiteral("a")}, QStringLiteral("L")), QStringLiteral("L：a"));
  EXPECT_EQ(BoardLayout::metaLine({}, QStringLiteral("L")), QString());
  shot->setSize(QStringLiteral("自定义景别"));
  EXPECT_EQ(BoardLayout::metaValues(*shot, {CardField::size}, {CardField::size}).first(), QStringLiteral("自定义景别"));
  EXPECT_FALSE(BoardLayout::labelledRowShown(QStringLiteral(" \n\t")));
  EXPECT_FALSE(BoardLayout::labelledRowShown(std::nullopt));
  EXPECT_TRUE(BoardLayout::labelledRowShown(QStringLiteral(" 你好")));
}

TEST(CardFlowLayout, LinesBreakGreedily) {
  const QList<QSize> three{{40, 20}, {50, 24}, {60, 18}};
  EXPECT_EQ(CardFlowLayout::sizeThatFits(three, 120, 6), QSize(120, 24 + 6 + 18));
  const QList<QRect> placed = CardFlowLayout::place(three, QRect(0, 0, 120, 100), 6);
  EXPECT_EQ(placed[0], QRect(0, 0, 40, 20));
  EXPECT_EQ(placed[1], QRect(46, 0, 50, 24));
  EXPECT_EQ(placed[2], QRect(0, 30, 60, 18));
  // No width: one line, the sum of widths and gaps.
  EXPECT_EQ(CardFlowLayout::sizeThatFits(three, std::nullopt, 6), QSize(40 + 6 + 50 + 6 + 60, 24));
  // Width 0: every child on its own line; the reported width stays 0.
  EXPECT_EQ(CardFlowLayout::sizeThatFits(three, 0, 6), QSize(0, 20 + 6 + 24 + 6 + 18));
  // A child ending exactly at the edge stays; a wide child starts its own line and is not shrunk.
  const QList<QRect> exact = CardFlowLayout::place({{40, 10}, {54, 10}}, QRect(10, 0, 100, 50), 6);
  EXPECT_EQ(exact[1].topLeft(), QPoint(56, 0));
  const QList<QRect> wide = CardFlowLayout::place({{30, 10}, {300, 10}, {20, 10}}, QRect(0, 0, 100, 50), 6);
  EXPECT_EQ(wide[1], QRect(0, 16, 300, 10));
  EXPECT_EQ(wide[2].topLeft(), QPoint(0, 32));
  EXPECT_EQ(CardFlowLayout::sizeThatFits({}, 80, 6), QSize(80, 0));
  EXPECT_EQ(CardFlowLayout::sizeThatFits({}, std::nullopt, 6), QSize(0, 0));

  FlowChips chips;
  chips.setItems({QStringLiteral("夜戏"), QStringLiteral("夜戏")});
  EXPECT_EQ(chips.sizeHint().width(), 2 * FlowChips::chipSize(QStringLiteral("夜戏")).width() + 6);
}
