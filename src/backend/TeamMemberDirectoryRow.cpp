/*
 * Converts a team member between a JSON row and its fields, using the same keys both ways. The
 * three ids and team_role are required, so a row lacking one throws, and decodeRows() then gives
 * up the whole list.
 */
#include "backend/TeamMemberDirectoryRow.h"

#include "backend/StrictJson.h"

TeamMemberDirectoryRow TeamMemberDirectoryRow::fromJson(const QJsonObject &object) {
  // StrictJson keeps a reference to object, not a copy; that holds here because json does not
  // outlive the call.
  const StrictJson json(object);
  TeamMemberDirectoryRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.team_id = json.uuid(QLatin1String("team_id"));
  row.user_id = json.uuid(QLatin1String("user_id"));
  row.display_name = json.optionalText(QLatin1String("display_name"));
  row.email = json.optionalText(QLatin1String("email"));
  row.masked_phone = json.optionalText(QLatin1String("masked_phone"));
  row.avatar_path = json.optionalText(QLatin1String("avatar_path"));
  row.role_label = json.optionalText(QLatin1String("role_label"));
  row.team_role = json.text(QLatin1String("team_role"));
  // Kept as the text received: a malformed time does not fail the read.
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

QJsonObject TeamMemberDirectoryRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("team_id"), team_id);
  out.put(QLatin1String("user_id"), user_id);
  out.put(QLatin1String("display_name"), display_name);
  out.put(QLatin1String("email"), email);
  out.put(QLatin1String("masked_phone"), masked_phone);
  out.put(QLatin1String("avatar_path"), avatar_path);
  out.put(QLatin1String("role_label"), role_label);
  out.put(QLatin1String("team_role"), team_role);
  out.put(QLatin1String("created_at"), created_at);
  return out.object();
}
