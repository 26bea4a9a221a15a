#include "richtext/AttributedText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

AttributedText::AttributedText(const QString &text, const QTextCharFormat &format) {
  append(text, format);
}

void AttributedText::append(const QString &text, const QTextCharFormat &format) {
  if (text.isEmpty()) return;
  const qsizetype start = m_text.size();
  m_text += text;
  if (!m_runs.isEmpty() && m_runs.last().format == format &&
      m_runs.last().start + m_runs.last().length == start) {
    m_runs.last().length += int(text.size());
  } else {
    m_runs.append({int(start), int(text.size()), format});
  }
  const auto breaks = std::count(text.cbegin(), text.cend(), QLatin1Char('\n'));
  for (qsizetype i = 0; i < breaks; ++i) m_paragraphs.push_back({});
}

void AttributedText::setLastParagraphStyle(const ShotMarkdown::ParagraphStyle &style) {
  m_paragraphs.back() = style;
}

// Neighbours are not merged again here, so indexes into runs() stay valid while a caller restyles
// run after run.
void AttributedText::setRunFormat(qsizetype index, const QTextCharFormat &format) {
  if (index >= 0 && index < m_runs.size()) m_runs[index].format = format;
}

QTextCharFormat AttributedText::formatAt(qsizetype position) const {
  // The run before the first one starting past the position is the only candidate: with runs 0-2
  // and 3-4, position 3 gives the second and position 5 none.
  auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), position,
                             [](qsizetype pos, const QTextLayout::FormatRange &r) { return pos < r.start; });
  if (it == m_runs.cbegin()) return {};
  --it;
  if (position < it->start + it->length) return it->format;
  return {};
}

std::unique_ptr<QTextDocument> AttributedText::toDocument() const {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDocumentMargin(0);
  QTextCursor cursor(doc.get());
  auto blockFormat = [](const ShotMarkdown::ParagraphStyle &style) {
    QTextBlockFormat f;
    f.setLeftMargin(style.headIndent);
    f.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    f.setAlignment(style.alignment);
    return f;
  };
  size_t line = 0;
  // A new document already has one block, so the first line is formatted in place, not inserted.
  cursor.setBlockFormat(blockFormat(m_paragraphs.front()));
  for (const auto &run : m_runs) {
    const QStringView chars = QStringView(m_text).mid(run.start, run.length);
    qsizetype from = 0;
    while (from <= chars.size()) {
      const qsizetype nl = chars.indexOf(u'\n', from);
      const QStringView piece = chars.mid(from, (nl < 0 ? chars.size() : nl) - from);
      if (!piece.isEmpty()) cursor.insertText(piece.toString(), run.format);
      if (nl < 0) break;
      ++line;
      cursor.insertBlock(blockFormat(m_paragraphs.at(std::min(line, m_paragraphs.size() - 1))),
                         run.format);
      from = nl + 1;
    }
  }
  return doc;
}

bool AttributedText::operator==(const AttributedText &other) const {
  if (m_text != other.m_text || m_paragraphs != other.m_paragraphs) return false;
  if (m_runs.size() != other.m_runs.size()) return false;
  for (qsizetype i = 0; i < m_runs.size(); ++i) {
    const auto &a = m_runs[i];
    const auto &b = other.m_runs[i];
    if (a.start != b.start || a.length != b.length || a.format != b.format) return false;
  }
  return true;
}
