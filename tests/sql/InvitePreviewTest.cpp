#include "SqlFixture.h"

namespace sqltest {
namespace {

// What the invite pages read: the anonymous role learns a name only through a valid token.
class InvitePreviewTest : public SqlTest {
 protected:
  std::string preview(const std::string &kind, const std::string &token) {
    const Result r = db.asAnon("SELECT public.invite_preview(p_kind => $1, p_token => $2)::text", {kind, token});
    EXPECT_TRUE(r.ok) << r.message;
    return r.scalar();
  }
  std::string projectToken(const std::string &caller, const std::string &project, const std::string &permission) {
    const Result r = db.as(caller,
                           "SELECT token FROM public.create_project_invite(p_project_id => $1, p_permission => $2, "
                           "p_role_label => 'other', p_expires_at => NULL)",
                           {project, permission});
    EXPECT_TRUE(r.ok) << r.message;
    return r.scalar();
  }
};

TEST_F(InvitePreviewTest, ValidTokensNameTheirProjectOrTeamOnly) {
  const std::string owner = db.createUser("pv-owner");
  const std::string admin = db.createUser("pv-admin");
  const std::string project = newProject(owner, "Night Shoot");
  const std::string token = projectToken(owner, project, "editor");
  const std::string shown = preview("project", token);
  EXPECT_NE(shown.find("\"name\": \"Night Shoot\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"level\": \"editor\""), std::string::npos) << shown;
  EXPECT_EQ(shown.find(token), std::string::npos);
  // The same token is no team token; malformed and unknown tokens tell nothing.
  EXPECT_EQ(preview("team", token), "{\"valid\": false}");
  EXPECT_EQ(preview("project", "x' OR '1'='1"), "{\"valid\": false}");
  EXPECT_EQ(preview("project", "abcdefghijklmnop"), "{\"valid\": false}");
  EXPECT_EQ(preview("other", token), "{\"valid\": false}");

  // Revoked or expired, or made by an admin who lost the right: invalid, as when accepting.
  ASSERT_TRUE(addMember(owner, project, admin, "admin").ok);
  const std::string adminToken = projectToken(admin, project, "viewer");
  EXPECT_NE(preview("project", adminToken).find("\"valid\": true"), std::string::npos);
  ASSERT_TRUE(db.as(owner, "SELECT public.update_project_member(p_membership_id => (SELECT id FROM memberships "
                           "WHERE project_id = $1 AND user_id = $2), p_role_label => 'other', p_permission => 'viewer')",
                    {project, admin}).ok);
  EXPECT_EQ(preview("project", adminToken), "{\"valid\": false}");
  db.exec("UPDATE project_invites SET expires_at = now() - interval '1 second' WHERE token = $1", {token});
  EXPECT_EQ(preview("project", token), "{\"valid\": false}");

  const Result team = db.as(owner, "SELECT public.create_team(p_name => 'Crew', p_default_permission => 'viewer')");
  ASSERT_TRUE(team.ok) << team.message;
  const Result teamInvite = db.as(owner,
                                  "SELECT token FROM public.create_team_invite(p_team_id => $1::uuid, p_team_role => 'member', "
                                  "p_role_label => 'other', p_expires_at => NULL)",
                                  {team.scalar()});
  ASSERT_TRUE(teamInvite.ok) << teamInvite.message;
  const std::string teamShown = preview("team", teamInvite.scalar());
  EXPECT_NE(teamShown.find("\"name\": \"Crew\""), std::string::npos) << teamShown;
  EXPECT_NE(teamShown.find("\"level\": \"member\""), std::string::npos) << teamShown;
}

}  // namespace
}  // namespace sqltest
