#include "SqlFixture.h"

#include <chrono>
#include <thread>

namespace sqltest {
namespace {

class ProjectsTest : public SqlTest {};

TEST_F(ProjectsTest, CreatedProjectIsListedWithTheOwnersAdminRow) {
  const std::string owner = db.createUser("owner");
  const std::string id = SqlDb::newId();
  // Upper-case id and a time with an offset and microseconds, as a client may send them.
  std::string upper = id;
  for (char &c : upper) c = static_cast<char>(toupper(c));
  EXPECT_SQL_OK(upsertProject(owner, upper, "Launch film", "2025-03-01T09:30:00.123456+08:00"));

  const Result rows = db.as(owner, "SELECT * FROM public.my_projects() WHERE id = $1", {id});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.value(0, "owner_id"), owner);
  EXPECT_EQ(rows.value(0, "name"), "Launch film");
  EXPECT_EQ(rows.value(0, "type"), "film");
  EXPECT_EQ(rows.value(0, "visibility"), "team");
  EXPECT_EQ(rows.value(0, "team_id"), std::nullopt);
  EXPECT_EQ(rows.value(0, "shooting_date"), "2025-03-01T01:30:00.123Z");
  EXPECT_TRUE(isServiceTime(rows.value(0, "updated_at").value_or("")));

  const Result member = db.as(owner, "SELECT user_id, permission, role_label FROM public.memberships "
                                     "WHERE project_id = $1", {id});
  ASSERT_EQ(member.size(), 1u);
  EXPECT_EQ(member.value(0, "user_id"), owner);
  EXPECT_EQ(member.value(0, "permission"), "admin");
  EXPECT_EQ(member.value(0, "role_label"), "other");
  EXPECT_EQ(eventKinds(id), "project.created");
  EXPECT_EQ(db.as(owner, "SELECT public.project_permission(pid => $1)", {id}).scalar(), "admin");
}

TEST_F(ProjectsTest, UpdateRecordsAnEventOnlyWhenSomethingChanged) {
  const std::string owner = db.createUser("owner");
  const std::string editor = db.createUser("editor");
  const std::string id = newProject(owner, "A");
  EXPECT_SQL_OK(upsertProject(owner, id, "A"));
  EXPECT_EQ(eventKinds(id), "project.created");

  ASSERT_TRUE(addMember(owner, id, editor, "editor").ok);
  EXPECT_SQL_OK(upsertProject(editor, id, "B"));
  EXPECT_EQ(db.exec("SELECT name || ' ' || owner_id FROM projects WHERE id = $1", {id}).scalar(), "B " + owner);
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_events WHERE project_id = $1 AND kind = 'project.updated'",
                    {id}).scalar(), "1");
}

// One user cannot see or change another's project until invited, then can at the granted level.
TEST_F(ProjectsTest, StrangerGetsAccessOnlyAtTheGrantedLevel) {
  const std::string alice = db.createUser("alice");
  const std::string bob = db.createUser("bob");
  const std::string id = newProject(alice);
  const std::string shot = SqlDb::newId();
  ASSERT_TRUE(upsertShot(alice, id, shot, {}).ok);

  const auto visible = [&](const std::string &table, const std::string &column) {
    return db.as(bob, "SELECT count(*) FROM public." + table + " WHERE " + column + " = $1", {id}).scalar();
  };
  EXPECT_EQ(db.as(bob, "SELECT count(*) FROM public.my_projects() WHERE id = $1", {id}).scalar(), "0");
  EXPECT_EQ(visible("projects", "id"), "0");
  EXPECT_EQ(visible("shots", "project_id"), "0");
  EXPECT_EQ(visible("memberships", "project_id"), "0");
  EXPECT_EQ(visible("activity_events", "project_id"), "0");
  EXPECT_EQ(db.as(bob, "SELECT public.project_permission(pid => $1)", {id}).rows[0][0], std::nullopt);
  EXPECT_SQL_ERROR(upsertProject(bob, id, "stolen"), "42501", "permission denied");
  EXPECT_SQL_ERROR(upsertShot(bob, id, SqlDb::newId(), {}), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(bob, "SELECT * FROM public.project_shots(p_project_id => $1)", {id}), "42501",
                   "permission denied");
  EXPECT_SQL_ERROR(db.as(bob, "UPDATE public.projects SET name = 'x' WHERE id = $1", {id}), "42501",
                   "permission denied");

  ASSERT_TRUE(addMember(alice, id, bob, "viewer").ok);
  EXPECT_EQ(db.as(bob, "SELECT count(*) FROM public.my_projects() WHERE id = $1", {id}).scalar(), "1");
  EXPECT_EQ(visible("shots", "project_id"), "1");
  EXPECT_EQ(db.as(bob, "SELECT count(*) FROM public.project_shots(p_project_id => $1)", {id}).scalar(), "1");
  EXPECT_EQ(db.as(bob, "SELECT public.project_permission(pid => $1)", {id}).scalar(), "viewer");
  EXPECT_SQL_ERROR(upsertShot(bob, id, SqlDb::newId(), {}), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(bob, "SELECT public.set_shot_status(shot_id => $1, new_status => 'shot')", {shot}),
                   "42501", "permission denied");

  const std::string membership =
      db.exec("SELECT id FROM memberships WHERE project_id = $1 AND user_id = $2", {id, bob}).scalar();
  ASSERT_TRUE(db.as(alice, "SELECT public.update_project_member(p_membership_id => $1, p_role_label => 'dop', "
                           "p_permission => 'status')", {membership}).ok);
  EXPECT_SQL_OK(db.as(bob, "SELECT public.set_shot_status(shot_id => $1, new_status => 'shot')", {shot}));
  EXPECT_SQL_ERROR(upsertShot(bob, id, SqlDb::newId(), {}), "42501", "permission denied");

  ASSERT_TRUE(db.as(alice, "SELECT public.update_project_member(p_membership_id => $1, p_role_label => 'dop', "
                           "p_permission => 'editor')", {membership}).ok);
  EXPECT_SQL_OK(upsertShot(bob, id, SqlDb::newId(), {}));
  EXPECT_SQL_OK(upsertProject(bob, id, "renamed by bob"));
  EXPECT_SQL_ERROR(db.as(bob, "SELECT public.delete_project(p_id => $1)", {id}), "42501", "permission denied");
}

TEST_F(ProjectsTest, DeletedProjectIdCannotComeBack) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string id = newProject(owner);
  ASSERT_TRUE(addMember(owner, id, member, "editor").ok);
  ASSERT_TRUE(db.exec("INSERT INTO storage.buckets (id) VALUES ('shot-reference-images') ON CONFLICT DO NOTHING").ok);
  ASSERT_TRUE(db.exec("INSERT INTO storage.objects (bucket_id, name) VALUES ('shot-reference-images', $1)",
                      {id + "/s/a.jpg"}).ok);

  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project(p_id => $1)", {id}));
  EXPECT_EQ(db.exec("SELECT count(*) FROM projects WHERE id = $1", {id}).scalar(), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM memberships WHERE project_id = $1", {id}).scalar(), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM storage.objects WHERE name LIKE $1", {id + "/%"}).scalar(), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM storage.deleted_objects WHERE name = $1", {id + "/s/a.jpg"}).scalar(), "1");
  // A member's stale copy must not re-create it with the member as owner.
  EXPECT_SQL_ERROR(upsertProject(member, id, "zombie"), "P0001", "project not found");
  // Deleting again, or an id never pushed, succeeds.
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project(p_id => $1)", {id}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project(p_id => $1)", {SqlDb::newId()}));
}

TEST_F(ProjectsTest, ScriptSaveAnswersTheServiceTime) {
  const std::string owner = db.createUser("owner");
  const std::string viewer = db.createUser("viewer");
  const std::string id = newProject(owner);
  ASSERT_TRUE(addMember(owner, id, viewer, "viewer").ok);

  const Result saved = db.as(owner, "SELECT public.update_project_script(p_project_id => $1, p_content => '# 1')",
                             {id});
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_TRUE(isServiceTime(saved.scalar())) << saved.scalar();
  EXPECT_EQ(db.as(owner, "SELECT script_updated_at FROM public.my_projects() WHERE id = $1", {id}).scalar(),
            saved.scalar());
  EXPECT_SQL_ERROR(db.as(viewer, "SELECT public.update_project_script(p_project_id => $1, p_content => 'x')", {id}),
                   "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.update_project_script(p_project_id => $1, p_content => 'x')",
                         {SqlDb::newId()}),
                   "P0001", "project not found");
}

TEST_F(ProjectsTest, LeavingAProject) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string teammate = db.createUser("teammate");
  const std::string id = newProject(owner);
  ASSERT_TRUE(addMember(owner, id, member, "editor").ok);
  const std::string team = db.as(owner, "SELECT public.create_team(p_name => 'T', p_default_permission => 'viewer')")
                               .scalar();
  ASSERT_TRUE(db.as(owner, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                           "p_team_role => 'member')", {team, teammate}).ok);
  ASSERT_TRUE(db.as(owner, "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, "
                           "p_visibility => 'team')", {id, team}).ok);

  const std::string leave = "SELECT public.leave_project(p_project_id => $1)";
  EXPECT_SQL_ERROR(db.as(owner, leave, {id}), "P0001", "owner cannot leave the project");
  EXPECT_SQL_ERROR(db.as(teammate, leave, {id}), "P0001", "leave the team");
  EXPECT_SQL_OK(db.as(member, leave, {id}));
  EXPECT_EQ(level(id, member), "");
  EXPECT_EQ(db.exec("SELECT actor_id FROM activity_events WHERE project_id = $1 AND kind = 'member.left'", {id})
                .scalar(), member);
  EXPECT_SQL_OK(db.as(member, leave, {id}));  // already gone
}

TEST_F(ProjectsTest, MovingProjectsIntoAndOutOfTeams) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("padmin");
  const std::string teamAdmin = db.createUser("tadmin");
  const std::string outsider = db.createUser("outsider");
  const std::string id = newProject(owner);
  ASSERT_TRUE(addMember(owner, id, admin, "admin").ok);
  const std::string ownersTeam =
      db.as(owner, "SELECT public.create_team(p_name => 'Mine', p_default_permission => 'editor')").scalar();
  const std::string foreignTeam =
      db.as(outsider, "SELECT public.create_team(p_name => 'Theirs', p_default_permission => 'editor')").scalar();
  ASSERT_TRUE(db.as(owner, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                           "p_team_role => 'admin')", {ownersTeam, teamAdmin}).ok);
  ASSERT_TRUE(db.as(owner, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                           "p_team_role => 'member')", {ownersTeam, admin}).ok);

  const std::string move = "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, p_visibility => $3)";
  struct Case {
    const char *name;
    std::string caller, project;
    Param team;
    std::string visibility, state, phrase;
  };
  const std::vector<Case> refusals = {
      {"unknown project", owner, SqlDb::newId(), ownersTeam, "team", "P0001", "project not found"},
      {"owner outside the team", owner, id, foreignTeam, "team", "P0001", "not a team member"},
      {"project admin moving in", admin, id, ownersTeam, "team", "42501", "insufficient permission"},
      {"stranger", outsider, id, std::nullopt, "private", "42501", "insufficient permission"},
  };
  for (const Case &c : refusals) {
    SCOPED_TRACE(c.name);
    EXPECT_SQL_ERROR(db.as(c.caller, move, {c.project, c.team, c.visibility}), c.state, c.phrase);
  }

  EXPECT_SQL_OK(db.as(owner, move, {id, ownersTeam, "team"}));
  EXPECT_EQ(level(id, teamAdmin), "editor");  // team default
  // A team admin may narrow the visibility, but not open a private project to the team (and so
  // to themselves); the owner and project admins may.
  EXPECT_SQL_OK(db.as(teamAdmin, move, {id, ownersTeam, "Private"}));
  EXPECT_EQ(level(id, teamAdmin), "");
  EXPECT_EQ(db.exec("SELECT visibility FROM projects WHERE id = $1", {id}).scalar(), "private");
  EXPECT_SQL_ERROR(db.as(teamAdmin, move, {id, ownersTeam, "team"}), "42501", "insufficient permission");
  EXPECT_EQ(level(id, teamAdmin), "");
  EXPECT_SQL_OK(db.as(admin, move, {id, ownersTeam, "team"}));
  EXPECT_EQ(level(id, teamAdmin), "editor");
  EXPECT_SQL_OK(db.as(teamAdmin, move, {id, ownersTeam, "private"}));
  EXPECT_SQL_OK(db.as(owner, move, {id, ownersTeam, "team"}));
  // A team admin may move the project out; so may a project admin.
  EXPECT_SQL_OK(db.as(teamAdmin, move, {id, std::nullopt, "team"}));
  EXPECT_EQ(level(id, teamAdmin), "");
  EXPECT_SQL_OK(db.as(owner, move, {id, ownersTeam, "team"}));
  EXPECT_SQL_OK(db.as(admin, move, {id, std::nullopt, "team"}));
  EXPECT_EQ(db.exec("SELECT coalesce(team_id::text, 'none') FROM projects WHERE id = $1", {id}).scalar(), "none");
}

TEST_F(ProjectsTest, ShareLinkIsManagedByOwnerAndAdmins) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("admin");
  const std::string editor = db.createUser("editor");
  const std::string id = newProject(owner);
  ASSERT_TRUE(addMember(owner, id, admin, "admin").ok);
  ASSERT_TRUE(addMember(owner, id, editor, "editor").ok);

  EXPECT_EQ(db.as(admin, "SELECT * FROM public.get_project_share(p_project_id => $1)", {id}).size(), 0u);
  const Result on = db.as(admin, "SELECT * FROM public.set_project_share(p_project_id => $1, p_enabled => true)", {id});
  ASSERT_EQ(on.size(), 1u);
  const std::string token = on.value(0, "token").value_or("");
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9A-Za-z]{24}"))) << token;
  EXPECT_EQ(on.value(0, "enabled"), "t");

  const Result off = db.as(owner, "SELECT * FROM public.set_project_share(p_project_id => $1, p_enabled => false)",
                           {id});
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off.value(0, "token"), token);
  EXPECT_EQ(off.value(0, "enabled"), "f");
  EXPECT_SQL_ERROR(db.as(editor, "SELECT * FROM public.set_project_share(p_project_id => $1, p_enabled => true)",
                         {id}),
                   "42501", "permission");
  EXPECT_SQL_ERROR(db.as(editor, "SELECT * FROM public.get_project_share(p_project_id => $1)", {id}), "42501",
                   "permission");
}

// Two devices pushing the same new project at once: the second push becomes an update.
TEST_F(ProjectsTest, ConcurrentFirstPushesOfOneProjectBothSucceed) {
  const std::string owner = db.createUser("owner");
  const std::string id = SqlDb::newId();
  ASSERT_TRUE(db.exec("BEGIN").ok);
  ASSERT_TRUE(db.exec("SET LOCAL ROLE authenticated").ok);
  ASSERT_TRUE(db.exec("SELECT set_config('request.jwt.claims', $1, true)",
                      {"{\"sub\":\"" + owner + "\",\"role\":\"authenticated\"}"}).ok);
  ASSERT_TRUE(db.exec("SELECT public.upsert_project(p_id => $1, p_name => 'first', p_type => 'ad', "
                      "p_orientation => 'square', p_client => '', p_shooting_date => NULL)", {id}).ok);

  const std::string firstPid = db.exec("SELECT pg_backend_pid()::text").scalar();
  Result second;
  std::thread other([&] {
    SqlDb device;
    second = device.as(owner, "SELECT public.upsert_project(p_id => $1, p_name => 'second', p_type => 'ad', "
                              "p_orientation => 'square', p_client => '', p_shooting_date => NULL)", {id});
  });
  // The second waits on the first insert before it commits.
  SqlDb watcher;
  bool waiting = false;
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !waiting && std::chrono::steady_clock::now() < deadline;) {
    waiting = watcher.exec("SELECT count(*) FROM pg_stat_activity WHERE $1::int = ANY(pg_blocking_pids(pid))", {firstPid})
                  .scalar() == "1";
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(waiting);
  ASSERT_TRUE(db.exec("COMMIT").ok);
  other.join();

  EXPECT_SQL_OK(second);
  EXPECT_EQ(db.exec("SELECT name || ' ' || owner_id FROM projects WHERE id = $1", {id}).scalar(), "second " + owner);
  EXPECT_EQ(db.exec("SELECT count(*) FROM memberships WHERE project_id = $1", {id}).scalar(), "1");
}

TEST_F(ProjectsTest, ProceduresRefuseRequestsWithoutAUser) {
  const std::string owner = db.createUser("owner");
  const std::string id = newProject(owner);
  EXPECT_SQL_ERROR(db.asAnon("SELECT * FROM public.my_projects()"), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.asAnon("SELECT count(*) FROM public.projects"), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.upsert_project(p_id => $1, p_name => 'x', p_type => 'ad', "
                                "p_orientation => 'square', p_client => '', p_shooting_date => NULL, p_extra => 1)",
                         {id}),
                   "42883", "function");
}

}  // namespace
}  // namespace sqltest
