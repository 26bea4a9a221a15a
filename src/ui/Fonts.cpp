/*
 * Builds the kit's fonts with a fixed list of fallback families.
 */
#include "ui/Fonts.h"

#include <QStringList>

QFont qvFont(qreal px, QFont::Weight weight) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"),
                    QStringLiteral("Noto Color Emoji")});
  // Whole pixels, at least 1, as Qt rejects sizes of zero or less: 12.5 gives 13, 0.3 gives 1.
  font.setPixelSize(qMax(1, qRound(px)));
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont qvFont(qreal px, QFont::Weight weight, qreal tracking) {
  QFont font = qvFont(px, weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return font;
}
