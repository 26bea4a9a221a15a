#include "model/ScheduleGrouping.h"

#include "platform/Tr.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace ScheduleGrouping {

QList<IndexedGroup> groupIndexes(const QList<const ShootingScheduleItem *> &items,
                                 const std::optional<QStringList> &savedOrder) {
  QList<qsizetype> order(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) order[i] = i;
  const auto byOrder = [&](qsizetype a, qsizetype b) { return items[a]->scheduleOrder() < items[b]->scheduleOrder(); };
  if (!std::is_sorted(order.begin(), order.end(), byOrder)) std::stable_sort(order.begin(), order.end(), byOrder);

  // One pass: each item goes to its key's group, found through the index.
  QList<IndexedGroup> groups;
  QList<QStringList> rawTimes;
  QStringList keys;
  QHash<QString, qsizetype> firstIndex;
  for (qsizetype i : order) {
    const ShootingScheduleItem *item = items[i];
    QString key = ShootingScheduleGroup::sceneKey(item->scheduleScene());
    auto found = firstIndex.constFind(key);
    qsizetype g;
    if (found == firstIndex.cend()) {
      g = groups.size();
      firstIndex.insert(key, g);
      ShootingScheduleGroup group;
      group.hasScene = key != ShootingScheduleGroup::noSceneGroupKey();
      group.title = group.hasScene ? key : qvtr("未填写场景");
      group.id = key;
      keys.append(std::move(key));
      groups.append({std::move(group), {}});
      rawTimes.append(QStringList());
    } else {
      g = *found;
    }
    IndexedGroup &entry = groups[g];
    entry.items.append(i);
    entry.group.shotNumbers.append(item->scheduleShotNumber());
    if (const auto d = item->scheduleDurationSec()) entry.group.totalDuration += *d;
    else entry.group.hasMissingDuration = true;
    if (const auto t = item->scheduleShootingTime()) {
      const QString time = t->trimmed();
      if (!time.isEmpty() && !rawTimes[g].contains(time)) rawTimes[g].append(time);
    }
  }
  for (qsizetype g = 0; g < groups.size(); ++g) {
    QStringList &times = rawTimes[g];
    std::stable_sort(times.begin(), times.end(), ShootingScheduleGroup::shootingTimeOrder);
    groups[g].group.shootingTimes = std::move(times);
  }

  const QStringList ordered = ShootingScheduleGroup::orderedKeys(keys, firstIndex, savedOrder);
  QList<IndexedGroup> out;
  out.reserve(groups.size());
  for (const QString &key : ordered) out.append(std::move(groups[firstIndex.value(key)]));
  return out;
}

Totals totals(const QList<const ShootingScheduleItem *> &items) {
  Totals t;
  QSet<QString> scenes;
  for (const ShootingScheduleItem *item : items) {
    scenes.insert(ShootingScheduleGroup::sceneKey(item->scheduleScene()));
    if (const auto d = item->scheduleDurationSec()) t.totalSeconds += *d;
    else t.hasMissingDuration = true;
  }
  t.sceneCount = scenes.size();
  t.shotCount = items.size();
  return t;
}

}  // namespace ScheduleGrouping
