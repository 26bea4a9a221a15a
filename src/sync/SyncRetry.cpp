/*
 * Suspends a coroutine for a retry pause and tells failures that a repeat cannot change from those
 * it may.
 */
#include "sync/SyncRetry.h"

#include "backend/BackendError.h"
#include "platform/DelayTimer.h"

#include <qcoro/qcorosignal.h>

namespace SyncRetry {

QCoro::Task<> pause(int ms) {
  DelayTimer timer;
  timer.start(ms);
  co_await qCoro(&timer, &DelayTimer::timeout);
}

bool isFinalRefusal(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    // Only an HTTP answer can be final: a 403 is final by status alone, a 400 with code 42501 by
    // its code.
    if (e.kind() != BackendError::Kind::http) return false;
    const int status = e.httpStatus();
    if (status == 403 || status == 404) return true;
    const QString text = e.message().toLower();
    return e.code() == QLatin1String("42501") || text.contains(QLatin1String("not found")) ||
           text.contains(QLatin1String("permission denied")) || text.contains(QLatin1String("insufficient permission"));
  } catch (...) {
    return false;
  }
}

}  // namespace SyncRetry
