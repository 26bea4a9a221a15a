#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Preferences;
class QUuid;

// One scene group of the shooting schedule: the shots that share a scene key. The record holds no
// reference to the shots; the grouping (ScheduleGrouping) hands them out beside it.
struct ShootingScheduleGroup {
  QString id;  // the scene key
  bool hasScene = true;
  QString title;
  QStringList shootingTimes;  // distinct, trimmed, ordered by shootingTimeOrder
  QStringList shotNumbers;
  double totalDuration = 0;  // seconds of the shots that have a duration
  bool hasMissingDuration = false;

  bool operator==(const ShootingScheduleGroup &) const = default;

  // NUL followed by "__unscheduled__": the group of the shots without a scene.
  static const QString &noSceneGroupKey();
  // The trimmed scene, or noSceneGroupKey() when absent or blank.
  static QString sceneKey(const std::optional<QString> &scene);

  // Keys of a saved order first, in its order; the others after them by first appearance. Without a
  // saved order (or an empty one): by first appearance, the no-scene group last. A key saved twice
  // ranks by its first place.
  static QStringList orderedKeys(const QStringList &keys, const QHash<QString, qsizetype> &firstIndex,
                                 const std::optional<QStringList> &savedOrder);
  // "日出" < "日景" < "黄昏" < "夜景" < any other or blank text.
  static bool shootingTimeOrder(const QString &a, const QString &b);
  // "%lld 秒" below a minute, else "%lld 分" or "%lld 分 %lld 秒" (seconds rounded half away from zero).
  static QString durationText(double seconds);

  // The project's saved scene order ("shootingSchedule.sceneOrder.<UPPER UUID>"); empty when none
  // or not a list of texts.
  static QStringList savedSceneOrder(const QUuid &projectID, Preferences &prefs);
  static QStringList savedSceneOrder(const QUuid &projectID);
  static void saveSceneOrder(const QStringList &order, const QUuid &projectID, Preferences &prefs);
  static void saveSceneOrder(const QStringList &order, const QUuid &projectID);
  static QString sceneOrderKey(const QUuid &projectID);
};
