#pragma once

// Damage to a store file behind SQLite's back: one page of a table overwritten on disk, as a failing
// disk or another program would. Header only; the suite links SQLite.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sqlite3.h>
#include <string>

namespace DamagedPage {

// The first page of `table` in the database at `path` (0 when it cannot be read).
inline int rootPage(const QString &path, const char *table) {
  sqlite3 *db = nullptr;
  int page = 0;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt *st = nullptr;
    const std::string sql = std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return page;
}

// Overwrites the first page of `table` in the file at `path` (pages of 4096 bytes) with junk; false
// when there is no such page past the first or the file cannot be written.
inline bool overwrite(const QString &path, const char *table) {
  const int page = rootPage(path, table);
  QFile f(path);
  if (page <= 1 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * 4096)) return false;
  return f.write(QByteArray(4096, '\xab')) == 4096;
}

}  // namespace DamagedPage
