#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One row change delivered by the realtime channel.
struct RealtimeChange {
  enum class Type { insert, update, remove };

  QString schema;
  QString table;
  Type type = Type::insert;
  QJsonObject record;     // the new row (insert, update)
  QJsonObject oldRecord;  // the old row (delete; may hold only the key columns)
  QString commitTimestamp;

  // The row the change is about: the new row for insert and update, the old row for delete.
  QJsonObject changedRecord() const { return type == Type::remove ? oldRecord : record; }

  // From the "data" object of a "postgres_changes" event; nothing when it is not one.
  static std::optional<RealtimeChange> fromPayloadData(const QJsonObject &data);
};

Q_DECLARE_METATYPE(RealtimeChange)
