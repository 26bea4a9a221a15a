/*
 * Keeps track of running and succeeded reads by stamps from one rising counter, so that callers
 * can tell whether a read is recent enough for them. A Read registers itself under its keys,
 * records success, and on destruction wakes the coroutines waiting in covered and join. The ledger
 * must outlive its reads and those waits.
 */
#include "sync/ReadLedger.h"

#include <QVariant>

namespace {

quint64 &stampCounter() {
  static quint64 value = 0;
  return value;
}

const char *const kAnswered = "answered";

}  // namespace

// The first stamp is 1, which leaves 0 to mean that no read has succeeded.
quint64 ReadLedger::now() { return ++stampCounter(); }

ReadLedger::Read::Read(ReadLedger &ledger, const QUuid &key) : Read(ledger, QList<QUuid>{key}) {}

ReadLedger::Read::Read(ReadLedger &ledger, const QList<QUuid> &keys)
    : m_ledger(ledger), m_keys(keys), m_began(ReadLedger::now()), m_entry(new SyncInFlightEntry) {
  for (const QUuid &key : std::as_const(m_keys)) m_ledger.m_running.insert(key, Running{m_began, m_entry});
}

ReadLedger::Read::~Read() {
  for (const QUuid &key : std::as_const(m_keys)) {
    const auto it = m_ledger.m_running.constFind(key);
    // A later read may have taken over the key; its entry must stay. Removal precedes the signal,
    // so woken waiters do not find this ended read.
    if (it != m_ledger.m_running.cend() && it->entry == m_entry) m_ledger.m_running.erase(it);
  }
  if (m_entry) {
    emit m_entry->finished();
    m_entry->deleteLater();
  }
}

void ReadLedger::Read::succeed() {
  for (const QUuid &key : std::as_const(m_keys)) succeed(key);
}

void ReadLedger::Read::succeed(const QUuid &key) {
  if (!m_keys.contains(key)) return;
  quint64 &newest = m_ledger.m_succeeded[key];
  // Reads may finish out of order: if 5 succeeds before 3, the value stays 5.
  if (m_began > newest) newest = m_began;
}

void ReadLedger::markAnswered(const QPointer<SyncInFlightEntry> &entry) {
  if (entry) entry->setProperty(kAnswered, true);
}

QCoro::Task<bool> ReadLedger::covered(QUuid key, quint64 since) {
  if (m_succeeded.value(key) >= since && since > 0) co_return true;
  const Running running = m_running.value(key);
  if (!running.entry || running.began < since) co_return false;
  co_await qCoro(running.entry.data(), &SyncInFlightEntry::finished);
  co_return m_succeeded.value(key) >= since;
}

QCoro::Task<ReadLedger::Joined> ReadLedger::join(QUuid key, bool unansweredCovers) {
  const quint64 call = now();
  const Running running = m_running.value(key);
  if (!running.entry) co_return Joined::none;
  // Taken before the wait, because the answer may arrive during it.
  const bool answered = running.entry->property(kAnswered).toBool();
  co_await qCoro(running.entry.data(), &SyncInFlightEntry::finished);
  if (unansweredCovers && !answered && m_succeeded.value(key) >= running.began) co_return Joined::covered;
  // Example: the read began at 4 and this call is 5. If another waiter has meanwhile begun read 6,
  // that one is awaited and can cover this call.
  QCoro::Task<bool> later = covered(key, call);
  const bool laterCovers = co_await std::move(later);
  co_return laterCovers ? Joined::covered : Joined::stale;
}
