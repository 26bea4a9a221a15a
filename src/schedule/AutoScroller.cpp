/*
 * Scrolls an area on a repeating timer while the pointer is near its top or bottom edge. Each
 * timeout runs `tick`, which turns the pointer position into a distance through `step`, moves the
 * scroll bar and passes on the distance really moved.
 */
#include "schedule/AutoScroller.h"

#include "schedule/ScheduleStyle.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <algorithm>

AutoScroller::AutoScroller(QObject *parent) : QObject(parent), pointer([] { return QCursor::pos(); }) {
  m_timer.setSingleShot(false);
  m_timer.setInterval(1000 / 60);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &DelayTimer::timeout, this, [this] {
    const double delta = tick();
    if (delta != 0 && m_onScroll) m_onScroll(delta);
  });
}

void AutoScroller::start(std::function<void(double)> onScroll) {
  m_timer.stop();
  m_onScroll = std::move(onScroll);
  m_timer.start();
}

void AutoScroller::stop() {
  m_timer.stop();
  m_onScroll = nullptr;
}

// Speed grows linearly towards the edge: with edge 40 and step 18, top = 10 gives -(1 - 10/40) *
// 18 = -13.5. Beyond the edge it stays at full step.
double AutoScroller::step(double top, double height) {
  const double edge = ScheduleStyle::autoScrollEdge;
  double factor = 0;
  double d = 0;
  if (top < edge) {
    factor = -ScheduleStyle::autoScrollStep;
    d = top;
  } else if (height - top < edge) {
    factor = ScheduleStyle::autoScrollStep;
    d = height - top;
  } else {
    return 0;
  }
  return (1.0 - std::max(d, 0.0) / edge) * factor;
}

double AutoScroller::tick() {
  if (!m_area || !m_area->viewport()) return 0;
  QScrollBar *bar = m_area->verticalScrollBar();
  QWidget *viewport = m_area->viewport();
  const QPoint p = viewport->mapFromGlobal(pointer());
  const double s = step(p.y(), viewport->height());
  if (s == 0) return 0;
  const int current = bar->value();
  // Rounding can swallow a small step, and clamping stops at the range ends.
  const int target = std::clamp(int(std::lround(current + s)), bar->minimum(), bar->maximum());
  if (target == current) return 0;
  bar->setValue(target);
  return double(target - current);
}
