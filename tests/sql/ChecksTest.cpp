#include "SqlFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <functional>
#include <thread>

namespace sqltest {
namespace {

// Changes announced on "qv_changes", kept until a test takes them.
class Announcements {
 public:
  Announcements() { EXPECT_TRUE(listener_.exec("LISTEN qv_changes").ok); }

  // The first change that matches, waiting up to five seconds for it; empty when none came.
  QJsonObject take(const std::function<bool(const QJsonObject &)> &match) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      PQconsumeInput(listener_.raw());
      while (PGnotify *n = PQnotifies(listener_.raw())) {
        seen_.push_back(QJsonDocument::fromJson(QByteArray(n->extra)).object());
        PQfreemem(n);
      }
      for (auto it = seen_.begin(); it != seen_.end(); ++it)
        if (match(*it)) {
          const QJsonObject found = *it;
          seen_.erase(it);
          return found;
        }
      if (std::chrono::steady_clock::now() > deadline) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The next change of kind `type` of the row `id` of `table` (new or old row).
  QJsonObject take(const std::string &table, const std::string &id, const std::string &type) {
    const QString key = QString::fromStdString(id);
    return take([&](const QJsonObject &c) {
      return c.value("table").toString().toStdString() == table && c.value("type").toString().toStdString() == type &&
             (c.value("record").toObject().value("id").toString() == key ||
              c.value("old_record").toObject().value("id").toString() == key);
    });
  }

 private:
  SqlDb listener_;
  std::vector<QJsonObject> seen_;
};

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

  // A change as announced on "qv_changes", checked for uid with its own transaction.
  bool receivesChange(const QJsonObject &change, const std::string &uid) {
    const auto json = [](const QJsonValue &v) -> Param {
      if (!v.isObject()) return std::nullopt;
      return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    };
    return db.exec("SELECT api.can_receive($1, $2::jsonb, $3::jsonb, $4::uuid, $5::bigint)",
                   {change.value("table").toString().toStdString(), json(change.value("record")),
                    json(change.value("old_record")), uid, change.value("txid").toString().toStdString()})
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

  // Lost access: the change that removed it still reaches those who lost it, nothing later does.
  const std::string move = "SELECT public.set_project_team(p_project_id => $1, p_team_id => $2, p_visibility => $3)";
  ASSERT_TRUE(db.as(owner, move, {project, team, "team"}).ok);
  EXPECT_TRUE(receives("shots", shotRow, std::nullopt, teamMember));
  Announcements changes;
  const auto updated = [&](const std::string &table, const std::string &id) {
    return changes.take(table, id, "UPDATE");
  };
  ASSERT_TRUE(db.as(owner, move, {project, team, "private"}).ok);
  const QJsonObject madePrivate = updated("projects", project);
  ASSERT_FALSE(madePrivate.isEmpty());
  EXPECT_TRUE(receivesChange(madePrivate, teamMember));
  EXPECT_FALSE(receivesChange(madePrivate, stranger));
  EXPECT_FALSE(receives("projects", projectRow, std::nullopt, teamMember));  // outside that change
  ASSERT_TRUE(upsertProject(owner, project, "Renamed").ok);
  const QJsonObject renamed = updated("projects", project);
  ASSERT_FALSE(renamed.isEmpty());
  EXPECT_TRUE(receivesChange(renamed, viewer));
  EXPECT_FALSE(receivesChange(renamed, teamMember));
  const std::string shot = SqlDb::newId();
  ASSERT_TRUE(upsertShot(owner, project, shot, Shot{}).ok);
  const QJsonObject newShot = changes.take("shots", shot, "INSERT");
  ASSERT_FALSE(newShot.isEmpty());
  EXPECT_FALSE(receivesChange(newShot, teamMember));

  // A member removed from a team hears of that change; of a later one, neither they nor others.
  ASSERT_TRUE(db.as(owner, "SELECT public.remove_team_member(p_team_id => $1, p_user_id => $2)",
                    {team, teamMember}).ok);
  EXPECT_EQ(roleOf(teamMember), "");
  const QJsonObject removal = updated("teams", team);
  ASSERT_FALSE(removal.isEmpty());
  EXPECT_TRUE(receivesChange(removal, teamMember));
  EXPECT_FALSE(receivesChange(removal, stranger));
  ASSERT_TRUE(db.as(owner, "SELECT public.update_team(p_team_id => $1, p_name => 'T2', p_default_permission => "
                           "'viewer')", {team}).ok);
  const QJsonObject teamRenamed = updated("teams", team);
  ASSERT_FALSE(teamRenamed.isEmpty());
  EXPECT_TRUE(receivesChange(teamRenamed, teamAdmin));
  EXPECT_FALSE(receivesChange(teamRenamed, teamMember));

  // The deletion of a project, with its shots, reaches its former readers.
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_project(p_id => $1)", {project}).ok);
  const QJsonObject deleted = changes.take("projects", project, "DELETE");
  ASSERT_FALSE(deleted.isEmpty());
  EXPECT_TRUE(receivesChange(deleted, viewer));
  EXPECT_FALSE(receivesChange(deleted, stranger));
  const QJsonObject shotGone = changes.take("shots", shot, "DELETE");
  ASSERT_FALSE(shotGone.isEmpty());
  EXPECT_TRUE(receivesChange(shotGone, editor));
}

TEST_F(ChecksTest, ChangesAreAnnouncedWithServiceTimesAndKeysWhenLarge) {
  Announcements changes;
  const std::string shot = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  s.content = std::string(9000, 'x');
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}).ok);

  std::vector<QJsonObject> shotChanges;
  for (const char *type : {"INSERT", "UPDATE", "UPDATE"}) shotChanges.push_back(changes.take("shots", shot, type));
  ASSERT_FALSE(shotChanges.back().isEmpty());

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

// Each shot row carries the transaction that wrote it last; a read's mark is at most the
// transaction of any later write. The stamp alone is no change to announce.
TEST_F(ChecksTest, ShotRowsCarryTheirWritersTransactionUnannounced) {
  Announcements changes;
  const std::string shot = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  ASSERT_FALSE(changes.take("shots", shot, "INSERT").isEmpty());
  const auto writer = [&] { return db.exec("SELECT write_xid::text FROM shots WHERE id = $1", {shot}).scalar(); };
  const std::string inserted = writer();
  ASSERT_FALSE(inserted.empty());
  const std::string mark = db.as(viewer, "SELECT public.shot_read_mark()").scalar();
  ASSERT_FALSE(mark.empty());

  // Only the stamp changes: not announced; the next real change is.
  ASSERT_TRUE(db.exec("UPDATE shots SET field_times = field_times WHERE id = $1", {shot}).ok);
  const std::string restamped = writer();
  EXPECT_GT(std::stoull(restamped), std::stoull(inserted));
  EXPECT_GE(std::stoull(restamped), std::stoull(mark));
  s.content = "after the stamp";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  const QJsonObject updated = changes.take("shots", shot, "UPDATE");
  EXPECT_EQ(updated.value("record").toObject().value("content").toString(), QStringLiteral("after the stamp"));
}

}  // namespace
}  // namespace sqltest
