#include "schedule/DayScheduleView.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ScheduleGrouping.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "schedule/AutoScroller.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleStyle.h"
#include "sync/ShootDaySync.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/MenuEntry.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kDayHeaderGap = 10;
constexpr int kNewDayHeight = 40;

QString upperID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// "M月d日" style month and day in the application language.
QString monthDayText(const QDateTime &date) {
  const QLocale locale = appLocale();
  const QDate d = date.toLocalTime().date();
  switch (locale.language()) {
    case QLocale::Chinese:
    case QLocale::Japanese:
      return QStringLiteral("%1月%2日").arg(d.month()).arg(d.day());
    case QLocale::Korean:
      return QStringLiteral("%1월 %2일").arg(d.month()).arg(d.day());
    default:
      return QStringLiteral("%1/%2").arg(d.month()).arg(d.day());
  }
}

// The card of one shoot day: painted header and border; rows and the link are children.
class DayScheduleCard final : public QWidget {
public:
  DayScheduleCard(DayScheduleView *view, ShootDay *day, qsizetype number, QString total, bool over, bool hasEntries,
                  QString emptyText, QWidget *parent)
      : QWidget(parent), m_view(view), m_day(day), m_number(number), m_total(std::move(total)), m_over(over),
        m_hasEntries(hasEntries), m_emptyText(std::move(emptyText)) {
    m_id = day->id();
  }
  QUuid id() const { return m_id; }
  void setTrailing(QWidget *link) { m_link = link; }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    if (m_link) {
      const QSize s = m_link->sizeHint();
      m_link->setGeometry(width() - ScheduleStyle::cardPaddingH - s.width(), (ScheduleStyle::headerHeight - s.height()) / 2,
                          s.width(), s.height());
    }
  }
  void paintEvent(QPaintEvent *) override {
    using namespace ThemeColors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(rect());
    KitPaint::fillRounded(p, card, ScheduleStyle::cardRadius, color(Role::surface));
    const int h = ScheduleStyle::headerHeight;
    qreal x = ScheduleStyle::cardPaddingH;
    const QFont titleFont = qvFont(15, QFont::DemiBold, -0.3);
    p.setFont(titleFont);
    p.setPen(color(Role::textPrimary));
    const QString title = DayScheduleView::dayTitle(m_number);
    const qreal tw = QFontMetricsF(titleFont).horizontalAdvance(title);
    p.drawText(QRectF(x, 0, tw + 2, h), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += tw + kDayHeaderGap;
    if (m_day) {
      const QFont dateFont = qvFont(13, QFont::Medium);
      p.setFont(dateFont);
      p.setPen(color(Role::textSecondary));
      const QString date = DayScheduleView::dayDateText(m_day->date());
      const qreal dw = QFontMetricsF(dateFont).horizontalAdvance(date);
      p.drawText(QRectF(x, 0, dw + 2, h), Qt::AlignLeft | Qt::AlignVCenter, date);
      x += dw + kDayHeaderGap;
    }
    qreal right = (m_link ? m_link->geometry().left() : width() - ScheduleStyle::cardPaddingH) - kDayHeaderGap;
    if (m_hasEntries) {
      const QFont totalFont = qvFont(12.5, QFont::Medium);
      const qreal w = QFontMetricsF(totalFont).horizontalAdvance(m_total);
      const QColor c = m_over ? color(Role::danger) : color(Role::textTertiary);
      p.setFont(totalFont);
      p.setPen(c);
      p.drawText(QRectF(right - w, 0, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, m_total);
      Symbols::draw(p, QRectF(right - w - 15, (h - 11) / 2.0, 11, 11),
                    m_over ? QStringLiteral("exclamationmark.circle") : QStringLiteral("clock"), 11, c);
      right -= w + 15 + 12;
    }
    if (m_day) {
      const QString place = m_day->locationName().value_or(QString()).trimmed();
      if (!place.isEmpty() && right > x) {
        const QFont placeFont = qvFont(13);
        p.setFont(placeFont);
        p.setPen(color(Role::textTertiary));
        p.drawText(QRectF(x, 0, right - x, h), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(placeFont).elidedText(place, Qt::ElideRight, int(right - x)));
      }
    }
    p.fillRect(QRectF(0, h, width(), 1), color(Role::border, 0.6));
    if (!m_hasEntries) {
      p.setFont(qvFont(13));
      p.setPen(color(Role::textTertiary));
      p.drawText(QRectF(ScheduleStyle::cardPaddingH, h + 1 + 14, width() - 2 * ScheduleStyle::cardPaddingH, 18),
                 Qt::AlignLeft | Qt::AlignVCenter, m_emptyText);
    }
    const bool target = m_view->dropTarget() && *m_view->dropTarget() == upperID(m_id);
    if (target) KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 2, color(Role::accent));
    else KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 1, ScheduleStyle::cardBorder());
  }

private:
  DayScheduleView *m_view;
  QPointer<ShootDay> m_day;
  QUuid m_id;
  qsizetype m_number;
  QString m_total;
  bool m_over;
  bool m_hasEntries;
  QString m_emptyText;
  QPointer<QWidget> m_link;
};

class DaySchedulePoolBox final : public QWidget {
public:
  DaySchedulePoolBox(DayScheduleView *view, qsizetype count, QWidget *parent)
      : QWidget(parent), m_view(view), m_count(count) {}

protected:
  void paintEvent(QPaintEvent *) override {
    using namespace ThemeColors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    KitPaint::fillRounded(p, box, ScheduleStyle::cardRadius, color(Role::fillSubtle, 0.5));
    p.setFont(qvFont(15, QFont::DemiBold, -0.3));
    p.setPen(color(Role::textSecondary));
    p.drawText(QRectF(ScheduleStyle::cardPaddingH, 0, width(), ScheduleStyle::headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
               qvtr("未排期 · %lld 个场景", qint64(m_count)));
    p.fillRect(QRectF(0, ScheduleStyle::headerHeight, width(), 1), color(Role::border, 0.6));
    const bool target = m_view->dropTarget() && *m_view->dropTarget() == QLatin1String("pool");
    if (target) {
      KitPaint::strokeInside(p, box, ScheduleStyle::cardRadius, 2, color(Role::accent));
    } else {
      QPen pen(ScheduleStyle::cardBorder(), 1);
      pen.setDashPattern({5, 4});
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), ScheduleStyle::cardRadius, ScheduleStyle::cardRadius);
    }
  }

private:
  DayScheduleView *m_view;
  qsizetype m_count;
};

class DayScheduleNewDayButton final : public QAbstractButton {
public:
  DayScheduleNewDayButton(DayScheduleView *view, QWidget *parent) : QAbstractButton(parent), m_view(view) {
    setText(qvtr("新建拍摄日"));
    setFixedHeight(kNewDayHeight);
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return {400, kNewDayHeight}; }

protected:
  void paintEvent(QPaintEvent *) override {
    using namespace ThemeColors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool target = m_view->dropTarget() && *m_view->dropTarget() == QLatin1String("new");
    const QColor c = target ? color(Role::accent) : color(Role::textSecondary);
    QPen pen(target ? color(Role::accent) : ScheduleStyle::cardBorder(), target ? 2 : 1);
    pen.setDashPattern({5.0 / pen.widthF(), 4.0 / pen.widthF()});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal inset = pen.widthF() / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), ScheduleStyle::cardRadius, ScheduleStyle::cardRadius);
    const QFont font = qvFont(13, QFont::Medium);
    const qreal tw = QFontMetricsF(font).horizontalAdvance(text());
    const qreal total = 12 + 6 + tw;
    const qreal x = (width() - total) / 2;
    Symbols::draw(p, QRectF(x, (height() - 12) / 2.0, 12, 12), QStringLiteral("plus"), 12, c);
    p.setFont(font);
    p.setPen(c);
    p.drawText(QRectF(x + 18, 0, tw + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

private:
  DayScheduleView *m_view;
};

}  // namespace

// Draws the floating copy of the dragged row and the insert line above everything else.
class DayScheduleOverlay final : public QWidget {
public:
  explicit DayScheduleOverlay(DayScheduleView *view) : QWidget(view), m_view(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    using namespace ThemeColors;
    const auto &drag = m_view->drag();
    if (!drag) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row(drag->rowFrame.left(), drag->y - drag->grabY, drag->rowFrame.width(), ScheduleStyle::dayRowHeight);
    KitPaint::paintShadow(p, row, 10, ShadowSpec{QColor(0, 0, 0, 41), 10, QPointF(0, 3)});
    KitPaint::fillRounded(p, row, 10, color(Role::surface));
    KitPaint::strokeInside(p, row, 10, 1, color(Role::border));
    DaySceneRow::paintContent(p, row, drag->data, true);
    if (const auto &line = m_view->insertLine()) {
      const QRectF bar(line->left() + 4, line->top() - 1, std::max(0.0, line->width() - 4), 2);
      KitPaint::fillRounded(p, bar, 1, color(Role::accent));
      const QRectF dot(line->left(), line->top() - 4, 8, 8);
      p.setPen(Qt::NoPen);
      p.setBrush(color(Role::accent));
      p.drawEllipse(dot);
      p.setBrush(color(Role::surface));
      p.drawEllipse(dot.adjusted(2, 2, -2, -2));
    }
  }

private:
  DayScheduleView *m_view;
};

DayScheduleView::DayScheduleView(Inputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  if (!m_in.client) m_in.client = &backendClient();
  m_changes = std::make_unique<DayScheduleChanges>(m_in.project, *m_in.context, m_in.demoMode, *m_in.client);
  m_changes->onCommit = [this] {
    m_dropTarget.reset();
    highlightTargets();
  };
  m_scroller = new AutoScroller(this);
  m_menu = new ContextMenuController(this);
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(ScheduleStyle::cardGap);
  m_overlay = new DayScheduleOverlay(this);
  rebuild();
}

DayScheduleView::~DayScheduleView() {
  if (m_drag) QApplication::restoreOverrideCursor();
}

void DayScheduleView::setMinutes(const DaySchedule::SceneMinutes &minutes) {
  m_in.minutes = minutes;
  rebuild();
}

QString DayScheduleView::dayKey(const QUuid &day) { return QStringLiteral("day|") + upperID(day); }

QString DayScheduleView::rowKey(const std::optional<QUuid> &day, const QString &sceneKey) {
  return QStringLiteral("row|") + (day ? upperID(*day) : QStringLiteral("pool")) + QLatin1Char('|') + sceneKey;
}

QString DayScheduleView::targetKey(const DropTarget &target, bool dayIsEmpty) {
  switch (target.kind) {
    case TargetKind::pool:
      return QStringLiteral("pool");
    case TargetKind::newDay:
      return QStringLiteral("new");
    case TargetKind::day:
      break;
  }
  return dayIsEmpty ? upperID(target.day) : upperID(target.day) + QLatin1Char('#') + QString::number(target.index);
}

QString DayScheduleView::dayTitle(qsizetype number) { return qvtr("第 %lld 天", qint64(number)); }

QString DayScheduleView::dayDateText(const QDateTime &date) {
  const QLocale locale = appLocale();
  const QString weekday = locale.dayName(date.toLocalTime().date().dayOfWeek(), QLocale::ShortFormat);
  switch (locale.language()) {
    case QLocale::Chinese:
    case QLocale::Japanese:
    case QLocale::Korean:
      return monthDayText(date) + QLatin1Char(' ') + weekday;
    default:
      return weekday + QStringLiteral(", ") + monthDayText(date);
  }
}

QString DayScheduleView::dayTotalText(qint64 minutes, bool estimated) {
  const QString text = qvtr("预计 %@ / 10 小时", ScenePlanSync::minutesText(minutes));
  return estimated ? QStringLiteral("≈ ") + text : text;
}

QHash<QString, QRectF> DayScheduleView::frames() const {
  QHash<QString, QRectF> out;
  for (auto it = m_frameWidgets.cbegin(); it != m_frameWidgets.cend(); ++it) {
    const QWidget *w = it.value();
    if (!w || !w->isVisible()) continue;
    out.insert(it.key(), QRectF(QRect(w->mapTo(this, QPoint(0, 0)), w->size())));
  }
  return out;
}

DaySceneRow *DayScheduleView::row(const std::optional<QUuid> &day, const QString &sceneKey) const {
  return qobject_cast<DaySceneRow *>(m_frameWidgets.value(rowKey(day, sceneKey)).data());
}

QWidget *DayScheduleView::cardOf(const QUuid &day) const { return m_cards.value(day); }

void DayScheduleView::rebuild() {
  if (m_drag) {
    m_rebuildPending = true;
    return;
  }
  m_rebuildPending = false;
  while (QLayoutItem *item = m_column->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  m_frameWidgets.clear();
  m_cards.clear();
  if (!m_in.project) return;
  const QList<ShootDay *> days = DayScheduleChanges::days(m_in.project);
  const QList<Shot *> shots = m_in.project->orderedShots();
  const QList<ShootDay::PlannedLength> lengths = ScheduleGrouping::dayTotals(days, shots, m_in.minutes);
  for (qsizetype i = 0; i < days.size(); ++i) m_column->addWidget(buildCard(days[i], i + 1, shots, lengths[i]));
  if (QWidget *pool = buildPool(days, shots)) m_column->addWidget(pool);
  auto *button = new DayScheduleNewDayButton(this, this);
  connect(button, &QAbstractButton::clicked, this, &DayScheduleView::pressNewDay);
  m_newDay = button;
  m_frameWidgets.insert(QStringLiteral("new"), button);
  m_column->addWidget(button);
  m_overlay->raise();
  land();
}

DaySceneRow *DayScheduleView::addRow(QWidget *parent, QVBoxLayout *layout, DaySceneRow::Data data, qsizetype index,
                                     const std::optional<QUuid> &day) {
  auto *row = new DaySceneRow(data, index, parent);
  const QString key = data.key;
  const bool up = day && !data.partial && index > 0;
  row->onPress = [this](QPointF global) { m_pressAt = mapFromGlobal(global); };
  row->onMove = [this, day, key](QPointF global) {
    if (!m_pressAt) return;
    dragChanged(*m_pressAt, mapFromGlobal(global), day, key);
  };
  row->onRelease = [this] {
    m_pressAt.reset();
    dragEnded();
  };
  row->onMenu = [this, key, day, data, index, up](QPoint global) {
    Q_UNUSED(up);
    ShootDay *d = nullptr;
    if (day)
      for (ShootDay *candidate : DayScheduleChanges::days(m_in.project))
        if (candidate->id() == *day) d = candidate;
    const bool canUp = d && ScheduleFormat::canMoveUp(*d, key, index, data.partial);
    const bool canDown = d && ScheduleFormat::canMoveDown(*d, key, data.partial);
    openMenu(key, d, canUp, canDown, global);
  };
  m_frameWidgets.insert(rowKey(day, key), row);
  layout->addWidget(row);
  return row;
}

QWidget *DayScheduleView::buildCard(ShootDay *day, qsizetype number, const QList<Shot *> &shots,
                                    const ShootDay::PlannedLength &length) {
  const QList<DaySchedule::Entry> entries = day->sceneEntries(shots);
  const bool over = length.minutes > ScheduleStyle::dayLengthLimit;
  const QString empty = m_in.canEdit ? qvtr("把场景拖到这里，或在场景的「…」菜单里选「安排到」") : qvtr("这天还没有安排场景");
  auto *card = new DayScheduleCard(this, day, number, dayTotalText(length.minutes, length.estimated), over,
                                   !entries.isEmpty(), empty, this);
  card->setToolTip(entries.isEmpty() ? QString()
                   : over           ? qvtr("超过 10 小时，考虑分到别的拍摄日")
                                    : qvtr("按各场景预计拍摄用时合计；没填的按每镜 10 分钟估算"));
  auto *layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, ScheduleStyle::headerHeight + 1, 0, 0);
  layout->setSpacing(0);
  const QUuid id = day->id();
  for (qsizetype j = 0; j < entries.size(); ++j) {
    const DaySchedule::Entry &e = entries[j];
    DaySceneRow::Data data;
    data.key = e.key;
    data.hasDay = true;
    data.items = e.items.size();
    data.total = e.total;
    data.partial = data.items < data.total;
    const QString plan = DaySchedule::scenePlanKey(e.key);
    if (m_in.minutes.contains(plan)) data.planned = m_in.minutes.value(plan);
    const auto progress = ScheduleFormat::sceneProgress(e.items);
    data.active = progress.total;
    data.done = progress.done;
    data.canEdit = m_in.canEdit;
    addRow(card, layout, data, j, id);
  }
  layout->addSpacing(entries.isEmpty() ? 14 + 18 + 14 : ScheduleStyle::bottomSpace);

  ButtonLabel l;
  l.text = qvtr("通告单");
  l.symbol = QStringLiteral("arrow.up.right");
  l.symbolPt = 10;
  l.font = qvFont(12.5, QFont::Medium);
  l.color = ThemeColors::Role::textSecondary;
  l.paddingH = 8;
  l.height = 24;
  l.spacing = 4;
  l.symbolTrailing = true;  // "通告单" then its arrow
  auto *link = new GhostButton(l, false, false, card);
  KitAccessibility::setTip(link, qvtr("打开这天的通告单"));
  connect(link, &QAbstractButton::clicked, this, [this, id] {
    if (m_in.onOpenDay) m_in.onOpenDay(id);
  });
  card->setTrailing(link);
  m_frameWidgets.insert(dayKey(id), card);
  m_cards.insert(id, card);
  return card;
}

QWidget *DayScheduleView::buildPool(const QList<ShootDay *> &days, const QList<Shot *> &shots) {
  const QList<ShootDay::ScenePoolEntry> entries = ShootDay::unscheduledGroups(days, shots);
  if (entries.isEmpty()) {
    m_pool = nullptr;
    return nullptr;
  }
  auto *box = new DaySchedulePoolBox(this, entries.size(), this);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, ScheduleStyle::headerHeight + 1, 0, 0);
  layout->setSpacing(0);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const ShootDay::ScenePoolEntry &e = entries[i];
    QList<Shot *> unscheduled;
    for (Shot *shot : shots) {
      if (ShootDay::sceneKey(shot) != e.key) continue;
      bool held = false;
      for (const ShootDay *day : days) held = held || day->includesShot(shot);
      if (!held) unscheduled.append(shot);
    }
    DaySceneRow::Data data;
    data.key = e.key;
    data.items = unscheduled.size();
    data.total = e.total;
    data.partial = data.items < data.total;
    const QString plan = DaySchedule::scenePlanKey(e.key);
    if (m_in.minutes.contains(plan)) data.planned = m_in.minutes.value(plan);
    const auto progress = ScheduleFormat::sceneProgress(unscheduled);
    data.active = progress.total;
    data.done = progress.done;
    data.canEdit = m_in.canEdit;
    addRow(box, layout, data, i, std::nullopt);
  }
  layout->addSpacing(ScheduleStyle::bottomSpace);
  m_frameWidgets.insert(QStringLiteral("pool"), box);
  m_pool = box;
  return box;
}

void DayScheduleView::pressNewDay() {
  if (!m_in.canEdit) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  m_changes->addNewDay();
}

QList<MenuEntry> DayScheduleView::sceneMenuEntries(const QString &key, ShootDay *day, bool canMoveUp, bool canMoveDown) {
  if (!m_in.canEdit) return {};
  const QList<ShootDay *> days = DayScheduleChanges::days(m_in.project);
  QList<MenuEntry> assign;
  for (qsizetype i = 0; i < days.size(); ++i) {
    ShootDay *target = days[i];
    if (day && target->id() == day->id()) continue;
    QPointer<ShootDay> held(target);
    assign.append(MenuEntry::makeAction(dayTitle(i + 1) + QStringLiteral(" · ") + monthDayText(target->date()), [this, key, held] {
      if (held) m_changes->assignScene(key, held, std::nullopt);
    }));
  }
  assign.append(MenuEntry::makeDivider());
  assign.append(MenuEntry::makeAction(qvtr("新建拍摄日"), [this, key] { m_changes->assignSceneToNewDay(key); }));
  QList<MenuEntry> entries{MenuEntry::makeSubmenu(qvtr("安排到"), assign)};
  if (day) {
    QPointer<ShootDay> held(day);
    if (canMoveUp || canMoveDown) {
      MenuEntry up = MenuEntry::makeAction(qvtr("上移"), [this, key, held] {
        if (held) m_changes->moveScene(key, held, -1);
      });
      up.disabled = !canMoveUp;
      MenuEntry down = MenuEntry::makeAction(qvtr("下移"), [this, key, held] {
        if (held) m_changes->moveScene(key, held, 1);
      });
      down.disabled = !canMoveDown;
      entries.append(up);
      entries.append(down);
    }
    entries.append(MenuEntry::makeDivider());
    MenuEntry remove = MenuEntry::makeAction(qvtr("移出排期"), [this, key, held] {
      if (held) m_changes->removeScene(key, held);
    });
    remove.destructive = true;
    entries.append(remove);
  }
  return entries;
}

void DayScheduleView::openMenu(const QString &key, ShootDay *day, bool up, bool down, QPoint global) {
  const QList<MenuEntry> entries = sceneMenuEntries(key, day, up, down);
  if (!entries.isEmpty()) m_menu->presentAtPoint(entries, global, window());
}

// --- Drag -----------------------------------------------------------------------------------------

void DayScheduleView::dragChanged(QPointF start, QPointF current, const std::optional<QUuid> &day, const QString &key) {
  if (!m_in.canEdit) return;
  if (!m_drag) {
    if ((current - start).manhattanLength() < ScheduleStyle::dragStartDistance) return;
    const QHash<QString, QRectF> f = frames();
    const auto frame = f.constFind(rowKey(day, key));
    if (frame == f.cend()) return;
    DaySceneRow *source = row(day, key);
    RowDrag d;
    d.key = key;
    d.from = day;
    if (source) {
      d.data = source->data();
      d.items = d.data.items;
      d.total = d.data.total;
      source->setDimmed(true);
    }
    d.data.canEdit = m_in.canEdit;
    // The row's own top divider is not part of the floating copy.
    d.rowFrame = *frame;
    if (source && source->height() > ScheduleStyle::dayRowHeight) d.rowFrame.setTop(d.rowFrame.top() + 1);
    d.grabY = start.y() - d.rowFrame.top();
    d.y = current.y();
    m_drag = d;
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
      if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
        m_scroller->setScrollArea(area);
        break;
      }
    m_scroller->start([this](double delta) { autoScrolled(delta); });
  }
  m_drag->y = current.y();
  refreshDropTarget();
}

void DayScheduleView::autoScrolled(double delta) {
  if (!m_drag) return;
  m_drag->y += delta;
  refreshDropTarget();
}

void DayScheduleView::refreshDropTarget() {
  if (!m_drag) return;
  const auto target = hitTarget(m_drag->rowFrame.center().x(), m_drag->y);
  std::optional<QString> key;
  if (target) key = target->first;
  if (key != m_dropTarget) {
    m_dropTarget = key;
    highlightTargets();
  }
  m_insertLine = target ? insertLineRect(target->second) : std::nullopt;
  m_overlay->setGeometry(rect());
  m_overlay->update();
}

void DayScheduleView::highlightTargets() {
  for (QWidget *card : std::as_const(m_cards))
    if (card) card->update();
  if (m_pool) m_pool->update();
  if (m_newDay) m_newDay->update();
}

std::optional<std::pair<QString, DayScheduleView::DropTarget>> DayScheduleView::hitTarget(double x, double y) const {
  const QHash<QString, QRectF> f = frames();
  const QPointF point(x, y);
  const QList<Shot *> shots = m_in.project ? m_in.project->orderedShots() : QList<Shot *>();
  const double grow = ScheduleStyle::dayHitGrowth;
  for (ShootDay *day : DayScheduleChanges::days(m_in.project)) {
    const auto card = f.constFind(dayKey(day->id()));
    if (card == f.cend()) continue;
    if (!card->adjusted(0, -grow, 0, grow).contains(point)) continue;
    const QList<DaySchedule::Entry> entries = day->sceneEntries(shots);
    DropTarget target{TargetKind::day, day->id(), 0};
    if (entries.isEmpty()) return std::pair{targetKey(target, true), target};
    qsizetype n = 0;
    for (const DaySchedule::Entry &e : entries) {
      const auto rowFrame = f.constFind(rowKey(day->id(), e.key));
      if (rowFrame != f.cend() && rowFrame->center().y() < y) ++n;
    }
    target.index = n;
    return std::pair{targetKey(target, false), target};
  }
  const auto pool = f.constFind(QStringLiteral("pool"));
  if (pool != f.cend() && pool->contains(point) && m_drag && m_drag->from) {
    const DropTarget target{TargetKind::pool, {}, 0};
    return std::pair{QStringLiteral("pool"), target};
  }
  const auto button = f.constFind(QStringLiteral("new"));
  if (button != f.cend() && button->adjusted(0, -grow, 0, grow).contains(point)) {
    const DropTarget target{TargetKind::newDay, {}, 0};
    return std::pair{QStringLiteral("new"), target};
  }
  return std::nullopt;
}

std::optional<QRectF> DayScheduleView::insertLineRect(const DropTarget &target) const {
  if (target.kind != TargetKind::day || !m_in.project) return std::nullopt;
  const QHash<QString, QRectF> f = frames();
  ShootDay *day = nullptr;
  for (ShootDay *d : m_in.project->shootDays())
    if (d->id() == target.day) day = d;
  if (!day) return std::nullopt;
  QList<QRectF> rects;
  for (const DaySchedule::Entry &e : day->sceneEntries(m_in.project->orderedShots())) {
    const auto r = f.constFind(rowKey(day->id(), e.key));
    if (r != f.cend()) rects.append(*r);
  }
  if (rects.isEmpty()) return std::nullopt;
  const double y = target.index < rects.size() ? rects[target.index].top() : rects.last().bottom();
  return QRectF(rects.first().left() + 12, y, rects.first().width() - 24, 0);
}

void DayScheduleView::dragEnded() {
  if (!m_drag) return;
  QApplication::restoreOverrideCursor();
  m_scroller->stop();
  const auto target = hitTarget(m_drag->rowFrame.center().x(), m_drag->y);
  const RowDrag ended = *m_drag;
  if (DaySceneRow *source = row(ended.from, ended.key)) source->setDimmed(false);
  m_drag.reset();
  m_dropTarget.reset();
  m_insertLine.reset();
  highlightTargets();
  m_overlay->update();
  if (target) {
    if (m_in.landing && target->second.kind != TargetKind::newDay)
      *m_in.landing = RowLanding{target->second.kind == TargetKind::day ? std::optional<QUuid>(target->second.day) : std::nullopt,
                                 ended.key, QPointF(ended.rowFrame.left(), ended.y - ended.grabY)};
    performDrop(ended, target->second);
  }
  if (m_rebuildPending) rebuild();
}

void DayScheduleView::land() {
  if (!m_in.landing || !*m_in.landing) return;
  const RowLanding landing = **m_in.landing;
  m_in.landing->reset();
  // Once the new cards are laid out, the row moves from the drop into its place, eased in and out
  // over 0.25 s; the days changed at once.
  QTimer::singleShot(0, this, [this, landing] {
    DaySceneRow *r = row(landing.day, landing.key);
    if (!r || !r->parentWidget() || !r->isVisible()) return;
    const QPoint place = r->pos();
    r->move(r->parentWidget()->mapFrom(this, landing.topLeft.toPoint()));
    Motion::move(r, place, MotionCurve::easeInOut(250));
  });
}

void DayScheduleView::performDrop(const RowDrag &drag, const DropTarget &target) {
  if (!m_in.project) return;
  switch (target.kind) {
    case TargetKind::newDay:
      m_changes->assignSceneToNewDay(drag.key);
      return;
    case TargetKind::pool:
      for (ShootDay *day : DayScheduleChanges::days(m_in.project))
        if (drag.from && day->id() == *drag.from) {
          m_changes->removeScene(drag.key, day);
          return;
        }
      return;
    case TargetKind::day:
      break;
  }
  ShootDay *day = nullptr;
  for (ShootDay *d : DayScheduleChanges::days(m_in.project))
    if (d->id() == target.day) day = d;
  if (!day) return;
  QStringList keys;
  for (const DaySchedule::Entry &e : day->sceneEntries(m_in.project->orderedShots())) keys.append(e.key);
  std::optional<QString> anchor;
  const qsizetype n = target.index;
  if (n < keys.size()) {
    if (keys[n] != drag.key) anchor = keys[n];
    else if (n + 1 < keys.size()) anchor = keys[n + 1];
  }
  m_changes->assignScene(drag.key, day, anchor);
}

// --- Life -------------------------------------------------------------------------------------------

void DayScheduleView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_overlay->setGeometry(rect());
  m_overlay->raise();
}

namespace {

QCoro::Task<> pullDays(QPointer<Project> project, QPointer<ModelContext> context, BackendClient *client) {
  if (!project || !context) co_return;
  QCoro::Task<> pull = ShootDaySync::pull(project, *context, *client);
  co_await pull;
}

}  // namespace

void DayScheduleView::refreshDays() {
  if (m_in.demoMode || !m_in.project || !m_in.context) return;
  pullDays(m_in.project, QPointer<ModelContext>(m_in.context), m_in.client);
}

void DayScheduleView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_pulledOnce && m_in.pullWhenShown) {
    m_pulledOnce = true;
    refreshDays();
  }
}
