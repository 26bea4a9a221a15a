/*
 * Picks the font families for code and for quotes in Latin text, and sets and reads font sizes.
 * Both family lookups run once, on first call, and keep their answer in a function-local static,
 * so fonts installed later go unnoticed. codeFamily() feeds the installed families to
 * chooseCodeFamily(), and monospacedFont() builds on the result.
 */
#include "richtext/RichTextFonts.h"

#include "ui/Fonts.h"

#include <QFontDatabase>
#include <cmath>
#include <optional>

namespace RichTextFonts {

QFont systemFont(qreal size, QFont::Weight weight) { return qvFont(size, weight); }

QString latinPunctuationFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char *name : {"Noto Sans", "DejaVu Sans", "Liberation Sans", "Arial"})
      if (families.contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
    return QString();
  }();
  return family;
}

QList<qsizetype> latinQuotePositions(const QString &text) {
  const auto isQuote = [](QChar c) {
    const char16_t u = c.unicode();
    return u == 0x2018 || u == 0x2019 || u == 0x201C || u == 0x201D;
  };
  const auto isBreak = [](QChar c) {
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  };
  const auto isLatin = [](QChar c) { return c.script() == QChar::Script_Latin || (c.unicode() < 0x80 && c.isDigit()); };
  QList<qsizetype> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isQuote(text.at(i))) continue;
    // Unset until a letter or digit is met: the first one found decides, and a line break ends the
    // search. In `中 “a”` the opening quote meets 中 going back and is left out, while the closing
    // quote meets a, so the result holds only position 4.
    std::optional<bool> latin;
    for (qsizetype k = i - 1; k >= 0 && !latin && !isBreak(text.at(k)); --k)
      if (text.at(k).isLetterOrNumber()) latin = isLatin(text.at(k));
    for (qsizetype k = i + 1; k < text.size() && !latin && !isBreak(text.at(k)); ++k)
      if (text.at(k).isLetterOrNumber()) latin = isLatin(text.at(k));
    if (latin.value_or(false)) out << i;
  }
  return out;
}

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
  // pixelSize() is -1 for a font whose size was set in points.
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() > 0 ? font.pointSizeF() : 13.0;
}

QFont withSize(QFont font, qreal size) {
  // Rounded and kept at 1 or more, as QFont rejects a pixel size of zero: 12.5 gives 13, 0.3 gives
  // 1.
  font.setPixelSize(std::max(1, int(std::lround(size))));
  return font;
}

}  // namespace RichTextFonts
