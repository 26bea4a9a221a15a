#pragma once

#include "model/UnsyncedFields.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

class ServerClock;

// The field list of a write and the edit time of each field as the backend compares them: in server
// time (the local marks moved by the client's measured offset, so an edit made offline an hour ago
// still counts as an hour old). A record made here (the whole-record mark) names every field of
// `allFields`, each at its own mark or the record's, whichever is later: the backend inserts it when
// missing and never revives it when someone deleted it meanwhile.
namespace EditTimes {

struct FieldWrite {
  QStringList fields;
  QMap<QString, qint64> times;  // server time, milliseconds since the epoch

  QJsonObject timesJson() const;
};

FieldWrite fieldWrite(const UnsyncedFields &marks, const QStringList &allFields, const ServerClock &clock);

}  // namespace EditTimes
