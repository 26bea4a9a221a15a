/*
 * Turns the data object of a change event into a typed RealtimeChange, or nothing when the type is
 * unknown or the table is missing.
 */
#include "backend/RealtimeChange.h"

#include <optional>

std::optional<RealtimeChange> RealtimeChange::fromPayloadData(const QJsonObject &data) {
  RealtimeChange change;
  change.schema = data.value(QLatin1String("schema")).toString();
  change.table = data.value(QLatin1String("table")).toString();
  // The match is case-sensitive: "INSERT" is accepted, "insert" gives nothing.
  const QString type = data.value(QLatin1String("type")).toString();
  if (type == QLatin1String("INSERT")) {
    change.type = Type::insert;
  } else if (type == QLatin1String("UPDATE")) {
    change.type = Type::update;
  } else if (type == QLatin1String("DELETE")) {
    change.type = Type::remove;
  } else {
    return std::nullopt;
  }
  if (change.table.isEmpty()) return std::nullopt;
  // A missing or null row becomes an empty object instead of failing, so users of changedRecord()
  // must expect an empty record.
  change.record = data.value(QLatin1String("record")).toObject();
  change.oldRecord = data.value(QLatin1String("old_record")).toObject();
  change.commitTimestamp = data.value(QLatin1String("commit_timestamp")).toString();
  return change;
}
