/*
 * Presents the table widget to assistive technology through Qt's accessibility interfaces. The
 * installed factory makes one interface for the table, which hands out cells and column headings
 * on demand, each made once per row and cell index and remembered by its accessible id. Both kinds
 * keep only the table and their two indices and read text, geometry and state from it at each
 * query. Since those indices go stale when rows change, rowsChanged drops the remembered
 * interfaces before it announces a model reset. The other notifications report a moved keyboard
 * focus or a changed cell text.
 */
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
  // Holds ids rather than pointers, because the interfaces belong to Qt's accessibility cache: an
  // id whose interface is gone looks up as null, where a pointer would dangle. The key is the bare
  // table pointer, and an entry stays until invalidate takes it.
  static QHash<ShotTableView *, QHash<std::pair<int, int>, QAccessible::Id>> ids;
  return ids;
}

// Declared ahead because TableElement looks up its column heading through it, while its body needs
// the complete TableElement.
QAccessibleInterface *element(ShotTableView *table, int row, int column);

// Parallel lists: entry i of both belongs to cell i, so a cell index is valid in either one.
struct CellLabels {
  QStringList columns;
  QList<TableCellText::CellLabel> labels;
};

// Builds the cells of a row afresh on each call. Columns without a label are skipped, so a cell
// index is not an index into the strip: if the second of three columns has no label, the third is
// cell 1. A row without a shot gives empty lists.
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

// Key of the interfaces of a table: (row, cell); row -1 is a column heading.
constexpr int kHeadingRow = -1;

// The cell the keys are on, by index among the cells of its row; -1 when there is none.
int keyboardCellIndex(ShotTableView *table) {
  // Without an active shot the selected one stands in. The result is also -1 when that shot has no
  // row or the keyboard column has no cell, as indexOf finds nothing then.
  const auto id = table->activeShotID() ? table->activeShotID() : table->inputs().selectedID;
  if (!id || table->rowOf(*id) < 0) return -1;
  return int(columnsOf(table).columns.indexOf(table->keyboardColumn()));
}

// One cell or one column heading of the table. Cells are the table's children, row by row, as
// assistive technology counts them: child index = row × columns + column.
class TableElement final : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleTableCellInterface {
public:
  TableElement(ShotTableView *table, int row, int cell) : m_table(table), m_row(row), m_cell(cell) {}
  bool isHeading() const { return m_row == kHeadingRow; }
  bool isValid() const override {
    // Checked at each query, since a client may hold the interface after the table is destroyed or
    // its rows or columns have changed.
    if (!m_table || m_cell < 0) return false;
    // A heading has no shot, so it is measured against the first row's cells. In a table without
    // rows no heading is valid.
    if (isHeading()) return m_cell < columnsOf(m_table).columns.size();
    return m_table->shotAtRow(m_row) != nullptr && m_cell < cellsOf(m_table, m_row).columns.size();
  }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override { return m_table ? QAccessible::queryAccessibleInterface(m_table) : nullptr; }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    if (isHeading()) return columnsOf(m_table).labels.value(m_cell).title;
    return cellsOf(m_table, m_row).labels.value(m_cell).value;
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // A heading borrows the horizontal place of the cell beneath it in row 0. The cell is in
    // viewport coordinates and the heading is mapped from the table itself, hence the added
    // viewport offset: a cell at x 200 in a viewport at x 1 puts the heading at x 201, from the
    // table's top edge.
    const QRect cell = m_table->cellRect(isHeading() ? 0 : m_row, columnsOf(m_table).columns.value(m_cell));
    if (isHeading())
      return QRect(m_table->mapToGlobal(QPoint(cell.x() + m_table->viewport()->x(), 0)),
                   QSize(cell.width(), ShotTableView::kHeaderHeight));
    return QRect(m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return isHeading() ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (isHeading()) return s;
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    // While an editor is open no cell claims the focus; the table's focusChild then answers with
    // the editor. Without an active shot a null id is looked up.
    s.focused = m_table->hasFocus() && !m_table->isEditing() && m_row == m_table->rowOf(m_table->activeShotID().value_or(QUuid())) &&
                m_cell == keyboardCellIndex(m_table);
    // Status and option cells open a menu.
    const CellLabels cells = cellsOf(m_table, m_row);
    s.hasPopup = cells.labels.value(m_cell).popup || cells.columns.value(m_cell) == QLatin1String("col.status");
    // A row in view shows all its cells, also those scrolled aside: a screen reader reads the
    // showing cells of a row, and would never read those.
    const QRect cell = m_table->cellRect(m_row, columnsOf(m_table).columns.value(m_cell));
    const QRect view = m_table->viewport()->rect();
    // Compares heights only. In a viewport 600 high the bottom is 599, so a cell starting at 599
    // still counts as showing and one starting at 600 does not.
    if (!m_table->isVisible() || cell.bottom() < view.top() || cell.top() > view.bottom()) s.offscreen = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    // A heading offers neither actions nor the cell interface, so the table's indexOfChild answers
    // -1 for it.
    if (isHeading()) return nullptr;
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString &name) override {
    // The cell may have lost its row since the client fetched it, so validity is checked before
    // anything is activated.
    if (name != pressAction() || !isValid()) return;
    m_table->activateCell(m_row, cellsOf(m_table, m_row).columns.value(m_cell));
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // Cell of the table interface.
  bool isSelected() const override {
    // Selection goes by shot, so every cell of the selected row reports itself selected.
    const Shot *shot = m_table ? m_table->shotAtRow(m_row) : nullptr;
    return shot && m_table->inputs().selectedID == shot->remoteID();
  }
  QList<QAccessibleInterface *> columnHeaderCells() const override {
    if (!m_table || isHeading()) return {};
    return {element(m_table, kHeadingRow, m_cell)};
  }
  QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_cell; }
  int rowIndex() const override { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface *table() const override { return parent(); }

private:
  // Becomes null when the table is destroyed, which turns the element invalid instead of leaving
  // it a dangling pointer.
  QPointer<ShotTableView> m_table;
  // kHeadingRow for a column heading.
  int m_row;
  // Index into the lists of cellsOf, not into the column strip.
  int m_cell;
};

// Returns the same interface for the same pair until invalidate runs, so clients see a stable
// identity. The indices are not checked here; callers do that first where they could be out of
// range.
QAccessibleInterface *element(ShotTableView *table, int row, int column) {
  auto &ids = registry()[table];
  const auto key = std::make_pair(row, column);
  // A remembered id may have lost its interface. The lookup then gives null, and a new element
  // replaces the entry below.
  if (const auto it = ids.constFind(key); it != ids.cend())
    if (QAccessibleInterface *existing = QAccessible::accessibleInterface(*it)) return existing;
  auto *made = new TableElement(table, row, column);
  // Registering passes ownership of the new element to Qt's cache, so nothing here deletes it
  // directly.
  ids.insert(key, QAccessible::registerAccessibleInterface(made));
  return made;
}

// The table: rows by columns of cells, every cell with its column heading; the open cell editor
// follows the cells as the last child. The focus is on the cell the keys are on.
class TableInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TableInterface(ShotTableView *table) : QAccessibleWidget(table, QAccessible::Table) {}
  ShotTableView *table() const { return static_cast<ShotTableView *>(widget()); }
  int cellCount() const { return rowCount() * columnCount(); }
  QAccessibleInterface *editor() const {
    return table()->editorWidget() ? QAccessible::queryAccessibleInterface(table()->editorWidget()) : nullptr;
  }
  int childCount() const override { return cellCount() + (editor() ? 1 : 0); }
  QAccessibleInterface *child(int index) const override {
    const int columns = columnCount();
    // With 5 columns, index 13 is row 2, column 3. Without cells the range test fails first, so
    // the division by zero columns is never reached. Headings are not counted as children.
    if (index >= 0 && index < cellCount()) return element(table(), index / columns, index % columns);
    return index == cellCount() ? editor() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child) return -1;
    // Tested before the cell cast, because the editor is no cell of this table and sits just past
    // the last one.
    if (child == editor()) return cellCount();
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    // Turns away headings, which have no cell interface, and cells of another table, whose indices
    // would otherwise pass for ours.
    if (!cell || cell->table() != this) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
  }
  QAccessibleInterface *focusChild() const override {
    // An open editor comes before the cell under it.
    if (QAccessibleInterface *e = editor(); e && table()->isEditing()) return e;
    const auto id = table()->activeShotID();
    const int row = id ? table()->rowOf(*id) : -1;
    const int cell = keyboardCellIndex(table());
    return row >= 0 && cell >= 0 ? element(table(), row, cell) : nullptr;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QPoint at = table()->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = table()->rowAtViewport(at);
    const auto column = table()->columnAtViewport(at);
    if (row < 0 || !column) return nullptr;
    // A column can be under the point and still have no cell, which gives -1 and no child.
    const int cell = int(columnsOf(table()).columns.indexOf(*column));
    return cell >= 0 ? element(table(), row, cell) : nullptr;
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
    // Checked here because element would make and register an interface for any pair it is given.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return element(table(), row, column);
  }
  int rowCount() const override { return table()->rowStrip().count(); }
  // Columns are read from row 0, so a table without rows has no columns either.
  int columnCount() const override { return rowCount() > 0 ? int(columnsOf(table()).columns.size()) : 0; }
  QString columnDescription(int column) const override { return columnsOf(table()).labels.value(column).title; }
  QString rowDescription(int row) const override {
    const Shot *shot = table()->shotAtRow(row);
    if (!shot) return {};
    return TableCellText::rowAccessibilityLabel(*shot, table()->inputs().manageMode, table()->checked().contains(shot->remoteID()));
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
    // A selected shot without a row in the table counts as no selection, so the list holds one row
    // at most.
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

// A null result leaves the object to Qt's other factories.
QAccessibleInterface *factory(const QString &key, QObject *object) {
  if (key == QLatin1String("ShotTableView"))
    if (auto *table = qobject_cast<ShotTableView *>(object)) return new TableInterface(table);
  return nullptr;
}

}  // namespace

namespace ShotTableAccessible {

void install(ShotTableView *table) {
  // The static initialiser runs once per process, so the factory is installed once however many
  // tables call this.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
  // An interface made for the table before it was a table (an event sent while its base classes
  // were built) is the plain scroll area's: drop it, so the next query makes the table's.
  QAccessibleInterface *made = QAccessible::queryAccessibleInterface(table);
  if (made && !dynamic_cast<TableInterface *>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Pointers obtained from element are dead after this. The table's own interface is not in the
// registry and stays.
void invalidate(ShotTableView *table) {
  const auto ids = registry().take(table);
  for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
}

void rowsChanged(ShotTableView *table) {
  // Comes before the activity check, as elements made earlier hold old row numbers even if no
  // client is listening now. It also precedes the event, so a client that reacts by asking for
  // cells gets new ones.
  invalidate(table);
  if (!QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent event(table, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

void keyboardCellChanged(ShotTableView *table) {
  // During editing focusChild would return the editor, not a cell, so nothing is announced then.
  if (!QAccessible::isActive() || !table->hasFocus() || table->isEditing()) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
  QAccessibleInterface *cell = iface ? iface->focusChild() : nullptr;
  if (!cell) return;
  QAccessibleEvent focus(cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void cellTextChanged(ShotTableView *table, int row, const QString &columnID) {
  if (!QAccessible::isActive()) return;
  const int cell = int(columnsOf(table).columns.indexOf(columnID));
  // Both tests come before element, so no interface is registered for a column without a cell or a
  // row without a shot.
  if (cell < 0 || !table->shotAtRow(row)) return;
  // A cell gives its value as its accessible name, so a changed value is a changed name.
  QAccessibleEvent changed(element(table, row, cell), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace ShotTableAccessible
