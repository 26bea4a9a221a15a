/*
 * Keeps one blocking libpq connection usable across requests and turns its failures into PgError.
 * The exec() calls go through ensureOpen(), runOnce() and check(), which reopen a lost connection,
 * send again where that is allowed, and throw on a bad result. execInTransaction() instead
 * pipelines a whole transaction and keeps statements prepared between calls. What is known of
 * prepared statements belongs to one server session, so open() clears it, while the session values
 * are kept and applied again.
 */
#include "PgConnection.h"

#include <QVarLengthArray>

// SQL NULL comes out as an empty array, the same as an empty string, so callers that care must ask
// isNull() first.
QByteArray PgResult::value(int row, int column) const {
  return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

PgConnection::~PgConnection() {
  if (m_conn) PQfinish(m_conn);
}

// The conninfo is stored before connecting, so after a failure ensureOpen() can try again with it.
// The statement lists are cleared because prepared statements end with their server session.
bool PgConnection::open(const QByteArray &conninfo, QByteArray *error) {
  m_conninfo = conninfo;
  m_prepared.clear();
  m_reusable.clear();
  m_reusableOrder.clear();
  m_unused.clear();
  if (m_conn) PQfinish(m_conn);
  m_conn = PQconnectdb(conninfo.constData());
  if (PQstatus(m_conn) != CONNECTION_OK) {
    *error = QByteArray(PQerrorMessage(m_conn)).trimmed();
    // PQconnectdb hands back an object even when connecting failed, and its error text had to be
    // copied out first. The null pointer makes the next ensureOpen() connect again.
    PQfinish(m_conn);
    m_conn = nullptr;
    return false;
  }
  // These settings fix the text form of dates and times, such as the "+00" timestamps that
  // JsonWriter::isoTimestamp takes.
  PQclear(PQexec(m_conn, "SET TimeZone = 'UTC'; SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'iso_8601'"));
  for (const auto &setting : std::as_const(m_sessionValues)) applySessionValue(setting.first, setting.second);
  return true;
}

// Calls libpq directly because exec() may reopen the connection, and open() is what calls this.
// The false argument makes the setting last for the session, not just the transaction.
void PgConnection::applySessionValue(const QByteArray &name, const QByteArray &value) {
  const char *values[] = {name.constData(), value.constData()};
  PQclear(PQexecParams(m_conn, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0));
}

void PgConnection::setSessionValue(const QByteArray &name, const QByteArray &value) {
  for (auto &setting : m_sessionValues) {
    if (setting.first != name) continue;
    if (setting.second == value) return;
    // Recorded before it is sent, so if exec() has to reconnect, open() already applies the new
    // value.
    setting.second = value;
    exec("SELECT set_config($1, $2, false)", {name, value});
    return;
  }
  m_sessionValues.append({name, value});
  exec("SELECT set_config($1, $2, false)", {name, value});
}

// PQstatus tells what libpq has noticed so far: a connection the server closed while idle can
// still read as OK here. runOnce() and execInTransaction() deal with that case.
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
  // The result is dropped without a check, so that in the catch block of transaction() the error
  // that caused the rollback is the one that reaches the caller.
  if (m_conn) PQclear(PQexec(m_conn, "ROLLBACK"));
}

PgResult PgConnection::check(PGresult *result) {
  // Ownership is taken first, so the result is freed on the throwing path too; errorOf() has
  // copied its fields by then.
  PgResult owned(result);
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return owned;
  throw errorOf(result);
}

// With a null result, or fields the server left out, the message comes from the connection and the
// SQLSTATE falls back to 08006, connection failure.
PgError PgConnection::errorOf(PGresult *result) const {
  PgError error;
  if (result) {
    error.sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    error.message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    error.detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    error.hint = PQresultErrorField(result, PG_DIAG_MESSAGE_HINT);
  }
  if (error.message.isEmpty()) error.message = QByteArray(PQerrorMessage(m_conn)).trimmed();
  if (error.sqlState.isEmpty()) error.sqlState = "08006";
  return error;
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
      // The callback reads m_conn when it is called, so this second run goes to the connection
      // just opened. If reopening failed, the first result is returned and check() reports it.
      result = run();
    }
  }
  return result;
}

// Escaping depends on the connection's settings, so an open connection is needed. The surrounding
// quotes are part of the result: it's becomes 'it''s'.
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

namespace {

// How long a connection may have been idle before a request first checks it is still there.
constexpr qint64 kIdleCheckMs = 1000;

// Statements kept prepared for reuse on one connection.
constexpr qsizetype kMaxReusable = 128;

// The values and lengths libpq takes for text parameters; a NUL inside a value is refused.
struct ParamArrays {
  // Holds pointers into params, which must outlive this object. A missing value becomes a null
  // pointer, SQL NULL, while an empty one points to an empty string. libpq reads text parameters
  // up to the first NUL, so one inside a value would cut it short.
  explicit ParamArrays(const PgParams &params) : values(params.size()), lengths(params.size()) {
    for (qsizetype i = 0; i < params.size(); ++i) {
      if (params[i] && params[i]->contains('\0')) throw PgError{"22021", "a value holds a NUL character", {}, {}};
      values[i] = params[i] ? params[i]->constData() : nullptr;
      lengths[i] = params[i] ? static_cast<int>(params[i]->size()) : 0;
    }
  }
  int count() const { return static_cast<int>(values.size()); }
  QVarLengthArray<const char *, 16> values;
  QVarLengthArray<int, 16> lengths;
};

}  // namespace

PgResult PgConnection::exec(const QByteArray &sql, const PgParams &params) {
  if (!ensureOpen()) throw PgError{"08006", "database connection lost", {}, {}};
  const ParamArrays p(params);
  return check(runOnce([&] {
    return PQexecParams(m_conn, sql.constData(), p.count(), nullptr, p.values.data(), p.lengths.data(), nullptr, 0);
  }));
}

// Queues the steps in pipeline mode, then reads the results in the same order. The first reusable
// call on a new connection sends six steps (two prepares, BEGIN, opening, sql, COMMIT), the next
// one four. The loop comes round again only for a stale plan.
PgResult PgConnection::execInTransaction(const char *openName, const QByteArray &opening, const PgParams &openParams,
                                         const QByteArray &sql, const PgParams &params, const QByteArray &reuseFor) {
  const ParamArrays o(openParams);
  const ParamArrays p(params);
  if (!ensureOpen()) throw PgError{"08006", "database connection lost", {}, {}};
  // Must come before pipeline mode, in which PQexec, and so the rollback, is not allowed.
  ensureIdle();
  // A connection the server ended while it was idle (a restart) is noticed before anything is sent
  // and opened again; once the statements are sent, a lost connection is reported instead. One
  // used a moment ago is taken as it is.
  const qint64 idle = m_sinceUse.isValid() ? m_sinceUse.elapsed() : kIdleCheckMs;
  if (idle >= kIdleCheckMs && (!PQconsumeInput(m_conn) || PQstatus(m_conn) == CONNECTION_BAD)) {
    QByteArray error;
    if (!open(m_conninfo, &error)) throw PgError{"08006", "database connection lost", {}, {}};
  }
  const bool reuse = !reuseFor.isEmpty();
  const QByteArray key = reuse ? reuseFor + '\n' + sql : QByteArray();
  enum class Step { prepareOpening, prepareSql, begin, opening, sql, commit, unprepare };
  for (int attempt = 0;; ++attempt) {
    QVarLengthArray<Step, 12> steps;
    QByteArray sqlName;
    if (reuse) {
      const auto known = m_reusable.constFind(key);
      // The counter is not reset by open() and a failed prepare uses up its number, so a new name
      // does not clash with one still waiting to be deallocated.
      sqlName = known != m_reusable.constEnd() ? *known : "qv_r" + QByteArray::number(++m_statementNumber);
      if (known == m_reusable.constEnd()) steps.append(Step::prepareSql);
    }
    // Looked up by name alone, so each openName must stand for one opening text: a different text
    // under a known name would not be prepared.
    if (!m_prepared.contains(QByteArray(openName))) steps.prepend(Step::prepareOpening);
    for (const Step step : {Step::begin, Step::opening, Step::sql, Step::commit}) steps.append(step);
    // Statements no longer reused are let go after the commit; any not reached stay for the next time.
    const QList<QByteArray> unused = m_unused;
    for (qsizetype i = 0; i < unused.size(); ++i) steps.append(Step::unprepare);
    if (!PQenterPipelineMode(m_conn)) throw errorOf(nullptr);
    bool sent = true;
    qsizetype unprepared = 0;
    for (const Step step : steps) {
      switch (step) {
        case Step::prepareOpening:
          sent = sent && PQsendPrepare(m_conn, openName, opening.constData(), 0, nullptr);
          break;
        case Step::prepareSql:
          sent = sent && PQsendPrepare(m_conn, sqlName.constData(), sql.constData(), 0, nullptr);
          break;
        case Step::begin:
          sent = sent && PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
          break;
        case Step::opening:
          sent = sent &&
                 PQsendQueryPrepared(m_conn, openName, o.count(), o.values.data(), o.lengths.data(), nullptr, 0);
          break;
        case Step::sql:
          sent = sent && (reuse ? PQsendQueryPrepared(m_conn, sqlName.constData(), p.count(), p.values.data(),
                                                      p.lengths.data(), nullptr, 0)
                                : PQsendQueryParams(m_conn, sql.constData(), p.count(), nullptr, p.values.data(),
                                                    p.lengths.data(), nullptr, 0));
          break;
        case Step::commit:
          sent = sent && PQsendQueryParams(m_conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
          break;
        case Step::unprepare:
          sent = sent && PQsendQueryParams(m_conn, "DEALLOCATE " + unused[unprepared++], 0, nullptr, nullptr,
                                           nullptr, nullptr, 0);
          break;
      }
    }
    sent = sent && PQpipelineSync(m_conn);
    std::optional<PgError> failure;
    bool stalePlan = false;  // the reused statement's result type changed: it did not run
    PgResult answer;
    if (!sent) failure = errorOf(nullptr);
    // Each statement's results end with a null; the sync point ends the round trip.
    for (qsizetype i = 0; sent && i < steps.size(); ++i) {
      bool first = true;
      while (PGresult *result = PQgetResult(m_conn)) {
        PgResult owned(result);
        const ExecStatusType status = PQresultStatus(result);
        if (!first) continue;
        first = false;
        // Skipped because of an earlier failure: the step is not recorded as prepared or
        // deallocated, and the first error stays the one reported.
        if (status == PGRES_PIPELINE_ABORTED) continue;
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        switch (steps[i]) {
          case Step::prepareOpening:
            // Recorded even if a later step fails, since prepared statements outlast a rollback.
            if (ok) m_prepared.append(QByteArray(openName));
            break;
          case Step::prepareSql:
            if (ok) {
              m_reusable.insert(key, sqlName);
              m_reusableOrder.append(key);
            }
            break;
          case Step::sql:
            if (ok) answer = owned;
            stalePlan = !ok && reuse && attempt == 0 && errorOf(result).sqlState == "0A000" &&
                        QByteArray(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
                            .startsWith("cached plan must not change result type");
            break;
          case Step::unprepare:
            // Gone either way: a failure here says the server no longer has it.
            m_unused.removeOne(unused[i - (steps.size() - unused.size())]);
            break;
          default:
            break;
        }
        if (!ok && !failure && steps[i] != Step::unprepare) failure = errorOf(result);
      }
      if (PQstatus(m_conn) == CONNECTION_BAD) break;
    }
    bool synced = !sent;
    // The sync result must be read before pipeline mode can end. Counting nulls keeps this loop
    // from running forever when it does not come.
    for (int nulls = 0; !synced && nulls < 4 && PQstatus(m_conn) != CONNECTION_BAD;) {
      PGresult *result = PQgetResult(m_conn);
      if (!result) {
        ++nulls;
        continue;
      }
      synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      PQclear(result);
    }
    m_sinceUse.start();
    if (!synced || !PQexitPipelineMode(m_conn) || PQstatus(m_conn) == CONNECTION_BAD) {
      // A round trip that did not end cleanly leaves the connection unusable: the next request opens
      // a new one.
      if (!failure) failure = PgError{"08006", "database connection lost", {}, {}};
      PQfinish(m_conn);
      m_conn = nullptr;
      throw *failure;
    }
    // Done before the retry, so that the stale key is no longer found and the statement is
    // prepared under a new name.
    if (reuse) forgetOldestReusable(stalePlan ? key : QByteArray());
    if (failure) {
      ensureIdle();
      if (stalePlan) continue;
      throw *failure;
    }
    return answer;
  }
}

// m_reusable and m_reusableOrder hold the same keys and must change together. The order is that of
// preparing, not of last use: with 129 entries, the one prepared first goes.
void PgConnection::forgetOldestReusable(const QByteArray &stale) {
  const auto forget = [this](const QByteArray &text) {
    const auto known = m_reusable.constFind(text);
    if (known == m_reusable.constEnd()) return;
    m_unused.append(*known);
    m_reusable.erase(known);
    m_reusableOrder.removeOne(text);
  };
  if (!stale.isNull()) forget(stale);
  while (m_reusable.size() > kMaxReusable) forget(m_reusableOrder.first());
}
