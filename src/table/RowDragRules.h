#pragma once

#include <QStringList>
#include <optional>

// Rules of moving rows and columns by dragging, and the autoscroll speed of a file drag.
namespace RowDragRules {

// Rows move only for a user who may edit, with every shot shown in storyboard order, outside
// manage mode.
bool canDragRows(bool canEdit, bool filterActive, bool manageMode);

// Index the dragged row lands on for a drop above `dropRow` (0…count), or nothing when the
// order would not change or the indices are out of range.
std::optional<int> destinationIndex(int draggedRow, int dropRow, int count);

// Whether the column at `from` may be dropped at `to` (to < 0: whether a drag may start).
bool canReorderColumn(const QStringList &columnIDs, int from, int to, const QStringList &pinned);
bool isMovableColumn(const QString &id);

// Autoscroll speed in points per second for a pointer at `pointerY` between the visible top and
// bottom edges (negative scrolls up); 0 away from the edges.
double autoscrollSpeed(double pointerY, double topEdge, double bottomEdge);

}  // namespace RowDragRules
