#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// One entry of a custom context menu. Titles arrive already localised.
struct MenuEntry {
  enum class Kind { action, submenu, divider };

  QUuid id = QUuid::createUuid();
  QString title;
  std::optional<QColor> dot;           // 7 px colour dot before the title
  bool destructive = false;            // title in the danger colour
  Kind kind = Kind::action;
  std::function<void()> action;        // kind action: runs after the menu closed
  QList<MenuEntry> children;        // kind submenu: one level deep
  std::optional<QString> shortcut;     // key text at the row's end (display only)
  std::optional<bool> checked;         // nothing: no check column; false: reserved, invisible
  bool disabled = false;               // drawn at 40 %, no hover fill, click ignored

  static MenuEntry makeAction(const QString &title, std::function<void()> action);
  static MenuEntry makeSubmenu(const QString &title, QList<MenuEntry> children);
  static MenuEntry makeDivider();

  // Size of the menu content: width from the widest title and shortcut with the optional dot,
  // chevron and check columns, 168..320; height 10 + 28 per row + 9 per divider, at most 420.
  static QSize panelSize(const QList<MenuEntry> &entries);
  // The unclamped height; above kMaxHeight the rows scroll.
  static int contentHeight(const QList<MenuEntry> &entries);

  static constexpr int kRowHeight = 28;
  static constexpr int kDividerHeight = 9;
  static constexpr int kInset = 5;
  static constexpr int kMinWidth = 168;
  static constexpr int kMaxWidth = 320;
  static constexpr int kMaxHeight = 420;
};
