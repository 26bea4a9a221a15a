#pragma once

#include <QColor>
#include <QFont>
#include <QSyntaxHighlighter>

class QTextDocument;

// Live markdown styling of an editable text (shot texts): the markup stays in the text and only
// its look changes. Headings grow, list and quote markers and span markers are dimmed, fenced
// code is monospaced, and inline spans show their effect. Character formats only: no undo steps,
// and the document's text never changes. Runs by itself after every edit of the document.
class MarkdownHighlighter final : public QSyntaxHighlighter {
  Q_OBJECT
public:
  MarkdownHighlighter(QTextDocument *document, const QFont &baseFont, const QColor &baseColor);

  const QFont &baseFont() const { return m_baseFont; }
  const QColor &baseColor() const { return m_baseColor; }
  // Changes the base look and restyles the whole text.
  void setBase(const QFont &baseFont, const QColor &baseColor);

  // The highlighter attached to a document, if any.
  static MarkdownHighlighter *of(QTextDocument *document);

protected:
  void highlightBlock(const QString &text) override;

private:
  template <typename Fn>
  void edit(int start, int length, Fn &&fn);

  QFont m_baseFont;
  QColor m_baseColor;
};

// Styles the whole document with the base font and colour and keeps it styled while it is edited
// (attaches a MarkdownHighlighter on first use, updates its base afterwards).
void restyleMarkdown(QTextDocument *document, const QFont &baseFont, const QColor &baseColor);
// Removes the live styling of a document (markdown formatting switched off).
void stopMarkdownStyling(QTextDocument *document);
