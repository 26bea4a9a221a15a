/*
 * Converts a project member between JSON and a typed row. Reading and writing list the same keys
 * separately, so a new field must be added to both to survive a round trip.
 */
#include "backend/MembershipRow.h"

#include "backend/StrictJson.h"

MembershipRow MembershipRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  MembershipRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.project_id = json.uuid(QLatin1String("project_id"));
  row.user_id = json.uuid(QLatin1String("user_id"));
  // This field, role_label and created_at are read as optional; the ids and the permission are
  // required.
  row.display_name = json.optionalText(QLatin1String("display_name"));
  row.role_label = json.optionalText(QLatin1String("role_label"));
  row.permission = json.text(QLatin1String("permission"));
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

QJsonObject MembershipRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("project_id"), project_id);
  out.put(QLatin1String("user_id"), user_id);
  out.put(QLatin1String("display_name"), display_name);
  out.put(QLatin1String("role_label"), role_label);
  out.put(QLatin1String("permission"), permission);
  out.put(QLatin1String("created_at"), created_at);
  return out.object();
}
