// Two members editing the same shots and shoot days: each push writes only the fields its member
// changed, each merge takes every field its member has not changed, so no member's text is lost.
#include "SyncTestSupport.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "model/PendingDeleteLog.h"
#include "model/UnsyncedFields.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectSync.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace SyncTestSupport;

namespace {

QString shotOnServer(const char *column, const QUuid &id) {
  return sql(QStringLiteral("SELECT coalesce(%1::text, '∅') FROM public.shots WHERE id = '%2'")
                 .arg(QLatin1String(column), lower(id)));
}

QString dayOnServer(const char *column, const QUuid &id) {
  return sql(QStringLiteral("SELECT coalesce(%1::text, '∅') FROM public.shoot_days WHERE id = '%2'")
                 .arg(QLatin1String(column), lower(id)));
}

// An owner and an editor member sharing one project the backend knows, each with their copy.
struct TwoMembers {
  std::unique_ptr<Machine> a = newUser("fieldsA");
  std::unique_ptr<Machine> b = newUser("fieldsB");
  Project *pa = nullptr;
  Project *pb = nullptr;

  TwoMembers() {
    pa = addProject(a->context(), QStringLiteral("两人协作"));
    run(ProjectSync::saveAndPush(pa, *a->client));
    sql(QStringLiteral("INSERT INTO public.memberships (project_id, user_id, permission) VALUES ('%1', '%2', 'editor')")
            .arg(lower(pa->remoteID()), lower(b->userID())));
    pb = mirror(*b, pa);
  }
  ~TwoMembers() {
    ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
    ShotSync::columnBeingEdited().clear();
    ShotSync::needsRefreshAfterEdit() = false;
  }
  // What the realtime feed runs for a change of the project: a pull of its shots.
  void pullA() { run(ShotSync::pullShots(pa, a->context(), false, true, *a->client)); }
  void pullB() { run(ShotSync::pullShots(pb, b->context(), false, true, *b->client)); }
  // Shots of A, pushed, and B's copies.
  QList<std::pair<Shot *, Shot *>> sharedShots(int n) {
    QList<Shot *> mine;
    for (int i = 1; i <= n; ++i) mine.append(addShot(a->context(), pa, i, QStringLiteral("镜头 %1").arg(i)));
    run(ShotSync::pushAllPending(a->context(), pa, *a->client));
    pullB();
    QList<std::pair<Shot *, Shot *>> pairs;
    for (Shot *s : mine) pairs.append(std::make_pair(s, shotByID(pb, s->remoteID())));
    return pairs;
  }
};

// Whether every shot of A has its copy at B (none when B's pull failed).
bool mirrored(const QList<std::pair<Shot *, Shot *>> &shots) {
  return !shots.isEmpty() && std::all_of(shots.begin(), shots.end(), [](const auto &pair) { return pair.second; });
}

// A member's realtime feed: counts the batches that ask for a refresh of the project.
struct Feed {
  explicit Feed(Machine &m, const QUuid &project) : sync(m.client->realtime(), Clock::system()) {
    run(sync.start([] {}, [this, project](bool full, const QSet<QUuid> &projects) {
      if (full || projects.contains(project)) ++refreshes;
    }));
  }
  ~Feed() { run(sync.stop()); }
  RealtimeSync sync;
  int refreshes = 0;
};

// An edit as the editing layer makes it: the setter, then the commit that pushes.
void commitEdit(Machine &m, Shot *shot) { run(ShotSync::saveAndPush(shot, nullptr, *m.client)); }

TEST(FieldMerge, AnOpenEditorAndTwoMembersKeepAllFourChanges) {
  TwoMembers t;
  const auto shots = t.sharedShots(1);
  Shot *a = shots[0].first;
  Shot *b = shots[0].second;
  ASSERT_NE(b, nullptr);
  const QUuid id = a->remoteID();

  // B opens the scene cell and types, without Return.
  ShotSync::isShotBeingEdited() = [id](const QUuid &shot) { return shot == id; };
  ShotSync::columnBeingEdited() = QStringLiteral("col.shootingScene");
  b->setShootingScene(QStringLiteral("码头"));
  b->setNeedsSync(true);

  // A changes two other fields; the realtime refresh reaches B with the editor still open.
  Feed feed(*t.b, t.pb->remoteID());
  a->setContent(QStringLiteral("A 的画面内容"));
  a->setNote(QStringLiteral("A 的备注"));
  commitEdit(*t.a, a);
  ASSERT_TRUE(waitUntil([&feed] { return feed.refreshes > 0; }));
  t.pullB();
  EXPECT_EQ(b->content(), QStringLiteral("A 的画面内容"));
  EXPECT_EQ(b->note(), QStringLiteral("A 的备注"));
  EXPECT_EQ(b->shootingScene(), QStringLiteral("码头"));

  // B presses Return, then changes the size.
  ShotSync::isShotBeingEdited() = [](const QUuid &) { return false; };
  ShotSync::columnBeingEdited().clear();
  commitEdit(*t.b, b);
  b->setSize(QStringLiteral("特写"));
  commitEdit(*t.b, b);
  t.pullA();

  for (Shot *s : {a, b}) {
    EXPECT_EQ(s->content(), QStringLiteral("A 的画面内容"));
    EXPECT_EQ(s->note(), QStringLiteral("A 的备注"));
    EXPECT_EQ(s->shootingScene(), QStringLiteral("码头"));
    EXPECT_EQ(s->size(), QStringLiteral("特写"));
    EXPECT_FALSE(s->needsSync());
    EXPECT_TRUE(s->unsyncedFields().isEmpty());
  }
  EXPECT_EQ(shotOnServer("content", id), QStringLiteral("A 的画面内容"));
  EXPECT_EQ(shotOnServer("note", id), QStringLiteral("A 的备注"));
  EXPECT_EQ(shotOnServer("shooting_scene", id), QStringLiteral("码头"));
  EXPECT_EQ(shotOnServer("size", id), QStringLiteral("特写"));
}

TEST(FieldMerge, TwoMembersWritingDifferentFieldsOfTwentyShotsLoseNothing) {
  TwoMembers t;
  const auto shots = t.sharedShots(20);
  ASSERT_TRUE(mirrored(shots));
  std::mt19937 rng(33);
  std::vector<QCoro::Task<>> running;
  QHash<QUuid, QString> contents, notes;
  int edits = 0;
  for (int round = 0; round < 3; ++round) {
    QList<int> order;
    for (int i = 0; i < 2 * int(shots.size()); ++i) order.append(i);
    std::shuffle(order.begin(), order.end(), rng);
    for (int k : order) {
      const auto &[a, b] = shots[k / 2];
      const QString text = QStringLiteral("r%1 e%2").arg(round).arg(++edits);
      if (k % 2 == 0) {
        a->setContent(text);
        contents[a->remoteID()] = text;
        running.push_back(ShotSync::saveAndPush(a, nullptr, *t.a->client));
      } else {
        b->setNote(text);
        notes[b->remoteID()] = text;
        running.push_back(ShotSync::saveAndPush(b, nullptr, *t.b->client));
      }
      // Pulls while pushes are under way, as realtime refreshes would come.
      if (edits % 7 == 0) running.push_back(ShotSync::pullShots(t.pb, t.b->context(), false, true, *t.b->client));
      if (edits % 9 == 0) running.push_back(ShotSync::pullShots(t.pa, t.a->context(), false, true, *t.a->client));
    }
    for (QCoro::Task<> &task : running) run(std::move(task));
    running.clear();
  }
  run(ShotSync::pushAllPending(t.a->context(), t.pa, *t.a->client));
  run(ShotSync::pushAllPending(t.b->context(), t.pb, *t.b->client));
  t.pullA();
  t.pullB();

  int lost = 0;
  for (const auto &[a, b] : shots) {
    const QUuid id = a->remoteID();
    for (const Shot *s : {a, b}) {
      if (s->content() != contents.value(id) || s->note() != notes.value(id)) ++lost;
      EXPECT_FALSE(s->needsSync());
    }
    if (shotOnServer("content", id) != contents.value(id) || shotOnServer("note", id) != notes.value(id)) ++lost;
  }
  EXPECT_EQ(lost, 0);
}

TEST(FieldMerge, AnOlderOfflineEditLosesToALaterOneAndStaysInTheFeed) {
  TwoMembers t;
  const auto shots = t.sharedShots(1);
  ASSERT_TRUE(mirrored(shots));
  Shot *a = shots[0].first;
  Shot *b = shots[0].second;
  const QUuid id = a->remoteID();

  // A edited the shot an hour ago without a connection; B edits it now, online.
  a->setContent(QStringLiteral("A 离线时写的"));
  UnsyncedFields offline;
  offline.mark(QStringLiteral("content"), QDateTime::currentDateTimeUtc().addSecs(-3600));
  a->setUnsyncedFields(offline);
  a->setNeedsSync(true);
  t.a->context().save();
  b->setContent(QStringLiteral("B 后来写的"));
  commitEdit(*t.b, b);

  // A comes back: its older text does not overwrite B's; A takes the server's value.
  run(ShotSync::pushAllPending(t.a->context(), t.pa, *t.a->client));
  EXPECT_EQ(shotOnServer("content", id), QStringLiteral("B 后来写的"));
  EXPECT_EQ(a->content(), QStringLiteral("B 后来写的"));
  EXPECT_FALSE(a->needsSync());
  // The feed keeps A's text under B's name: B's text is the one that stands.
  const QString feed = sql(QStringLiteral("SELECT metadata::text FROM public.activity_events WHERE entity_id = '%1' "
                                          "AND actor_id = '%2' ORDER BY seq DESC LIMIT 1")
                               .arg(lower(id), lower(t.b->userID())));
  EXPECT_TRUE(feed.contains(QStringLiteral("A 离线时写的"))) << feed.toStdString();
  t.pullB();
  EXPECT_EQ(b->content(), QStringLiteral("B 后来写的"));
}

// The notices of `user` of one kind about a shot: "<actor> <body>" each, oldest first.
QStringList noticesOf(const Machine &user, const QUuid &shot, const char *kind = "edit_deleted") {
  const QString rows = sql(QStringLiteral("SELECT string_agg(actor_id || ' ' || coalesce(body, ''), '|' ORDER BY created_at) "
                                          "FROM public.notifications WHERE user_id = '%1' AND shot_id = '%2' AND kind = '%3'")
                               .arg(lower(user.userID()), lower(shot), QLatin1String(kind)));
  return rows.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString deletionEntry(const QUuid &shot, const char *column = "metadata::text") {
  return sql(QStringLiteral("SELECT %1 FROM public.activity_events WHERE kind = 'shot.deleted' AND entity_id = '%2' "
                            "ORDER BY seq DESC LIMIT 1")
                 .arg(QLatin1String(column), lower(shot)));
}

// ... and what was typed into it is kept on the deleted row: restoring the shot brings it back.
// Typed after the delete, it went with the shot: its member is told, at once and in the notices,
// and the feed's deletion entry names them. An older edit sent later does not overwrite a newer
// one the deleted row holds.
TEST(FieldMerge, AnEditOfAShotSomeoneDeletedDoesNotBringItBack) {
  TwoMembers t;
  const auto shots = t.sharedShots(2);
  ASSERT_TRUE(mirrored(shots));
  Shot *b = shots[0].second;
  const QUuid id = b->remoteID();
  run(ShotSync::deleteShot(id, &t.a->context(), *t.a->client));
  ASSERT_NE(shotOnServer("deleted_at", id), QStringLiteral("∅"));

  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  b->setContent(QStringLiteral("删除之后的修改"));
  b->setNote(QStringLiteral("删除之后的备注"));
  commitEdit(*t.b, b);
  EXPECT_NE(shotOnServer("deleted_at", id), QStringLiteral("∅"));
  EXPECT_EQ(shotByID(t.pb, id), nullptr);
  EXPECT_NE(shotByID(t.pb, shots[1].second->remoteID()), nullptr);
  int told = 0;
  for (const QList<QVariant> &post : std::as_const(bus))
    if (post.at(0).toString() == QLatin1String(ShotSync::kEditsDeleted)) {
      ++told;
      EXPECT_EQ(post.at(2).toMap().value(QStringLiteral("fields")).toStringList(),
                (QStringList{QStringLiteral("content"), QStringLiteral("note")}));
    }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(noticesOf(*t.b, id), QStringList{lower(t.a->userID()) + QStringLiteral(" content,note")});
  EXPECT_TRUE(deletionEntry(id).contains(lower(t.b->userID()))) << deletionEntry(id).toStdString();

  // The other shot: B edited it offline an hour ago, A edits it now and then deletes it.
  Shot *older = shots[1].second;
  older->setContent(QStringLiteral("B 一小时前写的"));
  UnsyncedFields offline;
  offline.mark(QStringLiteral("content"), QDateTime::currentDateTimeUtc().addSecs(-3600));
  older->setUnsyncedFields(offline);
  older->setNeedsSync(true);
  t.b->context().save();
  shots[1].first->setContent(QStringLiteral("A 现在写的"));
  commitEdit(*t.a, shots[1].first);
  run(ShotSync::deleteShot(older->remoteID(), &t.a->context(), *t.a->client));
  run(ShotSync::pushAllPending(t.b->context(), t.pb, *t.b->client));
  EXPECT_EQ(shotOnServer("content", shots[1].second->remoteID()), QStringLiteral("A 现在写的"));
  EXPECT_TRUE(noticesOf(*t.b, shots[1].second->remoteID()).isEmpty());

  const QString event = deletionEntry(id, "id");
  ASSERT_FALSE(event.isEmpty());
  run(ShotSync::restoreShot(QUuid::fromString(event), *t.a->client));
  EXPECT_EQ(shotOnServer("deleted_at", id), QStringLiteral("∅"));
  t.pullB();
  Shot *back = shotByID(t.pb, id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->content(), QStringLiteral("删除之后的修改"));
  EXPECT_EQ(back->note(), QStringLiteral("删除之后的备注"));
}

// B deletes a shot offline; A, online, edits it later; B comes back. The delete stands on the
// server and in both stores, A is told which edit went with it, and the feed's entry restores it.
TEST(FieldMerge, ADeleteMadeOfflineTellsTheMemberWhoseLaterEditWentWithIt) {
  TwoMembers t;
  const auto shots = t.sharedShots(3);
  ASSERT_TRUE(mirrored(shots));
  const QUuid id = shots[1].first->remoteID();
  // B, without a connection, deletes the shot.
  const qint64 deletedAt = t.b->clock->now().toMSecsSinceEpoch();
  t.b->context().pendingDeletes().record(PendingDeletes::kShot, id, deletedAt);
  {
    const ModelObject::RemoteWrite local;
    t.b->context().deleteObject(shots[1].second);
  }
  t.b->context().save();
  ASSERT_TRUE(waitUntil([&] { return t.a->clock->now().toMSecsSinceEpoch() > deletedAt; }));
  // A, online, writes the content and the tags after that.
  shots[1].first->setContent(QStringLiteral("A 后来写的内容"));
  shots[1].first->setTags({QStringLiteral("夜景")});
  commitEdit(*t.a, shots[1].first);
  // An edit A made before the delete is not A's loss to be told of.
  shots[2].first->setNote(QStringLiteral("早先的备注"));
  commitEdit(*t.a, shots[2].first);
  run(ShotSync::deleteShot(shots[2].first->remoteID(), &t.b->context(), *t.b->client));

  run(ShotSync::pushAllPending(t.b->context(), t.pb, *t.b->client));
  EXPECT_NE(shotOnServer("deleted_at", id), QStringLiteral("∅"));
  EXPECT_FALSE(PendingDeletes::contains(t.b->context(), PendingDeletes::kShot, id));
  EXPECT_EQ(noticesOf(*t.a, id), QStringList{lower(t.b->userID()) + QStringLiteral(" content,tags")});
  EXPECT_TRUE(noticesOf(*t.a, shots[2].first->remoteID()).isEmpty());
  const QString entry = deletionEntry(id);
  EXPECT_TRUE(entry.contains(lower(t.a->userID())) && entry.contains(QStringLiteral("content"))) << entry.toStdString();

  // Both stores hold what the server holds.
  t.pullA();
  t.pullB();
  const QString live = sql(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM public.shots "
                                          "WHERE project_id = '%1' AND deleted_at IS NULL")
                               .arg(lower(t.pa->remoteID())));
  for (Project *p : {t.pa, t.pb}) {
    QStringList ids;
    for (Shot *s : p->orderedShots()) ids.append(lower(s->remoteID()));
    ids.sort();
    EXPECT_EQ(ids.join(QLatin1Char(',')), live);
  }

  // The restore brings A's later text back.
  run(ShotSync::restoreShot(QUuid::fromString(deletionEntry(id, "id")), *t.a->client));
  t.pullA();
  Shot *back = shotByID(t.pa, id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->content(), QStringLiteral("A 后来写的内容"));
}

// Two members change the lists of one shot 50 ms apart, each from the same earlier read: whichever
// write arrives first, the server and both stores end with every image and tag either added and
// without what either removed. What no longer fits is the later writer's loss, and it is told.
TEST(FieldMerge, ListsChangedAtOnceByTwoMembersKeepEveryAddition) {
  TwoMembers t;
  const QString prefix = lower(t.pa->remoteID()) + QLatin1Char('/');
  const auto key = [&](const QString &name) { return prefix + name; };
  const auto shots = t.sharedShots(3);
  ASSERT_TRUE(mirrored(shots));
  for (const auto &pair : shots) {
    pair.first->setAllRefImagePaths({key(QStringLiteral("s/base.png"))});
    pair.first->setTags({QStringLiteral("室内")});
    commitEdit(*t.a, pair.first);
  }
  t.pullB();

  for (int i = 0; i < 2; ++i) {
    Shot *a = shots[i].first;
    Shot *b = shots[i].second;
    ASSERT_EQ(b->tags(), QStringList{QStringLiteral("室内")});
    // B adds a picture and swaps a tag; A pastes a picture and adds a tag 50 ms later.
    b->setAllRefImagePaths({key(QStringLiteral("s/base.png")), key(QStringLiteral("s/b.png"))});
    b->setTags({QStringLiteral("外景")});
    t.b->context().save();
    const qint64 bEdited = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(waitUntil([&] { return QDateTime::currentMSecsSinceEpoch() >= bEdited + 50; }));
    a->setAllRefImagePaths({key(QStringLiteral("s/base.png")), key(QStringLiteral("s/a.png"))});
    a->setTags({QStringLiteral("室内"), QStringLiteral("夜景")});
    t.a->context().save();
    // The first shot hears A first, the second B first.
    if (i == 0) {
      commitEdit(*t.a, a);
      commitEdit(*t.b, b);
    } else {
      commitEdit(*t.b, b);
      commitEdit(*t.a, a);
    }
    const QUuid id = a->remoteID();
    EXPECT_EQ(shotOnServer("array_to_string(ref_image_paths, ',')", id),
              (QStringList{key(QStringLiteral("s/base.png")), i == 0 ? key(QStringLiteral("s/a.png")) : key(QStringLiteral("s/b.png")),
                           i == 0 ? key(QStringLiteral("s/b.png")) : key(QStringLiteral("s/a.png"))})
                  .join(QLatin1Char(',')));
    const QString tags = shotOnServer("array_to_string(tags, ',')", id);
    EXPECT_TRUE(tags == QStringLiteral("夜景,外景") || tags == QStringLiteral("外景,夜景")) << tags.toStdString();
    EXPECT_EQ(shotOnServer("ref_image_path", id), key(QStringLiteral("s/base.png")));
  }

  // Nine tags and one free place: A takes it first, B's addition does not fit and B is told.
  Shot *a = shots[2].first;
  Shot *b = shots[2].second;
  QStringList nine;
  for (int n = 1; n <= 9; ++n) nine.append(QStringLiteral("标签%1").arg(n));
  a->setTags(nine);
  commitEdit(*t.a, a);
  t.pullB();
  b->setTags(nine + QStringList{QStringLiteral("B 的")});
  a->setTags(nine + QStringList{QStringLiteral("A 的")});
  commitEdit(*t.a, a);
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  commitEdit(*t.b, b);
  EXPECT_EQ(shotOnServer("array_to_string(tags, ',')", a->remoteID()), (nine + QStringList{QStringLiteral("A 的")}).join(QLatin1Char(',')));
  bool told = false;
  for (const QList<QVariant> &post : std::as_const(bus))
    told = told || (post.at(0).toString() == QLatin1String(ShotSync::kEditsLost) &&
                    post.at(2).toMap().value(QStringLiteral("fields")).toStringList().contains(QStringLiteral("tags")));
  EXPECT_TRUE(told);

  // Both stores hold what the server holds, with nothing left to send.
  t.pullA();
  t.pullB();
  for (const auto &pair : shots) {
    const QUuid id = pair.first->remoteID();
    for (Shot *s : {pair.first, pair.second}) {
      EXPECT_EQ(s->allRefImagePaths().join(QLatin1Char(',')), shotOnServer("array_to_string(ref_image_paths, ',')", id));
      EXPECT_EQ(s->tags().join(QLatin1Char(',')), shotOnServer("array_to_string(tags, ',')", id));
      EXPECT_FALSE(s->needsSync());
      EXPECT_TRUE(s->listBases().isEmpty());
    }
  }
}

// B, offline, deletes shots 4 and 5, renumbers and adds one; A, online and later, deletes shot 2
// and renumbers. After B comes back and both merge, the server and both stores number the shots
// 1..n, one per place, each number its place; no renumbering is logged under a member who did not
// make it.
TEST(FieldMerge, ShotNumbersAreDenseAndUniqueAfterAnOfflineMerge) {
  TwoMembers t;
  const auto shots = t.sharedShots(8);
  ASSERT_TRUE(mirrored(shots));
  ModelContext &bc = t.b->context();
  for (int i : {3, 4}) {
    bc.pendingDeletes().record(PendingDeletes::kShot, shots[i].second->remoteID(),
                               t.b->clock->now().toMSecsSinceEpoch());
    const ModelObject::RemoteWrite local;
    bc.deleteObject(shots[i].second);
  }
  for (int i = 5; i < 8; ++i) {
    shots[i].second->setOrder(i - 1);
    shots[i].second->setShotNumber(QString::number(i - 1));
  }
  Shot *added = addShot(bc, t.pb, 7, QStringLiteral("B 离线加的"));
  bc.save();
  const qint64 bDone = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(waitUntil([&] { return QDateTime::currentMSecsSinceEpoch() > bDone + 5; }));

  run(ShotSync::deleteShot(shots[1].first->remoteID(), &t.a->context(), *t.a->client));
  {
    const ModelObject::RemoteWrite local;
    t.a->context().deleteObject(shots[1].first);
  }
  for (int i = 2; i < 8; ++i) {
    shots[i].first->setOrder(i);
    shots[i].first->setShotNumber(QString::number(i));
    commitEdit(*t.a, shots[i].first);
  }

  run(ShotSync::pushAllPending(bc, t.pb, *t.b->client));
  t.pullB();
  t.pullA();
  t.pullB();

  const QString rows = sql(QStringLiteral("SELECT string_agg(id::text || '=' || \"order\" || '/' || shot_number, ',' "
                                          "ORDER BY \"order\") FROM public.shots WHERE project_id = '%1' "
                                          "AND deleted_at IS NULL")
                               .arg(lower(t.pa->remoteID())));
  const QStringList server = rows.split(QLatin1Char(','));
  ASSERT_EQ(server.size(), 6) << rows.toStdString();
  for (qsizetype i = 0; i < server.size(); ++i) {
    const QString place = server.at(i).section(QLatin1Char('='), 1);
    EXPECT_EQ(place.section(QLatin1Char('/'), 0, 0).toInt(), i + 1) << rows.toStdString();
    EXPECT_EQ(place.section(QLatin1Char('/'), 1).toInt(), i + 1) << rows.toStdString();
  }
  EXPECT_TRUE(rows.contains(lower(added->remoteID())));
  for (Project *p : {t.pa, t.pb}) {
    QStringList local;
    for (Shot *s : p->orderedShots()) {
      local.append(lower(s->remoteID()) + QLatin1Char('=') + QString::number(s->order()) + QLatin1Char('/') +
                   s->shotNumber());
      EXPECT_FALSE(s->needsSync());
    }
    EXPECT_EQ(local.join(QLatin1Char(',')), rows);
  }
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM public.activity_events WHERE project_id = '%1' AND "
                               "metadata -> 'superseded' ? 'shot_number'")
                    .arg(lower(t.pa->remoteID()))),
            QStringLiteral("0"));
}

// An edit of the field as the member made it at `at` (server time, as the machines' clocks agree).
void editContentAt(Machine &m, Shot *shot, const QString &text, const QDateTime &at) {
  shot->setContent(text);
  UnsyncedFields marks;
  marks.mark(QStringLiteral("content"), at);
  shot->setUnsyncedFields(marks);
  shot->setNeedsSync(true);
  m.context().save();
}

// Both online, A and B write one shot's content 50 ms apart. Whichever write arrives first, B's
// later value stands everywhere, and A is told: as the overwritten member when A's arrived first,
// as the writer whose edit lost otherwise. An edit made a second and more after another member's
// has seen it: nobody is told.
TEST(FieldMerge, TheMemberOverwrittenWithinASecondOnlineIsTold) {
  TwoMembers t;
  const auto shots = t.sharedShots(2);
  ASSERT_TRUE(mirrored(shots));
  // Edit times a second and more after the shots were made and before the writes are sent, none
  // ahead of the clock.
  const QDateTime made = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > made.addMSecs(1100); }));
  const QDateTime base = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > base.addMSecs(1600); }));
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  for (int i = 0; i < 2; ++i) {
    Shot *a = shots[i].first;
    Shot *b = shots[i].second;
    editContentAt(*t.a, a, QStringLiteral("A 写的"), base);
    editContentAt(*t.b, b, QStringLiteral("B 写的"), base.addMSecs(50));
    if (i == 0) {
      run(ShotSync::pushAllPending(t.a->context(), t.pa, *t.a->client));
      run(ShotSync::pushAllPending(t.b->context(), t.pb, *t.b->client));
    } else {
      run(ShotSync::pushAllPending(t.b->context(), t.pb, *t.b->client));
      run(ShotSync::pushAllPending(t.a->context(), t.pa, *t.a->client));
    }
    EXPECT_EQ(shotOnServer("content", a->remoteID()), QStringLiteral("B 写的"));
  }
  EXPECT_EQ(noticesOf(*t.a, shots[0].first->remoteID(), "edit_overwritten"),
            QStringList{lower(t.b->userID()) + QStringLiteral(" content")});
  EXPECT_TRUE(noticesOf(*t.a, shots[1].first->remoteID(), "edit_overwritten").isEmpty());
  int lost = 0;
  for (const QList<QVariant> &post : std::as_const(bus))
    if (post.at(0).toString() == QLatin1String(ShotSync::kEditsLost) &&
        post.at(1).toUuid() == shots[1].first->remoteID())
      ++lost;
  EXPECT_EQ(lost, 1);

  // A, having seen B's text, writes over it 1.5 s after B's edit.
  editContentAt(*t.a, shots[0].first, QStringLiteral("A 看过之后写的"), base.addMSecs(1550));
  run(ShotSync::pushAllPending(t.a->context(), t.pa, *t.a->client));
  EXPECT_EQ(shotOnServer("content", shots[0].first->remoteID()), QStringLiteral("A 看过之后写的"));
  for (const auto &pair : shots) EXPECT_TRUE(noticesOf(*t.b, pair.first->remoteID(), "edit_overwritten").isEmpty());

  t.pullA();
  t.pullB();
  for (const auto &pair : shots) {
    EXPECT_EQ(pair.first->content(), shotOnServer("content", pair.first->remoteID()));
    EXPECT_EQ(pair.second->content(), shotOnServer("content", pair.first->remoteID()));
  }
}

// A status set on a shot someone else deleted leaves it deleted here too, instead of a change that
// stays pending and keeps the shot (no pull removes a shot with work pending). A status refused for
// a shot the backend still has stays pending.
TEST(FieldMerge, AStatusForAShotSomeoneDeletedLeavesItDeleted) {
  TwoMembers t;
  const auto shots = t.sharedShots(2);
  ASSERT_TRUE(mirrored(shots));
  const QUuid gone = shots[0].second->remoteID();
  run(ShotSync::deleteShot(gone, &t.a->context(), *t.a->client));

  Shot *b = shots[0].second;
  b->setStatus(ShotStatus::shot);
  run(ShotSync::saveStatusChange(b, nullptr, *t.b->client));
  EXPECT_EQ(shotByID(t.pb, gone), nullptr);
  EXPECT_NE(shotOnServer("deleted_at", gone), QStringLiteral("∅"));
  t.pullB();
  EXPECT_EQ(shotByID(t.pb, gone), nullptr);

  sql(QStringLiteral("UPDATE public.memberships SET permission = 'viewer' WHERE project_id = '%1' AND user_id = '%2'")
          .arg(lower(t.pa->remoteID()), lower(t.b->userID())));
  Shot *kept = shotByID(t.pb, shots[1].second->remoteID());
  ASSERT_NE(kept, nullptr);
  kept->setStatus(ShotStatus::reshoot);
  run(ShotSync::saveStatusChange(kept, nullptr, *t.b->client));
  EXPECT_EQ(shotByID(t.pb, shots[1].second->remoteID()), kept);
  EXPECT_TRUE(kept->pendingStatusToken().has_value());
}

TEST(FieldMerge, TwoMembersEditingDifferentCallSheetFieldsKeepBoth) {
  TwoMembers t;
  auto *da = t.a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc(), 1));
  da->setProject(t.pa);
  da->setNeedsSync(true);
  t.a->context().save();
  run(ShootDaySync::push(da, t.pa->remoteID(), *t.a->client));
  const QUuid id = da->id();
  run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
  ShootDay *db = dayByID(t.pb, id);
  ASSERT_NE(db, nullptr);

  // B writes the note (not pushed yet); A changes the location and the crew and pushes.
  db->setNote(QStringLiteral("B 的通告备注"));
  db->setUpdatedAt(QDateTime::currentDateTimeUtc());
  db->setNeedsSync(true);
  da->setLocationName(QStringLiteral("A 的外景地"));
  auto *member = t.a->context().insert(
      std::make_unique<ShootDayMember>(QStringLiteral("小王"), QStringLiteral("摄影"), std::nullopt, 0));
  member->setDay(da);
  da->setUpdatedAt(QDateTime::currentDateTimeUtc());
  da->setNeedsSync(true);
  run(ShootDaySync::push(da, t.pa->remoteID(), *t.a->client));
  EXPECT_FALSE(da->needsSync());

  // B's refresh takes A's fields and keeps its own note; then B pushes, A refreshes.
  run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
  EXPECT_EQ(db->locationName(), QStringLiteral("A 的外景地"));
  EXPECT_EQ(db->members().size(), 1);
  EXPECT_EQ(db->note(), QStringLiteral("B 的通告备注"));
  run(ShootDaySync::push(db, t.pb->remoteID(), *t.b->client));
  EXPECT_FALSE(db->needsSync());
  run(ShootDaySync::pull(t.pa, t.a->context(), *t.a->client));

  for (ShootDay *d : {da, db}) {
    EXPECT_EQ(d->note(), QStringLiteral("B 的通告备注"));
    EXPECT_EQ(d->locationName(), QStringLiteral("A 的外景地"));
    EXPECT_EQ(d->members().size(), 1);
  }
  EXPECT_EQ(dayOnServer("note", id), QStringLiteral("B 的通告备注"));
  EXPECT_EQ(dayOnServer("location_name", id), QStringLiteral("A 的外景地"));
  EXPECT_EQ(dayOnServer("jsonb_array_length(members)", id), QStringLiteral("1"));

  // A day someone deleted is not brought back by an edit; the editor's copy goes too.
  run(ShootDaySync::deleteShootDay(id, &t.a->context(), *t.a->client));
  db->setNote(QStringLiteral("删除之后"));
  db->setNeedsSync(true);
  run(ShootDaySync::push(db, t.pb->remoteID(), *t.b->client));
  EXPECT_EQ(dayOnServer("deleted", id), QStringLiteral("true"));
  EXPECT_EQ(dayByID(t.pb, id), nullptr);
}

// Two members change the lists of one call sheet 50 ms apart, each from the same earlier read:
// whichever write arrives first, the server and both stores end with every scene, gear line, day
// flow row and crew entry either added or changed, without what either removed. A gear line both
// changed is a true conflict: the later write's change is left out and its member is told.
TEST(FieldMerge, CallSheetListsChangedAtOnceByTwoMembersKeepEveryChange) {
  TwoMembers t;
  const auto names = [](const QList<GearItem> &items) {
    QStringList out;
    for (const GearItem &g : items) out.append(g.name + (g.checked ? QStringLiteral("+") : QString()));
    out.sort();
    return out;
  };
  const auto crew = [](ShootDay *d) {
    QStringList out;
    for (const ShootDayMember *m : d->orderedMembers()) out.append(m->name());
    out.sort();
    return out;
  };
  const auto addCrew = [](Machine &m, ShootDay *d, const QString &name) {
    auto *member = m.context().insert(std::make_unique<ShootDayMember>(name, QStringLiteral("摄影"), std::nullopt, 0));
    member->setDay(d);
  };
  const auto push = [](Machine &m, ShootDay *d, Project *p) {
    d->setUpdatedAt(QDateTime::currentDateTimeUtc());
    m.context().save();
    run(ShootDaySync::push(d, p->remoteID(), *m.client));
  };
  QList<std::pair<ShootDay *, ShootDay *>> days;
  for (int i = 0; i < 3; ++i) {
    auto *d = t.a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc().addDays(i), i + 1));
    d->setProject(t.pa);
    d->setSceneNames({QStringLiteral("场一")});
    d->setGear({GearItem(QStringLiteral("三脚架"), GearCategory::camera),
                GearItem(QStringLiteral("柔光箱"), GearCategory::lighting)});
    TimelineItem gather;
    gather.title = QStringLiteral("集合");
    d->setTimeline({gather});
    addCrew(*t.a, d, QStringLiteral("小王"));
    d->setNeedsSync(true);
    push(*t.a, d, t.pa);
    days.append({d, nullptr});
  }
  run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
  for (auto &pair : days) {
    pair.second = dayByID(t.pb, pair.first->id());
    ASSERT_NE(pair.second, nullptr);
    ASSERT_EQ(crew(pair.second), QStringList{QStringLiteral("小王")});
  }

  for (int i = 0; i < 2; ++i) {
    ShootDay *a = days[i].first;
    ShootDay *b = days[i].second;
    // B adds a scene, a gear line, a flow row and a crew entry and ticks the tripod; A, 50 ms
    // later, adds another scene and crew entry, drops the soft box and renames the gathering.
    b->setSceneNames({QStringLiteral("场一"), QStringLiteral("场二")});
    QList<GearItem> gear = b->gear();
    gear[0].checked = true;
    gear.append(GearItem(QStringLiteral("监视器"), GearCategory::camera));
    b->setGear(gear);
    QList<TimelineItem> flow = b->timeline();
    TimelineItem lunch;
    lunch.title = QStringLiteral("午饭");
    flow.append(lunch);
    b->setTimeline(flow);
    addCrew(*t.b, b, QStringLiteral("小李"));
    t.b->context().save();
    const qint64 bEdited = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(waitUntil([&] { return QDateTime::currentMSecsSinceEpoch() >= bEdited + 50; }));
    a->setSceneNames({QStringLiteral("场一"), QStringLiteral("场三")});
    a->setGear({a->gear().first()});
    flow = a->timeline();
    flow[0].title = QStringLiteral("集合出发");
    a->setTimeline(flow);
    addCrew(*t.a, a, QStringLiteral("小张"));
    t.a->context().save();
    // The first day hears A first, the second B first.
    if (i == 0) {
      push(*t.a, a, t.pa);
      push(*t.b, b, t.pb);
    } else {
      push(*t.b, b, t.pb);
      push(*t.a, a, t.pa);
    }
    const QUuid id = a->id();
    const QString scenes = dayOnServer("array_to_string(scene_names, ',')", id);
    EXPECT_TRUE(scenes == QStringLiteral("场一,场三,场二") || scenes == QStringLiteral("场一,场二,场三"))
        << scenes.toStdString();
    EXPECT_EQ(dayOnServer("(SELECT string_agg(g ->> 'name' || CASE WHEN (g ->> 'checked')::boolean THEN '+' ELSE '' END, ',' "
                          "ORDER BY g ->> 'name') FROM jsonb_array_elements(gear) g)", id),
              QStringLiteral("三脚架+,监视器"));
    EXPECT_EQ(dayOnServer("(SELECT string_agg(e ->> 'title', ',' ORDER BY e ->> 'title') FROM jsonb_array_elements(timeline) e)", id),
              QStringLiteral("午饭,集合出发"));
    EXPECT_EQ(dayOnServer("(SELECT string_agg(e ->> 'name', ',' ORDER BY e ->> 'name') FROM jsonb_array_elements(members) e)", id),
              QStringLiteral("小张,小李,小王"));
  }

  // Both note the tripod at once: A's write comes first, B's change of the same line is left out.
  ShootDay *a = days[2].first;
  ShootDay *b = days[2].second;
  QList<GearItem> gear = b->gear();
  gear[0].note = QStringLiteral("B：要碳纤维的");
  b->setGear(gear);
  gear = a->gear();
  gear[0].note = QStringLiteral("A：带两副");
  a->setGear(gear);
  push(*t.a, a, t.pa);
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  push(*t.b, b, t.pb);
  EXPECT_EQ(dayOnServer("gear -> 0 ->> 'note'", a->id()), QStringLiteral("A：带两副"));
  EXPECT_EQ(dayOnServer("jsonb_array_length(gear)", a->id()), QStringLiteral("2"));
  bool told = false;
  for (const QList<QVariant> &post : std::as_const(bus))
    told = told || (post.at(0).toString() == QLatin1String(ShootDaySync::kEditsLost) && post.at(1).toUuid() == b->id() &&
                    post.at(2).toMap().value(QStringLiteral("fields")).toStringList().contains(QStringLiteral("gear")));
  EXPECT_TRUE(told);

  // Both stores hold what the server holds, with nothing left to send.
  run(ShootDaySync::pull(t.pa, t.a->context(), *t.a->client));
  run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
  for (const auto &pair : days) {
    const QUuid id = pair.first->id();
    for (ShootDay *d : {pair.first, pair.second}) {
      EXPECT_EQ(d->sceneNames().join(QLatin1Char(',')), dayOnServer("array_to_string(scene_names, ',')", id));
      EXPECT_EQ(QJsonDocument::fromJson(d->gearJSON().toUtf8()), QJsonDocument::fromJson(dayOnServer("gear", id).toUtf8()));
      EXPECT_EQ(QJsonDocument::fromJson(d->timelineJSON().toUtf8()),
                QJsonDocument::fromJson(dayOnServer("timeline", id).toUtf8()));
      EXPECT_EQ(crew(d).size(), dayOnServer("jsonb_array_length(members)", id).toInt());
      EXPECT_FALSE(d->needsSync()) << d->unsyncedFields().fields().join(QLatin1Char(',')).toStdString();
      EXPECT_TRUE(d->listBases().isEmpty());
    }
    EXPECT_EQ(names(pair.first->gear()), names(pair.second->gear()));
    EXPECT_EQ(crew(pair.first), crew(pair.second));
  }
}

// Two members change the same crew entry of a call sheet from one earlier read, the second 50 ms
// after the first, each write arriving first in turn. Changes of different keys of the entry are
// both kept in one entry; a key both changed holds the later edit wherever it arrives, the earlier
// member told when theirs comes last; two people typed in at once are both kept, under different
// numbers. No entry is doubled, and both stores end with what the server holds.
TEST(FieldMerge, OneCrewEntryChangedByTwoMembersStaysOneEntry) {
  TwoMembers t;
  struct Case {
    const char *name;
    std::function<void(ShootDayMember *)> first;
    std::function<void(ShootDayMember *)> second;
    QStringList crew;  // "name/role/phone" by sort order
    bool earlierTold;
  };
  const auto phone = [](const char *v) { return [v](ShootDayMember *m) { m->setPhone(QString::fromUtf8(v)); }; };
  const auto role = [](const char *v) { return [v](ShootDayMember *m) { m->setRole(QString::fromUtf8(v)); }; };
  const auto name = [](const char *v) { return [v](ShootDayMember *m) { m->setName(QString::fromUtf8(v)); }; };
  const QList<Case> cases{
      {"different keys", phone("139"), role("灯光"), {QStringLiteral("小王/灯光/139"), QStringLiteral("小李/美术/")}, false},
      {"one key", name("王一"), name("王二"), {QStringLiteral("王二/摄影/"), QStringLiteral("小李/美术/")}, true},
  };
  const auto crewOf = [](ShootDay *d) {
    QStringList out;
    for (const ShootDayMember *m : d->orderedMembers())
      out.append(m->name() + QLatin1Char('/') + m->role() + QLatin1Char('/') + m->phone().value_or(QString()));
    return out;
  };
  const auto entry = [](ShootDay *d, qint64 sortOrder) -> ShootDayMember * {
    for (ShootDayMember *m : d->orderedMembers())
      if (m->sortOrder() == sortOrder) return m;
    return nullptr;
  };
  const auto push = [](Machine &m, ShootDay *d, Project *p) {
    m.context().save();
    run(ShootDaySync::push(d, p->remoteID(), *m.client));
  };
  const auto toldOf = [](const QSignalSpy &bus, const QUuid &id) {
    for (const QList<QVariant> &post : bus)
      if (post.at(0).toString() == QLatin1String(ShootDaySync::kEditsLost) && post.at(1).toUuid() == id &&
          post.at(2).toMap().value(QStringLiteral("fields")).toStringList().contains(QStringLiteral("members")))
        return true;
    return false;
  };
  int dayNumber = 0;
  std::pair<ShootDay *, ShootDay *> last{nullptr, nullptr};
  for (const Case &c : cases) {
    for (const bool earlierArrivesFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (earlierArrivesFirst ? ", earlier sent first" : ", earlier sent last"));
      auto *a = t.a->context().insert(std::make_unique<ShootDay>(QDateTime::currentDateTimeUtc().addDays(++dayNumber), dayNumber));
      a->setProject(t.pa);
      for (const auto &[who, what, order] : {std::tuple{"小王", "摄影", 1}, std::tuple{"小李", "美术", 2}}) {
        auto *m = t.a->context().insert(std::make_unique<ShootDayMember>(QString::fromUtf8(who), QString::fromUtf8(what), std::nullopt, order));
        m->setDay(a);
      }
      a->setNeedsSync(true);
      push(*t.a, a, t.pa);
      run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
      ShootDay *b = dayByID(t.pb, a->id());
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(crewOf(b), crewOf(a));

      c.first(entry(a, 1));
      t.a->context().save();
      const qint64 firstEdited = QDateTime::currentMSecsSinceEpoch();
      ASSERT_TRUE(waitUntil([&] { return QDateTime::currentMSecsSinceEpoch() >= firstEdited + 50; }));
      c.second(entry(b, 1));
      t.b->context().save();
      // The earlier edit is A's.
      Machine &firstSender = earlierArrivesFirst ? *t.a : *t.b;
      Machine &lastSender = earlierArrivesFirst ? *t.b : *t.a;
      QSignalSpy firstBus(&AppBus::instance(), &AppBus::posted);
      push(firstSender, earlierArrivesFirst ? a : b, earlierArrivesFirst ? t.pa : t.pb);
      EXPECT_FALSE(toldOf(firstBus, a->id()));
      QSignalSpy lastBus(&AppBus::instance(), &AppBus::posted);
      push(lastSender, earlierArrivesFirst ? b : a, earlierArrivesFirst ? t.pb : t.pa);
      EXPECT_EQ(toldOf(lastBus, a->id()), c.earlierTold && !earlierArrivesFirst);
      EXPECT_EQ(dayOnServer("jsonb_array_length(members)", a->id()), QStringLiteral("2"));
      run(ShootDaySync::pull(t.pa, t.a->context(), *t.a->client));
      run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
      EXPECT_EQ(crewOf(a), c.crew);
      EXPECT_EQ(crewOf(b), c.crew);
      EXPECT_FALSE(a->needsSync());
      EXPECT_FALSE(b->needsSync());
      last = {a, b};
    }
  }

  // Both type a new person in at once: each gets the next number, 3; both are kept, apart.
  auto [a, b] = last;
  ASSERT_NE(a, nullptr);
  for (const auto &[m, d, who] : {std::tuple{t.a.get(), a, "小张"}, std::tuple{t.b.get(), b, "小赵"}}) {
    auto *added = m->context().insert(std::make_unique<ShootDayMember>(QString::fromUtf8(who), QString(), std::nullopt, 3));
    added->setDay(d);
  }
  push(*t.a, a, t.pa);
  push(*t.b, b, t.pb);
  run(ShootDaySync::pull(t.pa, t.a->context(), *t.a->client));
  run(ShootDaySync::pull(t.pb, t.b->context(), *t.b->client));
  EXPECT_EQ(dayOnServer("(SELECT string_agg(e ->> 'name', ',' ORDER BY (e ->> 'sort_order')::int) FROM jsonb_array_elements(members) e)",
                        a->id()),
            QStringLiteral("王二,小李,小张,小赵"));
  EXPECT_EQ(dayOnServer("(SELECT count(DISTINCT e -> 'sort_order') FROM jsonb_array_elements(members) e)", a->id()),
            QStringLiteral("4"));
  EXPECT_EQ(crewOf(a), crewOf(b));
  EXPECT_EQ(crewOf(a).size(), 4);
}

}  // namespace
