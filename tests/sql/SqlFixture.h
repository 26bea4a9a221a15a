#pragma once

#include "SqlDb.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace sqltest {

// Fixture of the database tests: one connection, fresh users per test, and the calls the
// client makes most often, spelled as the gateway sends them (named parameters).
class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db.connected()) << "backend database unavailable: " << db.connectError(); }

  // A new project of `owner`; returns its id.
  std::string newProject(const std::string &owner, const std::string &name = "Project") {
    const std::string id = SqlDb::newId();
    const Result r = upsertProject(owner, id, name);
    EXPECT_TRUE(r.ok) << r.message;
    return id;
  }

  Result upsertProject(const std::string &uid, const std::string &id, const std::string &name,
                       const Param &shootingDate = std::nullopt) {
    return db.as(uid,
                 "SELECT public.upsert_project(p_id => $1, p_name => $2, p_type => 'film', "
                 "p_orientation => 'landscape', p_client => 'ACME', p_shooting_date => $3)",
                 {id, name, shootingDate});
  }

  Result addMember(const std::string &caller, const std::string &project, const std::string &user,
                   const std::string &permission, const std::string &role = "director") {
    return db.as(caller,
                 "SELECT public.add_project_member(p_project_id => $1, p_user_id => $2, p_display_name => 'M', "
                 "p_role_label => $3, p_permission => $4)",
                 {project, user, role, permission});
  }

  struct Shot {
    std::string number = "1";
    int order = 1;
    std::string size;
    std::string content = "wide street";
    Param dialogue;
    Param durationSec;
    std::string status = "pending";
    std::string tags = "{}";
    std::string refPaths = "{}";
    Param customFields;  // omitted when null
  };

  Result upsertShot(const std::string &uid, const std::string &project, const std::string &shotId,
                    const Shot &s) {
    std::string sql =
        "SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => $3::int, p_shot_number => $4, "
        "p_size => $5, p_movement => '', p_focal_length => NULL, p_shooting_time => NULL, "
        "p_shooting_scene => NULL, p_content => $6, p_dialogue => $7, p_duration_sec => $8::float8, "
        "p_note => NULL, p_take_note => NULL, p_ref_image_path => ($10::text[])[1], "
        "p_ref_image_paths => $10::text[], p_status => $9, p_tags => $11::text[]";
    std::vector<Param> params = {shotId,  project,   std::to_string(s.order), s.number, s.size, s.content,
                                 s.dialogue, s.durationSec, s.status,            s.refPaths, s.tags};
    if (s.customFields) {
      sql += ", p_custom_fields => $12::jsonb";
      params.push_back(s.customFields);
    }
    return db.as(uid, sql + ")", params);
  }

  // Effective level as the server computes it ("" for none).
  std::string level(const std::string &project, const std::string &user) {
    return db.exec("SELECT api.project_level($1, $2)", {project, user}).scalar();
  }

  // Kinds of the project's activity events, oldest first, joined by spaces.
  std::string eventKinds(const std::string &project) {
    return db.exec("SELECT string_agg(kind, ' ' ORDER BY seq) FROM activity_events "
                   "WHERE project_id = $1",
                   {project})
        .scalar();
  }

  static bool isServiceTime(const std::string &text) {
    static const std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    return std::regex_match(text, form);
  }

  SqlDb db;
};

// An owner's project with an editor member: two people writing the same records.
class OwnerAndEditorTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("owner");
    editor = db.createUser("editor");
    project = newProject(owner);
    ASSERT_TRUE(addMember(owner, project, editor, "editor").ok);
  }
  std::string owner, editor, project;
};

// Expects a refusal with SQLSTATE `state` whose message contains `phrase`.
#define EXPECT_SQL_ERROR(result, state, phrase)                                                   \
  do {                                                                                            \
    const ::sqltest::Result &r_ = (result);                                                       \
    EXPECT_FALSE(r_.ok) << "expected an error containing \"" << (phrase) << "\"";                 \
    EXPECT_EQ(r_.sqlstate, (state)) << r_.message;                                                \
    EXPECT_NE(r_.message.find(phrase), std::string::npos) << r_.message;                          \
  } while (0)

#define EXPECT_SQL_OK(result)                                   \
  do {                                                          \
    const ::sqltest::Result &r_ = (result);                     \
    EXPECT_TRUE(r_.ok) << r_.sqlstate << ": " << r_.message;    \
  } while (0)

}  // namespace sqltest
