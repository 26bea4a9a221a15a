/*
 * Connects the realtime side of a BackendClient to a WebSocket server in the same process, over a
 * local socket. The server answers joins with a status the test chooses, can leave heartbeats
 * unanswered, and counts what it sees; the tests flip those switches, let the event loop run and
 * compare the counts with the channel's status. Socket traffic takes real time, hence the waiting
 * macros, while the backoff test steps the retry delays by hand with ManualTimers.
 */
#include "Await.h"

#include "backend/BackendClient.h"
#include "backend/RealtimeChannel.h"
#include "backend/RealtimeClient.h"
#include "platform/Clock.h"
#include "platform/ManualTimers.h"
#include "platform/MemorySecretStore.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>

namespace {

// A minimal realtime server: answers joins, and heartbeats only while `answerHeartbeats`.
class FakeRealtimeServer : public QObject {
public:
  FakeRealtimeServer() : server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode) {
    // No port is given, so the system picks a free one; url() can only be built after this call.
    server.listen(QHostAddress::LocalHost);
    connect(&server, &QWebSocketServer::newConnection, this, [this] {
      // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
      while (QWebSocket *socket = server.nextPendingConnection()) {
        ++connections;
        lastQuery = socket->requestUrl().query();
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
          const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
          const QString event = m.value(QStringLiteral("event")).toString();
          if (event == QLatin1String("phx_join")) {
            ++joins;
            lastJoin = m;
            // `joinStatus` is read at each join, so a test can refuse the first attempts and
            // accept a later one on the same server.
            reply(socket, m, joinStatus);
          } else if (event == QLatin1String("phx_leave")) {
            reply(socket, m, QStringLiteral("ok"));
          } else if (event == QLatin1String("heartbeat") && answerHeartbeats) {
            ++heartbeats;
            reply(socket, m, QStringLiteral("ok"));
          }
        });
        // Pending sockets are children of the server; without this, those closed by a reconnect
        // would stay until the server goes.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  // Copies `topic`, `ref` and `join_ref` from the request, because the client matches a reply to
  // its message by them. The status goes inside the payload.
  void reply(QWebSocket *socket, const QJsonObject &m, const QString &status) {
    const QJsonObject answer{{QStringLiteral("topic"), m.value(QStringLiteral("topic"))},
                             {QStringLiteral("event"), QStringLiteral("phx_reply")},
                             {QStringLiteral("payload"), QJsonObject{{QStringLiteral("status"), status},
                                                                     {QStringLiteral("response"), QJsonObject()}}},
                             {QStringLiteral("ref"), m.value(QStringLiteral("ref"))},
                             {QStringLiteral("join_ref"), m.value(QStringLiteral("join_ref"))}};
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }

  QWebSocketServer server;
  bool answerHeartbeats = true;
  QString joinStatus = QStringLiteral("ok");
  int connections = 0;
  int joins = 0;
  int heartbeats = 0;  // answered
  QJsonObject lastJoin;
  QString lastQuery;
};

class RealtimeClientTest : public ::testing::Test {
protected:
  RealtimeClientTest() {
    DeploymentConfig config;
    config.backendURL = server.url();
    config.backendAnonKey = QStringLiteral("anon-key");
    client = std::make_unique<BackendClient>(config, &secrets, Clock::system());
  }
  // Declared before `client`: its port goes into the config, and the client, destroyed first,
  // never outlives the server or the secret store it points to.
  FakeRealtimeServer server;
  MemorySecretStore secrets;
  std::unique_ptr<BackendClient> client;
};

TEST_F(RealtimeClientTest, JoinsWithTheChannelConfig) {
  RealtimeChannel *channel = client->realtime().createChannel(QStringLiteral("mac-db-changes"));
  channel->onPostgresChanges(QStringLiteral("public"), QStringLiteral("shots"));
  channel->onPostgresChanges(QStringLiteral("public"), QStringLiteral("teams"));
  EXPECT_TRUE(await(channel->subscribe()));
  EXPECT_EQ(server.lastQuery, QStringLiteral("apikey=anon-key&vsn=1.0.0"));
  EXPECT_EQ(server.lastJoin.value(QStringLiteral("topic")).toString(), QStringLiteral("realtime:mac-db-changes"));
  const QJsonObject payload = server.lastJoin.value(QStringLiteral("payload")).toObject();
  // Nobody has signed in, so the join carries the anon key as its token.
  EXPECT_EQ(payload.value(QStringLiteral("access_token")).toString(), QStringLiteral("anon-key"));
  const QJsonArray changes =
      payload.value(QStringLiteral("config")).toObject().value(QStringLiteral("postgres_changes")).toArray();
  // One entry for each onPostgresChanges() call, in call order; no event was named, so each asks
  // for "*".
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[1].toObject().value(QStringLiteral("table")).toString(), QStringLiteral("teams"));
  EXPECT_EQ(changes[0].toObject().value(QStringLiteral("event")).toString(), QStringLiteral("*"));
  await(client->realtime().removeChannel(channel));
  // That was the only channel, and removing it closes the shared connection too.
  EXPECT_FALSE(client->realtime().isConnected());
}

TEST_F(RealtimeClientTest, UnansweredHeartbeatReconnectsAndRejoins) {
  // Short enough for three answered heartbeats, and later a missed one, to fit in the waits below.
  client->realtime().setHeartbeatInterval(200);
  RealtimeChannel *channel = client->realtime().createChannel(QStringLiteral("mac-db-changes"));
  channel->onPostgresChanges(QStringLiteral("public"), QStringLiteral("shots"));
  QList<RealtimeChannel::Status> statuses;
  QObject::connect(channel, &RealtimeChannel::statusChanged, [&](RealtimeChannel::Status s) { statuses.append(s); });
  ASSERT_TRUE(await(channel->subscribe()));
  // Heartbeats answered: the connection stays.
  QTRY_VERIFY_WITH_TIMEOUT(server.heartbeats >= 3, 10000);
  EXPECT_EQ(server.connections, 1);

  // The server keeps the socket open and merely stops answering, so the client has to notice the
  // silence and reconnect on its own.
  server.answerHeartbeats = false;
  // Both conditions are needed: the status may still be the old connection's until the drop is
  // noticed, and the second connection exists before its join is answered.
  QTRY_VERIFY_WITH_TIMEOUT(server.connections == 2 && channel->status() == RealtimeChannel::Status::subscribed, 5000);
  // Otherwise the new connection would miss its heartbeats as well and be replaced in turn.
  server.answerHeartbeats = true;
  // The reconnect passes through `subscribing` again, with no `unsubscribed` between, and without
  // the test calling subscribe() a second time.
  EXPECT_EQ(statuses, (QList<RealtimeChannel::Status>{RealtimeChannel::Status::subscribing,
                                                       RealtimeChannel::Status::subscribed,
                                                       RealtimeChannel::Status::subscribing,
                                                       RealtimeChannel::Status::subscribed}));
  await(client->realtime().removeChannel(channel));
}

TEST_F(RealtimeClientTest, RefusedJoinsAreRetriedWithBackoff) {
  // Created before the channel subscribes, so that the retry delays run on manual time and end
  // only through advance().
  ManualTimers timers;
  server.joinStatus = QStringLiteral("error");
  RealtimeChannel *channel = client->realtime().createChannel(QStringLiteral("mac-db-changes"));
  // A refused join ends subscribe() with false, but the channel keeps retrying by itself.
  EXPECT_FALSE(await(channel->subscribe()));
  EXPECT_EQ(server.joins, 1);
  timers.advance(999);
  EXPECT_EQ(server.joins, 1);
  timers.advance(1);
  // The delay has ended, but the join still has to cross the real socket, so this waits instead of
  // comparing at once.
  QTRY_COMPARE_WITH_TIMEOUT(server.joins, 2, 10000);  // again after 1 s
  // The refusal must reach the client before time moves on; advancing earlier would spend the 1999
  // ms before the second delay had begun.
  QTRY_COMPARE_WITH_TIMEOUT(timers.pending(), 1, 10000);  // refused again: the next attempt is set
  server.joinStatus = QStringLiteral("ok");
  // The second delay is double the first: nothing at 1999 ms, the third join at 2000.
  timers.advance(1999);
  EXPECT_EQ(server.joins, 2);
  timers.advance(1);
  QTRY_COMPARE_WITH_TIMEOUT(channel->status(), RealtimeChannel::Status::subscribed, 10000);  // after 2 s more
  EXPECT_EQ(server.joins, 3);
  await(channel->unsubscribe());
  const int joins = server.joins;
  EXPECT_EQ(timers.pending(), 0);
  // Far longer than the 1 s and 2 s delays, so a retry left behind would show up as another join.
  timers.advance(60000);
  QCoreApplication::processEvents();
  EXPECT_EQ(server.joins, joins);  // no more attempts once unsubscribed
  await(client->realtime().removeChannel(channel));
}

}  // namespace
