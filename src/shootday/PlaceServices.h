#pragma once

#include "shootday/PlanningConfig.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// A place suggestion for typed text, with where it lies.
struct PlaceCompletion {
  QString title;
  QString subtitle;
  double latitude = 0;
  double longitude = 0;
  std::optional<QString> countryCode;
  bool operator==(const PlaceCompletion &) const = default;
};

// A chosen suggestion resolved to a coordinate and a time zone.
struct FoundPlace {
  QString name;
  double latitude = 0;
  double longitude = 0;
  std::optional<QString> timeZoneID;
};

// What a reverse lookup knows of a coordinate.
struct Placemark {
  std::optional<QString> locality;
  std::optional<QString> subLocality;
  std::optional<QString> thoroughfare;
  std::optional<QString> name;
  std::optional<QString> timeZoneID;
};

// A search that could not be answered (not "nothing found", which is an empty list).
class PlaceSearchFailed final : public std::exception {
public:
  const char *what() const noexcept override { return "place search failed"; }
};

class PlaceSearchProvider {
public:
  virtual ~PlaceSearchProvider() = default;
  // Suggestions biased to a 0.5-degree square around the centre; empty when none was found;
  // throws PlaceSearchFailed.
  virtual QCoro::Task<QList<PlaceCompletion>> complete(QString query, double centerLatitude, double centerLongitude) = 0;
  // The place of a suggestion; throws PlaceSearchFailed when it has none.
  virtual QCoro::Task<FoundPlace> lookup(PlaceCompletion completion) = 0;
};

class ReverseGeocoder {
public:
  virtual ~ReverseGeocoder() = default;
  // Nothing when the lookup failed or knows nothing of the place.
  virtual QCoro::Task<std::optional<Placemark>> reverse(double latitude, double longitude) = 0;
};

// A Nominatim-style geocoding service ("/search", "/reverse", jsonv2) at the configured base.
// Time zones come from the machine's zone tables and the answer's country.
class HttpPlaceService final : public PlaceSearchProvider, public ReverseGeocoder {
public:
  explicit HttpPlaceService(PlanningConfig config, QNetworkAccessManager *network = nullptr);
  ~HttpPlaceService() override;
  QCoro::Task<QList<PlaceCompletion>> complete(QString query, double centerLatitude, double centerLongitude) override;
  QCoro::Task<FoundPlace> lookup(PlaceCompletion completion) override;
  QCoro::Task<std::optional<Placemark>> reverse(double latitude, double longitude) override;

  static QList<PlaceCompletion> completionsFromAnswer(const QByteArray &body);
  static std::optional<Placemark> placemarkFromAnswer(const QByteArray &body, double latitude, double longitude);

private:
  PlanningConfig m_config;
  QPointer<QNetworkAccessManager> m_network;
  std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
};

// Without a configured service: the bundled principal cities by name, and the nearest one.
class OfflinePlaceService final : public PlaceSearchProvider, public ReverseGeocoder {
public:
  QCoro::Task<QList<PlaceCompletion>> complete(QString query, double centerLatitude, double centerLongitude) override;
  QCoro::Task<FoundPlace> lookup(PlaceCompletion completion) override;
  QCoro::Task<std::optional<Placemark>> reverse(double latitude, double longitude) override;
};

// The configured services, or the offline ones when no geocoding base is set.
struct PlaceServices {
  std::shared_ptr<PlaceSearchProvider> search;
  std::shared_ptr<ReverseGeocoder> reverse;
  static PlaceServices fromConfig(const PlanningConfig &config);
};
