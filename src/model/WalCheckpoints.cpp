#include "model/WalCheckpoints.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

// SQLite's own automatic checkpoint starts at this journal size.
constexpr int kPages = 1000;
// A pause in commits this long copies what the journal holds.
constexpr std::chrono::seconds kIdle(2);

}  // namespace

WalCheckpoints::WalCheckpoints(sqlite3 *db, const QString &path) : m_watched(db), m_path(path) {
  // The hook replaces the automatic checkpoint of the watched connection.
  sqlite3_wal_hook(m_watched, &WalCheckpoints::afterCommit, this);
  m_thread = std::thread([this] { run(); });
}

WalCheckpoints::~WalCheckpoints() {
  sqlite3_wal_hook(m_watched, nullptr, nullptr);
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

int WalCheckpoints::finished() const {
  std::lock_guard lock(m_mutex);
  return m_finished;
}

int WalCheckpoints::afterCommit(void *self, sqlite3 *, const char *, int pages) {
  auto *checkpoints = static_cast<WalCheckpoints *>(self);
  bool wake = false;
  {
    std::lock_guard lock(checkpoints->m_mutex);
    checkpoints->m_lastCommit = std::chrono::steady_clock::now();
    wake = !checkpoints->m_idleDue || pages >= kPages;
    checkpoints->m_idleDue = true;
    if (pages >= kPages) checkpoints->m_wanted = true;
  }
  if (wake) checkpoints->m_wake.notify_one();
  return SQLITE_OK;
}

void WalCheckpoints::requestIdle() { afterCommit(this, m_watched, nullptr, 0); }

void WalCheckpoints::run() {
  sqlite3 *db = nullptr;
  const bool opened = sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                      nullptr) == SQLITE_OK;
  if (!opened) fprintf(stderr, "WalCheckpoints.open error: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
  // A connection knows the file is in WAL mode once it has read it; before, a checkpoint does nothing.
  else if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
    fprintf(stderr, "WalCheckpoints.open error: %s\n", sqlite3_errmsg(db));
  for (;;) {
    std::unique_lock lock(m_mutex);
    // Until the journal is large, or commits have paused for kIdle since the last one.
    while (!m_stopping && !m_wanted) {
      if (!m_idleDue) {
        m_wake.wait(lock);
        continue;
      }
      const auto due = m_lastCommit + kIdle;
      if (std::chrono::steady_clock::now() >= due) break;
      m_wake.wait_until(lock, due);
    }
    if (m_stopping) break;
    m_wanted = false;
    m_idleDue = false;
    lock.unlock();
    bool complete = true;
    if (opened) {
      int logged = 0, copied = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) fprintf(stderr, "WalCheckpoints.checkpoint error: %s\n", sqlite3_errmsg(db));
      complete = rc == SQLITE_OK && copied >= logged;
    }
    lock.lock();
    ++m_finished;
    // A reader kept part of the journal: it is tried again after the next pause.
    if (!complete && !m_idleDue) {
      m_idleDue = true;
      m_lastCommit = std::chrono::steady_clock::now();
    }
  }
  // The store's connection, closed after this one, checkpoints at its close.
  if (db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
  }
}
