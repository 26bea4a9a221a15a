// Pure rules of shoot-day planning: crew candidates, gear kits, day-flow and gear edits, sun
// times and place zones, the weather answer.
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Graphemes.h"
#include "shootday/CallSheetPickPerson.h"
#include "shootday/DayFlowEdits.h"
#include "shootday/GearKit.h"
#include "shootday/GearListEdits.h"
#include "shootday/SunTimes.h"
#include "shootday/WeatherClient.h"
#include "shootday/ZoneTables.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The trailing Z in the texts makes these UTC times, independent of the machine's zone.
QDateTime utc(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// --- Crew candidates -------------------------------------------------------------------------

class Candidates : public ::testing::Test {
protected:
  // The order of these three members matters: the context comes from the store, and the project is
  // inserted into the context.
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx = store->mainContext();
  Project *project = ctx.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad,
                                                          ProjectOrientation::landscape, QString(), std::nullopt,
                                                          QDateTime::currentDateTimeUtc()));
  // Adds a person to the project itself. The joining time is a parameter because the list is
  // ordered by it.
  Membership *member(const QString &user, const QString &name, const char *joined, RoleTag role = RoleTag::director,
                     std::optional<QString> label = std::nullopt) {
    auto *m = ctx.insert(std::make_unique<Membership>(QUuid::createUuid(), user, name, std::nullopt, role, label,
                                                      PermissionLevel::canEdit, utc(joined)));
    m->setProject(project);
    return m;
  }
  // The project refers to its team by an id in text form and not by a pointer, so the text has to
  // match the team's remoteID.
  Team *team() {
    auto *t = ctx.insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("T"), std::nullopt,
                                                PermissionLevel::canEdit, QStringLiteral("owner"),
                                                QDateTime::currentDateTimeUtc(), std::nullopt));
    project->setTeamID(t->remoteID().toString(QUuid::WithoutBraces));
    return t;
  }
  // Adds a person to the team only. An empty user id stands for someone without an account.
  TeamMember *teamMember(Team *t, const QString &user, const QString &name, const char *joined,
                         std::optional<QString> label = std::nullopt) {
    auto *m = ctx.insert(std::make_unique<TeamMember>(QUuid::createUuid(), user, name, std::nullopt, std::nullopt,
                                                      std::nullopt, label, QStringLiteral("member"), utc(joined)));
    m->setTeam(t);
    return m;
  }
};

// The first team row is the earliest of all and would lead the list, but its user id equals "AAAA"
// apart from letter case, so the membership replaces it and the later date counts.
TEST_F(Candidates, MembersFirstOncePerUserOrderedByJoining) {
  Team *t = team();
  member(QStringLiteral("AAAA"), QStringLiteral("导演甲"), "2025-02-01T00:00:00Z");
  teamMember(t, QStringLiteral("aaaa"), QStringLiteral("团队里的甲"), "2025-01-01T00:00:00Z");  // same person
  // This person and the next have the same name and no user id. Empty ids are not taken for the
  // same person, so both stay.
  teamMember(t, QString(), QStringLiteral("无账号"), "2025-01-05T00:00:00Z");
  teamMember(t, QString(), QStringLiteral("无账号"), "2025-01-06T00:00:00Z", QStringLiteral("灯光"));
  member(QStringLiteral("bbbb"), QStringLiteral("乙"), "2025-03-01T00:00:00Z", RoleTag::other);
  teamMember(t, QStringLiteral("cccc"), QStringLiteral("丙"), "2025-03-01T00:00:00Z");  // tie: members first

  const QList<CallSheetPickPerson> list = CallSheetPickPerson::candidates(project, ctx);
  QStringList names;
  for (const auto &p : list) names << p.name;
  // By joining date: 5 January, 6 January, 1 February, then two on 1 March, where the project
  // member comes before the team member.
  EXPECT_EQ(names, (QStringList{QStringLiteral("无账号"), QStringLiteral("无账号"), QStringLiteral("导演甲"),
                                QStringLiteral("乙"), QStringLiteral("丙")}));
  EXPECT_TRUE(list[2].id.startsWith(QStringLiteral("m-")));
  // Two characters of prefix plus the 36 of a UUID without braces. The prefix tells which kind of
  // record the candidate came from.
  EXPECT_EQ(list[2].id.size(), 38);
  EXPECT_EQ(list[2].id.mid(2), list[2].id.mid(2).toUpper());
  // The id keeps its stored spelling even though duplicates are found without regard to letter
  // case.
  EXPECT_EQ(list[2].userID, QStringLiteral("AAAA"));
  EXPECT_EQ(list[0].roleLabel, QString());
  EXPECT_EQ(list[1].roleLabel, QStringLiteral("灯光"));
  EXPECT_EQ(list[3].roleLabel, QString());  // role other without a label
  EXPECT_TRUE(list[4].id.startsWith(QStringLiteral("t-")));

  // A malformed team id gives the members alone.
  project->setTeamID(QStringLiteral("not-a-uuid"));
  // The two memberships remain; the team's people can no longer be found.
  EXPECT_EQ(CallSheetPickPerson::candidates(project, ctx).size(), 2);
}

TEST_F(Candidates, OnDayMatchesUserIdExactlyElseName) {
  auto *day = ctx.insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
  day->setProject(project);
  // Puts a person on the day's sheet, with or without a user id. Which of the two it is decides
  // how candidates are matched below.
  const auto entry = [&](const QString &name, std::optional<QString> user) {
    auto *m = ctx.insert(std::make_unique<ShootDayMember>(name, QString(), std::nullopt, 1));
    m->setUserID(user);
    m->setDay(day);
  };
  entry(QStringLiteral("甲"), QStringLiteral("ABCD"));
  entry(QStringLiteral("乙"), std::nullopt);
  // A candidate with only the two fields that matching looks at.
  const auto person = [](const QString &user, const QString &name) {
    CallSheetPickPerson p;
    p.userID = user;
    p.name = name;
    return p;
  };
  // When both sides have a user id, the id alone decides, so a different name does no harm.
  EXPECT_TRUE(person(QStringLiteral("ABCD"), QStringLiteral("别名")).isOnDay(day));
  EXPECT_FALSE(person(QStringLiteral("abcd"), QStringLiteral("甲")).isOnDay(day));  // case counts, name ignored
  EXPECT_TRUE(person(QStringLiteral("zzzz"), QStringLiteral("乙")).isOnDay(day));   // entry without user: by name
  EXPECT_TRUE(person(QString(), QStringLiteral("甲")).isOnDay(day));                 // candidate without user
  // The id matches no entry, and the one entry that is compared by name is called something else.
  EXPECT_FALSE(person(QStringLiteral("zzzz"), QStringLiteral("丙")).isOnDay(day));
}

// --- Gear kits --------------------------------------------------------------------------------

TEST(GearKits, ItemsFromDayGearTrimAndDrop) {
  // The ideographic space U+3000 counts as white space as well, so this name is empty after
  // trimming and the item is dropped.
  GearItem blank(QStringLiteral(" \u3000\t"), GearCategory::camera);
  GearItem zero(QStringLiteral("\u3000FX3 "), GearCategory::camera);
  // A quantity of 0 becomes 1 in the kit.
  zero.quantity = 0;
  zero.note = QStringLiteral("  ");
  // Owner and check mark belong to one day's packing. A kit item has no place for them, so they
  // are left behind.
  zero.owner = QStringLiteral("小王");
  zero.checked = true;
  GearItem many(QStringLiteral("V 口电池"), GearCategory::camera);
  many.quantity = 6;
  many.note = QStringLiteral(" 满电 ");
  const QList<GearKitItem> items = GearKitItem::items({blank, zero, many});
  ASSERT_EQ(items.size(), 2);
  // The note made of blanks ends up as no note, not as an empty text.
  EXPECT_EQ(items[0], (GearKitItem{QStringLiteral("FX3"), 1, QStringLiteral("camera"), std::nullopt}));
  EXPECT_EQ(items[1], (GearKitItem{QStringLiteral("V 口电池"), 6, QStringLiteral("camera"), QStringLiteral("满电")}));
}

TEST(GearKits, ImportKeepsLetterCaseAndUnknownCategoriesApart) {
  ShootDay day(QDateTime::currentDateTimeUtc(), 1);
  // The spaces around the name must not make this a different item from the kit's "50mm".
  GearItem lens(QStringLiteral(" 50mm "), GearCategory::lens);
  day.setGear({lens});
  // Walked through: "50mm" is already on the day, "50MM" differs in letter case and is added, the
  // first tripod is added and the second repeats it. That makes 2 added and 3 in all.
  GearKit kit{QUuid::createUuid(), QStringLiteral("K"),
              {{QStringLiteral("50mm"), 1, QStringLiteral("lens"), std::nullopt},
               {QStringLiteral("50MM"), 0, QStringLiteral("lens"), QStringLiteral("备用")},
               {QStringLiteral("三脚架"), 2, QStringLiteral("tripod"), std::nullopt},
               {QStringLiteral("三脚架"), 2, QStringLiteral("tripod"), std::nullopt}}};
  EXPECT_EQ(importKit(&day, kit), 2);
  const QList<GearItem> gear = day.gear();
  ASSERT_EQ(gear.size(), 3);
  EXPECT_EQ(gear[1].name, QStringLiteral("50MM"));
  // The kit's quantity of 0 is raised to 1 on import.
  EXPECT_EQ(gear[1].quantity, 1);
  EXPECT_EQ(gear[1].note, QStringLiteral("备用"));
  // The day stores a category it does not know as "other", although the kit said "tripod".
  EXPECT_EQ(gear[2].category, QStringLiteral("other"));
  EXPECT_FALSE(gear[2].checked);
  // The unknown category's key keeps its own text, so the kit adds it again next time.
  EXPECT_EQ(importKit(&day, kit), 1);
  // A kit without items adds nothing and reports 0.
  EXPECT_EQ(importKit(&day, GearKit{}), 0);
}

TEST(GearKits, JsonRoundTripAndStrictItems) {
  const GearKit kit{QUuid::createUuid(), QStringLiteral("棚拍灯光"),
                    {{QStringLiteral("Aputure 600d"), 2, QStringLiteral("lighting"), std::nullopt}}};
  // Reading gives an optional list, so a failed read differs from an empty list and cannot pass
  // for it here.
  EXPECT_EQ(GearKit::listFromJson(GearKit::listToJson({kit})), QList<GearKit>{kit});
  const QJsonObject o = kit.toJson();
  // The id is written in upper case and without braces.
  EXPECT_EQ(o.value(QStringLiteral("id")).toString(), kit.id.toString(QUuid::WithoutBraces).toUpper());
  // A missing note leaves its key out of the object altogether.
  EXPECT_FALSE(o.value(QStringLiteral("items")).toArray().at(0).toObject().contains(QStringLiteral("note")));
  // The item has no quantity. One incomplete item makes the whole list unreadable; it is not
  // skipped.
  const auto lacking = QJsonDocument::fromJson(
      R"([{"id":"0b8e6c1a-1111-4111-8111-000000000001","name":"K","items":[{"name":"x","category":"lens"}]}])");
  EXPECT_FALSE(GearKit::listFromJson(lacking.array()));
  // In contrast, a null in place of the items is accepted.
  const auto nullItems =
      QJsonDocument::fromJson(R"([{"id":"0b8e6c1a-1111-4111-8111-000000000001","name":"K","items":null}])");
  ASSERT_TRUE(GearKit::listFromJson(nullItems.array()));
  // The family emoji is several code points joined into one visible character. It counts as one,
  // so two characters are the emoji and the "a"; counting code units would cut it apart.
  EXPECT_EQ(Graphemes::first(QStringLiteral("👨‍👩‍👧ab"), 2), QStringLiteral("👨‍👩‍👧a"));
}

// --- Day flow editing --------------------------------------------------------------------------

TimelineItem row(const char *title, const char *start, qint64 minutes, bool locked = false) {
  // Each row brings its own id from TimelineItem, and the tests address rows by that id.
  TimelineItem r;
  r.title = QString::fromUtf8(title);
  r.start = QString::fromLatin1(start);
  r.minutes = minutes;
  r.locked = locked;
  return r;
}

// Reduces a flow to its start times, which are what the edits recalculate.
QStringList starts(const QList<TimelineItem> &rows) {
  QStringList out;
  for (const auto &r : rows) out << r.start;
  return out;
}

TEST(DayFlowEditing, InsertMoveOverlapAndMidnight) {
  using namespace DayFlowEdits;
  const QDateTime onSet = QDateTime(QDate(2025, 3, 1), QTime(7, 30));
  struct Case {
    // The edits return a new list and leave `base` as it is, so the cases do not depend on one
    // another.
    const char *name;
    std::function<QList<TimelineItem>()> run;
    QStringList expected;
  };
  // Each row starts where the one before it ends: 06:30 plus 30 is 07:00, plus 90 is 08:30. The
  // last row ends at 09:30, which is where an appended row goes.
  const QList<TimelineItem> base = {row("集合", "06:30", 30), row("A", "07:00", 90), row("B", "08:30", 60)};
  // Unlocked rows follow the row before them. With B moved above A, B takes 07:00 and, 60 minutes
  // later, A gets 08:00. A time set by hand stays even inside the row before it: 07:45 while A
  // runs to 08:30. When the first row is deleted, the next keeps its time and leads the flow.
  const QList<Case> cases = {
      {"custom into empty flow starts at on-set", [&] { return append({}, customRow(), onSet); }, {"07:30"}},
      {"custom into empty flow without on-set", [&] { return append({}, customRow(), std::nullopt); }, {"08:00"}},
      {"lunch after last row", [&] { return append(base, presetRow(presets().first()), onSet); },
       {"06:30", "07:00", "08:30", "09:30"}},
      {"crossing midnight", [&] { return append({row("夜戏", "23:30", 60)}, customRow(), onSet); }, {"23:30", "00:30"}},
      {"move up takes the slot", [&] { return move(base, 2, 1); }, {"06:30", "07:00", "08:00"}},
      {"move out of range does nothing", [&] { return move(base, 2, 3); }, {"06:30", "07:00", "08:30"}},
      {"locked row keeps its time, overlap stays",
       [&] { return setStart(base, base[2].id, 7, 45); }, {"06:30", "07:00", "07:45"}},
      {"first row start moves the rest", [&] { return setStart(base, base[0].id, 6, 0); },
       {"06:00", "06:30", "08:00"}},
      {"delete the anchor", [&] { return remove(base, base[0].id); }, {"07:00", "08:30"}},
      {"longer row runs past midnight", [&] {
         // Clock times wrap at midnight: 23:30 plus 90 minutes gives 01:00 for the second row.
         const QList<TimelineItem> late = {row("a", "23:30", 30), row("b", "00:00", 0)};
         return setMinutes(late, late[0].id, 90);
       }, {"23:30", "01:00"}},
  };
  for (const Case &c : cases) EXPECT_EQ(starts(c.run()), c.expected) << c.name;

  // A start set on a later row locks it; row 0 never locks and its lock cannot toggle.
  const auto timed = setStart(base, base[1].id, 9, 0);
  // The row set to 09:00 stays there and pushes its follower to 09:00 plus 90 minutes, 10:30. The
  // row before it is not touched.
  EXPECT_TRUE(timed[1].locked);
  EXPECT_EQ(starts(timed), (QStringList{"06:30", "09:00", "10:30"}));
  // The first row is the anchor for all the others, so a lock has no meaning there and the toggle
  // leaves it off.
  EXPECT_FALSE(toggleLock(base, base[0].id)[0].locked);
  // A preset may come locked. It is still put after the last row when appended, as the lunch case
  // above shows with 09:30.
  EXPECT_TRUE(presetRow(presets()[0]).locked);
  EXPECT_FALSE(presetRow(presets()[1]).locked);
}

TEST(DayFlowEditing, MinutesTextAndSceneMenu) {
  using DayFlowEdits::parseMinutes;
  // Characters other than digits are dropped and the rest is read as one number, so 12a3 is 123
  // and not 12.
  EXPECT_EQ(parseMinutes(QStringLiteral("12a3")), 123);
  EXPECT_EQ(parseMinutes(QStringLiteral("90分")), 90);
  // Capped at 1440, the minutes of a full day.
  EXPECT_EQ(parseMinutes(QStringLiteral("1500")), 1440);
  // Zero is a valid length, while text without any digit gives no value at all.
  EXPECT_EQ(parseMinutes(QStringLiteral("0")), 0);
  EXPECT_FALSE(parseMinutes(QStringLiteral("abc")));
  EXPECT_FALSE(parseMinutes(QString()));
  EXPECT_FALSE(parseMinutes(QStringLiteral("１２")));  // full-width digits do not read
  // Characters that stand for a number without being plain digits spoil the whole text. Dropping
  // them like letters would silently turn "1½" into 1.
  for (const char *spoilt : {"1½", "②0"}) EXPECT_FALSE(parseMinutes(QString::fromUtf8(spoilt))) << spoilt;
  TimelineItem scene = DayFlowEdits::sceneRow(QStringLiteral("1"), 45);
  // Scene 1 already has a row, so only scene 2 is left to offer in the menu.
  EXPECT_EQ(DayFlowEdits::unlistedScenes({scene}, {QStringLiteral("1"), QStringLiteral("2")}), QStringList{"2"});
  // The plan files shots without a scene under its own key, while the call below passes ShootDay's
  // key, so sceneMinutes() has to bring the two together.
  DaySchedule::SceneMinutes planned{{DaySchedule::noScenePlanKey(), 40}};
  // A planned length wins over the estimate from the count, here 9.
  EXPECT_EQ(DayFlowEdits::sceneMinutes(ShootDay::noSceneKey(), 9, planned), 40);
  // Nothing is planned for scene 2, so its length is worked out from the count: 7 gives 75
  // minutes.
  EXPECT_EQ(DayFlowEdits::sceneMinutes(QStringLiteral("2"), 7, planned), 75);
  // The key is not meant for reading, so the row gets a fixed title instead.
  EXPECT_EQ(DayFlowEdits::sceneRow(ShootDay::noSceneKey(), 15).title, QStringLiteral("未填写场景"));
}

TEST(GearListEditing, QuantityTextAndEdits) {
  using GearListEdits::parseQuantity;
  // Read like the minutes above, by dropping everything but digits. A minus sign or a decimal
  // point therefore vanishes: "-3" is 3 and "1.5" is 15.
  EXPECT_EQ(parseQuantity(QStringLiteral("12a3")), 123);
  // Capped at 999.
  EXPECT_EQ(parseQuantity(QStringLiteral("5000")), 999);
  EXPECT_EQ(parseQuantity(QStringLiteral("-3")), 3);
  EXPECT_EQ(parseQuantity(QStringLiteral("1.5")), 15);
  EXPECT_EQ(parseQuantity(QStringLiteral("2台")), 2);
  // Zero is refused here, unlike for minutes, because a listed item exists at least once.
  for (const char *bad : {"0", "abc", "", "１２"}) EXPECT_FALSE(parseQuantity(QString::fromUtf8(bad))) << bad;

  QString id;
  // Adds an unnamed item at the end and hands its id back through the pointer, so the caller can
  // find the new row again.
  QList<GearItem> items = GearListEdits::add({GearItem(QStringLiteral("FX3"), GearCategory::camera)},
                                             GearCategory::lens, &id);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].id, id);
  EXPECT_TRUE(items[1].name.isEmpty());
  // An empty owner is stored as no owner.
  items = GearListEdits::setOwner(items, id, QString());
  EXPECT_FALSE(items[1].owner);
  // Only the category changes; the item keeps its place in the list.
  items = GearListEdits::moveTo(items, items[0].id, GearCategory::audio);
  EXPECT_EQ(items[0].category, QStringLiteral("audio"));
  items = GearListEdits::toggleChecked(items, id);
  // The pair is the number checked and the number of all items, here 1 of 2.
  EXPECT_EQ(GearListEdits::arrivalCount(items), std::make_pair(qint64(1), qint64(2)));
  // Starts as true, so the check below passes only if edit() itself reports the unknown id.
  bool found = true;
  GearListEdits::edit(items, QStringLiteral("gone"), [](GearItem &) {}, &found);
  EXPECT_FALSE(found);
}

// --- Sun and zones ------------------------------------------------------------------------------

int clockMinutes(const QString &text) { return text.left(2).toInt() * 60 + text.mid(3, 2).toInt(); }

// NOAA's solar position algorithm (a different method than the one under test), for the places
// no printed table was at hand for.
std::pair<QDateTime, QDateTime> noaaSunriseSunset(QDate day, double lat, double lon) {
  // The formulas below hold angles in degrees, and the trigonometric functions take radians; `rad`
  // converts between them.
  const double pi = 3.14159265358979323846, rad = pi / 180.0;
  // Gives one event of the day as a UTC time. Valid only where the sun crosses the horizon on that
  // day, as acos has no result otherwise.
  const auto event = [&](bool rising) {
    double minutes = 720;
    // The sun's position depends on the very time being sought. The search starts at noon, and
    // each pass recalculates the position for the time found before.
    for (int i = 0; i < 3; ++i) {
      // The Julian day number belongs to noon, so half a day is taken off to reach 0 h UTC before
      // the minutes are added as a fraction of a day.
      const double jd = day.toJulianDay() - 0.5 + minutes / 1440.0;
      // Time in Julian centuries of 36525 days since the epoch J2000, the unit the polynomials
      // below expect.
      const double t = (jd - 2451545.0) / 36525.0;
      // The sun's mean longitude; with the mean anomaly and the orbit's eccentricity after it, it
      // describes the mean motion.
      const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
      const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
      const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
      // The equation of the centre, which leads from the mean to the true position on the elliptic
      // orbit.
      const double c = std::sin(m * rad) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                       std::sin(2 * m * rad) * (0.019993 - 0.000101 * t) + std::sin(3 * m * rad) * 0.000289;
      // The apparent longitude, corrected for aberration and nutation.
      const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin((125.04 - 1934.136 * t) * rad);
      const double eps0 = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
      const double eps = eps0 + 0.00256 * std::cos((125.04 - 1934.136 * t) * rad);
      // The declination stays in radians, which is why it is used below without the factor `rad`.
      const double decl = std::asin(std::sin(eps * rad) * std::sin(lambda * rad));
      const double y = std::pow(std::tan(eps * rad / 2), 2);
      // The equation of time in minutes: the sum is in radians, dividing by `rad` gives degrees,
      // and each degree is 4 minutes.
      const double eqt = 4 / rad * (y * std::sin(2 * l0 * rad) - 2 * e * std::sin(m * rad) +
                                    4 * e * y * std::sin(m * rad) * std::cos(2 * l0 * rad) -
                                    0.5 * y * y * std::sin(4 * l0 * rad) - 1.25 * e * e * std::sin(2 * m * rad));
      // The hour angle in degrees at which the sun's centre is 90.833 degrees from the zenith. The
      // part above 90 allows for refraction and the sun's radius, as sunrise means its upper edge.
      const double ha = std::acos(std::cos(90.833 * rad) / (std::cos(lat * rad) * std::cos(decl)) -
                                  std::tan(lat * rad) * std::tan(decl)) / rad;
      // East is positive. A rising sun adds the hour angle and so comes earlier: at longitude
      // 116.4 with an angle of 90 it is 720 - 4 * 206.4, about -106 minutes before the equation of
      // time.
      minutes = 720 - 4 * (lon + (rising ? ha : -ha)) - eqt;
    }
    // The minutes may be negative or exceed 1440, and addSecs() then moves to the neighbouring UTC
    // date. At -106 the event is at 22:14 on the day before.
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).addSecs(qint64(std::llround(minutes * 60)));
  };
  return {event(true), event(false)};
}

struct SunCase {
  const char *name;
  const char *date;  // noon UTC of the day
  double lat, lon;
  const char *zone;
  const char *sunrise, *sunset;  // published local times ("" = compare with NOAA)
};

class SunTable : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunTable, WithinTwoMinutes) {
  const SunCase &c = GetParam();
  const QTimeZone zone(QByteArray(c.zone));
  // Noon in the place's own zone keeps the date on the calendar day that is meant there.
  const QDateTime date(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate), QTime(12, 0), zone);
  // The same zone is given as the place's zone and as the zone to read the times in, which is why
  // no label is expected at the end.
  const SunTimes::Result r = SunTimes::sunriseSunset(date, QString::fromLatin1(c.zone), zone, c.lat, c.lon);
  // Asserted because the optional values are dereferenced below.
  ASSERT_TRUE(r.sunrise && r.sunset);
  QString rise = QString::fromLatin1(c.sunrise), set = QString::fromLatin1(c.sunset);
  if (rise.isEmpty()) {
    const auto ref = noaaSunriseSunset(date.date(), c.lat, c.lon);
    // The reference is computed for the UTC day; the place's clock day is what the sheet shows.
    EXPECT_LE(std::abs(ref.first.secsTo(*r.sunriseInstant)), 36 * 3600) << "same event";
    // From here on only clock readings are compared, so it does not matter if the reference fell
    // on a neighbouring date.
    rise = ref.first.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    set = ref.second.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  }
  // Measures around the clock: 23:59 and 00:01 are 1438 minutes apart by subtraction, and 1440 -
  // 1438 = 2 still passes. A sunset close to midnight, such as 00:04, needs this.
  const auto near = [](const QString &a, const QString &b) {
    const int d = std::abs(clockMinutes(a) - clockMinutes(b));
    return std::min(d, 1440 - d) <= 2;
  };
  EXPECT_TRUE(near(*r.sunrise, rise)) << r.sunrise->toStdString() << " vs " << rise.toStdString();
  EXPECT_TRUE(near(*r.sunset, set)) << r.sunset->toStdString() << " vs " << set.toStdString();
  EXPECT_FALSE(r.zoneLabel);  // read in the place's own zone
}

// The cases cover long and short days, a June sunset that falls after midnight, and places near
// both ends of the longitude range, where the local and the UTC date easily differ.
INSTANTIATE_TEST_SUITE_P(
    Published, SunTable,
    ::testing::Values(SunCase{"BeijingJune", "2025-06-21", 39.9042, 116.4074, "Asia/Shanghai", "04:46", "19:46"},
                      SunCase{"BeijingDecember", "2025-12-21", 39.9042, 116.4074, "Asia/Shanghai", "07:33", "16:53"},
                      SunCase{"ReykjavikJune", "2025-06-21", 64.1466, -21.9426, "Atlantic/Reykjavik", "02:55", "00:04"},
                      SunCase{"ReykjavikDecember", "2025-12-21", 64.1466, -21.9426, "Atlantic/Reykjavik", "11:22", "15:30"},
                      SunCase{"DateLineEast", "2025-12-21", -16.80, 179.99, "Pacific/Fiji", "", ""},
                      SunCase{"DateLineWest", "2025-06-21", -14.28, -170.70, "Pacific/Pago_Pago", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SunTimesRules, PolarDaysZonesAndLabels) {
  const QTimeZone shanghai("Asia/Shanghai");
  // At 80 degrees north the sun does not set in June and does not rise in December. Both give
  // empty times, so the result does not tell one from the other.
  for (const char *d : {"2025-06-21", "2025-12-21"}) {
    const QDateTime date(QDate::fromString(QString::fromLatin1(d), Qt::ISODate), QTime(12, 0), shanghai);
    const auto r = SunTimes::sunriseSunset(date, std::nullopt, shanghai, 80.0, 20.0);
    EXPECT_FALSE(r.sunrise) << d;
    EXPECT_FALSE(r.sunset) << d;
  }
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Without a zone name the offset comes from the longitude, 15 degrees to the hour: 116.4 / 15 is
  // 7.76, rounded to 8.
  EXPECT_EQ(SunTimes::placeTimeZone(std::nullopt, 116.4).offsetFromUtc(now), 8 * 3600);
  // A blank name counts as none, and a half rounds up: 172.5 / 15 is 11.5, giving 12.
  EXPECT_EQ(SunTimes::placeTimeZone(QStringLiteral(" "), 172.5).offsetFromUtc(now), 12 * 3600);
  // An unknown name falls back to the longitude too, on the western side with a negative offset:
  // -179 / 15 is about -11.9, giving -12.
  EXPECT_EQ(SunTimes::placeTimeZone(QStringLiteral("Nowhere/Else"), -179).offsetFromUtc(now), -12 * 3600);
  // The label depends on the instant as well as on the zone, as daylight saving changes the name.
  EXPECT_EQ(SunTimes::timeZoneLabel(QTimeZone("Europe/London"), utc("2025-07-01T12:00:00Z")), QStringLiteral("BST"));
  EXPECT_EQ(SunTimes::timeZoneLabel(QTimeZone("Europe/London"), utc("2025-01-01T12:00:00Z")), QStringLiteral("GMT"));
  // Short names of the US English locale: offsets from GMT outside North America.
  struct Label {
    QTimeZone zone;
    const char *at;
    const char *label;
  };
  // Whole hours are written without minutes, Kolkata keeps its half hour, and a zero offset is
  // plain GMT. A zone made from a bare offset reads the same as a named one with that offset.
  for (const Label &l : {Label{QTimeZone("Asia/Shanghai"), "2025-07-01T12:00:00Z", "GMT+8"},
                         Label{QTimeZone(8 * 3600), "2025-07-01T12:00:00Z", "GMT+8"},
                         Label{QTimeZone(-5 * 3600), "2025-07-01T12:00:00Z", "GMT-5"},
                         Label{QTimeZone("Asia/Kolkata"), "2025-07-01T12:00:00Z", "GMT+5:30"},
                         Label{QTimeZone("Europe/Paris"), "2025-07-01T12:00:00Z", "GMT+2"},
                         Label{QTimeZone("America/New_York"), "2025-07-01T12:00:00Z", "EDT"},
                         Label{QTimeZone("America/Chicago"), "2025-01-01T12:00:00Z", "CST"},
                         Label{QTimeZone("America/Los_Angeles"), "2025-01-01T12:00:00Z", "PST"},
                         Label{QTimeZone(0), "2025-07-01T12:00:00Z", "GMT"}})
    EXPECT_EQ(SunTimes::timeZoneLabel(l.zone, utc(l.at)), QString::fromLatin1(l.label)) << l.zone.id().constData();
  // Tokyo read in Tokyo has no label; read from Shanghai it says JST.
  const QDateTime day(QDate(2025, 5, 1), QTime(12, 0), QTimeZone("Asia/Tokyo"));
  EXPECT_FALSE(SunTimes::sunriseSunset(day, QStringLiteral("Asia/Tokyo"), QTimeZone("Asia/Tokyo"), 35.68, 139.65).zoneLabel);
  // Same place and day, now read in Shanghai time, which differs from Tokyo's by an hour; the
  // label warns the reader of that.
  EXPECT_EQ(SunTimes::sunriseSunset(day, QStringLiteral("Asia/Tokyo"), shanghai, 35.68, 139.65).zoneLabel,
            QStringLiteral("JST"));
}

TEST(ZoneTablesLookup, PrincipalCitiesAndCountryBeforeNearestEntry) {
  struct Case {
    const char *name;
    double lat, lon;
    std::optional<QString> country;
    const char *zone;
  };
  // Shenyang lies closer to Pyongyang than to Shanghai, so the nearest zone city alone would give
  // the Korean zone. A country code is accepted in either letter case; with it, Kashgar resolves
  // to the zone entry for western China.
  for (const Case &c : {Case{"Beijing", 39.9042, 116.4074, std::nullopt, "Asia/Shanghai"},
                        Case{"Beijing outskirts with country", 40.35, 116.0, QStringLiteral("cn"), "Asia/Shanghai"},
                        Case{"Shenyang", 41.80, 123.43, std::nullopt, "Asia/Shanghai"},
                        Case{"Pyongyang", 39.03, 125.75, std::nullopt, "Asia/Pyongyang"},
                        Case{"Reykjavik", 64.15, -21.94, std::nullopt, "Atlantic/Reykjavik"},
                        Case{"Kashgar with country", 39.47, 75.99, QStringLiteral("CN"), "Asia/Urumqi"}}) {
    EXPECT_EQ(ZoneTables::zoneFor(c.lat, c.lon, c.country), QString::fromLatin1(c.zone)) << c.name;
  }
}

// --- Weather answers ---------------------------------------------------------------------------------

TEST(WeatherAnswer, NoteAndEveryFailureText) {
  // The service sends its temperatures as text. The note puts the minimum first although the
  // maximum comes first in the answer.
  const QByteArray good =
      R"({"code":"200","daily":[{"fxDate":"2025-03-01","tempMax":"5","tempMin":"-3","textDay":"多云"}]})";
  // The second argument selects the entry of that date from the daily list.
  EXPECT_EQ(HttpWeatherClient::noteFromAnswer(good, QStringLiteral("2025-03-01")), QStringLiteral("多云 -3~5°C"));
  struct Case {
    const char *name;
    QByteArray body;
    const char *message;
  };
  // A service code other than 200 is shown as it is, and an answer without a daily list shows its
  // 200. The entry lacking fields fails as unreadable although its date is not the one asked for.
  // The last case is a complete answer that merely has no entry for the date.
  for (const Case &c : {Case{"service code", R"({"code":"402"})", "天气服务返回异常（402）。"},
                        Case{"not json", "<html>", "天气服务返回异常（decode）。"},
                        Case{"no daily", R"({"code":"200"})", "天气服务返回异常（200）。"},
                        Case{"day lacks a field", R"({"code":"200","daily":[{"fxDate":"x"}]})", "天气服务返回异常（decode）。"},
                        Case{"beyond the forecast", QByteArray(good).replace("2025-03-01", "2025-02-01"),
                             "该日期超出 7 天预报范围，请手填天气。"}}) {
    try {
      HttpWeatherClient::noteFromAnswer(c.body, QStringLiteral("2025-03-01"));
      // Reached only if no exception came; without this line such a case would pass unnoticed.
      ADD_FAILURE() << c.name;
    } catch (const WeatherError &e) {
      EXPECT_EQ(e.localizedDescription(), QString::fromUtf8(c.message)) << c.name;
    }
  }
  // These kinds arise before there is an answer to read, so they are built directly, and only the
  // presence of a text is checked.
  for (auto kind : {WeatherError::Kind::missingConfiguration, WeatherError::Kind::timedOut,
                    WeatherError::Kind::networkUnavailable})
    EXPECT_FALSE(WeatherError(kind).localizedDescription().isEmpty());
}

TEST(WeatherAnswer, RequestAddressAndLanguage) {
  PlanningConfig config;
  // The base has a path of its own and a trailing slash. The service path has to be added to it
  // without losing "base" or doubling the slash.
  config.weatherBase = QUrl(QStringLiteral("https://api.example.net/base/"));
  // The ampersand must be encoded in the address, or the key would end there and a new parameter
  // would begin.
  config.weatherKey = QStringLiteral("k&1");
  const auto url = HttpWeatherClient::requestURL(config, QStringLiteral("zh-Hant"), 39.9042, 116.4074);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->path(), QStringLiteral("/base/v7/weather/7d"));
  const QUrlQuery q(*url);
  // Longitude comes first, and both are rounded to two decimals with the final zero kept: 116.4074
  // becomes 116.41 and 39.9042 becomes 39.90.
  EXPECT_EQ(q.queryItemValue(QStringLiteral("location")), QStringLiteral("116.41,39.90"));
  // The service's codes are lower case; traditional Chinese keeps its script, while simplified
  // Chinese is sent as plain "zh" below.
  EXPECT_EQ(q.queryItemValue(QStringLiteral("lang")), QStringLiteral("zh-hant"));
  EXPECT_EQ(q.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), QStringLiteral("k&1"));
  // French is not passed on; the request asks for English instead.
  EXPECT_EQ(HttpWeatherClient::languageParameter(QStringLiteral("fr")), QStringLiteral("en"));
  EXPECT_EQ(HttpWeatherClient::languageParameter(QStringLiteral("zh-Hans")), QStringLiteral("zh"));
  // Plain http only to this machine.
  config.weatherBase = QUrl(QStringLiteral("http://weather.example.net"));
  // No address is made at all, so the key, which is part of the query, does not travel unencrypted
  // to another host.
  EXPECT_FALSE(HttpWeatherClient::requestURL(config, QStringLiteral("en"), 0, 0));
  config.weatherBase = QUrl(QStringLiteral("http://127.0.0.1:9/"));
  // The loopback exception is what lets a local test server be used over plain http.
  EXPECT_TRUE(HttpWeatherClient::requestURL(config, QStringLiteral("en"), 0, 0));
}

}  // namespace
