/*
 * Evaluates a unit-mass damped spring in closed form and supplies the cubic timing functions
 * behind the eased curves. Displacement, velocity and settle time choose their formula by whether
 * the damping fraction lies below, at or above 1. The three must agree, because a motion takes its
 * position from the first, its hand-over speed from the second and its length from the third.
 * Nothing is kept between calls: results follow from the start state and the time.
 */
#include "ui/MotionCurve.h"

#include <QPointF>
#include <cmath>

namespace {

constexpr qreal kTwoPi = 2 * M_PI;

// Close to 1 the other two formulas divide by a term that goes to zero (wd, or r2 - r1), so a
// narrow band takes the critical formula.
bool critical(qreal damping) { return std::abs(damping - 1.0) < 1e-6; }

// The control points of the platform's timing functions.
QEasingCurve timing(QPointF c1, QPointF c2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
  return curve;
}

// Overdamped: x = c1·e^(r1·t) + c2·e^(r2·t).
struct Roots {
  qreal r1, r2, c1, c2;
};
// Solves c1 + c2 = x0 and c1·r1 + c2·r2 = v0. Both roots are negative, r1 being the slower one.
// With w = 1, damping 1.25, x0 = 1 and v0 = 0: root = 0.75, r1 = -0.5, r2 = -2, c2 = -1/3, c1 =
// 4/3.
Roots overdamped(const Spring &s, qreal x0, qreal v0) {
  const qreal w = s.naturalFrequency();
  const qreal root = std::sqrt(s.damping * s.damping - 1);
  Roots r{-w * (s.damping - root), -w * (s.damping + root), 0, 0};
  r.c2 = (v0 - r.r1 * x0) / (r.r2 - r.r1);
  r.c1 = x0 - r.c2;
  return r;
}

}  // namespace

// The floor of a millisecond keeps a zero response from dividing by zero.
qreal Spring::naturalFrequency() const { return kTwoPi / std::max(response, 1e-3); }
qreal Spring::stiffness() const { return naturalFrequency() * naturalFrequency(); }
qreal Spring::dampingCoefficient() const { return 2 * damping * naturalFrequency(); }

qreal Spring::displacement(qreal x0, qreal v0, qreal t) const {
  const qreal w = naturalFrequency();
  if (critical(damping)) return std::exp(-w * t) * (x0 + (v0 + w * x0) * t);
  if (damping > 1) {
    const Roots r = overdamped(*this, x0, v0);
    return r.c1 * std::exp(r.r1 * t) + r.c2 * std::exp(r.r2 * t);
  }
  const qreal a = damping * w;
  const qreal wd = w * std::sqrt(1 - damping * damping);
  const qreal b = (v0 + a * x0) / wd;
  return std::exp(-a * t) * (x0 * std::cos(wd * t) + b * std::sin(wd * t));
}

qreal Spring::velocity(qreal x0, qreal v0, qreal t) const {
  const qreal w = naturalFrequency();
  if (critical(damping)) return std::exp(-w * t) * (v0 - w * (v0 + w * x0) * t);
  if (damping > 1) {
    const Roots r = overdamped(*this, x0, v0);
    return r.c1 * r.r1 * std::exp(r.r1 * t) + r.c2 * r.r2 * std::exp(r.r2 * t);
  }
  const qreal a = damping * w;
  const qreal wd = w * std::sqrt(1 - damping * damping);
  const qreal b = (v0 + a * x0) / wd;
  // The derivative of displacement(); its cosine factor b·wd - a·x0 reduces to v0, so t = 0 gives
  // back the starting velocity.
  return std::exp(-a * t) * (v0 * std::cos(wd * t) - (a * b + wd * x0) * std::sin(wd * t));
}

qreal Spring::settleTime(qreal x0, qreal v0, qreal epsilon) const {
  const qreal w = naturalFrequency();
  if (damping < 1 && !critical(damping)) {
    // The oscillation stays under its decaying envelope.
    const qreal a = damping * w;
    const qreal wd = w * std::sqrt(1 - damping * damping);
    const qreal b = (v0 + a * x0) / wd;
    const qreal amplitude = std::hypot(x0, b);
    // With w = 10, damping 0.5, x0 = 1, v0 = 0 and epsilon 0.001, the amplitude is 1.155 and the
    // time ln(1155) / 5, about 1.41 s.
    return amplitude <= epsilon ? 0 : std::log(amplitude / epsilon) / a;
  }
  // A bound that only falls once past 1/ω; stepped in half milliseconds.
  const auto bound = [&](qreal t) {
    if (critical(damping)) return std::exp(-w * t) * (std::abs(x0) + std::abs(v0 + w * x0) * t);
    const Roots r = overdamped(*this, x0, v0);
    return std::abs(r.c1) * std::exp(r.r1 * t) + std::abs(r.c2) * std::exp(r.r2 * t);
  };
  // The search gives up at ten seconds, so a very slow spring counts as settled then.
  constexpr qreal kStep = 0.0005, kLimit = 10;
  qreal t = 0;
  while (t < kLimit && (bound(t) > epsilon || t < 1 / w)) t += kStep;
  return bound(0) <= epsilon ? 0 : t;
}

qreal Spring::overshoot() const {
  if (damping >= 1) return 0;
  // Damping 0.5 gives about 0.16: a step of 100 peaks near 116.
  return std::exp(-M_PI * damping / std::sqrt(1 - damping * damping));
}

QEasingCurve MotionCurve::easing() const {
  switch (m_kind) {
  case Kind::easeIn: return timing({0.42, 0}, {1, 1});
  case Kind::easeOut: return timing({0, 0}, {0.58, 1});
  case Kind::easeInOut: return timing({0.42, 0}, {0.58, 1});
  case Kind::standard: return timing({0.25, 0.1}, {0.25, 1});
  case Kind::bezier: return timing(m_c1, m_c2);
  case Kind::instant:
  case Kind::linear:
  case Kind::spring: break;
  }
  return QEasingCurve(QEasingCurve::Linear);
}

qreal MotionCurve::progress(qreal t) const {
  if (m_kind == Kind::instant) return 1;
  return easing().valueForProgress(std::clamp<qreal>(t, 0, 1));
}

bool MotionCurve::operator==(const MotionCurve &o) const {
  // Compared exactly; animateTo() relies on this to recognise a repeated request.
  return m_kind == o.m_kind && m_ms == o.m_ms && m_spring.response == o.m_spring.response &&
         m_spring.damping == o.m_spring.damping && m_c1 == o.m_c1 && m_c2 == o.m_c2;
}
