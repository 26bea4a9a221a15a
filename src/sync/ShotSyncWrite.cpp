// Shot write requests: "upsert_shot" (19 parameters, older 13-parameter fallback) and
// "set_shot_status".
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "sync/EditTimes.h"
#include "sync/SyncValues.h"

#include <QJsonArray>

namespace ShotSync {

namespace {

// An unset value becomes an explicit JSON null, so its key stays in the request;
// LegacyUpsertShotParams leaves such keys out instead.
QJsonValue orNull(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

using SyncValues::trimmedOrNone;

QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// Every field a field-list write of "upsert_shot" may name.
const QStringList &shotFields() {
  // These names carry no "p_" prefix and are matched against the shot's unsynced marks in
  // sendUpsert. Status is absent because a status change goes out by itself through
  // sendShotStatus.
  static const QStringList fields{
      QStringLiteral("order"),        QStringLiteral("shot_number"),    QStringLiteral("size"),
      QStringLiteral("movement"),     QStringLiteral("focal_length"),   QStringLiteral("shooting_time"),
      QStringLiteral("shooting_scene"), QStringLiteral("content"),      QStringLiteral("dialogue"),
      QStringLiteral("duration_sec"), QStringLiteral("note"),           QStringLiteral("take_note"),
      QStringLiteral("tags"),         QStringLiteral("ref_image_paths"), QStringLiteral("custom_fields")};
  return fields;
}

}  // namespace

// One struct gives two request forms: with p_fields set, a write that names its fields; without
// it, the whole row.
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
  // Unset leaves the key out altogether, while a set but empty map is sent as an empty object.
  if (p_custom_fields) {
    QJsonObject fields;
    for (auto it = p_custom_fields->cbegin(); it != p_custom_fields->cend(); ++it) fields.insert(it.key(), it.value());
    o.insert(QStringLiteral("p_custom_fields"), fields);
  }
  // Times and list bases go out only together with the field list, so resetting p_fields is enough
  // to drop all three. An empty list still counts as set and is sent as an empty array.
  if (p_fields) {
    o.insert(QStringLiteral("p_fields"), QJsonArray::fromStringList(*p_fields));
    QJsonObject times;
    // A JSON number made from a double holds whole numbers exactly up to 2^53.
    for (auto it = p_field_times.cbegin(); it != p_field_times.cend(); ++it) times.insert(it.key(), double(it.value()));
    o.insert(QStringLiteral("p_field_times"), times);
    if (!p_list_bases.isEmpty()) {
      QJsonObject bases;
      for (auto it = p_list_bases.cbegin(); it != p_list_bases.cend(); ++it)
        bases.insert(it.key(), QJsonArray::fromStringList(it.value()));
      o.insert(QStringLiteral("p_list_bases"), bases);
    }
  }
  return o;
}

LegacyUpsertShotParams::LegacyUpsertShotParams(const UpsertShotParams &params) : source(params) {}

// Eight keys are always present and five more only when they have a value, 13 at most. Shooting
// time and scene, take note, tags, the image list and custom fields have no key here, so this form
// does not carry them.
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

// The upload comes first because it suspends; every other field is read after it without another
// suspension, so those values belong to one moment.
QCoro::Task<UpsertShotParams> makeUpsertParams(QPointer<Shot> shot, QString projectID, BackendClient &client) {
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  const QStringList paths = co_await uploadLocalReferenceImages(shot, projectID, client);
  // The shot may have been deleted while its pictures were uploading, so the check before the
  // upload no longer holds.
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
  // The single path repeats the first of the list; with no pictures it stays unset, which is null
  // in the newer forms and no key in the legacy one.
  if (!paths.isEmpty()) p.p_ref_image_path = paths.first();
  p.p_status = rawValue(shot->status());
  p.p_tags = ShotTagRules::normalizedTags(shot->tags());
  const Project *project = shot->project();
  // Custom fields are sent when the project defines columns or the shot still stores values, even
  // if the columns are gone. With neither, the key is left out.
  if ((project && !project->customColumns().isEmpty()) || !shot->customFieldsJSON().isEmpty())
    p.p_custom_fields = shot->customFields();
  co_return p;
}

// PGRST202 is PostgREST's code for a function it cannot find, and is enough alone; the worded
// message must also name upsert_shot.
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

// Tries up to three forms of the same write: named fields, whole row, legacy. Only a
// missing-function error moves on to the next; any other is thrown to the caller's retry.
QCoro::Task<UpsertOutcome> sendUpsert(QPointer<Shot> shot, QString projectID, BackendClient &client) {
  UpsertShotParams params = co_await makeUpsertParams(shot, projectID, client);
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  UpsertOutcome outcome;
  // runCycle clears needsSync only while the shot's updatedAt still equals this value, so an edit
  // stamped during the request keeps the shot pending.
  outcome.carried = shot->updatedAt();
  const UnsyncedFields marks = shot->unsyncedFields();
  outcome.sentFields = marks.times();
  outcome.sentRefImagePaths = params.p_ref_image_paths;
  const EditTimes::FieldWrite written = EditTimes::fieldWrite(marks, shotFields(), client.serverClock());
  params.p_fields = written.fields;
  params.p_field_times = written.times;
  outcome.sentTimes = written.times;
  const QMap<QString, QStringList> bases = shot->listBases();
  // A base goes along only for a list field named in this write, and never for a whole-record
  // write.
  for (auto it = bases.cbegin(); it != bases.cend(); ++it)
    if (written.fields.contains(it.key()) && !marks.isWholeRecord()) params.p_list_bases.insert(it.key(), it.value());
  // All three bodies are built before the first request, so a fallback carries the same values
  // even if the shot is edited meanwhile. This one must be built before the resets below.
  const QJsonObject fieldWrite = params.toJson();
  params.p_fields.reset();
  params.p_field_times.clear();
  params.p_list_bases.clear();
  const QJsonObject current = params.toJson();
  const QJsonObject legacy = LegacyUpsertShotParams(params).toJson();
  const QString procedure = QStringLiteral("upsert_shot");
  // C++ allows no co_await inside a catch block, so the error is kept here and the fallback is
  // sent after it.
  std::exception_ptr failure;
  QJsonValue answer;
  try {
    answer = co_await client.rpc(procedure, fieldWrite);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    // Throwing means no outcome reaches takeUpsertAnswer, so the sent fields stay marked as
    // unsynced.
    if (!answer.isObject()) throw BackendError::decoding(QStringLiteral("upsert_shot: expected the shot's row"));
    outcome.answer = answer.toObject();
    co_return outcome;
  }
  if (!isMissingUpsertShotFunction(failure)) std::rethrow_exception(failure);
  // Without this reset, a successful whole-row write would still look failed below and the legacy
  // form would be sent too.
  failure = nullptr;  // a backend without field lists: the whole row
  try {
    co_await client.rpc(procedure, current);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (!isMissingUpsertShotFunction(failure)) std::rethrow_exception(failure);
    co_await client.rpc(procedure, legacy);
  }
  // Both fallbacks return without a row, so takeUpsertAnswer confirms the sent fields and merges
  // nothing.
  co_return outcome;
}

AnswerOutcome takeUpsertAnswer(Shot *shot, const UpsertOutcome &outcome) {
  if (!shot || !shot->isLive()) return AnswerOutcome::applied;
  UnsyncedFields left = shot->unsyncedFields();
  if (left.confirm(outcome.sentFields)) shot->setUnsyncedFields(left);
  if (!outcome.answer) return AnswerOutcome::applied;
  const QJsonValue deletedAt = outcome.answer->value(QStringLiteral("deleted_at"));
  // A missing key and a null both mean the shot still exists; any other value deletes it here.
  if (!deletedAt.isUndefined() && !deletedAt.isNull()) {
    const ModelObject::RemoteWrite remote;
    // runCycle reads the shot number and typed text before calling this, since the shot is gone
    // afterwards.
    if (ModelContext *context = shot->context()) context->deleteObject(shot);
    return AnswerOutcome::deletedRemotely;
  }
  std::optional<ShotRow> row;
  try {
    row = ShotRow::fromJson(*outcome.answer);
  } catch (const std::exception &) {
    return AnswerOutcome::applied;  // unreadable: the next pull brings the other fields
  }
  reportLostFields(*shot, *outcome.answer);
  // If the backend holds just the pictures sent, the shot's own list is put into the row, so the
  // merge cannot undo a newer change. Sent [a, b], answered [a, b], now [a, b, c] here: c
  // survives. An answer of [a, x] is merged as it came.
  if (row->ref_image_paths.value_or(QStringList()) == outcome.sentRefImagePaths) {
    row->ref_image_paths = shot->refImagePaths();
    row->ref_image_path = shot->refImagePath();
  }
  mergeFields(shot, *row);
  return AnswerOutcome::applied;
}

QCoro::Task<> sendShotStatus(QPointer<Shot> shot, QString userID, QString shotID, QString status,
                             BackendClient &client) {
  if (!shot || !shot->isLive()) throw BackendError::cancelled();
  // The session is compared again right before sending, so a status chosen by one user does not go
  // out under another's sign-in.
  const auto session = client.currentSession();
  if (!session || session->user.id.toString(QUuid::WithoutBraces).toLower() != userID.toLower())
    throw BackendError::cancelled();
  QJsonObject params;
  params.insert(QStringLiteral("shot_id"), shotID);
  params.insert(QStringLiteral("new_status"), status);
  // The reply is not read: returning without an exception is the confirmation after which runCycle
  // clears the pending status by its token.
  co_await client.rpc(QStringLiteral("set_shot_status"), params);
}

}  // namespace ShotSync
