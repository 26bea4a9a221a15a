// Shot write requests: "upsert_shot" (19 parameters, older 13-parameter fallback) and
// "set_shot_status".
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "sync/SyncValues.h"

#include <QJsonArray>

namespace ShotSync {

namespace {

QJsonValue orNull(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

using SyncValues::trimmedOrNone;

QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

QJsonObject UpsertShotParams::toJson() const {
  QJsonObject o{
      {QStringLiteral("p_id"), p_id},
      {QStringLiteral("p_project_id"), p_project_id},
      {QStringLiteral("p_order"), p_order},
      {QStringLiteral("p_shot_number"), p_shot_number},
      {QStringLiteral("p_size"), p_size},
      {QStringLiteral("p_movement"), p_movement},
      {QStringLiteral("p_focal_length"), orNull(p_focal_length)},
      {QStringLiteral("p_shooting_time"), orNull(p_shooting_time)},
      {QStringLiteral("p_shooting_scene"), orNull(p_shooting_scene)},
      {QStringLiteral("p_content"), p_content},
      {QStringLiteral("p_dialogue"), orNull(p_dialogue)},
      {QStringLiteral("p_duration_sec"), p_duration_sec ? QJsonValue(*p_duration_sec) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("p_note"), orNull(p_note)},
      {QStringLiteral("p_take_note"), orNull(p_take_note)},
      {QStringLiteral("p_ref_image_path"), orNull(p_ref_image_path)},
      {QStringLiteral("p_ref_image_paths"), QJsonArray::fromStringList(p_ref_image_paths)},
      {QStringLiteral("p_status"), p_status},
      {QStringLiteral("p_tags"), QJsonArray::fromStringList(p_tags)},
  };
  if (p_custom_fields) {
    QJsonObject fields;
    for (auto it = p_custom_fields->cbegin(); it != p_custom_fields->cend(); ++it) fields.insert(it.key(), it.value());
    o.insert(QStringLiteral("p_custom_fields"), fields);
  }
  return o;
}

LegacyUpsertShotParams::LegacyUpsertShotParams(const UpsertShotParams &params) : source(params) {}

QJsonObject LegacyUpsertShotParams::toJson() const {
  QJsonObject o{
      {QStringLiteral("p_id"), source.p_id},
      {QStringLiteral("p_project_id"), source.p_project_id},
      {QStringLiteral("p_order"), source.p_order},
      {QStringLiteral("p_shot_number"), source.p_shot_number},
      {QStringLiteral("p_size"), source.p_size},
      {QStringLiteral("p_movement"), source.p_movement},
      {QStringLiteral("p_content"), source.p_content},
      {QStringLiteral("p_status"), source.p_status},
  };
  if (source.p_focal_length) o.insert(QStringLiteral("p_focal_length"), *source.p_focal_length);
  if (source.p_dialogue) o.insert(QStringLiteral("p_dialogue"), *source.p_dialogue);
  if (source.p_duration_sec) o.insert(QStringLiteral("p_duration_sec"), *source.p_duration_sec);
  if (source.p_note) o.insert(QStringLiteral("p_note"), *source.p_note);
  if (source.p_ref_image_path) o.insert(QStringLiteral("p_ref_image_path"), *source.p_ref_image_path);
  return o;
}

QCoro::Task<UpsertShotParams> makeUpsertParams(QPointer<Shot> shot, QString projectID, BackendClient &client) {
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  const QStringList paths = co_await uploadLocalReferenceImages(shot, projectID, client);
  if (!shot || !shot->isLive()) throw BackendError::cancelled();

  UpsertShotParams p;
  p.p_id = uuidText(shot->remoteID());
  p.p_project_id = projectID;
  p.p_order = shot->order();
  p.p_shot_number = shot->shotNumber();
  p.p_size = shot->size();
  p.p_movement = shot->movement();
  p.p_focal_length = shot->focalLength();
  p.p_shooting_time = trimmedOrNone(shot->shootingTime());
  p.p_shooting_scene = trimmedOrNone(shot->shootingScene());
  p.p_content = shot->content();
  p.p_dialogue = shot->dialogue();
  p.p_duration_sec = shot->durationSec();
  p.p_note = shot->note();
  p.p_take_note = shot->takeNote();
  p.p_ref_image_paths = paths;
  if (!paths.isEmpty()) p.p_ref_image_path = paths.first();
  p.p_status = rawValue(shot->status());
  p.p_tags = ShotTagRules::normalizedTags(shot->tags());
  const Project *project = shot->project();
  if ((project && !project->customColumns().isEmpty()) || !shot->customFieldsJSON().isEmpty())
    p.p_custom_fields = shot->customFields();
  co_return p;
}

bool isMissingUpsertShotFunction(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  const QString text = (backend ? backend->description() + QLatin1Char(' ') + backend->message()
                                : QString::fromUtf8(error.what()))
                           .toLower();
  if (text.contains(QLatin1String("pgrst202"))) return true;
  return text.contains(QLatin1String("could not find the function")) && text.contains(QLatin1String("upsert_shot"));
}

bool isMissingUpsertShotFunction(const std::exception_ptr &error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return isMissingUpsertShotFunction(e);
  } catch (...) {
    return false;
  }
}

QCoro::Task<QDateTime> sendUpsert(QPointer<Shot> shot, QString projectID, BackendClient &client) {
  const UpsertShotParams params = co_await makeUpsertParams(shot, projectID, client);
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  const QDateTime carried = shot->updatedAt();
  const QJsonObject current = params.toJson();
  const QJsonObject legacy = LegacyUpsertShotParams(params).toJson();
  std::exception_ptr first;
  try {
    co_await client.rpc(QStringLiteral("upsert_shot"), current);
  } catch (...) {
    first = std::current_exception();
  }
  if (first) {
    if (!isMissingUpsertShotFunction(first)) std::rethrow_exception(first);
    co_await client.rpc(QStringLiteral("upsert_shot"), legacy);
  }
  co_return carried;
}

QCoro::Task<> sendShotStatus(QPointer<Shot> shot, QString userID, QString shotID, QString status,
                             BackendClient &client) {
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  const auto session = client.currentSession();
  if (!session || session->user.id.toString(QUuid::WithoutBraces).toLower() != userID.toLower())
    throw BackendError::cancelled();
  QJsonObject params;
  params.insert(QStringLiteral("shot_id"), shotID);
  params.insert(QStringLiteral("new_status"), status);
  co_await client.rpc(QStringLiteral("set_shot_status"), params);
}

}  // namespace ShotSync
