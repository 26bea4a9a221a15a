// What the shot sync does with an edit of the member's that the backend did not take: an edit that
// lost to a newer one is reported; texts sent for a shot deleted meanwhile are kept on its deleted
// row, where restoring the shot brings them back.
#include "sync/ShotSync.h"

#include "model/Shot.h"
#include "platform/AppBus.h"

#include <QHash>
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

namespace ShotSync {

QJsonObject sentTextValues(const Shot &shot, const QMap<QString, qint64> &sent) {
  const auto optional = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
  const QHash<QString, QJsonValue> values{
      {QStringLiteral("content"), shot.content()},
      {QStringLiteral("size"), shot.size()},
      {QStringLiteral("movement"), shot.movement()},
      {QStringLiteral("focal_length"), optional(shot.focalLength())},
      {QStringLiteral("shooting_time"), optional(shot.shootingTime())},
      {QStringLiteral("shooting_scene"), optional(shot.shootingScene())},
      {QStringLiteral("dialogue"), optional(shot.dialogue())},
      {QStringLiteral("note"), optional(shot.note())},
      {QStringLiteral("take_note"), optional(shot.takeNote())},
  };
  QJsonObject out;
  for (auto it = sent.cbegin(); it != sent.cend(); ++it)
    if (values.contains(it.key())) out.insert(it.key(), values.value(it.key()));
  return out;
}

QCoro::Task<> keepEditsOfDeletedShot(QUuid id, QString shotNumber, QJsonObject values, QMap<QString, qint64> times,
                                     BackendClient &client) {
  if (values.isEmpty()) co_return;
  QJsonObject stamps;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it)
    if (times.contains(it.key())) stamps.insert(it.key(), double(times.value(it.key())));
  QJsonObject params;
  params.insert(QStringLiteral("p_id"), id.toString(QUuid::WithoutBraces).toLower());
  params.insert(QStringLiteral("p_values"), values);
  params.insert(QStringLiteral("p_field_times"), stamps);
  const QString procedure = QStringLiteral("keep_deleted_shot_edits");
  QJsonValue answer;
  try {
    answer = co_await client.rpc(procedure, params);
  } catch (...) {
    // An older backend, or no network: the edit goes as the delete went.
  }
  QStringList newer;
  for (const QJsonValue &field : answer.toObject().value(QLatin1String("newer")).toArray())
    if (field.isString()) newer.append(field.toString());
  if (newer.isEmpty()) co_return;
  AppBus::instance().post(QLatin1String(kEditsDeleted), id,
                          {{QStringLiteral("shotNumber"), shotNumber}, {QStringLiteral("fields"), newer}});
}

}  // namespace ShotSync
