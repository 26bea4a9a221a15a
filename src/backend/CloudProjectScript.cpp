/*
 * Reads one project script strictly from JSON, with deleted_at as the one optional field; a
 * malformed field throws, so the caller never receives a half-filled row.
 */
#include "backend/CloudProjectScript.h"

#include "backend/StrictJson.h"

CloudProjectScript CloudProjectScript::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  CloudProjectScript row;
  row.id = json.uuid(QLatin1String("id"));
  row.project_id = json.uuid(QLatin1String("project_id"));
  row.title = json.text(QLatin1String("title"));
  row.content = json.text(QLatin1String("content"));
  row.sort_order = json.integer(QLatin1String("sort_order"));
  row.created_at = json.text(QLatin1String("created_at"));
  row.updated_at = json.text(QLatin1String("updated_at"));
  row.deleted_at = json.optionalText(QLatin1String("deleted_at"));
  return row;
}
