#pragma once

#include <exception>
#include <qcoro/qcorotask.h>

// What the sync services' retries share: their pauses run on DelayTimer (tests move them with
// ManualTimers), and a refusal that a repeat cannot change is not repeated.
namespace SyncRetry {

// Waits `ms` on a DelayTimer.
QCoro::Task<> pause(int ms);

// A refusal the backend gives for good: the record or its project is not there ("not found"), or
// the caller may not write it (permission). Transport failures and other refusals may pass.
bool isFinalRefusal(const std::exception_ptr &error);

}  // namespace SyncRetry
