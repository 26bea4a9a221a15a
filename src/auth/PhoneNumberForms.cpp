/*
 * Reads typed phone numbers by reducing the text to its numeric characters and then choosing a
 * form from their count and prefix. Characters are kept whole and in their own script; the ASCII
 * mapping serves to compare prefixes, so a returned number can still hold full-width digits until
 * asciiDigits is applied to it. Input that fits no form yields nullopt, never a partial number.
 */
#include "auth/PhoneNumberForms.h"
#include "platform/Graphemes.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <unicode/uchar.h>

namespace PhoneNumberForms {

bool isNumericCodePoint(char32_t ch) {
  return u_getIntPropertyValue(UChar32(ch), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

namespace {

// Calls `fn(cluster)` for every grapheme cluster of `text`.
template <typename Fn>
void forEachGrapheme(const QString &text, Fn &&fn) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (finder.toNextBoundary() != -1) {
    const qsizetype end = finder.position();
    if (end > start) fn(QStringView(text).mid(start, end - start));
    start = end;
  }
}

// An unpaired surrogate comes back as its own code unit and an empty cluster as 0; neither has a
// numeric type, so such a cluster is dropped.
char32_t firstCodePoint(QStringView cluster) {
  if (cluster.isEmpty()) return 0;
  const QChar c = cluster.at(0);
  if (c.isHighSurrogate() && cluster.size() > 1 && cluster.at(1).isLowSurrogate())
    return QChar::surrogateToUcs4(c, cluster.at(1));
  return c.unicode();
}

}  // namespace

QString numericCharacters(const QString &text) {
  QString out;
  forEachGrapheme(text, [&out](QStringView cluster) {
    // The whole cluster is kept, so a keycap "1" brings its variation selector and enclosing mark
    // along.
    if (isNumericCodePoint(firstCodePoint(cluster))) out += cluster;
  });
  return out;
}

QString asciiDigits(const QString &text) {
  QString out;
  out.reserve(text.size());
  const auto codePoints = text.toUcs4();
  for (char32_t ch : codePoints) {
    if (u_charType(UChar32(ch)) == U_DECIMAL_DIGIT_NUMBER) {
      const int value = u_charDigitValue(UChar32(ch));
      if (value >= 0 && value <= 9) {
        out += QLatin1Char(char('0' + value));
        continue;
      }
    }
    out += QString::fromUcs4(&ch, 1);
  }
  return out;
}

}  // namespace PhoneNumberForms

namespace {

// Line breaks are not blanks here, so a "+" after a leading line feed is not seen as the first
// character by normalizedPhoneNumber.
bool isBlank(QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x2028) && c != QChar(0x2029) && c != QChar(0x0B) && c != QChar(0x0C) && c != QChar(0x85); }

QString trimBlanks(const QString &s) {
  qsizetype a = 0;
  qsizetype b = s.size();
  while (a < b && isBlank(s.at(a))) ++a;
  while (b > a && isBlank(s.at(b - 1))) --b;
  return s.mid(a, b - a);
}

bool startsWithOne(const QString &digits) { return PhoneNumberForms::asciiDigits(digits.left(1)) == QLatin1String("1"); }

}  // namespace

std::optional<QString> normalizedPhoneNumber(const QString &input) {
  const QString trimmed = trimBlanks(input);
  const QString digits = PhoneNumberForms::numericCharacters(trimmed);
  // With a plus sign the length is not checked: "+1 (555) 0100" becomes "+15550100".
  if (trimmed.startsWith(QLatin1Char('+'))) {
    if (digits.isEmpty()) return std::nullopt;
    return QStringLiteral("+") + digits;
  }
  if (Graphemes::count(digits) == 11 && startsWithOne(digits)) return QStringLiteral("+86") + digits;
  return std::nullopt;
}

std::optional<QString> mainlandMobileDigits(const QString &input) {
  const QString digits = PhoneNumberForms::numericCharacters(input);
  const int count = Graphemes::count(digits);
  // Thirteen is the prefix 86 plus eleven digits; a leading "+" has already been dropped as
  // non-numeric.
  if (count == 13 && PhoneNumberForms::asciiDigits(digits.left(2)) == QLatin1String("86")) {
    // The first two characters are single code units when they read "86" after mapping.
    return digits.mid(2);
  }
  if (count == 11 && startsWithOne(digits)) return digits;
  return std::nullopt;
}

std::optional<QString> formattedMainlandPhone(const QString &input) {
  const auto digits = mainlandMobileDigits(input);
  if (!digits) return std::nullopt;
  return QStringLiteral("+86 ") + digits->left(3) + QLatin1Char(' ') + digits->mid(3, 4) + QLatin1Char(' ') +
         digits->mid(7);
}
