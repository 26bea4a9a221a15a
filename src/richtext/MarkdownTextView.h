#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

// The editable text view a formatting command works on (a QTextEdit or a QPlainTextEdit).
// Positions are UTF-16 units of text(), in which lines are separated by "\n".
class MarkdownTextView {
public:
  explicit MarkdownTextView(QTextEdit *edit);
  explicit MarkdownTextView(QPlainTextEdit *edit);
  // Whichever of the two `widget` is; an empty view otherwise.
  static MarkdownTextView from(QWidget *widget);

  bool isValid() const { return !m_widget.isNull(); }
  QWidget *widget() const { return m_widget; }
  QTextDocument *document() const;
  bool isEditable() const;

  QString text() const;
  qsizetype selectionStart() const;
  qsizetype selectionLength() const;
  QString selectedText() const;
  void setSelection(qsizetype location, qsizetype length);

  // Replaces (location, length) by `replacement` as one undoable change of the view's document,
  // then selects (newLocation, newLength). Undo brings back the selection the view had before,
  // redo the new one. Declined (false) when the view is gone, read-only or the range is outside
  // the text.
  bool replace(qsizetype location, qsizetype length, const QString &replacement, qsizetype newLocation,
               qsizetype newLength);

private:
  MarkdownTextView() = default;
  QPointer<QWidget> m_widget;
  QTextEdit *m_textEdit = nullptr;
  QPlainTextEdit *m_plainEdit = nullptr;
};
