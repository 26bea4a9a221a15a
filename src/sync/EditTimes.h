#pragma once

#include "model/UnsyncedFields.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

class ServerClock;

// The field list of a write and the edit time of each field as the backend compares them: a
// field's mark itself, taken in server time when the edit was made (the store's edit clock is the
// client's ServerClock, so an edit made offline an hour ago still counts as an hour old, and one
// made before the local clock was set keeps the offset it was made with); so is the whole-record
// mark of a shot made here (taken when it joins its context). The whole-record mark of a row from
// a store written before fields were tracked is a local change time: it goes out moved by the
// offset `clock` holds now. A record marked whole names every field of `allFields`, each at its
// own mark or the record's, whichever is later: the backend inserts it when missing and never
// revives it when someone deleted it meanwhile.
namespace EditTimes {

struct FieldWrite {
  QStringList fields;
  QMap<QString, qint64> times;  // server time, milliseconds since the epoch

  QJsonObject timesJson() const;
};

FieldWrite fieldWrite(const UnsyncedFields &marks, const QStringList &allFields, const ServerClock &clock);

}  // namespace EditTimes
