/*
 * Turns a typed duration into seconds, either from colon-separated pieces or from one number with
 * an optional unit. Both paths accept only finite, non-negative numbers.
 */
#include "model/ShotInput.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// A decimal floating-point number written in full: optional sign, digits with an optional
// fraction, optional exponent. Nothing else (no blanks, words or hexadecimal).
std::optional<double> parseDecimal(const QString &text) {
  static const QRegularExpression pattern(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
  if (!pattern.match(text).hasMatch()) return std::nullopt;
  // The pattern sets no limit on size, so "1e999" matches and is turned down here as an overflow.
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

bool usable(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

std::optional<double> ShotInput::parseDuration(const QString &input) {
  QString text = input.trimmed().toLower();
  text.replace(QChar(0xFF1A), QLatin1Char(':'));
  text.remove(QLatin1Char(' '));
  if (text.isEmpty()) return std::nullopt;

  if (text.contains(QLatin1Char(':'))) {
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() != 2 && pieces.size() != 3) return std::nullopt;
    QList<double> values;
    for (const QString &piece : pieces) {
      const auto v = parseDecimal(piece);
      if (!v || !usable(*v)) return std::nullopt;
      values.append(*v);
    }
    // "1:30" gives 90 and "01:02:03" gives 3723; "1:90" is accepted as 150.
    const double seconds = values.size() == 2 ? values[0] * 60 + values[1]
                                              : values[0] * 3600 + values[1] * 60 + values[2];
    // Finite pieces can still overflow when multiplied, as in "1e308:0".
    if (!usable(seconds)) return std::nullopt;
    return seconds;
  }

  // Only the first match is removed, so longer endings must precede "s": otherwise "90secs" would
  // become "90sec" and fail.
  static const char16_t *const suffixes[] = {u"seconds", u"second", u"secs", u"sec", u"秒", u"s"};
  for (const char16_t *suffix : suffixes) {
    const QString s = QString::fromUtf16(suffix);
    if (text.endsWith(s)) {
      text.chop(s.size());
      break;
    }
  }
  const auto value = parseDecimal(text);
  if (!value || !usable(*value)) return std::nullopt;
  return *value;
}
