/*
 * Builds, from one column list per model class, the SQL that creates, writes and reads that
 * class's table. The descriptors are made together on first use, then served by kind or joined
 * into the script for a new store. A column's position in its list is also its place among the
 * placeholders and result columns and its bit in a dirty mask, so the order must match
 * bindColumns, readColumns and the Field enumeration.
 */
#include "model/ModelSchema.h"

#include <array>

namespace {

// Each column adds a fragment to four strings, which the statements below splice in after the
// fixed id and parent parts, so they all keep the same column order.
EntityDescriptor make(EntityKind kind, const char *table, std::optional<EntityKind> parent,
                      std::vector<const char *> columns) {
  EntityDescriptor d{kind, table, parent, std::move(columns), {}, {}, {}, {}, {}, {}, {}, {}, {}};
  std::string defs, names, marks, sets;
  // Reads d.columns because the parameter has been moved from. Fragments begin with a comma since
  // parent precedes them in each statement, so the first column needs no special case.
  for (const char *column : d.columns) {
    const std::string def(column);
    // "sort_order INTEGER" gives the name "sort_order"; the type goes only into the CREATE TABLE
    // text.
    const std::string name = def.substr(0, def.find(' '));
    defs += ", " + def;
    names += ", " + name;
    marks += ", ?";
    sets += ", " + name + " = ?";
  }
  const std::string t(table);
  d.createSql = "CREATE TABLE " + t + " (id INTEGER PRIMARY KEY, parent INTEGER" + defs + ");";
  // A shot's parent leads the index of its project's shots that the index step makes.
  if (parent && kind != EntityKind::shot) d.createSql += "CREATE INDEX " + t + "_parent ON " + t + " (parent);";
  d.insertSql = "INSERT INTO " + t + " (parent" + names + ") VALUES (?" + marks + ")";
  d.insertBatchSql = d.insertSql;
  // The first row is already in the text, so the loop adds 31 more. Shot, the widest table, binds
  // 27 values a row, 864 in a full batch, which must stay within SQLite's limit on parameters in
  // one statement.
  for (int row = 1; row < ModelSchema::kInsertBatch; ++row) d.insertBatchSql += ", (?" + marks + ")";
  // For team's seven columns, parent is parameter 1, the columns are 2 to 8 and the id is 9.
  d.updateSql = "UPDATE " + t + " SET parent = ?" + sets + " WHERE id = ?";
  d.deleteSql = "DELETE FROM " + t + " WHERE id = ?";
  d.selectAllSql = "SELECT id, parent" + names + " FROM " + t + " ORDER BY id";
  d.selectByParentSql = "SELECT id, parent" + names + " FROM " + t + " WHERE parent = ? ORDER BY id";
  d.selectByParentRangeSql =
      "SELECT id, parent" + names + " FROM " + t + " WHERE parent = ? AND id BETWEEN ? AND ? ORDER BY id";
  d.selectByIdSql = "SELECT id, parent" + names + " FROM " + t + " WHERE id = ?";
  return d;
}

const std::array<EntityDescriptor, kEntityKindCount> &descriptors() {
  // Entries stand in EntityKind order, because entity() uses the kind's number as the index. A
  // column added here reaches only newly created stores; existing ones need an ALTER TABLE step in
  // ModelMigrations.
  static const std::array<EntityDescriptor, kEntityKindCount> all{
      make(EntityKind::project, "project", std::nullopt,
           {"remote_id TEXT", "owner_id TEXT", "name TEXT", "type TEXT", "orientation TEXT", "client TEXT",
            "shooting_date INTEGER", "created_at INTEGER", "updated_at INTEGER", "needs_sync INTEGER",
            "script_content TEXT", "script_updated_at INTEGER", "pending_script_revision TEXT",
            "pending_script_owner_id TEXT", "team_id TEXT", "visibility TEXT", "custom_columns_json TEXT", "unsynced_fields TEXT"}),
      make(EntityKind::team, "team", std::nullopt,
           {"remote_id TEXT", "name TEXT", "owner_id TEXT", "default_permission INTEGER", "my_role TEXT",
            "created_at INTEGER", "avatar_path TEXT"}),
      make(EntityKind::shot, "shot", EntityKind::project,
           {"remote_id TEXT", "sort_order INTEGER", "shot_number TEXT", "size TEXT", "movement TEXT",
            "focal_length TEXT", "shooting_time TEXT", "shooting_scene TEXT", "content TEXT", "dialogue TEXT",
            "duration_sec REAL", "note TEXT", "take_note TEXT", "tags TEXT", "custom_fields_json TEXT",
            "ref_image_path TEXT", "ref_image_paths TEXT", "status TEXT", "status_updated_by TEXT",
            "updated_at INTEGER", "needs_sync INTEGER", "pending_status_value TEXT", "pending_status_token TEXT",
            "pending_status_owner_id TEXT", "unsynced_fields TEXT", "list_bases TEXT"}),
      make(EntityKind::shotTake, "shot_take", EntityKind::shot,
           {"take_id TEXT", "number INTEGER", "status_raw TEXT", "note TEXT", "is_selected INTEGER",
            "created_at INTEGER"}),
      make(EntityKind::projectScript, "project_script", EntityKind::project,
           {"script_id TEXT", "title TEXT", "content TEXT", "sort_order INTEGER", "created_at INTEGER",
            "updated_at INTEGER", "deleted_at INTEGER", "cloud_revision TEXT", "pending_revision TEXT",
            "pending_owner_id TEXT"}),
      make(EntityKind::membership, "membership", EntityKind::project,
           {"remote_id TEXT", "user_id TEXT", "display_name TEXT", "avatar_path TEXT", "role TEXT",
            "role_label TEXT", "permission INTEGER", "joined_at INTEGER"}),
      make(EntityKind::shootDay, "shoot_day", EntityKind::project,
           {"day_id TEXT", "date INTEGER", "call_time INTEGER", "on_set_time INTEGER", "location_name TEXT",
            "location_address TEXT", "latitude REAL", "longitude REAL", "location_time_zone_id TEXT",
            "weather_note TEXT", "note TEXT", "scene_names TEXT", "shot_ids TEXT", "gear_json TEXT",
            "timeline_json TEXT", "site_parking TEXT", "site_meals TEXT", "site_hospital TEXT",
            "site_emergency TEXT", "day_order INTEGER", "updated_at INTEGER", "needs_sync INTEGER", "unsynced_fields TEXT",
            "list_bases TEXT"}),
      make(EntityKind::shootDayMember, "shoot_day_member", EntityKind::shootDay,
           {"member_id TEXT", "name TEXT", "role TEXT", "call_time INTEGER", "sort_order INTEGER", "user_id TEXT",
            "phone TEXT"}),
      make(EntityKind::teamMember, "team_member", EntityKind::team,
           {"remote_id TEXT", "user_id TEXT", "display_name TEXT", "email TEXT", "masked_phone TEXT",
            "avatar_path TEXT", "role_label TEXT", "team_role TEXT", "joined_at INTEGER"}),
  };
  return all;
}

}  // namespace

namespace ModelSchema {

const EntityDescriptor &entity(EntityKind kind) { return descriptors()[static_cast<size_t>(kind)]; }

// The plain CREATE TABLE statements fail on tables that exist, so this is for an empty database.
// ModelMigrations::indexAll has to follow it, since the shot table gets no parent index here.
std::string createStatements() {
  std::string sql = "CREATE TABLE qv_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";
  for (const EntityDescriptor &d : descriptors()) sql += d.createSql;
  sql += "INSERT INTO qv_meta (key, value) VALUES ('schema_version', '";
  // Opening a store compares the recorded text with kVersion exactly, so changing kVersion makes
  // existing stores be refused.
  sql += kVersion;
  sql += "');";
  return sql;
}

}  // namespace ModelSchema
