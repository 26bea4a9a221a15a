/*
 * Carries work that still waits for the backend out of a damaged store file into another database.
 * For each entity kind, the waiting rows are found by their marker columns and copied together
 * with the rows above them; the recorded deletions follow. What cannot be read is passed over, so
 * one bad row does not end the rescue. All inserts are made between one BEGIN and COMMIT, and the
 * returned counts are zero if the commit fails.
 */
#include "model/StoreSalvage.h"

#include "model/ModelSchema.h"
#include "model/SqliteDatabase.h"

#include <sqlite3.h>

#include <QSet>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace StoreSalvage {
namespace {

// Columns that mark a row as waiting for the backend.
constexpr const char *kPendingColumns[] = {"needs_sync", "pending_status_token", "pending_revision",
                                           "pending_script_revision"};

// Takes the part before the first space: a definition such as "needs_sync INTEGER" gives
// "needs_sync". A definition without a space is returned whole.
std::string columnName(const char *definition) {
  const char *space = std::strchr(definition, ' ');
  return space ? std::string(definition, size_t(space - definition)) : std::string(definition);
}

struct Copier {
  sqlite3 *from = nullptr;
  sqlite3 *to = nullptr;
  // Ids already brought over, one set per kind. Rows that share a parent therefore copy it only
  // once.
  QSet<qint64> copied[kEntityKindCount];

  // Copies one row and the rows above it; false when any of them cannot be read.
  bool copy(EntityKind kind, qint64 id) {
    const int k = int(kind);
    if (copied[k].contains(id)) return true;
    const EntityDescriptor &entity = ModelSchema::entity(kind);
    sqlite3_stmt *read = nullptr;
    // When preparing fails the statement stays null, so there is nothing to finalise on this way
    // out.
    if (sqlite3_prepare_v2(from, entity.selectByIdSql.c_str(), -1, &read, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_int64(read, 1, id);
    bool ok = sqlite3_step(read) == SQLITE_ROW;
    // Column 1 is the parent's id. The parent is copied first and its failure stops this row too,
    // so no row is written whose parent could not be read. The recursion ends at a kind without a
    // parent or at a NULL parent.
    if (ok && entity.parentKind && sqlite3_column_type(read, 1) != SQLITE_NULL)
      ok = copy(*entity.parentKind, sqlite3_column_int64(read, 1));
    if (ok) {
      // The names must follow the column order of selectByIdSql, because the values are passed on
      // below by position alone.
      std::string names = "id, parent", marks = "?, ?";
      for (const char *column : entity.columns) {
        names += ", " + columnName(column);
        marks += ", ?";
      }
      // A row that the target already holds is left as it is and still counts as copied, since the
      // ignored insert also ends with SQLITE_DONE.
      const std::string sql = "INSERT OR IGNORE INTO " + std::string(entity.table) + " (" + names + ") VALUES (" + marks + ")";
      sqlite3_stmt *write = nullptr;
      ok = sqlite3_prepare_v2(to, sql.c_str(), -1, &write, nullptr) == SQLITE_OK;
      // Values are handed over as SQLite holds them, keeping their types. `read` must stay on its
      // row until the insert has run.
      for (int i = 0; ok && i < sqlite3_column_count(read); ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
      ok = ok && sqlite3_step(write) == SQLITE_DONE;
      sqlite3_finalize(write);
    }
    sqlite3_finalize(read);
    // Only success is remembered, so a failed parent is tried again for its next child.
    if (ok) copied[k].insert(id);
    return ok;
  }
};

// Ids of the rows of `entity` waiting for the backend; as many as can be read.
std::vector<qint64> pendingRows(sqlite3 *db, const EntityDescriptor &entity) {
  // Only markers that this kind really has enter the condition, for example "needs_sync = 1 OR
  // pending_revision IS NOT NULL". A kind with none has nothing waiting and is not queried.
  std::string where;
  for (const char *column : entity.columns) {
    const std::string name = columnName(column);
    for (const char *pending : kPendingColumns) {
      if (name != pending) continue;
      if (!where.empty()) where += " OR ";
      where += name == "needs_sync" ? "needs_sync = 1" : name + " IS NOT NULL";
    }
  }
  std::vector<qint64> ids;
  if (where.empty()) return ids;
  const std::string sql = "SELECT id FROM " + std::string(entity.table) + " WHERE " + where;
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return ids;
}

}  // namespace

Counts carryLocalWork(const QString &damaged, SqliteDatabase &into) {
  Counts counts;
  Copier copier;
  copier.to = into.handle();
  if (sqlite3_open_v2(damaged.toUtf8().constData(), &copier.from, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "StoreSalvage.open error: %s\n", sqlite3_errmsg(copier.from));
    // A failed open can still leave a handle, which gave the message above and is closed here.
    sqlite3_close(copier.from);
    return counts;
  }
  sqlite3_exec(copier.to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int k = 0; k < kEntityKindCount; ++k) {
    const EntityKind kind = static_cast<EntityKind>(k);
    for (const qint64 id : pendingRows(copier.from, ModelSchema::entity(kind))) {
      // A row already brought along as another row's parent is not counted when its own turn
      // comes, and parents copied on the way are not counted either.
      const bool before = copier.copied[k].contains(id);
      if (copier.copy(kind, id) && !before) ++counts.rows;
    }
  }
  sqlite3_stmt *read = nullptr, *write = nullptr;
  // A store written before deletions named their project has no such column: null, not known.
  if (sqlite3_prepare_v2(copier.from, "SELECT kind, remote_id, recorded_at, project_id FROM pending_delete", -1, &read,
                         nullptr) != SQLITE_OK)
    sqlite3_prepare_v2(copier.from, "SELECT kind, remote_id, recorded_at, NULL FROM pending_delete", -1, &read, nullptr);
  // `read` is null when neither query could be prepared, for instance without such a table; the
  // deletions are then skipped and the copied rows are still committed.
  if (read &&
      sqlite3_prepare_v2(copier.to,
                         "INSERT OR IGNORE INTO pending_delete (kind, remote_id, recorded_at, project_id) VALUES (?, ?, ?, ?)",
                         -1, &write, nullptr) == SQLITE_OK) {
    while (sqlite3_step(read) == SQLITE_ROW) {
      for (int i = 0; i < 4; ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
      // An ignored insert also ends with SQLITE_DONE but changes no row, so the second test keeps
      // deletions the target already had out of the count.
      if (sqlite3_step(write) == SQLITE_DONE && sqlite3_changes(copier.to) > 0) ++counts.deletes;
      sqlite3_reset(write);
    }
  }
  // Both statements are finalised before the commit and the close, as sqlite3_close refuses a
  // connection with open statements. Finalising null does nothing.
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (sqlite3_exec(copier.to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "StoreSalvage.save error: %s\n", sqlite3_errmsg(copier.to));
    sqlite3_exec(copier.to, "ROLLBACK", nullptr, nullptr, nullptr);
    counts = {};
  }
  sqlite3_close(copier.from);
  return counts;
}

}  // namespace StoreSalvage
