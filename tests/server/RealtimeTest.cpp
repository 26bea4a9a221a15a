// The realtime channel over a real WebSocket: join and replies, heartbeats, leave, idle sockets,
// and changes delivered within a second to allowed subscribers only.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>
#include <QtWebSockets/QWebSocket>
#include <gtest/gtest.h>

#include "GatewaySupport.h"

using namespace gw;

namespace {

const QString kTopic = QStringLiteral("realtime:mac-db-changes");

class RealtimeClient {
 public:
  explicit RealtimeClient(const QString &base = baseUrl(), const QByteArray &apiKey = anonKey()) {
    QString url = base;
    url.replace(QLatin1String("http://"), QLatin1String("ws://"));
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
    m_socket.open(QUrl(url + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(apiKey) +
                       QStringLiteral("&vsn=1.0.0")));
    waitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }, 5000);
  }

  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  bool closed() const { return m_closed; }

  void push(const QString &topic, const QString &event, const QJsonObject &payload) {
    const QString ref = QString::number(++m_ref);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(QJsonObject{{"topic", topic}, {"event", event}, {"payload", payload},
                                                                          {"ref", ref}, {"join_ref", ref}})
                                                   .toJson(QJsonDocument::Compact)));
    m_lastRef = ref;
  }

  QJsonObject joinTables(const QStringList &tables, const QByteArray &accessToken) {
    QJsonArray changes;
    for (const QString &t : tables) changes.append(QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", t}});
    push(kTopic, QStringLiteral("phx_join"),
         {{"config", QJsonObject{{"broadcast", QJsonObject{{"ack", false}, {"self", false}}},
                                 {"presence", QJsonObject{{"key", ""}}},
                                 {"postgres_changes", changes},
                                 {"private", false}}},
          {"access_token", QString::fromUtf8(accessToken)}});
    return next([&](const QJsonObject &m) { return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
                                                   m.value(QLatin1String("ref")).toString() == m_lastRef; });
  }

  // The first message (already received or arriving within the timeout) that matches; removed.
  QJsonObject next(const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 3000) {
    QJsonObject found;
    waitFor([&] {
      for (qsizetype i = 0; i < m_messages.size(); ++i)
        if (match(m_messages[i])) {
          found = m_messages.takeAt(i);
          return true;
        }
      return false;
    }, timeoutMs);
    return found;
  }

  QJsonObject nextChange(int timeoutMs = 3000) {
    return next([](const QJsonObject &m) { return m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes"); },
                timeoutMs);
  }

  QString lastRef() const { return m_lastRef; }

 private:
  QWebSocket m_socket;
  QList<QJsonObject> m_messages;
  bool m_closed = false;
  int m_ref = 0;
  QString m_lastRef;
};

class Realtime : public ::testing::Test {};

// A profile row announces its changes to its owner (and to people sharing a project or team).
QString insertRow(const QString &userId, const QString &note) {
  Db().query("INSERT INTO public.profiles (id, display_name) VALUES ($1, $2) "
             "ON CONFLICT (id) DO UPDATE SET display_name = EXCLUDED.display_name",
             {userId.toUtf8(), note.toUtf8()});
  return userId;
}

}  // namespace

TEST_F(Realtime, JoinIsConfirmedAndChangesReachOnlyAllowedSubscribers) {
  const Session alice = signUp();
  const Session bob = signUp();
  RealtimeClient a;
  RealtimeClient b;
  ASSERT_TRUE(a.connected());
  const QJsonObject reply = a.joinTables({QStringLiteral("profiles"), QStringLiteral("shots")}, alice.accessToken);
  ASSERT_EQ(reply.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(), QStringLiteral("ok"));
  const QJsonArray subs = reply.value(QLatin1String("payload")).toObject().value(QLatin1String("response")).toObject()
                              .value(QLatin1String("postgres_changes")).toArray();
  ASSERT_EQ(subs.size(), 2);
  EXPECT_EQ(subs[0].toObject().value(QLatin1String("table")).toString(), QStringLiteral("profiles"));
  const int liveId = subs[0].toObject().value(QLatin1String("id")).toInt();
  const QJsonObject system = a.next([](const QJsonObject &m) { return m.value(QLatin1String("event")).toString() == QLatin1String("system"); });
  EXPECT_EQ(system.value(QLatin1String("payload")).toObject().value(QLatin1String("message")).toString(), QStringLiteral("Subscribed to PostgreSQL"));
  EXPECT_EQ(system.value(QLatin1String("payload")).toObject().value(QLatin1String("channel")).toString(), QStringLiteral("mac-db-changes"));
  b.joinTables({QStringLiteral("profiles")}, bob.accessToken);

  QElapsedTimer clock;
  clock.start();
  const QString id = insertRow(alice.userId, QStringLiteral("for alice"));
  const QJsonObject change = a.nextChange(1000);
  ASSERT_FALSE(change.isEmpty()) << "no change within a second";
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(change.value(QLatin1String("topic")).toString(), kTopic);
  const QJsonObject payload = change.value(QLatin1String("payload")).toObject();
  EXPECT_EQ(payload.value(QLatin1String("ids")).toArray(), QJsonArray{liveId});
  const QJsonObject data = payload.value(QLatin1String("data")).toObject();
  EXPECT_EQ(data.value(QLatin1String("type")).toString(), QStringLiteral("INSERT"));
  EXPECT_EQ(data.value(QLatin1String("table")).toString(), QStringLiteral("profiles"));
  EXPECT_EQ(data.value(QLatin1String("record")).toObject().value(QLatin1String("id")).toString(), id);
  const QRegularExpression time(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"));
  EXPECT_TRUE(time.match(data.value(QLatin1String("record")).toObject().value(QLatin1String("updated_at")).toString()).hasMatch());
  EXPECT_TRUE(time.match(data.value(QLatin1String("commit_timestamp")).toString()).hasMatch());

  Db().query("DELETE FROM public.profiles WHERE id = $1", {id.toUtf8()});
  const QJsonObject removed = a.nextChange(1000);
  EXPECT_EQ(removed.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject()
                .value(QLatin1String("old_record")).toObject().value(QLatin1String("id")).toString(), id);

  // Bob may see neither.
  EXPECT_TRUE(b.nextChange(500).isEmpty());
  insertRow(bob.userId, QStringLiteral("for bob"));
  EXPECT_FALSE(b.nextChange(1000).isEmpty());
  EXPECT_TRUE(a.nextChange(300).isEmpty());
}

TEST_F(Realtime, HeartbeatLeaveAndSignOut) {
  const Session s = signUp();
  RealtimeClient c;
  c.joinTables({QStringLiteral("profiles")}, s.accessToken);
  c.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
  const QString ref = c.lastRef();
  const QJsonObject beat = c.next([&](const QJsonObject &m) { return m.value(QLatin1String("ref")).toString() == ref; });
  EXPECT_EQ(beat.value(QLatin1String("event")).toString(), QStringLiteral("phx_reply"));
  EXPECT_EQ(beat.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(), QStringLiteral("ok"));

  // A refreshed token keeps the subscription.
  const Reply refreshed = sendJson("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                   QJsonObject{{"refresh_token", QString::fromUtf8(s.refreshToken)}});
  c.push(kTopic, QStringLiteral("access_token"), {{"access_token", refreshed.object().value(QLatin1String("access_token"))}});
  insertRow(s.userId, QStringLiteral("after refresh"));
  EXPECT_FALSE(c.nextChange(1000).isEmpty());

  // After sign-out nothing more arrives.
  EXPECT_EQ(send("POST", QStringLiteral("/auth/v1/logout"), {}, Session::from(refreshed).accessToken).status, 204);
  insertRow(s.userId, QStringLiteral("after sign-out"));
  EXPECT_TRUE(c.nextChange(600).isEmpty());

  c.push(kTopic, QStringLiteral("phx_leave"), {});
  EXPECT_FALSE(c.next([](const QJsonObject &m) { return m.value(QLatin1String("event")).toString() == QLatin1String("phx_close"); }).isEmpty());
}

TEST_F(Realtime, BadKeysAndTokensAreRefused) {
  RealtimeClient badKey(baseUrl(), "not-a-key");
  EXPECT_TRUE(waitFor([&] { return badKey.closed(); }, 3000));
  RealtimeClient c;
  const QJsonObject reply = c.joinTables({QStringLiteral("profiles")}, "eyJhbGciOiJIUzI1NiJ9.e30.forged");
  EXPECT_EQ(reply.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(), QStringLiteral("error"));
  // Garbage frames are ignored, the socket stays usable.
  c.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
  EXPECT_FALSE(c.next([](const QJsonObject &m) { return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
                                                        m.value(QLatin1String("topic")).toString() == QLatin1String("phoenix"); }).isEmpty());
}

TEST(RealtimeIdle, SilentSocketsAreClosedAndBeatingOnesKept) {
  PrivateGateway gateway({QStringLiteral("QV_REALTIME_IDLE=1")});
  ASSERT_TRUE(gateway.running());
  RealtimeClient silent(gateway.url());
  RealtimeClient beating(gateway.url());
  ASSERT_TRUE(silent.connected());
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2500) {
    beating.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
    waitFor([] { return false; }, 250);
  }
  EXPECT_TRUE(silent.closed());
  EXPECT_FALSE(beating.closed());
}
