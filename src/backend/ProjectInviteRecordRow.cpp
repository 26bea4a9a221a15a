/*
 * Maps a listed invite to and from JSON. Both directions name the nine keys separately and must
 * stay in step; a key changed only in fromJson would no longer be found in what toJson writes.
 */
#include "backend/ProjectInviteRecordRow.h"

#include "backend/StrictJson.h"

ProjectInviteRecordRow ProjectInviteRecordRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProjectInviteRecordRow row;
  // Ids and the two plain texts are read with the non-optional readers, the rest with the optional
  // ones. A throw in any read abandons the local row, so a caller never gets a half-filled record.
  row.id = json.uuid(QLatin1String("id"));
  row.project_id = json.uuid(QLatin1String("project_id"));
  row.token = json.text(QLatin1String("token"));
  row.permission = json.text(QLatin1String("permission"));
  row.role_label = json.optionalText(QLatin1String("role_label"));
  row.expires_at = json.optionalText(QLatin1String("expires_at"));
  row.revoked_at = json.optionalText(QLatin1String("revoked_at"));
  row.created_by = json.uuid(QLatin1String("created_by"));
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

QJsonObject ProjectInviteRecordRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("project_id"), project_id);
  out.put(QLatin1String("token"), token);
  out.put(QLatin1String("permission"), permission);
  out.put(QLatin1String("role_label"), role_label);
  out.put(QLatin1String("expires_at"), expires_at);
  out.put(QLatin1String("revoked_at"), revoked_at);
  out.put(QLatin1String("created_by"), created_by);
  out.put(QLatin1String("created_at"), created_at);
  return out.object();
}
