#include "platform/ManualTimers.h"

#include "platform/Clock.h"
#include "platform/DelayTimer.h"

#include <QPointer>

namespace {
QPointer<ManualTimers> g_inUse;
}

ManualTimers::ManualTimers(ManualClock *clock) : m_clock(clock) { use(); }

ManualTimers::~ManualTimers() {
  for (DelayTimer *t : std::as_const(m_armed)) t->m_dueAt = -1;
}

void ManualTimers::use() { g_inUse = this; }

ManualTimers *ManualTimers::inUse() { return g_inUse.data(); }

int ManualTimers::pending() const { return int(m_armed.size()); }

void ManualTimers::arm(DelayTimer *timer, int ms) {
  disarm(timer);
  timer->m_dueAt = m_now + std::max(ms, 0);
  timer->m_armOrder = m_nextOrder++;
  m_armed.append(timer);
}

void ManualTimers::disarm(DelayTimer *timer) {
  m_armed.removeOne(timer);
  timer->m_dueAt = -1;
}

void ManualTimers::advance(qint64 ms) {
  const qint64 target = m_now + std::max<qint64>(ms, 0);
  for (;;) {
    DelayTimer *next = nullptr;
    for (DelayTimer *t : std::as_const(m_armed)) {
      if (t->m_dueAt > target) continue;
      if (!next || t->m_dueAt < next->m_dueAt || (t->m_dueAt == next->m_dueAt && t->m_armOrder < next->m_armOrder))
        next = t;
    }
    if (!next) break;
    if (m_clock) m_clock->advance(next->m_dueAt - m_now);
    m_now = next->m_dueAt;
    if (next->m_singleShot) {
      disarm(next);
    } else {
      arm(next, std::max(next->m_interval, 1));
    }
    next->fire();
  }
  if (m_clock) m_clock->advance(target - m_now);
  m_now = target;
}
