#pragma once

#include "model/ShotStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class Shot;
class ShootDay;

// The small rules of the schedule page: texts, counts and the scene reorder. Pure.
namespace ScheduleFormat {

// "—" without a duration; whole seconds as "12s"; otherwise the shortest decimal ("12.5s").
QString shotDurationText(const std::optional<double> &seconds);
// Width ÷ height of an orientation raw value; 16/9 for a value it does not know.
double frameAspect(const QString &orientationRawValue);
// done / total × 100, halves away from zero; 0 without shots.
qint64 donePercent(qint64 done, qint64 total);
// (status, count) in the order pending, shot, reshoot, cancelled; only counts above 0.
QList<std::pair<ShotStatus, qint64>> statusParts(const QList<Shot *> &shots);
// Widths of the status bar's parts: max(2, c × (width − 2 × (n − 1)) / max(total, 1)).
QList<double> statusPartWidths(const QList<std::pair<ShotStatus, qint64>> &parts, double width);
// ceil(T / 600), at least 1.
qint64 estimatedDays(qint64 totalMinutes);

// The new scene order after dropping `dragged` on `target` (moved down: after it; up: before it);
// nothing when they are the same or either is not among `keys`.
std::optional<QStringList> movedScene(const QStringList &keys, const QString &dragged, const QString &target);

// Counts of a scene's shots: done = status shot, total = not cancelled.
struct SceneProgress {
  qint64 done = 0;
  qint64 total = 0;
  bool allDone() const { return total > 0 && done == total; }
};
SceneProgress sceneProgress(const QList<Shot *> &shots);

// The minutes text of a scene row of the day schedule (n shots of t, planned minutes m or none).
QString rowMinutesText(qint64 items, qint64 total, const std::optional<qint64> &planned);
// Half away from zero of items × m / max(t, 1).
qint64 partialMinutes(qint64 items, qint64 total, qint64 planned);

// Whether "上移" / "下移" are enabled for a day row at `index`.
bool canMoveUp(const ShootDay &day, const QString &key, qsizetype index, bool partial);
bool canMoveDown(const ShootDay &day, const QString &key, bool partial);

}  // namespace ScheduleFormat
