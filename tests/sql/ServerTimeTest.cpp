#include "SqlFixture.h"

#include <functional>

namespace sqltest {
namespace {

constexpr long long kHour = 3600LL * 1000;

// Field-list writes decide "newer" in server time: a client's edit time is clamped to the
// server's clock, a stored future time counts as now, and a time behind the clock is kept.
class ServerTimeTest : public OwnerAndEditorTest {
 protected:
  long long serverNow() { return std::stoll(db.exec("SELECT api.epoch_ms(clock_timestamp())").scalar()); }
  static std::string at(const std::string &field, const std::string &time) {
    return "{\"" + field + "\": " + time + "}";
  }

  // One kind of record: writes `value` into its text field with the edit time `times`, reads the
  // field back and its stored edit time, and sets that time directly.
  struct Kind {
    const char *name;
    const char *field;
    std::function<Result(ServerTimeTest &, const std::string &uid, const std::string &value, const Param &times)> write;
    const char *table;
  };
  std::string read(const Kind &kind, const std::string &id, const std::string &what) {
    return db.exec(std::string("SELECT ") + what + " FROM " + kind.table + " WHERE id = $1", {id}).scalar();
  }
  long long storedTime(const Kind &kind, const std::string &id) {
    return std::stoll(read(kind, id, std::string("(field_times ->> '") + kind.field + "')"));
  }

  static std::vector<Kind> kinds() {
    return {
        {"shot", "content",
         [](ServerTimeTest &t, const std::string &uid, const std::string &value, const Param &times) {
           return t.db.as(uid,
                          "SELECT public.upsert_shot(p_id => $1, p_project_id => $2, p_order => 1, "
                          "p_shot_number => '1', p_size => '', p_movement => '', p_focal_length => NULL, "
                          "p_shooting_time => NULL, p_shooting_scene => NULL, p_content => $3, p_dialogue => NULL, "
                          "p_duration_sec => NULL, p_note => NULL, p_take_note => NULL, p_ref_image_path => NULL, "
                          "p_ref_image_paths => '{}', p_status => 'pending', p_tags => '{}', "
                          "p_fields => '{content}', p_field_times => $4::jsonb)::text",
                          {t.record, t.project, value, times});
         },
         "shots"},
        {"shoot day", "note",
         [](ServerTimeTest &t, const std::string &uid, const std::string &value, const Param &times) {
           return t.db.as(uid,
                          "SELECT public.upsert_shoot_day(p_id => $1, p_project_id => $2, p_day_order => 1, "
                          "p_scene_names => '{}', p_shot_ids => '{}', p_gear => '[]', p_timeline => '[]', "
                          "p_site_info => '{}', p_members => '[]', p_note => $3, p_fields => '{note}', "
                          "p_field_times => $4::jsonb)::text",
                          {t.record, t.project, value, times});
         },
         "shoot_days"},
    };
  }

  std::string record;
};

TEST_F(ServerTimeTest, AClockAheadNeitherWinsOverLaterEditsNorFreezesAField) {
  for (const Kind &kind : kinds()) {
    SCOPED_TRACE(kind.name);
    // Times ahead of the server: a PC 8 h ahead, the largest exact JSON integer, a number past
    // every integer type.
    for (const std::string ahead : {std::to_string(serverNow() + 8 * kHour), std::string("9007199254740991"),
                                    std::string("1e30")}) {
      SCOPED_TRACE(ahead);
      record = SqlDb::newId();
      ASSERT_TRUE(kind.write(*this, owner, "start", at(kind.field, std::to_string(serverNow() - kHour))).ok);
      const long long before = serverNow();
      Result r = kind.write(*this, editor, "from the fast clock", at(kind.field, ahead));
      ASSERT_TRUE(r.ok) << r.message;
      EXPECT_EQ(read(kind, record, kind.field), "from the fast clock");
      const long long stored = storedTime(kind, record);
      EXPECT_GE(stored, before);
      EXPECT_LE(stored, serverNow());
      // The owner's correction a moment later wins.
      r = kind.write(*this, owner, "owner's correction", at(kind.field, std::to_string(serverNow())));
      ASSERT_TRUE(r.ok) << r.message;
      EXPECT_NE(r.scalar().find(R"("lost": [])"), std::string::npos) << r.scalar();
      EXPECT_EQ(read(kind, record, kind.field), "owner's correction");
    }
  }
}

TEST_F(ServerTimeTest, TimesBehindTheClockAreKeptAsSent) {
  for (const Kind &kind : kinds()) {
    SCOPED_TRACE(kind.name);
    record = SqlDb::newId();
    const long long now = serverNow();
    ASSERT_TRUE(kind.write(*this, owner, "an hour ago", at(kind.field, std::to_string(now - kHour))).ok);
    EXPECT_EQ(storedTime(kind, record), now - kHour);
    // An edit made offline two hours ago loses to the one made an hour ago...
    Result r = kind.write(*this, editor, "two hours ago", at(kind.field, std::to_string(now - 2 * kHour)));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(r.scalar().find(R"("lost": [")" + std::string(kind.field) + R"("])"), std::string::npos) << r.scalar();
    EXPECT_EQ(read(kind, record, kind.field), "an hour ago");
    // ...and one made half an hour ago wins over it.
    r = kind.write(*this, editor, "half an hour ago", at(kind.field, std::to_string(now - kHour / 2)));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read(kind, record, kind.field), "half an hour ago");
    EXPECT_EQ(storedTime(kind, record), now - kHour / 2);
  }
}

TEST_F(ServerTimeTest, AStoredFutureTimeCountsAsNow) {
  for (const Kind &kind : kinds()) {
    SCOPED_TRACE(kind.name);
    record = SqlDb::newId();
    ASSERT_TRUE(kind.write(*this, owner, "frozen", std::nullopt).ok);
    // Stored before the clamp existed.
    const auto storeFuture = [&] {
      ASSERT_TRUE(db.exec(std::string("UPDATE ") + kind.table +
                              " SET field_times = jsonb_build_object($2::text, 9007199254740991) WHERE id = $1",
                          {record, kind.field})
                      .ok);
    };
    storeFuture();
    // Compared as now: an edit made a minute ago loses, one sent without a time (made now) wins.
    Result r = kind.write(*this, editor, "a minute ago", at(kind.field, std::to_string(serverNow() - 60000)));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read(kind, record, kind.field), "frozen");
    ASSERT_TRUE(kind.write(*this, editor, "made now", std::nullopt).ok);
    EXPECT_EQ(read(kind, record, kind.field), "made now");

    // The migration sets such times to now once, so every later edit wins over them.
    storeFuture();
    const long long before = serverNow();
    ASSERT_TRUE(db.exec("SELECT api.clamp_future_field_times()").ok);
    const long long stored = storedTime(kind, record);
    EXPECT_GE(stored, before);
    EXPECT_LE(stored, serverNow());
    r = kind.write(*this, owner, "a moment later", at(kind.field, std::to_string(serverNow())));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read(kind, record, kind.field), "a moment later");
  }
}

}  // namespace
}  // namespace sqltest
