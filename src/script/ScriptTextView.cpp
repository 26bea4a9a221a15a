#include "script/ScriptTextView.h"

#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownFormatBar.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/ScriptMarkdown.h"
#include "richtext/ScriptShotActions.h"
#include "script/ScriptEditingHub.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <cmath>

namespace {

int halfLineSpacing(qreal fontSize) { return int(std::lround(fontSize * 0.5)); }

}  // namespace

ScriptTextView::ScriptTextView(QWidget *parent) : QTextEdit(parent) {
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
  connect(this, &QTextEdit::selectionChanged, this, [this] {
    if (!m_composing) m_formatBar->scheduleShow(false);
  });
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!m_loading && !isReadOnly() && onTextEdited) onTextEdited(toPlainText());
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_formatBar->hide(false); });
  connect(&ScriptEditingHub::shared(), &ScriptEditingHub::endEditing, this, [this] {
    if (hasFocus()) clearFocus();
  });
  applyInsets();
}

ScriptTextView::~ScriptTextView() = default;

void ScriptTextView::setEditable(bool editable) {
  setReadOnly(!editable);
  setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                   : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
  if (toPlainText() == text) return true;
  m_formatBar->hide(true);
  m_loading = true;
  setPlainText(text);  // a replaced text starts a new undo history
  m_loading = false;
  return true;
}

void ScriptTextView::replaceWhileTyping(const QString &text) {
  if (toPlainText() == text) return;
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
  document()->rootFrame()->setFrameFormat(format);
}

void ScriptTextView::resizeEvent(QResizeEvent *event) {
  QTextEdit::resizeEvent(event);
  applyInsets();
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

void ScriptTextView::focusOutEvent(QFocusEvent *event) {
  QTextEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) m_formatBar->hide(true);
  if (onBlur) onBlur();
}

void ScriptTextView::hideEvent(QHideEvent *event) {
  QTextEdit::hideEvent(event);
  m_formatBar->hide(true);
  if (hasFocus()) clearFocus();
}
