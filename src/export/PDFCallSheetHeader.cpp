#include "export/PDFCallSheetHeader.h"

#include "export/BoardContent.h"
#include "export/RenderKit.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

using render::FontSpec;
using render::Weight;

namespace {

const FontSpec kEyebrow{9.5, Weight::semibold, false, false, 1.33};
const FontSpec kTitleSplit{24, Weight::bold, false, false, -0.3};
const FontSpec kTitleStacked{22, Weight::bold, false, false, -0.3};
const FontSpec kLead{10, Weight::semibold};
const FontSpec kRest{10, Weight::regular};
const FontSpec kSpecLabel{9, Weight::regular};
const FontSpec kSpecValue{11, Weight::semibold};

const QColor &eyebrowColor() { static const QColor c = render::hex(0x9A968E); return c; }
const QColor &inkColor() { static const QColor c = render::hex(0x181816); return c; }
const QColor &restColor() { static const QColor c = render::hex(0x6F6D66); return c; }
const QColor &valueColor() { static const QColor c = render::hex(0x242320); return c; }
const QColor &trackColor() { static const QColor c = render::hex(0xECEAE4); return c; }
const QColor &ruleColor() { static const QColor c = render::hex(0xE6E4DE); return c; }

QString shownValue(const QString &v) {
  const QString t = v.trimmed();
  return t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("—") : t;
}
QString shownLabel(const QString &l) { return l.isEmpty() ? QStringLiteral(" ") : l; }

double textHeight(const render::TextMetrics &m, const QString &text, const FontSpec &f, double w) {
  return std::ceil(m.wrappedHeight(text, f, std::max(w, 1.0)));
}
double naturalWidth(const render::TextMetrics &m, const QString &text, const FontSpec &f) {
  return std::ceil(m.width(text, f));
}

}  // namespace

QString exportTimestampText(const QDateTime &when, const QTimeZone &zone) {
  return QLocale::c().toString(when.toTimeZone(zone), QStringLiteral("yyyy-MM-dd HH:mm"));
}

PDFCallSheetHeader::Progress PDFCallSheetHeader::Progress::fromStatuses(const QList<ShotStatus> &statuses) {
  Progress p;
  for (ShotStatus s : statuses) {
    if (s == ShotStatus::shot) ++p.done;
    if (s != ShotStatus::cancelled) ++p.denominator;
    if (s == ShotStatus::pending) ++p.pending;
    if (s == ShotStatus::reshoot) ++p.reshoot;
    if (s == ShotStatus::cancelled) ++p.cancelled;
  }
  return p;
}

QString PDFCallSheetHeader::eyebrowText() const {
  // Latin capitals in Chinese; each language its own word.
  QString word = qvtr("STORYBOARD");
  switch (kind) {
    case Kind::storyboard: break;
    case Kind::shotList: word = qvtr("SHOT LIST"); break;
    case Kind::schedule: word = qvtr("SHOOTING SCHEDULE"); break;
    case Kind::callSheet: word = qvtr("CALL SHEET"); break;
  }
  return word + QStringLiteral(" · ") + qvtr("Velmora分镜");
}

QString PDFCallSheetHeader::percentText(const Progress &p) {
  const qint64 n = p.denominator < 1 ? 0 : qint64(std::round(double(p.done) / double(p.denominator) * 100));
  return QStringLiteral("%1%").arg(n);
}

QString PDFCallSheetHeader::countsText(const Progress &p) {
  return QStringList{qvtr("已拍 %lld/%lld", p.done, p.denominator), qvtr("待拍 %lld", p.pending),
                     qvtr("需重拍 %lld", p.reshoot), qvtr("已取消 %lld", p.cancelled)}
      .join(QStringLiteral(" · "));
}

QString PDFCallSheetHeader::sublineLead() const {
  if (!subline) return {};
  return subline->type == Subline::Type::progress ? percentText(subline->progress) : subline->lead;
}

QString PDFCallSheetHeader::sublineRest() const {
  if (!subline) return {};
  QStringList rest = subline->type == Subline::Type::progress ? QStringList{countsText(subline->progress)} : subline->rest;
  rest.removeAll(QString());
  return rest.isEmpty() ? QString() : QStringLiteral(" · ") + rest.join(QStringLiteral(" · "));
}

std::array<double, 3> PDFCallSheetHeader::fitColumns(double a, const std::array<double, 3> &nat) {
  if (a <= 0) return {0, 0, 0};
  if (nat[0] <= a / 3 && nat[1] <= a / 3 && nat[2] <= a / 3) return {a / 3, a / 3, a / 3};
  const double total = nat[0] + nat[1] + nat[2];
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) out[size_t(i)] = a >= total ? nat[size_t(i)] + (a - total) / 3 : nat[size_t(i)] * a / total;
  return out;
}

PDFCallSheetHeader::Geometry PDFCallSheetHeader::layout(double x, double y, double W) const {
  return layout(x, y, W, render::QtTextMetrics::shared());
}

PDFCallSheetHeader::Geometry PDFCallSheetHeader::layout(double x, double y, double W,
                                                        const render::TextMetrics &m) const {
  Geometry g;
  g.isSplit = W >= 640;
  const double c = 0.55 * W;
  const double cw = g.isSplit ? c - 18 : W;
  const double sw = g.isSplit ? W - (c + 20) : W;
  const FontSpec titleFont = g.isSplit ? kTitleSplit : kTitleStacked;

  // Identity column, relative to (0, 0).
  const double mw = std::max(cw, 1.0);
  const double eh = textHeight(m, eyebrowText(), kEyebrow, mw);
  const double th = textHeight(m, title.isEmpty() ? QStringLiteral(" ") : title, titleFont, mw);
  QRectF eyebrow(0, 0, cw, eh), titleRect(0, 5 + eh, cw, th);
  const double b = 5 + eh + th;
  double columnHeight = b;
  std::optional<QRectF> bar, sub;
  const QString subText = sublineLead() + sublineRest();
  if (subline && subline->type == Subline::Type::summary) {
    const double sh = textHeight(m, subText, kRest, mw);
    sub = QRectF(0, b + 9, cw, sh);
    columnHeight = b + 9 + sh;
  } else if (subline) {
    const double lh = std::ceil(m.lineHeight(kRest));
    const double tw = naturalWidth(m, subText, kRest);
    const double p = std::min(cw - 10 - tw, 150.0);
    if (p >= 110) {
      bar = QRectF(0, b + 9 + (lh - 4) / 2, p, 4);
      sub = QRectF(p + 10, b + 9, cw - p - 10, lh);
      columnHeight = b + 9 + lh;
    } else {
      bar = QRectF(0, b + 9, std::min(cw, 150.0), 4);
      const double sh = textHeight(m, subText, kRest, mw);
      sub = QRectF(0, b + 19, cw, sh);
      columnHeight = b + 19 + sh;
    }
  }

  // Specification grid, relative to (0, 0).
  const int n = int(std::min<qsizetype>(specs.size(), 6));
  std::array<double, 3> natural{0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const double w = std::max(naturalWidth(m, shownLabel(specs[i].label), kSpecLabel),
                              naturalWidth(m, shownValue(specs[i].value), kSpecValue));
    natural[size_t(i % 3)] = std::max(natural[size_t(i % 3)], w);
  }
  const auto widths = fitColumns(sw - 28, natural);
  const double colX[3] = {0, widths[0] + 14, widths[0] + widths[1] + 28};
  QList<QRectF> labels, values;
  double rowTop = 0, gridHeight = 0;
  const int rows = (n + 2) / 3;
  for (int r = 0; r < rows; ++r) {
    double rowHeight = 0;
    for (int ci = 0; ci < 3 && r * 3 + ci < n; ++ci) {
      const int i = r * 3 + ci;
      const double wc = widths[size_t(ci)];
      const double lh = textHeight(m, shownLabel(specs[i].label), kSpecLabel, std::max(wc, 1.0));
      const double vh = textHeight(m, shownValue(specs[i].value), kSpecValue, std::max(wc, 1.0));
      labels << QRectF(colX[ci], rowTop, wc, lh);
      values << QRectF(colX[ci], rowTop + lh + 2, wc, vh);
      rowHeight = std::max(rowHeight, lh + 2 + vh);
    }
    gridHeight += rowHeight + (r > 0 ? 10 : 0);
    rowTop += rowHeight + 10;
  }

  double H = 0;
  QPointF columnAt, gridAt;
  if (g.isSplit) {
    H = std::max(columnHeight, gridHeight);
    columnAt = QPointF(x, y + H - columnHeight);
    gridAt = QPointF(x + c + 20, y + H - gridHeight);
    g.divider = QRectF(x + c - 0.375, y + H - gridHeight, 0.75, gridHeight);
  } else {
    columnAt = QPointF(x, y);
    g.divider = QRectF(x, y + columnHeight + 10 - 0.375, W, 0.75);
    gridAt = QPointF(x, y + columnHeight + 20);
    H = columnHeight + 20 + gridHeight;
  }
  g.eyebrow = eyebrow.translated(columnAt);
  g.title = titleRect.translated(columnAt);
  if (bar) g.bar = bar->translated(columnAt);
  if (sub) g.sublineText = sub->translated(columnAt);
  for (const QRectF &r : labels) g.specLabels << r.translated(gridAt);
  for (const QRectF &r : values) g.specValues << r.translated(gridAt);
  g.bottomRuleY = y + H + 13;
  g.frame = QRectF(x, y, W, H + 13.75);
  return g;
}

double PDFCallSheetHeader::draw(QPainter &p, double x, double y, double W) const {
  const Geometry g = layout(x, y, W);
  const auto &m = render::QtTextMetrics::shared();
  auto para = [&](const QString &text, const FontSpec &f, const QColor &color, const QRectF &r) {
    render::drawLines(p, m.wrap(text, f, std::max(r.width(), 1.0)), f, color, r.x(), r.y(), r.width());
  };
  para(eyebrowText(), kEyebrow, eyebrowColor(), g.eyebrow);
  para(title.isEmpty() ? QStringLiteral(" ") : title, g.isSplit ? kTitleSplit : kTitleStacked, inkColor(), g.title);
  if (subline && subline->type == Subline::Type::progress && g.bar) {
    const QRectF bar = *g.bar;
    render::fillRounded(p, bar, std::min(bar.width(), bar.height()) / 2, trackColor());
    const Progress &pr = subline->progress;
    if (pr.denominator > 0) {
      const double f = std::min(1.0, double(pr.done) / double(pr.denominator));
      if (f > 0) {
        const QRectF fill(bar.x(), bar.y(), std::max(bar.height(), bar.width() * f), bar.height());
        render::fillRounded(p, fill, std::min(fill.width(), fill.height()) / 2, inkColor());
      }
    }
  }
  if (g.sublineText) {
    std::vector<render::Run> runs{{sublineLead(), kLead, inkColor()}};
    if (!sublineRest().isEmpty()) runs.push_back({sublineRest(), kRest, restColor()});
    const QRectF r = *g.sublineText;
    const int lines = std::max(1, int(std::round(r.height() / m.lineHeight(kRest))));
    render::drawRunsParagraph(p, runs, r.x(), r.y(), r.width(), lines + 1);
  }
  if (g.divider) p.fillRect(*g.divider, trackColor());
  for (int i = 0; i < g.specLabels.size(); ++i) {
    para(shownLabel(specs[i].label), kSpecLabel, eyebrowColor(), g.specLabels[i]);
    para(shownValue(specs[i].value), kSpecValue, valueColor(), g.specValues[i]);
  }
  p.fillRect(QRectF(x, g.bottomRuleY, W, 0.75), ruleColor());
  return g.frame.height();
}

QImage PDFCallSheetHeader::renderImage(double W, double scale) const {
  const double H = layout(0, 0, W).frame.height();
  const int pw = int(std::ceil(W * scale)), ph = int(std::ceil(scale * std::ceil(H)));
  if (pw <= 0 || ph <= 0) return {};
  QImage image(pw, ph, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) return {};
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale, scale);
  draw(p, 0, 0, W);
  return image;
}

PDFCallSheetHeader PDFCallSheetHeader::storyboard(const BoardSheetSummary &s, bool includeProgress) {
  PDFCallSheetHeader h;
  h.kind = Kind::storyboard;
  h.title = s.projectName.trimmed();
  if (includeProgress)
    h.subline = Subline::makeProgress({s.doneCount, s.denominator, s.pendingCount, s.reshootCount, s.cancelledCount});
  h.specs = s.metaItems.mid(0, 6);
  return h;
}

PDFCallSheetHeader PDFCallSheetHeader::shotList(const Project &project, const QList<ShotStatus> &statuses,
                                                int exportedCount, const std::optional<QString> &rangeLabel,
                                                bool includeProgress, const QDateTime &when) {
  PDFCallSheetHeader h;
  h.kind = Kind::shotList;
  h.title = project.name().trimmed();
  if (includeProgress) h.subline = Subline::makeProgress(Progress::fromStatuses(statuses));
  h.specs = projectSpecs(project, exportedCount, rangeLabel, when).mid(0, 6);
  return h;
}

QList<BoardField> PDFCallSheetHeader::projectSpecs(const Project &project, int exportedCount,
                                                   const std::optional<QString> &rangeLabel, const QDateTime &when) {
  return {{qvtr("类型 / 画幅"), typeAndRatioText(project)},
          {qvtr("客户"), clientText(project)},
          {qvtr("拍摄日期"), shootingDateText(project)},
          {qvtr("导出范围"), rangeLabel.value_or(qvtr("全部镜头"))},
          {qvtr("镜头数"), QStringLiteral("%1 / %2").arg(exportedCount).arg(project.orderedShots().size())},
          {qvtr("导出时间"), exportTimestampText(when)}};
}

QString PDFCallSheetHeader::typeAndRatioText(const Project &project) {
  return displayName(project.type()) + QStringLiteral(" · ") + ratioLabel(project.orientation());
}

QString PDFCallSheetHeader::clientText(const Project &project) {
  const QString c = project.client().trimmed();
  return c.isEmpty() ? QStringLiteral("—") : c;
}

QString PDFCallSheetHeader::shootingDateText(const Project &project) {
  if (!project.shootingDate()) return QStringLiteral("—");
  return formattedInAppLanguage(*project.shootingDate(), DateStyle::abbreviated, TimeStyle::omitted);
}
