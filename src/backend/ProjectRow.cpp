/*
 * Maps a project to and from JSON. fromJson fills a local row field by field and hands it out only
 * when every read has passed; toJson writes the same twelve keys, so both lists must be changed
 * together.
 */
#include "backend/ProjectRow.h"

#include "backend/StrictJson.h"

ProjectRow ProjectRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProjectRow row;
  row.id = json.uuid(QLatin1String("id"));
  // The owner and team ids stay optional up to the caller, so code using them must test for a
  // value first; id itself is read with the non-optional reader.
  row.owner_id = json.optionalUuid(QLatin1String("owner_id"));
  row.name = json.text(QLatin1String("name"));
  row.type = json.text(QLatin1String("type"));
  row.orientation = json.text(QLatin1String("orientation"));
  row.client = json.optionalText(QLatin1String("client"));
  // Date fields are carried as plain text and not parsed here, so a reader of the struct has to
  // handle their format itself.
  row.shooting_date = json.optionalText(QLatin1String("shooting_date"));
  row.updated_at = json.optionalText(QLatin1String("updated_at"));
  row.team_id = json.optionalUuid(QLatin1String("team_id"));
  row.visibility = json.optionalText(QLatin1String("visibility"));
  row.script_content = json.optionalText(QLatin1String("script_content"));
  row.script_updated_at = json.optionalText(QLatin1String("script_updated_at"));
  return row;
}

QJsonObject ProjectRow::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("owner_id"), owner_id);
  out.put(QLatin1String("name"), name);
  out.put(QLatin1String("type"), type);
  out.put(QLatin1String("orientation"), orientation);
  out.put(QLatin1String("client"), client);
  out.put(QLatin1String("shooting_date"), shooting_date);
  out.put(QLatin1String("updated_at"), updated_at);
  out.put(QLatin1String("team_id"), team_id);
  out.put(QLatin1String("visibility"), visibility);
  out.put(QLatin1String("script_content"), script_content);
  out.put(QLatin1String("script_updated_at"), script_updated_at);
  return out.object();
}
