#pragma once

#include <QWidget>

// The common chrome around a TextField (or any input): 11 × 7 px padding, the surface in a
// rounded rectangle (radius 8) and a 1 px border, tertiary text at 70 % while the input has
// focus, else the border colour.
class TextFieldChrome final : public QWidget {
  Q_OBJECT
public:
  explicit TextFieldChrome(QWidget *input, QWidget *parent = nullptr);
  QWidget *input() const { return m_input; }

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *m_input;
};
