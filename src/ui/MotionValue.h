#pragma once

#include "ui/MotionCurve.h"

#include <QObject>
#include <functional>

class QAbstractAnimation;

// One animated number of a view, ticked by Qt's animation timer (so a test's QAnimationDriver
// drives it). It is a child of its owner and dies with it, stopping its animation. animateTo()
// while running starts from the current value, and a spring also keeps the current velocity,
// so a new target bends the motion instead of jumping. With reduced motion, or an instant curve,
// the value is set at once. `apply` gets every new value, at once and on each frame.
class MotionValue final : public QObject {
  Q_OBJECT
public:
  MotionValue(QObject *owner, qreal initial, std::function<void(qreal)> apply = {});
  ~MotionValue() override;

  qreal value() const { return m_value; }
  qreal target() const { return m_target; }
  qreal velocity() const;  // units per second
  bool isRunning() const;
  // Of the running (or last) motion, in ms; a spring's is its settle time from where it started.
  int durationMs() const { return m_durationMs; }
  const MotionCurve &curve() const { return m_curve; }

  // `delayMs` holds the value where it is before it starts to move.
  void animateTo(qreal target, const MotionCurve &curve, int delayMs = 0);
  // Runs from `from` to `to` on an eased `curve` again and again, coming back each other time when
  // `reverse`, until given a new target or stopped. Reduced motion holds it at `to`.
  void repeat(qreal from, qreal to, const MotionCurve &curve, bool reverse = false);
  bool isRepeating() const { return m_repeat && isRunning(); }
  // Stops and sets the value (also the target).
  void setValue(qreal value);
  // Stops where it is, without telling the owner (who moved the thing itself).
  void stop();

signals:
  void valueChanged(qreal value);
  void finished();

private:
  friend class MotionRunner;
  void step(int ms, int loop);
  void endRepeat();
  void settle();
  qreal valueAt(int ms) const;
  void set(qreal value);

  std::function<void(qreal)> m_apply;
  QAbstractAnimation *m_runner = nullptr;
  MotionCurve m_curve = MotionCurve::instant();
  QEasingCurve m_easing;
  qreal m_value = 0;
  qreal m_target = 0;
  qreal m_from = 0;
  qreal m_v0 = 0;
  int m_durationMs = 0;  // without the delay
  int m_delayMs = 0;
  int m_elapsedMs = 0;  // since the motion (not the delay) began
  bool m_repeat = false;
  bool m_reverse = false;
};
