#pragma once

#include "shootday/PlaceServices.h"
#include "shootday/PlaceSuggester.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class ModelContext;
class ShootDay;

// The rules of the location picker sheet, apart from its widgets: the centre under the pin, the
// search with its suggestions and the lookup of a chosen one, and what "用此位置" writes.
class LocationPickerModel final : public QObject {
  Q_OBJECT
public:
  struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate &) const = default;
  };
  static constexpr double kDefaultLatitude = 31.2304;
  static constexpr double kDefaultLongitude = 121.4737;

  LocationPickerModel(ShootDay *day, ModelContext *context, std::shared_ptr<PlaceSearchProvider> search,
                      std::shared_ptr<ReverseGeocoder> reverse, std::function<void()> onChange,
                      QObject *parent = nullptr);

  Coordinate center() const { return m_center; }
  std::optional<Coordinate> originalCoordinate() const { return m_original; }
  QString query() const { return m_query; }
  QString pickedName() const { return m_pickedName; }
  std::optional<QString> pickedTimeZoneID() const { return m_pickedZone; }
  bool lookupRunning() const { return m_lookupGeneration != 0; }
  PlaceSuggester &suggester() { return m_suggester; }

  // The map's camera came to rest (or a coordinate was typed): the pin's coordinate.
  void setCenter(Coordinate center);
  // Every change of the search text.
  void queryChanged(const QString &text);
  // Return in the search field: the first listed suggestion, if any.
  void chooseFirstSuggestion();
  // Takes a copy: the suggestion lists it came from are cleared here.
  void choose(PlaceCompletion completion);
  void clearQuery();
  // Writes the day (coordinate, zone and name rules), tells onChange, starts the reverse lookup
  // that fills the address later, and asks to close.
  void confirm();

  // "纬度, 经度" or two numbers; nothing for text that is not a coordinate on Earth.
  static std::optional<Coordinate> parseCoordinate(const QString &latitude, const QString &longitude);

signals:
  void changed();
  // The view moves its map here (a found place, or a typed coordinate).
  void centerRequested(double latitude, double longitude, double span);
  void queryReplaced(const QString &text);
  void closeRequested();

private:
  QCoro::Task<> runLookup(quint64 generation, PlaceCompletion completion);
  bool movedFromOriginal() const;

  QUuid m_dayID;
  QPointer<ModelContext> m_context;
  std::shared_ptr<PlaceSearchProvider> m_search;
  std::shared_ptr<ReverseGeocoder> m_reverse;
  std::function<void()> m_onChange;
  PlaceSuggester m_suggester;
  Coordinate m_center;
  std::optional<Coordinate> m_original;
  QString m_query;
  QString m_chosenQuery;
  QString m_pickedName;
  std::optional<QString> m_pickedZone;
  std::optional<Coordinate> m_pickedCoord;
  quint64 m_lookupGeneration = 0;
  quint64 m_lookupCounter = 0;
};
