#pragma once

class SqliteDatabase;

// Steps that bring a store of the current schema version, written by an earlier build, up to the
// tables this build reads. Each step checks for itself whether it is needed, so running them on
// a store that has them does nothing. Run inside the caller's transaction.
namespace ModelMigrations {

void apply(SqliteDatabase &db);

// Step "unsynced fields": the column "unsynced_fields" of the project, shot and shoot_day tables
// (NULL in rows written before it: a dirty record of those is pushed whole).
void addUnsyncedFieldColumns(SqliteDatabase &db);
// Step "list bases": the column "list_bases" of the shot and shoot_day tables (NULL: no list edit
// waits).
void addListBaseColumn(SqliteDatabase &db);
// The rows with unsynced fields and no needs-sync flag, indexed, so the check below reads those rows
// alone at every open rather than every record of the store. This build writes no such row (a
// record with unsynced fields is stored pending), so the index stays empty and a save's upkeep of
// it is the test of its condition. Replaces the earlier index of every row with unsynced fields.
void indexUnsyncedFields(SqliteDatabase &db);
// The per-project shot summaries a start reads before its first frame (counts by status, covers,
// whether anything waits to be pushed), indexed so they read index entries, not every shot row.
void indexShotSummaries(SqliteDatabase &db);
// Every index above: made with a new store's tables, and added to an older store when it opens.
void indexAll(SqliteDatabase &db);
// The conditions of the partial indexes above. SQLite takes a partial index only for a query
// that states its condition, so the queries they serve (`ModelContext`) state these same texts.
inline constexpr const char *kShotHasCover =
    "ref_image_path IS NOT NULL OR (ref_image_paths IS NOT NULL AND ref_image_paths NOT IN ('', '[]'))";
inline constexpr const char *kUnsyncedUnflagged =
    "coalesce(needs_sync, 0) = 0 AND unsynced_fields IS NOT NULL AND unsynced_fields NOT IN ('', '{}')";
inline constexpr const char *kShotToPush = "needs_sync <> 0 OR pending_status_token IS NOT NULL";
// Step "deletions by project": the column "project_id" of the pending_delete table, filled for
// the rows written before it where the store still tells the project: a project's own deletion,
// and a shot or shoot day whose row is still here. The others keep null, which counts them for
// every project (see PendingDeleteLog::countFor) until the push sweep ends them. Run after
// PendingDeleteLog::createTable.
void attributePendingDeletes(SqliteDatabase &db);
// Check "pending follows the fields": a record with unsynced fields and no needs-sync flag (left so
// by an earlier build) is marked pending again, so its fields are pushed.
void markRecordsWithUnsyncedFieldsPending(SqliteDatabase &db);

}  // namespace ModelMigrations
