#include "import/FeishuDocImport.h"

#include "platform/Tr.h"

#include <QSet>

namespace FeishuDocImport {

namespace sti = StoryboardTableImport;

Storyboard makeStoryboard(const QString &title, const QStringList &headers, const QList<Document::Row> &rows) {
  Storyboard result;
  result.title = title.trimmed();
  QList<sti::Field> fields = sti::guessFields(headers);
  // A column holding pictures is never taken for text: not when it holds nothing else, and not
  // when another column names the same field.
  for (qsizetype c = 0; c < fields.size(); ++c) {
    if (fields.at(c) == sti::Field::ignore) continue;
    bool pictures = false, text = false;
    for (const Document::Row &row : rows) {
      pictures = pictures || (c < row.images.size() && !row.images.at(c).isEmpty());
      text = text || (c < row.cells.size() && !row.cells.at(c).trimmed().isEmpty());
    }
    if (pictures && (!text || fields.count(fields.at(c)) > 1)) fields[c] = sti::Field::ignore;
  }

  sti::Table table;
  table.headers = headers;
  for (const Document::Row &row : rows) table.rows.append(row.cells.mid(0, headers.size()));
  const sti::Conversion conversion = sti::makeShots(table, fields);
  result.rows = conversion.rows;
  result.issues = conversion.problems;
  // No column control here: say what the headers were and what a content column is headed.
  if (!fields.contains(sti::Field::content)) {
    QStringList found;
    for (const QString &header : headers)
      if (!header.trimmed().isEmpty()) found.append(header.trimmed());
    result.notices.append(qvtr("没有认出画面内容列。表头是：%@。画面内容列的表头可以写作：%@。",
                              found.join(QStringLiteral("、")),
                              sti::headerWords(sti::Field::content).join(QStringLiteral("、"))));
  }

  // Rows that hold text in a mapped column are the ones makeShots accepted, in the same order.
  for (const Document::Row &row : rows) {
    bool mappedText = false;
    for (qsizetype c = 0; c < fields.size(); ++c) {
      if (fields.at(c) != sti::Field::ignore && c < row.cells.size() && !row.cells.at(c).isEmpty()) {
        mappedText = true;
        break;
      }
    }
    if (!mappedText) continue;
    // Pictures of text columns are kept too, behind those of the picture columns.
    QStringList tokens;
    for (const bool pictureColumns : {true, false}) {
      for (qsizetype c = 0; c < fields.size(); ++c) {
        if ((fields.at(c) == sti::Field::ignore) == pictureColumns && c < row.images.size()) tokens += row.images.at(c);
      }
    }
    result.imageTokens.append(tokens);
  }
  if (result.imageTokens.size() != result.rows.size()) result.imageTokens.clear();

  for (qsizetype c = 0; c < fields.size(); ++c) {
    if (fields.at(c) != sti::Field::ignore || headers.at(c).isEmpty()) continue;
    bool hasImage = false;
    for (const Document::Row &row : rows) {
      if (c < row.images.size() && !row.images.at(c).isEmpty()) {
        hasImage = true;
        break;
      }
    }
    if (!hasImage) result.ignoredHeaders.append(headers.at(c));
  }
  return result;
}

QStringList allImageTokens(const QList<QStringList> &imageTokens) {
  QStringList all;
  QSet<QString> seen;
  for (const QStringList &tokens : imageTokens) {
    for (const QString &token : tokens) {
      if (seen.contains(token)) continue;
      seen.insert(token);
      all.append(token);
    }
  }
  return all;
}

}  // namespace FeishuDocImport
