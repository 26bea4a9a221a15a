#pragma once

#include <QWidget>
#include <optional>

class ShotTableView;

// The table's 38-pt header: flat background, short dividers (highlighted under the pointer, where
// a drag resizes the column and a double click sizes it to fit), the frozen headings kept in
// place while scrolled sideways, dragging a heading to reorder, and the column menu.
class ShotTableHeader final : public QWidget {
  Q_OBJECT
public:
  explicit ShotTableHeader(ShotTableView *table);
  std::optional<int> hoverDivider() const { return m_hoverDivider; }
  // The column index whose divider is at header x, if it may be resized.
  std::optional<int> dividerAt(double x) const;
  // The column index whose heading is at header x.
  int columnIndexAt(double x) const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  double visibleX(int index) const;

  ShotTableView *m_table;
  std::optional<int> m_hoverDivider;
  std::optional<int> m_resizing;
  double m_resizeStartX = 0;
  double m_resizeStartWidth = 0;
  std::optional<int> m_moving;
  double m_moveX = 0;
};
