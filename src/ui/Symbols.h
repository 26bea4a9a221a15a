#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// Symbol images: Bootstrap Icons SVGs compiled into the library, tinted with one colour.
namespace Symbols {

// The symbol `name` drawn into a round(pt) square, tinted, at device pixel ratio `dpr`.
// An unknown name draws a circle and logs "Symbols.load error".
QPixmap pixmap(const QString &name, qreal pt, const QColor &tint, qreal dpr = 1.0);

// The symbol name → icon file map read from symbols.tsv.
const QHash<QString, QString> &table();
bool contains(const QString &name);

// Draws the symbol centred in `rect`, rotated by `degrees` about its centre.
void draw(QPainter &painter, const QRectF &rect, const QString &name, qreal pt, const QColor &tint,
          qreal degrees = 0);

}  // namespace Symbols
