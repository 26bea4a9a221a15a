#include "shootday/ZoneTables.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtMath>
#include <cmath>
#include <limits>

namespace ZoneTables {

const QList<City> &principalCities() {
  static const QList<City> cities = {
      {QStringLiteral("Beijing"), QStringLiteral("北京"), QStringLiteral("CN"), 39.9042, 116.4074, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Shanghai"), QStringLiteral("上海"), QStringLiteral("CN"), 31.2304, 121.4737, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Guangzhou"), QStringLiteral("广州"), QStringLiteral("CN"), 23.1291, 113.2644, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Shenzhen"), QStringLiteral("深圳"), QStringLiteral("CN"), 22.5431, 114.0579, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Chengdu"), QStringLiteral("成都"), QStringLiteral("CN"), 30.5728, 104.0668, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Chongqing"), QStringLiteral("重庆"), QStringLiteral("CN"), 29.5630, 106.5516, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Hangzhou"), QStringLiteral("杭州"), QStringLiteral("CN"), 30.2741, 120.1551, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Xi'an"), QStringLiteral("西安"), QStringLiteral("CN"), 34.3416, 108.9398, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Wuhan"), QStringLiteral("武汉"), QStringLiteral("CN"), 30.5928, 114.3055, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Nanjing"), QStringLiteral("南京"), QStringLiteral("CN"), 32.0603, 118.7969, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Tianjin"), QStringLiteral("天津"), QStringLiteral("CN"), 39.3434, 117.3616, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Shenyang"), QStringLiteral("沈阳"), QStringLiteral("CN"), 41.8057, 123.4315, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Harbin"), QStringLiteral("哈尔滨"), QStringLiteral("CN"), 45.8038, 126.5350, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Dalian"), QStringLiteral("大连"), QStringLiteral("CN"), 38.9140, 121.6147, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Qingdao"), QStringLiteral("青岛"), QStringLiteral("CN"), 36.0671, 120.3826, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Xiamen"), QStringLiteral("厦门"), QStringLiteral("CN"), 24.4798, 118.0894, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Kunming"), QStringLiteral("昆明"), QStringLiteral("CN"), 25.0389, 102.7183, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Lhasa"), QStringLiteral("拉萨"), QStringLiteral("CN"), 29.6520, 91.1721, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Urumqi"), QStringLiteral("乌鲁木齐"), QStringLiteral("CN"), 43.8256, 87.6168, QStringLiteral("Asia/Urumqi")},
      {QStringLiteral("Hengdian"), QStringLiteral("横店"), QStringLiteral("CN"), 29.1570, 120.3150, QStringLiteral("Asia/Shanghai")},
      {QStringLiteral("Hong Kong"), QStringLiteral("香港"), QStringLiteral("HK"), 22.3193, 114.1694, QStringLiteral("Asia/Hong_Kong")},
      {QStringLiteral("Macau"), QStringLiteral("澳门"), QStringLiteral("MO"), 22.1987, 113.5439, QStringLiteral("Asia/Macau")},
      {QStringLiteral("Taipei"), QStringLiteral("台北"), QStringLiteral("TW"), 25.0330, 121.5654, QStringLiteral("Asia/Taipei")},
      {QStringLiteral("Tokyo"), QStringLiteral("東京"), QStringLiteral("JP"), 35.6762, 139.6503, QStringLiteral("Asia/Tokyo")},
      {QStringLiteral("Osaka"), QStringLiteral("大阪"), QStringLiteral("JP"), 34.6937, 135.5023, QStringLiteral("Asia/Tokyo")},
      {QStringLiteral("Seoul"), QStringLiteral("서울"), QStringLiteral("KR"), 37.5665, 126.9780, QStringLiteral("Asia/Seoul")},
      {QStringLiteral("Busan"), QStringLiteral("부산"), QStringLiteral("KR"), 35.1796, 129.0756, QStringLiteral("Asia/Seoul")},
      {QStringLiteral("Pyongyang"), QStringLiteral("평양"), QStringLiteral("KP"), 39.0392, 125.7625, QStringLiteral("Asia/Pyongyang")},
      {QStringLiteral("Ulaanbaatar"), QStringLiteral("Улаанбаатар"), QStringLiteral("MN"), 47.8864, 106.9057, QStringLiteral("Asia/Ulaanbaatar")},
      {QStringLiteral("Singapore"), QStringLiteral("Singapore"), QStringLiteral("SG"), 1.3521, 103.8198, QStringLiteral("Asia/Singapore")},
      {QStringLiteral("Bangkok"), QStringLiteral("กรุงเทพ"), QStringLiteral("TH"), 13.7563, 100.5018, QStringLiteral("Asia/Bangkok")},
      {QStringLiteral("Kuala Lumpur"), QStringLiteral("Kuala Lumpur"), QStringLiteral("MY"), 3.1390, 101.6869, QStringLiteral("Asia/Kuala_Lumpur")},
      {QStringLiteral("Jakarta"), QStringLiteral("Jakarta"), QStringLiteral("ID"), -6.2088, 106.8456, QStringLiteral("Asia/Jakarta")},
      {QStringLiteral("Manila"), QStringLiteral("Manila"), QStringLiteral("PH"), 14.5995, 120.9842, QStringLiteral("Asia/Manila")},
      {QStringLiteral("Hanoi"), QStringLiteral("Hà Nội"), QStringLiteral("VN"), 21.0278, 105.8342, QStringLiteral("Asia/Bangkok")},
      {QStringLiteral("Ho Chi Minh City"), QStringLiteral("Hồ Chí Minh"), QStringLiteral("VN"), 10.8231, 106.6297, QStringLiteral("Asia/Ho_Chi_Minh")},
      {QStringLiteral("New Delhi"), QStringLiteral("नई दिल्ली"), QStringLiteral("IN"), 28.6139, 77.2090, QStringLiteral("Asia/Kolkata")},
      {QStringLiteral("Mumbai"), QStringLiteral("मुंबई"), QStringLiteral("IN"), 19.0760, 72.8777, QStringLiteral("Asia/Kolkata")},
      {QStringLiteral("Kathmandu"), QStringLiteral("काठमाडौं"), QStringLiteral("NP"), 27.7172, 85.3240, QStringLiteral("Asia/Kathmandu")},
      {QStringLiteral("Dubai"), QStringLiteral("دبي"), QStringLiteral("AE"), 25.2048, 55.2708, QStringLiteral("Asia/Dubai")},
      {QStringLiteral("Istanbul"), QStringLiteral("İstanbul"), QStringLiteral("TR"), 41.0082, 28.9784, QStringLiteral("Europe/Istanbul")},
      {QStringLiteral("Moscow"), QStringLiteral("Москва"), QStringLiteral("RU"), 55.7558, 37.6173, QStringLiteral("Europe/Moscow")},
      {QStringLiteral("Vladivostok"), QStringLiteral("Владивосток"), QStringLiteral("RU"), 43.1332, 131.9113, QStringLiteral("Asia/Vladivostok")},
      {QStringLiteral("London"), QStringLiteral("London"), QStringLiteral("GB"), 51.5074, -0.1278, QStringLiteral("Europe/London")},
      {QStringLiteral("Paris"), QStringLiteral("Paris"), QStringLiteral("FR"), 48.8566, 2.3522, QStringLiteral("Europe/Paris")},
      {QStringLiteral("Berlin"), QStringLiteral("Berlin"), QStringLiteral("DE"), 52.5200, 13.4050, QStringLiteral("Europe/Berlin")},
      {QStringLiteral("Madrid"), QStringLiteral("Madrid"), QStringLiteral("ES"), 40.4168, -3.7038, QStringLiteral("Europe/Madrid")},
      {QStringLiteral("Rome"), QStringLiteral("Roma"), QStringLiteral("IT"), 41.9028, 12.4964, QStringLiteral("Europe/Rome")},
      {QStringLiteral("Reykjavik"), QStringLiteral("Reykjavík"), QStringLiteral("IS"), 64.1466, -21.9426, QStringLiteral("Atlantic/Reykjavik")},
      {QStringLiteral("Cairo"), QStringLiteral("القاهرة"), QStringLiteral("EG"), 30.0444, 31.2357, QStringLiteral("Africa/Cairo")},
      {QStringLiteral("Nairobi"), QStringLiteral("Nairobi"), QStringLiteral("KE"), -1.2921, 36.8219, QStringLiteral("Africa/Nairobi")},
      {QStringLiteral("Johannesburg"), QStringLiteral("Johannesburg"), QStringLiteral("ZA"), -26.2041, 28.0473, QStringLiteral("Africa/Johannesburg")},
      {QStringLiteral("New York"), QStringLiteral("New York"), QStringLiteral("US"), 40.7128, -74.0060, QStringLiteral("America/New_York")},
      {QStringLiteral("Los Angeles"), QStringLiteral("Los Angeles"), QStringLiteral("US"), 34.0522, -118.2437, QStringLiteral("America/Los_Angeles")},
      {QStringLiteral("Chicago"), QStringLiteral("Chicago"), QStringLiteral("US"), 41.8781, -87.6298, QStringLiteral("America/Chicago")},
      {QStringLiteral("Honolulu"), QStringLiteral("Honolulu"), QStringLiteral("US"), 21.3069, -157.8583, QStringLiteral("Pacific/Honolulu")},
      {QStringLiteral("Vancouver"), QStringLiteral("Vancouver"), QStringLiteral("CA"), 49.2827, -123.1207, QStringLiteral("America/Vancouver")},
      {QStringLiteral("Toronto"), QStringLiteral("Toronto"), QStringLiteral("CA"), 43.6532, -79.3832, QStringLiteral("America/Toronto")},
      {QStringLiteral("Mexico City"), QStringLiteral("Ciudad de México"), QStringLiteral("MX"), 19.4326, -99.1332, QStringLiteral("America/Mexico_City")},
      {QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), QStringLiteral("BR"), -23.5505, -46.6333, QStringLiteral("America/Sao_Paulo")},
      {QStringLiteral("Buenos Aires"), QStringLiteral("Buenos Aires"), QStringLiteral("AR"), -34.6037, -58.3816, QStringLiteral("America/Argentina/Buenos_Aires")},
      {QStringLiteral("Sydney"), QStringLiteral("Sydney"), QStringLiteral("AU"), -33.8688, 151.2093, QStringLiteral("Australia/Sydney")},
      {QStringLiteral("Auckland"), QStringLiteral("Auckland"), QStringLiteral("NZ"), -36.8485, 174.7633, QStringLiteral("Pacific/Auckland")},
      {QStringLiteral("Suva"), QStringLiteral("Suva"), QStringLiteral("FJ"), -18.1248, 178.4501, QStringLiteral("Pacific/Fiji")},
  };
  return cities;
}

namespace {

// "+DDMM[SS]" / "-DDDMM[SS]" of zone tables as degrees.
std::optional<double> isoCoordinate(const QString &text, int degreeDigits) {
  if (text.size() < 1 + degreeDigits + 2) return std::nullopt;
  const int sign = text.at(0) == QLatin1Char('-') ? -1 : 1;
  bool ok1 = false, ok2 = false, ok3 = true;
  const double deg = text.mid(1, degreeDigits).toDouble(&ok1);
  const double min = text.mid(1 + degreeDigits, 2).toDouble(&ok2);
  double sec = 0;
  if (text.size() >= 1 + degreeDigits + 4) sec = text.mid(3 + degreeDigits, 2).toDouble(&ok3);
  if (!ok1 || !ok2 || !ok3) return std::nullopt;
  return sign * (deg + min / 60.0 + sec / 3600.0);
}

const QList<City> &systemTable(const char *file) {
  static QHash<QByteArray, QList<City>> tables;
  const QByteArray key(file);
  auto it = tables.find(key);
  if (it == tables.end())
    it = tables.insert(key, readZoneTable(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(file)));
  return *it;
}

const City *nearest(const QList<City> &cities, double lat, double lon, const std::optional<QString> &country,
                    double *distance) {
  const City *best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const City &c : cities) {
    if (country && !c.countryCode.split(QLatin1Char(',')).contains(*country)) continue;
    const double d = distanceKm(lat, lon, c.latitude, c.longitude);
    if (d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  if (distance) *distance = bestDistance;
  return best;
}

}  // namespace

QList<City> readZoneTable(const QString &path) {
  QList<City> out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  static const QRegularExpression coords(QStringLiteral(R"(^([+-]\d{4,6})([+-]\d{5,7})$)"));
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.size() < 3) continue;
    const auto m = coords.match(parts.at(1));
    if (!m.hasMatch()) continue;
    const auto lat = isoCoordinate(m.captured(1), 2);
    const auto lon = isoCoordinate(m.captured(2), 3);
    if (!lat || !lon) continue;
    out.append({parts.at(2), parts.at(2), parts.at(0), *lat, *lon, parts.at(2)});
  }
  return out;
}

double distanceKm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2);
  const double dp = p2 - p1, dl = qDegreesToRadians(lon2 - lon1);
  const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

std::optional<QString> zoneFor(double latitude, double longitude, const std::optional<QString> &countryCode) {
  std::optional<QString> country;
  if (countryCode && !countryCode->trimmed().isEmpty()) country = countryCode->trimmed().toUpper();
  if (country) {
    double dCity = 0, dTab = 0;
    const City *city = nearest(principalCities(), latitude, longitude, country, &dCity);
    const City *tab = nearest(systemTable("zone.tab"), latitude, longitude, country, &dTab);
    if (city && (!tab || dCity <= dTab)) return city->zoneID;
    if (tab) return tab->zoneID;
  }
  double d = 0;
  if (const City *city = nearest(principalCities(), latitude, longitude, std::nullopt, &d); city && d <= 400)
    return city->zoneID;
  if (const City *tab = nearest(systemTable("zone.tab"), latitude, longitude, std::nullopt, &d)) return tab->zoneID;
  if (const City *tab = nearest(systemTable("zone1970.tab"), latitude, longitude, std::nullopt, &d)) return tab->zoneID;
  if (const City *city = nearest(principalCities(), latitude, longitude, std::nullopt, &d)) return city->zoneID;
  return std::nullopt;
}

}  // namespace ZoneTables
