#include "SqlFixture.h"

namespace sqltest {
namespace {

class ShotTableLayoutsTest : public SqlTest {
 protected:
  Result get(const std::string &uid, const std::string &project) {
    return db.as(uid, "SELECT * FROM public.get_shot_table_layout_preferences(p_project_id => $1)", {project});
  }
  Result set(const std::string &uid, const std::string &project, const std::string &preferences) {
    return db.as(uid,
                 "SELECT public.set_shot_table_layout_preferences(p_project_id => $1, p_preferences => $2::jsonb)",
                 {project, preferences});
  }
};

TEST_F(ShotTableLayoutsTest, EachReaderKeepsALayoutOfTheirOwn) {
  const std::string owner = db.createUser("layout-owner");
  const std::string viewer = db.createUser("layout-viewer");
  const std::string project = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);

  EXPECT_EQ(get(owner, project).size(), 0u);
  EXPECT_SQL_OK(set(owner, project, R"({"version": 1, "visible_columns": ["size"]})"));
  EXPECT_SQL_OK(set(owner, project, R"({"version": 1, "visible_columns": ["note"]})"));
  EXPECT_SQL_OK(set(viewer, project, R"({"version": 1, "visible_columns": []})"));
  Result rows = get(owner, project);
  ASSERT_EQ(rows.size(), 1u) << rows.message;
  EXPECT_EQ(rows.value(0, "preferences"), R"({"version": 1, "visible_columns": ["note"]})");
  EXPECT_EQ(get(viewer, project).value(0, "preferences"), R"({"version": 1, "visible_columns": []})");
}

TEST_F(ShotTableLayoutsTest, RefusesStrangersAndBadValues) {
  const std::string owner = db.createUser("layout-owner");
  const std::string stranger = db.createUser("layout-stranger");
  const std::string project = newProject(owner);
  EXPECT_SQL_ERROR(get(stranger, project), "42501", "permission denied");
  EXPECT_SQL_ERROR(set(stranger, project, "{}"), "42501", "permission denied");
  EXPECT_SQL_ERROR(set(owner, project, "[1, 2]"), "22023", "must be an object");
  EXPECT_SQL_ERROR(set(owner, project, R"({"x": ")" + std::string(70000, 'a') + "\"}"), "22023", "too large");
  EXPECT_SQL_ERROR(set(owner, SqlDb::newId(), "{}"), "P0001", "project not found");
  EXPECT_EQ(get(owner, project).size(), 0u);
}

}  // namespace
}  // namespace sqltest
