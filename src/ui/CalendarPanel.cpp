/*
 * Draws a month of days or a year of months in one fixed-size widget and handles its mouse,
 * keyboard and accessibility input. The rect methods are the single source of geometry: painting,
 * hit testing and the accessible parts share them. m_month is the page shown and m_cursor the
 * keyboard's place in it, while the selected day is not stored but asked from m_boundDate whenever
 * it is needed. Choices leave through onPickDay and onPickToday. m_pickingMonth decides how input
 * is read, and m_pickProgress only how far the change between the two views has been drawn.
 */
#include "ui/CalendarPanel.h"

#include "ui/Motion.h"

#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/CalendarGrid.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

// Pixel sizes and opacities of the layout. The panel's size and the rect methods are computed from
// them, so a change here moves drawing and hit areas together.
struct CalendarStyle {
  int width = 252;
  int padding = 14;
  int sectionSpacing = 12;
  int headerHeight = 24;
  int arrowSize = 24;
  int arrowSpacing = 8;
  int weekdayHeight = 16;
  int cell = 28;
  int cellSpacing = 4;
  int monthCellHeight = 44;
  int monthSpacing = 6;
  int todayHeight = 24;
  int todayPadding = 10;
  int titlePaddingH = 6;
  int titlePaddingV = 3;
  qreal ringOpacity = 0.4;
  qreal outsideOpacity = 0.5;
};
const CalendarStyle kCal;

// Height of the weekday row, the gap below it and six rows of days: 16 + 12 + 168 + 20 = 216. The
// month picker's four rows need 4 * 44 + 3 * 6 = 194 and start at the same top, so they fit
// without resizing the panel.
int gridHeight() {
  return kCal.weekdayHeight + kCal.sectionSpacing + 6 * kCal.cell + 5 * kCal.cellSpacing;
}

}  // namespace

CalendarPanel::CalendarPanel(QDate month, std::function<QDateTime()> boundDate, QWidget *parent)
    : QWidget(parent), m_month(month), m_boundDate(std::move(boundDate)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setProperty("qvOwnFocusRing", true);  // the cursor's day carries the ring
  setFixedSize(sizeHint());
  const QDateTime bound = m_boundDate ? m_boundDate() : QDateTime();
  const QDate day = bound.isValid() ? bound.toLocalTime().date() : QDate();
  // The cursor starts on the selected day when the opening page contains it, otherwise on the
  // first of that month, so it begins on a day that is shown.
  m_cursor = day.isValid() && day.year() == m_month.year() && day.month() == m_month.month()
                 ? day
                 : QDate(m_month.year(), m_month.month(), 1);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  // Parts: the title, the two arrows, the days (or months) and "今天".
  static const KitAccessibility::Control accessible{
      .role = QAccessible::Grouping,
      .name = [](const QWidget *w) { return static_cast<const CalendarPanel *>(w)->headerTitle(); },
      .parts =
          [](const QWidget *w) {
            const auto *panel = static_cast<const CalendarPanel *>(w);
            // The order of the parts is a contract with pressPart and cursorPart(): 0 is the
            // title, 1 and 2 the arrows, the cells start at 3 and the today button comes last.
            const bool years = panel->m_pickingMonth;
            QList<KitAccessibility::Part> parts{
                {.role = QAccessible::Button, .name = panel->headerTitle(), .rect = panel->titleRect()},
                {.role = QAccessible::Button,
                 .name = years ? qvtr("上一年") : qvtr("上个月"),
                 .rect = panel->arrowRect(-1)},
                {.role = QAccessible::Button,
                 .name = years ? qvtr("下一年") : qvtr("下个月"),
                 .rect = panel->arrowRect(1)}};
            const QDateTime bound = panel->m_boundDate ? panel->m_boundDate() : QDateTime();
            const QDate selected = bound.isValid() ? bound.toLocalTime().date() : QDate();
            if (years) {
              for (int m = 1; m <= 12; ++m) {
                const QDate first = CalendarGrid::firstOfMonth(panel->m_month, m);
                parts.append({.role = QAccessible::Button,
                              .name = CalendarGrid::format(first, qvtr("yyyy 年 M 月"), panel->locale()),
                              .rect = panel->monthRect(m),
                              .checkable = true,
                              .checked = selected.isValid() && selected.year() == first.year() &&
                                         selected.month() == m});
              }
            } else {
              const auto days = CalendarGrid::gridDays(panel->m_month);
              for (int i = 0; i < days.size(); ++i)
                parts.append({.role = QAccessible::Button,
                              .name = CalendarGrid::format(days[i], qvtr("yyyy 年 M 月 d 日"), panel->locale()),
                              .rect = panel->dayRect(i),
                              .checkable = true,
                              .checked = days[i] == selected});
            }
            parts.append({.role = QAccessible::Button, .name = qvtr("今天"), .rect = panel->todayRect()});
            return parts;
          },
      .pressPart =
          [](QWidget *w, int index) {
            auto *panel = static_cast<CalendarPanel *>(w);
            // The number of cells places the today button: index 45 after 42 days, 15 after 12
            // months.
            const int cells = panel->m_pickingMonth ? 12 : CalendarGrid::kCells;
            if (index == 0) return panel->togglePickingMonth();
            if (index == 1 || index == 2) return panel->step(index == 1 ? -1 : 1);
            if (index == 3 + cells) return panel->pickToday();
            if (index < 3 || index >= 3 + cells) return;
            // Months count from 1, so part 3 is January; days count from 0, hence the different
            // subtraction below.
            if (panel->m_pickingMonth) return panel->pickMonth(index - 2);
            panel->pickDay(CalendarGrid::gridDays(panel->m_month).value(index - 3));
          }};
  KitAccessibility::describe(this, accessible);
}

QLocale CalendarPanel::locale() const { return appLocale(); }

QSize CalendarPanel::sizeHint() const {
  // The height adds up to 28 + 24 + 24 + 216 + 24 = 316. The constructor fixes the widget to this
  // size, and the today button is placed from its bottom edge.
  return {kCal.width, 2 * kCal.padding + kCal.headerHeight + 2 * kCal.sectionSpacing + gridHeight() + kCal.todayHeight};
}

QString CalendarPanel::headerTitle() const {
  return CalendarGrid::format(m_month, m_pickingMonth ? qvtr("yyyy 年") : qvtr("yyyy 年 M 月"), locale());
}

QRect CalendarPanel::titleRect() const {
  const QFontMetricsF fm(qvFont(Tokens::Type::title, QFont::DemiBold));
  // Room for the text, a gap of 4, a chevron of 10 and the padding on both sides, so a title 80
  // wide gives 106. It is measured anew on each call because the title changes with page, mode and
  // language.
  const int w = qCeil(fm.horizontalAdvance(headerTitle())) + 4 + 10 + 2 * kCal.titlePaddingH;
  // The box starts 6 to the left of the content edge, so the text inside it lines up with that
  // edge.
  return QRect(kCal.padding - kCal.titlePaddingH, kCal.padding, w, kCal.headerHeight);
}

QRect CalendarPanel::arrowRect(int direction) const {
  const int right = width() - kCal.padding;
  // Both arrows are placed from the right edge: at a width of 252 the next arrow starts at x 214
  // and the previous one at 182.
  const int x = direction > 0 ? right - kCal.arrowSize : right - 2 * kCal.arrowSize - kCal.arrowSpacing;
  return QRect(x, kCal.padding, kCal.arrowSize, kCal.arrowSize);
}

// The seven columns share the inner width, each (224 - 24) / 7 ≈ 28.57 wide, and the 28 px cell is
// centred in its column. Index 8 is row 1, column 1: x rounds from 46.86 to 47 and y is 78 + 32 =
// 110. Rounding comes last, so the fractions do not add up across a row.
QRect CalendarPanel::dayRect(int index) const {
  const int inner = width() - 2 * kCal.padding;
  const qreal column = (inner - 6.0 * kCal.cellSpacing) / 7.0;
  const int r = index / 7;
  const int c = index % 7;
  const int top = kCal.padding + kCal.headerHeight + kCal.sectionSpacing + kCal.weekdayHeight + kCal.sectionSpacing +
                  r * (kCal.cell + kCal.cellSpacing);
  const qreal left = kCal.padding + c * (column + kCal.cellSpacing);
  return QRect(qRound(left + (column - kCal.cell) / 2), top, kCal.cell, kCal.cell);
}

// Three months to a row, counted from 1. May is row 1, column 1: x is 14 + 76.67, rounded to 91,
// and y is 50 + 50 = 100.
QRect CalendarPanel::monthRect(int month) const {
  const int inner = width() - 2 * kCal.padding;
  const qreal column = (inner - 2.0 * kCal.monthSpacing) / 3.0;
  const int r = (month - 1) / 3;
  const int c = (month - 1) % 3;
  const int top = kCal.padding + kCal.headerHeight + kCal.sectionSpacing + r * (kCal.monthCellHeight + kCal.monthSpacing);
  return QRect(qRound(kCal.padding + c * (column + kCal.monthSpacing)), top, qRound(column), kCal.monthCellHeight);
}

QRect CalendarPanel::todayRect() const {
  const QFontMetricsF fm(qvFont(Tokens::Type::small, QFont::Medium));
  const int w = qCeil(fm.horizontalAdvance(qvtr("今天"))) + 2 * kCal.todayPadding;
  // Counted from the bottom, 316 - 14 - 24 = 278, which is one section gap below the last row of
  // days at 266.
  const int top = height() - kCal.padding - kCal.todayHeight;
  return QRect((width() - w) / 2, top, w, kCal.todayHeight);
}

// Moves by years in the month picker and by months otherwise. Page and cursor take the same step,
// so a cursor on the page stays on it; from 31 January one month on it lands on the last day of
// February.
void CalendarPanel::step(int by) {
  m_month = CalendarGrid::step(m_month, by, m_pickingMonth);
  m_cursor = CalendarGrid::step(m_cursor, by, m_pickingMonth);
  update();
}

void CalendarPanel::moveCursor(const QDate &to) {
  // A move past the valid date range is dropped and the cursor stays where it was.
  if (!to.isValid()) return;
  m_cursor = to;
  // Turns the page when the cursor leaves the month, even onto a neighbouring day already visible
  // in the grid. This must come before cursorPart(), which looks the cursor up on the current
  // page.
  if (m_month.year() != to.year() || m_month.month() != to.month()) m_month = QDate(to.year(), to.month(), 1);
  update();
  if (hasFocus()) KitAccessibility::focusPart(this, cursorPart());
}

// Translates the cursor into the index of its accessible part: July in the month picker is 9, the
// first day of the grid is 3. The result is -1 when the page does not show the cursor, and then
// cursorRect() is empty and no ring is drawn.
int CalendarPanel::cursorPart() const {
  if (m_pickingMonth) return m_cursor.year() == m_month.year() ? 2 + m_cursor.month() : -1;
  const qsizetype at = CalendarGrid::gridDays(m_month).indexOf(m_cursor);
  return at < 0 ? -1 : 3 + int(at);
}

QRect CalendarPanel::cursorRect() const {
  const int part = cursorPart();
  if (part < 0) return {};
  return m_pickingMonth ? monthRect(part - 2) : dayRect(part - 3);
}

void CalendarPanel::keyPressEvent(QKeyEvent *e) {
  // Combinations with these modifiers go to the base class, so shortcuts are not taken for cursor
  // moves. Shift is let through.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(e);
  const int down = m_pickingMonth ? 3 : 7;  // a row of the grid
  int by = 0;
  switch (e->key()) {
    case Qt::Key_Left: by = -1; break;
    case Qt::Key_Right: by = 1; break;
    case Qt::Key_Up: by = -down; break;
    case Qt::Key_Down: by = down; break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // step() moves the cursor along with the page, so this case returns without reaching
      // moveCursor() and has to report the new part itself.
      step(e->key() == Qt::Key_PageUp ? -1 : 1);
      if (hasFocus()) KitAccessibility::focusPart(this, cursorPart());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (m_pickingMonth) {
        pickMonth(m_cursor.month());
        // Picking a month returns to the day grid, so the same cursor now belongs to a different
        // part and is announced again.
        if (hasFocus()) KitAccessibility::focusPart(this, cursorPart());
      } else {
        pickDay(m_cursor);
      }
      return;
    default:
      return QWidget::keyPressEvent(e);
  }
  // In the month picker one row is three months: up from February lands on November of the year
  // before, and moveCursor() turns the page to that year.
  moveCursor(m_pickingMonth ? CalendarGrid::step(m_cursor, by, false) : m_cursor.addDays(by));
}

void CalendarPanel::focusInEvent(QFocusEvent *e) {
  QWidget::focusInEvent(e);
  update();
  // After the toolkit has told of the panel's own focus, so the day is heard last.
  QTimer::singleShot(0, this, [this] {
    // Focus may have moved on before the timer fires, so it is checked again.
    if (hasFocus()) KitAccessibility::focusPart(this, cursorPart());
  });
}

void CalendarPanel::focusOutEvent(QFocusEvent *e) {
  QWidget::focusOutEvent(e);
  update();
}

MotionValue *CalendarPanel::pickMotion() {
  // Progress runs from 0 for the day grid to 1 for the month picker, and each change of it
  // repaints the panel.
  return Motion::value(this, "picking", m_pickProgress, [this](qreal v) {
    m_pickProgress = v;
    update();
  });
}

void CalendarPanel::togglePickingMonth() {
  // The mode flips at once and only the drawing lags behind, so clicks and keys during the fade
  // already act on the new view.
  m_pickingMonth = !m_pickingMonth;
  pickMotion()->animateTo(m_pickingMonth ? 1 : 0, MotionCurve::easeOut(Tokens::Duration::pickerToggle));
  update();
}

// The panel keeps no selection of its own: a new day shows as selected only once m_boundDate
// returns it and the panel repaints.
void CalendarPanel::pickDay(const QDate &day) {
  if (onPickDay) onPickDay(day);
}

void CalendarPanel::pickMonth(int month) {
  // The year of the page is kept. The cursor goes to the first of the month, so the keyboard
  // continues on the page that opens.
  m_month = CalendarGrid::firstOfMonth(m_month, month);
  m_cursor = CalendarGrid::firstOfMonth(m_month, month);
  if (m_pickingMonth) togglePickingMonth();
}

void CalendarPanel::pickToday() {
  m_month = CalendarGrid::now().date();
  m_pickingMonth = false;
  // Sets the progress directly instead of animating it, so the day grid is there at once. Which
  // date gets chosen is left to onPickToday.
  pickMotion()->setValue(0);
  if (onPickToday) onPickToday();
}

void CalendarPanel::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  // Acts on the release position, with the controls tested before the cells. A release in a gap
  // between cells does nothing.
  if (titleRect().contains(pos)) return togglePickingMonth();
  if (arrowRect(-1).contains(pos)) return step(-1);
  if (arrowRect(1).contains(pos)) return step(1);
  if (todayRect().contains(pos)) return pickToday();
  if (m_pickingMonth) {
    for (int m = 1; m <= 12; ++m)
      if (monthRect(m).contains(pos)) return pickMonth(m);
    // The day grid occupies the same area, so without this return a release between two months
    // could pick a day that is not on display.
    return;
  }
  const auto days = CalendarGrid::gridDays(m_month);
  for (int i = 0; i < days.size(); ++i)
    if (dayRect(i).contains(pos)) return pickDay(days[i]);
}

bool CalendarPanel::event(QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(e);
    // Only the title has a tip; elsewhere the tip is hidden so that it does not linger while the
    // pointer rests on another part.
    if (titleRect().contains(help->pos()))
      QToolTip::showText(help->globalPos(), qvtr("选择年份与月份"), this, titleRect());
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(e);
}

void CalendarPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QDateTime bound = m_boundDate ? m_boundDate() : QDateTime();
  // Without a valid bound date this stays null. It then equals no day of the grid, and the month
  // picker checks its validity, so nothing is marked as selected.
  const QDate selectedDay = bound.isValid() ? bound.toLocalTime().date() : QDate();
  const QDate today = CalendarGrid::now().toLocalTime().date();

  // Header.
  const QRect title = titleRect();
  // The highlight behind the title grows with the progress, so it is fully there only while the
  // month picker is open.
  KitPaint::fillRounded(p, title, Tokens::Radius::row, ThemeColors::color(ThemeColors::Role::fillHover, m_pickProgress));
  const QFont titleFont = qvFont(Tokens::Type::title, QFont::DemiBold);
  p.setFont(titleFont);
  p.setPen(ThemeColors::textPrimary());
  const QRect titleText = title.adjusted(kCal.titlePaddingH, 0, -kCal.titlePaddingH, 0);
  p.drawText(titleText, Qt::AlignVCenter | Qt::AlignLeft, headerTitle());
  Symbols::draw(p, QRectF(titleText.right() - 10, title.top(), 10, title.height()),
                QString::fromLatin1(SymbolNames::chevronDown), 10, ThemeColors::textTertiary(), 180 * m_pickProgress);
  for (int dir : {-1, 1}) {
    const QRect a = arrowRect(dir);
    KitPaint::fillRounded(p, a, a.width() / 2.0, ThemeColors::fillSelected());
    Symbols::draw(p, a, QString::fromLatin1(dir < 0 ? SymbolNames::chevronLeft : SymbolNames::chevronRight),
                  Tokens::Type::small, ThemeColors::textSecondary());
  }

  // The day grid and the month picker cross-fade as the picker comes and goes.
  if (m_pickProgress < 1) {
    // At progress 0.25 the days are drawn at 0.75 and the months at 0.25. Saving and restoring the
    // painter keeps that opacity from reaching the focus ring and the today button.
    p.save();
    p.setOpacity(1 - m_pickProgress);
    // Weekday header.
    const QStringList weekdays = CalendarGrid::weekdaySymbols(locale());
    p.setFont(qvFont(Tokens::Type::small, QFont::Medium));
    p.setPen(ThemeColors::textTertiary());
    const int headerTop = kCal.padding + kCal.headerHeight + kCal.sectionSpacing;
    for (int c = 0; c < 7; ++c) {
      // The first row of days supplies the column positions, so names and days stay aligned; 4
      // extra on each side leaves room for wider names.
      const QRect cell = dayRect(c);
      p.drawText(QRect(cell.left() - 4, headerTop, cell.width() + 8, kCal.weekdayHeight), Qt::AlignCenter, weekdays[c]);
    }
    const auto days = CalendarGrid::gridDays(m_month);
    for (int i = 0; i < days.size(); ++i) {
      const QDate d = days[i];
      const QRect cell = dayRect(i);
      const bool selected = d == selectedDay;
      const bool inMonth = d.year() == m_month.year() && d.month() == m_month.month();
      const bool isToday = d == today;
      QColor text;
      // The order sets the precedence: selected, then today within the month, then other days of
      // the month, and dimmed days of the neighbouring months last.
      if (selected)
        text = ThemeColors::onAccent();
      else if (inMonth && isToday)
        text = ThemeColors::accent();
      else if (inMonth)
        text = ThemeColors::textPrimary();
      else
        text = ThemeColors::color(ThemeColors::Role::textTertiary, kCal.outsideOpacity);
      if (selected) KitPaint::fillRounded(p, cell, cell.width() / 2.0, ThemeColors::accent());
      // A selected today has the filled circle already. Today keeps its ring on a neighbouring
      // month's page too, around dimmed text.
      if (isToday && !selected)
        KitPaint::strokeInside(p, cell, cell.width() / 2.0, Tokens::Line::regular,
                               ThemeColors::color(ThemeColors::Role::accent, kCal.ringOpacity));
      p.setFont(qvFont(Tokens::Type::secondary, selected ? QFont::Bold : QFont::Normal));
      p.setPen(text);
      p.drawText(cell, Qt::AlignCenter, QString::number(d.day()));
    }
    p.restore();
  }
  if (m_pickProgress > 0) {
    p.save();
    p.setOpacity(m_pickProgress);
    const QStringList months = CalendarGrid::monthSymbols(locale());
    const QDate nowDate = CalendarGrid::now().toLocalTime().date();
    for (int m = 1; m <= 12; ++m) {
      const QRect cell = monthRect(m);
      // The year is compared as well, or the same month would be marked on every year's page.
      const bool selected = selectedDay.isValid() && selectedDay.year() == m_month.year() && selectedDay.month() == m;
      const bool current = nowDate.year() == m_month.year() && nowDate.month() == m;
      if (selected) KitPaint::fillRounded(p, cell, Tokens::Radius::field, ThemeColors::accent());
      if (current && !selected)
        KitPaint::strokeInside(p, cell, Tokens::Radius::field, Tokens::Line::regular,
                               ThemeColors::color(ThemeColors::Role::accent, kCal.ringOpacity));
      p.setFont(qvFont(Tokens::Type::secondary, selected ? QFont::DemiBold : QFont::Normal));
      p.setPen(selected ? ThemeColors::onAccent() : current ? ThemeColors::accent() : ThemeColors::textPrimary());
      p.drawText(cell, Qt::AlignCenter, months[m - 1]);
    }
    p.restore();
  }

  // Drawn over both views at full opacity and placed by the current mode, so during the fade it
  // already surrounds the cell that the keys act on.
  if (hasFocus()) {
    const QRect ring = cursorRect();
    if (!ring.isEmpty())
      KitPaint::strokeInside(p, ring, m_pickingMonth ? Tokens::Radius::field : ring.width() / 2.0, 2,
                             ThemeColors::color(ThemeColors::Role::focusRing));
  }

  // Painted outside the fades because the button looks and works the same in both views.
  const QRect today_ = todayRect();
  KitPaint::fillRounded(p, today_, today_.height() / 2.0, ThemeColors::fillSelected());
  p.setFont(qvFont(Tokens::Type::small, QFont::Medium));
  p.setPen(ThemeColors::textSecondary());
  p.drawText(today_, Qt::AlignCenter, qvtr("今天"));
}
