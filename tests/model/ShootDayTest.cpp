/*
 * Covers a ShootDay from its stored JSON text to the plans derived from it: gear, day flow, scene
 * selection, the pool of unscheduled shots and the next day. A day selects shots in two ways,
 * whole scenes by key in sceneNames and single shots by id in shotIDs, and the toggle and assign
 * calls keep the two from overlapping for the scene they handle. DaySchedule does the clock
 * arithmetic on "HH:mm" texts. Most tests build days on the stack without a store, while the Shots
 * helper owns the shots behind the raw pointer lists and must outlive their use.
 */
#include "ModelTestSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ModelTestSupport;

namespace {

// A QDateTime without a time zone argument is local time, so the clock texts expected below hold
// in whatever zone the tests run.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The part of a TimelineItem that the flow tests compare. Ids, kinds, notes and scene keys are
// left out so that expected tables stay short; the flow test checks those by rule instead.
struct Row {
  QString title;
  QString start;
  qint64 minutes;
  bool locked;
  bool operator==(const Row &) const = default;
};

// GoogleTest uses this operator to print a Row when a comparison fails; a trailing L marks a
// locked row.
std::ostream &operator<<(std::ostream &os, const Row &r) {
  return os << r.title.toStdString() << " " << r.start.toStdString() << " " << r.minutes << (r.locked ? " L" : "");
}

QList<Row> rows(const QList<TimelineItem> &items) {
  QList<Row> out;
  for (const TimelineItem &i : items) out.append({i.title, i.start, i.minutes, i.locked});
  return out;
}

// Builds an item for the clock tests; fields not set here keep the defaults of TimelineItem.
TimelineItem row(const char *start, qint64 minutes, bool locked = false) {
  TimelineItem item;
  item.start = QString::fromLatin1(start);
  item.minutes = minutes;
  item.locked = locked;
  return item;
}

// Owns the shots of one project in storyboard order.
struct Shots {
  // The vector may reallocate as it grows, but that moves the owning pointers and not the shots,
  // so the raw pointers in list stay valid.
  std::vector<std::unique_ptr<Shot>> owned;
  QList<Shot *> list;
  Shot *add(const std::optional<QString> &scene) {
    // The order is the current size plus one, so shots are numbered from 1 as they are added.
    owned.push_back(makeShot(qint64(owned.size()) + 1, scene));
    list.append(owned.back().get());
    return list.back();
  }
  // Selects by ShootDay::sceneKey and not by the raw scene text, so shots are grouped by the same
  // rule that the day applies.
  QList<Shot *> ofScene(const QString &key) const {
    QList<Shot *> out;
    for (Shot *s : list)
      if (ShootDay::sceneKey(s) == key) out.append(s);
    return out;
  }
};

// QUuid writes lower-case text here. This is also the form in which toggleShot stores ids, which
// is why the tests can compare shotIDs with it directly.
QString idOf(const Shot *s) { return s->remoteID().toString(QUuid::WithoutBraces); }

}  // namespace

TEST(ShootDayRecord, NewDayDefaultsAndCrewOrder) {
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  ShootDay *day = context.insert(std::make_unique<ShootDay>(local(2026, 5, 10), 1));
  EXPECT_EQ(day->gearJSON(), QStringLiteral("[]"));
  EXPECT_EQ(day->timelineJSON(), QStringLiteral("[]"));
  EXPECT_TRUE(day->gear().isEmpty());
  EXPECT_TRUE(day->timeline().isEmpty());
  EXPECT_TRUE(day->sceneNames().isEmpty());
  // Unlike a new project, a new day has nothing to sync until a field is edited.
  EXPECT_FALSE(day->needsSync());
  EXPECT_FALSE(day->callTime());
  EXPECT_TRUE(day->orderedMembers().isEmpty());
  QList<ShootDayMember *> crew;
  for (qint64 order : {3, 1, 2, 1}) {
    ShootDayMember *m = context.insert(std::make_unique<ShootDayMember>(QString::number(order), QString(),
                                                                         std::nullopt, order));
    m->setDay(day);
    crew.append(m);
  }
  // Members were added with orders 3, 1, 2, 1. The two with order 1 keep the order in which they
  // were added, so crew[1] stays before crew[3].
  EXPECT_EQ(day->orderedMembers(), (QList<ShootDayMember *>{crew[1], crew[3], crew[2], crew[0]}));

  const QDateTime updated = day->updatedAt();
  day->setLocationName(QStringLiteral("片场"));
  // Setting a field marks the day for sync but leaves updatedAt alone, so the timestamp does not
  // reveal an edit.
  EXPECT_EQ(day->updatedAt(), updated);
  EXPECT_TRUE(day->needsSync()) << "an edit of a synced field is pending";

  // Zero is a real coordinate. What counts is that both values are present, not that they differ
  // from zero.
  day->setLatitude(0.0);
  EXPECT_FALSE(day->hasCoordinates());
  day->setLongitude(0.0);
  EXPECT_TRUE(day->hasCoordinates());
}

TEST(GearAndFlowJson, TolerantReadingAndCompleteWriting) {
  ShootDay day(local(2026, 5, 10), 1);
  // An empty object becomes a usable item with an id, quantity 1 and category "other". Quantities
  // of 0, -3 or the text "4" all read as 1, while an unfamiliar category such as "Camera" keeps
  // its text.
  day.setGearJSON(QStringLiteral(R"([{}, {"quantity":0,"category":"Camera"}, {"quantity":-3}, {"quantity":"4"},)"
                                 R"( {"name":"灯","quantity":2,"category":"lighting","owner":"老李","checked":true,"x":1}])"));
  const QList<GearItem> gear = day.gear();
  ASSERT_EQ(gear.size(), 5);
  EXPECT_FALSE(gear[0].id.isEmpty());
  EXPECT_EQ(gear[0].name, QString());
  EXPECT_EQ(gear[0].quantity, 1);
  EXPECT_EQ(gear[0].category, QStringLiteral("other"));
  EXPECT_FALSE(gear[0].owner);
  EXPECT_FALSE(gear[0].checked);
  EXPECT_EQ(gear[1].category, QStringLiteral("Camera"));
  EXPECT_EQ(gear[1].quantity, 1);
  EXPECT_EQ(gear[2].quantity, 1);
  EXPECT_EQ(gear[3].quantity, 1);
  EXPECT_EQ(gear[4].owner, QStringLiteral("老李"));
  EXPECT_TRUE(gear[4].checked);

  // Broken fields inside an object are repaired, but an element that is no object empties the
  // whole list, just as text that is no array does. The last entry loses its good first item this
  // way.
  for (const char *broken : {"", "{}", "not json", R"([{"name":"a"}, 3])"}) {
    day.setGearJSON(QString::fromUtf8(broken));
    EXPECT_TRUE(day.gear().isEmpty()) << broken;
    EXPECT_EQ(day.gearJSON(), QString::fromUtf8(broken)) << "reading never rewrites";
  }

  day.setGear({GearItem(QStringLiteral("三脚架"), GearCategory::camera)});
  const QJsonObject written = QJsonDocument::fromJson(day.gearJSON().toUtf8()).array().first().toObject();
  // All seven keys are written, with null for an absent owner or note, so a reader finds the same
  // set of keys in each item.
  EXPECT_EQ(written.size(), 7);
  EXPECT_TRUE(written.value(QStringLiteral("owner")).isNull());
  EXPECT_TRUE(written.value(QStringLiteral("note")).isNull());
  EXPECT_EQ(day.gear().first().name, QStringLiteral("三脚架"));
  day.setGear({});
  EXPECT_EQ(day.gearJSON(), QStringLiteral("[]"));

  // Missing fields fall back to a custom row at 08:00 for 30 minutes. A negative length becomes 0,
  // an unknown kind is kept as text, and a null scene key reads as absent.
  day.setTimelineJSON(QStringLiteral(R"([{}, {"minutes":-5}, {"minutes":0,"kind":"weird","scene_key":null}])"));
  const QList<TimelineItem> flow = day.timeline();
  ASSERT_EQ(flow.size(), 3);
  EXPECT_EQ(flow[0].kind, QStringLiteral("custom"));
  EXPECT_EQ(flow[0].start, QStringLiteral("08:00"));
  EXPECT_EQ(flow[0].minutes, 30);
  EXPECT_FALSE(flow[0].locked);
  EXPECT_FALSE(flow[0].sceneKey);
  EXPECT_EQ(flow[1].minutes, 0);
  EXPECT_EQ(flow[2].kind, QStringLiteral("weird"));
  day.setTimeline({TimelineItem()});
  const QJsonObject flowRow = QJsonDocument::fromJson(day.timelineJSON().toUtf8()).array().first().toObject();
  EXPECT_EQ(flowRow.size(), 8);
  EXPECT_TRUE(flowRow.value(QStringLiteral("scene_key")).isNull());
  // The item read back from the day equals the one parsed directly from the written row, so both
  // routes share the same reading rules.
  EXPECT_EQ(day.timeline(), QList<TimelineItem>{TimelineItem::fromJson(flowRow)});
}

TEST(GearAndFlowJson, GroupingAndImport) {
  ShootDay day(local(2026, 5, 10), 1);
  GearItem capital(QStringLiteral("C"), GearCategory::camera);
  // The constructor takes a known category; overwriting the text with "Camera" makes one that
  // differs from camera by case alone.
  capital.category = QStringLiteral("Camera");
  day.setGear({GearItem(QStringLiteral("L1"), GearCategory::lighting), GearItem(QStringLiteral("C1"), GearCategory::camera),
               capital, GearItem(QStringLiteral("L2"), GearCategory::lighting)});
  // Groups follow the order of the categories and not of the items: lighting was added first, yet
  // camera leads. Items keep their own order within a group, and the unmatched "Camera" item lands
  // in other.
  const auto groups = day.gearByCategory();
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].first, GearCategory::camera);
  EXPECT_EQ(groups[1].first, GearCategory::lighting);
  EXPECT_EQ(groups[1].second.size(), 2);
  EXPECT_EQ(groups[1].second[0].name, QStringLiteral("L1"));
  EXPECT_EQ(groups[2].first, GearCategory::other);
  EXPECT_EQ(groups[2].second.first().name, QStringLiteral("C"));

  ShootDay receiver(local(2026, 5, 11), 2);
  receiver.setGear({GearItem(QStringLiteral("Tripod"), GearCategory::lighting)});
  ShootDay source(local(2026, 5, 12), 3);
  // Ends in an ideographic space. Names are compared after trimming, so this item equals the
  // receiver's Tripod in the same category and is skipped.
  GearItem checked(QStringLiteral("Tripod\u3000"), GearCategory::lighting);
  checked.checked = true;
  GearItem lower(QStringLiteral("tripod"), GearCategory::lighting);
  lower.checked = true;
  lower.quantity = 3;
  GearItem otherCategory(QStringLiteral("Tripod"), GearCategory::camera);
  source.setGear({checked, lower, otherCategory, otherCategory});
  // Three of four items arrive: "tripod" differs by case, and the camera Tripod by category. That
  // item is listed twice in the source and added twice, because incoming items are compared with
  // the receiver's gear and not with each other.
  EXPECT_EQ(receiver.importGear(&source), 3);
  const QList<GearItem> result = receiver.gear();
  ASSERT_EQ(result.size(), 4);
  EXPECT_EQ(result[1].name, QStringLiteral("tripod"));
  EXPECT_EQ(result[1].quantity, 3);
  // An imported item starts unchecked and under a new id, while its quantity is carried over, so
  // ticking it off on one day cannot be confused with the other day's entry.
  EXPECT_FALSE(result[1].checked);
  EXPECT_NE(result[1].id, lower.id);
  EXPECT_EQ(result[2].category, QStringLiteral("camera"));

  ShootDay empty(local(2026, 5, 13), 4);
  empty.setGearJSON(QStringLiteral("garbage"));
  // The day is its own source here. Its unreadable text counts as no gear, and writing that empty
  // result back replaces the old text.
  EXPECT_EQ(empty.importGear(&empty), 0);
  EXPECT_EQ(empty.gearJSON(), QStringLiteral("[]")) << "rewritten even when nothing was added";
}

TEST(DayFlowClock, MinutesAndClockTexts) {
  struct Case {
    const char *text;
    qint64 minutes;
  };
  // Hours are clamped to 0..23 and minutes to 0..59, so "25:70" is 23 * 60 + 59 = 1439 and "-3:10"
  // is 10. Empty parts between colons are skipped. Text without exactly two numbers falls back to
  // 480, which is 08:00. The 15-digit hour still fits 64 bits and is clamped to 23, giving 1410;
  // the 20-digit one does not fit and falls back.
  const Case cases[] = {{"07:05", 425}, {"7:5", 425},      {"25:70", 1439}, {"-3:10", 10}, {"12::30", 750},
                        {"12:30:00", 480}, {":30", 480}, {" 8:00", 480},  {"", 480},     {"ab:10", 480},
                        {"100000000000000:30", 1410}, {"99999999999999999999:30", 480}, {"+7:+5", 425}};
  for (const Case &c : cases) EXPECT_EQ(DaySchedule::minutes(QString::fromUtf8(c.text)), c.minutes) << c.text;
  // Minutes wrap around the day in both directions: 1500 - 1440 = 60 gives 01:00, and -30 + 1440 =
  // 1410 gives 23:30.
  EXPECT_EQ(DaySchedule::clockText(1500), QStringLiteral("01:00"));
  EXPECT_EQ(DaySchedule::clockText(-30), QStringLiteral("23:30"));
  EXPECT_EQ(DaySchedule::clockText(-1440 * 3), QStringLiteral("00:00"));
  EXPECT_EQ(DaySchedule::clockText(local(2026, 5, 10, 7, 5)), QStringLiteral("07:05"));
}

TEST(DayFlowClock, NormalizeTimesAndWrap) {
  // The first row keeps its start and the locked row keeps 11:00, leaving a gap after 09:30. The
  // last row's own 07:00 is ignored: it begins when the locked row ends, 11:00 plus 60 minutes.
  const QList<TimelineItem> timed =
      DaySchedule::normalizeTimes({row("09:00", 30), row("11:00", 60, true), row("07:00", 15)});
  EXPECT_EQ(timed[0].start, QStringLiteral("09:00"));
  EXPECT_EQ(timed[1].start, QStringLiteral("11:00"));
  EXPECT_EQ(timed[2].start, QStringLiteral("12:00"));
  // 23:30 plus 60 minutes passes midnight, and the start text wraps to 00:30 without any sign of
  // the next day.
  EXPECT_EQ(DaySchedule::normalizeTimes({row("23:30", 60), row("01:00", 5)})[1].start, QStringLiteral("00:30"));
  EXPECT_TRUE(DaySchedule::normalizeTimes({}).isEmpty());

  ShootDay day(local(2026, 5, 10), 1);
  EXPECT_FALSE(day.wrapTimeText());
  day.setTimeline({row("08:00", 30), row("23:00", 90)});
  // The last row ends 90 minutes after 23:00, which wraps to 00:30. An empty or unreadable flow
  // has no wrap time at all.
  EXPECT_EQ(day.wrapTimeText(), QStringLiteral("00:30"));
  day.setTimelineJSON(QStringLiteral("oops"));
  EXPECT_FALSE(day.wrapTimeText());
}

TEST(DayFlowDefault, GeneratedFlows) {
  // With the identity lookup the fixed rows keep their Chinese keys as titles, so the expected
  // texts do not depend on a translation.
  const TextLookup none = identity();
  struct Case {
    const char *name;
    std::optional<QTime> call, onSet;
    QList<std::pair<QString, int>> scenes;  // scene name, shots
    DaySchedule::SceneMinutes minutes;
    // Lunch moves later rows: on set at 10:30, A fills the hour to 11:30, lunch takes the next 60
    // minutes locked, and B starts at 12:30. A day starting at 12:00 opens with lunch, one
    // starting at 15:00 gets none, and a morning that wraps at 08:45 gets none either.
    QList<Row> expected;
  };
  const QString wrap = QStringLiteral("收工"), lunch = QStringLiteral("午饭"), gather = QStringLiteral("集合");
  // Scenes without planned minutes get lengths that match ten minutes a shot rounded up to a
  // quarter hour: 3 shots give 30 and 4 give 45. With a call time alone, the gathering lasts 30
  // minutes. If the on-set time is before the call, it shrinks to 0 and filming starts at the
  // call. Without a call time, the first row of a day with scenes is locked to the on-set time.
  const Case cases[] = {
      {"nothing", {}, {}, {}, {}, {{wrap, "08:00", 0, false}}},
      {"call only, estimated scenes",
       QTime(7, 0),
       {},
       {{QStringLiteral("S1"), 3}, {QStringLiteral("S2"), 4}},
       {},
       {{gather, "07:00", 30, true}, {"S1", "07:30", 30, false}, {"S2", "08:00", 45, false}, {wrap, "08:45", 0, false}}},
      {"on set only, lunch inside the window",
       {},
       QTime(10, 30),
       {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}},
       {{QStringLiteral("A"), 60}, {QStringLiteral("B"), 60}, {QStringLiteral("C"), 90}},
       {{"A", "10:30", 60, true}, {lunch, "11:30", 60, true}, {"B", "12:30", 60, false},
        {"C", "13:30", 90, false}, {wrap, "15:00", 0, false}}},
      {"lunch first",
       {},
       QTime(12, 0),
       {{QStringLiteral("A"), 2}},
       {},
       {{lunch, "12:00", 60, true}, {"A", "13:00", 30, false}, {wrap, "13:30", 0, false}}},
      {"on set before call",
       QTime(8, 0),
       QTime(7, 0),
       {{QStringLiteral("A"), 1}},
       {},
       {{gather, "08:00", 0, true}, {"A", "08:00", 15, false}, {wrap, "08:15", 0, false}}},
      {"no lunch after 15:00",
       {},
       QTime(15, 0),
       {{QStringLiteral("A"), 1}},
       {},
       {{"A", "15:00", 15, true}, {wrap, "15:15", 0, false}}},
  };
  for (const Case &c : cases) {
    ShootDay day(local(2026, 5, 10), 1);
    if (c.call) day.setCallTime(QDateTime(QDate(2026, 5, 10), *c.call));
    if (c.onSet) day.setOnSetTime(QDateTime(QDate(2026, 5, 10), *c.onSet));
    Shots shots;
    // Each scene is selected by name after its shots are added, so the flow sees whole scenes in
    // the order of the table.
    for (const auto &[scene, count] : c.scenes) {
      for (int i = 0; i < count; ++i) shots.add(scene);
      day.setSceneNames(day.sceneNames() << scene);
    }
    const QList<TimelineItem> flow = day.autoTimeline(shots.list, c.minutes, none);
    EXPECT_EQ(rows(flow), c.expected) << c.name;
    // A scene key is present exactly on rows of kind "scene", so gathering, lunch and wrap rows
    // cannot be taken for scenes.
    for (const TimelineItem &item : flow) {
      EXPECT_EQ(item.id, item.id.toLower());
      EXPECT_FALSE(item.note);
      EXPECT_EQ(item.sceneKey.has_value(), item.kind == QLatin1String("scene"));
    }
  }
}

TEST(DayFlowDefault, PlannedMinutesOfPartialAndSceneless) {
  Shots shots;
  QList<Shot *> partial;
  for (int i = 0; i < 10; ++i) partial.append(shots.add(QStringLiteral("大场")));
  Shot *loose = shots.add(std::nullopt);
  ShootDay day(local(2026, 5, 10), 1);
  day.setShotIDs({idOf(partial[0]), idOf(partial[1]), idOf(loose)});
  // Two different keys stand for shots without a scene: the day uses noSceneKey, the map of
  // planned minutes uses noScenePlanKey. The 999 sits under the day's key and must have no effect.
  DaySchedule::SceneMinutes minutes{{QStringLiteral("大场"), 120}, {ShootDay::noSceneKey(), 999},
                                    {DaySchedule::noScenePlanKey(), 20}};
  const QList<TimelineItem> flow = day.autoTimeline(shots.list, minutes, identity());
  ASSERT_EQ(flow.size(), 3);
  EXPECT_EQ(flow[0].minutes, 120) << "the whole scene's plan, even for 2 of its 10 shots";
  EXPECT_EQ(flow[1].minutes, 20) << "the no-scene group reads noScenePlanKey";
  EXPECT_EQ(flow[1].title, QStringLiteral("未填写场景"));
  // The row carries the day's key and not the plan key, so it can still be matched to the scene
  // group.
  EXPECT_EQ(flow[1].sceneKey, ShootDay::noSceneKey());
  EXPECT_EQ(DaySchedule::noScenePlanKey().size(), 16);
}

TEST(ScenesOfADay, KeysGroupsAndSelection) {
  auto shot = makeShot(1, QStringLiteral("  第3场\n"));
  // Scene keys are trimmed, including the newline, and a blank scene shares the key of a missing
  // one.
  EXPECT_EQ(ShootDay::sceneKey(shot.get()), QStringLiteral("第3场"));
  shot->setShootingScene(QStringLiteral("  "));
  EXPECT_EQ(ShootDay::sceneKey(shot.get()), ShootDay::noSceneKey());
  shot->setShootingScene(std::nullopt);
  EXPECT_EQ(ShootDay::sceneKey(shot.get()), ShootDay::noSceneKey());

  Shots shots;
  Shot *a1 = shots.add(QStringLiteral("A"));
  Shot *x = shots.add(QStringLiteral("C"));
  Shot *b1 = shots.add(QStringLiteral("B"));
  Shot *b2 = shots.add(QStringLiteral("B"));
  Shot *lowerA = shots.add(QStringLiteral("a"));
  ShootDay day(local(2026, 5, 10), 1);
  // "Gone" has no shots in the project, so it yields no group, although the name stays selected.
  day.setSceneNames({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Gone")});
  day.setShotIDs({idOf(x).toUpper()});
  // Whole scenes come first in the order of sceneNames, here B before A although A is first in the
  // storyboard. Scene C follows because one of its shots is selected singly.
  const auto groups = day.sceneGroups(shots.list);
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].key, QStringLiteral("B"));
  EXPECT_EQ(groups[0].shots, (QList<Shot *>{b1, b2}));
  EXPECT_EQ(groups[1].shots, QList<Shot *>{a1});
  EXPECT_EQ(groups[2].shots, QList<Shot *>{x});
  EXPECT_TRUE(day.includesShot(x)) << "upper-case ids still select";
  EXPECT_FALSE(day.includesShot(lowerA)) << "scene keys are case-sensitive";
  // A listed scene is fully selected even when no shots are passed.
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("Gone"), {}), ShootDay::SceneSelectionState::all);
  day.setSceneNames({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")});
  const auto twice = day.sceneGroups(shots.list);
  ASSERT_EQ(twice.size(), 4) << "a key listed twice gives two groups";
  EXPECT_EQ(twice[2].key, QStringLiteral("B"));
  EXPECT_EQ(twice[3].key, QStringLiteral("C"));
  // An unlisted scene without shots must be none: "every shot is selected" would hold trivially
  // for the empty list and wrongly give all.
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("Z"), {}), ShootDay::SceneSelectionState::none);
}

TEST(ScenesOfADay, Toggles) {
  Shots shots;
  for (int i = 0; i < 3; ++i) shots.add(QStringLiteral("S"));
  for (int i = 0; i < 4; ++i) shots.add(QStringLiteral("W"));
  shots.add(QStringLiteral("One"));
  const QList<Shot *> s = shots.ofScene(QStringLiteral("S"));
  const QList<Shot *> w = shots.ofScene(QStringLiteral("W"));
  const QList<Shot *> one = shots.ofScene(QStringLiteral("One"));
  using State = ShootDay::SceneSelectionState;

  ShootDay day(local(2026, 5, 10), 1);
  day.setSceneNames({QStringLiteral("X")});
  day.setShotIDs({idOf(s[0]), idOf(s[1])});
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("S"), s), State::partial);
  // Toggling a partly selected scene completes it: the name goes to the end of sceneNames, and its
  // single ids are removed because the name now covers them. A second toggle takes the name out
  // again.
  day.toggleScene(QStringLiteral("S"), s);
  EXPECT_EQ(day.sceneNames(), (QStringList{QStringLiteral("X"), QStringLiteral("S")}));
  EXPECT_TRUE(day.shotIDs().isEmpty());
  day.toggleScene(QStringLiteral("S"), s);
  EXPECT_EQ(day.sceneNames(), QStringList{QStringLiteral("X")});

  // All three shots listed singly count as the whole scene although its name is absent, so the
  // toggle has to clear the ids instead of adding the name.
  day.setShotIDs({idOf(s[0]), idOf(s[1]), idOf(s[2])});
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("S"), s), State::all);
  day.toggleScene(QStringLiteral("S"), s);
  EXPECT_TRUE(day.shotIDs().isEmpty());
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("S"), s), State::none);

  day.setShotIDs({idOf(s[0]), idOf(s[1])});
  // Two of three shots are listed, so this third one completes the scene, which is then stored by
  // name in place of its ids.
  day.toggleShot(s[2], s);
  EXPECT_TRUE(day.shotIDs().isEmpty()) << "the last missing shot makes the scene whole";
  EXPECT_TRUE(day.sceneNames().contains(QStringLiteral("S")));

  day.toggleScene(QStringLiteral("W"), w);
  // Taking one shot out of a scene held by name dissolves the name: the other three shots are
  // listed singly in scene order.
  day.toggleShot(w[1], w);
  EXPECT_FALSE(day.sceneNames().contains(QStringLiteral("W")));
  EXPECT_EQ(day.shotIDs(), (QStringList{idOf(w[0]), idOf(w[2]), idOf(w[3])}));
  day.toggleShot(w[0], w);
  EXPECT_EQ(day.shotIDs(), (QStringList{idOf(w[2]), idOf(w[3])}));

  day.toggleScene(QStringLiteral("One"), one);
  // With a single shot there is nothing left to list after the name is dropped, so the scene ends
  // unselected.
  day.toggleShot(one[0], one);
  EXPECT_EQ(day.sceneSelectionState(QStringLiteral("One"), one), State::none);
}

TEST(ShootingSchedule, GroupsPoolAndPlannedLength) {
  Shots shots;
  shots.add(std::nullopt);
  shots.add(QStringLiteral("B"));
  shots.add(QStringLiteral("A"));
  shots.add(QStringLiteral("B"));
  shots.add(QStringLiteral(" "));
  // Groups follow the first appearance of each scene, except that shots without a scene come last,
  // although one opens the list. The missing scene and the blank one fall into the same group.
  const auto groups = ShootDay::groupByScene(shots.list);
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].key, QStringLiteral("B"));
  EXPECT_EQ(groups[0].shots.size(), 2);
  EXPECT_EQ(groups[1].key, QStringLiteral("A"));
  EXPECT_EQ(groups[2].key, ShootDay::noSceneKey());
  EXPECT_EQ(groups[2].shots.size(), 2);

  Shots project;
  QList<Shot *> five, twelve, eight, four;
  for (int i = 0; i < 5; ++i) five.append(project.add(QStringLiteral("Five")));
  for (int i = 0; i < 12; ++i) twelve.append(project.add(QStringLiteral("Twelve")));
  for (int i = 0; i < 8; ++i) eight.append(project.add(QStringLiteral("Eight")));
  for (int i = 0; i < 4; ++i) four.append(project.add(std::nullopt));
  ShootDay a(local(2026, 5, 10), 1), b(local(2026, 5, 11), 2);
  // Day a takes 2 of 5 and 3 of 12 shots singly. Day b takes 1 of 8 and, by name, the whole group
  // without a scene.
  a.setShotIDs({idOf(five[0]), idOf(five[1]), idOf(twelve[0]), idOf(twelve[1]), idOf(twelve[2])});
  b.setShotIDs({idOf(eight[0])});
  b.setSceneNames({ShootDay::noSceneKey()});
  const auto pool = ShootDay::unscheduledGroups({&a, &b}, project.list);
  // Each entry holds the scene key, the shots left and the scene's total, for example 12 - 3 = 9
  // of 12. The group without a scene is fully scheduled and therefore missing.
  EXPECT_EQ(pool, (QList<ShootDay::ScenePoolEntry>{{QStringLiteral("Five"), 3, 5},
                                                    {QStringLiteral("Twelve"), 9, 12},
                                                    {QStringLiteral("Eight"), 7, 8}}));

  const auto entries = a.sceneEntries(project.list);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1].key, QStringLiteral("Twelve"));
  EXPECT_EQ(entries[1].items.size(), 3);
  // The total counts the whole scene, while items holds the three shots chosen for this day.
  EXPECT_EQ(entries[1].total, 12);

  struct Case {
    qint64 twelvePlan;
    qint64 expected;
  };
  // A partly selected scene takes its share of the plan: 3 of 12 shots of 120 minutes give 30, of
  // 100 give 25. autoTimeline differs here and gives such a scene its full planned length. The
  // false flag means that no part had to be estimated.
  for (const Case &c : {Case{120, 30}, Case{100, 25}}) {
    ShootDay d(local(2026, 5, 10), 1);
    d.setShotIDs({idOf(twelve[0]), idOf(twelve[1]), idOf(twelve[2])});
    EXPECT_EQ(d.estimatedMinutes(project.list, {{QStringLiteral("Twelve"), c.twelvePlan}}),
              (ShootDay::PlannedLength{c.expected, false}));
  }
  EXPECT_EQ(b.estimatedMinutes(project.list, {{QStringLiteral("Eight"), 60}, {DaySchedule::noScenePlanKey(), 10}}),
            (ShootDay::PlannedLength{8 + 10, false}))
      << "1 of 8 shots of 60 minutes is 7.5, rounded away from zero";
  // Without a usable plan the four shots are estimated at 45 minutes, and this one estimated part
  // is enough to set the flag.
  EXPECT_EQ(b.estimatedMinutes(project.list, {{QStringLiteral("Eight"), 60}, {ShootDay::noSceneKey(), 10}}),
            (ShootDay::PlannedLength{8 + 45, true}))
      << "an entry under the day's own no-scene key is not used";
  ShootDay whole(local(2026, 5, 12), 3);
  whole.setSceneNames({QStringLiteral("Five")});
  // Five shots without a plan are estimated at 60 minutes, consistent with 50 rounded up to a
  // quarter hour.
  EXPECT_EQ(whole.estimatedMinutes(project.list, {}), (ShootDay::PlannedLength{60, true}));
}

TEST(ShootingSchedule, MakeNextDay) {
  // With no earlier day the new one gets order 1 and today's date, a call at 06:30 and filming at
  // 07:00.
  auto first = ShootDay::makeNextDay({});
  EXPECT_EQ(first->dayOrder(), 1);
  EXPECT_EQ(first->date(), QDate::currentDate().startOfDay());
  EXPECT_EQ(first->callTime(), QDateTime(QDate::currentDate(), QTime(6, 30)));
  EXPECT_EQ(first->onSetTime(), QDateTime(QDate::currentDate(), QTime(7, 0)));
  // The new day is not linked to a project; that is left to the caller.
  EXPECT_FALSE(first->project());

  ShootDay one(local(2026, 6, 1), 1), threeA(local(2026, 5, 10, 15, 0), 3), threeB(local(2026, 5, 20), 3);
  // The order is the highest one plus one. The date follows the first listed day with that highest
  // order, so 10 May leads to 11 May although other days are later in the calendar. The time of
  // day, 15:00, is dropped.
  auto next = ShootDay::makeNextDay({&one, &threeA, &threeB});
  EXPECT_EQ(next->dayOrder(), 4);
  EXPECT_EQ(next->date(), local(2026, 5, 11));
  EXPECT_EQ(next->callTime(), local(2026, 5, 11, 6, 30));
}

TEST(ShootingSchedule, AssignMoveAndRemoveScenes) {
  Shots project;
  QList<Shot *> s;
  for (int i = 0; i < 3; ++i) s.append(project.add(QStringLiteral("S")));
  Shot *other = project.add(QStringLiteral("O"));
  ShootDay a(local(2026, 5, 10), 1), b(local(2026, 5, 11), 2), t(local(2026, 5, 12), 3), idle(local(2026, 5, 13), 4);
  // The setup covers each kind of leftover: S is listed twice on one day, two of its shots are
  // single entries on another, and the target holds its third shot under an upper-case id.
  a.setSceneNames({QStringLiteral("S"), QStringLiteral("O"), QStringLiteral("S")});
  b.setShotIDs({idOf(s[0]), idOf(s[1])});
  t.setSceneNames({QStringLiteral("P"), QStringLiteral("Q")});
  t.setShotIDs({idOf(s[2]).toUpper(), idOf(other)});
  const QList<ShootDay *> days{&a, &b, &t, &idle};

  // Moves S to day t, ahead of Q. Both copies of the name leave day a, and the single entry on t
  // goes because the name now covers that shot. The result lists just the days that changed, so b
  // and idle are absent.
  auto changed = ShootDay::assignScene(QStringLiteral("S"), &t, QStringLiteral("Q"), days, project.list);
  EXPECT_EQ(changed, (QList<ShootDay *>{&a, &t}));
  EXPECT_EQ(a.sceneNames(), QStringList{QStringLiteral("O")});
  EXPECT_EQ(b.shotIDs().size(), 2) << "single entries on other days stay";
  EXPECT_EQ(t.sceneNames(), (QStringList{QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("Q")}));
  EXPECT_EQ(t.shotIDs(), QStringList{idOf(other)});

  // Without a name to insert before, the scene belongs at the end, where Q already stands.
  EXPECT_TRUE(ShootDay::assignScene(QStringLiteral("Q"), &t, std::nullopt, days, project.list).isEmpty())
      << "already last and whole: nothing changes";
  // An unknown name to insert before also means the end, so P moves from first to last.
  changed = ShootDay::assignScene(QStringLiteral("P"), &t, QStringLiteral("missing"), days, project.list);
  EXPECT_EQ(t.sceneNames(), (QStringList{QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("P")}));

  // Moves past either end and moves of an unlisted scene leave the order alone; there is no
  // wrapping round.
  t.moveScene(QStringLiteral("S"), -1);
  t.moveScene(QStringLiteral("P"), +1);
  t.moveScene(QStringLiteral("nope"), +1);
  EXPECT_EQ(t.sceneNames(), (QStringList{QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("P")}));
  t.moveScene(QStringLiteral("S"), +1);
  EXPECT_EQ(t.sceneNames(), (QStringList{QStringLiteral("Q"), QStringLiteral("S"), QStringLiteral("P")}));

  b.setSceneNames({QStringLiteral("S"), QStringLiteral("S")});
  // Removes both copies of the name and the single ids of the scene's shots. The project's shots
  // are passed because an id alone does not tell its scene.
  b.removeScene(QStringLiteral("S"), project.list);
  EXPECT_TRUE(b.sceneNames().isEmpty());
  EXPECT_TRUE(b.shotIDs().isEmpty());
}
