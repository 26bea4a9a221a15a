#pragma once

#include "ui/Tokens.h"

#include <QWidget>

// The common chrome around a TextField (or any input): 11 × 7 px padding (by default), the surface in a
// rounded rectangle (radius 8) and a 1 px border, tertiary text at 70 % while the input has
// focus (unless the frame is fixed), else the border colour. Focus given to the frame goes to
// its input.
class TextFieldChrome final : public QWidget {
  Q_OBJECT
public:
  enum class FocusBorder { follows, fixed };
  // The chrome's measures; a form with its own sizes copies the default and changes a few.
  struct Look {
    int paddingH = 11;
    int paddingV = 7;
    qreal radius = Tokens::Radius::field;
    qreal focusedBorderOpacity = 0.7;
  };

  explicit TextFieldChrome(QWidget *input, QWidget *parent = nullptr);
  TextFieldChrome(QWidget *input, FocusBorder focusBorder, QWidget *parent = nullptr);
  TextFieldChrome(QWidget *input, FocusBorder focusBorder, const Look &look, QWidget *parent = nullptr);
  // The settings forms' field: 9 px on either side of the input, 28 px high, radius 7, the border
  // colour whatever the focus.
  static TextFieldChrome *settingsField(QWidget *input);

  QWidget *input() const { return m_input; }
  bool showsFocus() const;
  QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *m_input;
  FocusBorder m_focusBorder;
  Look m_look;
};
