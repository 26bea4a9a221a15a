#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

#include <QAbstractScrollArea>

#include "platform/DelayTimer.h"

// Scrolls the scroll area around the day schedule while a row is dragged: within 40 px of the
// top or bottom edge of the visible area, up to 18 px per 1/60 s tick, faster nearer the edge.
class AutoScroller final : public QObject {
  Q_OBJECT
public:
  explicit AutoScroller(QObject *parent = nullptr);

  void setScrollArea(QAbstractScrollArea *area) { m_area = area; }
  QAbstractScrollArea *scrollArea() const { return m_area; }
  // Where the pointer is, in global coordinates (tests replace it).
  std::function<QPoint()> pointer;

  // Starts (or restarts) the timer; onScroll gets each distance scrolled (positive: towards the end).
  void start(std::function<void(double)> onScroll);
  void stop();
  bool isRunning() const { return m_timer.isActive(); }
  // One step; the distance scrolled, 0 when nothing moved.
  double tick();
  // The step at distance `top` from the top edge of a visible area `height` high (negative: up).
  static double step(double top, double height);

private:
  QPointer<QAbstractScrollArea> m_area;
  DelayTimer m_timer;
  std::function<void(double)> m_onScroll;
};
