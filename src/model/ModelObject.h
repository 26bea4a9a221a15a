#pragma once

#include <QList>
#include <QObject>

class ModelContext;
class SqliteStatement;

// The nine persisted model classes.
enum class EntityKind : int {
  project,
  team,
  shot,
  shotTake,
  projectScript,
  membership,
  shootDay,
  shootDayMember,
  teamMember
};
inline constexpr int kEntityKindCount = 9;

// Owner side of a to-many relationship. Items are loaded from the store on first access.
template <class T>
struct ToMany {
  QList<T *> items;
  bool loaded = false;   // rows of the store were read into `items`
  bool present = false;  // for optional relationships: a list exists (not "absent")
};

// Base of every model class: one object per stored row (the context's identity map), owned by its
// context once inserted. Records compare by identity (the pointer), never by identifier fields.
//
// Writing a property through its setter stores the value, marks the object changed and emits
// changed(field) with the class's own Field value at once; the context gathers the changed objects
// and reports them once per event-loop turn (ModelContext::objectsChanged). A setter that stores
// the value already held does nothing. Nothing is written to disk until ModelContext::save().
// Once inserted, an object is owned by its context: never delete it yourself (use
// ModelContext::deleteObject); an object that was never inserted is its creator's to delete.
// Main thread only.
class ModelObject : public QObject {
  Q_OBJECT
public:
  ~ModelObject() override;

  virtual EntityKind entityKind() const = 0;

  // The context the object lives in; null before insertion and after its deletion was saved.
  ModelContext *context() const { return m_context; }
  // Marked deleted (saved or not). A deleted object stays valid in memory until its context ends.
  bool isDeleted() const { return m_deleted; }
  // In a context and not marked deleted.
  bool isLive() const { return m_context != nullptr && !m_deleted; }
  // The stored row's identifier; 0 until the object is first saved.
  qint64 persistentID() const { return m_rowID; }
  // The context's revision when this object was last inserted, changed or marked deleted (0 when
  // none of these happened since it was read): above a revision read earlier, it may differ.
  quint64 changeRevision() const { return m_changeRevision; }
  // True while the object has field changes that are not saved.
  bool hasChanges() const { return m_dirtyFields != 0 || (m_context && m_rowID == 0); }

  // While one lives, setters of live objects are not local edits: merges write the backend's values
  // inside one, so they are not recorded as unsynced fields. Never held across a wait. Main thread.
  class RemoteWrite {
  public:
    RemoteWrite();
    ~RemoteWrite();
    RemoteWrite(const RemoteWrite &) = delete;
    RemoteWrite &operator=(const RemoteWrite &) = delete;
  };
  static bool isWritingRemote();

signals:
  // `field` is a value of the emitting class's Field enumeration.
  void changed(int field);

protected:
  ModelObject() = default;

  // Records a change of `field` (already stored) and notifies. A class's stored fields come first
  // in its Field enumeration, in column order; its relationship fields follow.
  void didChange(int field);
  // Stores `value` in `slot` and records the change, unless the slot already holds it.
  template <class V>
  void assign(V &slot, const V &value, int field) {
    if (slot == value) return;
    willEditLocally(field);
    slot = value;
    didChange(field);
  }
  // Notifies a change of a relationship list without marking this object dirty (the row of the
  // child holds the link).
  void didChangeList(int field);
  // Records a change of `field` for the next save without a change notification: bookkeeping that
  // follows another field's change, which has notified already.
  void didChangeQuietly(int field);

  // Loads the children of one relationship from the store when not done yet.
  template <class T>
  void ensureLoaded(const ToMany<T> &list, EntityKind kind) const {
    if (!list.loaded) loadChildren(kind);
  }
  void loadChildren(EntityKind kind) const;

  // Moves `child` from its old parent's list to `newParent`'s list and stores the link.
  template <class Child, class Parent>
  static void relink(Child *child, Parent *&slot, Parent *newParent, ToMany<Child> Parent::*list, int childField,
                     int listField) {
    if (slot == newParent) return;
    if (Parent *old = slot) static_cast<ModelObject *>(old)->willEditLocally(listField);
    if (newParent) static_cast<ModelObject *>(newParent)->willEditLocally(listField);
    if (newParent) adoptInto(child, newParent);
    if (Parent *old = slot) {
      (old->*list).items.removeOne(child);
      old->didChangeList(listField);
    }
    slot = newParent;
    if (newParent) {
      ToMany<Child> &l = newParent->*list;
      l.present = true;
      l.items.append(child);  // not listed yet: it was in no list or in the old parent's
      newParent->didChangeList(listField);
    }
    child->didChange(childField);
  }

  // A field (or relationship list) of a live object changed outside a RemoteWrite: the classes that
  // sync per field record it.
  virtual void noteLocalEdit(int) {}
  // The same, called before the change (the old value still in place); `field` is kDeletion when
  // the object is about to be deleted.
  virtual void noteLocalEditAhead(int) {}
  static constexpr int kDeletion = -1;
  // The object was made here and inserted into its context outside a RemoteWrite.
  virtual void noteLocalInsert() {}
  // Calls noteLocalEditAhead when the change about to be made will be a local edit.
  void willEditLocally(int field) {
    if (m_context && !m_deleted && !isWritingRemote()) noteLocalEditAhead(field);
  }

  // Persistence hooks, implemented by each model class. Columns follow the class's schema.
  virtual void bindColumns(SqliteStatement &st, int first) const = 0;
  virtual void readColumns(const SqliteStatement &st, int first) = 0;
  // The columns a save writes for the changed fields `dirty` (bit n: column n): a class may leave
  // out a column whose stored value would not change, or add one whose stored form follows from
  // other fields. Every UPDATE of a column costs the upkeep of the indexes that name it.
  virtual quint64 columnsToWrite(quint64 dirty) const { return dirty; }
  // The row now holds `written` (bit n: column n; all for a new row): the save committed.
  virtual void didWriteColumns(quint64) {}
  virtual ModelObject *parentObject() const { return nullptr; }
  // Sets the parent link of a freshly loaded object and appends it to the parent's list, silently.
  virtual void attachLoadedParent(ModelObject *) {}
  // Appends the objects that this one owns (loading them first), for cascades and insertion.
  virtual void ownedObjects(QList<ModelObject *> &) const {}
  // Marks the given to-many list of this object as read from the store.
  virtual void markChildrenLoaded(EntityKind) {}
  // Removes this object from its parent's list once its deletion is saved.
  virtual void detachFromParent() {}
  // Tells the parent's observers that its list changed (this object was marked deleted).
  virtual void notifyParentList() {}
  // The objects currently in this object's to-many lists, without reading the store.
  virtual void listedChildren(QList<ModelObject *> &) const {}
  // How often this object stands in its parent's list (-1 without a parent). Always 1 when consistent.
  virtual qsizetype countInParentList() const { return -1; }

private:
  friend class ModelContext;
  static void adoptInto(ModelObject *child, ModelObject *parent);

  ModelContext *m_context = nullptr;
  qint64 m_rowID = 0;
  quint64 m_dirtyFields = 0;  // bit n: Field n changed since the last save
  quint64 m_changeRevision = 0;
  bool m_deleted = false;
};
