/*
 * Shortens texts while a widget paints and keeps the outcome in a dynamic property of that widget,
 * from which elidedTexts later picks the cut ones.
 */
#include "ui/KitElision.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char kElidedTextsProperty[] = "qvElidedTexts";  // text -> whether it was cut

}  // namespace

namespace KitElision {

QString elide(QWidget *widget, const QFontMetricsF &metrics, const QString &text, Qt::TextElideMode mode, qreal width) {
  const QString shown = metrics.elidedText(text, mode, width);
  if (widget && !text.isEmpty()) {
    QVariantMap cut = widget->property(kElidedTextsProperty).toMap();
    const bool wasCut = cut.value(text).toBool();
    const bool isCut = shown != text;
    // Runs at each paint, so the property is written only for a new text or a changed outcome;
    // setProperty sends the widget an event.
    if (wasCut != isCut || !cut.contains(text)) {
      cut.insert(text, isCut);
      widget->setProperty(kElidedTextsProperty, cut);
    }
  }
  return shown;
}

QStringList elidedTexts(const QWidget *widget) {
  QStringList out;
  const QVariantMap cut = widget->property(kElidedTextsProperty).toMap();
  for (auto it = cut.cbegin(); it != cut.cend(); ++it)
    if (it.value().toBool()) out << it.key();
  return out;
}

}  // namespace KitElision
