#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

// Fonts of rich text. Sizes are in the design's points, which are device-independent pixels
// here (fonts carry pixel sizes, rounded to whole pixels).
namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);
// Code: the family codeFamily() names.
QFont monospacedFont(qreal size, QFont::Weight weight = QFont::Normal);

// The family of code, chosen once from the installed families (chooseCodeFamily); without any,
// the system's fixed font.
QString codeFamily();
// "DejaVu Sans Mono" when installed (scripts/setup installs it), else the first installed family in
// name order that declares a fixed pitch; empty when there is none. Fonts that draw monospaced
// glyphs without declaring it (Noto Sans Mono) are not found this way, hence the named family.
QString chooseCodeFamily(QStringList installed, const std::function<bool(const QString &)> &fixedPitch);

// The Latin face of quotes in Latin text: CJK faces draw ’ ‘ “ ” full-width ("Kenji’ s"). Empty
// when none of the usual ones is installed.
QString latinPunctuationFamily();
// The positions of ’ ‘ “ ” in `text` standing in Latin text: the nearest letter or digit on their
// line (before them, else after them) is Latin.
QList<qsizetype> latinQuotePositions(const QString &text);

// The size of a font in the design's points (its pixel size, or its point size when it has none).
qreal sizeOf(const QFont &font);
// The font at another size.
QFont withSize(QFont font, qreal size);

}  // namespace RichTextFonts
