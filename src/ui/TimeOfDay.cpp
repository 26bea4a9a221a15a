#include "ui/TimeOfDay.h"

#include <algorithm>

namespace TimeOfDay {

std::pair<int, int> parts(const QDateTime &value, const QTimeZone &zone) {
  if (!value.isValid()) return {0, 0};
  const QTime t = value.toTimeZone(zone).time();
  return {t.hour(), t.minute()};
}

std::optional<QDateTime> withTime(const QDateTime &value, int hour, int minute, const QTimeZone &zone) {
  if (!value.isValid() || !zone.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  const QDate day = value.toTimeZone(zone).date();
  // The wall-clock time read as if it were UTC; each candidate offset that maps back to itself is
  // one occurrence of that wall-clock time.
  const qint64 wall = QDateTime(day, QTime(hour, minute, 0), Qt::UTC).toSecsSinceEpoch();
  constexpr qint64 kDay = 86400;
  const auto offsetAt = [&zone](qint64 utc) {
    return qint64(zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC)));
  };
  const qint64 before = offsetAt(wall - kDay);
  const qint64 after = offsetAt(wall + kDay);
  std::optional<qint64> best;
  for (const qint64 offset : {before, after, offsetAt(wall)}) {
    const qint64 utc = wall - offset;
    if (offsetAt(utc) == offset && (!best || utc < *best)) best = utc;
  }
  if (!best) {
    // Skipped by a transition: the first instant after the gap.
    const QTimeZone::OffsetData next =
        zone.nextTransition(QDateTime::fromSecsSinceEpoch(wall - before - kDay, Qt::UTC));
    if (!next.atUtc.isValid()) return std::nullopt;
    best = next.atUtc.toSecsSinceEpoch();
  }
  return QDateTime::fromSecsSinceEpoch(*best, zone);
}

}  // namespace TimeOfDay
