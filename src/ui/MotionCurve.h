#pragma once

#include <QEasingCurve>
#include <QPointF>

// A damped spring given as a response and a damping fraction. The response is the period of the
// undamped oscillation in seconds (stiffness (2π / response)² for a unit mass); the damping
// fraction is the share of critical damping (1: no overshoot, below 1: springs past its target).
struct Spring {
  qreal response = 0.5;
  qreal damping = 1.0;

  qreal naturalFrequency() const;  // rad/s
  qreal stiffness() const;
  qreal dampingCoefficient() const;
  // Distance from the target and its rate after `t` seconds, starting `x0` away at velocity `v0`.
  qreal displacement(qreal x0, qreal v0, qreal t) const;
  qreal velocity(qreal x0, qreal v0, qreal t) const;
  // Seconds until the motion stays within `epsilon` of the target.
  qreal settleTime(qreal x0, qreal v0, qreal epsilon) const;
  // How far a step from rest springs past its target, as a share of the step (0 from damping 1 on).
  qreal overshoot() const;
};

// What a motion follows: an easing curve over a fixed duration, a spring (whose duration is its
// settle time), or nothing (the value is set at once).
class MotionCurve {
public:
  enum class Kind { instant, linear, easeIn, easeOut, easeInOut, standard, bezier, spring };

  static MotionCurve instant() { return MotionCurve(Kind::instant, 0, {}); }
  static MotionCurve linear(int ms) { return MotionCurve(Kind::linear, ms, {}); }
  static MotionCurve easeIn(int ms) { return MotionCurve(Kind::easeIn, ms, {}); }
  static MotionCurve easeOut(int ms) { return MotionCurve(Kind::easeOut, ms, {}); }
  static MotionCurve easeInOut(int ms) { return MotionCurve(Kind::easeInOut, ms, {}); }
  // The platform's default timing (a gentle ease in and out).
  static MotionCurve standard(int ms) { return MotionCurve(Kind::standard, ms, {}); }
  // A timing function of its own, from (0,0) to (1,1) through control points `c1` and `c2`.
  static MotionCurve bezier(int ms, QPointF c1, QPointF c2) { return MotionCurve(Kind::bezier, ms, {}, c1, c2); }
  static MotionCurve spring(qreal response, qreal damping) { return MotionCurve(Kind::spring, 0, {response, damping}); }

  Kind kind() const { return m_kind; }
  bool isSpring() const { return m_kind == Kind::spring; }
  bool isInstant() const { return m_kind == Kind::instant; }
  // Of an eased curve; a spring's duration depends on where it starts (Spring::settleTime).
  int durationMs() const { return m_ms; }
  const Spring &springParameters() const { return m_spring; }
  // Progress 0…1 at time share 0…1 of an eased curve (cubic Bézier timing functions).
  qreal progress(qreal t) const;
  QEasingCurve easing() const;

  bool operator==(const MotionCurve &o) const;

private:
  MotionCurve(Kind kind, int ms, Spring spring, QPointF c1 = {}, QPointF c2 = {})
      : m_kind(kind), m_ms(ms), m_spring(spring), m_c1(c1), m_c2(c2) {}
  Kind m_kind;
  int m_ms;
  Spring m_spring;
  QPointF m_c1, m_c2;
};
