#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QGeoPositionInfoSource;

// The machine's position, one fix at a time. The standard provider reads QtPositioning's default
// source (geoclue on Linux); tests hand in their own.
class LocationProvider : public QObject {
  Q_OBJECT
public:
  enum class Access { notDetermined, restricted, denied, authorized };
  struct Fix {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Fix &) const = default;
  };

  using QObject::QObject;

  virtual Access access() const = 0;
  // Asks for access; the answer comes as accessChanged.
  virtual void requestAccess() = 0;
  // One fix: located or failed follows.
  virtual void requestLocation() = 0;
  virtual void stop() = 0;

  static std::unique_ptr<LocationProvider> standard();

signals:
  void accessChanged(LocationProvider::Access access);
  void located(QList<LocationProvider::Fix> fixes);
  // `denied`: access was refused; otherwise no position could be had.
  void failed(bool denied);
};

// QtPositioning's default source. Linux asks for access when a position is requested (the
// desktop's location agent), so access is "authorized" until a request is refused. A machine
// without a source fails every request.
class PositionSourceLocationProvider final : public LocationProvider {
  Q_OBJECT
public:
  explicit PositionSourceLocationProvider(QObject *parent = nullptr);

  Access access() const override;
  void requestAccess() override;
  void requestLocation() override;
  void stop() override;

private:
  QGeoPositionInfoSource *m_source = nullptr;
  bool m_refused = false;
};
