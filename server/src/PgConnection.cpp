#include "PgConnection.h"

#include <QVarLengthArray>

QByteArray PgResult::value(int row, int column) const {
  return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

PgConnection::~PgConnection() {
  if (m_conn) PQfinish(m_conn);
}

bool PgConnection::open(const QByteArray &conninfo, QByteArray *error) {
  m_conninfo = conninfo;
  if (m_conn) PQfinish(m_conn);
  m_conn = PQconnectdb(conninfo.constData());
  if (PQstatus(m_conn) != CONNECTION_OK) {
    *error = QByteArray(PQerrorMessage(m_conn)).trimmed();
    PQfinish(m_conn);
    m_conn = nullptr;
    return false;
  }
  PQclear(PQexec(m_conn, "SET TimeZone = 'UTC'; SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'iso_8601'"));
  for (const auto &setting : std::as_const(m_sessionValues)) applySessionValue(setting.first, setting.second);
  return true;
}

void PgConnection::applySessionValue(const QByteArray &name, const QByteArray &value) {
  const char *values[] = {name.constData(), value.constData()};
  PQclear(PQexecParams(m_conn, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0));
}

void PgConnection::setSessionValue(const QByteArray &name, const QByteArray &value) {
  for (auto &setting : m_sessionValues) {
    if (setting.first != name) continue;
    if (setting.second == value) return;
    setting.second = value;
    exec("SELECT set_config($1, $2, false)", {name, value});
    return;
  }
  m_sessionValues.append({name, value});
  exec("SELECT set_config($1, $2, false)", {name, value});
}

bool PgConnection::ensureOpen() {
  if (m_conn && PQstatus(m_conn) == CONNECTION_OK) return true;
  QByteArray error;
  return open(m_conninfo, &error);
}

void PgConnection::ensureIdle() {
  if (!m_conn) return;
  const PGTransactionStatusType status = PQtransactionStatus(m_conn);
  if (status == PQTRANS_INTRANS || status == PQTRANS_INERROR) rollbackQuietly();
}

int PgConnection::serverProcess() const { return m_conn ? PQbackendPID(m_conn) : 0; }

void PgConnection::rollbackQuietly() {
  if (m_conn) PQclear(PQexec(m_conn, "ROLLBACK"));
}

PgResult PgConnection::check(PGresult *result) {
  PgResult owned(result);
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return owned;
  PgError error;
  if (result) {
    error.sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    error.message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    error.detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    error.hint = PQresultErrorField(result, PG_DIAG_MESSAGE_HINT);
  }
  if (error.message.isEmpty()) error.message = QByteArray(PQerrorMessage(m_conn)).trimmed();
  if (error.sqlState.isEmpty()) error.sqlState = "08006";
  throw error;
}

PGresult *PgConnection::runOnce(const std::function<PGresult *()> &run) {
  // A connection that died while idle (a restarted server) is opened again and the statement sent
  // once more; inside a transaction the failure is reported instead.
  const bool idle = PQtransactionStatus(m_conn) == PQTRANS_IDLE;
  PGresult *result = run();
  if (idle && PQstatus(m_conn) == CONNECTION_BAD) {
    QByteArray error;
    if (open(m_conninfo, &error)) {
      PQclear(result);
      result = run();
    }
  }
  return result;
}

QByteArray PgConnection::literal(const QByteArray &value) {
  if (!ensureOpen()) throw PgError{"08006", "database connection lost", {}, {}};
  if (value.contains('\0')) throw PgError{"22021", "a value holds a NUL character", {}, {}};
  char *quoted = PQescapeLiteral(m_conn, value.constData(), static_cast<size_t>(value.size()));
  if (!quoted) throw PgError{"22021", QByteArray(PQerrorMessage(m_conn)).trimmed(), {}, {}};
  const QByteArray out(quoted);
  PQfreemem(quoted);
  return out;
}

PgResult PgConnection::exec(const QByteArray &sql) {
  if (!ensureOpen()) throw PgError{"08006", "database connection lost", {}, {}};
  return check(runOnce([&] { return PQexec(m_conn, sql.constData()); }));
}

PgResult PgConnection::exec(const QByteArray &sql, const PgParams &params) {
  if (!ensureOpen()) throw PgError{"08006", "database connection lost", {}, {}};
  for (const auto &param : params)
    if (param && param->contains('\0')) throw PgError{"22021", "a value holds a NUL character", {}, {}};
  QVarLengthArray<const char *, 16> values(params.size());
  QVarLengthArray<int, 16> lengths(params.size());
  for (qsizetype i = 0; i < params.size(); ++i) {
    values[i] = params[i] ? params[i]->constData() : nullptr;
    lengths[i] = params[i] ? static_cast<int>(params[i]->size()) : 0;
  }
  return check(runOnce([&] {
    return PQexecParams(m_conn, sql.constData(), static_cast<int>(params.size()), nullptr, values.data(),
                        lengths.data(), nullptr, 0);
  }));
}
