// The gateway's budgets across connections, over real sockets: uploads decided from their heads
// and spooled to disk, the in-flight body budgets, unread realtime sockets, transfers limited by
// progress, each client's share of the worker queue, and who a client is (its /64, a trusted proxy).
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtWebSockets/QWebSocket>

#include "ClientAddress.h"
#include "Jwt.h"
#include "GatewaySupport.h"
#include "TestEnv.h"

using namespace gw;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QByteArray uploadHead(const QByteArray &path, const QByteArray &token, qint64 length,
                      const QList<QByteArray> &extra = {}) {
  QList<QByteArray> headers{"apikey: " + anonKey(), "Authorization: Bearer " + token, "Content-Type: image/jpeg",
                            "Content-Length: " + QByteArray::number(length)};
  headers += extra;
  return rawHead("POST", path, headers, false);
}

// Bytes of bodies the gateways are writing to their spool folder.
qint64 spooledBytes() {
  qint64 total = 0;
  const QDir incoming(TestEnv::sourceDir() + QStringLiteral("/.local/storage/.incoming"));
  for (const QFileInfo &f : incoming.entryInfoList(QDir::Files)) total += f.size();
  return total;
}

QString projectOf(const Session &s) {
  const QString id = newId();
  const Reply r = sendJson("POST", QStringLiteral("/rest/v1/rpc/upsert_project"),
                           QJsonObject{{"p_id", id}, {"p_name", "L"}, {"p_type", "film"}, {"p_orientation", "landscape"},
                                       {"p_client", ""}, {"p_shooting_date", QJsonValue()}},
                           s.accessToken);
  EXPECT_LT(r.status, 300) << r.body.constData();
  return id;
}

// A WebSocket written byte for byte that joins channels and then reads nothing more.
class UnreadSocket {
public:
  UnreadSocket(const QString &base, const QByteArray &accessToken, int channels) {
    const QUrl url(base);
    m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    m_socket.waitForConnected(5000);
    m_socket.write("GET /realtime/v1/websocket?apikey=" + anonKey() +
                   "&vsn=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(5000)))
      answer += m_socket.read(1);
    m_upgraded = answer.startsWith("HTTP/1.1 101");
    for (int i = 0; i < channels; ++i) {
      const QJsonObject join{
          {"topic", QStringLiteral("realtime:u%1").arg(i)},
          {"event", "phx_join"},
          {"ref", QString::number(i + 1)},
          {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes",
                                                          QJsonArray{QJsonObject{{"event", "*"}, {"schema", "public"},
                                                                                 {"table", "profiles"}}}}}},
                                  {"access_token", QString::fromUtf8(accessToken)}}}};
      sendText(QJsonDocument(join).toJson(QJsonDocument::Compact));
    }
    m_socket.setReadBufferSize(1);  // from here on the socket is not read
  }
  bool upgraded() const { return m_upgraded; }

private:
  void sendText(const QByteArray &text) {
    QByteArray frame(1, char(0x81));
    if (text.size() < 126) {
      frame += char(0x80 | text.size());
    } else {
      frame += char(0x80 | 126);
      frame += char((text.size() >> 8) & 0xff);
      frame += char(text.size() & 0xff);
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(mask, 4);
    for (qsizetype i = 0; i < text.size(); ++i) frame += char(text[i] ^ mask[i % 4]);
    m_socket.write(frame);
    m_socket.waitForBytesWritten(5000);
  }

  QTcpSocket m_socket;
  bool m_upgraded = false;
};

}  // namespace

// Without an account an upload is refused from its head; a member's uploads are written to disk
// as they arrive, so held uploads do not grow the gateway; past the per-address and the global
// budget of bodies in flight the answer is 503 with Retry-After.
TEST(Limits, UploadsAreDecidedFromTheHeadSpooledAndBudgeted) {
  PrivateGateway gateway({QStringLiteral("QV_BODY_BUDGET_PER_ADDRESS_MIB=40"), QStringLiteral("QV_BODY_BUDGET_MIB=68"),
                          QStringLiteral("QV_TRUSTED_PROXIES=127.0.0.1")});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const QByteArray project = projectOf(s).toUtf8();
  const qint64 before = residentKiB(gateway.pid());
  const qint64 size = 19 * kMiB;

  // 24 held uploads with the public key alone: refused before a byte of the body is sent.
  std::vector<std::unique_ptr<RawConnection>> anonymous;
  for (int i = 0; i < 24; ++i) {
    anonymous.push_back(std::make_unique<RawConnection>(gateway.url()));
    anonymous.back()->write(
        uploadHead("/storage/v1/object/shot-reference-images/" + project + "/a" + QByteArray::number(i) + ".jpg",
                   anonKey(), size));
  }
  for (auto &c : anonymous) EXPECT_EQ(c->nextStatus(), 403);

  // Two held uploads of one address and one of another: on disk, not in memory.
  const auto held = [&](const QByteArray &name, const QByteArray &client) {
    auto c = std::make_unique<RawConnection>(gateway.url());
    c->write(uploadHead("/storage/v1/object/shot-reference-images/" + project + "/" + name, s.accessToken, size,
                        {"X-Forwarded-For: " + client}));
    return c;
  };
  const qint64 spooledBefore = spooledBytes();
  const QByteArray body = QByteArray(size - 1, 'j');
  auto first = held("b1.jpg", "203.0.113.1");
  first->write(body);
  auto second = held("b2.jpg", "203.0.113.1");
  second->write(body);
  auto other = held("b3.jpg", "203.0.113.2");
  other->write(body);
  // (up to a file buffer of each not yet written out)
  EXPECT_TRUE(waitFor([&] { return spooledBytes() - spooledBefore >= 3 * (size - 64 * 1024); }, 5000))
      << "the bodies are written to the spool folder as they arrive";
  EXPECT_LT(residentKiB(gateway.pid()) - before, 16 * 1024) << "57 MiB of held uploads";

  // The third of the first address passes its 40 MiB as its bytes come; the second of the other
  // the 59.5 MiB that large bodies of all may hold (an eighth of the 68 stays for small ones).
  auto perAddress = held("b4.jpg", "203.0.113.1");
  perAddress->write(QByteArray(4 * kMiB, 'j'));
  EXPECT_EQ(perAddress->nextStatus(), 503);
  EXPECT_EQ(perAddress->lastHead().contains("retry-after: 1"), true);
  auto global = held("b5.jpg", "203.0.113.2");
  global->write(QByteArray(4 * kMiB, 'j'));
  EXPECT_EQ(global->nextStatus(), 503);
  EXPECT_EQ(global->lastHead().contains("retry-after: 1"), true);

  // The held uploads complete and read back whole.
  first->write("j");
  EXPECT_EQ(first->nextStatus(20000), 200) << first->lastBody().constData();
  const Reply back = send("GET", QStringLiteral("/storage/v1/object/shot-reference-images/") + QString::fromUtf8(project) +
                                     QStringLiteral("/b1.jpg"),
                          {}, s.accessToken, {}, gateway.url());
  EXPECT_EQ(back.status, 200);
  EXPECT_EQ(back.body.size(), size);
  EXPECT_TRUE(back.body == QByteArray(size, 'j'));
}

// Bodies are charged with the bytes that came, not with what their heads announce: clients of two
// addresses announcing large bodies and trickling them do not shut out a third one's sign-in,
// refresh and writes. The public key alone and storage calls other than object writes get small
// bodies. One address holds at most its share, and when large bodies of all fill the budget, an
// eighth of it stays for small ones.
TEST(Limits, TrickledBodiesOfTwoAddressesDoNotShutOutAThird) {
  PrivateGateway gateway({QStringLiteral("QV_BODY_BUDGET_MIB=16"), QStringLiteral("QV_BODY_BUDGET_PER_ADDRESS_MIB=8")});
  ASSERT_TRUE(gateway.running());
  const QString email = uniqueEmail("third");
  const Session abuser = signUp();
  const Session third = signUp(email);
  const QHostAddress first(QStringLiteral("127.0.0.2")), second(QStringLiteral("127.0.0.3")),
      other(QStringLiteral("127.0.0.4"));
  const auto head = [](const QByteArray &path, const QByteArray &token, qint64 length) {
    return rawHead("POST", path,
                   {"apikey: " + anonKey(), "Authorization: Bearer " + token, "Content-Type: application/json",
                    "Content-Length: " + QByteArray::number(length)},
                   false);
  };
  const auto projectBody = [](qint64 length) {
    QByteArray body = QJsonDocument(QJsonObject{{"p_id", newId()}, {"p_name", "T"}, {"p_type", "film"},
                                                {"p_orientation", "landscape"}, {"p_client", ""},
                                                {"p_shooting_date", QJsonValue()}})
                          .toJson(QJsonDocument::Compact);
    return body + QByteArray(std::max<qint64>(0, length - body.size()), ' ');
  };
  // One whole request from an address: its status and answer.
  const auto call = [&](const QHostAddress &from, const QByteArray &path, const QByteArray &token,
                        const QByteArray &body, QByteArray *answer = nullptr) {
    RawConnection c(gateway.url(), from);
    c.write(head(path, token, body.size()) + body);
    const int status = c.nextStatus(20000);
    if (answer) *answer = c.lastBody();
    return status;
  };

  // 16 connections of each of two addresses announce 4 MiB and send a little now and then.
  std::vector<std::pair<std::unique_ptr<RawConnection>, QByteArray>> trickles;
  for (const QHostAddress &from : {first, second})
    for (int i = 0; i < 16; ++i) {
      trickles.emplace_back(std::make_unique<RawConnection>(gateway.url(), from), projectBody(4 * kMiB));
      trickles.back().first->write(head("/rest/v1/rpc/upsert_project", abuser.accessToken, 4 * kMiB));
    }
  qint64 sent = 0;
  const auto trickle = [&] {
    for (auto &t : trickles) t.first->write(t.second.mid(sent, 2048));
    sent += 2048;
  };
  trickle();

  // With the public key alone, or to a storage path that is not an object write, a large body is
  // refused from its head.
  {
    RawConnection anonymous(gateway.url(), first);
    anonymous.write(head("/rest/v1/rpc/upsert_project", anonKey(), 4 * kMiB));
    EXPECT_EQ(anonymous.nextStatus(5000), 413);
    RawConnection bucket(gateway.url(), first);
    bucket.write(head("/storage/v1/bucket", abuser.accessToken, 4 * kMiB));
    EXPECT_EQ(bucket.nextStatus(5000), 413);
  }
  // A user's expired token still takes a user's limit: the call is answered 401, to be refreshed.
  {
    QFile secret(TestEnv::sourceDir() + QStringLiteral("/.local/jwt-secret"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    const QByteArray expired = Jwt::sign({{"role", "authenticated"}, {"sub", abuser.userId}, {"session_id", newId()},
                                          {"exp", 1000}},
                                         secret.readAll().trimmed());
    EXPECT_EQ(call(other, "/rest/v1/rpc/upsert_project", expired, projectBody(256 * 1024)), 401);
  }
  trickle();

  QByteArray answer;
  EXPECT_EQ(call(other, "/auth/v1/token?grant_type=password", anonKey(),
                 QJsonDocument(QJsonObject{{"email", email}, {"password", "secret-1"}}).toJson(QJsonDocument::Compact),
                 &answer),
            200)
      << answer.constData();
  const QByteArray refresh = QJsonDocument::fromJson(answer).object().value("refresh_token").toString().toUtf8();
  trickle();
  EXPECT_EQ(call(other, "/auth/v1/token?grant_type=refresh_token", anonKey(),
                 QJsonDocument(QJsonObject{{"refresh_token", QString::fromUtf8(refresh)}}).toJson(QJsonDocument::Compact),
                 &answer),
            200)
      << answer.constData();
  trickle();
  EXPECT_EQ(call(other, "/rest/v1/rpc/upsert_project", third.accessToken, projectBody(0)), 204);
  trickle();

  // Not one trickle was refused: one of them completes.
  auto &[done, body] = trickles.front();
  done->write(body.mid(sent));
  EXPECT_EQ(done->nextStatus(20000), 204) << done->lastBody().constData();

  // Large bodies (uploads, whose bytes on disk show how far they came) fill what they may hold.
  // One address alone stops at its share of 8 MiB.
  const QByteArray project = projectOf(abuser).toUtf8();
  const auto upload = [&](const QHostAddress &from, qint64 length, qint64 now) {
    auto c = std::make_unique<RawConnection>(gateway.url(), from);
    c->write(uploadHead("/storage/v1/object/shot-reference-images/" + project + "/" + newId().toUtf8() + ".jpg",
                        abuser.accessToken, length) +
             QByteArray(now, 'j'));
    return c;
  };
  const qint64 spooledBefore = spooledBytes();
  auto large = upload(first, 8 * kMiB, 7 * kMiB);
  ASSERT_TRUE(waitFor([&] { return spooledBytes() - spooledBefore >= 7 * kMiB - 64 * 1024; }, 20000));
  EXPECT_EQ(upload(first, 2 * kMiB, 2 * kMiB)->nextStatus(20000), 503) << "past the share of the address";
  trickle();
  // Then the other to where large bodies of all pass 14 of the 16 MiB.
  auto hold = upload(second, 8 * kMiB, 6 * kMiB);
  ASSERT_TRUE(waitFor([&] { return spooledBytes() - spooledBefore >= 13 * kMiB - 128 * 1024; }, 20000));
  auto cut = upload(second, kMiB, kMiB);
  EXPECT_EQ(cut->nextStatus(20000), 503) << "past the large bodies of all";
  EXPECT_TRUE(cut->lastHead().contains("retry-after: 1"));
  trickle();
  // A small body of the third still passes; a large one does not.
  EXPECT_EQ(call(other, "/rest/v1/rpc/upsert_project", third.accessToken, projectBody(0)), 204);
  EXPECT_EQ(call(other, "/rest/v1/rpc/upsert_project", third.accessToken, projectBody(kMiB)), 503);
  EXPECT_TRUE(large->connected() && hold->connected());
}

// Downloads are sent from the file in pieces as the client takes them, smaller ones past the
// budget of unsent answers: 100 unread downloads of a 19 MiB object hold little of the gateway's
// memory, and a client that reads beside them gets the object whole.
TEST(Limits, UnreadDownloadsHoldLittle) {
  PrivateGateway gateway({QStringLiteral("QV_ANSWER_BUDGET_MIB=2")});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const QString path = QStringLiteral("/storage/v1/object/shot-reference-images/") + projectOf(s) +
                       QStringLiteral("/large.jpg");
  QByteArray object(19 * kMiB, 'd');
  for (qsizetype i = 0; i < object.size(); i += 4093) object[i] = char(i / 4093);
  ASSERT_EQ(send("POST", path, object, s.accessToken, {{"Content-Type", "image/jpeg"}}, gateway.url()).status, 200);
  const qint64 before = residentKiB(gateway.pid());

  std::vector<std::unique_ptr<QTcpSocket>> unread;
  const QUrl url(gateway.url());
  const QByteArray get = rawHead("GET", path.toUtf8(),
                                 {"apikey: " + anonKey(), "Authorization: Bearer " + s.accessToken}, false);
  for (int i = 0; i < 100; ++i) {
    unread.push_back(std::make_unique<QTcpSocket>());
    unread.back()->setReadBufferSize(16 * 1024);  // what it takes of the answer; no more is read
    unread.back()->connectToHost(url.host(), static_cast<quint16>(url.port()));
    unread.back()->write(get);
  }
  qint64 peak = 0;
  const auto answered = [&] {
    peak = std::max(peak, residentKiB(gateway.pid()));
    for (const auto &socket : unread)
      if (!socket->peek(12).startsWith("HTTP/1.1 200")) return false;
    return true;
  };
  EXPECT_TRUE(waitFor(answered, 30000)) << "every download is answered";
  const Reply whole = send("GET", path, {}, s.accessToken, {}, gateway.url());
  EXPECT_EQ(whole.status, 200);
  EXPECT_TRUE(whole.body == object) << whole.body.size();
  answered();
  EXPECT_LT(peak - before, 32 * 1024) << "100 downloads of 19 MiB unread; grew by " << (peak - before) << " KiB";
}

// A signed-in user's many unread sockets with many channels: each change is queued once per
// socket, the user's subscriptions are capped over all sockets, and past the budget of unsent
// bytes the largest queues are let go. Other subscribers are still served.
TEST(Limits, UnreadSocketsStayWithinTheUnsentBudget) {
  PrivateGateway gateway({QStringLiteral("QV_REALTIME_UNSENT_MIB=8"), QStringLiteral("QV_REALTIME_SOCKETS_PER_USER=80")});
  ASSERT_TRUE(gateway.running());
  const Session flooder = signUp();
  const Session reader = signUp();
  const qint64 before = residentKiB(gateway.pid());
  std::vector<std::unique_ptr<UnreadSocket>> sockets;
  for (int i = 0; i < 64; ++i) {
    sockets.push_back(std::make_unique<UnreadSocket>(gateway.url(), flooder.accessToken, 6));
    ASSERT_TRUE(sockets.back()->upgraded());
  }
  QString ws = gateway.url();
  ws.replace(QLatin1String("http://"), QLatin1String("ws://"));
  // Sockets that join `tables` subscriptions to "profiles"; what they hear is kept.
  const auto open = [&](QWebSocket &socket, QList<QString> &heard) {
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&heard](const QString &text) { heard.append(text); });
    socket.open(QUrl(ws + QStringLiteral("/realtime/v1/websocket?apikey=") + QString::fromUtf8(anonKey())));
    return waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
  };
  const auto join = [&](QWebSocket &socket, QList<QString> &heard, const QByteArray &token, int tables) {
    heard.clear();
    QJsonArray changes;
    for (int i = 0; i < tables; ++i) changes.append(QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "profiles"}});
    socket.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"topic", "realtime:live"}, {"event", "phx_join"}, {"ref", "1"},
                                  {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes", changes}}},
                                                          {"access_token", QString::fromUtf8(token)}}}})
            .toJson(QJsonDocument::Compact)));
    waitFor([&] { return !heard.isEmpty(); }, 5000);
    return heard.isEmpty() ? QString() : heard.first();
  };
  QWebSocket live;
  QList<QString> heard;
  ASSERT_TRUE(open(live, heard));
  ASSERT_TRUE(join(live, heard, reader.accessToken, 1).contains(QLatin1String("\"ok\"")));
  // Once the 384 subscriptions of the flooder are in place (their joins are handled in the
  // background), 17 more pass the 400 of one user.
  QWebSocket more;
  QList<QString> moreHeard;
  ASSERT_TRUE(open(more, moreHeard));
  QString refusal;
  EXPECT_TRUE(waitFor(
      [&] {
        refusal = join(more, moreHeard, flooder.accessToken, 17);
        return refusal.contains(QLatin1String("too many subscriptions for this user"));
      },
      10000))
      << qPrintable(refusal);
  heard.clear();

  // 200 changes of 7 KB that every socket of the flooder may read.
  const QString pad(7000, QLatin1Char('p'));
  qint64 peak = 0;
  for (int i = 0; i < 200; ++i) {
    peak = std::max(peak, residentKiB(gateway.pid()));
    const QJsonObject row{{"id", flooder.userId}, {"user_id", flooder.userId}, {"display_name", pad}};
    Db().query("SELECT pg_notify('qv_changes', $1)",
               {QJsonDocument(QJsonObject{{"table", "profiles"}, {"type", "UPDATE"}, {"record", row}})
                    .toJson(QJsonDocument::Compact)});
  }
  const QString marker = QStringLiteral("live-") + newId();
  const QJsonObject row{{"id", reader.userId}, {"user_id", reader.userId}, {"display_name", marker}};
  Db().query("SELECT pg_notify('qv_changes', $1)",
             {QJsonDocument(QJsonObject{{"table", "profiles"}, {"type", "UPDATE"}, {"record", row}})
                  .toJson(QJsonDocument::Compact)});
  EXPECT_TRUE(waitFor([&] { return !heard.isEmpty() && heard.last().contains(marker); }, 10000)) << "another subscriber is served";
  EXPECT_EQ(send("GET", QStringLiteral("/health"), {}, {}, {}, gateway.url()).status, 200);
  peak = std::max(peak, residentKiB(gateway.pid()));
  EXPECT_LT(peak - before, 40 * 1024) << "89 MiB of changes for unread sockets; grew by " << (peak - before) << " KiB";
}

// Transfers are limited by their progress over each window, not by a total time: an upload that
// keeps up goes on as long as it needs; one that falls behind is cut.
TEST(Limits, AnUploadThatKeepsUpCompletesAndOneThatFallsBehindIsCut) {
  PrivateGateway gateway({QStringLiteral("QV_TRANSFER_WINDOW=1"), QStringLiteral("QV_TRANSFER_MIN_RATE=32768")});
  ASSERT_TRUE(gateway.running());
  const Session s = signUp();
  const auto paced = [&](const QByteArray &name, int piece, int everyMs, qint64 size) {
    RawConnection c(gateway.url());
    c.write(uploadHead("/storage/v1/object/avatars/" + s.userId.toUtf8() + "/" + name, s.accessToken, size));
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    while (sent < size && c.connected()) {
      waitFor([&] { return clock.elapsed() >= everyMs * (sent / piece); }, 1000);
      c.write(QByteArray(static_cast<int>(std::min<qint64>(piece, size - sent)), 'k'));
      sent += piece;
    }
    return c.nextStatus(5000);
  };
  // About 100 KiB/s for three windows and more.
  EXPECT_EQ(paced("steady.jpg", 10 * 1024, 100, 400 * 1024), 200);
  // About 8 KiB/s: cut after its first window.
  EXPECT_EQ(paced("slow.jpg", 1024, 125, 400 * 1024), 0);
}

// One client filling its share of the worker queue gets 503 with Retry-After while another's
// requests are still taken, and served in turn rather than behind all of the first one's.
TEST(Limits, AClientFillingTheQueueDoesNotHoldUpAnother) {
  PrivateGateway gateway({QStringLiteral("QV_WORKERS=1"), QStringLiteral("QV_QUEUE_PER_ADDRESS=4"),
                          QStringLiteral("QV_TRUSTED_PROXIES=127.0.0.1")});
  ASSERT_TRUE(gateway.running());
  const Session busy = signUp();
  const Session calm = signUp();
  Db db;
  // The only worker waits inside an upload of the busy client on a lock this test holds.
  const QByteArray key = "avatars/" + busy.userId.toUtf8() + "/block.jpg";
  db.query("SELECT pg_advisory_lock(hashtextextended($1, 0))", {key});
  RawConnection blocked(gateway.url());
  blocked.write(uploadHead("/storage/v1/object/" + key, busy.accessToken, 1, {"X-Forwarded-For: 198.51.100.1"}) + "b");
  ASSERT_TRUE(waitFor(
      [&] { return db.query("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted")[0][0] != "0"; },
      10000));

  const auto projectCall = [](const Session &s, const QByteArray &client, const QString &name) {
    const QByteArray body = QJsonDocument(QJsonObject{{"p_id", newId()}, {"p_name", name}, {"p_type", "film"},
                                                      {"p_orientation", "landscape"}, {"p_client", ""},
                                                      {"p_shooting_date", QJsonValue()}})
                                .toJson(QJsonDocument::Compact);
    return rawHead("POST", "/rest/v1/rpc/upsert_project",
                   {"apikey: " + anonKey(), "Authorization: Bearer " + s.accessToken, "Content-Type: application/json",
                    "X-Forwarded-For: " + client, "Content-Length: " + QByteArray::number(body.size())},
                   false) +
           body;
  };
  const QString tag = newId();
  std::vector<std::unique_ptr<RawConnection>> flood;
  int refused = 0;
  std::vector<RawConnection *> waiting;
  for (int i = 0; i < 10; ++i) {
    flood.push_back(std::make_unique<RawConnection>(gateway.url()));
    flood.back()->write(projectCall(busy, "198.51.100.1", QStringLiteral("busy-%1-%2").arg(tag).arg(i)));
    if (flood.back()->nextStatus(300) == 503 && flood.back()->lastHead().contains("retry-after: 1"))
      ++refused;
    else
      waiting.push_back(flood.back().get());
  }
  EXPECT_EQ(refused, 6) << "four wait, the rest are refused at once";
  RawConnection calmCall(gateway.url());
  calmCall.write(projectCall(calm, "198.51.100.2", QStringLiteral("calm-") + tag));
  EXPECT_EQ(calmCall.nextStatus(300), 0) << "taken, waiting its turn";

  db.query("SELECT pg_advisory_unlock(hashtextextended($1, 0))", {key});
  EXPECT_EQ(calmCall.nextStatus(10000), 204);
  EXPECT_EQ(blocked.nextStatus(10000), 200);
  for (RawConnection *c : waiting) EXPECT_EQ(c->nextStatus(10000), 204);
  // The order the worker took them in: the calm client's call right after the busy one's next.
  const auto order = db.query(
      "SELECT p.name FROM activity_events e JOIN projects p ON p.id = e.entity_id "
      "WHERE p.name LIKE '%' || $1 || '%' ORDER BY e.seq",
      {tag.toUtf8()});
  QStringList names;
  for (const QStringList &row : order) names.append(row[0].section(QLatin1Char('-'), 0, 0));
  EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), "busy calm busy busy busy");
}

TEST(ClientAddress, LimitsCountAnIpv6ClientByItsSlash64) {
  using ClientAddress::limitKey;
  EXPECT_EQ(limitKey(QHostAddress(QStringLiteral("2001:db8:1:2:aaaa::1"))),
            limitKey(QHostAddress(QStringLiteral("2001:db8:1:2:ffff:ffff:ffff:ffff"))));
  EXPECT_NE(limitKey(QHostAddress(QStringLiteral("2001:db8:1:2::1"))),
            limitKey(QHostAddress(QStringLiteral("2001:db8:1:3::1"))));
  EXPECT_EQ(limitKey(QHostAddress(QStringLiteral("2001:db8:1:2::1"))), QStringLiteral("2001:db8:1:2::/64"));
  EXPECT_EQ(limitKey(QHostAddress(QStringLiteral("::ffff:192.0.2.7"))), QStringLiteral("192.0.2.7"));
  EXPECT_NE(limitKey(QHostAddress(QStringLiteral("192.0.2.7"))), limitKey(QHostAddress(QStringLiteral("192.0.2.8"))));
}

// A client reaching the gateway over IPv6 is counted by its /64: the lookups of addresses of one
// /64 share one limit, another /64 has its own. The clients come through a trusted proxy on ::1,
// the one IPv6 address a test machine has.
TEST(ClientAddress, AnIpv6ClientIsLimitedByItsSlash64) {
  if (!TestEnv::requireTool(QTcpServer().listen(QHostAddress::LocalHostIPv6), "IPv6 loopback")) GTEST_SKIP();
  PrivateGateway gateway({QStringLiteral("QV_LOOKUP_LIMIT=3"), QStringLiteral("QV_TRUSTED_PROXIES=::1")},
                         QStringLiteral("::1"));
  ASSERT_TRUE(gateway.running());
  const auto lookup = [&](const QByteArray &client) {
    return send("POST", QStringLiteral("/rest/v1/rpc/email_signup_status"), R"({"p_email":"nobody@example.test"})",
                {}, {{"X-Forwarded-For", client}}, gateway.url())
        .status;
  };
  QList<int> statuses;
  for (const char *client : {"2001:db8:1:2::1", "2001:db8:1:2::2", "2001:db8:1:2:ffff::3", "2001:db8:1:2:a:b:c:d"})
    statuses.append(lookup(client));
  EXPECT_NE(statuses[2], 429);
  EXPECT_EQ(statuses[3], 429) << "four addresses of one /64 counted apart";
  EXPECT_NE(lookup("2001:db8:1:3::1"), 429);
}

TEST(ClientAddress, ForwardedForIsBelievedOnlyFromTrustedProxies) {
  QList<ClientAddress::Subnet> proxies;
  ASSERT_TRUE(ClientAddress::parseSubnets(QStringLiteral("10.0.0.1, 192.168.0.0/16"), &proxies));
  EXPECT_FALSE(ClientAddress::parseSubnets(QStringLiteral("10.0.0.1, proxy"), &proxies));
  const QHostAddress proxy(QStringLiteral("10.0.0.1"));
  const QHostAddress stranger(QStringLiteral("198.51.100.9"));
  struct Case {
    const char *name;
    QHostAddress peer;
    QByteArray forwarded;
    const char *client;
  };
  for (const Case &c : {
           Case{"no proxies trusted: the peer", stranger, "203.0.113.5", "198.51.100.9"},
           Case{"through the proxy", proxy, "203.0.113.5", "203.0.113.5"},
           Case{"a client's own claim left of it is passed over", proxy, "1.2.3.4, 203.0.113.5", "203.0.113.5"},
           Case{"through two trusted proxies", proxy, "203.0.113.5, 192.168.4.4", "203.0.113.5"},
           Case{"nothing forwarded", proxy, "", "10.0.0.1"},
           Case{"garbage", proxy, "unknown", "10.0.0.1"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClientAddress::client(c.peer, c.forwarded, proxies).toString(), QString::fromLatin1(c.client));
  }
}
