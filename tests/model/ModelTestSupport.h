#pragma once

#include "model/Project.h"
#include "model/Shot.h"

#include <QFile>
#include <QHash>
#include <memory>
#include <sqlite3.h>

// Small builders shared by the model tests.
namespace ModelTestSupport {

inline std::unique_ptr<Project> makeProject(const QString &name = QStringLiteral("广告片")) {
  return std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape, QString(), std::nullopt,
                                   QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
}

inline std::unique_ptr<Shot> makeShot(qint64 order, const std::optional<QString> &scene = std::nullopt,
                                      const QStringList &tags = {}) {
  return std::make_unique<Shot>(order, QStringLiteral("%1").arg(order, 2, 10, QLatin1Char('0')), QString(),
                                QString(), std::nullopt, std::nullopt, scene, QStringLiteral("内容"), std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, tags, ShotStatus::pending, std::nullopt,
                                QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC), false);
}

// A lookup that translates the given keys and falls back to the key.
inline TextLookup table(const QHash<QString, QString> &entries) {
  return [entries](const QString &key) { return entries.value(key, key); };
}

inline TextLookup identity() {
  return [](const QString &key) { return key; };
}

// The count `sql` reads from the database file at `path` alone, without the journal beside it (read
// from a copy); -1 when it cannot be read.
inline int countInFileAlone(const QString &path, const char *sql) {
  const QString copy = path + QStringLiteral(".alone");
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(copy + suffix);
  if (!QFile::copy(path, copy)) return -1;
  sqlite3 *db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      count = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return count;
}

}  // namespace ModelTestSupport
