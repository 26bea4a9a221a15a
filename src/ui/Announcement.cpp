#include "ui/Announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace Announcement {

Log &Log::instance() {
  static Log log;
  return log;
}

namespace {

QString pathOf(QAccessibleInterface *iface) {
  return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

// Whether an event the registry lists ("Object::", "Object:StateChanged:Showing"; an empty part
// stands for all) covers `event`, given by its parts.
bool covers(const QString &registered, const QStringList &event) {
  const QStringList parts = registered.split(QLatin1Char(':'));
  for (qsizetype i = 0; i < event.size(); ++i) {
    const QString part = parts.value(i);
    if (part.isEmpty()) return true;
    if (part.compare(event[i], Qt::CaseInsensitive) != 0) return false;
  }
  return true;
}

// Whether a listener on the bus (a screen reader from before the announcement signal) takes showing
// changes but no announcements, by the events each one registered with the registry.
bool noticeWanted(const QDBusConnection &bus) {
  QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                                    QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("GetRegisteredEvents"));
  const QDBusMessage reply = bus.call(ask, QDBus::Block, 1000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  struct Takes {
    bool announcement = false;
    bool showing = false;
  };
  QHash<QString, Takes> byOwner;
  const QDBusArgument listeners = reply.arguments().first().value<QDBusArgument>();
  listeners.beginArray();
  while (!listeners.atEnd()) {
    QString owner, event;
    listeners.beginStructure();
    listeners >> owner >> event;
    listeners.endStructure();
    Takes &t = byOwner[owner];
    t.announcement = t.announcement || covers(event, {QStringLiteral("Object"), QStringLiteral("Announcement")});
    t.showing = t.showing || covers(event, {QStringLiteral("Object"), QStringLiteral("StateChanged"), QStringLiteral("Showing")});
  }
  listeners.endArray();
  for (const Takes &t : std::as_const(byOwner))
    if (t.showing && !t.announcement) return true;
  return false;
}

// The message as a notification of the source's window that appears, which screen readers without
// the announcement signal read out. The last few stay on the bus while they are being read.
class Notice final : public QAccessibleInterface {
public:
  Notice(QWidget *window, QString message) : m_window(window), m_message(std::move(message)) {}
  bool isValid() const override { return !m_window.isNull(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override { return m_window ? QAccessible::queryAccessibleInterface(m_window) : nullptr; }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_message : QString(); }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

private:
  QPointer<QWidget> m_window;
  QString m_message;
};

void sendNotice(const QDBusConnection &bus, QWidget *source, const QString &message) {
  static QList<QAccessible::Id> shown;
  constexpr qsizetype kKept = 4;
  while (shown.size() >= kKept) QAccessible::deleteAccessibleInterface(shown.takeFirst());
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(new Notice(source->window(), message));
  shown << id;
  QDBusMessage signal = QDBusMessage::createSignal(pathOf(QAccessible::accessibleInterface(id)),
                                                   QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  signal << QStringLiteral("showing") << 1 << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
  bus.send(signal);
}

// Qt 6.4 has no announcement event: the signal goes out on Qt's own connection to the
// accessibility bus, from the path Qt gives the source's interface, as Qt's bridge sends events.
// A listener that takes no announcements gets the message as a notification as well.
void sendOnBus(QWidget *source, const QString &message, Politeness politeness) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(source);
  if (!iface) return;
  if (noticeWanted(bus)) sendNotice(bus, source, message);
  QDBusMessage signal =
      QDBusMessage::createSignal(pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("Announcement"));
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
