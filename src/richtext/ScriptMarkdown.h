#pragma once

#include "richtext/RichTextPalette.h"
#include "richtext/ShotMarkdown.h"

#include <QHash>
#include <array>
#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <memory>
#include <utility>
#include <vector>

class QElapsedTimer;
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
//
// A long text that arrives in one piece (a document opened, a long paste) gets its paragraph
// formats at once and its character formats in slices: the lines that can show first, the rest
// over later turns of the event loop. Character formats belong to the layout, not to the text, so
// slices never touch the undo stack. Views call styleNow() for the lines they are about to show.
// Meanwhile the document layout lays out no lines in the background: each is laid out once, with
// its styles, in text order by the slices (a slice lays out the lines the one before it styled
// ahead) or by the view that shows it.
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
  ~ScriptMarkdown() override;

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
  // document) that change paragraph formats inside an edit block; its viewport's height sets how
  // many lines of a long text are styled at once.
  void attach(QWidget *editor);

  // Whether lines of a long text are still waiting for their character formats or, styled, for
  // their layout.
  bool stylingPending() const;
  // Styles now those of `count` lines from block `firstBlock` that are waiting. Not inside an
  // edit of the document: the styles' relayout would take the edit's announcement with it.
  void styleNow(int firstBlock, int count);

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
  void customEvent(QEvent *event) override;

private:
  // Widths of list and quote markers in the body font, remembered for the markers met.
  struct MarkerWidths {
    explicit MarkerWidths(qreal fontSize);
    qreal operator()(QStringView marker);
    std::unique_ptr<QFontMetricsF> metrics;
    QHash<QString, qreal> known;
  };
  // Space after, left margin and first-line indent of a line, from lines already read.
  static std::array<qreal, 3> spacingFor(QStringView line, const ShotMarkdown::Block &block, bool inFenceBefore,
                                         const ShotMarkdown::Block *next, MarkerWidths &markerWidths, qreal fontSize);
  static QTextBlockFormat formatWithSpacing(const std::array<qreal, 3> &spacing, qreal fontSize);
  // Styles one line into m_line (one format per character); returns the line's state.
  int styleLine(const QString &text, bool wasInFence, const Colors &colors,
                const ShotMarkdown::Block *parsed = nullptr);
  void prepareLayouts(int position, int charsRemoved, int charsAdded);
  void onDocumentChange(int position, int charsRemoved, int charsAdded);
  int assignFenceStates(int firstBlock, int lastBlock);
  // The text of a block: from the document text read for a change in bulk while it is current.
  QStringView blockText(const QTextBlock &block, int position, QString &storage) const;
  int linesAtOnce() const;
  // Styles waiting lines from `firstBlock`, at most `count`, within the slice's time when a
  // `budget` is given. Returns the positions restyled; afterStyling() has them laid out again.
  std::pair<int, int> styleLines(int firstBlock, int count, const QElapsedTimer *budget);
  void afterStyling(int start, int end);
  // Lines from `start` to `end` are styled and wait for the layout to reach them.
  void awaitLayout(int start, int end);
  void layOutStyled();
  void styleSlice();
  // Posts the next slice behind the views' pending repaints, so a frame comes before each slice.
  void queueSlice();
  bool stylesWaiting() const { return m_pendingFrom >= 0; }
  void clearWaiting();
  void clearPending();
  void onContentsChange(int position, int charsRemoved, int charsAdded);
  void applyBlockFormats(int firstBlock, int lastBlock);
  bool changesParagraphFormats(QWidget *editor, const QKeyEvent *event) const;

  qreal m_fontSize;
  struct Body {
    qreal size = -1;
    Colors colors;
    QFont font;
    QTextCharFormat format;
    QTextCharFormat lineFormats[9];  // heading levels 1-6, quote, code block; empty until used
  } m_body;  // the body format of the last line styled, and the line formats made from it
  // Formats made from another by one change (a marker dimmed, a span styled), kept so that equal
  // formats are one shared object: lines compare, hash and store them at once.
  struct Derived {
    QTextCharFormat from;
    quint64 change;
    QString fg, bg;
    QTextCharFormat to;
  };
  std::vector<Derived> m_derived;
  // The text and kind of each waiting line as the paragraph formats read them (by block number),
  // the texts in the document texts read for them.
  std::vector<std::pair<QStringView, ShotMarkdown::Block>> m_parsed;
  QStringList m_parsedTexts;
  // The document's text as a change in bulk left it, read once for its fence states and
  // paragraph formats (empty when not read for the change being handled).
  QString m_changedText;
  bool m_applying = false;
  bool m_forwarding = false;
  int m_dirtyFirst = -1;
  int m_dirtyLast = -1;
  QList<QTextCharFormat> m_line;
  QMetaMethod m_reformatBlocks;  // the highlighter's own handler of edits
  QPointer<QWidget> m_editor;
  // The lines waiting for character formats: from the block at the first position to the one at
  // the second (none while the first is negative).
  int m_pendingFrom = -1;
  int m_pendingTo = -1;
  // Styled lines the layout may not have laid out yet (none while the first is negative).
  int m_unlaidFrom = -1;
  int m_unlaidTo = -1;
  bool m_sliceQueued = false;
  int m_sliceLines = 256;  // lines the next slice styles at most
};
