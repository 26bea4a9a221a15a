#pragma once

#include <QWidget>

// A painted list whose rows light up under the pointer: the hovered row is kept (repainting when
// it changes) and a left-button release on a row picks it. Subclasses say where the rows are and
// what a pick does; they turn on mouse tracking.
class HoverRowList : public QWidget {
public:
  using QWidget::QWidget;

protected:
  int hoveredRow() const { return m_hovered; }
  // The row at `pos`, or -1.
  virtual int rowAt(const QPoint &pos) const = 0;
  virtual void pickRow(int row) = 0;

  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  int m_hovered = -1;
};
