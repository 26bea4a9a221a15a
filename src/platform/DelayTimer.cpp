#include "platform/DelayTimer.h"

#include "platform/ManualTimers.h"

DelayTimer::DelayTimer(QObject *parent) : QObject(parent), m_manual(ManualTimers::inUse()) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &DelayTimer::fire);
}

DelayTimer::~DelayTimer() {
  if (m_manual) m_manual->disarm(this);
}

void DelayTimer::setSingleShot(bool singleShot) {
  m_singleShot = singleShot;
  m_timer.setSingleShot(singleShot);
}

void DelayTimer::setInterval(int ms) {
  m_interval = ms;
  m_timer.setInterval(ms);
}

void DelayTimer::start(int ms) {
  m_interval = ms;
  if (m_manual) {
    m_manual->arm(this, ms);
  } else {
    m_timer.start(ms);
  }
}

void DelayTimer::stop() {
  if (m_manual) m_manual->disarm(this);
  m_timer.stop();
}

bool DelayTimer::isActive() const { return m_manual ? m_dueAt >= 0 : m_timer.isActive(); }

void DelayTimer::fire() { emit timeout(); }

void DelayTimer::singleShot(int ms, QObject *context, std::function<void()> fn) {
  auto *timer = new DelayTimer(context);
  connect(timer, &DelayTimer::timeout, timer, [timer, fn = std::move(fn)] {
    timer->deleteLater();
    fn();
  });
  timer->start(ms);
}
