/*
 * Gives server tests their clients and servers: HTTP through Qt's network stack or raw sockets,
 * SQL through libpq, and child gateway processes whose database link can be cut. Addresses and
 * keys come from TestEnv, and send() underlies sendJson(), signUp() and the health poll of a
 * PrivateGateway. Checks inside the helpers are EXPECTs, so a failed step marks the test and still
 * returns, often with empty values. send() and waitFor() run the event loop, which a DatabaseRelay
 * needs to move bytes; Db, rawStatus() and RawConnection block the thread, so a relay living in it
 * stands still meanwhile.
 */
#include "GatewaySupport.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QUrl>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVarLengthArray>

#include "TestEnv.h"

namespace gw {

// The body true becomes [true] and yields its first element. An empty body becomes [], which has
// none, so the result is Undefined and object() or array() comes out empty.
QJsonValue Reply::json() const {
  const QJsonDocument doc = QJsonDocument::fromJson(body);
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) return doc.array();
  // Bare scalars ("registered", true) parse when wrapped in an array.
  const QJsonDocument wrapped = QJsonDocument::fromJson("[" + body + "]");
  return wrapped.isArray() && !wrapped.array().isEmpty() ? wrapped.array().first()
                                                         : QJsonValue(QJsonValue::Undefined);
}

// The first match wins when a header is repeated. A missing header gives an empty array, so
// isEmpty() cannot tell it from a header sent without a value.
QByteArray Reply::header(const QByteArray &name) const {
  for (const auto &h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QString baseUrl() {
  return TestEnv::backendSetting("QV_BACKEND_URL");
}
QByteArray anonKey() {
  return TestEnv::backendSetting("QV_BACKEND_ANON_KEY").toUtf8();
}
QByteArray serviceKey() {
  return TestEnv::backendSetting("QV_BACKEND_SERVICE_KEY").toUtf8();
}

// The condition is tested before any event is processed and once more on return, so a success
// calls done() at least twice: it must tolerate repeats and stay true. The time is checked only
// between calls, so a slow done() can overrun timeoutMs.
bool waitFor(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents() returns at once when nothing is pending; the pause keeps the loop from using
    // a whole core.
    QThread::msleep(2);
  }
  return done();
}

Reply send(const QByteArray &method, const QString &path, const QByteArray &body, const QByteArray &token,
           const Headers &headers, const QString &base) {
  // Shared by all calls, so connections and cookies can carry over from one request to the next.
  // It is built on first use, when QCoreApplication must already exist.
  static QNetworkAccessManager manager;
  QNetworkRequest request(QUrl((base.isEmpty() ? baseUrl() : base) + path));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setRawHeader("apikey", anonKey());
  request.setRawHeader("Authorization", "Bearer " + (token.isEmpty() ? anonKey() : token));
  if (!body.isEmpty()) request.setRawHeader("Content-Type", "application/json");
  // Set last on purpose: setRawHeader() replaces a value of the same name, so a caller can
  // override apikey, Authorization or Content-Type.
  for (const auto &h : headers) request.setRawHeader(h.first, h.second);
  // A stalled transfer is aborted after 20 s, which also emits finished, so the loop below cannot
  // wait forever.
  request.setTransferTimeout(20000);
  QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  Reply out;
  // Without an HTTP answer (connection refused, timeout) the attribute is unset and the status
  // becomes 0.
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.body = reply->readAll();
  for (const auto &pair : reply->rawHeaderPairs()) out.headers.append(pair);
  reply->deleteLater();
  return out;
}

Reply sendJson(const QByteArray &method, const QString &path, const QJsonValue &body, const QByteArray &token,
               const Headers &headers, const QString &base) {
  // Null, strings, numbers and booleans leave this empty, so the request goes out with no body and
  // no Content-Type. An empty object is still sent as {}.
  QByteArray bytes;
  if (body.isObject())
    bytes = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  else if (body.isArray())
    bytes = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
  return send(method, path, bytes, token, headers, base);
}

// The token is sent as given, with no fallback to the public key as in send(). Returns 0 when the
// connection fails or no status line arrives.
int rawStatus(const QByteArray &method, const QByteArray &path, const QByteArray &token,
              const QByteArray &body, const QByteArray &contentType) {
  const QUrl base(baseUrl());
  QTcpSocket socket;
  socket.connectToHost(base.host(), static_cast<quint16>(base.port()));
  if (!socket.waitForConnected(5000)) return 0;
  QByteArray request =
      method + ' ' + path + " HTTP/1.1\r\nHost: " + base.host().toUtf8() + "\r\napikey: " + anonKey() +
      "\r\nAuthorization: Bearer " + token + "\r\nContent-Type: " + contentType +
      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  socket.write(request);
  // The request asks for Connection: close, so reading goes on until the peer closes or stays
  // silent for 5 s.
  QByteArray answer;
  while (socket.waitForReadyRead(5000)) answer += socket.readAll();
  const QList<QByteArray> status = answer.left(answer.indexOf("\r\n")).split(' ');
  return status.size() >= 2 ? status[1].toInt() : 0;
}

QString uniqueEmail(const char *tag) {
  return QStringLiteral("%1-%2@example.test")
      .arg(QLatin1String(tag), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

QString uniquePhone() {
  // 86 + 11 digits starting "19" keeps clear of real-looking numbers.
  const quint64 n = QUuid::createUuid().data1 % 1000000000ULL;
  return QStringLiteral("8619%1").arg(n, 9, 10, QLatin1Char('0'));
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Absent fields become empty strings, so an error reply yields a Session with empty tokens rather
// than a failure here.
Session Session::from(const Reply &reply) {
  const QJsonObject o = reply.object();
  Session s;
  s.accessToken = o.value(QLatin1String("access_token")).toString().toUtf8();
  s.refreshToken = o.value(QLatin1String("refresh_token")).toString().toUtf8();
  s.user = o.value(QLatin1String("user")).toObject();
  s.userId = s.user.value(QLatin1String("id")).toString();
  return s;
}

Session signUp(const QString &email, const QString &password) {
  const Reply r = sendJson("POST", QStringLiteral("/auth/v1/signup"),
                           QJsonObject{{QStringLiteral("email"), email.isEmpty() ? uniqueEmail() : email},
                                       {QStringLiteral("password"), password}});
  EXPECT_EQ(r.status, 200) << r.body.constData();
  return Session::from(r);
}

Db::Db() {
  m_conn = PQconnectdb(TestEnv::backendSetting("QV_DATABASE_URL").toUtf8().constData());
  EXPECT_EQ(PQstatus(m_conn), CONNECTION_OK) << PQerrorMessage(m_conn);
  // Keeps NOTICE messages, which libpq prints to stderr by default, out of the test output.
  PQclear(PQexec(m_conn, "SET client_min_messages = warning"));
}

Db::~Db() {
  PQfinish(m_conn);
}

// Without parameters PQexec() accepts several statements separated by semicolons and gives the
// last result; with parameters only one statement is allowed. Values travel as text, and a null
// QByteArray arrives as an empty string, not as NULL. A failed statement returns no rows.
QList<QStringList> Db::query(const QByteArray &sql, const QList<QByteArray> &params) {
  QVarLengthArray<const char *, 8> values;
  for (const QByteArray &p : params) values.append(p.constData());
  PGresult *r = params.isEmpty() ? PQexec(m_conn, sql.constData())
                                 : PQexecParams(m_conn, sql.constData(), static_cast<int>(params.size()),
                                                nullptr, values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(r);
  EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
      << PQresultErrorMessage(r) << sql.constData();
  QList<QStringList> rows;
  for (int i = 0; i < PQntuples(r); ++i) {
    QStringList row;
    for (int c = 0; c < PQnfields(r); ++c)
      row.append(PQgetisnull(r, i, c) ? QString() : QString::fromUtf8(PQgetvalue(r, i, c)));
    rows.append(row);
  }
  PQclear(r);
  return rows;
}

// When nothing was sent to the recipient the result is empty and *link keeps its old value.
QString latestOutboxToken(const QString &recipient, QString *link) {
  Db db;
  const auto rows = db.query(
      "SELECT token, coalesce(link, '') FROM auth.outbox WHERE recipient = $1 ORDER BY id DESC LIMIT 1",
      {recipient.toUtf8()});
  if (rows.isEmpty()) return {};
  if (link) *link = rows[0][1];
  return rows[0][0];
}

// A second gateway over the fixture's database: it shares the fixture gateway's storage folder, as
// the objects' rows are shared (each gateway sweeps the files of deleted objects).
PrivateGateway::PrivateGateway(const QStringList &environment, const QString &host) {
  m_process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_DATABASE_URL"), TestEnv::backendSetting("QV_DATABASE_URL"));
  env.insert(QStringLiteral("QV_AUTH_AUTOCONFIRM"), QStringLiteral("1"));  // as the test fixture's gateway
  // Applied after the defaults, so a caller can replace them, for instance the database URL with
  // that of a DatabaseRelay. Only the first = separates: A=b=c sets A to b=c.
  for (const QString &pair : environment)
    env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
  m_process->setProcessEnvironment(env);
  // Errors show up in the test's own output, while stdout stays readable for the port line.
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Port 0: the gateway binds a free port itself and prints it, so no other process can take it
  // between a probe and the bind.
  m_process->start(
      BuildPaths::binaryDir() + QStringLiteral("/server/quorvane-server"),
      {QStringLiteral("--secret-file"), TestEnv::sourceDir() + QStringLiteral("/.local/jwt-secret"),
       QStringLiteral("--host"), host, QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
       TestEnv::sourceDir() + QStringLiteral("/.local/storage")});
  // Collected across reads, since the line may come in pieces. A process that exits early ends the
  // wait before the 15 s are over.
  QByteArray printed;
  waitFor(
      [&] {
        printed += m_process->readAllStandardOutput();
        return printed.contains('\n') || m_process->state() == QProcess::NotRunning;
      },
      15000);
  // "port 40123\n" gives 40123. Anything else gives 0, which leaves url() empty and running()
  // false.
  const quint16 port = printed.startsWith("port ") ? printed.mid(5).trimmed().toUShort() : 0;
  if (port == 0) return;
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(host);  // an IPv6 address in brackets
  url.setPort(port);
  m_url = url.toString();
  m_ready =
      waitFor([&] { return send("GET", QStringLiteral("/health"), {}, {}, {}, m_url).status == 200; }, 10000);
}

// 0 once the process is no longer running.
qint64 PrivateGateway::pid() const {
  return m_process->processId();
}

PrivateGateway::~PrivateGateway() {
  if (m_process->state() != QProcess::NotRunning) {
    m_process->terminate();
    if (!m_process->waitForFinished(3000)) m_process->kill();
  }
}

DatabaseRelay::DatabaseRelay() {
  m_target = QUrl(TestEnv::backendSetting("QV_DATABASE_URL"));
  QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
      // The server keeps listening during an outage and drops each client on arrival, so the port
      // in databaseUrl() still holds after restore().
      if (m_down) {
        client->abort();
        client->deleteLater();
        continue;
      }
      // As a child of client, the upstream socket is deleted with it, and cut() can find it
      // through findChildren().
      auto *upstream = new QTcpSocket(client);
      QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
      QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
      // A close on either side passes to the other; disconnectFromHost() first sends what is still
      // buffered, unlike the abort() calls in cut().
      QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
      QObject::connect(client, &QTcpSocket::disconnected, client, [client, upstream] {
        upstream->disconnectFromHost();
        client->deleteLater();
      });
      upstream->connectToHost(m_target.host(), static_cast<quint16>(m_target.port()));
      m_pairs.append(client);
    }
  });
  m_server.listen(QHostAddress::LocalHost, 0);
}

DatabaseRelay::~DatabaseRelay() { cut(); }

// Only the port changes, so the host in QV_DATABASE_URL must lead to the loopback address the
// relay listens on.
QString DatabaseRelay::databaseUrl() const {
  QUrl url = m_target;
  url.setPort(m_server.serverPort());
  return url.toString();
}

void DatabaseRelay::cut() {
  m_down = true;
  // Entries whose client has already gone are null. Aborting runs the disconnected handlers at
  // once, but their deleteLater() waits for the event loop, so client stays valid through this
  // loop.
  for (const QPointer<QTcpSocket> &client : std::as_const(m_pairs)) {
    if (!client) continue;
    for (QTcpSocket *upstream : client->findChildren<QTcpSocket *>()) upstream->abort();
    client->abort();
  }
  m_pairs.clear();
}

// Affects new connections only; those closed by cut() have to be opened again by the gateway.
void DatabaseRelay::restore() { m_down = false; }

// A failed connection is not reported here; connected() tells.
RawConnection::RawConnection(const QString &base, const QHostAddress &from) {
  const QUrl url(base);
  if (!from.isNull()) m_socket.bind(from);
  m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
  m_socket.waitForConnected(5000);
}

void RawConnection::write(const QByteArray &bytes) {
  m_socket.write(bytes);
  while (m_socket.bytesToWrite() > 0 && m_socket.state() == QAbstractSocket::ConnectedState)
    m_socket.waitForBytesWritten(1000);
}

// Takes exactly one answer from m_in and leaves the following bytes for the next call, so
// pipelined answers come out one by one. timeoutMs covers the whole call, and on 0 a partial
// answer stays buffered.
int RawConnection::nextStatus(int timeoutMs, bool headOnly) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    const qsizetype end = m_in.indexOf("\r\n\r\n");
    if (end >= 0) {
      const QByteArray head = m_in.left(end).toLower();
      const qsizetype lengthAt = head.indexOf("content-length:");
      // Answers to HEAD may announce a length without sending a body, and 1xx answers have none.
      // An answer without Content-Length also counts as having no body.
      const qsizetype bodyLength =
          lengthAt >= 0 && !headOnly && !head.startsWith("http/1.1 1")
              ? head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong()
              : 0;
      // With end at 40 and a 5-byte body the answer is complete at 49 bytes; a 60-byte buffer
      // keeps 11 for the next call.
      if (m_in.size() >= end + 4 + bodyLength) {
        const int status = m_in.left(m_in.indexOf("\r\n")).split(' ').value(1).toInt();
        m_lastBody = m_in.mid(end + 4, bodyLength);
        m_lastHead = head;
        m_in.remove(0, end + 4 + bodyLength);
        return status;
      }
    }
    const qint64 left = timeoutMs - clock.elapsed();
    if (left <= 0) return 0;
    if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(static_cast<int>(left))) {
      if (m_socket.bytesAvailable() == 0) return 0;
    }
    m_in += m_socket.readAll();
  }
}

bool RawConnection::closedWithin(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (m_socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < timeoutMs) {
    // Waits in slices of up to 200 ms: with 50 ms left it waits 50. The minimum of 1 matters
    // because time may run out after the loop test, and -1 would mean no timeout.
    m_socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, qMin<qint64>(200, timeoutMs - clock.elapsed()))));
    m_in += m_socket.readAll();
  }
  return m_socket.state() == QAbstractSocket::UnconnectedState;
}

// Headers are passed without line ends. The closing blank line ends the head, so a body is written
// separately and its Content-Length belongs in the headers.
QByteArray rawHead(const QByteArray &method, const QByteArray &path, const QList<QByteArray> &headers,
                   bool withKey) {
  QByteArray out = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (withKey) out += "apikey: " + anonKey() + "\r\nAuthorization: Bearer " + anonKey() + "\r\n";
  for (const QByteArray &h : headers) out += h + "\r\n";
  return out + "\r\n";
}

qint64 residentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // "VmRSS:    5120 kB" gives 5120. A process that has exited but is not yet reaped has no such
  // line, hence -1.
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

}  // namespace gw
