#pragma once

#include "model/DaySchedule.h"
#include "model/ShootDay.h"
#include "model/ShootingScheduleGroup.h"
#include "model/ShootingScheduleItem.h"

#include <QList>
#include <optional>

class Shot;

// The shooting schedule's scene grouping and totals, shared by the schedule page and its PDF.
// Pure: reads the items, changes nothing.
namespace ScheduleGrouping {

// One group with the positions of its items in the caller's list.
struct IndexedGroup {
  ShootingScheduleGroup group;
  QList<qsizetype> items;
};

// Groups the items, sorted by their order (stable), by scene key, in the display order of
// ShootingScheduleGroup::orderedKeys under the saved order; each group's items keep that order.
// Items are indexed by scene once: one pass over the items.
QList<IndexedGroup> groupIndexes(const QList<const ShootingScheduleItem *> &items,
                                 const std::optional<QStringList> &savedOrder);

template <class Item>
struct SceneGroup {
  ShootingScheduleGroup group;
  QList<Item *> items;
};

template <class Item>
QList<SceneGroup<Item>> sceneGroups(const QList<Item *> &items, const std::optional<QStringList> &savedOrder) {
  QList<const ShootingScheduleItem *> plain;
  plain.reserve(items.size());
  for (Item *item : items) plain.append(item);
  QList<SceneGroup<Item>> out;
  const QList<IndexedGroup> groups = groupIndexes(plain, savedOrder);
  out.reserve(groups.size());
  for (const IndexedGroup &g : groups) {
    SceneGroup<Item> group{g.group, {}};
    group.items.reserve(g.items.size());
    for (qsizetype i : g.items) group.items.append(items.at(i));
    out.append(std::move(group));
  }
  return out;
}

struct Totals {
  qsizetype sceneCount = 0;  // the items without a scene count as one scene
  qsizetype shotCount = 0;
  bool hasMissingDuration = false;
  double totalSeconds = 0;
  bool operator==(const Totals &) const = default;
};
Totals totals(const QList<const ShootingScheduleItem *> &items);

template <class Item>
Totals totals(const QList<Item *> &items) {
  QList<const ShootingScheduleItem *> plain;
  plain.reserve(items.size());
  for (Item *item : items) plain.append(item);
  return totals(plain);
}

// The planned length of each day (as ShootDay::estimatedMinutes gives it), with the shots indexed
// by scene once for all days.
QList<ShootDay::PlannedLength> dayTotals(const QList<ShootDay *> &days, const QList<Shot *> &shots,
                                         const DaySchedule::SceneMinutes &sceneMinutes);

}  // namespace ScheduleGrouping
