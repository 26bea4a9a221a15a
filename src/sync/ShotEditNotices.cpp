// What the shot sync tells the member about an edit of theirs the backend did not take.
#include "sync/ShotSync.h"

#include "model/Shot.h"
#include "platform/AppBus.h"

#include <QJsonArray>

namespace ShotSync {

void reportLostFields(const Shot &shot, const QJsonObject &answer) {
  const QJsonValue lost = answer.value(QLatin1String("lost"));
  if (!lost.isArray()) return;
  QStringList fields;
  for (const QJsonValue &field : lost.toArray())
    if (field.isString() && !fields.contains(field.toString())) fields.append(field.toString());
  if (fields.isEmpty()) return;
  AppBus::instance().post(QLatin1String(kEditsLost), shot.remoteID(),
                          {{QStringLiteral("shotNumber"), shot.shotNumber()}, {QStringLiteral("fields"), fields}});
}

}  // namespace ShotSync
