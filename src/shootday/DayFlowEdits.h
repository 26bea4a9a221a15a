#pragma once

#include "model/DaySchedule.h"
#include "model/TimelineItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Shot;
class ShootDay;

// Editing a day flow: every operation reads the rows, changes the one found by id (or moves by
// position) and returns the re-timed rows. The caller stores them and marks the day changed.
namespace DayFlowEdits {

struct Preset {
  const char *title;  // text key
  qint64 minutes;
};
// "午饭" 60 (locked), "转场" 30, "化妆 / 换装" 30, "收工" 0.
const QList<Preset> &presets();

// New rows for the add menu (start "08:00", no note, new id).
TimelineItem customRow();
TimelineItem presetRow(const Preset &preset);
TimelineItem sceneRow(const QString &sceneKey, qint64 minutes);

// Appends at the end of the flow: after the last row's end, or at the day's on-set time (else
// "08:00") when the flow is empty.
QList<TimelineItem> append(QList<TimelineItem> rows, TimelineItem row, const std::optional<QDateTime> &onSetTime);
// A picked start: "HH:mm"; a row other than the first becomes locked.
QList<TimelineItem> setStart(QList<TimelineItem> rows, const QString &id, int hour, int minute);
// Row 0 never changes; others invert their lock.
QList<TimelineItem> toggleLock(QList<TimelineItem> rows, const QString &id);
QList<TimelineItem> setTitle(QList<TimelineItem> rows, const QString &id, const QString &title);
// Keeps the number characters of the text; nothing when none, or when they are not a decimal
// integer; capped at 1440.
std::optional<qint64> parseMinutes(const QString &text);
QList<TimelineItem> setMinutes(QList<TimelineItem> rows, const QString &id, qint64 minutes);
QList<TimelineItem> setNote(QList<TimelineItem> rows, const QString &id, const QString &note);
// Swaps positions `from` and `to`; nothing when either does not exist.
QList<TimelineItem> move(QList<TimelineItem> rows, qsizetype from, qsizetype to);
QList<TimelineItem> remove(QList<TimelineItem> rows, const QString &id);

// Scene groups of the day that no row names yet, in the day's order.
QStringList unlistedScenes(const QList<TimelineItem> &rows, const QStringList &daySceneKeys);
// Planned minutes of a scene: the schedule's value, else the estimate from its shot count.
qint64 sceneMinutes(const QString &sceneKey, qint64 shotCount, const DaySchedule::SceneMinutes &planned);

}  // namespace DayFlowEdits
