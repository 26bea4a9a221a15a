#pragma once

#include <QList>
#include <QtNumeric>
#include <QString>
#include <QStringList>
#include <Qt>

// What a screen reader hears from this process, read from outside it over the AT-SPI bus: a
// private display (Xvfb) and session bus with the accessibility bus and registry, and a probe
// process (qv-screenreader-probe) that follows the focus and the announcements as a screen reader
// does. Suites registered with SCREENREADER (cmake/Quorvane.cmake) run on it: their main prepares
// it before the QApplication, on the xcb platform with accessibility always on.
namespace ScreenReader {

// An object on the bus as the probe read it. Cells carry their place in their table.
struct Spoken {
  QString role;  // AT-SPI role name ("table cell", "push button", ...)
  QString name;
  QString description;
  QString text;  // the text interface's text, when the object has one
  QStringList states;
  QStringList keys;  // key bindings of its actions
  double value = qQNaN();  // the value interface's current value, when the object has one
  int row = -1, column = -1, rows = -1, columns = -1;
  QString header;  // the cell's column header
  QString parentRole, parentName;
  bool valid() const { return !role.isEmpty(); }
  bool has(const char *state) const { return states.contains(QLatin1String(state)); }
  QString describe() const;
};

struct Event {
  QString kind;  // "focus", "announcement", "property-change:accessible-name", "state-changed:checked", ...
  QString role, name;  // of its source
  QString text;        // an announcement's message, a changed name or text
  int detail = 0;
};

// What was heard after an action: the events since the previous reading, and the focus now.
struct Heard {
  Spoken focus;
  QList<Event> events;
  QStringList announcements() const;
  int count(const QString &kind) const;
  QString describe() const;  // for failure messages
};

// Sets up the display, the buses and the probe and points this process at them. Call before the
// QApplication. False with the reason when a tool is missing or does not start.
bool prepare(QString *why);
// Whether this process runs on the bus (prepare succeeded).
bool active();
// Stops what prepare started.
void shutdown();

// Waits until this application is on the bus (once; after the QApplication exists).
bool attach();
// What was heard since the last reading, up to now.
Heard read();
// Presses a key on the focus widget (the open popup, the active window) as the keyboard does,
// then reads.
Heard press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text into the focus widget, then reads.
Heard type(const QString &text);
// The showing objects of the application, depth first.
QList<Spoken> tree();

}  // namespace ScreenReader
