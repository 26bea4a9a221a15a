/*
 * Builds the kinds of menu entry and works out how large a panel a list of them needs. Heights
 * come from fixed row and divider sizes, widths from measured text plus the optional columns that
 * at least one entry asks for.
 */
#include "ui/MenuEntry.h"

#include "ui/Fonts.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <cmath>

MenuEntry MenuEntry::makeAction(const QString &title, std::function<void()> action) {
  MenuEntry e;
  e.title = title;
  e.action = std::move(action);
  return e;
}

MenuEntry MenuEntry::makeSubmenu(const QString &title, QList<MenuEntry> children) {
  MenuEntry e;
  e.title = title;
  e.kind = Kind::submenu;
  e.children = std::move(children);
  return e;
}

MenuEntry MenuEntry::makeDivider() {
  MenuEntry e;
  e.kind = Kind::divider;
  return e;
}

int MenuEntry::contentHeight(const QList<MenuEntry> &entries) {
  int rows = 0;
  int dividers = 0;
  // The conditional picks the counter to increment; a submenu counts as a row.
  for (const auto &e : entries) (e.kind == Kind::divider ? dividers : rows)++;
  // Three rows and one divider give 10 + 84 + 9 = 103.
  return 2 * kInset + kRowHeight * rows + kDividerHeight * dividers;
}

QSize MenuEntry::panelSize(const QList<MenuEntry> &entries) {
  const QFontMetricsF titleMetrics(qvFont(Tokens::Type::body));
  const QFontMetricsF shortcutMetrics(qvFont(Tokens::Type::secondary));
  qreal titleWidth = 0;
  qreal shortcutWidth = 0;
  bool anyRow = false;
  bool anyDot = false;
  bool anySubmenu = false;
  bool anyShortcut = false;
  bool anyChecked = false;
  for (const auto &e : entries) {
    // Tested before dividers are skipped, so a divider with a `checked` value also reserves the
    // column.
    if (e.checked.has_value()) anyChecked = true;
    if (e.kind == Kind::divider) continue;
    anyRow = true;
    titleWidth = std::max(titleWidth, titleMetrics.horizontalAdvance(e.title));
    if (e.dot) anyDot = true;
    if (e.kind == Kind::submenu) anySubmenu = true;
    if (e.shortcut) {
      anyShortcut = true;
      shortcutWidth = std::max(shortcutWidth, shortcutMetrics.horizontalAdvance(*e.shortcut));
    }
  }
  // Row padding 10 + 10, the flexible gap 8 + spacing, and room for the row's stack spacing.
  const qreal rowChrome = 20 + 10 + 28;
  qreal base = anyRow ? std::ceil(titleWidth) + rowChrome : rowChrome;
  if (anyDot) base += 16;
  if (anySubmenu) base += 14;
  // A shortcut that is set but measures zero wide reserves no column.
  const qreal shortcutColumn = (anyShortcut && std::ceil(shortcutWidth) > 0) ? std::ceil(shortcutWidth) + 24 : 0;
  const qreal checkColumn = anyChecked ? 18 : 0;
  // A 100.4 px title alone gives 101 + 58 = 159, raised to 168; with a 30 px shortcut it is 159 +
  // 54 = 213.
  const int width = int(std::min<qreal>(kMaxWidth, std::max<qreal>(kMinWidth, checkColumn + shortcutColumn + base)));
  // Fifteen rows need 430 and are cut to 420.
  const int height = std::min(kMaxHeight, contentHeight(entries));
  return {width, height};
}
