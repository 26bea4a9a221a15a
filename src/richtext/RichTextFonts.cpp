#include "richtext/RichTextFonts.h"

#include "ui/Fonts.h"

#include <QFontDatabase>
#include <cmath>

namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight) { return qvFont(size, weight); }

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
