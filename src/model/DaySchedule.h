#pragma once

#include "model/TimelineItem.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Shot;

// Clock texts and re-timing of day-flow rows, and the row type of the schedule by day.
namespace DaySchedule {

inline constexpr qint64 kMinutesPerDay = 1440;
inline constexpr qint64 kDefaultClockMinutes = 480;  // 08:00, also of a malformed clock text

// Planned minutes of whole scenes, keyed by scene key; the no-scene group under noScenePlanKey().
using SceneMinutes = QHash<QString, qint64>;

// NUL followed by "__unscheduled__": where the scene plan keeps the group without a scene.
const QString &noScenePlanKey();
// The key under which a scene's planned minutes are kept.
QString scenePlanKey(const QString &sceneKey);

// One scene of a day as the schedule shows it: the day's shots of that scene, and how many shots
// the whole scene has among the shots given.
struct Entry {
  QString key;
  QList<Shot *> items;
  qint64 total = 0;
  QString id() const { return key; }
};

// "%02d:%02d" of a date's local hour and minute.
QString clockText(const QDateTime &date);
// "%02d:%02d" of a minute count taken modulo 1440 (1500 → "01:00", -30 → "23:30").
QString clockText(qint64 minutes);
// "H:M" (parts read as decimal integers, clamped to 0..23 and 0..59) as minutes; 480 otherwise.
qint64 minutes(const QString &clockText);
// Keeps the first row's start; every later unlocked row starts when the row before it ends.
QList<TimelineItem> normalizeTimes(const QList<TimelineItem> &rows);
// The planned length of a scene without planned minutes: 10 per shot, up to a multiple of 15, >= 15.
qint64 estimatedSceneMinutes(qint64 shotCount);
// The local date and clock time, or the next time that exists on that date (daylight-saving gaps);
// nothing when there is none that day.
std::optional<QDateTime> localTime(const QDate &date, const QTime &time);

}  // namespace DaySchedule
