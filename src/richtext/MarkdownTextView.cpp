/*
 * Gives QTextEdit and QPlainTextEdit one interface for reading the text and selection and for
 * replacing a range. Offsets into text() equal cursor positions, as each paragraph separator
 * becomes exactly one newline. replace() puts two selection items around its edit within a single
 * undo step. These items bring back the old or new selection through selectIn(), the helper that
 * setSelection() uses too.
 */
#include "richtext/MarkdownTextView.h"

#include <QAbstractUndoItem>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

// Any other widget, or none, gives a null cursor, whose positions are -1. selectionStart() then
// returns -1 and selectionLength() 0.
QTextCursor cursorOf(QWidget *widget) {
  if (auto *e = qobject_cast<QTextEdit *>(widget)) return e->textCursor();
  if (auto *e = qobject_cast<QPlainTextEdit *>(widget)) return e->textCursor();
  return {};
}

void selectIn(QWidget *widget, qsizetype location, qsizetype length) {
  QTextDocument *doc = nullptr;
  if (auto *e = qobject_cast<QTextEdit *>(widget)) doc = e->document();
  if (auto *e = qobject_cast<QPlainTextEdit *>(widget)) doc = e->document();
  if (!doc) return;
  const int last = doc->characterCount() - 1;
  QTextCursor c(doc);
  // Both ends are clamped to the text: with 10 characters, location 8 and length 5 select 8 to 10.
  // The first call places the anchor, the second moves only the cursor.
  c.setPosition(std::clamp(int(location), 0, last));
  c.setPosition(std::clamp(int(location + length), 0, last), QTextCursor::KeepAnchor);
  if (auto *e = qobject_cast<QTextEdit *>(widget)) e->setTextCursor(c);
  if (auto *e = qobject_cast<QPlainTextEdit *>(widget)) e->setTextCursor(c);
}

// Puts a selection back when the edit it belongs to is undone (first item of the edit block,
// so undo reaches it last) or redone (last item, so redo reaches it last). The selection is set
// again on the next turn, after the view has placed its own cursor.
class SelectionUndoItem final : public QAbstractUndoItem {
public:
  enum class On { undo, redo };
  SelectionUndoItem(QWidget *widget, On on, qsizetype location, qsizetype length)
      : m_widget(widget), m_on(on), m_location(location), m_length(length) {}
  void undo() override {
    if (m_on == On::undo) restore();
  }
  void redo() override {
    if (m_on == On::redo) restore();
  }

private:
  void restore() {
    // The undo stack belongs to the document, which may outlive the view.
    if (!m_widget) return;
    selectIn(m_widget, m_location, m_length);
    QPointer<QWidget> widget = m_widget;
    const qsizetype location = m_location, length = m_length;
    // The lambda holds copies because the item may be deleted before it runs. With the widget as
    // context, Qt drops the call if the view is destroyed first.
    QTimer::singleShot(0, widget, [widget, location, length] { selectIn(widget, location, length); });
  }
  QPointer<QWidget> m_widget;
  On m_on;
  qsizetype m_location;
  qsizetype m_length;
};

}  // namespace

MarkdownTextView::MarkdownTextView(QTextEdit *edit) : m_widget(edit), m_textEdit(edit) {}
MarkdownTextView::MarkdownTextView(QPlainTextEdit *edit) : m_widget(edit), m_plainEdit(edit) {}

MarkdownTextView MarkdownTextView::from(QWidget *widget) {
  if (auto *e = qobject_cast<QTextEdit *>(widget)) return MarkdownTextView(e);
  if (auto *e = qobject_cast<QPlainTextEdit *>(widget)) return MarkdownTextView(e);
  return MarkdownTextView();
}

QTextDocument *MarkdownTextView::document() const {
  // Checked before the typed pointers, which are plain and do not notice when the view is
  // destroyed, while m_widget turns null.
  if (!m_widget) return nullptr;
  return m_textEdit ? m_textEdit->document() : m_plainEdit->document();
}

bool MarkdownTextView::isEditable() const {
  if (!m_widget) return false;
  return m_textEdit ? !m_textEdit->isReadOnly() : !m_plainEdit->isReadOnly();
}

QString MarkdownTextView::text() const {
  QTextDocument *doc = document();
  if (!doc) return {};
  // The raw text keeps every character (toPlainText would turn no-break spaces into spaces).
  QString raw = doc->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // characterCount() counts the closing separator, which must not appear in the text. For "ab" the
  // count is 3, so a raw text of 3 is cut to 2 and one of 2 is left alone.
  if (raw.size() >= doc->characterCount()) raw.truncate(doc->characterCount() - 1);
  return raw;
}

qsizetype MarkdownTextView::selectionStart() const { return cursorOf(m_widget).selectionStart(); }

qsizetype MarkdownTextView::selectionLength() const {
  const QTextCursor c = cursorOf(m_widget);
  return c.selectionEnd() - c.selectionStart();
}

QString MarkdownTextView::selectedText() const {
  return text().mid(selectionStart(), selectionLength());
}

void MarkdownTextView::setSelection(qsizetype location, qsizetype length) {
  if (m_widget) selectIn(m_widget, location, length);
}

bool MarkdownTextView::replace(qsizetype location, qsizetype length, const QString &replacement,
                               qsizetype newLocation, qsizetype newLength) {
  QTextDocument *doc = document();
  if (!doc || !isEditable()) return false;
  const qsizetype size = doc->characterCount() - 1;
  if (location < 0 || length < 0 || location + length > size) return false;
  // Read before the edit, which can move the view's cursor.
  const qsizetype oldLocation = selectionStart();
  const qsizetype oldLength = selectionLength();
  QTextCursor c(doc);
  c.beginEditBlock();
  doc->appendUndoItem(new SelectionUndoItem(m_widget, SelectionUndoItem::On::undo, oldLocation, oldLength));
  c.setPosition(int(location));
  c.setPosition(int(location + length), QTextCursor::KeepAnchor);
  if (replacement.isEmpty()) {
    c.removeSelectedText();
  } else {
    c.insertText(replacement);
  }
  doc->appendUndoItem(new SelectionUndoItem(m_widget, SelectionUndoItem::On::redo, newLocation, newLength));
  c.endEditBlock();
  // Set after the edit so that the positions are clamped against the new text. A new selection
  // outside the text is clamped, whereas a replaced range outside it is refused.
  setSelection(newLocation, newLength);
  return true;
}
