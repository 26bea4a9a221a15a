#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ModelContext;
class SqliteDatabase;
class WalCheckpoints;

// The local store: one SQLite database (WAL journal) holding the nine model classes, schema
// version "1.0.0", with its main context. One store file per signed-in user:
// <AppData>/store/<lower-case user id>.sqlite, so one account never sees or pushes another's rows.
//
// open() never deletes, moves or rewrites an existing file: a file that is not a database, or a
// database that is not a store of this schema version, is refused with a StoreError and left as it
// was (a store of this version only gains the pending-delete table when it lacks it).
// openRecovering() (a user's store) moves a damaged file aside instead and starts anew with what
// of its local work can still be read; the backend gives back the rest. Closing the store (destroying it) destroys its model objects: views must drop their pointers
// first, as the workspace does when the signed-in user changes. Main thread only.
//
//   auto store = ModelStore::openForUser(userID);          // throws StoreError
//   ModelContext &context = store->mainContext();
//   Project *p = context.insert(std::make_unique<Project>(...));
//   Shot *s = context.insert(std::make_unique<Shot>(...));
//   s->setProject(p);
//   context.save();                                          // throws StoreError, changes kept
class ModelStore final : public QObject {
  Q_OBJECT
public:
  static constexpr const char *kSchemaVersion = "1.0.0";

  // Opens or creates the store at `path` (missing folders are created owner-only). Throws StoreError.
  static std::unique_ptr<ModelStore> open(const QString &path);
  // A store that lives in memory only (tests, previews).
  static std::unique_ptr<ModelStore> openInMemory();
  // Opens the store of a user (openRecovering). Throws StoreError, also when `userID` is not a UUID.
  static std::unique_ptr<ModelStore> openForUser(const QString &userID);

  // What became of a damaged store file.
  struct Recovery {
    QString keptAs;       // the damaged file's new name, beside the store (name only)
    int carriedRows = 0;  // rows waiting for the backend carried into the new store
    int carriedDeletes = 0;
  };
  // As open(); but a file that is damaged, or whose saves found it damaged while it was open, is
  // renamed with the date ("<name>.damaged-<yyyyMMdd-HHmmss>.sqlite", journals alongside) and a
  // new store made in its place, holding the old file's local work (StoreSalvage.h). recovery()
  // says so. Throws StoreError for every other failure, leaving the file as it is.
  static std::unique_ptr<ModelStore> openRecovering(const QString &path);
  // Opens the store at `path` for reading only, leaving the file and its folder as they are (for a
  // folder that cannot be written); every save fails with Problem::cannotWrite. What a journal
  // holds beside the file is not read. Throws StoreError.
  static std::unique_ptr<ModelStore> openReadOnly(const QString &path);
  // Set when the store was made in place of a damaged file.
  const std::optional<Recovery> &recovery() const { return m_recovery; }

  // <AppData>/store/<lower-case uuid>.sqlite; empty when `userID` is not a UUID.
  static QString fileForUser(const QString &userID);
  // Removes a user's store file with its journal files (account deletion). The store must be
  // closed. False when something could not be removed.
  static bool removeStoreForUser(const QString &userID);

  ~ModelStore() override;

  ModelContext &mainContext() { return *m_context; }
  // Empty for an in-memory store.
  // Closes the file and leaves the context over an empty database in memory: its objects stay for
  // work still holding them (a read waiting on the network), whose saves then change no file. For a
  // store about to be made anew; the file can be moved at once.
  void retire();
  QString filePath() const { return m_path; }
  // Journal checkpoints finished by the store's checkpoint thread (none in memory).
  int journalCheckpoints() const;

  // Reads the store file at `path` through on a connection of its own (SQLite's quick check: what
  // is on disk, not what an open store keeps in memory); when it is not sound the file is marked as
  // found damaged, and false returned. Any thread.
  static bool checkIntegrity(const QString &path);
  // The file was found damaged while open (by a save or checkIntegrity()) and is marked so: the
  // next openRecovering() moves it aside.
  bool foundDamaged() const;
  // The objects in memory hold work the backend has not confirmed: unsynced fields, a pending
  // status or text, a deletion not yet saved. Closing a damaged store then would lose it.
  bool holdsUnsentWork();

private:
  ModelStore(std::unique_ptr<SqliteDatabase> db, const QString &path);
  static std::unique_ptr<ModelStore> openDatabase(const QString &path, bool memory,
                                                  const QString &salvageFrom = QString());
  // Marks the file as found damaged, for the next openRecovering().
  void noteDamage();

  std::unique_ptr<SqliteDatabase> m_db;
  ModelContext *m_context = nullptr;
  QString m_path;
  std::unique_ptr<WalCheckpoints> m_checkpoints;  // none in memory
  std::optional<Recovery> m_recovery;
};
