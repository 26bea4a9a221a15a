#pragma once

#include <QEventLoop>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

// Runs the event loop until `task` finishes and answers its result or rethrows its error.
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws.)
template <typename T>
T await(QCoro::Task<T> task) {
  QEventLoop loop;
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  [](QCoro::Task<T> &t, std::optional<T> &r, std::exception_ptr &e, bool &d, QEventLoop &l) -> QCoro::Task<> {
    try {
      r.emplace(co_await t);
    } catch (...) {
      e = std::current_exception();
    }
    d = true;
    l.quit();
  }(task, result, error, done, loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void await(QCoro::Task<> task) {
  QEventLoop loop;
  std::exception_ptr error;
  bool done = false;
  [](QCoro::Task<> &t, std::exception_ptr &e, bool &d, QEventLoop &l) -> QCoro::Task<> {
    try {
      co_await t;
    } catch (...) {
      e = std::current_exception();
    }
    d = true;
    l.quit();
  }(task, error, done, loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
}
