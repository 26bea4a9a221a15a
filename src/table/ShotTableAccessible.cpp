#include "table/ShotTableAccessible.h"

#include "model/Shot.h"
#include "table/ShotTableView.h"
#include "table/TableCellText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace {

// Interfaces made for a table, by (row, column index); column -1 is the row itself.
QHash<ShotTableView *, QHash<std::pair<int, int>, QAccessible::Id>> &registry() {
  static QHash<ShotTableView *, QHash<std::pair<int, int>, QAccessible::Id>> ids;
  return ids;
}

QAccessibleInterface *element(ShotTableView *table, int row, int column);

struct CellLabels {
  QStringList columns;
  QList<TableCellText::CellLabel> labels;
};

CellLabels cellsOf(ShotTableView *table, int row) {
  CellLabels out;
  Shot *shot = table->shotAtRow(row);
  if (!shot) return out;
  for (const auto &c : table->columnStrip().columns()) {
    const auto label = TableCellText::accessibilityCellText(*shot, c.id, table->inputs().customColumns,
                                                            [table](const QString &id) { return table->heading(id); });
    if (!label) continue;
    out.columns << c.id;
    out.labels << *label;
  }
  return out;
}

// One row or one cell of the table.
class TableElement final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TableElement(ShotTableView *table, int row, int cell) : m_table(table), m_row(row), m_cell(cell) {}
  bool isValid() const override { return m_table && m_table->shotAtRow(m_row); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    if (!m_table) return nullptr;
    return m_cell < 0 ? QAccessible::queryAccessibleInterface(m_table) : element(m_table, m_row, -1);
  }
  QAccessibleInterface *child(int index) const override {
    if (m_cell >= 0 || !m_table || index < 0 || index >= childCount()) return nullptr;
    return element(m_table, m_row, index);
  }
  int childCount() const override { return m_cell < 0 && m_table ? int(cellsOf(m_table, m_row).columns.size()) : 0; }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (element(m_table, m_row, i) == child) return i;
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    if (m_cell < 0) {
      const Shot *shot = m_table->shotAtRow(m_row);
      return TableCellText::rowAccessibilityLabel(*shot, m_table->inputs().manageMode, m_table->checked().contains(shot->remoteID()));
    }
    return cellsOf(m_table, m_row).labels.value(m_cell).label;
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    QRect r;
    if (m_cell < 0) {
      r = QRect(0, int(m_table->rowStrip().top(m_row) - m_table->verticalScrollBar()->value()), m_table->viewport()->width(),
                int(m_table->rowStrip().height(m_row)));
    } else {
      r = m_table->cellRect(m_row, cellsOf(m_table, m_row).columns.value(m_cell));
    }
    return QRect(m_table->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (m_cell < 0) return QAccessible::Row;
    return isValid() && cellsOf(m_table, m_row).labels.value(m_cell).popup ? QAccessible::ButtonMenu : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) s.invalid = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface && m_cell >= 0 ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString &name) override {
    if (name != pressAction() || !isValid()) return;
    m_table->activateCell(m_row, cellsOf(m_table, m_row).columns.value(m_cell));
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QPointer<ShotTableView> m_table;
  int m_row;
  int m_cell;
};

QAccessibleInterface *element(ShotTableView *table, int row, int column) {
  auto &ids = registry()[table];
  const auto key = std::make_pair(row, column);
  if (const auto it = ids.constFind(key); it != ids.cend())
    if (QAccessibleInterface *existing = QAccessible::accessibleInterface(*it)) return existing;
  auto *made = new TableElement(table, row, column);
  ids.insert(key, QAccessible::registerAccessibleInterface(made));
  return made;
}

// The table: its rows as children.
class TableInterface final : public QAccessibleWidget {
public:
  explicit TableInterface(ShotTableView *table) : QAccessibleWidget(table, QAccessible::Table) {}
  ShotTableView *table() const { return static_cast<ShotTableView *>(widget()); }
  int childCount() const override { return table()->rowStrip().count(); }
  QAccessibleInterface *child(int index) const override {
    return index >= 0 && index < childCount() ? element(table(), index, -1) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (registry().value(table()).value({i, -1}) == QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child))) return i;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? table()->accessibleName() : QAccessibleWidget::text(t);
  }
};

QAccessibleInterface *factory(const QString &key, QObject *object) {
  if (key == QLatin1String("ShotTableView"))
    if (auto *table = qobject_cast<ShotTableView *>(object)) return new TableInterface(table);
  return nullptr;
}

}  // namespace

namespace ShotTableAccessible {

void install() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
}

void invalidate(ShotTableView *table) {
  const auto ids = registry().take(table);
  for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
}

}  // namespace ShotTableAccessible
