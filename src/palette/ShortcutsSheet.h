#pragma once

#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <functional>

// The keyboard shortcuts sheet: five groups in two columns ("通用" and "灵感板" on the left, the
// rest on the right), each row what the keys do beside their key caps, a stop of the keys read as
// the action with its keys. It binds no keys itself.
class ShortcutsSheet final : public QWidget {
  Q_OBJECT
public:
  struct Shortcut {
    const char *group;
    QStringList keys;  // one entry per key cap, left to right
    const char *action;
    QKeySequence binding = {};  // what the window's action is bound to; its caps are `keys`
  };
  static QList<Shortcut> shortcuts();
  // The key sequence bound to `action` (its text key), from the rows above; empty when unbound.
  static QKeySequence binding(const char *action);
  // Key caps of a sequence: "⇧", "Ctrl", "Alt", "Super", then the key.
  static QStringList keyCaps(const QKeySequence &sequence);
  // The caps as a screen reader says them: symbols by their keys' names ("⇧" Shift, "←" Left),
  // modifiers joined to their key with "+", other caps side by side as alternatives.
  static QString spokenKeys(const QStringList &caps);
  // The group keys in order; the first two form the left column.
  static QList<const char *> groups();

  explicit ShortcutsSheet(std::function<void()> onClose, QWidget *parent = nullptr);
};
