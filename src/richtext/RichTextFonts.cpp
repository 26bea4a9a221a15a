#include "richtext/RichTextFonts.h"

#include "ui/Fonts.h"

#include <QFontDatabase>
#include <cmath>

namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight) { return qvFont(size, weight); }

QFont monospacedFont(qreal size, QFont::Weight weight) {
  QFont font(codeFamily());
  font.setStyleHint(QFont::Monospace);
  font = withSize(font, size);
  font.setWeight(weight);
  return font;
}

QString chooseCodeFamily(QStringList installed, const std::function<bool(const QString &)> &fixedPitch) {
  static const QString preferred = QStringLiteral("DejaVu Sans Mono");
  if (installed.contains(preferred)) return preferred;
  installed.sort(Qt::CaseInsensitive);
  for (const QString &family : installed)
    if (fixedPitch(family)) return family;
  return {};
}

QString codeFamily() {
  static const QString family = [] {
    const QString chosen = chooseCodeFamily(QFontDatabase::families(),
                                            [](const QString &f) { return QFontDatabase::isFixedPitch(f); });
    return chosen.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : chosen;
  }();
  return family;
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
