/*
 * Keeps the widget's fixed height equal to its content height, measured again after each resize
 * because a new width can wrap the text differently.
 */
#include "ui/TextEditor.h"

#include <QResizeEvent>

TextEditor::TextEditor(const Config &config, QWidget *parent) : PlaceholderTextView(config, parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TextEditor::sizeHint() const { return {QTextEdit::sizeHint().width(), contentHeight()}; }
QSize TextEditor::minimumSizeHint() const { return {0, contentHeight()}; }
int TextEditor::heightForWidth(int width) const { return contentHeightForWidth(width); }

void TextEditor::resizeEvent(QResizeEvent *event) {
  PlaceholderTextView::resizeEvent(event);
  contentHeightMayHaveChanged();
}

void TextEditor::contentHeightMayHaveChanged() {
  const int h = contentHeight();
  // setFixedHeight() can trigger resizeEvent(), which calls this again; the comparison ends that
  // loop once the height fits.
  if (h != height()) {
    setFixedHeight(h);
    updateGeometry();
  }
}
