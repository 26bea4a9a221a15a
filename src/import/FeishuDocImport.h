#pragma once

#include "import/StoryboardTableImport.h"

#include <QList>
#include <QString>
#include <QStringList>

// The table record shared by the online-document import and the Office import, and its mapping
// into storyboard rows. Pure functions; any thread.
namespace FeishuDocImport {

struct Document {
  struct Row {
    QStringList cells;           // one per column; shot markdown allowed
    QList<QStringList> images;   // one list of image references per column
    bool operator==(const Row &) const = default;
  };
  QString title;
  QStringList headers;
  QList<Row> rows;
};

struct Storyboard {
  QString title;
  QList<StoryboardTableImport::Row> rows;
  QList<QStringList> imageTokens;  // one list per row of `rows`, or empty
  QStringList issues;
  QStringList ignoredHeaders;
  QStringList notices;  // said in the preview, the import goes on
};

// Guesses a field per header, converts the rows, and collects for each accepted row the image
// references of the columns mapped to no field. Never fails.
Storyboard makeStoryboard(const QString &title, const QStringList &headers, const QList<Document::Row> &rows);

// Every reference in row order, each once.
QStringList allImageTokens(const QList<QStringList> &imageTokens);

}  // namespace FeishuDocImport
