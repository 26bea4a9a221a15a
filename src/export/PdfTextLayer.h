#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;

// The text layer of the PDFs Qt writes. Qt's ToUnicode maps give each glyph the lowest code point
// the font's cmap sends to it; CJK fonts draw a Kangxi or supplement radical and its ideograph with
// one glyph, so 日 reads back as the radical ⽇, and the ideographic space as an em space (which
// readers take for a column gap). These functions rewrite those entries to the ideograph and the
// ideographic space and leave everything else of the file as it was.
namespace pdftext {

// Radical -> ideograph for glyphs shared by both: Kangxi radicals by their compatibility
// decomposition, supplement radicals where a document font draws them with an ideograph's glyph.
const QHash<char32_t, char32_t> &radicalIdeographs();

// The replacements the document rewrite applies: radicalIdeographs() and, where a document font
// shares the glyph, the em space -> the ideographic space.
const QHash<char32_t, char32_t> &sharedGlyphTexts();

// A ToUnicode CMap with every single-character target found in `replacements` replaced; the input
// when nothing changes or the map cannot be read.
QByteArray rewriteToUnicodeMap(const QByteArray &cmap, const QHash<char32_t, char32_t> &replacements);

// The PDF with its ToUnicode maps rewritten as above and the cross-reference table rebuilt; the
// input unchanged when it has no such map to change or its layout is not the one Qt writes.
QByteArray withIdeographText(const QByteArray &pdf, const QHash<char32_t, char32_t> &replacements);
QByteArray withIdeographText(const QByteArray &pdf);  // with sharedGlyphTexts()
// The same from one open device to another, a block at a time: only the table and the rewritten
// maps are held in memory. The input is copied as it is when there is nothing to change. False
// when reading or writing fails.
bool copyWithIdeographText(QIODevice &in, QIODevice &out);

}  // namespace pdftext
