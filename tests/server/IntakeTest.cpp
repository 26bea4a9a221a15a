// Requests written byte for byte to a gateway of their own: a head that announces too large a
// body, or carries no key, is answered before any of the body is read; a chunked body is cut off
// at the limit; the gateway's memory does not grow with what a refused client keeps sending.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include "GatewaySupport.h"

using namespace gw;

TEST(Intake, HeadsAnnouncingTooMuchOrNoKeyAreAnsweredBeforeTheBody) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  const qint64 before = residentKiB(gateway.pid());
  ASSERT_GT(before, 0);

  struct Case {
    const char *name;
    QByteArray head;
    int status;
    QByteArray body;  // a part of the expected answer
  };
  const QList<Case> cases{
      {"400 MiB for a procedure", rawHead("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 419430400"}), 413,
       "PGRST413"},
      {"26 MiB for an upload", rawHead("POST", "/storage/v1/object/avatars/x/a.jpg", {"Content-Length: 27262976"}),
       413, "\"statusCode\":\"413\""},
      {"a body without a key", rawHead("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 1000"}, false), 401,
       "No API key"},
      {"an upload with a forged key",
       rawHead("PUT", "/storage/v1/object/avatars/x/a.jpg", {"Content-Length: 1000", "apikey: forged"}, false), 401,
       "Invalid API key"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(gateway.url());
    ASSERT_TRUE(connection.connected());
    connection.write(c.head);
    EXPECT_EQ(connection.nextStatus(), c.status);
    EXPECT_TRUE(connection.lastBody().contains(c.body)) << connection.lastBody().constData();
  }

  // A refused client that sends its body anyway does not make the gateway hold it.
  RawConnection stubborn(gateway.url());
  stubborn.write(rawHead("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 419430400"}));
  EXPECT_EQ(stubborn.nextStatus(), 413);
  const QByteArray mebibyte(1024 * 1024, 'x');
  for (int i = 0; i < 64 && stubborn.connected(); ++i) stubborn.write(mebibyte);
  EXPECT_TRUE(stubborn.closedWithin(5000));
  EXPECT_LT(residentKiB(gateway.pid()) - before, 16 * 1024);
}

TEST(Intake, ChunkedBodiesAreCutAtTheLimitAndRequestsOfOneConnectionStayApart) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  RawConnection connection(gateway.url());
  ASSERT_TRUE(connection.connected());

  // Bodies of every size below the limit pass, one request after another on the same connection.
  const QByteArray json = R"({"p_email":"nobody@example.test"})";
  connection.write(rawHead("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Content-Length: " + QByteArray::number(json.size())}) +
                   json);
  EXPECT_EQ(connection.nextStatus(), 200);
  connection.write(rawHead("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Transfer-Encoding: chunked"}) +
                   QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n0\r\n\r\n");
  EXPECT_EQ(connection.nextStatus(), 200);
  EXPECT_EQ(connection.lastBody(), QByteArray("\"new\""));

  // A chunked body past 8 MiB is refused there, although it has not ended.
  connection.write(rawHead("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Transfer-Encoding: chunked"}));
  const QByteArray chunk(1024 * 1024, ' ');
  for (int i = 0; i < 9 && connection.connected(); ++i) connection.write("100000\r\n" + chunk + "\r\n");
  EXPECT_EQ(connection.nextStatus(), 413);
}

// A request that comes in pieces right after the answer before it is read whole, whichever
// thread reads its first piece: cut within the head, between head and body, within the body or a
// chunked body, or sent together with the start of the request behind it.
TEST(Intake, ARequestInPiecesAfterAnAnswerIsReadWhole) {
  const QByteArray json = R"({"p_email":"nobody@example.test"})";
  const QByteArray request = rawHead("POST", "/rest/v1/rpc/email_signup_status",
                                     {"Content-Type: application/json",
                                      "Content-Length: " + QByteArray::number(json.size())}) +
                             json;
  const QByteArray chunked =
      rawHead("POST", "/rest/v1/rpc/email_signup_status", {"Content-Type: application/json", "Transfer-Encoding: chunked"}) +
      "5\r\n" + json.left(5) + "\r\n" + QByteArray::number(json.size() - 5, 16) + "\r\n" + json.mid(5) + "\r\n0\r\n\r\n";
  const qsizetype headEnd = request.indexOf("\r\n\r\n") + 4;
  struct Case {
    const char *name;
    QList<QByteArray> pieces;
    int answers;
  };
  const QList<Case> cases{
      {"cut within the head", {request.left(20), request.mid(20)}, 1},
      {"cut after the head", {request.left(headEnd), request.mid(headEnd)}, 1},
      {"cut within the body", {request.left(request.size() - 5), request.right(5)}, 1},
      {"a chunked body after its first chunk",
       {chunked.left(chunked.indexOf(json.left(5)) + 7), chunked.mid(chunked.indexOf(json.left(5)) + 7)}, 1},
      {"with the start of the next", {request + request.left(30), request.mid(30)}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(baseUrl());
    ASSERT_TRUE(connection.connected());
    connection.write(request);
    ASSERT_EQ(connection.nextStatus(), 200);
    for (const QByteArray &piece : c.pieces) {
      connection.write(piece);
      QThread::msleep(30);  // the next piece comes apart
    }
    for (int i = 0; i < c.answers; ++i) {
      EXPECT_EQ(connection.nextStatus(), 200);
      EXPECT_EQ(connection.lastBody(), QByteArray("\"new\""));
    }
  }
}

// Framing two parsers could read two ways, and heads past their limits: each is answered and the
// connection closed before any body is read, and what the client keeps pouring in is not held.
TEST(Intake, AmbiguousFramingAndOversizedHeadsAreRefusedBeforeTheBody) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  const qint64 before = residentKiB(gateway.pid());
  ASSERT_GT(before, 0);

  const auto post = [](const QList<QByteArray> &headers, bool withKey = true) {
    return rawHead("POST", "/rest/v1/rpc/email_signup_status", headers, withKey);
  };
  QList<QByteArray> manyLines;
  for (int i = 0; i < 101; ++i) manyLines.append("X-Line-" + QByteArray::number(i) + ": v");
  QList<QByteArray> wideLines;
  for (int i = 0; i < 70; ++i) wideLines.append("X-Wide-" + QByteArray::number(i) + ": " + QByteArray(1000, 'w'));
  const QByteArray open = "POST /rest/v1/rpc/email_signup_status HTTP/1.1\r\nHost: 127.0.0.1\r\n";

  struct Case {
    const char *name;
    QByteArray bytes;
    int status;
  };
  const QList<Case> cases{
      {"two Transfer-Encoding headers", post({"Transfer-Encoding: chunked", "Transfer-Encoding: chunked"}), 400},
      {"chunked, identity", post({"Transfer-Encoding: chunked, identity"}), 400},
      {"xchunked", post({"Transfer-Encoding: xchunked"}), 400},
      {"Transfer-Encoding with Content-Length", post({"Transfer-Encoding: chunked", "Content-Length: 100"}), 400},
      {"a head line holding only a space", post({"Content-Length: 5", " "}), 400},
      {"a folded header", post({"X-Note: a", "  b", "Content-Length: 5"}), 400},
      {"a repeated Content-Length", post({"Content-Length: 5", "Content-Length: 5"}), 400},
      {"a signed Content-Length", post({"Content-Length: +5"}), 400},
      {"a hex Content-Length", post({"Content-Length: 0x10"}), 400},
      {"white space before a colon", post({"Content-Length : 5"}), 400},
      {"a bare CR", post({"X-Note: a\rb", "Content-Length: 5"}), 400},
      {"a NUL", post({QByteArray("X-Note: a\0b", 11), "Content-Length: 5"}), 400},
      {"a chunk size that is not plain hex", post({"Transfer-Encoding: chunked"}) + "0x10\r\n\r\n", 400},
      {"an upgrade on a chunked request without a key",
       post({"Upgrade: websocket", "Connection: Upgrade", "Transfer-Encoding: chunked"}, false), 401},
      {"a request line over 16 KiB", "GET /" + QByteArray(17 * 1024, 'a') + " HTTP/1.1\r\n", 400},
      {"more than 100 header lines", post(manyLines), 400},
      {"a head over 64 KiB", post(wideLines), 400},
      {"a head line that never ends", open + "X-Endless: " + QByteArray(70 * 1024, 'e'), 400},
  };
  const QByteArray mebibyte(1024 * 1024, 'x');
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(gateway.url());
    ASSERT_TRUE(connection.connected());
    connection.write(c.bytes);
    EXPECT_EQ(connection.nextStatus(), c.status);
    for (int i = 0; i < 8 && connection.connected(); ++i) connection.write(mebibyte);
    EXPECT_TRUE(connection.closedWithin(10000));
  }
  EXPECT_LT(residentKiB(gateway.pid()) - before, 16 * 1024);

  // The gateway still serves, and a chunked body with an upgrade header is only a chunked body.
  RawConnection keyed(gateway.url());
  const QByteArray json = R"({"p_email":"nobody@example.test"})";
  keyed.write(post({"Content-Type: application/json", "Upgrade: websocket", "Connection: Upgrade",
                    "Transfer-Encoding: chunked"}) +
              QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n0\r\n\r\n");
  EXPECT_EQ(keyed.nextStatus(), 200);
  EXPECT_EQ(keyed.lastBody(), QByteArray("\"new\""));
}

// Framing the HTTP parser would let through and only the gateway's own checks refuse: each is
// answered 400 with the reason of that check (the parser's refusals read "Bad request: ...").
TEST(Intake, FramingOnlyTheGatewaysOwnChecksRefuse) {
  const auto post = [](const QList<QByteArray> &headers) {
    return rawHead("POST", "/rest/v1/rpc/email_signup_status", headers);
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *reason;
  };
  const QList<Case> cases{
      {"identity, then chunked", post({"Transfer-Encoding: identity", "Transfer-Encoding: chunked"}) + "5\r\nhello\r\n0\r\n\r\n",
       "Transfer-Encoding may be given once"},
      {"a Content-Length listed twice", post({"Content-Length: 5, 5"}) + "hello", "Malformed Content-Length"},
      {"a Content-Length of two numbers", post({"Content-Length: 5,5"}) + "hello", "Malformed Content-Length"},
      {"a bare LF between head lines",
       "POST /rest/v1/rpc/email_signup_status HTTP/1.1\r\nHost: 127.0.0.1\nContent-Length: 0\r\n\r\n",
       "Bare LF in the request head"},
      {"a bare LF ending the head", "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\n", "Bare LF in the request head"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(baseUrl());
    ASSERT_TRUE(connection.connected());
    connection.write(c.bytes);
    EXPECT_EQ(connection.nextStatus(), 400);
    EXPECT_EQ(QJsonDocument::fromJson(connection.lastBody()).object().value(QLatin1String("message")).toString().toStdString(),
              c.reason);
  }
}

// HEAD answers with the headers of the GET, its length included, and no body: the next answer on
// the same connection starts right after the head.
TEST(Intake, HeadAnswersCarryNoBody) {
  const Session s = signUp();
  const QByteArray path = "/rest/v1/profiles?select=id&id=eq.00000000-0000-0000-0000-000000000000";
  const QList<QByteArray> headers{"apikey: " + anonKey(), "Authorization: Bearer " + s.accessToken};
  RawConnection connection(baseUrl());
  ASSERT_TRUE(connection.connected());
  connection.write(rawHead("HEAD", path, headers, false) + rawHead("GET", path, headers, false));
  EXPECT_EQ(connection.nextStatus(3000, true), 200);
  EXPECT_TRUE(connection.lastHead().contains("content-length: 2")) << connection.lastHead().constData();
  EXPECT_EQ(connection.nextStatus(), 200);
  EXPECT_EQ(connection.lastBody(), QByteArray("[]"));
}

// An answer larger than the socket takes at once comes whole, and the request sent right behind it
// on the same connection is answered after it.
TEST(Intake, ALargeAnswerAndTheRequestBehindItComeWholeAndInOrder) {
  const Session s = signUp();
  const QString project = newId();
  const QJsonObject args{{"p_id", project},        {"p_name", "large"}, {"p_type", "film"},
                         {"p_orientation", "landscape"}, {"p_client", ""}, {"p_shooting_date", QJsonValue()}};
  ASSERT_LT(sendJson("POST", QStringLiteral("/rest/v1/rpc/upsert_project"), args, s.accessToken).status, 300);
  constexpr int kShots = 40;
  constexpr int kChars = 100000;  // 300 KB of UTF-8 a shot
  Db().query("INSERT INTO public.shots (id, project_id, \"order\", shot_number, size, movement, content, dialogue, "
             "duration_sec, tags, status) SELECT gen_random_uuid(), $1::uuid, g, g::text, '', '', repeat('镜', " +
                 QByteArray::number(kChars) + "), '', 3, '{}', 'pending' FROM generate_series(1, " +
                 QByteArray::number(kShots) + ") g",
             {project.toUtf8()});

  const QList<QByteArray> headers{"apikey: " + anonKey(), "Authorization: Bearer " + s.accessToken};
  RawConnection connection(baseUrl());
  ASSERT_TRUE(connection.connected());
  connection.write(rawHead("GET", "/rest/v1/shots?select=content&project_id=eq." + project.toUtf8(), headers, false) +
                   rawHead("GET", "/rest/v1/profiles?select=id&id=eq." + s.userId.toUtf8(), headers, false));
  ASSERT_EQ(connection.nextStatus(60000), 200);
  const QJsonArray shots = QJsonDocument::fromJson(connection.lastBody()).array();
  ASSERT_EQ(shots.size(), kShots);
  for (const QJsonValue &shot : shots)
    EXPECT_EQ(shot.toObject().value(QLatin1String("content")).toString(), QString(kChars, QChar(0x955C)));
  ASSERT_EQ(connection.nextStatus(30000), 200);
  const QJsonArray profiles = QJsonDocument::fromJson(connection.lastBody()).array();
  ASSERT_EQ(profiles.size(), 1);
  EXPECT_EQ(profiles.first().toObject().value(QLatin1String("id")).toString(), s.userId);
}
