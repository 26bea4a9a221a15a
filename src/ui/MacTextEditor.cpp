/*
 * Keeps a text view exactly as tall as its content, with no scroll bars of its own. The size hints
 * report the content height, and a resize measures it again, since a new width can rewrap the
 * text.
 */
#include "ui/MacTextEditor.h"

#include <QResizeEvent>

MacTextEditor::MacTextEditor(const Config &config, QWidget *parent) : PlaceholderTextView(config, parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MacTextEditor::sizeHint() const { return {QTextEdit::sizeHint().width(), contentHeight()}; }
QSize MacTextEditor::minimumSizeHint() const { return {0, contentHeight()}; }
int MacTextEditor::heightForWidth(int width) const { return contentHeightForWidth(width); }

void MacTextEditor::resizeEvent(QResizeEvent *event) {
  PlaceholderTextView::resizeEvent(event);
  contentHeightMayHaveChanged();
}

void MacTextEditor::contentHeightMayHaveChanged() {
  const int h = contentHeight();
  // Ends the recursion: setFixedHeight() can cause another resizeEvent(), which stops here once
  // both heights agree.
  if (h != height()) {
    setFixedHeight(h);
    updateGeometry();
  }
}
