#pragma once

#include "export/BoardContent.h"
#include "export/PDFCallSheetHeader.h"
#include "model/ShotStatus.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>
#include <vector>

class Project;
class Shot;

// The shot list as a PDF: one card per shot down A4 portrait pages, pictures on the left and
// labelled texts on the right; further pictures follow in continuation cards.
namespace ShotListPDF {

struct Row {
  QUuid id;
  QString shotNumber;
  ShotStatus status = ShotStatus::pending;
  QString metaLine;
  QList<std::pair<QString, QString>> sections;  // label, value; "画面" first
};

using Pictures = QHash<QUuid, QList<std::optional<QImage>>>;

struct Input {
  PDFCallSheetHeader header;
  QString projectName;
  QString scopeText;
  double ratio = 16.0 / 9.0;
  QList<Row> rows;
  Pictures pictures;
  ReferencePictures references;  // read as each card is drawn, for rows `pictures` lacks
};

// One card on a page: the row, its picture range, first or continuation, and its frame.
struct Card {
  int row = 0;
  int firstPicture = 0;
  int pictureCount = 1;
  bool first = true;
  double y = 0;
  double height = 0;
};
struct Page {
  std::vector<Card> cards;
};

constexpr double kPageWidth = 595.2, kPageHeight = 841.8, kMargin = 34, kContentWidth = 527.2, kLimit = 789.8;

QSizeF thumbnailSize(double ratio);
QString displayValue(const std::optional<QString> &value);
QString durationText(const std::optional<double> &seconds);
QString metaLine(const Shot &shot);
Row rowOf(const Shot &shot);
Input inputOf(const Project &project, const QList<Shot *> &shots, const Pictures &pictures,
              const std::optional<QString> &scopeLabel, bool includeProgress, const QDateTime &when);

double textColumnHeight(const Row &row, double width);
double rowHeight(int imageCount, const Row &row, double ratio);
double continuationRowHeight(int imageCount, double ratio);
// Cards per page; the first page's cards start below `firstTop`.
std::vector<Page> paginate(const Input &input, double firstTop);

std::optional<QByteArray> makeData(const Input &input);
// The same pages written to `path` as they are drawn (pdfdoc::writeFile); false when not written.
bool writeFile(const Input &input, const QString &path);

}  // namespace ShotListPDF
