#pragma once

#include "sync/SyncInFlight.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

// The reads of one kind (a project's shots, its members, its shoot days) by key: the running read,
// whether it has had an answer yet, and when the newest read that succeeded began, on one clock
// shared by every ledger. A caller whose need is met by a read begun at or after a stamp, or by a
// running read still without an answer, takes that read instead of sending its own; a read it
// takes that fails stands for nothing. Main thread only.
class ReadLedger final {
public:
  // A stamp: every read that begins later carries a larger one.
  static quint64 now();

  // One read of one or more keys, from its construction (before its first request) to its
  // destruction; it becomes the running read of each key. succeed() once its answer is merged.
  class Read {
  public:
    Read(ReadLedger &ledger, const QUuid &key);
    Read(ReadLedger &ledger, const QList<QUuid> &keys);
    ~Read();
    Read(const Read &) = delete;
    Read &operator=(const Read &) = delete;
    // Every key, or one of them.
    void succeed();
    void succeed(const QUuid &key);
    quint64 began() const { return m_began; }
    // Handed to the requests of the read, which mark it answered (markAnswered) as answers arrive.
    QPointer<SyncInFlightEntry> entry() const { return m_entry; }

  private:
    ReadLedger &m_ledger;
    QList<QUuid> m_keys;
    quint64 m_began;
    QPointer<SyncInFlightEntry> m_entry;
  };

  // An answer of the read `entry` stands for has arrived: from now on it may be older than a call.
  static void markAnswered(const QPointer<SyncInFlightEntry> &entry);

  // Whether a read of `key` begun at or after `since` has succeeded; one still running is waited
  // for first.
  QCoro::Task<bool> covered(QUuid key, quint64 since);

  enum class Joined {
    none,     // no read of the key was running
    covered,  // a read that stands for the call succeeded
    stale,    // the running read had answered before the call, or failed: read after it
  };
  // Waits for the running read of `key`. It stands for the call when it had no answer yet (unless
  // `unansweredCovers` is false: a request sent before an announced change may have been answered
  // before that change committed) and succeeds; otherwise a read begun after the call that succeeds
  // stands for it (several callers waiting on one stale read share one new read).
  QCoro::Task<Joined> join(QUuid key, bool unansweredCovers = true);

  // The stamp of the newest read of `key` that succeeded (0 when none has).
  quint64 lastSucceeded(const QUuid &key) const { return m_succeeded.value(key); }
  bool running(const QUuid &key) const { return !m_running.value(key).entry.isNull(); }

private:
  struct Running {
    quint64 began = 0;
    QPointer<SyncInFlightEntry> entry;
  };
  QHash<QUuid, Running> m_running;
  QHash<QUuid, quint64> m_succeeded;
};
