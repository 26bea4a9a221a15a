#include "SqlFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <thread>

namespace sqltest {
namespace {

// Storage and realtime checks the gateway asks the database for.
class ChecksTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("owner");
    editor = db.createUser("editor");
    viewer = db.createUser("viewer");
    stranger = db.createUser("stranger");
    teamAdmin = db.createUser("tadmin");
    teamMember = db.createUser("tmember");
    project = newProject(owner);
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
    ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
    team = db.as(owner, "SELECT public.create_team(p_name => 'T', p_default_permission => 'viewer')").scalar();
    for (const auto &[user, role] : {std::pair{teamAdmin, "admin"}, {teamMember, "member"}})
      ASSERT_TRUE(db.as(owner, "SELECT public.add_team_member(p_team_id => $1, p_user_id => $2, p_role_label => '', "
                               "p_team_role => $3)", {team, user, role}).ok);
  }

  bool check(const std::string &fn, const std::string &bucket, const std::string &name, const Param &uid) {
    return db.exec("SELECT storage." + fn + "($1, $2, $3::uuid)", {bucket, name, uid}).scalar() == "t";
  }
  bool receives(const std::string &table, const Param &record, const Param &oldRecord, const std::string &uid) {
    return db.exec("SELECT api.can_receive($1, $2::jsonb, $3::jsonb, $4::uuid)", {table, record, oldRecord, uid})
               .scalar() == "t";
  }

  std::string roleOf(const std::string &user) {
    return db.exec("SELECT api.team_role($1, $2)", {team, user}).scalar();
  }

  std::string owner, editor, viewer, stranger, teamAdmin, teamMember, project, team;
};

TEST_F(ChecksTest, StorageAccessFollowsProjectsTeamsAndOwnFolders) {
  const std::string img = project + "/" + SqlDb::newId() + "/a.jpg";
  const std::string teamPic = "teams/" + team + "/p.jpg";
  struct Case {
    const char *name;
    std::string fn, bucket, key;
    Param uid;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"anyone signed in reads avatars", "can_read", "avatars", stranger + "/a.jpg", viewer, true},
      {"nobody signed out", "can_read", "avatars", stranger + "/a.jpg", std::nullopt, false},
      {"project reader reads images", "can_read", "shot-reference-images", img, viewer, true},
      {"stranger reads no images", "can_read", "shot-reference-images", img, stranger, false},
      {"dot-dot key", "can_read", "shot-reference-images", project + "/../x.jpg", viewer, false},
      {"unknown bucket", "can_read", "secrets", stranger + "/a", stranger, false},
      {"own avatar folder", "can_write", "avatars", owner + "/" + SqlDb::newId() + ".jpg", owner, true},
      {"another user's avatar", "can_write", "avatars", owner + "/avatar.jpg", stranger, false},
      {"bare user folder", "can_write", "avatars", stranger, stranger, false},
      {"team admin writes team picture", "can_write", "avatars", teamPic, teamAdmin, true},
      {"team owner writes team picture", "can_write", "avatars", teamPic, owner, true},
      {"team member may not", "can_write", "avatars", teamPic, teamMember, false},
      {"escape from team folder", "can_write", "avatars", "teams/" + team + "/../../" + owner + "/a.jpg", teamAdmin,
       false},
      {"editor uploads images", "can_write", "shot-reference-images", img, editor, true},
      {"viewer may not upload", "can_write", "shot-reference-images", img, viewer, false},
      {"stranger may not upload", "can_write", "shot-reference-images", img, stranger, false},
      {"empty segment", "can_write", "shot-reference-images", project + "//a.jpg", editor, false},
      {"backslash", "can_write", "shot-reference-images", project + "/a\\b.jpg", editor, false},
      {"review copies are the server's", "can_write", "shot-reference-images", "reviews/" + project + "/1.jpg", owner,
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c.fn, c.bucket, c.key, c.uid), c.allowed);
  }
}

TEST_F(ChecksTest, RealtimeChangesReachOnlyThoseWhoMaySeeThem) {
  const std::string shotRow = R"({"id": "x", "project_id": ")" + project + R"("})";
  const std::string projectRow = R"({"id": ")" + project + R"("})";
  const std::string strangerMembership = R"({"id": "m", "project_id": ")" + project + R"(", "user_id": ")" +
                                         stranger + R"("})";
  const std::string teamRow = R"({"id": ")" + team + R"("})";
  const std::string viewerProfile = R"({"id": ")" + viewer + R"("})";
  struct Case {
    const char *name;
    std::string table;
    Param record, oldRecord;
    std::string uid;
    bool delivered;
  };
  const std::vector<Case> cases = {
      {"shot to a reader", "shots", shotRow, std::nullopt, viewer, true},
      {"shot to a stranger", "shots", shotRow, std::nullopt, stranger, false},
      {"deleted shot by its old row", "shots", std::nullopt, shotRow, viewer, true},
      {"deleted shot, empty new row", "shots", "{}", shotRow, viewer, true},
      {"activity to a stranger", "activity_events", shotRow, std::nullopt, stranger, false},
      {"project to a reader", "projects", projectRow, std::nullopt, editor, true},
      {"project to a stranger", "projects", projectRow, std::nullopt, stranger, false},
      {"removed member hears of its removal", "memberships", std::nullopt, strangerMembership, stranger, true},
      {"membership to an unrelated user", "memberships", std::nullopt, strangerMembership, teamMember, false},
      {"team to a member", "teams", teamRow, std::nullopt, teamMember, true},
      {"team to a stranger", "teams", teamRow, std::nullopt, stranger, false},
      {"profile to a co-member", "profiles", viewerProfile, std::nullopt, owner, true},
      {"profile to its owner", "profiles", viewerProfile, std::nullopt, viewer, true},
      {"profile to a stranger", "profiles", viewerProfile, std::nullopt, stranger, false},
      {"table not on the channel", "project_invites", projectRow, std::nullopt, owner, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(receives(c.table, c.record, c.oldRecord, c.uid), c.delivered);
  }

  // Team members who lose a project (made private) still hear of that change.
  const std::string move = "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, p_visibility => $3)";
  ASSERT_TRUE(db.as(owner, move, {project, team, "team"}).ok);
  EXPECT_TRUE(receives("shots", shotRow, std::nullopt, teamMember));
  ASSERT_TRUE(db.as(owner, move, {project, team, "private"}).ok);
  EXPECT_TRUE(receives("projects", projectRow, std::nullopt, teamMember));
  EXPECT_FALSE(receives("projects", projectRow, std::nullopt, stranger));

  // A member removed from a team still hears of that change; others outside do not.
  ASSERT_TRUE(db.as(owner, "SELECT public.remove_team_member(p_team_id => $1, p_user_id => $2)",
                    {team, teamMember}).ok);
  EXPECT_EQ(roleOf(teamMember), "");
  EXPECT_TRUE(receives("teams", teamRow, std::nullopt, teamMember));
  EXPECT_FALSE(receives("teams", teamRow, std::nullopt, stranger));

  // After the project is deleted, its former readers still receive the deletion.
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_project(p_id => $1)", {project}).ok);
  EXPECT_TRUE(receives("projects", std::nullopt, projectRow, viewer));
  EXPECT_TRUE(receives("shots", std::nullopt, shotRow, editor));
  EXPECT_FALSE(receives("projects", std::nullopt, projectRow, stranger));
}

TEST_F(ChecksTest, ChangesAreAnnouncedWithServiceTimesAndKeysWhenLarge) {
  SqlDb listener;
  ASSERT_TRUE(listener.exec("LISTEN qv_changes").ok);
  const std::string shot = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  s.content = std::string(9000, 'x');
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}).ok);

  std::vector<QJsonObject> shotChanges;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (shotChanges.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    PQconsumeInput(listener.raw());
    while (PGnotify *n = PQnotifies(listener.raw())) {
      const QJsonObject change = QJsonDocument::fromJson(QByteArray(n->extra)).object();
      if (change.value("table").toString() == "shots" &&
          change.value("record").toObject().value("id").toString() == QString::fromStdString(shot))
        shotChanges.push_back(change);
      PQfreemem(n);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(shotChanges.size(), 3u);

  const QJsonObject inserted = shotChanges[0];
  EXPECT_EQ(inserted.value("type").toString(), "INSERT");
  EXPECT_TRUE(inserted.value("old_record").isNull());
  const QJsonObject record = inserted.value("record").toObject();
  EXPECT_EQ(record.value("project_id").toString().toStdString(), project);
  EXPECT_TRUE(isServiceTime(record.value("updated_at").toString().toStdString()));
  EXPECT_TRUE(record.value("deleted_at").isNull());
  EXPECT_TRUE(isServiceTime(inserted.value("commit_timestamp").toString().toStdString()));

  // A row too large for one notification travels as its keys only.
  const QJsonObject large = shotChanges[1];
  EXPECT_EQ(large.value("type").toString(), "UPDATE");
  EXPECT_EQ(large.value("record").toObject().keys(), (QStringList{"id", "project_id"}));
  EXPECT_EQ(large.value("old_record").toObject().value("project_id").toString().toStdString(), project);

  // A soft delete is an update whose new row carries the deletion time.
  const QJsonObject softDeleted = shotChanges[2];
  EXPECT_EQ(softDeleted.value("type").toString(), "UPDATE");
}

}  // namespace
}  // namespace sqltest
