#pragma once

#include <QList>
#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

class MarkdownFormatBar;
class ScriptMarkdown;
struct ScriptShotActions;

// The script text view: markdown restyled while typing, shortcuts for bold, italic,
// strikethrough, body and three heading levels, the floating format bar over a finished
// selection, a placeholder, and the text in a centred column at most 760 px wide. The host's text
// never replaces what the user is typing: setHostText() waits while the view has focus or an
// input-method composition.
class ScriptTextView final : public QTextEdit {
  Q_OBJECT
public:
  static constexpr int kMaxColumnWidth = 760;

  explicit ScriptTextView(QWidget *parent = nullptr);
  ~ScriptTextView() override;

  void setEditable(bool editable);
  void setFontSize(qreal size);
  qreal fontSize() const { return m_fontSize; }
  void setInsets(int minSide, int top);
  int sideInset() const { return m_sideInset; }
  void setShotActions(std::optional<ScriptShotActions> actions);
  // Puts the host's text in unless the user is typing (focus or composition). Returns whether
  // the view now shows it.
  bool setHostText(const QString &text);
  // Replaces the text even while the user types (one undoable step), keeping the cursor on its
  // line and column: the host's text now holds what was typed and more.
  void replaceWhileTyping(const QString &text);
  ScriptMarkdown *markdown() const { return m_markdown; }

  // A highlight band in viewport coordinates. Selections become one unbroken band across their
  // lines, from half the line spacing above the first line's glyphs to half of it below the last;
  // background spans get a band 2 px above and below the glyphs of each line. `glyphs` is the
  // part the text layout fills itself for a background span (empty for a selection).
  struct Band {
    QRectF rect;
    QRectF glyphs;
    QColor color;
    bool selection = false;
  };
  // The bands of the lines that meet `area` (viewport coordinates).
  QList<Band> highlightBands(const QRectF &area) const;
  // The colour selections are painted in: the emphasised one while the view has the focus in the
  // active window, else the unemphasised one.
  QColor selectionColor() const;
  MarkdownFormatBar *formatBar() const { return m_formatBar; }

  std::function<void(const QString &)> onTextEdited;
  std::function<void()> onBlur;

protected:
  bool event(QEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  class LayoutDevice;

  void applyInsets();
  void styleShownLines();
  bool hasComposition() const;
  void rememberText(const QString &text);
  void followChange(int position, int charsRemoved, int charsAdded);
  QString shownText() const;
  void hideLayoutSelection();
  void updateSelectionArea();
  QRectF selectionArea() const;

  std::unique_ptr<LayoutDevice> m_layoutDevice;
  ScriptMarkdown *m_markdown = nullptr;
  MarkdownFormatBar *m_formatBar = nullptr;
  qreal m_fontSize = 16;
  int m_minSideInset = 28;
  int m_topInset = 32;
  int m_sideInset = 28;
  bool m_loading = false;
  bool m_composing = false;
  bool m_settingPalette = false;
  bool m_textKnown = false;
  QString m_knownText;
  QRectF m_paintedSelection;
  mutable int m_firstBandBlock = 0;  // the first block of the last bands found
};
