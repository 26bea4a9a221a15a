#include "SqlFixture.h"

namespace sqltest {
namespace {

class TeamsTest : public SqlTest {
 protected:
  std::string createTeam(const std::string &owner, const std::string &name = "Crew",
                         const std::string &defaultPermission = "editor") {
    const Result r = db.as(owner, "SELECT public.create_team(p_name => $1, p_default_permission => $2)",
                           {name, defaultPermission});
    EXPECT_TRUE(r.ok) << r.message;
    return r.scalar();
  }
  Result addTeamMember(const std::string &caller, const std::string &team, const std::string &user,
                       const std::string &role) {
    return db.as(caller, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                         "p_team_role => $3)", {team, user, role});
  }
  Result updateTeamMember(const std::string &caller, const std::string &team, const std::string &user,
                          const std::string &role, const std::string &label = "producer") {
    return db.as(caller, "SELECT public.update_team_member(p_team_id => $1, p_user_id => $2, p_role_label => $4, "
                         "p_team_role => $3)", {team, user, role, label});
  }
  std::string roleOf(const std::string &team, const std::string &user) {
    return db.exec("SELECT api.team_role($1, $2)", {team, user}).scalar();
  }
};

TEST_F(TeamsTest, TeamProjectsReachMembersAtTheDefaultLevel) {
  const std::string owner = db.createUser("owner");
  // A mainland number (86 + 11 digits), unique per run.
  std::string digits = std::to_string(std::hash<std::string>{}(SqlDb::newId()) % 100000000);
  digits.insert(0, 8 - digits.size(), '0');
  const std::string phone = "86138" + digits;
  const std::string member = db.createUser("member", true, phone);
  const std::string team = createTeam(owner, "  Crew  ", "status");
  ASSERT_FALSE(team.empty());
  ASSERT_TRUE(addTeamMember(owner, team, member, "member").ok);

  const Result teams = db.as(member, "SELECT * FROM public.my_teams()");
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams.value(0, "name"), "Crew");
  EXPECT_EQ(teams.value(0, "owner_id"), owner);
  EXPECT_EQ(teams.value(0, "default_permission"), "status");
  EXPECT_TRUE(isServiceTime(teams.value(0, "updated_at").value_or("")));

  const Result dir = db.as(member, "SELECT * FROM public.team_member_directory(p_team_id => $1) ORDER BY team_role",
                           {team});
  ASSERT_EQ(dir.size(), 2u);
  EXPECT_EQ(dir.value(0, "team_role"), "member");
  EXPECT_EQ(dir.value(0, "masked_phone"), "138****" + digits.substr(4));
  EXPECT_EQ(dir.value(1, "team_role"), "owner");
  EXPECT_EQ(dir.value(1, "role_label"), "other");
  EXPECT_EQ(db.as(db.createUser("stranger"), "SELECT * FROM public.team_member_directory(p_team_id => $1)", {team})
                .sqlstate,
            "42501");

  const std::string project = newProject(owner);
  ASSERT_TRUE(db.as(owner, "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, "
                           "p_visibility => 'team')", {project, team}).ok);
  EXPECT_EQ(level(project, member), "status");
  EXPECT_EQ(db.as(member, "SELECT count(*) FROM public.my_projects() WHERE id = $1", {project}).scalar(), "1");
  EXPECT_EQ(db.as(member, "SELECT count(*) FROM public.teams WHERE id = $1", {team}).scalar(), "1");

  ASSERT_TRUE(db.as(owner, "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, "
                           "p_visibility => 'private')", {project, team}).ok);
  EXPECT_EQ(level(project, member), "");

  // Leaving: members may, the owner may not.
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.leave_team(p_team_id => $1)", {team}), "P0001",
                   "team owner cannot leave");
  EXPECT_SQL_OK(db.as(member, "SELECT public.leave_team(p_team_id => $1)", {team}));
  EXPECT_EQ(db.as(member, "SELECT count(*) FROM public.my_teams()").scalar(), "0");
}

TEST_F(TeamsTest, RoleRulesForManagingMembers) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("admin");
  const std::string admin2 = db.createUser("admin2");
  const std::string member = db.createUser("member");
  const std::string team = createTeam(owner);
  ASSERT_TRUE(addTeamMember(owner, team, admin, "admin").ok);
  ASSERT_TRUE(addTeamMember(owner, team, admin2, "admin").ok);
  ASSERT_TRUE(addTeamMember(admin, team, member, "member").ok);

  struct Case {
    const char *name;
    Result result;
    bool allowed;
  };
  const std::string fresh = db.createUser("fresh");
  const std::vector<Case> cases = {
      {"admin may not add an admin", addTeamMember(admin, team, fresh, "admin"), false},
      {"member may not add", addTeamMember(member, team, fresh, "member"), false},
      {"admin may not change another admin", updateTeamMember(admin, team, admin2, "member"), false},
      {"admin may not promote", updateTeamMember(admin, team, member, "admin"), false},
      {"admin may not touch the owner", updateTeamMember(admin, team, owner, "member"), false},
      {"admin may not remove an admin",
       db.as(admin, "SELECT public.remove_team_member(p_team_id => $1, p_user_id => $2)", {team, admin2}), false},
      {"nobody removes the owner",
       db.as(owner, "SELECT public.remove_team_member(p_team_id => $1, p_user_id => $2)", {team, owner}), false},
      {"admin relabels a member", updateTeamMember(admin, team, member, "member", "gaffer"), true},
      {"owner relabels itself, role kept", updateTeamMember(owner, team, owner, "member", "director"), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.allowed) {
      EXPECT_SQL_OK(c.result);
    } else {
      EXPECT_SQL_ERROR(c.result, "42501", "permission denied");
    }
  }
  EXPECT_EQ(roleOf(team, owner), "owner");
  EXPECT_EQ(db.exec("SELECT role_label FROM team_members WHERE team_id = $1 AND user_id = $2", {team, owner}).scalar(),
            "director");
  EXPECT_EQ(roleOf(team, admin2), "admin");
  EXPECT_EQ(roleOf(team, fresh), "");

  EXPECT_SQL_OK(db.as(admin, "SELECT public.remove_team_member(p_team_id => $1, p_user_id => $2)", {team, member}));
  EXPECT_EQ(roleOf(team, member), "");
  EXPECT_SQL_ERROR(db.as(member, "SELECT public.update_team(p_team_id => $1, p_name => 'x', "
                                 "p_default_permission => 'viewer')", {team}),
                   "42501", "permission denied");
}

TEST_F(TeamsTest, TransferOwnershipErrorsUseTheClientsPhrases) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("admin");
  const std::string outsider = db.createUser("outsider");
  const std::string team = createTeam(owner);
  ASSERT_TRUE(addTeamMember(owner, team, admin, "admin").ok);
  const std::string transfer =
      "SELECT public.transfer_team_ownership(p_team_id => $1, p_new_owner_id => $2)";

  EXPECT_SQL_ERROR(db.as(admin, transfer, {team, admin}), "42501", "only team owner");
  EXPECT_SQL_ERROR(db.as(owner, transfer, {team, outsider}), "P0001", "target is not a team member");
  EXPECT_SQL_ERROR(db.as(owner, transfer, {SqlDb::newId(), admin}), "P0001", "team not found");

  EXPECT_SQL_OK(db.as(owner, transfer, {team, admin}));
  EXPECT_EQ(roleOf(team, admin), "owner");
  EXPECT_EQ(roleOf(team, owner), "admin");
  EXPECT_EQ(db.exec("SELECT owner_id FROM teams WHERE id = $1", {team}).scalar(), admin);
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.delete_team(p_team_id => $1)", {team}), "42501", "permission denied");
}

TEST_F(TeamsTest, UpdateKeepsClearsOrSetsThePicture) {
  const std::string owner = db.createUser("owner");
  const std::string team = createTeam(owner);
  const std::string picture = "teams/" + team + "/" + SqlDb::newId() + ".jpg";
  const auto update = [&](const Param &path) {
    std::string sql = "SELECT public.update_team(p_team_id => $1, p_name => 'Renamed', p_default_permission => 'viewer'";
    std::vector<Param> params = {team};
    if (path) {
      sql += ", p_avatar_path => $2";
      params.push_back(path);
    }
    return db.as(owner, sql + ")", params);
  };
  const auto stored = [&] {
    return db.exec("SELECT coalesce(avatar_path, '<null>') FROM teams WHERE id = $1", {team}).scalar();
  };
  EXPECT_SQL_OK(update(picture));
  EXPECT_EQ(stored(), picture);
  EXPECT_SQL_OK(update(std::nullopt));
  EXPECT_EQ(stored(), picture);
  EXPECT_SQL_OK(update(std::string()));
  EXPECT_EQ(stored(), "<null>");
  EXPECT_SQL_ERROR(update("teams/" + SqlDb::newId() + "/x.jpg"), "P0001", "invalid avatar path");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.create_team(p_name => '  ', p_default_permission => 'viewer')"),
                   "P0001", "team name required");
}

// Reopening the members sheet must not mint a new bearer link each time.
TEST_F(TeamsTest, TeamInviteIsReusedWhileValid) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("admin");
  const std::string joiner = db.createUser("joiner");
  const std::string team = createTeam(owner);
  ASSERT_TRUE(addTeamMember(owner, team, admin, "admin").ok);
  const std::string withNull =
      "SELECT * FROM public.create_team_invite(p_team_id => $1, p_team_role => $2, p_role_label => 'other', "
      "p_expires_at => NULL)";
  const std::string omitted =
      "SELECT * FROM public.create_team_invite(p_team_id => $1, p_team_role => $2, p_role_label => 'other')";

  const Result first = db.as(admin, withNull, {team, "member"});
  ASSERT_EQ(first.size(), 1u) << first.message;
  const std::string token = first.value(0, "token").value_or("");
  EXPECT_EQ(first.value(0, "team_role"), "member");
  EXPECT_EQ(first.value(0, "expires_at"), std::nullopt);
  EXPECT_EQ(db.as(owner, omitted, {team, "member"}).value(0, "token"), token);
  EXPECT_EQ(db.exec("SELECT count(*) FROM team_invites WHERE team_id = $1", {team}).scalar(), "1");

  EXPECT_SQL_ERROR(db.as(admin, withNull, {team, "admin"}), "42501", "permission denied");
  const Result adminInvite = db.as(owner, withNull, {team, "admin"});
  EXPECT_NE(adminInvite.value(0, "token"), token);

  // A revoked invite is not handed out again.
  ASSERT_TRUE(db.exec("UPDATE team_invites SET revoked_at = now() WHERE token = $1", {token}).ok);
  const std::string fresh = db.as(owner, omitted, {team, "member"}).value(0, "token").value_or("");
  EXPECT_NE(fresh, token);

  const std::string accept = "SELECT public.accept_team_invite(p_token => $1)";
  EXPECT_SQL_ERROR(db.as(joiner, accept, {token}), "P0001", "invite not found or expired");
  EXPECT_EQ(db.as(joiner, accept, {fresh}).scalar(), team);
  EXPECT_EQ(roleOf(team, joiner), "member");
  EXPECT_EQ(db.as(joiner, accept, {adminInvite.value(0, "token").value_or("")}).scalar(), team);
  EXPECT_EQ(roleOf(team, joiner), "admin");
  EXPECT_EQ(db.as(joiner, accept, {fresh}).scalar(), team);
  EXPECT_EQ(roleOf(team, joiner), "admin");  // the higher role stays
  EXPECT_EQ(db.as(owner, accept, {fresh}).scalar(), team);
  EXPECT_EQ(roleOf(team, owner), "owner");

  // An admin's link dies when the admin leaves, and is not handed out again.
  ASSERT_TRUE(db.exec("UPDATE team_invites SET revoked_at = now() WHERE token = $1", {fresh}).ok);
  const std::string adminsLink = db.as(admin, omitted, {team, "member"}).value(0, "token").value_or("");
  ASSERT_EQ(db.exec("SELECT created_by FROM team_invites WHERE token = $1", {adminsLink}).scalar(), admin);
  ASSERT_TRUE(db.as(admin, "SELECT public.leave_team(p_team_id => $1)", {team}).ok);
  EXPECT_SQL_ERROR(db.as(db.createUser("late"), accept, {adminsLink}), "P0001", "invite not found or expired");
  EXPECT_NE(db.as(owner, omitted, {team, "member"}).value(0, "token"), adminsLink);
}

TEST_F(TeamsTest, DissolvingReturnsProjectsToTheirOwners) {
  const std::string owner = db.createUser("owner");
  const std::string member = db.createUser("member");
  const std::string guest = db.createUser("guest");
  const std::string team = createTeam(owner);
  ASSERT_TRUE(addTeamMember(owner, team, member, "member").ok);
  ASSERT_TRUE(addTeamMember(owner, team, guest, "member").ok);
  const std::string project = newProject(member);
  ASSERT_TRUE(addMember(member, project, guest, "viewer").ok);
  ASSERT_TRUE(db.as(member, "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, "
                            "p_visibility => 'team')", {project, team}).ok);
  EXPECT_EQ(level(project, owner), "editor");

  EXPECT_SQL_ERROR(db.as(member, "SELECT public.delete_team(p_team_id => $1)", {team}), "42501", "permission denied");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_team(p_team_id => $1)", {team}));
  EXPECT_EQ(db.exec("SELECT count(*) FROM teams WHERE id = $1", {team}).scalar(), "0");
  const Result p = db.exec("SELECT owner_id, coalesce(team_id::text, 'none') AS team, visibility FROM projects "
                           "WHERE id = $1", {project});
  EXPECT_EQ(p.value(0, "owner_id"), member);
  EXPECT_EQ(p.value(0, "team"), "none");
  EXPECT_EQ(p.value(0, "visibility"), "team");
  EXPECT_EQ(level(project, owner), "");      // reached it only through the team
  EXPECT_EQ(level(project, guest), "viewer");  // memberships stay
}

}  // namespace
}  // namespace sqltest
