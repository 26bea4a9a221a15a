#include "SqlFixture.h"

namespace sqltest {
namespace {

class ScenePlansTest : public SqlTest {
 protected:
  Result setMinutes(const std::string &uid, const std::string &project, const std::string &key, const Param &minutes) {
    return db.as(uid, "SELECT public.set_scene_minutes(p_project_id => $1, p_scene_key => $2, p_minutes => $3::int)",
                 {project, key, minutes});
  }
  Result setOrder(const std::string &uid, const std::string &project, const std::string &keys) {
    return db.as(uid, "SELECT public.set_scene_order(p_project_id => $1, p_keys => $2::text[])", {project, keys});
  }
  // "key:minutes:order;" per row in the procedure's order, "-" for null.
  std::string plan(const std::string &uid, const std::string &project) {
    const Result r = db.as(uid,
                           "SELECT string_agg(scene_key || ':' || coalesce(est_minutes::text, '-') || ':' || "
                           "coalesce(sort_order::text, '-'), ';') FROM public.project_scene_plans(p_project_id => $1)",
                           {project});
    EXPECT_TRUE(r.ok) << r.message;
    return r.scalar();
  }
};

TEST_F(ScenePlansTest, MinutesAndOrderKeepEachOther) {
  const std::string owner = db.createUser("owner");
  const std::string project = newProject(owner);
  EXPECT_EQ(plan(owner, project), "");

  EXPECT_SQL_OK(setMinutes(owner, project, "3A", std::string("45")));
  EXPECT_SQL_OK(setMinutes(owner, project, "__qv_no_scene__", std::string("30")));
  EXPECT_SQL_OK(setOrder(owner, project, "{10,3A,__qv_no_scene__}"));
  EXPECT_EQ(plan(owner, project), "10:-:0;3A:45:1;__qv_no_scene__:30:2");

  // A new order drops the places of unlisted keys, never their minutes; a repeated key keeps its first place.
  EXPECT_SQL_OK(setOrder(owner, project, "{__qv_no_scene__,客厅,__qv_no_scene__}"));
  EXPECT_EQ(plan(owner, project), "__qv_no_scene__:30:0;客厅:-:1;10:-:-;3A:45:-");

  // Null clears the minutes and keeps the place.
  EXPECT_SQL_OK(setMinutes(owner, project, "__qv_no_scene__", std::nullopt));
  EXPECT_EQ(plan(owner, project), "__qv_no_scene__:-:0;客厅:-:1;10:-:-;3A:45:-");
}

TEST_F(ScenePlansTest, LevelsAndInputAreChecked) {
  const std::string owner = db.createUser("owner");
  const std::string editor = db.createUser("editor");
  const std::string viewer = db.createUser("viewer");
  const std::string stranger = db.createUser("stranger");
  const std::string project = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);

  EXPECT_SQL_OK(setMinutes(editor, project, "1", std::string("15")));
  EXPECT_SQL_OK(setOrder(editor, project, "{1}"));
  EXPECT_EQ(plan(viewer, project), "1:15:0");

  EXPECT_SQL_ERROR(setMinutes(viewer, project, "1", std::string("30")), "42501", "permission denied");
  EXPECT_SQL_ERROR(setOrder(viewer, project, "{2,1}"), "42501", "permission denied");
  EXPECT_SQL_ERROR(setMinutes(stranger, project, "1", std::string("30")), "42501", "permission denied");
  const Result read = db.as(stranger, "SELECT * FROM public.project_scene_plans(p_project_id => $1)", {project});
  EXPECT_SQL_ERROR(read, "42501", "permission denied");
  EXPECT_SQL_ERROR(db.asAnon("SELECT * FROM public.project_scene_plans(p_project_id => $1)", {project}), "42501",
                   "permission");

  EXPECT_SQL_ERROR(setMinutes(owner, project, "1", std::string("-5")), "P0001", "minutes out of range");
  EXPECT_SQL_ERROR(setMinutes(owner, project, "", std::string("5")), "P0001", "invalid scene key");
  EXPECT_SQL_ERROR(setOrder(owner, project, "{1,\"\"}"), "P0001", "invalid scene key");
  EXPECT_SQL_ERROR(setOrder(owner, project, "{1,NULL}"), "P0001", "invalid scene key");
  EXPECT_EQ(plan(owner, project), "1:15:0");

  // No direct table access for members.
  EXPECT_FALSE(db.as(owner, "SELECT * FROM public.project_scene_plans").ok);
}

}  // namespace
}  // namespace sqltest
