/*
 * Shows the hours and the minutes as two scrolling columns, each a single widget that paints its
 * rows and finds them again through rowRect. A pick does not move the highlight by itself: the
 * column calls its callback, the panel passes the value to its owner, and the highlight follows
 * when the owner calls setSelection. The first time the panel is shown, both columns are scrolled
 * to the selected values.
 */
#include "ui/TimePickerPanel.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/HoverRowList.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct TimePickerStyle {
  int padding = 8;
  int columnSpacing = 8;
  int labelSpacing = 5;
  int rowSpacing = 1;
  int rowPaddingV = 6;
  qreal rowRadius = Tokens::Radius::field;
  qreal labelTracking = 0.6;
  qreal ring = 2;
};
const TimePickerStyle kTimePicker;

QFont rowFont(bool selected) { return qvFont(Tokens::Type::body, selected ? QFont::Bold : QFont::Medium); }

// One column of two-digit values, drawn in one widget.
class TimeColumn final : public HoverRowList {
public:
  TimeColumn(int count, int selected, std::function<void(int)> onPick)
      : m_count(count), m_selected(selected), m_onPick(std::move(onPick)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("qvOwnFocusRing", true);  // the chosen row carries the ring
    setAttribute(Qt::WA_NoSystemBackground);
    // Has to agree with rowRect, with one gap fewer than rows: 24 rows of 30 with gaps of 1 make
    // 743, and the last row runs from 713 to 743.
    setFixedHeight(count * TimePickerPanel::rowHeight() + (count - 1) * kTimePicker.rowSpacing);
    static const KitAccessibility::Control accessible{
        .role = QAccessible::List,
        .parts =
            [](const QWidget *w) {
              // Rows start at 0 without holes, so a part's number is also its value; pressPart and
              // focusPart depend on that.
              const auto *column = static_cast<const TimeColumn *>(w);
              QList<KitAccessibility::Part> parts;
              for (int v = 0; v < column->m_count; ++v)
                parts.append({.role = QAccessible::ListItem,
                              .name = QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')),
                              .rect = column->rowRect(v),
                              .checkable = true,
                              .checked = v == column->m_selected});
              return parts;
            },
        .pressPart = [](QWidget *w, int value) { static_cast<TimeColumn *>(w)->click(value); }};
    KitAccessibility::describe(this, accessible);
  }
  // Changes only the highlight, without calling m_onPick. The new value is announced only while
  // this column has the focus, so a change in the other column is not spoken here.
  void setSelected(int value) {
    m_selected = value;
    update();
    if (hasFocus()) KitAccessibility::focusPart(this, value);
  }
  QRect rowRect(int value) const {
    return QRect(0, value * (TimePickerPanel::rowHeight() + kTimePicker.rowSpacing), width(),
                 TimePickerPanel::rowHeight());
  }
  // Leaves m_selected alone, so a pick the owner turns down does not show as chosen. The range
  // check drops numbers that are no row, such as the -1 rowAt gives.
  void click(int value) {
    if (value >= 0 && value < m_count && m_onPick) m_onPick(value);
  }

protected:
  // The gap between two rows belongs to neither and gives -1.
  int rowAt(const QPoint &pos) const override {
    for (int v = 0; v < m_count; ++v)
      if (rowRect(v).contains(pos)) return v;
    return -1;
  }
  void pickRow(int value) override { click(value); }
  // Up and Down pick the previous or the next value (round), kept in sight.
  void keyPressEvent(QKeyEvent *e) override {
    if ((e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return HoverRowList::keyPressEvent(e);
    // Adding m_count before the remainder makes Up on 0 land on the last value: (0 - 1 + 60) % 60
    // = 59.
    click((m_selected + (e->key() == Qt::Key_Down ? 1 : -1) + m_count) % m_count);
    // The direct parent is the scroll area's viewport; the area itself is one level further up.
    if (auto *area = qobject_cast<QScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
      // Read after click, when an owner that answered at once has already set the new m_selected.
      // The vertical margin of a full row, counted from the row's centre, also brings half of each
      // neighbour into view.
      const QRect r = rowRect(m_selected);
      area->ensureVisible(r.center().x(), r.center().y(), 0, r.height());
    }
  }
  void focusInEvent(QFocusEvent *e) override {
    HoverRowList::focusInEvent(e);
    update();
    // After the toolkit has told of the column's own focus, so the chosen value is heard last.
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) KitAccessibility::focusPart(this, m_selected);
    });
  }
  void focusOutEvent(QFocusEvent *e) override {
    HoverRowList::focusOutEvent(e);
    update();
  }
  void paintEvent(QPaintEvent *e) override {
    QPainter p(this);
    for (int v = 0; v < m_count; ++v) {
      const QRect r = rowRect(v);
      // Only the exposed part is drawn, which spares most text drawing when a long column scrolls.
      if (!r.intersects(e->rect())) continue;
      const bool selected = v == m_selected;
      // The chosen row keeps its accent fill under the pointer too.
      if (selected)
        KitPaint::fillRounded(p, r, kTimePicker.rowRadius, ThemeColors::accent());
      else if (v == hoveredRow())
        KitPaint::fillRounded(p, r, kTimePicker.rowRadius, ThemeColors::fillSelected());
      p.setFont(rowFont(selected));
      p.setPen(selected ? ThemeColors::onAccent() : ThemeColors::textPrimary());
      p.drawText(r, Qt::AlignCenter, QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
      if (selected && hasFocus())
        KitPaint::strokeInside(p, r, kTimePicker.rowRadius, kTimePicker.ring, ThemeColors::color(ThemeColors::Role::focusRing));
    }
  }

private:
  int m_count;
  int m_selected;
  std::function<void(int)> m_onPick;
};

QScrollArea *makeColumn(QWidget *parent, QVBoxLayout *into, const QString &label, TimeColumn *column) {
  auto *title = new KitLabel(label, qvFont(Tokens::Type::mark, QFont::Medium, kTimePicker.labelTracking),
                             ThemeColors::Role::textTertiary, parent);
  column->setAccessibleName(label);
  title->setAlignment(Qt::AlignCenter);
  into->addWidget(title);
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  // Keeps Tab and the arrow keys with the column instead of the scroll area around it.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(column);
  // Must follow setWidget, which turns this property on; otherwise the column would cover the
  // panel's surface with its own background.
  column->setAutoFillBackground(false);
  OverlayScrollers::apply(scroll);
  into->addWidget(scroll, 1);
  return scroll;
}

// The unchecked cast holds because makeColumn puts a TimeColumn into each area.
TimeColumn *columnOf(QScrollArea *area) { return static_cast<TimeColumn *>(area->widget()); }

// With rows of 30, gaps of 1 and a viewport of 200, value 10 has its centre at 324 and scrolls to
// 224. Value 0 would give -86 and is held at the bar's minimum, so the first and last values sit
// off centre.
void centreOn(QScrollArea *area, int value) {
  TimeColumn *column = columnOf(area);
  const QRect r = column->rowRect(value);
  QScrollBar *bar = area->verticalScrollBar();
  bar->setValue(qBound(bar->minimum(), r.center().y() - area->viewport()->height() / 2, bar->maximum()));
}

}  // namespace

// Measured with the bold font of the chosen row and used for all rows, so a change of selection
// never shifts the layout.
int TimePickerPanel::rowHeight() {
  return qCeil(QFontMetricsF(rowFont(true)).height()) + 2 * kTimePicker.rowPaddingV;
}

TimePickerPanel::TimePickerPanel(int hour, int minute, std::function<void(int)> setHour,
                                       std::function<void(int)> setMinute, QWidget *parent)
    : QWidget(parent), m_setHour(std::move(setHour)), m_setMinute(std::move(setMinute)), m_hour(hour),
      m_minute(minute) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFixedSize(kSize);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(kTimePicker.padding, kTimePicker.padding, kTimePicker.padding, kTimePicker.padding);
  row->setSpacing(kTimePicker.columnSpacing);
  auto *hours = new QVBoxLayout;
  hours->setSpacing(kTimePicker.labelSpacing);
  auto *minutes = new QVBoxLayout;
  minutes->setSpacing(kTimePicker.labelSpacing);
  row->addLayout(hours, 1);
  row->addLayout(minutes, 1);
  m_hours = makeColumn(this, hours, qvtr("时"), new TimeColumn(24, hour, [this](int v) {
                         if (m_setHour) m_setHour(v);
                       }));
  m_minutes = makeColumn(this, minutes, qvtr("分"), new TimeColumn(60, minute, [this](int v) {
                           if (m_setMinute) m_setMinute(v);
                         }));
}

// Calls neither callback, so the owner can use it to answer a pick. It does not scroll either;
// before the first show, the stored values decide where showEvent centres.
void TimePickerPanel::setSelection(int hour, int minute) {
  m_hour = hour;
  m_minute = minute;
  columnOf(m_hours)->setSelected(hour);
  columnOf(m_minutes)->setSelected(minute);
}

void TimePickerPanel::focusColumn(int column) {
  columnOf(column == 0 ? m_hours : m_minutes)->setFocus(Qt::TabFocusReason);
}

// Takes the same path as a pick by pointer, including the range check.
void TimePickerPanel::clickRow(int column, int value) { columnOf(column == 0 ? m_hours : m_minutes)->click(value); }

void TimePickerPanel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Runs once per panel, so showing it again keeps the scroll position the user left.
  if (m_scrolled) return;
  m_scrolled = true;
  // Gives the scroll areas their geometry now, because centreOn reads the viewport height and the
  // bar's range.
  layout()->activate();
  // Scroll without animation so the selected rows sit in the middle.
  centreOn(m_hours, m_hour);
  centreOn(m_minutes, m_minute);
}

void TimePickerPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  KitPaint::fillRounded(p, rect(), Tokens::Radius::card, ThemeColors::surface());
}
