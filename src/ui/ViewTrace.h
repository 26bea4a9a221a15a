#pragma once

class QPoint;
class QWidget;

// With QV_TRACE_START set, lines on stderr that a start bench reads from outside the process:
// "qv-trace table <rows> <x> <y> <w> <h>" when the table is drawn with a new number of rows (its
// viewport on screen), "qv-trace bottom <content height>" once the table's last row is on screen;
// "qv-trace board <x> <y> <w> <h>" when the board's scroll bar is drawn at a new place on screen,
// "qv-trace board-bottom <content height>" once the board is drawn scrolled to its end; "qv-trace point <what> <x> <y>" where
// a control a bench clicks is on screen, and "qv-trace done <what>" when a step it waits for ended.
// From the first drawing of either view on, "qv-trace turn <cpu ms> <wall ms>" for every
// event-loop turn that held the GUI thread over 16 ms, of its CPU or of wall time (QV_TRACE_TURN_MS
// sets another threshold). Nothing otherwise.
namespace ViewTrace {

bool enabled();
void tableDrawn(const QWidget *viewport, int rows, bool atBottom, int contentHeight);
void boardDrawn(const QWidget *scrollBar, bool atBottom, int contentHeight);
void point(const char *what, QPoint global);
void done(const char *what);

}  // namespace ViewTrace
