/*
 * Checks the Markdown formatting commands on plain strings and in live editors. editFor() takes a
 * text and a selection and returns one replacement with the selection to set, or nothing; apply()
 * and applyTextColorChange() change a Qt editor through a MarkdownTextView and report whether they
 * did. Tables of cases drive the string functions, while the editor tests follow text, selection
 * and undo steps together. Titles are expected in the source language, so the test that switches
 * languages ends by switching back.
 */
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/RichTextEditorSupport.h"
#include "ui/PlaceholderTextView.h"

#include "QtPrinters.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = MarkdownFormat;

namespace {

struct CommandCase {
  const char *name;
  F format;
  const char *text;
  // Counted in QString units, not UTF-8 bytes: the two characters of CodeWrapsCjk take six bytes
  // but have length 2.
  qsizetype location;
  qsizetype length;
  const char *expected;  // nullptr: no change
  qsizetype newLocation;
  qsizetype newLength;
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, EditTextAndSelection) {
  const CommandCase &c = GetParam();
  const QString text = s(c.text);
  const auto edit = MarkdownCommands::editFor(c.format, text, c.location, c.length);
  if (!c.expected) {
    EXPECT_FALSE(edit.has_value());
    return;
  }
  ASSERT_TRUE(edit.has_value());
  QString after = text;
  // location and length refer to the text before the edit, newLocation and newLength to the text
  // after it.
  after.replace(edit->location, edit->length, edit->replacement);
  EXPECT_EQ(after, s(c.expected));
  EXPECT_EQ(edit->newLocation, c.newLocation);
  EXPECT_EQ(edit->newLength, c.newLength);
}

// Inline formats keep the same words selected: BoldWraps moves the start from 2 to 4, past the new
// markers. Line formats work on whole lines and select the result, so a caret in a heading of
// level 2 gives # Title with 0 and 7. A selection that ends at the start of a line leaves that
// line alone, as in BulletKeepsNewline. A blank line between others gets a number too. A link made
// from a word selects its address, 8 characters from 7, ready to be typed over.
INSTANTIATE_TEST_SUITE_P(
    Format, Commands,
    ::testing::Values(
        CommandCase{"BoldCaretInserts", F::bold, "ab", 1, 0, "a****b", 3, 0},
        CommandCase{"BoldCaretBetweenMarkersRemoves", F::bold, "a****b", 3, 0, "ab", 1, 0},
        CommandCase{"BoldUnwrapsAround", F::bold, "**word**", 2, 4, "word", 0, 4},
        CommandCase{"BoldUnwrapsInside", F::bold, "**word**", 0, 8, "word", 0, 4},
        CommandCase{"BoldWraps", F::bold, "a word", 2, 4, "a **word**", 4, 4},
        CommandCase{"ItalicInsideBold", F::italic, "**word**", 2, 4, "*word*", 1, 4},
        CommandCase{"StrikeWraps", F::strikethrough, "x", 0, 1, "~~x~~", 2, 1},
        CommandCase{"CodeWrapsCjk", F::code, "\xE5\x8F\xB0\xE8\xAF\x8D", 0, 2, "`\xE5\x8F\xB0\xE8\xAF\x8D`", 1, 2},
        CommandCase{"LinkEmpty", F::link, "", 0, 0, "[](https://)", 1, 0},
        CommandCase{"LinkSelectsAddress", F::link, "site", 0, 4, "[site](https://)", 7, 8},
        CommandCase{"Heading1Removes", F::heading1, "# Title", 3, 0, "Title", 0, 5},
        CommandCase{"Heading1Replaces2", F::heading1, "## Title", 0, 0, "# Title", 0, 7},
        CommandCase{"Heading2EmptyLastLine", F::heading2, "a\n", 2, 0, "a\n## ", 2, 3},
        CommandCase{"BulletAddsMissing", F::bullet, "- a\nb", 0, 5, "- a\n- b", 0, 7},
        CommandCase{"BulletRemovesAll", F::bullet, "- a\n- b", 0, 7, "a\nb", 0, 3},
        CommandCase{"BulletOnCheckRemoves", F::bullet, "- [ ] task", 0, 0, "task", 0, 4},
        CommandCase{"BulletKeepsNewline", F::bullet, "a\nb\n", 0, 2, "- a\nb\n", 0, 3},
        CommandCase{"BulletOnQuotedBullet", F::bullet, "> - item", 0, 0, "- - item", 0, 8},
        CommandCase{"BulletOnIndentedItem", F::bullet, "  - item", 0, 0, "-   - item", 0, 10},
        CommandCase{"ChecklistResets", F::checklist, "- [x] done", 0, 0, "- [ ] done", 0, 10},
        CommandCase{"QuoteToggles", F::quote, "> a", 0, 0, "a", 0, 1},
        CommandCase{"NumberedRestartsAtOne", F::numbered, "a\n\nb", 0, 4, "1. a\n2. \n3. b", 0, 13},
        CommandCase{"NumberedRemoves", F::numbered, "3) x\n7. y", 0, 9, "x\ny", 0, 3},
        CommandCase{"BodyNoPrefixNoChange", F::body, "plain\ntext", 0, 10, nullptr, 0, 0},
        CommandCase{"BodyIndentedNoChange", F::body, "  - item", 0, 0, nullptr, 0, 0},
        CommandCase{"BodyRemovesPrefixes", F::body, "# a\n- b\n1. c", 0, 12, "a\nb\nc", 0, 5},
        CommandCase{"OutsideText", F::bold, "ab", 3, 0, nullptr, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// QTextEdit and QPlainTextEdit have no common base with setPlainText() and undo(), so the editor
// type is a parameter and both classes run the same tests.
template <typename Edit>
class UndoRestoresSelection : public ::testing::Test {};
using EditTypes = ::testing::Types<QTextEdit, QPlainTextEdit>;
TYPED_TEST_SUITE(UndoRestoresSelection, EditTypes);

TYPED_TEST(UndoRestoresSelection, CommandIsOneUndoStep) {
  TypeParam edit;
  edit.setPlainText(QStringLiteral("a word\nnext"));
  MarkdownTextView view(&edit);
  view.setSelection(2, 4);
  auto expectState = [&](const char *text, qsizetype loc, qsizetype len) {
    // Work put off to the event loop has to be done before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.text(), s(text));
    EXPECT_EQ(view.selectionStart(), loc);
    EXPECT_EQ(view.selectionLength(), len);
  };
  ASSERT_TRUE(MarkdownCommands::apply(F::bold, view));
  expectState("a **word**\nnext", 4, 4);
  // A line format selects the whole line: 3 characters of prefix and the 10 already there make 13.
  ASSERT_TRUE(MarkdownCommands::apply(F::heading2, view));
  expectState("## a **word**\nnext", 0, 13);

  edit.undo();
  expectState("a **word**\nnext", 4, 4);
  edit.undo();
  expectState("a word\nnext", 2, 4);
  // setPlainText() leaves an empty undo history, so if two undos use it up, each command made
  // exactly one step.
  EXPECT_FALSE(edit.document()->isUndoAvailable());
  edit.redo();
  expectState("a **word**\nnext", 4, 4);
  edit.redo();
  expectState("## a **word**\nnext", 0, 13);
}

TYPED_TEST(UndoRestoresSelection, ColourChangeReplacesOnlyTheMiddle) {
  TypeParam edit;
  edit.setPlainText(QStringLiteral("[red text]{red} tail"));
  MarkdownTextView view(&edit);
  view.setSelection(5, 4);
  // The span is split around the selected word, which keeps red and gains the background. Its
  // start moves from 5 to 12, because 6 characters of the first part, the 5 of {red} and one
  // bracket now stand before it.
  ASSERT_TRUE(MarkdownCommands::applyTextColorChange(ShotTextColor::Change::background(QStringLiteral("bg-yellow")),
                                                     view));
  QCoreApplication::processEvents();
  EXPECT_EQ(view.text(), QStringLiteral("[red ]{red}[text]{red bg-yellow} tail"));
  EXPECT_EQ(view.selectionStart(), 12);
  EXPECT_EQ(view.selectionLength(), 4);
  edit.undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.text(), QStringLiteral("[red text]{red} tail"));
  EXPECT_EQ(view.selectionStart(), 5);
  EXPECT_EQ(view.selectionLength(), 4);
  EXPECT_FALSE(edit.document()->isUndoAvailable());

  view.setSelection(0, 0);
  EXPECT_FALSE(MarkdownCommands::applyTextColorChange(ShotTextColor::Change::resetAll(), view));
}

TEST(TextView, ReadOnlyDeclinesAndKeepsText) {
  QTextEdit edit;
  edit.setPlainText(QStringLiteral("word"));
  edit.setReadOnly(true);
  MarkdownTextView view(&edit);
  view.setSelection(0, 4);
  EXPECT_FALSE(MarkdownCommands::apply(F::bold, view));
  EXPECT_EQ(view.text(), QStringLiteral("word"));
  EXPECT_FALSE(edit.document()->isUndoAvailable());
}

TEST(TextView, TextKeepsNoBreakSpaces) {
  QPlainTextEdit edit;
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  edit.setPlainText(s("a\xC2\xA0" "b\nc"));
  MarkdownTextView view(&edit);
  // Qt's toPlainText() turns a no-break space into an ordinary one, so the view has to get the
  // text in another way.
  EXPECT_EQ(view.text(), s("a\xC2\xA0" "b\nc"));
  view.setSelection(0, 0);
  ASSERT_TRUE(MarkdownCommands::apply(F::quote, view));
  EXPECT_EQ(view.text(), s("> a\xC2\xA0" "b\nc"));
}

struct ActiveCase {
  const char *name;
  const char *text;
  qsizetype location;
  qsizetype length;
  MarkdownFormatSet expected;
};

class Active : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(Active, FormatsOfSelection) {
  const ActiveCase &c = GetParam();
  EXPECT_EQ(MarkdownCommands::activeFormats(s(c.text), c.location, c.length), c.expected);
}

// The set holds what is true of the whole selection. A bullet line is body as well and a heading
// is not, so a heading and a bullet together share nothing and give an empty set. A heading of
// level 4 is reported as level 3, colour spans add no format, and location 4 in a text of 3
// characters gives an empty set.
INSTANTIATE_TEST_SUITE_P(
    Format, Active,
    ::testing::Values(ActiveCase{"CaretInBold", "x **bold** y", 5, 0, {F::bold, F::body}},
                      ActiveCase{"Heading2Only", "## Title", 4, 2, {F::heading2}},
                      ActiveCase{"HeadingAndBullet", "# A\n- b", 0, 6, {}},
                      ActiveCase{"BulletLinesAndBody", "- a\n- b\n", 0, 7, {F::bullet, F::body}},
                      ActiveCase{"Heading4IsHeading3", "#### x", 0, 1, {F::heading3}},
                      ActiveCase{"ItalicUnderscoreAndLink", "_[a](b)_", 2, 1, {F::italic, F::link, F::body}},
                      ActiveCase{"ColourSpansIgnored", "[x]{red}", 1, 1, {F::body}},
                      ActiveCase{"BeyondEnd", "abc", 4, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatTexts, TitlesCaptionsAndSwatchNames) {
  EXPECT_EQ(MarkdownCommands::title(F::heading1), s("标题 1"));
  EXPECT_EQ(MarkdownCommands::shortcutCaption(F::bold), s("粗体  Ctrl+B"));
  // This format has no shortcut, so its caption is the title alone, without the two spaces.
  EXPECT_EQ(MarkdownCommands::shortcutCaption(F::bullet), s("无序列表"));
  EXPECT_EQ(MarkdownCommands::shortcutText(F::heading2), QStringLiteral("Ctrl+Alt+2"));
  // 12 is the last valid index; one more gives an empty optional, not the nearest format.
  EXPECT_EQ(MarkdownCommands::fromIndex(12), F::quote);
  EXPECT_FALSE(MarkdownCommands::fromIndex(13).has_value());
  // The bg- prefix and the digit at the end do not show in the name; an unknown name such as teal
  // comes back as given.
  EXPECT_EQ(MarkdownCommands::swatchDisplayName(QStringLiteral("bg-red2")), s("红色"));
  EXPECT_EQ(MarkdownCommands::swatchDisplayName(QStringLiteral("bg-gray3")), s("灰色"));
  EXPECT_EQ(MarkdownCommands::swatchDisplayName(QStringLiteral("teal")), QStringLiteral("teal"));
}

TEST(FormatTexts, ShortcutsMatchExactModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    std::optional<F> expected;
  };
  // An extra Shift is enough to turn Ctrl+B away, and Ctrl+X without Shift does not match. The
  // keypad flag is ignored, so Ctrl+Alt+3 works from the number pad too.
  const Case cases[] = {
      {Qt::Key_B, Qt::ControlModifier, F::bold},
      {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
      {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, F::strikethrough},
      {Qt::Key_X, Qt::ControlModifier, std::nullopt},
      {Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, F::body},
      {Qt::Key_3, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier, F::heading3},
      {Qt::Key_K, Qt::ControlModifier, F::link},
      {Qt::Key_E, Qt::NoModifier, std::nullopt},
  };
  for (const Case &c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
    EXPECT_EQ(MarkdownCommands::matchShortcut(&event), c.expected) << c.key;
  }
}

}  // namespace

namespace {

// Titles are looked up when asked for, so they follow a language switch at once.
TEST(FormatTexts, TitlesFollowTheApplicationLanguage) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
  LanguagePreferences language(prefs);
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  EXPECT_EQ(MarkdownCommands::title(F::bullet), QStringLiteral("Bulleted List"));
  EXPECT_EQ(MarkdownCommands::shortcutCaption(F::bold), QStringLiteral("Bold  Ctrl+B"));
  EXPECT_EQ(MarkdownCommands::swatchDisplayName(QStringLiteral("bg-purple2")), QStringLiteral("Purple"));
  language.setSelection(AppLanguage::japanese);
  EXPECT_EQ(MarkdownCommands::title(F::heading2), s("見出し 2"));
  language.setSelection(AppLanguage::korean);
  EXPECT_EQ(MarkdownCommands::title(F::quote), s("인용"));
  language.setSelection(AppLanguage::traditional);
  EXPECT_EQ(MarkdownCommands::title(F::code), s("程式碼"));
  // Back to the source language, in which the titles and captions are expected elsewhere.
  language.setSelection(AppLanguage::simplified);
  EXPECT_EQ(MarkdownCommands::title(F::bold), s("粗体"));
}

}  // namespace

// The kit's editor restyles after every change; that must not add an undo step of its own.
TEST(KitEditorCommands, OneUndoTakesBackOneCommand) {
  RichTextEditorSupport::install();
  PlaceholderTextView::Config config;
  config.markdownFormatting = true;
  PlaceholderTextView edit(config);
  edit.setPlainText(QStringLiteral("a word"));
  MarkdownTextView view(&edit);
  view.setSelection(2, 4);
  ASSERT_TRUE(MarkdownCommands::apply(F::bold, view));
  // Lets the restyling happen before the undo. Were it a step of its own, undo() would take back
  // just the styling and the markers would stay in the text.
  QCoreApplication::processEvents();
  ASSERT_EQ(view.text(), QStringLiteral("a **word**"));
  edit.undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.text(), QStringLiteral("a word"));
  EXPECT_FALSE(edit.document()->isUndoAvailable());
}
