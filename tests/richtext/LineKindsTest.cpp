/*
 * Checks ShotMarkdown::parseBlock against a reference built from regular expressions. Both tests
 * build a large list of lines, one by joining every combination from four tables of pieces, the
 * other by drawing characters at random, and hand the list to disagreements. That runs byPatterns
 * and the parser on each line and compares the two Block values, so a field filled in differently
 * counts as much as a wrong kind.
 */
#include "richtext/ShotMarkdown.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

using ShotMarkdown::Block;
using Kind = ShotMarkdown::Block::Kind;

namespace {

// The line kinds as the dialect's patterns define them (ICU-like: Unicode \s and \d, "$" before
// any line terminator), tried in this order.
QRegularExpression pattern(const char *source) {
  // PCRE2 accepts (*ANY) only at the very start of a pattern, so it has to come before the source
  // text.
  return QRegularExpression(QStringLiteral("(*ANY)") + QString::fromUtf8(source),
                            QRegularExpression::UseUnicodePropertiesOption);
}

// The order decides when several patterns fit: "- - -" and "- [x] a" would both pass as bullets,
// so hr and check are tried first. Fields that a branch does not set keep their defaults, and the
// parser is held to the same values.
Block byPatterns(QStringView line) {
  static const QRegularExpression fence = pattern(R"(^\s*```)");
  static const QRegularExpression hr = pattern(R"(^\s{0,3}([-*_])(\s*\1){2,}\s*$)");
  static const QRegularExpression heading = pattern(R"(^\s{0,3}(#{1,6})\s+)");
  static const QRegularExpression check = pattern(R"(^(\s*)[-*+]\s+\[([ xX])\]\s+)");
  static const QRegularExpression bullet = pattern(R"(^(\s*)[-*+]\s+)");
  static const QRegularExpression numbered = pattern(R"(^(\s*)(\d{1,3})[.)]\s+)");
  static const QRegularExpression quote = pattern(R"(^\s{0,3}>\s?)");
  Block b;
  QRegularExpressionMatch m;
  if (fence.match(line).hasMatch()) {
    b.kind = Kind::fence;
  } else if (hr.match(line).hasMatch()) {
    b.kind = Kind::hr;
  } else if (m = heading.match(line); m.hasMatch()) {
    b.kind = Kind::heading;
    b.level = int(m.capturedLength(1));
    b.markerEnd = int(m.capturedLength(0));
  } else if (m = check.match(line); m.hasMatch()) {
    b.kind = Kind::check;
    b.done = m.capturedView(2) != u" ";
    // Two leading white space characters make one level: in "  - [x] a" capture 1 has length 2, so
    // indent is 1, and the whole match of 8 puts markerEnd at the "a".
    b.indent = int(m.capturedLength(1) / 2);
    b.markerEnd = int(m.capturedLength(0));
  } else if (m = bullet.match(line); m.hasMatch()) {
    b.kind = Kind::bullet;
    b.indent = int(m.capturedLength(1) / 2);
    b.markerEnd = int(m.capturedLength(0));
  } else if (m = numbered.match(line); m.hasMatch()) {
    b.kind = Kind::numbered;
    // The digits stay as written. Lengths count UTF-16 units, so one digit outside the BMP
    // followed by "." and a space gives markerEnd 4, not 3.
    b.n = m.captured(2);
    b.indent = int(m.capturedLength(1) / 2);
    b.markerEnd = int(m.capturedLength(0));
  } else if (m = quote.match(line); m.hasMatch()) {
    b.kind = Kind::quote;
    b.markerEnd = int(m.capturedLength(0));
  }
  return b;
}

std::string shown(QStringView line) {
  std::string out;
  for (QChar c : line) {
    const char16_t u = c.unicode();
    // Other units are printed as four hex digits, so that kinds of white space, line breaks and
    // lone surrogates can be told apart in a failure message.
    if (u >= 0x20 && u < 0x7f) out += char(u);
    else out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toStdString();
  }
  return out;
}

std::string shown(const Block &b) {
  return "kind " + std::to_string(int(b.kind)) + " level " + std::to_string(b.level) + " done " +
         std::to_string(b.done) + " indent " + std::to_string(b.indent) + " markerEnd " +
         std::to_string(b.markerEnd) + " n " + b.n.toStdString();
}

// Counts the lines where the parser and the patterns disagree, reporting the first few.
int disagreements(const QStringList &lines) {
  int wrong = 0;
  for (const QString &line : lines) {
    const Block expected = byPatterns(line), got = ShotMarkdown::parseBlock(line);
    if (got == expected) continue;
    // ADD_FAILURE does not end the test, so the loop still counts every line after the tenth
    // report.
    if (++wrong <= 10) {
      ADD_FAILURE() << "line \"" << shown(line) << "\": expected " << shown(expected) << ", got " << shown(got);
    }
  }
  return wrong;
}

// Pieces a line is made of: leading white space (ASCII and not), markers and things that look
// like them, what follows a marker, and contents (CJK, emoji, unpaired surrogates, line breaks).
const char16_t *const kLeads[] = {u"",       u" ",      u"  ",     u"   ",    u"    ",   u"\t",     u" \t",
                                  u"\u3000", u"\u00a0", u"\u2028", u"\u0085", u"\u180e", u"\u200b", u"\u2003",
                                  u"\u000b", u"\u202f", u"\u2029", u"\u205f", u"\u1680", u"\u200a", u"\ufeff",
                                  u"\x1c",   u"\x1f",   u"\u2007", u"\u00ad"};
// Near misses sit beside real markers: seven "#" against the limit of six, four digits against
// three, two dashes against the three a rule needs, and "-[x]" without its space.
const char16_t *const kMarkers[] = {
    u"",      u"#",      u"##",       u"######",   u"#######",  u"-",      u"*",      u"_",     u"+",
    u">",     u">>",     u"```",      u"``",       u"~~~",      u"1.",     u"12)",    u"123.",  u"1234.",
    u"0)",    u"\uff11.", u"\u0663)", u"\U0001d7cf.", u"\u0661\u0662\u0663\u0664.", u"1:",  u"- [x]",
    u"* [ ]", u"+ [X]",  u"- [y]",    u"-[x]",     u"- []",     u"---",    u"***",    u"___",   u"- - -",
    u"* * *", u"_ _ _",  u"-- -",     u"- - x",    u"-*-",      u"--",     u"__",     u"**",    u"\uff03",
    u"\u2014", u"[x]",   u"#\u3000",  u"\u2212",   u"\U0001d7cf\U0001d7ce\U0001d7cd\U0001d7cc)"};
const char16_t *const kAfters[] = {u"", u" ", u"  ", u"\t", u"\u3000", u"\r", u"\n", u"\u2028", u"\u00a0", u"x"};
// Lone surrogates are written as hex escapes because a universal character name may not name one.
// The patterns fail on a line that is not valid UTF-16, so byPatterns returns a default Block for
// it.
const char16_t *const kContents[] = {u"",  u"text",       u"\u6807\u9898", u"\U0001f600", u"x\r", u"[x] y",
                                     u"- nested", u"\xd800", u"\xdc00 a", u" ", u"*", u"\u2029", u"-", u"#"};

QString piece(const char16_t *p) { return QStringView(p).toString(); }

}  // namespace

TEST(LineKinds, AgreeWithThePatternsOnComposedLines) {
  QStringList lines;
  for (const char16_t *lead : kLeads) {
    for (const char16_t *marker : kMarkers) {
      for (const char16_t *after : kAfters) {
        for (const char16_t *content : kContents) lines << piece(lead) + piece(marker) + piece(after) + piece(content);
      }
    }
  }
  // 25 leads, 48 markers, 10 afters and 14 contents give 168000 lines, so this fails if a table
  // loses a large part of its entries.
  ASSERT_GT(lines.size(), 100000);
  EXPECT_EQ(disagreements(lines), 0);
}

TEST(LineKinds, AgreeWithThePatternsOnRandomLines) {
  // Short lines drawn from the characters that matter to the line kinds and a few that do not.
  const QString alphabet = QStringView(u"#-*_+>`[]xX .)19\t\r\n\u3000\u00a0\u2028\uff11\u0663a\u6587\xd83d\xde00\xd800").toString();
  // The fixed seed gives the same lines on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> length(0, 9), pick(0, int(alphabet.size()) - 1);
  QStringList lines;
  for (int i = 0; i < 200000; ++i) {
    QString line;
    for (int k = length(random); k > 0; --k) line += alphabet.at(pick(random));
    lines << line;
  }
  EXPECT_EQ(disagreements(lines), 0);
}
