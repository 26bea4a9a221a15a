#include "SqlFixture.h"

namespace sqltest {
namespace {

// The signed-in user's notifications, as the workspace reads them.
class NotificationsTest : public SqlTest {
 protected:
  Result list(const std::string &caller, const char *procedure = "my_notifications_v2", const Param &limit = "40") {
    return db.as(caller, std::string("SELECT * FROM public.") + procedure + "(p_limit => $1::int)", {limit});
  }
  // A notification written as the server's triggers would, created at `at`.
  std::string insert(const std::string &recipient, const std::string &kind, const std::string &project,
                     const Param &shot, const Param &actor, const std::string &at, bool mention = false) {
    return db.exec("INSERT INTO notifications (user_id, kind, project_id, shot_id, actor_id, body, is_mention, created_at) "
                   "VALUES ($1, $2, $3, $4, $5, 'body', $6::boolean, $7::timestamptz) RETURNING id",
                   {recipient, kind, project, shot, actor, mention ? "true" : "false", at})
        .scalar();
  }
};

TEST_F(NotificationsTest, ListsTheCallersOwnNewestFirstWithNames) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string project = newProject(owner, "Night Shoot");
  EXPECT_SQL_OK(db.exec("INSERT INTO profiles (id, display_name) VALUES ($1, '  导演 ') "
                        "ON CONFLICT (id) DO UPDATE SET display_name = excluded.display_name",
                        {owner}));
  // Being added by the owner announces an invitation.
  ASSERT_TRUE(addMember(owner, project, member, "editor").ok);
  const std::string shot = SqlDb::newId();
  Shot s;
  s.number = "12A";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  insert(member, "comment", project, shot, owner, "2099-01-02T00:00:00Z", true);
  insert(member, "callsheet", project, std::nullopt, std::nullopt, "2000-01-01T00:00:00Z");
  insert(owner, "comment", project, shot, member, "2099-01-03T00:00:00Z");  // someone else's

  for (const char *procedure : {"my_notifications_v2", "my_notifications"}) {
    SCOPED_TRACE(procedure);
    const Result rows = list(member, procedure);
    ASSERT_TRUE(rows.ok) << rows.message;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.value(0, "kind"), "comment");
    EXPECT_EQ(rows.value(0, "shot_number"), "12A");
    EXPECT_EQ(rows.value(0, "is_mention"), "t");
    EXPECT_EQ(rows.value(0, "actor_name"), "导演");
    EXPECT_EQ(rows.value(0, "project_name"), "Night Shoot");
    EXPECT_EQ(rows.value(0, "created_at"), "2099-01-02T00:00:00.000Z");
    EXPECT_EQ(rows.value(1, "kind"), "invite");
    EXPECT_EQ(rows.value(1, "actor_id"), owner);
    EXPECT_TRUE(isServiceTime(rows.value(1, "created_at").value_or(""))) << *rows.value(1, "created_at");
    EXPECT_EQ(rows.value(1, "shot_id"), std::nullopt);
    EXPECT_EQ(rows.value(1, "read_at"), std::nullopt);
    EXPECT_EQ(rows.value(2, "kind"), "callsheet");
    EXPECT_EQ(rows.value(2, "actor_name"), std::nullopt);
  }
  // The current project name, not the one at notification time.
  ASSERT_TRUE(upsertProject(owner, project, "Day Shoot").ok);
  EXPECT_EQ(list(member).value(0, "project_name"), "Day Shoot");
}

TEST_F(NotificationsTest, LimitAndAccessBoundTheList) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string kept = newProject(owner, "Kept");
  const std::string left = newProject(owner, "Left");
  ASSERT_TRUE(addMember(owner, kept, member, "viewer").ok);
  ASSERT_TRUE(addMember(owner, left, member, "viewer").ok);
  for (int i = 0; i < 5; ++i) insert(member, "callsheet", kept, std::nullopt, owner, "2030-01-0" + std::to_string(i + 1) + "T00:00:00Z");

  EXPECT_EQ(list(member).size(), 7u);  // five call sheets and two invitations
  const Result two = list(member, "my_notifications_v2", "2");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two.value(0, "created_at"), "2030-01-05T00:00:00.000Z");
  EXPECT_EQ(list(member, "my_notifications_v2", "0").size(), 0u);
  EXPECT_EQ(list(member, "my_notifications_v2", "-3").size(), 0u);
  EXPECT_EQ(list(member, "my_notifications_v2", std::nullopt).size(), 7u);

  // A project the member can no longer read drops out of the list.
  EXPECT_SQL_OK(db.as(member, "SELECT public.leave_project(p_project_id => $1)", {left}));
  const Result after = list(member);
  EXPECT_EQ(after.size(), 6u);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after.value(i, "project_id"), kept);

  // Without an account nothing is listed.
  EXPECT_SQL_ERROR(db.asAnon("SELECT * FROM public.my_notifications_v2(p_limit => 40)"), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.asAnon("SELECT * FROM public.my_notifications(p_limit => 40)"), "42501", "permission denied");
}

}  // namespace
}  // namespace sqltest
