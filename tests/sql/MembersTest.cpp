#include "SqlFixture.h"

namespace sqltest {
namespace {

// Who may manage whom: owner or project admin only; nobody touches the creator's row or their
// own; admins leave other admins alone and never grant admin. The same rule holds for the
// procedures and for the client's direct table writes.
class MembersTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("owner");
    admin = db.createUser("admin");
    admin2 = db.createUser("admin2");
    editor = db.createUser("editor");
    viewer = db.createUser("viewer");
    outsider = db.createUser("outsider");
    project = newProject(owner);
    for (const auto &[user, perm] : {std::pair{admin, "admin"}, {admin2, "admin"}, {editor, "editor"},
                                     {viewer, "viewer"}})
      ASSERT_TRUE(addMember(owner, project, user, perm).ok);
  }

  std::string membershipOf(const std::string &user) {
    return db.exec("SELECT id FROM memberships WHERE project_id = $1 AND user_id = $2", {project, user}).scalar();
  }
  std::string permissionOf(const std::string &user) {
    return db.exec("SELECT permission FROM memberships WHERE project_id = $1 AND user_id = $2", {project, user})
        .scalar();
  }

  std::string owner, admin, admin2, editor, viewer, outsider, project;
};

TEST_F(MembersTest, ProceduresFollowTheManagementRule) {
  enum class Op { Add, Update, Remove };
  struct Case {
    const char *name;
    std::string *caller;
    Op op;
    std::string *target;  // nullptr: a new user
    const char *permission;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"owner adds an admin", &owner, Op::Add, nullptr, "admin", true},
      {"admin adds an editor", &admin, Op::Add, nullptr, "editor", true},
      {"admin may not grant admin", &admin, Op::Add, nullptr, "admin", false},
      {"admin may not promote to admin", &admin, Op::Update, &editor, "admin", false},
      {"admin may not change another admin", &admin, Op::Update, &admin2, "viewer", false},
      {"admin may not remove another admin", &admin, Op::Remove, &admin2, nullptr, false},
      {"admin may not touch the creator", &admin, Op::Update, &owner, "viewer", false},
      {"admin may not remove the creator", &admin, Op::Remove, &owner, nullptr, false},
      {"owner may not change the creator row", &owner, Op::Update, &owner, "viewer", false},
      {"editor may not add", &editor, Op::Add, nullptr, "viewer", false},
      {"viewer may not raise itself", &viewer, Op::Update, &viewer, "admin", false},
      {"admin may not change itself", &admin, Op::Update, &admin, "admin", false},
      {"outsider may not add itself", &outsider, Op::Add, &outsider, "viewer", false},
      {"admin updates an editor", &admin, Op::Update, &editor, "status", true},
      {"owner demotes an admin", &owner, Op::Update, &admin2, "editor", true},
      {"admin removes a viewer", &admin, Op::Remove, &viewer, nullptr, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = c.target ? *c.target : db.createUser("new");
    Result r;
    switch (c.op) {
      case Op::Add: r = addMember(*c.caller, project, target, c.permission); break;
      case Op::Update:
        r = db.as(*c.caller, "SELECT public.update_project_member(p_membership_id => $1, p_role_label => 'gaffer', "
                             "p_permission => $2)", {membershipOf(target), std::string(c.permission)});
        break;
      case Op::Remove:
        r = db.as(*c.caller, "SELECT public.remove_project_member(p_membership_id => $1)", {membershipOf(target)});
        break;
    }
    if (c.allowed) {
      EXPECT_SQL_OK(r);
    } else {
      EXPECT_SQL_ERROR(r, "42501", "permission denied");
    }
    // Never a phrase that sends the client to its table fallback.
    for (const char *word : {"schema cache", "does not exist", "_project_member"})
      EXPECT_EQ(r.message.find(word), std::string::npos) << r.message;
  }
  EXPECT_EQ(permissionOf(owner), "admin");
  EXPECT_EQ(permissionOf(admin), "admin");
}

TEST_F(MembersTest, DirectTableWritesFollowTheSameRule) {
  const std::string newcomer = db.createUser("newcomer");
  const std::string upsert =
      "INSERT INTO public.memberships (project_id, user_id, display_name, role_label, permission) "
      "VALUES ($1, $2, 'N', 'other', $3) ON CONFLICT (project_id, user_id) DO UPDATE SET "
      "project_id = excluded.project_id, user_id = excluded.user_id, display_name = excluded.display_name, "
      "role_label = excluded.role_label, permission = excluded.permission";

  EXPECT_SQL_ERROR(db.as(admin, upsert, {project, newcomer, "admin"}), "42501", "row-level security");
  EXPECT_SQL_ERROR(db.as(editor, upsert, {project, newcomer, "viewer"}), "42501", "row-level security");
  EXPECT_SQL_ERROR(db.as(outsider, upsert, {project, outsider, "editor"}), "42501", "row-level security");
  EXPECT_SQL_OK(db.as(admin, upsert, {project, newcomer, "editor"}));
  EXPECT_EQ(permissionOf(newcomer), "editor");
  EXPECT_SQL_ERROR(db.as(admin, upsert, {project, newcomer, "admin"}), "42501", "row-level security");
  EXPECT_SQL_ERROR(db.as(admin, upsert, {project, owner, "viewer"}), "42501", "row-level security");

  // Rows the caller may not manage are invisible to its UPDATE and DELETE.
  const std::string update = "UPDATE public.memberships SET permission = $2, role_label = 'x' WHERE id = $1";
  EXPECT_EQ(db.as(viewer, update + " RETURNING id", {membershipOf(viewer), "admin"}).size(), 0u);
  EXPECT_EQ(db.as(admin, update + " RETURNING id", {membershipOf(admin2), "viewer"}).size(), 0u);
  EXPECT_EQ(db.as(admin, "DELETE FROM public.memberships WHERE id = $1 RETURNING id", {membershipOf(owner)}).size(),
            0u);
  EXPECT_SQL_ERROR(db.as(admin, update, {membershipOf(editor), "admin"}), "42501", "row-level security");
  EXPECT_EQ(db.as(owner, update + " RETURNING id", {membershipOf(editor), "admin"}).size(), 1u);
  EXPECT_SQL_ERROR(db.as(owner, "UPDATE public.memberships SET user_id = $2 WHERE id = $1",
                         {membershipOf(viewer), outsider}),
                   "42501", "cannot change");
  EXPECT_EQ(db.as(admin, "DELETE FROM public.memberships WHERE id = $1 RETURNING id", {membershipOf(viewer)}).size(),
            1u);

  EXPECT_EQ(permissionOf(viewer), "");
  EXPECT_EQ(permissionOf(admin2), "admin");
  EXPECT_EQ(permissionOf(owner), "admin");
  // The fallback writes leave the same trail as the procedures.
  EXPECT_EQ(db.exec("SELECT actor_id FROM activity_events WHERE project_id = $1 AND kind = 'member.added' "
                    "AND entity_id = $2", {project, newcomer}).scalar(), newcomer);
  EXPECT_EQ(db.exec("SELECT actor_id FROM notifications WHERE user_id = $1 AND kind = 'invite'", {newcomer}).scalar(),
            admin);
  EXPECT_EQ(db.exec("SELECT actor_id FROM activity_events WHERE project_id = $1 AND kind = 'member.removed' "
                    "AND entity_id = $2", {project, viewer}).scalar(), admin);
}

TEST_F(MembersTest, AddingRecordsEventAndInviteNotification) {
  const std::string newcomer = db.createUser("newcomer");
  ASSERT_TRUE(addMember(admin, project, newcomer, "status", "").ok);

  const Result m = db.exec("SELECT display_name, role_label, permission FROM memberships "
                           "WHERE project_id = $1 AND user_id = $2", {project, newcomer});
  EXPECT_EQ(m.value(0, "role_label"), "other");
  EXPECT_EQ(m.value(0, "permission"), "status");
  const Result ev = db.exec("SELECT actor_id, metadata->>'permission' AS p, metadata->>'role_label' AS r "
                            "FROM activity_events WHERE project_id = $1 AND kind = 'member.added' AND entity_id = $2",
                            {project, newcomer});
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev.value(0, "actor_id"), newcomer);
  EXPECT_EQ(ev.value(0, "p"), "status");
  EXPECT_EQ(ev.value(0, "r"), "other");
  const Result n = db.exec("SELECT actor_id, project_id, is_mention FROM notifications WHERE user_id = $1", {newcomer});
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n.value(0, "actor_id"), admin);
  EXPECT_EQ(n.value(0, "project_id"), project);
  EXPECT_EQ(n.value(0, "is_mention"), "f");

  // Adding again updates the row and records a change, not a second membership.
  ASSERT_TRUE(addMember(admin, project, newcomer, "editor").ok);
  EXPECT_EQ(permissionOf(newcomer), "editor");
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_events WHERE project_id = $1 AND kind = 'member.updated' "
                    "AND entity_id = $2", {project, newcomer}).scalar(), "1");

  EXPECT_SQL_ERROR(addMember(owner, project, SqlDb::newId(), "viewer"), "P0001", "user not found");
  EXPECT_SQL_ERROR(addMember(owner, project, newcomer, "superuser"), "P0001", "invalid permission");
  EXPECT_SQL_OK(db.as(owner, "SELECT public.remove_project_member(p_membership_id => $1)", {SqlDb::newId()}));
}

}  // namespace
}  // namespace sqltest
