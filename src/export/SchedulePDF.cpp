#include "export/SchedulePDF.h"

#include "export/ExportFiles.h"
#include "export/RenderKit.h"
#include "export/ShotTextRuns.h"
#include "model/Project.h"
#include "model/ScheduleGrouping.h"
#include "model/Shot.h"
#include "platform/Tr.h"

#include <QPainter>
#include <cmath>

namespace SchedulePDF {

using CallSheetPDF::Blk;
using CallSheetPDF::kWidth;
using render::FontSpec;
using render::Weight;
using render::hex;

namespace {

const QColor kInk = hex(0x171717), kBody = hex(0x3D3A36), kMuted = hex(0x77716B), kLine = hex(0xDCD8D2),
             kWhite = hex(0xFFFFFF);
QColor wash(double alpha) { return hex(0xE7E5E1, alpha); }

QString durationSummary(const ScheduleGrouping::Totals &t) {
  if (!(t.totalSeconds > 0)) return QStringLiteral("—");
  return (t.hasMissingDuration ? QStringLiteral("≥ ") : QString()) + ShootingScheduleGroup::durationText(t.totalSeconds);
}

QList<const ShootingScheduleItem *> items(const QList<Shot *> &shots) {
  QList<const ShootingScheduleItem *> out;
  for (const Shot *s : shots) out << s;
  return out;
}

QString timesText(const QStringList &times) {
  QStringList out;
  for (const QString &t : times.mid(0, 2)) {
    if (t == QLatin1String("日出") || t == QLatin1String("日景") || t == QLatin1String("黄昏") || t == QLatin1String("夜景"))
      out << qvtr(t.toUtf8().constData());
    else
      out << t;
  }
  return out.join(QStringLiteral(" / "));
}

QString summaryText(const ShootingScheduleGroup &g) {
  const qint64 n = g.shotNumbers.size();
  if (!g.hasScene) return qvtr("%lld 镜 · 时长未填", n);
  if (g.totalDuration > 0)
    return qvtr("%lld 镜 · %@", n, qvtr("约 ") + (g.hasMissingDuration ? QStringLiteral("≥ ") : QString()) +
                                      ShootingScheduleGroup::durationText(g.totalDuration));
  return qvtr("%lld 镜 · %@", n, qvtr("时长未填"));
}

QString metaText(const Shot &s) {
  QStringList parts;
  for (const QString &p : {s.localizedSize(), s.localizedMovement(), s.focalLength().value_or(QString())})
    if (!p.trimmed().isEmpty()) parts << p;
  return parts.join(QStringLiteral(" · "));
}

// Whole seconds cut toward zero with "s" (12.7 shows as "12s"); "—" without a usable duration.
QString durationText(const std::optional<double> &seconds) {
  if (!seconds || !std::isfinite(*seconds) || std::abs(*seconds) >= 9.2e18) return QStringLiteral("—");
  return qvtr("%@s", QString::number(qint64(std::trunc(*seconds))));
}

QString plainContent(const QString &content) {
  if (content.isEmpty()) return qvtr("（未填写画面内容）");
  QString out;
  for (const auto &r : render::markdownRuns(content, {10.5}, kBody)) out += r.text;
  return out.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

PDFCallSheetHeader makeHeader(const Project &project, const QDateTime &when) {
  const auto t = ScheduleGrouping::totals(items(project.orderedShots()));
  const QString duration = durationSummary(t);
  PDFCallSheetHeader h;
  h.kind = PDFCallSheetHeader::Kind::schedule;
  h.title = project.name().trimmed();
  h.subline = PDFCallSheetHeader::Subline::makeSummary(
      qvtr("%lld 个场景", qint64(t.sceneCount)),
      {qvtr("%lld 个镜头", qint64(t.shotCount)), qvtr("成片时长") + QLatin1Char(' ') + duration});
  h.specs = {{qvtr("类型 / 画幅"), PDFCallSheetHeader::typeAndRatioText(project)},
             {qvtr("客户"), PDFCallSheetHeader::clientText(project)},
             {qvtr("拍摄日期"), PDFCallSheetHeader::shootingDateText(project)},
             {qvtr("场景数"), QString::number(t.sceneCount)},
             {qvtr("镜头数") + QStringLiteral(" / ") + qvtr("成片时长"), QString::number(t.shotCount) + QStringLiteral(" / ") + duration},
             {qvtr("导出时间"), exportTimestampText(when)}};
  return h;
}

std::vector<Blk> blocks(const Project &project, const QStringList &sceneOrder, const PDFCallSheetHeader &header) {
  std::vector<Blk> out{CallSheetPDF::headerSlot(header, false)};
  const auto groups = ScheduleGrouping::sceneGroups(project.orderedShots(),
                                                    sceneOrder.isEmpty() ? std::nullopt : std::optional(sceneOrder));
  if (groups.isEmpty()) return out;
  out.push_back(CallSheetPDF::sectionHeader(qvtr("拍摄顺序")));
  int sceneNumber = 0;
  for (const auto &g : groups) {
    const bool hasScene = g.group.hasScene;
    if (hasScene) ++sceneNumber;
    const int number = sceneNumber;
    for (qsizetype offset = 0; offset < g.items.size(); offset += 23) {
      const QList<Shot *> chunk = g.items.mid(offset, 23);
      const bool continuation = offset > 0;
      const double h = chunk.size() * 30 + 36 + 2;
      const ShootingScheduleGroup group = g.group;
      QList<std::tuple<QString, QString, QString, QString>> rows;
      for (const Shot *s : chunk) {
        const auto d = s->durationSec();
        rows.append({s->shotNumber(), plainContent(s->content()), metaText(*s), durationText(d)});
      }
      out.push_back({h, [=](QPainter &p) {
                       const auto &m = render::QtTextMetrics::shared();
                       render::fillRounded(p, QRectF(0, 0, kWidth, h), 10, kWhite);
                       double x = 14;
                       if (hasScene && !continuation) {
                         const QRectF badge(x, 9, 18, 18);
                         render::fillRounded(p, badge, 5, wash(0.7));
                         const FontSpec f{9.5, Weight::bold};
                         render::drawFittedLine(p, QString::number(number), f, kBody, badge.left(),
                                                badge.center().y() - m.lineHeight(f) / 2, 18, Qt::AlignHCenter);
                         x += 26;
                       }
                       const FontSpec titleFont{12, Weight::bold};
                       const QString title = group.title + (continuation ? qvtr("（续）") : QString());
                       const double titleWidth = std::min(m.width(title, titleFont) + 2, 260.0);
                       render::drawFittedLine(p, title, titleFont, hasScene ? kInk : kMuted, x,
                                              18 - m.lineHeight(titleFont) / 2, titleWidth);
                       x += titleWidth + 8;
                       const QString times = timesText(group.shootingTimes);
                       if (hasScene && !continuation && !times.isEmpty()) {
                         const FontSpec chipFont{8.5, Weight::bold};
                         const QRectF chip(x, 18 - (m.lineHeight(chipFont) + 4) / 2, m.width(times, chipFont) + 14,
                                           m.lineHeight(chipFont) + 4);
                         render::fillRounded(p, chip, chip.height() / 2, wash(0.4));
                         render::strokeRounded(p, chip.adjusted(0.5, 0.5, -0.5, -0.5), chip.height() / 2, kLine, 1);
                         render::drawLines(p, {times}, chipFont, kMuted, chip.left() + 7, chip.top() + 2, chip.width() - 14);
                       }
                       const FontSpec summaryFont{9.5, Weight::regular};
                       render::drawFittedLine(p, summaryText(group), summaryFont, kMuted, kWidth - 14 - 160,
                                              18 - m.lineHeight(summaryFont) / 2, 160, Qt::AlignRight);
                       p.fillRect(QRectF(0, 35, kWidth, 1), kLine);
                       for (int i = 0; i < rows.size(); ++i) {
                         const double y = 36 + i * 30;
                         if ((i + offset) % 2 == 1) p.fillRect(QRectF(1, y, kWidth - 2, 30), wash(0.4));
                         const auto &[number, content, meta, duration] = rows[i];
                         const FontSpec numberFont{9, Weight::bold}, contentFont{10.5, Weight::regular},
                             metaFont{9, Weight::regular}, durationFont{9.5, Weight::bold};
                         const QRectF badge(14, y + 15 - (m.lineHeight(numberFont) + 4) / 2,
                                            std::min(m.width(number, numberFont) + 12, 80.0), m.lineHeight(numberFont) + 4);
                         render::fillRounded(p, badge, 5, wash(0.7));
                         render::drawFittedLine(p, number, numberFont, kBody, badge.left() + 6, badge.top() + 2, badge.width() - 12 + 1);
                         const double metaWidth = std::min(m.width(meta, metaFont) + 2, 140.0);
                         const double right = kWidth - 14 - 60;
                         render::drawFittedLine(p, duration, durationFont, kInk, right + 4, y + 15 - m.lineHeight(durationFont) / 2,
                                                56, Qt::AlignRight);
                         render::drawFittedLine(p, meta, metaFont, kMuted, right - metaWidth - 6,
                                                y + 15 - m.lineHeight(metaFont) / 2, metaWidth, Qt::AlignRight);
                         render::drawFittedLine(p, content, contentFont, kBody, badge.right() + 10,
                                                y + 15 - m.lineHeight(contentFont) / 2,
                                                right - metaWidth - 14 - badge.right() - 10);
                       }
                       render::strokeRounded(p, QRectF(0.5, 0.5, kWidth - 1, h - 1), 10, kLine, 1);
                     }});
    }
  }
  return out;
}

QString fileName(const Project &project) {
  return qvtr("%@-拍摄计划.pdf", ExportFiles::sanitizedFileName(project.name(), QStringLiteral("project")));
}

std::optional<QByteArray> makePDF(const Project &project, const QStringList &sceneOrder) {
  const PDFCallSheetHeader header = makeHeader(project, QDateTime::currentDateTime());
  return CallSheetPDF::writeBlockPDF(header, blocks(project, sceneOrder, header));
}

}  // namespace SchedulePDF
