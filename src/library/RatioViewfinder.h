#pragma once

#include "model/ProjectOrientation.h"

#include <QPainterPath>
#include <QWidget>

class MotionValue;

// The chosen frame ratio drawn as a rectangle with a dashed rule-of-thirds grid and the ratio in its
// corner, centred on a rounded board.
class RatioViewfinder final : public QWidget {
  Q_OBJECT
public:
  RatioViewfinder(ProjectOrientation orientation, QSizeF board, QSizeF maxFrame, QWidget *parent = nullptr);

  void setOrientation(ProjectOrientation orientation);
  ProjectOrientation orientation() const { return m_orientation; }
  QSize viewfinderSize() const { return viewfinderSize(m_orientation, m_maxFrame); }
  // The rectangle as drawn: it moves on a spring from the last shape to the new one.
  QSizeF shownSize() const;

  // The largest rectangle of the ratio inside `maxFrame`, each side rounded (halves away from 0).
  static QSize viewfinderSize(ProjectOrientation orientation, QSizeF maxFrame);
  // Four segments at the thirds of `rect`, no outline.
  static QPainterPath thirdsGrid(const QRectF &rect);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ProjectOrientation m_orientation;
  QSizeF m_maxFrame;
  QSizeF m_from;  // where the shape started moving
  MotionValue *m_shape;
};
