#pragma once

#include <QHash>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads running jobs. Each thread that touches the database holds a connection of
// its own (ThreadDb), so the pool size is also the number of connections. Jobs wait in a queue per
// client (its address key): the threads take the clients' queues in turn, so one client with many
// jobs waiting does not hold up another's; each queue runs in arrival order.
class WorkerPool {
public:
  // `maxQueued` bounds all waiting jobs, `maxQueuedPerClient` those of one client.
  WorkerPool(int threads, std::size_t maxQueued, std::size_t maxQueuedPerClient);
  ~WorkerPool();
  WorkerPool(const WorkerPool &) = delete;
  WorkerPool &operator=(const WorkerPool &) = delete;

  // False when the client's share or the whole queue is full (the job is not taken).
  bool post(const QString &client, std::function<void()> job);
  // A job of the gateway itself (a sweep), queued apart from every client.
  bool post(std::function<void()> job) { return post(QString(), std::move(job)); }
  int size() const { return static_cast<int>(m_threads.size()); }

private:
  // A thread waiting for work.
  struct Idle {
    std::condition_variable wake;
    bool woken = false;
  };
  void run(Idle &idle);

  std::mutex m_mutex;
  std::vector<std::unique_ptr<Idle>> m_slots;  // one per thread
  std::vector<Idle *> m_idle;                  // waiting threads, the last to go idle at the back
  QHash<QString, std::deque<std::function<void()>>> m_queues;
  std::deque<QString> m_turns;  // clients with waiting jobs, in the order they are served
  std::size_t m_queued = 0;
  std::size_t m_maxQueued;
  std::size_t m_maxQueuedPerClient;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};
