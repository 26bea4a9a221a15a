#include "table/RowDragRules.h"

#include <algorithm>

namespace RowDragRules {

bool canDragRows(bool canEdit, bool filterActive, bool manageMode) { return canEdit && !filterActive && !manageMode; }

std::optional<int> destinationIndex(int draggedRow, int dropRow, int count) {
  if (draggedRow < 0 || draggedRow >= count || dropRow < 0 || dropRow > count) return std::nullopt;
  const int to = dropRow > draggedRow ? dropRow - 1 : dropRow;
  if (to == draggedRow) return std::nullopt;
  return to;
}

bool isMovableColumn(const QString &id) {
  return id == QLatin1String("thumb") || id == QLatin1String("content") || id.startsWith(QLatin1String("col.")) ||
         id.startsWith(QLatin1String("custom:"));
}

bool canReorderColumn(const QStringList &ids, int from, int to, const QStringList &pinned) {
  if (from < 0 || from >= ids.size() || !isMovableColumn(ids[from])) return false;
  if (to < 0) return true;
  if (to >= ids.size() || !isMovableColumn(ids[to])) return false;
  return pinned.contains(ids[from]) == pinned.contains(ids[to]);
}

double autoscrollSpeed(double y, double top, double bottom) {
  auto speed = [](double d) {
    const double f = std::clamp((56 - std::max(d, 0.0)) / 56, 0.0, 1.0);
    return 1160 * f * f + 40;
  };
  const double dTop = y - top;  // distance inside the top edge (screen y grows downward)
  if (dTop > -60 && dTop < 56) return -speed(dTop);
  const double dBottom = bottom - y;
  if (dBottom > -60 && dBottom < 56) return speed(dBottom);
  return 0;
}

}  // namespace RowDragRules
