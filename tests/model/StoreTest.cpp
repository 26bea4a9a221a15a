/*
 * Drives the model store against SQLite files and checks what reaches the disk, what a reopen
 * brings back and what the objects hold meanwhile. Most cases share StoreFixture: they edit
 * objects through the main context, save, then reopen the store or look at the file through a
 * second SQLite connection that bypasses the model. The others build their own store, in memory,
 * per user, or in a folder whose writes can be made to fail. Objects belong to the context that
 * made or loaded them, so cases copy ids and fetch afresh after a reopen.
 */
#include "DamagedPage.h"
#include "FullDisk.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "model/Membership.h"
#include "model/ModelColumns.h"
#include "model/ModelContext.h"
#include "model/ModelMigrations.h"
#include "model/ModelSchema.h"
#include "model/ModelStore.h"
#include "model/PendingDeleteLog.h"
#include "model/ProjectScript.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/ShotTake.h"
#include "model/StoreError.h"
#include "model/Team.h"
#include "model/TeamMember.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>
#include <map>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>
#include <sqlite3.h>

using namespace ModelTestSupport;

namespace {

QDateTime at(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

// The getter is passed by name, so the macro can both call it on the two pointers and print it. In
// the long runs of comparisons below, that name tells which field differed.
#define EXPECT_SAME(a, b, getter) EXPECT_EQ((a)->getter(), (b)->getter()) << #getter

// GoogleTest builds a new fixture for each case. The members are initialised in the order they are
// declared, so path has to stay above store, whose opening uses it. A case may end with store
// empty; TearDown then skips its consistency check instead of dereferencing null.
struct StoreFixture : ::testing::Test {
  QString path = TestEnv::tempDir() + QStringLiteral("/store/user.sqlite");
  std::unique_ptr<ModelStore> store = ModelStore::open(path);
  ModelContext &context() { return store->mainContext(); }
  void TearDown() override {
    if (store) {
      EXPECT_EQ(context().checkConsistency(), QStringList());
    }
  }
  // Closes the store before opening the file again. A plain assignment would run the open first
  // and have two stores on the file for a moment. Changes that were not saved are dropped, which
  // several cases rely on to see what the file alone holds, and pointers taken earlier belong to
  // the closed store and must be fetched again.
  void reopen() {
    EXPECT_EQ(context().checkConsistency(), QStringList());
    store.reset();
    store = ModelStore::open(path);
  }
  // A project with a shot and a shoot day, saved.
  std::tuple<Project *, Shot *, ShootDay *> savedProjectShotAndDay() {
    // Ends with a save, so a case that starts from here has its rows on disk and no change
    // waiting: whatever hasChanges or a later save reports comes from the case itself. The
    // returned pointers are good until the store is closed or reopened.
    Project *project = context().insert(makeProject());
    Shot *shot = context().insert(makeShot(1));
    shot->setProject(project);
    auto *day = context().insert(std::make_unique<ShootDay>(at(1700000000000), 1));
    day->setProject(project);
    context().save();
    return {project, shot, day};
  }
  // Runs SQL on a second connection to the same file.
  void sideExec(const char *sql) {
    // The message is freed and the connection closed before the result is asserted, because
    // ASSERT_EQ returns from the function on failure and would skip them. The statements commit as
    // they run, so the store's own connection meets their effect at its next statement, while
    // objects already loaded keep their old values.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
  }
  // The first column of the first row of a query on a second connection (empty when none).
  QString sideQuery(const char *sql) {
    // A file that does not open, a statement that does not compile and a result without rows all
    // end in the same empty string, so callers compare with a definite text or number. Finalizing
    // a null statement and closing a null connection are harmless in SQLite, which lets every path
    // share the cleanup.
    sqlite3 *db = nullptr;
    QString value;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK) {
      sqlite3_stmt *st = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }
};

// Fills every stored field of a project graph with values that differ from the defaults.
struct Graph {
  // Plain pointers to objects owned by the context that buildGraph filled. The struct frees
  // nothing, and its pointers are of no use once that store is closed.
  Project *project = nullptr;
  Shot *shot = nullptr;
  ShotTake *take = nullptr;
  ProjectScript *script = nullptr;
  Membership *member = nullptr;
  ShootDay *day = nullptr;
  ShootDayMember *crew = nullptr;
  Team *team = nullptr;
  TeamMember *teamMember = nullptr;
};

// Inserts without saving; the caller decides when the rows are written. Each child is inserted and
// then linked to its owner: take to shot, crew to day, and shot, script, member and day to the
// project. The values differ from the defaults on purpose of the comparison that follows: times
// with odd milliseconds, a negative sort order, texts with emoji. A newly stored field needs a
// value here and a line in the round-trip case, or its loss goes unnoticed.
Graph buildGraph(ModelContext &context) {
  Graph g;
  g.project = context.insert(std::make_unique<Project>(QStringLiteral("夏日广告"), ProjectType::documentary,
                                                       ProjectOrientation::cinema, QStringLiteral("客户甲"),
                                                       at(1700000100000), at(1700000000123)));
  g.project->setOwnerID(QStringLiteral("AAAAAAAA-1111-2222-3333-444444444444"));
  g.project->setScriptContent(QStringLiteral("# 剧本\n第一场"));
  g.project->setScriptUpdatedAt(at(1700000200000));
  g.project->setPendingScriptRevision(QUuid::createUuid());
  g.project->setPendingScriptOwnerID(QUuid::createUuid());
  g.project->setTeamID(QStringLiteral("team-1"));
  g.project->setVisibilityRawValue(QStringLiteral("private"));
  g.project->setCustomColumns({{QStringLiteral("c1"), QStringLiteral("机位"), QStringLiteral("text"), {}, {}}});

  g.shot = context.insert(std::make_unique<Shot>(
      7, QStringLiteral("07"), QStringLiteral("特写"), QStringLiteral("推"), QStringLiteral("35mm"),
      QStringLiteral("夜景"), QStringLiteral("第3场"), QStringLiteral("**内容** 😀"), QStringLiteral("台词"), 12.5,
      QStringLiteral("备注"), QStringLiteral("拍了三条"), QStringList{QStringLiteral("A-Roll"), QStringLiteral("夜")},
      ShotStatus::reshoot, QStringLiteral("BBBBBBBB-1111-2222-3333-444444444444"), at(1700000300456), true));
  g.shot->setProject(g.project);
  g.shot->setCustomFields({{QStringLiteral("c1"), QStringLiteral("A机")}});
  g.shot->setAllRefImagePaths({QStringLiteral("p/1.jpg"), QStringLiteral("p/2.gif")});
  g.shot->markPendingStatusChange(QStringLiteral("CCCCCCCC-1111-2222-3333-444444444444"));

  g.take = context.insert(std::make_unique<ShotTake>(2, QStringLiteral("ok"), QStringLiteral("好"), true,
                                                     at(1700000400000)));
  g.take->setShot(g.shot);

  g.script = context.insert(std::make_unique<ProjectScript>(QUuid::createUuid(), QStringLiteral("第一稿"),
                                                            QStringLiteral("正文"), -3, at(1700000500000)));
  g.script->setProject(g.project);
  g.script->setDeletedAt(at(1700000600000));
  g.script->setCloudRevision(QStringLiteral("2024-01-01T00:00:00.123456+00:00"));
  g.script->setPendingRevision(QUuid::createUuid());
  g.script->setPendingOwnerID(QUuid::createUuid());

  g.member = context.insert(std::make_unique<Membership>(QUuid::createUuid(), QStringLiteral("DDDD"),
                                                         QStringLiteral("小王"), QStringLiteral("a/x.png"),
                                                         RoleTag::gaffer, QStringLiteral("跟焦员"),
                                                         PermissionLevel::canChangeStatus, at(1700000700000)));
  g.member->setProject(g.project);

  g.day = context.insert(std::make_unique<ShootDay>(at(1700000800000), 4));
  g.day->setProject(g.project);
  g.day->setCallTime(at(1700000900000));
  g.day->setOnSetTime(at(1700001000000));
  g.day->setLocationName(QStringLiteral("片场"));
  g.day->setLocationAddress(QStringLiteral("某路 1 号"));
  // Zero is a real latitude. The value has to come back as present and 0.0, so a column reader
  // that takes zero for "absent" fails the round trip.
  g.day->setLatitude(0.0);
  g.day->setLongitude(121.5);
  g.day->setLocationTimeZoneID(QStringLiteral("Asia/Shanghai"));
  g.day->setWeatherNote(QStringLiteral("晴"));
  g.day->setNote(QStringLiteral("早到"));
  // The key from noSceneKey() sits in the same list as ordinary scene names and has to survive the
  // list encoding like any of them.
  g.day->setSceneNames({QStringLiteral("第3场"), ShootDay::noSceneKey()});
  g.day->setShotIDs({g.shot->remoteID().toString(QUuid::WithoutBraces)});
  g.day->setGear({GearItem(QStringLiteral("三脚架"), GearCategory::camera)});
  TimelineItem row;
  row.title = QStringLiteral("集合");
  g.day->setTimeline({row});
  g.day->setSiteParking(QStringLiteral("P1"));
  g.day->setSiteMeals(QStringLiteral("盒饭"));
  g.day->setSiteHospital(QStringLiteral("医院"));
  g.day->setSiteEmergency(QStringLiteral("120"));
  g.day->setUpdatedAt(at(1700001100000));
  g.day->setNeedsSync(true);

  g.crew = context.insert(std::make_unique<ShootDayMember>(QStringLiteral("老李"), QStringLiteral("灯光"),
                                                           at(1700001200000), 3));
  g.crew->setDay(g.day);
  g.crew->setUserID(QStringLiteral("EEEE"));
  g.crew->setPhone(QStringLiteral("13800000000"));

  // The team hangs on no project: the project names its team only by the text "team-1" above, not
  // by a link. The cascade case relies on this when it expects the team and its member to outlive
  // the project.
  g.team = context.insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("制作组"),
                                                 QStringLiteral("FFFF"), PermissionLevel::canEdit,
                                                 QStringLiteral("admin"), at(1700001300000),
                                                 QStringLiteral("teams/a.png")));
  g.teamMember = context.insert(std::make_unique<TeamMember>(
      QUuid::createUuid(), QStringLiteral("GGGG"), QStringLiteral("阿花"), QStringLiteral("a@b.c"),
      QStringLiteral("138****0000"), QStringLiteral("a/y.png"), QStringLiteral("director"),
      QStringLiteral("owner"), at(1700001400000)));
  g.teamMember->setTeam(g.team);
  return g;
}

}  // namespace

TEST_F(StoreFixture, EveryClassRoundTripsThroughTheFile) {
  // The first store stays open, so its objects can serve as the expected values while the second
  // store builds its own from the file. The save has to come before the second open, because
  // another connection sees committed rows only.
  const Graph a = buildGraph(context());
  context().save();
  struct Snapshot {
    QUuid projectID, shotToken, scriptID, memberID, dayID, crewID, teamID, teamMemberID, takeID;
  } s{a.project->remoteID(),
      *a.shot->pendingStatusToken(),
      a.script->id(),
      a.member->remoteID(),
      a.day->id(),
      a.crew->id(),
      a.team->remoteID(),
      a.teamMember->remoteID(),
      a.take->id()};

  // A second, independent store on the same file reads the same values.
  std::unique_ptr<ModelStore> other = ModelStore::open(path);
  ModelContext &c = other->mainContext();
  const QList<Project *> projects = c.fetch<Project>();
  ASSERT_EQ(projects.size(), 1);
  Project *p = projects.first();
  EXPECT_EQ(p->remoteID(), s.projectID);
  EXPECT_SAME(p, a.project, ownerID);
  EXPECT_SAME(p, a.project, name);
  EXPECT_SAME(p, a.project, type);
  EXPECT_SAME(p, a.project, orientationRawValue);
  EXPECT_SAME(p, a.project, client);
  EXPECT_SAME(p, a.project, shootingDate);
  EXPECT_SAME(p, a.project, createdAt);
  EXPECT_SAME(p, a.project, updatedAt);
  EXPECT_SAME(p, a.project, needsSync);
  EXPECT_SAME(p, a.project, scriptContent);
  EXPECT_SAME(p, a.project, scriptUpdatedAt);
  EXPECT_SAME(p, a.project, pendingScriptRevision);
  EXPECT_SAME(p, a.project, pendingScriptOwnerID);
  EXPECT_SAME(p, a.project, teamID);
  EXPECT_SAME(p, a.project, visibilityRawValue);
  EXPECT_SAME(p, a.project, customColumnsJSON);
  ASSERT_EQ(p->shots().size(), 1);
  Shot *shot = p->shots().first();
  // Compares pointers, not ids: the project's list and the shot's link back have to lead to the
  // same two objects. The take, the crew and their owners are checked in the same way further
  // down.
  EXPECT_EQ(shot->project(), p);
  EXPECT_SAME(shot, a.shot, remoteID);
  EXPECT_SAME(shot, a.shot, order);
  EXPECT_SAME(shot, a.shot, shotNumber);
  EXPECT_SAME(shot, a.shot, size);
  EXPECT_SAME(shot, a.shot, movement);
  EXPECT_SAME(shot, a.shot, focalLength);
  EXPECT_SAME(shot, a.shot, shootingTime);
  EXPECT_SAME(shot, a.shot, shootingScene);
  EXPECT_SAME(shot, a.shot, content);
  EXPECT_SAME(shot, a.shot, dialogue);
  EXPECT_SAME(shot, a.shot, durationSec);
  EXPECT_SAME(shot, a.shot, note);
  EXPECT_SAME(shot, a.shot, takeNote);
  EXPECT_SAME(shot, a.shot, tags);
  EXPECT_SAME(shot, a.shot, customFieldsJSON);
  EXPECT_SAME(shot, a.shot, refImagePath);
  EXPECT_SAME(shot, a.shot, refImagePaths);
  EXPECT_SAME(shot, a.shot, status);
  EXPECT_SAME(shot, a.shot, statusUpdatedBy);
  EXPECT_SAME(shot, a.shot, updatedAt);
  EXPECT_SAME(shot, a.shot, needsSync);
  EXPECT_SAME(shot, a.shot, pendingStatusValue);
  EXPECT_SAME(shot, a.shot, pendingStatusOwnerID);
  EXPECT_EQ(shot->pendingStatusToken(), s.shotToken);

  ASSERT_EQ(shot->takes().size(), 1);
  ShotTake *take = shot->takes().first();
  EXPECT_EQ(take->id(), s.takeID);
  EXPECT_SAME(take, a.take, number);
  EXPECT_SAME(take, a.take, statusRaw);
  EXPECT_SAME(take, a.take, note);
  EXPECT_SAME(take, a.take, isSelected);
  EXPECT_SAME(take, a.take, createdAt);
  EXPECT_EQ(take->shot(), shot);

  // This script was given a deletion time in buildGraph and is still listed, so scripts() includes
  // entries marked as deleted, and callers that want the others have to filter by deletedAt.
  ASSERT_TRUE(p->hasScriptList());
  ASSERT_EQ(p->scripts().size(), 1);
  ProjectScript *script = p->scripts().first();
  EXPECT_EQ(script->id(), s.scriptID);
  EXPECT_SAME(script, a.script, title);
  EXPECT_SAME(script, a.script, content);
  EXPECT_SAME(script, a.script, sortOrder);
  EXPECT_SAME(script, a.script, createdAt);
  EXPECT_SAME(script, a.script, updatedAt);
  EXPECT_SAME(script, a.script, deletedAt);
  EXPECT_SAME(script, a.script, cloudRevision);
  EXPECT_SAME(script, a.script, pendingRevision);
  EXPECT_SAME(script, a.script, pendingOwnerID);

  ASSERT_EQ(p->members().size(), 1);
  Membership *member = p->members().first();
  EXPECT_EQ(member->remoteID(), s.memberID);
  EXPECT_SAME(member, a.member, userID);
  EXPECT_SAME(member, a.member, displayName);
  EXPECT_SAME(member, a.member, avatarPath);
  EXPECT_SAME(member, a.member, role);
  EXPECT_SAME(member, a.member, roleLabel);
  EXPECT_SAME(member, a.member, permission);
  EXPECT_SAME(member, a.member, joinedAt);

  ASSERT_EQ(p->shootDays().size(), 1);
  ShootDay *day = p->shootDays().first();
  EXPECT_EQ(day->id(), s.dayID);
  EXPECT_SAME(day, a.day, date);
  EXPECT_SAME(day, a.day, callTime);
  EXPECT_SAME(day, a.day, onSetTime);
  EXPECT_SAME(day, a.day, locationName);
  EXPECT_SAME(day, a.day, locationAddress);
  EXPECT_SAME(day, a.day, latitude);
  EXPECT_SAME(day, a.day, longitude);
  EXPECT_SAME(day, a.day, locationTimeZoneID);
  EXPECT_SAME(day, a.day, weatherNote);
  EXPECT_SAME(day, a.day, note);
  EXPECT_SAME(day, a.day, sceneNames);
  EXPECT_SAME(day, a.day, shotIDs);
  EXPECT_SAME(day, a.day, gearJSON);
  EXPECT_SAME(day, a.day, timelineJSON);
  EXPECT_SAME(day, a.day, siteParking);
  EXPECT_SAME(day, a.day, siteMeals);
  EXPECT_SAME(day, a.day, siteHospital);
  EXPECT_SAME(day, a.day, siteEmergency);
  EXPECT_SAME(day, a.day, dayOrder);
  EXPECT_SAME(day, a.day, updatedAt);
  EXPECT_SAME(day, a.day, needsSync);
  ASSERT_EQ(day->members().size(), 1);
  ShootDayMember *crew = day->members().first();
  EXPECT_EQ(crew->id(), s.crewID);
  EXPECT_SAME(crew, a.crew, name);
  EXPECT_SAME(crew, a.crew, role);
  EXPECT_SAME(crew, a.crew, callTime);
  EXPECT_SAME(crew, a.crew, sortOrder);
  EXPECT_SAME(crew, a.crew, userID);
  EXPECT_SAME(crew, a.crew, phone);
  EXPECT_EQ(crew->day(), day);

  const QList<Team *> teams = c.fetch<Team>();
  ASSERT_EQ(teams.size(), 1);
  Team *team = teams.first();
  EXPECT_EQ(team->remoteID(), s.teamID);
  EXPECT_SAME(team, a.team, name);
  EXPECT_SAME(team, a.team, ownerID);
  EXPECT_SAME(team, a.team, defaultPermission);
  EXPECT_SAME(team, a.team, myRoleRawValue);
  EXPECT_SAME(team, a.team, createdAt);
  EXPECT_SAME(team, a.team, avatarPath);
  ASSERT_EQ(team->members().size(), 1);
  TeamMember *tm = team->members().first();
  EXPECT_EQ(tm->remoteID(), s.teamMemberID);
  EXPECT_SAME(tm, a.teamMember, userID);
  EXPECT_SAME(tm, a.teamMember, displayName);
  EXPECT_SAME(tm, a.teamMember, email);
  EXPECT_SAME(tm, a.teamMember, maskedPhone);
  EXPECT_SAME(tm, a.teamMember, avatarPath);
  EXPECT_SAME(tm, a.teamMember, roleLabel);
  EXPECT_SAME(tm, a.teamMember, teamRoleRawValue);
  EXPECT_SAME(tm, a.teamMember, joinedAt);
  EXPECT_FALSE(c.hasChanges()) << "reading marks nothing changed";
}

TEST_F(StoreFixture, InsertingAnOwnerBringsItsNewObjects) {
  auto project = makeProject();
  auto shot = makeShot(1);
  auto take = std::make_unique<ShotTake>(1, QString(), QString(), false, QDateTime::currentDateTimeUtc());
  // The links are made while nothing belongs to a context yet, and the raw pointers work because
  // all three owners are still alive in this scope. Inserting the project then has to walk its
  // shots and their takes, since neither is ever inserted by a call of its own.
  take->setShot(shot.get());
  shot->setProject(project.get());
  Project *p = context().insert(std::move(project));
  // The context took over the shot and the take with their project, so the unique_ptrs must let go
  // here; otherwise each object would be destroyed twice.
  Shot *s = shot.release();
  ShotTake *t = take.release();
  EXPECT_EQ(s->context(), &context());
  EXPECT_EQ(t->context(), &context());
  // Linking a new object to an inserted one inserts it too.
  Membership *m = new Membership(QUuid::createUuid(), QStringLiteral("U"), QStringLiteral("名"), std::nullopt,
                                 RoleTag::other, std::nullopt, PermissionLevel::canEdit, QDateTime::currentDateTimeUtc());
  // This link also hands m over to the context, so nothing here deletes it. Until this call the
  // object made with new has no owner.
  m->setProject(p);
  EXPECT_EQ(m->context(), &context());
  context().save();
  reopen();
  Project *q = context().fetch<Project>().first();
  ASSERT_EQ(q->shots().size(), 1);
  EXPECT_EQ(q->shots().first()->takes().size(), 1);
  EXPECT_EQ(q->members().size(), 1);
}

// A save of many new rows writes several at a time: each object holds its own row, and each child
// points at its parent's, after deletions freed ids and after a save that failed part way.
TEST_F(StoreFixture, ManyNewRowsInOneSaveHoldTheirOwnRows) {
  Project *first = context().insert(makeProject(QStringLiteral("甲")));
  QList<Shot *> earlier;
  for (int i = 0; i < 4; ++i) {
    earlier.append(context().insert(makeShot(100 + i)));
    earlier.last()->setProject(first);
  }
  context().save();
  // The deletions leave one gap inside the row ids and one at their end. A save that worked out
  // the ids of a batch by counting from a remembered maximum, rather than from what SQLite
  // assigned, would go wrong after either.
  context().deleteObject(earlier.at(1));
  context().deleteObject(earlier.at(3));  // the largest id
  context().save();

  Project *second = context().insert(makeProject(QStringLiteral("乙")));
  // Two full batches and a rest of three, so both the many-row statement and the short tail are
  // used. The trigger below refuses take 40, counted from zero, which lies in the second batch
  // only while kInsertBatch is between 21 and 40; a change of the constant beyond that needs
  // another number in the trigger.
  const int count = 2 * ModelSchema::kInsertBatch + 3;
  QList<ShotTake *> takes;
  for (int i = 0; i < count; ++i) {
    Shot *shot = context().insert(makeShot(i));
    shot->setProject(i % 3 ? second : first);
    auto take = std::make_unique<ShotTake>(1, QString(), QStringLiteral("take %1").arg(i), false, at(1700000000000));
    take->setShot(shot);
    // Linking the take to an inserted shot gave it to the context, so the unique_ptr releases it
    // and the list keeps a plain pointer for the checks.
    takes.append(take.release());
  }
  // Refused inside the second batch of takes, after every shot's batch went in.
  sideExec("CREATE TRIGGER refuse BEFORE INSERT ON shot_take WHEN NEW.note = 'take 40' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(context().save(), StoreError);
  // The first batch of takes had row ids inside the transaction before the second was refused. The
  // rollback removed those rows, so the ids have to go back to 0 on every take; a leftover id
  // would make the next save take the object for a stored one and update a row that does not
  // exist.
  for (ShotTake *take : std::as_const(takes)) EXPECT_EQ(take->persistentID(), 0);
  sideExec("DROP TRIGGER refuse");
  context().save();

  // Reads one row as "text:parent", taking shot_number for shots and note for takes, for instance
  // "take 5:17". Compared with the ids the objects hold, a mix-up of two rows in a batch shows in
  // the text and a wrong parent shows in the number.
  auto stored = [&](const char *table, qint64 id) {
    const std::string sql = std::string("SELECT ") + (std::string(table) == "shot" ? "shot_number" : "note") +
                            " || ':' || parent FROM " + table + " WHERE id = " + std::to_string(id);
    return sideQuery(sql.c_str());
  };
  for (ShotTake *take : std::as_const(takes)) {
    Shot *shot = take->shot();
    EXPECT_EQ(stored("shot_take", take->persistentID()), take->note() + QStringLiteral(":%1").arg(shot->persistentID()));
    EXPECT_EQ(stored("shot", shot->persistentID()),
              shot->shotNumber() + QStringLiteral(":%1").arg(shot->project()->persistentID()));
  }
  EXPECT_EQ(sideQuery("SELECT count(*) FROM shot"), QString::number(count + 2));
  reopen();
  QHash<QString, int> shotsByProject;
  for (Project *project : context().fetch<Project>()) {
    for (Shot *shot : project->orderedShots()) {
      ++shotsByProject[project->name()];
      // The survivors of the first four shots have orders from 100 up and no takes, so they count
      // for their project but are left out of the take check.
      if (shot->order() >= 100) continue;
      ASSERT_EQ(shot->takes().size(), 1);
      EXPECT_EQ(shot->takes().first()->note(), QStringLiteral("take %1").arg(shot->order()));
    }
  }
  // Every third shot starting at i = 0 went to the first project, which is count / 3 rounded up,
  // written (count + 2) / 3. With a batch of 32, count is 67: 23 new shots for the first project
  // plus its two survivors make 25, and the second project gets the other 44.
  EXPECT_EQ(shotsByProject.value(QStringLiteral("甲")), 2 + (count + 2) / 3);
  EXPECT_EQ(shotsByProject.value(QStringLiteral("乙")), count - (count + 2) / 3);
}

// A slice writes only new objects whose parent is stored, in the order they came, and nothing
// else: edits, deletions and children of a parent still unsaved wait for the next slice or for the
// whole save, which then writes each row once.
TEST_F(StoreFixture, InsertsSavedASliceAtATimeLeaveEveryOtherChangeForTheWholeSave) {
  auto [project, shot, day] = savedProjectShotAndDay();
  // An edit of a stored shot and the deletion of a stored day: two kinds of change that no slice
  // may write. They are also the reason hasChanges() stays true after the last slice has found
  // nothing to insert.
  shot->setContent(QStringLiteral("改过"));
  context().deleteObject(day);
  QList<Shot *> added;
  for (int i = 2; i <= 5; ++i) {
    added.append(context().insert(makeShot(i)));
    added.last()->setProject(project);
  }
  // Deleted before it was ever written, so this shot must not reach the file in any slice. Of the
  // four new shots of the stored project, three are left to insert.
  context().deleteObject(added.last());
  Project *other = context().insert(makeProject(QStringLiteral("乙")));
  for (int i = 1; i <= 2; ++i) context().insert(makeShot(i))->setProject(other);

  // Sums up the file as shots/projects/days/edited shots. Before the first slice it reads 1/1/1/0.
  const auto onDisk = [&] {
    return sideQuery("SELECT count(*) FROM shot") + QLatin1Char('/') + sideQuery("SELECT count(*) FROM project") +
           QLatin1Char('/') + sideQuery("SELECT count(*) FROM shoot_day") + QLatin1Char('/') +
           sideQuery("SELECT count(*) FROM shot WHERE content = '改过'");
  };
  // Three of the project's new shots; then the other project, whose shots wait for its row; then those.
  const QList<std::pair<qsizetype, QString>> slices{
      {3, QStringLiteral("4/1/1/0")}, {1, QStringLiteral("4/2/1/0")}, {2, QStringLiteral("6/2/1/0")}, {0, QStringLiteral("6/2/1/0")}};
  // The limit is 3. The first slice takes the three new shots of the stored project, 1 + 3 = 4.
  // The second writes a single row although the limit allows more, because the two remaining shots
  // need the row id of the project written in that very slice. The third writes them, 4 + 2 = 6,
  // and the fourth returns 0: no insert is left. The third part stays 1 and the fourth 0
  // throughout, as the deletion and the edit wait.
  for (const auto &[written, stored] : slices) {
    EXPECT_EQ(context().saveInserts(3), written);
    EXPECT_EQ(onDisk(), stored);
    EXPECT_TRUE(context().hasChanges());
  }
  // The whole save adds what the slices left out: the day disappears and the edited text arrives.
  // The shots stay at six, so rows already written by a slice are not inserted again.
  context().save();
  EXPECT_FALSE(context().hasChanges());
  EXPECT_EQ(onDisk(), QStringLiteral("6/2/0/1"));
  reopen();
  QHash<QString, int> shotsByProject;
  for (Project *p : context().fetch<Project>()) shotsByProject[p->name()] = int(p->orderedShots().size());
  EXPECT_EQ(shotsByProject.value(QStringLiteral("广告片")), 4);
  EXPECT_EQ(shotsByProject.value(QStringLiteral("乙")), 2);
}

// Texts go to SQLite as UTF-8 and come back unchanged, whatever their length or order (the bind
// buffers are reused from row to row); the stored text is what a UTF-16 reader or writer sees, so
// files written earlier that way read the same.
TEST_F(StoreFixture, TextsRoundTripAndMatchUtf16ReadersAndWriters) {
  // A long text comes first, so leftovers in a reused buffer would show in the short one after it.
  // The neighbours that follow are equal, equal in length only, or different in the last letter
  // alone, which catches a comparison that stops too early. The text with a NUL inside is ten
  // units long and would be cut to three by any step that looks for a terminator.
  const QList<QString> texts{QStringLiteral("夜景 画面内容").repeated(300),
                             QStringLiteral("短"),
                             QStringLiteral("短"),  // rows repeating a short text, or one of its size
                             QStringLiteral("矮"),
                             QString(),
                             QStringLiteral("plain ascii"),
                             QStringLiteral("plain ascii"),
                             QStringLiteral("plain asciI"),
                             QString(70000, QChar(0x957F)),  // past the size of a kept buffer
                             QStringLiteral("😀 emoji 𝄞 e\u0301"),
                             QString::fromUtf16(u"nul\0inside", 10),
                             QStringLiteral("line\nbreak\ttab")};
  Project *p = context().insert(makeProject());
  for (qsizetype i = 0; i < texts.size(); ++i) {
    Shot *s = context().insert(makeShot(i));
    s->setProject(p);
    s->setContent(texts[i]);
    s->setNote(texts[i]);
  }
  context().save();

  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_stmt *read = nullptr;
  sqlite3_stmt *write = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT content, note FROM shot ORDER BY sort_order", -1, &read, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE shot SET dialogue = ? WHERE sort_order = ?", -1, &write, nullptr), SQLITE_OK);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // The statement reads by sort_order and makeShot(i) took i as its order, so step i of the loop
    // meets texts[i].
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    for (int column : {0, 1}) {
      // The type is asked for before the text: once a column has been converted to UTF-16, what
      // SQLite reports as its type is no longer defined.
      EXPECT_EQ(sqlite3_column_type(read, column), SQLITE_TEXT) << "row " << i << ": empty text is not NULL";
      // Fetching the text as UTF-16 first makes the byte count below the size of that form;
      // halved, it is the number of QChars. The explicit length is what keeps an embedded NUL and
      // the text behind it.
      const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(read, column));
      EXPECT_EQ(QString(utf16, sqlite3_column_bytes16(read, column) / 2), texts[i]) << "row " << i;
    }
    // Plays the earlier writer: the same text goes into dialogue as UTF-16, with its length in
    // bytes, two for each unit. SQLITE_TRANSIENT makes SQLite take its own copy. The reading
    // statement is still walking this table, which is harmless because dialogue has no part in its
    // sort order. The statement must be reset before the next round can bind to it.
    sqlite3_bind_text16(write, 1, texts[i].utf16(), int(texts[i].size() * 2), SQLITE_TRANSIENT);
    sqlite3_bind_int64(write, 2, i);
    EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
    sqlite3_reset(write);
  }
  // Both statements are finalized before the close, since sqlite3_close refuses a connection that
  // still has statements.
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  sqlite3_close(db);

  reopen();
  const QList<Shot *> shots = context().fetch<Project>().first()->orderedShots();
  ASSERT_EQ(shots.size(), texts.size());
  for (qsizetype i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(shots[i]->content(), texts[i]) << "row " << i;
    EXPECT_EQ(shots[i]->note(), std::optional<QString>(texts[i])) << "row " << i;
    EXPECT_EQ(shots[i]->dialogue(), std::optional<QString>(texts[i])) << "row " << i;
  }
}

TEST_F(StoreFixture, OptionalValuesStayAbsentAndTransientStampsAreNotStored) {
  Project *p = context().insert(makeProject());
  // Both stamps live on the object alone, so the save writes nothing for them and the reopened
  // project reports them as absent.
  p->setTeamLocalEditAt(QDateTime::currentDateTimeUtc());
  p->setVisibilityLocalEditAt(QDateTime::currentDateTimeUtc());
  Shot *s = context().insert(makeShot(1));
  s->setProject(p);
  s->setShootingScene(QString());  // present but empty differs from absent
  context().save();
  reopen();
  Project *q = context().fetch<Project>().first();
  EXPECT_FALSE(q->ownerID());
  EXPECT_FALSE(q->shootingDate());
  EXPECT_FALSE(q->teamLocalEditAt());
  EXPECT_FALSE(q->visibilityLocalEditAt());
  EXPECT_FALSE(q->hasScriptList());
  Shot *t = q->shots().first();
  EXPECT_FALSE(t->focalLength());
  EXPECT_FALSE(t->durationSec());
  // Asserted rather than expected, because the next line dereferences the optional. A column
  // reader that turned empty text into "absent" would stop here.
  ASSERT_TRUE(t->shootingScene());
  EXPECT_EQ(*t->shootingScene(), QString());
}

TEST_F(StoreFixture, IdentityMapGivesOneObjectPerRow) {
  Project *p = context().insert(makeProject());
  for (int i = 0; i < 3; ++i) context().insert(makeShot(i))->setProject(p);
  context().save();
  reopen();
  Project *q = context().fetch<Project>().first();
  // The relationship loads the shots first and the fetch meets the same rows afterwards. It has to
  // hand out the objects already made; two objects for one row could hold different edits, and a
  // save would let one overwrite the other.
  const QList<Shot *> viaRelationship = q->shots();
  const QList<Shot *> viaFetch = context().fetch<Shot>({}, [](const Shot *a, const Shot *b) {
    return a->order() < b->order();
  });
  ASSERT_EQ(viaFetch.size(), 3);
  for (Shot *s : viaFetch) EXPECT_TRUE(viaRelationship.contains(s));
  EXPECT_EQ(context().fetch<Project>().first(), q);
}

TEST_F(StoreFixture, UnsavedChangesSurviveALaterLazyLoad) {
  Project *a = context().insert(makeProject(QStringLiteral("A")));
  Project *b = context().insert(makeProject(QStringLiteral("B")));
  context().insert(makeShot(1))->setProject(a);
  context().save();
  reopen();
  const QList<Project *> projects = context().fetch<Project>(
      {}, [](const Project *x, const Project *y) { return x->name() < y->name(); });
  // Fetch the shot globally, edit and move it without saving, then open A's list lazily.
  Shot *shot = context().fetch<Shot>().first();
  shot->setContent(QStringLiteral("改过"));
  shot->setProject(projects[1]);
  // In the file the shot still belongs to A, so loading A's list finds its row. The unsaved move
  // has to win: the row is left out of A's list and the object is added to B's, although no row of
  // B names it. The edited text has to survive too, so a row found for a loaded object must not
  // refill it.
  EXPECT_TRUE(projects[0]->shots().isEmpty());
  ASSERT_EQ(projects[1]->shots().size(), 1);
  EXPECT_EQ(projects[1]->shots().first()->content(), QStringLiteral("改过"));
  (void)b;
}

TEST_F(StoreFixture, FetchFiltersSortsAndLimits) {
  Project *p = context().insert(makeProject());
  for (int order : {5, 3, 9, 1}) context().insert(makeShot(order))->setProject(p);
  FetchDescriptor<Shot> d;
  // The filter runs first, then the sort, then the limit. Of the orders 5, 3, 9, 1 the filter
  // drops 1, the reversed comparison gives 9, 5, 3, and the limit keeps 9 and 5. A limit applied
  // before sorting would return 5 and 3 in some order.
  d.predicate = [](const Shot *s) { return s->order() > 1; };
  d.lessThan = [](const Shot *a, const Shot *b) { return a->order() > b->order(); };
  d.limit = 2;
  const QList<Shot *> found = context().fetch(d);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0]->order(), 9);
  EXPECT_EQ(found[1]->order(), 5);
}

TEST_F(StoreFixture, DeletingAProjectCascadesToEverythingItOwns) {
  const Graph g = buildGraph(context());
  // A second project with one shot shows where the cascade stops: the counts of 1 further down are
  // this pair.
  Project *keep = context().insert(makeProject(QStringLiteral("留下")));
  context().insert(makeShot(1))->setProject(keep);
  context().save();
  reopen();
  Project *doomed = context().fetchFirst<Project>([](const Project *p) { return p->name() == QStringLiteral("夏日广告"); });
  ASSERT_TRUE(doomed);
  // Loads a shot and a crew member before the deletion, so the cascade has to mark objects already
  // in memory, the crew two levels down, and not just remove rows. The takes and the rest of the
  // crew's kind are not touched here and have to go as well.
  Shot *shot = doomed->shots().first();
  ShootDayMember *crew = doomed->shootDays().first()->members().first();
  context().deleteObject(doomed);
  // Gone from queries at once, still valid objects.
  EXPECT_FALSE(shot->isLive());
  EXPECT_TRUE(shot->isDeleted());
  EXPECT_TRUE(crew->isDeleted());
  EXPECT_TRUE(doomed->liveShots().isEmpty());
  // Nothing is saved yet, so the doomed shot's row is still in the file; the fetch has to leave
  // out rows whose objects are deleted.
  EXPECT_EQ(context().fetch<Shot>().size(), 1);
  context().save();
  // The save ends the object's membership: it has no context any more, yet its memory is still
  // valid, so code holding the pointer can ask and find null.
  EXPECT_EQ(shot->context(), nullptr);
  reopen();
  EXPECT_EQ(context().fetch<Project>().size(), 1);
  EXPECT_EQ(context().fetch<Shot>().size(), 1);
  EXPECT_EQ(context().fetch<ShotTake>().size(), 0);
  EXPECT_EQ(context().fetch<ProjectScript>().size(), 0);
  EXPECT_EQ(context().fetch<Membership>().size(), 0);
  EXPECT_EQ(context().fetch<ShootDay>().size(), 0);
  EXPECT_EQ(context().fetch<ShootDayMember>().size(), 0);
  EXPECT_EQ(context().fetch<Team>().size(), 1) << "teams are not owned by projects";
  EXPECT_EQ(context().fetch<TeamMember>().size(), 1);
  // A team owns its members as a project owns its shots, so this single deletion has to empty both
  // tables.
  context().deleteObject(context().fetch<Team>().first());
  context().save();
  reopen();
  EXPECT_TRUE(context().fetch<Team>().isEmpty());
  EXPECT_TRUE(context().fetch<TeamMember>().isEmpty());
  (void)g;
}

TEST_F(StoreFixture, DeletingAChildLeavesItsOwnerAndSiblings) {
  const Graph g = buildGraph(context());
  context().insert(std::make_unique<ShootDayMember>(QStringLiteral("第二人"), QString(), std::nullopt, 1))
      ->setDay(g.day);
  context().insert(makeShot(2))->setProject(g.project);
  context().save();
  // The spy sits on the owner, not on the deleted child. A view that shows the crew listens to the
  // day, so the day has to announce its members field when one of them is deleted.
  QSignalSpy dayChanges(g.day, &ModelObject::changed);
  context().deleteObject(g.crew);
  context().deleteObject(g.shot);  // its take goes with it
  context().deleteObject(g.teamMember);
  context().save();
  EXPECT_EQ(g.day->members().size(), 1);
  EXPECT_TRUE(dayChanges.contains(QVariantList{int(ShootDay::membersField)}));
  EXPECT_EQ(g.project->shots().size(), 1);
  EXPECT_TRUE(g.take->isDeleted());
  EXPECT_TRUE(g.team->members().isEmpty());
  reopen();
  EXPECT_EQ(context().fetch<ShootDayMember>().size(), 1);
  EXPECT_EQ(context().fetch<Shot>().size(), 1);
  EXPECT_EQ(context().fetch<ShotTake>().size(), 0);
  EXPECT_EQ(context().fetch<Team>().size(), 1);
}

TEST_F(StoreFixture, FailedSaveRollsBackAndKeepsTheContextUsable) {
  Project *p = context().insert(makeProject());
  Shot *kept = context().insert(makeShot(1));
  kept->setProject(p);
  context().save();
  // Any insert of a shot numbered "boom" aborts the transaction.
  sideExec("CREATE TRIGGER boom BEFORE INSERT ON shot WHEN NEW.shot_number = 'boom' "
           "BEGIN SELECT RAISE(ABORT, 'boom'); END;");
  // One save now holds an edit of a stored shot, a good insert and a refused one. The trigger
  // lives in the file, so the store's own connection meets it too. Since the save is a single
  // transaction, neither the edit nor the good insert may stay behind when the bad row is refused.
  kept->setContent(QStringLiteral("未保存的修改"));
  Shot *good = context().insert(makeShot(2));
  good->setProject(p);
  Shot *bad = context().insert(makeShot(3));
  bad->setProject(p);
  bad->setShotNumber(QStringLiteral("boom"));
  EXPECT_THROW(context().save(), StoreError);
  EXPECT_TRUE(context().hasChanges());
  EXPECT_EQ(good->persistentID(), 0) << "no row id from a rolled-back insert";
  // The edit is still marked as unwritten after the failure. If the mark were cleared while the
  // statements run, the next save would skip this shot and its text would be lost without an
  // error.
  EXPECT_TRUE(kept->hasChanges());

  // Correcting the refused value is enough: the objects stay inserted and the same save is simply
  // tried again. The reopened project then holds all three shots, with the edit included.
  bad->setShotNumber(QStringLiteral("03"));
  EXPECT_NO_THROW(context().save());
  EXPECT_FALSE(context().hasChanges());
  reopen();
  Project *q = context().fetch<Project>().first();
  const QList<Shot *> shots = q->orderedShots();
  ASSERT_EQ(shots.size(), 3);
  EXPECT_EQ(shots[0]->content(), QStringLiteral("未保存的修改"));
  EXPECT_EQ(shots[2]->shotNumber(), QStringLiteral("03"));
}

TEST_F(StoreFixture, APendingDeleteIsStoredWithTheLocalDeletionOrNotAtAll) {
  Project *p = context().insert(makeProject());
  Shot *shot = context().insert(makeShot(1));
  shot->setProject(p);
  context().save();
  const QUuid id = QUuid::createUuid();
  const QString kind = QStringLiteral("shot");

  // Writing the record fails: the local deletion goes back with it.
  sideExec("CREATE TRIGGER keep BEFORE INSERT ON pending_delete BEGIN SELECT RAISE(ABORT, 'keep'); END;");
  context().deleteObject(shot);
  context().pendingDeletes().record(kind, id);
  EXPECT_TRUE(context().pendingDeletes().contains(kind, id)) << "counts before it is saved";
  EXPECT_THROW(context().save(), StoreError);
  // The reopen drops the deletion and the record the context still held, so the two checks after
  // it see the file alone: the shot is there and the record is not.
  reopen();
  ASSERT_EQ(context().fetch<Shot>().size(), 1);
  EXPECT_FALSE(context().pendingDeletes().contains(kind, id));

  // Recorded alone, it is a change of its own; saved, it lands with the deletion.
  sideExec("DROP TRIGGER keep;");
  context().pendingDeletes().record(kind, id);
  EXPECT_TRUE(context().hasChanges());
  context().deleteObject(context().fetch<Shot>().first());
  context().save();
  reopen();
  EXPECT_TRUE(context().fetch<Shot>().isEmpty());
  EXPECT_EQ(context().pendingDeletes().ids(kind), QList<QUuid>{id});
}

TEST_F(StoreFixture, PendingDeletesKeepTheirOrderAndAConfirmationEndsOneAtOnce) {
  PendingDeleteLog &log = context().pendingDeletes();
  const QList<QUuid> shots{QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
  const QUuid day = QUuid::createUuid();
  for (const QUuid &id : shots) log.record(QStringLiteral("shot"), id);
  log.record(QStringLiteral("shootDay"), day);
  log.record(QStringLiteral("shot"), shots[0]);  // once only
  context().save();
  // A removal goes to the file at once, unlike a new record, which waits for the save. No save
  // follows before the reopen, so the absence of shots[1] afterwards proves that it was written
  // here.
  log.remove(QStringLiteral("shot"), shots[1]);  // written without a save
  const QUuid unsaved = QUuid::createUuid();
  log.record(QStringLiteral("gearKit"), unsaved);
  // The record was never saved, so removing it cancels it and leaves nothing to write. That is why
  // hasChanges() is false below even though two calls were made since the save.
  log.remove(QStringLiteral("gearKit"), unsaved);
  EXPECT_FALSE(context().hasChanges());
  reopen();
  // The ids come back in the order they were recorded. Recording shots[0] a second time neither
  // doubled it nor moved it behind shots[2].
  EXPECT_EQ(context().pendingDeletes().ids(QStringLiteral("shot")), (QList<QUuid>{shots[0], shots[2]}));
  EXPECT_EQ(context().pendingDeletes().ids(QStringLiteral("shootDay")), QList<QUuid>{day});
  EXPECT_TRUE(context().pendingDeletes().ids(QStringLiteral("gearKit")).isEmpty());
}

TEST_F(StoreFixture, AStoreWithoutThePendingDeleteTableGainsItAndKeepsItsRecords) {
  Project *p = context().insert(makeProject());
  p->setName(QStringLiteral("升级前"));
  context().save();
  // The table is created while a store opens, so the store has to be closed, the table dropped
  // from outside, and the file opened again for that step to run.
  store.reset();
  sideExec("DROP TABLE pending_delete;");
  store = ModelStore::open(path);
  EXPECT_EQ(context().fetch<Project>().first()->name(), QStringLiteral("升级前"));
  const QUuid id = QUuid::createUuid();
  context().pendingDeletes().record(QStringLiteral("project"), id);
  context().save();
  reopen();
  EXPECT_EQ(context().pendingDeletes().ids(QStringLiteral("project")), QList<QUuid>{id});
}

// A store of an earlier build kept its deletions without their project: opening it names the project
// where the store still tells it, and a deletion it cannot place counts for every project.
TEST_F(StoreFixture, PendingDeletesOfAnEarlierStoreGainTheirProjectWhereItCanBeTold) {
  Project *mine = context().insert(makeProject(QStringLiteral("甲")));
  Project *other = context().insert(makeProject(QStringLiteral("乙")));
  Shot *kept = context().insert(makeShot(1));
  kept->setProject(mine);
  ShootDay *day = context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
  day->setProject(other);
  context().save();
  const QUuid a = mine->remoteID(), b = other->remoteID();
  const QUuid gone = QUuid::createUuid(), kit = QUuid::createUuid();
  PendingDeleteLog &log = context().pendingDeletes();
  // Five records cover the ways to a project: a project names itself, a shot and a day are looked
  // up through their rows, which are still here because only the records are made and nothing is
  // deleted, and two have no row that would tell.
  log.record(QStringLiteral("project"), b);
  log.record(QStringLiteral("shot"), kept->remoteID());  // its row still here
  log.record(QStringLiteral("shootDay"), day->id());
  log.record(QStringLiteral("shot"), gone);  // its row gone: nothing tells where it was
  log.record(QStringLiteral("gearKit"), kit);
  context().save();
  // The ids are copied before the store closes, because kept and day go with it.
  const QUuid shotID = kept->remoteID(), dayID = day->id();
  store.reset();
  // Without this column the table has the earlier layout, and the project each record was given in
  // this run is gone with it. What the opened store reports must come from the rows of the shots
  // and days.
  sideExec("ALTER TABLE pending_delete DROP COLUMN project_id;");

  store = ModelStore::open(path);
  const PendingDeleteLog &opened = context().pendingDeletes();
  EXPECT_EQ(opened.projectOf(QStringLiteral("project"), b), b);
  EXPECT_EQ(opened.projectOf(QStringLiteral("shot"), shotID), a);
  EXPECT_EQ(opened.projectOf(QStringLiteral("shootDay"), dayID), b);
  EXPECT_TRUE(opened.projectOf(QStringLiteral("shot"), gone).isNull());
  EXPECT_TRUE(opened.projectOf(QStringLiteral("gearKit"), kit).isNull());
  // Each project: its own, and the two that cannot be placed.
  EXPECT_EQ(opened.countFor(a), 3);
  // For a: its shot plus the two without a project, 1 + 2 = 3. For b: its own project record and
  // its day plus the same two, 2 + 2 = 4. A record without a project is therefore counted more
  // than once when the projects are added up.
  EXPECT_EQ(opened.countFor(b), 4);

  // New deletions keep their project through a save and a reopen; a confirmed one counts no more.
  const QUuid later = QUuid::createUuid();
  // The project is now given with the record, so it needs no row to look it up: no shot with this
  // id exists. The third argument is left absent.
  context().pendingDeletes().record(QStringLiteral("shot"), later, std::nullopt, a);
  context().save();
  reopen();
  EXPECT_EQ(context().pendingDeletes().projectOf(QStringLiteral("shot"), later), a);
  EXPECT_EQ(context().pendingDeletes().countFor(a), 4);
  EXPECT_EQ(context().pendingDeletes().countFor(b), 4);
  // This record had no project and counted for every one, so removing it lowers b from 4 to 3
  // although it was never b's own.
  context().pendingDeletes().remove(QStringLiteral("shot"), gone);
  EXPECT_EQ(context().pendingDeletes().countFor(b), 3);
}

TEST_F(StoreFixture, OnlyChangedObjectsAreWritten) {
  Project *p = context().insert(makeProject());
  Shot *a = context().insert(makeShot(1));
  Shot *b = context().insert(makeShot(2));
  a->setProject(p);
  b->setProject(p);
  context().save();
  // Change b's row behind the context's back; a save that only touches a must leave it.
  sideExec("UPDATE shot SET content = 'outside' WHERE shot_number = '02'");
  // The context has both shots in memory with the old values and does not see these updates.
  // Writing a whole row for either shot would put the old values back, so the outside texts
  // survive only if the save names the changed columns of changed objects.
  sideExec("UPDATE shot SET note = 'outside note' WHERE shot_number = '01'");
  a->setContent(QStringLiteral("新"));
  b->setContent(b->content());  // same value: no change
  Shot *c = context().insert(makeShot(3));
  c->setProject(p);  // the project's row holds no link: it is not rewritten
  EXPECT_FALSE(b->hasChanges());
  QSignalSpy saved(&context(), &ModelContext::didSave);
  context().save();
  ASSERT_EQ(saved.count(), 1);
  // didSave reports what was written: a as updated and c as inserted. The project is in neither
  // list although it gained a shot, because the link is stored in the shot's parent column.
  const auto changes = saved.first().first().value<ModelChanges>();
  EXPECT_EQ(changes.updated, QList<ModelObject *>{a});
  EXPECT_EQ(changes.inserted, QList<ModelObject *>{c});
  reopen();
  const QList<Shot *> shots = context().fetch<Project>().first()->orderedShots();
  EXPECT_EQ(shots[0]->content(), QStringLiteral("新"));
  EXPECT_EQ(shots[0]->note(), QStringLiteral("outside note")) << "only the changed column is written";
  EXPECT_EQ(shots[1]->content(), QStringLiteral("outside"));
}

TEST_F(StoreFixture, MovingAChildBetweenOwnersIsStored) {
  Project *a = context().insert(makeProject(QStringLiteral("A")));
  Project *b = context().insert(makeProject(QStringLiteral("B")));
  Shot *s = context().insert(makeShot(1));
  s->setProject(a);
  context().save();
  s->setProject(b);
  s->setOrder(5);
  // The owner's list follows the move at once, before the save, so the old and the new owner never
  // both list the shot.
  EXPECT_TRUE(a->shots().isEmpty());
  context().save();
  // Unlinking is not deleting: the shot keeps its row with no parent. It is found by a fetch after
  // the reopen, while neither project lists it, and the order set together with the earlier move
  // is kept.
  s->setProject(nullptr);
  context().save();
  reopen();
  const QList<Project *> projects = context().fetch<Project>();
  ASSERT_EQ(projects.size(), 2);
  for (Project *p : projects) EXPECT_TRUE(p->shots().isEmpty()) << p->name().toStdString();
  const QList<Shot *> shots = context().fetch<Shot>();
  ASSERT_EQ(shots.size(), 1);
  EXPECT_EQ(shots.first()->project(), nullptr);
  EXPECT_EQ(shots.first()->order(), 5);
}

TEST_F(StoreFixture, ChangesAreNotifiedPerFieldAndBatchedPerTurn) {
  Project *p = context().insert(makeProject());
  Shot *s = context().insert(makeShot(1));
  s->setProject(p);
  context().save();
  // Delivers the report still due from the setup, so the spies made next see the edits below and
  // nothing older.
  context().processPendingChanges();
  QSignalSpy fields(s, &ModelObject::changed);
  QSignalSpy batches(&context(), &ModelContext::objectsChanged);
  s->setContent(QStringLiteral("一"));
  s->setContent(QStringLiteral("二"));
  s->setStatus(ShotStatus::shot);
  // Setting the value already held emits nothing. The count is therefore 3: two different texts
  // and one status.
  s->setStatus(ShotStatus::shot);
  ASSERT_EQ(fields.count(), 3);
  EXPECT_EQ(fields[0][0].toInt(), int(Shot::contentField));
  EXPECT_EQ(fields[2][0].toInt(), int(Shot::statusField));
  EXPECT_EQ(batches.count(), 0) << "reported on the next turn";
  // The report waits for the event loop, so one turn delivers it. The shot is listed once although
  // it changed three times.
  QCoreApplication::processEvents();
  ASSERT_EQ(batches.count(), 1);
  const auto changes = batches.first().first().value<ModelChanges>();
  EXPECT_EQ(changes.updated, QList<ModelObject *>{s});
}

// A batch's held changes wait for its end, over turns and across nested batches; a change made
// outside a hold (an edit between two slices of a merge, also of an object the hold noted
// already) is reported on the next turn, taking the held ones with it.
TEST_F(StoreFixture, HeldChangesWaitForTheirBatchButAnEditMeanwhileIsReportedAtOnce) {
  Project *p = context().insert(makeProject());
  Shot *merged = context().insert(makeShot(1));
  merged->setProject(p);
  context().save();
  QCoreApplication::processEvents();
  QSignalSpy reports(&context(), &ModelContext::objectsChanged);
  const auto report = [&](int i) { return reports.at(i).first().value<ModelChanges>(); };
  // Kept in a pointer so that the test can end this batch in the middle of the function, with the
  // reset further down, rather than at the end of a scope.
  auto outer = std::make_unique<ModelContext::ChangeBatch>(context());
  Shot *added = nullptr;
  {
    const ModelContext::ChangeBatch inner(context());
    // The hold names the outer batch, so the changes made here belong to that one although the
    // inner batch is the nearer. Locals are destroyed in reverse order, so the hold ends first and
    // the inner batch after it; neither end may send the report.
    const ModelContext::ChangeBatch::Hold hold(*outer);
    merged->setContent(QStringLiteral("合并"));
    added = context().insert(makeShot(2));
    added->setProject(p);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(reports.count(), 0) << "held past the inner batch and over a turn";

  // The outer batch still lives, but no hold does, so this edit is an ordinary one and is reported
  // on the next turn. Its object was already noted under the hold, and that must not keep it back.
  // The report takes the held insert of the second shot along, so listeners do not hear of later
  // changes while missing earlier ones.
  merged->setContent(QStringLiteral("编辑"));
  QCoreApplication::processEvents();
  ASSERT_EQ(reports.count(), 1);
  EXPECT_TRUE(report(0).updated.contains(merged));
  EXPECT_TRUE(report(0).inserted.contains(added));

  Shot *later = nullptr;
  {
    const ModelContext::ChangeBatch::Hold hold(*outer);
    later = context().insert(makeShot(3));
    later->setProject(p);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(reports.count(), 1);
  // Ending the batch releases what is still held, and the report follows on the next turn. It
  // holds the third shot only: the first went out with the previous report and must not be
  // repeated.
  outer.reset();
  QCoreApplication::processEvents();
  ASSERT_EQ(reports.count(), 2);
  EXPECT_TRUE(report(1).inserted.contains(later));
  EXPECT_FALSE(report(1).updated.contains(merged));
}

TEST_F(StoreFixture, AForeignOrDamagedFileIsRefusedAndLeftUntouched) {
  // The fixture's store plays no part here. Closing it first also means TearDown has none to
  // check.
  store.reset();
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *setupSql;
  };
  const Case cases[] = {
      {"garbage", QByteArray("this is not a database at all, just some text\n").repeated(200), nullptr},
      {"other program", {}, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"},
      {"newer schema", {}, "CREATE TABLE qv_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "INSERT INTO qv_meta VALUES ('schema_version', '2.0.0');"},
  };
  for (const Case &c : cases) {
    const QString file = TestEnv::tempDir() + QStringLiteral("/case.sqlite");
    // A case is made either from SQL, which gives a valid SQLite file with foreign content, or
    // from raw bytes that are no database at all. The newer schema differs from a usable store by
    // its version text: 2.0.0, where a store made here writes 1.0.0.
    if (c.setupSql) {
      sqlite3 *db = nullptr;
      ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
      const int rc = sqlite3_exec(db, c.setupSql, nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ASSERT_EQ(rc, SQLITE_OK) << c.setupSql;
    } else {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();
    EXPECT_THROW(ModelStore::open(file), StoreError) << c.name;
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Compares every byte, which also catches a switch to write-ahead logging: SQLite records that
    // mode in the file header. The decision to refuse has to come before the journal mode is set,
    // and the missing -wal file checks the same from the other side.
    EXPECT_EQ(after.readAll(), original) << c.name;
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal"))) << c.name;
  }
}

TEST_F(StoreFixture, StoreUsesWriteAheadLogging) {
  store.reset();
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_stmt *st = nullptr;
  // The mode is stored in the file, so a fresh connection that sets nothing reports what the store
  // left behind. The store is closed by now, which shows that closing does not switch it back.
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT value FROM qv_meta WHERE key = 'schema_version'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "1.0.0");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(StorePerUser, OneFilePerUserAndOnlyForUuids) {
  const QString upper = QStringLiteral("0F6C3B8E-12AB-4CDE-9F00-ABCDEF123456");
  // The file name is built from the id in lower case, so both spellings of one user lead to one
  // file. Ids that are no usable UUID give an empty path, so such text never becomes part of a
  // file name.
  const QString file = ModelStore::fileForUser(upper);
  EXPECT_TRUE(file.endsWith(QStringLiteral("/store/0f6c3b8e-12ab-4cde-9f00-abcdef123456.sqlite"))) << file.toStdString();
  EXPECT_EQ(ModelStore::fileForUser(upper.toLower()), file);
  for (const char *bad : {"", "../../etc/passwd", "not-a-uuid", "00000000-0000-0000-0000-000000000000"})
    EXPECT_TRUE(ModelStore::fileForUser(QString::fromUtf8(bad)).isEmpty()) << bad;
  // Asking for the path of a bad id gives an empty string, but opening with one throws, so a
  // caller cannot end up with a store that has no place on disk.
  EXPECT_THROW(ModelStore::openForUser(QStringLiteral("../x")), StoreError);

  const QString other = QStringLiteral("11111111-2222-3333-4444-555555555555");
  {
    // Both stores are open at once, and the second must not see the project saved in the first.
    // The scope closes them before the first user's file is opened again.
    auto a = ModelStore::openForUser(upper);
    a->mainContext().insert(ModelTestSupport::makeProject(QStringLiteral("A 的项目")));
    a->mainContext().save();
    auto b = ModelStore::openForUser(other);
    EXPECT_TRUE(b->mainContext().fetch<Project>().isEmpty());
  }
  EXPECT_EQ(ModelStore::openForUser(upper)->mainContext().fetch<Project>().size(), 1);
  const QFileDevice::Permissions folder = QFileInfo(QFileInfo(file).absolutePath()).permissions();
  // The mask picks three permission bits of the folder, and none may be set: no listing for the
  // group or others, and no entering for others.
  EXPECT_EQ(folder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther), QFileDevice::Permissions())
      << "the store folder is the user's own";
  // No store on this file is open any more: the two above ended with their scope, and the
  // temporary one used for the count ended with its statement.
  EXPECT_TRUE(ModelStore::removeStoreForUser(upper));
  EXPECT_FALSE(QFile::exists(file));
}

TEST(StoreInMemory, WorksWithoutAFile) {
  auto store = ModelStore::openInMemory();
  EXPECT_TRUE(store->filePath().isEmpty());
  Project *p = store->mainContext().insert(ModelTestSupport::makeProject());
  store->mainContext().save();
  // A row id above zero shows that the save really ran its inserts, although there is no file to
  // look into.
  EXPECT_GT(p->persistentID(), 0);
}

TEST(ListColumns, EveryTextSurvivesTheRoundTrip) {
  const QList<QStringList> lists{
      {},
      {QString()},
      {QStringLiteral("a\"b"), QStringLiteral("c\\d"), QStringLiteral("x,y"), QStringLiteral("[\"]")},
      {QStringLiteral("line\nbreak\ttab\u0001"), QStringLiteral("😀 夜景"), QStringLiteral("")},
      {QStringLiteral("plain"), QStringLiteral("two")},
  };
  for (const QStringList &list : lists) {
    // The encoded text is checked twice: Qt's JSON parser must read the same list, so what is
    // stored is real JSON, and decodeList must reverse it. The first two inputs, an empty list and
    // a list with one empty text, have to stay different.
    const QString json = ModelColumns::encodeList(list);
    EXPECT_EQ(QJsonDocument::fromJson(json.toUtf8()).array().toVariantList(), QVariant(list).toList())
        << json.toStdString();
    EXPECT_EQ(ModelColumns::decodeList(json), list) << json.toStdString();
  }
  // Spaces between the tokens are accepted, so JSON written by other tools can be read as well.
  EXPECT_EQ(ModelColumns::decodeList(QStringLiteral("[ \"a\" , \"b\" ]")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // The text opens with a bracket and closes with one, but the list already ends at the first
  // closing bracket. A decoder that looks at the two ends alone would take it; this one gives an
  // empty list for the whole text.
  EXPECT_TRUE(ModelColumns::decodeList(QStringLiteral("[\"a\"]x\"]")).isEmpty());
}

// Random inserts, edits, moves, deletions, saves and reopenings, checked against a plain shadow
// of what the store should hold.
TEST_F(StoreFixture, RandomEditsMatchAShadowModel) {
  struct ShadowShot {
    QString content;
    QString project;  // project name, empty for none
    QStringList tags;
  };
  // Keyed by remoteID, because the object pointers change with every reopen while this id is
  // stored with the shot.
  std::map<QUuid, ShadowShot> shadow;
  QStringList projectNames{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2")};
  for (const QString &name : projectNames) context().insert(makeProject(name));
  context().save();
  // The fixed seed repeats the same run of operations each time, so the step number in a failure
  // message leads back to the same state.
  QRandomGenerator random(20261216);

  auto projectNamed = [&](const QString &name) -> Project * {
    return context().fetchFirst<Project>([&](const Project *p) { return p->name() == name; });
  };
  auto liveShots = [&] { return context().fetch<Shot>(); };

  for (int step = 0; step < 400; ++step) {
    // The ranges set the mix: 35 in 100 insert, 25 edit, 12 move, 13 delete, 10 save and 5 save
    // and reopen. With no shot left the step inserts whatever was drawn, so the later branches
    // never pick from an empty list. The shots are fetched again in each step, since the one
    // before may have reopened the store.
    const int op = int(random.bounded(100));
    const QList<Shot *> shots = liveShots();
    if (op < 35 || shots.isEmpty()) {
      Shot *s = context().insert(makeShot(step));
      const QString project = projectNames[int(random.bounded(3))];
      s->setProject(projectNamed(project));
      s->setTags({QStringLiteral("t%1").arg(step % 7)});
      shadow[s->remoteID()] = {s->content(), project, s->tags()};
    } else if (op < 60) {
      Shot *s = shots[int(random.bounded(int(shots.size())))];
      s->setContent(QStringLiteral("内容 %1").arg(step));
      shadow[s->remoteID()].content = s->content();
    } else if (op < 72) {
      Shot *s = shots[int(random.bounded(int(shots.size())))];
      // One move in five leaves the shot without a project, which the shadow holds as an empty
      // name.
      const bool orphan = random.bounded(5) == 0;
      const QString project = orphan ? QString() : projectNames[int(random.bounded(3))];
      s->setProject(orphan ? nullptr : projectNamed(project));
      shadow[s->remoteID()].project = project;
    } else if (op < 85) {
      Shot *s = shots[int(random.bounded(int(shots.size())))];
      shadow.erase(s->remoteID());
      context().deleteObject(s);
    } else if (op < 95) {
      context().save();
    } else {
      // The shadow already holds the unsaved edits, so they have to be saved before the reopen
      // drops them.
      context().save();
      reopen();
    }
    // Compares in full after steps 49, 99 and so on up to 399, eight times in a run. Consistency
    // is checked on both sides of the reopen, first on the objects that went through the edits and
    // then on the ones read back.
    if (step % 50 == 49 || step == 399) {
      context().save();
      ASSERT_EQ(context().checkConsistency(), QStringList()) << "step " << step;
      reopen();
      ASSERT_EQ(context().checkConsistency(), QStringList()) << "step " << step;
      std::map<QUuid, ShadowShot> found;
      for (Shot *s : liveShots())
        found[s->remoteID()] = {s->content(), s->project() ? s->project()->name() : QString(), s->tags()};
      ASSERT_EQ(found.size(), shadow.size()) << "step " << step;
      for (const auto &[id, expected] : shadow) {
        const auto it = found.find(id);
        ASSERT_NE(it, found.end()) << "step " << step;
        EXPECT_EQ(it->second.content, expected.content);
        EXPECT_EQ(it->second.project, expected.project);
        EXPECT_EQ(it->second.tags, expected.tags);
      }
      // The fetch above reaches the shots directly; this sum reaches them through the project
      // lists. A shot listed under two projects, or missing from its own, makes the sum differ
      // from the shadow even when every single shot looked right.
      qsizetype listed = 0;
      for (const QString &name : projectNames) listed += projectNamed(name)->shots().size();
      qsizetype orphans = 0;
      for (const auto &[id, expected] : shadow) orphans += expected.project.isEmpty() ? 1 : 0;
      EXPECT_EQ(listed + orphans, qsizetype(shadow.size())) << "step " << step;
    }
  }
}

TEST_F(StoreFixture, LocalEditsAreRecordedPerFieldAndSurviveARestart) {
  auto [project, shot, day] = savedProjectShotAndDay();
  // Starts the project with no field recorded, so that the expected list at the end names the
  // client alone.
  project->setUnsyncedFields(UnsyncedFields());
  EXPECT_TRUE(shot->unsyncedFields().isEmpty());  // made clean, inserted: nothing edited yet
  EXPECT_TRUE(day->unsyncedFields().isEmpty());

  {
    // While this guard lives, writes count as coming from the server: the tags change, yet nothing
    // is recorded as a local edit. This value becomes the base from which the later local edits of
    // the tags are measured.
    const ModelObject::RemoteWrite remote;
    shot->setTags({QStringLiteral("室内")});
  }
  shot->setContent(QStringLiteral("改过的内容"));
  shot->setAllRefImagePaths({QStringLiteral("p/s/a.jpg")});
  // A list keeps the value its first unconfirmed edit was made to.
  shot->setTags({QStringLiteral("室内"), QStringLiteral("夜景")});
  // The second edit of the tags keeps the base of the first. The list went from 室内 to both tags to
  // 夜景, and the base stays 室内, not the state in between.
  shot->setTags({QStringLiteral("夜景")});
  shot->setStatus(ShotStatus::shot);  // the status has its own pending token
  {
    const ModelObject::RemoteWrite remote;  // a merge's writes are not local edits
    shot->setNote(QStringLiteral("服务器的备注"));
    day->setNote(QStringLiteral("服务器"));
  }
  day->setLocationName(QStringLiteral("外景地"));
  day->setSiteMeals(QStringLiteral("盒饭"));
  {
    const ModelObject::RemoteWrite remote;
    auto *read = context().insert(std::make_unique<ShootDayMember>(QStringLiteral("老李"), QStringLiteral("灯光"),
                                                                   std::nullopt, 0));
    // Arrives as a server write, so adding this crew member does not mark the day. The local
    // addition below does, and its base then holds this one entry.
    read->setDay(day);
  }
  auto *member = context().insert(std::make_unique<ShootDayMember>(QStringLiteral("小王"), QStringLiteral("摄影"),
                                                                   std::nullopt, 1));
  member->setDay(day);
  member->setPhone(QStringLiteral("123"));  // a later edit keeps the crew as the first one found it
  project->setClient(QStringLiteral("新客户"));
  shot->setNeedsSync(true);
  day->setNeedsSync(true);
  context().save();
  // Fields are named by stored names and come sorted. The status is missing although it was
  // changed, and so is the note written under the guard. Several setters can share a name:
  // setSiteMeals on the day shows up as "site_info".
  EXPECT_EQ(shot->unsyncedFields().fields(),
            (QStringList{QStringLiteral("content"), QStringLiteral("ref_image_paths"), QStringLiteral("tags")}));
  const QMap<QString, QStringList> bases{{QStringLiteral("ref_image_paths"), {}},
                                         {QStringLiteral("tags"), {QStringLiteral("室内")}}};
  // Only list fields have a base. The image paths were empty before the edit, so their base is an
  // empty list, which is not the same as having none; the content has no entry at all.
  EXPECT_EQ(shot->listBases(), bases);
  EXPECT_EQ(day->unsyncedFields().fields(),
            (QStringList{QStringLiteral("location_name"), QStringLiteral("members"), QStringLiteral("site_info")}));
  EXPECT_EQ(project->unsyncedFields().fields(), QStringList{QStringLiteral("client")});
  const UnsyncedFields before = shot->unsyncedFields();

  reopen();
  Project *p = context().fetchFirst<Project>([](const Project *) { return true; });
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->shots().size(), 1);
  EXPECT_EQ(p->shots().first()->unsyncedFields(), before);
  EXPECT_EQ(p->shots().first()->listBases(), bases);
  EXPECT_TRUE(p->shots().first()->keepsLocal(QStringLiteral("content")));
  EXPECT_FALSE(p->shots().first()->keepsLocal(QStringLiteral("note")));
  ASSERT_EQ(p->shootDays().size(), 1);
  EXPECT_EQ(p->shootDays().first()->unsyncedFields().fields().size(), 3);
  // The crew as it was read, before the entry added here: taken before the change, kept over a restart.
  const ListBases &dayBases = p->shootDays().first()->listBases();
  // Three fields of the day are recorded, but the place name and the site information are no
  // lists, so the crew alone has a base.
  EXPECT_EQ(dayBases.all().keys(), QStringList{QStringLiteral("members")});
  ASSERT_EQ(dayBases.value(QStringLiteral("members")).size(), 1);
  EXPECT_EQ(dayBases.value(QStringLiteral("members")).at(0).toObject().value(QStringLiteral("name")).toString(),
            QStringLiteral("老李"));
  EXPECT_EQ(p->unsyncedFields().fields(), QStringList{QStringLiteral("client")});
  // Confirmed, a list has no base left; the next edit starts from the value it then holds.
  Shot *again = p->shots().first();
  // Plays a confirmation from the server: the field is taken out of a copy and the copy is set
  // back. Its base has to go with it; a base left behind would make the next edit count from a
  // state the server has already moved past.
  UnsyncedFields left = again->unsyncedFields();
  left.remove(QStringLiteral("tags"));
  again->setUnsyncedFields(left);
  EXPECT_FALSE(again->listBases().contains(QStringLiteral("tags")));
  again->setTags({QStringLiteral("外景")});
  EXPECT_EQ(again->listBases().value(QStringLiteral("tags")), QStringList{QStringLiteral("夜景")});
}

// A record with unsynced fields is pending: an edit marks it so at once, a merge's writes do not,
// and a store that holds such a record without the flag (an earlier build's renumbering after a
// delete) is mended when it opens.
TEST_F(StoreFixture, ARecordWithUnsyncedFieldsIsAlwaysPending) {
  Project *project = context().insert(makeProject());
  Shot *shot = context().insert(makeShot(1));
  shot->setProject(project);
  auto *day = context().insert(std::make_unique<ShootDay>(at(1700000000000), 1));
  day->setProject(project);
  // The project's flag is cleared by hand so that all three records start as synced. Everything
  // the flags show later comes from the edits below.
  project->setNeedsSync(false);
  context().save();
  ASSERT_FALSE(shot->needsSync());
  {
    const ModelObject::RemoteWrite remote;
    shot->setNote(QStringLiteral("服务器的备注"));
  }
  EXPECT_FALSE(shot->needsSync()) << "a merge's write is no local edit";
  // One local edit for each kind of record and no call of setNeedsSync: the setters have to raise
  // the flag themselves, and the checks run before any save.
  shot->setOrder(2);
  day->setNote(QStringLiteral("改过"));
  project->setClient(QStringLiteral("新客户"));
  EXPECT_TRUE(shot->needsSync());
  EXPECT_TRUE(day->needsSync());
  EXPECT_TRUE(project->needsSync());
  context().save();

  store.reset();
  // Clears the flags in the file while the unsynced fields keep their content. That is the state
  // the opening has to find and mend.
  sideExec("UPDATE shot SET needs_sync = 0; UPDATE shoot_day SET needs_sync = 0; UPDATE project SET needs_sync = 0;");
  store = ModelStore::open(path);
  // The mend is in the file, not only in the objects read.
  EXPECT_EQ(sideQuery("SELECT (SELECT sum(needs_sync) FROM shot) + (SELECT sum(needs_sync) FROM shoot_day)"
                      " + (SELECT sum(needs_sync) FROM project)"),
            QStringLiteral("3"));
  Project *p = context().fetchFirst<Project>([](const Project *) { return true; });
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->shots().size(), 1);
  EXPECT_TRUE(p->needsSync());
  EXPECT_TRUE(p->shots().first()->needsSync());
  // The mend raises the flag and leaves the record of what was edited alone. The field is listed
  // as "order" although its column is called sort_order.
  EXPECT_EQ(p->shots().first()->unsyncedFields().fields(), QStringList{QStringLiteral("order")});
  ASSERT_EQ(p->shootDays().size(), 1);
  EXPECT_TRUE(p->shootDays().first()->needsSync());
}

// That mend runs at every open: it searches the rows with unsynced fields, never reads the whole
// table (thousands of shots per project).
TEST_F(StoreFixture, TheOpenMendSearchesOnlyRowsWithUnsyncedFields) {
  context().insert(makeProject());
  context().save();
  reopen();
  store.reset();
  for (const char *table : {"project", "shot", "shoot_day"}) {
    // EXPLAIN QUERY PLAN reports how SQLite would find the rows without running the update. The
    // condition is spelled out as text because SQLite uses a partial index only when the query's
    // condition implies the index's own; rewording either can turn the search into a scan.
    const std::string mend = std::string("EXPLAIN QUERY PLAN UPDATE ") + table +
                             " SET needs_sync = 1 WHERE coalesce(needs_sync, 0) = 0 AND unsynced_fields IS NOT NULL"
                             " AND unsynced_fields NOT IN ('', '{}')";
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, mend.c_str(), -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const QString plan = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The fourth column of the plan is its readable line. It starts with SEARCH when SQLite goes
    // to the rows through an index and with SCAN when it walks a table or an index from end to
    // end.
    EXPECT_TRUE(plan.startsWith(QStringLiteral("SEARCH ")) && plan.contains(QStringLiteral("INDEX"))) << table << ": " << plan.toStdString();
  }
}

// A store of this schema written by an earlier build, which indexed every row with unsynced fields
// by their text, kept two indexes of shots by project and could leave a row with unsynced fields
// without its needs-sync flag: it opens with every row and every mark, the flag mended, and its
// searches still use indexes.
TEST_F(StoreFixture, AStoreWithTheEarlierIndexesOpensWithEveryRowAndMark) {
  // The four shots stand for four states: edited and flagged, edited with the flag lost, waiting
  // with a status change alone, and fully synced. After the opening each has to come back in its
  // own state, apart from the lost flag.
  Project *project = context().insert(makeProject());
  Shot *edited = context().insert(makeShot(1));
  Shot *unflagged = context().insert(makeShot(2));
  Shot *statusWaits = context().insert(makeShot(3));
  Shot *clean = context().insert(makeShot(4));
  auto *day = context().insert(std::make_unique<ShootDay>(at(1700000000000), 1));
  for (Shot *s : {edited, unflagged, statusWaits, clean}) s->setProject(project);
  day->setProject(project);
  context().save();
  // Wipes whatever the setup recorded and saves that as the starting point, so the marks found at
  // the end come from the edits below.
  for (Shot *s : {edited, unflagged, statusWaits, clean}) s->setNeedsSync(false);
  for (Shot *s : {edited, unflagged, statusWaits, clean}) s->setUnsyncedFields(UnsyncedFields());
  day->setNeedsSync(false);
  day->setUnsyncedFields(UnsyncedFields());
  project->setNeedsSync(false);
  context().save();
  edited->setContent(QStringLiteral("本地改过"));
  unflagged->setNote(QStringLiteral("改了备注"));
  statusWaits->markPendingStatusChange(QStringLiteral("CCCCCCCC-1111-2222-3333-444444444444"));
  day->setNote(QStringLiteral("日程改过"));
  project->setClient(QStringLiteral("新客户"));
  context().save();
  store.reset();
  // Rebuilds the earlier layout: the present indexes are dropped, the former ones are created, and
  // shot 02 loses its flag while it keeps its unsynced note.
  sideExec("DROP INDEX shot_unsynced_unflagged; DROP INDEX project_unsynced_unflagged;"
           "DROP INDEX shoot_day_unsynced_unflagged; DROP INDEX shot_by_parent;"
           "CREATE INDEX shot_unsynced ON shot (unsynced_fields) WHERE unsynced_fields IS NOT NULL AND "
           "unsynced_fields NOT IN ('', '{}');"
           "CREATE INDEX project_unsynced ON project (unsynced_fields) WHERE unsynced_fields IS NOT NULL AND "
           "unsynced_fields NOT IN ('', '{}');"
           "CREATE INDEX shoot_day_unsynced ON shoot_day (unsynced_fields) WHERE unsynced_fields IS NOT NULL AND "
           "unsynced_fields NOT IN ('', '{}');"
           "CREATE INDEX shot_parent ON shot (parent);"
           "CREATE INDEX shot_status_summary ON shot (parent, status, updated_at);"
           "UPDATE shot SET needs_sync = 0 WHERE shot_number = '02'");
  const char *rows = "SELECT (SELECT count(*) FROM shot) || ' ' || (SELECT count(*) FROM shoot_day) || ' ' || "
                     "(SELECT count(*) FROM project)";
  const QString before = sideQuery(rows);

  // Opens and closes at once, because the opening is what converts the file. The queries that
  // follow read the file without any store on it.
  store = ModelStore::open(path);
  store.reset();
  EXPECT_EQ(sideQuery(rows), before);
  // Shot 02 gets its flag back from its recorded field. Shot 03 stays at 0, because a waiting
  // status is kept by its token and is not an unsynced field. The inner query sorts first so that
  // the joined text comes in a fixed order.
  EXPECT_EQ(sideQuery("SELECT group_concat(shot_number || '=' || needs_sync, ' ') FROM "
                      "(SELECT shot_number, needs_sync FROM shot ORDER BY sort_order)"),
            QStringLiteral("01=1 02=1 03=0 04=0"));
  EXPECT_EQ(sideQuery("SELECT count(*) FROM sqlite_master WHERE name IN ('shot_unsynced', 'project_unsynced', "
                      "'shoot_day_unsynced', 'shot_parent', 'shot_status_summary')"),
            QStringLiteral("0"));
  // Every search of the shots the store makes still goes through an index, and none sorts.
  const std::string bySelect = ModelSchema::entity(EntityKind::shot).selectByParentSql;
  const std::string byRange = ModelSchema::entity(EntityKind::shot).selectByParentRangeSql;
  const std::string mend = std::string("UPDATE shot SET needs_sync = 1 WHERE ") + ModelMigrations::kUnsyncedUnflagged;
  const std::string toPush =
      std::string("SELECT 1 FROM shot WHERE parent = ? AND (") + ModelMigrations::kShotToPush + ") LIMIT 1";
  const std::string covers = std::string("SELECT remote_id FROM shot WHERE parent = ? AND (") +
                             ModelMigrations::kShotHasCover + ") ORDER BY sort_order, id";
  const std::string counts = "SELECT count(*), max(updated_at), sum(status = 'shot') FROM shot WHERE parent = ?";
  for (const std::string &query : {bySelect, byRange, mend, toPush, covers, counts}) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + query).c_str(), -1, &st, nullptr), SQLITE_OK) << query;
    QStringList plan;
    while (sqlite3_step(st) == SQLITE_ROW)
      plan.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(plan.isEmpty()) << query;
    // The first line of the plan has to be a search through an index; a covering index satisfies
    // this too, as its line also contains the word INDEX.
    EXPECT_TRUE(plan.first().startsWith(QStringLiteral("SEARCH ")) && plan.first().contains(QStringLiteral("INDEX")))
        << query << ": " << plan.join(QStringLiteral("; ")).toStdString();
    // SQLite names a temporary B-tree in the plan when it has to sort rows itself. Without one,
    // the order comes straight from the index.
    EXPECT_FALSE(plan.join(QLatin1Char(' ')).contains(QStringLiteral("TEMP B-TREE")))
        << query << ": " << plan.join(QStringLiteral("; ")).toStdString();
  }

  store = ModelStore::open(path);
  Project *p = context().fetchFirst<Project>([](const Project *) { return true; });
  ASSERT_NE(p, nullptr);
  // True because three of the shots still wait, one of them with a status token alone. The checks
  // below go through the same four states in the objects.
  EXPECT_TRUE(ShotSummary::hasShotsToPush(p));
  EXPECT_EQ(p->unsyncedFields().fields(), QStringList{QStringLiteral("client")});
  ASSERT_EQ(p->shootDays().size(), 1);
  EXPECT_EQ(p->shootDays().first()->unsyncedFields().fields(), QStringList{QStringLiteral("note")});
  const QList<Shot *> shots = p->orderedShots();
  ASSERT_EQ(shots.size(), 4);
  EXPECT_EQ(shots[0]->unsyncedFields().fields(), QStringList{QStringLiteral("content")});
  EXPECT_EQ(shots[1]->unsyncedFields().fields(), QStringList{QStringLiteral("note")});
  EXPECT_TRUE(shots[1]->needsSync());
  EXPECT_TRUE(shots[2]->pendingStatusToken().has_value());
  EXPECT_FALSE(shots[3]->needsSync());
  EXPECT_TRUE(shots[3]->unsyncedFields().isEmpty());
}

// The row's needs_sync is the shot's pending state as a reload reads it: set while fields wait
// whatever the flag says, and written again when that state changes, also after a failed save.
TEST_F(StoreFixture, TheStoredPendingFlagFollowsTheFlagAndTheWaitingFields) {
  Project *project = context().insert(makeProject());
  Shot *shot = context().insert(makeShot(1));
  shot->setProject(project);
  context().save();
  // Clears the flag and the fields and saves, so that the stored value starts at 0 and the steps
  // below move it.
  shot->setNeedsSync(false);
  shot->setUnsyncedFields(UnsyncedFields());
  context().save();
  const QString stored = QStringLiteral("SELECT needs_sync FROM shot");
  // Adds a shot that the trigger refuses, so the save rolls back as a whole, including the change
  // the step made to the real shot. The refused shot is deleted afterwards, or the loop's own save
  // would fail as well.
  const auto failNextSave = [&] {
    Shot *bad = context().insert(makeShot(9));
    bad->setProject(project);
    bad->setShotNumber(QStringLiteral("boom"));
    EXPECT_THROW(context().save(), StoreError);
    context().deleteObject(bad);
  };
  sideExec("CREATE TRIGGER boom BEFORE INSERT ON shot WHEN NEW.shot_number = 'boom' "
           "BEGIN SELECT RAISE(ABORT, 'boom'); END;");
  // The steps build on one another: each starts from the state the last one left, and the loop
  // saves after each. The stored value is 1 while the flag is raised or a field waits. After the
  // local edit the content waits, so clearing the flag still gives 1, and only confirming the
  // field brings it to 0.
  const struct {
    const char *what;
    std::function<void()> step;
    const char *expected;
  } cases[] = {
      {"a merge's write", [&] {
         const ModelObject::RemoteWrite remote;
         shot->setNote(QStringLiteral("服务器的备注"));
       }, "0"},
      {"a local edit", [&] { shot->setContent(QStringLiteral("本地")); }, "1"},
      {"the flag cleared while the field waits", [&] { shot->setNeedsSync(false); }, "1"},
      {"the field confirmed after that", [&] { shot->setUnsyncedFields(UnsyncedFields()); }, "0"},
      {"the flag set and cleared before one save", [&] {
         shot->setNeedsSync(true);
         shot->setNeedsSync(false);
       }, "0"},
      {"the flag alone", [&] { shot->setNeedsSync(true); }, "1"},
      {"the flag cleared by a save that failed, then saved", [&] {
         // The row holds 1 from the step before. The failed save tried to write 0 and was rolled
         // back, so the change has to count as unwritten still, or the save that follows would
         // leave the old 1 in the row.
         shot->setNeedsSync(false);
         failNextSave();
       }, "0"},
      {"a pending status", [&] {
         // A pending status does not raise needs_sync. It is stored as a token of its own, which
         // the reopened shot still has.
         shot->markPendingStatusChange(QStringLiteral("CCCCCCCC-1111-2222-3333-444444444444"));
       }, "0"},
  };
  for (const auto &c : cases) {
    c.step();
    context().save();
    EXPECT_EQ(sideQuery(stored.toUtf8().constData()), QLatin1String(c.expected)) << c.what;
  }
  reopen();
  Shot *again = context().fetch<Project>().first()->orderedShots().first();
  EXPECT_FALSE(again->needsSync());
  EXPECT_TRUE(again->pendingStatusToken().has_value());
}

TEST_F(StoreFixture, AStoreOfAnEarlierBuildGainsTheColumnAndSendsDirtyRecordsWhole) {
  Project *project = context().insert(makeProject());
  Shot *dirty = context().insert(makeShot(1));
  Shot *clean = context().insert(makeShot(2));
  dirty->setProject(project);
  clean->setProject(project);
  dirty->setNeedsSync(true);
  context().save();
  store.reset();
  // The indexes go first, because SQLite refuses to drop a column that an index uses.
  sideExec("DROP INDEX shot_unsynced_unflagged; DROP INDEX project_unsynced_unflagged;"
           "DROP INDEX shoot_day_unsynced_unflagged; ALTER TABLE shot DROP COLUMN unsynced_fields; ALTER TABLE project DROP COLUMN unsynced_fields;"
           "ALTER TABLE shoot_day DROP COLUMN unsynced_fields;");

  store = ModelStore::open(path);
  Project *p = context().fetchFirst<Project>([](const Project *) { return true; });
  ASSERT_NE(p, nullptr);
  // The earlier file says that a record is dirty but not which fields are. Shot 1 carried the
  // flag, so the whole record counts as edited; shot 2 did not and starts with nothing recorded.
  for (Shot *s : p->shots()) {
    if (s->order() == 1) EXPECT_TRUE(s->unsyncedFields().isWholeRecord());
    else EXPECT_TRUE(s->unsyncedFields().isEmpty());
  }
  // The column is there again: edits are stored and read back.
  Shot *one = p->shots().first()->order() == 2 ? p->shots().first() : p->shots().last();
  // This is the shot with order 2, picked by its order because nothing here promises how shots()
  // is sorted. It had no fields recorded, so a single edit has to show as exactly "content".
  one->setContent(QStringLiteral("新"));
  context().save();
  reopen();
  p = context().fetchFirst<Project>([](const Project *) { return true; });
  bool found = false;
  for (Shot *s : p->shots())
    if (s->order() == 2) found = s->unsyncedFields().fields() == QStringList{QStringLiteral("content")};
  EXPECT_TRUE(found);
}

// The card's summary of a project's shots reads the same from the store's rows as from the objects,
// and follows unsaved edits.
TEST_F(StoreFixture, ShotSummaryReadsTheStoredRowsAsTheObjectsHoldThem) {
  Project *p = context().insert(makeProject());
  Project *other = context().insert(makeProject(QStringLiteral("别的")));
  // The rows are made out of order, and two of them share order 2. The covers come in sort order,
  // with the tie settled by which was made first, so legacy.jpg comes before the path that is a
  // single space. Shot 1 has no picture and gives no cover.
  const struct {
    qint64 order;
    ShotStatus status;
    QStringList paths;
    std::optional<QString> single;  // the older one-path column alone
    qint64 updated;
  } rows[] = {{3, ShotStatus::shot, {QStringLiteral("c.png"), QStringLiteral("c2.png")}, std::nullopt, 5000},
              {1, ShotStatus::reshoot, {}, std::nullopt, 1000},
              {2, ShotStatus::cancelled, {}, QStringLiteral("legacy.jpg"), 9000},
              {2, ShotStatus::pending, {QStringLiteral(" ")}, std::nullopt, 2000},
              {0, ShotStatus::shot, {QStringLiteral("first.png")}, std::nullopt, 3000}};
  for (const auto &r : rows) {
    Shot *s = context().insert(makeShot(r.order));
    s->setProject(p);
    s->setStatus(r.status);
    s->setRefImagePaths(r.paths);
    // Sets the single path by the rule the model keeps: the first entry of the list, or nothing
    // for an empty one. The cancelled shot is the exception, with a single path and no list, as an
    // older record has.
    s->setRefImagePath(r.single ? r.single : (r.paths.isEmpty() ? std::nullopt : std::optional(r.paths.first())));
    s->setUpdatedAt(at(r.updated));
  }
  context().insert(makeShot(1))->setProject(other);
  // Handed to the summary, which asks it about the covers found so far and stops collecting once
  // it says yes. The counts do not depend on it.
  const auto twoCovers = [](const QList<ShotSummary::Cover> &covers) { return covers.size() >= 2; };

  // The shot added to the other project is not counted. The newest update is that of the cancelled
  // shot, 9000 ms, not that of the last one in sort order. Shot 3 has two pictures and gives its
  // first as the only cover.
  const ShotSummary fromObjects = ShotSummary::of(p);  // unsaved: read from the objects
  EXPECT_EQ(fromObjects.total, 5);
  EXPECT_EQ(fromObjects.count(ShotStatus::shot), 2);
  EXPECT_EQ(fromObjects.count(ShotStatus::pending), 1);
  EXPECT_EQ(fromObjects.newestUpdate, at(9000));
  QStringList paths;
  for (const ShotSummary::Cover &c : fromObjects.covers) paths << c.path;
  EXPECT_EQ(paths, (QStringList{QStringLiteral("first.png"), QStringLiteral("legacy.jpg"), QStringLiteral(" "),
                                QStringLiteral("c.png")}));
  const ShotSummary firstTwo = ShotSummary::of(p, twoCovers);
  context().save();
  EXPECT_EQ(ShotSummary::of(p), fromObjects);
  EXPECT_EQ(ShotSummary::of(p, twoCovers), firstTwo);
  EXPECT_EQ(firstTwo.covers.size(), 2);

  reopen();
  Project *again = context().fetchFirst<Project>([](const Project *x) { return x->name() == QStringLiteral("广告片"); });
  ASSERT_TRUE(again);
  EXPECT_EQ(ShotSummary::of(again), fromObjects);
  EXPECT_EQ(ShotSummary::of(again, twoCovers), firstTwo);

  // A status the model does not know reads as pending, as a loaded shot does.
  sideExec("UPDATE shot SET status = 'unknown' WHERE sort_order = 1");
  // The shot with order 1 was the one reshoot. Its unknown status moves it to pending: 1 + 1 = 2,
  // and no reshoot is left. This is changed in the file behind the context, so the answer has to
  // come from the rows.
  EXPECT_EQ(ShotSummary::of(again).count(ShotStatus::pending), 2);
  EXPECT_EQ(ShotSummary::of(again).count(ShotStatus::reshoot), 0);

  // Unsaved edits count at once; saved, the store's rows say the same.
  Shot *firstShot = nullptr;
  for (Shot *s : again->liveShots())
    if (s->order() == 0) firstShot = s;
  ASSERT_TRUE(firstShot);
  firstShot->setStatus(ShotStatus::cancelled);
  context().deleteObject(again->liveShots().first());
  // Both changes are unsaved, so the summary has to come from the objects now. Five shots less the
  // deleted one are four, and the count of cancelled ones grows by the shot just changed. After
  // the save the rows have to give an equal summary.
  const ShotSummary edited = ShotSummary::of(again);
  EXPECT_EQ(edited.total, 4);
  EXPECT_EQ(edited.count(ShotStatus::cancelled), fromObjects.count(ShotStatus::cancelled) + 1);
  context().save();
  EXPECT_EQ(ShotSummary::of(again), edited);
  EXPECT_EQ(ShotSummary::of(nullptr), ShotSummary());
}

// Which projects hold shots waiting for a push is read from the store's rows without making the
// shots, and from the objects once they are made or edited.
TEST_F(StoreFixture, ShotsToPushAreReadWithoutMakingTheShots) {
  const struct {
    QString name;
    bool needsSync;
    bool statusChange;
    bool expected;
  } cases[] = {{QStringLiteral("已同步"), false, false, false},
               {QStringLiteral("待推送"), true, false, true},
               {QStringLiteral("状态待推送"), false, true, true}};
  for (const auto &c : cases) {
    Project *p = context().insert(makeProject(c.name));
    // Three synced shots come before the one that may wait, so an answer taken from the first row
    // or two would be wrong. In the third case just the token is set, without the flag: either is
    // enough to make a push due.
    for (int i = 0; i < 3; ++i) context().insert(makeShot(i))->setProject(p);
    Shot *last = context().insert(makeShot(3));
    last->setProject(p);
    last->setNeedsSync(c.needsSync);
    if (c.statusChange) last->setPendingStatusToken(QUuid::createUuid());
    EXPECT_EQ(ShotSummary::hasShotsToPush(p), c.expected) << c.name.toStdString();  // unsaved: the objects
  }
  context().save();
  reopen();
  for (const auto &c : cases) {
    Project *p = context().fetchFirst<Project>([&](const Project *x) { return x->name() == c.name; });
    ASSERT_TRUE(p);
    EXPECT_EQ(ShotSummary::hasShotsToPush(p), c.expected) << c.name.toStdString();
    // The answer has to leave the project's list unloaded, which shows that it came from a query
    // on the rows and not from making the shots.
    EXPECT_FALSE(p->shotsLoaded()) << c.name.toStdString();
  }
  // An unsaved edit counts at once.
  Project *synced = context().fetchFirst<Project>([&](const Project *x) { return x->name() == cases[0].name; });
  // liveShots() loads the shots, and the flag set here is not saved. The rows still say that
  // nothing waits, so the right answer can only come from the objects.
  synced->liveShots().first()->setNeedsSync(true);
  EXPECT_TRUE(ShotSummary::hasShotsToPush(synced));
  EXPECT_FALSE(ShotSummary::hasShotsToPush(nullptr));
}

// While it lives, the default file layer, counting the pages read from any database file opened
// meanwhile; the earlier default comes back after it.
struct PageReadCounter {
  // All of this is static because SQLite calls plain function pointers: the lambdas below can
  // capture nothing and find the underlying layer and the counter here. It follows that one
  // counter can be in use at a time.
  static inline sqlite3_vfs *base = nullptr;
  static inline sqlite3_vfs vfs{};
  static inline std::atomic<int> *counter = nullptr;
  // The layout SQLite expects: it allocates szOsFile bytes for a file and treats their start as an
  // sqlite3_file, so head has to stay the first member. The file object of the underlying layer
  // lies in the same block, right behind this struct, and inner points to it.
  struct File {
    sqlite3_file head;
    sqlite3_file *inner;
  };
  static inline sqlite3_io_methods methods{};

  explicit PageReadCounter(std::atomic<int> &reads) {
    counter = &reads;
    // On a second use the tables are complete, and files opened earlier may still refer to them.
    // They are left as they are, and the layer is just made the default again.
    if (base) {
      sqlite3_vfs_register(&vfs, 1);
      return;
    }
    base = sqlite3_vfs_find(nullptr);
    // Starts as a copy, so every function not replaced, such as deleting a file or asking for the
    // time, stays that of the underlying layer. Only the name, the file size and the opening
    // differ.
    vfs = *base;
    vfs.zName = "qv-page-read-counter";
    vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
    vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
      auto *f = reinterpret_cast<File *>(file);
      f->inner = reinterpret_cast<sqlite3_file *>(f + 1);
      const int rc = base->xOpen(base, name, f->inner, flags, outFlags);
      // SQLite takes a non-null method table as a sign that the file has to be closed, even after
      // an opening that failed. It is therefore set on success only.
      f->head.pMethods = rc == SQLITE_OK ? &methods : nullptr;
      return rc;
    };
    // Version 2 includes the shared-memory functions that write-ahead logging needs. Version 3
    // would add memory-mapped access, through which pages could be read without passing xRead, the
    // one function that counts here.
    methods.iVersion = 2;
    methods.xClose = [](sqlite3_file *f) { return inner(f)->pMethods->xClose(inner(f)); };
    methods.xRead = [](sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
      // The pointer is null once the counter object is gone, while files opened during its life
      // can go on reading through these functions.
      if (counter) ++*counter;
      return inner(f)->pMethods->xRead(inner(f), buffer, amount, offset);
    };
    methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xWrite(inner(f), b, n, o); };
    methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); };
    methods.xSync = [](sqlite3_file *f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
    methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) { return inner(f)->pMethods->xFileSize(inner(f), size); };
    methods.xLock = [](sqlite3_file *f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
    methods.xUnlock = [](sqlite3_file *f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
    methods.xCheckReservedLock = [](sqlite3_file *f, int *out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); };
    methods.xFileControl = [](sqlite3_file *f, int op, void *arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); };
    methods.xSectorSize = [](sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
    methods.xShmMap = [](sqlite3_file *f, int region, int size, int extend, void volatile **out) {
      return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
    };
    methods.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); };
    methods.xShmBarrier = [](sqlite3_file *f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
    methods.xShmUnmap = [](sqlite3_file *f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); };
    sqlite3_vfs_register(&vfs, 1);
  }
  ~PageReadCounter() {
    // Counting stops before the earlier default returns. The counting layer stays registered and
    // its tables stay alive, since a store opened meanwhile is still using them.
    counter = nullptr;
    sqlite3_vfs_register(base, 1);
  }
  static sqlite3_file *inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->inner; }
};

// What a start reads of each project before its first frame (counts by status, covers, whether
// anything waits to be pushed) comes from small indexes, not from every shot's row, also in a
// store written before those indexes.
TEST_F(StoreFixture, StartSummariesReadIndexPagesNotShotRows) {
  Project *p = context().insert(makeProject());
  // Each of these characters takes three bytes in UTF-8, so the content alone is 360 bytes a row.
  const QString content(120, QChar(0x955C));  // a long text, so rows fill many pages
  for (int i = 0; i < 2000; ++i) {
    Shot *s = context().insert(makeShot(i));
    s->setProject(p);
    s->setContent(content);
    s->setStatus(i % 3 ? ShotStatus::pending : ShotStatus::shot);
  }
  Shot *pictured = context().insert(makeShot(2000));
  pictured->setProject(p);
  pictured->setRefImagePaths({QStringLiteral("last.png")});
  pictured->setRefImagePath(QStringLiteral("last.png"));
  context().save();
  store.reset();
  // Everything pushed, in a store of an earlier build.
  sideExec("UPDATE shot SET needs_sync = 0, pending_status_token = NULL, unsynced_fields = NULL;"
           "DROP INDEX shot_by_parent; CREATE INDEX shot_parent ON shot (parent); DROP INDEX shot_covers;"
           "DROP INDEX shot_to_push");
  // dbstat has one row for each page of a table, so this counts the pages the shots fill. The
  // assertion below guards the premise: with a small table, a fifth of its pages would be too few
  // to tell an index search from a full read.
  const int tablePages = sideQuery("SELECT count(*) FROM dbstat WHERE name = 'shot'").toInt();
  ASSERT_GT(tablePages, 200);

  store = ModelStore::open(path);  // the indexes are made here
  store.reset();

  std::atomic<int> reads = 0;
  // Has to exist before the store is opened again, because it counts only in files opened while it
  // is the default layer. It is destroyed before the store, which the fixture closes later.
  const PageReadCounter counting(reads);
  store = ModelStore::open(path);
  Project *again = context().fetchFirst<Project>([](const Project *) { return true; });
  ASSERT_TRUE(again);
  // Set back to zero after the opening and the fetch of the project, so that the two summary calls
  // alone are measured.
  reads = 0;
  const ShotSummary summary = ShotSummary::of(again);
  const bool toPush = ShotSummary::hasShotsToPush(again);
  EXPECT_LT(reads.load(), tablePages / 5) << "of " << tablePages << " pages of shots";
  EXPECT_EQ(summary.total, 2001);
  // The shots at 0, 3, 6 and so on up to 1998 have this status: 1998 / 3 + 1 = 667. The pictured
  // shot comes last and has the only cover, so finding it must not mean reading the 2000 rows
  // before it.
  EXPECT_EQ(summary.count(ShotStatus::shot), 667);
  ASSERT_EQ(summary.covers.size(), 1);
  EXPECT_EQ(summary.covers.first().path, QStringLiteral("last.png"));
  EXPECT_FALSE(toPush);
  EXPECT_FALSE(again->shotsLoaded());
}

// A new store is made with every index an older one gains when it opens: its first reopen builds
// none over rows already written.
TEST_F(StoreFixture, ANewStoreHasTheIndexesAReopenWouldAdd) {
  store.reset();
  // The names are sorted inside the query, so two files with the same indexes give the same text
  // whatever order they were created in.
  const char *indexes = "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name)";
  const std::string made = sideQuery(indexes).toStdString();
  // Looks for part of a name: shot_unsynced_unflagged contains it. The check below works in the
  // same way, and shot_by_parent does not contain "shot_parent", so the kept index does not set it
  // off.
  EXPECT_NE(made.find("shot_unsynced"), std::string::npos) << made;
  // The shots' parent index is the leading column of shot_by_parent; none of its own is kept.
  EXPECT_EQ(made.find("shot_parent"), std::string::npos) << made;
  store = ModelStore::open(path);
  store.reset();
  EXPECT_EQ(sideQuery(indexes).toStdString(), made);
  store = ModelStore::open(path);
}

// Opening a store that is up to date writes nothing: every step that brings an older store up to
// date finds nothing to do, so a start neither writes nor waits for the disk in its open.
TEST_F(StoreFixture, OpeningAStoreThatIsUpToDateWritesNothing) {
  auto [project, shot, day] = savedProjectShotAndDay();
  // Gives the steps of the opening something to look at that is already right: a shot and a day
  // with unsynced fields and their flags raised, and a pending deletion that knows its project. A
  // step that rewrote such rows without need would show below.
  shot->setContent(QStringLiteral("改过的内容"));  // unsynced fields, flagged
  day->setLocationName(QStringLiteral("待推送"));
  context().pendingDeletes().record(QStringLiteral("shot"), QUuid::createUuid(), std::nullopt, project->remoteID());
  context().save();
  // A connection of its own sees a new data version after any commit that changed the file.
  sqlite3 *side = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &side), SQLITE_OK);
  // data_version changes for a connection when another one has committed, and its values can be
  // compared only within the same connection. That is why side stays open through both rounds and
  // never writes.
  const auto dataVersion = [side] {
    sqlite3_stmt *st = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(side, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return version;
  };
  for (int open = 1; open <= 2; ++open) {
    store.reset();
    // Read after the store has closed, so that whatever closing copies into the file is not put
    // down to the opening that follows. The second round opens a store that nobody has saved to
    // since.
    const qint64 before = dataVersion();
    store = ModelStore::open(path);
    EXPECT_EQ(dataVersion(), before) << open;
  }
  sqlite3_close(side);
  EXPECT_EQ(context().fetch<Shot>().first()->content(), QStringLiteral("改过的内容"));
}

// The journal is copied into the database by the store's own thread, not by the save: after saves
// of thousands of pages it has been copied back and reused, so its file stays far smaller than
// what was written, and everything saved is there after reopening.
TEST_F(StoreFixture, TheJournalIsCopiedBackByItsOwnThread) {
  Project *project = context().insert(makeProject());
  const QString text(4000, QLatin1Char('x'));
  qint64 written = 0;
  for (int round = 0; round < 4; ++round) {
    // Taken before the round's save, so that the wait below ends with a copy made in this round
    // and not with an earlier one. Waiting in each round gives the journal the chance to start
    // over before the next thousands of pages are written.
    const int before = store->journalCheckpoints();
    for (int i = 0; i < 1200; ++i) {
      Shot *shot = context().insert(makeShot(round * 1200 + i + 1));
      shot->setContent(text);
      shot->setProject(project);
    }
    context().save();
    written += 1200 * text.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->journalCheckpoints() > before; }, 30000)) << "round " << round;
  }
  // Four rounds of 1200 shots with 4000 characters each are 19.2 million bytes of text, so the
  // journal has to stay under 9.6 million. One that only ever grew would be larger than the text
  // itself.
  EXPECT_LT(QFileInfo(path + QStringLiteral("-wal")).size(), written / 2);
  reopen();
  EXPECT_EQ(context().fetch<Shot>().size(), 4800);
}

// A pause in saving copies the journal into the database: the database file alone, without its
// journal, soon holds what was saved, and a later save is followed the same way.
TEST_F(StoreFixture, TheDatabaseFileFollowsTheJournalWhenSavingPauses) {
  const auto projectsInFileAlone = [&] { return ModelTestSupport::countInFileAlone(path, "SELECT count(*) FROM project"); };
  // The wait is the pause: it runs the event loop, and no save or close takes place in it. The
  // second round shows that the copying starts again after it has once caught up, with 1 and then
  // 2 projects in the file.
  for (int saved = 1; saved <= 2; ++saved) {
    context().insert(makeProject(QStringLiteral("片%1").arg(saved)));
    context().save();
    EXPECT_TRUE(QTest::qWaitFor([&] { return projectsInFileAlone() == saved; }, 30000)) << saved;
  }
}

// A save on a full disk fails with the plain "disk full" problem (no SQLite text), keeps every
// change for the next save, and the context tells when saving fails and when it works again.
TEST(StoreOnAFullDisk, ASaveFailsInPlainWordsAndKeepsItsChangesForTheNextOne) {
  const QString folder = TestEnv::tempDir() + QStringLiteral("/full");
  // Declared before the store and therefore destroyed after it, so the folder stays under its
  // control for as long as the store has files open there.
  FullDisk disk(folder);
  const QString path = folder + QStringLiteral("/user.sqlite");
  auto store = ModelStore::open(path);
  ModelContext &context = store->mainContext();
  QSignalSpy turns(&context, &ModelContext::saveProblemChanged);
  Project *project = context.insert(makeProject(QStringLiteral("写满之前")));
  context.save();
  EXPECT_EQ(turns.count(), 0);

  disk.setFull(true);
  project->setName(QStringLiteral("写满之后"));
  Shot *shot = context.insert(makeShot(1));
  shot->setProject(project);
  // Saving twice shows that the failure is repeated to the caller each time, while the signal is
  // sent only when the state turns.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      context.save();
      ADD_FAILURE() << "saved on a full disk";
    } catch (const StoreError &error) {
      EXPECT_EQ(error.problem(), StoreError::Problem::diskFull) << error.message().toStdString();
      // 13 is SQLite's own code for a full disk. Neither it nor the word "database" may appear in
      // the text meant for the user.
      EXPECT_FALSE(error.userText().contains(QStringLiteral("(13)")));
      EXPECT_FALSE(error.userText().contains(QStringLiteral("database"), Qt::CaseInsensitive));
    }
  }
  // Makes sure that the disk really refused something, so that the failures above cannot come from
  // another cause.
  EXPECT_GT(disk.refused(), 0);
  EXPECT_EQ(context.saveProblem(), StoreError::Problem::diskFull);
  EXPECT_EQ(turns.count(), 1) << "told once while it stays full";
  EXPECT_TRUE(context.hasChanges());

  disk.setFull(false);
  // The same context saves without any edit being made again, so the new name and the new shot
  // were both kept through the two failures. The second signal tells that saving works again.
  context.save();
  EXPECT_EQ(context.saveProblem(), std::nullopt);
  EXPECT_EQ(turns.count(), 2);
  store.reset();
  store = ModelStore::open(path);
  const QList<Project *> projects = store->mainContext().fetch<Project>();
  ASSERT_EQ(projects.size(), 1);
  EXPECT_EQ(projects.first()->name(), QStringLiteral("写满之后"));
  EXPECT_EQ(projects.first()->orderedShots().size(), 1);
}

// A damaged store file is moved aside under a dated name and a new store made in its place; it holds
// what the old file still yields that waits for the backend (unsynced shots with their project, a
// pending status, a pending deletion), and leaves clean rows to the backend. A store whose saves
// find it damaged while open is treated so at its next opening.
TEST(DamagedStore, IsMovedAsideAndWhatWaitsForTheBackendIsCarriedIntoANewStore) {
  const QString root = TestEnv::tempDir() + QStringLiteral("/damaged");
  FullDisk disk(root);
  struct Case {
    const char *name;
    std::function<void(const QString &path)> damage;
    bool carries;
  };
  // An empty damage function marks the case in which the file stays sound and the writes report
  // damage instead. The first case leaves the file's first 5096 bytes, from which nothing is
  // expected to be carried over; the second spoils one page of the team table, so the other tables
  // can still be read.
  const std::vector<Case> cases = {
      {"truncated", [](const QString &path) { QFile(path).resize(4096 + 1000); }, false},
      {"one page overwritten", [](const QString &path) { ASSERT_TRUE(DamagedPage::overwrite(path, "team")); }, true},
      {"found damaged while open", {}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = root + QLatin1Char('/') + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = folder + QStringLiteral("/user.sqlite");
    const QUuid deleted = QUuid::createUuid();
    QUuid unsynced, statusOnly;
    {
      auto store = ModelStore::open(path);
      ModelContext &context = store->mainContext();
      Project *project = context.insert(makeProject(QStringLiteral("损坏之前")));
      // The project itself waits for nothing. It still has to reach the new store, because the two
      // shots that are carried over need their owner.
      project->setNeedsSync(false);  // known to the backend
      context.insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("团队"), std::nullopt, PermissionLevel::canEdit,
                                            QString(), QDateTime::currentDateTimeUtc(), std::nullopt));
      for (int i = 1; i <= 40; ++i) context.insert(makeShot(i + 10))->setProject(project);  // clean rows
      Shot *edited = context.insert(makeShot(1));
      edited->setProject(project);
      edited->setContent(QStringLiteral("未同步的修改"));
      edited->setNeedsSync(true);
      Shot *status = context.insert(makeShot(2));
      status->setProject(project);
      status->markPendingStatusChange(QStringLiteral("U1"));
      unsynced = edited->remoteID();
      statusOnly = status->remoteID();
      context.pendingDeletes().record(QStringLiteral("shot"), deleted);
      context.save();
      if (!c.damage) {
        // From here writes in the folder fail with SQLite's code for a damaged file. The save
        // throws and the context names the problem. The failure is switched off before the store
        // closes.
        disk.failWith(SQLITE_CORRUPT);
        project->setName(QStringLiteral("存不进去"));
        EXPECT_THROW(context.save(), StoreError);
        EXPECT_EQ(context.saveProblem(), StoreError::Problem::damaged);
        disk.failWith(0);
        store.reset();
        // The file itself is sound: a plain open still takes it.
        EXPECT_NO_THROW(ModelStore::open(path));
      }
    }
    if (c.damage) c.damage(path);
    // Read after the damage is done and the store is closed, so these are the bytes that the file
    // moved aside must still have.
    const QByteArray damagedBytes = [&] {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The plain open accepts the third case's file, so what sends it to recovery here is the
    // finding made during the earlier save and not anything in the file itself.
    auto store = ModelStore::openRecovering(path);
    ASSERT_TRUE(store->recovery().has_value());
    const ModelStore::Recovery recovery = *store->recovery();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^user\\.damaged-\\d{8}-\\d{6}\\.sqlite$")).match(recovery.keptAs).hasMatch())
        << recovery.keptAs.toStdString();
    QFile kept(folder + QLatin1Char('/') + recovery.keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    if (c.damage) {
      EXPECT_EQ(kept.readAll(), damagedBytes) << "kept as it was";
    }
    ModelContext &context = store->mainContext();
    QStringList shots;
    // Names each shot by what it is: the unsynced one by its content, the other waiting one as
    // "status" and any further one as "clean". The sorted list then shows at once whether too much
    // was carried, too little, or the edit without its text.
    for (const Shot *shot : context.fetch<Shot>()) {
      if (shot->remoteID() == unsynced) shots.append(shot->content());
      else shots.append(shot->remoteID() == statusOnly ? QStringLiteral("status") : QStringLiteral("clean"));
    }
    std::sort(shots.begin(), shots.end());
    if (c.carries) {
      EXPECT_EQ(shots, (QStringList{QStringLiteral("status"), QStringLiteral("未同步的修改")}));
      // Counts the shots that wait, not the project that came along to hold them.
      EXPECT_EQ(recovery.carriedRows, 2);
      EXPECT_EQ(recovery.carriedDeletes, 1);
      EXPECT_TRUE(context.pendingDeletes().contains(QStringLiteral("shot"), deleted));
      ASSERT_EQ(context.fetch<Project>().size(), 1);
      for (const Shot *shot : context.fetch<Shot>()) EXPECT_EQ(shot->project(), context.fetch<Project>().first());
      EXPECT_TRUE(context.fetch<Team>().isEmpty()) << "clean rows come from the backend";
    }
    EXPECT_EQ(context.checkConsistency(), QStringList());
    // The new store is an ordinary one: it saves and opens again as it is.
    context.insert(makeProject(QStringLiteral("重建之后")));
    context.save();
    // Closing and opening again must not start another recovery: the finding belonged to the file
    // that was moved aside, not to the new one under the same path.
    store.reset();
    store = ModelStore::openRecovering(path);
    EXPECT_FALSE(store->recovery().has_value());
  }
}

// While a store is open, a check of its file finds a page overwritten behind it and marks the file
// for the next opening; the objects in memory say whether closing it now would lose work the
// backend lacks.
TEST(DamagedStore, ACheckWhileOpenFindsDamageAndUnsentWorkIsKnown) {
  const QString folder = TestEnv::tempDir() + QStringLiteral("/damaged-while-open");
  const QString path = folder + QStringLiteral("/user.sqlite");
  ModelStore::open(path).reset();  // its pages in the file itself, not in a journal
  auto store = ModelStore::open(path);
  ModelContext &context = store->mainContext();
  // The check takes a path, not a store, and runs while the store holds the file open.
  EXPECT_TRUE(ModelStore::checkIntegrity(path));
  EXPECT_FALSE(store->holdsUnsentWork());

  Project *project = context.insert(makeProject(QStringLiteral("检查")));
  Shot *shot = context.insert(makeShot(1));
  shot->setProject(project);
  context.save();
  struct Case {
    const char *name;
    std::function<void()> make, undo;
  };
  const std::vector<Case> cases = {
      {"an unsynced project", [&] { project->setNeedsSync(true); }, [&] { project->setNeedsSync(false); }},
      {"an unsynced shot", [&] { shot->setNeedsSync(true); }, [&] { shot->setNeedsSync(false); }},
      {"a pending status", [&] { shot->markPendingStatusChange(QStringLiteral("U1")); }, [&] { shot->setPendingStatusToken(std::nullopt); }},
  };
  // Both records start as synced. The three cases each raise one reason and take it back, so
  // holdsUnsentWork() has to turn true and false again every time, without a save in between.
  project->setNeedsSync(false);
  shot->setNeedsSync(false);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    EXPECT_TRUE(store->holdsUnsentWork());
    c.undo();
    EXPECT_FALSE(store->holdsUnsentWork());
  }
  // A deletion counts as unsent work here only until it is saved, because after that the file
  // holds the record and a closed store does not lose it.
  context.pendingDeletes().record(QStringLiteral("shot"), QUuid::createUuid());
  EXPECT_TRUE(store->holdsUnsentWork()) << "a deletion not saved yet";
  context.save();
  EXPECT_FALSE(store->holdsUnsentWork()) << "saved, the file keeps it";

  // One page of the team table (not written since the store was made) overwritten on disk.
  ASSERT_TRUE(DamagedPage::overwrite(path, "team"));
  // Nothing has read the spoiled page yet, so the store cannot know. The check finds it, and
  // although it was given the path alone, the open store answers true afterwards: the finding is
  // kept by file.
  EXPECT_FALSE(store->foundDamaged());
  EXPECT_FALSE(ModelStore::checkIntegrity(path));
  EXPECT_TRUE(store->foundDamaged());
  store.reset();
  store = ModelStore::openRecovering(path);
  ASSERT_TRUE(store->recovery().has_value());
  EXPECT_TRUE(ModelStore::checkIntegrity(path));
  // The file now at this path is a new one, and the finding about the former does not carry over
  // to it.
  EXPECT_FALSE(store->foundDamaged());
}

namespace {

// Every stored field of a shot, as text, to compare shots of two contexts.
QStringList storedFields(const Shot *s) {
  // An absent text becomes "-" and a present one gets "=" in front, so absent and empty stay
  // different, and so do absent and a text that is itself a dash.
  const auto opt = [](const std::optional<QString> &v) { return v ? QStringLiteral("=") + *v : QStringLiteral("-"); };
  return {s->remoteID().toString(), QString::number(s->order()), s->shotNumber(), s->size(), s->movement(),
          opt(s->focalLength()), opt(s->shootingTime()), opt(s->shootingScene()), s->content(), opt(s->dialogue()),
          s->durationSec() ? QString::number(*s->durationSec()) : QStringLiteral("-"), opt(s->note()),
          opt(s->takeNote()), s->tags().join(QLatin1Char('|')), s->customFieldsJSON(), opt(s->refImagePath()),
          s->refImagePaths().join(QLatin1Char('|')), rawValue(s->status()), opt(s->statusUpdatedBy()),
          s->updatedAt().toString(Qt::ISODateWithMs), QString::number(s->needsSync()), opt(s->pendingStatusValue()),
          s->pendingStatusToken() ? s->pendingStatusToken()->toString() : QStringLiteral("-"),
          opt(s->pendingStatusOwnerID()), storedForm(s->unsyncedFields())};
}

// Sorted, so that two lists of shots compare by what they contain and not by the order they were
// loaded in.
QList<qint64> ordersOf(const QList<Shot *> &shots) {
  QList<qint64> orders;
  for (const Shot *s : shots) orders.append(s->order());
  std::sort(orders.begin(), orders.end());
  return orders;
}

}  // namespace

// Shots read ahead on other threads are the stored shots, the same as a read on the spot, whether
// the first use comes while the read runs or after it, also when the read is cut into id ranges
// (a few thousand shots, another project's between them); a second request reads nothing twice.
TEST_F(StoreFixture, ShotsReadAheadAreTheStoredShots) {
  const Graph g = buildGraph(context());
  Project *other = context().insert(makeProject(QStringLiteral("另一个")));
  for (int i = 0; i < 4400; ++i) {
    Shot *shot = context().insert(makeShot(100 + i, QStringLiteral("第%1场").arg(i % 7)));
    // Every tenth shot goes to the other project, so the row ids of the two are interleaved and a
    // range of ids cut for one also covers rows of the other. That makes 440 shots there and 3960
    // here, and with the one from buildGraph 4401 in all.
    shot->setProject(i % 10 == 0 ? other : g.project);
    if (i % 3 == 0) shot->setTags({QStringLiteral("夜"), QStringLiteral("外")});
  }
  context().save();
  const QUuid fullID = g.shot->remoteID();
  reopen();

  // A separate store reads every shot without any reading ahead and so gives the expected texts.
  // It is closed before the reads under test begin.
  std::unique_ptr<ModelStore> reference = ModelStore::open(path);
  QHash<QUuid, QStringList> expected;
  for (Project *p : reference->mainContext().fetch<Project>())
    for (const Shot *s : p->shots()) expected.insert(s->remoteID(), storedFields(s));
  reference.reset();

  const QList<Project *> projects = context().fetch<Project>();
  for (Project *p : projects) {
    context().prefetchShots(p);
    context().prefetchShots(p);
  }
  qsizetype seen = 0;
  for (Project *p : projects) {
    // Makes the two timings happen: the first project may be used while its read is still running,
    // the last one after its read has ended.
    if (p == projects.last()) context().finishPrefetches();  // this one's read has ended before its first use
    for (Shot *s : p->shots()) {
      EXPECT_EQ(s->project(), p);
      // The rows are read on other threads, but the objects have to live on the context's thread,
      // where their signals are delivered and their owners use them.
      EXPECT_EQ(s->thread(), context().thread());
      EXPECT_EQ(storedFields(s), expected.value(s->remoteID()));
      ++seen;
    }
  }
  EXPECT_EQ(seen, expected.size());
  EXPECT_EQ(seen, 4401);
  // The objects are the context's own: their children load, edits save.
  Shot *full = context().fetchFirst<Shot>([&](const Shot *s) { return s->remoteID() == fullID; });
  ASSERT_NE(full, nullptr);
  // The read ahead covers shots only. Their takes load on demand afterwards and link back to the
  // very object that the read produced.
  ASSERT_EQ(full->takes().size(), 1);
  EXPECT_EQ(full->takes().first()->shot(), full);
  full->setContent(QStringLiteral("改"));
  context().save();
  EXPECT_EQ(context().fetch<Shot>().size(), 4401);
}

// Saves that land after a read ahead took its rows: the shots already held keep their edits and
// their new owner, new shots are listed once, and a shot whose deletion was saved stays deleted.
// The shots are reached through their takes, which loads them without their project's list.
TEST_F(StoreFixture, AReadAheadNeitherLosesNorRevivesWhatSavesChangedMeanwhile) {
  struct Case {
    const char *name;
    std::function<void(ModelContext &, Project *project, Project *other, QList<Shot *> reached)> change;
    QList<qint64> orders;  // of the project's shots afterwards
  };
  // The project starts with orders 0 to 3, and only 0 and 1 are reached beforehand. In the first
  // case 1 moves away and 9 is new, which leaves 0, 2, 3, 9. In the other two 1 is deleted, which
  // leaves 0, 2, 3.
  const QList<Case> cases = {
      {"edits saved and unsaved, a move and a new shot",
       [](ModelContext &c, Project *project, Project *other, QList<Shot *> reached) {
         reached[0]->setContent(QStringLiteral("存过的改动"));
         reached[1]->setProject(other);
         c.insert(makeShot(9))->setProject(project);
         c.save();
         reached[0]->setNote(QStringLiteral("未存的改动"));
       },
       {0, 2, 3, 9}},
      {"a deletion saved",
       [](ModelContext &c, Project *, Project *, QList<Shot *> reached) {
         c.deleteObject(reached[1]);
         c.save();
       },
       {0, 2, 3}},
      {"a deletion not yet saved",
       [](ModelContext &c, Project *, Project *, QList<Shot *> reached) { c.deleteObject(reached[1]); },
       {0, 2, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    store.reset();
    // The journal and the shared-memory file are removed with the database, because a journal left
    // beside a new file under the same name belongs to the old content.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(path + suffix);
    store = ModelStore::open(path);
    {
      Project *p = context().insert(makeProject(QStringLiteral("A")));
      context().insert(makeProject(QStringLiteral("B")));
      for (int order = 0; order < 4; ++order) {
        Shot *shot = context().insert(makeShot(order));
        shot->setProject(p);
        // Takes are made for the first two shots alone. They are the way to load just these two
        // without opening the project's list.
        if (order == 0 || order == 1) context().insert(std::make_unique<ShotTake>(1, QStringLiteral("ok"), QString(), false, at(0)))->setShot(shot);
      }
      context().save();
    }
    reopen();
    Project *project = context().fetchFirst<Project>([](const Project *p) { return p->name() == QStringLiteral("A"); });
    Project *other = context().fetchFirst<Project>([](const Project *p) { return p->name() == QStringLiteral("B"); });
    context().prefetchShots(project);
    context().finishPrefetches();  // the rows are read: every change below comes after them
    QList<Shot *> reached;
    for (ShotTake *take : context().fetch<ShotTake>()) reached.append(take->shot());
    std::sort(reached.begin(), reached.end(), [](const Shot *a, const Shot *b) { return a->order() < b->order(); });
    ASSERT_EQ(reached.size(), 2);
    // If the list were loaded by now, the rows read ahead would already have been used, and the
    // changes below would no longer come between the read and its use.
    ASSERT_FALSE(project->shotsLoaded());
    c.change(context(), project, other, reached);

    // The first use of the list: the rows taken earlier meet the objects as they are now. A row
    // whose shot is already held, moved, or deleted must not overwrite, duplicate or revive it.
    const QList<Shot *> shots = project->shots();
    EXPECT_EQ(ordersOf(project->orderedShots()), c.orders);
    // A set drops repeated pointers, so equal sizes mean that each shot is listed once. The new
    // shot is the likely double, being both in the context and in the file.
    EXPECT_EQ(QSet<Shot *>(shots.cbegin(), shots.cend()).size(), shots.size());
    if (reached[0]->isLive()) {
      EXPECT_TRUE(shots.contains(reached[0]));
      // Order 9 occurs in the first case alone, so it tells whether the content was edited or is
      // still the one makeShot gives.
      EXPECT_EQ(reached[0]->content(), c.orders.contains(9) ? QStringLiteral("存过的改动") : QStringLiteral("内容"));
    }
    if (c.orders.contains(9)) {
      EXPECT_EQ(reached[0]->note(), QStringLiteral("未存的改动"));
      EXPECT_EQ(other->shots(), QList<Shot *>{reached[1]});
    }
    EXPECT_EQ(context().checkConsistency(), QStringList());
    context().save();
    // Saves and reads again without any reading ahead, so the file has to agree with the list seen
    // above. In the third case it is this save that writes the deletion.
    reopen();
    Project *again = context().fetchFirst<Project>([](const Project *p) { return p->name() == QStringLiteral("A"); });
    EXPECT_EQ(ordersOf(again->shots()), c.orders);
  }
}

