#pragma once

#include "model/ProjectCustomColumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Shot;

// Texts of table cells: what a cell shows, what an edit reads and writes back, short labels and
// the accessibility texts of cells and rows. Column identifiers: "num", "thumb", "content",
// "col." + a built-in field's raw value, "custom:" + a custom column id.
namespace TableCellText {

// The raw values of the built-in shot-field columns, in their fixed order.
const QStringList &builtInRawValues();
bool isBuiltInRaw(const QString &raw);

// Default heading of a column identifier (the column model's).
QString defaultColumnTitle(const QString &columnID);
// Short label of a built-in column: "时段", "场景", "备注", else its title.
QString compactColumnTitle(const QString &raw);

// What a built-in column shows for a shot (sizes, movements and times of day in the app language).
QString cellDisplayText(const QString &raw, const Shot &shot);
// The same with the column looked up once, for reading many shots; null for an unknown raw value.
using CellTextReader = QString (*)(const Shot &);
CellTextReader cellDisplayTextReader(const QString &raw);
// For the columns whose text is a translation of the stored value (size, movement, time of day),
// that stored value: shots with equal values show equal texts. Null for the other columns.
CellTextReader cellSourceReader(const QString &raw);

// The cell's value as one text (the start and end of an edit), nothing for columns without one.
std::optional<QString> cellEditText(const QString &columnID, const Shot &shot);
// Writes a text produced by cellEditText back (undo and redo); other columns are ignored.
void setCellEditText(const QString &text, const QString &columnID, Shot &shot);

// The built-in columns (raw values, fixed order) not in `visible` that hold content for the shot.
QStringList hiddenColumnsWithContent(const Shot &shot, const QStringList &visible);

// Accessibility texts of a cell: its column title, its shown value ("空" when empty), both as one
// label ("镜号：01"), and whether it is a pop-up (select custom column).
struct CellLabel {
  QString label;
  bool popup = false;
  QString title;
  QString value;
};
std::optional<CellLabel> accessibilityCellText(const Shot &shot, const QString &columnID,
                                               const QList<ProjectCustomColumn> &customColumns,
                                               const std::function<QString(const QString &)> &title);
QString rowAccessibilityLabel(const Shot &shot, bool manageMode, bool checked);

// The custom column named by a "custom:" identifier.
std::optional<ProjectCustomColumn> customColumn(const QString &columnID, const QList<ProjectCustomColumn> &columns);

}  // namespace TableCellText
