#include "SqlFixture.h"

namespace sqltest {
namespace {

// ---------------------------------------------------------------------------------------------
// A row as the realtime triggers announce it: the table's timestamptz columns in the service's
// time form, every other value as it stands.

struct RowJsonCase {
  const char *name;
  const char *row;       // a shots row as to_jsonb gives it (some columns only), or null
  const char *expected;  // what api.row_json makes of it
};

class RowJsonTest : public SqlTest, public ::testing::WithParamInterface<RowJsonCase> {};

TEST_P(RowJsonTest, FormatsOnlyTheTablesTimestamps) {
  const RowJsonCase &c = GetParam();
  const Result r = db.exec("SELECT api.row_json('public.shots'::regclass, $1::jsonb) = $2::jsonb, "
                           "api.row_json('public.shots'::regclass, $1::jsonb)::text",
                           {c.row ? Param(c.row) : std::nullopt, std::string(c.expected)});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.value(0, r.columns[0]), Param("t")) << r.value(0, r.columns[1]).value_or("null");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowJsonTest,
    ::testing::Values(
        RowJsonCase{"TimestampsOfTheTable",
                    R"({"id": "a", "created_at": "2026-01-02T03:04:05.678+00:00",
                        "updated_at": "2026-01-02T05:04:05.1+02:00", "deleted_at": null})",
                    R"({"id": "a", "created_at": "2026-01-02T03:04:05.678Z",
                        "updated_at": "2026-01-02T03:04:05.100Z", "deleted_at": null})"},
        RowJsonCase{"TextThatLooksLikeATime",
                    R"({"note": "2026-01-02T03:04:05+00:00", "created_at": "2026-01-02T03:04:05+00:00"})",
                    R"({"note": "2026-01-02T03:04:05+00:00", "created_at": "2026-01-02T03:04:05.000Z"})"},
        RowJsonCase{"NoTimestampColumns", R"({"id": "a", "tags": []})", R"({"id": "a", "tags": []})"},
        RowJsonCase{"NoRow", nullptr, "{}"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// An activity event: skipped for a project that is gone, its actor recorded as nobody once the
// account is gone.

struct ActivityCase {
  const char *name;
  bool projectKnown;
  bool actorKnown;
};

class LogActivityTest : public SqlTest, public ::testing::WithParamInterface<ActivityCase> {
protected:
  std::string owner = db.createUser("la-owner");
  std::string project = newProject(owner, "Feed");
};

TEST_P(LogActivityTest, KeepsOnlyWhatStillExists) {
  const ActivityCase &c = GetParam();
  const std::string p = c.projectKnown ? project : SqlDb::newId();
  const std::string actor = c.actorKnown ? owner : SqlDb::newId();
  const std::string entity = SqlDb::newId();
  const Result logged = db.exec(
      "SELECT api.log_activity($1, $2, 'shot.updated', 'shot', $3, '修改了镜头', '{\"shot_number\": \"1\"}')",
      {p, actor, entity});
  ASSERT_TRUE(logged.ok) << logged.message;
  const Result rows =
      db.exec("SELECT id, project_id, actor_id, kind, summary, metadata ->> 'shot_number' AS number "
              "FROM activity_events WHERE entity_id = $1",
              {entity});
  ASSERT_TRUE(rows.ok) << rows.message;
  if (!c.projectKnown) {
    EXPECT_EQ(logged.rows[0][0], std::nullopt);
    EXPECT_EQ(rows.size(), 0u);
    return;
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(logged.rows[0][0], rows.value(0, "id"));
  EXPECT_EQ(rows.value(0, "project_id"), Param(project));
  EXPECT_EQ(rows.value(0, "actor_id"), c.actorKnown ? Param(owner) : std::nullopt);
  EXPECT_EQ(rows.value(0, "kind"), Param("shot.updated"));
  EXPECT_EQ(rows.value(0, "summary"), Param("修改了镜头"));
  EXPECT_EQ(rows.value(0, "number"), Param("1"));
}

INSTANTIATE_TEST_SUITE_P(Events, LogActivityTest,
                         ::testing::Values(ActivityCase{"ProjectAndActor", true, true},
                                           ActivityCase{"ActorGone", true, false},
                                           ActivityCase{"ProjectGone", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sqltest
