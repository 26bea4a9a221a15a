#include "sync/ReadLedger.h"

namespace {

quint64 &stampCounter() {
  static quint64 value = 0;
  return value;
}

}  // namespace

quint64 ReadLedger::now() { return ++stampCounter(); }

ReadLedger::Read::Read(ReadLedger &ledger, const QUuid &key)
    : m_ledger(ledger), m_key(key), m_began(ReadLedger::now()), m_entry(new SyncInFlightEntry) {
  m_ledger.m_running.insert(key, Running{m_began, m_entry});
}

ReadLedger::Read::~Read() {
  const auto it = m_ledger.m_running.constFind(m_key);
  if (it != m_ledger.m_running.cend() && it->entry == m_entry) m_ledger.m_running.erase(it);
  if (m_entry) {
    emit m_entry->finished();
    m_entry->deleteLater();
  }
}

void ReadLedger::Read::succeed() {
  quint64 &newest = m_ledger.m_succeeded[m_key];
  if (m_began > newest) newest = m_began;
}

QCoro::Task<bool> ReadLedger::covered(QUuid key, quint64 since) {
  if (m_succeeded.value(key) >= since && since > 0) co_return true;
  const Running running = m_running.value(key);
  if (!running.entry || running.began < since) co_return false;
  co_await qCoro(running.entry.data(), &SyncInFlightEntry::finished);
  co_return m_succeeded.value(key) >= since;
}
