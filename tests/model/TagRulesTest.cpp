/*
 * Pins the tag rules as plain functions: literal text or lists go in, and exact strings or lists
 * come out, so order and spelling count as much as content. Cleaning one tag is the base, and list
 * cleaning expects the same trimming while also matching tags without regard to case. Parsing,
 * ranking by use, merging suggestions and describing a change build on that idea of sameness.
 */
#include "ModelTestSupport.h"
#include "model/ShotTagRules.h"

#include <gtest/gtest.h>

using namespace ModelTestSupport;

TEST(TagRules, NormalizeTagText) {
  struct Case {
    QString in;
    QString out;
  };
  const QString thumbs = QStringLiteral("👍🏽");
  // The cut at 24 comes after trimming and is not trimmed again: a to w plus a space is already
  // 24, so that space stays. The thumb takes four UTF-16 units, so 24 of them span 96 and a limit
  // on QString length would fail.
  const Case cases[] = {
      {QStringLiteral("  two   words  "), QStringLiteral("two words")},
      {QStringLiteral(" \t\n "), QString()},
      {QStringLiteral("a\u3000b\u00A0c\r\nd"), QStringLiteral("a b c d")},
      {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"), QStringLiteral("abcdefghijklmnopqrstuvwx")},
      {QStringLiteral("abcdefghijklmnopqrstuvw xyz"), QStringLiteral("abcdefghijklmnopqrstuvw ")},
      {thumbs.repeated(30), thumbs.repeated(24)},
      {QStringLiteral("Ａ－Ｒｏｌｌ"), QStringLiteral("Ａ－Ｒｏｌｌ")},
  };
  for (const Case &c : cases) EXPECT_EQ(ShotTagRules::normalizeTagText(c.in), c.out) << c.in.toStdString();
}

TEST(TagRules, NormalizedTagsDropsBlanksRepeatsAndExtras) {
  EXPECT_EQ(ShotTagRules::normalizedTags({QStringLiteral("A-Roll"), QStringLiteral("a-roll"), QStringLiteral(" A-Roll")}),
            QStringList{QStringLiteral("A-Roll")});
  QStringList twelve;
  for (int i = 0; i < 12; ++i) twelve.append(QStringLiteral("t%1").arg(i));
  EXPECT_EQ(ShotTagRules::normalizedTags(twelve), twelve.mid(0, 10));
  EXPECT_TRUE(ShotTagRules::normalizedTags({QString(), QStringLiteral("   ")}).isEmpty());
  QStringList eleven = twelve.mid(0, 10);
  // Repeats must go before the limit of ten applies. T1 repeats t1, so eleven entries leave ten;
  // cutting first would lose t9 and leave nine.
  eleven.insert(3, QStringLiteral("T1"));
  EXPECT_EQ(ShotTagRules::normalizedTags(eleven).size(), 10);
  // Canonically equivalent spellings are one tag.
  EXPECT_EQ(ShotTagRules::normalizedTags({QStringLiteral("Caf\u00E9"), QStringLiteral("cafe\u0301")}).size(), 1);
}

TEST(TagRules, ParseTagList) {
  // Empty pieces are dropped but repeats stay, so the second a survives parsing.
  EXPECT_EQ(ShotTagRules::parseTagList(QStringLiteral("a，b；c、d\n e,a;f\r\ng")),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                         QStringLiteral("e"), QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("g")}));
  EXPECT_TRUE(ShotTagRules::parseTagList(QStringLiteral(",，;\n")).isEmpty());
}

TEST(TagRules, ProjectTagsByUse) {
  auto a = makeShot(1, std::nullopt, {QStringLiteral("Night")});
  auto b = makeShot(2, std::nullopt, {QStringLiteral("day"), QStringLiteral("night")});
  auto c = makeShot(3, std::nullopt, {QStringLiteral("Day"), QStringLiteral("Dusk")});
  // Day and night both count two, dusk one. The tie goes by name, and the first spelling met is
  // shown: day from shot 2, Night from shot 1.
  EXPECT_EQ(ShotTagRules::projectTags({a.get(), b.get(), c.get()}),
            (QStringList{QStringLiteral("day"), QStringLiteral("Night"), QStringLiteral("Dusk")}));
  EXPECT_TRUE(ShotTagRules::projectTags({}).isEmpty());
  auto d = makeShot(4, std::nullopt, {QStringLiteral("take 10"), QStringLiteral("take 2")});
  EXPECT_EQ(ShotTagRules::projectTags({d.get()}), (QStringList{QStringLiteral("take 2"), QStringLiteral("take 10")}));
}

TEST(TagRules, ContainsMergeAndChangeText) {
  EXPECT_TRUE(ShotTagRules::listContains({QStringLiteral("A-Roll")}, QStringLiteral("a-roll")));
  EXPECT_FALSE(ShotTagRules::listContains({}, QStringLiteral("x")));

  const QStringList builtIns = ShotTagRules::builtInSuggestions();
  EXPECT_EQ(ShotTagRules::mergeSuggestions({}, builtIns, {}, QStringLiteral("rol")), builtIns);
  EXPECT_EQ(ShotTagRules::mergeSuggestions({}, builtIns, {QStringLiteral("a-roll")}, QStringLiteral("ROL")),
            QStringList{QStringLiteral("B-Roll")});
  // A blank query filters nothing. The first list leads with its own spelling, so b-roll stands in
  // for B-Roll.
  EXPECT_EQ(ShotTagRules::mergeSuggestions({QStringLiteral("b-roll"), QStringLiteral("夜")}, builtIns, {},
                                           QStringLiteral("   ")),
            (QStringList{QStringLiteral("b-roll"), QStringLiteral("夜"), QStringLiteral("A-Roll")}));

  // Y is in both lists and is left out. When only case or order differs, the new list is shown
  // instead.
  EXPECT_EQ(ShotTagRules::changeText({QStringLiteral("X"), QStringLiteral("Y")}, {QStringLiteral("Y"), QStringLiteral("Z")}),
            QStringLiteral("+Z / \u2212X"));
  EXPECT_EQ(ShotTagRules::changeText({QStringLiteral("A-Roll")}, {QStringLiteral("a-roll")}), QStringLiteral("a-roll"));
  EXPECT_EQ(ShotTagRules::changeText({QStringLiteral("b"), QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("b")}),
            QStringLiteral("a、b"));
  EXPECT_EQ(ShotTagRules::changeText({}, {}), QString());
}
