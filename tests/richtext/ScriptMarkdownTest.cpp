/*
 * Tests ScriptMarkdown, which leaves the markup visible and styles a document in two ways:
 * character formats in the layout of each block, and block formats such as margins and line
 * distance in the document itself. Block formats take part in undo, so some tests check that an
 * edit and the spacing it causes are undone together. The fixture works on a bare document, the
 * typed suite drives two editor widgets with key presses, and the last test watches the scroll
 * position. Character positions are counted in the source text, markers included.
 */
#include "richtext/ScriptMarkdown.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include "QtPrinters.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ScriptStyling : public ::testing::Test {
protected:
  void load(const QString &text, qreal size = 15) {
    doc.setPlainText(text);
    // The text is set first, so the styler finds it when it is built and a test needs no further
    // call to see it styled.
    styler = std::make_unique<ScriptMarkdown>(&doc, size);
  }
  QTextCharFormat at(int position) const {
    const QTextBlock block = doc.findBlock(position);
    const int rel = position - block.position();
    for (const auto &r : block.layout()->formats()) {
      if (rel >= r.start && rel < r.start + r.length) return r.format;
    }
    return {};
  }
  QTextBlockFormat line(int number) const { return doc.findBlockByNumber(number).blockFormat(); }
  ScriptMarkdown::Colors colors() const { return ScriptMarkdown::Colors::from(RichTextPalette::current()); }

  // Declared before styler, so the document is still there when the styler that points to it is
  // destroyed.
  QTextDocument doc;
  std::unique_ptr<ScriptMarkdown> styler;
};

TEST_F(ScriptStyling, HeadingSizesAndParagraphSpacing) {
  load(QStringLiteral("p\n# Title\n## A\n### A\n#### A\nq\n#### A"));
  EXPECT_EQ(RichTextFonts::sizeOf(at(4).font()), 22);
  EXPECT_EQ(at(4).font().weight(), QFont::Bold);
  EXPECT_EQ(RichTextFonts::sizeOf(at(13).font()), 19);
  EXPECT_EQ(at(13).font().weight(), QFont::DemiBold);
  EXPECT_EQ(RichTextFonts::sizeOf(at(19).font()), 17);
  EXPECT_EQ(RichTextFonts::sizeOf(at(26).font()), 15);
  EXPECT_NEAR(at(2).foreground().color().alphaF(), colors().marker.alphaF(), 0.01);  // "#" dimmed

  for (int i = 0; i < doc.blockCount(); ++i) {
    // LineDistanceHeight adds this value between lines instead of fixing their height.
    EXPECT_EQ(line(i).lineHeight(), 8) << i;
    EXPECT_EQ(line(i).lineHeightType(), int(QTextBlockFormat::LineDistanceHeight)) << i;
  }
  EXPECT_EQ(line(0).bottomMargin(), 12);  // before "# Title"
  EXPECT_EQ(line(1).bottomMargin(), 9);   // heading before "## A"
  EXPECT_EQ(line(3).bottomMargin(), 5);   // before "#### A": round(5.25)
  EXPECT_EQ(line(4).bottomMargin(), 3);   // a heading keeps at least round(0.2 x 15)
  EXPECT_EQ(line(5).bottomMargin(), 5);
  EXPECT_EQ(line(6).bottomMargin(), 3);
  EXPECT_FALSE(doc.isUndoAvailable());  // styling a loaded text is not an edit
}

TEST_F(ScriptStyling, CheckItemsAndHangingIndent) {
  load(QStringLiteral("- [x] done\n- [ ] open\n- item that wraps over several lines of the narrow page"));
  EXPECT_TRUE(at(6).fontStrikeOut());
  EXPECT_EQ(at(6).foreground().color(), colors().muted);
  // Offsets 0 to 5 are the marker with its last space. The second item starts at 11, so 17 is the
  // "o" of "open".
  EXPECT_EQ(at(0).foreground().color(), colors().marker);
  EXPECT_EQ(at(5).foreground().color(), colors().marker);
  EXPECT_FALSE(at(17).fontStrikeOut());
  EXPECT_EQ(at(17).foreground().color(), colors().text);

  const QTextBlockFormat item = line(2);
  EXPECT_GT(item.leftMargin(), 0);
  // Margin and negative indent cancel out on the first line, so the marker stays at the left edge.
  EXPECT_EQ(item.textIndent(), -item.leftMargin());
  // The narrow width forces the item to wrap, and the assertion on lineCount guards the reading of
  // its second line.
  doc.setTextWidth(120);
  const QTextBlock wrapped = doc.findBlockByNumber(2);
  ASSERT_GT(wrapped.layout()->lineCount(), 1);
  EXPECT_NEAR(wrapped.layout()->lineAt(0).x(), 0, 0.5);
  EXPECT_NEAR(wrapped.layout()->lineAt(1).x(), item.leftMargin(), 0.5);  // under "item", not "-"
}

TEST_F(ScriptStyling, QuoteIndent) {
  load(QStringLiteral("> said"));
  EXPECT_EQ(line(0).leftMargin() + line(0).textIndent(), 9);  // first line at round(0.6 x 15)
  EXPECT_EQ(at(3).foreground().color(), colors().quote);
  EXPECT_EQ(at(0).foreground().color(), colors().marker);
}

TEST_F(ScriptStyling, NestedInlineContexts) {
  load(QStringLiteral("**bold *both* bold**\n`**x**`\n[a *b*]{red}"));
  EXPECT_EQ(at(2).font().weight(), QFont::Bold);
  EXPECT_FALSE(at(2).font().italic());
  EXPECT_EQ(at(8).font().weight(), QFont::Bold);
  EXPECT_TRUE(at(8).font().italic());
  EXPECT_EQ(at(7).foreground().color(), colors().marker);
  EXPECT_EQ(at(0).foreground().color(), colors().marker);

  const int code = 21;
  EXPECT_EQ(at(code).foreground().color(), colors().marker);  // backtick
  EXPECT_EQ(at(code + 1).font().family(), RichTextFonts::codeFamily());
  EXPECT_EQ(at(code + 1).foreground().color(), colors().text);  // asterisks inside code not dimmed
  // Code shuts out the markup inside it: the "x" at code + 3 is not bold although asterisks
  // surround it.
  EXPECT_NE(at(code + 3).font().weight(), QFont::Bold);

  const int colour = 29;
  // A colour span lets inner markup through: "a" is red and upright, "b" red and italic.
  const QColor red = *ShotTextColor::colorForKey(QStringLiteral("red"));
  EXPECT_EQ(at(colour + 1).foreground().color(), red);
  EXPECT_FALSE(at(colour + 1).font().italic());
  EXPECT_EQ(at(colour + 4).foreground().color(), red);
  EXPECT_TRUE(at(colour + 4).font().italic());
}

TEST_F(ScriptStyling, ItalicIdeographsAreSlanted) {
  load(s("*\xE6\x96\x9C\xE4\xBD\x93 text*"));
  EXPECT_TRUE(at(1).font().italic());
  // The six bytes are two ideographs at 1 and 2, so 4 is the "t" of "text". The ideograph carries
  // an explicit slant besides the italic flag.
  EXPECT_EQ(at(1).property(ShotMarkdown::obliquenessProperty).toDouble(), 0.16);
  EXPECT_TRUE(at(4).font().italic());
}

TEST_F(ScriptStyling, FenceRestylesFollowingLines) {
  load(QStringLiteral("a\n**b**\n# c"));
  EXPECT_EQ(at(4).font().weight(), QFont::Bold);
  EXPECT_EQ(line(1).bottomMargin(), 12);
  QTextCursor c(&doc);
  // Inserted at 0, the fence moves "b" from position 4 to 8 and its line from number 1 to 2, so
  // the same line is checked before and after.
  c.insertText(QStringLiteral("```\n"));
  EXPECT_EQ(at(8).font().family(), RichTextFonts::codeFamily());
  EXPECT_NE(at(8).font().weight(), QFont::Bold);
  EXPECT_EQ(line(2).bottomMargin(), 0);  // inside the fence: no space before the next heading
  EXPECT_EQ(at(12).background().color(), colors().codeBackground);
}

TEST_F(ScriptStyling, ParagraphStylesFollowEditsAndUndo) {
  load(QStringLiteral("a\nb\nc\nd\ne"));
  EXPECT_EQ(line(1).bottomMargin(), 0);
  QTextCursor c(&doc);
  c.setPosition(4);
  c.beginEditBlock();  // as formatting commands do
  c.insertText(QStringLiteral("# "));  // "c" becomes a heading
  c.endEditBlock();
  EXPECT_EQ(line(1).bottomMargin(), 12);
  EXPECT_EQ(line(2).bottomMargin(), 3);
  EXPECT_EQ(RichTextFonts::sizeOf(at(6).font()), 22);

  doc.undo();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));
  EXPECT_EQ(line(1).bottomMargin(), 0);
  EXPECT_EQ(line(2).bottomMargin(), 0);
  EXPECT_FALSE(doc.isUndoAvailable());  // the paragraph styles were part of the one edit
  // Redo has to bring the margins back together with the text.
  doc.redo();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\nb\n# c\nd\ne"));
  EXPECT_EQ(line(1).bottomMargin(), 12);
  EXPECT_EQ(line(2).bottomMargin(), 3);
}

// The same test body runs once with QTextEdit and once with QPlainTextEdit, whose documents use
// different layout classes.
template <typename Editor>
class ScriptTyping : public ::testing::Test {};
using Editors = ::testing::Types<QTextEdit, QPlainTextEdit>;
TYPED_TEST_SUITE(ScriptTyping, Editors);

TYPED_TEST(ScriptTyping, TypedHeadingAndItsSpacingAreOneUndoStep) {
  TypeParam editor;
  editor.setPlainText(QStringLiteral("a\nb\nc"));
  // Declared after the editor, so it is destroyed before the document that the editor owns.
  ScriptMarkdown styler(editor.document(), 15);
  styler.attach(&editor);
  QTextDocument *doc = editor.document();
  QTextCursor c(doc);
  c.setPosition(4);
  editor.setTextCursor(c);
  const QSizeF page = doc->pageSize();
  QTest::keyClicks(&editor, QStringLiteral("# "));
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\n# c"));
  styler.restyleAll();
  EXPECT_EQ(doc->pageSize(), page);  // the layout is back after a whole restyle
  EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().bottomMargin(), 12);

  // characterCount() includes the final paragraph separator, so one less is the end of the text.
  c.setPosition(doc->characterCount() - 1);
  editor.setTextCursor(c);
  QTest::keyClicks(&editor, QStringLiteral("xyz"));  // plain typing: merged into one step
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\n# cxyz"));
  editor.undo();
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\n# c"));
  // The undo steps are "#", the space and "xyz". Taking back the space turns "# c" into "#c",
  // which is no heading, so the margin above it has to go in the same step.
  editor.undo();
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\n#c"));
  EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().bottomMargin(), 0);
  editor.undo();
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\nc"));
  EXPECT_FALSE(doc->isUndoAvailable());
  editor.redo();
  // Two redos restore "#" and the space. The step for "xyz" is still waiting, so redo stays
  // available.
  editor.redo();
  EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\nb\n# c"));
  EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().bottomMargin(), 12);
  EXPECT_TRUE(doc->isRedoAvailable());
}

TEST_F(ScriptStyling, ParagraphFormatsSetFromOutsideAreRestyled) {
  load(QStringLiteral("a\nb\n# c\nd"));
  QTextCursor c(doc.findBlockByNumber(1));
  QTextBlockFormat f;
  f.setBottomMargin(40);
  f.setLeftMargin(30);
  c.beginEditBlock();
  // setBlockFormat replaces the whole format instead of merging into it. The styler's own values
  // have to be back once endEditBlock returns.
  c.setBlockFormat(f);
  c.endEditBlock();
  EXPECT_EQ(line(1).bottomMargin(), 12);  // the space before the heading, not 40
  EXPECT_EQ(line(1).leftMargin(), 0);
  // Direct restyle calls after that must leave both margins as they are.
  styler->restyle(2, 1, false);
  styler->restyle(0, 0, true);
  EXPECT_EQ(line(1).bottomMargin(), 12);
  EXPECT_EQ(line(2).bottomMargin(), 3);
}

TEST_F(ScriptStyling, FontSizeChangeAndTypingAttributes) {
  load(QStringLiteral("# T\nbody"), 15);
  styler->setFontSize(20);
  // The heading grows with the base size, from 22 at 15 to 29 at 20, and the line distance from 8
  // to 10.
  EXPECT_EQ(RichTextFonts::sizeOf(at(2).font()), 29);
  EXPECT_EQ(line(0).lineHeight(), 10);

  // This works from a string and a position, without a document. Offset 5 is the end of the text,
  // right after "## ", so the heading look applies before the heading has any words.
  const auto heading = ScriptMarkdown::typingAttributes(QStringLiteral("x\n## "), 5, 15);
  EXPECT_EQ(RichTextFonts::sizeOf(heading.character.font()), 19);
  EXPECT_EQ(heading.block.lineHeight(), 8);
  const auto body = ScriptMarkdown::typingAttributes(QStringLiteral("x\n## "), 1, 15);
  EXPECT_EQ(RichTextFonts::sizeOf(body.character.font()), 15);
  // A heading follows the line at offset 1, yet the margin is 0: the space before a next heading
  // is not part of the typing attributes.
  EXPECT_EQ(body.block.bottomMargin(), 0);
}

}  // namespace

namespace {

TEST(ScriptEditorView, WholeRestyleKeepsTheScrollPosition) {
  QTextEdit editor;
  editor.resize(500, 300);
  QStringList lines;
  for (int i = 0; i < 400; ++i) lines << QStringLiteral("## line %1 with **bold** text").arg(i);
  editor.setPlainText(lines.join(QLatin1Char('\n')));
  editor.show();
  ScriptMarkdown styler(editor.document(), 15);
  // Pending events have to run first, or the maximum read from the scroll bar may not be the final
  // one.
  QApplication::processEvents();
  // A value in the middle is needed, since at either end the scroll bar's own limits could hide a
  // lost position.
  editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
  const int before = editor.verticalScrollBar()->value();
  ASSERT_GT(before, 0);
  styler.restyleAll();
  QApplication::processEvents();
  EXPECT_EQ(editor.verticalScrollBar()->value(), before);
}

}  // namespace
