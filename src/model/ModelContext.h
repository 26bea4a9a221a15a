#pragma once

#include "model/ModelObject.h"
#include "model/ShotSummary.h"
#include "model/StoreError.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Clock;
class PendingDeleteLog;
class Project;
class QThread;
class SqliteDatabase;

// Objects reported together by ModelContext::objectsChanged and ModelContext::didSave.
struct ModelChanges {
  QList<ModelObject *> inserted;
  QList<ModelObject *> updated;
  QList<ModelObject *> deleted;
  bool isEmpty() const { return inserted.isEmpty() && updated.isEmpty() && deleted.isEmpty(); }
};

// What to fetch: an optional filter, an optional order (a stable sort by `lessThan`) and a limit.
template <class T>
struct FetchDescriptor {
  std::function<bool(const T *)> predicate;
  std::function<bool(const T *, const T *)> lessThan;
  qsizetype limit = -1;
};

// The main context of a store: the one set of model objects of the main thread.
//
// - Identity map: each stored row is one object, whichever way it is reached (fetch or
//   relationship). Projects and teams are read when the store opens; the children of a record are
//   read on the first access of the relationship (or by the first fetch of their class).
// - insert() takes ownership of a new object and of the new objects it owns or links to.
// - deleteObject() marks an object and everything it owns deleted (the cascades of the schema).
//   Deleted objects drop out of fetches and of the derived queries at once; the relationship lists
//   and the rows change on the next save. A deleted object stays valid in memory, with isLive()
//   false, until the context ends.
// - fetch<T>() reads all rows of T on its first call; it and later calls filter and sort in memory,
//   so a fetch always sees unsaved changes.
// - save() writes every inserted, changed and deleted object in one transaction (prepared
//   statements; of a saved row only the changed columns). When it throws,
//   the transaction is rolled back and the context keeps all its unsaved changes, ready for another
//   save.
// - prefetchShots() reads a project's shot rows ahead on threads of their own, each with a
//   connection of its own, into objects no one sees yet; the first use of the project's shots takes them (waiting
//   for a read still running) instead of reading the store. Objects the context already holds win
//   over the rows read ahead, and a read ahead that a saved deletion may have outdated is dropped.
// Main thread only (the read ahead touches nothing of the context).
class ModelContext final : public QObject {
  Q_OBJECT
public:
  explicit ModelContext(SqliteDatabase &db, QObject *parent = nullptr);
  ~ModelContext() override;

  void insert(ModelObject *object);
  template <class T>
  T *insert(std::unique_ptr<T> object) {
    T *raw = object.release();
    insert(raw);
    return raw;
  }

  void deleteObject(ModelObject *object);

  // Live objects of class T that match, in the requested order (store order when none is given).
  template <class T>
  QList<T *> fetch(const FetchDescriptor<T> &descriptor = {}) {
    QList<T *> result;
    const QList<ModelObject *> all = objectsOfKind(T::kEntityKind);
    for (ModelObject *o : all) {
      if (o->isDeleted()) continue;
      T *t = static_cast<T *>(o);
      if (descriptor.predicate && !descriptor.predicate(t)) continue;
      result.append(t);
    }
    if (descriptor.lessThan) std::stable_sort(result.begin(), result.end(), descriptor.lessThan);
    if (descriptor.limit >= 0 && result.size() > descriptor.limit) result.resize(descriptor.limit);
    return result;
  }
  template <class T>
  QList<T *> fetch(std::function<bool(const T *)> predicate,
                   std::function<bool(const T *, const T *)> lessThan = {}) {
    return fetch<T>(FetchDescriptor<T>{std::move(predicate), std::move(lessThan), -1});
  }
  template <class T>
  T *fetchFirst(std::function<bool(const T *)> predicate) {
    const QList<ModelObject *> all = objectsOfKind(T::kEntityKind);
    for (ModelObject *o : all) {
      if (o->isDeleted()) continue;
      T *t = static_cast<T *>(o);
      if (!predicate || predicate(t)) return t;
    }
    return nullptr;
  }

  // Deletions waiting for the backend's confirmation; what it records is written by save(), in the
  // transaction of the local changes.
  PendingDeleteLog &pendingDeletes() { return *m_deleteLog; }

  // A value of the store's own key-value table ("qv_meta"); empty when absent. setMetaValue writes
  // at once, outside save(). Throws StoreError.
  QString metaValue(const QString &key) const;
  void setMetaValue(const QString &key, const QString &value);
  // The same, from text already in UTF-8.
  void setMetaValueUtf8(const QString &key, QByteArray value);
  // Removes the value (it reads as empty after), without reading it first.
  void removeMetaValue(const QString &key);

  // The clock that stamps local edits of fields: the backend's time as the signed-in client
  // measures it (the system clock unless set). The clock must outlive the context.
  const Clock &editClock() const;
  void setEditClock(const Clock &clock) { m_editClock = &clock; }

  // Whether anything is waiting to be saved.
  bool hasChanges() const;
  // Writes all changes in one transaction. Throws StoreError; see the class comment.
  void save();
  // Writes at most `most` of the inserted objects whose parents are stored (in the order they were
  // inserted) in one transaction, and nothing else: a long merge stores its new rows a slice at a
  // time, each a short turn, and save() takes the rest. Answers how many it wrote. Throws
  // StoreError as save() does (the slice's objects then wait as before).
  qsizetype saveInserts(qsizetype most);
  // The problem of the last save when it failed; empty once a save succeeds (saveProblemChanged
  // tells both turns).
  std::optional<StoreError::Problem> saveProblem() const { return m_saveProblem; }

  // Emits the pending objectsChanged now instead of on the next event-loop turn.
  void processPendingChanges();

  // Checks the context's bookkeeping: every held object belongs to it, the identity map holds each
  // saved object under its row, and each object with a parent stands in that parent's list once.
  // Returns the problems found; empty when consistent. For tests and diagnostics.
  QStringList checkConsistency() const;

  // Grows with every change the context notes (an object inserted, changed or marked deleted) and
  // with every save: a value read before and after tells whether anything may differ.
  quint64 revision() const { return m_revision; }

  // Starts reading the stored shots of `project` on threads of their own, so that its first
  // shots() finds them read. Nothing when they are loaded or being read already, when the project
  // has no row, or for a store in memory.
  void prefetchShots(const Project *project);
  // Waits for the reads ahead still running; their objects wait for their first use. For tests.
  void finishPrefetches();

  // Whether a shot of `project` is inserted, changed or marked deleted and not yet saved.
  bool hasUnsavedShotsOf(const Project *project) const;
  // The summary of the live shots stored under a project's row, read without making objects
  // (see ShotSummary::of, which decides when the store's rows are current). Throws StoreError.
  ShotSummary storedShotSummary(qint64 projectRow, const ShotSummary::Enough &enough = {});
  // Whether a stored shot of the project needs sync or holds a status change. Throws StoreError.
  bool storedShotsToPush(qint64 projectRow);

  // Groups the change reports of a long merge made over many event-loop turns: the changes made
  // while one of its holds lives are reported once the last batch ends, unless a change made
  // outside any hold (or an explicit processPendingChanges) reports them sooner.
  class ChangeBatch {
  public:
    explicit ChangeBatch(ModelContext &context);
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch &) = delete;
    ChangeBatch &operator=(const ChangeBatch &) = delete;

    // Keeps the reports of the changes made while it lives for the batch's end. Held only
    // around work that gives no turn to the event loop, so that edits made meanwhile are reported
    // as usual.
    class Hold {
    public:
      explicit Hold(ChangeBatch &batch);
      ~Hold();
      Hold(const Hold &) = delete;
      Hold &operator=(const Hold &) = delete;

    private:
      QPointer<ModelContext> m_context;
    };

  private:
    QPointer<ModelContext> m_context;
  };

signals:
  // Objects inserted, changed or deleted since the last report; sent once per event-loop turn.
  void objectsChanged(const ModelChanges &changes);
  // Objects written by a successful save.
  void didSave(const ModelChanges &changes);
  // Saves began to fail, failed for another reason, or succeeded again after failing.
  void saveProblemChanged();

private:
  friend class ModelObject;
  friend class ModelStore;

  // Every object of a kind that the context holds (reads all its rows first).
  const QList<ModelObject *> &objectsOfKind(EntityKind kind);
  void loadAll(EntityKind kind);
  void loadChildren(ModelObject *parent, EntityKind kind);
  ModelObject *objectForRow(EntityKind kind, qint64 row);
  QList<ModelObject *> readRows(EntityKind kind, const char *sql, qint64 arg, bool hasArg,
                                QList<qint64> *parentRows);
  // Children of one parent read ahead on worker threads (defined in the source file).
  struct Prefetch;
  static void readAhead(Prefetch &prefetch, const QString &path, QThread *target);
  // The read ahead of a parent's children, finished, taken out of the list; null when none.
  std::unique_ptr<Prefetch> takePrefetch(qint64 parentRow, EntityKind kind);
  // Registers the objects read ahead that the context does not hold yet, into `created`; false
  // when the read failed or may be outdated (nothing registered then).
  bool adoptPrefetched(Prefetch &prefetch, QList<ModelObject *> &created);
  void registerObject(ModelObject *object);

  void noteChanged(ModelObject *object, bool needsWrite);

  // An UPDATE of the changed columns of one class: column index → bind position (0: not written).
  struct PartialUpdate {
    std::string sql;
    std::vector<int> positions;
    int parentPosition = 0;
    int idPosition = 0;
  };
  const PartialUpdate &partialUpdate(EntityKind kind, quint64 fields);
  void noteInserted(ModelObject *object);
  void noteDeleted(ModelObject *object);
  void scheduleFlush();
  // save() and saveInserts(): with `mostInserts` at 0 or more, only that many stored-parent inserts.
  // Answers the inserts written.
  qsizetype write(qsizetype mostInserts);
  qsizetype writeChanges(qsizetype mostInserts);

  SqliteDatabase &m_db;
  const Clock *m_editClock = nullptr;
  std::unique_ptr<PendingDeleteLog> m_deleteLog;
  QList<ModelObject *> m_objects[kEntityKindCount];
  QHash<qint64, ModelObject *> m_byRow[kEntityKindCount];
  bool m_allLoaded[kEntityKindCount] = {};

  QList<ModelObject *> m_pendingInserts;
  QSet<ModelObject *> m_dirty;
  QList<ModelObject *> m_pendingDeletes;

  ModelChanges m_pendingNotes;
  QSet<ModelObject *> m_notedInserted, m_notedUpdated, m_notedDeleted;
  bool m_flushScheduled = false;
  int m_changeBatches = 0;  // ChangeBatch objects alive
  int m_heldReports = 0;    // ChangeBatch::Hold objects alive
  quint64 m_revision = 0;
  std::optional<StoreError::Problem> m_saveProblem;
  quint64 m_savedDeletions = 0;  // saves that deleted rows: a read ahead begun before may hold them
  std::vector<std::unique_ptr<Prefetch>> m_prefetches;
  QHash<quint64, PartialUpdate> m_partialUpdates[kEntityKindCount];
};

Q_DECLARE_METATYPE(ModelChanges)
