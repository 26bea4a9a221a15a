#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

// A libpq connection to the backend database (superuser URL QV_DATABASE_URL) that runs statements
// either as the owner or the way the gateway runs a request: in its own transaction, as role
// "authenticated" or "anon", with the request's JWT claims set.
namespace sqltest {

using Param = std::optional<std::string>;

struct Result {
  bool ok = false;
  std::string sqlstate;  // empty on success
  std::string message;   // primary error message
  std::vector<std::string> columns;
  std::vector<std::vector<Param>> rows;

  // Value of column `name` in row `row`; std::nullopt for SQL null. Fails the test when absent.
  Param value(size_t row, const std::string &name) const;
  // Text of the first column of the first row ("" when null or absent).
  std::string scalar() const;
  size_t size() const { return rows.size(); }
};

class SqlDb {
 public:
  SqlDb();
  ~SqlDb();
  SqlDb(const SqlDb &) = delete;
  SqlDb &operator=(const SqlDb &) = delete;

  bool connected() const { return conn_ != nullptr; }
  const std::string &connectError() const { return error_; }
  PGconn *raw() const { return conn_; }

  // As the database owner, outside any request.
  Result exec(const std::string &sql, const std::vector<Param> &params = {});
  // As signed-in user `uid`, in one request transaction (committed on success, rolled back on error).
  Result as(const std::string &uid, const std::string &sql, const std::vector<Param> &params = {});
  // As user `uid` under another role than "authenticated" (a gateway function's own role).
  Result asRole(const std::string &role, const std::string &uid, const std::string &sql,
                const std::vector<Param> &params = {});
  // With the public key only (role anon, no user).
  Result asAnon(const std::string &sql, const std::vector<Param> &params = {});

  // A new account with a unique address; returns its id (lower-case text).
  std::string createUser(const std::string &emailPrefix = "user", bool withPassword = true,
                         const std::string &phone = {});

  static std::string newId();  // a random UUID, lower-case

 private:
  Result request(const std::string &role, const std::string &claims, const std::string &sql,
                 const std::vector<Param> &params);
  static Result collect(PGresult *res);

  PGconn *conn_ = nullptr;
  std::string error_;
};

// The URL tests connect with (empty when the backend stand-in is not configured).
std::string databaseUrl();

}  // namespace sqltest
