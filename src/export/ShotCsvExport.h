#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Project;
class Shot;

// The shots of a project as a CSV table for spreadsheets: UTF-8 with a byte order mark, CRLF
// between lines, 13 built-in fields and then the active custom columns.
namespace ShotCsvExport {

QByteArray exportShotsCSV(const Project &project, const QList<Shot *> &shots);
// A field as written: quoted when it holds a comma, a double quote, a line feed or a carriage
// return; a field that a spreadsheet would run as a formula gets a leading "'".
QString csvField(const QString &value);
// Reads CSV text (RFC 4180 quoting) back into rows of fields.
QList<QStringList> parseCsv(const QString &text);

}  // namespace ShotCsvExport
