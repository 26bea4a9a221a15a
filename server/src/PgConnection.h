#pragma once

#include <QByteArray>
#include <QHash>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

#include <libpq-fe.h>

// An error reported by PostgreSQL (or by the connection), with its SQLSTATE.
struct PgError {
  QByteArray sqlState;
  QByteArray message;
  QByteArray detail;
  QByteArray hint;
};

// One result of libpq, owned.
class PgResult {
public:
  PgResult() = default;
  explicit PgResult(PGresult *result) : m_result(result, &PQclear) {}

  int rows() const { return m_result ? PQntuples(m_result.get()) : 0; }
  int columns() const { return m_result ? PQnfields(m_result.get()) : 0; }
  bool isNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column); }
  QByteArray value(int row, int column) const;
  const char *raw(int row, int column) const { return PQgetvalue(m_result.get(), row, column); }
  int length(int row, int column) const { return PQgetlength(m_result.get(), row, column); }
  Oid type(int column) const { return PQftype(m_result.get(), column); }
  QByteArray name(int column) const { return QByteArray(PQfname(m_result.get(), column)); }
  PGresult *get() const { return m_result.get(); }

private:
  std::shared_ptr<PGresult> m_result;
};

using PgParams = QList<std::optional<QByteArray>>;

// A blocking libpq connection. Statements throw PgError on failure.
class PgConnection {
public:
  PgConnection() = default;
  ~PgConnection();
  PgConnection(const PgConnection &) = delete;
  PgConnection &operator=(const PgConnection &) = delete;

  bool open(const QByteArray &conninfo, QByteArray *error);
  // Reconnects when the connection was lost; false when that fails.
  bool ensureOpen();
  PGconn *raw() const { return m_conn; }

  // Runs one or more statements without parameters.
  PgResult exec(const QByteArray &sql);
  // A string literal for SQL text, quoted and escaped by libpq for this connection.
  QByteArray literal(const QByteArray &value);
  // Runs one statement with text parameters (std::nullopt = SQL NULL).
  PgResult exec(const QByteArray &sql, const PgParams &params);

  // Runs body inside BEGIN/COMMIT, rolling back when it throws.
  template <typename F>
  auto transaction(F &&body) {
    exec("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        exec("COMMIT");
      } else {
        auto result = body();
        exec("COMMIT");
        return result;
      }
    } catch (...) {
      rollbackQuietly();
      throw;
    }
  }
  void rollbackQuietly();
  // Runs `sql` in a transaction of its own that `opening` begins (a statement prepared once per
  // connection under `openName`), in one round trip: BEGIN, the opening statement, `sql` and COMMIT
  // are sent together. The first failure throws its error; nothing after it runs and the
  // transaction is rolled back. Answers the result of `sql`.
  // With `reuseFor` (the role it runs as), `sql` is prepared on this connection the first time that
  // role runs it, and its prepared form used from then on (each role plans its own: what a plan may
  // take in, such as a procedure's body, is checked against the planning role). A statement whose
  // result type changed since is prepared again and the round trip sent once more (nothing of it
  // ran).
  PgResult execInTransaction(const char *openName, const QByteArray &opening, const PgParams &openParams,
                             const QByteArray &sql, const PgParams &params, const QByteArray &reuseFor = {});
  // The server process of this connection (0 when closed): changes when the connection is opened again.
  int serverProcess() const;
  // Ends a transaction some earlier failure left open, so each request starts clean.
  void ensureIdle();
  // A session setting (set_config) that holds on this connection and on every connection opened
  // again in its place; set only when it changes.
  void setSessionValue(const QByteArray &name, const QByteArray &value);

private:
  PgResult check(PGresult *result);
  PGresult *runOnce(const std::function<PGresult *()> &run);

  // Lets go of `stale` and of the oldest reusable statements past the cap (deallocated with the
  // next round trip).
  void forgetOldestReusable(const QByteArray &stale);
  void applySessionValue(const QByteArray &name, const QByteArray &value);

  PgError errorOf(PGresult *result) const;

  PGconn *m_conn = nullptr;
  QByteArray m_conninfo;
  QList<QByteArray> m_prepared;  // statements prepared on this connection
  // Statements prepared for reuse, by their role and text: their names, and the keys from the oldest.
  QHash<QByteArray, QByteArray> m_reusable;
  QList<QByteArray> m_reusableOrder;
  QList<QByteArray> m_unused;  // names of reusable statements to deallocate with the next round trip
  quint64 m_statementNumber = 0;
  QElapsedTimer m_sinceUse;      // since the last request's round trip
  QList<QPair<QByteArray, QByteArray>> m_sessionValues;
};
