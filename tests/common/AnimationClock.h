#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

// Qt's animation time, driven by the test: while one exists, every animation (the motion kit's and
// Qt's own) moves only when advance() is called, in frames of `frameMs`.
class AnimationClock final : public QAnimationDriver {
public:
  explicit AnimationClock(int frameMs = 16) : m_frameMs(frameMs) {
    flush();
    install();
  }
  ~AnimationClock() override {
    uninstall();
    flush();
  }

  // Moves time on by `ms`, one frame at a time; animations started meanwhile join in.
  void advance(int ms) {
    flush();
    for (int left = ms; left > 0; left -= m_frameMs) {
      m_now += std::min(left, m_frameMs);
      // Like a display link: frames only while animations run (a frame restarts a stopped driver).
      if (isRunning()) advanceAnimation();
      flush();
    }
  }
  void advance() override { advance(m_frameMs); }
  qint64 elapsed() const override { return m_now - m_startedAt; }
  qint64 now() const { return m_now; }

protected:
  void start() override {
    m_startedAt = m_now;
    QAnimationDriver::start();
  }

private:
  // Animations join Qt's timer through queued calls.
  static void flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  int m_frameMs;
  qint64 m_now = 0;
  qint64 m_startedAt = 0;
};

// One notch of the wheel upward over `target`: the user scrolling while something moves.
inline void wheelUp(QWidget *target) {
  QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &wheel);
}
