/*
 * Turns markdown markup into character formats, one line at a time, as Qt's highlighter calls
 * highlightBlock() for lines that need it. A line first gets the base look, then its block style,
 * then its inline spans, each layer changing only some attributes of the one before. Whether a
 * line lies inside a fence travels from line to line in the block state. restyleMarkdown()
 * attaches the highlighter or updates the one found by of(), and stopMarkdownStyling() takes it
 * off again.
 */
#include "richtext/MarkdownHighlighter.h"

#include "richtext/LayoutPause.h"
#include "richtext/RichTextFonts.h"
#include "richtext/ShotMarkdown.h"
#include "richtext/ShotTextColor.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace {

// Block state of a line after which a fence is still open. Other lines get 0, and Qt reports -1
// before the first line, so a document starts outside a fence.
constexpr int kInFence = 1;

QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

QFont headingFont(const QFont &base, int level) {
  // Level 1 adds 4.5, level 2 adds 3 and level 3 adds 1.5; from level 4 on the base size stays. A
  // base of 14 gives 18.5, 17 and 15.5.
  const qreal size = RichTextFonts::sizeOf(base) + 1.5 * std::max(4 - level, 0);
  return RichTextFonts::systemFont(size, level <= 2 ? QFont::Bold : QFont::DemiBold);
}

}  // namespace

MarkdownHighlighter::MarkdownHighlighter(QTextDocument *document, const QFont &baseFont,
                                         const QColor &baseColor)
    : QSyntaxHighlighter(document), m_baseFont(baseFont), m_baseColor(baseColor) {}

void MarkdownHighlighter::setBase(const QFont &baseFont, const QColor &baseColor) {
  // A call with the same base must not cost a pass over the whole document.
  if (baseFont == m_baseFont && baseColor == m_baseColor) return;
  m_baseFont = baseFont;
  m_baseColor = baseColor;
  LayoutPause pause(document());
  rehighlight();
}

MarkdownHighlighter *MarkdownHighlighter::of(QTextDocument *document) {
  return document ? document->findChild<MarkdownHighlighter *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Applies fn to each run of equal format in the range instead of setting one format over it, so
// what earlier layers set survives. Making characters 0 to 10 bold when 4 to 6 are already
// underlined takes three calls, and the middle run ends up with both. A length of zero does
// nothing.
template <typename Fn>
void MarkdownHighlighter::edit(int start, int length, Fn &&fn) {
  const int end = start + length;
  int i = start;
  while (i < end) {
    QTextCharFormat f = format(i);
    int j = i + 1;
    while (j < end && format(j) == f) ++j;
    fn(f);
    setFormat(i, j - i, f);
    i = j;
  }
}

void MarkdownHighlighter::highlightBlock(const QString &text) {
  const bool wasInFence = previousBlockState() == kInFence;
  setCurrentBlockState(wasInFence ? kInFence : 0);
  const int n = int(text.size());

  QTextCharFormat base;
  base.setFont(m_baseFont);
  base.setForeground(m_baseColor);
  setFormat(0, n, base);

  // A text of under two characters holds no markup (checked on the whole text, as a lone ">"
  // would otherwise read as a quote).
  QTextDocument *doc = document();
  // characterCount() includes the closing paragraph separator, hence the - 1. Only texts under 8
  // characters are copied and scanned here.
  if (doc->characterCount() - 1 < 8 && !ShotMarkdown::containsMarkup(doc->toPlainText())) return;

  const QColor marker = withAlpha(m_baseColor, 0.4);
  const QFont codeFont = RichTextFonts::monospacedFont(RichTextFonts::sizeOf(m_baseFont) - 1);
  auto dim = [&](int start, int length) {
    edit(start, length, [&](QTextCharFormat &f) { f.setForeground(marker); });
  };

  const ShotMarkdown::Block block = ShotMarkdown::parseBlock(text);
  using Kind = ShotMarkdown::Block::Kind;
  if (block.kind == Kind::fence) {
    dim(0, n);
    // A fence line flips the state: opening line, content and closing line end with 1, 1 and 0. Qt
    // goes on to the next line when a state changes, so typing a fence restyles the lines below
    // it.
    setCurrentBlockState(wasInFence ? 0 : kInFence);
    return;
  }
  if (wasInFence) {
    QTextCharFormat code = base;
    code.setFont(codeFont);
    code.setBackground(withAlpha(m_baseColor, 0.1));
    setFormat(0, n, code);
    return;
  }
  const int markerEnd = std::min(n, block.markerEnd);
  switch (block.kind) {
    case Kind::heading: {
      const QFont font = headingFont(m_baseFont, block.level);
      // The heading font goes on before the inline pass, where bold derives its font from the
      // current one and not from the base.
      edit(0, n, [&](QTextCharFormat &f) { f.setFont(font); });
      dim(0, markerEnd);
      break;
    }
    case Kind::check:
    case Kind::bullet:
    case Kind::numbered:
      dim(0, markerEnd);
      break;
    case Kind::quote:
      edit(0, n, [&](QTextCharFormat &f) { f.setForeground(withAlpha(m_baseColor, 0.7)); });
      dim(0, markerEnd);
      break;
    case Kind::hr:
      dim(0, n);
      break;
    case Kind::paragraph:
    case Kind::fence:
      break;
  }

  // Every pattern over the line on its own, so overlapping spans combine their attributes.
  using ShotMarkdown::Inline;
  for (const auto &[kind, re] : ShotMarkdown::inlinePatterns()) {
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      const int ms = int(m.capturedStart(0)), me = int(m.capturedEnd(0));
      const int cs = int(m.capturedStart(1)), ce = int(m.capturedEnd(1));
      switch (kind) {
        case Inline::link:
          edit(cs, ce - cs, [](QTextCharFormat &f) { f.setFontUnderline(true); });
          break;
        case Inline::code:
          edit(cs, ce - cs, [&](QTextCharFormat &f) {
            f.setFont(codeFont);
            f.setBackground(withAlpha(m_baseColor, 0.16));
          });
          break;
        case Inline::color:
          for (const QString &key : ShotTextColor::splitKeyList(m.capturedView(2))) {
            const auto color = ShotTextColor::colorForKey(key);
            if (!color) continue;
            const bool background = ShotTextColor::isBackgroundKey(key);
            edit(cs, ce - cs, [&](QTextCharFormat &f) {
              if (background) {
                f.setBackground(*color);
              } else {
                f.setForeground(*color);
              }
            });
          }
          break;
        case Inline::bold:
        case Inline::bold2:
          edit(cs, ce - cs, [](QTextCharFormat &f) { f.setFont(ShotMarkdown::boldFont(f.font())); });
          break;
        case Inline::strike:
          edit(cs, ce - cs, [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
          break;
        case Inline::italic:
        case Inline::italic2:
          edit(cs, ce - cs, [](QTextCharFormat &f) {
            f.setProperty(ShotMarkdown::obliquenessProperty, 0.18);
            f.setFontItalic(true);
          });
          break;
      }
      // Group 1 is the content and the rest of the match is marker: a match from 0 to 6 with
      // content from 2 to 4 dims 0 to 2 and 4 to 6.
      if (ms < cs) dim(ms, cs - ms);
      if (ce < me) dim(ce, me - ce);
    }
  }
}

void restyleMarkdown(QTextDocument *document, const QFont &baseFont, const QColor &baseColor) {
  if (!document) return;
  document->documentLayout();  // a document without a layout announces no edits to highlighters
  if (auto *existing = MarkdownHighlighter::of(document)) {
    existing->setBase(baseFont, baseColor);
    return;
  }
  LayoutPause pause(document);
  auto *highlighter = new MarkdownHighlighter(document, baseFont, baseColor);  // owned by the document
  // Style now rather than on the next turn: a highlighter ignores edits while its first
  // (queued) pass is pending, so run that pass at once.
  if (!QMetaObject::invokeMethod(highlighter, "_q_delayedRehighlight", Qt::DirectConnection)) {
    highlighter->rehighlight();
  }
}

void stopMarkdownStyling(QTextDocument *document) {
  if (auto *existing = MarkdownHighlighter::of(document)) {
    // Detaching makes Qt clear the formats from the lines. Deleting at once means of() finds
    // nothing afterwards, so a later restyleMarkdown() attaches a new highlighter.
    existing->setDocument(nullptr);
    delete existing;
  }
}
