// Scene grouping and ordering of the shooting schedule, its totals and the saved scene order.
#include "ScheduleTestSupport.h"
#include "TestEnv.h"

#include "model/ScheduleGrouping.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <gtest/gtest.h>

using namespace ScheduleTest;

namespace {


// Checks how shots are gathered into scene groups, how the groups are ordered and summed up, and
// how a saved order is stored. Each table row runs through sceneGroups() on a fresh Fixture and is
// compared by group key; the record tests look inside the groups and at the texts. The last test
// writes an order through Preferences, reads it back from the object and from its file, then puts
// malformed values under the same key.
struct GroupingCase {
  const char *name;
  // An empty optional is a shot without a scene; blank text such as "  " has to land in the same
  // group.
  std::vector<std::optional<const char *>> scenes;  // in shot order
  // No value and an empty list must give the same order.
  std::optional<QStringList> saved;
  QStringList expected;  // keys in display order ("-" for the no-scene group)
};


class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, OrdersScenes) {
  const GroupingCase &c = GetParam();
  Fixture f;
  for (const auto &scene : c.scenes) f.addShot(scene ? *scene : nullptr);
  const auto groups = ScheduleGrouping::sceneGroups(f.project->orderedShots(), c.saved);
  QStringList keys;
  for (const auto &g : groups) keys.append(g.group.id == noScene() ? QStringLiteral("-") : g.group.id);
  EXPECT_EQ(keys, c.expected);
  // The group sizes must add up to the number of shots, so that none is dropped or put into two
  // groups.
  qsizetype shots = 0;
  for (const auto &g : groups) {
    shots += g.items.size();
    EXPECT_EQ(g.items.size(), g.group.shotNumbers.size());
    EXPECT_EQ(g.group.hasScene, g.group.id != noScene());
  }
  EXPECT_EQ(shots, qsizetype(c.scenes.size()));
}


// Saved keys come first, then the rest by first appearance, with the no-scene group last unless it
// was saved itself. Saved B, A with shots A, B, C and one without a scene gives B, A, C, "-". A
// saved key without shots adds no group.
INSTANTIATE_TEST_SUITE_P(
    Table, Grouping,
    ::testing::Values(
        GroupingCase{"FirstAppearanceNumbersAsText", {"3", "3A", "10", "3"}, std::nullopt, {"3", "3A", "10"}},
        GroupingCase{"NoSceneLastWithoutOrder", {std::nullopt, "3", "  ", "客厅"}, std::nullopt, {"3", "客厅", "-"}},
        GroupingCase{"TrimmedKeysJoin", {" 3A", "3A\n", "卧室 "}, std::nullopt, {"3A", "卧室"}},
        GroupingCase{"ChineseNames", {"医院走廊", "客厅", "医院走廊"}, std::nullopt, {"医院走廊", "客厅"}},
        GroupingCase{"SavedFirstThenNew", {"A", "B", "C", std::nullopt}, QStringList{"B", "A"}, {"B", "A", "C", "-"}},
        GroupingCase{"SavedNoSceneFirst", {"A", "B", std::nullopt}, QStringList{noScene(), "B"}, {"-", "B", "A"}},
        GroupingCase{"EmptySavedIsNone", {std::nullopt, "A", "B"}, QStringList{}, {"A", "B", "-"}},
        GroupingCase{"UnknownSavedKeysIgnored", {"10", "3"}, QStringList{"gone", "3", "10"}, {"3", "10"}},
        GroupingCase{"KeySavedTwiceKeepsFirstPlace", {"A", "B", "C"}, QStringList{"C", "A", "C"}, {"C", "A", "B"}},
        GroupingCase{"OnlyShotsWithoutScene", {std::nullopt, std::nullopt}, std::nullopt, {"-"}},
        // "Café" precomposed (U+00E9) and decomposed (e + U+0301) is one scene, in either saved form.
        GroupingCase{"CanonicallyEquivalentNamesJoin", {"Caf\u00e9", "Cafe\u0301", "A"}, std::nullopt, {"Caf\u00e9", "A"}},
        GroupingCase{"SavedDecomposedMatches", {"A", "Caf\u00e9"}, QStringList{"Cafe\u0301", "A"}, {"Caf\u00e9", "A"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GroupingRecord, TitlesTimesDurationsAndShotOrder) {
  Fixture f;
  Shot *late = f.addShot(ShotSpec{QStringLiteral("客厅"), 30, ShotStatus::pending, QStringLiteral(" 夜景")});
  f.addShot(ShotSpec{QStringLiteral("客厅"), 0, ShotStatus::shot, QStringLiteral("日出")});
  f.addShot(ShotSpec{QStringLiteral("客厅"), 12.5, ShotStatus::pending, QStringLiteral("阴天")});
  f.addShot(ShotSpec{QStringLiteral("客厅"), std::nullopt, ShotStatus::pending, QStringLiteral("日景")});
  f.addShot(ShotSpec{QStringLiteral("客厅"), 1, ShotStatus::pending, QStringLiteral("日出")});
  f.addShot(ShotSpec{std::nullopt, 0, ShotStatus::pending, std::nullopt});
  late->setOrder(100);  // sorted by order: the first shot goes last
  const auto groups = ScheduleGrouping::sceneGroups(f.project->orderedShots(), std::nullopt);
  ASSERT_EQ(groups.size(), 2);
  const ShootingScheduleGroup &room = groups[0].group;
  EXPECT_EQ(room.title, QStringLiteral("客厅"));
  // Each time appears once, without the leading space of " 夜景", and in an order of its own: by
  // shots it would run 日出, 阴天, 日景, 夜景.
  EXPECT_EQ(room.shootingTimes, (QStringList{"日出", "日景", "夜景", "阴天"}));
  // Numbers stay with their shots: the one moved to the end is still 1.
  EXPECT_EQ(room.shotNumbers, (QStringList{"2", "3", "4", "5", "1"}));
  // 30 + 0 + 12.5 + 1. The shot without a duration adds nothing and sets the missing flag instead.
  EXPECT_DOUBLE_EQ(room.totalDuration, 43.5);
  EXPECT_TRUE(room.hasMissingDuration);
  EXPECT_EQ(groups[0].items.last(), late);
  const ShootingScheduleGroup &none = groups[1].group;
  EXPECT_FALSE(none.hasScene);
  EXPECT_EQ(none.title, qvtr("未填写场景"));
  EXPECT_DOUBLE_EQ(none.totalDuration, 0);
  EXPECT_FALSE(none.hasMissingDuration);  // a duration of 0 counts as present

  const auto totals = ScheduleGrouping::totals(f.project->orderedShots());
  // Two groups, counting the one without a scene, and six shots. One missing duration marks the
  // whole total.
  EXPECT_EQ(totals, (ScheduleGrouping::Totals{2, 6, true, 43.5}));
}

TEST(GroupingRecord, DurationTexts) {
  // Seconds are rounded before they are split: 59.6 becomes 60 and so "1 分". A zero seconds part
  // is left out, and minutes never turn into hours, as 3600 shows.
  const std::pair<double, const char *> cases[] = {{0, "0 秒"},     {59.4, "59 秒"},  {59.6, "1 分"},
                                                   {125, "2 分 5 秒"}, {3600, "60 分"}, {0.5, "1 秒"}};
  for (const auto &[seconds, text] : cases)
    EXPECT_EQ(ShootingScheduleGroup::durationText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(SavedSceneOrder, RoundTripsAndRefusesOtherKinds) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/order.json"));
  const QUuid project = QUuid::createUuid();
  // A project with nothing saved reads as an empty list, the same result as the refused values
  // below.
  EXPECT_TRUE(ShootingScheduleGroup::savedSceneOrder(project, prefs).isEmpty());
  const QStringList order{QStringLiteral("10"), noScene(), QStringLiteral("客厅")};
  ShootingScheduleGroup::saveSceneOrder(order, project, prefs);
  // Pins the text of the stored key, with the id in upper case and without braces. Changing it
  // would orphan orders already saved.
  EXPECT_TRUE(prefs.contains(QStringLiteral("shootingSchedule.sceneOrder.") + project.toString(QUuid::WithoutBraces).toUpper()));
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(project, prefs), order);
  {
    // Read back from the file: the NUL of the no-scene key survives.
    Preferences reread(prefs.filePath());
    EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(project, reread), order);
  }
  // One entry that is not a string spoils the whole list; "a" is not kept.
  prefs.setValue(ShootingScheduleGroup::sceneOrderKey(project), QVariantList{QStringLiteral("a"), 3});
  EXPECT_TRUE(ShootingScheduleGroup::savedSceneOrder(project, prefs).isEmpty());
  // A lone string is refused as well, although QVariant could convert it to a list of one.
  prefs.setValue(ShootingScheduleGroup::sceneOrderKey(project), QStringLiteral("a"));
  EXPECT_TRUE(ShootingScheduleGroup::savedSceneOrder(project, prefs).isEmpty());
}

}  // namespace
