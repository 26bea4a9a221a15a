/*
 * Pins down the Markdown dialect that ShotMarkdown reads, one line or one string at a time. Block
 * cases run through parseBlock and are compared with Blocks built by small helpers; inline cases
 * run through readInline, and describe() flattens the resulting tree to a string so that nesting
 * can be compared as text. Separate tests cover UTF-16 offsets, the containsMarkup check, pattern
 * construction and the order of the pattern table. No case depends on the result of another.
 */
#include "richtext/ShotMarkdown.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using ShotMarkdown::Block;
using ShotMarkdown::Inline;
using Kind = ShotMarkdown::Block::Kind;

namespace {

// Sets the fields the cases vary and leaves the others at their defaults. markerEnd is the offset
// at which the content starts, so "- x" has 2; paragraphs, rules and fences are expected with 0,
// even the fence behind two spaces.
Block make(Kind kind, int markerEnd = 0, int indent = 0) {
  Block b;
  b.kind = kind;
  b.markerEnd = markerEnd;
  b.indent = indent;
  return b;
}
// The indent stays 0 even for a heading behind white space: "   # x" is expected as level 1 with
// markerEnd 5, made up of three spaces, the hash and one space.
Block heading(int level, int markerEnd) {
  Block b = make(Kind::heading, markerEnd);
  b.level = level;
  return b;
}
// markerEnd lies after the box and the space that follows it: "- [x] " is six characters,
// whichever bullet sign starts it.
Block check(bool done, int markerEnd, int indent = 0) {
  Block b = make(Kind::check, markerEnd, indent);
  b.done = done;
  return b;
}
// n keeps the digits as typed, not a parsed value, so "007." must come back as "007" and a
// full-width digit as itself.
Block numbered(const char *n, int markerEnd, int indent = 0) {
  Block b = make(Kind::numbered, markerEnd, indent);
  b.n = QString::fromUtf8(n);
  return b;
}

// The line is UTF-8 here and is converted to UTF-16 before parsing, so the offsets in expected
// count UTF-16 units and not bytes: a full-width digit is three bytes but moves markerEnd by one.
struct BlockCase {
  const char *name;
  const char *line;
  Block expected;
};

class BlockKinds : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockKinds, ClassifiesLine) {
  const BlockCase &c = GetParam();
  EXPECT_EQ(ShotMarkdown::parseBlock(QString::fromUtf8(c.line)), c.expected) << c.line;
}

// Indent is half the number of leading white space characters, rounded down: four spaces give 2,
// three give 1, a single tab gives 0. markerEnd counts that white space too, so "    - item" gives
// 4 + 2 = 6. Near misses fall back: "- [y] x" is still a bullet, while seven hashes, four digits
// or a missing space after a hash or number give a paragraph. A rule wins over a bullet, as "- -
// -" shows. The case names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialect, BlockKinds,
    ::testing::Values(
        BlockCase{"CheckDone", "- [x] done", check(true, 6)},
        BlockCase{"CheckDoneUpper", "* [X] done", check(true, 6)},
        BlockCase{"CheckOpen", "- [ ] open", check(false, 6)},
        BlockCase{"CheckUnknownMarkIsBullet", "- [y] x", make(Kind::bullet, 2)},
        BlockCase{"BulletFourSpaces", "    - item", make(Kind::bullet, 6, 2)},
        BlockCase{"BulletThreeSpaces", "   - item", make(Kind::bullet, 5, 1)},
        BlockCase{"BulletTabCountsOne", "\t- item", make(Kind::bullet, 3, 0)},
        BlockCase{"BulletPlus", "+ x", make(Kind::bullet, 2)},
        BlockCase{"BulletStar", "* x", make(Kind::bullet, 2)},
        BlockCase{"CheckPlus", "+ [x] x", check(true, 6)},
        BlockCase{"UnderscoreAloneParagraph", "_ x", make(Kind::paragraph)},
        BlockCase{"CodeSpanFirstParagraph", "`a` ```", make(Kind::paragraph)},
        BlockCase{"HashAfterDigitParagraph", "1# x", make(Kind::paragraph)},
        BlockCase{"BulletEmptyContent", "- ", make(Kind::bullet, 2)},
        BlockCase{"DashAloneParagraph", "-", make(Kind::paragraph)},
        BlockCase{"NumberedParen", "1) step", numbered("1", 3)},
        BlockCase{"NumberedLeadingZeros", "007. bond", numbered("007", 5)},
        BlockCase{"NumberedFourDigits", "1234. x", make(Kind::paragraph)},
        BlockCase{"NumberedNoSpace", "12.x", make(Kind::paragraph)},
        BlockCase{"NumberedFullWidthDigit", "\xEF\xBC\x91. x", numbered("\xEF\xBC\x91", 3)},
        BlockCase{"HeadingNoSpace", "#Title", make(Kind::paragraph)},
        BlockCase{"HeadingSeven", "####### seven", make(Kind::paragraph)},
        BlockCase{"HeadingSix", "###### six", heading(6, 7)},
        BlockCase{"HeadingThreeSpaces", "   # x", heading(1, 5)},
        BlockCase{"HeadingFourSpaces", "    # x", make(Kind::paragraph)},
        BlockCase{"HeadingIdeographicSpace", "#\xE3\x80\x80\xE6\xA0\x87\xE9\xA2\x98", heading(1, 2)},
        BlockCase{"RuleDashes", "---", make(Kind::hr)},
        BlockCase{"RuleStars", "***", make(Kind::hr)},
        BlockCase{"RuleUnderscores", "___", make(Kind::hr)},
        BlockCase{"RuleSpacedDashes", "- - -", make(Kind::hr)},
        BlockCase{"RuleSpacedStars", "* * *", make(Kind::hr)},
        BlockCase{"RuleMixedIsNot", "-*-", make(Kind::paragraph)},
        BlockCase{"TwoDashes", "--", make(Kind::paragraph)},
        BlockCase{"FenceWithLanguage", "```json", make(Kind::fence)},
        BlockCase{"FenceIndented", "  ```", make(Kind::fence)},
        BlockCase{"QuoteTight", ">quote", make(Kind::quote, 1)},
        BlockCase{"QuoteSpace", "> quote", make(Kind::quote, 2)},
        BlockCase{"QuoteTwoSpaces", ">  quote", make(Kind::quote, 2)},
        BlockCase{"CarriageReturnStaysInLine", "- item\r", make(Kind::bullet, 2)},
        BlockCase{"CjkParagraph", "\xE5\x9C\xBA\xE6\x99\xAF\xE4\xB8\x80", make(Kind::paragraph)},
        // White space other than ASCII before a marker, and marks that only look like markers.
        BlockCase{"IdeographicSpaceBeforeHeading", "\xE3\x80\x80# x", heading(1, 3)},
        BlockCase{"NoBreakSpaceBeforeBullet", "\xC2\xA0- x", make(Kind::bullet, 3)},
        BlockCase{"ArabicIndicDigit", "\xD9\xA1. x", numbered("\xD9\xA1", 3)},
        BlockCase{"FullWidthHashParagraph", "\xEF\xBC\x83 x", make(Kind::paragraph)},
        BlockCase{"DashPunctuationParagraph", "\xE2\x80\x94\xE2\x80\x94 x", make(Kind::paragraph)},
        BlockCase{"TabThenCjkParagraph", "\t\xE5\x9C\xBA", make(Kind::paragraph)},
        BlockCase{"WhiteSpaceOnly", "   ", make(Kind::paragraph)},
        BlockCase{"Empty", "", make(Kind::paragraph)}),
    [](const auto &info) { return std::string(info.param.name); });

// Tree of spans: plain text as is, spans as {kind(extra):children}.
QString describe(QStringView text, const std::vector<ShotMarkdown::InlineNode> &nodes) {
  // Indexed by the numeric value of Inline, so the entries must stand in the order of its
  // enumerators. The names ending in 2 are the underscore forms.
  static const char *names[] = {"link", "code", "color", "bold", "bold2", "strike", "italic", "italic2"};
  QString out;
  for (const auto &n : nodes) {
    if (!n.kind) {
      out += text.mid(n.start, n.end - n.start);
      continue;
    }
    out += QLatin1Char('{') + QLatin1String(names[int(*n.kind)]);
    // A negative extraStart means the span has no extra part. Links carry their target here and
    // colours their key list.
    if (n.extraStart >= 0) {
      out += QLatin1Char('(');
      out += text.mid(n.extraStart, n.extraEnd - n.extraStart);
      out += QLatin1Char(')');
    }
    out += QLatin1Char(':');
    // Code is printed raw from its content range, so stars inside it stay stars; other spans
    // recurse. The full text is handed down with the children because their offsets count from its
    // start, not from the start of the parent span.
    if (*n.kind == Inline::code) {
      out += text.mid(n.contentStart, n.contentEnd - n.contentStart);
    } else {
      out += describe(text, n.children);
    }
    out += QLatin1Char('}');
  }
  return out;
}

// expected is written in the notation of describe(), for example {link(page):notes}.
struct InlineCase {
  const char *name;
  const char *text;
  const char *expected;
};

class InlineReading : public ::testing::TestWithParam<InlineCase> {};

TEST_P(InlineReading, ReadsNestedSpans) {
  const InlineCase &c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  EXPECT_EQ(describe(text, ShotMarkdown::readInline(text)), QString::fromUtf8(c.expected));
}

// Spans nest: "**a *b* c**" is bold with an italic child. An underscore inside a Latin word opens
// nothing, but between CJK characters it does. A marker that never closes stays as text while the
// rest is still read, as in UnclosedCode. Colour keys must match exactly: an unknown key, a
// capital letter or a space just inside the braces leaves everything plain, but two spaces between
// keys are accepted and kept.
INSTANTIATE_TEST_SUITE_P(
    Dialect, InlineReading,
    ::testing::Values(
        InlineCase{"Plain", "just words", "just words"},
        InlineCase{"BoldHoldsItalic", "**a *b* c**", "{bold:a {italic:b} c}"},
        InlineCase{"ColourHoldsBold", "[**x**]{red}", "{color(red):{bold:x}}"},
        InlineCase{"ItalicHoldsColour", "*see [x]{blue}*", "{italic:see {color(blue):x}}"},
        InlineCase{"StrikeHoldsLink", "~~go [a](b)~~", "{strike:go {link(b):a}}"},
        InlineCase{"CodeIsLiteral", "`**x**`", "{code:**x**}"},
        InlineCase{"CodeStartsFirst", "a `b` **c**", "a {code:b} {bold:c}"},
        InlineCase{"SnakeCaseStaysPlain", "snake_case_name", "snake_case_name"},
        InlineCase{"UnderscoreBetweenCjk", "\xE4\xB8\xAD_\xE6\x96\x87_\xE5\xAD\x97",
                   "\xE4\xB8\xAD{italic2:\xE6\x96\x87}\xE5\xAD\x97"},
        InlineCase{"LoneStarsStayPlain", "a * b * c", "a * b * c"},
        InlineCase{"UnclosedBold", "**open", "**open"},
        InlineCase{"UnclosedCode", "`open and **b**", "`open and {bold:b}"},
        InlineCase{"UnclosedColour", "[x]{red", "[x]{red"},
        InlineCase{"SpaceInsideBoldMarkers", "** x **", "** x **"},
        InlineCase{"BackslashIsNoEscape", "\\*not\\*", "\\{italic:not\\}"},
        InlineCase{"Underscores", "__strong__ and _em_", "{bold2:strong} and {italic2:em}"},
        InlineCase{"ColourKeysTwoSpaces", "[x]{red  bg-yellow}", "{color(red  bg-yellow):x}"},
        InlineCase{"ColourUnknownKey", "[x]{pink}", "[x]{pink}"},
        InlineCase{"ColourCaseSensitive", "[x]{Red}", "[x]{Red}"},
        InlineCase{"ColourLeadingSpace", "[x]{ red}", "[x]{ red}"},
        InlineCase{"ColourTrailingSpace", "[x]{red }", "[x]{red }"},
        InlineCase{"LinkWithSpaceIsNot", "[x](a b)", "[x](a b)"},
        InlineCase{"Link", "see [notes](page)", "see {link(page):notes}"},
        InlineCase{"RestReadAsOwnString", "**a**_b_", "{bold:a}{italic2:b}"},
        InlineCase{"Emoji", "\xF0\x9F\x8E\xAC **\xF0\x9F\x98\x80**", "\xF0\x9F\x8E\xAC {bold:\xF0\x9F\x98\x80}"},
        InlineCase{"CjkBold", "**\xE5\x8F\xB0\xE8\xAF\x8D**\xE7\xBB\x93\xE6\x9D\x9F",
                   "{bold:\xE5\x8F\xB0\xE8\xAF\x8D}\xE7\xBB\x93\xE6\x9D\x9F"}),
    [](const auto &info) { return std::string(info.param.name); });

// The emoji takes units 0 and 1 and the space unit 2, so the span starts at 3, its content at 4,
// and end is 6, one past the closing star. Node 0 is the plain text ahead of it.
TEST(InlineReading, RangesAreUtf16OffsetsOfTheText) {
  const QString text = QString::fromUtf8("\xF0\x9F\x8E\xAC *x*");  // emoji: two UTF-16 units
  const auto nodes = ShotMarkdown::readInline(text);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1].start, 3);
  EXPECT_EQ(nodes[1].contentStart, 4);
  EXPECT_EQ(nodes[1].end, 6);
}

struct MarkupCase {
  const char *text;
  bool expected;
};

TEST(ContainsMarkup, QuickTest) {
  // A dash or hash by itself is not enough: "a-b" and "#" are plain, while "- x" is a bullet.
  // Markup on a later line counts as well, as the rule below "x" shows.
  const MarkupCase cases[] = {
      {"", false},         {"a", false},        {"abc", false},   {"2024", false},
      {"a-b", false},      {"1 apple", false},  {"#", false},     {"\xF0\x9F\x98\x80", false},
      {"- x", true},       {"x\n---", true},    {"see [notes](page)", true},
      {"**b**", true},     {"```", true},       {"[x]{red}", true}, {"\xE4\xB8\xAD_\xE6\x96\x87_", true},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ShotMarkdown::containsMarkup(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

TEST(ContainsMarkup, EmojiSequenceIsOneCharacter) {
  // A flag is two code points but one user-perceived character.
  EXPECT_FALSE(ShotMarkdown::containsMarkup(QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3")));
}

// A broken pattern must raise an exception and not come back as an invalid expression that matches
// nothing. The second half shows that the options reach the pattern: lower-case "a+" finds "AA"
// only when case is ignored.
TEST(MakeRegularExpression, ThrowsForInvalidPattern) {
  EXPECT_THROW(ShotMarkdown::makeRegularExpression(QStringLiteral("(unclosed")), std::invalid_argument);
  const auto re = ShotMarkdown::makeRegularExpression(QStringLiteral("a+"),
                                                      QRegularExpression::CaseInsensitiveOption);
  EXPECT_TRUE(re.match(QStringLiteral("xAAy")).hasMatch());
}

// Entry i has to belong to kAllInlines[i], so the table and the list of kinds must be changed
// together and in the same order.
TEST(InlinePatterns, TableIsInKindOrder) {
  const auto &table = ShotMarkdown::inlinePatterns();
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].first, ShotMarkdown::kAllInlines[i]);
    EXPECT_TRUE(table[i].second.isValid());
  }
}

}  // namespace
