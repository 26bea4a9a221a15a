#pragma once

#include <QString>

class SqliteDatabase;

// What a damaged store file still yields that the backend may lack: the rows that wait for a push
// (changed fields, a pending status, a pending text), each with the records above it so it has a
// place, and the pending deletions. Read row by row, so a damaged page loses only its own rows.
namespace StoreSalvage {

struct Counts {
  int rows = 0;     // local work carried over (without the records above it)
  int deletes = 0;  // pending deletions carried over
};

// Copies the local work of the file at `damaged` (opened read-only) into `into`, a new store of
// this schema, keeping row ids. Never throws; what cannot be read is left behind.
Counts carryLocalWork(const QString &damaged, SqliteDatabase &into);

}  // namespace StoreSalvage
