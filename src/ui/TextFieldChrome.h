#pragma once

#include <QWidget>

// The common chrome around a TextField (or any input): 11 × 7 px padding, the surface in a
// rounded rectangle (radius 8) and a 1 px border, tertiary text at 70 % while the input has
// focus (unless the frame is fixed), else the border colour. Focus given to the frame goes to
// its input.
class TextFieldChrome final : public QWidget {
  Q_OBJECT
public:
  enum class FocusBorder { follows, fixed };

  explicit TextFieldChrome(QWidget *input, QWidget *parent = nullptr);
  TextFieldChrome(QWidget *input, FocusBorder focusBorder, QWidget *parent = nullptr);
  QWidget *input() const { return m_input; }
  bool showsFocus() const;
  QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *m_input;
  FocusBorder m_focusBorder;
};
