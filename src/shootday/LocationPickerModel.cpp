#include "shootday/LocationPickerModel.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/ShootDay.h"
#include "shootday/PlaceApply.h"

#include <cmath>

LocationPickerModel::LocationPickerModel(ShootDay *day, ModelContext *context,
                                         std::shared_ptr<PlaceSearchProvider> search,
                                         std::shared_ptr<ReverseGeocoder> reverse, std::function<void()> onChange,
                                         QObject *parent)
    : QObject(parent), m_context(context), m_search(search), m_reverse(std::move(reverse)),
      m_onChange(std::move(onChange)), m_suggester(std::move(search)) {
  if (day != nullptr) {
    m_dayID = day->id();
    m_center = {day->latitude().value_or(kDefaultLatitude), day->longitude().value_or(kDefaultLongitude)};
    if (day->hasCoordinates()) m_original = Coordinate{*day->latitude(), *day->longitude()};
  } else {
    m_center = {kDefaultLatitude, kDefaultLongitude};
  }
  connect(&m_suggester, &PlaceSuggester::changed, this, &LocationPickerModel::changed);
}

void LocationPickerModel::setCenter(Coordinate center) {
  if (m_center == center) return;
  m_center = center;
  emit changed();
}

void LocationPickerModel::queryChanged(const QString &text) {
  m_query = text;
  if (!text.isEmpty() && text == m_chosenQuery) return;
  m_chosenQuery.clear();
  m_pickedName.clear();
  m_lookupGeneration = 0;
  m_suggester.update(text, m_center.latitude, m_center.longitude);
  emit changed();
}

void LocationPickerModel::chooseFirstSuggestion() {
  if (!m_suggester.items().isEmpty()) choose(m_suggester.items().first());
}

void LocationPickerModel::choose(PlaceCompletion completion) {
  m_chosenQuery = completion.title;
  m_query = completion.title;
  emit queryReplaced(completion.title);
  m_suggester.clear();
  const quint64 generation = ++m_lookupCounter;
  m_lookupGeneration = generation;
  emit changed();
  runLookup(generation, completion);
}

QCoro::Task<> LocationPickerModel::runLookup(quint64 generation, PlaceCompletion completion) {
  QPointer<LocationPickerModel> self(this);
  std::shared_ptr<PlaceSearchProvider> search = m_search;
  std::optional<FoundPlace> found;
  try {
    if (search) {
      QCoro::Task<FoundPlace> looking = search->lookup(completion);
      found = co_await looking;
    }
  } catch (...) {
  }
  if (!self || self->m_lookupGeneration != generation) co_return;
  self->m_lookupGeneration = 0;
  if (!found) {
    self->m_suggester.markFailed();
    emit self->changed();
    co_return;
  }
  self->m_center = {found->latitude, found->longitude};
  self->m_pickedName = found->name;
  self->m_pickedCoord = self->m_center;
  self->m_pickedZone = found->timeZoneID;
  emit self->centerRequested(found->latitude, found->longitude, 0.02);
  emit self->changed();
}

void LocationPickerModel::clearQuery() {
  m_query.clear();
  emit queryReplaced(QString());
  queryChanged(QString());
}

bool LocationPickerModel::movedFromOriginal() const {
  return !m_original || std::fabs(m_original->latitude - m_center.latitude) > 0.000001 ||
         std::fabs(m_original->longitude - m_center.longitude) > 0.000001;
}

void LocationPickerModel::confirm() {
  ShootDay *day = m_context ? PlaceApply::liveDay(*m_context, m_dayID) : nullptr;
  if (day == nullptr) {
    emit closeRequested();
    return;
  }
  day->setLatitude(m_center.latitude);
  day->setLongitude(m_center.longitude);
  const bool moved = movedFromOriginal();
  if (m_pickedCoord && std::fabs(m_pickedCoord->latitude - m_center.latitude) < 0.001 &&
      std::fabs(m_pickedCoord->longitude - m_center.longitude) < 0.001 && m_pickedZone && !m_pickedZone->isEmpty()) {
    day->setLocationTimeZoneID(m_pickedZone);
  } else if (moved) {
    day->setLocationTimeZoneID(std::nullopt);
  }
  const QString trimmedQuery = ModelText::trimmedBlanks(m_query);
  if (!m_pickedName.isEmpty())
    day->setLocationName(m_pickedName);
  else if (!trimmedQuery.isEmpty())
    day->setLocationName(trimmedQuery);
  const bool takeName = moved && m_pickedName.isEmpty() && trimmedQuery.isEmpty();
  if (m_onChange) m_onChange();
  PlaceApply::reverseGeocodeInto(m_reverse, m_context.data(), m_dayID, m_center.latitude, m_center.longitude, takeName,
                                 m_onChange);
  emit closeRequested();
}

std::optional<LocationPickerModel::Coordinate> LocationPickerModel::parseCoordinate(const QString &latitude,
                                                                                   const QString &longitude) {
  bool okLat = false, okLon = false;
  const double lat = latitude.trimmed().toDouble(&okLat);
  const double lon = longitude.trimmed().toDouble(&okLon);
  if (!okLat || !okLon || !std::isfinite(lat) || !std::isfinite(lon) || lat < -90 || lat > 90 || lon < -180 ||
      lon > 180)
    return std::nullopt;
  return Coordinate{lat, lon};
}
