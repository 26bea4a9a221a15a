/*
 * Converts an invite between its JSON object and the struct: fromJson reads through one StrictJson
 * and toJson writes the same four keys through a RowWriter, so a key added or renamed on one side
 * must change on the other.
 */
#include "backend/ProjectInviteLinkRow.h"

#include "backend/StrictJson.h"

ProjectInviteLinkRow ProjectInviteLinkRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProjectInviteLinkRow row;
  row.token = json.text(QLatin1String("token"));
  row.permission = json.text(QLatin1String("permission"));
  row.role_label = json.optionalText(QLatin1String("role_label"));
  row.expires_at = json.optionalText(QLatin1String("expires_at"));
  return row;
}

QJsonObject ProjectInviteLinkRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("token"), token);
  out.put(QLatin1String("permission"), permission);
  out.put(QLatin1String("role_label"), role_label);
  out.put(QLatin1String("expires_at"), expires_at);
  return out.object();
}
