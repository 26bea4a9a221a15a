#include "script/ScriptTextView.h"

#include "richtext/LayoutPause.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownFormatBar.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/ScriptMarkdown.h"
#include "richtext/ScriptShotActions.h"
#include "script/ScriptEditingHub.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

int halfLineSpacing(qreal fontSize) { return int(std::lround(fontSize * 0.5)); }

constexpr qreal kBackgroundPad = 2;

// Half the line spacing of a paragraph: selections reach this far above and below its glyphs.
qreal halfLineSpacing(const QTextBlock &block) {
  const QTextBlockFormat format = block.blockFormat();
  if (format.lineHeightType() != QTextBlockFormat::LineDistanceHeight) return 0;
  return std::max<qreal>(0, format.lineHeight() * 0.5);
}

// Top of the line laid out after line `index` of `block` (document coordinates); past the last
// line, the bottom of the line's glyphs plus its spacing.
qreal nextLineTop(const QTextBlock &block, int index, qreal usedBottom, qreal spacing) {
  const QTextLayout *layout = block.layout();
  if (index + 1 < layout->lineCount()) return layout->position().y() + layout->lineAt(index + 1).y();
  for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
    const QTextLayout *following = next.layout();
    if (next.isVisible() && following && following->lineCount() > 0)
      return following->position().y() + following->lineAt(0).y();
  }
  return usedBottom + spacing;
}

}  // namespace

// The device the document is laid out for: the viewport's metrics, read once per event of the
// view. The layout asks for them for every line it moves (line spacing, fonts at the device's
// resolution), and a widget finds its screen through all its parents each time.
class ScriptTextView::LayoutDevice final : public QPaintDevice {
public:
  explicit LayoutDevice(QWidget *source) : m_source(source) {}
  void forget() { m_known = 0; }
  QPaintEngine *paintEngine() const override { return nullptr; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    const int index = int(metric);
    if (index < 0 || index >= 32) return read(metric);
    if (!(m_known & (1u << index))) {
      m_values[size_t(index)] = read(metric);
      m_known |= 1u << index;
    }
    return m_values[size_t(index)];
  }

private:
  struct Open : QWidget {
    using QWidget::metric;
  };
  int read(PaintDeviceMetric metric) const {
    int (QWidget::*widgetMetric)(PaintDeviceMetric) const = &Open::metric;
    return (m_source->*widgetMetric)(metric);
  }
  QWidget *m_source;
  mutable quint32 m_known = 0;
  mutable std::array<int, 32> m_values{};
};

ScriptTextView::ScriptTextView(QWidget *parent) : QTextEdit(parent) {
  m_layoutDevice = std::make_unique<LayoutDevice>(viewport());
  document()->documentLayout()->setPaintDevice(m_layoutDevice.get());
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  document()->setDocumentMargin(0);
  m_markdown = new ScriptMarkdown(document(), m_fontSize);
  m_markdown->attach(this);
  m_formatBar = new MarkdownFormatBar(this);
  m_formatBar->isEnabled = [view = QPointer<ScriptTextView>(this)] { return view && !view->isReadOnly(); };
  m_formatBar->anchorOutset = [view = QPointer<ScriptTextView>(this)] {
    return view ? halfLineSpacing(view->m_fontSize) * 0.5 + 2.0 : 6.0;
  };
  // The bar keeps to the visible part of the selection; a selection scrolled away gets none.
  m_formatBar->visibleScreenRect = [view = QPointer<ScriptTextView>(this)]() -> std::optional<QRect> {
    return view ? MarkdownFormatBar::viewportRect(view) : std::nullopt;
  };
  connect(this, &QTextEdit::selectionChanged, this, [this] {
    if (!m_composing) m_formatBar->scheduleShow(false);
  });
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (m_loading || isReadOnly() || !onTextEdited) return;
    if (!m_textKnown) rememberText(toPlainText());
    onTextEdited(m_knownText);
  });
  // The remembered text follows each change of the document rather than being read whole again.
  connect(document(), &QTextDocument::contentsChange, this, &ScriptTextView::followChange);
  connect(this, &QTextEdit::selectionChanged, this, &ScriptTextView::updateSelectionArea);
  // The pads of background spans reach past the lines the layout repaints: grow its repaints by
  // them. Selection bands are repainted on every change of the selection.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this](const QRectF &rect) {
    const qreal pad = kBackgroundPad + 1;
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update(rect.adjusted(0, -pad, 0, pad).translated(-scroll).toAlignedRect());
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_formatBar->hide(false); });
  // Scrolls may come in the middle of an edit (the cursor kept in view): the lines scrolled to
  // are styled once it is over, before they are painted.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScriptTextView::styleShownLines,
          Qt::QueuedConnection);
  connect(&ScriptEditingHub::shared(), &ScriptEditingHub::endEditing, this, [this] {
    if (hasFocus()) clearFocus();
  });
  applyInsets();
  hideLayoutSelection();
}

ScriptTextView::~ScriptTextView() { document()->documentLayout()->setPaintDevice(viewport()); }

bool ScriptTextView::event(QEvent *event) {
  m_layoutDevice->forget();
  return QTextEdit::event(event);
}

bool ScriptTextView::viewportEvent(QEvent *event) {
  m_layoutDevice->forget();
  return QTextEdit::viewportEvent(event);
}

void ScriptTextView::setEditable(bool editable) {
  setReadOnly(!editable);
  setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                   : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A text that only reads can be selected, but shows no insertion point.
  setCursorWidth(editable ? 1 : 0);
}

void ScriptTextView::setFontSize(qreal size) {
  if (qFuzzyCompare(size, m_fontSize)) return;
  m_fontSize = size;
  m_markdown->setFontSize(size);
  QFont f = font();
  f.setPixelSize(qRound(size));
  setFont(f);
}

void ScriptTextView::setInsets(int minSide, int top) {
  m_minSideInset = minSide;
  m_topInset = top;
  applyInsets();
}

void ScriptTextView::setShotActions(std::optional<ScriptShotActions> actions) {
  m_formatBar->shotActions = std::move(actions);
}

bool ScriptTextView::hasComposition() const { return m_composing; }

bool ScriptTextView::setHostText(const QString &text) {
  // While the user types, the view's own text wins (it reaches the host through onTextEdited).
  if (hasFocus() || hasComposition()) return false;
  if (shownText() == text) return true;
  m_formatBar->hide(true);
  m_loading = true;
  setPlainText(text);  // a replaced text starts a new undo history
  m_loading = false;
  rememberText(text);
  return true;
}

// The text last handed out or put in, while the document has not changed since; saves turning
// a long document into text again for every comparison with the host's text.
void ScriptTextView::rememberText(const QString &text) {
  m_knownText = text;
  m_textKnown = true;
}

QString ScriptTextView::shownText() const { return m_textKnown ? m_knownText : toPlainText(); }

// Positions in the document are positions in its plain text: the changed part is read from the
// document as toPlainText() would give it (line and paragraph breaks as "\n", no-break spaces as
// spaces); changes of styles alone read back the same characters.
void ScriptTextView::followChange(int position, int charsRemoved, int charsAdded) {
  if (!m_textKnown) return;
  const int newLength = document()->characterCount() - 1;
  const int removed = std::clamp(charsRemoved, 0, std::max(0, int(m_knownText.size()) - position));
  const int added = std::clamp(charsAdded, 0, std::max(0, newLength - position));
  if (position < 0 || position > m_knownText.size() || m_knownText.size() - removed + added != newLength) {
    m_textKnown = false;
    return;
  }
  QTextCursor part(document());
  part.setPosition(position);
  part.setPosition(position + added, QTextCursor::KeepAnchor);
  QString text = part.selectedText();
  for (QChar &c : text) {
    switch (c.unicode()) {
      case 0xfdd0:  // frame boundaries
      case 0xfdd1:
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator: c = u'\n'; break;
      case QChar::Nbsp: c = u' '; break;
      default: break;
    }
  }
  if (removed == added && QStringView(m_knownText).mid(position, added) == text) return;
  m_knownText.replace(position, removed, text);
}

void ScriptTextView::replaceWhileTyping(const QString &text) {
  if (shownText() == text) return;
  m_formatBar->hide(true);
  const QTextCursor before = textCursor();
  const int line = before.blockNumber(), column = before.positionInBlock();
  m_loading = true;
  QTextCursor all(document());
  all.beginEditBlock();
  all.select(QTextCursor::Document);
  all.insertText(text);
  all.endEditBlock();
  m_loading = false;
  QTextCursor after(document());
  const QTextBlock block = document()->findBlockByNumber(std::min(line, document()->blockCount() - 1));
  after.setPosition(block.position() + std::min(column, block.length() - 1));
  setTextCursor(after);
}

void ScriptTextView::applyInsets() {
  const int side = std::max(m_minSideInset, (viewport()->width() - kMaxColumnWidth) / 2);
  QTextFrameFormat format = document()->rootFrame()->frameFormat();
  if (std::abs(format.leftMargin() - side) <= 0.5 && std::abs(format.topMargin() - m_topInset) <= 0.5) return;
  m_sideInset = side;
  format.setLeftMargin(side);
  format.setRightMargin(side);
  format.setTopMargin(m_topInset);
  format.setBottomMargin(m_topInset);
  // The margins change neither the text nor its styles: the document announces no change (which
  // would restyle every line), and the layout, paused, lays the text out again from the top as
  // the view needs it, as for a resized editor, rather than all at once.
  LayoutPause pause(document());
  const QSignalBlocker quiet(document());
  document()->rootFrame()->setFrameFormat(format);
}

void ScriptTextView::resizeEvent(QResizeEvent *event) {
  QTextEdit::resizeEvent(event);
  applyInsets();
  styleShownLines();
}

// A long text is styled in slices after it arrives; the lines about to be shown are styled first.
// Every line is at least a font size high, which bounds both the first line shown and how many
// follow it.
void ScriptTextView::styleShownLines() {
  if (!m_markdown->stylingPending()) return;
  QTextDocument *doc = document();
  const int top = verticalScrollBar()->value();
  const int lineHeight = std::max(1, int(m_fontSize));
  int first = 0;
  if (top > 0) {
    // The first block reaching down to the top of the viewport, by bisection over the blocks
    // that can be there: only the text above the viewport gets laid out.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    int lo = 0, hi = std::min(doc->blockCount() - 1, top / lineHeight + 1);
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (layout->blockBoundingRect(doc->findBlockByNumber(mid)).bottom() >= top) hi = mid;
      else lo = mid + 1;
    }
    first = lo;
  }
  m_markdown->styleNow(first, viewport()->height() / lineHeight + 2);
}

void ScriptTextView::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape && m_formatBar->bar()) {
    m_formatBar->hide(true);
    return;
  }
  if (!isReadOnly() && !hasComposition()) {
    if (const std::optional<MarkdownFormat> format = MarkdownCommands::matchShortcut(event)) {
      switch (*format) {
      case MarkdownFormat::bold:
      case MarkdownFormat::italic:
      case MarkdownFormat::strikethrough:
      case MarkdownFormat::body:
      case MarkdownFormat::heading1:
      case MarkdownFormat::heading2:
      case MarkdownFormat::heading3: {
        MarkdownTextView view(this);
        MarkdownCommands::apply(*format, view);
        event->accept();
        return;
      }
      default:
        break;  // code and link stay with the menus
      }
    }
  }
  QTextEdit::keyPressEvent(event);
}

void ScriptTextView::inputMethodEvent(QInputMethodEvent *event) {
  m_composing = !event->preeditString().isEmpty();
  if (m_composing) m_formatBar->hide(true);
  QTextEdit::inputMethodEvent(event);
}

void ScriptTextView::focusInEvent(QFocusEvent *event) {
  QTextEdit::focusInEvent(event);
  updateSelectionArea();
}

void ScriptTextView::focusOutEvent(QFocusEvent *event) {
  QTextEdit::focusOutEvent(event);
  updateSelectionArea();
  if (event->reason() != Qt::PopupFocusReason) m_formatBar->hide(true);
  if (onBlur) onBlur();
}

void ScriptTextView::hideEvent(QHideEvent *event) {
  QTextEdit::hideEvent(event);
  m_formatBar->hide(true);
  if (hasFocus()) clearFocus();
}

// --- Highlight bands ----------------------------------------------------------------------------

// The text layout paints selections line by line with gaps between the lines; the view paints
// them itself as bands, so the layout's own selection fill is made transparent.
void ScriptTextView::hideLayoutSelection() {
  if (m_settingPalette) return;
  QPalette p = palette();
  const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
  if (std::all_of(std::begin(groups), std::end(groups),
                  [&](QPalette::ColorGroup g) { return p.color(g, QPalette::Highlight).alpha() == 0; }))
    return;
  for (QPalette::ColorGroup g : groups) p.setColor(g, QPalette::Highlight, Qt::transparent);
  m_settingPalette = true;
  setPalette(p);
  m_settingPalette = false;
}

QColor ScriptTextView::selectionColor() const {
  const QPalette source = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
  const bool emphasised = hasFocus() && isActiveWindow();
  return source.color(emphasised ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
}

void ScriptTextView::changeEvent(QEvent *event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) hideLayoutSelection();
  if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange) updateSelectionArea();
}

// Lines of the selection in document coordinates, widened by the spacing its bands may reach into.
QRectF ScriptTextView::selectionArea() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return {};
  QTextCursor start(document()), end(document());
  start.setPosition(cursor.selectionStart());
  end.setPosition(cursor.selectionEnd());
  const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const qreal reach = 3 * m_fontSize + 2;
  const QRectF first = QRectF(cursorRect(start)).translated(scroll);
  const QRectF last = QRectF(cursorRect(end)).translated(scroll);
  return QRectF(0, first.top() - reach, std::max(viewport()->width(), 1) + scroll.x(),
                last.bottom() - first.top() + 2 * reach);
}

void ScriptTextView::updateSelectionArea() {
  const QRectF area = selectionArea();
  const QRectF dirty = m_paintedSelection.isNull() ? area : area.isNull() ? m_paintedSelection
                                                                           : m_paintedSelection.united(area);
  m_paintedSelection = area;
  if (dirty.isNull()) return;
  const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  viewport()->update(dirty.translated(-scroll).toAlignedRect());
}

QList<ScriptTextView::Band> ScriptTextView::highlightBands(const QRectF &area) const {
  QList<Band> bands;
  QTextDocument *doc = document();
  if (doc->isEmpty()) return bands;
  QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
  const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRectF docArea = area.translated(scroll);
  const QTextCursor cursor = textCursor();
  const int selStart = cursor.selectionStart(), selEnd = cursor.selectionEnd();
  const bool selecting = selEnd > selStart;
  const QColor selection = selecting ? selectionColor() : QColor();
  const int textEnd = doc->characterCount() - 1;

  // The first block reaching down to the area: galloping from the one found for the last paint,
  // then by bisection over the laid-out block rectangles (a hit test walks the lines). Probes stay
  // near the area, so the text is laid out no further than painting needs; one more block before
  // it, whose band may run on into the area.
  const int count = doc->blockCount();
  auto reaches = [&](int number) {
    return docLayout->blockBoundingRect(doc->findBlockByNumber(number)).bottom() >= docArea.top();
  };
  int before = -1, first = count - 1;  // the first block reaching the area is in (before, first]
  const int hint = std::clamp(m_firstBandBlock, 0, count - 1);
  if (reaches(hint)) {
    first = hint;
    for (int step = 1; first - step > before; step *= 2) {
      if (!reaches(first - step)) {
        before = first - step;
        break;
      }
      first -= step;
    }
  } else {
    before = hint;
    for (int step = 1; before + step < first; step *= 2) {
      if (reaches(before + step)) {
        first = before + step;
        break;
      }
      before += step;
    }
  }
  while (first - before > 1) {
    const int mid = before + (first - before) / 2;
    if (reaches(mid)) first = mid;
    else before = mid;
  }
  m_firstBandBlock = first;
  QTextBlock block = doc->findBlockByNumber(std::max(0, first - 1));
  for (; block.isValid(); block = block.next()) {
    if (!block.isVisible()) continue;
    const QRectF blockRect = docLayout->blockBoundingRect(block);
    if (blockRect.top() > docArea.bottom() + m_fontSize) break;
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0) continue;
    const QPointF origin = layout->position();
    const qreal half = halfLineSpacing(block);
    const int blockStart = block.position();
    const bool lastBlock = !block.next().isValid();
    const bool extraLine = lastBlock && block.length() == 1 && block.blockNumber() > 0;
    const QList<QTextLayout::FormatRange> formats = layout->formats();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const QRectF used(origin.x() + line.x(), origin.y() + line.y(), line.naturalTextWidth(), line.height());
      const int lineStart = blockStart + line.textStart();
      const int lineEnd = lineStart + line.textLength();
      const bool endsWithBreak = i == layout->lineCount() - 1 && !lastBlock;
      const qreal columnLeft = origin.x();
      const qreal columnRight = origin.x() + line.x() + line.width();
      auto xAt = [&](int position) { return origin.x() + line.cursorToX(position - blockStart); };

      if (selecting) {
        // The line's characters include its line break; the empty line after a final break
        // counts as selected when the selection reaches the end of the text.
        const int lastChar = endsWithBreak ? lineEnd : lineEnd - 1;
        const bool hit = extraLine ? selEnd >= textEnd : selStart <= lastChar && selEnd > lineStart;
        if (hit) {
          const qreal x0 = selStart > lineStart ? xAt(selStart) : columnLeft;
          const qreal x1 = !extraLine && selEnd <= lineEnd ? xAt(selEnd) : columnRight;
          if (x1 > x0) {
            // A selection that takes in the empty last line runs on into it as well.
            const bool continues = !extraLine && (lastChar + 1 < selEnd || (selEnd == textEnd && lastChar + 1 == textEnd));
            const qreal stretch =
                continues ? std::max<qreal>(0, nextLineTop(block, i, used.bottom(), 2 * half) - used.bottom() - 2 * half)
                          : 0;
            const qreal top = used.top() - half, bottom = used.bottom() + half + stretch;
            bands.append({QRectF(x0, top, x1 - x0, bottom - top), QRectF(), selection, true});
          }
        }
      }

      for (const QTextLayout::FormatRange &range : formats) {
        const QBrush brush = range.format.background();
        if (brush.style() == Qt::NoBrush) continue;
        const int a = std::max(lineStart, blockStart + range.start);
        const int b = std::min(lineEnd, blockStart + range.start + range.length);
        if (a >= b) continue;
        const qreal x0 = xAt(a), x1 = xAt(b);
        if (x1 <= x0) continue;
        bands.append({QRectF(x0, used.top() - kBackgroundPad, x1 - x0, used.height() + 2 * kBackgroundPad),
                      QRectF(x0, used.top(), x1 - x0, used.height()), brush.color(), false});
      }
    }
  }
  QList<Band> shown;
  for (Band &band : bands) {
    band.rect.translate(-scroll);
    if (!band.glyphs.isNull()) band.glyphs.translate(-scroll);
    if (band.rect.intersects(area)) shown.append(band);
  }
  return shown;
}

void ScriptTextView::paintEvent(QPaintEvent *event) {
  styleShownLines();
  const QList<Band> bands = highlightBands(QRectF(event->rect()));
  if (!bands.isEmpty()) {
    QPainter p(viewport());
    p.setClipRegion(event->region());
    for (const Band &band : bands) {
      if (band.selection) {
        p.fillRect(band.rect, band.color);
        continue;
      }
      // The layout fills the glyph box of a background span; the view adds the pads around it.
      p.fillRect(QRectF(band.rect.left(), band.rect.top(), band.rect.width(), band.glyphs.top() - band.rect.top()),
                 band.color);
      p.fillRect(QRectF(band.rect.left(), band.glyphs.bottom(), band.rect.width(),
                        band.rect.bottom() - band.glyphs.bottom()),
                 band.color);
    }
  }
  QTextEdit::paintEvent(event);
}
