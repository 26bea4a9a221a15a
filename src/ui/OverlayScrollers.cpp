/*
 * Gives both scroll bars of an area the kit's fixed thickness and turns an always-on policy into
 * as-needed, leaving an always-off policy alone.
 */
#include "ui/OverlayScrollers.h"

#include "ui/Tokens.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace OverlayScrollers {

void apply(QAbstractScrollArea *area) {
  if (!area) return;
  for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
    if (!bar) continue;
    // Without the opaque flag Qt paints what lies behind the bar first, so a style may leave parts
    // of it see-through.
    bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (bar->orientation() == Qt::Vertical)
      bar->setFixedWidth(Tokens::Size::overlayScrollerExtent);
    else
      bar->setFixedHeight(Tokens::Size::overlayScrollerExtent);
  }
  if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->viewport()->update();
}

}  // namespace OverlayScrollers
