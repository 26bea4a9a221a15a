#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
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

  // Lives on a worker's thread over the last step of its job: the first job that thread posts
  // meanwhile wakes no other worker, the thread takes up the next job itself once its own returns.
  class Handover {
  public:
    Handover();
    ~Handover();
    Handover(const Handover &) = delete;
    Handover &operator=(const Handover &) = delete;
  };
  // On a worker's thread: whether its job may wait a moment without holding up another (no job
  // waits and some other worker is idle). False on any other thread.
  bool othersIdle();

private:
  // A thread waiting for work, woken by its own futex word: it waits with the pool's mutex let
  // go, so that waking it takes one system call, and taking the mutex again another only when
  // someone holds it (a condition variable marks the mutex contended for every waiter it wakes).
  struct Idle {
    std::atomic<std::uint32_t> woken{0};
    void wait();
    void wake();
  };
  void run(Idle &idle);
  void dropEmptyQueues();  // under m_mutex

  std::mutex m_mutex;
  std::vector<std::unique_ptr<Idle>> m_slots;  // one per thread
  std::vector<Idle *> m_idle;                  // waiting threads, the last to go idle at the back
  // Queues stay when they run empty (a client's next job takes no allocation under the lock), until
  // more than kIdleQueues are empty.
  static constexpr std::size_t kIdleQueues = 256;
  QHash<QString, std::deque<std::function<void()>>> m_queues;
  std::size_t m_emptyQueues = 0;
  std::deque<QString> m_turns;  // clients with waiting jobs, in the order they are served
  std::size_t m_queued = 0;
  std::size_t m_maxQueued;
  std::size_t m_maxQueuedPerClient;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};
