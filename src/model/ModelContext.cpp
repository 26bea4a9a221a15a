#include "model/ModelContext.h"

#include "model/Membership.h"
#include "model/ModelColumns.h"
#include "model/ModelMigrations.h"
#include "model/ModelSchema.h"
#include "model/PendingDeleteLog.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "model/ShotTake.h"
#include "model/SqliteDatabase.h"
#include "model/StoreError.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Clock.h"

#include <QThread>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <sqlite3.h>
#include <thread>

namespace {

ModelObject *createObject(EntityKind kind) {
  switch (kind) {
    case EntityKind::project: return Project::createForLoading();
    case EntityKind::team: return Team::createForLoading();
    case EntityKind::shot: return Shot::createForLoading();
    case EntityKind::shotTake: return ShotTake::createForLoading();
    case EntityKind::projectScript: return ProjectScript::createForLoading();
    case EntityKind::membership: return Membership::createForLoading();
    case EntityKind::shootDay: return ShootDay::createForLoading();
    case EntityKind::shootDayMember: return ShootDayMember::createForLoading();
    case EntityKind::teamMember: return TeamMember::createForLoading();
  }
  return nullptr;
}

int index(EntityKind kind) { return static_cast<int>(kind); }

// A read ahead uses up to this many threads, each for this many ids at least.
constexpr qint64 kReadAheadThreads = 4;
constexpr qint64 kReadAheadIdsPerThread = 1000;
// The heap a reader reserves for each row it will read (a shot's objects take ~6 KiB), and at most.
constexpr size_t kReadAheadHeapBytesPerRow = 7 * 1024;
constexpr size_t kReadAheadHeapBytesMax = size_t(16) << 20;

// glibc grows a thread's malloc heap a page at a time, each step an mprotect under the address
// space's lock, which the other readers and the GUI thread then wait on. Taking the room once in
// large blocks and giving it back leaves it mapped for this thread's heap: its later growth is
// free of those calls (pages are still only committed when used).
void reserveThreadHeap(size_t bytes) {
  constexpr size_t block = 96 * 1024;  // below the allocator's mmap threshold: from the heap
  std::vector<void *> blocks;
  blocks.reserve(bytes / block + 1);
  for (size_t taken = 0; taken < bytes; taken += block) blocks.push_back(std::malloc(block));
  for (void *b : blocks) std::free(b);
}

}  // namespace

// The rows of one parent's children, read into objects by a worker thread with a connection of its
// own. Until it is joined the worker alone touches the fields below, `stop` aside; its objects are
// moved to the context's thread as they are made, and whatever is not taken is deleted there.
struct ModelContext::Prefetch {
  EntityKind kind = EntityKind::shot;
  qint64 parentRow = 0;
  quint64 deletionsAtStart = 0;  // the context's saved deletions when the read began
  std::atomic<bool> stop{false};
  bool failed = false;
  std::vector<ModelObject *> objects;
  std::thread worker;

  ~Prefetch() {
    stop = true;
    if (worker.joinable()) worker.join();
    qDeleteAll(objects);
  }
};

ModelContext::ModelContext(SqliteDatabase &db, QObject *parent)
    : QObject(parent), m_db(db), m_deleteLog(std::make_unique<PendingDeleteLog>(db)) {
  qRegisterMetaType<ModelChanges>();
}

ModelContext::~ModelContext() {
  // Children are deleted by QObject; reads ahead stop here, before the objects they hold go.
  m_prefetches.clear();
}

// ---------------------------------------------------------------------------------------------
// Reading

QList<ModelObject *> ModelContext::readRows(EntityKind kind, const char *sql, qint64 arg, bool hasArg,
                                            QList<qint64> *parentRows) {
  const EntityDescriptor &d = ModelSchema::entity(kind);
  SqliteStatement &st = m_db.cached(sql);
  if (hasArg) st.bind(1, arg);
  QList<ModelObject *> created;
  QHash<qint64, ModelObject *> &byRow = m_byRow[index(kind)];
  while (st.step()) {
    const qint64 row = st.int64(0);
    if (byRow.contains(row)) continue;  // the identity map wins: keep the object and its unsaved state
    ModelObject *object = createObject(kind);
    object->m_rowID = row;
    object->readColumns(st, 2);
    registerObject(object);
    created.append(object);
    if (parentRows) parentRows->append(d.parentKind && !st.isNull(1) ? st.int64(1) : 0);
  }
  st.reset();
  return created;
}

void ModelContext::registerObject(ModelObject *object) {
  object->m_context = this;
  object->setParent(this);
  m_objects[index(object->entityKind())].append(object);
  if (object->m_rowID) m_byRow[index(object->entityKind())].insert(object->m_rowID, object);
}

void ModelContext::loadAll(EntityKind kind) {
  if (m_allLoaded[index(kind)]) return;
  m_allLoaded[index(kind)] = true;
  std::erase_if(m_prefetches, [kind](const std::unique_ptr<Prefetch> &p) { return p->kind == kind; });
  const EntityDescriptor &d = ModelSchema::entity(kind);
  QList<qint64> parents;
  const QList<ModelObject *> created = readRows(kind, d.selectAllSql.c_str(), 0, false, &parents);
  if (!d.parentKind) return;
  for (qsizetype i = 0; i < created.size(); ++i) {
    if (!parents[i]) continue;
    if (ModelObject *parent = objectForRow(*d.parentKind, parents[i])) created[i]->attachLoadedParent(parent);
  }
}

void ModelContext::loadChildren(ModelObject *parent, EntityKind kind) {
  parent->markChildrenLoaded(kind);
  const std::unique_ptr<Prefetch> ahead = takePrefetch(parent->m_rowID, kind);
  if (m_allLoaded[index(kind)]) return;
  QList<ModelObject *> created;
  const bool usedAhead = ahead && adoptPrefetched(*ahead, created);
  if (!usedAhead) {
    const EntityDescriptor &d = ModelSchema::entity(kind);
    created = readRows(kind, d.selectByParentSql.c_str(), parent->m_rowID, true, nullptr);
  }
  for (ModelObject *child : created) child->attachLoadedParent(parent);
}

// ---------------------------------------------------------------------------------------------
// Reading ahead

void ModelContext::prefetchShots(const Project *project) {
  Q_ASSERT(QThread::currentThread() == thread());
  if (!project || project->context() != this || !project->persistentID() || project->shotsLoaded() ||
      m_allLoaded[index(EntityKind::shot)])
    return;
  const char *file = sqlite3_db_filename(m_db.handle(), "main");
  if (!file || !*file) return;  // a store in memory has no second connection
  const qint64 row = project->persistentID();
  for (const std::unique_ptr<Prefetch> &running : m_prefetches)
    if (running->kind == EntityKind::shot && running->parentRow == row) return;
  // Reads no one took are dropped, the oldest first: at most two are held.
  if (m_prefetches.size() >= 2) m_prefetches.erase(m_prefetches.begin());
  auto prefetch = std::make_unique<Prefetch>();
  prefetch->kind = EntityKind::shot;
  prefetch->parentRow = row;
  prefetch->deletionsAtStart = m_savedDeletions;
  try {
    prefetch->worker = std::thread(&ModelContext::readAhead, std::ref(*prefetch), QString::fromUtf8(file), thread());
  } catch (const std::system_error &error) {
    qWarning("ModelContext.prefetch error: %s", error.what());
    return;  // the first use reads the store, as without a read ahead
  }
  m_prefetches.push_back(std::move(prefetch));
}

void ModelContext::finishPrefetches() {
  for (const std::unique_ptr<Prefetch> &prefetch : m_prefetches)
    if (prefetch->worker.joinable()) prefetch->worker.join();
}

// On the worker: the rows as loadChildren reads them, each into an object moved to `target`. A
// long list is cut into id ranges read side by side, each on a thread with a connection of its
// own; the ranges are fixed before any is read and cover every id, so a row written meanwhile is
// read once or not at all, never twice (one it misses is held by the context already).
void ModelContext::readAhead(Prefetch &prefetch, const QString &path, QThread *target) {
  const EntityDescriptor &d = ModelSchema::entity(prefetch.kind);
  size_t rowsPerRange = 0;
  // Reads [from, to] of the parent's rows into `out`; false when stopped or failed.
  const auto readRange = [&prefetch, &path, &d, target, &rowsPerRange](qint64 from, qint64 to,
                                                                       std::vector<ModelObject *> &out) {
    reserveThreadHeap(std::min(rowsPerRange * kReadAheadHeapBytesPerRow, kReadAheadHeapBytesMax));
    try {
      SqliteDatabase db(path, SqliteDatabase::Mode::readOnly);
      db.setBusyTimeout(2000);
      SqliteStatement st(db, d.selectByParentRangeSql.c_str(), false);
      st.bind(1, prefetch.parentRow);
      st.bind(2, from);
      st.bind(3, to);
      while (st.step()) {
        if (prefetch.stop.load(std::memory_order_relaxed)) return false;
        std::unique_ptr<ModelObject> object(createObject(prefetch.kind));
        object->m_rowID = st.int64(0);
        object->readColumns(st, 2);
        object->moveToThread(target);
        out.push_back(object.release());
      }
      return true;
    } catch (const StoreError &error) {
      qWarning("ModelContext.prefetch error: %s", error.what());
      return false;
    }
  };
  // Range bounds from the first and last id; the outer ranges are open-ended.
  std::vector<qint64> bounds{std::numeric_limits<qint64>::min()};
  try {
    SqliteDatabase db(path, SqliteDatabase::Mode::readOnly);
    const std::string sql = std::string("SELECT min(id), max(id), count(*) FROM ") + d.table + " WHERE parent = ?";
    SqliteStatement span(db, sql.c_str(), false);
    span.bind(1, prefetch.parentRow);
    if (span.step() && !span.isNull(0)) {
      const qint64 first = span.int64(0), last = span.int64(1);
      const qint64 pieces = std::clamp<qint64>((last - first + 1) / kReadAheadIdsPerThread, 1, kReadAheadThreads);
      for (qint64 k = 1; k < pieces; ++k) bounds.push_back(first + (last - first + 1) / pieces * k);
      rowsPerRange = size_t(span.int64(2) / pieces + 1);
    }
  } catch (const StoreError &error) {
    qWarning("ModelContext.prefetch error: %s", error.what());
  }
  bounds.push_back(std::numeric_limits<qint64>::max());
  const size_t pieces = bounds.size() - 1;
  std::vector<std::vector<ModelObject *>> read(pieces);
  std::unique_ptr<bool[]> ok(new bool[pieces]());
  std::vector<std::thread> helpers;
  const auto upper = [&](size_t k) { return k + 1 == pieces ? bounds[k + 1] : bounds[k + 1] - 1; };
  for (size_t k = 1; k < pieces; ++k) {
    try {
      helpers.emplace_back([&, k] { ok[k] = readRange(bounds[k], upper(k), read[k]); });
    } catch (const std::system_error &) {
      ok[k] = readRange(bounds[k], upper(k), read[k]);  // no thread to spare: read it here
    }
  }
  ok[0] = readRange(bounds[0], upper(0), read[0]);
  for (std::thread &helper : helpers) helper.join();
  for (size_t k = 0; k < pieces; ++k) {
    prefetch.objects.insert(prefetch.objects.end(), read[k].begin(), read[k].end());
    if (!ok[k]) prefetch.failed = true;
  }
}

std::unique_ptr<ModelContext::Prefetch> ModelContext::takePrefetch(qint64 parentRow, EntityKind kind) {
  const auto found = std::find_if(m_prefetches.begin(), m_prefetches.end(), [&](const std::unique_ptr<Prefetch> &p) {
    return p->kind == kind && p->parentRow == parentRow;
  });
  if (found == m_prefetches.end()) return nullptr;
  std::unique_ptr<Prefetch> prefetch = std::move(*found);
  m_prefetches.erase(found);
  if (prefetch->worker.joinable()) prefetch->worker.join();
  return prefetch;
}

bool ModelContext::adoptPrefetched(Prefetch &prefetch, QList<ModelObject *> &created) {
  // A row deleted by a save since the read began would come back.
  if (prefetch.failed || prefetch.deletionsAtStart != m_savedDeletions) return false;
  QHash<qint64, ModelObject *> &byRow = m_byRow[index(prefetch.kind)];
  created.reserve(qsizetype(prefetch.objects.size()));
  for (ModelObject *object : prefetch.objects) {
    if (byRow.contains(object->m_rowID)) {
      delete object;  // the identity map wins: the held object keeps its later and unsaved state
      continue;
    }
    registerObject(object);
    created.append(object);
  }
  prefetch.objects.clear();
  return true;
}

ModelObject *ModelContext::objectForRow(EntityKind kind, qint64 row) {
  if (ModelObject *known = m_byRow[index(kind)].value(row)) return known;
  const EntityDescriptor &d = ModelSchema::entity(kind);
  QList<qint64> parents;
  const QList<ModelObject *> created = readRows(kind, d.selectByIdSql.c_str(), row, true, &parents);
  if (created.isEmpty()) return nullptr;
  if (d.parentKind && parents.first())
    if (ModelObject *parent = objectForRow(*d.parentKind, parents.first())) created.first()->attachLoadedParent(parent);
  return created.first();
}

const QList<ModelObject *> &ModelContext::objectsOfKind(EntityKind kind) {
  loadAll(kind);
  return m_objects[index(kind)];
}

// ---------------------------------------------------------------------------------------------
// Changes

void ModelContext::insert(ModelObject *object) {
  Q_ASSERT(QThread::currentThread() == thread());
  if (!object || object->m_context == this) return;
  if (object->m_context) {
    qWarning("ModelContext.insert error: the object belongs to another context");
    return;
  }
  object->m_deleted = false;
  object->m_rowID = 0;  // a deleted object inserted again gets a new row
  object->m_dirtyFields = 0;
  registerObject(object);
  m_pendingInserts.append(object);
  noteInserted(object);
  if (!ModelObject::isWritingRemote()) object->noteLocalInsert();
  // New objects it owns or points to join it.
  QList<ModelObject *> related;
  object->ownedObjects(related);
  if (ModelObject *parent = object->parentObject()) related.append(parent);
  for (ModelObject *r : related)
    if (!r->m_context) insert(r);
}

void ModelContext::deleteObject(ModelObject *object) {
  Q_ASSERT(QThread::currentThread() == thread());
  if (!object || object->m_context != this || object->m_deleted) return;
  object->willEditLocally(ModelObject::kDeletion);
  object->m_deleted = true;
  m_pendingDeletes.append(object);
  m_dirty.remove(object);
  noteDeleted(object);
  object->notifyParentList();  // the parent's derived queries already leave it out
  QList<ModelObject *> owned;
  object->ownedObjects(owned);
  for (ModelObject *child : owned) deleteObject(child);
}

const Clock &ModelContext::editClock() const { return m_editClock ? *m_editClock : Clock::system(); }

bool ModelContext::hasChanges() const {
  return !m_pendingInserts.isEmpty() || !m_dirty.isEmpty() || !m_pendingDeletes.isEmpty() ||
         m_deleteLog->hasUnsaved();
}

QString ModelContext::metaValue(const QString &key) const {
  SqliteStatement read(m_db, "SELECT value FROM qv_meta WHERE key = ?", false);
  read.bind(1, key);
  return read.step() ? read.text(0) : QString();
}

void ModelContext::setMetaValue(const QString &key, const QString &value) {
  SqliteStatement write(m_db, "INSERT OR REPLACE INTO qv_meta (key, value) VALUES (?, ?)", false);
  write.bind(1, key);
  write.bind(2, value);
  write.step();
}

void ModelContext::setMetaValueUtf8(const QString &key, QByteArray value) {
  SqliteStatement write(m_db, "INSERT OR REPLACE INTO qv_meta (key, value) VALUES (?, ?)", false);
  write.bind(1, key);
  write.bindText(2, std::move(value));
  write.step();
}

void ModelContext::removeMetaValue(const QString &key) {
  SqliteStatement remove(m_db, "DELETE FROM qv_meta WHERE key = ?", false);
  remove.bind(1, key);
  remove.step();
}

void ModelContext::save() {
  Q_ASSERT(QThread::currentThread() == thread());
  if (!hasChanges()) return;
  write(-1);
}

qsizetype ModelContext::saveInserts(qsizetype most) {
  Q_ASSERT(QThread::currentThread() == thread());
  if (m_pendingInserts.isEmpty() || most <= 0) return 0;
  return write(most);
}

qsizetype ModelContext::write(qsizetype mostInserts) {
  qsizetype written = 0;
  try {
    written = writeChanges(mostInserts);
  } catch (const StoreError &error) {
    if (m_saveProblem != error.problem()) {
      m_saveProblem = error.problem();
      emit saveProblemChanged();
    }
    throw;
  }
  if (m_saveProblem) {
    m_saveProblem.reset();
    emit saveProblemChanged();
  }
  return written;
}

qsizetype ModelContext::writeChanges(qsizetype mostInserts) {
  auto rowOf = [](ModelObject *o) -> qint64 { return o && !o->m_deleted ? o->m_rowID : 0; };

  // Inserts go parents first: the kinds are declared in that order. A new object holds its row
  // from its INSERT on (its children bind it as their parent); a failed save takes the rows back.
  // A slice (mostInserts at 0 or more) takes only objects whose parent is stored, and leaves every
  // other change for a whole save.
  const bool slice = mostInserts >= 0;
  qsizetype taken = 0;
  QList<ModelObject *> inserts[kEntityKindCount];
  for (ModelObject *o : std::as_const(m_pendingInserts)) {
    if (o->m_deleted) continue;
    if (slice) {
      if (taken == mostInserts) break;
      ModelObject *parent = o->parentObject();
      if (parent && !rowOf(parent)) continue;
      ++taken;
    }
    inserts[index(o->entityKind())].append(o);
  }
  if (slice && taken == 0) return 0;

  m_db.exec("BEGIN IMMEDIATE");
  try {
    auto bindInsert = [&](SqliteStatement &st, ModelObject *o, int first) {
      if (const qint64 row = rowOf(o->parentObject())) st.bind(first, row);
      else st.bindNull(first);
      o->bindColumns(st, first + 1);
    };
    for (int k = 0; k < kEntityKindCount; ++k) {
      const QList<ModelObject *> &rows = inserts[k];
      if (rows.isEmpty()) continue;
      const EntityDescriptor &d = ModelSchema::entity(static_cast<EntityKind>(k));
      // Full batches go as one statement each, so SQLite's work per statement (a cursor on the
      // table and on each index, opened and closed) is shared by the batch's rows. A parent is
      // always of an earlier kind, so no row of a batch needs the id of another.
      const int perRow = int(d.columns.size()) + 1;
      qsizetype at = 0;
      SqliteStatement *batch = nullptr;
      for (; rows.size() - at >= ModelSchema::kInsertBatch; at += ModelSchema::kInsertBatch) {
        if (batch) batch->reset();
        else batch = &m_db.cached(d.insertBatchSql.c_str());
        for (int r = 0; r < ModelSchema::kInsertBatch; ++r) bindInsert(*batch, rows[at + r], 1 + r * perRow);
        batch->step();
        // The rows are inserted in the statement's order, each with an id one above the table's
        // largest (the ids are SQLite's own, never given, so they never reach its limit).
        const qint64 last = m_db.lastInsertRowId();
        for (int r = 0; r < ModelSchema::kInsertBatch; ++r)
          rows[at + r]->m_rowID = last - (ModelSchema::kInsertBatch - 1) + r;
      }
      if (at == rows.size()) continue;
      SqliteStatement &st = m_db.cached(d.insertSql.c_str());
      for (; at < rows.size(); ++at) {
        bindInsert(st, rows[at], 1);
        st.step();
        st.reset();
        rows[at]->m_rowID = m_db.lastInsertRowId();
      }
    }
    if (!slice) {
      // Updates in row order, so each finds its page next to the last one's.
      std::vector<ModelObject *> updates;
      updates.reserve(size_t(m_dirty.size()));
      for (ModelObject *o : std::as_const(m_dirty))
        if (!o->m_deleted && o->m_rowID && o->m_dirtyFields) updates.push_back(o);
      std::sort(updates.begin(), updates.end(), [](const ModelObject *a, const ModelObject *b) {
        return a->entityKind() != b->entityKind() ? a->entityKind() < b->entityKind() : a->m_rowID < b->m_rowID;
      });
      for (ModelObject *o : updates) {
        const quint64 columns = o->columnsToWrite(o->m_dirtyFields);
        if (!columns) continue;
        const PartialUpdate &update = partialUpdate(o->entityKind(), columns);
        SqliteStatement &st = m_db.cached(update.sql.c_str());
        if (update.parentPosition) {
          if (const qint64 row = rowOf(o->parentObject())) st.bind(update.parentPosition, row);
          else st.bindNull(update.parentPosition);
        }
        st.setBindMap(&update.positions);
        o->bindColumns(st, 0);
        st.setBindMap(nullptr);
        st.bind(update.idPosition, o->m_rowID);
        st.step();
      }
      for (ModelObject *o : std::as_const(m_pendingDeletes)) {
        if (!o->m_rowID) continue;
        SqliteStatement &st = m_db.cached(ModelSchema::entity(o->entityKind()).deleteSql.c_str());
        st.bind(1, o->m_rowID);
        st.step();
      }
      m_deleteLog->writeUnsaved();
    }
    m_db.exec("COMMIT");
  } catch (const StoreError &error) {
    if (!sqlite3_get_autocommit(m_db.handle())) sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    for (const QList<ModelObject *> &kind : inserts)
      for (ModelObject *o : kind) o->m_rowID = 0;
    qWarning("ModelContext.save error: %s", error.what());
    throw;
  }

  ModelChanges saved;
  bool deletedRows = false;
  for (int k = 0; k < kEntityKindCount; ++k) {
    if (inserts[k].isEmpty()) continue;
    m_byRow[k].reserve(m_byRow[k].size() + inserts[k].size());
    for (ModelObject *o : std::as_const(inserts[k])) {
      o->m_dirtyFields = 0;
      o->didWriteColumns(~quint64(0));
      m_byRow[k].insert(o->m_rowID, o);
      saved.inserted.append(o);
    }
  }
  if (slice) {
    // The objects written hold their rows now; the others wait in the order they came.
    m_pendingInserts.removeIf([](const ModelObject *o) { return o->m_rowID != 0; });
    ++m_revision;
    emit didSave(saved);
    return taken;
  }
  // An object in m_dirty had its row when it changed, so it was not inserted by this save.
  for (ModelObject *o : std::as_const(m_dirty)) {
    if (o->m_deleted) continue;
    saved.updated.append(o);
    if (o->m_rowID && o->m_dirtyFields) o->didWriteColumns(o->columnsToWrite(o->m_dirtyFields));
    o->m_dirtyFields = 0;
  }
  bool removed[kEntityKindCount] = {};
  for (ModelObject *o : std::as_const(m_pendingDeletes)) {
    if (o->m_rowID && m_byRow[index(o->entityKind())].remove(o->m_rowID)) deletedRows = true;
    o->detachFromParent();
    o->m_context = nullptr;
    o->m_dirtyFields = 0;
    removed[index(o->entityKind())] = true;
    saved.deleted.append(o);
  }
  for (int k = 0; k < kEntityKindCount; ++k)
    if (removed[k]) m_objects[k].removeIf([](ModelObject *o) { return o->m_context == nullptr; });
  m_pendingInserts.clear();
  m_dirty.clear();
  m_pendingDeletes.clear();
  m_deleteLog->didSave();
  if (deletedRows) ++m_savedDeletions;
  ++m_revision;
  emit didSave(saved);
  return saved.inserted.size();
}

const ModelContext::PartialUpdate &ModelContext::partialUpdate(EntityKind kind, quint64 fields) {
  auto &cache = m_partialUpdates[index(kind)];
  const auto found = cache.constFind(fields);
  if (found != cache.cend()) return *found;
  const EntityDescriptor &d = ModelSchema::entity(kind);
  PartialUpdate update;
  update.positions.assign(d.columns.size(), 0);
  std::string sets;
  int position = 0;
  auto add = [&](const std::string &column) {
    sets += sets.empty() ? "" : ", ";
    sets += column + " = ?";
    return ++position;
  };
  for (size_t c = 0; c < d.columns.size(); ++c) {
    if (c < 64 && !(fields & (quint64(1) << c))) continue;
    const std::string def(d.columns[c]);
    update.positions[c] = add(def.substr(0, def.find(' ')));
  }
  if (d.parentKind && (fields >> std::min<size_t>(d.columns.size(), 63)) != 0) update.parentPosition = add("parent");
  update.idPosition = position + 1;
  update.sql = "UPDATE " + std::string(d.table) + " SET " + sets + " WHERE id = ?";
  return *cache.insert(fields, update);
}

// ---------------------------------------------------------------------------------------------
// Notifications

void ModelContext::noteChanged(ModelObject *object, bool needsWrite) {
  object->m_changeRevision = ++m_revision;
  if (needsWrite && object->m_rowID && !object->m_deleted) m_dirty.insert(object);
  // Noted already, perhaps under a ChangeBatch hold: this change still asks for a report.
  if (m_notedInserted.contains(object) || m_notedUpdated.contains(object)) return scheduleFlush();
  m_notedUpdated.insert(object);
  m_pendingNotes.updated.append(object);
  scheduleFlush();
}

void ModelContext::noteInserted(ModelObject *object) {
  object->m_changeRevision = ++m_revision;
  if (m_notedInserted.contains(object)) return scheduleFlush();
  m_notedInserted.insert(object);
  m_pendingNotes.inserted.append(object);
  scheduleFlush();
}

void ModelContext::noteDeleted(ModelObject *object) {
  object->m_changeRevision = ++m_revision;
  if (m_notedDeleted.contains(object)) return scheduleFlush();
  m_notedDeleted.insert(object);
  m_pendingNotes.deleted.append(object);
  scheduleFlush();
}

ModelContext::ChangeBatch::ChangeBatch(ModelContext &context) : m_context(&context) { ++context.m_changeBatches; }

ModelContext::ChangeBatch::~ChangeBatch() {
  if (!m_context || --m_context->m_changeBatches > 0) return;
  if (!m_context->m_pendingNotes.isEmpty()) m_context->scheduleFlush();
}

ModelContext::ChangeBatch::Hold::Hold(ChangeBatch &batch) : m_context(batch.m_context) {
  if (m_context) ++m_context->m_heldReports;
}

ModelContext::ChangeBatch::Hold::~Hold() {
  if (m_context) --m_context->m_heldReports;
}

void ModelContext::scheduleFlush() {
  if (m_flushScheduled) return;
  // A held change waits for its batch's end; an unheld one reports the held ones with it.
  if (m_heldReports > 0 && m_changeBatches > 0) return;
  m_flushScheduled = true;
  QMetaObject::invokeMethod(this, &ModelContext::processPendingChanges, Qt::QueuedConnection);
}

void ModelContext::processPendingChanges() {
  m_flushScheduled = false;
  if (m_pendingNotes.isEmpty()) return;
  ModelChanges changes = std::move(m_pendingNotes);
  m_pendingNotes = {};
  m_notedInserted.clear();
  m_notedUpdated.clear();
  m_notedDeleted.clear();
  emit objectsChanged(changes);
}

// ---------------------------------------------------------------------------------------------
// Shot summaries

bool ModelContext::hasUnsavedShotsOf(const Project *project) const {
  const auto isOf = [project](const ModelObject *o) {
    return o->entityKind() == EntityKind::shot && static_cast<const Shot *>(o)->project() == project;
  };
  return std::any_of(m_pendingInserts.cbegin(), m_pendingInserts.cend(), isOf) ||
         std::any_of(m_dirty.cbegin(), m_dirty.cend(), isOf) ||
         std::any_of(m_pendingDeletes.cbegin(), m_pendingDeletes.cend(), isOf);
}

namespace {

// Resets a cached statement however its reading ends.
struct ResetOnExit {
  SqliteStatement &statement;
  ~ResetOnExit() { statement.reset(); }
};

}  // namespace

ShotSummary ModelContext::storedShotSummary(qint64 projectRow, const ShotSummary::Enough &enough) {
  ShotSummary out;
  {
    // One pass over the project's index entries, a sum per status (no grouping, so no sort); a
    // status none of these names counts as pending, as Shot reads it.
    static const std::string countsSql = [] {
      std::string sql = "SELECT count(*), max(updated_at)";
      for (const ShotStatus status : kAllShotStatuses)
        if (status != ShotStatus::pending) sql += ", sum(status = '" + rawValue(status).toStdString() + "')";
      return sql + " FROM shot WHERE parent = ?";
    }();
    SqliteStatement &st = m_db.cached(countsSql.c_str());
    const ResetOnExit reset{st};
    st.bind(1, projectRow);
    if (st.step()) {
      out.total = st.int64(0);
      out.newestUpdate = ModelColumns::date(st, 1);
      qint64 others = 0;
      int column = 2;
      for (const ShotStatus status : kAllShotStatuses) {
        if (status == ShotStatus::pending) continue;
        const qint64 count = st.int64(column++);
        out.byStatus[static_cast<size_t>(status)] = count;
        others += count;
      }
      out.byStatus[static_cast<size_t>(ShotStatus::pending)] = out.total - others;
    }
  }
  // The first of "ref_image_paths", else "ref_image_path", as Shot::primaryRefImagePath reads them.
  static const std::string coversSql = std::string("SELECT remote_id, ref_image_path, ref_image_paths FROM shot WHERE "
                                                   "parent = ? AND (") + ModelMigrations::kShotHasCover +
                                       ") ORDER BY sort_order, id";
  SqliteStatement &st = m_db.cached(coversSql.c_str());
  const ResetOnExit reset{st};
  st.bind(1, projectRow);
  while (st.step()) {
    const QStringList paths = ModelColumns::list(st, 2);
    const std::optional<QString> single = st.optionalText(1);
    if (paths.isEmpty() && !single) continue;
    out.covers.append({paths.isEmpty() ? *single : paths.first(), ModelColumns::uuid(st, 0)});
    if (enough && enough(out.covers)) break;
  }
  return out;
}

bool ModelContext::storedShotsToPush(qint64 projectRow) {
  static const std::string sql =
      std::string("SELECT 1 FROM shot WHERE parent = ? AND (") + ModelMigrations::kShotToPush + ") LIMIT 1";
  SqliteStatement &st = m_db.cached(sql.c_str());
  const ResetOnExit reset{st};
  st.bind(1, projectRow);
  return st.step();
}

QStringList ModelContext::checkConsistency() const {
  QStringList problems;
  for (int k = 0; k < kEntityKindCount; ++k) {
    const char *table = ModelSchema::entity(static_cast<EntityKind>(k)).table;
    QSet<const ModelObject *> seen;
    for (const ModelObject *o : m_objects[k]) {
      if (seen.contains(o)) problems.append(QStringLiteral("%1: an object is held twice").arg(QLatin1String(table)));
      seen.insert(o);
      if (o->m_context != this) problems.append(QStringLiteral("%1: a held object has another context").arg(QLatin1String(table)));
      if (static_cast<int>(o->entityKind()) != k) problems.append(QStringLiteral("%1: an object of another class").arg(QLatin1String(table)));
      if (o->m_rowID && m_byRow[k].value(o->m_rowID) != o)
        problems.append(QStringLiteral("%1: row %2 is not mapped to its object").arg(QLatin1String(table)).arg(o->m_rowID));
      const qsizetype listed = o->countInParentList();
      if (listed >= 0 && listed != 1)
        problems.append(QStringLiteral("%1: row %2 stands %3 times in its parent's list")
                            .arg(QLatin1String(table)).arg(o->m_rowID).arg(listed));
      QList<ModelObject *> children;
      o->listedChildren(children);
      for (const ModelObject *child : std::as_const(children))
        if (child->m_context != this || child->parentObject() != o)
          problems.append(QStringLiteral("%1: row %2 lists a child that is not its own or not held")
                              .arg(QLatin1String(table)).arg(o->m_rowID));
      if (ModelObject *parent = o->parentObject(); parent && parent->m_context != this && !o->m_deleted)
        problems.append(QStringLiteral("%1: a live object's parent is outside the context").arg(QLatin1String(table)));
    }
    for (auto it = m_byRow[k].cbegin(); it != m_byRow[k].cend(); ++it)
      if (!seen.contains(it.value()))
        problems.append(QStringLiteral("%1: mapped row %2 is not held").arg(QLatin1String(table)).arg(it.key()));
  }
  return problems;
}
