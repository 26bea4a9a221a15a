// Inline markup of board values.
#include "export/BoardRichText.h"

#include <gtest/gtest.h>

namespace {

using Run = BoardRichText::Run;
using Runs = std::vector<Run>;

// One row of the parser table: name becomes the generated test's suffix, so it must be unique and
// made of letters and digits, and input is decoded as UTF-8. Each expected run holds text, a bold
// flag and a colour, where {} means the default colour.
struct ParseCase {
  const char *name;
  const char *input;
  Runs expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

// Whole vectors are compared, so run boundaries count too: "<b>x</b><i>y</i>" must give one run
// "xy", not two of the same style.
TEST_P(RichTextParse, GivesTheRuns) {
  EXPECT_EQ(BoardRichText::parse(QString::fromUtf8(GetParam().input)), GetParam().expected);
}

const QString s(const char *t) { return QString::fromUtf8(t); }

// In threeMarkers both ** and __ flip the same bold flag: on before a, off before b, on again for
// c with no closing marker. Colour names map to the board's own shades, so blue is 0x2F6FD6, and
// closing an inner span brings back the outer colour.
INSTANTIATE_TEST_SUITE_P(
    Board, RichTextParse,
    testing::Values(
        ParseCase{"plain", "镜头画面", {{s("镜头画面"), false, {}}}},
        ParseCase{"bold", "a **b** c", {{s("a "), false, {}}, {s("b"), true, {}}, {s(" c"), false, {}}}},
        ParseCase{"loneMarker", "a ** b", {{s("a ** b"), false, {}}}},
        ParseCase{"threeMarkers", "**a__b**c", {{s("a"), true, {}}, {s("b"), false, {}}, {s("c"), true, {}}}},
        ParseCase{"shortHex", "<span style=\"color:#e00\">x</span>", {{s("x"), false, 0xEE0000}}},
        ParseCase{"namedAnyCase", "<span style=\"color : Blue\">x</span>y", {{s("x"), false, 0x2F6FD6}, {s("y"), false, {}}}},
        ParseCase{"rgbIsDefault", "<span style=\"color:rgb(1,2,3)\">x</span>", {{s("x"), false, {}}}},
        ParseCase{"nested", "<span style='color:red'>a<span style='color:blue'>b</span>c</span>",
                  {{s("a"), false, 0xD64545}, {s("b"), false, 0x2F6FD6}, {s("c"), false, 0xD64545}}},
        ParseCase{"breaks", "l1<br>l2<BR />l3<br/>", {{s("l1\nl2\nl3\n"), false, {}}}},
        ParseCase{"otherTagsRemoved", "<b>x</b><i>y</i>", {{s("xy"), false, {}}}},
        ParseCase{"lessThanStays", "1 < 2", {{s("1 < 2"), false, {}}}},
        ParseCase{"bracketedTextStays", "3:17 <stopped>. <a lot> <INT. DINER> <b", {{s("3:17 <stopped>. <a lot> <INT. DINER> <b"), false, {}}}},
        ParseCase{"tagsWithAttributesRemoved", "<font color=\"red\">x</font><a href='u'>y</a>", {{s("xy"), false, {}}}},
        ParseCase{"unbalancedClose", "</span>a", {{s("a"), false, {}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RichTextColor, Forms) {
  // Eight digits are accepted, but the last two are dropped.
  EXPECT_EQ(BoardRichText::parseColor(QStringLiteral("#12345678")), 0x123456u);
  EXPECT_FALSE(BoardRichText::parseColor(QStringLiteral("#1234")));
  EXPECT_FALSE(BoardRichText::parseColor(QStringLiteral("123456")));
  EXPECT_FALSE(BoardRichText::parseColor(QStringLiteral("#gggggg")));
  EXPECT_EQ(BoardRichText::parseColor(QStringLiteral("GREY")), 0x77716Bu);
}

}  // namespace
