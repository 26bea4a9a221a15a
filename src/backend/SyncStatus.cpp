/*
 * Keeps the last error, its time, the last success time and the number of running operations, and
 * signals when they change. A success does not erase the stored error; hasUnresolvedError() weighs
 * the two times against each other instead.
 */
#include "backend/SyncStatus.h"

#include "platform/Clock.h"

SyncStatus &SyncStatus::shared() {
  static SyncStatus *instance = new SyncStatus(Clock::system());
  return *instance;
}

SyncStatus::SyncStatus(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

void SyncStatus::setLastError(const std::optional<QString> &error) {
  if (m_lastError == error) return;
  m_lastError = error;
  emit lastErrorChanged();
}

void SyncStatus::setLastErrorAt(const std::optional<QDateTime> &at) {
  if (m_lastErrorAt == at) return;
  m_lastErrorAt = at;
  emit lastErrorAtChanged();
}

void SyncStatus::setLastSuccessAt(const std::optional<QDateTime> &at) {
  if (m_lastSuccessAt == at) return;
  m_lastSuccessAt = at;
  emit lastSuccessAtChanged();
}

void SyncStatus::setActiveOperations(int count) {
  if (m_activeOperations == count) return;
  m_activeOperations = count;
  emit activeOperationsChanged();
}

void SyncStatus::beginOperation() {
  ++m_activeOperations;
  emit activeOperationsChanged();
}

void SyncStatus::endOperation(bool succeeded) {
  const int n = m_activeOperations;
  // A negative count, possible through setActiveOperations(), is brought back to 0, and a count of
  // 0 stays without a signal: 2 becomes 1, 0 stays 0, -3 becomes 0.
  if (n < 0) {
    setActiveOperations(0);
  } else if (n > 0) {
    setActiveOperations(n - 1);
  }
  if (succeeded) setLastSuccessAt(m_clock.now());
}

void SyncStatus::recordFailure(const QString &message) {
  setLastError(message);
  setLastErrorAt(m_clock.now());
}

void SyncStatus::recordSuccess() { setLastSuccessAt(m_clock.now()); }

bool SyncStatus::hasUnresolvedError() const {
  if (!m_lastError || !m_lastErrorAt) return false;
  // The comparison is strict, so an error and a success with the same time count as resolved.
  return !m_lastSuccessAt || *m_lastErrorAt > *m_lastSuccessAt;
}
