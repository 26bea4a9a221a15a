/*
 * Drives one number to a target along an eased curve or a spring, or round an endless loop.
 * animateTo() and repeat() record start, target, curve and duration, then start a runner on the
 * animation timer. The runner calls step(), which turns elapsed time into a value, and new values
 * go out through set() to the callback and the signal. The runner is made for the first real
 * motion and reused after that.
 */
#include "ui/MotionValue.h"

#include "ui/Motion.h"

#include <QAbstractAnimation>
#include <cmath>

// Runs one motion on Qt's animation timer; reports its time to the value while it has one.
class MotionRunner final : public QAbstractAnimation {
public:
  explicit MotionRunner(MotionValue *value) : QAbstractAnimation(value), m_value(value) {}
  // Read from the value's fields, which are therefore set before start(). A delay of 100 and a
  // motion of 250 make 350 ms.
  int duration() const override { return m_value ? std::max(m_value->m_delayMs + m_value->m_durationMs, 1) : 1; }
  MotionValue *m_value;

protected:
  void updateCurrentTime(int ms) override {
    if (m_value) m_value->step(ms, currentLoop());
  }
};

namespace {
constexpr qreal kSettleShare = 0.001;  // a spring is settled within this share of its travel
}

MotionValue::MotionValue(QObject *owner, qreal initial, std::function<void(qreal)> apply)
    : QObject(owner), m_apply(std::move(apply)), m_value(initial), m_target(initial) {}

MotionValue::~MotionValue() {
  // Gone before the QObject children: stopping it must not call back into a half-destroyed owner.
  auto *runner = static_cast<MotionRunner *>(m_runner);
  if (runner) {
    runner->m_value = nullptr;
    delete runner;
  }
}

bool MotionValue::isRunning() const { return m_runner && m_runner->state() == QAbstractAnimation::Running; }

qreal MotionValue::velocity() const {
  if (!isRunning()) return 0;
  if (m_curve.isSpring())
    return m_curve.springParameters().velocity(m_from - m_target, m_v0, m_elapsedMs / 1000.0);
  const qreal p = qreal(m_elapsedMs) / m_durationMs;
  constexpr qreal h = 1e-3;
  // Slope by differences around p, with the span cut at the ends: at p = 0 it runs from 0 to 0.001
  // and is divided by that. A linear run from 0 to 100 in 250 ms gives 1 · 100 / 0.25 = 400 units
  // per second.
  const qreal slope =
      (m_easing.valueForProgress(std::min(p + h, 1.0)) - m_easing.valueForProgress(std::max(p - h, 0.0))) /
      (std::min(p + h, 1.0) - std::max(p - h, 0.0));
  return slope * (m_target - m_from) / (m_durationMs / 1000.0);
}

void MotionValue::animateTo(qreal target, const MotionCurve &curve, int delayMs) {
  endRepeat();
  if (curve.isInstant() || Motion::reduced()) {
    if (m_runner) m_runner->stop();
    m_curve = curve;
    m_target = target;
    m_durationMs = 0;
    set(target);
    emit finished();
    return;
  }
  // Asking again for the same motion leaves it running instead of restarting it. The delay is not
  // compared, so a new delay alone changes nothing.
  if (target == m_target && curve == m_curve && (isRunning() || m_value == target)) return;
  // Taken before the fields below are overwritten and the runner is stopped: velocity() is
  // computed from those fields and is 0 when nothing runs.
  const qreal v0 = curve.isSpring() ? velocity() : 0;
  m_from = m_value;
  m_v0 = v0;
  m_target = target;
  m_curve = curve;
  m_easing = curve.easing();
  if (curve.isSpring()) {
    const Spring &spring = curve.springParameters();
    // The speed counts as travel too, so a spring that starts on its target but moving still gets
    // a tolerance above zero. From rest 200 away, it settles within 0.2.
    const qreal travel = std::max(std::abs(m_from - target), std::abs(v0) / spring.naturalFrequency());
    m_durationMs = int(std::ceil(spring.settleTime(m_from - target, v0, kSettleShare * travel) * 1000));
  } else {
    m_durationMs = curve.durationMs();
  }
  if (!m_runner) m_runner = new MotionRunner(this);
  m_runner->stop();
  m_elapsedMs = 0;
  m_delayMs = std::max(delayMs, 0);
  // A zero duration must not reach valueAt(), which divides by it. finished() is emitted before
  // animateTo() returns here, so a listener has to be connected beforehand.
  if (m_durationMs <= 0 || m_from == target && v0 == 0) {
    m_durationMs = 0;
    set(target);
    emit finished();
    return;
  }
  m_runner->start();
}

void MotionValue::repeat(qreal from, qreal to, const MotionCurve &curve, bool reverse) {
  // A loop needs a fixed period, which a spring does not have; these cases jump to `to` without
  // emitting finished().
  if (curve.isInstant() || curve.isSpring() || curve.durationMs() <= 0 || Motion::reduced()) {
    setValue(to);
    return;
  }
  if (isRepeating() && m_from == from && m_target == to && m_curve == curve && m_reverse == reverse) return;
  if (!m_runner) m_runner = new MotionRunner(this);
  m_runner->stop();
  m_repeat = true;
  m_reverse = reverse;
  m_from = from;
  m_target = to;
  m_v0 = 0;
  m_curve = curve;
  m_easing = curve.easing();
  m_durationMs = curve.durationMs();
  m_delayMs = 0;
  m_elapsedMs = 0;
  m_runner->setLoopCount(-1);
  set(from);
  m_runner->start();
}

void MotionValue::endRepeat() {
  if (!m_repeat) return;
  m_repeat = false;
  if (m_runner) {
    m_runner->stop();
    // Without this the next animateTo() would inherit the endless loop count.
    m_runner->setLoopCount(1);
  }
  m_from = m_target = m_value;  // a new target starts from where the loop stands
}

void MotionValue::setValue(qreal value) {
  endRepeat();
  if (m_runner) m_runner->stop();
  // Set before the value goes out, so a callback that asks for target() sees the new one.
  m_target = value;
  set(value);
}

void MotionValue::stop() {
  endRepeat();
  if (m_runner) m_runner->stop();
  m_target = m_value;
}

qreal MotionValue::valueAt(int ms) const {
  if (m_curve.isSpring()) return m_target + m_curve.springParameters().displacement(m_from - m_target, m_v0, ms / 1000.0);
  return m_from + (m_target - m_from) * m_easing.valueForProgress(qreal(ms) / m_durationMs);
}

void MotionValue::step(int ms, int loop) {
  if (m_repeat) {
    m_elapsedMs = ms;
    // With `reverse`, odd loops use 1 - p: from 0 to 10, an eased share of 0.25 gives 2.5 on the
    // way out and 7.5 on the way back.
    const qreal p = m_easing.valueForProgress(qreal(std::min(ms, m_durationMs)) / m_durationMs);
    set(m_from + (m_target - m_from) * (m_reverse && loop % 2 ? 1 - p : p));
    return;
  }
  if (ms < m_delayMs) return;
  ms -= m_delayMs;
  m_elapsedMs = ms;
  // Ends on the exact target, as a spring's formula only comes within its tolerance of it.
  if (ms >= m_durationMs) {
    settle();
    return;
  }
  set(valueAt(ms));
}

void MotionValue::settle() {
  set(m_target);
  emit finished();
}

void MotionValue::set(qreal value) {
  m_value = value;
  if (m_apply) m_apply(value);
  emit valueChanged(value);
}
