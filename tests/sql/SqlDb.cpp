#include "SqlDb.h"

#include "TestEnv.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace sqltest {

std::string databaseUrl() { return TestEnv::backendSetting("QV_DATABASE_URL").toStdString(); }

Param Result::value(size_t row, const std::string &name) const {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == name) {
      if (row < rows.size()) return rows[row][c];
      ADD_FAILURE() << "row " << row << " missing (" << rows.size() << " rows)";
      return std::nullopt;
    }
  }
  ADD_FAILURE() << "column " << name << " missing";
  return std::nullopt;
}

std::string Result::scalar() const {
  if (rows.empty() || rows[0].empty() || !rows[0][0]) return {};
  return *rows[0][0];
}

SqlDb::SqlDb() {
  const std::string url = databaseUrl();
  if (url.empty()) {
    error_ = "QV_DATABASE_URL is not set and .local/backend.env has none";
    return;
  }
  conn_ = PQconnectdb(url.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    error_ = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    return;
  }
  PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
  exec("SET TIME ZONE 'Asia/Shanghai'");  // server output must not depend on the session zone
}

SqlDb::~SqlDb() {
  if (conn_) PQfinish(conn_);
}

Result SqlDb::collect(PGresult *res) {
  Result out;
  const ExecStatusType status = PQresultStatus(res);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    out.ok = true;
    const int cols = PQnfields(res);
    for (int c = 0; c < cols; ++c) out.columns.emplace_back(PQfname(res, c));
    for (int r = 0; r < PQntuples(res); ++r) {
      std::vector<Param> row;
      for (int c = 0; c < cols; ++c) {
        if (PQgetisnull(res, r, c)) row.emplace_back(std::nullopt);
        else row.emplace_back(std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
      }
      out.rows.push_back(std::move(row));
    }
  } else {
    const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    const char *msg = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    out.sqlstate = state ? state : "?????";
    out.message = msg ? msg : PQresultErrorMessage(res);
  }
  PQclear(res);
  return out;
}

Result SqlDb::exec(const std::string &sql, const std::vector<Param> &params) {
  if (!conn_) {
    Result r;
    r.sqlstate = "08000";
    r.message = error_;
    return r;
  }
  std::vector<const char *> values;
  values.reserve(params.size());
  for (const Param &p : params) values.push_back(p ? p->c_str() : nullptr);
  return collect(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                              nullptr, nullptr, 0));
}

Result SqlDb::request(const std::string &role, const std::string &claims, const std::string &sql,
                      const std::vector<Param> &params) {
  Result begin = exec("BEGIN");
  if (!begin.ok) return begin;
  exec("SET LOCAL ROLE " + role);
  exec("SELECT set_config('request.jwt.claims', $1, true)", {claims});
  Result out = exec(sql, params);
  exec(out.ok ? "COMMIT" : "ROLLBACK");
  return out;
}

Result SqlDb::as(const std::string &uid, const std::string &sql, const std::vector<Param> &params) {
  const std::string claims = "{\"sub\":\"" + uid + "\",\"role\":\"authenticated\"}";
  return request("authenticated", claims, sql, params);
}

Result SqlDb::asRole(const std::string &role, const std::string &uid, const std::string &sql,
                     const std::vector<Param> &params) {
  const std::string claims = "{\"sub\":\"" + uid + "\",\"role\":\"authenticated\"}";
  return request(role, claims, sql, params);
}

Result SqlDb::asAnon(const std::string &sql, const std::vector<Param> &params) {
  return request("anon", "{\"role\":\"anon\"}", sql, params);
}

std::string SqlDb::newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); }

std::string SqlDb::createUser(const std::string &emailPrefix, bool withPassword, const std::string &phone) {
  const std::string id = newId();
  const std::string email = emailPrefix + "-" + id.substr(0, 8) + "@example.test";
  Result r = exec(
      "INSERT INTO auth.users (id, email, phone, encrypted_password, email_confirmed_at) "
      "VALUES ($1, $2, nullif($3, ''), $4, now())",
      {id, email, phone, withPassword ? Param("$2a$10$hash") : std::nullopt});
  EXPECT_TRUE(r.ok) << r.message;
  return id;
}

}  // namespace sqltest
