/*
 * Sets up a private display, buses and a probe process, sends key events to this process's widgets
 * and returns what the probe heard. prepare() comes before the QApplication, attach() after it,
 * then press(), type(), read() and tree() in any order, and shutdown() at the end. Questions go
 * through ask(), which writes one command line to the probe and takes one JSON line back;
 * spokenFrom() turns the objects in it into structs. The child processes and the two progress
 * flags are shared by the whole process, so there is one such setup at a time.
 */
#include "ScreenReader.h"
#include "TestChild.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ScreenReader {

namespace {

using namespace TestChild;

Child xvfb, sessionBus, probe;
// The owner of org.a11y.Bus. It is started through the session bus and not by spawn(), so it is
// known only by the pid the bus gives; -1 until then.
pid_t launcher = -1;
// Set only after each step of prepare() has succeeded; attach() refuses to run without it.
bool prepared = false;
bool attached = false;

// Gives an empty object when there is no probe, the write falls short or the line is no JSON
// object; callers then read defaults, such as a focus that is not valid(). For a report or a tree
// the probe calls back into this application before it answers, so those calls have to be served
// during the wait.
QJsonObject ask(const QByteArray &command, int timeoutMs = 20000) {
  if (probe.in < 0) return {};
  const QByteArray line = command + '\n';
  if (::write(probe.in, line.constData(), size_t(line.size())) != line.size()) return {};
  return QJsonDocument::fromJson(lineFrom(probe, timeoutMs)).object();
}

Spoken spokenFrom(const QJsonObject &o) {
  Spoken s;
  s.role = o.value(QStringLiteral("role")).toString();
  s.name = o.value(QStringLiteral("name")).toString();
  s.description = o.value(QStringLiteral("description")).toString();
  s.text = o.value(QStringLiteral("text")).toString();
  // Left as NaN when absent, which keeps "no value" apart from a real 0.
  if (o.contains(QStringLiteral("value"))) s.value = o.value(QStringLiteral("value")).toDouble();
  for (const QJsonValue &v : o.value(QStringLiteral("states")).toArray()) s.states << v.toString();
  for (const QJsonValue &v : o.value(QStringLiteral("keys")).toArray()) s.keys << v.toString();
  // -1 stands for "not in a table", since 0 is the first row.
  s.row = o.value(QStringLiteral("row")).toInt(-1);
  s.column = o.value(QStringLiteral("column")).toInt(-1);
  s.rows = o.value(QStringLiteral("rows")).toInt(-1);
  s.columns = o.value(QStringLiteral("columns")).toInt(-1);
  s.header = o.value(QStringLiteral("header")).toString();
  const QJsonObject parent = o.value(QStringLiteral("parent")).toObject();
  s.parentRole = parent.value(QStringLiteral("role")).toString();
  s.parentName = parent.value(QStringLiteral("name")).toString();
  return s;
}

// Follows the order in which keys are delivered: a grabber comes before an open popup, a popup
// before the focus widget. Null when no window is active either.
QWidget *keyTarget() {
  if (QWidget *grabber = QWidget::keyboardGrabber()) return grabber;
  if (QWidget *popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  if (QWidget *focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

// A key as the window system hands it on once the registry has seen it.
void send(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text) {
  QWidget *target = keyTarget();
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  // Asked again because the press may have moved the focus or closed the popup: a Tab pressed in
  // one field is released in the next.
  if (QWidget *now = keyTarget()) target = now;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // With these modifiers a key is a shortcut and enters no text.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter: return QStringLiteral("\r");
  case Qt::Key_Space: return QStringLiteral(" ");
  case Qt::Key_Tab: return QStringLiteral("\t");
  default: break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Key_C is 2 past Key_A, so it gives 'c', and 'C' with Shift.
    const QChar c(u'a' + (key - Qt::Key_A));
    return modifiers & Qt::ShiftModifier ? QString(c.toUpper()) : QString(c);
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(u'0' + (key - Qt::Key_0)));
  // Codes in this range are the ASCII characters themselves. What Shift makes of such a key
  // depends on the keyboard layout, so its text stays empty.
  if (key > Qt::Key_Space && key < 0x7f && !(modifiers & Qt::ShiftModifier)) return QString(QChar(char16_t(key)));
  return {};
}

}  // namespace

QString Spoken::describe() const {
  if (!valid()) return QStringLiteral("(nothing)");
  // One arg() call places both strings, so a "%2" inside the role is not taken for a place to
  // fill.
  QString s = QStringLiteral("[%1] \"%2\"").arg(role, name);
  if (!text.isEmpty()) s += QStringLiteral(" text \"%1\"").arg(text);
  if (!description.isEmpty()) s += QStringLiteral(" description \"%1\"").arg(description);
  if (!qIsNaN(value)) s += QStringLiteral(" value %1").arg(value);
  if (row >= 0) s += QStringLiteral(" row %1/%2 column %3/%4 header \"%5\"").arg(row).arg(rows).arg(column).arg(columns).arg(header);
  if (!parentRole.isEmpty()) s += QStringLiteral(" in [%1] \"%2\"").arg(parentRole, parentName);
  s += QStringLiteral(" {%1}").arg(states.join(QLatin1Char(',')));
  return s;
}

QStringList Heard::announcements() const {
  QStringList out;
  for (const Event &e : events)
    if (e.kind == QLatin1String("announcement")) out << e.text;
  return out;
}

// Compares the whole kind: "state-changed" does not count "state-changed:checked".
int Heard::count(const QString &kind) const {
  return int(std::count_if(events.cbegin(), events.cend(), [&](const Event &e) { return e.kind == kind; }));
}

QString Heard::describe() const {
  QStringList lines{QStringLiteral("focus: ") + focus.describe()};
  for (const Event &e : events)
    lines << QStringLiteral("  %1 from [%2] \"%3\"%4").arg(e.kind, e.role, e.name,
                                                         e.text.isEmpty() ? QString() : QStringLiteral(": \"%1\"").arg(e.text));
  return lines.join(QLatin1Char('\n'));
}

// `why` must not be null; it is written only on failure. The checks for tools come before the
// first spawn, so a failure there leaves nothing to stop, while later ones go through shutdown().
bool prepare(QString *why) {
  const QString probePath = qEnvironmentVariable("QV_SCREENREADER_PROBE");
  for (const char *t : {"Xvfb", "dbus-daemon", "dbus-send"}) {
    if (tool(t).isEmpty()) {
      *why = QStringLiteral("%1 is missing").arg(QLatin1String(t));
      return false;
    }
  }
  if (!QFileInfo::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")) &&
      !QFileInfo::exists(QStringLiteral("/usr/libexec/at-spi2-registryd"))) {
    *why = QStringLiteral("at-spi2-core is missing");
    return false;
  }
  if (probePath.isEmpty() || !QFileInfo(probePath).isExecutable()) {
    *why = QStringLiteral("QV_SCREENREADER_PROBE names no probe");
    return false;
  }
  // With -displayfd Xvfb picks a free display number and writes it to stdout, so parallel runs do
  // not collide and reading the line also waits for the server to come up.
  xvfb = spawn({tool("Xvfb"), QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1440x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
               false);
  const QByteArray display = lineFrom(xvfb, 20000).trimmed();
  if (display.isEmpty()) {
    *why = QStringLiteral("Xvfb did not start");
    shutdown();
    return false;
  }
  // The line holds only the number: "5" becomes ":5".
  qputenv("DISPLAY", ":" + display);
  // --nofork keeps the daemon the direct child, so the pid held here stays the right one to stop.
  sessionBus = spawn({tool("dbus-daemon"), QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")},
                     false);
  const QByteArray address = lineFrom(sessionBus, 20000).trimmed();
  if (address.isEmpty()) {
    *why = QStringLiteral("dbus-daemon did not start");
    shutdown();
    return false;
  }
  // Has to be set before dbus-send and the probe start and before this process first uses its
  // session bus, as all of them find the bus by it.
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  // Starts the accessibility bus (and with it the registry) and learns its address.
  Child get = spawn({tool("dbus-send"), QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                     QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")},
                    false);
  // The address only proves that the bus is up and is not kept. dbus-send ends after its reply, so
  // it is reaped here and not left to shutdown().
  const QByteArray a11y = lineFrom(get, 20000).trimmed();
  ::waitpid(get.pid, nullptr, 0);
  ::close(get.out);
  if (a11y.isEmpty()) {
    *why = QStringLiteral("the accessibility bus did not start");
    shutdown();
    return false;
  }
  // Qt finds the accessibility bus through the session bus (an address set beforehand in
  // AT_SPI_BUS_ADDRESS leaves Qt 6.4's bridge off), and so does the probe.
  probe = spawn({probePath}, true);
  // The probe writes its ready line after going through its event registrations; an error line has
  // no such field and counts as a failure.
  if (!QJsonDocument::fromJson(lineFrom(probe, 20000)).object().value(QStringLiteral("ready")).toBool()) {
    *why = QStringLiteral("the probe did not start");
    shutdown();
    return false;
  }
  // Both settings are read while the QApplication comes up, so setting them later has no effect.
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  prepared = true;
  return true;
}

bool active() { return prepared; }

// Goes from the users of the buses down to the display. prepare() also calls this halfway, when
// some children have not been started.
void shutdown() {
  stop(probe);
  // Needed only when attach() has not learned the pid. Without an application object the question
  // is skipped, as in a prepare() that fails before there is one.
  if (launcher <= 0 && QCoreApplication::instance() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.a11y.Bus"));
    if (pid.isValid()) launcher = pid_t(pid.value());
  }
  // The check matters: kill() with -1 would signal every process this user may signal.
  if (launcher > 0) ::kill(launcher, SIGTERM);
  launcher = -1;
  // Only now, since the question about the launcher's pid needs this bus.
  stop(sessionBus);
  stop(xvfb);
  prepared = false;
  attached = false;
}

bool attach() {
  if (!prepared) return false;
  if (attached) return true;
  // Learns the launcher now, while the session bus is certainly up.
  const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.a11y.Bus"));
  if (pid.isValid()) launcher = pid_t(pid.value());
  // Accessibility is switched on by answers that arrive through the event loop, so the loop must
  // be turned while waiting.
  QDeadlineTimer deadline(20000);
  while (!QAccessible::isActive() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!QAccessible::isActive()) {
    std::fprintf(stderr, "screen reader bus: accessibility is not active on %s\n", qPrintable(QGuiApplication::platformName()));
    return false;
  }
  // Once the probe has found this pid it drops the events gathered so far, so the first reading
  // starts from here.
  const QJsonObject answer = ask("app " + QByteArray::number(QCoreApplication::applicationPid()));
  attached = answer.value(QStringLiteral("ok")).toBool();
  if (!attached)
    std::fprintf(stderr, "screen reader bus: %s\n", QJsonDocument(answer).toJson(QJsonDocument::Compact).constData());
  return attached;
}

Heard read() {
  Heard h;
  // Lets queued work send its focus changes and announcements before the probe is asked. The probe
  // empties its list with each report, so an event is returned once.
  QCoreApplication::processEvents();
  const QJsonObject o = ask("report");
  h.focus = spokenFrom(o.value(QStringLiteral("focus")).toObject());
  for (const QJsonValue &v : o.value(QStringLiteral("events")).toArray()) {
    const QJsonObject e = v.toObject();
    h.events << Event{e.value(QStringLiteral("kind")).toString(), e.value(QStringLiteral("role")).toString(),
                      e.value(QStringLiteral("name")).toString(), e.value(QStringLiteral("text")).toString(),
                      e.value(QStringLiteral("detail")).toInt()};
  }
  return h;
}

Heard press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  send(key, modifiers, keyText(key, modifiers));
  return read();
}

Heard type(const QString &text) {
  for (const QChar c : text) {
    // Qt's codes for letters are the upper-case ones: 'a' and 'A' both become Key_A and differ by
    // Shift and text. Other characters go as an unknown key that carries only its text.
    const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    send(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
  // One reading for the whole text, so the events of all its characters come together.
  return read();
}

QList<Spoken> tree() {
  QList<Spoken> out;
  // The longer wait allows for the several bus calls the probe makes for each object.
  for (const QJsonValue &v : ask("tree", 60000).value(QStringLiteral("tree")).toArray()) out << spokenFrom(v.toObject());
  return out;
}

}  // namespace ScreenReader
