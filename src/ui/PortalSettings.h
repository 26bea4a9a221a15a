#pragma once

#include <QDBusPendingCall>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class QDBusVariant;

// The desktop portal's settings (org.freedesktop.portal.Settings on the session bus). A setting
// asked for ahead is sent at once without waiting, and its first read takes that answer; later
// reads ask again. One subscription follows the portal's changes for every reader. Main thread.
class PortalSettings final : public QObject {
  Q_OBJECT
public:
  static PortalSettings &shared();

  void readAhead(const QString &group, const QString &key);
  // The setting's value, unwrapped; nothing without a bus, a portal or such a setting.
  std::optional<QVariant> read(const QString &group, const QString &key);

signals:
  void settingChanged(const QString &group, const QString &key);

private slots:
  void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
  PortalSettings();

  QHash<QString, QDBusPendingCall> m_ahead;
};
