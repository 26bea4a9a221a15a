#pragma once

#include <QList>
#include <QString>
#include <optional>

// Time zones of places on this machine, without network: a table of principal cities first, then
// the system's zone.tab (one entry per zone and country), then zone1970.tab. zone1970.tab alone
// would answer the nearest zone's city across a border (Beijing in Asia/Pyongyang), so a known
// country restricts the search to that country's zones.
namespace ZoneTables {

struct City {
  QString name;         // English
  QString localName;    // as the place calls itself (Chinese for Chinese cities)
  QString countryCode;  // ISO 3166 alpha-2, upper case
  double latitude = 0;
  double longitude = 0;
  QString zoneID;
};

// The bundled principal cities.
const QList<City> &principalCities();
// Entries of a zone table file (zone.tab or zone1970.tab format); the first country of a
// zone1970 entry is taken. Unreadable lines are skipped.
QList<City> readZoneTable(const QString &path);

// Great-circle distance in kilometres.
double distanceKm(double lat1, double lon1, double lat2, double lon2);

// The zone of a coordinate: with a country, the nearest principal city or zone.tab entry of that
// country; else a principal city within 400 km, else the nearest zone.tab entry, else zone1970.tab.
// Nothing when no table is readable and no city is near.
std::optional<QString> zoneFor(double latitude, double longitude, const std::optional<QString> &countryCode = {});

}  // namespace ZoneTables
