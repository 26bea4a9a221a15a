#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>
#include <cmath>

namespace FixtureRoutes {

namespace {

struct Place {
  const char *name;
  const char *city;
  const char *district;
  const char *road;
  const char *countryCode;
  const char *country;
  double lat;
  double lon;
};

const Place kPlaces[] = {
    {"外滩", "上海市", "黄浦区", nullptr, "cn", "中国", 31.2400, 121.4900},
    {"外滩观景平台", "上海市", "黄浦区", "中山东一路", "cn", "中国", 31.2385, 121.4905},
    {"Velmora影棚", "北京市", "朝阳区", "酒仙桥路", "cn", "中国", 39.9700, 116.4950},
    {"天安门广场", "北京市", "东城区", "长安街", "cn", "中国", 39.9055, 116.3976},
    {"横店影视城", "金华市", "东阳市", "万盛街", "cn", "中国", 29.1570, 120.3150},
    {"Hallgrímskirkja", "Reykjavík", "Miðborg", "Hallgrímstorg", "is", "Ísland", 64.1417, -21.9266},
    {"Taveuni Dateline", "Waiyevo", "Cakaudrove", nullptr, "fj", "Fiji", -16.8000, -179.9900},
};

double distanceKm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2);
  const double dp = p2 - p1, dl = qDegreesToRadians(lon2 - lon1);
  const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

QJsonObject placeJson(const Place &p) {
  QJsonObject address{{QStringLiteral("city"), QString::fromUtf8(p.city)},
                      {QStringLiteral("suburb"), QString::fromUtf8(p.district)},
                      {QStringLiteral("country"), QString::fromUtf8(p.country)},
                      {QStringLiteral("country_code"), QString::fromUtf8(p.countryCode)}};
  if (p.road) address.insert(QStringLiteral("road"), QString::fromUtf8(p.road));
  QString display = QString::fromUtf8(p.name);
  for (const char *part : {p.road, p.district, p.city, p.country}) {
    if (part) display += QStringLiteral(", ") + QString::fromUtf8(part);
  }
  return {{QStringLiteral("name"), QString::fromUtf8(p.name)},
          {QStringLiteral("display_name"), display},
          {QStringLiteral("lat"), QString::number(p.lat, 'f', 6)},
          {QStringLiteral("lon"), QString::number(p.lon, 'f', 6)},
          {QStringLiteral("address"), address}};
}

FixtureResponse search(const FixtureRequest &request) {
  const QString q = request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
  QJsonArray found;
  for (const Place &p : kPlaces) {
    if (!q.isEmpty() && QString::fromUtf8(p.name).contains(q, Qt::CaseInsensitive)) found.append(placeJson(p));
  }
  return FixtureResponse::json(QJsonDocument(found).toJson(QJsonDocument::Compact));
}

FixtureResponse reverse(const FixtureRequest &request) {
  bool okLat = false, okLon = false;
  const double lat = request.query.queryItemValue(QStringLiteral("lat")).toDouble(&okLat);
  const double lon = request.query.queryItemValue(QStringLiteral("lon")).toDouble(&okLon);
  if (!okLat || !okLon) return FixtureResponse::json(R"({"error":"Unable to geocode"})", 400);
  const Place *best = nullptr;
  double bestKm = 20;
  for (const Place &p : kPlaces) {
    const double d = distanceKm(lat, lon, p.lat, p.lon);
    if (d <= bestKm) {
      bestKm = d;
      best = &p;
    }
  }
  if (!best) return FixtureResponse::json(R"({"error":"Unable to geocode"})");
  return FixtureResponse::json(QJsonDocument(placeJson(*best)).toJson(QJsonDocument::Compact));
}

}  // namespace

void addPlaceRoutes(FixtureServer &server) {
  server.addRoute("GET", QStringLiteral("/search"), search);
  server.addRoute("GET", QStringLiteral("/reverse"), reverse);
}

}  // namespace FixtureRoutes
