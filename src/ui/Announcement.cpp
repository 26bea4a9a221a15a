#include "ui/Announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QWidget>

namespace Announcement {

Log &Log::instance() {
  static Log log;
  return log;
}

namespace {

// Qt 6.4 has no announcement event: the signal goes out on Qt's own connection to the
// accessibility bus, from the path Qt gives the source's interface, as Qt's bridge sends events.
void sendOnBus(QWidget *source, const QString &message, Politeness politeness) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(source);
  if (!iface) return;
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("Announcement"));
  signal << QString() << int(politeness) << 0 << QVariant::fromValue(QDBusVariant(message)) << QVariantMap();
  bus.send(signal);
}

}  // namespace

void announce(QWidget *source, const QString &message, Politeness politeness) {
  if (message.trimmed().isEmpty()) return;
  if (!source) source = QApplication::activeWindow();
  emit Log::instance().announced(message, politeness);
  if (source) sendOnBus(source, message, politeness);
}

}  // namespace Announcement
