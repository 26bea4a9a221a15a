#include "SqlFixture.h"

namespace sqltest {
namespace {

class ShotsTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("owner");
    project = newProject(owner);
  }
  Result lastEvent(const std::string &shot) {
    return db.exec("SELECT id, kind, actor_id, entity_id, metadata::text AS metadata FROM activity_events "
                   "WHERE entity_id = $1 ORDER BY seq DESC LIMIT 1", {shot});
  }
  std::string owner, project;
};

TEST_F(ShotsTest, UpsertCreatesUpdatesAndListsShots) {
  const std::string shot = SqlDb::newId();
  Shot s;
  s.number = "03";
  s.size = "中景";
  s.durationSec = "2.5";
  s.tags = "{夜景,外景}";
  s.refPaths = "{" + project + "/" + shot + "/a.jpg}";
  s.customFields = R"({"c1": "red", "c2": 7, "c3": null})";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  EXPECT_EQ(lastEvent(shot).value(0, "kind"), "shot.created");

  const Result rows = db.as(owner, "SELECT * FROM public.project_shots(p_project_id => $1)", {project});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.value(0, "shot_number"), "03");
  EXPECT_EQ(rows.value(0, "order"), "1");
  EXPECT_EQ(rows.value(0, "duration_sec"), "2.5");
  EXPECT_EQ(rows.value(0, "tags"), "{夜景,外景}");
  EXPECT_EQ(rows.value(0, "ref_image_path"), project + "/" + shot + "/a.jpg");
  EXPECT_EQ(rows.value(0, "custom_fields"), R"({"c1": "red", "c2": "7"})");
  EXPECT_EQ(rows.value(0, "status"), "pending");
  EXPECT_TRUE(isServiceTime(rows.value(0, "updated_at").value_or("")));

  // Omitted custom fields keep the stored ones; a new order alone records no event.
  Shot moved = s;
  moved.order = 5;
  moved.customFields = std::nullopt;
  ASSERT_TRUE(upsertShot(owner, project, shot, moved).ok);
  EXPECT_EQ(db.exec("SELECT \"order\" || ' ' || custom_fields::text FROM shots WHERE id = $1", {shot}).scalar(),
            R"(5 {"c1": "red", "c2": "7"})");
  EXPECT_EQ(lastEvent(shot).value(0, "kind"), "shot.created");

  Shot edited = moved;
  edited.size = "特写";
  edited.status = "shot";
  edited.dialogue = std::nullopt;
  edited.tags = "{夜景}";
  edited.refPaths = "{}";
  ASSERT_TRUE(upsertShot(owner, project, shot, edited).ok);
  const Result ev = lastEvent(shot);
  EXPECT_EQ(ev.value(0, "kind"), "shot.updated");
  const std::string meta = ev.value(0, "metadata").value_or("");
  for (const char *part : {R"("shot_number": "03")", R"({"to": "特写", "from": "中景", "field": "size"})",
                           R"({"to": ["夜景"], "from": ["夜景", "外景"], "field": "tags"})",
                           R"({"to": "shot", "from": "pending", "field": "status"})", R"("ref_images": {"to": [], )"})
    EXPECT_NE(meta.find(part), std::string::npos) << part << " in " << meta;
  EXPECT_EQ(db.exec("SELECT status_updated_by FROM shots WHERE id = $1", {shot}).scalar(), owner);
}

TEST_F(ShotsTest, QuickEditsOfOneShotMergeIntoOneEvent) {
  const std::string shot = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  s.size = "远景";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  s.size = "全景";
  s.content = "rain";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  const Result updates = db.exec("SELECT metadata::text FROM activity_events WHERE entity_id = $1 "
                                 "AND kind = 'shot.updated'", {shot});
  ASSERT_EQ(updates.size(), 1u);
  const std::string meta = updates.scalar();
  EXPECT_NE(meta.find(R"({"to": "全景", "from": "", "field": "size"})"), std::string::npos) << meta;
  EXPECT_NE(meta.find(R"("field": "content")"), std::string::npos) << meta;

  // Back to where it started: the entry disappears.
  s.size = "";
  s.content = "wide street";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_events WHERE entity_id = $1 AND kind = 'shot.updated'", {shot})
                .scalar(), "0");
}

TEST_F(ShotsTest, UpsertRefusesForeignIdsAndInvalidValues) {
  const std::string other = db.createUser("other");
  const std::string otherProject = newProject(other);
  const std::string foreignShot = SqlDb::newId();
  ASSERT_TRUE(upsertShot(other, otherProject, foreignShot, {}).ok);
  ASSERT_TRUE(addMember(other, otherProject, owner, "viewer").ok);

  // Taking over another project's shot id, even one the caller can read, is refused.
  EXPECT_SQL_ERROR(upsertShot(owner, project, foreignShot, {}), "P0001", "shot belongs to another project");
  EXPECT_EQ(db.exec("SELECT project_id FROM shots WHERE id = $1", {foreignShot}).scalar(), otherProject);

  struct Case {
    const char *name;
    Shot shot;
    const char *phrase;
  };
  const std::string otherReview = SqlDb::newId();
  db.exec("INSERT INTO project_reviews (id, project_id, version, token, expires_at) VALUES ($1, $2, 1, $3, now())",
          {otherReview, otherProject, SqlDb::newId()});
  Shot badStatus, tooManyTags, nullTag, tooManyImages, nestedField, notObject, localFile, bareName, foreignKey,
      foreignReview, dotDot;
  localFile.refPaths = "{/home/u/.ssh/id_rsa}";
  bareName.refPaths = "{photo.jpg}";
  foreignKey.refPaths = "{" + otherProject + "/" + foreignShot + "/a.jpg}";
  foreignReview.refPaths = "{reviews/" + otherReview + "/1.jpg}";
  dotDot.refPaths = "{" + project + "/../" + otherProject + "/a.jpg}";
  badStatus.status = "done";
  tooManyTags.tags = "{a,b,c,d,e,f,g,h,i,j,k}";
  nullTag.tags = "{a,NULL}";
  tooManyImages.refPaths = "{1,2,3,4,5,6,7,8,9,10}";
  nestedField.customFields = R"({"c": {"x": 1}})";
  notObject.customFields = R"(["a"])";
  const std::vector<Case> cases = {
      {"unknown status", badStatus, "invalid shot status"},
      {"eleven tags", tooManyTags, "invalid tags"},
      {"null tag", nullTag, "invalid tags"},
      {"ten images", tooManyImages, "invalid reference images"},
      {"local file path", localFile, "invalid reference images"},
      {"bare file name", bareName, "invalid reference images"},
      {"another project's object", foreignKey, "invalid reference images"},
      {"another project's review copy", foreignReview, "invalid reference images"},
      {"dot-dot segment", dotDot, "invalid reference images"},
      {"nested custom field", nestedField, "invalid custom fields"},
      {"custom fields not an object", notObject, "invalid custom fields"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_SQL_ERROR(upsertShot(owner, project, SqlDb::newId(), c.shot), "P0001", c.phrase);
  }
  EXPECT_SQL_ERROR(upsertShot(owner, SqlDb::newId(), SqlDb::newId(), {}), "P0001", "project not found");
}

TEST_F(ShotsTest, DeleteHidesAndRestoreRevives) {
  const std::string editor = db.createUser("editor");
  const std::string viewer = db.createUser("viewer");
  ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
  const std::string shot = SqlDb::newId();
  Shot s;
  s.number = "7";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);

  EXPECT_SQL_ERROR(db.as(viewer, "SELECT public.delete_shot(p_id => $1)", {shot}), "42501", "permission denied");
  EXPECT_SQL_OK(db.as(editor, "SELECT public.delete_shot(p_id => $1)", {shot}));
  EXPECT_SQL_OK(db.as(editor, "SELECT public.delete_shot(p_id => $1)", {shot}));           // already deleted
  EXPECT_SQL_OK(db.as(editor, "SELECT public.delete_shot(p_id => $1)", {SqlDb::newId()}));  // never pushed
  const Result deleted = lastEvent(shot);
  EXPECT_EQ(deleted.value(0, "kind"), "shot.deleted");
  EXPECT_EQ(deleted.value(0, "entity_id"), shot);
  EXPECT_NE(deleted.value(0, "metadata").value_or("").find(R"("shot_number": "7")"), std::string::npos);

  EXPECT_EQ(db.as(viewer, "SELECT count(*) FROM public.shots WHERE id = $1", {shot}).scalar(), "0");
  EXPECT_EQ(db.as(viewer, "SELECT count(*) FROM public.project_shots(p_project_id => $1)", {project}).scalar(), "0");
  EXPECT_SQL_ERROR(db.as(owner, "SELECT public.set_shot_status(shot_id => $1, new_status => 'shot')", {shot}),
                   "P0001", "shot not found");

  const std::string restore = "SELECT public.restore_shot(p_event_id => $1)";
  const std::string eventId = deleted.value(0, "id").value_or("");
  EXPECT_SQL_ERROR(db.as(viewer, restore, {eventId}), "42501", "permission denied");
  EXPECT_SQL_ERROR(db.as(editor, restore, {SqlDb::newId()}), "P0001", "nothing to restore");
  const std::string createdEvent = db.exec("SELECT id FROM activity_events WHERE entity_id = $1 AND "
                                           "kind = 'shot.created'", {shot}).scalar();
  EXPECT_SQL_ERROR(db.as(editor, restore, {createdEvent}), "P0001", "nothing to restore");
  EXPECT_SQL_OK(db.as(editor, restore, {eventId}));
  EXPECT_SQL_OK(db.as(editor, restore, {eventId}));  // already live
  EXPECT_EQ(db.as(viewer, "SELECT count(*) FROM public.shots WHERE id = $1", {shot}).scalar(), "1");
  EXPECT_NE(lastEvent(shot).value(0, "metadata").value_or("").find(R"("restored": true)"), std::string::npos);

  // The undo of a delete re-pushes the shot: that revives it too.
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}).ok);
  EXPECT_SQL_OK(upsertShot(editor, project, shot, s));
  EXPECT_EQ(db.exec("SELECT deleted_at IS NULL FROM shots WHERE id = $1", {shot}).scalar(), "t");
}

TEST_F(ShotsTest, StatusChangeNeedsTheStatusLevel) {
  const std::string crew = db.createUser("crew");
  ASSERT_TRUE(addMember(owner, project, crew, "status").ok);
  const std::string shot = SqlDb::newId();
  ASSERT_TRUE(upsertShot(owner, project, shot, {}).ok);
  const std::string set = "SELECT public.set_shot_status(shot_id => $1, new_status => $2)";
  EXPECT_SQL_ERROR(db.as(crew, set, {shot, "finished"}), "P0001", "invalid shot status");
  EXPECT_SQL_OK(db.as(crew, set, {shot, "reshoot"}));
  const Result row = db.exec("SELECT status, status_updated_by FROM shots WHERE id = $1", {shot});
  EXPECT_EQ(row.value(0, "status"), "reshoot");
  EXPECT_EQ(row.value(0, "status_updated_by"), crew);
  const Result ev = lastEvent(shot);
  EXPECT_EQ(ev.value(0, "kind"), "shot.status_updated");
  EXPECT_NE(ev.value(0, "metadata").value_or("").find(R"("status": "reshoot")"), std::string::npos);
}

TEST_F(ShotsTest, CustomColumnsAreValidatedAndStored) {
  const std::string set = "SELECT public.set_project_custom_columns(p_project_id => $1, p_columns => $2::jsonb)";
  const std::string good =
      R"([{"id": "c1", "name": "Lens kit", "type": "select", "options": [{"id": "o1", "name": "A", "color": "red"}]},)"
      R"( {"id": "c2", "name": "Old", "type": "text", "deleted": true}])";
  const Result stored = db.as(owner, set, {project, good});
  ASSERT_TRUE(stored.ok) << stored.message;
  EXPECT_NE(stored.scalar().find(R"("deleted": true)"), std::string::npos);
  EXPECT_EQ(db.as(owner, "SELECT custom_columns::text FROM public.projects WHERE id = $1", {project}).scalar(),
            stored.scalar());

  std::string eleven = "[";
  for (int i = 0; i < 11; ++i)
    eleven += std::string(i ? "," : "") + R"({"id": "c)" + std::to_string(i) + R"(", "name": "n", "type": "text"})";
  eleven += "]";
  struct Case {
    const char *name;
    std::string columns;
  };
  const std::vector<Case> cases = {
      {"not a list", R"({"id": "c1"})"},
      {"missing id", R"([{"name": "x", "type": "text"}])"},
      {"duplicate id", R"([{"id": "a", "name": "x", "type": "text"}, {"id": "a", "name": "y", "type": "text"}])"},
      {"unknown type", R"([{"id": "a", "name": "x", "type": "number"}])"},
      {"long name", R"([{"id": "a", "name": "123456789012345678901", "type": "text"}])"},
      {"bad colour", R"([{"id": "a", "name": "x", "type": "select", "options": [{"id": "o", "name": "o", "color": "teal"}]}])"},
      {"eleven live columns", eleven},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_SQL_ERROR(db.as(owner, set, {project, c.columns}), "P0001", "invalid custom columns");
  }
  EXPECT_SQL_OK(db.as(owner, set, {project, "[]"}));
  const std::string viewer = db.createUser("viewer");
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
  EXPECT_SQL_ERROR(db.as(viewer, set, {project, "[]"}), "42501", "permission denied");
}

// A SQL function the planner cannot inline is parsed and planned again in every transaction that
// calls it; the helpers of shot writes and reads must keep their plans (plpgsql) instead.
TEST_F(ShotsTest, WritesAndReadsCallNoHelperPlannedPerTransaction) {
  const std::string shot = SqlDb::newId();
  const std::string claims = "{\"sub\":\"" + owner + "\",\"role\":\"authenticated\"}";
  ASSERT_TRUE(db.exec("BEGIN").ok);
  db.exec("SET LOCAL track_functions = 'all'");
  db.exec("SET LOCAL ROLE authenticated");
  db.exec("SELECT set_config('request.jwt.claims', $1, true)", {claims});
  const std::string image = project + "/" + shot + "/a.jpg";
  // Each call with the parameters it names: the shot, the project, the image.
  const std::pair<const char *, size_t> calls[] = {
      // whole-row create, then an update with changes and a reference image
      {"SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => 1, p_shot_number => '1', "
      "p_size => '', p_movement => '', p_focal_length => NULL, p_shooting_time => NULL, p_shooting_scene => NULL, "
      "p_content => 'a', p_dialogue => NULL, p_duration_sec => NULL, p_note => NULL, p_take_note => NULL, "
      "p_ref_image_path => NULL, p_ref_image_paths => '{}', p_status => 'pending', p_tags => '{}')", 2},
      {"SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => 2, p_shot_number => '2', "
      "p_size => '近景', p_movement => '', p_focal_length => NULL, p_shooting_time => NULL, "
      "p_shooting_scene => NULL, p_content => 'b', p_dialogue => NULL, p_duration_sec => NULL, p_note => NULL, "
      "p_take_note => NULL, p_ref_image_path => $3, p_ref_image_paths => ARRAY[$3], p_status => 'pending', "
      "p_tags => '{}')", 3},
      // a field-list write over the caller's own edit
      {"SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => 2, p_shot_number => '2', "
      "p_size => '', p_movement => '', p_focal_length => NULL, p_shooting_time => NULL, p_shooting_scene => NULL, "
      "p_content => 'c', p_dialogue => NULL, p_duration_sec => NULL, p_note => NULL, p_take_note => NULL, "
      "p_ref_image_path => NULL, p_ref_image_paths => '{}', p_status => 'pending', p_tags => '{}', "
      "p_fields => ARRAY['content', 'size'], p_field_times => '{}')", 2},
      {"SELECT count(*) FROM public.project_shots(p_project_id => $1)", 0},
      {"SELECT count(*) FROM public.shots WHERE project_id = $1", 0}};
  for (const auto &[call, shotParams] : calls) {
    const std::vector<Param> all = {shot, project, image};
    const std::vector<Param> params = shotParams == 0 ? std::vector<Param>{project}
                                                      : std::vector<Param>(all.begin(), all.begin() + shotParams);
    const Result r = db.exec(call, params);
    EXPECT_TRUE(r.ok) << call << ": " << r.message;
  }
  db.exec("RESET ROLE");
  // Immutable helpers without arguments are folded into the plan where they are called.
  const Result planned = db.exec(
      "SELECT coalesce(string_agg(f.schemaname || '.' || f.funcname, ' ' ORDER BY f.funcname), '') "
      "FROM pg_stat_xact_user_functions f JOIN pg_proc p ON p.oid = f.funcid "
      "JOIN pg_language l ON l.oid = p.prolang "
      "WHERE l.lanname = 'sql' AND NOT (p.provolatile = 'i' AND p.pronargs = 0)");
  db.exec("ROLLBACK");
  ASSERT_TRUE(planned.ok) << planned.message;
  EXPECT_EQ(planned.scalar(), "");
}

}  // namespace
}  // namespace sqltest
