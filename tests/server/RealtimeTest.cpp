// The realtime channel over a real WebSocket: join and replies, heartbeats, leave, idle sockets,
// and changes delivered within a second to allowed subscribers only.
#include <gtest/gtest.h>
#include <algorithm>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QUuid>
#include <QtWebSockets/QWebSocket>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// The topic used unless a test names another. The server's "system" message names the channel
// without the "realtime:" prefix.
const QString kTopic = QStringLiteral("realtime:mac-db-changes");

// Keeps what arrives in one queue, in order of arrival. The waiting methods take out the first
// message that matches and leave the rest, so a test may ask for messages in another order than
// they came, and a message once taken cannot satisfy a second check.
class RealtimeClient {
public:
  // Returns once the socket is connected or closed, or after 5 seconds; a refused connection thus
  // does not use up the whole wait. Nothing is asserted here, so a test that depends on the
  // outcome checks connected() or closed(). The handlers are attached before open() so that they
  // miss nothing.
  explicit RealtimeClient(const QString &base = baseUrl(), const QByteArray &apiKey = anonKey()) {
    QString url = base;
    url.replace(QLatin1String("http://"), QLatin1String("ws://"));
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    // Stays set once the socket has gone. It is not the opposite of connected(): a socket still
    // connecting is neither.
    QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
    m_socket.open(QUrl(url + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(apiKey) +
                       QStringLiteral("&vsn=1.0.0")));
    waitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }, 5000);
  }

  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  bool closed() const { return m_closed; }
  int closeCode() const { return m_socket.closeCode(); }

  // Each message gets a new reference, counted from "1", and replies are matched by it. Only the
  // latest is kept, so a test that wants the reply to an earlier message must copy lastRef()
  // before it pushes again.
  void push(const QString &topic, const QString &event, const QJsonObject &payload) {
    const QString ref = QString::number(++m_ref);
    m_socket.sendTextMessage(QString::fromUtf8(
        QJsonDocument(
            QJsonObject{
                {"topic", topic}, {"event", event}, {"payload", payload}, {"ref", ref}, {"join_ref", ref}})
            .toJson(QJsonDocument::Compact)));
    m_lastRef = ref;
  }

  // Asks for one subscription per entry of `tables`, repeated names included, which the tests of
  // the limits use. Returns the server's reply, or an empty object after 3 seconds; the status
  // read from an empty object is "", which matches neither "ok" nor "error".
  QJsonObject joinTables(const QStringList &tables, const QByteArray &accessToken, const QString &topic = kTopic) {
    QJsonArray changes;
    for (const QString &t : tables)
      changes.append(QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", t}});
    push(topic, QStringLiteral("phx_join"),
         {{"config", QJsonObject{{"broadcast", QJsonObject{{"ack", false}, {"self", false}}},
                                 {"presence", QJsonObject{{"key", ""}}},
                                 {"postgres_changes", changes},
                                 {"private", false}}},
          {"access_token", QString::fromUtf8(accessToken)}});
    // Matching the reference as well as the event keeps a reply to an earlier message, still in
    // the queue, from being taken for the answer to this join.
    return next([&](const QJsonObject &m) {
      return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
             m.value(QLatin1String("ref")).toString() == m_lastRef;
    });
  }

  // The first message (already received or arriving within the timeout) that matches; removed.
  QJsonObject next(const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 3000) {
    // An empty object means "nothing found yet" here and "timed out" to the caller, so a match
    // function should not accept an empty message. Frames that do not parse as a JSON object are
    // queued as just that.
    QJsonObject found;
    waitFor(
        [&] {
          if (!found.isEmpty()) return true;  // asked again once done: take nothing more
          for (qsizetype i = 0; i < m_messages.size(); ++i)
            if (match(m_messages[i])) {
              // Taking the message out changes the list being walked, so the search returns at
              // once.
              found = m_messages.takeAt(i);
              return true;
            }
          return false;
        },
        timeoutMs);
    return found;
  }

  // Takes the oldest queued change whatever its table or row, which suits checks of order and of
  // silence. To wait for one particular change, use changeWith().
  QJsonObject nextChange(int timeoutMs = 3000) {
    return next(
        [](const QJsonObject &m) {
          return m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes");
        },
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

// A change as the database triggers announce it. "profiles" rows carry the user in "id"; the
// record also names it as "user_id", so the default check and the project rules both allow
// exactly that user.
QString announce(const QString &type, const QString &userId, const QString &marker) {
  // The marker travels as the display name and is what tells one announced change from another.
  const QJsonObject row{{"id", userId}, {"user_id", userId}, {"display_name", marker}};
  const QJsonObject change{{"table", "profiles"},
                           {"type", type},
                           {"record", type == QLatin1String("DELETE") ? QJsonValue() : QJsonValue(row)},
                           {"old_record", type == QLatin1String("INSERT") ? QJsonValue() : QJsonValue(row)},
                           {"commit_timestamp", "2025-03-01T09:30:00.123456+08:00"}};
  // Notifies the channel directly instead of writing to a table, so no profile is altered.
  // Returning the marker lets a call stand as an argument of changeWith(): the change is announced
  // before the wait for it begins.
  Db().query("SELECT pg_notify('qv_changes', $1)", {QJsonDocument(change).toJson(QJsonDocument::Compact)});
  return marker;
}

// The next change whose record or old record carries the marker.
QJsonObject changeWith(RealtimeClient &client, const QString &marker, int timeoutMs) {
  // Both records are searched because a deletion is announced with a null record and an insertion
  // with a null old record. Other changes met on the way stay in the queue.
  return client.next(
      [&](const QJsonObject &m) {
        if (m.value(QLatin1String("event")).toString() != QLatin1String("postgres_changes")) return false;
        const QJsonObject data =
            m.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject();
        return data.value(QLatin1String("record"))
                       .toObject()
                       .value(QLatin1String("display_name"))
                       .toString() == marker ||
               data.value(QLatin1String("old_record"))
                       .toObject()
                       .value(QLatin1String("display_name"))
                       .toString() == marker;
      },
      timeoutMs);
}

// Ten random hex digits keep the changes of one test apart from those of another and from one
// another.
QString marker() {
  return QStringLiteral("gw-") + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

}  // namespace

// Bob's silence counts for something only because his own change reaches him at the end: that
// shows his socket was subscribed all along.
TEST(Realtime, JoinIsConfirmedAndChangesReachOnlyAllowedSubscribers) {
  const Session alice = signUp();
  const Session bob = signUp();
  RealtimeClient a;
  RealtimeClient b;
  ASSERT_TRUE(a.connected());
  const QJsonObject reply =
      a.joinTables({QStringLiteral("shots"), QStringLiteral("profiles")}, alice.accessToken);
  ASSERT_EQ(reply.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(),
            QStringLiteral("ok"));
  // The reply lists the subscriptions in the order they were asked for, so profiles, named second,
  // is at index 1. Its id is kept because a change carries the ids of the subscriptions it
  // answers.
  const QJsonArray subs = reply.value(QLatin1String("payload"))
                              .toObject()
                              .value(QLatin1String("response"))
                              .toObject()
                              .value(QLatin1String("postgres_changes"))
                              .toArray();
  ASSERT_EQ(subs.size(), 2);
  EXPECT_EQ(subs[1].toObject().value(QLatin1String("table")).toString(), QStringLiteral("profiles"));
  const int profilesId = subs[1].toObject().value(QLatin1String("id")).toInt();
  // The confirmation is a message of its own beside the reply; next() finds it whether it came
  // before or after.
  const QJsonObject system = a.next([](const QJsonObject &m) {
    return m.value(QLatin1String("event")).toString() == QLatin1String("system");
  });
  EXPECT_EQ(system.value(QLatin1String("payload")).toObject().value(QLatin1String("message")).toString(),
            QStringLiteral("Subscribed to PostgreSQL"));
  EXPECT_EQ(system.value(QLatin1String("payload")).toObject().value(QLatin1String("channel")).toString(),
            QStringLiteral("mac-db-changes"));
  // Joined before the first announcement, so that a change missing from Bob's feed cannot be put
  // down to a late join.
  b.joinTables({QStringLiteral("profiles")}, bob.accessToken);

  const QString first = announce(QStringLiteral("INSERT"), alice.userId, marker());
  const QJsonObject change = changeWith(a, first, 10000);
  ASSERT_FALSE(change.isEmpty()) << "no change within ten seconds";
  EXPECT_EQ(change.value(QLatin1String("topic")).toString(), kTopic);
  const QJsonObject payload = change.value(QLatin1String("payload")).toObject();
  EXPECT_EQ(payload.value(QLatin1String("ids")).toArray(), QJsonArray{profilesId});
  const QJsonObject data = payload.value(QLatin1String("data")).toObject();
  EXPECT_EQ(data.value(QLatin1String("type")).toString(), QStringLiteral("INSERT"));
  EXPECT_EQ(data.value(QLatin1String("table")).toString(), QStringLiteral("profiles"));
  EXPECT_EQ(data.value(QLatin1String("schema")).toString(), QStringLiteral("public"));
  // The announced 09:30:00.123456 at +08:00 must arrive as UTC: eight hours less gives 01:30, and
  // the fraction is cut to milliseconds, .123.
  EXPECT_EQ(data.value(QLatin1String("commit_timestamp")).toString(),
            QStringLiteral("2025-03-01T01:30:00.123Z"));

  const QString gone = announce(QStringLiteral("DELETE"), alice.userId, marker());
  // The marker is found in the old record here, the only one a deletion carries.
  const QJsonObject removed = changeWith(a, gone, 1000);
  EXPECT_EQ(removed.value(QLatin1String("payload"))
                .toObject()
                .value(QLatin1String("data"))
                .toObject()
                .value(QLatin1String("old_record"))
                .toObject()
                .value(QLatin1String("id"))
                .toString(),
            alice.userId);

  // Bob may see neither; his own change reaches him and not Alice.
  EXPECT_TRUE(changeWith(b, first, 300).isEmpty());
  // A short wait is enough, since this change was announced before the 300 ms just spent waiting
  // for the first.
  EXPECT_TRUE(changeWith(b, gone, 100).isEmpty());
  const QString his = announce(QStringLiteral("UPDATE"), bob.userId, marker());
  EXPECT_FALSE(changeWith(b, his, 1000).isEmpty());
  EXPECT_TRUE(changeWith(a, his, 300).isEmpty());
  // A table nobody joined reaches nobody.
  const QJsonObject other{
      {"table", "gw_unjoined"}, {"type", "INSERT"}, {"record", QJsonObject{{"user_id", alice.userId}}}};
  // The record names Alice as its user, so the subscription is what she lacks. The check that
  // follows accepts no change at all, which works because her earlier ones have been taken from
  // the queue.
  Db().query("SELECT pg_notify('qv_changes', $1)", {QJsonDocument(other).toJson(QJsonDocument::Compact)});
  EXPECT_TRUE(a.nextChange(300).isEmpty());
}

// Changes nobody subscribes to are passed over; a socket that joins after a run of them, and again
// after leaving, hears the next change. So does one that joins before it names its user: once a
// later message of it is answered, the user's next change reaches it.
TEST(Realtime, AJoinAfterChangesNobodyHeardHearsTheNextOne) {
  const Session alice = signUp();
  RealtimeClient a;
  ASSERT_TRUE(a.connected());
  // Round 0 joins on a fresh socket, round 1 after a leave, and round 2 after a leave and with an
  // empty token, naming the user later.
  for (int round = 0; round < 3; ++round) {
    // Announced while this socket has no channel joined. Each has its own marker, so none of them
    // can be mistaken for the change awaited below.
    for (int i = 0; i < 20; ++i) announce(QStringLiteral("UPDATE"), alice.userId, marker());
    const bool userLater = round == 2;
    const QJsonObject joined = a.joinTables({QStringLiteral("profiles")}, userLater ? QByteArray() : alice.accessToken);
    ASSERT_EQ(joined.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(),
              QStringLiteral("ok"));
    if (userLater) {
      a.push(kTopic, QStringLiteral("access_token"), {{"access_token", QString::fromUtf8(alice.accessToken)}});
      // Sent after the token on the same socket, so that its answer shows the token message has
      // been dealt with. Without this wait the announcement below could overtake the token.
      a.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
      const QString beat = a.lastRef();
      ASSERT_FALSE(a.next([&](const QJsonObject &m) { return m.value(QLatin1String("ref")).toString() == beat; })
                       .isEmpty());
    }
    const QString next = announce(QStringLiteral("UPDATE"), alice.userId, marker());
    EXPECT_FALSE(changeWith(a, next, 10000).isEmpty()) << "round " << round;
    a.push(kTopic, QStringLiteral("phx_leave"), {});
    const QString ref = a.lastRef();
    // The leave has to be answered before the next round starts, or some of its twenty changes
    // might still find a subscription.
    ASSERT_FALSE(a.next([&](const QJsonObject &m) {
                    return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
                           m.value(QLatin1String("ref")).toString() == ref;
                  }).isEmpty());
  }
}

// One socket goes through a session's life: join, heartbeat, new token, sign-out, leave. The steps
// depend on their order, since the sign-out uses the refreshed session and the leave must still be
// answered after it.
TEST(Realtime, HeartbeatLeaveAndSignOut) {
  const Session s = signUp();
  RealtimeClient c;
  c.joinTables({QStringLiteral("profiles")}, s.accessToken);
  c.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
  const QString ref = c.lastRef();
  const QJsonObject beat =
      c.next([&](const QJsonObject &m) { return m.value(QLatin1String("ref")).toString() == ref; });
  EXPECT_EQ(beat.value(QLatin1String("event")).toString(), QStringLiteral("phx_reply"));
  EXPECT_EQ(beat.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(),
            QStringLiteral("ok"));

  // A refreshed token keeps the subscription.
  const Reply refreshed = sendJson("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                   QJsonObject{{"refresh_token", QString::fromUtf8(s.refreshToken)}});
  // The new token is sent on the existing topic without another join, so the change awaited next
  // has to arrive through the first subscription.
  c.push(kTopic, QStringLiteral("access_token"),
         {{"access_token", refreshed.object().value(QLatin1String("access_token"))}});
  EXPECT_FALSE(changeWith(c, announce(QStringLiteral("UPDATE"), s.userId, marker()), 1000).isEmpty());

  // After sign-out nothing more arrives.
  EXPECT_EQ(send("POST", QStringLiteral("/auth/v1/logout"), {}, Session::from(refreshed).accessToken).status,
            204);
  // Sign-out stops the changes but not the socket: the leave below is sent on it and must still be
  // confirmed.
  EXPECT_TRUE(changeWith(c, announce(QStringLiteral("UPDATE"), s.userId, marker()), 600).isEmpty());

  c.push(kTopic, QStringLiteral("phx_leave"), {});
  EXPECT_FALSE(c.next([](const QJsonObject &m) {
                  return m.value(QLatin1String("event")).toString() == QLatin1String("phx_close");
                }).isEmpty());
}

TEST(Realtime, BadKeysAndTokensAreRefused) {
  RealtimeClient badKey(baseUrl(), "not-a-key");
  // Only the close is checked, not whether the connection was open for a moment first. The
  // constructor may already have seen it, in which case this returns at once.
  EXPECT_TRUE(waitFor([&] { return badKey.closed(); }, 3000));
  RealtimeClient c;
  // The token has the three parts of a JWT but a made-up signature. Unlike a wrong key, it costs
  // the join and not the connection: the refusal is a reply with status "error", and the heartbeat
  // after it is answered on the same socket.
  const QJsonObject reply = c.joinTables({QStringLiteral("profiles")}, "eyJhbGciOiJIUzI1NiJ9.e30.forged");
  EXPECT_EQ(reply.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(),
            QStringLiteral("error"));
  // Garbage frames are ignored, the socket stays usable.
  c.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
  EXPECT_FALSE(c.next([](const QJsonObject &m) {
                  return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
                         m.value(QLatin1String("topic")).toString() == QLatin1String("phoenix");
                }).isEmpty());
}

// Needs a gateway of its own, because the idle setting would otherwise also apply to the sockets
// of other tests.
TEST(RealtimeIdle, SilentSocketsAreClosedAndBeatingOnesKept) {
  PrivateGateway gateway({QStringLiteral("QV_REALTIME_IDLE=1")});
  ASSERT_TRUE(gateway.running());
  RealtimeClient silent(gateway.url());
  RealtimeClient beating(gateway.url());
  ASSERT_TRUE(silent.connected());
  // The beating socket outlives two idle periods, each measured by a silent socket being closed.
  std::unique_ptr<RealtimeClient> laterSilent;
  QElapsedTimer sinceBeat;
  // The heartbeats are sent from within the wait, so they go on for as long as the test waits for
  // something else.
  const auto beatUntil = [&](const std::function<bool()> &done) {
    return waitFor(
        [&] {
          // The timer is not valid before the first beat, so that one is sent at once; later ones
          // follow at least 200 ms apart.
          if (!sinceBeat.isValid() || sinceBeat.elapsed() >= 200) {
            beating.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
            sinceBeat.start();
          }
          // Also ends when the beating socket is closed, so a true result alone does not say which
          // of the two happened. That is why closed() is checked after each use.
          return done() || beating.closed();
        },
        15000);
  };
  EXPECT_TRUE(beatUntil([&] { return silent.closed(); }));
  EXPECT_FALSE(beating.closed());
  // Constructing the client connects it, so it is made only now: its silence starts after the
  // first idle period has run out, and the beating socket has to last through a second one.
  laterSilent = std::make_unique<RealtimeClient>(gateway.url());
  ASSERT_TRUE(laterSilent->connected());
  EXPECT_TRUE(beatUntil([&] { return laterSilent->closed(); }));
  EXPECT_FALSE(beating.closed());
}

// The member reaches the project through the team alone, so making it private takes the access
// away while the socket stays joined. The change that does so is still delivered to her feed; the
// rename after it is not.
TEST(Realtime, LosingAccessDeliversThatChangeAndNothingLater) {
  const Session owner = signUp();
  const Session member = signUp();
  // Runs each call as the owner and reports a failure with the name of the procedure; the member
  // only listens.
  const auto rpc = [&](const char *name, const QJsonObject &args) {
    const Reply r = sendJson("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(name), args, owner.accessToken);
    EXPECT_LT(r.status, 300) << name << ": " << r.body.constData();
    return r;
  };
  // The procedure answers with a bare JSON string, the team's id, and not with an object.
  const QString team = rpc("create_team", {{"p_name", "T"}, {"p_default_permission", "viewer"}}).json().toString();
  rpc("add_team_member", {{"p_team_id", team}, {"p_user_id", member.userId}, {"p_role_label", ""},
                          {"p_team_role", "member"}});
  // QUuid writes lower case without braces, the form in which changeOf() compares the id with the
  // one in the record.
  const QString project = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QJsonObject projectArgs{{"p_id", project},          {"p_name", "A"},       {"p_type", "film"},
                                {"p_orientation", "landscape"}, {"p_client", ""}, {"p_shooting_date", QJsonValue()}};
  // Called again below with the same id and a new name, which renames the project instead of
  // adding another.
  rpc("upsert_project", projectArgs);
  const auto setTeam = [&](const char *visibility) {
    rpc("set_project_team", {{"p_project_id", project}, {"p_team_id", team}, {"p_visibility", visibility}});
  };
  setTeam("team");

  RealtimeClient ownerFeed;
  RealtimeClient memberFeed;
  ownerFeed.joinTables({QStringLiteral("projects")}, owner.accessToken);
  memberFeed.joinTables({QStringLiteral("projects")}, member.accessToken);
  // The project's name tells the changes apart: the change of visibility still carries "A", and
  // only the rename carries "B".
  const auto changeOf = [&](RealtimeClient &feed, const QString &name, int timeoutMs) {
    return feed.next(
        [&](const QJsonObject &m) {
          const QJsonObject record =
              m.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject().value(
                  QLatin1String("record")).toObject();
          return m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes") &&
                 record.value(QLatin1String("id")).toString() == project &&
                 record.value(QLatin1String("name")).toString() == name;
        },
        timeoutMs);
  };

  // Made after both feeds have joined, so each had the chance to hear it.
  setTeam("private");
  EXPECT_FALSE(changeOf(memberFeed, QStringLiteral("A"), 2000).isEmpty()) << "the change that removed access";
  QJsonObject renamed = projectArgs;
  renamed.insert(QStringLiteral("p_name"), QStringLiteral("B"));
  rpc("upsert_project", renamed);
  // Waiting for the owner first shows that the rename has been sent out; the member's half second
  // of silence then means that it was withheld.
  EXPECT_FALSE(changeOf(ownerFeed, QStringLiteral("B"), 2000).isEmpty());
  EXPECT_TRUE(changeOf(memberFeed, QStringLiteral("B"), 500).isEmpty()) << "a later change";
}

// The two allowed sockets test different limits: the first the number of channels, the second the
// subscriptions of one join and the size of a message. The third is opened early and left alone,
// and its close is awaited last.
TEST(RealtimeLimits, SocketsChannelsSubscriptionsAndMessagesAreCapped) {
  PrivateGateway gateway({QStringLiteral("QV_REALTIME_SOCKETS_PER_ADDRESS=2")});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const auto status = [](const QJsonObject &reply) {
    return reply.value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString();
  };
  RealtimeClient first(gateway.url());
  RealtimeClient second(gateway.url());
  ASSERT_TRUE(first.connected());
  ASSERT_TRUE(second.connected());
  RealtimeClient third(gateway.url());  // past the two of the address: closed unless it names a user

  // 100 channels of one subscription each; not one more.
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(status(first.joinTables({QStringLiteral("shots")}, s.accessToken,
                                      QStringLiteral("realtime:c%1").arg(i))),
              QStringLiteral("ok"))
        << i;
  // Channels c0 to c99 are open, so c100 would be the 101st.
  EXPECT_EQ(status(first.joinTables({QStringLiteral("shots")}, s.accessToken, QStringLiteral("realtime:c100"))),
            QStringLiteral("error"));
  // Joining a channel again replaces it.
  EXPECT_EQ(status(first.joinTables({QStringLiteral("profiles")}, s.accessToken, QStringLiteral("realtime:c0"))),
            QStringLiteral("ok"));

  // The limit counts the subscriptions asked for, not distinct tables: 101 times "shots" is
  // refused and 100 times is accepted. The second attempt uses the same socket and topic, so the
  // refused one must have left nothing behind that counts.
  QStringList tables;
  for (int i = 0; i < 101; ++i) tables.append(QStringLiteral("shots"));
  EXPECT_EQ(status(second.joinTables(tables, s.accessToken)), QStringLiteral("error"));
  tables.removeLast();
  EXPECT_EQ(status(second.joinTables(tables, s.accessToken)), QStringLiteral("ok"));

  // A message past 256 KiB closes the socket.
  second.push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {{"pad", QString(300 * 1024, QLatin1Char('x'))}});
  // The padding alone is 300 * 1024 = 307200 bytes, one per letter, against a limit of 262144.
  EXPECT_TRUE(waitFor([&] { return second.closed(); }, 3000));
  EXPECT_TRUE(waitFor([&] { return third.closed(); }, 30000)) << "a third socket from one address without a user";
}

// A client with the public key alone holding the sockets and subscriptions its address may have
// does not keep colleagues behind the same address off realtime: their sockets count per user,
// also when they join first and name their user after. A socket past the address's cap that names
// no user is closed.
TEST(RealtimeLimits, SocketsOfUsersCountPerUserAndOthersPerAddress) {
  // Small limits let a handful of sockets reach them: two sockets and three subscriptions for the
  // address, and two sockets for each user. All clients here connect from the same address.
  PrivateGateway gateway({QStringLiteral("QV_REALTIME_SOCKETS_PER_ADDRESS=2"), QStringLiteral("QV_REALTIME_SOCKETS_PER_USER=2"),
                          QStringLiteral("QV_REALTIME_SUBSCRIPTIONS_PER_ADDRESS=3")});
  ASSERT_TRUE(gateway.running());
  const Session alice = signUp();
  const Session bob = signUp();
  // Puts the status and the reason in one string, so a single comparison checks both. With no
  // reason given, the space remains, hence "ok ".
  const auto status = [](const QJsonObject &reply) {
    const QJsonObject payload = reply.value(QLatin1String("payload")).toObject();
    return payload.value(QLatin1String("status")).toString() + QLatin1Char(' ') +
           payload.value(QLatin1String("response")).toObject().value(QLatin1String("reason")).toString();
  };
  RealtimeClient anon1(gateway.url()), anon2(gateway.url());
  // The public key is sent as the access token, so this socket names no user and its subscriptions
  // count for the address.
  EXPECT_EQ(status(anon1.joinTables({QStringLiteral("shots")}, anonKey())), QStringLiteral("ok "));
  EXPECT_EQ(status(anon2.joinTables({QStringLiteral("shots"), QStringLiteral("shots")}, anonKey())), QStringLiteral("ok "));
  // The first socket holds one subscription and this one two, which is the full three. Joining the
  // same topic again with three would make 1 + 3 = 4, so it is refused even though it would
  // replace the two.
  EXPECT_EQ(status(anon2.joinTables({QStringLiteral("shots"), QStringLiteral("shots"), QStringLiteral("shots")}, anonKey())),
            QStringLiteral("error too many subscriptions from this address"));
  // The third socket from the address is still let in and may join, here without tables because
  // the subscriptions are used up. It is closed later, and only because it never names a user.
  RealtimeClient anon3(gateway.url());
  ASSERT_TRUE(anon3.connected());
  EXPECT_EQ(status(anon3.joinTables({}, anonKey())), QStringLiteral("ok "));

  // Alice behind the same address: her sockets and subscriptions are hers.
  RealtimeClient a1(gateway.url()), a2(gateway.url()), a3(gateway.url());
  // Four subscriptions are more than the address may have in all, so accepting them shows that
  // they are not counted there.
  const QStringList four{QStringLiteral("profiles"), QStringLiteral("shots"), QStringLiteral("shots"), QStringLiteral("shots")};
  EXPECT_EQ(status(a1.joinTables(four, alice.accessToken)), QStringLiteral("ok "));
  EXPECT_EQ(status(a2.joinTables(four, alice.accessToken)), QStringLiteral("ok "));
  // The user is known only from the token in the join, so the limit of two sockets per user shows
  // up as a refused join and not as a refused connection.
  EXPECT_EQ(status(a3.joinTables(four, alice.accessToken)), QStringLiteral("error too many connections for this user"));
  EXPECT_FALSE(changeWith(a1, announce(QStringLiteral("UPDATE"), alice.userId, marker()), 5000).isEmpty());
  // One past the cap that joined before naming its user, as a client whose session is still being
  // restored, stays once it does.
  RealtimeClient late(gateway.url());
  EXPECT_EQ(status(late.joinTables({}, anonKey())), QStringLiteral("ok "));
  late.push(kTopic, QStringLiteral("access_token"), {{"access_token", QString::fromUtf8(bob.accessToken)}});
  // This join carries no token. It relies on the one sent just before on the same topic, and Bob's
  // change arriving below shows that it was applied.
  late.push(kTopic, QStringLiteral("phx_join"),
            {{"config", QJsonObject{{"postgres_changes", QJsonArray{QJsonObject{
                                                             {"event", "*"}, {"schema", "public"}, {"table", "profiles"}}}}}}});
  // lastRef() is the reference of the join here, the last message pushed, so the earlier join's
  // reply cannot match.
  EXPECT_EQ(status(late.next([&](const QJsonObject &m) {
              return m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply") &&
                     m.value(QLatin1String("ref")).toString() == late.lastRef();
            })),
            QStringLiteral("ok "));
  EXPECT_FALSE(changeWith(late, announce(QStringLiteral("UPDATE"), bob.userId, marker()), 5000).isEmpty());

  // Awaited before the check on the late socket, so that closing of sockets past the cap is known
  // to have happened by then.
  EXPECT_TRUE(waitFor([&] { return anon3.closed(); }, 30000)) << "the socket past the cap that named no user";
  EXPECT_TRUE(anon1.connected() && a1.connected() && a2.connected());
  // A passing run spends the full 12 seconds here: the wait has to run out with the socket still
  // open.
  EXPECT_FALSE(waitFor([&] { return late.closed(); }, 12000)) << "a socket that named its user stays";
}

// Changes committed together are checked together: each reaches only the subscribers allowed to
// read it, in the order they were made.
TEST(Realtime, ChangesOfOneTransactionReachEachAllowedSubscriberInOrder) {
  // Changes for the two users are interleaved in one transaction, so a check that let a whole
  // batch through, or sorted it, would show up in one of the lists.
  const Session alice = signUp();
  const Session bob = signUp();
  RealtimeClient a;
  RealtimeClient b;
  a.joinTables({QStringLiteral("profiles")}, alice.accessToken);
  b.joinTables({QStringLiteral("profiles")}, bob.accessToken);
  QStringList changes, aliceMarkers, bobMarkers;
  // Even numbers go to Alice and odd ones to Bob: 0, 2 and 4 for her, 1, 3 and 5 for him, hence
  // the three expected from each feed.
  for (int i = 0; i < 6; ++i) {
    const bool forAlice = i % 2 == 0;
    const QString user = forAlice ? alice.userId : bob.userId;
    const QString m = marker();
    (forAlice ? aliceMarkers : bobMarkers).append(m);
    const QJsonObject row{{"id", user}, {"user_id", user}, {"display_name", m}};
    changes.append(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"table", "profiles"}, {"type", "UPDATE"}, {"record", row}, {"old_record", row}})
            .toJson(QJsonDocument::Compact)));
  }
  // Builds the text form of a PostgreSQL array, with each element in quotes because JSON contains
  // commas and braces that would otherwise split it.
  QByteArray array = "{";
  for (const QString &c : changes) {
    QByteArray escaped = c.toUtf8();
    // Backslashes must be doubled before quotes are escaped; the other way round, the backslashes
    // just added would be doubled too. The element {"a"} becomes {\"a\"} inside its quotes.
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    // The size is 1 while the array holds just its opening brace, so the first element gets no
    // comma before it.
    array += (array.size() > 1 ? "," : "") + ('"' + escaped + '"');
  }
  array += '}';
  // One statement is one transaction, so the six notifications go out together at its commit. The
  // ordinality keeps them in list order. PostgreSQL may fold equal payloads of one transaction
  // into one, but the differing markers keep these apart.
  Db().query("SELECT pg_notify('qv_changes', x) FROM unnest($1::text[]) WITH ORDINALITY AS u(x, n) ORDER BY n",
             {array});

  // Takes changes in the order they arrived and stops at the first wait that runs out. A missing
  // change gives a shorter list, which then differs from the expected one.
  const auto received = [](RealtimeClient &client, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
      const QJsonObject change = client.nextChange(3000);
      if (change.isEmpty()) break;
      names.append(change.value(QLatin1String("payload"))
                       .toObject()
                       .value(QLatin1String("data"))
                       .toObject()
                       .value(QLatin1String("record"))
                       .toObject()
                       .value(QLatin1String("display_name"))
                       .toString());
    }
    return names;
  };
  EXPECT_EQ(received(a, 3), aliceMarkers);
  EXPECT_EQ(received(b, 3), bobMarkers);
  // Each feed has had its three by now, so one more change could only be a duplicate or the other
  // user's.
  EXPECT_TRUE(a.nextChange(300).isEmpty());
  EXPECT_TRUE(b.nextChange(100).isEmpty());
}

namespace {

// Closed with 1012, "service restart"; Qt 6.4 holds that code invalid and reports a protocol error.
const QString kServiceRestart = QStringLiteral("closed 1012");
// closeCode() gives the code as this side of the connection holds it, so the tests accept either
// value; 1002 is the WebSocket code for a protocol error.
const QString kServiceRestartAsQtSeesIt = QStringLiteral("closed 1002");

// Whether the client was closed with 1012 (reconnect and catch up) or got the change with the
// marker; which of them in `how`. Meanwhile `later()` announces a change the client would hear
// after it, every half second: once the client hears one of those, neither can come any more (a
// socket's changes come in order, none after its close), and the wait ends there.
bool toldOf(RealtimeClient &client, const QString &missed, const std::function<QString()> &later, QString *how) {
  // Returns false both when a later change came first and when the 30 seconds ran out; `how` tells
  // them apart, being empty for a timeout.
  QJsonObject change;
  QStringList laterMarkers;
  bool heardLater = false;
  QElapsedTimer sinceLater;
  waitFor(
      [&] {
        // A timeout of 0 looks only at what has already arrived, as the waiting is done by the
        // outer call. The test for empty keeps a change once found from being lost on the next
        // pass.
        if (change.isEmpty()) change = changeWith(client, missed, 0);
        // Searched after the missed change, so if both are in the queue, the missed one counts.
        for (const QString &m : std::as_const(laterMarkers))
          if (!heardLater && change.isEmpty() && !changeWith(client, m, 0).isEmpty()) heardLater = true;
        if (client.closed() || !change.isEmpty() || heardLater) return true;
        // The timer is not valid at first, so the first later change is announced on the first
        // pass.
        if (!sinceLater.isValid() || sinceLater.elapsed() >= 500) {
          laterMarkers.append(later());
          sinceLater.start();
        }
        return false;
      },
      30000);
  *how = !change.isEmpty()  ? QStringLiteral("change")
         : client.closed() ? QStringLiteral("closed %1").arg(client.closeCode())
         : heardLater      ? QStringLiteral("later changes only")
                           : QString();
  // A delivered change counts as being told even if the socket was closed as well, and `how` then
  // says "change".
  return client.closed() || !change.isEmpty();
}

}  // namespace

// The database goes away under a subscribed socket and comes back. A change committed while the
// gateway's listener was away was never heard; the gateway closes its sockets with 1012, so their
// clients reconnect and catch up, with no further change needed.
TEST(RealtimeRestart, AChangeCommittedWhileTheListenerWasAwayClosesTheSocketsWith1012) {
  // The gateway reaches the database through the relay, so cutting it parts those two while the
  // test can still announce changes over its own connection. The relay is declared first and so
  // outlives the gateway that uses it.
  DatabaseRelay relay;
  PrivateGateway gateway({QStringLiteral("QV_DATABASE_URL=") + relay.databaseUrl()});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  RealtimeClient c(gateway.url());
  ASSERT_EQ(c.joinTables({QStringLiteral("profiles")}, s.accessToken)
                .value(QLatin1String("payload")).toObject().value(QLatin1String("status")).toString(),
            QStringLiteral("ok"));
  // Shows that the listener works before the cut, so that the outcome below can be laid to the
  // cut.
  ASSERT_FALSE(changeWith(c, announce(QStringLiteral("UPDATE"), s.userId, marker()), 5000).isEmpty());

  // The change must fall between cut and restore. PostgreSQL passes a notification only to
  // sessions listening at that moment and keeps none for later, so the gateway cannot get this one
  // after it reconnects.
  relay.cut();
  const QString missed = announce(QStringLiteral("UPDATE"), s.userId, marker());  // nobody listens
  relay.restore();
  QString how;
  EXPECT_TRUE(toldOf(c, missed, [&] { return announce(QStringLiteral("UPDATE"), s.userId, marker()); }, &how))
      << "the socket stayed open: " << qPrintable(how);
  EXPECT_TRUE(how == kServiceRestart || how == kServiceRestartAsQtSeesIt) << qPrintable(how);

  // A socket opened again hears later changes.
  RealtimeClient again(gateway.url());
  // Subscriptions belong to the socket, so the new one has to join for itself.
  again.joinTables({QStringLiteral("profiles")}, s.accessToken);
  EXPECT_FALSE(changeWith(again, announce(QStringLiteral("UPDATE"), s.userId, marker()), 5000).isEmpty());
}

// A change whose check fails (here a transaction number past the range of bigint) is dropped: the
// sockets subscribed to it are closed with 1012 and catch up. Another socket, told in the same
// batch of a change it may read, gets that change and stays open. A table nobody else subscribes
// to keeps the fixture's gateway out of it.
TEST(RealtimeRestart, AChangeThatCannotBeCheckedClosesOnlyItsSubscribersWith1012) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  RealtimeClient c(gateway.url());
  // Only the socket subscribed to the unchecked table is closed: the wait ends at its close.
  c.joinTables({QStringLiteral("gw_unchecked")}, s.accessToken);
  RealtimeClient other(gateway.url());
  other.joinTables({QStringLiteral("profiles")}, s.accessToken);
  const QString m = marker();
  // Nineteen nines are above 9223372036854775807, the largest bigint, so the number cannot be
  // converted. It is sent as a string, which keeps its digits exact.
  const QJsonObject change{{"table", "gw_unchecked"},
                           {"type", "INSERT"},
                           {"record", QJsonObject{{"user_id", s.userId}, {"display_name", m}}},
                           {"txid", "9999999999999999999"}};
  const QString readable = marker();
  const QJsonObject row{{"id", s.userId}, {"user_id", s.userId}, {"display_name", readable}};
  // Both notifications are sent by one statement and are therefore committed together, which puts
  // the bad change and the readable one side by side.
  Db().query("SELECT pg_notify('qv_changes', $1), pg_notify('qv_changes', $2)",
             {QJsonDocument(change).toJson(QJsonDocument::Compact),
              QJsonDocument(QJsonObject{{"table", "profiles"}, {"type", "UPDATE"}, {"record", row}})
                  .toJson(QJsonDocument::Compact)});
  QString how;
  // The later changes are for profiles, which this socket has not joined, so they cannot end the
  // wait early.
  EXPECT_TRUE(toldOf(c, m, [&] { return announce(QStringLiteral("UPDATE"), s.userId, marker()); }, &how))
      << "the socket stayed open: " << qPrintable(how);
  EXPECT_TRUE(how == kServiceRestart || how == kServiceRestartAsQtSeesIt) << qPrintable(how);
  // The first check shows that the bad change did not take its neighbour with it, the second that
  // the socket still hears changes made after the failure.
  EXPECT_FALSE(changeWith(other, readable, 5000).isEmpty());
  EXPECT_FALSE(changeWith(other, announce(QStringLiteral("UPDATE"), s.userId, marker()), 5000).isEmpty());
  EXPECT_TRUE(other.connected());
}

// A shot or shoot day made by a field-list write is announced once.
TEST(Realtime, ARowMadeByAFieldWriteIsAnnouncedOnce) {
  const Session owner = signUp();
  const auto rpc = [&](const char *name, const QJsonObject &args) {
    const Reply r = sendJson("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(name), args, owner.accessToken);
    EXPECT_LT(r.status, 300) << name << ": " << r.body.constData();
  };
  const QString project = newId();
  rpc("upsert_project", {{"p_id", project}, {"p_name", "A"}, {"p_type", "film"}, {"p_orientation", "landscape"},
                         {"p_client", ""}, {"p_shooting_date", QJsonValue()}});
  RealtimeClient c;
  // Profiles is joined only for the closing change below, which marks the end of what has to be
  // looked at.
  c.joinTables({QStringLiteral("shots"), QStringLiteral("shoot_days"), QStringLiteral("profiles")}, owner.accessToken);
  const QString shot = newId();
  const QString day = newId();
  // The call passes the full set of parameters, while p_fields names just three of them. The shot
  // does not exist yet, so this write has to create it.
  rpc("upsert_shot", {{"p_id", shot}, {"p_project_id", project}, {"p_order", 1}, {"p_shot_number", "01"},
                      {"p_size", ""}, {"p_movement", ""}, {"p_focal_length", QJsonValue()},
                      {"p_shooting_time", QJsonValue()}, {"p_shooting_scene", QJsonValue()}, {"p_content", "c"},
                      {"p_dialogue", QJsonValue()}, {"p_duration_sec", QJsonValue()}, {"p_note", QJsonValue()},
                      {"p_take_note", QJsonValue()}, {"p_ref_image_path", QJsonValue()},
                      {"p_ref_image_paths", QJsonArray()}, {"p_status", "pending"}, {"p_tags", QJsonArray()},
                      {"p_fields", QJsonArray{"order", "shot_number", "content"}},
                      {"p_field_times", QJsonObject{{"content", 1000}}}});
  rpc("upsert_shoot_day", {{"p_id", day}, {"p_project_id", project}, {"p_day_order", 0},
                           {"p_scene_names", QJsonArray()}, {"p_shot_ids", QJsonArray()}, {"p_gear", QJsonArray()},
                           {"p_timeline", QJsonArray()}, {"p_site_info", QJsonObject()}, {"p_members", QJsonArray()},
                           {"p_fields", QJsonArray{"day_order", "note"}}, {"p_note", "n"}});
  // Changes arrive in commit order: once this one is here, every announcement of the two rows is.
  const QString last = announce(QStringLiteral("UPDATE"), owner.userId, marker());
  // Taking this change out of the queue leaves just the announcements of the rows, so it does not
  // turn up in the list below.
  ASSERT_FALSE(changeWith(c, last, 5000).isEmpty());
  QStringList seen;
  // What matters is already queued, so 1 ms per step is enough, and the first empty result ends
  // the loop.
  for (QJsonObject m = c.nextChange(1); !m.isEmpty(); m = c.nextChange(1)) {
    const QJsonObject data = m.value(QLatin1String("payload")).toObject().value(QLatin1String("data")).toObject();
    seen.append(data.value(QLatin1String("table")).toString() + QLatin1Char(' ') +
                data.value(QLatin1String("type")).toString() + QLatin1Char(' ') +
                data.value(QLatin1String("record")).toObject().value(QLatin1String("id")).toString());
  }
  const QStringList expected{QStringLiteral("shots INSERT ") + shot, QStringLiteral("shoot_days INSERT ") + day};
  // The whole list is compared, so a second announcement, such as an update right after the
  // insert, fails the test. Joined into one text, a failure shows all that was heard.
  EXPECT_EQ(seen.join(QStringLiteral("; ")), expected.join(QStringLiteral("; ")));
}

// A socket with several channels on one table hears a change once, naming each subscription.
TEST(Realtime, AChangeReachesASocketOnceWithEverySubscriptionOfIt) {
  // The two channels lie on one socket under different topics, so the second join adds to the
  // first and does not replace it.
  const Session s = signUp();
  RealtimeClient c;
  // Picks the ids of the profiles subscriptions out of a join reply. The second channel also asks
  // for shots, whose id must not appear in a change of profiles.
  const auto ids = [](const QJsonObject &reply) {
    QJsonArray out;
    for (const QJsonValue &sub : reply.value(QLatin1String("payload")).toObject().value(QLatin1String("response"))
                                     .toObject().value(QLatin1String("postgres_changes")).toArray())
      if (sub.toObject().value(QLatin1String("table")).toString() == QLatin1String("profiles"))
        out.append(sub.toObject().value(QLatin1String("id")));
    return out;
  };
  QJsonArray expected = ids(c.joinTables({QStringLiteral("profiles")}, s.accessToken, QStringLiteral("realtime:a")));
  for (const QJsonValue &id : ids(c.joinTables({QStringLiteral("shots"), QStringLiteral("profiles")}, s.accessToken,
                                               QStringLiteral("realtime:b"))))
    expected.append(id);
  // One id from each channel. With fewer, the comparison below would not show that both are named
  // in one message.
  ASSERT_EQ(expected.size(), 2);
  const QString first = announce(QStringLiteral("UPDATE"), s.userId, marker());
  const QJsonObject change = changeWith(c, first, 5000);
  ASSERT_FALSE(change.isEmpty());
  // In any order.
  const auto sorted = [](const QJsonArray &a) {
    QList<int> out;
    for (const QJsonValue &v : a) out.append(v.toInt());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(sorted(change.value(QLatin1String("payload")).toObject().value(QLatin1String("ids")).toArray()),
            sorted(expected));
  // Changes arrive in order: once the next one is here, no second copy of the first is coming.
  ASSERT_FALSE(changeWith(c, announce(QStringLiteral("UPDATE"), s.userId, marker()), 5000).isEmpty());
  // The first copy left the queue when it was matched above, so finding the marker again would
  // mean it was sent twice.
  EXPECT_TRUE(changeWith(c, first, 1).isEmpty());
}
