#pragma once

#include <QList>
#include <QObject>

class DelayTimer;
class ManualClock;

// The time of every DelayTimer made while it is in use, moved on by hand (tests). advance() fires
// the due timers in the order of their due times (equal times in the order they were armed), each at
// its own moment, and moves the ManualClock it was given along with them.
class ManualTimers final : public QObject {
  Q_OBJECT
public:
  // In use from the start: DelayTimers made from now on take their time from it, until it is
  // destroyed or another one is made or used.
  explicit ManualTimers(ManualClock *clock = nullptr);
  ~ManualTimers() override;

  void use();
  static ManualTimers *inUse();

  qint64 elapsed() const { return m_now; }
  void advance(qint64 ms);
  // Armed timers, whatever their due time.
  int pending() const;

private:
  friend class DelayTimer;
  void arm(DelayTimer *timer, int ms);
  void disarm(DelayTimer *timer);

  ManualClock *m_clock;
  qint64 m_now = 0;
  quint64 m_nextOrder = 0;
  QList<DelayTimer *> m_armed;
};
