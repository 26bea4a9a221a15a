/*
 * A plain-text field with a painted placeholder, a height measured from its content, optional
 * Markdown styling, and callbacks for text, focus and Enter. Edits run through the textChanged
 * handler, which reports the text, restyles it and announces a possible new height. Two flags gate
 * that path: one marks the view's own restyling, whose change signals are dropped, the other marks
 * unfinished input-method text, during which styling waits. The Markdown helper is made on first
 * need and may be absent, so its users check for it.
 */
#include "ui/PlaceholderTextView.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/MarkdownEditorSupport.h"
#include "ui/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <cmath>

namespace {

// Set as a viewport margin above and below, so the height calculations add it twice.
constexpr int kVerticalInset = 2;

// A row's index is the command's tag, handed to the Markdown support for its title and its action,
// so the rows must keep the support's order. A change of group puts a separator in the menu.
struct FormatCommand {
  int group;
  QKeyCombination key;  // display only
};

// Groups and shortcut texts of the thirteen formatting commands.
const FormatCommand kFormatCommands[MarkdownEditorSupport::kCommandCount] = {
    {1, QKeyCombination(Qt::ControlModifier, Qt::Key_B)},
    {1, QKeyCombination(Qt::ControlModifier, Qt::Key_I)},
    {1, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_X)},
    {1, QKeyCombination(Qt::ControlModifier, Qt::Key_E)},
    {1, QKeyCombination(Qt::ControlModifier, Qt::Key_K)},
    {2, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_0)},
    {2, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_1)},
    {2, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_2)},
    {2, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_3)},
    {3, QKeyCombination()},
    {3, QKeyCombination()},
    {3, QKeyCombination()},
    {3, QKeyCombination()},
};

}  // namespace

PlaceholderTextView::PlaceholderTextView(const Config &config, QWidget *parent)
    : QTextEdit(parent), m_config(config), m_markdown(config.markdownFormatting) {
  setAcceptRichText(false);
  setUndoRedoEnabled(true);
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  // With no margin the text starts at the viewport's origin, where paintEvent() draws the
  // placeholder.
  document()->setDocumentMargin(0);
  setViewportMargins(0, kVerticalInset, 0, kVerticalInset);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setTabChangesFocus(true);  // a field of a form: Tab moves on, it types no tab character
  if (m_config.lineSpacing > 0) {
    // New paragraphs inherit the first block's spacing. The history is still empty here, so
    // switching it off for this one format change loses nothing.
    setUndoRedoEnabled(false);
    QTextCursor first(document());
    QTextBlockFormat block;
    block.setLineHeight(m_config.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    first.setBlockFormat(block);
    setUndoRedoEnabled(true);
  }
  applyLook();
  // Connected after the first applyLook(), so building the view reports no text change.
  connect(this, &QTextEdit::textChanged, this, [this] {
    // Change signals raised while restyle() works on the document are not edits and must not reach
    // onTextChanged.
    if (m_restyling) return;
    if (onTextChanged) onTextChanged(toPlainText());
    restyle();
    updateGeometry();
    contentHeightMayHaveChanged();
    viewport()->update();
  });
  connect(this, &QTextEdit::selectionChanged, this, [this] {
    if (m_markdown && markdownSupport()) markdownSupport()->scheduleShowFormatBar(m_selectingWithMouse);
  });
  // Colours are copied into the palette and the character formats, so a theme change has to apply
  // them again.
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyLook(); });
}

PlaceholderTextView::~PlaceholderTextView() = default;

// Whether Markdown is on is decided at construction; the flag in a later configuration is ignored.
// Code must therefore ask m_markdown, not m_config.
void PlaceholderTextView::setConfig(const Config &config) {
  const bool markdown = m_markdown;
  m_config = config;
  m_markdown = markdown;
  applyLook();
}

// Gives null when Markdown is off or no factory is set. The lookup is repeated on the next call,
// so a factory set later is still picked up.
MarkdownEditorSupport *PlaceholderTextView::markdownSupport() {
  if (!m_support && m_markdown && MarkdownEditorSupport::factory()) m_support = MarkdownEditorSupport::factory()(this);
  return m_support.get();
}

void PlaceholderTextView::applyLook() {
  KitAccessibility::suggestName(this, m_config.placeholder, KitAccessibility::Source::placeholder);
  KitAccessibility::followPlaceholder(this, m_config.placeholder);
  const QFont font = qvFont(m_config.size, m_config.weight);
  setFont(font);
  document()->setDefaultFont(font);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::transparent);
  p.setColor(QPalette::Text, ThemeColors::color(m_config.color));
  p.setColor(QPalette::PlaceholderText, ThemeColors::color(m_config.placeholderColor));
  setPalette(p);
  // Typing attributes: font and colour of the configuration.
  QTextCharFormat typing;
  typing.setFont(font);
  typing.setForeground(ThemeColors::color(m_config.color));
  // With a selection, setCurrentCharFormat would format the selected text as an undo step.
  if (!textCursor().hasSelection()) setCurrentCharFormat(typing);
  // Existing paragraphs are respaced only while nobody is editing, so the text does not shift
  // under the cursor.
  if (m_config.spacingAppliesToText && m_config.lineSpacing > 0 && !isBeingEdited() && !document()->isEmpty()) {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(m_config.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    // Joins the spacing change to the last edit, so undo takes both back in one step.
    all.joinPreviousEditBlock();
    all.mergeBlockFormat(block);
    all.endEditBlock();
  }
  restyle();
  updateGeometry();
  viewport()->update();
}

void PlaceholderTextView::restyle() {
  if (!m_markdown || m_composing || m_restyling) return;
  MarkdownEditorSupport *support = markdownSupport();
  if (!support) return;
  m_restyling = true;
  // Kept and put back, so restyling the text around the cursor does not change the look of the
  // next typed character.
  const QTextCharFormat typing = currentCharFormat();
  support->restyle(document(), qvFont(m_config.size, m_config.weight), ThemeColors::color(m_config.color));
  if (!textCursor().hasSelection()) setCurrentCharFormat(typing);
  m_restyling = false;
}

bool PlaceholderTextView::isBeingEdited() const { return hasFocus() || m_composing; }

void PlaceholderTextView::setBoundText(const QString &text) {
  // An outside value that arrives during typing is dropped, not queued. Equal text is skipped too,
  // which spares an undo step and a change callback; a real replacement does raise textChanged and
  // so calls onTextChanged.
  if (isBeingEdited() || toPlainText() == text) return;
  // Replaced through a cursor so the view's own undo history survives.
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.beginEditBlock();
  cursor.insertText(text);
  cursor.endEditBlock();
}

void PlaceholderTextView::requestFocusOnce() {
  if (m_didFocus) return;
  // Set on the request, not on success: later calls do nothing even if the focus was not obtained.
  // The zero timer lets the current event finish first.
  m_didFocus = true;
  QPointer<PlaceholderTextView> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->window()) self->setFocus(Qt::OtherFocusReason);
  });
}

// Lays the live document out at `width` and then restores its old width, so despite being const it
// can cost two layouts. A width of zero or less measures the document as it stands.
int PlaceholderTextView::contentHeightForWidth(int width) const {
  QTextDocument *doc = document();
  const qreal old = doc->textWidth();
  if (width > 0) doc->setTextWidth(width);
  const qreal h = doc->documentLayout()->documentSize().height();
  if (width > 0) doc->setTextWidth(old);
  // Rounded up so the last line is not cut: a text height of 18.4 gives 18.4 + 4 = 22.4, so 23,
  // unless the minimum is larger.
  return qMax(m_config.minHeight, int(std::ceil(h + 2 * kVerticalInset)));
}

int PlaceholderTextView::contentHeight() const {
  const qreal h = document()->documentLayout()->documentSize().height();
  return qMax(m_config.minHeight, int(std::ceil(h + 2 * kVerticalInset)));
}

QFont PlaceholderTextView::placeholderFont() const { return qvFont(m_config.size, QFont::Normal); }

void PlaceholderTextView::paintEvent(QPaintEvent *event) {
  QTextEdit::paintEvent(event);
  // Text being composed is not yet in the document, which still counts as empty; without the last
  // test the placeholder would be drawn under it.
  if (!document()->isEmpty() || m_config.placeholder.isEmpty() || m_composing) return;
  QPainter p(viewport());
  p.setFont(placeholderFont());
  p.setPen(ThemeColors::color(m_config.placeholderColor));
  const QFontMetricsF fm(placeholderFont());
  // drawText() takes the baseline, so the ascent puts the top of the line at the viewport's top.
  // This form does not wrap: a long placeholder runs off the edge.
  p.drawText(QPointF(0, fm.ascent()), m_config.placeholder);
}

// Markdown shortcuts come first, then Enter. With onEnter set, Shift+Enter breaks the line and
// plain Enter calls it; without it both keys go to QTextEdit.
void PlaceholderTextView::keyPressEvent(QKeyEvent *event) {
  if (m_markdown && markdownSupport() && markdownSupport()->handleShortcut(event)) return;
  if (onEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (event->modifiers() & Qt::ShiftModifier)
      textCursor().insertText(QStringLiteral("\n"));
    else
      onEnter();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

bool PlaceholderTextView::event(QEvent *e) {
  // Formatting shortcuts reach the editor before window shortcuts.
  if (e->type() == QEvent::ShortcutOverride && m_markdown) {
    // Accepting the override makes Qt deliver the keys as an ordinary key press, which
    // keyPressEvent() offers to the Markdown support. Commands without a shortcut hold an empty
    // combination and are passed over.
    auto *key = static_cast<QKeyEvent *>(e);
    for (const auto &cmd : kFormatCommands)
      if (cmd.key != QKeyCombination() && key->keyCombination() == cmd.key) {
        e->accept();
        return true;
      }
  }
  return QTextEdit::event(e);
}

void PlaceholderTextView::focusInEvent(QFocusEvent *event) {
  KitAccessibility::nameFromBuddy(this);  // read out on focus: the label's current text
  QTextEdit::focusInEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  if (onFocus) onFocus();
}

void PlaceholderTextView::focusOutEvent(QFocusEvent *event) {
  QTextEdit::focusOutEvent(event);
  // A popup such as the context menu borrows the focus; the user has not left the field, so
  // neither onBlur nor the matching onFocus is called.
  if (event->reason() == Qt::PopupFocusReason) return;
  // Uses m_support directly, so leaving the field does not create a helper just to hide its bar.
  if (m_markdown && m_support) m_support->hideFormatBar(true);
  if (onBlur) onBlur();
}

void PlaceholderTextView::showEvent(QShowEvent *event) {
  KitAccessibility::nameFromBuddy(this);
  QTextEdit::showEvent(event);
}

void PlaceholderTextView::hideEvent(QHideEvent *event) {
  if (m_markdown && m_support) m_support->hideFormatBar(true);
  QTextEdit::hideEvent(event);
}

void PlaceholderTextView::inputMethodEvent(QInputMethodEvent *event) {
  // Set before the base class handles the event, because the text change it may raise runs
  // restyle(), which reads this flag. A commit carries an empty preedit, so its text is styled.
  m_composing = !event->preeditString().isEmpty();
  QTextEdit::inputMethodEvent(event);
  // Also catches up when a composition is cancelled and no text change follows.
  if (!m_composing) restyle();
}

void PlaceholderTextView::mousePressEvent(QMouseEvent *event) {
  m_selectingWithMouse = true;
  QTextEdit::mousePressEvent(event);
}

void PlaceholderTextView::mouseReleaseEvent(QMouseEvent *event) {
  QTextEdit::mouseReleaseEvent(event);
  // Cleared after the base class has run, so a selection change it raises still counts as made
  // with the mouse.
  m_selectingWithMouse = false;
  if (m_markdown && markdownSupport() && textCursor().hasSelection()) markdownSupport()->scheduleShowFormatBar(false);
}

void PlaceholderTextView::applyMarkdownFormat(int tag) {
  if (tag < 0 || tag >= MarkdownEditorSupport::kCommandCount) return;
  if (MarkdownEditorSupport *support = markdownSupport()) support->apply(tag);
}

// The caller owns the menu; the format submenu is its child and goes with it. Without Markdown
// support the standard menu is returned unchanged.
QMenu *PlaceholderTextView::buildContextMenu(const QPoint &pos) {
  QMenu *menu = createStandardContextMenu(pos);
  if (!menu || !m_markdown) return menu;
  MarkdownEditorSupport *support = markdownSupport();
  if (!support) return menu;
  auto *format = new QMenu(qvtr("格式"), menu);
  int group = 1;
  for (int tag = 0; tag < MarkdownEditorSupport::kCommandCount; ++tag) {
    // Tags 0 to 4 are group 1, 5 to 8 group 2 and 9 to 12 group 3, so separators come before tags
    // 5 and 9.
    if (kFormatCommands[tag].group != group) {
      format->addSeparator();
      group = kFormatCommands[tag].group;
    }
    QAction *action = format->addAction(support->commandTitle(tag));
    action->setData(tag);
    if (kFormatCommands[tag].key != QKeyCombination()) {
      action->setShortcut(QKeySequence(kFormatCommands[tag].key));
      action->setShortcutVisibleInContextMenu(true);
      action->setShortcutContext(Qt::WidgetShortcut);  // shown only; the menu is transient
    }
    QPointer<PlaceholderTextView> self(this);
    connect(action, &QAction::triggered, this, [self, tag] {
      if (self) self->applyMarkdownFormat(tag);
    });
  }
  // Inserting before a null action appends, so an empty standard menu works as well; otherwise the
  // submenu lands on top with a separator below it.
  QAction *first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
  QAction *formatItem = format->menuAction();
  menu->insertAction(first, formatItem);
  menu->insertSeparator(first);
  return menu;
}

void PlaceholderTextView::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = buildContextMenu(event->pos());
  if (!menu) return;
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}
