#pragma once

#include <QWidget>
#include <functional>

class QScrollArea;

// The popover content of the time field: an hour column (0-23, "时") and a minute column (0-59,
// "分"); each click sets that value and leaves the popover open. On first show each list scrolls
// so that the selected row is centred. 168 × 236 px. Each column is a Tab stop: Up and Down pick
// the previous or the next value, and the chosen row carries the focus ring.
class TimePickerPanel final : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{168, 236};

  TimePickerPanel(int hour, int minute, std::function<void(int)> setHour, std::function<void(int)> setMinute,
                     QWidget *parent = nullptr);

  void setSelection(int hour, int minute);
  QScrollArea *hourList() const { return m_hours; }
  QScrollArea *minuteList() const { return m_minutes; }
  // Simulated clicks on a row of a column (0 hours, 1 minutes).
  void clickRow(int column, int value);
  // Gives the keys to a column (0 hours, 1 minutes).
  void focusColumn(int column);
  static int rowHeight();

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QScrollArea *m_hours;
  QScrollArea *m_minutes;
  std::function<void(int)> m_setHour;
  std::function<void(int)> m_setMinute;
  int m_hour;
  int m_minute;
  bool m_scrolled = false;
};
