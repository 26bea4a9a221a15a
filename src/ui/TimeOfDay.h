#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <utility>

// Hour-and-minute arithmetic of the time field, in a time zone (the device's by default).
namespace TimeOfDay {

// Hour and minute of `value` in `zone`.
std::pair<int, int> parts(const QDateTime &value, const QTimeZone &zone = QTimeZone::systemTimeZone());

// `value`'s day at hour:minute:00 in `zone`. A time skipped by a daylight-saving change gives the
// first time after the gap; a time that occurs twice gives its first occurrence. Nothing for an
// invalid hour or minute.
std::optional<QDateTime> withTime(const QDateTime &value, int hour, int minute,
                                  const QTimeZone &zone = QTimeZone::systemTimeZone());

}  // namespace TimeOfDay
