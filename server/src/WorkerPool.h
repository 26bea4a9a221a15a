#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads running jobs in arrival order. Each thread that touches the database
// holds a connection of its own (ThreadDb), so the pool size is also the number of connections.
class WorkerPool {
public:
  // `maxQueued` bounds the jobs waiting for a thread; past it post() refuses.
  WorkerPool(int threads, std::size_t maxQueued);
  ~WorkerPool();
  WorkerPool(const WorkerPool &) = delete;
  WorkerPool &operator=(const WorkerPool &) = delete;

  // False when the queue is full (the job is not taken).
  bool post(std::function<void()> job);
  int size() const { return static_cast<int>(m_threads.size()); }

private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  std::size_t m_maxQueued;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};
