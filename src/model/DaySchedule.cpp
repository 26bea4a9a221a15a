/*
 * Converts between clock texts and minutes of the day, chains timeline rows one after another and
 * finds real local times. Rows store their start as text, so normalizeTimes() goes through both
 * conversions and its times wrap at midnight.
 */
#include "model/DaySchedule.h"

#include "model/ShootDay.h"

namespace DaySchedule {

const QString &noScenePlanKey() {
  // The leading NUL character keeps this key apart from a scene whose name is the same plain text.
  static const QString key = QString(QChar(0)) + QStringLiteral("__unscheduled__");
  return key;
}

QString scenePlanKey(const QString &sceneKey) {
  return sceneKey == ShootDay::noSceneKey() ? noScenePlanKey() : sceneKey;
}

QString clockText(const QDateTime &date) {
  const QTime t = date.toLocalTime().time();
  return clockText(qint64(t.hour()) * 60 + t.minute());
}

QString clockText(qint64 minutes) {
  qint64 r = minutes % kMinutesPerDay;
  // The remainder of a negative number is negative in C++: -30 becomes 1410, shown as 23:30.
  if (r < 0) r += kMinutesPerDay;
  return QStringLiteral("%1:%2").arg(r / 60, 2, 10, QLatin1Char('0')).arg(r % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// A decimal integer with an optional sign that fits 64 bits; nothing for any other text.
std::optional<qint64> parseInteger(const QString &part) {
  qsizetype i = 0;
  if (i < part.size() && (part.at(i) == QLatin1Char('+') || part.at(i) == QLatin1Char('-'))) ++i;
  if (i == part.size()) return std::nullopt;
  for (; i < part.size(); ++i)
    if (part.at(i) < QLatin1Char('0') || part.at(i) > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 value = part.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

// Parts that are not integers are skipped, and exactly two must remain. "9:75" gives 9:59, which
// is 599; "9" gives the default.
qint64 minutes(const QString &clockText) {
  QList<qint64> numbers;
  for (const QString &part : clockText.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (const auto n = parseInteger(part)) numbers.append(*n);
  if (numbers.size() != 2) return kDefaultClockMinutes;
  const qint64 h = std::clamp<qint64>(numbers[0], 0, 23);
  const qint64 m = std::clamp<qint64>(numbers[1], 0, 59);
  return h * 60 + m;
}

QList<TimelineItem> normalizeTimes(const QList<TimelineItem> &rows) {
  QList<TimelineItem> out = rows;
  if (out.isEmpty()) return out;
  qint64 next = minutes(out[0].start) + out[0].minutes;
  for (qsizetype i = 1; i < out.size(); ++i) {
    // A locked row keeps its start, and the rows after it follow from there.
    if (!out[i].locked) out[i].start = clockText(next);
    next = minutes(out[i].start) + out[i].minutes;
  }
  return out;
}

qint64 estimatedSceneMinutes(qint64 shotCount) {
  const qint64 raw = 10 * shotCount;
  // Rounds up to a quarter of an hour: 4 shots give 40, then 45. No shots still give 15.
  const qint64 rounded = (raw + 14) / 15 * 15;
  return std::max<qint64>(15, rounded);
}

std::optional<QDateTime> localTime(const QDate &date, const QTime &time) {
  if (!date.isValid()) return std::nullopt;
  // Walk forward minute by minute past a gap; stay on the same date.
  for (int offset = 0; offset <= 24 * 60; ++offset) {
    const QTime t = time.addSecs(offset * 60);
    if (offset > 0 && t < time) break;  // wrapped past midnight
    const QDateTime candidate(date, t, Qt::LocalTime);
    // Qt may shift a time that the clock change skips, so date and time must come back unchanged.
    if (candidate.isValid() && candidate.date() == date && candidate.time() == t) return candidate;
  }
  return std::nullopt;
}

}  // namespace DaySchedule
