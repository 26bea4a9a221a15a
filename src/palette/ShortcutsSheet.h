#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

// The keyboard shortcuts sheet: five groups in two columns ("通用" and "灵感板" on the left, the
// rest on the right), each row what the keys do beside their key caps. It binds no keys itself.
class ShortcutsSheet final : public QWidget {
  Q_OBJECT
public:
  struct Shortcut {
    const char *group;
    QStringList keys;  // one entry per key cap, left to right
    const char *action;
  };
  static QList<Shortcut> shortcuts();
  // The group keys in order; the first two form the left column.
  static QList<const char *> groups();

  explicit ShortcutsSheet(std::function<void()> onClose, QWidget *parent = nullptr);
};
