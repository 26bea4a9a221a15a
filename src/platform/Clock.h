#pragma once

#include <QDateTime>

// The current time, injectable for tests.
class Clock {
public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;

  // The system clock (UTC).
  static const Clock &system();
};

// A clock that shows whatever time it is set to (tests, replays).
class ManualClock final : public Clock {
public:
  explicit ManualClock(QDateTime start = QDateTime::currentDateTimeUtc()) : m_now(std::move(start)) {}
  QDateTime now() const override { return m_now; }
  void set(const QDateTime &t) { m_now = t; }
  void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
  QDateTime m_now;
};
