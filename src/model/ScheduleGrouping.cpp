#include "model/ScheduleGrouping.h"

#include "model/Shot.h"
#include "platform/Tr.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Scene keys are compared by canonical equivalence: "é" typed precomposed or decomposed is one scene.
QString groupKey(const std::optional<QString> &scene) {
  return ShootingScheduleGroup::sceneKey(scene).normalized(QString::NormalizationForm_C);
}

}  // namespace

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
    QString key = groupKey(item->scheduleScene());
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

  std::optional<QStringList> saved = savedOrder;
  if (saved)
    for (QString &key : *saved) key = key.normalized(QString::NormalizationForm_C);
  const QStringList ordered = ShootingScheduleGroup::orderedKeys(keys, firstIndex, saved);
  QList<IndexedGroup> out;
  out.reserve(groups.size());
  for (const QString &key : ordered) out.append(std::move(groups[firstIndex.value(key)]));
  return out;
}

Totals totals(const QList<const ShootingScheduleItem *> &items) {
  Totals t;
  QSet<QString> scenes;
  for (const ShootingScheduleItem *item : items) {
    scenes.insert(groupKey(item->scheduleScene()));
    if (const auto d = item->scheduleDurationSec()) t.totalSeconds += *d;
    else t.hasMissingDuration = true;
  }
  t.sceneCount = scenes.size();
  t.shotCount = items.size();
  return t;
}

QList<ShootDay::PlannedLength> dayTotals(const QList<ShootDay *> &days, const QList<Shot *> &shots,
                                         const DaySchedule::SceneMinutes &sceneMinutes) {
  QHash<QString, qint64> counts;
  QHash<QString, QString> keyOfShot;  // lower-case id → day key
  counts.reserve(shots.size());
  keyOfShot.reserve(shots.size());
  for (const Shot *shot : shots) {
    const QString key = ShootDay::sceneKey(shot);
    ++counts[key];
    keyOfShot.insert(shot->remoteID().toString(QUuid::WithoutBraces).toLower(), key);
  }
  const auto add = [&](ShootDay::PlannedLength &length, const QString &key, qint64 n, qint64 total) {
    const auto planned = sceneMinutes.constFind(DaySchedule::scenePlanKey(key));
    if (planned == sceneMinutes.cend()) {
      length.minutes += DaySchedule::estimatedSceneMinutes(n);
      length.estimated = true;
    } else if (n >= total) {
      length.minutes += *planned;
    } else {
      length.minutes += qint64(std::round(double(n) * double(*planned) / double(std::max<qint64>(total, 1))));
    }
  };
  QList<ShootDay::PlannedLength> out;
  out.reserve(days.size());
  for (const ShootDay *day : days) {
    ShootDay::PlannedLength length;
    const QStringList names = day->sceneNames();
    const QSet<QString> whole(names.begin(), names.end());
    for (const QString &name : names) {
      const qint64 total = counts.value(name, 0);
      if (total > 0) add(length, name, total, total);  // a key listed twice counts twice
    }
    QHash<QString, qint64> singles;
    for (const QString &id : day->selectedShotIDs()) {
      const auto key = keyOfShot.constFind(id);
      if (key != keyOfShot.cend() && !whole.contains(*key)) ++singles[*key];
    }
    for (auto it = singles.cbegin(); it != singles.cend(); ++it) add(length, it.key(), it.value(), counts.value(it.key()));
    out.append(length);
  }
  return out;
}

}  // namespace ScheduleGrouping
