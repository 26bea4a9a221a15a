// qv-screenreader-probe: reads one application's accessibility tree over the AT-SPI bus, from
// outside its process, as a screen reader does. It registers for focus, object and window events
// with the registry, follows the focus, and answers commands read line by line on stdin with one
// JSON line on stdout:
//   app <pid>    waits until the process <pid> is on the bus   -> {"ok":true}
//   report       what was announced since the last report and the focused object now
//                -> {"focus":{...},"events":[{...}]}
//   tree         the showing objects of the application        -> {"tree":[{"depth":..,...}]}
// Before answering a report it makes a call to the application: signals the application sent
// before it answered arrive first, so the report holds everything up to the moment it was asked.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

// Serves as both the service name and the interface name of the registry.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The registry and each application have their top object at this same path; the service name
// tells them apart.
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

// An object on the bus is known by its service and path together, as each application has paths of
// its own.
struct Ref {
  QString service;
  QDBusObjectPath path;
  // AT-SPI says "no object" with a special path instead of an error, even when a service is named.
  bool isNull() const { return service.isEmpty() || path.path() == QLatin1String("/org/a11y/atspi/null"); }
};

// Writes the pair as one D-Bus structure. The order of the fields must stay the same as in the
// reading operator below.
QDBusArgument &operator<<(QDBusArgument &arg, const Ref &r) {
  arg.beginStructure();
  arg << r.service << r.path;
  arg.endStructure();
  return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, Ref &r) {
  arg.beginStructure();
  arg >> r.service >> r.path;
  arg.endStructure();
  return arg;
}

}  // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it
// and opened again after it.
Q_DECLARE_METATYPE(Ref)

namespace {

// AT-SPI state numbers, in order.
const char *const kStates[] = {
    "invalid",   "active",       "armed",       "busy",          "checked",          "collapsed",
    "defunct",   "editable",     "enabled",     "expandable",    "expanded",         "focusable",
    "focused",   "has-tooltip",  "horizontal",  "iconified",     "modal",            "multi-line",
    "multiselectable", "opaque", "pressed",     "resizable",     "selectable",       "selected",
    "sensitive", "showing",      "single-line", "stale",         "transient",        "vertical",
    "visible",   "manages-descendants", "indeterminate", "required", "truncated",   "animated",
    "invalid-entry", "supports-autocompletion", "selectable-text", "is-default", "visited",
    "checkable", "has-popup",    "read-only"};

// Follows one application on the bus. onEvent() gathers signals while D-Bus messages are
// processed, and handle() answers commands from what was gathered and from fresh calls to the
// application. The focus is kept from report to report, while the events are handed out once.
class Probe : public QObject {
  Q_OBJECT
public:
  explicit Probe(const QDBusConnection &bus) : m_bus(bus) {
    // QtDBus can only turn these types into arguments and back once they are registered, so this
    // comes before the first call.
    qDBusRegisterMetaType<Ref>();
    qDBusRegisterMetaType<QList<Ref>>();
    qDBusRegisterMetaType<QList<uint>>();
    // Empty service and path match any sender, as the application is not known yet. Connecting
    // before the registrations below means that no event they set off is missed.
    for (const char *member : {"StateChanged", "PropertyChange", "Announcement", "TextChanged", "ValueChanged",
                               "SelectionChanged", "ActiveDescendantChanged"})
      m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QString::fromLatin1(member),
                    this, SLOT(onEvent(QDBusMessage)));
    m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("Focus"), this,
                  SLOT(onEvent(QDBusMessage)));
    for (const char *member : {"Activate", "Create", "Destroy"})
      m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Window"), QString::fromLatin1(member),
                    this, SLOT(onEvent(QDBusMessage)));
    // Applications send only the events someone registered for. The first call starts the
    // registry, and on a busy machine the one started for it may go away without an answer
    // ("disconnected without replying"): each registration is made again until it is taken.
    for (const char *event : {"object:", "focus:", "window:"}) {
      // Each of the three registrations has 20 seconds of its own; one call without an answer uses
      // up to 5 of them.
      QDeadlineTimer deadline(20000);
      while (call(kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry, QStringLiteral("RegisterEvent"),
                  {QString::fromLatin1(event)})
                     .type() != QDBusMessage::ReplyMessage &&
             !deadline.hasExpired())
        QThread::msleep(20);
    }
  }

  // Splits at the first space: "app 1234" gives the command "app" and the argument "1234". An
  // unknown command is answered too, so the asker gets a line for each line it sent.
  QJsonObject handle(const QString &line) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("app")) return findApp(argument.toLongLong());
    if (command == QLatin1String("report")) return report();
    if (command == QLatin1String("tree")) return tree();
    return {{QStringLiteral("error"), QStringLiteral("unknown command")}};
  }

public slots:
  void onEvent(const QDBusMessage &message) {
    // Until findApp() has succeeded m_app is empty and events of all applications pass; findApp()
    // then throws them away.
    if (!m_app.isEmpty() && message.service() != m_app) return;
    // An AT-SPI event carries a detail string, two numbers and a value. value(i) gives an empty
    // variant for an argument that is missing, so a short message does no harm.
    const QList<QVariant> args = message.arguments();
    const QString detail = args.value(0).toString();
    const int detail1 = args.value(1).toInt();
    // StateChanged with the detail "checked" becomes "state-changed:checked"; Focus without a
    // detail is just "focus".
    QString kind = message.member() == QLatin1String("Focus") ? QStringLiteral("focus") : kebab(message.member());
    if (!detail.isEmpty()) kind += QLatin1Char(':') + detail;
    const Ref source{message.service(), QDBusObjectPath(message.path())};
    // Either signal moves the focus. Losing it (detail1 of 0) changes nothing, so the last focused
    // object stays the answer until another one gains the focus.
    if (message.member() == QLatin1String("Focus") ||
        (message.member() == QLatin1String("StateChanged") && detail == QLatin1String("focused") && detail1 == 1))
      m_focus = source;
    // The focus event repeats the focused state change; one of them is enough.
    if (message.member() == QLatin1String("StateChanged") && detail == QLatin1String("focused")) return;
    Event e{kind, source, detail1, {}};
    // The value comes wrapped in a D-Bus variant. Only a string, such as an announcement's message
    // or a new name, is kept as text; a number or an object leaves it empty.
    const QVariant any = args.value(3).value<QDBusVariant>().variant();
    if (any.typeId() == QMetaType::QString) e.text = any.toString();
    m_events << e;
  }

private:
  // Holds only a reference to the source. Its role and name are asked for when the report is made,
  // so they are those of that moment.
  struct Event {
    QString kind;
    Ref source;
    int detail1;
    QString text;
  };

  static QString kebab(const QString &member) {
    QString out;
    for (const QChar c : member) {
      // No dash before the first capital: "PropertyChange" becomes "property-change".
      if (c.isUpper() && !out.isEmpty()) out += QLatin1Char('-');
      out += c.toLower();
    }
    return out;
  }

  // Waits up to 5 seconds without running the event loop, so signals that arrive meanwhile stay
  // queued and m_events does not change under a caller that loops over it. A failure comes back as
  // an error message, which is why callers check the reply's type.
  QDBusMessage call(const QString &service, const QString &path, const QString &interface, const QString &method,
                    const QList<QVariant> &args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return m_bus.call(m, QDBus::Block, 5000);
  }

  // Gives an invalid variant when the object is gone or lacks the property; callers' toString()
  // and toInt() make "" and 0 of it.
  QVariant property(const Ref &r, const QString &interface, const QString &name) {
    const QDBusMessage reply = call(r.service, r.path.path(), kProperties, QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
  }

  // Structures and lists arrive still packed in a QDBusArgument and need qdbus_cast, while plain
  // strings and numbers are already in the variant. A failed call gives T{}: an empty list, 0 or a
  // null Ref.
  template <typename T>
  T answer(const Ref &r, const QString &interface, const QString &method, const QList<QVariant> &args = {}) {
    const QDBusMessage reply = call(r.service, r.path.path(), interface, method, args);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return T{};
    const QVariant v = reply.arguments().first();
    if (v.canConvert<QDBusArgument>()) return qdbus_cast<T>(v.value<QDBusArgument>());
    return v.value<T>();
  }

  // A property that is itself a structure is still packed after property() has unwrapped the
  // variant around it.
  Ref refProperty(const Ref &r, const QString &interface, const QString &name) {
    const QVariant v = property(r, interface, name);
    return v.canConvert<QDBusArgument>() ? qdbus_cast<Ref>(v.value<QDBusArgument>()) : Ref{};
  }

  QJsonObject findApp(qint64 pid) {
    QElapsedTimer clock;
    clock.start();
    // The registry's root object is the desktop, whose children are the applications on the bus.
    const Ref desktop{kRegistry, QDBusObjectPath(kRoot)};
    while (clock.elapsed() < 20000) {
      for (const Ref &app : answer<QList<Ref>>(desktop, kAccessible, QStringLiteral("GetChildren"))) {
        // The bus tells which process owns a service, so the match does not depend on the
        // application's name.
        const QDBusReply<uint> owner = m_bus.interface()->servicePid(app.service);
        if (owner.isValid() && owner.value() == pid) {
          // From here on onEvent() drops signals from other senders, and the events gathered
          // before are cleared.
          m_app = app.service;
          m_events.clear();
          return {{QStringLiteral("ok"), true}};
        }
      }
      // The application may join the bus late, so the list is asked for again after a short pause.
      QThread::msleep(20);
      QCoreApplication::processEvents();
    }
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("the application is not on the bus")}};
  }

  // `withPlace` adds the parent and the place in its table. The parent is described without it, so
  // the recursion ends after one step.
  QJsonObject describe(const Ref &r, bool withPlace) {
    QJsonObject o;
    // An empty object is how a report says that nothing has the focus.
    if (r.isNull()) return o;
    o[QStringLiteral("path")] = r.path.path();
    o[QStringLiteral("name")] = property(r, kAccessible, QStringLiteral("Name")).toString();
    o[QStringLiteral("description")] = property(r, kAccessible, QStringLiteral("Description")).toString();
    o[QStringLiteral("role")] = answer<QString>(r, kAccessible, QStringLiteral("GetRoleName"));
    // A screen reader goes by the role's number; Qt's role names do not tell a password text.
    constexpr uint kPasswordText = 40;
    if (answer<uint>(r, kAccessible, QStringLiteral("GetRole")) == kPasswordText) o[QStringLiteral("role")] = QStringLiteral("password text");
    QJsonArray states;
    // The states come as 32-bit words: bit 9 of word 1 is number 41, "checkable". A number past
    // the end of the table is written as digits, so 44 becomes "44".
    const QList<uint> bits = answer<QList<uint>>(r, kAccessible, QStringLiteral("GetState"));
    for (int word = 0; word < bits.size(); ++word)
      for (int bit = 0; bit < 32; ++bit)
        if (bits[word] & (1u << bit)) {
          const int n = word * 32 + bit;
          states << (n < int(std::size(kStates)) ? QString::fromLatin1(kStates[n]) : QString::number(n));
        }
    o[QStringLiteral("states")] = states;
    // Asked first so that a field appears only when the object supports it; a reader can then tell
    // a missing value from 0.
    const QStringList interfaces = answer<QStringList>(r, kAccessible, QStringLiteral("GetInterfaces"));
    // The offsets 0 and -1 ask for the text from its start to its end.
    if (interfaces.contains(QStringLiteral("org.a11y.atspi.Text"))) {
      o[QStringLiteral("text")] =
          answer<QString>(r, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    }
    if (interfaces.contains(QStringLiteral("org.a11y.atspi.Value")))
      o[QStringLiteral("value")] = property(r, QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue")).toDouble();
    if (interfaces.contains(QStringLiteral("org.a11y.atspi.Action"))) {
      const int n = property(r, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("NActions")).toInt();
      QJsonArray keys;
      for (int i = 0; i < n; ++i) {
        const QString key = answer<QString>(r, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetKeyBinding"), {i});
        // Actions without a key are skipped, and an object with no keys at all gets no "keys"
        // field.
        if (!key.isEmpty()) keys << key;
      }
      if (!keys.isEmpty()) o[QStringLiteral("keys")] = keys;
    }
    // The "rows" field is also the mark of a table: the placing of a cell below goes by whether
    // its parent has one.
    if (interfaces.contains(QStringLiteral("org.a11y.atspi.Table"))) {
      o[QStringLiteral("rows")] = property(r, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NRows")).toInt();
      o[QStringLiteral("columns")] = property(r, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NColumns")).toInt();
    }
    if (!withPlace) return o;
    // A cell is placed by its table, the parent, as a screen reader asks it.
    const Ref parent = refProperty(r, kAccessible, QStringLiteral("Parent"));
    if (parent.isNull()) return o;
    const QJsonObject container = describe(parent, false);
    o[QStringLiteral("parent")] = container;
    if (!container.contains(QStringLiteral("rows"))) return o;
    const QString table = QStringLiteral("org.a11y.atspi.Table");
    // The table itself turns the child index into row and column, since only it knows how its
    // children are laid out.
    const int index = answer<int>(r, kAccessible, QStringLiteral("GetIndexInParent"));
    const int row = answer<int>(parent, table, QStringLiteral("GetRowAtIndex"), {index});
    const int column = answer<int>(parent, table, QStringLiteral("GetColumnAtIndex"), {index});
    o[QStringLiteral("row")] = row;
    o[QStringLiteral("column")] = column;
    // Rows and columns of a cell are the size of its table, so a reader can say "row 2 of 10".
    o[QStringLiteral("rows")] = container[QStringLiteral("rows")];
    o[QStringLiteral("columns")] = container[QStringLiteral("columns")];
    const Ref header = answer<Ref>(parent, table, QStringLiteral("GetColumnHeader"), {column});
    // A column without a header leaves the field out.
    if (!header.isNull()) o[QStringLiteral("header")] = property(header, kAccessible, QStringLiteral("Name")).toString();
    return o;
  }

  QJsonObject report() {
    // The fence: everything the application sent before this answer is queued here by now.
    if (!m_app.isEmpty()) call(m_app, kRoot, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
    QCoreApplication::processEvents();
    QJsonArray events;
    // Several events from one object describe it only once per report, which saves a round of bus
    // calls for each. The path is enough as a key because after findApp() the events come from one
    // application.
    QHash<QString, QJsonObject> seen;
    for (const Event &e : std::as_const(m_events)) {
      QJsonObject source = seen.value(e.source.path.path());
      if (source.isEmpty()) {
        source = describe(e.source, false);
        seen.insert(e.source.path.path(), source);
      }
      // Of the source's description only role and name go into the event; the focused object is
      // the one described in full.
      QJsonObject o{{QStringLiteral("kind"), e.kind},
                    {QStringLiteral("detail"), e.detail1},
                    {QStringLiteral("role"), source.value(QStringLiteral("role"))},
                    {QStringLiteral("name"), source.value(QStringLiteral("name"))}};
      if (!e.text.isEmpty()) o[QStringLiteral("text")] = e.text;
      events << o;
    }
    // The next report starts empty, so no event is told twice. m_focus stays as it is.
    m_events.clear();
    return {{QStringLiteral("focus"), describe(m_focus, true)}, {QStringLiteral("events"), events}};
  }

  // Writes each object before its children, so the list reads depth first and "depth" alone gives
  // the nesting back.
  void walk(const Ref &r, int depth, QJsonArray &out) {
    // Bounds the walk even if objects name each other as children: it turns back below depth 40 or
    // once more than 3000 objects are written.
    if (out.size() > 3000 || depth > 40) return;
    QJsonObject o = describe(r, false);
    // An object that is not showing is left out with everything under it. The application object
    // at depth 0 is exempt, so the walk gets past it whatever its states are.
    if (!o.value(QStringLiteral("states")).toArray().contains(QStringLiteral("showing")) && depth > 0) return;
    o[QStringLiteral("depth")] = depth;
    out << o;
    for (const Ref &child : answer<QList<Ref>>(r, kAccessible, QStringLiteral("GetChildren")))
      if (!child.isNull()) walk(child, depth + 1, out);
  }

  QJsonObject tree() {
    QJsonArray out;
    // Before a successful "app" command there is nothing to walk, and the answer is an empty list.
    if (!m_app.isEmpty()) walk(Ref{m_app, QDBusObjectPath(kRoot)}, 0, out);
    return {{QStringLiteral("tree"), out}};
  }

  QDBusConnection m_bus;
  // Bus name of the followed application; empty until findApp() succeeds.
  QString m_app;
  // The last object that gained the focus; null until one has.
  Ref m_focus;
  QList<Event> m_events;
};

// An address in the environment wins. Otherwise the session bus is asked, which also starts the
// accessibility bus when it is not running yet. On failure the result is empty, and main() then
// finds no connection.
QString busAddress() {
  const QString set = QProcessEnvironment::systemEnvironment().value(QStringLiteral("AT_SPI_BUS_ADDRESS"));
  if (!set.isEmpty()) return set;
  QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                  QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
  // The longer wait leaves time for the service to be started first.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, 10000);
  return reply.arguments().value(0).toString();
}

void say(const QJsonObject &o) {
  // Compact JSON holds no line breaks, so the one added here marks the end of the answer.
  const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  // Into a pipe stdout is buffered in blocks; without the flush the answer would stay here while
  // the asker waits for it.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString address = busAddress();
  QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("probe"));
  if (!bus.isConnected()) {
    // Written in place of the ready line, so whoever started the probe reads a reason and need not
    // wait for its time to run out.
    say({{QStringLiteral("error"), QStringLiteral("no accessibility bus")}});
    return 1;
  }
  Probe probe(bus);
  // Sent only after the constructor has gone through the registrations, so the asker does not act
  // before the probe listens.
  say({{QStringLiteral("ready"), true}});
  // Holds an unfinished line between reads: after "rep" and then "ort\ntr" the command "report" is
  // answered and "tr" stays.
  QByteArray pending;
  // Input is watched from the event loop, so D-Bus signals are still taken in while no command is
  // waiting.
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // 0 means that the other end closed the pipe. Quitting then keeps the probe from outliving the
    // process that started it.
    if (n <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, n);
    // One read may bring several commands; each is answered in the order it came.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending.left(end)).trimmed();
      pending.remove(0, end + 1);
      // A blank line gets no answer.
      if (!line.isEmpty()) say(probe.handle(line));
    }
  });
  return app.exec();
}

#include "ScreenReaderProbe.moc"
