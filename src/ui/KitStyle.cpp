#include "ui/KitStyle.h"

#include "ui/Tokens.h"

#include <QScrollArea>

KitStyle::KitStyle(QStyle *base) : QProxyStyle(base) {}

int KitStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const {
  if (hint == SH_ScrollBar_Transient) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  if (metric == PM_ScrollBarExtent) return Tokens::Size::overlayScrollerExtent;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void KitStyle::polish(QWidget *widget) {
  QProxyStyle::polish(widget);
  // An unnamed pane that takes Tab says nothing to a screen reader; the keys go to what it holds.
  auto *area = qobject_cast<QScrollArea *>(widget);
  if (area && area->focusPolicy() == Qt::StrongFocus && !area->property("qvScrollKeys").toBool())
    area->setFocusPolicy(Qt::NoFocus);
}
