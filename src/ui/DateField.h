#pragma once

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QWidget>
#include <functional>

class PopoverAttachment;
class CalendarPanel;

// The form field of a calendar date: the bound date in the application language's long form
// ("yyyy 年 M 月 d 日", looked up), and a click that opens the calendar below the field, aligned
// on its leading edge. A day pick writes 00:00 of that day; "今天" writes the current instant.
// From the keyboard: Up and Down pick the next or the previous day, Return or Space opens or
// closes the calendar; opened so, the calendar has the keys, and they come back to the field when
// it closes.
// For assistive technology a combo box whose value is the shown date.
class DateField final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    bool showIcon = true;
    QFont valueFont;
    bool dense = false;
    bool plain = false;  // borderless; wins over dense
  };

  explicit DateField(const Config &config, QWidget *parent = nullptr);

  void setDate(const QDateTime &date);
  QDateTime date() const { return m_date; }
  std::function<void(const QDateTime &)> onDateChanged;

  QString displayText() const;
  bool isPickerOpen() const { return m_showPicker; }
  void toggleCalendar();
  CalendarPanel *calendar() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void write(const QDateTime &date);
  Config m_config;
  QDateTime m_date;
  QDate m_month;
  bool m_showPicker = false;
  bool m_hovering = false;
  PopoverAttachment *m_popover;
};
