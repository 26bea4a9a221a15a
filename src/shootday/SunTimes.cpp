#include "shootday/SunTimes.h"

#include "platform/Tr.h"

#include <cmath>

namespace SunTimes {

namespace {

constexpr double kRad = 0.017453292519943295;

double roundHalfAway(double v) { return std::round(v); }

QDateTime instantOfJulian(double jd) {
  const double secs = (jd - 2440587.5) * 86400.0;
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(secs * 1000.0)), QTimeZone::utc());
}

// The short zone name of the US English locale: the North American abbreviations ("PST", "EDT")
// for zones of that continent, otherwise the offset from GMT ("GMT+8", "GMT+5:30", "GMT"). The
// zone database's own abbreviations are ambiguous elsewhere ("CST" is China's and Central time).
QString englishShortZoneName(const QTimeZone &zone, const QDateTime &instant) {
  if (!zone.isValid()) return {};
  const QByteArray id = zone.id();
  if (id == "Etc/UTC") return QStringLiteral("UTC");
  static const QStringList northAmerican{
      QStringLiteral("EST"), QStringLiteral("EDT"), QStringLiteral("CST"), QStringLiteral("CDT"),
      QStringLiteral("MST"), QStringLiteral("MDT"), QStringLiteral("PST"), QStringLiteral("PDT"),
      QStringLiteral("AKST"), QStringLiteral("AKDT"), QStringLiteral("HST"), QStringLiteral("HDT")};
  if (id.startsWith("America/") || id == "Pacific/Honolulu") {
    const QString abbreviation = zone.abbreviation(instant).trimmed();
    if (northAmerican.contains(abbreviation)) return abbreviation;
  }
  const int offset = zone.offsetFromUtc(instant);
  if (offset == 0) return QStringLiteral("GMT");
  const int minutes = std::abs(offset) / 60;
  const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
  if (minutes % 60 == 0) return QStringLiteral("GMT%1%2").arg(sign).arg(minutes / 60);
  return QStringLiteral("GMT%1%2:%3").arg(sign).arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QTimeZone placeTimeZone(const std::optional<QString> &zoneID, double longitude) {
  if (zoneID) {
    const QString id = zoneID->trimmed();
    if (!id.isEmpty() && QTimeZone::isTimeZoneIdAvailable(id.toUtf8())) return QTimeZone(id.toUtf8());
  }
  const double hours = std::clamp(roundHalfAway(longitude / 15.0), -12.0, 14.0);
  const QTimeZone fixed(static_cast<int>(hours) * 3600);
  return fixed.isValid() ? fixed : QTimeZone::utc();
}

QString timeZoneLabel(const QTimeZone &zone, const QDateTime &instant) {
  const QByteArray id = zone.id();
  if (id == "Asia/Tokyo") return QStringLiteral("JST");
  if (id == "Asia/Seoul") return QStringLiteral("KST");
  if (id == "Europe/London") return zone.isDaylightTime(instant) ? QStringLiteral("BST") : QStringLiteral("GMT");
  const QString shortName = englishShortZoneName(zone, instant);
  if (!shortName.isEmpty()) return shortName;
  const QString abbreviation = zone.abbreviation(instant).trimmed();
  if (!abbreviation.isEmpty()) return abbreviation;
  return qvtr("当地");
}

Result sunriseSunset(const QDateTime &date, const std::optional<QString> &zoneID, const QTimeZone &deviceZone,
                     double latitude, double longitude) {
  const QDate day = date.toTimeZone(deviceZone).date();
  QDateTime noon(day, QTime(12, 0), QTimeZone::utc());
  if (!day.isValid() || !noon.isValid()) noon = date;
  const double t = static_cast<double>(noon.toMSecsSinceEpoch()) / 1000.0;
  const double n = t / 86400.0 + 2440587.5 - 2451545.0;
  const double j = roundHalfAway(n) - longitude / 360.0;
  const double m = std::fmod(357.5291 + 0.98560028 * j, 360.0);
  const double c = 1.9148 * std::sin(m * kRad) + 0.02 * std::sin(2 * m * kRad) + 0.0003 * std::sin(3 * m * kRad);
  const double lambda = std::fmod(m + c + 180.0 + 102.9372, 360.0);
  const double delta = std::asin(std::sin(lambda * kRad) * 0.39778370349342274);
  const double x = (-0.01453808050249695 - std::sin(latitude * kRad) * std::sin(delta)) /
                   (std::cos(latitude * kRad) * std::cos(delta));
  Result result;
  const QTimeZone zone = placeTimeZone(zoneID, longitude);
  if (std::fabs(x) <= 1.0) {
    const double transit = (j + 2451545.0) + 0.0053 * std::sin(m * kRad) - 0.0069 * std::sin(2 * lambda * kRad);
    const double omega = std::acos(x) / kRad / 360.0;
    result.sunriseInstant = instantOfJulian(transit - omega);
    result.sunsetInstant = instantOfJulian(transit + omega);
    result.sunrise = result.sunriseInstant->toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    result.sunset = result.sunsetInstant->toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  }
  const QDateTime reference = result.sunriseInstant.value_or(result.sunsetInstant.value_or(date));
  if (zone.offsetFromUtc(reference) != deviceZone.offsetFromUtc(reference))
    result.zoneLabel = timeZoneLabel(zone, reference);
  return result;
}

}  // namespace SunTimes
