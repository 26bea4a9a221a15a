#include "SqlFixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sqltest {
namespace {

class SettingsTest : public SqlTest {
 protected:
  Result feedback(const std::string &uid, const std::string &id, const std::string &title,
                  const std::string &details = "details") {
    return db.as(uid,
                 "SELECT public.submit_feedback(p_id => $1, p_category => '问题反馈', p_title => $2, "
                 "p_details => $3, p_platform => 'Mac', p_version => '1.0 (1)')",
                 {id, title, details});
  }
  Result create(const std::string &uid, const std::string &name, const std::string &scopes,
                const Param &days = std::nullopt) {
    if (!days) {
      return db.as(uid, "SELECT public.create_api_token(p_name => $1, p_scopes => $2::text[])", {name, scopes});
    }
    return db.as(uid,
                 "SELECT public.create_api_token(p_name => $1, p_scopes => $2::text[], p_expires_in_days => $3::int)",
                 {name, scopes, days});
  }
  static QJsonObject object(const Result &r) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.scalar())).object();
  }
  QJsonObject tokens(const std::string &uid) {
    const Result r = db.as(uid, "SELECT public.my_api_tokens()");
    EXPECT_TRUE(r.ok) << r.message;
    return object(r);
  }
  int feedbackRows(const std::string &uid) {
    return std::stoi(db.exec("SELECT count(*) FROM user_feedback WHERE user_id = $1", {uid}).scalar());
  }
};

TEST_F(SettingsTest, FeedbackIsIdempotentChecksInputAndRateLimits) {
  const std::string user = db.createUser("fb");
  const std::string other = db.createUser("fb2");
  const std::string first = SqlDb::newId();
  EXPECT_SQL_OK(feedback(user, first, "  Crash on open  "));
  EXPECT_SQL_OK(feedback(user, first, "Crash on open"));  // retry of the same request
  EXPECT_EQ(feedbackRows(user), 1);
  EXPECT_EQ(db.exec("SELECT title FROM user_feedback WHERE id = $1", {first}).scalar(), "Crash on open");
  EXPECT_SQL_ERROR(feedback(other, first, "x"), "42501", "permission denied");

  EXPECT_SQL_ERROR(feedback(user, SqlDb::newId(), "   "), "P0001", "invalid feedback title");
  EXPECT_SQL_ERROR(feedback(user, SqlDb::newId(), std::string(161, 'a')), "P0001", "invalid feedback title");
  EXPECT_SQL_ERROR(feedback(user, SqlDb::newId(), "t", std::string(4001, 'a')), "P0001", "invalid feedback details");
  EXPECT_SQL_ERROR(db.asAnon("SELECT public.submit_feedback(p_id => $1, p_category => 'a', p_title => 'b', "
                             "p_details => 'c', p_platform => 'Mac', p_version => '1')",
                             {SqlDb::newId()}),
                   "42501", "permission");

  for (int i = 0; i < 4; ++i) {
    EXPECT_SQL_OK(feedback(user, SqlDb::newId(), "t" + std::to_string(i)));
  }
  EXPECT_SQL_ERROR(feedback(user, SqlDb::newId(), "sixth"), "P0001", "较频繁");
  EXPECT_EQ(feedbackRows(user), 5);
  EXPECT_SQL_OK(feedback(other, SqlDb::newId(), "other user is not limited"));
}

TEST_F(SettingsTest, TokenSecretIsShownOnceAndStoredOnlyAsHash) {
  const std::string user = db.createUser("tok");
  const Result made = create(user, "  Agent  ", "{shots:write,projects:read,projects:read}", std::string("30"));
  ASSERT_TRUE(made.ok) << made.message;
  const QString token = object(made).value("token").toString();
  ASSERT_TRUE(token.startsWith("qvp_")) << token.toStdString();
  EXPECT_EQ(token.size(), 44);

  const Result row = db.exec("SELECT name, prefix, token_hash, array_to_string(scopes, ',') AS scopes, "
                             "expires_at IS NOT NULL AS expiring FROM api_tokens WHERE user_id = $1",
                             {user});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row.value(0, "name"), "Agent");
  EXPECT_EQ(row.value(0, "prefix"), token.left(12).toStdString());
  EXPECT_EQ(row.value(0, "token_hash"),
            QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString());
  EXPECT_EQ(row.value(0, "scopes"), "projects:read,shots:write");
  EXPECT_EQ(row.value(0, "expiring"), "t");
  // The secret appears in no column.
  EXPECT_EQ(db.exec("SELECT count(*) FROM api_tokens t WHERE strpos(row_to_json(t)::text, $1) > 0",
                    {token.toStdString()})
                .scalar(),
            "0");

  const QJsonObject listed = tokens(user);
  EXPECT_EQ(listed.value("limit").toInt(), 10);
  const QJsonArray list = listed.value("tokens").toArray();
  ASSERT_EQ(list.size(), 1);
  const QJsonObject t = list.first().toObject();
  EXPECT_EQ(t.value("prefix").toString(), token.left(12));
  EXPECT_FALSE(t.value("expired").toBool());
  EXPECT_TRUE(t.value("last_used_at").isNull());
  EXPECT_FALSE(QJsonDocument(listed).toJson().contains(token.toUtf8()));
  EXPECT_FALSE(t.contains("token_hash"));

  // Input rules.
  EXPECT_SQL_ERROR(create(user, " ", "{projects:read}"), "P0001", "invalid token name");
  EXPECT_SQL_ERROR(create(user, std::string(61, 'n'), "{projects:read}"), "P0001", "invalid token name");
  EXPECT_SQL_ERROR(create(user, "n", "{}"), "P0001", "invalid token scopes");
  EXPECT_SQL_ERROR(create(user, "n", "{admin}"), "P0001", "invalid token scopes");
  EXPECT_SQL_ERROR(create(user, "n", "{projects:read}", std::string("7")), "P0001", "invalid token expiry");
}

TEST_F(SettingsTest, LimitCountsOnlyLiveTokensAndRevokeChecksTheOwner) {
  const std::string user = db.createUser("lim");
  const std::string stranger = db.createUser("str");
  for (int i = 0; i < 10; ++i) {
    EXPECT_SQL_OK(create(user, "t" + std::to_string(i), "{projects:read}"));
  }
  EXPECT_SQL_ERROR(create(user, "eleventh", "{projects:read}"), "P0001", "token_limit_reached");

  // An expired token is listed as expired and no longer counts.
  db.exec("UPDATE api_tokens SET expires_at = now() - interval '1 day' WHERE user_id = $1 AND name = 't0'", {user});
  EXPECT_SQL_OK(create(user, "eleventh", "{projects:read}"));
  QJsonArray list = tokens(user).value("tokens").toArray();
  EXPECT_EQ(list.size(), 11);
  int expired = 0;
  for (const auto &v : list) expired += v.toObject().value("expired").toBool() ? 1 : 0;
  EXPECT_EQ(expired, 1);

  const std::string id = list.first().toObject().value("id").toString().toStdString();
  EXPECT_SQL_ERROR(db.as(stranger, "SELECT public.revoke_api_token(p_id => $1)", {id}), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(stranger, "SELECT public.revoke_api_token(p_id => $1)", {SqlDb::newId()}), "42501",
                   "permission denied");
  EXPECT_EQ(tokens(user).value("tokens").toArray().size(), 11);
  EXPECT_SQL_OK(db.as(user, "SELECT public.revoke_api_token(p_id => $1)", {id}));
  EXPECT_EQ(tokens(user).value("tokens").toArray().size(), 10);
  EXPECT_EQ(tokens(stranger).value("tokens").toArray().size(), 0);
  // No direct table access.
  EXPECT_FALSE(db.as(user, "SELECT * FROM public.api_tokens").ok);
}

TEST_F(SettingsTest, GrantsAreListedAndRevokedByTheirOwnerOnly) {
  const std::string user = db.createUser("gr");
  const std::string stranger = db.createUser("gr2");
  const std::string grant = db.exec("INSERT INTO oauth_grants (user_id, client_name, scopes) "
                                    "VALUES ($1, 'Claude', '{projects:read}') RETURNING id",
                                    {user})
                                .scalar();
  const Result listed = db.as(user, "SELECT public.my_oauth_grants()");
  ASSERT_TRUE(listed.ok) << listed.message;
  const QJsonArray grants = QJsonDocument::fromJson(QByteArray::fromStdString(listed.scalar())).array();
  ASSERT_EQ(grants.size(), 1);
  EXPECT_EQ(grants.first().toObject().value("name").toString(), "Claude");

  EXPECT_SQL_ERROR(db.as(stranger, "SELECT public.revoke_oauth_grant(p_id => $1)", {grant}), "42501",
                   "permission denied");
  EXPECT_SQL_OK(db.as(user, "SELECT public.revoke_oauth_grant(p_id => $1)", {grant}));
  EXPECT_EQ(db.as(user, "SELECT public.my_oauth_grants()").scalar(), "[]");
}

}  // namespace
}  // namespace sqltest
