#pragma once

class ShotTableView;

#include <QString>

// What assistive technology sees of the shot table: rows by columns of cells, each named by its
// text under its column heading, rows described as "镜头 01，content，status…"; pressing a cell
// activates it as a click would; select columns have a pop-up. The cell the keys are on has the
// focus, and every move of it is announced as a focus change.
namespace ShotTableAccessible {
// Installs the accessibility factory for shot tables (once per process) and gives `table` its
// table interface; call it first in the table's constructor.
void install(ShotTableView *table);
// Drops the cell interfaces of a table (it goes, or its rows changed).
void invalidate(ShotTableView *table);
// The rows changed: drops the cells and tells assistive technology.
void rowsChanged(ShotTableView *table);
// The keys moved to another cell, or the table got the focus: the cell gets the focus.
void keyboardCellChanged(ShotTableView *table);
// The text of a cell changed.
void cellTextChanged(ShotTableView *table, int row, const QString &columnID);
}  // namespace ShotTableAccessible
