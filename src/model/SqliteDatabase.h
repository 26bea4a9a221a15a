#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringEncoder>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase;

// One prepared statement. Bind indexes start at 1, column indexes at 0. step() returns true while
// a row is available and throws StoreError on failure. Statements handed out by
// SqliteDatabase::cached() are reset and cleared for reuse by their next cached() call.
// Texts go in and out as UTF-8, the store's encoding, so SQLite converts nothing. A bound text lives
// in the statement's buffer for its position (SQLite does not copy it); the buffers are reused from
// row to row, so binding a text allocates nothing once they are large enough.
class SqliteStatement {
public:
  SqliteStatement(SqliteDatabase &db, const char *sql, bool persistent);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement &) = delete;
  SqliteStatement &operator=(const SqliteStatement &) = delete;

  void bindNull(int index);
  void bind(int index, qint64 value);
  void bind(int index, int value) { bind(index, qint64(value)); }
  void bind(int index, bool value) { bind(index, qint64(value ? 1 : 0)); }
  void bind(int index, double value);
  void bind(int index, const QString &value);
  // Binds UTF-8 text (a null array binds empty text, not NULL).
  void bindText(int index, QByteArray utf8);
  void bind(int index, const std::optional<QString> &value);
  void bind(int index, const std::optional<double> &value);

  // While set, bind(index, ...) binds at map[index] instead, and skips indexes mapped to 0 or
  // beyond the map: one column writer serves full and partial statements.
  void setBindMap(const std::vector<int> *map) { m_map = map; }
  // Whether bind(index, ...) would bind anything (lets writers skip computing skipped values).
  bool wants(int index) const { return position(index) != 0; }

  bool step();
  void reset();

  bool isNull(int column) const;
  qint64 int64(int column) const;
  double real(int column) const;
  QString text(int column) const;
  // The column's UTF-8 bytes, valid until the next step() or reset(); null for NULL.
  QByteArrayView utf8(int column) const;
  std::optional<QString> optionalText(int column) const;
  std::optional<double> optionalReal(int column) const;
  std::optional<qint64> optionalInt64(int column) const;

  sqlite3_stmt *handle() const { return m_stmt; }

private:
  void check(int rc, const char *what);
  // The position to bind `index` at, 0 to skip it.
  int position(int index) const {
    if (!m_map) return index;
    return index >= 0 && size_t(index) < m_map->size() ? (*m_map)[size_t(index)] : 0;
  }
  SqliteDatabase &m_db;
  sqlite3_stmt *m_stmt = nullptr;
  const std::vector<int> *m_map = nullptr;
  QByteArray &textBuffer(int position);
  void bindBuffer(int position);
  std::vector<QByteArray> m_texts;  // bound texts by position (index 0 unused)
  // The last short text read from each column: rows repeat them (sizes, statuses, scenes), and a
  // repeat shares the string instead of converting and allocating again.
  struct RecentText {
    QByteArray utf8;
    QString text;
  };
  mutable std::vector<RecentText> m_recentTexts;
  QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// The one wrapper around a SQLite connection. One thread at a time: the store's connection is the
// main thread's; a read-only one may serve a worker thread for as long as it lives.
class SqliteDatabase {
public:
  enum class Mode { readWriteCreate, readOnly, memory, unchanging };

  // Opens (or creates) the database at `path`; `Mode::memory` ignores the path, `Mode::readOnly`
  // opens an existing file for reading, `Mode::unchanging` reads the file alone as it is (no
  // journal or lock files made: for a folder that cannot be written). Throws StoreError.
  SqliteDatabase(const QString &path, Mode mode);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase &) = delete;
  SqliteDatabase &operator=(const SqliteDatabase &) = delete;

  // Runs one or more statements without results. Throws StoreError.
  void exec(const char *sql);
  // A statement prepared once per connection and reused; reset before it is returned.
  SqliteStatement &cached(const char *sql);

  qint64 lastInsertRowId() const;
  int changes() const;
  QString errorMessage() const;
  sqlite3 *handle() const { return m_db; }

  void setBusyTimeout(int milliseconds);

  // Trades connections (and their prepared statements) with `other`.
  void swap(SqliteDatabase &other) noexcept;

private:
  sqlite3 *m_db = nullptr;
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> m_cache;
};
