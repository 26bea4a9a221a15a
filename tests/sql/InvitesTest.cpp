#include "SqlFixture.h"

namespace sqltest {
namespace {

class InvitesTest : public SqlTest {
 protected:
  Result create(const std::string &caller, const std::string &project, const std::string &permission,
                const Param &expiresAt = std::nullopt) {
    return db.as(caller,
                 "SELECT * FROM public.create_project_invite(p_project_id => $1, p_permission => $2, "
                 "p_role_label => 'other', p_expires_at => $3)",
                 {project, permission, expiresAt});
  }
  Result accept(const std::string &caller, const std::string &token) {
    return db.as(caller, "SELECT public.accept_project_invite(p_token => $1)", {token});
  }
};

TEST_F(InvitesTest, AcceptingGrantsTheInvitedLevel) {
  const std::string owner = db.createUser("owner");
  const std::string guest = db.createUser("guest");
  const std::string project = newProject(owner);

  const Result invite = create(owner, project, "editor", "2099-01-01T00:00:00Z");
  ASSERT_EQ(invite.size(), 1u) << invite.message;
  const std::string token = invite.value(0, "token").value_or("");
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9A-Za-z]{24}"))) << token;
  EXPECT_EQ(invite.value(0, "permission"), "editor");
  EXPECT_EQ(invite.value(0, "role_label"), "other");
  EXPECT_EQ(invite.value(0, "expires_at"), "2099-01-01T00:00:00.000Z");

  const Result joined = accept(guest, "  " + token + " ");
  ASSERT_TRUE(joined.ok) << joined.message;
  EXPECT_EQ(joined.scalar(), project);
  EXPECT_EQ(level(project, guest), "editor");
  EXPECT_EQ(db.exec("SELECT actor_id FROM activity_events WHERE project_id = $1 AND kind = 'member.added' "
                    "AND entity_id = $2", {project, guest}).scalar(), guest);
  // Joining by link is not an invitation by someone: no notification.
  EXPECT_EQ(db.exec("SELECT count(*) FROM notifications WHERE user_id = $1", {guest}).scalar(), "0");

  // The owner and an existing member get the id back; a member keeps the better level.
  EXPECT_EQ(accept(owner, token).scalar(), project);
  const Result viewerInvite = create(owner, project, "viewer");
  EXPECT_EQ(accept(guest, viewerInvite.value(0, "token").value_or("")).scalar(), project);
  EXPECT_EQ(level(project, guest), "editor");
  EXPECT_EQ(db.exec("SELECT accepted_count FROM project_invites WHERE token = $1", {token}).scalar(), "1");
}

TEST_F(InvitesTest, InvalidTokensAreRefusedWithOneText) {
  const std::string owner = db.createUser("owner");
  const std::string guest = db.createUser("guest");
  const std::string project = newProject(owner);
  const std::string expired = create(owner, project, "viewer", "2020-01-01T00:00:00Z").value(0, "token").value_or("");
  const Result revokedInvite = create(owner, project, "viewer");
  const std::string revoked = revokedInvite.value(0, "token").value_or("");
  const std::string inviteId = db.exec("SELECT id FROM project_invites WHERE token = $1", {revoked}).scalar();
  EXPECT_SQL_OK(db.as(owner, "SELECT public.revoke_project_invite(p_invite_id => $1)", {inviteId}));
  EXPECT_SQL_OK(db.as(owner, "SELECT public.revoke_project_invite(p_invite_id => $1)", {inviteId}));

  // An admin's invite dies with the admin's rights.
  const std::string admin = db.createUser("admin");
  ASSERT_TRUE(addMember(owner, project, admin, "admin").ok);
  const std::string orphaned = create(admin, project, "editor").value(0, "token").value_or("");
  ASSERT_TRUE(db.as(owner, "SELECT public.remove_project_member(p_membership_id => $1)",
                    {db.exec("SELECT id FROM memberships WHERE project_id = $1 AND user_id = $2", {project, admin})
                         .scalar()}).ok);

  for (const std::string &token :
       {expired, revoked, orphaned, std::string(), std::string("nosuchtoken1234567890abc")}) {
    SCOPED_TRACE(token);
    EXPECT_SQL_ERROR(accept(guest, token), "P0001", "invite not found or expired");
  }
  EXPECT_EQ(level(project, guest), "");
}

TEST_F(InvitesTest, OnlyOwnersAndAdminsManageInvitesWithinTheirOwnLevel) {
  const std::string owner = db.createUser("owner");
  const std::string admin = db.createUser("admin");
  const std::string editor = db.createUser("editor");
  const std::string project = newProject(owner);
  ASSERT_TRUE(addMember(owner, project, admin, "admin").ok);
  ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);

  EXPECT_EQ(create(owner, project, "admin").size(), 1u);
  EXPECT_EQ(create(admin, project, "editor").size(), 1u);
  EXPECT_SQL_ERROR(create(admin, project, "admin"), "42501", "permission denied");
  EXPECT_SQL_ERROR(create(editor, project, "viewer"), "42501", "permission denied");
  EXPECT_SQL_ERROR(create(owner, SqlDb::newId(), "viewer"), "42501", "permission denied");

  const std::string list = "SELECT * FROM public.list_project_invites(p_project_id => $1)";
  EXPECT_SQL_ERROR(db.as(editor, list, {project}), "42501", "permission denied");
  const std::string someInvite = db.exec("SELECT id FROM project_invites WHERE project_id = $1 LIMIT 1", {project})
                                     .scalar();
  EXPECT_SQL_ERROR(db.as(editor, "SELECT public.revoke_project_invite(p_invite_id => $1)", {someInvite}), "42501",
                   "permission denied");

  for (int i = 0; i < 21; ++i) ASSERT_EQ(create(owner, project, "viewer").size(), 1u);
  const Result rows = db.as(admin, list, {project});
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.value(0, "project_id"), project);
  EXPECT_EQ(rows.value(0, "created_by"), owner);
  EXPECT_TRUE(isServiceTime(rows.value(0, "created_at").value_or("")));
  EXPECT_GE(*rows.value(0, "created_at"), *rows.value(19, "created_at"));  // newest first
}

}  // namespace
}  // namespace sqltest
