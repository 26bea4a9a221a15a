/*
 * Makes a GhostButton that shows only a symbol, passing the frame's width and height as the
 * label's fixed size with no side padding to widen it.
 */
#include "workspace/IconButton.h"

#include "ui/GhostButton.h"

GhostButton *makeIconButton(const QString &symbol, qreal pt, ThemeColors::Role color, const QString &tip,
                            QWidget *parent, QSize frame) {
  ButtonLabel label;
  label.symbol = symbol;
  label.symbolPt = pt;
  label.color = color;
  label.fixedWidth = frame.width();
  label.height = frame.height();
  label.paddingH = 0;
  auto *button = new GhostButton(label, false, false, parent);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}
