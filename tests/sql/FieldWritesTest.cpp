#include "SqlFixture.h"

namespace sqltest {
namespace {

// Field-list writes of "upsert_shot" and "upsert_shoot_day": only the named fields are written,
// the newer edit of a field wins, deleted rows stay deleted, and calls without a list behave as
// the whole-row procedures always did.
class FieldWritesTest : public OwnerAndEditorTest {
 protected:

  // Writes every value given (as a client holding that state would) and names `fields`;
  // `times` is the JSON object of edit times (null sends none).
  Result writeFields(const std::string &uid, const std::string &shot, const std::string &content,
                     const std::string &size, const Param &note, const std::string &fields,
                     const Param &times = std::nullopt) {
    return db.as(uid,
                 "SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => 1, p_shot_number => '1', "
                 "p_size => $4, p_movement => '', p_focal_length => NULL, p_shooting_time => NULL, "
                 "p_shooting_scene => NULL, p_content => $3, p_dialogue => NULL, p_duration_sec => NULL, "
                 "p_note => $5, p_take_note => NULL, p_ref_image_path => NULL, p_ref_image_paths => '{}', "
                 "p_status => 'pending', p_tags => '{}', p_fields => $6::text[], p_field_times => $7::jsonb)::text",
                 {shot, project, content, size, note, fields, times});
  }
  std::string column(const std::string &shot, const std::string &name) {
    return db.exec("SELECT " + name + "::text FROM shots WHERE id = $1", {shot}).scalar();
  }
};

TEST_F(FieldWritesTest, OnlyNamedFieldsAreWrittenAndTheRowIsAnswered) {
  const std::string shot = SqlDb::newId();
  // A new row takes every value, listed or not.
  Result r = writeFields(owner, shot, "street", "wide", std::string("n0"), "{content}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(column(shot, "size"), "wide");
  EXPECT_EQ(column(shot, "note"), "n0");
  EXPECT_EQ(db.exec("SELECT kind FROM activity_events WHERE entity_id = $1", {shot}).scalar(), "shot.created");
  // Only the named field carries a time: an edit of another one made before this write still wins.
  EXPECT_EQ(column(shot, "field_times ? 'content'"), "t");
  EXPECT_EQ(column(shot, "field_times ? 'note'"), "f");
  const long long before = std::stoll(db.exec("SELECT api.epoch_ms(clock_timestamp())").scalar()) - 60000;
  ASSERT_TRUE(writeFields(owner, shot, "street", "wide", std::string("typed meanwhile"), "{note}",
                          R"({"note": )" + std::to_string(before) + "}")
                  .ok);
  EXPECT_EQ(column(shot, "note"), "typed meanwhile");
  ASSERT_TRUE(writeFields(owner, shot, "street", "wide", std::string("n0"), "{note}").ok);

  // Two members, each holding the other's field stale: both changes stay.
  ASSERT_TRUE(writeFields(owner, shot, "rainy street", "wide", std::string("n0"), "{content}").ok);
  r = writeFields(editor, shot, "street", "close", std::string("n0"), "{size}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(column(shot, "content"), "rainy street");
  EXPECT_EQ(column(shot, "size"), "close");
  // The answer is the row as it now stands.
  const std::string answer = r.scalar();
  EXPECT_NE(answer.find(R"("content": "rainy street")"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("size": "close")"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("deleted_at": null)"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("lost": [])"), std::string::npos) << answer;

  // A null in a listed field clears it; an empty list writes nothing.
  ASSERT_TRUE(writeFields(editor, shot, "x", "y", std::nullopt, "{note}").ok);
  EXPECT_EQ(column(shot, "note"), "");
  ASSERT_TRUE(writeFields(editor, shot, "x", "y", std::string("z"), "{}").ok);
  EXPECT_EQ(column(shot, "content"), "rainy street");

  EXPECT_SQL_ERROR(writeFields(owner, shot, "a", "b", std::nullopt, "{content,status}"), "P0001", "invalid field list");
  const std::string viewer = db.createUser("viewer");
  ASSERT_TRUE(addMember(owner, project, viewer, "viewer").ok);
  EXPECT_FALSE(writeFields(viewer, shot, "a", "b", std::nullopt, "{content}").ok);
}

TEST_F(FieldWritesTest, TheNewerEditWinsAndTheLoserStaysInTheFeed) {
  const std::string shot = SqlDb::newId();
  const long long now = std::stoll(db.exec("SELECT api.epoch_ms(clock_timestamp())").scalar());
  ASSERT_TRUE(writeFields(owner, shot, "start", "", std::nullopt, "{content}",
                          R"({"content": )" + std::to_string(now - 180000) + "}")
                  .ok);
  // The editor's later edit arrives first; the owner's older offline edit arrives after it.
  ASSERT_TRUE(writeFields(editor, shot, "editor's text", "", std::nullopt, "{content}",
                          R"({"content": )" + std::to_string(now - 60000) + "}")
                  .ok);
  Result r = writeFields(owner, shot, "owner's offline text", "", std::nullopt, "{content}",
                         R"({"content": )" + std::to_string(now - 120000) + "}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(column(shot, "content"), "editor's text");
  EXPECT_NE(r.scalar().find(R"("lost": ["content"])"), std::string::npos) << r.scalar();
  // The text that did not make it is in the feed, ready for a revert, under the name of the
  // member whose text stands; the owner, whose edit changed nothing, is named by no entry of it.
  const Result newest = db.exec("SELECT actor_id::text AS actor, metadata::text AS meta FROM activity_events WHERE entity_id = $1 "
                                "ORDER BY seq DESC LIMIT 1",
                                {shot});
  ASSERT_TRUE(newest.ok) << newest.message;
  EXPECT_EQ(newest.value(0, "actor"), editor);
  const std::string meta = newest.value(0, "meta").value_or("");
  EXPECT_NE(meta.find(R"({"to": "editor's text", "from": "owner's offline text", "field": "content"})"),
            std::string::npos)
      << meta;
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_events WHERE entity_id = $1 AND actor_id = $2 "
                    "AND kind = 'shot.updated'",
                    {shot, owner})
                .scalar(),
            "0");
  // The text the later edit replaced is in the editor's own earlier event.
  const std::string replaced = db.exec("SELECT metadata::text FROM activity_events WHERE entity_id = $1 "
                                       "AND actor_id = $2 AND kind = 'shot.updated' ORDER BY seq LIMIT 1",
                                       {shot, editor})
                                   .scalar();
  EXPECT_NE(replaced.find(R"("from": "start")"), std::string::npos) << replaced;

  // A newer edit of the owner wins again; a whole-row write stamps its fields too.
  ASSERT_TRUE(writeFields(owner, shot, "owner later", "", std::nullopt, "{content}",
                          R"({"content": )" + std::to_string(now - 30000) + "}")
                  .ok);
  EXPECT_EQ(column(shot, "content"), "owner later");
  Shot whole;
  whole.content = "whole row";
  ASSERT_TRUE(upsertShot(editor, project, shot, whole).ok);
  ASSERT_TRUE(writeFields(owner, shot, "stale", "", std::nullopt, "{content}",
                          R"({"content": )" + std::to_string(now - 1000) + "}")
                  .ok);
  EXPECT_EQ(column(shot, "content"), "whole row");
}

TEST_F(FieldWritesTest, AnEditThatLostIsNotItsSendersChange) {
  const std::string shot = SqlDb::newId();
  const long long now = std::stoll(db.exec("SELECT api.epoch_ms(clock_timestamp())").scalar());
  const auto at = [&](long long ago) { return std::to_string(now - ago); };
  const auto events = [&](const std::string &actor) {
    return db.exec("SELECT metadata::text FROM activity_events WHERE entity_id = $1 AND actor_id = $2 "
                   "AND kind = 'shot.updated' ORDER BY seq",
                   {shot, actor});
  };
  // The owner makes the shot; the editor's older offline edit of its text loses to the creation.
  ASSERT_TRUE(writeFields(owner, shot, "start", "wide", std::nullopt, "{content,size}",
                          R"({"content": )" + at(60000) + R"(, "size": )" + at(60000) + "}")
                  .ok);
  ASSERT_TRUE(writeFields(editor, shot, "offline", "wide", std::nullopt, "{content}",
                          R"({"content": )" + at(120000) + "}")
                  .ok);
  EXPECT_EQ(column(shot, "content"), "start");
  EXPECT_EQ(events(editor).size(), 0u);
  Result r = events(owner);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r.scalar().find(R"({"to": "start", "from": "offline", "field": "content"})"), std::string::npos)
      << r.scalar();

  // One write that wins one field and loses another: the sender's entry holds only its own.
  ASSERT_TRUE(writeFields(editor, shot, "offline again", "close", std::nullopt, "{content,size}",
                          R"({"content": )" + at(90000) + R"(, "size": )" + at(1000) + "}")
                  .ok);
  EXPECT_EQ(column(shot, "size"), "close");
  r = events(editor);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.scalar(), R"({"changes": [{"to": "close", "from": "wide", "field": "size"}], "shot_number": "1"})");
  r = events(owner);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NE(r.rows[1][0]->find(R"("from": "offline again")"), std::string::npos) << *r.rows[1][0];

  // A lost edit that sent the value already standing changed nothing: no entry at all.
  const std::string count = "SELECT count(*) FROM activity_events WHERE entity_id = $1";
  const std::string before = db.exec(count, {shot}).scalar();
  Result same = writeFields(editor, shot, "start", "close", std::nullopt, "{content}",
                            R"({"content": )" + at(100000) + "}");
  ASSERT_TRUE(same.ok) << same.message;
  EXPECT_NE(same.scalar().find(R"("lost": ["content"])"), std::string::npos) << same.scalar();
  EXPECT_EQ(db.exec(count, {shot}).scalar(), before);
}

TEST_F(FieldWritesTest, AFieldWriteNeverRevivesADeletedShot) {
  const std::string shot = SqlDb::newId();
  Shot s;
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  ASSERT_TRUE(db.as(owner, "SELECT public.delete_shot(p_id => $1)", {shot}).ok);
  Result r = writeFields(editor, shot, "late edit", "", std::nullopt, "{content}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.scalar().find(R"("deleted_at": null)"), std::string::npos) << r.scalar();
  EXPECT_NE(column(shot, "deleted_at"), "");
  EXPECT_EQ(column(shot, "content"), "wide street");
  EXPECT_EQ(db.as(owner, "SELECT count(*) FROM public.project_shots(p_project_id => $1)", {project}).scalar(), "0");

  // Calls without a field list keep their meaning: the whole row is written and revived.
  s.content = "undo";
  ASSERT_TRUE(upsertShot(owner, project, shot, s).ok);
  EXPECT_EQ(column(shot, "deleted_at"), "");
  EXPECT_EQ(column(shot, "content"), "undo");
}

TEST_F(FieldWritesTest, ShootDaysTakeFieldsAndStayDeleted) {
  const std::string day = SqlDb::newId();
  auto writeDay = [&](const std::string &uid, const std::string &note, const std::string &location,
                      const std::string &fields) {
    return db.as(uid,
                 "SELECT public.upsert_shoot_day(p_id => $1, p_project_id => $2, p_day_order => 1, "
                 "p_scene_names => '{}', p_shot_ids => '{}', p_gear => '[]', p_timeline => '[]', "
                 "p_site_info => '{}', p_members => '[]', p_note => $3, p_location_name => $4, "
                 "p_fields => $5::text[])::text",
                 {day, project, note, location, fields});
  };
  ASSERT_TRUE(writeDay(owner, "n", "Pier", "{note}").ok);
  EXPECT_EQ(db.exec("SELECT location_name FROM shoot_days WHERE id = $1", {day}).scalar(), "Pier");
  ASSERT_TRUE(writeDay(owner, "owner note", "Pier", "{note}").ok);
  Result r = writeDay(editor, "n", "Harbour", "{location_name}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(db.exec("SELECT note || ' / ' || location_name FROM shoot_days WHERE id = $1", {day}).scalar(),
            "owner note / Harbour");
  EXPECT_NE(r.scalar().find(R"("deleted": false)"), std::string::npos) << r.scalar();

  ASSERT_TRUE(db.as(owner, "SELECT public.delete_shoot_day(p_id => $1)", {day}).ok);
  r = writeDay(editor, "late", "Harbour", "{note}");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_NE(r.scalar().find(R"("deleted": true)"), std::string::npos) << r.scalar();
  EXPECT_EQ(db.exec("SELECT deleted::text || ' ' || note FROM shoot_days WHERE id = $1", {day}).scalar(),
            "true owner note");
  EXPECT_SQL_ERROR(writeDay(owner, "n", "x", "{members,status}"), "P0001", "invalid field list");
}

// A list sent with the list its edits were made to: what it added and removed since, applied to
// the list the server holds now.
TEST_F(FieldWritesTest, ListsMergeWhatEachWriterAddedAndRemoved) {
  struct Case {
    const char *name, *stored, *base, *sent, *merged;
  };
  const Case cases[] = {
      {"unchangedSinceTakesTheWritersOrder", "{a,b}", "{a,b}", "{c,b,a}", "{c,b,a}"},
      {"bothAdd", "{a,x}", "{a}", "{a,y}", "{a,x,y}"},
      {"oneRemovesTheOtherAdds", "{a,b,x}", "{a,b}", "{b}", "{b,x}"},
      {"addedByBoth", "{a,x}", "{a}", "{a,x}", "{a,x}"},
      {"removedByBoth", "{b}", "{a,b}", "{b}", "{b}"},
      {"emptyBase", "{x}", "{}", "{y}", "{x,y}"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db.exec("SELECT api.merge_list($1::text[], $2::text[], $3::text[])::text", {c.stored, c.base, c.sent})
                  .scalar(),
              c.merged);
  }
}

// Lists of objects: elements compared whole, and a line (an object's "id") that another writer
// changed or removed meanwhile stays as stored, the writer's change of it answered as lost.
TEST_F(FieldWritesTest, ObjectListsMergeByElementAndLine) {
  struct Case {
    const char *name, *stored, *base, *sent, *merged;
    bool lost;
  };
  const Case cases[] = {
      {"unchangedSince", R"([{"id":"a","n":1}])", R"([{"id":"a","n":1}])", R"([{"id":"a","n":2}])",
       R"([{"id": "a", "n": 2}])", false},
      {"changedInPlace", R"([{"id":"a","n":1},{"id":"x"}])", R"([{"id":"a","n":1}])", R"([{"id":"a","n":2}])",
       R"([{"id": "a", "n": 2}, {"id": "x"}])", false},
      {"bothChangeOneLine", R"([{"id":"a","n":3}])", R"([{"id":"a","n":1}])", R"([{"id":"a","n":2}])",
       R"([{"id": "a", "n": 3}])", true},
      {"changeOfALineRemovedMeanwhile", R"([{"id":"x"}])", R"([{"id":"a","n":1},{"id":"x"}])",
       R"([{"id":"a","n":2},{"id":"x"}])", R"([{"id": "x"}])", true},
      {"removalOfALineChangedMeanwhile", R"([{"id":"a","n":3},{"id":"x"}])", R"([{"id":"a","n":1}])", "[]",
       R"([{"id": "a", "n": 3}, {"id": "x"}])", true},
      {"wholeValuesWithoutId", R"([{"name":"a"},{"name":"x"}])", R"([{"name":"a"}])", R"([{"name":"a","q":1}])",
       R"([{"name": "x"}, {"name": "a", "q": 1}])", false},
      {"aPartOfAnObjectIsNotIt", R"([{"name":"a","q":1},{"name":"x"}])", R"([{"name":"a"}])", "[]",
       R"([{"q": 1, "name": "a"}, {"name": "x"}])", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db.exec("SELECT CASE WHEN m.list = $4::jsonb THEN 'as expected' ELSE m.list::text END "
                      "FROM api.merge_json_list($1::jsonb, $2::jsonb, $3::jsonb) m",
                      {c.stored, c.base, c.sent, c.merged})
                  .scalar(),
              "as expected");
    EXPECT_EQ(db.exec("SELECT m.lost::text FROM api.merge_json_list($1::jsonb, $2::jsonb, $3::jsonb) m",
                      {c.stored, c.base, c.sent})
                  .scalar(),
              c.lost ? "true" : "false");
  }
}

}  // namespace
}  // namespace sqltest
