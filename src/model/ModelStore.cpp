#include "model/ModelStore.h"

#include "model/ModelContext.h"
#include "model/ModelMigrations.h"
#include "model/ModelSchema.h"
#include "model/PendingDeleteLog.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "model/SqliteDatabase.h"
#include "model/StoreError.h"
#include "model/StoreSalvage.h"
#include "model/WalCheckpoints.h"
#include "platform/AppPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QVersionNumber>

#include <cstdio>
#include <sqlite3.h>

namespace {

// Beside a store whose saves found it damaged.
constexpr const char *kDamageMark = "-damaged";
constexpr const char *kJournals[] = {"-wal", "-shm"};

// Renames a damaged store and its journals "<name>.damaged-<date>.sqlite…"; the new path, empty
// when the main file could not be moved.
QString moveAside(const QString &path) {
  const QFileInfo info(path);
  const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = stem + QStringLiteral(".sqlite");
  for (int n = 2; QFileInfo::exists(target); ++n) target = stem + QStringLiteral("-%1.sqlite").arg(n);
  if (!QFile::rename(path, target)) return {};
  for (const char *journal : kJournals)
    if (QFile::exists(path + QLatin1String(journal))) QFile::rename(path + QLatin1String(journal), target + QLatin1String(journal));
  QFile::remove(path + QLatin1String(kDamageMark));
  return target;
}

// Marks the store at `path` as found damaged, for the next openRecovering().
void markDamaged(const QString &path) {
  QFile marker(path + QLatin1String(kDamageMark));
  if (!marker.exists() && marker.open(QIODevice::WriteOnly)) marker.close();
}

// Checks that the database is empty or a store of our schema. Reads only.
bool validateOrDetectEmpty(SqliteDatabase &db, const QString &path) {
  SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", false);
  tables.step();  // throws "file is not a database" for anything else
  if (tables.int64(0) == 0) return true;
  SqliteStatement meta(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'qv_meta'", false);
  meta.step();
  if (meta.int64(0) == 0)
    throw StoreError(QStringLiteral("%1 is a database of another program").arg(path), 0, StoreError::Problem::foreign);
  SqliteStatement version(db, "SELECT value FROM qv_meta WHERE key = 'schema_version'", false);
  const QString found = version.step() ? version.text(0) : QString();
  if (found != QLatin1String(ModelSchema::kVersion)) {
    const bool newer = QVersionNumber::fromString(found) > QVersionNumber::fromString(QLatin1String(ModelSchema::kVersion));
    throw StoreError(QStringLiteral("%1 has schema version \"%2\", expected \"%3\"")
                         .arg(path, found, QLatin1String(ModelSchema::kVersion)),
                     0, newer ? StoreError::Problem::newerVersion : StoreError::Problem::foreign);
  }
  return false;
}

}  // namespace

ModelStore::ModelStore(std::unique_ptr<SqliteDatabase> db, const QString &path)
    : m_db(std::move(db)), m_path(path) {
  m_context = new ModelContext(*m_db, this);
  if (!m_path.isEmpty())
    connect(m_context, &ModelContext::saveProblemChanged, this, [this] {
      if (m_context->saveProblem() == StoreError::Problem::damaged) noteDamage();
    });
}

void ModelStore::noteDamage() { markDamaged(m_path); }

ModelStore::~ModelStore() {
  delete m_context;  // objects first, then the connections
  m_context = nullptr;
  m_checkpoints.reset();
}

void ModelStore::retire() {
  m_checkpoints.reset();
  SqliteDatabase memory(QString(), SqliteDatabase::Mode::memory);
  memory.exec(ModelSchema::createStatements().c_str());
  ModelMigrations::indexAll(memory);
  m_db->swap(memory);  // the file's connection closes with `memory`
  m_path.clear();
}

int ModelStore::journalCheckpoints() const { return m_checkpoints ? m_checkpoints->finished() : 0; }

bool ModelStore::checkIntegrity(const QString &path) {
  sqlite3 *db = nullptr;
  int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  QString verdict;
  if (rc == SQLITE_OK) {
    sqlite3_stmt *check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
      verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  // Only damage counts: a file busy or out of reach now is checked again later.
  const bool damaged = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ||
                       (rc == SQLITE_OK && verdict != QLatin1String("ok"));
  if (!damaged) return true;
  std::fprintf(stderr, "ModelStore.checkIntegrity error: %s\n",
               qPrintable((verdict.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : verdict).simplified()));
  markDamaged(path);
  return false;
}

bool ModelStore::foundDamaged() const {
  return !m_path.isEmpty() && QFileInfo::exists(m_path + QLatin1String(kDamageMark));
}

bool ModelStore::holdsUnsentWork() {
  ModelContext &c = *m_context;
  if (c.pendingDeletes().hasUnsaved()) return true;
  return c.fetchFirst<Shot>([](const Shot *s) { return s->needsSync() || s->pendingStatusToken(); }) ||
         c.fetchFirst<Project>([](const Project *p) { return p->needsSync() || p->pendingScriptRevision(); }) ||
         c.fetchFirst<ShootDay>([](const ShootDay *d) { return d->needsSync(); }) ||
         c.fetchFirst<ProjectScript>([](const ProjectScript *s) { return s->pendingRevision().has_value(); });
}

std::unique_ptr<ModelStore> ModelStore::openDatabase(const QString &path, bool memory, const QString &salvageFrom) {
  auto db = std::make_unique<SqliteDatabase>(path, memory ? SqliteDatabase::Mode::memory
                                                          : SqliteDatabase::Mode::readWriteCreate);
  db->setBusyTimeout(2000);
  const QString name = memory ? QStringLiteral(":memory:") : path;
  bool empty = false;
  try {
    empty = validateOrDetectEmpty(*db, name);
  } catch (const StoreError &error) {
    throw StoreError(QStringLiteral("cannot open the store %1: %2").arg(name, error.message()), error.code(),
                     error.problem());
  }
  if (!memory) {
    // A new store is made without a disk sync: its header and schema reach the disk with the first
    // checkpoint (asked for below), which syncs the journal and then the database. A power loss
    // before that leaves a file with no tables (made again here) or one found damaged (moved aside
    // by openRecovering()); the file held nothing else. Every later commit is as durable as in WAL
    // mode with synchronous=NORMAL: it survives a crash of the app, and the checkpoint thread
    // makes it survive a power loss once saves pause.
    if (empty) db->exec("PRAGMA synchronous = OFF");
    db->exec("PRAGMA journal_mode = WAL");
  }
  db->exec("BEGIN IMMEDIATE");
  try {
    if (empty) {
      db->exec(ModelSchema::createStatements().c_str());
      ModelMigrations::indexAll(*db);
    } else {
      ModelMigrations::apply(*db);
    }
    // Stores made before pending deletions were kept in the store gain their table.
    PendingDeleteLog::createTable(*db);
    ModelMigrations::attributePendingDeletes(*db);
    db->exec("COMMIT");
  } catch (const StoreError &) {
    db->exec("ROLLBACK");
    throw;
  }
  if (!memory) db->exec("PRAGMA synchronous = NORMAL");
  StoreSalvage::Counts carried;
  if (!salvageFrom.isEmpty()) carried = StoreSalvage::carryLocalWork(salvageFrom, *db);
  std::unique_ptr<ModelStore> store(new ModelStore(std::move(db), memory ? QString() : path));
  if (!salvageFrom.isEmpty())
    store->m_recovery = Recovery{QFileInfo(salvageFrom).fileName(), carried.rows, carried.deletes};
  // Saves leave the journal's copy into the database to a thread of its own.
  if (!memory) {
    store->m_checkpoints = std::make_unique<WalCheckpoints>(store->m_db->handle(), path);
    if (empty) store->m_checkpoints->requestIdle();
  }
  // Roots are few; read them now so the first views need no query.
  store->m_context->loadAll(EntityKind::project);
  store->m_context->loadAll(EntityKind::team);
  return store;
}

std::unique_ptr<ModelStore> ModelStore::open(const QString &path) {
  const QFileInfo info(path);
  // A missing folder is made owner-only; an existing one is left as it is.
  if (!QFileInfo::exists(info.absolutePath()) && !AppPaths::ensurePrivateDir(info.absolutePath()))
    throw StoreError(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()), 0,
                     StoreError::Problem::cannotWrite);
  if (info.exists() && !info.isFile())
    throw StoreError(QStringLiteral("cannot open the store %1: not a file").arg(path));
  return openDatabase(path, false);
}

std::unique_ptr<ModelStore> ModelStore::openRecovering(const QString &path) {
  if (!QFileInfo::exists(path)) QFile::remove(path + QLatin1String(kDamageMark));
  if (!QFileInfo::exists(path + QLatin1String(kDamageMark))) {
    try {
      return open(path);
    } catch (const StoreError &error) {
      if (error.problem() != StoreError::Problem::damaged) throw;
      std::fprintf(stderr, "ModelStore.open error: %s\n", qPrintable(error.message()));
    }
  }
  const QString kept = moveAside(path);
  if (kept.isEmpty())
    throw StoreError(QStringLiteral("cannot move the damaged store %1 aside").arg(path), 0, StoreError::Problem::damaged);
  return openDatabase(path, false, kept);
}

std::unique_ptr<ModelStore> ModelStore::openReadOnly(const QString &path) {
  if (!QFileInfo(path).isFile())
    throw StoreError(QStringLiteral("cannot open the store %1 read-only: no file").arg(path), 0,
                     StoreError::Problem::cannotWrite);
  auto db = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::unchanging);
  try {
    if (validateOrDetectEmpty(*db, path))
      throw StoreError(QStringLiteral("the store %1 is empty").arg(path), 0, StoreError::Problem::cannotWrite);
  } catch (const StoreError &error) {
    throw StoreError(QStringLiteral("cannot open the store %1 read-only: %2").arg(path, error.message()), error.code(),
                     error.problem());
  }
  std::unique_ptr<ModelStore> store(new ModelStore(std::move(db), path));
  store->m_context->loadAll(EntityKind::project);
  store->m_context->loadAll(EntityKind::team);
  return store;
}

std::unique_ptr<ModelStore> ModelStore::openInMemory() { return openDatabase(QString(), true); }

std::unique_ptr<ModelStore> ModelStore::openForUser(const QString &userID) {
  const QString path = fileForUser(userID);
  if (path.isEmpty()) throw StoreError(QStringLiteral("cannot open the store: the user id is not a UUID"));
  return openRecovering(path);
}

QString ModelStore::fileForUser(const QString &userID) {
  const QUuid uuid = QUuid::fromString(userID.trimmed());
  if (uuid.isNull()) return {};
  return AppPaths::dataDir() + QStringLiteral("/store/") + uuid.toString(QUuid::WithoutBraces).toLower() +
         QStringLiteral(".sqlite");
}

bool ModelStore::removeStoreForUser(const QString &userID) {
  const QString path = fileForUser(userID);
  if (path.isEmpty()) return false;
  bool ok = true;
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QString::fromLatin1(kDamageMark)}) {
    QFile file(path + suffix);
    if (file.exists() && !file.remove()) ok = false;
  }
  return ok;
}
