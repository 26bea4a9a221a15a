// Requests written byte for byte to a gateway of their own: a head that announces too large a
// body, or carries no key, is answered before any of the body is read; a chunked body is cut off
// at the limit; the gateway's memory does not grow with what a refused client keeps sending.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// One connection, written to byte for byte.
class RawConnection {
public:
  explicit RawConnection(const QString &base) {
    const QUrl url(base);
    m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    m_socket.waitForConnected(5000);
  }

  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

  void write(const QByteArray &bytes) {
    m_socket.write(bytes);
    while (m_socket.bytesToWrite() > 0 && m_socket.state() == QAbstractSocket::ConnectedState)
      m_socket.waitForBytesWritten(1000);
  }

  // The status of the next answer within the timeout (0 when none came), consumed with its body.
  int nextStatus(int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      const qsizetype end = m_in.indexOf("\r\n\r\n");
      if (end >= 0) {
        const qsizetype lengthAt = m_in.toLower().indexOf("content-length:");
        const qsizetype bodyLength =
            lengthAt >= 0 && lengthAt < end ? m_in.mid(lengthAt + 15, m_in.indexOf("\r\n", lengthAt) - lengthAt - 15)
                                                  .trimmed()
                                                  .toLongLong()
                                            : 0;
        if (m_in.size() >= end + 4 + bodyLength) {
          const int status = m_in.left(m_in.indexOf("\r\n")).split(' ').value(1).toInt();
          m_lastBody = m_in.mid(end + 4, bodyLength);
          m_in.remove(0, end + 4 + bodyLength);
          return status;
        }
      }
      const qint64 left = timeoutMs - clock.elapsed();
      if (left <= 0) return 0;
      if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(static_cast<int>(left))) return 0;
      m_in += m_socket.readAll();
    }
  }

  QByteArray lastBody() const { return m_lastBody; }

private:
  QTcpSocket m_socket;
  QByteArray m_in;
  QByteArray m_lastBody;
};

QByteArray head(const QByteArray &method, const QByteArray &path, const QList<QByteArray> &headers,
                bool withKey = true) {
  QByteArray out = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (withKey) out += "apikey: " + anonKey() + "\r\nAuthorization: Bearer " + anonKey() + "\r\n";
  for (const QByteArray &h : headers) out += h + "\r\n";
  return out + "\r\n";
}

qint64 residentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

}  // namespace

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
      {"400 MiB for a procedure", head("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 419430400"}), 413,
       "PGRST413"},
      {"26 MiB for an upload", head("POST", "/storage/v1/object/avatars/x/a.jpg", {"Content-Length: 27262976"}),
       413, "\"statusCode\":\"413\""},
      {"a body without a key", head("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 1000"}, false), 401,
       "No API key"},
      {"an upload with a forged key",
       head("PUT", "/storage/v1/object/avatars/x/a.jpg", {"Content-Length: 1000", "apikey: forged"}, false), 401,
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
  stubborn.write(head("POST", "/rest/v1/rpc/gw_none", {"Content-Length: 419430400"}));
  EXPECT_EQ(stubborn.nextStatus(), 413);
  const QByteArray mebibyte(1024 * 1024, 'x');
  for (int i = 0; i < 64 && stubborn.connected(); ++i) stubborn.write(mebibyte);
  waitFor([] { return false; }, 200);
  EXPECT_LT(residentKiB(gateway.pid()) - before, 16 * 1024);
}

TEST(Intake, ChunkedBodiesAreCutAtTheLimitAndRequestsOfOneConnectionStayApart) {
  PrivateGateway gateway({});
  ASSERT_TRUE(gateway.running());
  RawConnection connection(gateway.url());
  ASSERT_TRUE(connection.connected());

  // Bodies of every size below the limit pass, one request after another on the same connection.
  const QByteArray json = R"({"p_email":"nobody@example.test"})";
  connection.write(head("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Content-Length: " + QByteArray::number(json.size())}) +
                   json);
  EXPECT_EQ(connection.nextStatus(), 200);
  connection.write(head("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Transfer-Encoding: chunked"}) +
                   QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n0\r\n\r\n");
  EXPECT_EQ(connection.nextStatus(), 200);
  EXPECT_EQ(connection.lastBody(), QByteArray("\"new\""));

  // A chunked body past 8 MiB is refused there, although it has not ended.
  connection.write(head("POST", "/rest/v1/rpc/email_signup_status",
                        {"Content-Type: application/json", "Transfer-Encoding: chunked"}));
  const QByteArray chunk(1024 * 1024, ' ');
  for (int i = 0; i < 9 && connection.connected(); ++i) connection.write("100000\r\n" + chunk + "\r\n");
  EXPECT_EQ(connection.nextStatus(), 413);
}
