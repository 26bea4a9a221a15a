#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRect>
#include <QWidget>
#include <functional>

class MotionValue;

// The calendar card of the date field: a header with the title (which switches to a twelve-month
// picker) and month arrows, the six-week grid, and a today button. The bound date's day is filled
// with the accent; today has a ring. 252 px wide. For assistive technology each of these is a
// button (the days and months named by their full date).
// From the keyboard: the arrows move a cursor over the days (a week up and down) or the months,
// following into the next or the previous month; Page Up and Page Down step the month; Return or
// Space picks the cursor's day or month. The cursor carries the focus ring and is heard as the
// focused button.
class CalendarPanel final : public QWidget {
  Q_OBJECT
public:
  CalendarPanel(QDate month, std::function<QDateTime()> boundDate, QWidget *parent = nullptr);

  QDate month() const { return m_month; }
  bool pickingMonth() const { return m_pickingMonth; }
  QString headerTitle() const;

  void step(int by);
  void togglePickingMonth();
  void pickDay(const QDate &day);
  void pickMonth(int month);  // 1..12
  void pickToday();

  std::function<void(const QDate &)> onPickDay;
  std::function<void()> onPickToday;

  QSize sizeHint() const override;
  // Hit areas (widget coordinates).
  QRect titleRect() const;
  QRect arrowRect(int direction) const;  // -1 previous, +1 next
  QRect dayRect(int index) const;        // 0..41
  QRect monthRect(int month) const;      // 1..12
  QRect todayRect() const;
  // The day (or, picking a month, the month) the keys are on.
  QDate cursor() const { return m_cursor; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  QLocale locale() const;
  void moveCursor(const QDate &to);
  int cursorPart() const;  // index of the cursor among the accessible parts, -1 when not shown
  QRect cursorRect() const;
  QDate m_cursor;
  QDate m_month;
  bool m_pickingMonth = false;
  MotionValue *pickMotion();
  qreal m_pickProgress = 0;  // chevron turn and title fill, eased
  std::function<QDateTime()> m_boundDate;
};
