#pragma once

class QWidget;

// With QV_TRACE_START set, lines on stderr that a start bench reads from outside the process:
// "qv-trace table <rows> <x> <y> <w> <h>" when the table is drawn with a new number of rows (its
// viewport on screen), "qv-trace bottom" once the last row is on screen, and, from the first
// drawing on, "qv-trace turn <cpu ms> <wall ms>" for every event-loop turn that took over 16 ms
// of the GUI thread's CPU (QV_TRACE_TURN_MS sets another threshold). Nothing otherwise.
namespace TableTrace {

bool enabled();
void drawn(const QWidget *viewport, int rows, bool atBottom);

}  // namespace TableTrace
