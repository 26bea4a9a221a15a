#pragma once

#include "export/PDFCallSheetHeader.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Project;
class QPainter;
class ShootDay;

// The call sheet of one shoot day as A4 PDF pages or one long PNG: a column of blocks of known
// height, 527 pt wide, paginated without splitting a block.
namespace CallSheetPDF {

constexpr double kPageWidth = 595, kPageHeight = 842, kInset = 34, kWidth = 527, kBudget = 748, kGap = 10;

struct Blk {
  double h = 0;
  // Draws the block with its top left corner at the painter's origin.
  std::function<void(QPainter &)> draw;
};

// Pages of block indexes: a page takes blocks while their heights and the 10 pt gaps stay within
// 748; a block never moves off the top of a page, so one taller than 748 stands alone.
std::vector<std::vector<int>> paginate(const std::vector<double> &heights);

// The header of the day; `sunText` is the sunrise and sunset text the caller computed ("—" without).
PDFCallSheetHeader makeHeader(const Project &project, const ShootDay &day, const QString &sunText);
std::vector<Blk> layoutBlocks(const Project &project, const ShootDay &day, const PDFCallSheetHeader &header,
                              bool longImage);

// "通告单-<name>-<MMdd>.pdf|.png"; the name holds no path separator.
QString fileName(const Project &project, const ShootDay &day, bool png);

std::optional<QByteArray> makePDF(const Project &project, const ShootDay &day, const QString &sunText = QStringLiteral("—"));
std::optional<QByteArray> makeLongImage(const Project &project, const ShootDay &day,
                                        const QString &sunText = QStringLiteral("—"));

}  // namespace CallSheetPDF
