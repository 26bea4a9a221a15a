#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// Sunrise and sunset of a place on a day, computed on this machine with the classic sunrise
// equation, written "HH:mm" in the place's zone, with a short zone label when the place's offset
// differs from the reader's.
namespace SunTimes {

struct Result {
  std::optional<QString> sunrise;
  std::optional<QString> sunset;
  std::optional<QString> zoneLabel;
  std::optional<QDateTime> sunriseInstant;
  std::optional<QDateTime> sunsetInstant;
};

// The day is the calendar day of `date` in `deviceZone`, taken at 12:00 UTC.
Result sunriseSunset(const QDateTime &date, const std::optional<QString> &zoneID, const QTimeZone &deviceZone,
                     double latitude, double longitude);
// The named zone when the platform knows it, else a fixed offset of round(longitude / 15) hours
// held within -12..+14.
QTimeZone placeTimeZone(const std::optional<QString> &zoneID, double longitude);
// JST, KST, BST/GMT for London, else the zone's short name, else "当地".
QString timeZoneLabel(const QTimeZone &zone, const QDateTime &instant);

}  // namespace SunTimes
