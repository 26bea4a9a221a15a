#pragma once

class ShotTableView;

// What assistive technology sees of the shot table: the table with one row per shot (labelled
// "镜头 01，content，status…") and a cell per column with a label ("镜号：01"); pressing a cell
// activates it as a click would. Select columns are announced as pop-up buttons.
namespace ShotTableAccessible {
// Installs the accessibility factory for shot tables (once per process).
void install();
// Drops the row and cell interfaces of a table whose rows changed.
void invalidate(ShotTableView *table);
}  // namespace ShotTableAccessible
