#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

class QWidget;

// Texts the kit shortens to fit are elided through here, which notes on the drawing widget
// which of its texts are cut at the moment, so a check can find a label a language made too long.
namespace KitElision {

// `text` elided to `width` with `mode`; records on `widget` whether it had to be cut.
QString elide(QWidget *widget, const QFontMetricsF &metrics, const QString &text, Qt::TextElideMode mode, qreal width);
// The texts `widget` drew cut at its last paint.
QStringList elidedTexts(const QWidget *widget);

}  // namespace KitElision
