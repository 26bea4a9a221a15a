/*
 * Keeps the log in memory and mirrors it in the table. The first call that needs the entries loads
 * them, and queries are then answered from memory. A new deletion joins both the full list and the
 * unsaved list; writeUnsaved() stores the latter inside the caller's transaction, and didSave()
 * empties it once that has committed. Entries are keyed by kind and id together.
 */
#include "model/PendingDeleteLog.h"

#include "model/SqliteDatabase.h"
#include "model/StoreError.h"

#include <QDateTime>

namespace {

// Rows are written and deleted by this one spelling. The DELETE compares text, so a different
// letter case there would match no row.
QString idText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

}  // namespace

PendingDeleteLog::PendingDeleteLog(SqliteDatabase &db) : m_db(db) {}

void PendingDeleteLog::createTable(SqliteDatabase &db) {
  db.exec("CREATE TABLE IF NOT EXISTS pending_delete (kind TEXT NOT NULL, remote_id TEXT NOT NULL, "
          "recorded_at INTEGER NOT NULL, project_id TEXT, PRIMARY KEY (kind, remote_id))");
}

void PendingDeleteLog::load() const {
  if (m_loaded) return;
  SqliteStatement *query = nullptr;
  try {
    query = &m_db.cached("SELECT kind, remote_id, recorded_at, project_id FROM pending_delete ORDER BY recorded_at, rowid");
  } catch (const StoreError &) {
    // A store of an earlier build opened read-only, not migrated: no deletion names its project.
    query = &m_db.cached("SELECT kind, remote_id, recorded_at, NULL FROM pending_delete ORDER BY recorded_at, rowid");
  }
  SqliteStatement &st = *query;
  QList<Entry> stored;
  QHash<Entry, qint64> times;
  QHash<Entry, QUuid> projects;
  while (st.step()) {
    const QUuid id = QUuid::fromString(st.text(1));
    // A row whose id does not parse is skipped in memory but stays in the table.
    if (id.isNull()) continue;
    const Entry entry{st.text(0), id};
    stored.append(entry);
    times.insert(entry, st.int64(2));
    const QUuid project = QUuid::fromString(st.text(3));
    if (!project.isNull()) projects.insert(entry, project);
  }
  st.reset();
  // Set only after every row was read: an exception while stepping leaves the log unloaded, and
  // the next call reads again from the start.
  m_loaded = true;
  m_entries = stored;
  m_times = times;
  m_projects = projects;
}

void PendingDeleteLog::record(const QString &kind, const QUuid &id, std::optional<qint64> atMs, const QUuid &project) {
  if (id.isNull() || kind.isEmpty()) return;
  load();
  const Entry entry{kind, id};
  // A repeated deletion changes nothing, so the first time and project stand. Recorded at 1000 and
  // again at 2000, it keeps 1000.
  if (m_entries.contains(entry)) return;
  m_entries.append(entry);
  m_unsaved.append(entry);
  m_times.insert(entry, atMs.value_or(QDateTime::currentMSecsSinceEpoch()));
  if (!project.isNull()) m_projects.insert(entry, project);
}

QUuid PendingDeleteLog::projectOf(const QString &kind, const QUuid &id) const {
  load();
  return m_projects.value(Entry{kind, id});
}

qsizetype PendingDeleteLog::countFor(const QUuid &project) const {
  load();
  qsizetype count = 0;
  for (const Entry &e : std::as_const(m_entries)) {
    const auto it = m_projects.constFind(e);
    // With one deletion made in A, one in B and one without a project, A counts 2 and so does B.
    if (it == m_projects.cend() || *it == project) ++count;
  }
  return count;
}

std::optional<qint64> PendingDeleteLog::recordedAt(const QString &kind, const QUuid &id) const {
  load();
  const auto it = m_times.constFind(Entry{kind, id});
  if (it == m_times.cend()) return std::nullopt;
  return *it;
}

bool PendingDeleteLog::contains(const QString &kind, const QUuid &id) const {
  load();
  return m_entries.contains(Entry{kind, id});
}

QList<QUuid> PendingDeleteLog::ids(const QString &kind) const {
  load();
  QList<QUuid> out;
  for (const Entry &e : std::as_const(m_entries))
    if (e.first == kind) out.append(e.second);
  return out;
}

void PendingDeleteLog::remove(const QString &kind, const QUuid &id) {
  load();
  const Entry entry{kind, id};
  if (!m_entries.contains(entry)) return;
  // An entry still unsaved has no row yet, so dropping it from memory is enough.
  if (!m_unsaved.contains(entry)) {
    SqliteStatement &st = m_db.cached("DELETE FROM pending_delete WHERE kind = ? AND remote_id = ?");
    st.bind(1, kind);
    st.bind(2, idText(id));
    st.step();
    st.reset();
  }
  // Memory changes only after the DELETE went through; if that throws, the entry is still listed
  // and can be removed again later.
  m_unsaved.removeAll(entry);
  m_entries.removeAll(entry);
  m_times.remove(entry);
  m_projects.remove(entry);
}

void PendingDeleteLog::writeUnsaved() {
  // The unsaved list is left as it is here. If the transaction rolls back, the same entries are
  // written by the next save.
  SqliteStatement &st =
      m_db.cached("INSERT OR IGNORE INTO pending_delete (kind, remote_id, recorded_at, project_id) VALUES (?, ?, ?, ?)");
  for (const Entry &e : std::as_const(m_unsaved)) {
    st.bind(1, e.first);
    st.bind(2, idText(e.second));
    st.bind(3, m_times.value(e));
    const auto project = m_projects.constFind(e);
    if (project != m_projects.cend()) st.bind(4, idText(*project));
    else st.bindNull(4);
    st.step();
    st.reset();
  }
}
