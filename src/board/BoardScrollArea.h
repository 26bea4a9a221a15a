#pragma once

#include <QPointer>
#include <QScrollArea>

// The board's scroll area. The wheel steps of one turn (a fast turn of the wheel sends several)
// move the content once, just before the window paints: one copy of the view's pixels for all of
// them and a paint of the strip they uncover (or of the view, when together they pass it), rather
// than a copy of the view per step. Any other scroll places the content at once.
class BoardScrollArea final : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

protected:
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void placeContent();

  bool m_inWheel = false;
  bool m_pending = false;
  QPointer<QWidget> m_window;  // watched for its paint
};
