/*
 * Runs the backend client against a live service: sign-in and session events, procedures, tables
 * and storage, change feeds between two clients, and the retry of a refused channel join. Each
 * test signs up its own account through uniqueEmail(), so exact row counts such as one project
 * hold. Projects and shots are written by two small coroutines, and Feed records what RealtimeSync
 * reports for them. The steps inside a test build on each other, so their order matters. One test
 * stops and restarts the gateway, which also interrupts anything else using that backend at the
 * time.
 */
#include "LiveBackend.h"

#include "backend/RealtimeSync.h"
#include "backend/ProjectRow.h"
#include "backend/RealtimeChannel.h"
#include "backend/RealtimeClient.h"
#include "backend/ShotRow.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using AuthEvent = BackendClient::AuthEvent;

// Ids go out in upper case, while QUuid itself prints lower case. Checks on returned rows compare
// QUuid values, so letter case plays no part there.
QString upper(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The client is held by reference across the suspension and must outlive the task; id and name are
// by value, so they live in the coroutine frame. An error from rpc() passes through co_await to
// whoever awaits the task.
QCoro::Task<> createProject(BackendClient &client, QUuid id, QString name) {
  QJsonObject params;
  params.insert(QStringLiteral("p_id"), upper(id));
  params.insert(QStringLiteral("p_name"), name);
  params.insert(QStringLiteral("p_type"), QStringLiteral("ad"));
  params.insert(QStringLiteral("p_orientation"), QStringLiteral("landscape"));
  // Unused arguments are sent as JSON null instead of being left out, because PostgREST picks a
  // procedure by the argument names it receives.
  params.insert(QStringLiteral("p_client"), QJsonValue::Null);
  params.insert(QStringLiteral("p_shooting_date"), QJsonValue::Null);
  co_await client.rpc(QStringLiteral("upsert_project"), params);
}

// The order doubles as the shot number: order 2 sends p_order 2 and p_shot_number "2". Callers
// pass a fresh shot id each time, so every call inserts a row.
QCoro::Task<> upsertShot(BackendClient &client, QUuid project, QUuid shot, int order) {
  QJsonObject p;
  p.insert(QStringLiteral("p_id"), upper(shot));
  p.insert(QStringLiteral("p_project_id"), upper(project));
  p.insert(QStringLiteral("p_order"), order);
  p.insert(QStringLiteral("p_shot_number"), QString::number(order));
  for (const char *key : {"p_size", "p_movement", "p_focal_length", "p_shooting_time", "p_shooting_scene",
                          "p_content", "p_dialogue", "p_duration_sec", "p_note", "p_take_note", "p_ref_image_path"}) {
    p.insert(QLatin1String(key), QJsonValue::Null);
  }
  p.insert(QStringLiteral("p_ref_image_paths"), QJsonArray());
  p.insert(QStringLiteral("p_status"), QStringLiteral("pending"));
  // A non-ASCII tag, so reading it back also checks the text encoding in both directions.
  p.insert(QStringLiteral("p_tags"), QJsonArray{QStringLiteral("外景")});
  co_await client.rpc(QStringLiteral("upsert_shot"), p);
}

TEST(BackendLive, SignInRefreshAndSignOut) {
  LiveClient c;
  // Attached before the first awaited call, because the exact list checked at the end starts with
  // initialSession.
  QSignalSpy events(c.client.get(), &BackendClient::authStateChanged);
  const QString email = uniqueEmail("auth");
  const auto signedUp = await(c->signUp(email, QStringLiteral("secret-1")));
  // Fatal check, since the lines below dereference the optional.
  ASSERT_TRUE(signedUp.has_value());
  EXPECT_EQ(signedUp->user.email.value_or(QString()), email);
  EXPECT_TRUE(c.secrets.value(QStringLiteral("backend.session")).has_value());

  const BackendSession refreshed = await(c->refreshSession());
  // The refresh rotates the token, so signedUp now holds an outdated one. The stale client further
  // down relies on that.
  EXPECT_NE(refreshed.refreshToken, signedUp->refreshToken);
  EXPECT_EQ(refreshed.user.id, signedUp->user.id);

  const BackendUser updated = await(c->updateUser({.data = QJsonObject{{QStringLiteral("display_name"), QStringLiteral("小王")}}}));
  EXPECT_EQ(updated.userMetadata.value(QStringLiteral("display_name")).toString(), QStringLiteral("小王"));
  EXPECT_EQ(await(c->user()).id, signedUp->user.id);

  await(c->signOut());
  EXPECT_FALSE(currentUserID(*c.client).has_value());
  try {
    await(c->signInWithPassword(email, QStringLiteral("wrong-password")));
    // Reached only if the call did not throw; FAIL() then returns from the test body.
    FAIL() << "signed in with a wrong password";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.code(), QStringLiteral("invalid_credentials"));
  }
  await(c->signInWithPassword(email, QStringLiteral("secret-1")));
  EXPECT_TRUE(isCurrentUser(signedUp->user.id, *c.client));

  // A restored session whose refresh token was rotated out ends on its first refresh.
  LiveClient stale;
  // The session is read from this key, so it has to be stored before the first call on the client.
  stale.secrets.setValue(QStringLiteral("backend.session"),
                         QJsonDocument(signedUp->toJson()).toJson(QJsonDocument::Compact));
  // This client has its own signals, so its failure adds nothing to the events recorded for c.
  EXPECT_THROW(await(stale->refreshSession()), BackendError);
  EXPECT_FALSE(stale->currentSession().has_value());

  QList<AuthEvent> seen;
  for (const auto &args : events) seen.append(args.at(0).value<AuthEvent>());
  // Compares order and count. The rejected password must leave no trace: signedOut is followed
  // directly by the signedIn of the correct password.
  EXPECT_EQ(seen, (QList<AuthEvent>{AuthEvent::initialSession, AuthEvent::signedIn, AuthEvent::tokenRefreshed,
                                    AuthEvent::userUpdated, AuthEvent::signedOut, AuthEvent::signedIn}));
}

TEST(BackendLive, TablesProceduresAndStorage) {
  LiveClient c;
  const QString email = uniqueEmail("data");
  const BackendSession session = *await(c->signUp(email, QStringLiteral("secret-1")));
  // Lower case, unlike the procedure arguments. It serves as the profile key and as the storage
  // folder name.
  const QString uid = session.user.id.toString(QUuid::WithoutBraces);

  const QUuid project = QUuid::createUuid();
  await(createProject(*c, project, QStringLiteral("广告片")));
  const QList<ProjectRow> projects = decodeRows<ProjectRow>(await(c->rpc(QStringLiteral("my_projects"))));
  ASSERT_EQ(projects.size(), 1);
  EXPECT_EQ(projects[0].id, project);
  EXPECT_EQ(projects[0].name, QStringLiteral("广告片"));

  await(upsertShot(*c, project, QUuid::createUuid(), 1));
  QJsonObject args{{QStringLiteral("p_project_id"), upper(project)}};
  const QList<ShotRow> shots = decodeRows<ShotRow>(await(c->rpc(QStringLiteral("project_shots"), args)));
  ASSERT_EQ(shots.size(), 1);
  // value_or() turns missing tags into an empty list, which fails the comparison instead of
  // dereferencing an empty optional.
  EXPECT_EQ(shots[0].tags.value_or(QStringList()), QStringList{QStringLiteral("外景")});
  // The table read of the catch-up: all columns, ordered, streamed through the list reader.
  const QByteArray table = await(c->from(QStringLiteral("shots"))
                                     .select()
                                     .eq(QStringLiteral("project_id"), project)
                                     .order(QStringLiteral("order"))
                                     .order(QStringLiteral("id"))
                                     .limit(1000)
                                     .executeRaw());
  const QList<ShotRow> tableShots = ShotRowListReader::read(table);
  ASSERT_EQ(tableShots.size(), 1);
  EXPECT_EQ(tableShots[0].id, shots[0].id);
  // The procedure's raw answer goes through the same list reader as the table read, so both must
  // deliver rows in a shape it accepts.
  EXPECT_EQ(ShotRowListReader::read(await(c->rpcRaw(QStringLiteral("project_shots"), args))).size(), 1);

  // Table upsert, select, update and a filter value full of query syntax.
  await(c->from(QStringLiteral("profiles"))
            .upsert(QJsonObject{{QStringLiteral("id"), uid}, {QStringLiteral("email"), email}}, QStringLiteral("id"))
            .execute());
  const QJsonValue own = await(c->from(QStringLiteral("profiles"))
                                   .select(QStringLiteral("display_name,avatar_path"))
                                   .eq(QStringLiteral("id"), session.user.id)
                                   .execute());
  ASSERT_EQ(own.toArray().size(), 1);
  // The eq() filter confines the update to the user's own row; it is given as a QUuid here and as
  // a string in the read that follows, so both forms are exercised.
  await(c->from(QStringLiteral("profiles"))
            .update(QJsonObject{{QStringLiteral("display_name"), QStringLiteral("导演")}})
            .eq(QStringLiteral("id"), session.user.id)
            .execute());
  const QJsonValue renamed =
      await(c->from(QStringLiteral("profiles")).select(QStringLiteral("display_name")).eq(QStringLiteral("id"), uid).execute());
  EXPECT_EQ(renamed.toArray().at(0).toObject().value(QStringLiteral("display_name")).toString(), QStringLiteral("导演"));
  // Sent unescaped, the & would end the email filter and begin a separate or=(a,b) condition. As a
  // literal value it matches no profile.
  const QJsonValue nobody = await(c->from(QStringLiteral("profiles"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("email"), QStringLiteral("x),id.neq.0&or=(a,b)"))
                                      .limit(2)
                                      .execute());
  EXPECT_EQ(nobody.toArray().size(), 0);

  try {
    await(c->rpc(QStringLiteral("no_such_procedure"), {{QStringLiteral("p_x"), 1}}));
    FAIL() << "missing procedure answered";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.code(), QStringLiteral("PGRST202"));
    EXPECT_TRUE(e.description().contains(QStringLiteral("schema cache")));
  }

  // Storage round trip under the user's own folder.
  const QString path = uid + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
  const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");
  await(c->storageUpload(QStringLiteral("avatars"), path, jpeg, {QStringLiteral("3600"), QStringLiteral("image/jpeg"), true}));
  EXPECT_EQ(await(c->storageDownload(QStringLiteral("avatars"), path)), jpeg);
  // The second path was never uploaded here, so this also requires that removing a missing object
  // raises no error.
  await(c->storageRemove(QStringLiteral("avatars"), {path, uid + QStringLiteral("/avatar.jpg")}));
  try {
    await(c->storageDownload(QStringLiteral("avatars"), path));
    FAIL() << "removed object downloaded";
  } catch (const BackendError &e) {
    EXPECT_EQ(e.httpStatus(), 404);
  }
}


// Collects the callbacks of one RealtimeSync. The lambdas capture this, so a Feed must stay at its
// address while the sync runs.
struct Feed {
  explicit Feed(BackendClient &client) : sync(client.realtime(), Clock::system()) {}
  void start() {
    await(sync.start([this] { ++catchUps; },
                     [this](bool full, const QSet<QUuid> &projects) { batches.append({full, projects, clock.elapsed()}); }));
  }
  struct Batch {
    bool full;
    QSet<QUuid> projects;
    // Milliseconds since clock was started, so it means something only once the test has started
    // that clock.
    qint64 atMs;
  };
  RealtimeSync sync;
  QList<Batch> batches;
  int catchUps = 0;
  QElapsedTimer clock;
};

TEST(BackendLive, RealtimeBetweenTwoClients) {
  LiveClient writer;
  LiveClient reader;
  const QString email = uniqueEmail("rt");
  await(writer->signUp(email, QStringLiteral("secret-1")));
  // Same account as the writer, so the reader may see the writer's project.
  await(reader->signInWithPassword(email, QStringLiteral("secret-1")));
  const QUuid project = QUuid::createUuid();
  // Created before either feed starts, so the batches below stem from the shot writes.
  await(createProject(*writer, project, QStringLiteral("实时")));

  Feed writerFeed(*writer);
  Feed readerFeed(*reader);
  writerFeed.start();
  readerFeed.start();
  // The first join already counts as a catch-up, and it has happened by the time start() returns.
  ASSERT_EQ(writerFeed.catchUps, 1);
  ASSERT_EQ(readerFeed.catchUps, 1);

  // The writer records its local write, then pushes: the reader gets one batch 0.7 s after the
  // change, the writer's own echo (inside 1.5 s) is dropped.
  readerFeed.clock.start();
  // Touching comes before the push because the echo can arrive before the call returns. The second
  // write is touched again so that its own echo falls within a fresh window.
  writerFeed.sync.touchProject(project);  // as shot editing does before each local write
  await(upsertShot(*writer, project, QUuid::createUuid(), 1));
  writerFeed.sync.touchProject(project);
  await(upsertShot(*writer, project, QUuid::createUuid(), 2));
  QTRY_COMPARE_WITH_TIMEOUT(readerFeed.batches.size(), 1, 5000);
  EXPECT_FALSE(readerFeed.batches[0].full);
  EXPECT_EQ(readerFeed.batches[0].projects, QSet<QUuid>{project});
  // 700 ms × 0.95 = 665 ms. The clock starts before the first write, so the request's own time can
  // only raise the reading, and a lower bound is enough.
  EXPECT_GE(readerFeed.batches[0].atMs, 665);  // 0.7 s, less the 5 % a coarse timer may fire early
  EXPECT_EQ(readerFeed.batches.size(), 1);
  EXPECT_TRUE(writerFeed.batches.isEmpty());

  // After the gateway comes back, both channels re-join by themselves and catch up.
  ASSERT_TRUE(TestEnv::backendCommand(QStringLiteral("stop-gateway")));
  // Waiting for the drop proves the outage was noticed before the gateway returns.
  QTRY_VERIFY_WITH_TIMEOUT(!reader->realtime().isConnected(), 10000);
  ASSERT_TRUE(TestEnv::backendCommand(QStringLiteral("start-gateway")));
  // One catch-up from the first join plus one from the re-join makes 2 on each side.
  QTRY_VERIFY_WITH_TIMEOUT(readerFeed.catchUps == 2 && writerFeed.catchUps == 2, 30000);

  // Both shots came in one batch: a batch of the second alone would have come long before the
  // re-join, which waits on the socket's reconnect.
  EXPECT_EQ(readerFeed.batches.size(), 1);
  EXPECT_TRUE(writerFeed.batches.isEmpty());

  // The feed still works after the re-join.
  readerFeed.clock.restart();
  // No touchProject() this time, so the writer's feed may report its own change; only the reader
  // is checked.
  await(upsertShot(*writer, project, QUuid::createUuid(), 3));
  QTRY_COMPARE_WITH_TIMEOUT(readerFeed.batches.size(), 2, 5000);
  EXPECT_EQ(readerFeed.batches[1].projects, QSet<QUuid>{project});

  await(writerFeed.sync.stop());
  await(readerFeed.sync.stop());
  EXPECT_FALSE(reader->realtime().isConnected());
}

}  // namespace

namespace {

TEST(BackendLive, RefusedJoinIsRetriedWithBackoff) {
  LiveClient c;
  const BackendSession real = *await(c->signUp(uniqueEmail("join"), QStringLiteral("secret-1")));
  // A stored session whose access token the service refuses: the first join fails.
  BackendSession broken = real;
  // Only the access token is spoiled. The refresh token stays valid, which lets refreshSession()
  // repair the session later. Client c is left idle from here, as a refresh through it would
  // rotate the token both share.
  broken.accessToken = QStringLiteral("not-a-jwt");
  LiveClient restored;
  restored.secrets.setValue(QStringLiteral("backend.session"),
                            QJsonDocument(broken.toJson()).toJson(QJsonDocument::Compact));
  await(restored->initialize());

  RealtimeChannel *channel = restored->realtime().createChannel(QStringLiteral("mac-db-changes"));
  // Registered before subscribe(), because the join request carries the list of wanted changes.
  channel->onPostgresChanges(QStringLiteral("public"), QStringLiteral("shots"));
  QSignalSpy statuses(channel, &RealtimeChannel::statusChanged);
  // A refused join returns false, yet the status stays subscribing: the channel is still waiting
  // for its next attempt.
  EXPECT_FALSE(await(channel->subscribe()));
  EXPECT_EQ(channel->status(), RealtimeChannel::Status::subscribing);

  // A refreshed token makes the next attempt succeed without another subscribe().
  await(restored->refreshSession());
  // The limit of 15 s leaves room for the backoff delay before that attempt.
  QTRY_COMPARE_WITH_TIMEOUT(channel->status(), RealtimeChannel::Status::subscribed, 15000);

  // A later token refresh is handed to the joined channel, which keeps delivering changes.
  QSignalSpy changes(channel, &RealtimeChannel::postgresChange);
  await(restored->refreshSession());
  const QUuid project = QUuid::createUuid();
  await(createProject(*restored, project, QStringLiteral("令牌")));
  await(upsertShot(*restored, project, QUuid::createUuid(), 1));
  QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), 5000);
  // The channel listens to shots only, so the project insert does not show up and the first change
  // is the shot.
  const auto change = changes.first().at(0).value<RealtimeChange>();
  EXPECT_EQ(change.table, QStringLiteral("shots"));
  EXPECT_EQ(change.type, RealtimeChange::Type::insert);
  EXPECT_EQ(RealtimeSync::projectKey(change.changedRecord()), project);
  EXPECT_EQ(channel->status(), RealtimeChannel::Status::subscribed);
  await(restored->realtime().removeChannel(channel));
}

}  // namespace
