#include "model/ModelMigrations.h"

#include "model/SqliteDatabase.h"

#include <string>

namespace ModelMigrations {

namespace {

bool hasColumn(SqliteDatabase &db, const char *table, const char *column) {
  const std::string sql = std::string("SELECT count(*) FROM pragma_table_info('") + table + "') WHERE name = '" +
                          column + "'";
  SqliteStatement st(db, sql.c_str(), false);
  st.step();
  return st.int64(0) > 0;
}

}  // namespace

void addUnsyncedFieldColumns(SqliteDatabase &db) {
  for (const char *table : {"project", "shot", "shoot_day"}) {
    if (hasColumn(db, table, "unsynced_fields")) continue;
    const std::string sql = std::string("ALTER TABLE ") + table + " ADD COLUMN unsynced_fields TEXT";
    db.exec(sql.c_str());
  }
}

void addListBaseColumn(SqliteDatabase &db) {
  for (const char *table : {"shot", "shoot_day"}) {
    if (hasColumn(db, table, "list_bases")) continue;
    const std::string sql = std::string("ALTER TABLE ") + table + " ADD COLUMN list_bases TEXT";
    db.exec(sql.c_str());
  }
}

void indexUnsyncedFields(SqliteDatabase &db) {
  for (const char *table : {"project", "shot", "shoot_day"}) {
    const std::string t(table);
    // The index of earlier builds held every row with unsynced fields, keyed on their text, so
    // every edit's save rewrote its entry.
    db.exec(("DROP INDEX IF EXISTS " + t + "_unsynced").c_str());
    db.exec(("CREATE INDEX IF NOT EXISTS " + t + "_unsynced_unflagged ON " + t + " (unsynced_fields) WHERE " + kUnsyncedUnflagged)
                .c_str());
  }
}

void indexShotSummaries(SqliteDatabase &db) {
  // A project's shots in row order (what loads read) that also holds what the counts by status
  // and the newest change read, so they read the index alone. It replaces the plain parent
  // index and an index by (parent, status, updated_at) of earlier builds: one index less to keep
  // up with every insert and with every save that stamps a shot.
  db.exec("CREATE INDEX IF NOT EXISTS shot_by_parent ON shot (parent, id, status, updated_at)");
  db.exec("DROP INDEX IF EXISTS shot_parent");
  db.exec("DROP INDEX IF EXISTS shot_status_summary");
  // The shots with pictures, in storyboard order, and the shots with something to push.
  db.exec((std::string("CREATE INDEX IF NOT EXISTS shot_covers ON shot (parent, sort_order, id) WHERE ") + kShotHasCover).c_str());
  db.exec((std::string("CREATE INDEX IF NOT EXISTS shot_to_push ON shot (parent) WHERE ") + kShotToPush).c_str());
}

void attributePendingDeletes(SqliteDatabase &db) {
  if (hasColumn(db, "pending_delete", "project_id")) return;
  db.exec("ALTER TABLE pending_delete ADD COLUMN project_id TEXT");
  // The kinds are the words of the sync layer's PendingDeletes.
  db.exec("UPDATE pending_delete SET project_id = lower(remote_id) WHERE kind = 'project'");
  db.exec("UPDATE pending_delete SET project_id = (SELECT lower(p.remote_id) FROM shot s JOIN project p ON p.id = s.parent "
          "WHERE lower(s.remote_id) = pending_delete.remote_id AND p.remote_id IS NOT NULL LIMIT 1) WHERE kind = 'shot'");
  db.exec("UPDATE pending_delete SET project_id = (SELECT lower(p.remote_id) FROM shoot_day d JOIN project p ON "
          "p.id = d.parent WHERE lower(d.day_id) = pending_delete.remote_id AND p.remote_id IS NOT NULL LIMIT 1) "
          "WHERE kind = 'shootDay'");
}

void markRecordsWithUnsyncedFieldsPending(SqliteDatabase &db) {
  for (const char *table : {"project", "shot", "shoot_day"}) {
    const std::string sql = std::string("UPDATE ") + table + " SET needs_sync = 1 WHERE " + kUnsyncedUnflagged;
    db.exec(sql.c_str());
  }
}

void indexAll(SqliteDatabase &db) {
  indexUnsyncedFields(db);
  indexShotSummaries(db);
}

void apply(SqliteDatabase &db) {
  addUnsyncedFieldColumns(db);
  addListBaseColumn(db);
  indexAll(db);
  markRecordsWithUnsyncedFieldsPending(db);
}

}  // namespace ModelMigrations
