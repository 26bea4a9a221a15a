#pragma once

#include "export/PDFCallSheetHeader.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Project;
class QPainter;
class QWidget;
class ShootDay;
class Shot;

// The call sheet of one shoot day as A4 PDF pages or one long PNG: a column of blocks of known
// height, 527 pt wide, paginated without splitting a block.
namespace CallSheetPDF {

constexpr double kPageWidth = 595, kPageHeight = 842, kInset = 34, kWidth = 527, kBudget = 748, kGap = 10;

// Main text, titles and secondary text, labels and counts, borders and rules, tints.
inline const QColor kInk{0x17, 0x17, 0x17}, kInkSecondary{0x3D, 0x3A, 0x36}, kInkMuted{0x77, 0x71, 0x6B},
    kRule{0xDC, 0xD8, 0xD2}, kWash{0xE7, 0xE5, 0xE1}, kWhite{0xFF, 0xFF, 0xFF};

struct Blk {
  double h = 0;
  // Draws the block with its top left corner at the painter's origin.
  std::function<void(QPainter &)> draw;
  // A heading: never left at the bottom of a page without the block after it.
  bool keepWithNext = false;
};

// Pages of block indexes: a page takes blocks while their heights and the 10 pt gaps stay within
// 748; a block never moves off the top of a page, so one taller than 748 stands alone. A block
// marked in `keepWithNext` starts a new page when the block after it would not fit beside it.
std::vector<std::vector<int>> paginate(const std::vector<double> &heights, const std::vector<bool> &keepWithNext = {});

// A PDF of A4 pages (595 x 842) of the blocks: the header drawn over the first block of page 1,
// blocks stacked from the top, "page / total" in the footer of every page.
std::optional<QByteArray> writeBlockPDF(const PDFCallSheetHeader &header, const std::vector<Blk> &blocks);
// The first block of a block document: room for the header (drawn by the writer in a PDF, here
// when `drawHeader`).
Blk headerSlot(const PDFCallSheetHeader &header, bool drawHeader);
// A section title followed by a rule across the rest of the width, 16 high.
Blk sectionHeader(const QString &title);

// A white card with 10 pt corners and a rule-coloured border, `w` wide.
void card(QPainter &p, double h, double w = kWidth);
// "HH:mm" in the app language, "—" without a time.
QString clockText(const std::optional<QDateTime> &t);
// Parking, meals, hospital and emergency contact: (label, trimmed value), blank ones left out.
QList<std::pair<QString, QString>> siteItems(const ShootDay &day);
// Lines the notes card reserves: every line of the trimmed note takes ceil(characters / 19), at
// least 1; the sum within 1...30.
int noteLineCount(const QString &note);
// The first two distinct shooting times of the shots (built-in ones translated), " / " between.
QString sceneTimeLabel(const QList<Shot *> &shots);
// A shot's content as one plain text: markup dropped, "（未填写画面内容）" when empty.
QString shotDisplayText(const QString &content);

// The header of the day; `sunText` is the sunrise and sunset text the caller computed ("—" without).
PDFCallSheetHeader makeHeader(const Project &project, const ShootDay &day, const QString &sunText);
std::vector<Blk> layoutBlocks(const Project &project, const ShootDay &day, const PDFCallSheetHeader &header,
                              bool longImage);

// "通告单-<name>-<MMdd>.pdf|.png"; the name holds no path separator.
QString fileName(const Project &project, const ShootDay &day, bool png);

std::optional<QByteArray> makePDF(const Project &project, const ShootDay &day, const QString &sunText = QStringLiteral("—"));
std::optional<QByteArray> makeLongImage(const Project &project, const ShootDay &day,
                                        const QString &sunText = QStringLiteral("—"));

// The call sheet page's export entry: asks for a destination (suggested "通告单-<name>-<MMdd>")
// and writes the PDF or PNG there atomically; `onDone` gets the failure text, or nothing on
// success. Nothing happens when the user cancels.
void exportWithDialog(QWidget *parent, Project &project, ShootDay &day, bool png, const QString &sunText,
                      std::function<void(std::optional<QString> failure)> onDone = {});

}  // namespace CallSheetPDF
