/*
 * Runs posted jobs on a fixed set of threads, one mutex guarding queues, turns and the idle list.
 * Posting queues a job and wakes at most one idle worker; workers take one job per client in turn
 * and run it unlocked.
 */
#include "WorkerPool.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

void WorkerPool::Idle::wait() {
  // The kernel sleeps only while the word is still 0, so a wake that lands between the load and
  // the call is not lost; the loop absorbs spurious returns.
  while (woken.load(std::memory_order_acquire) == 0)
    syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(&woken), FUTEX_WAIT_PRIVATE, 0u, nullptr, nullptr, 0);
}

void WorkerPool::Idle::wake() {
  woken.store(1, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(&woken), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

namespace {

thread_local WorkerPool *t_pool = nullptr;  // the pool whose worker this thread is
thread_local bool t_handover = false;

}  // namespace

WorkerPool::Handover::Handover() { t_handover = t_pool != nullptr; }

WorkerPool::Handover::~Handover() { t_handover = false; }

bool WorkerPool::othersIdle() {
  if (t_pool != this) return false;
  std::lock_guard lock(m_mutex);
  return m_queued == 0 && !m_idle.empty();
}

WorkerPool::WorkerPool(int threads, std::size_t maxQueued, std::size_t maxQueuedPerClient)
    : m_maxQueued(maxQueued), m_maxQueuedPerClient(maxQueuedPerClient) {
  // All slots exist before the first thread starts, so the vector does not grow while workers read
  // it.
  for (int i = 0; i < threads; ++i) m_slots.push_back(std::make_unique<Idle>());
  for (int i = 0; i < threads; ++i) m_threads.emplace_back([this, i] { run(*m_slots[static_cast<std::size_t>(i)]); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  // Busy workers are woken too, harmlessly; they see m_stopping after their current job, and jobs
  // still queued are dropped.
  for (const auto &slot : m_slots) slot->wake();
  for (std::thread &t : m_threads) t.join();
}

bool WorkerPool::post(const QString &client, std::function<void()> job) {
  Idle *woken = nullptr;
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping || m_queued >= m_maxQueued) return false;
    auto found = m_queues.find(client);
    if (found == m_queues.end()) {
      // Dropping comes before the insert because it would invalidate the iterator.
      if (m_emptyQueues >= kIdleQueues) dropEmptyQueues();
      found = m_queues.insert(client, {});
    } else if (found->empty()) {
      --m_emptyQueues;
    }
    std::deque<std::function<void()>> &queue = *found;
    if (!client.isEmpty() && queue.size() >= m_maxQueuedPerClient) return false;
    if (queue.empty()) m_turns.push_back(client);
    queue.push_back(std::move(job));
    ++m_queued;
    const bool handedOver = t_handover && t_pool == this;
    // One handover covers one post; a second job wakes a worker as usual.
    t_handover = false;
    if (!handedOver && !m_idle.empty()) {
      woken = m_idle.back();
      m_idle.pop_back();
    }
  }
  if (woken) woken->wake();
  return true;
}

void WorkerPool::dropEmptyQueues() {
  m_queues.removeIf([](const auto &entry) { return entry.value().empty(); });
  m_emptyQueues = 0;
}

void WorkerPool::run(Idle &idle) {
  t_pool = this;
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      // A woken worker may find its job already taken; it then registers as idle again.
      while (!m_stopping && m_queued == 0) {
        idle.woken.store(0, std::memory_order_relaxed);
        m_idle.push_back(&idle);
        lock.unlock();
        idle.wait();
        lock.lock();
      }
      if (m_stopping) return;
      // The client whose turn it is gives one job, then waits behind the others.
      const QString client = m_turns.front();
      m_turns.pop_front();
      auto queue = m_queues.find(client);
      job = std::move(queue->front());
      queue->pop_front();
      --m_queued;
      // With A holding a1, a2 and B holding b1, the order is a1, b1, a2.
      if (queue->empty())
        ++m_emptyQueues;
      else
        m_turns.push_back(client);
    }
    job();
  }
}
