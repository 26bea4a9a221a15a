/*
 * Checks how shoot days are read from server rows, turned into upsert parameters and synced
 * between two devices of one account. The first two groups need no server: they feed JSON to
 * ShootDayRow::fromJson and inspect the output of makeUpsertParams. The last test is one long
 * story in which two machines edit the same day, and each stage relies on the state the previous
 * one left, so its blocks cannot be reordered. Conflicts are decided by the needsSync flag and the
 * edit time, both of which editNote sets.
 */
#include "SyncTestSupport.h"
#include "backend/BackendError.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

QJsonObject rowJson(const char *json) { return QJsonDocument::fromJson(json).object(); }

struct DayRowCase {
  const char *name;
  const char *json;
  bool readable;
};

class ShootDayRowFormat : public ::testing::TestWithParam<DayRowCase> {};

TEST_P(ShootDayRowFormat, ReadsStrictly) {
  const DayRowCase &c = GetParam();
  // A bad row must fail with BackendError in particular; any other exception type fails the test
  // too.
  if (c.readable) EXPECT_NO_THROW(ShootDaySync::ShootDayRow::fromJson(rowJson(c.json)));
  else EXPECT_THROW(ShootDaySync::ShootDayRow::fromJson(rowJson(c.json)), BackendError);
}

// The fields shared by all cases, without braces, so that a case can add its own before closing
// the object. Neighbouring literals are joined by the compiler, and the spaces around the macro
// name are needed, since a name directly after a quote would be read as a literal suffix. The
// project id is in upper case, so both spellings must be readable.
#define QV_DAY R"("id":"0b8e6c1a-1111-4111-8111-000000000001","project_id":"0B8E6C1A-1111-4111-8111-0000000000AA","day_order":1)"
// The deleted flag must be present and not null, while members may be null. A member needs a sort
// order but no phone. The gear has to be an array, yet its entries are not checked: a quantity of
// "x" is still readable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShootDayRowFormat,
    ::testing::Values(DayRowCase{"minimal", "{" QV_DAY R"(,"deleted":false})", true},
                      DayRowCase{"deletedMissing", "{" QV_DAY "}", false},
                      DayRowCase{"deletedNull", "{" QV_DAY R"(,"deleted":null})", false},
                      DayRowCase{"membersNull", "{" QV_DAY R"(,"members":null,"deleted":false})", true},
                      DayRowCase{"memberWithoutSortOrder", "{" QV_DAY R"(,"members":[{"name":"a","role":"b"}],"deleted":false})", false},
                      DayRowCase{"memberWithoutPhone", "{" QV_DAY R"(,"members":[{"name":"a","role":"b","sort_order":0}],"deleted":false})", true},
                      DayRowCase{"gearAsText", "{" QV_DAY R"(,"gear":"[]","deleted":false})", false},
                      DayRowCase{"gearObjectWithBadKeys", "{" QV_DAY R"(,"gear":[{"quantity":"x"}],"deleted":false})", true},
                      DayRowCase{"bareDate", "{" QV_DAY R"(,"the_date":"2025-03-09","deleted":false})", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShootDayUpsertParams, LeavesAbsentValuesOut) {
  ShootDay day(QDateTime::fromString(QStringLiteral("2025-03-08T16:00:00.000Z"), Qt::ISODateWithMs), 2);
  // Gear text that cannot be parsed is sent as an empty array rather than failing the push.
  day.setGearJSON(QStringLiteral("not json"));
  const QJsonObject o = ShootDaySync::makeUpsertParams(day, QUuid::createUuid()).toJson();
  EXPECT_EQ(o.value(QLatin1String("p_the_date")).toString(), QStringLiteral("2025-03-08T16:00:00.000Z"));
  for (const char *key : {"p_call_time", "p_latitude", "p_longitude", "p_note"}) EXPECT_FALSE(o.contains(QLatin1String(key))) << key;
  EXPECT_TRUE(o.value(QLatin1String("p_gear")).toArray().isEmpty());
  EXPECT_TRUE(o.value(QLatin1String("p_site_info")).toObject().isEmpty());
  EXPECT_EQ(o.value(QLatin1String("p_id")).toString(), day.id().toString(QUuid::WithoutBraces).toUpper());
}

// The time is set along with the note because the later edit wins when two copies meet, and the
// flag is what protects the edit from a pull and makes a push send it.
void editNote(ShootDay *day, const QString &note) {
  day->setNote(note);
  day->setUpdatedAt(QDateTime::currentDateTimeUtc());
  day->setNeedsSync(true);
}

TEST(ShootDaySyncTwoClients, DaysTravelWholeAndDirtyDaysSurvivePulls) {
  auto a = newUser("day");
  auto b = secondDevice(*a);
  Project *pa = addProject(a->context(), QStringLiteral("拍摄日"));
  run(ProjectSync::saveAndPush(pa, *a->client));
  ASSERT_FALSE(pa->needsSync());

  auto *day = a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
  day->setProject(pa);
  day->setLocationName(QStringLiteral("片场"));
  day->setLatitude(31.2);
  day->setLongitude(121.5);
  auto *crew = a->context().insert(std::make_unique<ShootDayMember>(QStringLiteral("张三"), QStringLiteral("导演"),
                                                                     std::nullopt, 0));
  // The member belongs to the day only through this link, and travels inside the day's own push.
  crew->setDay(day);
  editNote(day, QStringLiteral("A 初稿"));
  a->context().save();
  run(ShootDaySync::push(day, pa->remoteID(), *a->client));
  EXPECT_FALSE(day->needsSync());

  Project *pb = mirror(*b, pa);
  run(ShootDaySync::pull(pb, b->context(), *b->client));
  ShootDay *bday = dayByID(pb, day->id());
  ASSERT_NE(bday, nullptr);
  EXPECT_EQ(bday->note(), QStringLiteral("A 初稿"));
  ASSERT_EQ(bday->members().size(), 1);
  EXPECT_EQ(bday->members().first()->name(), QStringLiteral("张三"));

  // Both edit, B later in real time: B's unsent edit survives A's newer server copy; B's push then
  // wins on A, its edit being the later one (the clocks of the two clients may differ by a few ms).
  editNote(day, QStringLiteral("A 修改"));
  // Waits until at least 50 ms have passed: with A's edit at 1000, B's is stamped 1050 or later.
  // The loop does not run Qt events, so no sync work slips in between.
  const qint64 aEdited = QDateTime::currentMSecsSinceEpoch();
  while (QDateTime::currentMSecsSinceEpoch() < aEdited + 50) QThread::yieldCurrentThread();
  editNote(bday, QStringLiteral("B 修改"));
  // A's push makes the server copy differ from B's before B pulls. B's day is dirty at that
  // moment, so the pull must leave both its note and its flag alone.
  run(ShootDaySync::push(day, pa->remoteID(), *a->client));
  run(ShootDaySync::pull(pb, b->context(), *b->client));
  EXPECT_EQ(bday->note(), QStringLiteral("B 修改"));
  EXPECT_TRUE(bday->needsSync());
  run(ShootDaySync::push(bday, pb->remoteID(), *b->client));
  EXPECT_FALSE(bday->needsSync());
  run(ShootDaySync::pull(pa, a->context(), *a->client));
  EXPECT_EQ(day->note(), QStringLiteral("B 修改"));

  // An edit made while a push is under way keeps the day for another round: the last edit wins.
  editNote(day, QStringLiteral("第一次"));
  // The task runs up to its first wait as soon as it is created, so the second edit below falls
  // into a push already under way. Both tasks are then awaited before the server row is read.
  QCoro::Task<> pushing = ShootDaySync::push(day, pa->remoteID(), *a->client);
  editNote(day, QStringLiteral("第二次"));
  QCoro::Task<> joined = ShootDaySync::push(day, pa->remoteID(), *a->client);
  run(std::move(pushing));
  run(std::move(joined));
  EXPECT_FALSE(day->needsSync());
  EXPECT_EQ(sql(QStringLiteral("SELECT note FROM public.shoot_days WHERE id = '%1'")
                    .arg(day->id().toString(QUuid::WithoutBraces).toLower())),
            QStringLiteral("第二次"));

  // A delete that did not reach the server is not undone by the next pull.
  const QUuid id = day->id();
  a->context().deleteObject(day);
  // The server still has the row at this point. This record is what tells the pull not to insert
  // the day again, and the successful delete below removes it.
  PendingDeletes::record(a->context(), PendingDeletes::kShootDay, id, QUuid());
  a->context().save();
  run(ShootDaySync::pull(pa, a->context(), *a->client));
  EXPECT_EQ(dayByID(pa, id), nullptr);
  run(ShootDaySync::deleteShootDay(id, &a->context(), *a->client));
  EXPECT_FALSE(PendingDeletes::contains(a->context(), PendingDeletes::kShootDay, id));
  run(ShootDaySync::pull(pb, b->context(), *b->client));
  EXPECT_EQ(dayByID(pb, id), nullptr);
}

}  // namespace
