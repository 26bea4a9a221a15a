/*
 * Wraps a SQLite connection and its prepared statements, turning failed opens, prepares, binds and
 * steps into StoreError. A statement is bound, stepped until step() returns false, and reset
 * before its next use; cached() does that reset itself. Bound text stays in the statement's own
 * buffers, so these must outlive the stepping. The connection is opened without SQLite's own
 * locking, which leaves it to the callers to keep to one thread at a time.
 */
#include "model/SqliteDatabase.h"

#include "model/StoreError.h"

#include <QUrl>
#include <sqlite3.h>

namespace {

// sqlite3_errmsg reports the connection's latest failure, so this must run before another call on
// the same connection. Without a connection the general text for the code is used.
QString describe(sqlite3 *db, int rc, const char *what) {
  const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return QStringLiteral("%1: %2 (%3)")
      .arg(QString::fromUtf8(what), QString::fromUtf8(message ? message : sqlite3_errstr(rc)))
      .arg(rc);
}

}  // namespace

SqliteStatement::SqliteStatement(SqliteDatabase &db, const char *sql, bool persistent) : m_db(db) {
  const int rc = sqlite3_prepare_v3(db.handle(), sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                    &m_stmt, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = describe(db.handle(), rc, "prepare");
    // The destructor does not run when the constructor throws, so the statement is released here.
    // The message was built first, because it reads the connection's error state.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    throw StoreError(message, rc);
  }
  // Positions start at 1, so three parameters need four slots.
  m_texts.resize(size_t(sqlite3_bind_parameter_count(m_stmt)) + 1);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

void SqliteStatement::check(int rc, const char *what) {
  if (rc != SQLITE_OK) throw StoreError(describe(m_db.handle(), rc, what), rc);
}

void SqliteStatement::bindNull(int index) {
  // Position 0 means that the bind map leaves this value out; nothing is bound and no error is
  // raised.
  if (const int p = position(index)) check(sqlite3_bind_null(m_stmt, p), "bind");
}

void SqliteStatement::bind(int index, qint64 value) {
  if (const int p = position(index)) check(sqlite3_bind_int64(m_stmt, p, value), "bind");
}

void SqliteStatement::bind(int index, double value) {
  if (const int p = position(index)) check(sqlite3_bind_double(m_stmt, p, value), "bind");
}

QByteArray &SqliteStatement::textBuffer(int position) {
  // Throws before the vector is indexed out of range. A negative position turns into a huge size_t
  // and is caught by the same test.
  if (size_t(position) >= m_texts.size()) check(SQLITE_RANGE, "bind");
  return m_texts[size_t(position)];
}

void SqliteStatement::bind(int index, const QString &value) {
  const int p = position(index);
  if (!p) return;
  QByteArray &buffer = textBuffer(p);
  // requiredSpace is a worst-case size, so the buffer is first made large enough and then cut to
  // the bytes really written.
  buffer.resize(m_utf8.requiredSpace(value.size()));  // keeps the capacity when shrinking
  const char *end = m_utf8.appendToBuffer(buffer.data(), value);
  buffer.resize(end - buffer.constData());
  bindBuffer(p);
}

void SqliteStatement::bindText(int index, QByteArray utf8) {
  const int p = position(index);
  if (!p) return;
  textBuffer(p) = std::move(utf8);
  bindBuffer(p);
}

void SqliteStatement::bindBuffer(int position) {
  const QByteArray &buffer = m_texts[size_t(position)];
  // Never a null pointer: that would bind NULL instead of empty text.
  const char *data = buffer.isEmpty() ? "" : buffer.constData();
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the buffer must not change or
  // go away while the statement still uses the binding.
  check(sqlite3_bind_text(m_stmt, position, data, int(buffer.size()), SQLITE_STATIC), "bind");
}

void SqliteStatement::bind(int index, const std::optional<QString> &value) {
  if (value) bind(index, *value);
  else bindNull(index);
}

void SqliteStatement::bind(int index, const std::optional<double> &value) {
  if (value) bind(index, *value);
  else bindNull(index);
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const QString message = describe(m_db.handle(), rc, "step");
  // The statement is reset so that it can be used again after the exception; the message is taken
  // before that.
  sqlite3_reset(m_stmt);
  throw StoreError(message, rc);
}

void SqliteStatement::reset() {
  // Drops the bind map, so the next user of a cached statement starts with plain indexes again.
  m_map = nullptr;
  // The result is ignored on purpose: sqlite3_reset repeats the failure of the last step, which
  // step() has already thrown.
  sqlite3_reset(m_stmt);
  // The bindings go before any buffer below is freed, since SQLite holds pointers into those
  // buffers.
  sqlite3_clear_bindings(m_stmt);
  // Small buffers stay for the next row; a large text is not kept alive.
  for (QByteArray &text : m_texts)
    if (text.capacity() > 64 * 1024) text = QByteArray();
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
qint64 SqliteStatement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }
double SqliteStatement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

QString SqliteStatement::text(int column) const {
  const QByteArrayView bytes = utf8(column);
  if (bytes.isNull()) return QString();
  if (bytes.isEmpty()) return QString(QLatin1String(""));  // empty, not null, as stored
  constexpr qsizetype kShort = 48;
  // Only texts of up to 48 bytes in columns 0 to 255 are remembered, which bounds the memory this
  // takes. Anything else is converted afresh on each call.
  if (bytes.size() > kShort || column < 0 || column >= 256) return QString::fromUtf8(bytes);
  if (size_t(column) >= m_recentTexts.size()) m_recentTexts.resize(size_t(column) + 1);
  RecentText &recent = m_recentTexts[size_t(column)];
  // A new slot holds no bytes while the text here is never empty, so an unused slot cannot match
  // by accident.
  if (recent.utf8 != bytes) {
    recent.utf8 = bytes.toByteArray();
    recent.text = QString::fromUtf8(bytes);
  }
  return recent.text;
}

QByteArrayView SqliteStatement::utf8(int column) const {
  // The text must be fetched before its length: this call may convert the value to UTF-8, and
  // sqlite3_column_bytes then gives the size of the converted form.
  const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
  if (!data) return {};
  return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

std::optional<QString> SqliteStatement::optionalText(int column) const {
  // The test is needed because SQLite reads NULL as 0 through the number functions and would make
  // the two look alike.
  if (isNull(column)) return std::nullopt;
  return text(column);
}

std::optional<double> SqliteStatement::optionalReal(int column) const {
  if (isNull(column)) return std::nullopt;
  return real(column);
}

std::optional<qint64> SqliteStatement::optionalInt64(int column) const {
  if (isNull(column)) return std::nullopt;
  return int64(column);
}

SqliteDatabase::SqliteDatabase(const QString &path, Mode mode) {
  QByteArray name = mode == Mode::memory ? QByteArray(":memory:") : path.toUtf8();
  // The path is encoded as a file URL, so a "?" or "#" in a folder name becomes an escape and
  // cannot be taken for the start of the query.
  if (mode == Mode::unchanging) name = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
  const bool reading = mode == Mode::readOnly || mode == Mode::unchanging;
  // Only the readWriteCreate and memory modes may create a database; for the reading modes a
  // missing file is an error. URI names are switched on for the unchanging mode alone, so other
  // paths are taken literally.
  const int flags = (reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX |
                    (mode == Mode::unchanging ? SQLITE_OPEN_URI : 0);
  const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = describe(m_db, rc, "open");
    // SQLite usually returns a handle even when opening fails. It carries the error text and has
    // to be closed.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw StoreError(message, rc);
  }
  sqlite3_extended_result_codes(m_db, 0);
}

SqliteDatabase::~SqliteDatabase() {
  // The cached statements are finalised first, because sqlite3_close_v2 puts off the real close
  // while a statement is left.
  m_cache.clear();
  sqlite3_close_v2(m_db);
}

void SqliteDatabase::exec(const char *sql) {
  char *error = nullptr;
  const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const QString message = QStringLiteral("exec: %1 (%2)").arg(QString::fromUtf8(error ? error : sqlite3_errstr(rc))).arg(rc);
    // SQLite allocated this text, so it is freed here, after the copy into the message and before
    // the throw.
    sqlite3_free(error);
    throw StoreError(message, rc);
  }
}

// The cache is keyed by the SQL's text, not its address, so equal texts share one statement.
// Asking for the same text again resets it, so this must not happen while its rows are still being
// read. If preparing throws, nothing is added.
SqliteStatement &SqliteDatabase::cached(const char *sql) {
  auto it = m_cache.find(sql);
  if (it == m_cache.end()) {
    it = m_cache.emplace(std::string(sql), std::make_unique<SqliteStatement>(*this, sql, true)).first;
  } else {
    it->second->reset();
  }
  return *it->second;
}

qint64 SqliteDatabase::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }
int SqliteDatabase::changes() const { return sqlite3_changes(m_db); }
QString SqliteDatabase::errorMessage() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
void SqliteDatabase::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(m_db, milliseconds); }

void SqliteDatabase::swap(SqliteDatabase &other) noexcept {
  std::swap(m_db, other.m_db);
  m_cache.swap(other.m_cache);
}
