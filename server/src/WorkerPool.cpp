#include "WorkerPool.h"

WorkerPool::WorkerPool(int threads, std::size_t maxQueued, std::size_t maxQueuedPerClient)
    : m_maxQueued(maxQueued), m_maxQueuedPerClient(maxQueuedPerClient) {
  for (int i = 0; i < threads; ++i) m_slots.push_back(std::make_unique<Idle>());
  for (int i = 0; i < threads; ++i) m_threads.emplace_back([this, i] { run(*m_slots[static_cast<std::size_t>(i)]); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  for (const auto &slot : m_slots) slot->wake.notify_one();
  for (std::thread &t : m_threads) t.join();
}

bool WorkerPool::post(const QString &client, std::function<void()> job) {
  Idle *woken = nullptr;
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping || m_queued >= m_maxQueued) return false;
    std::deque<std::function<void()>> &queue = m_queues[client];
    if (!client.isEmpty() && queue.size() >= m_maxQueuedPerClient) return false;
    if (queue.empty()) m_turns.push_back(client);
    queue.push_back(std::move(job));
    ++m_queued;
    if (!m_idle.empty()) {
      woken = m_idle.back();
      m_idle.pop_back();
      woken->woken = true;
    }
  }
  if (woken) woken->wake.notify_one();
  return true;
}

void WorkerPool::run(Idle &idle) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      while (!m_stopping && m_queued == 0) {
        idle.woken = false;
        m_idle.push_back(&idle);
        idle.wake.wait(lock, [&] { return idle.woken || m_stopping; });
      }
      if (m_stopping) return;
      // The client whose turn it is gives one job, then waits behind the others.
      const QString client = m_turns.front();
      m_turns.pop_front();
      auto queue = m_queues.find(client);
      job = std::move(queue->front());
      queue->pop_front();
      --m_queued;
      if (queue->empty())
        m_queues.erase(queue);
      else
        m_turns.push_back(client);
    }
    job();
  }
}
