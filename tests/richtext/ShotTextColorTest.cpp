/*
 * Checks how colour spans such as "[text]{red bg-yellow}" are edited and how their keys are
 * handled. The table-driven cases pass a text, a selection and a Change to apply() and compare the
 * new text together with the moved selection. The remaining tests cover the helpers around it:
 * merging keys, reading the keys at a selection, the span pattern, the colour of a key per
 * appearance and the nearest key for an RGB value.
 */
#include "richtext/ShotTextColor.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using ShotTextColor::Change;

namespace {

// location and length count UTF-16 units of the marked-up text, brackets and braces included. When
// expected is null, the last two fields are not looked at.
struct ApplyCase {
  const char *name;
  const char *text;
  qsizetype location;
  qsizetype length;
  Change change;
  const char *expected;  // nullptr: nothing changes
  qsizetype newLocation;
  qsizetype newLength;
};

class ColourApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ColourApply, RewritesSpansAndSelection) {
  const ApplyCase &c = GetParam();
  const auto r = ShotTextColor::apply(c.change, s(c.text), c.location, c.length);
  if (!c.expected) {
    // The message is evaluated only when the assertion fails, and then r holds a value, so the
    // dereference is valid.
    EXPECT_FALSE(r.has_value()) << r->text.toStdString();
    return;
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->text, s(c.expected));
  EXPECT_EQ(r->location, c.newLocation);
  EXPECT_EQ(r->length, c.newLength);
}

const auto red = Change::font(QStringLiteral("red"));

// In SplitForBackground "[red ]{red}" takes 11 units and the next bracket one more, so "text"
// starts at 12. In AcrossLines each line gets its own span, and the selection runs from b at 2
// through c at 11, ten units with the markup between. MergeAcrossBorder starts inside a span and
// leaves it, so the whole span joins in and its "a" turns blue too. Brackets in plain text, an
// empty or overlong range and a reset with nothing to reset give no result.
INSTANTIATE_TEST_SUITE_P(
    Colour, ColourApply,
    ::testing::Values(
        ApplyCase{"WrapPlainWord", "hello world", 6, 5, red, "hello [world]{red}", 7, 5},
        ApplyCase{"SplitForBackground", "[red text]{red}", 5, 4, Change::background(QStringLiteral("bg-yellow")),
                  "[red ]{red}[text]{red bg-yellow}", 12, 4},
        ApplyCase{"ResetMiddleSplitsThree", "[abc]{red}", 2, 1, Change::resetAll(), "[a]{red}b[c]{red}", 8, 1},
        ApplyCase{"ResetWholeSpan", "[ab]{red bg-blue}", 0, 17, Change::resetAll(), "ab", 0, 2},
        ApplyCase{"MergeAcrossBorder", "[ab]{red} cd", 2, 9, Change::font(QStringLiteral("blue")),
                  "[ab c]{blue}d", 1, 4},
        ApplyCase{"RemoveFontKeepsBackground", "[ab]{red bg-blue}", 1, 2, Change::font(std::nullopt),
                  "[ab]{bg-blue}", 1, 2},
        ApplyCase{"RemoveBackgroundKeepsFont", "[ab]{red bg-blue}", 1, 2, Change::background(std::nullopt),
                  "[ab]{red}", 1, 2},
        ApplyCase{"RemoveFontOfPart", "[ab]{red bg-blue}", 1, 1, Change::font(std::nullopt),
                  "[a]{bg-blue}[b]{red bg-blue}", 1, 1},
        ApplyCase{"RefusesBrackets", "x [y] z", 0, 7, red, nullptr, 0, 0},
        ApplyCase{"AcrossLines", "ab\ncd", 1, 3, red, "a[b]{red}\n[c]{red}d", 2, 10},
        ApplyCase{"EmptySelection", "abc", 1, 0, red, nullptr, 0, 0},
        ApplyCase{"BeyondEnd", "abc", 1, 5, red, nullptr, 0, 0},
        ApplyCase{"ResetPlainChangesNothing", "abc", 0, 3, Change::resetAll(), nullptr, 0, 0},
        ApplyCase{"CjkAndEmoji", "\xE5\x8F\xB0\xE8\xAF\x8D\xF0\x9F\x98\x80", 0, 4, red,
                  "[\xE5\x8F\xB0\xE8\xAF\x8D\xF0\x9F\x98\x80]{red}", 1, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// With two font keys among the tokens, a background change keeps the first, blue, and drops green.
// The font key comes out ahead of the background key whatever the input order.
TEST(ColourKeys, KeysAfterChangeKeepTheOtherSort) {
  const QStringList tokens{QStringLiteral("bg-red"), QStringLiteral("blue"), QStringLiteral("green")};
  EXPECT_EQ(ShotTextColor::keysAfterChange(tokens, red), (QStringList{"red", "bg-red"}));
  EXPECT_EQ(ShotTextColor::keysAfterChange(tokens, Change::font(std::nullopt)), QStringList{"bg-red"});
  EXPECT_EQ(ShotTextColor::keysAfterChange(tokens, Change::background(QStringLiteral("bg-blue2"))),
            (QStringList{"blue", "bg-blue2"}));
  EXPECT_EQ(ShotTextColor::keysAfterChange(tokens, Change::resetAll()), QStringList{});
}

// The span covers offsets 0 to 17, and a caret at either edge counts as inside. The 18 units from
// offset 1 reach the plain y, and such a mixed selection reports no keys.
TEST(ColourKeys, CurrentKeysOfSelection) {
  const QString text = QStringLiteral("[x]{blue bg-red2} y");
  const ShotTextColor::Keys inside{QStringLiteral("blue"), QStringLiteral("bg-red2")};
  for (qsizetype loc = 0; loc <= 17; ++loc) EXPECT_EQ(ShotTextColor::currentKeys(text, loc, 0), inside) << loc;
  EXPECT_EQ(ShotTextColor::currentKeys(text, 1, 1), inside);
  EXPECT_EQ(ShotTextColor::currentKeys(text, 1, 18), ShotTextColor::Keys{});
  EXPECT_EQ(ShotTextColor::currentKeys(QStringLiteral("plain"), 0, 2), ShotTextColor::Keys{});
}

// Alternatives are tried from left to right, so bg-red2 has to precede its own prefix bg-red. The
// 22 swatches match the 7 font and 15 background keys listed.
TEST(ColourKeys, SpanPatternListsLongestKeysFirst) {
  EXPECT_TRUE(ShotTextColor::spanPattern().contains(
      QStringLiteral("bg-orange2|bg-yellow2|bg-purple2|bg-orange|bg-yellow|bg-purple|bg-green2|bg-green|bg-gray2|"
                     "bg-gray3|bg-blue2|bg-gray|bg-blue|bg-red2|orange|yellow|purple|bg-red|green|gray|blue|red")));
  EXPECT_EQ(ShotTextColor::swatches().size(), 22u);
  EXPECT_EQ(ShotTextColor::strongBackgroundRow().size(), 8u);
}

// The flag selects the dark appearance, an unknown key gives no colour, and a double space between
// keys yields no empty entry.
TEST(ColourKeys, ColourOfKeyPerAppearance) {
  EXPECT_EQ(ShotTextColor::colorForKey(QStringLiteral("bg-red2"), true), QColor(0x8C, 0x2F, 0x2B));
  EXPECT_EQ(ShotTextColor::colorForKey(QStringLiteral("bg-red2"), false), QColor(0xF7, 0x69, 0x64));
  EXPECT_FALSE(ShotTextColor::colorForKey(QStringLiteral("teal"), false).has_value());
  EXPECT_EQ(ShotTextColor::splitKeyList(u"red  bg-yellow"), (QStringList{"red", "bg-yellow"}));
}

struct NearestCase {
  quint32 rgb;
  bool background;
  const char *expected;  // nullptr: dropped
};

// Some greys are dropped instead of matched: as text 0x404040 gives nothing while the slightly
// lighter 0x464646 gives purple, and as background 0xFAFAFA is dropped but 0xF2F3F5 is bg-gray.
TEST(ColourKeys, NearestSwatch) {
  const NearestCase cases[] = {
      {0xFF0000, false, "red"},       {0x0000FF, false, "purple"},     {0x404040, false, nullptr},
      {0xEEEEEE, false, nullptr},     {0x464646, false, "purple"},     {0x2EA121, false, "green"},
      {0xFFFF00, true, "bg-yellow2"}, {0xD9D9D9, true, "bg-gray2"},    {0xFAFAFA, true, nullptr},
      {0xF2F3F5, true, "bg-gray"},    {0x000000, true, "bg-purple2"},
  };
  for (const auto &c : cases) {
    const auto key = ShotTextColor::nearestKey(c.rgb, c.background);
    if (c.expected) {
      ASSERT_TRUE(key.has_value()) << std::hex << c.rgb;
      EXPECT_EQ(*key, QString::fromLatin1(c.expected)) << std::hex << c.rgb;
    } else {
      EXPECT_FALSE(key.has_value()) << std::hex << c.rgb;
    }
  }
}

}  // namespace
