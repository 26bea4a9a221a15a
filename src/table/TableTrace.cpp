/*
 * Prints timing lines for a bench when tracing is switched on by environment. The first traced
 * drawing starts a timer whose beats then compare CPU readings on their own, while later drawings
 * report only changes. All state is static, so the whole process shares it.
 */
#include "table/TableTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// Counts only CPU used by the calling thread, so time spent waiting adds nothing.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A heartbeat every 4 ms: the GUI thread's CPU between two beats beyond the threshold is a turn
// of the event loop that kept the beat (and any input) waiting.
void watchTurns() {
  auto *beat = new QTimer(QCoreApplication::instance());
  // Static, so the captureless callback can carry both readings from one beat to the next.
  static double lastCpu = threadCpuMs();
  static QElapsedTimer wall;
  static const double threshold =
      qEnvironmentVariableIntValue("QV_TRACE_TURN_MS") > 0 ? qEnvironmentVariableIntValue("QV_TRACE_TURN_MS") : 16;
  wall.start();
  beat->setTimerType(Qt::PreciseTimer);
  beat->setInterval(4);
  QObject::connect(beat, &QTimer::timeout, [] {
    const double cpu = threadCpuMs();
    if (cpu - lastCpu > threshold) {
      std::fprintf(stderr, "qv-trace turn %.1f %.1f\n", cpu - lastCpu, wall.nsecsElapsed() / 1e6);
      std::fflush(stderr);
    }
    lastCpu = cpu;
    wall.start();
  });
  beat->start();
}

}  // namespace

namespace TableTrace {

bool enabled() {
  static const bool on = qEnvironmentVariableIsSet("QV_TRACE_START");
  return on;
}

void drawn(const QWidget *viewport, int rows, bool atBottom) {
  if (!enabled()) return;
  static int lastRows = -1;
  static bool bottom = false;
  // The -1 is no real row count: it marks the first traced drawing, and makes even a table of 0
  // rows print its line.
  if (lastRows < 0) watchTurns();
  if (rows != lastRows) {
    lastRows = rows;
    const QPoint at = viewport->mapToGlobal(QPoint(0, 0));
    std::fprintf(stderr, "qv-trace table %d %d %d %d %d\n", rows, at.x(), at.y(), viewport->width(), viewport->height());
    std::fflush(stderr);
  }
  if (atBottom && rows > 0 && !bottom) {
    bottom = true;
    std::fprintf(stderr, "qv-trace bottom\n");
    std::fflush(stderr);
  }
}

}  // namespace TableTrace
