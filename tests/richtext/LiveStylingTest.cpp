/*
 * Tests the styling that restyleMarkdown lays over a document whose text keeps its markup. The
 * fixture loads a text, styles it and reads the result back by character position from the layout
 * of the block, because the formats are kept there and not in the document's own character
 * formats. The tests compare markers, fonts and colours at positions counted by hand, and the last
 * one follows edits, undo and a change of the base look.
 */
#include "richtext/MarkdownHighlighter.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include "QtPrinters.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

const QColor kInk(0x20, 0x30, 0x40);

class LiveStyling : public ::testing::Test {
protected:
  void style(const QString &text) {
    // setPlainText clears the undo history, so a test can count its own edits from zero.
    doc.setPlainText(text);
    restyleMarkdown(&doc, RichTextFonts::systemFont(13), kInk);
  }
  QTextCharFormat at(int position) const {
    const QTextBlock block = doc.findBlock(position);
    const int rel = position - block.position();
    // Ranges are relative to the block and half open. A position that no range covers gives an
    // empty format, whose foreground reads as opaque black: alpha() is then 1, but isBaseOnly
    // still fails because it asks for kInk.
    for (const auto &r : block.layout()->formats()) {
      if (rel >= r.start && rel < r.start + r.length) return r.format;
    }
    return {};
  }
  qreal alpha(int position) const { return at(position).foreground().color().alphaF(); }
  bool isBaseOnly(int position) const {
    const QTextCharFormat f = at(position);
    return f.foreground().color() == kInk && RichTextFonts::sizeOf(f.font()) == 13 &&
           f.font().weight() == QFont::Normal && !f.fontItalic() && !f.fontStrikeOut() && !f.fontUnderline() &&
           !f.hasProperty(QTextFormat::BackgroundBrush);
  }
  QTextDocument doc;
};

TEST_F(LiveStyling, TextsWithoutMarkupKeepTheBaseLook) {
  // A lone ">" has no quoted text, and "1 apple" has no "." or ")" after its digit, so nothing is
  // dimmed as a marker.
  for (const char *text : {">", "1 apple", "plain words", "a"}) {
    style(QString::fromUtf8(text));
    for (int i = 0; i < int(qstrlen(text)); ++i) EXPECT_TRUE(isBaseOnly(i)) << text << " at " << i;
  }
}

TEST_F(LiveStyling, HeadingsAndLineMarkers) {
  style(QStringLiteral("## Title\n#### Note\n### Note\n- [x] done\n> quoted\n---"));
  EXPECT_EQ(RichTextFonts::sizeOf(at(5).font()), 16);
  EXPECT_EQ(at(5).font().weight(), QFont::Bold);
  EXPECT_NEAR(alpha(0), 0.4, 0.01);
  EXPECT_NEAR(alpha(3), 1.0, 0.01);
  EXPECT_EQ(RichTextFonts::sizeOf(at(14).font()), 13);  // "#### Note"
  EXPECT_EQ(at(14).font().weight(), QFont::DemiBold);
  EXPECT_EQ(RichTextFonts::sizeOf(at(24).font()), 15);  // "### Note": 14.5 on whole pixels
  // The first three lines have 8, 9 and 8 characters plus a line break each, which makes 28. The
  // marker runs through the space after "]", so check + 5 is dim and check + 6 is the first
  // letter, which is not struck out here.
  const int check = 28;
  EXPECT_NEAR(alpha(check + 5), 0.4, 0.01);
  EXPECT_TRUE(isBaseOnly(check + 6));
  const int quote = check + 11;
  EXPECT_NEAR(alpha(quote), 0.4, 0.01);
  EXPECT_NEAR(alpha(quote + 3), 0.7, 0.01);
  EXPECT_NEAR(alpha(quote + 9), 0.4, 0.01);  // rule
}

TEST_F(LiveStyling, FencedCodeIsMonospacedAndNotRead) {
  style(QStringLiteral("```\nlet x = 1\n**x**\n```\n**y**"));
  EXPECT_NEAR(alpha(0), 0.4, 0.01);
  EXPECT_EQ(at(4).font().family(), RichTextFonts::codeFamily());
  EXPECT_EQ(RichTextFonts::sizeOf(at(4).font()), 12);
  EXPECT_NEAR(at(4).background().color().alphaF(), 0.1, 0.01);
  EXPECT_EQ(at(16).font().weight(), QFont::Normal);  // "**x**" inside the fence
  EXPECT_NEAR(alpha(20), 0.4, 0.01);                 // closing fence
  EXPECT_EQ(at(26).font().weight(), QFont::Bold);    // "**y**" after it
}

TEST_F(LiveStyling, InlineSpansAndDimmedMarkers) {
  style(QStringLiteral("**bold** and *it* [site](url) [warn]{red bg-yellow}"));
  EXPECT_EQ(at(2).font().weight(), QFont::Bold);
  for (int marker : {0, 1, 6, 7, 13, 16}) EXPECT_NEAR(alpha(marker), 0.4, 0.01) << marker;
  EXPECT_TRUE(at(14).fontItalic());
  EXPECT_EQ(at(14).property(ShotMarkdown::obliquenessProperty).toDouble(), 0.18);
  EXPECT_TRUE(at(19).fontUnderline());
  EXPECT_NEAR(alpha(18), 0.4, 0.01);
  EXPECT_NEAR(alpha(23), 0.4, 0.01);
  EXPECT_FALSE(at(23).fontUnderline());
  // The "[" of the colour span is at 30, so "warn" covers 31 to 34 and warn + 4 is the "]".
  const int warn = 31;
  EXPECT_EQ(at(warn).foreground().color(), *ShotTextColor::colorForKey(QStringLiteral("red")));
  EXPECT_EQ(at(warn).background().color(), *ShotTextColor::colorForKey(QStringLiteral("bg-yellow")));
  EXPECT_NEAR(alpha(warn - 1), 0.4, 0.01);
  EXPECT_NEAR(alpha(warn + 4), 0.4, 0.01);
}

TEST_F(LiveStyling, OverlappingSpansCombine) {
  style(QStringLiteral("`**x**` ~~*y*~~"));
  EXPECT_EQ(at(3).font().family(), RichTextFonts::codeFamily());
  EXPECT_EQ(at(3).font().weight(), QFont::Bold);  // each pattern applies on its own
  EXPECT_TRUE(at(11).fontStrikeOut());
  EXPECT_TRUE(at(11).fontItalic());
}

TEST_F(LiveStyling, FollowsEditsAndBaseChanges) {
  style(QStringLiteral("a\n**b**"));
  EXPECT_EQ(at(4).font().weight(), QFont::Bold);
  QTextCursor c(&doc);
  // The new cursor stands at 0, so the four inserted characters move "b" from 4 to 8. Its own line
  // is not edited, so the change of look shows that the fence state is passed on from block to
  // block.
  c.insertText(QStringLiteral("```\n"));  // opens a fence over every following line
  EXPECT_EQ(at(8).font().weight(), QFont::Normal);
  EXPECT_EQ(at(8).font().family(), RichTextFonts::codeFamily());
  c.setPosition(0);
  c.setPosition(4, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  // With the fence gone "b" is back at 4 and has to be bold again, again without an edit to its
  // line.
  EXPECT_EQ(at(4).font().weight(), QFont::Bold);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\n**b**"));

  restyleMarkdown(&doc, RichTextFonts::systemFont(20), Qt::red);
  EXPECT_EQ(RichTextFonts::sizeOf(at(0).font()), 20);
  EXPECT_EQ(at(0).foreground().color(), QColor(Qt::red));
  // Styling the same document a second time must not leave two highlighters on it.
  EXPECT_EQ(doc.findChildren<MarkdownHighlighter *>().size(), 1);
  // Only the two edits are undoable; styling recorded nothing.
  doc.undo();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("```\na\n**b**"));
  doc.undo();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\n**b**"));
  EXPECT_FALSE(doc.isUndoAvailable());

  stopMarkdownStyling(&doc);
  EXPECT_EQ(MarkdownHighlighter::of(&doc), nullptr);
}

}  // namespace
