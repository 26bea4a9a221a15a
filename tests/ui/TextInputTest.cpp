/*
 * Types, presses keys and moves the focus in real text inputs, then compares what their callbacks
 * logged with the text they hold. The single-line field comes first, then its frame, then the
 * multi-line editor in its growing and its scrolling form. Much of the behaviour hangs on focus,
 * so the tests call settle() or wait before they read a result that depends on it. In the places
 * where time or rich text matters, ManualTimers and FakeMarkdown stand in, the latter through a
 * static factory that the fixture clears after each test.
 */
#include "UiTestSupport.h"
#include "platform/ManualTimers.h"
#include "ui/Tokens.h"
#include "ui/ScrollingTextEditor.h"
#include "ui/TextEditor.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"
#include "ui/MarkdownEditorSupport.h"

#include <QMenu>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// log is declared before window and so outlives the field, whose callbacks may still write to it
// while the window is being destroyed.
struct FieldFixture : ::testing::Test {
  QStringList log;
  std::unique_ptr<QWidget> window = makeWindow(400, 200);
  TextField *field = new TextField({QStringLiteral("名称"), 14, QFont::Normal}, window.get());
  void SetUp() override {
    field->setGeometry(10, 10, 200, 30);
    field->show();
    // The callbacks share one list, so a test checks their order as well as their number.
    field->onCommit = [this] { log << QStringLiteral("commit"); };
    field->onFocusedChanged = [this](bool f) { log << (f ? QStringLiteral("focused") : QStringLiteral("blurred")); };
  }
};

// With onReturn set, Return just calls it: neither "blurred" nor "commit" turns up, and the field
// keeps the keys.
TEST_F(FieldFixture, ReturnWithCallbackKeepsEditing) {
  field->onReturn = [this] { log << QStringLiteral("return"); };
  field->setFocus();
  settle();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(log, (QStringList{"focused", "return"}));
  EXPECT_TRUE(field->hasFocus());
}

// Without onReturn the key gives up the focus, and "commit" follows "blurred" exactly once,
// although both the key and the loss of focus end the editing.
TEST_F(FieldFixture, ReturnWithoutCallbackEndsEditingOnce) {
  field->setFocus();
  settle();
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(log, (QStringList{"focused", "blurred", "commit"}));
}

// The first Escape has no onCancel to call and must leave the focus where it is; the second
// reaches the callback.
TEST_F(FieldFixture, EscapeIsHandledWithoutCallback) {
  field->setFocus();
  field->setText(QStringLiteral("abc"));
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_TRUE(field->hasFocus());
  bool cancelled = false;
  field->onCancel = [&cancelled] { cancelled = true; };
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_TRUE(cancelled);
}

// Typing goes out through onTextChanged at once, but a value from outside is held off while the
// field has the focus, or it would overwrite what is being typed. After the focus has gone the
// test sets the value again, so it does not depend on the refused one being kept.
TEST_F(FieldFixture, BoundTextWaitsForTheEndOfEditing) {
  QString stored;
  field->onTextChanged = [&stored](const QString &t) { stored = t; };
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("ab"));
  EXPECT_EQ(stored, QStringLiteral("ab"));
  field->setBoundText(QStringLiteral("server"));
  EXPECT_EQ(field->text(), QStringLiteral("ab"));
  field->clearFocus();
  settle();
  field->setBoundText(QStringLiteral("server"));
  EXPECT_EQ(field->text(), QStringLiteral("server"));
}

TEST_F(FieldFixture, FocusRequestIsDeferredAndAsksOnce) {
  // Time now moves by advance() alone, so the delay can be tested to the unit without waiting.
  ManualTimers timers;
  field->clearFocus();
  field->setBecomeFirstResponder(true);
  // One unit short of the delay: the request is still waiting and the field must not have the
  // focus.
  timers.advance(Tokens::Duration::fieldFocusDelay - 1);
  settle();
  EXPECT_FALSE(field->hasFocus());
  timers.advance(1);
  EXPECT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }, 5000));
  field->clearFocus();
  field->setBecomeFirstResponder(true);  // still true: no second request
  EXPECT_EQ(timers.pending(), 0);
  settle();
  EXPECT_FALSE(field->hasFocus());
  // A request arises from the change to true, so the flag has to drop to false before the field
  // can be asked again.
  field->setBecomeFirstResponder(false);
  field->setBecomeFirstResponder(true);
  timers.advance(Tokens::Duration::fieldFocusDelay);
  EXPECT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }, 5000));
}

// A stand-in for the rich-text layer.
class FakeMarkdown final : public MarkdownEditorSupport {
public:
  // Keeps a pointer to the test's own list and does not own it. scheduleShowFormatBar() leaves no
  // entry there.
  explicit FakeMarkdown(QStringList *log) : m_log(log) {}
  void restyle(QTextDocument *, const QFont &, const QColor &) override { *m_log << QStringLiteral("restyle"); }
  QString commandTitle(int command) const override { return QStringLiteral("cmd%1").arg(command); }
  void apply(int command) override { *m_log << QStringLiteral("apply%1").arg(command); }
  void scheduleShowFormatBar(bool) override {}
  void hideFormatBar(bool) override { *m_log << QStringLiteral("hide"); }

private:
  QStringList *m_log;
};

// The focused border is the tertiary text colour at 70 %; a frame that does not follow focus
// keeps the border colour while its field is typed in.
TEST(TextFieldChrome, FocusedBorderOnlyWhereTheFrameFollowsFocus) {
  QWidget window;
  auto *follows = new TextFieldChrome(new TextField(TextField::Config{}), &window);
  auto *fixed =
      new TextFieldChrome(new TextField(TextField::Config{}), TextFieldChrome::FocusBorder::fixed, &window);
  fixed->move(0, 60);
  window.show();
  // A widget gets the keyboard focus only in the active window.
  QApplication::setActiveWindow(&window);
  // Showing the window may have given the focus to this field, so it is taken away before the
  // resting colour is read.
  follows->input()->clearFocus();
  EXPECT_EQ(follows->borderColor(), ThemeColors::border());
  follows->input()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return follows->input()->hasFocus(); }, 2000));
  EXPECT_EQ(follows->borderColor(), ThemeColors::color(ThemeColors::Role::textTertiary, 0.7));
  fixed->input()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixed->input()->hasFocus(); }, 2000));
  EXPECT_EQ(fixed->borderColor(), ThemeColors::border());
  // The focus has moved on to the other field, so this frame must be back at its resting colour.
  EXPECT_EQ(follows->borderColor(), ThemeColors::border());
}

// The factory is static and would carry over into the next test. TearDown clears it while the
// fixture, which a factory may have captured, is still alive.
struct EditorFixture : ::testing::Test {
  QStringList log;
  std::unique_ptr<QWidget> window = makeWindow(400, 300);
  void TearDown() override { MarkdownEditorSupport::setFactory({}); }
};

// Return is a plain line break until onEnter is set; from then on it submits and leaves the text
// alone, while Shift+Return still breaks the line without submitting.
TEST_F(EditorFixture, ReturnSubmitsShiftReturnBreaks) {
  // A local with a parent: it is destroyed first and drops out of the window's children, so the
  // window does not delete it again.
  TextEditor editor({}, window.get());
  editor.show();
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("\n"));
  int submitted = 0;
  editor.onEnter = [&submitted] { ++submitted; };
  editor.clear();
  QTest::keyClicks(&editor, QStringLiteral("ab"));
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("ab"));
  QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("ab\n"));
  EXPECT_EQ(submitted, 1);
}

TEST_F(EditorFixture, GrowsWithTextAndKeepsItsOwnUndo) {
  TextEditor editor({QStringLiteral("说点什么"), 14, QFont::Normal, ThemeColors::Role::textPrimary,
                        ThemeColors::Role::textTertiary, 0, false, 20},
                       window.get());
  editor.setFixedWidth(200);
  editor.show();
  // Measured first, so that growth is judged against this editor's own empty height and not
  // against a number tied to a font.
  const int empty = editor.contentHeight();
  EXPECT_GE(empty, 20);
  editor.setBoundText(QStringLiteral("一\n二\n三"));
  EXPECT_GT(editor.contentHeight(), empty);
  EXPECT_EQ(editor.placeholderFont().weight(), QFont::Normal);
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("x"));
  // Refused because the editor has the focus. Replacing the whole text would also clear the
  // document's undo history, which is why both the typed "x" and the undo step are checked.
  editor.setBoundText(QStringLiteral("ignored while focused"));
  EXPECT_TRUE(editor.toPlainText().endsWith(QLatin1Char('x')));
  EXPECT_TRUE(editor.document()->isUndoAvailable());
}

TEST_F(EditorFixture, TypedParagraphsTakeTheLineSpacing) {
  PlaceholderTextView::Config config;
  config.lineSpacing = 3;
  TextEditor editor(config, window.get());
  editor.show();
  EXPECT_FALSE(editor.document()->isUndoAvailable());  // the format is not an undo step
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("a"));
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::keyClicks(&editor, QStringLiteral("b"));
  ASSERT_EQ(editor.document()->blockCount(), 2);
  // The second block was made by the Return key, so the loop shows that the spacing carries over
  // from the first.
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
    EXPECT_DOUBLE_EQ(b.blockFormat().lineHeight(), 3.0);
}

TEST_F(EditorFixture, ScrollingVariantReportsHeightChanges) {
  QList<int> reports;
  ScrollingTextEditor editor({}, [&reports](int h) { reports << h; }, window.get());
  editor.setGeometry(0, 0, 200, 60);
  editor.show();
  settle();
  ASSERT_FALSE(reports.isEmpty());  // the first report always happens
  const int first = reports.constLast();
  // Emptied so that the next check sees nothing but reports made after this point; asking again at
  // the same height must add none.
  reports.clear();
  editor.reportContentHeight();
  settle();
  EXPECT_TRUE(reports.isEmpty());  // unchanged
  editor.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
  settle();
  ASSERT_FALSE(reports.isEmpty());
  EXPECT_GT(reports.constLast(), first);
  // No width, or a width of 0, gives no size at all. With a width of 200 the offered height of 30
  // is taken as it is, although the text has six lines.
  EXPECT_EQ(editor.sizeThatFits(std::nullopt, 100), std::nullopt);
  EXPECT_EQ(editor.sizeThatFits(0, 100), std::nullopt);
  EXPECT_EQ(editor.sizeThatFits(200, 30)->height(), 30);
}

TEST_F(EditorFixture, FormatSubmenuThroughTheRichTextHook) {
  // Editors that ask for rich text get a recorder that writes into this fixture's log.
  MarkdownEditorSupport::setFactory(
      [this](PlaceholderTextView *) { return std::make_unique<FakeMarkdown>(&log); });
  PlaceholderTextView::Config config;
  config.markdownFormatting = true;
  TextEditor editor(config, window.get());
  editor.show();
  // The menu belongs to the caller, so it is held in a unique_ptr.
  std::unique_ptr<QMenu> menu(editor.buildContextMenu(QPoint(1, 1)));
  ASSERT_TRUE(menu);
  QAction *formatItem = menu->actions().constFirst();
  EXPECT_EQ(formatItem->text(), QStringLiteral("格式"));
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  QMenu *format = formatItem->menu();
  ASSERT_NE(format, nullptr);
  QList<QAction *> commands;
  int separators = 0;
  // Counts the separators and collects the rest; the ", 0" gives both branches of the conditional
  // the type int.
  for (QAction *a : format->actions()) (a->isSeparator() ? separators++ : (commands << a, 0));
  ASSERT_EQ(commands.size(), 13);
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(commands[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
  EXPECT_EQ(commands[8]->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3));
  EXPECT_TRUE(commands[9]->shortcut().isEmpty());
  // Without the separators, an entry's position is its command number, so entry 4 must log
  // "apply4".
  commands[4]->trigger();
  // Thirteen commands are numbered 0 to 12, so 13 and -1 lie just outside the range on either
  // side.
  editor.applyMarkdownFormat(13);
  editor.applyMarkdownFormat(-1);
  EXPECT_TRUE(log.contains(QStringLiteral("apply4")));
  EXPECT_FALSE(log.contains(QStringLiteral("apply13")));
  EXPECT_TRUE(log.contains(QStringLiteral("restyle")));

  // The factory is still set, but this editor's default Config does not ask for formatting, so its
  // menu starts with something else.
  TextEditor plainEditor({}, window.get());
  std::unique_ptr<QMenu> plainMenu(plainEditor.buildContextMenu(QPoint(1, 1)));
  EXPECT_NE(plainMenu->actions().constFirst()->text(), QStringLiteral("格式"));
}

}  // namespace
