#include "SqlFixture.h"

#include <algorithm>

namespace sqltest {
namespace {

class ShootDaysTest : public SqlTest {
 protected:
  // A day with the always-sent keys; `optional` adds omittable ones ("p_x => $n" fragments).
  Result upsertDay(const std::string &uid, const std::string &project, const std::string &day,
                   const std::string &members, const std::string &optional = {}) {
    return db.as(uid,
                 "SELECT public.upsert_shoot_day(p_id => $1, p_project_id => $2, p_day_order => 1, "
                 "p_scene_names => ARRAY['__qv_no_scene__', '1'], p_shot_ids => ARRAY[$4::text], "
                 "p_gear => '[{\"id\": \"g\", \"name\": \"Alexa\", \"quantity\": 1, \"category\": \"camera\"}]', "
                 "p_timeline => '[]', p_site_info => '{\"parking\": \"B2\"}', p_members => $3::jsonb" +
                     optional + ")",
                 {day, project, members, upper(day)});
  }
  static std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
  }
};

TEST_F(ShootDaysTest, DayIsReplacedWholeAndListed) {
  const std::string owner = db.createUser("owner");
  const std::string project = newProject(owner);
  const std::string day = SqlDb::newId();
  ASSERT_TRUE(upsertDay(owner, project, day, "[]",
                        ", p_the_date => '2025-03-01T16:00:00.000Z', p_call_time => '2025-03-01T22:30:00+00:00', "
                        "p_location_name => 'Pier 7', p_latitude => 31.2, p_longitude => 121.5, p_note => 'n'")
                  .ok);
  Result rows = db.as(owner, "SELECT * FROM public.project_shoot_days(p_project_id => $1)", {project});
  ASSERT_EQ(rows.size(), 1u) << rows.message;
  EXPECT_EQ(rows.value(0, "the_date"), "2025-03-01T16:00:00.000Z");
  EXPECT_EQ(rows.value(0, "call_time"), "2025-03-01T22:30:00.000Z");
  EXPECT_EQ(rows.value(0, "location_name"), "Pier 7");
  EXPECT_EQ(rows.value(0, "scene_names"), "{__qv_no_scene__,1}");
  EXPECT_EQ(rows.value(0, "shot_ids"), "{" + upper(day) + "}");  // as sent
  EXPECT_EQ(rows.value(0, "site_info"), R"({"parking": "B2"})");
  EXPECT_EQ(rows.value(0, "deleted"), "f");
  const std::string firstUpdate = rows.value(0, "updated_at").value_or("");
  EXPECT_TRUE(isServiceTime(firstUpdate));

  // Omitted optional keys clear the stored values.
  ASSERT_TRUE(upsertDay(owner, project, day, "[]").ok);
  rows = db.as(owner, "SELECT * FROM public.project_shoot_days(p_project_id => $1)", {project});
  EXPECT_EQ(rows.value(0, "the_date"), std::nullopt);
  EXPECT_EQ(rows.value(0, "location_name"), std::nullopt);
  EXPECT_EQ(rows.value(0, "latitude"), std::nullopt);
  EXPECT_GE(rows.value(0, "updated_at").value_or(""), firstUpdate);

  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shoot_day(p_id => $1)", {day}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_shoot_day(p_id => $1)", {SqlDb::newId()}));
  EXPECT_EQ(db.as(owner, "SELECT deleted FROM public.project_shoot_days(p_project_id => $1)", {project}).scalar(), "t");
  // Saving a deleted day again brings it back.
  ASSERT_TRUE(upsertDay(owner, project, day, "[]").ok);
  EXPECT_EQ(db.as(owner, "SELECT deleted FROM public.project_shoot_days(p_project_id => $1)", {project}).scalar(), "f");
}

TEST_F(ShootDaysTest, WritesNeedEditorsAndTheDaysOwnProject) {
  const std::string owner = db.createUser("owner");
  const std::string viewer = db.createUser("viewer");
  const std::string project = newProject(owner);
  const std::string otherProject = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
  const std::string day = SqlDb::newId();
  ASSERT_TRUE(upsertDay(owner, project, day, "[]").ok);

  EXPECT_SQL_ERROR(upsertDay(viewer, project, day, "[]"), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(viewer, "SELECT public.delete_shoot_day(p_id => $1)", {day}), "42501", "permission denied");
  EXPECT_SQL_ERROR(upsertDay(owner, otherProject, day, "[]"), "P0001", "shoot day belongs to another project");
  EXPECT_SQL_ERROR(upsertDay(owner, project, SqlDb::newId(), R"({"name": "x"})"), "P0001", "invalid shoot day");
  EXPECT_EQ(db.as(viewer, "SELECT count(*) FROM public.project_shoot_days(p_project_id => $1)", {project}).scalar(),
            "1");
  EXPECT_SQL_ERROR(db.as(db.createUser("stranger"), "SELECT * FROM public.project_shoot_days(p_project_id => $1)",
                         {project}),
                   "42501", "permission denied");
}

TEST_F(ShootDaysTest, NewlyListedCrewUsersGetOneCallSheetNotification) {
  const std::string owner = db.createUser("owner");
  const std::string crew = db.createUser("crew");
  const std::string outsider = db.createUser("outsider");  // cannot read the project: not notified
  const std::string project = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, crew, "viewer").ok);
  const std::string day = SqlDb::newId();
  const std::string members = R"([{"name": "Li", "role": "gaffer", "sort_order": 0, "user_id": ")" + upper(crew) +
                              R"("}, {"name": "Me", "role": "director", "sort_order": 1, "user_id": ")" + owner +
                              R"("}, {"name": "Guest", "role": "other", "sort_order": 2, "user_id": "not-a-uuid"}, )"
                              R"({"name": "Outsider", "role": "other", "sort_order": 3, "user_id": ")" + outsider +
                              R"("}])";
  const std::string date = ", p_the_date => '2025-02-28T16:00:00.000Z'";  // 1 March in China
  ASSERT_TRUE(upsertDay(owner, project, day, members, date).ok);
  ASSERT_TRUE(upsertDay(owner, project, day, members, date).ok);  // already listed: no second one

  const Result n = db.exec("SELECT kind, actor_id, body FROM notifications WHERE project_id = $1 "
                           "AND kind = 'callsheet'", {project});
  ASSERT_EQ(n.size(), 1u);  // neither the caller itself nor someone outside the project
  EXPECT_EQ(n.value(0, "kind"), "callsheet");
  EXPECT_EQ(n.value(0, "actor_id"), owner);
  EXPECT_EQ(n.value(0, "body"), "3 月 1 日 拍摄通告");
  EXPECT_EQ(db.exec("SELECT user_id FROM notifications WHERE project_id = $1 AND kind = 'callsheet'", {project})
                .scalar(), crew);
}

}  // namespace
}  // namespace sqltest
