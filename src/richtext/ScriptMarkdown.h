#pragma once

#include "richtext/RichTextPalette.h"
#include "richtext/ShotMarkdown.h"

#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QFontMetricsF;
class QKeyEvent;
class QTextDocument;

// Styling of the script editor, whose markup stays visible: heading sizes, paragraph spacing,
// hanging indents of list items and quotes, nested inline styles, theme colours.
//
// Character formats come from the highlighter (no undo steps). Paragraph formats are set on the
// blocks around each edit inside the edit's own undo step, so undo and redo restore them with
// the text; the lines restyled are the edited ones, one on either side, and those whose fence
// state changed. An edit joins with its paragraph formats only when it ran in an edit block:
// attach() the editor so that key presses and input-method commits that change a paragraph
// format run in one (plain typing keeps merging into one undo step).
class ScriptMarkdown final : public QSyntaxHighlighter {
  Q_OBJECT
public:
  // The theme colours of the script text.
  struct Colors {
    QColor text;            // primary text
    QColor quote;           // secondary text
    QColor muted;           // tertiary text: struck-through text
    QColor marker;          // tertiary text at 0.55 of its alpha
    QColor codeBackground;  // primary text at 0.16 of its alpha
    static Colors from(const RichTextPalette &palette);
  };

  ScriptMarkdown(QTextDocument *document, qreal fontSize);

  qreal fontSize() const { return m_fontSize; }
  // Changes the editor's font size and restyles the whole text.
  void setFontSize(qreal fontSize);
  // Restyles the whole text (text replaced from outside; runs by itself when the appearance
  // changes).
  void restyleAll();
  // Restyles the lines around an edited range (one line on either side), or the whole text.
  // Edits restyle by themselves; this is for hosts that change the text without the document
  // noticing or want a range redone.
  void restyle(int location, int length, bool wholeText);
  // Runs the editing key presses of `editor` (the QTextEdit or QPlainTextEdit showing the
  // document) that change paragraph formats inside an edit block.
  void attach(QWidget *editor);

  // The heading font of a level at a font size.
  static QFont headingFont(int level, qreal fontSize);

  struct TypingAttributes {
    QTextCharFormat character;
    QTextBlockFormat block;
  };
  // Attributes for typing at `location` of `text`.
  static TypingAttributes typingAttributes(const QString &text, qsizetype location, qreal fontSize);

  // Paragraph format of a line, given whether a fence is open before it and the next line (none
  // for the last line). Exposed for tests.
  static QTextBlockFormat blockFormatFor(const QString &line, bool inFenceBefore, const QString *nextLine,
                                         qreal fontSize);

protected:
  void highlightBlock(const QString &text) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The same from lines already read, measuring list and quote markers with `metrics` (the
  // body font at `fontSize`).
  static QTextBlockFormat blockFormatFor(const QString &line, const ShotMarkdown::Block &block, bool inFenceBefore,
                                         const ShotMarkdown::Block *next, const QFontMetricsF &metrics, qreal fontSize);
  void prepareLayouts(int position, int charsRemoved, int charsAdded);
  void onContentsChange(int position, int charsRemoved, int charsAdded);
  void applyBlockFormats(int firstBlock, int lastBlock);
  bool changesParagraphFormats(QWidget *editor, const QKeyEvent *event) const;

  qreal m_fontSize;
  struct Body {
    qreal size = -1;
    QColor color;
    QFont font;
    QTextCharFormat format;
  } m_body;  // the body format of the last line styled
  bool m_applying = false;
  bool m_forwarding = false;
  int m_dirtyFirst = -1;
  int m_dirtyLast = -1;
};
