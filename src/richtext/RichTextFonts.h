#pragma once

#include <QFont>

// Fonts of rich text. Sizes are in the design's points, which are device-independent pixels
// here (fonts carry pixel sizes, rounded to whole pixels).
namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);
QFont monospacedFont(qreal size, QFont::Weight weight = QFont::Normal);

// The size of a font in the design's points (its pixel size, or its point size when it has none).
qreal sizeOf(const QFont &font);
// The font at another size.
QFont withSize(QFont font, qreal size);

}  // namespace RichTextFonts
