#include "shootday/PlaceApply.h"

#include "model/ModelContext.h"
#include "model/ShootDay.h"

#include <QPointer>

namespace PlaceApply {

ShootDay *liveDay(ModelContext &context, const QUuid &dayID) {
  ShootDay *day = context.fetchFirst<ShootDay>([&](const ShootDay *d) { return d->id() == dayID; });
  return day != nullptr && day->isLive() ? day : nullptr;
}

namespace {

bool stillAt(const ShootDay *day, double latitude, double longitude) {
  return day->latitude() == latitude && day->longitude() == longitude;
}

}  // namespace

bool applyPlacemark(ModelContext &context, const QUuid &dayID, double latitude, double longitude,
                    const Placemark &mark, bool takeName) {
  ShootDay *day = liveDay(context, dayID);
  if (day == nullptr || !stillAt(day, latitude, longitude)) return false;
  QString address;
  bool any = false;
  for (const auto *part : {&mark.locality, &mark.subLocality, &mark.thoroughfare, &mark.name}) {
    if (!part->has_value()) continue;
    address += **part;
    any = true;
  }
  if (any) day->setLocationAddress(address);
  if (takeName || day->locationName().value_or(QString()).isEmpty()) {
    if (mark.name)
      day->setLocationName(mark.name);
    else if (mark.subLocality)
      day->setLocationName(mark.subLocality);
  }
  if (mark.timeZoneID && !mark.timeZoneID->isEmpty()) day->setLocationTimeZoneID(mark.timeZoneID);
  return true;
}

QCoro::Task<> reverseGeocodeInto(std::shared_ptr<ReverseGeocoder> geocoder, ModelContext *context, QUuid dayID,
                                 double latitude, double longitude, bool takeName, std::function<void()> onChange) {
  if (!geocoder || context == nullptr) co_return;
  QPointer<ModelContext> guard(context);
  QCoro::Task<std::optional<Placemark>> asking = geocoder->reverse(latitude, longitude);
  const std::optional<Placemark> mark = co_await asking;
  if (!guard || !mark) co_return;
  if (applyPlacemark(*guard, dayID, latitude, longitude, *mark, takeName) && onChange) onChange();
}

ZoneResolver::ZoneResolver(std::shared_ptr<ReverseGeocoder> geocoder) : m_geocoder(std::move(geocoder)) {}

QString ZoneResolver::coordinateKey(double latitude, double longitude) {
  return QString::asprintf("%.2f,%.2f", latitude, longitude);
}

QCoro::Task<> ZoneResolver::resolveTimeZone(ModelContext *context, QUuid dayID, std::function<void()> written) {
  if (context == nullptr) co_return;
  QPointer<ModelContext> guard(context);
  ShootDay *day = liveDay(*context, dayID);
  if (day == nullptr) co_return;
  if (!day->locationTimeZoneID().value_or(QString()).isEmpty()) co_return;
  if (!day->latitude() || !day->longitude()) co_return;
  const double latitude = *day->latitude();
  const double longitude = *day->longitude();
  const QString key = coordinateKey(latitude, longitude);
  std::shared_ptr<State> state = m_state;
  if (state->cache.contains(key)) {
    day->setLocationTimeZoneID(state->cache.value(key));
    if (written) written();
    co_return;
  }
  if (state->pending.contains(key) || !m_geocoder) co_return;
  state->pending.insert(key);
  std::shared_ptr<ReverseGeocoder> geocoder = m_geocoder;
  QCoro::Task<std::optional<Placemark>> asking = geocoder->reverse(latitude, longitude);
  const std::optional<Placemark> mark = co_await asking;
  state->pending.remove(key);
  if (!mark || !mark->timeZoneID || mark->timeZoneID->isEmpty()) co_return;
  state->cache.insert(key, *mark->timeZoneID);
  if (!guard) co_return;
  ShootDay *again = liveDay(*guard, dayID);
  if (again == nullptr || !stillAt(again, latitude, longitude)) co_return;
  again->setLocationTimeZoneID(mark->timeZoneID);
  if (written) written();
}

}  // namespace PlaceApply
