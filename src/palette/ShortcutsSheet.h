#pragma once

#include <QWidget>
#include <functional>

// The keyboard shortcuts sheet: one group per area, each row the keys and what they do.
class ShortcutsSheet final : public QWidget {
  Q_OBJECT
public:
  struct Shortcut {
    const char *group;
    QString keys;
    const char *action;
  };
  static QList<Shortcut> shortcuts();

  explicit ShortcutsSheet(std::function<void()> onClose, QWidget *parent = nullptr);
};
