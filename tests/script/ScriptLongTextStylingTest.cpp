// A long script put into the editor is styled in slices: the lines shown first, the rest over later
// turns of the event loop. The result is the same as styling the text all at once, undo never
// touches it, and edits made while lines still wait keep text and styles right.
#include "richtext/ScriptMarkdown.h"
#include "script/ScriptTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Every kind of line, with inline spans, fences (one left open across many lines) and headings
// that give the line before them its space.
QString longScript(int lines = 1800) {
  static const char *kinds[] = {
      "# 第 %1 场 内景 咖啡馆 日",
      "小林推门进来，**环顾四周**，在靠窗的位置坐下。服务员 *微笑着* 走近。",
      "- 道具：咖啡杯、[旧报纸]{orange bg-yellow}、雨伞",
      "> 旁白：那天的雨一直没有停。",
      "1. 镜头推近 `CU` 小林的手",
      "- [x] 确认场地 ~~周二~~ 周三",
      "小林：你来晚了。__我等了很久。__ 见 [分镜](shot-%1)",
      "",
      "```",
      "code **not bold** %1",
      "```",
      "## 第 %1 段",
      "---",
      "  - nested *item* with _italic_ and ***both***",
      "### h3 ~~struck *italic*~~",
      "普通的一行描述文字，没有任何标记，只是很长的一段句子，用来占据宽度和测试换行。",
  };
  QStringList out;
  for (int i = 0; i < lines; ++i) {
    const QString line = QString::fromUtf8(kinds[i % 16]);
    out << (line.contains(QLatin1String("%1")) ? line.arg(i) : line);
  }
  out << QStringLiteral("```") << QStringLiteral("an open fence to the end **x**");
  return out.join(QLatin1Char('\n'));
}

bool waitForStyling(ScriptTextView &view) {
  QElapsedTimer timer;
  timer.start();
  while (view.markdown()->stylingPending() && timer.elapsed() < 20000) QApplication::processEvents();
  return !view.markdown()->stylingPending();
}

// The first block (from `from`) whose text, line state, paragraph format or character formats
// differ between the two documents, or none.
std::optional<int> firstDifference(const QTextDocument &a, const QTextDocument &b, int from = 0, int to = INT_MAX) {
  if (a.blockCount() != b.blockCount()) return -1;
  for (QTextBlock x = a.findBlockByNumber(from), y = b.findBlockByNumber(from);
       x.isValid() && y.isValid() && x.blockNumber() <= to; x = x.next(), y = y.next()) {
    if (x.text() != y.text() || x.userState() != y.userState() || x.blockFormat() != y.blockFormat() ||
        x.layout()->formats() != y.layout()->formats())
      return x.blockNumber();
  }
  return std::nullopt;
}

// The first block of `view` laid out otherwise (its lines, their place) than in `reference`, both
// laid out to the end, or none.
std::optional<int> firstLayoutDifference(ScriptTextView &view, ScriptTextView &reference) {
  QAbstractTextDocumentLayout *a = view.document()->documentLayout();
  QAbstractTextDocumentLayout *b = reference.document()->documentLayout();
  a->documentSize();
  b->documentSize();
  if (view.document()->blockCount() != reference.document()->blockCount()) return -1;
  for (QTextBlock x = view.document()->begin(), y = reference.document()->begin(); x.isValid() && y.isValid();
       x = x.next(), y = y.next()) {
    if (x.layout()->lineCount() != y.layout()->lineCount() || a->blockBoundingRect(x) != b->blockBoundingRect(y))
      return x.blockNumber();
  }
  return std::nullopt;
}

// The same text styled all at once.
struct Reference {
  QTextDocument doc;
  std::unique_ptr<ScriptMarkdown> styler;
  explicit Reference(const QString &text, qreal fontSize) {
    doc.setPlainText(text);
    styler = std::make_unique<ScriptMarkdown>(&doc, fontSize);
  }
};

struct Editor {
  ScriptTextView view;
  explicit Editor(const QString &text) {
    view.setEditable(true);
    view.resize(700, 500);
    view.show();
    QApplication::processEvents();
    view.clearFocus();  // the host's text waits while the view has the focus
    loaded = view.setHostText(text);
  }
  bool loaded = false;
  QTextDocument &doc() { return *view.document(); }
};

// The same text in the same view, styled all at once before it is laid out.
struct StyledAtOnce : Editor {
  explicit StyledAtOnce(const QString &text) : Editor(text) { view.markdown()->restyleAll(); }
};

// Runs the event loop while lines wait, a turn at a time (one pass, or `turnMs` of passes), and
// hands `check` the first line still waiting after each turn; `check` returns false to stop.
// Returns the turns run.
int eachTurnWhileStyling(Editor &editor, Reference &reference, int turnMs,
                         const std::function<bool(int waiting, int turn)> &check) {
  QElapsedTimer timer;
  timer.start();
  int turns = 0;
  while (editor.view.markdown()->stylingPending() && timer.elapsed() < 20000) {
    QElapsedTimer turn;
    turn.start();
    if (turnMs <= 0) QApplication::processEvents();
    while (turn.elapsed() < turnMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    ++turns;
    if (!check(firstDifference(editor.doc(), reference.doc).value_or(editor.doc().blockCount()), turns)) break;
  }
  return turns;
}

TEST(ScriptLongTextStyling, SlicesEndAsTheWholeTextStyledAtOnceWithTheShownLinesFirst) {
  const QString text = longScript();
  Editor editor(text);
  ASSERT_TRUE(editor.loaded);
  ASSERT_TRUE(editor.view.markdown()->stylingPending());
  Reference reference(text, editor.view.fontSize());
  // Painting shows no line still waiting for its styles.
  editor.view.viewport()->repaint();
  const int shown = editor.view.viewport()->height() / int(editor.view.fontSize());
  EXPECT_EQ(firstDifference(editor.doc(), reference.doc, 0, shown), std::nullopt);
  EXPECT_TRUE(editor.view.markdown()->stylingPending());

  ASSERT_TRUE(waitForStyling(editor.view));
  EXPECT_EQ(firstDifference(editor.doc(), reference.doc), std::nullopt);
  StyledAtOnce laidOut(text);
  EXPECT_EQ(firstLayoutDifference(editor.view, laidOut.view), std::nullopt);

  // Lines asked for out of order (a view scrolled ahead of the slices) are styled at once.
  Editor scrolled(text);
  scrolled.view.markdown()->styleNow(1000, 40);
  EXPECT_TRUE(scrolled.view.markdown()->stylingPending());
  EXPECT_EQ(firstDifference(scrolled.doc(), reference.doc, 1000, 1039), std::nullopt);
  ASSERT_TRUE(waitForStyling(scrolled.view));
  EXPECT_EQ(firstDifference(scrolled.doc(), reference.doc), std::nullopt);
}

// A document no view lays out has no layout to wait for: its slices end once its lines are styled.
TEST(ScriptLongTextStyling, ADocumentNoViewLaysOutEndsStyled) {
  const QString text = longScript();
  QTextDocument doc;
  ScriptMarkdown styler(&doc, 16);
  QTextCursor(&doc).insertText(text);
  ASSERT_TRUE(styler.stylingPending());
  QElapsedTimer timer;
  timer.start();
  while (styler.stylingPending() && timer.elapsed() < 20000) QApplication::processEvents();
  EXPECT_FALSE(styler.stylingPending());
  Reference reference(text, 16);
  EXPECT_EQ(firstDifference(doc, reference.doc), std::nullopt);
}

// The first frame after a long text is put in comes before any slice: a slice waits behind the
// view's repaint, so the frame shows the lines styled at once and no later.
TEST(ScriptLongTextStyling, TheFirstFrameComesBeforeTheFirstSlice) {
  const QString text = longScript();
  Editor editor(text);
  ASSERT_TRUE(editor.loaded);
  Reference reference(text, editor.view.fontSize());
  const std::optional<int> styledAtOnce = firstDifference(editor.doc(), reference.doc);
  ASSERT_TRUE(styledAtOnce.has_value());

  struct FirstPaint : QObject {
    std::function<void()> onPaint;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Paint && onPaint) std::exchange(onPaint, nullptr)();
      return false;
    }
  } first;
  std::optional<std::optional<int>> styledAtPaint;
  first.onPaint = [&] { styledAtPaint = firstDifference(editor.doc(), reference.doc); };
  editor.view.viewport()->installEventFilter(&first);
  QElapsedTimer timer;
  timer.start();
  while (!styledAtPaint && editor.view.markdown()->stylingPending() && timer.elapsed() < 20000)
    QApplication::processEvents();
  editor.view.viewport()->removeEventFilter(&first);
  ASSERT_TRUE(styledAtPaint.has_value());
  EXPECT_EQ(*styledAtPaint, styledAtOnce);
}

// Each slice leaves the lines it styled laid out but the last few, which the next slice lays out:
// the layout runs on past the line it is asked for (about 1,000 characters and 2,000 px), and the
// lines it runs on into must be styled. Lines left further back would all be laid out by whatever
// came next (another slice, a keystroke) in its own turn.
TEST(ScriptLongTextStyling, EachSliceLaysOutTheLinesItStyled) {
  const QString text = longScript(6000);
  Editor editor(text);
  ASSERT_TRUE(editor.loaded);
  Reference reference(text, editor.view.fontSize());
  const int turns = eachTurnWhileStyling(editor, reference, 0, [&](int waiting, int turn) {
    // An empty line looks the same styled or not: empty lines just before the first line that
    // differs may still be waiting.
    int styled = waiting;
    while (styled > 0 && editor.doc().findBlockByNumber(styled - 1).text().isEmpty()) --styled;
    const int runOn = 2100 / int(editor.view.fontSize()) + 2;
    for (QTextBlock b = editor.doc().begin(); b.isValid() && b.blockNumber() < styled - runOn; b = b.next()) {
      if (b.layout()->lineCount() == 0) {
        ADD_FAILURE() << "line " << b.blockNumber() << " styled but not laid out, turn " << turn;
        return false;
      }
    }
    return true;
  });
  EXPECT_FALSE(editor.view.markdown()->stylingPending());
  EXPECT_GT(turns, 1);  // in slices, not at once
}

// Lines are laid out once, with their styles: the layout runs ahead of the slices neither in the
// background nor past the line a slice asks for (those lines would be laid out unstyled, then
// again when a slice styles them).
TEST(ScriptLongTextStyling, TheLayoutWaitsForTheSlices) {
  const QString text = longScript(6000);
  Editor editor(text);
  ASSERT_TRUE(editor.loaded);
  Reference reference(text, editor.view.fontSize());
  int mostAhead = 0;
  // Turns longer than a slice, so that whatever else the event loop runs gets its time.
  const int turns = eachTurnWhileStyling(editor, reference, 50, [&](int waiting, int) {
    int ahead = 0;
    for (QTextBlock b = editor.doc().findBlockByNumber(waiting); b.isValid(); b = b.next())
      ahead += b.layout()->lineCount() > 0;
    mostAhead = std::max(mostAhead, ahead);
    return true;
  });
  EXPECT_FALSE(editor.view.markdown()->stylingPending());
  EXPECT_GT(turns, 1);
  EXPECT_LT(mostAhead, 10) << "lines laid out before their styles";
}

TEST(ScriptLongTextStyling, UndoNeverTouchesTheStyles) {
  const QString text = longScript();
  Reference reference(text, 16);

  // Nothing to undo after opening, before and after the slices.
  Editor opened(text);
  EXPECT_FALSE(opened.doc().isUndoAvailable());
  ASSERT_TRUE(waitForStyling(opened.view));
  EXPECT_FALSE(opened.doc().isUndoAvailable());
  QTest::keyClick(&opened.view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(firstDifference(opened.doc(), reference.doc), std::nullopt);

  // Typing while lines wait, in a waiting line: one undo takes back the typing and only that.
  Editor typed(text);
  ASSERT_TRUE(typed.view.markdown()->stylingPending());
  QTextCursor cursor(typed.doc().findBlockByNumber(1500));
  cursor.movePosition(QTextCursor::EndOfBlock);
  typed.view.setTextCursor(cursor);
  QTest::keyClicks(&typed.view, QStringLiteral("abc"));
  ASSERT_TRUE(waitForStyling(typed.view));
  typed.doc().undo();
  EXPECT_EQ(typed.doc().toPlainText(), text);
  EXPECT_FALSE(typed.doc().isUndoAvailable());
  EXPECT_EQ(firstDifference(typed.doc(), reference.doc), std::nullopt);
}

TEST(ScriptLongTextStyling, EditsWhileLinesWaitKeepTextAndStyles) {
  struct Case {
    const char *name;
    int block;        // where the edit starts
    int removeLines;  // lines selected from there (0: none)
    const char *typed;
  };
  const Case cases[] = {
      {"inline spans typed into a waiting line", 1400, 0, "**粗体** 和 `code`"},
      {"a fence opened before waiting lines", 1200, 0, "\n```\n"},
      {"a heading typed over lines shown and waiting", 30, 1500, "\n# 新场次\n"},
      {"a waiting fence's closing line joined to the line before", 1610, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Editor editor(longScript());
    ASSERT_TRUE(editor.view.markdown()->stylingPending());
    QTextCursor cursor(editor.doc().findBlockByNumber(c.block));
    if (c.removeLines > 0) {
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, c.removeLines);
    }
    editor.view.setTextCursor(cursor);
    if (c.typed) {
      editor.view.textCursor().insertText(QString::fromUtf8(c.typed));
    } else {
      QTest::keyClick(&editor.view, Qt::Key_Backspace);
    }
    ASSERT_TRUE(waitForStyling(editor.view));
    const QString text = editor.doc().toPlainText();
    Reference reference(text, editor.view.fontSize());
    EXPECT_EQ(firstDifference(editor.doc(), reference.doc), std::nullopt);
    StyledAtOnce laidOut(text);
    EXPECT_EQ(firstLayoutDifference(editor.view, laidOut.view), std::nullopt);
  }
}

}  // namespace

namespace {

// The text handed to the host after each edit is the document's plain text, though it is no
// longer read whole for every keystroke.
TEST(ScriptEditedText, FollowsEveryKindOfEdit) {
  Editor editor(longScript(600));
  ASSERT_TRUE(editor.loaded);
  QString handed;
  editor.view.onTextEdited = [&](const QString &text) { handed = text; };
  auto cursorAt = [&](int block, int column) {
    QTextCursor c(editor.doc().findBlockByNumber(block));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    editor.view.setTextCursor(c);
  };
  struct Step {
    const char *name;
    std::function<void()> edit;
  };
  const Step steps[] = {
      {"typing", [&] { cursorAt(10, 3), QTest::keyClicks(&editor.view, QStringLiteral("ab c")); }},
      {"a new line", [&] { QTest::keyClick(&editor.view, Qt::Key_Return); }},
      {"lines joined", [&] { cursorAt(20, 0), QTest::keyClick(&editor.view, Qt::Key_Backspace); }},
      {"a paste over lines", [&] {
         QTextCursor c(editor.doc().findBlockByNumber(30));
         c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 7);
         c.insertText(QStringLiteral("# 新\n两行\u00a0空格\n"));
       }},
      {"a line break inside a line", [&] { cursorAt(3, 1), editor.view.textCursor().insertText(QString(QChar::LineSeparator)); }},
      {"undo", [&] { editor.doc().undo(); }},
      {"redo", [&] { editor.doc().redo(); }},
      {"a heading by shortcut", [&] { cursorAt(50, 2), QTest::keyClick(&editor.view, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier); }},
      {"everything removed", [&] {
         QTextCursor c(&editor.doc());
         c.select(QTextCursor::Document);
         c.removeSelectedText();
       }},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    EXPECT_EQ(handed, editor.doc().toPlainText());
  }
}

}  // namespace
