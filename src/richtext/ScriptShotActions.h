#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The actions that move selected script text into the storyboard, given by the script views'
// host: make new shots from the text, and fill it in as the dialogue of the current shot.
struct ScriptShotActions {
  std::function<void(const QString &)> split;  // always present
  std::function<void(const QString &)> fill;   // empty while there is no shot to fill into
  std::optional<QString> shotNumber;           // the current shot's number as shown

  // Title, tooltip and enabled state of the fill button.
  QString fillTitle() const;
  QString fillTooltip() const;
  bool canFill() const { return bool(fill); }

  // The action row of the format bar: split and fill buttons, each called with `selection`
  // exactly as selected.
  static QWidget *makeActionRow(const ScriptShotActions &actions, const QString &selection,
                                QWidget *parent = nullptr);
};
