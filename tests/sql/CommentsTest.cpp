#include "SqlFixture.h"

namespace sqltest {
namespace {

// Comments on shots: who may write, count and delete them, whom they notify, and blocking.
class CommentsTest : public SqlTest {
 protected:
  std::string owner = db.createUser("owner");
  std::string editor = db.createUser("editor");
  std::string viewer = db.createUser("viewer");
  std::string stranger = db.createUser("stranger");
  std::string project = newProject(owner, "Comments");
  std::string shot = SqlDb::newId();

  void SetUp() override {
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
    ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
    ASSERT_TRUE(upsertShot(owner, project, shot, Shot{}).ok);
  }
  Result add(const std::string &caller, const std::string &body, const std::string &mentions = "{}") {
    return db.as(caller, "SELECT public.add_shot_comment(p_shot_id => $1, p_body => $2, p_mentions => $3::text[])",
                 {shot, body, mentions});
  }
  std::string counts(const std::string &caller) {
    return db.as(caller, "SELECT coalesce(string_agg(n::text, ','), '') FROM public.shot_comment_counts(p_project_id => $1)",
                 {project})
        .scalar();
  }
  // "kind:mention" of the user's notifications, oldest first.
  std::string notified(const std::string &user) {
    return db.exec("SELECT coalesce(string_agg(kind || ':' || is_mention::text, ',' ORDER BY created_at), '') "
                   "FROM notifications WHERE user_id = $1 AND kind = 'comment'",
                   {user})
        .scalar();
  }
};

TEST_F(CommentsTest, ReadersCommentAndMentionsNotifyExactlyTheNamedMembers) {
  const std::string upperEditor = db.exec("SELECT upper($1)", {editor}).scalar();
  // The viewer mentions the editor (twice, in upper case), a stranger, themselves and garbage.
  const Result r = add(viewer, "看一下 @编辑", "{" + upperEditor + "," + editor + "," + stranger + "," + viewer + ",nonsense}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(db.exec("SELECT array_length(mentions, 1) FROM shot_comments WHERE id = $1", {r.scalar()}).scalar(), "1");
  EXPECT_EQ(notified(editor), "comment:true");
  EXPECT_EQ(notified(owner), "comment:false");  // the owner hears of every comment
  EXPECT_EQ(notified(stranger), "");
  EXPECT_EQ(notified(viewer), "");
  EXPECT_NE(eventKinds(project).find("shot.commented"), std::string::npos);

  // An earlier commenter hears of the next comment; someone who blocked the author does not.
  EXPECT_SQL_OK(db.as(owner, "SELECT public.block_user(p_user_id => $1)", {editor}));
  ASSERT_TRUE(add(editor, "收到").ok);
  EXPECT_EQ(notified(viewer), "comment:false");
  EXPECT_EQ(notified(owner), "comment:false");

  EXPECT_SQL_ERROR(add(stranger, "hi"), "42501", "permission denied");
  EXPECT_SQL_ERROR(add(viewer, "   "), "P0001", "empty");
  EXPECT_SQL_ERROR(add(viewer, std::string(2001, 'x')), "P0001", "too long");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}));
  EXPECT_SQL_ERROR(add(viewer, "late"), "P0001", "shot not found");
}

TEST_F(CommentsTest, CountsLeaveOutBlockedAuthorsAndDeletedShots) {
  ASSERT_TRUE(add(viewer, "一").ok);
  ASSERT_TRUE(add(editor, "二").ok);
  ASSERT_TRUE(add(editor, "三").ok);
  EXPECT_EQ(counts(owner), "3");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.block_user(p_user_id => $1)", {editor}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.block_user(p_user_id => $1)", {editor}));  // idempotent
  EXPECT_EQ(counts(owner), "1");
  EXPECT_EQ(db.as(owner, "SELECT public.my_blocked_users()::text").scalar(),
            "[\"" + db.exec("SELECT upper($1)", {editor}).scalar() + "\"]");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.unblock_user(p_user_id => $1)", {editor}));
  EXPECT_EQ(counts(owner), "3");
  EXPECT_EQ(db.as(owner, "SELECT public.my_blocked_users()::text").scalar(), "[]");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.block_user(p_user_id => $1)", {owner}), "P0001", "yourself");
  EXPECT_SQL_ERROR(db.as(stranger, "SELECT * FROM public.shot_comment_counts(p_project_id => $1)", {project}), "42501",
                   "permission denied");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}));
  EXPECT_EQ(counts(owner), "");
}

TEST_F(CommentsTest, DeleteAndReport) {
  const std::string mine = add(viewer, "我的").scalar();
  const std::string theirs = add(editor, "别人的").scalar();
  EXPECT_SQL_ERROR(db.as(viewer, "SELECT public.delete_shot_comment(p_id => $1)", {theirs}), "42501", "permission denied");
  EXPECT_SQL_OK(db.as(viewer, "SELECT public.report_comment(p_comment_id => $1, p_reason => '骚扰或辱骂')", {theirs}));
  EXPECT_EQ(db.exec("SELECT comment_body || '/' || reason FROM comment_reports WHERE comment_id = $1", {theirs}).scalar(),
            "别人的/骚扰或辱骂");
  EXPECT_SQL_ERROR(db.as(stranger, "SELECT public.report_comment(p_comment_id => $1, p_reason => 'x')", {theirs}),
                   "42501", "permission denied");
  EXPECT_SQL_OK(db.as(viewer, "SELECT public.delete_shot_comment(p_id => $1)", {mine}));
  EXPECT_SQL_OK(db.as(editor, "SELECT public.delete_shot_comment(p_id => $1)", {theirs}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shot_comment(p_id => $1)", {SqlDb::newId()}));
  EXPECT_EQ(db.exec("SELECT count(*) FROM shot_comments WHERE shot_id = $1", {shot}).scalar(), "0");
  // The report outlives the comment.
  EXPECT_EQ(db.exec("SELECT count(*) FROM comment_reports WHERE comment_id = $1", {theirs}).scalar(), "1");
}

}  // namespace
}  // namespace sqltest
