/*
 * Measures texts in one font and remembers the widths, folding digits to zeros where the checks
 * find them interchangeable, so that many numbers share one entry. The checks look at the font and
 * at the text's characters, and keep their own measurements for later texts. A text that fails
 * them is measured and stored as it stands.
 */
#include "table/TextWidthCache.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString twoChars(QChar a, QChar b) {
  const QChar both[2]{a, b};
  return QString(both, 2);
}

}  // namespace

TextWidthCache::TextWidthCache(const QFont &font) : m_metrics(font), m_fixedPitch(QFontInfo(font).fixedPitch()) {}

// Other scripts may shape letters by context, so measuring pairs would not vouch for a whole text.
bool TextWidthCache::drawnCharacterByCharacter(QChar c) {
  if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
  switch (c.script()) {
    case QChar::Script_Common: case QChar::Script_Latin: case QChar::Script_Greek: case QChar::Script_Cyrillic:
    case QChar::Script_Han: case QChar::Script_Hiragana: case QChar::Script_Katakana: case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
      return true;
    default:
      return false;
  }
}

bool TextWidthCache::neighbourKeepsDigits(QChar c) {
  if (const auto it = m_neighbours.constFind(c); it != m_neighbours.cend()) return *it;
  const QChar zero = QLatin1Char('0');
  // Kerning can depend on the digit, so 1 to 9 are compared with 0 on both sides: 20 measurements
  // at most, once per character.
  const double before = m_metrics.horizontalAdvance(twoChars(c, zero)), after = m_metrics.horizontalAdvance(twoChars(zero, c));
  bool keeps = drawnCharacterByCharacter(c);
  for (char d = '1'; keeps && d <= '9'; ++d)
    keeps = m_metrics.horizontalAdvance(twoChars(c, QLatin1Char(d))) == before &&
            m_metrics.horizontalAdvance(twoChars(QLatin1Char(d), c)) == after;
  m_neighbours.insert(c, keeps);
  return keeps;
}

bool TextWidthCache::digitsStandForZero(const QString &text) {
  if (m_fixedPitch) return true;
  if (!std::any_of(text.cbegin(), text.cend(), isDigit)) return false;
  // Negative means not measured yet. Equal single digits don't suffice, since a pair such as "11"
  // may be kerned.
  if (m_digitsAlike < 0) {
    const double zero = m_metrics.horizontalAdvance(QLatin1Char('0')), pair = m_metrics.horizontalAdvance(QStringLiteral("00"));
    bool alike = true;
    for (char a = '0'; alike && a <= '9'; ++a) {
      alike = m_metrics.horizontalAdvance(QLatin1Char(a)) == zero;
      for (char b = '0'; alike && b <= '9'; ++b) alike = m_metrics.horizontalAdvance(twoChars(QLatin1Char(a), QLatin1Char(b))) == pair;
    }
    m_digitsAlike = alike ? 1 : 0;
  }
  if (m_digitsAlike == 0) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isDigit(c)) continue;
    if (!drawnCharacterByCharacter(c)) return false;
    const bool besideDigit = (i > 0 && isDigit(text[i - 1])) || (i + 1 < text.size() && isDigit(text[i + 1]));
    if (besideDigit && !neighbourKeepsDigits(c)) return false;
  }
  return true;
}

double TextWidthCache::width(const QString &text) {
  // If folding applies, "12.5" and "80.3" both become "00.0" and share one width.
  QString key = text;
  if (digitsStandForZero(text))
    for (QChar &c : key)
      if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) c = QLatin1Char('0');
  const auto it = m_widths.constFind(key);
  if (it != m_widths.cend()) return *it;
  // Emptied as a whole to bound memory; widths are returned by value, so callers keep theirs.
  if (m_widths.size() > 20000) m_widths.clear();
  const double w = std::ceil(m_metrics.horizontalAdvance(key));
  m_widths.insert(key, w);
  return w;
}
