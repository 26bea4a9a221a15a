#include "ui/ViewTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

constexpr int kBeatMs = 4;

// A heartbeat every 4 ms: the GUI thread's CPU, or the wall time beyond the beat's own interval,
// between two beats over the threshold is a turn of the event loop that kept the beat (and any
// input) waiting. The wall time also holds what the thread waited for (a lock, the disk, the
// display, the machine's other work).
void watchTurns() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  auto *beat = new QTimer(QCoreApplication::instance());
  static double lastCpu = threadCpuMs();
  static QElapsedTimer wall;
  static const double threshold =
      qEnvironmentVariableIntValue("QV_TRACE_TURN_MS") > 0 ? qEnvironmentVariableIntValue("QV_TRACE_TURN_MS") : 16;
  wall.start();
  beat->setTimerType(Qt::PreciseTimer);
  beat->setInterval(kBeatMs);
  QObject::connect(beat, &QTimer::timeout, [] {
    const double cpu = threadCpuMs();
    const double held = wall.nsecsElapsed() / 1e6 - kBeatMs;
    if (cpu - lastCpu > threshold || held > threshold) {
      std::fprintf(stderr, "qv-trace turn %.1f %.1f\n", cpu - lastCpu, held);
      std::fflush(stderr);
    }
    lastCpu = cpu;
    wall.start();
  });
  beat->start();
}

void print(const char *format, auto... values) {
  std::fprintf(stderr, format, values...);
  std::fflush(stderr);
}

}  // namespace

namespace ViewTrace {

bool enabled() {
  static const bool on = qEnvironmentVariableIsSet("QV_TRACE_START");
  return on;
}

void tableDrawn(const QWidget *viewport, int rows, bool atBottom, int contentHeight) {
  if (!enabled()) return;
  static int lastRows = -1;
  static bool bottom = false;
  watchTurns();
  if (rows != lastRows) {
    lastRows = rows;
    const QPoint at = viewport->mapToGlobal(QPoint(0, 0));
    print("qv-trace table %d %d %d %d %d\n", rows, at.x(), at.y(), viewport->width(), viewport->height());
  }
  if (atBottom && rows > 0 && !bottom) {
    bottom = true;
    print("qv-trace bottom %d\n", contentHeight);
  }
}

void boardDrawn(const QWidget *scrollBar, bool atBottom, int contentHeight) {
  if (!enabled()) return;
  static QRect last;
  static bool bottom = false;
  watchTurns();
  const QRect at(scrollBar->mapToGlobal(QPoint(0, 0)), scrollBar->size());
  if (at != last) {
    last = at;
    print("qv-trace board %d %d %d %d\n", at.x(), at.y(), at.width(), at.height());
  }
  if (atBottom && !bottom) {
    bottom = true;
    print("qv-trace board-bottom %d\n", contentHeight);
  }
}

void point(const char *what, QPoint global) {
  if (enabled()) print("qv-trace point %s %d %d\n", what, global.x(), global.y());
}

void done(const char *what) {
  if (enabled()) print("qv-trace done %s\n", what);
}

}  // namespace ViewTrace
