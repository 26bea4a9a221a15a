#pragma once

// The probe side of the kill tests: a probe program ends itself with SIGKILL at the point a test
// names, as `kill -9` or a crash would end the app (no destructor, no quit handler, no flush).
// Header only: the probes of several suites include it.
#include <QObject>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace KillPoint {

// Ends the process now.
[[noreturn]] inline void now() {
  std::fflush(stdout);
  std::raise(SIGKILL);
  std::abort();
}

// Ends the process `ms` milliseconds from now (0: before returning); the event loop runs meanwhile.
inline void after(int ms) {
  if (ms <= 0) now();
  QTimer::singleShot(ms, Qt::PreciseTimer, [] { now(); });
}

// Ends the process the moment `source` emits `signal` (for example the first save of a store).
template <class Source, class Signal>
void at(Source *source, Signal signal) {
  QObject::connect(source, signal, source, [] { now(); }, Qt::DirectConnection);
}

}  // namespace KillPoint
