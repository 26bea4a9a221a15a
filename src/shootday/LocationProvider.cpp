#include "shootday/LocationProvider.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

std::unique_ptr<LocationProvider> LocationProvider::standard() {
  return std::make_unique<PositionSourceLocationProvider>();
}

PositionSourceLocationProvider::PositionSourceLocationProvider(QObject *parent)
    : LocationProvider(parent), m_source(QGeoPositionInfoSource::createDefaultSource(this)) {
  if (!m_source) return;
  connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
    if (!info.isValid()) return;
    emit located({Fix{info.coordinate().latitude(), info.coordinate().longitude()}});
  });
  connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
    if (error == QGeoPositionInfoSource::NoError) return;
    const bool denied = error == QGeoPositionInfoSource::AccessError;
    if (denied) m_refused = true;
    emit failed(denied);
  });
}

LocationProvider::Access PositionSourceLocationProvider::access() const {
  return m_refused ? Access::denied : Access::authorized;
}

void PositionSourceLocationProvider::requestAccess() {
  QTimer::singleShot(0, this, [this] { emit accessChanged(access()); });
}

void PositionSourceLocationProvider::requestLocation() {
  if (!m_source) {
    QTimer::singleShot(0, this, [this] { emit failed(false); });
    return;
  }
  m_source->requestUpdate(15000);
}

void PositionSourceLocationProvider::stop() {
  if (m_source) m_source->stopUpdates();
}
