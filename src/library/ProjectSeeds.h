#pragma once

#include "import/StoryboardTableImport.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What a new project can start from: the built-in example storyboard, or rows of a storyboard
// table (pasted or read from a CSV file). The sheet holds the rows; the save turns them into shots.
namespace ProjectSeeds {

// The example's name (product data, not translated) and its table text (UTF-8 CSV).
QString exampleName();
QString exampleStoryboardCSV();
// The example's rows (none should it not convert).
QList<StoryboardTableImport::Row> exampleRows();

// Rows of a table text with the guessed mapping, and its problems (a parse failure is the only
// problem then). The sheet takes rows only from a table without problems.
StoryboardTableImport::Conversion rowsFromText(const QString &text);
// The same for a file's bytes: UTF-8 (with or without BOM) or UTF-16; other encodings are refused
// with the message that asks for CSV UTF-8.
StoryboardTableImport::Conversion rowsFromFile(const QByteArray &bytes);

// The name after an import: the typed one when it holds something, else the imported default.
QString nameAfterImport(const QString &typed);
// The line under the seed choices; empty without rows.
QString summaryText(qsizetype rows, qsizetype images);

}  // namespace ProjectSeeds
