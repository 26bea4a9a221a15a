#pragma once

#include <QDateTime>
#include <QFont>
#include <QTimeZone>
#include <QWidget>
#include <functional>

class PopoverAttachment;
class TimePickerPanel;

// The hour-and-minute field: shows "HH:mm" of the bound date, and a click opens two scrolling
// lists below it. A pick sets that hour or minute on the same day with seconds 0 (a time skipped
// by a daylight-saving change takes the next time that exists; a repeated time its first
// occurrence); the popover stays open. From the keyboard: Left and Right choose the hour or the
// minute, Up and Down step it (wrapping), digits type it (two for a part; the hour goes on to the
// minute once it is whole), Return or Space opens or closes the lists (opened so, the list of that
// part has the keys until they close). For assistive technology a combo box whose value is the
// shown time, with the hour and the minute as spin buttons: the one the keys change has the focus.
class TimeField final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QFont valueFont;
    bool dense = false;
    bool plain = false;
  };

  explicit TimeField(const Config &config, QWidget *parent = nullptr);

  void setDate(const QDateTime &date);
  QDateTime date() const { return m_date; }
  std::function<void(const QDateTime &)> onDateChanged;

  QString displayText() const;
  void setHour(int hour);
  void setMinute(int minute);
  void togglePicker();
  bool isPickerOpen() const { return m_show; }
  TimePickerPanel *picker() const;
  // Which part Up and Down step (Left picks the hour, Right the minute); a field made again in
  // place of this one takes it over.
  bool arrowsStepMinute() const { return m_keyMinute; }
  void setArrowsStepMinute(bool minute) { m_keyMinute = minute; }

  // The zone of the hour and minute (the device's; tests may pin one).
  void setTimeZone(const QTimeZone &zone) { m_zone = zone; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  void write(const QDateTime &date);
  void typeDigit(int digit);
  void keyPart(bool minute);
  QRectF partRect(bool minute) const;
  Config m_config;
  QDateTime m_date;
  QTimeZone m_zone = QTimeZone::systemTimeZone();
  bool m_show = false;
  bool m_hovering = false;
  bool m_keyMinute = true;  // the arrows step the minute (else the hour)
  int m_firstDigit = -1;    // the first digit typed into the keyed part, awaiting the second
  PopoverAttachment *m_popover;
};
