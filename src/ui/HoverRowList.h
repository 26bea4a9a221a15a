#pragma once

#include <QWidget>

// A painted list whose rows light up under the pointer: the hovered row is kept (repainting when
// it changes) and a left-button release on a row picks it. Subclasses say where the rows are and
// what a pick does; they turn on mouse tracking. The keys of its owner can drive it too: the
// highlight moves by Up and Down over the pickable rows and Return picks the highlighted row.
class HoverRowList : public QWidget {
public:
  using QWidget::QWidget;

  // Up, Down, Return and Enter; answers whether the key was used.
  bool handleListKey(int key);
  int highlightedRow() const { return m_hovered; }
  // Highlights a row for the keys; assistive technology hears it as the focused row.
  void setHighlightedRow(int row);

protected:
  int hoveredRow() const { return m_hovered; }
  // The row at `pos`, or -1.
  virtual int rowAt(const QPoint &pos) const = 0;
  virtual void pickRow(int row) = 0;
  // For the keys: how many rows there are and which of them can be picked.
  virtual int rowCount() const { return 0; }
  virtual bool isPickable(int) const { return true; }
  // After the hovered (or highlighted) row changed from `previous`; a list that eases its rows in
  // and out starts that here.
  virtual void hoveredRowChanged(int previous) { Q_UNUSED(previous); }

  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  int m_hovered = -1;
};
