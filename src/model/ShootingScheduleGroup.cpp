#include "model/ShootingScheduleGroup.h"

#include "model/DaySchedule.h"
#include "model/ModelText.h"
#include "model/ShotFieldOptions.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cmath>

const QString &ShootingScheduleGroup::noSceneGroupKey() { return DaySchedule::noScenePlanKey(); }

QString ShootingScheduleGroup::sceneKey(const std::optional<QString> &scene) {
  if (!scene) return noSceneGroupKey();
  QString key = ModelText::trimmed(*scene);
  return key.isEmpty() ? noSceneGroupKey() : key;
}

QStringList ShootingScheduleGroup::orderedKeys(const QStringList &keys, const QHash<QString, qsizetype> &firstIndex,
                                               const std::optional<QStringList> &savedOrder) {
  QList<std::pair<qsizetype, QString>> ranked;
  ranked.reserve(keys.size());
  if (savedOrder && !savedOrder->isEmpty()) {
    QHash<QString, qsizetype> position;
    position.reserve(savedOrder->size());
    // Walked from the end, so a key saved twice keeps its first place.
    for (qsizetype i = savedOrder->size() - 1; i >= 0; --i) position.insert(savedOrder->at(i), i);
    const qsizetype saved = savedOrder->size();
    for (const QString &key : keys) {
      const auto p = position.constFind(key);
      ranked.append({p != position.cend() ? *p : saved + firstIndex.value(key, 0), key});
    }
  } else {
    const qsizetype last = keys.size() + 1;
    for (const QString &key : keys)
      ranked.append({key == noSceneGroupKey() ? last + firstIndex.value(key, 0) : firstIndex.value(key, 0), key});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&](const auto &a, const auto &b) {
    if (a.first != b.first) return a.first < b.first;
    return firstIndex.value(a.second, 0) < firstIndex.value(b.second, 0);
  });
  QStringList out;
  out.reserve(ranked.size());
  for (const auto &r : ranked) out.append(r.second);
  return out;
}

bool ShootingScheduleGroup::shootingTimeOrder(const QString &a, const QString &b) {
  const auto rank = [](const QString &text) {
    const QString t = ModelText::trimmed(text);
    return t.isEmpty() ? 4 : ShotFieldOptions::shootingTimeRank(t);
  };
  return rank(a) < rank(b);
}

QString ShootingScheduleGroup::durationText(double seconds) {
  const auto n = qint64(std::round(seconds));  // halves away from zero
  if (n <= 59) return qvtr("%lld 秒", n);
  const qint64 m = n / 60;
  const qint64 r = n % 60;
  return r == 0 ? qvtr("%lld 分", m) : qvtr("%lld 分 %lld 秒", m, r);
}

QString ShootingScheduleGroup::sceneOrderKey(const QUuid &projectID) {
  return QStringLiteral("shootingSchedule.sceneOrder.") + ModelText::uuidText(projectID);
}

QStringList ShootingScheduleGroup::savedSceneOrder(const QUuid &projectID, Preferences &prefs) {
  const QVariant value = prefs.value(sceneOrderKey(projectID));
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() != QMetaType::QVariantList) return {};
  QStringList out;
  for (const QVariant &v : value.toList()) {
    if (v.typeId() != QMetaType::QString) return {};
    out.append(v.toString());
  }
  return out;
}

QStringList ShootingScheduleGroup::savedSceneOrder(const QUuid &projectID) {
  return savedSceneOrder(projectID, Preferences::standard());
}

void ShootingScheduleGroup::saveSceneOrder(const QStringList &order, const QUuid &projectID, Preferences &prefs) {
  prefs.setValue(sceneOrderKey(projectID), QVariant(order));
}

void ShootingScheduleGroup::saveSceneOrder(const QStringList &order, const QUuid &projectID) {
  saveSceneOrder(order, projectID, Preferences::standard());
}
