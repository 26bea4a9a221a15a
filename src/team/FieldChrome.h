#pragma once

#include <QWidget>

// The frame of single-line inputs in sheets: 11 × 7 px padding, the surface in a rounded
// rectangle (radius 8) and a 1 px border drawn inside it: tertiary text at 70 % while focused
// (only when the frame follows focus), else the border colour.
class FieldChrome final : public QWidget {
  Q_OBJECT
public:
  FieldChrome(QWidget *input, bool followsFocus, QWidget *parent = nullptr);
  QWidget *input() const { return m_input; }
  bool showsFocus() const;
  QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *m_input;
  bool m_followsFocus;
};
