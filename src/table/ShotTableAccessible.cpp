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

// The columns that have cells, the same for every row (taken from the first one).
CellLabels columnsOf(ShotTableView *table) { return cellsOf(table, 0); }

// Key of the interfaces of a table: (row, cell); cell -1 is the row itself, row -1 a column heading.
constexpr int kHeadingRow = -1;

// One row, one cell or one column heading of the table.
class TableElement final : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleTableCellInterface {
public:
  TableElement(ShotTableView *table, int row, int cell) : m_table(table), m_row(row), m_cell(cell) {}
  bool isHeading() const { return m_row == kHeadingRow; }
  bool isValid() const override {
    if (!m_table) return false;
    if (isHeading()) return m_cell >= 0 && m_cell < columnsOf(m_table).columns.size();
    return m_table->shotAtRow(m_row) != nullptr;
  }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    if (!m_table) return nullptr;
    return m_cell < 0 || isHeading() ? QAccessible::queryAccessibleInterface(m_table) : element(m_table, m_row, -1);
  }
  QAccessibleInterface *child(int index) const override {
    if (m_cell >= 0 || isHeading() || !m_table || index < 0 || index >= childCount()) return nullptr;
    return element(m_table, m_row, index);
  }
  int childCount() const override {
    return m_cell < 0 && !isHeading() && m_table ? int(cellsOf(m_table, m_row).columns.size()) : 0;
  }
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
    if (!isValid()) return {};
    if (isHeading()) return t == QAccessible::Name ? columnsOf(m_table).labels.value(m_cell).title : QString();
    if (m_cell < 0) {
      if (t != QAccessible::Name) return {};
      const Shot *shot = m_table->shotAtRow(m_row);
      return TableCellText::rowAccessibilityLabel(*shot, m_table->inputs().manageMode, m_table->checked().contains(shot->remoteID()));
    }
    const TableCellText::CellLabel label = cellsOf(m_table, m_row).labels.value(m_cell);
    if (t == QAccessible::Name) return label.value;
    if (t == QAccessible::Description) return label.label;
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    QRect r;
    if (isHeading()) {
      const QRect cell = m_table->cellRect(0, columnsOf(m_table).columns.value(m_cell));
      return QRect(m_table->mapToGlobal(QPoint(cell.x() + m_table->viewport()->x(), 0)),
                   QSize(cell.width(), ShotTableView::kHeaderHeight));
    }
    if (m_cell < 0) {
      r = QRect(0, int(m_table->rowStrip().top(m_row) - m_table->verticalScrollBar()->value()), m_table->viewport()->width(),
                int(m_table->rowStrip().height(m_row)));
    } else {
      r = m_table->cellRect(m_row, cellsOf(m_table, m_row).columns.value(m_cell));
    }
    return QRect(m_table->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (isHeading()) return QAccessible::ColumnHeader;
    if (m_cell < 0) return QAccessible::Row;
    return isValid() && cellsOf(m_table, m_row).labels.value(m_cell).popup ? QAccessible::ButtonMenu : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) s.invalid = true;
    if (!isHeading() && m_cell >= 0 && isSelected()) s.selected = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (isHeading()) return nullptr;
    if (type == QAccessible::ActionInterface && m_cell >= 0) return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::TableCellInterface && m_cell >= 0) return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString &name) override {
    if (name != pressAction() || !isValid()) return;
    m_table->activateCell(m_row, cellsOf(m_table, m_row).columns.value(m_cell));
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // Cell of the table interface.
  bool isSelected() const override {
    const Shot *shot = m_table ? m_table->shotAtRow(m_row) : nullptr;
    return shot && m_table->inputs().selectedID == shot->remoteID();
  }
  QList<QAccessibleInterface *> columnHeaderCells() const override {
    if (!m_table || m_cell < 0) return {};
    return {element(m_table, kHeadingRow, m_cell)};
  }
  QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_cell; }
  int rowIndex() const override { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface *table() const override { return m_table ? QAccessible::queryAccessibleInterface(m_table) : nullptr; }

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

// The table: its rows as children, and rows by columns of cells through the table interface,
// every cell with its column heading.
class TableInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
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
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface *caption() const override { return nullptr; }
  QAccessibleInterface *summary() const override { return nullptr; }
  QAccessibleInterface *cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return element(table(), row, column);
  }
  int rowCount() const override { return table()->rowStrip().count(); }
  int columnCount() const override { return rowCount() > 0 ? int(columnsOf(table()).columns.size()) : 0; }
  QString columnDescription(int column) const override { return columnsOf(table()).labels.value(column).title; }
  QString rowDescription(int row) const override {
    QAccessibleInterface *r = row >= 0 && row < rowCount() ? element(table(), row, -1) : nullptr;
    return r ? r->text(QAccessible::Name) : QString();
  }
  int selectedCellCount() const override { return int(selectedCells().size()); }
  QList<QAccessibleInterface *> selectedCells() const override {
    QList<QAccessibleInterface *> out;
    for (int row : selectedRows())
      for (int c = 0; c < columnCount(); ++c) out << element(table(), row, c);
    return out;
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    const auto selected = table()->inputs().selectedID;
    const int row = selected ? table()->rowOf(*selected) : -1;
    return row >= 0 ? QList<int>{row} : QList<int>{};
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  // Selection belongs to the shot area; assistive technology presses a cell instead.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent *) override {}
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
