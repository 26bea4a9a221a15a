/*
 * Converts between backend time texts and UTC instants. Both public parsers share parseDateTime,
 * which matches one pattern and then applies the caller's rules for the fraction and the zone
 * form, giving nullopt for a text that breaks them.
 */
#include "backend/BackendTime.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

enum class Fraction { optional, required, forbidden };
enum class ZoneForm { colonOnly, colonOrCompact };

std::optional<QDateTime> parseDateTime(const QString &text, Fraction fraction, ZoneForm zone) {
  static const QRegularExpression pattern(QStringLiteral(
      "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]\\d{2}(?::?\\d{2}))$"));
  const auto m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QString digits = m.captured(7);
  if (fraction == Fraction::required && digits.isEmpty()) return std::nullopt;
  if (fraction == Fraction::forbidden && !digits.isEmpty()) return std::nullopt;

  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // The fraction is cut or padded to three digits: ".5" becomes 500 ms and ".123987" becomes 123
  // ms.
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                   digits.isEmpty() ? 0 : digits.left(3).leftJustified(3, QLatin1Char('0')).toInt());
  // The pattern checks only digit counts, so 2025-02-30 or 25:00:00 is turned away here.
  if (!date.isValid() || !time.isValid()) return std::nullopt;

  int offsetSeconds = 0;
  const QString designator = m.captured(8);
  if (designator != QLatin1String("Z")) {
    // "+08:00" has six characters, "+0800" five.
    const bool hasColon = designator.size() == 6;
    if (zone == ZoneForm::colonOnly && !hasColon) return std::nullopt;
    if (designator.size() != 6 && designator.size() != 5) return std::nullopt;
    const int hours = designator.mid(1, 2).toInt();
    const int minutes = designator.right(2).toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    // "-05:30" gives -(18000 + 1800) = -19800 seconds.
    offsetSeconds = (hours * 3600 + minutes * 60) * (designator.startsWith(QLatin1Char('-')) ? -1 : 1);
  }
  QDateTime result(date, time, QTimeZone(offsetSeconds));
  // An offset within the limits above can still lie outside the range QTimeZone accepts, so the
  // result is checked too.
  if (!result.isValid()) return std::nullopt;
  return result.toUTC();
}

}  // namespace

std::optional<QDateTime> parseBackendTimestamp(const std::optional<QString> &text) {
  if (!text || text->isEmpty()) return std::nullopt;
  // With a fraction (cut to milliseconds), then without one.
  if (auto withFraction = parseDateTime(*text, Fraction::required, ZoneForm::colonOnly)) return withFraction;
  return parseDateTime(*text, Fraction::forbidden, ZoneForm::colonOnly);
}

std::optional<QDateTime> parseISO8601Date(const std::optional<QString> &text) {
  if (!text) return std::nullopt;
  const Fraction fraction = text->contains(QLatin1Char('.')) ? Fraction::required : Fraction::forbidden;
  return parseDateTime(*text, fraction, ZoneForm::colonOrCompact);
}

QString formatBackendTimestamp(const QDateTime &instant) {
  // The "Z" is a literal in the format, so the value must be converted first: 08:15 at +08:00 is
  // written as 00:15.
  return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}
