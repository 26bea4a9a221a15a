#pragma once

#include "sync/SyncInFlight.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

// The reads of one kind (a project's members, its shoot days) by key: when the running read began
// and when the newest read that succeeded began, on one clock shared by every ledger. A caller
// whose need is met by any read begun at or after a stamp takes such a read, finished or running,
// instead of sending its own. Main thread only.
class ReadLedger final {
public:
  // A stamp: every read that begins later carries a larger one.
  static quint64 now();

  // One read of `key`, from its construction (before its first request) to its destruction;
  // succeed() once its answer is merged.
  class Read {
  public:
    Read(ReadLedger &ledger, const QUuid &key);
    ~Read();
    Read(const Read &) = delete;
    Read &operator=(const Read &) = delete;
    void succeed();
    quint64 began() const { return m_began; }

  private:
    ReadLedger &m_ledger;
    QUuid m_key;
    quint64 m_began;
    QPointer<SyncInFlightEntry> m_entry;
  };

  // Whether a read of `key` begun at or after `since` has succeeded; one still running is waited
  // for first.
  QCoro::Task<bool> covered(QUuid key, quint64 since);
  // The stamp of the newest read of `key` that succeeded (0 when none has).
  quint64 lastSucceeded(const QUuid &key) const { return m_succeeded.value(key); }

private:
  struct Running {
    quint64 began = 0;
    QPointer<SyncInFlightEntry> entry;
  };
  QHash<QUuid, Running> m_running;
  QHash<QUuid, quint64> m_succeeded;
};
