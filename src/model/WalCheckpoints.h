#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Checkpoints of a store's WAL journal on a thread of their own. The saving connection no longer
// copies the journal back into the database when it commits (that copy and its sync took a save's
// turn); once a commit leaves 1,000 pages or more in the journal, or two seconds pass without a
// commit after one, this thread's connection copies what no reader still needs, passively, so it
// never blocks a save and the database file alone holds every save soon after editing pauses.
class WalCheckpoints final {
public:
  // Watches the commits of `db` (the store's connection, file `path`).
  WalCheckpoints(sqlite3 *db, const QString &path);
  // Waits for a checkpoint under way; the connection's own checkpoint at close does the rest.
  ~WalCheckpoints();
  WalCheckpoints(const WalCheckpoints &) = delete;
  WalCheckpoints &operator=(const WalCheckpoints &) = delete;

  // A checkpoint after the idle pause, as after a commit (for what the connection wrote before
  // it was watched).
  void requestIdle();
  // Checkpoints finished so far (tests).
  int finished() const;

private:
  static int afterCommit(void *self, sqlite3 *db, const char *schema, int pages);
  void run();

  sqlite3 *m_watched = nullptr;
  QString m_path;
  mutable std::mutex m_mutex;  // guards the five fields below
  std::condition_variable m_wake;
  bool m_wanted = false, m_stopping = false;
  bool m_idleDue = false;  // a commit left pages that no checkpoint has copied yet
  std::chrono::steady_clock::time_point m_lastCommit;
  int m_finished = 0;
  std::thread m_thread;
};
