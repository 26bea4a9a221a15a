/*
 * Turns one shoot day into a call sheet, as PDF bytes or as one tall PNG, and saves it where the
 * user chooses. makeHeader gathers the day's facts, and layoutBlocks supplies a column of blocks
 * that know their height and how to draw themselves. For a PDF, writeBlockPDF collects the
 * heights, lets paginate split the column into pages and draws the header over the slot on page
 * one. The long image stacks its column without pagination. Both paths advance by block height
 * plus kGap, the same step their heights are reckoned with.
 */
#include "export/CallSheetPDF.h"

#include "export/BoardPDFExport.h"
#include "export/ExportFiles.h"
#include "export/LongStoryboardImage.h"
#include "export/RenderKit.h"
#include "model/GearCategory.h"
#include "model/GearItem.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "model/TimelineItem.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace CallSheetPDF {

using render::FontSpec;
using render::Weight;
using render::hex;

namespace {

QString formatDate(const QDateTime &date, const QString &format) {
  return ::appLocale().toString(date.toLocalTime(), format);
}

}  // namespace

QString clockText(const std::optional<QDateTime> &t) {
  return t ? formatDate(*t, QStringLiteral("HH:mm")) : QStringLiteral("—");
}

Blk sectionHeader(const QString &title) {
  return {16,
          [title](QPainter &p) {
            // The title box ends at w + 4 and the rule starts at w + 8, which leaves a gap of 4. A
            // title measured at 59 gives w = 60, so the rule runs from 68 to 527.
            const FontSpec f{11, Weight::bold};
            const double w = render::QtTextMetrics::shared().width(title, f) + 1;
            render::drawFittedLine(p, title, f, kInkSecondary, 0, 0, w + 4);
            p.fillRect(QRectF(w + 8, 8, kWidth - w - 8, 1), kRule);
          },
          true};
}

namespace {

// Position of the day by dayOrder, counted from 1. The list is a copy, so sorting leaves the
// project's own order alone; days with equal order keep their relative place. A day the project
// does not list counts as 1.
int dayNumber(const Project &project, const ShootDay &day) {
  QList<ShootDay *> days = project.shootDays();
  std::stable_sort(days.begin(), days.end(), [](ShootDay *a, ShootDay *b) { return a->dayOrder() < b->dayOrder(); });
  for (int i = 0; i < days.size(); ++i)
    if (days[i]->id() == day.id()) return i + 1;
  return 1;
}

}  // namespace

// Measures the header at the width it is later drawn with, so the slot matches the drawing. The
// lambda holds its own copy of the header.
Blk headerSlot(const PDFCallSheetHeader &header, bool drawHeader) {
  const double H = std::ceil(header.layout(0, 0, kWidth).frame.height());
  return {H + 4, [header, drawHeader](QPainter &p) {
            if (drawHeader) header.draw(p, 0, 0, kWidth);
          }};
}

// Heights 400, 300 and 100 fill 400, then 400 + 10 + 300 = 710, then 820, which passes 748, so the
// third block opens page two. Were the second one marked, that same 820 would send it to page two
// together with the third. No blocks at all still give one empty page.
std::vector<std::vector<int>> paginate(const std::vector<double> &heights, const std::vector<bool> &keepWithNext) {
  std::vector<std::vector<int>> pages(1);
  double a = 0;
  for (int i = 0; i < int(heights.size()); ++i) {
    const double h = heights[size_t(i)];
    const bool holds = !pages.back().empty();
    a = holds ? a + kGap + h : a + h;
    // keepWithNext may be shorter than heights, and a mark on the last block has no effect.
    const bool keeps = size_t(i) < keepWithNext.size() && keepWithNext[size_t(i)] && size_t(i) + 1 < heights.size();
    if (holds && (a > kBudget || (keeps && a + kGap + heights[size_t(i) + 1] > kBudget))) {
      pages.push_back({i});
      a = h;
    } else {
      pages.back().push_back(i);
    }
  }
  return pages;
}

// Scene and shot counts come from the groups the day makes of the project's ordered shots. Missing
// times and blank texts show as a dash, so the grid keeps its six cells.
PDFCallSheetHeader makeHeader(const Project &project, const ShootDay &day, const QString &sunText) {
  PDFCallSheetHeader h;
  h.kind = PDFCallSheetHeader::Kind::callSheet;
  h.title = project.name().trimmed();
  const auto groups = day.sceneGroups(project.orderedShots());
  qsizetype shots = 0;
  for (const auto &g : groups) shots += g.shots.size();
  // The weekday in the brackets of the language: "（周一）", "(Mon)".
  const QString lead = qvtr("%@（%@）", formattedInAppLanguage(day.date(), DateStyle::longForm, TimeStyle::omitted),
                            formatDate(day.date(), QStringLiteral("ddd")));
  h.subline = PDFCallSheetHeader::Subline::makeSummary(lead, {qvtr("第 %lld 拍摄日", qint64(dayNumber(project, day)))});
  const QString weather = day.weatherNote().value_or(QString()).trimmed();
  h.specs = {{qvtr("日期"), formatDate(day.date(), QStringLiteral("MM/dd")) + QLatin1Char(' ') +
                                formatDate(day.date(), QStringLiteral("ddd"))},
             {qvtr("集合时间"), clockText(day.callTime())},
             {qvtr("现场开机"), clockText(day.onSetTime())},
             {qvtr("天气"), weather.isEmpty() ? QStringLiteral("—") : weather},
             {qvtr("日出 · 日落"), sunText.isEmpty() ? QStringLiteral("—") : sunText},
             {qvtr("今日场次 / 镜头"), QStringLiteral("%1 / %2").arg(groups.size()).arg(shots)}};
  return h;
}

QString fileName(const Project &project, const ShootDay &day, bool png) {
  const QString name = ExportFiles::sanitizedFileName(project.name(), QStringLiteral("project"));
  return qvtr("通告单-%@-%@", name, formatDate(day.date(), QStringLiteral("MMdd"))) +
         (png ? QStringLiteral(".png") : QStringLiteral(".pdf"));
}

namespace {

void drawFooter(QPainter &p, double top, const QString &pageText) {
  p.fillRect(QRectF(kInset, top, kWidth, 1), kRule);
  const FontSpec f{8, Weight::regular};
  render::drawFittedLine(p, qvtr("Velmora分镜 · Quorvane"), f, kInkMuted, kInset, top + 9, 300);
  if (!pageText.isEmpty()) render::drawFittedLine(p, pageText, f, kInkMuted, kInset + kWidth - 100, top + 9, 100, Qt::AlignRight);
}

}  // namespace

std::optional<QByteArray> makePDF(const Project &project, const ShootDay &day, const QString &sunText) {
  const PDFCallSheetHeader header = makeHeader(project, day, sunText);
  return writeBlockPDF(header, layoutBlocks(project, day, header, false));
}

std::optional<QByteArray> writeBlockPDF(const PDFCallSheetHeader &header, const std::vector<Blk> &blocks) {
  std::vector<double> heights;
  std::vector<bool> keep;
  for (const Blk &b : blocks) {
    heights.push_back(b.h);
    keep.push_back(b.keepWithNext);
  }
  const auto pages = paginate(heights, keep);
  // Matches drawFooter: a rule of 1, 8 of space and one text line. Blocks within the budget end by
  // 34 + 748 = 782, and the footer starts at 799 minus the line height.
  const double footerHeight = 1 + 8 + render::QtTextMetrics::shared().lineHeight({8, Weight::regular});
  return pdfdoc::write(QSizeF(kPageWidth, kPageHeight), QString(), int(pages.size()), [&](int index, QPainter &p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), kWhite);
    double y = kInset;
    for (int i : pages[size_t(index)]) {
      p.save();
      p.translate(kInset, y);
      blocks[size_t(i)].draw(p);
      p.restore();
      y += blocks[size_t(i)].h + kGap;
    }
    if (index == 0) header.draw(p, kInset, kInset, kWidth);
    drawFooter(p, kPageHeight - kInset - footerHeight,
               QStringLiteral("%1 / %2").arg(index + 1).arg(pages.size()));
  });
}

std::optional<QByteArray> makeLongImage(const Project &project, const ShootDay &day, const QString &sunText) {
  const PDFCallSheetHeader header = makeHeader(project, day, sunText);
  const std::vector<Blk> blocks = layoutBlocks(project, day, header, true);
  double height = kInset;
  // Same advance as the drawing loop below; change both together or the footer no longer lands
  // under the last block.
  for (const Blk &b : blocks) height += b.h + kGap;
  const double footerTop = height + 6;
  height = footerTop + 1 + 8 + render::QtTextMetrics::shared().lineHeight({8, Weight::regular}) + kInset;
  const double scale = 2;
  // At scale 2 the page width of 595 becomes 1190 pixels. QImage comes back null when the size
  // cannot be allocated, which ends the export without bytes.
  QImage image(int(std::ceil(kPageWidth * scale)), int(std::ceil(height * scale)), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  image.fill(Qt::white);
  {
    // The painter must be gone before the image is encoded, hence the inner scope.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    double y = kInset;
    for (const Blk &b : blocks) {
      p.save();
      p.translate(kInset, y);
      b.draw(p);
      p.restore();
      y += b.h + kGap;
    }
    drawFooter(p, footerTop, QString());
  }
  return LongStoryboardImage::encodePNGData(image);
}

void exportWithDialog(QWidget *parent, Project &project, ShootDay &day, bool png, const QString &sunText,
                      std::function<void(std::optional<QString>)> onDone) {
  // The choice may arrive after this function has returned, so guarded pointers stand in for the
  // references. If either object is gone by then, nothing is written and onDone is not called.
  QPointer<Project> p(&project);
  QPointer<ShootDay> d(&day);
  ExportFiles::chooseDestination(parent, fileName(project, day, png), png ? QStringLiteral("PNG (*.png)") : QStringLiteral("PDF (*.pdf)"),
                                 [p, d, png, sunText, onDone](const QString &path) {
                                   if (!p || !d) return;
                                   const auto bytes = png ? makeLongImage(*p, *d, sunText) : makePDF(*p, *d, sunText);
                                   const std::optional<QString> failure =
                                       bytes ? ExportFiles::writeFile(path, *bytes)
                                             : std::optional<QString>(qvtr("文件没有写入，请换个位置重试。"));
                                   if (onDone) onDone(failure);
                                 });
}

}  // namespace CallSheetPDF
