#include "SqlFixture.h"

namespace sqltest {
namespace {

// Client review: publication by request id, who manages versions, the public page and its
// feedback, and handling feedback.
class ClientReviewTest : public SqlTest {
 protected:
  std::string owner = db.createUser("rv-owner");
  std::string admin = db.createUser("rv-admin");
  std::string editor = db.createUser("rv-editor");
  std::string project = newProject(owner, "Review");

  void SetUp() override {
    ASSERT_TRUE(addMember(owner, project, admin, "admin").ok);
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
    Shot first;
    first.number = "1";
    first.content = "开场";
    Shot second;
    second.number = "2";
    second.order = 2;
    second.content = "对白";
    ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), first).ok);
    ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), second).ok);
  }
  Result publish(const std::string &caller, const std::string &request, const std::string &projectID = "",
                 const std::string &title = "初剪") {
    return db.asRole("review_publisher", caller,
                     "SELECT public.review_publish(p_project_id => $1, p_request_id => $2, p_title => $3)::text",
                     {projectID.empty() ? project : projectID, request, title});
  }
  std::string field(const Result &r, const std::string &key) {
    return db.exec("SELECT $1::jsonb ->> $2", {r.scalar(), key}).scalar();
  }
  Result leave(const std::string &token, const std::string &kind, const std::string &body,
               const std::string &shot = "", const std::string &name = "客户") {
    return db.asAnon("SELECT public.review_leave_feedback(p_token => $1, p_author_name => $2, p_shot_id => $3, "
                     "p_kind => $4, p_body => $5)::text",
                     {token, name, shot, kind, body});
  }
};

TEST_F(ClientReviewTest, PublishingIsIdempotentPerRequestAndFreezesTheShots) {
  const std::string request = SqlDb::newId();
  const Result first = publish(owner, request);
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_EQ(field(first, "version"), "1");
  const std::string token = field(first, "token");
  EXPECT_GE(token.size(), 12u);
  // The same request answers the same version; a new one makes version 2 (also by an admin).
  EXPECT_EQ(field(publish(owner, request), "token"), token);
  EXPECT_EQ(field(publish(admin, SqlDb::newId()), "version"), "2");
  EXPECT_EQ(db.exec("SELECT count(*) FROM project_reviews WHERE project_id = $1", {project}).scalar(), "2");
  EXPECT_EQ(db.exec("SELECT string_agg(content, ',' ORDER BY position) FROM review_shots WHERE review_id = $1",
                    {request})
                .scalar(),
            "开场,对白");
  // Later edits never change a published version.
  Shot changed;
  changed.content = "改了";
  ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), changed).ok);
  EXPECT_EQ(db.exec("SELECT count(*) FROM review_shots WHERE review_id = $1", {request}).scalar(), "2");

  // An editor may not publish; a request id of another project asks for a new version.
  EXPECT_SQL_ERROR(publish(editor, SqlDb::newId()), "42501", "只有项目所有者或项目管理员");
  const std::string other = newProject(owner, "Other");
  EXPECT_SQL_ERROR(publish(owner, request, other), "P0001", "请发布新版本");
  EXPECT_SQL_ERROR(publish(owner, SqlDb::newId(), "", std::string(101, 'x')), "P0001", "请发布新版本");
}

TEST_F(ClientReviewTest, PublicPageShowsOnlyLiveVersionsAndTakesFeedbackThatIsThenHandled) {
  const std::string request = SqlDb::newId();
  const std::string token = field(publish(owner, request), "token");
  const Result page = db.asAnon("SELECT public.review_page(p_token => $1)::text", {token});
  ASSERT_TRUE(page.ok) << page.message;
  EXPECT_EQ(field(page, "valid"), "true");
  const std::string shot = db.exec("SELECT id FROM review_shots WHERE review_id = $1 AND position = 2", {request}).scalar();

  EXPECT_EQ(leave(token, "comment", "第二镜再亮一点", shot).scalar(), "true");
  EXPECT_EQ(leave(token, "comment", "整体不错").scalar(), "true");
  EXPECT_EQ(leave(token, "approved", "").scalar(), "true");
  // Refused: empty remark, no name, unknown kind, a shot of no version, a made-up token.
  EXPECT_EQ(leave(token, "comment", "   ").scalar(), "false");
  EXPECT_EQ(leave(token, "comment", "x", "", " ").scalar(), "false");
  EXPECT_EQ(leave(token, "delete", "x").scalar(), "false");
  EXPECT_EQ(leave(token, "comment", "x", SqlDb::newId()).scalar(), "false");
  EXPECT_EQ(leave("AAAAAAAAAAAAAAAA", "comment", "x").scalar(), "false");

  const Result listed = db.as(admin, "SELECT public.list_project_reviews(p_project_id => $1)::text", {project});
  ASSERT_TRUE(listed.ok) << listed.message;
  EXPECT_EQ(db.exec("SELECT ($1::jsonb -> 0 ->> 'unresolved') || '/' || ($1::jsonb -> 0 ->> 'approvals')",
                    {listed.scalar()})
                .scalar(),
            "2/1");
  EXPECT_SQL_ERROR(db.as(editor, "SELECT public.list_project_reviews(p_project_id => $1)", {project}), "42501",
                   "permission denied");

  const Result detail = db.as(owner, "SELECT public.get_project_review(p_review_id => $1)::text", {request});
  ASSERT_TRUE(detail.ok) << detail.message;
  EXPECT_EQ(db.exec("SELECT $1::jsonb -> 'feedback' -> 0 ->> 'shot_id'", {detail.scalar()}).scalar(),
            db.exec("SELECT upper($1)", {shot}).scalar());
  const std::string item = db.exec("SELECT $1::jsonb -> 'feedback' -> 0 ->> 'id'", {detail.scalar()}).scalar();
  EXPECT_SQL_OK(db.as(owner, "SELECT public.resolve_review_feedback(p_feedback_id => $1, p_reply => $2, p_resolved => true)",
                      {item, " 已调亮 "}));
  EXPECT_EQ(db.exec("SELECT reply || '|' || resolved::text FROM review_feedback WHERE id = $1", {item}).scalar(),
            " 已调亮 |true");
  EXPECT_SQL_ERROR(db.as(editor, "SELECT public.resolve_review_feedback(p_feedback_id => $1, p_reply => '', p_resolved => false)",
                         {item}),
                   "42501", "permission denied");

  // A closed link shows nothing and takes nothing; reopened it works again; deleted it is gone.
  EXPECT_SQL_OK(db.as(owner, "SELECT public.set_project_review_enabled(p_review_id => $1, p_enabled => false)", {request}));
  EXPECT_EQ(field(db.asAnon("SELECT public.review_page(p_token => $1)::text", {token}), "valid"), "false");
  EXPECT_EQ(leave(token, "comment", "late").scalar(), "false");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.set_project_review_enabled(p_review_id => $1, p_enabled => true)", {request}));
  EXPECT_EQ(field(db.asAnon("SELECT public.review_page(p_token => $1)::text", {token}), "valid"), "true");
  db.exec("UPDATE project_reviews SET expires_at = now() - interval '1 second' WHERE id = $1", {request});
  EXPECT_EQ(field(db.asAnon("SELECT public.review_page(p_token => $1)::text", {token}), "valid"), "false");
  const std::string other = newProject(owner, "Other");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.delete_project_review(p_project_id => $1, p_review_id => $2)", {other, request}),
                   "P0001", "review not found");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project_review(p_project_id => $1, p_review_id => $2)", {project, request}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project_review(p_project_id => $1, p_review_id => $2)", {project, request}));
  EXPECT_EQ(db.exec("SELECT count(*) FROM review_feedback WHERE id = $1", {item}).scalar(), "0");
}

}  // namespace
}  // namespace sqltest
