#include "SqlFixture.h"

#include <libpq-fe.h>

namespace sqltest {
namespace {

// ---------------------------------------------------------------------------------------------
// A deleted comment leaves no copy of its text: not in the activity feed, not in anybody's
// notifications, not in what realtime announces about the deletion.

enum class Removal { ByAuthor, ByEditor, WithShot, WithAuthorsAccount };

struct RemovalCase {
  const char *name;
  Removal removal;
};

class DeletedCommentTest : public SqlTest, public ::testing::WithParamInterface<RemovalCase> {
protected:
  std::string owner = db.createUser("dc-owner");
  std::string editor = db.createUser("dc-editor");
  std::string author = db.createUser("dc-author");
  std::string mentioned = db.createUser("dc-mentioned");
  std::string project = newProject(owner, "Comments");
  std::string shot = SqlDb::newId();

  void SetUp() override {
    SqlTest::SetUp();
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
    ASSERT_TRUE(addMember(owner, project, author, "viewer").ok);
    ASSERT_TRUE(addMember(owner, project, mentioned, "viewer").ok);
    ASSERT_TRUE(upsertShot(owner, project, shot, Shot{}).ok);
  }

  std::string comment(const std::string &body) {
    const Result r = db.as(
        author, "SELECT public.add_shot_comment(p_shot_id => $1, p_body => $2, p_mentions => $3::text[])",
        {shot, body, "{" + mentioned + "}"});
    EXPECT_TRUE(r.ok) << r.message;
    return r.scalar();
  }

  // Bodies of the user's notifications, joined by "|".
  std::string notificationBodies(const std::string &user) {
    return db
        .as(user,
            "SELECT coalesce(string_agg(coalesce(body, ''), '|' ORDER BY body), '') "
            "FROM public.my_notifications_v2(p_limit => 40)")
        .scalar();
  }

  // How many of the project's events carry `text`.
  std::string eventsWith(const std::string &text) {
    return db
        .exec("SELECT count(*) FROM activity_events WHERE project_id = $1 AND strpos(metadata::text, $2) > 0",
              {project, text})
        .scalar();
  }

  std::string eventOf(const std::string &commentID, const char *key) {
    return db
        .exec(
            "SELECT coalesce(metadata ->> $2, '<none>') FROM activity_events "
            "WHERE kind = 'shot.commented' AND metadata ->> 'comment_id' = $1",
            {commentID, key})
        .scalar();
  }

  // Payloads of the realtime announcements made since the last call.
  std::vector<std::string> announcements() {
    std::vector<std::string> out;
    PQconsumeInput(db.raw());
    while (PGnotify *n = PQnotifies(db.raw())) {
      out.emplace_back(n->extra);
      PQfreemem(n);
    }
    return out;
  }
};

TEST_P(DeletedCommentTest, LeavesNoTextInTheFeedNotificationsOrAnnouncements) {
  const std::string secret = "my bank PIN is 4921 (oops)";
  const std::string kept = "keep this one";
  const std::string gone = comment(secret);
  const std::string stays = comment(kept);
  ASSERT_EQ(eventsWith(secret), "1");
  ASSERT_NE(notificationBodies(mentioned).find(secret), std::string::npos);
  ASSERT_NE(notificationBodies(owner).find(secret), std::string::npos);

  db.exec("LISTEN qv_changes");
  announcements();
  switch (GetParam().removal) {
    case Removal::ByAuthor:
      EXPECT_SQL_OK(db.as(author, "SELECT public.delete_shot_comment(p_id => $1)", {gone}));
      break;
    case Removal::ByEditor:
      EXPECT_SQL_OK(db.as(editor, "SELECT public.delete_shot_comment(p_id => $1)", {gone}));
      break;
    case Removal::WithShot:
      EXPECT_SQL_OK(db.exec("DELETE FROM shots WHERE id = $1", {shot}));
      break;
    case Removal::WithAuthorsAccount:
      EXPECT_SQL_OK(db.as(author, "SELECT public.delete_my_account()"));
      break;
  }
  const std::vector<std::string> announced = announcements();
  db.exec("UNLISTEN qv_changes");

  EXPECT_EQ(db.exec("SELECT count(*) FROM shot_comments WHERE id = $1", {gone}).scalar(), "0");
  // The event stays, findable by the comment's id, without the text.
  EXPECT_EQ(eventsWith(secret), "0");
  EXPECT_EQ(eventOf(gone, "comment"), "<none>");
  EXPECT_EQ(eventOf(gone, "shot_number"), "1");
  EXPECT_EQ(db.exec("SELECT count(*) FROM notifications WHERE comment_id = $1", {gone}).scalar(), "0");
  EXPECT_EQ(notificationBodies(mentioned).find(secret), std::string::npos);
  EXPECT_EQ(notificationBodies(owner).find(secret), std::string::npos);
  EXPECT_FALSE(announced.empty());
  // A piece of the text that no id, time or number of another announcement can hold by chance.
  for (const std::string &payload : announced) EXPECT_EQ(payload.find("bank PIN"), std::string::npos) << payload;

  // The other comment of the shot keeps its text and its notifications while it exists.
  if (GetParam().removal == Removal::ByAuthor || GetParam().removal == Removal::ByEditor) {
    EXPECT_EQ(eventOf(stays, "comment"), kept);
    EXPECT_NE(notificationBodies(mentioned).find(kept), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Removals, DeletedCommentTest,
                         ::testing::Values(RemovalCase{"ByAuthor", Removal::ByAuthor},
                                           RemovalCase{"ByEditor", Removal::ByEditor},
                                           RemovalCase{"WithShot", Removal::WithShot},
                                           RemovalCase{"WithAuthorsAccount", Removal::WithAuthorsAccount}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Review links: feedback is limited per client address and version, remarks and approvals apart,
// and only the gateway's publishing role may publish.

class ReviewRulesTest : public SqlTest {
protected:
  std::string owner = db.createUser("rr-owner");
  std::string project = newProject(owner, "Review rules");
  std::string request = SqlDb::newId();
  std::string token;

  void SetUp() override {
    SqlTest::SetUp();
    ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), Shot{}).ok);
    const Result published = publish(request);
    ASSERT_TRUE(published.ok) << published.message;
    token = db.exec("SELECT token FROM project_reviews WHERE id = $1", {request}).scalar();
  }
  void TearDown() override { db.exec("SELECT set_config('request.client_addr', '', false)"); }

  Result publish(const std::string &id, const std::string &role = "review_publisher") {
    return db.asRole(
        role, owner,
        "SELECT public.review_publish(p_project_id => $1, p_request_id => $2, p_title => '')::text",
        {project, id});
  }
  // The client address the gateway names for the requests that follow.
  void from(const std::string &address) {
    db.exec("SELECT set_config('request.client_addr', $1, false)", {address});
  }
  // How many of `count` calls with `kind` were stored.
  std::string flood(int count, const std::string &kind) {
    return db
        .asAnon(
            "SELECT count(*) FILTER (WHERE public.review_leave_feedback(p_token => $1, "
            "p_author_name => '导演', p_shot_id => '', p_kind => $2, p_body => 'ok ' || g)) "
            "FROM generate_series(1, $3::int) g",
            {token, kind, std::to_string(count)})
        .scalar();
  }
  std::string leave(const std::string &kind) {
    return db
        .asAnon(
            "SELECT public.review_leave_feedback(p_token => $1, p_author_name => '客户', p_shot_id => '', "
            "p_kind => $2, p_body => '第二镜再亮一点')::text",
            {token, kind})
        .scalar();
  }
  std::string answer(const std::string &kind) {
    return db
        .asAnon(
            "SELECT api.review_feedback_store(p_token => $1, p_author_name => '客户', p_shot_id => '', "
            "p_kind => $2, p_body => '好')",
            {token, kind})
        .scalar();
  }
};

TEST_F(ReviewRulesTest, OneAddressCannotFloodAVersion) {
  from("203.0.113.7");
  const int stored = std::stoi(flood(1000, "approved")) + std::stoi(flood(1000, "comment"));
  EXPECT_LT(stored, 200);
  EXPECT_EQ(answer("comment"), "limited");
  EXPECT_EQ(answer("approved"), "limited");

  // The real client, from its own address, still gets through with both kinds.
  from("198.51.100.4");
  EXPECT_EQ(leave("comment"), "true");
  EXPECT_EQ(leave("approved"), "true");

  // An hour later the flooding address may write again, but never hold more than a quarter of
  // what the version takes of a kind.
  from("203.0.113.7");
  db.exec(
      "UPDATE api.review_feedback_senders SET created_at = created_at - interval '2 hours' WHERE review_id = "
      "$1",
      {request});
  EXPECT_EQ(answer("approved"), "stored");
  // The address already holds 500 older remarks.
  db.exec(
      "WITH s AS (SELECT sender FROM api.review_feedback_senders WHERE review_id = $1 AND kind = 'approved' "
      "           ORDER BY created_at DESC LIMIT 1), "
      "f AS (INSERT INTO review_feedback (review_id, author_name, kind, body) "
      "      SELECT $1, 'x', 'comment', 'x' FROM generate_series(1, 500) RETURNING id) "
      "INSERT INTO api.review_feedback_senders (feedback_id, review_id, sender, kind, created_at) "
      "SELECT f.id, $1, s.sender, 'comment', now() - interval '2 hours' FROM f, s",
      {request});
  EXPECT_EQ(answer("comment"), "limited");
  from("198.51.100.4");
  EXPECT_EQ(answer("comment"), "stored");

  // The quarter is counted over a day: three days on, the address writes again.
  from("203.0.113.7");
  db.exec("UPDATE api.review_feedback_senders SET created_at = created_at - interval '3 days' WHERE review_id = $1",
          {request});
  EXPECT_EQ(answer("comment"), "stored");
}

TEST_F(ReviewRulesTest, OnlyThePublishingRoleMayPublish) {
  for (const char *role : {"authenticated", "anon", "service_role"})
    EXPECT_SQL_ERROR(publish(SqlDb::newId(), role), "42501", "permission denied");
  // The role still answers for the caller named by the claims: the owner publishes, a stranger
  // does not.
  EXPECT_SQL_OK(publish(SqlDb::newId()));
  const std::string stranger = db.createUser("rr-stranger");
  EXPECT_SQL_ERROR(
      db.asRole("review_publisher", stranger,
                "SELECT public.review_publish(p_project_id => $1, p_request_id => $2, p_title => '')",
                {project, SqlDb::newId()}),
      "42501", "只有项目所有者或项目管理员");
}

// ---------------------------------------------------------------------------------------------
// Bounded rows: scene plans per project, tag keys per user.

TEST_F(SqlTest, ScenePlansStayWithinTheirCapKeepingScenesInUse) {
  const std::string owner = db.createUser("cap-owner");
  const std::string project = newProject(owner, "Scenes");
  Shot inUse;
  inUse.number = "1";
  ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), inUse).ok);
  ASSERT_TRUE(db.exec("UPDATE shots SET shooting_scene = ' 客厅 ' WHERE project_id = $1", {project}).ok);
  // Nearly full: 4,990 idle keys, two with minutes, and the scene a shot uses (oldest of all).
  ASSERT_TRUE(db.exec("INSERT INTO project_scene_plans (project_id, scene_key, est_minutes, updated_at) "
                      "SELECT $1::uuid, 'idle ' || g, CASE WHEN g <= 2 THEN 5 END, now() - interval '1 day' "
                      "FROM generate_series(1, 4990) g "
                      "UNION ALL SELECT $1::uuid, '客厅', NULL, now() - interval '2 days'",
                      {project})
                  .ok);
  const Result loop =
      db.as(owner,
            "SELECT count(public.set_scene_minutes(p_project_id => $1, p_scene_key => 'new ' || g, "
            "p_minutes => NULL)) FROM generate_series(1, 40) g",
            {project});
  ASSERT_TRUE(loop.ok) << loop.message;
  EXPECT_EQ(db.exec("SELECT count(*) FROM project_scene_plans WHERE project_id = $1", {project}).scalar(),
            "5000");
  EXPECT_EQ(
      db.exec(
            "SELECT string_agg(scene_key, ',' ORDER BY scene_key) FROM project_scene_plans "
            "WHERE project_id = $1 AND (scene_key IN ('客厅', 'new 40', 'new 1') OR est_minutes IS NOT NULL)",
            {project})
          .scalar(),
      "idle 1,idle 2,new 1,new 40,客厅");

  // A whole new order over a full plan keeps what it lists.
  const Result order = db.as(owner,
                             "SELECT public.set_scene_order(p_project_id => $1, "
                             "p_keys => ARRAY(SELECT 'order ' || g FROM generate_series(1, 3000) g))",
                             {project});
  ASSERT_TRUE(order.ok) << order.message;
  EXPECT_EQ(db.exec("SELECT count(*) FILTER (WHERE scene_key LIKE 'order %') || '/' || count(*) "
                    "FROM project_scene_plans WHERE project_id = $1",
                    {project})
                .scalar(),
            "3000/5000");
}

TEST_F(SqlTest, TagKeysPerUserStayWithinTheirCapDroppingTheLeastRecentlyUsed) {
  const std::string user = db.createUser("cap-tags");
  ASSERT_TRUE(db.exec("INSERT INTO shot_tag_usage (user_id, tag_key, tag, uses, last_used_at) "
                      "SELECT $1, 'old ' || g, 'old ' || g, 1, now() - (g || ' minutes')::interval "
                      "FROM generate_series(1, 995) g",
                      {user})
                  .ok);
  const Result loop =
      db.as(user,
            "SELECT count(public.record_shot_tags(p_tags => ARRAY(SELECT 'new ' || c || '-' || t "
            "FROM generate_series(1, 10) t))) FROM generate_series(1, 5) c");
  ASSERT_TRUE(loop.ok) << loop.message;
  EXPECT_EQ(db.exec("SELECT count(*) FROM shot_tag_usage WHERE user_id = $1", {user}).scalar(), "1000");
  // The 50 new keys all stay; the 45 dropped are the oldest ("old 951" to "old 995").
  EXPECT_EQ(db.exec("SELECT count(*) FILTER (WHERE tag_key LIKE 'new %') || ',' || "
                    "min(substr(tag_key, 5)::int) FILTER (WHERE tag_key LIKE 'old %') || ',' || "
                    "max(substr(tag_key, 5)::int) FILTER (WHERE tag_key LIKE 'old %') "
                    "FROM shot_tag_usage WHERE user_id = $1",
                    {user})
                .scalar(),
            "50,1,950");
}

}  // namespace
}  // namespace sqltest
