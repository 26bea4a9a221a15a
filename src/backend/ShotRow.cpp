/*
 * Maps a shot row to and from its JSON object, one line per field in the same order both ways.
 * Reading goes through StrictJson, which throws on a bad field, so a caller gets a complete row or
 * none. Writing goes through RowWriter.
 */
#include "backend/ShotRow.h"

#include "backend/StrictJson.h"

// Keys not named here are ignored. A new field needs a line here and in toJson(), and also an
// entry in ShotRowListReader's key table and its switches, or the two readers give different rows.
ShotRow ShotRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ShotRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.project_id = json.uuid(QLatin1String("project_id"));
  row.order = json.integer(QLatin1String("order"));
  row.shot_number = json.text(QLatin1String("shot_number"));
  row.size = json.optionalText(QLatin1String("size"));
  row.movement = json.optionalText(QLatin1String("movement"));
  row.focal_length = json.optionalText(QLatin1String("focal_length"));
  row.shooting_time = json.optionalText(QLatin1String("shooting_time"));
  row.shooting_scene = json.optionalText(QLatin1String("shooting_scene"));
  row.content = json.optionalText(QLatin1String("content"));
  row.dialogue = json.optionalText(QLatin1String("dialogue"));
  row.duration_sec = json.optionalDouble(QLatin1String("duration_sec"));
  row.note = json.optionalText(QLatin1String("note"));
  row.take_note = json.optionalText(QLatin1String("take_note"));
  // An empty list is a present value, distinct from a missing or null key; the same goes for
  // custom_fields.
  row.tags = json.optionalTextList(QLatin1String("tags"));
  row.ref_image_path = json.optionalText(QLatin1String("ref_image_path"));
  row.ref_image_paths = json.optionalTextList(QLatin1String("ref_image_paths"));
  row.status = json.text(QLatin1String("status"));
  row.status_updated_by = json.optionalUuid(QLatin1String("status_updated_by"));
  row.updated_at = json.optionalText(QLatin1String("updated_at"));
  row.custom_fields = json.optionalTextMap(QLatin1String("custom_fields"));
  return row;
}

// A null optional field was read as absent, so a row that is read and written again loses the
// difference between a null and a missing key.
QJsonObject ShotRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("project_id"), project_id);
  out.put(QLatin1String("order"), order);
  out.put(QLatin1String("shot_number"), shot_number);
  out.put(QLatin1String("size"), size);
  out.put(QLatin1String("movement"), movement);
  out.put(QLatin1String("focal_length"), focal_length);
  out.put(QLatin1String("shooting_time"), shooting_time);
  out.put(QLatin1String("shooting_scene"), shooting_scene);
  out.put(QLatin1String("content"), content);
  out.put(QLatin1String("dialogue"), dialogue);
  out.put(QLatin1String("duration_sec"), duration_sec);
  out.put(QLatin1String("note"), note);
  out.put(QLatin1String("take_note"), take_note);
  out.put(QLatin1String("tags"), tags);
  out.put(QLatin1String("ref_image_path"), ref_image_path);
  out.put(QLatin1String("ref_image_paths"), ref_image_paths);
  out.put(QLatin1String("status"), status);
  out.put(QLatin1String("status_updated_by"), status_updated_by);
  out.put(QLatin1String("updated_at"), updated_at);
  out.put(QLatin1String("custom_fields"), custom_fields);
  return out.object();
}
