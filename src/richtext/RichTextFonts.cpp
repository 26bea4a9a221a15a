#include "richtext/RichTextFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>

namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight) {
  QFont font = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::font()
                                                                              : QFont();
  font = withSize(font, size);
  font.setWeight(weight);
  font.setItalic(false);
  return font;
}

QFont monospacedFont(qreal size, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font = withSize(font, size);
  font.setWeight(weight);
  return font;
}

qreal sizeOf(const QFont &font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() > 0 ? font.pointSizeF() : 13.0;
}

QFont withSize(QFont font, qreal size) {
  font.setPixelSize(std::max(1, int(std::lround(size))));
  return font;
}

}  // namespace RichTextFonts
