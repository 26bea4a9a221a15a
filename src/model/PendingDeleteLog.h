#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>
#include <optional>

class SqliteDatabase;

// Deletions of records (by kind and remote id) that the backend has not confirmed yet, kept in the
// store's own table "pending_delete". A deletion recorded with record() is written by the context's
// next save(), in the same transaction that removes the local rows: a stop at any moment leaves
// both or neither. A confirmation removes the record at once. The kinds are the caller's words
// ("shot", "shootDay", ...). Each deletion names the project it was made in (column "project_id";
// null when none is known: see ModelMigrations::attributePendingDeletes). Main thread only; owned
// by the ModelContext.
class PendingDeleteLog {
public:
  explicit PendingDeleteLog(SqliteDatabase &db);

  // Adds the table to a store that lacks it (inside or outside a transaction; idempotent).
  static void createTable(SqliteDatabase &db);

  // Records a deletion made at `atMs` (the store's edit clock, milliseconds since the epoch; now
  // when not given) in `project` (null: not known); it counts at once and is stored by the next
  // save().
  void record(const QString &kind, const QUuid &id, std::optional<qint64> atMs = std::nullopt,
              const QUuid &project = {});
  bool contains(const QString &kind, const QUuid &id) const;
  // The recorded ids of a kind, oldest first.
  QList<QUuid> ids(const QString &kind) const;
  // When the deletion was made (as record() was told), or nothing for one not recorded.
  std::optional<qint64> recordedAt(const QString &kind, const QUuid &id) const;
  // The project the deletion was made in; null when not known or not recorded.
  QUuid projectOf(const QString &kind, const QUuid &id) const;
  // The deletions that may belong to `project`: those made in it and those whose project is not
  // known (counted for every project rather than for none).
  qsizetype countFor(const QUuid &project) const;
  // Drops a deletion the backend confirmed (also one not saved yet). Throws StoreError; the record
  // then stays.
  void remove(const QString &kind, const QUuid &id);

  // For ModelContext::save(): whether records wait, writing them inside its transaction, and
  // taking them as stored after its commit.
  bool hasUnsaved() const { return !m_unsaved.isEmpty(); }
  void writeUnsaved();
  void didSave() { m_unsaved.clear(); }

private:
  using Entry = QPair<QString, QUuid>;
  void load() const;

  SqliteDatabase &m_db;
  mutable bool m_loaded = false;
  mutable QList<Entry> m_entries;  // saved and unsaved, oldest first
  mutable QHash<Entry, qint64> m_times;
  mutable QHash<Entry, QUuid> m_projects;  // entries with a known project
  QList<Entry> m_unsaved;
};
