#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

// Signals the end of one running sync operation to the callers that joined it.
class SyncInFlightEntry final : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
signals:
  void finished();
};

// One running operation per key (a shot's or project's remote id): the first caller runs the
// body; a caller that arrives while it runs waits for that run to end instead of starting its
// own. The entry is removed when the body ends. Main thread only.
template <class Key>
class SyncInFlight {
public:
  bool contains(const Key &key) const { return m_running.contains(key); }
  qsizetype size() const { return m_running.size(); }

  // Runs `body` or joins the run under way for `key`; returns when that run has ended.
  // `body` must not throw.
  QCoro::Task<> run(Key key, std::function<QCoro::Task<>()> body) {
    if (QPointer<SyncInFlightEntry> entry = m_running.value(key)) {
      co_await qCoro(entry.data(), &SyncInFlightEntry::finished);
      co_return;
    }
    auto *entry = new SyncInFlightEntry;
    m_running.insert(key, entry);
    co_await body();
    m_running.remove(key);
    emit entry->finished();
    entry->deleteLater();
  }

  // Returns once no run for `key` is under way (at once when none is).
  QCoro::Task<> idle(Key key) {
    QPointer<SyncInFlightEntry> entry = m_running.value(key);
    while (entry) {
      co_await qCoro(entry.data(), &SyncInFlightEntry::finished);
      entry = m_running.value(key);
    }
  }

  // Runs `body` under `key` once neither this map nor `other` has a run for it, so two kinds of
  // operation on one key never overlap; a run of this map under way is waited for, not joined.
  // `body` must not throw.
  QCoro::Task<> runAlone(Key key, SyncInFlight &other, std::function<QCoro::Task<>()> body) {
    while (contains(key) || other.contains(key)) {
      co_await idle(key);
      co_await other.idle(key);
    }
    co_await run(key, body);
  }

private:
  QHash<Key, QPointer<SyncInFlightEntry>> m_running;
};
