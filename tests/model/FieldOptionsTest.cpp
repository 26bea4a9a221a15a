/*
 * Pins how shot field text becomes canonical values, suggestion lists, ranks and numbers, and how
 * typed durations become seconds. The tests pass literal text through static ShotFieldOptions and
 * ShotInput calls and compare exact results, so the fallback for unrecognised text is fixed as
 * firmly as the match. Translations enter through the TextLookup made by table(), which returns
 * unknown keys unchanged.
 */
#include "ModelTestSupport.h"
#include "model/ShotFieldOptions.h"
#include "model/ShotInput.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ModelTestSupport;
using ShotFieldOptions::Category;

TEST(FieldOptions, BuiltInListsAndCanonicalValues) {
  EXPECT_TRUE(ShotFieldOptions::options(Category::shootingScene).isEmpty());
  EXPECT_EQ(ShotFieldOptions::options(Category::movement).size(), 9);
  EXPECT_EQ(ShotFieldOptions::options(Category::movement).first(), QStringLiteral("推"));
  // The lookup runs from stored value to shown text, so canonicalValue has to search the
  // category's options for one whose translation equals the input.
  const TextLookup english = table({{QStringLiteral("特写"), QStringLiteral("Close-up")}});
  EXPECT_EQ(ShotFieldOptions::canonicalValue(QStringLiteral("Close-up"), Category::size, english),
            QStringLiteral("特写"));
  // That match is exact: a change of case, a leading space or an unknown word comes back
  // untouched, not even trimmed.
  for (const char *kept : {"close-up", " Close-up", "Wide"})
    EXPECT_EQ(ShotFieldOptions::canonicalValue(QString::fromUtf8(kept), Category::size, english),
              QString::fromUtf8(kept));
}

TEST(FieldOptions, NormalisedFocalLength) {
  struct Case {
    const char *in;
    const char *out;
  };
  // A number or range, with or without a unit, ends in a single "mm", and dash or tilde variants
  // become a plain hyphen. The digits stay as typed, so "50.0" and "035" are not reformatted. Text
  // of another shape, such as "24-" or "35mm lens", is merely trimmed.
  const Case cases[] = {
      {"35", "35mm"},          {"35 MM", "35mm"},         {"24～70 毫米", "24-70mm"}, {"24 – 70mm", "24-70mm"},
      {"50.0mm", "50.0mm"},    {"035", "035mm"},          {"  f/1.8 ", "f/1.8"},    {"35mm lens", "35mm lens"},
      {"", ""},                {"24~70", "24-70mm"},      {"24-", "24-"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ShotFieldOptions::normalizedFocalLength(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FieldOptions, ShootingTimeRank) {
  const char *times[] = {"日出", "日景", "黄昏", "夜景"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShotFieldOptions::shootingTimeRank(QString::fromUtf8(times[i])), i);
  // Rank 4 is one past the known times 0 to 3, so unknown text sorts last; a trailing space is
  // enough to miss.
  EXPECT_EQ(ShotFieldOptions::shootingTimeRank(QStringLiteral("夜景 ")), 4);
  EXPECT_EQ(ShotFieldOptions::shootingTimeRank(QStringLiteral("午后")), 4);
}

TEST(FieldOptions, SuggestionsMergeBuiltInsAndUsedValues) {
  const TextLookup english = table({{QStringLiteral("特写"), QStringLiteral("Close-up")}});
  // Five used values add one entry: "Close-up" folds into its built-in, the blank and the missing
  // value drop out, and the padded text repeats the one before it.
  const QStringList sizes = ShotFieldOptions::suggestions(
      Category::size, {QStringLiteral("Close-up"), QStringLiteral("  "), std::nullopt, QStringLiteral("航拍"),
                       QStringLiteral(" 航拍 ")},
      english);
  QStringList expected = ShotFieldOptions::options(Category::size);
  expected.append(QStringLiteral("航拍"));
  EXPECT_EQ(sizes, expected);

  // Without built-ins the order is that of first use, so B stays ahead of A.
  EXPECT_EQ(ShotFieldOptions::suggestions(Category::shootingScene,
                                          {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral(" B")}, english),
            (QStringList{QStringLiteral("B"), QStringLiteral("A")}));

  // Used values are normalised, then ordered by leading number: "24-70mm" sorts at 24, "100MM"
  // falls between 85 and 135, and text without a number goes last.
  EXPECT_EQ(ShotFieldOptions::focalLengthSuggestions(
                {QStringLiteral("24-70mm"), QStringLiteral("35 mm"), QStringLiteral("100MM"), QStringLiteral("广角")}),
            (QStringList{QStringLiteral("16mm"), QStringLiteral("24mm"), QStringLiteral("24-70mm"),
                         QStringLiteral("35mm"), QStringLiteral("50mm"), QStringLiteral("85mm"),
                         QStringLiteral("100mm"), QStringLiteral("135mm"), QStringLiteral("广角")}));
}

TEST(FieldOptions, SuggestionsFromShotsReadTheField) {
  auto a = makeShot(1);
  auto b = makeShot(2);
  a->setFocalLength(QStringLiteral("18 mm"));
  const QList<Shot *> shots{a.get(), b.get()};
  EXPECT_EQ(ShotFieldOptions::suggestions(Category::focalLength, shots).first(), QStringLiteral("16mm"));
  EXPECT_TRUE(ShotFieldOptions::suggestions(Category::focalLength, shots).contains(QStringLiteral("18mm")));
}

TEST(FieldOptions, LeadingNumber) {
  EXPECT_EQ(ShotFieldOptions::leadingNumber(QStringLiteral("24-70mm")), 24.0);
  EXPECT_EQ(ShotFieldOptions::leadingNumber(QStringLiteral("1.4x")), 1.4);
  // A malformed number yields no value; it is not cut back to 1.2.
  EXPECT_FALSE(ShotFieldOptions::leadingNumber(QStringLiteral("1.2.3")));
  EXPECT_FALSE(ShotFieldOptions::leadingNumber(QStringLiteral("mm")));
  EXPECT_FALSE(ShotFieldOptions::leadingNumber(QString()));
}

TEST(ShotInputDuration, ParsesTypedDurations) {
  struct Case {
    const char *text;
    std::optional<double> seconds;
  };
  // Colon parts count in base 60: "01:02:03" is 3600 + 120 + 3 = 3723. Parts may exceed 59 or hold
  // fractions, so "1:75" is 60 + 75 = 135 and "0.5:0" is 30. Empty braces mean no value, which
  // also covers results that are not finite, such as "1e400".
  const Case cases[] = {
      {"90", 90},          {"90s", 90},          {"90 secs", 90},    {"1.5秒", 1.5},    {"1.5 SECONDS", 1.5},
      {"1:30", 90},        {"1：30", 90},         {"01:02:03", 3723}, {"1:75", 135},     {" 2 : 30 ", 150},
      {"0.5:0", 30},       {"1m30s", {}},        {"-5", {}},         {"1:", {}},        {"1::30", {}},
      {"1:2:3:4", {}},     {"", {}},             {"   ", {}},         {"10ss", {}},      {"abc", {}},
      {"inf", {}},         {"nan", {}},          {"1e400", {}},      {"-1:30", {}},     {"1:\t30", {}},
      {"0x10", {}},        {"1e2", 100},
  };
  for (const Case &c : cases) {
    const auto value = ShotInput::parseDuration(QString::fromUtf8(c.text));
    EXPECT_EQ(value, c.seconds) << "\"" << c.text << "\"";
  }
}
