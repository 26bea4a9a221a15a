#pragma once

#include "richtext/ShotMarkdown.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <memory>
#include <vector>

class QTextDocument;

// Styled text: characters with runs of character formats and one paragraph style per line
// ("\n"-separated). The renderer's output; immutable once shared through the render cache.
class AttributedText {
public:
  AttributedText() = default;
  // Plain text in one format.
  AttributedText(const QString &text, const QTextCharFormat &format);

  const QString &text() const { return m_text; }
  bool isEmpty() const { return m_text.isEmpty(); }
  // Runs covering the text in order, neighbours with equal formats merged.
  const QList<QTextLayout::FormatRange> &runs() const { return m_runs; }
  // One entry per line of text().
  const std::vector<ShotMarkdown::ParagraphStyle> &paragraphStyles() const { return m_paragraphs; }

  // Appends characters in a format; each "\n" starts a new line with the default style.
  void append(const QString &text, const QTextCharFormat &format);
  // The style of the last line.
  void setLastParagraphStyle(const ShotMarkdown::ParagraphStyle &style);
  // Replaces the format of one run.
  void setRunFormat(qsizetype index, const QTextCharFormat &format);

  // Format of the character at `position` (empty format when outside).
  QTextCharFormat formatAt(qsizetype position) const;

  // A document with one block per line, hanging indents as block margins, for drawing,
  // measuring and printing.
  std::unique_ptr<QTextDocument> toDocument() const;

  bool operator==(const AttributedText &other) const;

private:
  QString m_text;
  QList<QTextLayout::FormatRange> m_runs;
  std::vector<ShotMarkdown::ParagraphStyle> m_paragraphs{ShotMarkdown::ParagraphStyle{}};
};
