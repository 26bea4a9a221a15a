#pragma once

#include "shootday/PlaceServices.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class ModelContext;
class ShootDay;

// Writing what a lookup found into a shoot day. The day is held by id: an answer that arrives
// after the day was deleted, or after its coordinate moved, writes nothing.
namespace PlaceApply {

// The live day of that id in the context, or none.
ShootDay *liveDay(ModelContext &context, const QUuid &dayID);

// Address from locality, sub-locality, street and name joined without separator; the name when
// `takeName` or the day has none; the zone when the placemark has one. Returns whether it wrote:
// only into a live day still at (latitude, longitude).
bool applyPlacemark(ModelContext &context, const QUuid &dayID, double latitude, double longitude,
                    const Placemark &mark, bool takeName);

// Looks the coordinate up and applies the answer; `onChange` runs after a write.
QCoro::Task<> reverseGeocodeInto(std::shared_ptr<ReverseGeocoder> geocoder, ModelContext *context, QUuid dayID,
                                 double latitude, double longitude, bool takeName, std::function<void()> onChange);

// Fills a day's empty time zone from the reverse lookup, once per rounded place ("%.2f,%.2f"):
// the answer is cached for the process and written only into a live day still at the exact
// coordinate looked up; `written` runs after that write.
class ZoneResolver {
public:
  explicit ZoneResolver(std::shared_ptr<ReverseGeocoder> geocoder);
  QCoro::Task<> resolveTimeZone(ModelContext *context, QUuid dayID, std::function<void()> written);
  static QString coordinateKey(double latitude, double longitude);
  bool isPending(const QString &key) const { return m_state->pending.contains(key); }

private:
  // Shared with running lookups, which may outlive the resolver.
  struct State {
    QHash<QString, QString> cache;
    QSet<QString> pending;
  };
  std::shared_ptr<ReverseGeocoder> m_geocoder;
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace PlaceApply
