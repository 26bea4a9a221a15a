/*
 * Sorts SQLite result codes into a few problems and gives each a sentence for the user. The
 * problems newerVersion and foreign come from no code; they must be passed to the constructor.
 */
#include "model/StoreError.h"

#include "platform/Tr.h"

#include <sqlite3.h>

StoreError::Problem StoreError::problemOf(int code) {
  // The low byte holds the primary code, so extended codes fall into the same groups: 267 & 0xff
  // is 11, SQLITE_CORRUPT.
  switch (code & 0xff) {
    case SQLITE_FULL: return Problem::diskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Problem::damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return Problem::cannotWrite;
    default: return Problem::other;
  }
}

QString StoreError::userText(Problem problem) {
  switch (problem) {
    case Problem::diskFull: return qvtr("这台电脑的磁盘已满，改动无法保存在本机。");
    case Problem::damaged: return qvtr("本机的数据文件已损坏。");
    case Problem::cannotWrite: return qvtr("本机数据所在的文件夹不能写入。");
    case Problem::newerVersion: return qvtr("本机数据由更新版本的应用创建，请更新应用。");
    case Problem::foreign: return qvtr("本机数据文件属于其他程序。");
    case Problem::other: break;
  }
  return qvtr("本机数据暂时无法保存。");
}

QString StoreError::userTextOf(const std::exception &error) {
  // The pointer form of the cast gives null for any other exception instead of throwing.
  if (const auto *store = dynamic_cast<const StoreError *>(&error)) return store->userText();
  return QString::fromUtf8(error.what());
}
