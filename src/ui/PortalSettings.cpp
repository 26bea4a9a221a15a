/*
 * Reads desktop settings from the portal over the session bus and passes on its change signals.
 * readAhead() sends a request without waiting and keeps the pending call under group and key;
 * read() uses up that call if there is one, else asks and blocks. A change signal throws the
 * pending call away.
 */
#include "ui/PortalSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
constexpr int kTimeoutMs = 500;

// The separator keeps pairs apart: "a" with "bc" and "ab" with "c" would otherwise share one key.
QString settingKey(const QString &group, const QString &key) { return group + QLatin1Char('\n') + key; }

QDBusMessage readCall(const QString &group, const QString &key) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  call << group << key;
  return call;
}

}  // namespace

PortalSettings &PortalSettings::shared() {
  // Never deleted, so its destructor does not run during shutdown.
  static PortalSettings *settings = new PortalSettings;
  return *settings;
}

PortalSettings::PortalSettings() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected())
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void PortalSettings::readAhead(const QString &group, const QString &key) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || m_ahead.contains(settingKey(group, key))) return;
  m_ahead.insert(settingKey(group, key), bus.asyncCall(readCall(group, key), kTimeoutMs));
}

std::optional<QVariant> PortalSettings::read(const QString &group, const QString &key) {
  QDBusMessage reply;
  if (auto ahead = m_ahead.find(settingKey(group, key)); ahead != m_ahead.end()) {
    QDBusPendingCall call = *ahead;
    // An early answer serves one read; the next read of the same setting asks the bus again. The
    // local copy keeps the call alive after the entry is erased.
    m_ahead.erase(ahead);
    call.waitForFinished();
    reply = call.reply();
  } else {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    reply = bus.call(readCall(group, key), QDBus::Block, kTimeoutMs);
  }
  // Errors, timeouts and empty replies all give nullopt, so the caller needs its own default.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  // The answer is a variant, sometimes wrapped twice.
  QVariant value = reply.arguments().constFirst();
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  return value;
}

void PortalSettings::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &) {
  m_ahead.remove(settingKey(group, key));  // an answer sent ahead may predate the change
  emit settingChanged(group, key);
}
