/*
 * Lets plain bench code wait for a coroutine: each await wraps the task in a waiter that sets a
 * flag when it finishes, and runUntil turns the event loop until the flag is set.
 */
#pragma once
// Runs a coroutine to its end on the calling thread's event loop.
#include <QEventLoop>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace BenchTasks {

inline void runUntil(const bool &done) {
  QEventLoop loop;
  while (!done) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

template <class T>
T await(QCoro::Task<T> &&task) {
  std::optional<T> result;
  bool done = false;
  // Kept in a named local because the coroutine reaches its captures through this lambda object
  // after it has been suspended.
  auto waiter = [&]() -> QCoro::Task<> {
    result.emplace(co_await std::move(task));
    done = true;
  };
  QCoro::Task<> running = waiter();
  runUntil(done);
  return std::move(*result);
}

inline void await(QCoro::Task<> &&task) {
  bool done = false;
  auto waiter = [&]() -> QCoro::Task<> {
    co_await std::move(task);
    done = true;
  };
  QCoro::Task<> running = waiter();
  runUntil(done);
}

}  // namespace BenchTasks
