// Bytes as a message of the realtime socket as the client reads it: a change of a row.
#include "FuzzTarget.h"

#include "backend/RealtimeChange.h"

#include <QJsonDocument>
#include <QJsonObject>

QV_FUZZ_TARGET(input) {
  const QJsonObject message = QJsonDocument::fromJson(input).object();
  const QJsonObject payload = message.value(QLatin1String("payload")).toObject();
  if (const auto change = RealtimeChange::fromPayloadData(payload.value(QLatin1String("data")).toObject()))
    change->changedRecord();
  RealtimeChange::fromPayloadData(message);
}
