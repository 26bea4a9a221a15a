// The blocks of the call sheet after its header: place, site information, day flow, scenes,
// gear, crew and notes. Heights come from counts; each block draws inside the height it reserves.
#include "export/CallSheetPDF.h"

#include "export/RenderKit.h"
#include "model/GearCategory.h"
#include "model/GearItem.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "model/ModelText.h"
#include "model/ShotFieldOptions.h"
#include "model/TimelineItem.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/MarkdownPlainText.h"
#include "schedule/ScenePlanSync.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace CallSheetPDF {

using render::FontSpec;
using render::Weight;

namespace {

constexpr int kFlowRowsPerCard = 28, kShotsPerCard = 23, kGearPerCard = 29;
constexpr double kCellGap = 8;

const render::TextMetrics &metrics() { return render::QtTextMetrics::shared(); }

QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(float(alpha));
  return c;
}

void zebra(QPainter &p, int index, const QRectF &row) {
  if (index % 2 == 1) p.fillRect(row, withAlpha(kWash, 0.4));
}

// The top of a one-line text of `font` centred in a row.
double centredTop(double rowTop, double rowHeight, const FontSpec &font) {
  return rowTop + (rowHeight - metrics().lineHeight(font)) / 2;
}

// One text of a row laid out left to right at its natural width (or a fixed one).
struct Cell {
  QString text;
  FontSpec font;
  QColor color;
  double fixedWidth = -1;
};

// Draws the cells from `x`, `spacing` apart, each elided to what is left before `right`;
// returns where the last one ends.
double drawCells(QPainter &p, const std::vector<Cell> &cells, double x, double right, double top, double height,
                 double spacing) {
  bool first = true;
  for (const Cell &c : cells) {
    if (!first) x += spacing;
    first = false;
    const double room = right - x;
    if (room <= 4) break;
    const double natural = c.fixedWidth >= 0 ? c.fixedWidth : metrics().width(c.text, c.font) + 1;
    const double w = std::min(natural, room);
    render::drawFittedLine(p, c.text, c.font, c.color, x, centredTop(top, height, c.font), w);
    x += w;
  }
  return x;
}

// A text on a filled shape padded around it; returns its width.
double drawChip(QPainter &p, const QString &text, const FontSpec &font, const QColor &ink, double x, double centreY,
                double padX, double padY, double radius, const QColor &fill, const std::optional<QColor> &stroke) {
  const double w = metrics().width(text, font) + 1 + 2 * padX, h = metrics().lineHeight(font) + 2 * padY;
  const QRectF r(x, centreY - h / 2, w, h);
  const double corner = radius < 0 ? h / 2 : radius;
  render::fillRounded(p, r, corner, fill);
  if (stroke) render::strokeRounded(p, r.adjusted(0.5, 0.5, -0.5, -0.5), corner - 0.5, *stroke, 1);
  render::drawFittedLine(p, text, font, ink, x + padX, centreY - metrics().lineHeight(font) / 2, w - 2 * padX + 1);
  return w;
}

void headRule(QPainter &p, double y, double width) { p.fillRect(QRectF(0, y - 1, width, 1), kRule); }

// Single-line texts: a line feed shows as a blank, as in a one-line label.
QString oneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

QString continued(const QString &title, bool isContinued) { return isContinued ? title + qvtr("（续）") : title; }

// ---- Place and site ------------------------------------------------------------------------

Blk placeBlock(const QString &name, const QString &address) {
  return {58, [name, address](QPainter &p) {
            card(p, 58);
            render::drawFittedLine(p, qvtr("拍摄场地"), {8, Weight::bold, false, false, 0.6}, kInkMuted, 16, 15, 64);
            const FontSpec nameFont{13, Weight::bold};
            render::drawFittedLine(p, oneLine(name.isEmpty() ? QStringLiteral("—") : name), nameFont, kInk, 80, 12,
                                   kWidth - 96);
            render::drawFittedLine(p, oneLine(address), {10.5, Weight::regular}, kInkMuted, 80,
                                   12 + metrics().lineHeight(nameFont) + 2, kWidth - 96);
          }};
}

Blk siteBlock(const QList<std::pair<QString, QString>> &items) {
  const double h = std::ceil(items.size() / 2.0) * 34 + 16;
  return {h, [items, h](QPainter &p) {
            card(p, h);
            const FontSpec label{8, Weight::bold, false, false, 0.6}, value{10.5, Weight::medium};
            for (int i = 0; i < items.size(); ++i) {
              const double x = 16 + (i % 2) * 247.5, y = 8 + (i / 2) * 34;
              render::drawFittedLine(p, items[i].first, label, kInkMuted, x, y, 247.5 - kCellGap);
              render::drawFittedLine(p, oneLine(items[i].second), value, kInk, x, y + metrics().lineHeight(label) + 2,
                                     247.5 - kCellGap);
            }
          }};
}

// ---- Day flow --------------------------------------------------------------------------------

struct FlowRow {
  QString start, title, count, note, duration;
  bool scene = false;
};

FlowRow flowRow(const TimelineItem &item, const QList<ShootDay::SceneGroup> &groups) {
  FlowRow r;
  r.start = item.start;
  r.scene = item.kind == QLatin1String("scene");
  if (r.scene) {
    r.title = !item.sceneKey ? QString()
              : *item.sceneKey == ShootDay::noSceneKey() ? qvtr("未填写场景")
                                                          : *item.sceneKey;
    if (item.sceneKey)
      for (const auto &g : groups)
        if (g.key == *item.sceneKey) {
          r.count = qvtr("%lld 镜", qint64(g.shots.size()));
          break;
        }
  } else {
    r.title = item.title.isEmpty() ? qvtr("未命名") : item.title;
  }
  r.note = item.note.value_or(QString());
  if (item.minutes >= 1) r.duration = ScenePlanSync::minutesText(item.minutes);
  return r;
}

Blk flowCard(const QList<FlowRow> &rows) {
  const double h = rows.size() * 26 + 2;
  return {h, [rows, h](QPainter &p) {
            card(p, h);
            const FontSpec start{10.5, Weight::bold}, muted{9.5, Weight::regular};
            for (int i = 0; i < rows.size(); ++i) {
              const FlowRow &r = rows[i];
              const double y = 1 + i * 26;
              zebra(p, i, QRectF(1, y, kWidth - 2, 26));
              const double durationWidth = r.duration.isEmpty() ? 0 : metrics().width(r.duration, muted) + 1;
              if (!r.duration.isEmpty())
                render::drawFittedLine(p, r.duration, muted, kInkMuted, kWidth - 14 - durationWidth,
                                       centredTop(y, 26, muted), durationWidth, Qt::AlignRight);
              std::vector<Cell> cells{{r.start, start, kInk, 38},
                                      {oneLine(r.title),
                                       r.scene ? FontSpec{10.5, Weight::semibold} : FontSpec{10.5, Weight::medium},
                                       r.scene ? kInk : kInkSecondary}};
              if (!r.count.isEmpty()) cells.push_back({r.count, {9, Weight::regular}, kInkMuted});
              if (!r.note.isEmpty()) cells.push_back({oneLine(r.note), muted, kInkMuted});
              drawCells(p, cells, 14, kWidth - 14 - durationWidth - (durationWidth > 0 ? kCellGap : 0), y, 26, 10);
            }
          }};
}

// ---- Scenes ----------------------------------------------------------------------------------

struct ShotLine {
  QString number, text, size;
};

// The count at the trailing end of a card head `headHeight` high; returns its width.
double drawHeadCount(QPainter &p, const QString &count, double headHeight) {
  const FontSpec font{9.5, Weight::regular};
  const double width = metrics().width(count, font) + 1;
  render::drawFittedLine(p, count, font, kInkMuted, kWidth - 14 - width, centredTop(0, headHeight, font), width,
                         Qt::AlignRight);
  return width;
}

Blk sceneCard(const QString &title, const QString &chip, const QString &count, const QList<ShotLine> &shots,
              int offset) {
  const double h = shots.size() * 30 + 36 + 2;
  return {h, [=](QPainter &p) {
            card(p, h);
            const FontSpec titleFont{12, Weight::bold};
            const double countWidth = drawHeadCount(p, count, 36);
            const double right = kWidth - 14 - countWidth - kCellGap;
            double x = drawCells(p, {{oneLine(title), titleFont, kInk}}, 14, right - (chip.isEmpty() ? 0 : 60), 0, 36, 8);
            if (!chip.isEmpty())
              drawChip(p, chip, {8.5, Weight::bold}, kInkMuted, x + 8, 18, 7, 2, -1, withAlpha(kWash, 0.4), kRule);
            headRule(p, 36, kWidth);
            const FontSpec number{9, Weight::bold}, text{10.5, Weight::regular}, size{9.5, Weight::regular};
            for (int i = 0; i < shots.size(); ++i) {
              const double y = 36 + i * 30;
              zebra(p, offset + i, QRectF(1, y, kWidth - 2, 30));
              const double sizeWidth = shots[i].size.isEmpty() ? 0 : metrics().width(shots[i].size, size) + 1;
              if (sizeWidth > 0)
                render::drawFittedLine(p, shots[i].size, size, kInkMuted, kWidth - 14 - sizeWidth, centredTop(y, 30, size),
                                       sizeWidth, Qt::AlignRight);
              const double chipWidth = drawChip(p, shots[i].number, number, kInkSecondary, 14, y + 15, 6, 2, 5,
                                                withAlpha(kWash, 0.7), std::nullopt);
              drawCells(p, {{oneLine(shots[i].text), text, kInkSecondary}}, 14 + chipWidth + 10,
                        kWidth - 14 - sizeWidth - kCellGap, y, 30, 10);
            }
          }};
}

// ---- Gear ------------------------------------------------------------------------------------

void drawCheckBox(QPainter &p, double x, double centreY, bool checked) {
  const QRectF box(x, centreY - 5, 10, 10);
  render::strokeRounded(p, box.adjusted(0.45, 0.45, -0.45, -0.45), 2.5, checked ? kInk : kInkMuted, 0.9);
  if (!checked) return;
  QPainterPath tick;
  tick.moveTo(box.left() + 2.6, box.center().y() + 0.2);
  tick.lineTo(box.left() + 4.3, box.bottom() - 2.8);
  tick.lineTo(box.right() - 2.4, box.top() + 2.8);
  p.save();
  p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
  p.restore();
}

Blk gearCard(const QString &title, const QString &count, const QList<GearItem> &items) {
  const double h = items.size() * 24 + 30 + 2;
  return {h, [=](QPainter &p) {
            card(p, h);
            const FontSpec muted{9.5, Weight::regular};
            const double countWidth = drawHeadCount(p, count, 30);
            drawCells(p, {{title, {11.5, Weight::bold}, kInk}}, 14, kWidth - 14 - countWidth - kCellGap, 0, 30, 8);
            headRule(p, 30, kWidth);
            for (int i = 0; i < items.size(); ++i) {
              const GearItem &item = items[i];
              const double y = 30 + i * 24;
              zebra(p, i, QRectF(1, y, kWidth - 2, 24));
              drawCheckBox(p, 14, y + 12, item.checked);
              const QString owner = item.owner.value_or(QString());
              const double ownerWidth = owner.isEmpty() ? 0 : std::min(metrics().width(owner, muted) + 1, 140.0);
              if (ownerWidth > 0)
                render::drawFittedLine(p, oneLine(owner), muted, kInkMuted, kWidth - 14 - ownerWidth, centredTop(y, 24, muted),
                                       ownerWidth, Qt::AlignRight);
              std::vector<Cell> cells;
              cells.reserve(3);
              cells.push_back({oneLine(item.name.isEmpty() ? qvtr("未命名") : item.name), {10.5, Weight::medium},
                               kInkSecondary});
              if (item.quantity >= 2)
                cells.push_back({QStringLiteral("×%1").arg(item.quantity), {9.5, Weight::semibold}, kInkMuted});
              if (item.note && !item.note->isEmpty()) cells.push_back({oneLine(*item.note), muted, kInkMuted});
              drawCells(p, cells, 14 + 10 + kCellGap, kWidth - 14 - ownerWidth - kCellGap, y, 24, 8);
            }
          }};
}

// ---- Crew and notes --------------------------------------------------------------------------

struct CrewLine {
  QString name, role, phone, time;
};

void titleBar(QPainter &p, const QString &title, double width) {
  render::drawFittedLine(p, title, {11, Weight::bold}, kInkSecondary, 14, centredTop(0, 34, {11, Weight::bold}), width - 28);
  headRule(p, 34, width);
}

void drawCrew(QPainter &p, const QList<CrewLine> &crew, bool hasPhone, double width, double height) {
  card(p, height, width);
  titleBar(p, qvtr("人员到场"), width);
  const double timeX = width - 14 - 44;
  const double phoneX = hasPhone ? timeX - kCellGap - 84 : timeX;
  const double roleWidth = hasPhone ? 64 : 90;
  const double roleX = phoneX - kCellGap - roleWidth;
  const double nameWidth = roleX - kCellGap - 14;
  p.fillRect(QRectF(1, 34, width - 2, 20), withAlpha(kWash, 0.4));
  const FontSpec head{8.5, Weight::bold};
  const double headTop = centredTop(34, 20, head);
  render::drawFittedLine(p, qvtr("姓名"), head, kInkMuted, 14, headTop, nameWidth);
  render::drawFittedLine(p, qvtr("职位"), head, kInkMuted, roleX, headTop, roleWidth);
  if (hasPhone) render::drawFittedLine(p, qvtr("电话"), head, kInkMuted, phoneX, headTop, 84);
  render::drawFittedLine(p, qvtr("到场"), head, kInkMuted, timeX, headTop, 44, Qt::AlignRight);
  const FontSpec name{10.5, Weight::semibold}, role{10.5, Weight::regular}, phone{10, Weight::regular},
      time{10.5, Weight::bold};
  for (int i = 0; i < crew.size(); ++i) {
    const double y = 54 + i * 28;
    if (i > 0) p.fillRect(QRectF(0, y, width, 1), withAlpha(kRule, 0.6));
    render::drawFittedLine(p, oneLine(crew[i].name), name, kInk, 14, centredTop(y, 28, name), nameWidth);
    render::drawFittedLine(p, oneLine(crew[i].role), role, kInkSecondary, roleX, centredTop(y, 28, role), roleWidth);
    if (hasPhone)
      render::drawFittedLine(p, oneLine(crew[i].phone), phone, kInkSecondary, phoneX, centredTop(y, 28, phone), 84);
    render::drawFittedLine(p, crew[i].time, time, kInk, timeX, centredTop(y, 28, time), 44, Qt::AlignRight);
  }
}

void drawNotes(QPainter &p, const QString &note, int lineCount, double width, double height) {
  card(p, height, width);
  titleBar(p, qvtr("拍摄备注"), width);
  const FontSpec body{10.5, Weight::regular};
  // The card keeps the height reserved for it: a note longer than a page ends in "…".
  const QStringList lines = render::limitedLines(metrics(), note, body, width - 28, lineCount);
  for (int i = 0; i < lines.size(); ++i)
    render::drawFittedLine(p, lines[i], body, kInkSecondary, 14, 34 + 10 + i * 17 + (17 - metrics().lineHeight(body)) / 2,
                           width - 28);
}

Blk crewAndNotes(const QList<ShootDayMember *> &members, const QString &note, bool longImage) {
  QList<CrewLine> crew;
  bool hasPhone = false;
  for (const ShootDayMember *m : members) {
    const QString phone = m->phone().value_or(QString());
    hasPhone = hasPhone || !phone.isEmpty();
    crew.append({m->name().isEmpty() ? qvtr("未命名") : m->name(), m->role().isEmpty() ? QStringLiteral("—") : m->role(),
                 phone.isEmpty() ? QStringLiteral("—") : phone, clockText(m->callTime())});
  }
  const double crewWidth = note.isEmpty() ? kWidth : 284.35, noteWidth = crew.isEmpty() ? kWidth : 232.65;
  // The estimate falls short for long notes (it stops at 30 lines) and wide characters; the card
  // then grows to the wrapped text, as far as a page holds (the long image has no such limit),
  // so that no written line is cut.
  constexpr int kPageLines = int((kBudget - 34 - 20 - 2) / 17);
  int lines = 0;
  if (!note.isEmpty()) {
    const int wrapped = int(metrics().wrap(note, {10.5, Weight::regular}, noteWidth - 28).size());
    lines = std::max(noteLineCount(note), longImage ? wrapped : std::min(kPageLines, wrapped));
  }
  const double crewHeight = crew.isEmpty() ? 0 : crew.size() * 28 + 54 + 2;
  const double noteHeight = note.isEmpty() ? 0 : lines * 17 + 34 + 20 + 2;
  return {std::max(crewHeight, noteHeight), [=](QPainter &p) {
            if (!crew.isEmpty()) drawCrew(p, crew, hasPhone, crewWidth, crewHeight);
            if (note.isEmpty()) return;
            p.save();
            p.translate(crew.isEmpty() ? 0 : crewWidth + 10, 0);
            drawNotes(p, note, lines, noteWidth, noteHeight);
            p.restore();
          }};
}

}  // namespace

void card(QPainter &p, double h, double w) {
  render::fillRounded(p, QRectF(0, 0, w, h), 10, kWhite);
  render::strokeRounded(p, QRectF(0.5, 0.5, w - 1, h - 1), 9.5, kRule, 1);
}

QList<std::pair<QString, QString>> siteItems(const ShootDay &day) {
  QList<std::pair<QString, QString>> items;
  const std::pair<const char *, std::optional<QString>> fields[] = {{QV_TR_NOOP("停车"), day.siteParking()},
                                                                    {QV_TR_NOOP("用餐"), day.siteMeals()},
                                                                    {QV_TR_NOOP("最近医院"), day.siteHospital()},
                                                                    {QV_TR_NOOP("紧急联系人"), day.siteEmergency()}};
  for (const auto &[label, value] : fields) {
    const QString text = value.value_or(QString()).trimmed();
    if (!text.isEmpty()) items.append({qvtr(label), text});
  }
  return items;
}

int noteLineCount(const QString &note) {
  int total = 0;
  for (const QString &piece : note.trimmed().split(QLatin1Char('\n'))) {
    const qsizetype characters = Graphemes::count(piece);
    total += std::max(1, int((characters + 18) / 19));
  }
  return std::clamp(total, 1, 30);
}

QString sceneTimeLabel(const QList<Shot *> &shots) {
  const QStringList &builtIn = ShotFieldOptions::options(ShotFieldOptions::Category::shootingTime);
  QStringList seen;
  for (const Shot *s : shots) {
    QString t = s->shootingTime().value_or(QString()).trimmed();
    if (t.isEmpty()) continue;
    if (builtIn.contains(t)) t = appLanguageText(t);
    if (!seen.contains(t)) seen << t;
  }
  return seen.mid(0, 2).join(QStringLiteral(" / "));
}

QString shotDisplayText(const QString &content) {
  if (content.isEmpty()) return qvtr("（未填写画面内容）");
  return MarkdownPlainText::renderedText(content);
}

std::vector<Blk> layoutBlocks(const Project &project, const ShootDay &day, const PDFCallSheetHeader &header,
                              bool longImage) {
  std::vector<Blk> blocks{headerSlot(header, longImage)};

  const std::optional<QString> place = day.locationName(), address = day.locationAddress();
  if ((place && !place->isEmpty()) || (address && !address->isEmpty()))
    blocks.push_back(placeBlock(place.value_or(QString()), address.value_or(QString())));
  if (const auto site = siteItems(day); !site.isEmpty()) blocks.push_back(siteBlock(site));

  const QList<ShootDay::SceneGroup> groups = day.sceneGroups(project.orderedShots());
  const QList<TimelineItem> flow = day.timeline();
  if (!flow.isEmpty()) {
    const auto wrap = day.wrapTimeText();
    blocks.push_back(sectionHeader(wrap ? qvtr("当天流程 · 预计收工 %@", *wrap) : qvtr("当天流程")));
    for (qsizetype start = 0; start < flow.size(); start += kFlowRowsPerCard) {
      QList<FlowRow> rows;
      for (const TimelineItem &t : flow.mid(start, kFlowRowsPerCard)) rows.append(flowRow(t, groups));
      blocks.push_back(flowCard(rows));
    }
  }

  if (!groups.isEmpty()) {
    blocks.push_back(sectionHeader(qvtr("今日场次")));
    for (int n = 0; n < groups.size(); ++n) {
      const auto &g = groups[n];
      const QString name = g.key == ShootDay::noSceneKey() ? qvtr("未填写场景") : g.key;
      const QString title = qvtr("场次 %lld · %@", qint64(n + 1), name);
      const QString chip = sceneTimeLabel(g.shots);
      const QString count = qvtr("%lld 镜", qint64(g.shots.size()));
      for (qsizetype start = 0; start < g.shots.size(); start += kShotsPerCard) {
        QList<ShotLine> lines;
        for (const Shot *s : g.shots.mid(start, kShotsPerCard))
          lines.append({s->shotNumber(), shotDisplayText(s->content()), s->localizedSize()});
        blocks.push_back(sceneCard(continued(title, start > 0), start > 0 ? QString() : chip, count, lines, int(start)));
      }
    }
  }

  const auto gear = day.gearByCategory();
  qint64 total = 0, checked = 0;
  for (const auto &entry : gear)
    for (const GearItem &i : entry.second) {
      ++total;
      checked += i.checked;
    }
  if (total > 0) {
    blocks.push_back(sectionHeader(qvtr("器材清单 · 已到 %lld/%lld", checked, total)));
    for (const auto &entry : gear) {
      const QList<GearItem> &items = entry.second;
      QString name = displayName(entry.first);
      if (name == labelKey(entry.first)) name = name.section(QStringLiteral("·"), 1);  // no Simplified Chinese table loaded
      const QString count = qvtr("%lld 项", qint64(items.size()));
      for (qsizetype start = 0; start < items.size(); start += kGearPerCard)
        blocks.push_back(gearCard(continued(name, start > 0), count, items.mid(start, kGearPerCard)));
    }
  }

  const QList<ShootDayMember *> crew = day.orderedMembers();
  const QString note = day.note().value_or(QString()).trimmed();
  if (!crew.isEmpty() || !note.isEmpty()) blocks.push_back(crewAndNotes(crew, note, longImage));
  return blocks;
}

}  // namespace CallSheetPDF
