#include "SqlFixture.h"

namespace sqltest {
namespace {

class GearKitsTest : public SqlTest {
 protected:
  Result upsertKit(const std::string &uid, const std::string &id, const std::string &name,
                   const std::string &items = R"([{"name": "FX3", "quantity": 2, "category": "camera"}])") {
    return db.as(uid, "SELECT public.upsert_gear_kit(p_id => $1, p_name => $2, p_items => $3::jsonb)",
                 {id, name, items});
  }
  Result kits(const std::string &uid) { return db.as(uid, "SELECT * FROM public.my_gear_kits()"); }
};

TEST_F(GearKitsTest, KitsAreTheCallersOwnAndReplacedWhole) {
  const std::string ann = db.createUser("ann");
  const std::string bob = db.createUser("bob");
  const std::string kit = SqlDb::newId();
  ASSERT_TRUE(upsertKit(ann, kit, "Outdoor").ok);
  // The client sends ids in upper case; they are the same kit.
  std::string upperKit = kit;
  for (char &c : upperKit) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  ASSERT_TRUE(upsertKit(ann, upperKit, "Outdoor 2", R"([{"name": "50mm", "quantity": 1, "category": "lens", "note": "n"}])").ok);
  Result rows = kits(ann);
  ASSERT_EQ(rows.size(), 1u) << rows.message;
  EXPECT_EQ(rows.value(0, "name"), "Outdoor 2");
  EXPECT_EQ(rows.value(0, "items"), R"([{"name": "50mm", "note": "n", "category": "lens", "quantity": 1}])");
  EXPECT_EQ(kits(bob).size(), 0u);

  // Another user's id is refused and the kit stays untouched; deleting it does nothing.
  EXPECT_SQL_ERROR(upsertKit(bob, kit, "Stolen"), "42501", "permission denied");
  EXPECT_SQL_OK(db.as(bob, "SELECT public.delete_gear_kit(p_id => $1)", {kit}));
  EXPECT_EQ(kits(ann).value(0, "name"), "Outdoor 2");

  EXPECT_SQL_OK(db.as(ann, "SELECT public.delete_gear_kit(p_id => $1)", {kit}));
  EXPECT_SQL_OK(db.as(ann, "SELECT public.delete_gear_kit(p_id => $1)", {SqlDb::newId()}));
  EXPECT_EQ(kits(ann).size(), 0u);
}

TEST_F(GearKitsTest, MalformedKitsAndStrangersAreRefused) {
  const std::string ann = db.createUser("ann");
  struct Case {
    const char *name;
    const char *items;
  };
  for (const Case &c : {Case{"not a list", R"({"name": "x"})"}, Case{"no quantity", R"([{"name": "x", "category": "lens"}])"},
                        Case{"number name", R"([{"name": 3, "quantity": 1, "category": "lens"}])"},
                        Case{"note not text", R"([{"name": "x", "quantity": 1, "category": "lens", "note": 5}])"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_SQL_ERROR(upsertKit(ann, SqlDb::newId(), "K", c.items), "P0001", "invalid gear kit");
  }
  EXPECT_SQL_ERROR(upsertKit(ann, SqlDb::newId(), "  "), "P0001", "gear kit id and name required");
  EXPECT_FALSE(db.asAnon("SELECT * FROM public.my_gear_kits()").ok);
}

}  // namespace
}  // namespace sqltest
