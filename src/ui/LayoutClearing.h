#pragma once

#include <QLayout>
#include <QWidget>

// Takes everything out of `layout` for a rebuild: its widgets, those of inner layouts included,
// are hidden at once and deleted later; the inner layouts are deleted.
inline void clearLayout(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    if (QLayout *inner = item->layout()) clearLayout(inner);
    delete item;
  }
}
