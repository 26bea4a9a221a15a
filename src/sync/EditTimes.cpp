/*
 * Turns the marks of unsynced edits into the field list and edit times that go out with a write.
 * Marks of single fields pass through unchanged, while a whole-record mark is spread over every
 * given field.
 */
#include "sync/EditTimes.h"

#include "backend/ServerClock.h"

#include <limits>

namespace EditTimes {

QJsonObject FieldWrite::timesJson() const {
  QJsonObject out;
  for (auto it = times.cbegin(); it != times.cend(); ++it) out.insert(it.key(), double(it.value()));
  return out;
}

FieldWrite fieldWrite(const UnsyncedFields &marks, const QStringList &allFields, const ServerClock &clock) {
  FieldWrite out;
  const QMap<QString, qint64> &local = marks.times();
  if (marks.isWholeRecord()) {
    qint64 made = std::numeric_limits<qint64>::min();
    const auto here = local.constFind(QLatin1String(UnsyncedFields::kWholeRecord));
    if (here != local.cend()) made = *here;
    const auto older = local.constFind(QLatin1String(UnsyncedFields::kWholeRecordLocalTime));
    if (older != local.cend()) made = std::max(made, clock.toServer(*older));
    for (const QString &field : allFields) {
      out.fields.append(field);
      // With a record time of 1000, a field marked 1500 goes out as 1500 and an unmarked one as
      // 1000.
      out.times.insert(field, std::max(made, local.value(field, made)));
    }
    return out;
  }
  out.fields = marks.fields();
  for (const QString &field : std::as_const(out.fields)) out.times.insert(field, local.value(field));
  return out;
}

}  // namespace EditTimes
