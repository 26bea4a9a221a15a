// The gateway as a server under misbehaving clients and slow outside services: a trickling or
// flooding client is dropped or held back while others are served, a function waiting on a silent
// platform holds up nobody else, and two gateways on one database serve the same users.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUuid>
#include <QtWebSockets/QWebSocket>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// A signed-in read that needs the database.
int restRead(const Session &s, const QString &base) {
  return send("GET", QStringLiteral("/rest/v1/profiles?select=id&id=eq.") + s.userId, {}, s.accessToken, {}, base)
      .status;
}

}  // namespace

TEST(Serving, TricklingAndFloodingClientsDoNotHoldUpOthers) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();

  // Pipelined requests from a client that never reads its answers.
  QTcpSocket flood;
  const QUrl url(gateway.url());
  flood.connectToHost(url.host(), static_cast<quint16>(url.port()));
  ASSERT_TRUE(flood.waitForConnected(5000));
  QByteArray requests;
  const QByteArray one = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  while (requests.size() < 4 * 1024 * 1024) requests += one;
  flood.write(requests);

  // A head sent one byte a second.
  RawConnection trickle(gateway.url());
  ASSERT_TRUE(trickle.connected());
  const QByteArray slowHead = rawHead("GET", "/health", {"X-Padding: " + QByteArray(64, 'p')});
  QElapsedTimer clock;
  clock.start();
  int sent = 0;
  bool othersServed = true;
  while (!trickle.closedWithin(1000) && clock.elapsed() < 60000 && sent < slowHead.size()) {
    trickle.write(slowHead.mid(sent++, 1));
    othersServed = othersServed && send("GET", QStringLiteral("/health"), {}, {}, {}, gateway.url()).status == 200 &&
                   restRead(s, gateway.url()) == 200;
    QCoreApplication::processEvents();  // the flood's bytes keep going out
  }
  EXPECT_TRUE(trickle.closedWithin(1000)) << "a trickling head is dropped";
  EXPECT_LT(sent, slowHead.size()) << "dropped before its head was complete";
  EXPECT_TRUE(othersServed);
  EXPECT_EQ(flood.state(), QAbstractSocket::ConnectedState);
}

TEST(Serving, ConnectionsPerAddressAreCappedAndIdleOnesClosed) {
  PrivateGateway gateway({QStringLiteral("QV_CONNECTIONS_PER_ADDRESS=3"), QStringLiteral("QV_KEEPALIVE_IDLE=1")});
  ASSERT_TRUE(gateway.running());
  // Four connections at once: the ones past the cap (the test's own client may hold one) are closed
  // unanswered.
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (int i = 0; i < 4; ++i) connections.push_back(std::make_unique<RawConnection>(gateway.url()));
  int served = 0;
  for (auto &connection : connections) {
    connection->write(rawHead("GET", "/health", {}));
    served += connection->nextStatus() == 200 ? 1 : 0;
  }
  EXPECT_GE(served, 2);
  EXPECT_LE(served, 3);

  // Connections idle between requests are closed, which makes room again.
  for (auto &connection : connections) EXPECT_TRUE(connection->closedWithin(10000));
  RawConnection later(gateway.url());
  later.write(rawHead("GET", "/health", {}));
  EXPECT_EQ(later.nextStatus(), 200);
}

TEST(Serving, AFunctionWaitingOnASilentPlatformHoldsUpNobody) {
  // A platform that accepts connections and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  PrivateGateway gateway({QStringLiteral("QV_FEISHU_APP_ID=cli_gw"), QStringLiteral("QV_FEISHU_APP_SECRET=gw-secret"),
                          QStringLiteral("QV_FEISHU_API=http://127.0.0.1:%1").arg(silent.serverPort()),
                          QStringLiteral("QV_FUNCTION_SECONDS=6")});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const QByteArray call = R"({"action":"document","accessToken":"t","url":"https://docs.feishu.cn/docx/gwSilent1"})";
  const auto functionRequest = [&] {
    return rawHead("POST", "/functions/v1/feishu-import",
                   {"Content-Type: application/json", "Content-Length: " + QByteArray::number(call.size())}, false)
               .replace("\r\n\r\n", "\r\napikey: " + anonKey() + "\r\nAuthorization: Bearer " + s.accessToken +
                                         "\r\n\r\n") +
           call;
  };

  // Four calls of one user wait on the platform; a fifth is refused at once.
  std::vector<std::unique_ptr<RawConnection>> waiting;
  for (int i = 0; i < 4; ++i) {
    waiting.push_back(std::make_unique<RawConnection>(gateway.url()));
    waiting.back()->write(functionRequest());
  }
  std::vector<QTcpSocket *> held;  // accepted, never answered
  ASSERT_TRUE(waitFor(
      [&] {
        while (silent.hasPendingConnections()) held.push_back(silent.nextPendingConnection());
        return held.size() >= 4;
      },
      10000));
  RawConnection fifth(gateway.url());
  fifth.write(functionRequest());
  EXPECT_EQ(fifth.nextStatus(10000), 429);

  // Meanwhile everyone else is served.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(send("GET", QStringLiteral("/health"), {}, {}, {}, gateway.url()).status, 200);
    EXPECT_EQ(restRead(s, gateway.url()), 200);
  }
  // The waiting calls end within the function's total time, as a platform failure.
  for (auto &connection : waiting) EXPECT_EQ(connection->nextStatus(30000), 502);
}

TEST(Serving, TwoGatewaysOnOneDatabaseServeTheSameUsers) {
  PrivateGateway second({});
  ASSERT_TRUE(second.running());
  const Session s = signUp();  // through the first gateway

  // A session made on one gateway is valid on the other, and refreshes there.
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, s.accessToken, {}, second.url()).status, 200);
  const Reply refreshed = sendJson("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                   QJsonObject{{"refresh_token", QString::fromUtf8(s.refreshToken)}}, {}, {},
                                   second.url());
  ASSERT_EQ(refreshed.status, 200) << refreshed.body.constData();
  const QByteArray token = Session::from(refreshed).accessToken;
  EXPECT_EQ(send("GET", QStringLiteral("/auth/v1/user"), {}, token, {}, baseUrl()).status, 200);

  // An object uploaded through one downloads through the other.
  const QString path = QStringLiteral("/storage/v1/object/avatars/") + s.userId + QStringLiteral("/two.jpg");
  const QByteArray bytes = QUuid::createUuid().toByteArray();
  ASSERT_EQ(send("POST", path, bytes, token, {{"Content-Type", "image/jpeg"}}, baseUrl()).status, 200);
  const Reply downloaded = send("GET", path, {}, token, {}, second.url());
  EXPECT_EQ(downloaded.status, 200);
  EXPECT_EQ(downloaded.body, bytes);

  // A write through one reaches a realtime subscriber of the other.
  QWebSocket socket;
  QList<QJsonObject> messages;
  QObject::connect(&socket, &QWebSocket::textMessageReceived,
                   [&](const QString &text) { messages.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
  QString wsUrl = second.url();
  wsUrl.replace(QLatin1String("http://"), QLatin1String("ws://"));
  socket.open(QUrl(wsUrl + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(anonKey()) +
                   QStringLiteral("&vsn=1.0.0")));
  ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000));
  const QJsonObject join{
      {"topic", "realtime:two"},
      {"event", "phx_join"},
      {"ref", "1"},
      {"join_ref", "1"},
      {"payload",
       QJsonObject{{"config", QJsonObject{{"postgres_changes", QJsonArray{QJsonObject{
                                                                {"event", "*"}, {"schema", "public"}, {"table", "profiles"}}}}}},
                   {"access_token", QString::fromUtf8(token)}}}};
  socket.sendTextMessage(QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
  ASSERT_TRUE(waitFor(
      [&] {
        for (const QJsonObject &m : messages)
          if (m.value(QLatin1String("event")).toString() == QLatin1String("phx_reply")) return true;
        return false;
      },
      5000));
  const QString name = QStringLiteral("two-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
  const Reply write = sendJson("PATCH", QStringLiteral("/rest/v1/profiles?id=eq.") + s.userId,
                               QJsonObject{{"display_name", name}}, token, {}, baseUrl());
  ASSERT_LT(write.status, 300) << write.body.constData();
  EXPECT_TRUE(waitFor(
      [&] {
        for (const QJsonObject &m : messages)
          if (m.value(QLatin1String("event")).toString() == QLatin1String("postgres_changes") &&
              m.value(QLatin1String("payload"))
                      .toObject()
                      .value(QLatin1String("data"))
                      .toObject()
                      .value(QLatin1String("record"))
                      .toObject()
                      .value(QLatin1String("display_name"))
                      .toString() == name)
            return true;
        return false;
      },
      5000));
}

// After a burst of large bodies and downloads from many connections at once the gateway gives its
// memory back: resident size returns near what it was idle, after one burst and after another.
TEST(Serving, MemoryReturnsNearIdleAfterLoad) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const QByteArray object = "/storage/v1/object/avatars/" + s.userId.toUtf8() + "/load.jpg";
  ASSERT_EQ(send("POST", QString::fromUtf8(object), QByteArray(4 * 1024 * 1024, 'm'), s.accessToken,
                 {{"Content-Type", "image/jpeg"}}, gateway.url())
                .status,
            200);
  const QByteArray auth = "Authorization: Bearer " + s.accessToken;
  const auto burst = [&] {
    const QByteArray body = QJsonDocument(QJsonObject{{"p_id", newId()}, {"p_name", "M"}, {"p_type", "film"},
                                                      {"p_orientation", "landscape"}, {"p_client", ""},
                                                      {"p_shooting_date", QJsonValue()}})
                                .toJson(QJsonDocument::Compact) +
                            QByteArray(2 * 1024 * 1024, ' ');
    int ok = 0;
    for (int round = 0; round < 3; ++round) {
      std::vector<std::unique_ptr<RawConnection>> connections;
      for (int i = 0; i < 48; ++i) {
        // From eight addresses, each within its share of the body budget.
        connections.push_back(std::make_unique<RawConnection>(
            gateway.url(), QHostAddress(QStringLiteral("127.0.1.%1").arg(1 + i % 8))));
        connections.back()->write(rawHead("POST", "/rest/v1/rpc/upsert_project",
                                          {"apikey: " + anonKey(), auth, "Content-Type: application/json",
                                           "Content-Length: " + QByteArray::number(body.size())},
                                          false) +
                                  body);
      }
      for (auto &c : connections) {
        ok += c->nextStatus(30000) == 204;
        c->write(rawHead("GET", object, {"apikey: " + anonKey(), auth}, false));
      }
      for (auto &c : connections) ok += c->nextStatus(30000) == 200 && c->lastBody().size() == 4 * 1024 * 1024;
    }
    return ok;
  };
  const qint64 idle = residentKiB(gateway.pid());
  for (int load = 0; load < 2; ++load) {
    ASSERT_EQ(burst(), 3 * 48 * 2) << "load " << load;
    qint64 now = 0;
    EXPECT_TRUE(waitFor([&] { return (now = residentKiB(gateway.pid())) < idle + 12 * 1024; }, 30000))
        << "load " << load << ": " << idle << " KiB idle, " << now << " KiB after";
  }
}
