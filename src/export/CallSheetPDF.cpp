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

const QColor kInk = hex(0x171717), kInkSecondary = hex(0x3D3A36), kInkMuted = hex(0x77716B), kRule = hex(0xDCD8D2),
             kWash = hex(0xE7E5E1), kWhite = hex(0xFFFFFF);

QLocale appLocale() { return QLocale(LanguagePreferences::shared().resolvedLanguageCode()); }

QString formatDate(const QDateTime &date, const QString &format) {
  return appLocale().toString(date.toLocalTime(), format);
}

QString clockText(const std::optional<QDateTime> &t) {
  return t ? formatDate(*t, QStringLiteral("HH:mm")) : QStringLiteral("—");
}

void card(QPainter &p, double h, double w = kWidth) {
  render::fillRounded(p, QRectF(0, 0, w, h), 10, kWhite);
  render::strokeRounded(p, QRectF(0.5, 0.5, w - 1, h - 1), 10, kRule, 1);
}

void zebra(QPainter &p, int index, const QRectF &row) {
  if (index % 2 == 1) {
    QColor c = kWash;
    c.setAlphaF(0.4f);
    p.fillRect(row, c);
  }
}

}  // namespace

Blk sectionHeader(const QString &title) {
  return {16, [title](QPainter &p) {
            const FontSpec f{11, Weight::bold};
            const double w = render::QtTextMetrics::shared().width(title, f) + 1;
            render::drawFittedLine(p, title, f, kInkSecondary, 0, 0, w + 4);
            p.fillRect(QRectF(w + 8, 8, kWidth - w - 8, 1), kRule);
          }};
}

namespace {

// A card with a head line and rows of up to three columns (left, middle, right).
struct Row {
  QString left, middle, right;
};

Blk tableCard(const QString &head, const QString &count, const QList<Row> &rows, double rowHeight, double headHeight,
              int zebraOffset = 0) {
  const double h = rows.size() * rowHeight + headHeight + 2;
  return {h, [=](QPainter &p) {
            card(p, h);
            const FontSpec headFont{11, Weight::semibold}, rowFont{10, Weight::regular}, mutedFont{9, Weight::regular};
            const auto &m = render::QtTextMetrics::shared();
            render::drawFittedLine(p, head, headFont, kInkSecondary, 14, (headHeight - m.lineHeight(headFont)) / 2, kWidth - 140);
            render::drawFittedLine(p, count, mutedFont, kInkMuted, kWidth - 134, (headHeight - m.lineHeight(mutedFont)) / 2, 120,
                                   Qt::AlignRight);
            p.fillRect(QRectF(0, headHeight - 1, kWidth, 1), kRule);
            double y = headHeight;
            for (int i = 0; i < rows.size(); ++i) {
              p.save();
              p.setClipRect(QRectF(1, y, kWidth - 2, rowHeight));
              zebra(p, i + zebraOffset, QRectF(0, y, kWidth, rowHeight));
              p.restore();
              const double ty = y + (rowHeight - m.lineHeight(rowFont)) / 2;
              render::drawFittedLine(p, rows[i].left, rowFont, kInk, 14, ty, 90);
              render::drawFittedLine(p, rows[i].middle, rowFont, kInk, 110, ty, kWidth - 110 - 150);
              render::drawFittedLine(p, rows[i].right, mutedFont, kInkMuted, kWidth - 150, ty + 1, 136, Qt::AlignRight);
              y += rowHeight;
            }
          }};
}

int dayNumber(const Project &project, const ShootDay &day) {
  QList<ShootDay *> days = project.shootDays();
  std::stable_sort(days.begin(), days.end(), [](ShootDay *a, ShootDay *b) { return a->dayOrder() < b->dayOrder(); });
  for (int i = 0; i < days.size(); ++i)
    if (days[i]->id() == day.id()) return i + 1;
  return 1;
}

}  // namespace

Blk headerSlot(const PDFCallSheetHeader &header, bool drawHeader) {
  const double H = std::ceil(header.layout(0, 0, kWidth).frame.height());
  return {H + 4, [header, drawHeader](QPainter &p) {
            if (drawHeader) header.draw(p, 0, 0, kWidth);
          }};
}

std::vector<std::vector<int>> paginate(const std::vector<double> &heights) {
  std::vector<std::vector<int>> pages(1);
  double a = 0;
  for (int i = 0; i < int(heights.size()); ++i) {
    const double h = heights[size_t(i)];
    const bool holds = !pages.back().empty();
    a = holds ? a + kGap + h : a + h;
    if (holds && a > kBudget) {
      pages.push_back({i});
      a = h;
    } else {
      pages.back().push_back(i);
    }
  }
  return pages;
}

PDFCallSheetHeader makeHeader(const Project &project, const ShootDay &day, const QString &sunText) {
  PDFCallSheetHeader h;
  h.kind = PDFCallSheetHeader::Kind::callSheet;
  h.title = project.name().trimmed();
  const auto groups = day.sceneGroups(project.orderedShots());
  qsizetype shots = 0;
  for (const auto &g : groups) shots += g.shots.size();
  const QString lead = appLocale().toString(day.date().toLocalTime().date(), QLocale::LongFormat) + QStringLiteral("（") +
                       formatDate(day.date(), QStringLiteral("ddd")) + QStringLiteral("）");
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

std::vector<Blk> layoutBlocks(const Project &project, const ShootDay &day, const PDFCallSheetHeader &header,
                              bool longImage) {
  std::vector<Blk> blocks{headerSlot(header, longImage)};

  // Place.
  const QString place = day.locationName().value_or(QString()), address = day.locationAddress().value_or(QString());
  if (!place.isEmpty() || !address.isEmpty()) {
    blocks.push_back({58, [place, address](QPainter &p) {
                        card(p, 58);
                        render::drawFittedLine(p, qvtr("拍摄地点"), {9, Weight::regular}, kInkMuted, 14, 10, 200);
                        render::drawFittedLine(p, place.trimmed().isEmpty() ? address : place, {12, Weight::semibold}, kInk,
                                               14, 24, kWidth - 28);
                        if (!place.trimmed().isEmpty())
                          render::drawFittedLine(p, address, {9, Weight::regular}, kInkMuted, 14, 40, kWidth - 28);
                      }});
  }

  // Site information, two to a row.
  QList<std::pair<QString, QString>> site;
  const std::pair<const char *, std::optional<QString>> siteItems[] = {{QV_TR_NOOP("停车"), day.siteParking()},
                                                                       {QV_TR_NOOP("餐食"), day.siteMeals()},
                                                                       {QV_TR_NOOP("最近医院"), day.siteHospital()},
                                                                       {QV_TR_NOOP("紧急联系"), day.siteEmergency()}};
  for (const auto &[label, value] : siteItems)
    if (value && !value->trimmed().isEmpty()) site.append({qvtr(label), value->trimmed()});
  if (!site.isEmpty()) {
    const double h = std::ceil(site.size() / 2.0) * 34 + 16;
    blocks.push_back({h, [site, h](QPainter &p) {
                        card(p, h);
                        for (int i = 0; i < site.size(); ++i) {
                          const double x = 14 + (i % 2) * (kWidth / 2), y = 8 + (i / 2) * 34;
                          render::drawFittedLine(p, site[i].first, {8.5, Weight::regular}, kInkMuted, x, y, kWidth / 2 - 28);
                          render::drawFittedLine(p, site[i].second, {10.5, Weight::medium}, kInk, x, y + 14, kWidth / 2 - 28);
                        }
                      }});
  }

  // Day flow, at most 28 rows a card.
  const QList<TimelineItem> flow = day.timeline();
  if (!flow.isEmpty()) {
    const auto wrap = day.wrapTimeText();
    blocks.push_back(sectionHeader(wrap ? qvtr("当天流程 · 预计收工 %@", *wrap) : qvtr("当天流程")));
    for (qsizetype start = 0; start < flow.size(); start += 28) {
      QList<Row> rows;
      for (const TimelineItem &t : flow.mid(start, 28)) rows.append({t.start, t.title, t.note.value_or(QString())});
      const double h = rows.size() * 26 + 2;
      const Blk table = tableCard(QString(), QString(), rows, 26, 0);
      blocks.push_back({h, table.draw});
    }
  }

  // Scenes, at most 23 shots a card; shot rows keep counting across the cards of a scene.
  const auto groups = day.sceneGroups(project.orderedShots());
  if (!groups.isEmpty()) {
    blocks.push_back(sectionHeader(qvtr("今日场次")));
    for (const auto &g : groups) {
      for (qsizetype start = 0; start < std::max<qsizetype>(g.shots.size(), 1); start += 23) {
        QList<Row> rows;
        for (const Shot *s : g.shots.mid(start, 23))
          rows.append({qvtr("镜头 %@", s->shotNumber()), s->content().split(QLatin1Char('\n')).first(),
                       s->localizedSize()});
        blocks.push_back(tableCard(g.key.isEmpty() ? qvtr("未分场") : g.key, qvtr("%lld 镜", qint64(g.shots.size())), rows,
                                   30, 36, int(start)));
      }
    }
  }

  // Gear, at most 29 items a card.
  const auto gear = day.gearByCategory();
  qint64 total = 0, checked = 0;
  for (const auto &[category, items] : gear)
    for (const GearItem &i : items) {
      ++total;
      checked += i.checked;
    }
  if (total > 0) {
    blocks.push_back(sectionHeader(qvtr("器材清单 · 已到 %lld/%lld", checked, total)));
    for (const auto &[category, items] : gear) {
      if (items.isEmpty()) continue;
      for (qsizetype start = 0; start < items.size(); start += 29) {
        QList<Row> rows;
        for (const GearItem &i : items.mid(start, 29))
          rows.append({i.checked ? QStringLiteral("✓") : QStringLiteral("○"), i.name,
                       QStringLiteral("×%1").arg(i.quantity) + (i.owner ? QStringLiteral(" · ") + *i.owner : QString())});
        const QString key = labelKey(category);
        QString title = qvtr(key.toUtf8().constData());
        if (title == key) title = key.section(QStringLiteral("·"), 1);  // Simplified Chinese has no table entry
        blocks.push_back(tableCard(title, QString::number(items.size()), rows, 24, 30));
      }
    }
  }

  // Crew and notes side by side.
  const QList<ShootDayMember *> crew = day.orderedMembers();
  const QString note = day.note().value_or(QString()).trimmed();
  if (!crew.isEmpty() || !note.isEmpty()) {
    const double noteWidth = crew.isEmpty() ? kWidth - 28 : kWidth / 2 - 33;
    const QStringList noteLines = render::QtTextMetrics::shared().wrap(note, {10, Weight::regular}, noteWidth);
    const double crewHeight = crew.isEmpty() ? 0 : crew.size() * 24 + 32 + 2;
    const double noteHeight = note.isEmpty() ? 0 : noteLines.size() * 16 + 32 + 2;
    const double h = std::max(crewHeight, noteHeight);
    QList<Row> rows;
    for (const ShootDayMember *m : crew) rows.append({m->role(), m->name(), clockText(m->callTime())});
    blocks.push_back({h, [=](QPainter &p) {
                        double x = 0;
                        const double w = note.isEmpty() || crew.isEmpty() ? kWidth : kWidth / 2 - 5;
                        const FontSpec head{11, Weight::semibold}, body{10, Weight::regular};
                        if (!crew.isEmpty()) {
                          card(p, crewHeight, w);
                          render::drawFittedLine(p, qvtr("人员"), head, kInkSecondary, 14, 8, w - 28);
                          p.fillRect(QRectF(0, 31, w, 1), kRule);
                          for (int i = 0; i < rows.size(); ++i) {
                            const double y = 32 + i * 24;
                            zebra(p, i, QRectF(1, y, w - 2, 24));
                            render::drawFittedLine(p, rows[i].left, body, kInkMuted, 14, y + 5, 80);
                            render::drawFittedLine(p, rows[i].middle, body, kInk, 98, y + 5, w - 98 - 60);
                            render::drawFittedLine(p, rows[i].right, body, kInkMuted, w - 58, y + 5, 44, Qt::AlignRight);
                          }
                          x = w + 10;
                        }
                        if (!note.isEmpty()) {
                          p.save();
                          p.translate(x, 0);
                          card(p, noteHeight, w);
                          render::drawFittedLine(p, qvtr("备注"), head, kInkSecondary, 14, 8, w - 28);
                          p.fillRect(QRectF(0, 31, w, 1), kRule);
                          render::drawLines(p, noteLines, body, kInkSecondary, 14, 38, w - 28);
                          p.restore();
                        }
                      }});
  }
  return blocks;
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
  for (const Blk &b : blocks) heights.push_back(b.h);
  const auto pages = paginate(heights);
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
  for (const Blk &b : blocks) height += b.h + kGap;
  const double footerTop = height + 6;
  height = footerTop + 1 + 8 + render::QtTextMetrics::shared().lineHeight({8, Weight::regular}) + kInset;
  const double scale = 2;
  QImage image(int(std::ceil(kPageWidth * scale)), int(std::ceil(height * scale)), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  image.fill(Qt::white);
  {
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
