#include "shootday/PlaceServices.h"

#include "shootday/ZoneTables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>

namespace {

std::optional<QString> textOf(const QJsonObject &o, std::initializer_list<const char *> keys) {
  for (const char *key : keys) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString()) return v.toString();
  }
  return std::nullopt;
}

std::optional<double> numberOf(const QJsonValue &v) {
  if (v.isDouble()) return v.toDouble();
  bool ok = false;
  const double d = v.toString().toDouble(&ok);
  if (ok) return d;
  return std::nullopt;
}

struct HttpAnswer {
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  int status = 0;
  QByteArray body;
};

QCoro::Task<HttpAnswer> fetch(QNetworkAccessManager *network, QUrl url, int timeoutMs) {
  HttpAnswer answer;
  if (!network) {
    answer.error = QNetworkReply::NetworkSessionFailedError;
    co_return answer;
  }
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs);
  request.setRawHeader("Accept", "application/json");
  QNetworkReply *reply = network->get(request);
  co_await qCoro(reply).waitForFinished();
  answer.error = reply->error();
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = reply->readAll();
  reply->deleteLater();
  co_return answer;
}

QUrl endpoint(const QUrl &base, const QString &name) {
  QUrl url = base;
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QLatin1Char('/') + name);
  return url;
}

}  // namespace

HttpPlaceService::HttpPlaceService(PlanningConfig config, QNetworkAccessManager *network)
    : m_config(std::move(config)), m_network(network) {
  if (!m_network) {
    m_ownNetwork = std::make_unique<QNetworkAccessManager>();
    m_network = m_ownNetwork.get();
  }
}

HttpPlaceService::~HttpPlaceService() = default;

QList<PlaceCompletion> HttpPlaceService::completionsFromAnswer(const QByteArray &body) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) throw PlaceSearchFailed();
  QList<PlaceCompletion> out;
  for (const QJsonValue &v : doc.array()) {
    const QJsonObject o = v.toObject();
    const auto lat = numberOf(o.value(QStringLiteral("lat")));
    const auto lon = numberOf(o.value(QStringLiteral("lon")));
    const QString display = o.value(QStringLiteral("display_name")).toString();
    QString title = o.value(QStringLiteral("name")).toString();
    if (!lat || !lon || (title.isEmpty() && display.isEmpty())) continue;
    QString subtitle = display;
    if (title.isEmpty()) {
      title = display.section(QLatin1Char(','), 0, 0).trimmed();
    }
    if (subtitle.startsWith(title)) subtitle = subtitle.mid(title.size());
    while (subtitle.startsWith(QLatin1Char(',')) || subtitle.startsWith(QLatin1Char(' '))) subtitle.remove(0, 1);
    PlaceCompletion c{title, subtitle, *lat, *lon, std::nullopt};
    const QJsonObject address = o.value(QStringLiteral("address")).toObject();
    if (address.value(QStringLiteral("country_code")).isString())
      c.countryCode = address.value(QStringLiteral("country_code")).toString().toUpper();
    out.append(c);
  }
  return out;
}

std::optional<Placemark> HttpPlaceService::placemarkFromAnswer(const QByteArray &body, double latitude,
                                                                double longitude) {
  const QJsonDocument doc = QJsonDocument::fromJson(body);
  if (!doc.isObject() || doc.object().contains(QStringLiteral("error"))) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonObject address = o.value(QStringLiteral("address")).toObject();
  Placemark mark;
  mark.locality = textOf(address, {"city", "town", "village", "county", "state"});
  mark.subLocality = textOf(address, {"city_district", "district", "suburb", "borough", "neighbourhood"});
  mark.thoroughfare = textOf(address, {"road", "pedestrian", "street"});
  const QString name = o.value(QStringLiteral("name")).toString();
  if (!name.isEmpty()) mark.name = name;
  std::optional<QString> country;
  if (address.value(QStringLiteral("country_code")).isString())
    country = address.value(QStringLiteral("country_code")).toString();
  mark.timeZoneID = ZoneTables::zoneFor(latitude, longitude, country);
  return mark;
}

QCoro::Task<QList<PlaceCompletion>> HttpPlaceService::complete(QString query, double centerLatitude,
                                                               double centerLongitude) {
  if (!PlanningConfig::isAcceptableServiceURL(m_config.geocodingBase)) throw PlaceSearchFailed();
  QUrl url = endpoint(m_config.geocodingBase, QStringLiteral("search"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("q"), query);
  q.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
  q.addQueryItem(QStringLiteral("addressdetails"), QStringLiteral("1"));
  q.addQueryItem(QStringLiteral("limit"), QStringLiteral("8"));
  q.addQueryItem(QStringLiteral("viewbox"), QString::asprintf("%.4f,%.4f,%.4f,%.4f", centerLongitude - 0.25,
                                                              centerLatitude + 0.25, centerLongitude + 0.25,
                                                              centerLatitude - 0.25));
  url.setQuery(q);
  QCoro::Task<HttpAnswer> fetching = fetch(m_network, url, m_config.timeoutMs);
  const HttpAnswer answer = co_await fetching;
  if (answer.status == 404) co_return QList<PlaceCompletion>();
  if (answer.error != QNetworkReply::NoError) throw PlaceSearchFailed();
  co_return completionsFromAnswer(answer.body);
}

QCoro::Task<FoundPlace> HttpPlaceService::lookup(PlaceCompletion completion) {
  // Suggestions of this service carry their coordinate; only the zone is added here.
  FoundPlace place{completion.title, completion.latitude, completion.longitude,
                   ZoneTables::zoneFor(completion.latitude, completion.longitude, completion.countryCode)};
  co_return place;
}

QCoro::Task<std::optional<Placemark>> HttpPlaceService::reverse(double latitude, double longitude) {
  if (!PlanningConfig::isAcceptableServiceURL(m_config.geocodingBase)) co_return std::nullopt;
  QUrl url = endpoint(m_config.geocodingBase, QStringLiteral("reverse"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("lat"), QString::asprintf("%.6f", latitude));
  q.addQueryItem(QStringLiteral("lon"), QString::asprintf("%.6f", longitude));
  q.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
  q.addQueryItem(QStringLiteral("addressdetails"), QStringLiteral("1"));
  url.setQuery(q);
  QCoro::Task<HttpAnswer> fetching = fetch(m_network, url, m_config.timeoutMs);
  const HttpAnswer answer = co_await fetching;
  if (answer.error != QNetworkReply::NoError) co_return std::nullopt;
  co_return placemarkFromAnswer(answer.body, latitude, longitude);
}

QCoro::Task<QList<PlaceCompletion>> OfflinePlaceService::complete(QString query, double centerLatitude,
                                                                  double centerLongitude) {
  QList<std::pair<double, PlaceCompletion>> found;
  const QString needle = query.trimmed();
  for (const ZoneTables::City &city : ZoneTables::principalCities()) {
    if (!city.name.contains(needle, Qt::CaseInsensitive) && !city.localName.contains(needle, Qt::CaseInsensitive))
      continue;
    const double d = ZoneTables::distanceKm(centerLatitude, centerLongitude, city.latitude, city.longitude);
    found.append({d, PlaceCompletion{city.localName, city.name, city.latitude, city.longitude, city.countryCode}});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  QList<PlaceCompletion> out;
  for (const auto &entry : found) out.append(entry.second);
  co_return out;
}

QCoro::Task<FoundPlace> OfflinePlaceService::lookup(PlaceCompletion completion) {
  FoundPlace place{completion.title, completion.latitude, completion.longitude,
                   ZoneTables::zoneFor(completion.latitude, completion.longitude, completion.countryCode)};
  co_return place;
}

QCoro::Task<std::optional<Placemark>> OfflinePlaceService::reverse(double latitude, double longitude) {
  Placemark mark;
  mark.timeZoneID = ZoneTables::zoneFor(latitude, longitude);
  double best = 1e18;
  for (const ZoneTables::City &city : ZoneTables::principalCities()) {
    const double d = ZoneTables::distanceKm(latitude, longitude, city.latitude, city.longitude);
    if (d < best) {
      best = d;
      if (d <= 50) mark.locality = city.localName;
    }
  }
  co_return mark;
}

PlaceServices PlaceServices::fromConfig(const PlanningConfig &config) {
  if (PlanningConfig::isAcceptableServiceURL(config.geocodingBase)) {
    auto http = std::make_shared<HttpPlaceService>(config);
    return {http, http};
  }
  auto offline = std::make_shared<OfflinePlaceService>();
  return {offline, offline};
}
