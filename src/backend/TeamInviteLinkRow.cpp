/*
 * Converts an invite link between a JSON row and its fields; reading throws unless token and
 * team_role are texts. A null role_label or expires_at is read as empty and left out on writing,
 * not written as null.
 */
#include "backend/TeamInviteLinkRow.h"

#include "backend/StrictJson.h"

TeamInviteLinkRow TeamInviteLinkRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  TeamInviteLinkRow row;
  row.token = json.text(QLatin1String("token"));
  row.team_role = json.text(QLatin1String("team_role"));
  row.role_label = json.optionalText(QLatin1String("role_label"));
  row.expires_at = json.optionalText(QLatin1String("expires_at"));
  return row;
}

QJsonObject TeamInviteLinkRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("token"), token);
  out.put(QLatin1String("team_role"), team_role);
  out.put(QLatin1String("role_label"), role_label);
  out.put(QLatin1String("expires_at"), expires_at);
  return out.object();
}
