#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class ManualTimers;

// A delay like QTimer (one-shot by default, or repeating) whose time comes from the event loop, or
// from the ManualTimers in use when it was made, which a test advances by hand.
class DelayTimer final : public QObject {
  Q_OBJECT
public:
  explicit DelayTimer(QObject *parent = nullptr);
  ~DelayTimer() override;

  void setSingleShot(bool singleShot);
  bool isSingleShot() const { return m_singleShot; }
  void setInterval(int ms);
  int interval() const { return m_interval; }
  void setTimerType(Qt::TimerType type) { m_timer.setTimerType(type); }
  // (Re)arms the delay: timeout() `ms` (or the interval) from now.
  void start(int ms);
  void start() { start(m_interval); }
  void stop();
  bool isActive() const;

  // Calls `fn` once, `ms` from now, unless `context` is gone by then.
  static void singleShot(int ms, QObject *context, std::function<void()> fn);

signals:
  void timeout();

private:
  friend class ManualTimers;
  void fire();

  QPointer<ManualTimers> m_manual;
  QTimer m_timer;
  bool m_singleShot = true;
  int m_interval = 0;
  qint64 m_dueAt = -1;  // on the manual timeline; -1 = not armed
  quint64 m_armOrder = 0;
};
