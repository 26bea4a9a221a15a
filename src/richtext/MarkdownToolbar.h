#pragma once

#include "richtext/MarkdownFormat.h"
#include "richtext/ScriptShotActions.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ContextMenuController;

// The content of the floating format bar: a heading dropdown, the command buttons in two groups
// and the colour button, and in the script editor a second row with the script-to-shot actions.
// Built afresh at every show; everything it does goes out through the callbacks.
//
// Buttons are named "heading", "color" and "format:<index>" (index in MarkdownFormat order).
class MarkdownToolbar final : public QWidget {
  Q_OBJECT
public:
  struct Params {
    MarkdownFormatSet active;
    ShotTextColor::Keys colors;
    std::function<void(MarkdownFormat)> apply;
    std::function<void(const QRect &)> openColors;  // the colour button's global frame
    std::optional<ScriptShotActions> shotActions;
    QString selection;
  };

  explicit MarkdownToolbar(Params params, QWidget *parent = nullptr);

  // Height of the bar: 36, or 67 with the action row.
  static int heightFor(bool withActions);
  // The two groups of (command, symbol name).
  static const std::vector<std::vector<std::pair<MarkdownFormat, QString>>> &buttonGroups();
  // The one heading menu of all format bars.
  static ContextMenuController &headingMenu();
  // "H1", "H2", "H3" or "H".
  static QString headingLabel(const MarkdownFormatSet &active);

  // Opens the heading menu under a global button frame; false (and nothing changes) while one
  // is open.
  bool openHeadingMenu(const QRect &buttonFrame);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Params m_params;
};
