#pragma once

#include "ui/MenuEntry.h"

#include <QWidget>
#include <functional>

class QScrollArea;

// The drawn menu card: rows of entries (check column, dot, title, shortcut, chevron), dividers,
// a hover highlight, and a scroll view when the rows are taller than the card may be. For
// assistive technology a menu with one item per entry.
class ContextMenuPanel final : public QWidget {
  Q_OBJECT
public:
  ContextMenuPanel(QList<MenuEntry> entries, QWidget *parent = nullptr);

  // Runs before an action entry's own callback (closes the menu).
  std::function<void()> onAction;
  // The pointer entered a row: the entry and the row's global rectangle.
  std::function<void(const MenuEntry &, const QRect &)> onHover;

  const QList<MenuEntry> &entries() const { return m_entries; }
  std::optional<QUuid> hovered() const { return m_hovered; }
  int hoveredIndex() const { return m_hoveredIndex; }
  bool scrolls() const { return m_scroll != nullptr; }

  // The global rectangle of the row of entry `index` (dividers have rectangles too).
  QRect rowRect(int index) const;
  // Simulated pointer actions (the row widget drives them from mouse events).
  void hoverRow(int index);  // -1: the pointer left every row
  void clickRow(int index);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  friend class MenuRowsView;
  QList<MenuEntry> m_entries;
  std::optional<QUuid> m_hovered;
  int m_hoveredIndex = -1;
  QWidget *m_rows = nullptr;
  QScrollArea *m_scroll = nullptr;
};
