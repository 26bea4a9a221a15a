#include "SqlFixture.h"

namespace sqltest {
namespace {

class ScriptsTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("owner");
    editor = db.createUser("editor");
    viewer = db.createUser("viewer");
    project = newProject(owner);
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
    ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
  }

  // The JSON answer's field `key` as text ("" for null).
  Result save(const std::string &uid, const std::string &id, const std::string &content, const Param &expected,
              bool deleted = false, const std::string &projectId = {}) {
    return db.as(uid,
                 "SELECT r->>'updated_at' AS updated_at, r->>'content' AS content, r->>'deleted_at' AS deleted_at, "
                 "r->>'created_at' AS created_at FROM public.save_project_script(p_project_id => $1, p_id => $2, "
                 "p_title => 'T', p_content => $3, p_sort_order => 0, p_deleted => $4::boolean, "
                 "p_expected_updated_at => $5::timestamptz) AS r",
                 {projectId.empty() ? project : projectId, id, content, deleted ? "true" : "false", expected});
  }
  std::string stored(const std::string &id) {
    return db.exec("SELECT content FROM project_scripts WHERE id = $1", {id}).scalar();
  }

  std::string owner, editor, viewer, project;
};

TEST_F(ScriptsTest, RevisionGuardAcceptsTheLatestAndRefusesAStaleCopy) {
  const std::string id = SqlDb::newId();
  const Result first = save(editor, id, "v1", std::nullopt);
  ASSERT_TRUE(first.ok) << first.message;
  const std::string r1 = *first.value(0, "updated_at");
  EXPECT_TRUE(isServiceTime(r1));
  EXPECT_EQ(first.value(0, "deleted_at"), std::nullopt);

  const Result second = save(owner, id, "v2 by owner", r1);
  ASSERT_TRUE(second.ok) << second.message;
  const std::string r2 = *second.value(0, "updated_at");
  EXPECT_GT(r2, r1);

  // The editor still holds r1: refused, nothing written.
  const Result stale = save(editor, id, "v2 by editor", r1);
  EXPECT_FALSE(stale.ok);
  EXPECT_EQ(stale.sqlstate, "P0001");
  EXPECT_NE(stale.message.find("script revision conflict"), std::string::npos);
  EXPECT_EQ(stored(id), "v2 by owner");

  // No revision: only a retry of the last writer passes.
  EXPECT_FALSE(save(editor, id, "blind", std::nullopt).ok);
  EXPECT_TRUE(save(owner, id, "retry", std::nullopt).ok);
  // Having seen the latest revision, the editor's write lands.
  const std::string r3 = db.exec("SELECT api.ts(updated_at) FROM project_scripts WHERE id = $1", {id}).scalar();
  EXPECT_TRUE(save(editor, id, "merged", r3).ok);
  EXPECT_EQ(stored(id), "merged");
}

TEST_F(ScriptsTest, SoftDeletionKeepsItsTimeAndRowsStayListed) {
  const std::string id = SqlDb::newId();
  const std::string r1 = *save(owner, id, "x", std::nullopt).value(0, "updated_at");
  const Result del = save(owner, id, "x", r1, true);
  ASSERT_TRUE(del.ok) << del.message;
  const std::string deletedAt = *del.value(0, "deleted_at");
  const Result again = save(owner, id, "x", *del.value(0, "updated_at"), true);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(*again.value(0, "deleted_at"), deletedAt);
  EXPECT_EQ(db.as(viewer, "SELECT count(*) FROM project_scripts WHERE project_id = $1", {project}).scalar(), "1");
}

TEST_F(ScriptsTest, AccessLevelsAndForeignIdsAreRefused) {
  const std::string id = SqlDb::newId();
  EXPECT_FALSE(save(viewer, id, "no", std::nullopt).ok);
  const std::string outsider = db.createUser("outsider");
  EXPECT_FALSE(save(outsider, id, "no", std::nullopt).ok);
  ASSERT_TRUE(save(owner, id, "mine", std::nullopt).ok);

  // The same id under another project (even one the caller owns) is refused.
  const std::string other = newProject(outsider);
  const Result moved = save(outsider, id, "stolen", std::nullopt, false, other);
  EXPECT_FALSE(moved.ok);
  EXPECT_EQ(stored(id), "mine");
  // Nobody writes the table directly.
  EXPECT_FALSE(db.as(owner, "UPDATE project_scripts SET content = 'x' WHERE id = $1", {id}).ok);
}

TEST_F(ScriptsTest, ReorderChecksTheIdsAndDoesNotConflictWithEdits) {
  const std::string a = SqlDb::newId(), b = SqlDb::newId(), gone = SqlDb::newId();
  const std::string ra = *save(owner, a, "a", std::nullopt).value(0, "updated_at");
  ASSERT_TRUE(save(owner, b, "b", std::nullopt).ok);
  const std::string rg = *save(owner, gone, "g", std::nullopt).value(0, "updated_at");
  ASSERT_TRUE(save(owner, gone, "g", rg, true).ok);

  const std::string call = "SELECT json_array_length(public.reorder_project_scripts(p_project_id => $1, "
                           "p_ids => $2::uuid[]))";
  EXPECT_FALSE(db.as(owner, call, {project, "{" + a + "}"}).ok);                       // one missing
  EXPECT_FALSE(db.as(owner, call, {project, "{" + a + "," + a + "}"}).ok);             // repeated
  EXPECT_FALSE(db.as(owner, call, {project, "{" + a + "," + b + "," + gone + "}"}).ok);  // deleted one
  EXPECT_FALSE(db.as(viewer, call, {project, "{" + b + "," + a + "}"}).ok);
  const Result ok = db.as(editor, call, {project, "{" + b + "," + a + "}"});
  ASSERT_TRUE(ok.ok) << ok.message;
  EXPECT_EQ(ok.scalar(), "3");  // every row of the project, the deleted one included
  EXPECT_EQ(db.exec("SELECT string_agg(content, ',' ORDER BY sort_order) FROM project_scripts "
                    "WHERE project_id = $1 AND deleted_at IS NULL", {project}).scalar(),
            "b,a");
  // An edit made from the revision before the reorder still lands.
  EXPECT_TRUE(save(editor, a, "a2", ra).ok);
}

}  // namespace
}  // namespace sqltest
