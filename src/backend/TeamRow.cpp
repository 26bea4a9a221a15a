/*
 * Reads a team from its JSON object and writes it back, with the same seven keys in the same order
 * both ways; a key added to one function needs its twin in the other, or a round trip loses it.
 */
#include "backend/TeamRow.h"

#include "backend/StrictJson.h"

TeamRow TeamRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  TeamRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.name = json.text(QLatin1String("name"));
  row.owner_id = json.optionalUuid(QLatin1String("owner_id"));
  row.default_permission = json.text(QLatin1String("default_permission"));
  row.avatar_path = json.optionalText(QLatin1String("avatar_path"));
  row.created_at = json.optionalText(QLatin1String("created_at"));
  row.updated_at = json.optionalText(QLatin1String("updated_at"));
  return row;
}

// The optional members go straight to put(), so owner_id and the two times need no test here.
QJsonObject TeamRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("name"), name);
  out.put(QLatin1String("owner_id"), owner_id);
  out.put(QLatin1String("default_permission"), default_permission);
  out.put(QLatin1String("avatar_path"), avatar_path);
  out.put(QLatin1String("created_at"), created_at);
  out.put(QLatin1String("updated_at"), updated_at);
  return out.object();
}
