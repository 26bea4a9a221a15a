#pragma once

#include <QColor>
#include <QPalette>
#include <QSize>
#include <QTest>
#include <QWidget>

// Fills `widget`'s background with `color`, so a probe of a picture tells what motion draws there
// from nothing.
inline void fillBackground(QWidget &widget, const QColor &color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

// A top-level widget of `size` for a motion test to play on, plainly filled when a colour is given.
// The test puts its widgets in, then shows it with showExposed().
class MotionStage : public QWidget {
public:
  explicit MotionStage(QSize size, const QColor &fill = QColor()) {
    resize(size);
    if (fill.isValid()) fillBackground(*this, fill);
  }
  // Shows the stage; whether it came on screen.
  [[nodiscard]] bool showExposed() {
    show();
    return QTest::qWaitForWindowExposed(this);
  }
};
