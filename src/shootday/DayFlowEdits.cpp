/*
 * Builds and edits the rows of a day's timeline as plain values. The add menu's rows start from
 * one custom row that presets and scenes then adjust, and append gives the new row its start time.
 * The editing operations take the list by value, look a row up by id or position, change the copy
 * and pass it through DaySchedule::normalizeTimes, so the caller's list stays as it was until it
 * stores the result. An unknown id is no error: the rows still come back re-timed.
 */
#include "shootday/DayFlowEdits.h"

#include "model/ModelText.h"
#include "model/ShootDay.h"
#include "platform/Tr.h"

namespace DayFlowEdits {

const QList<Preset> &presets() {
  // The list is static and holds text keys; presetRow translates a title when it makes the row.
  static const QList<Preset> list = {{QV_TR_NOOP("午饭"), 60}, {QV_TR_NOOP("转场"), 30},
                                     {QV_TR_NOOP("化妆 / 换装"), 30}, {QV_TR_NOOP("收工"), 0}};
  return list;
}

TimelineItem customRow() {
  TimelineItem row;
  row.kind = QStringLiteral("custom");
  row.title.clear();
  row.start = QStringLiteral("08:00");
  row.minutes = 30;
  return row;
}

TimelineItem presetRow(const Preset &preset) {
  TimelineItem row = customRow();
  row.title = qvtr(preset.title);
  row.minutes = preset.minutes;
  // Both sides are translated, so the lunch preset is recognised in whatever language is active.
  row.locked = row.title == qvtr("午饭");
  return row;
}

TimelineItem sceneRow(const QString &sceneKey, qint64 minutes) {
  TimelineItem row = customRow();
  row.kind = QStringLiteral("scene");
  row.sceneKey = sceneKey;
  // The placeholder goes into the title alone; sceneKey keeps the special key, which
  // unlistedScenes compares.
  row.title = sceneKey == ShootDay::noSceneKey() ? qvtr("未填写场景") : sceneKey;
  row.minutes = minutes;
  return row;
}

QList<TimelineItem> append(QList<TimelineItem> rows, TimelineItem row, const std::optional<QDateTime> &onSetTime) {
  if (!rows.isEmpty()) {
    const TimelineItem &last = rows.last();
    // A last row at 09:30 lasting 45 minutes gives 570 + 45 = 615, which is 10:15. The on-set time
    // plays no part once the flow has a row.
    row.start = DaySchedule::clockText(DaySchedule::minutes(last.start) + last.minutes);
  } else if (onSetTime) {
    row.start = DaySchedule::clockText(*onSetTime);
  }
  rows.append(row);
  return DaySchedule::normalizeTimes(rows);
}

namespace {

// The pointer points into `rows`, so it must not be used after a row is added or removed.
TimelineItem *find(QList<TimelineItem> &rows, const QString &id) {
  for (TimelineItem &row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace

QList<TimelineItem> setStart(QList<TimelineItem> rows, const QString &id, int hour, int minute) {
  const bool first = !rows.isEmpty() && rows.first().id == id;
  if (TimelineItem *row = find(rows, id)) {
    row->start = QString::asprintf("%02d:%02d", hour, minute);
    if (!first) row->locked = true;
  }
  return DaySchedule::normalizeTimes(rows);
}

QList<TimelineItem> toggleLock(QList<TimelineItem> rows, const QString &id) {
  if (!rows.isEmpty() && rows.first().id == id) return DaySchedule::normalizeTimes(rows);
  if (TimelineItem *row = find(rows, id)) row->locked = !row->locked;
  return DaySchedule::normalizeTimes(rows);
}

QList<TimelineItem> setTitle(QList<TimelineItem> rows, const QString &id, const QString &title) {
  if (TimelineItem *row = find(rows, id)) row->title = title;
  return DaySchedule::normalizeTimes(rows);
}

std::optional<qint64> parseMinutes(const QString &text) {
  QString digits;
  // Every number character stays, so one that is not a decimal digit (½, ②) spoils the text.
  for (const QChar c : text) {
    // Signs, spaces and letters drop out and the rest joins up: "90 min" gives 90, "-5" gives 5,
    // and "1h30" gives 130.
    if (c.isNumber()) digits.append(c);
  }
  if (digits.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 value = digits.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return std::min<qint64>(value, 1440);
}

QList<TimelineItem> setMinutes(QList<TimelineItem> rows, const QString &id, qint64 minutes) {
  if (TimelineItem *row = find(rows, id)) row->minutes = std::clamp<qint64>(minutes, 0, 1440);
  return DaySchedule::normalizeTimes(rows);
}

QList<TimelineItem> setNote(QList<TimelineItem> rows, const QString &id, const QString &note) {
  if (TimelineItem *row = find(rows, id)) row->note = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
  return DaySchedule::normalizeTimes(rows);
}

QList<TimelineItem> move(QList<TimelineItem> rows, qsizetype from, qsizetype to) {
  // The rows come back untouched here, without being re-timed.
  if (from < 0 || to < 0 || from >= rows.size() || to >= rows.size()) return rows;
  // This exchanges two rows and does not shift those between: moving 0 to 2 in A, B, C gives C, B,
  // A.
  rows.swapItemsAt(from, to);
  return DaySchedule::normalizeTimes(rows);
}

QList<TimelineItem> remove(QList<TimelineItem> rows, const QString &id) {
  rows.removeIf([&](const TimelineItem &row) { return row.id == id; });
  return DaySchedule::normalizeTimes(rows);
}

QStringList unlistedScenes(const QList<TimelineItem> &rows, const QStringList &daySceneKeys) {
  QStringList out;
  for (const QString &key : daySceneKeys) {
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&](const TimelineItem &r) { return r.sceneKey && *r.sceneKey == key; });
    if (!listed) out.append(key);
  }
  return out;
}

qint64 sceneMinutes(const QString &sceneKey, qint64 shotCount, const DaySchedule::SceneMinutes &planned) {
  const QString key = DaySchedule::scenePlanKey(sceneKey);
  // Testing for the key and not for the value lets a planned 0 count as a plan.
  if (planned.contains(key)) return planned.value(key);
  return DaySchedule::estimatedSceneMinutes(shotCount);
}

}  // namespace DayFlowEdits
