/*
 * These tests run account SQL against the database and compare what it returns and stores.
 * Statements under test go through db.as for a named user or db.asAnon for a caller without an
 * account, so grants and row policies can take part. db.exec names no caller and serves to prepare
 * rows and inspect the tables afterwards. Each test creates its own users and filters by their
 * ids, so rows of other tests don't disturb its counts.
 */
#include "SqlFixture.h"

namespace sqltest {
namespace {

class AccountTest : public SqlTest {
 protected:
  // Reads the account row, not the profile, so the result can serve as the expected value when a
  // profile's address is checked.
  std::string emailOf(const std::string &uid) {
    return db.exec("SELECT email FROM auth.users WHERE id = $1", {uid}).scalar();
  }
};

TEST_F(AccountTest, PasswordAndSignUpStatus) {
  const std::string withPassword = db.createUser("pw", true);
  const std::string codeOnly = db.createUser("code", false);
  EXPECT_EQ(db.as(withPassword, "SELECT public.my_auth_has_password()").scalar(), "t");
  EXPECT_EQ(db.as(codeOnly, "SELECT public.my_auth_has_password()").scalar(), "f");

  // Only this copy is changed. The lookup can answer "registered" only if it ignores both letter
  // case and the surrounding spaces added below.
  std::string shouted = emailOf(withPassword);
  for (char &c : shouted) c = static_cast<char>(toupper(c));
  struct Case {
    const char *name;
    std::string email, status;
  };
  const std::vector<Case> cases = {
      {"password account, other case and spaces", "  " + shouted + " ", "registered"},
      {"account without password", emailOf(codeOnly), "passwordless"},
      {"unknown address", "nobody-" + SqlDb::newId() + "@example.test", "new"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = db.asAnon("SELECT public.email_signup_status(p_email => $1)", {c.email});
    // ASSERT ends the whole test, so a failed call also skips the cases after it; the trace names
    // the case that stopped it.
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.scalar(), c.status);
  }
}

TEST_F(AccountTest, ProductEventsAreStoredAsSent) {
  const std::string user = db.createUser("events");
  const std::string record =
      "SELECT public.record_product_event(p_event_name => $1, p_platform => $2, p_trigger_source => 'other', "
      "p_props => $3::jsonb)";
  EXPECT_SQL_OK(db.as(user, record, {"app_open", "mac_dmg", "{}"}));
  EXPECT_SQL_OK(db.as(user, record, {"export_triggered", "linux", R"({"format": "pdf"})"}));
  EXPECT_SQL_OK(db.as(user, record, {"something_new", "mac_dmg", R"({"k": "v"})"}));
  // One string checks number, order and content together: a missing, extra or altered event
  // changes it. jsonb prints a space after the colon, so the expected text needs it too.
  EXPECT_EQ(db.exec("SELECT string_agg(event_name || '/' || platform || '/' || props::text, ' ' ORDER BY id) "
                    "FROM product_events WHERE user_id = $1", {user}).scalar(),
            R"(app_open/mac_dmg/{} export_triggered/linux/{"format": "pdf"} something_new/mac_dmg/{"k": "v"})");
  // "[1]" is valid JSON and passes the jsonb cast, so the refusal comes from the function, which
  // raises P0001 itself.
  EXPECT_SQL_ERROR(db.as(user, record, {"x", "mac_dmg", "[1]"}), "P0001", "invalid product event");
  // Platform and props were accepted above, leaving the 65-character name as the only cause.
  EXPECT_SQL_ERROR(db.as(user, record, {std::string(65, 'e'), "mac_dmg", "{}"}), "P0001", "invalid product event");
  EXPECT_SQL_ERROR(db.asAnon(record, {"app_open", "mac_dmg", "{}"}), "42501", "permission denied");
}

// The profile's e-mail always comes from the account, never from the client.
TEST_F(AccountTest, ProfilesAreWrittenOnlyByTheirOwnerWithTheAccountsEmail) {
  const std::string me = db.createUser("me");
  const std::string other = db.createUser("other");
  const std::string upsert =
      "INSERT INTO public.profiles (id, email, display_name) VALUES ($1, $2, $3) "
      "ON CONFLICT (id) DO UPDATE SET id = excluded.id, email = excluded.email, display_name = excluded.display_name";

  // Sends the other user's address under the caller's own id: the write succeeds, but the checks
  // below expect the caller's address.
  EXPECT_SQL_OK(db.as(me, upsert, {me, emailOf(other), "导演小王"}));
  const Result mine = db.as(me, "SELECT email, display_name, updated_at FROM public.profiles WHERE id = $1", {me});
  // The value(0, ...) reads below need this row.
  ASSERT_EQ(mine.size(), 1u);
  // A stranger reads it only when the request asks for it by an exact key (the gateway says so).
  EXPECT_EQ(db.as(other, "SELECT id FROM public.profiles WHERE id = $1", {me}).size(), 0u);
  EXPECT_EQ(mine.value(0, "email"), emailOf(me));
  EXPECT_EQ(mine.value(0, "display_name"), "导演小王");

  EXPECT_SQL_ERROR(db.as(me, upsert, {other, emailOf(me), "impostor"}), "42501", "row-level security");
  // Unlike the refused upsert, an UPDATE on a row that policies hide raises no error; it matches
  // nothing and RETURNING is empty.
  EXPECT_EQ(db.as(me, "UPDATE public.profiles SET display_name = 'x' WHERE id = $1 RETURNING id", {other}).size(), 0u);
  // RETURNING shows the row as stored, so the statement passes while the client's address is
  // replaced.
  EXPECT_EQ(db.as(me, "UPDATE public.profiles SET email = 'boss@example.test' WHERE id = $1 RETURNING email", {me})
                .scalar(),
            emailOf(me));
  // Row policies also fail with 42501; the text "permission denied" tells a missing privilege from
  // a policy refusal.
  EXPECT_SQL_ERROR(db.as(me, "DELETE FROM public.profiles WHERE id = $1", {me}), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.asAnon("SELECT count(*) FROM public.profiles"), "42501", "permission denied");

  // A confirmed address change reaches the profile.
  const std::string changed = "changed-" + me.substr(0, 8) + "@example.test";
  // Only the account row is written here, so the profile can change only if the database carries
  // the address over.
  ASSERT_TRUE(db.exec("UPDATE auth.users SET email = $2 WHERE id = $1", {me, changed}).ok);
  EXPECT_EQ(db.exec("SELECT email FROM profiles WHERE id = $1", {me}).scalar(), changed);
}

TEST_F(AccountTest, DeletingTheAccountRemovesWhatItCreated) {
  const std::string leaving = db.createUser("leaving");
  const std::string friendUser = db.createUser("friend");
  const std::string own = newProject(leaving);
  const std::string theirs = newProject(friendUser);
  // Membership comes first so that the leaving user can add a shot to a project owned by someone
  // else.
  ASSERT_TRUE(addMember(friendUser, theirs, leaving, "editor").ok);
  const std::string shot = SqlDb::newId();
  ASSERT_TRUE(upsertShot(leaving, theirs, shot, {}).ok);
  ASSERT_TRUE(db.exec("INSERT INTO shot_comments (project_id, shot_id, author_id, body) VALUES ($1, $2, $3, 'hi')",
                      {theirs, shot, leaving}).ok);
  const std::string team =
      db.as(leaving, "SELECT public.create_team(p_name => 'Gone', p_default_permission => 'viewer')").scalar();
  ASSERT_TRUE(db.as(leaving, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                             "p_team_role => 'member')", {team, friendUser}).ok);

  // Takes no user id: the account deleted is the caller's. The checks that follow use db.exec
  // because that user is gone.
  EXPECT_SQL_OK(db.as(leaving, "SELECT public.delete_my_account()"));
  EXPECT_EQ(db.exec("SELECT count(*) FROM auth.users WHERE id = $1", {leaving}).scalar(), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM projects WHERE id = $1", {own}).scalar(), "0");
  // The owned project is gone from projects but leaves one row with its id here.
  EXPECT_EQ(db.exec("SELECT count(*) FROM deleted_projects WHERE id = $1", {own}).scalar(), "1");
  EXPECT_EQ(db.exec("SELECT count(*) FROM teams WHERE id = $1", {team}).scalar(), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM memberships WHERE user_id = $1", {leaving}).scalar(), "0");
  // The shot itself survives, as checked below, so the comment went with its author and not with
  // the shot.
  EXPECT_EQ(db.exec("SELECT count(*) FROM shot_comments WHERE shot_id = $1", {shot}).scalar(), "0");
  // The other project and its shot stay; the departed author is nobody in its feed.
  EXPECT_EQ(db.exec("SELECT count(*) FROM shots WHERE id = $1", {shot}).scalar(), "1");
  // The single upsert above gave one creation event; it is kept with its actor cleared.
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_events WHERE project_id = $1 AND kind = 'shot.created' "
                    "AND actor_id IS NULL", {theirs}).scalar(), "1");
}

}  // namespace
}  // namespace sqltest
