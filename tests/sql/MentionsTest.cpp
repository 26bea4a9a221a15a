#include "SqlFixture.h"

namespace sqltest {
namespace {

// Comments that mention the caller, as the home page reads them.
class MentionsTest : public SqlTest {
 protected:
  Result mentions(const std::string &caller, const Param &limit = "8") {
    return db.as(caller, "SELECT * FROM public.mentions_for_me(p_limit => $1::int)", {limit});
  }
  std::string comment(const std::string &project, const std::string &shot, const Param &author,
                      const std::string &mentioned, const std::string &at, const std::string &body = "看这里") {
    return db.exec("INSERT INTO shot_comments (project_id, shot_id, author_id, body, mentions, created_at) "
                   "VALUES ($1, $2, $3, $4, ARRAY[$5]::uuid[], $6::timestamptz) RETURNING id",
                   {project, shot, author, body, mentioned, at})
        .scalar();
  }
};

TEST_F(MentionsTest, ListsOthersMentionsOfTheCallerNewestFirst) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string project = newProject(owner, "Night Shoot");
  ASSERT_TRUE(addMember(owner, project, member, "editor").ok);
  const std::string shot = SqlDb::newId();
  Shot s;
  s.number = "12A";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);

  const std::string older = comment(project, shot, owner, member, "2030-01-01T00:00:00Z", "旧");
  const std::string newer = comment(project, shot, owner, member, "2030-01-02T00:00:00Z", "新");
  const std::string authorless = comment(project, shot, std::nullopt, member, "2029-01-01T00:00:00Z");
  comment(project, shot, member, member, "2031-01-01T00:00:00Z");  // the caller's own
  comment(project, shot, member, owner, "2031-01-01T00:00:00Z");   // mentions someone else

  const Result rows = mentions(member);
  ASSERT_TRUE(rows.ok) << rows.message;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.value(0, "comment_id"), newer);
  EXPECT_EQ(rows.value(0, "project_name"), "Night Shoot");
  EXPECT_EQ(rows.value(0, "shot_id"), shot);
  EXPECT_EQ(rows.value(0, "shot_number"), "12A");
  EXPECT_EQ(rows.value(0, "author_id"), owner);
  EXPECT_EQ(rows.value(0, "body"), "新");
  EXPECT_EQ(rows.value(0, "created_at"), "2030-01-02T00:00:00.000Z");
  EXPECT_EQ(rows.value(1, "comment_id"), older);
  EXPECT_EQ(rows.value(2, "comment_id"), authorless);
  EXPECT_EQ(rows.value(2, "author_id"), std::nullopt);
  EXPECT_EQ(mentions(member, "1").size(), 1u);
  EXPECT_EQ(mentions(member, "-5").size(), 0u);
  // The owner was mentioned once, by the member.
  EXPECT_EQ(mentions(owner).size(), 1u);
}

TEST_F(MentionsTest, LeavesOutBlockedAuthorsDeletedShotsAndUnreadableProjects) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string stranger = db.createUser("stranger");
  const std::string project = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, member, "editor").ok);
  const std::string shot = SqlDb::newId();
  const std::string gone = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  s.number = "2";
  s.order = 2;
  ASSERT_TRUE(upsertShot(owner, project, gone, s).ok);
  comment(project, shot, owner, member, "2030-01-01T00:00:00Z");
  comment(project, gone, owner, member, "2030-01-02T00:00:00Z");
  ASSERT_EQ(mentions(member).size(), 2u);

  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {gone}));
  EXPECT_EQ(mentions(member).size(), 1u);

  EXPECT_SQL_OK(db.exec("INSERT INTO user_blocks (user_id, blocked_user_id) VALUES ($1, $2)", {member, owner}));
  EXPECT_EQ(mentions(member).size(), 0u);

  // A user who cannot read the project never sees mentions of it, even when named.
  comment(project, shot, owner, stranger, "2030-01-03T00:00:00Z");
  EXPECT_EQ(mentions(stranger).size(), 0u);
  EXPECT_EQ(db.asAnon("SELECT * FROM public.mentions_for_me(p_limit => 8)").size(), 0u);
}

}  // namespace
}  // namespace sqltest
