#pragma once

#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <qcoro/qcorotask.h>

namespace awaiting {

// What a task left: its result (nothing kept for a task without one), its error, whether it ended.
template <typename T>
struct Outcome {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
  std::exception_ptr error;
  bool done = false;
  QEventLoop *loop = nullptr;  // the loop waiting for it, while one does
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      outcome->result.emplace();
    } else {
      outcome->result.emplace(co_await task);
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->done = true;
  if (outcome->loop) outcome->loop->quit();
}

// Runs the event loop until `task` ends, or for at most `ms` when `ms` >= 0. The outcome is shared
// with the task, so one still running past the limit finishes safely later.
template <typename T>
std::shared_ptr<Outcome<T>> run(QCoro::Task<T> task, int ms = -1) {
  auto outcome = std::make_shared<Outcome<T>>();
  settle(std::move(task), outcome);
  if (!outcome->done) {
    QEventLoop loop;
    outcome->loop = &loop;
    if (ms >= 0) QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    outcome->loop = nullptr;
  }
  return outcome;
}

// The result of an ended task, or its error rethrown.
template <typename T>
T take(Outcome<T> &outcome) {
  if (outcome.error) std::rethrow_exception(outcome.error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome.result);
}

}  // namespace awaiting

// Runs the event loop until `task` finishes and answers its result or rethrows its error.
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws.)
template <typename T>
T await(QCoro::Task<T> task) {
  return awaiting::take(*awaiting::run(std::move(task)));
}
