#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QHostAddress>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <memory>

#include <libpq-fe.h>

// Real HTTP against the running stand-in, plus direct SQL for fixtures.
namespace gw {

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct Reply {
  int status = 0;
  QByteArray body;
  Headers headers;
  QJsonValue json() const;
  QJsonObject object() const { return json().toObject(); }
  QJsonArray array() const { return json().toArray(); }
  QByteArray header(const QByteArray &name) const;
};

QString baseUrl();
QByteArray anonKey();
QByteArray serviceKey();

// One request; `token` goes to Authorization (the public key when empty). Redirects are not followed.
Reply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
           const QByteArray &token = {}, const Headers &headers = {}, const QString &base = {});
Reply sendJson(const QByteArray &method, const QString &path, const QJsonValue &body,
               const QByteArray &token = {}, const Headers &headers = {}, const QString &base = {});

// The status of a request written byte for byte (no client-side path normalisation).
int rawStatus(const QByteArray &method, const QByteArray &path, const QByteArray &token,
              const QByteArray &body = {}, const QByteArray &contentType = "image/jpeg");

QString uniqueEmail(const char *tag = "u");
QString uniquePhone();
QString newId();  // a fresh lower-case UUID

struct Session {
  QByteArray accessToken;
  QByteArray refreshToken;
  QString userId;
  QJsonObject user;
  static Session from(const Reply &reply);
};

// A confirmed account with a password, signed in.
Session signUp(const QString &email = {}, const QString &password = QStringLiteral("secret-1"));

// Direct SQL as the database superuser (QV_DATABASE_URL).
class Db {
public:
  Db();
  ~Db();
  // Rows as text (NULL as a null QString); fails the test on error.
  QList<QStringList> query(const QByteArray &sql, const QList<QByteArray> &params = {});
  void exec(const QByteArray &sql) { query(sql); }

private:
  PGconn *m_conn = nullptr;
};

// The newest token (code or link token) sent to a recipient, from the outbox.
QString latestOutboxToken(const QString &recipient, QString *link = nullptr);

// A relay to the fixture's PostgreSQL: a gateway given databaseUrl() sees the database go away
// at cut() (every connection closed, new ones refused) and come back at restore(), as across a
// restart of the database. Relays while the test runs the event loop.
class DatabaseRelay {
public:
  DatabaseRelay();
  ~DatabaseRelay();
  QString databaseUrl() const;
  void cut();
  void restore();

private:
  QTcpServer m_server;
  QUrl m_target;
  QList<QPointer<QTcpSocket>> m_pairs;
  bool m_down = false;
};

// A second gateway on a free port of `host` with its own environment (short expiries, small
// limits), against the same database and secret. Like the fixture's gateway it confirms password
// sign-ups at once unless the environment says QV_AUTH_AUTOCONFIRM=0.
class PrivateGateway {
public:
  explicit PrivateGateway(const QStringList &environment, const QString &host = QStringLiteral("127.0.0.1"));
  ~PrivateGateway();
  QString url() const { return m_url; }
  bool running() const { return m_ready; }
  qint64 pid() const;

private:
  std::unique_ptr<QProcess> m_process;
  QString m_url;
  bool m_ready = false;
};

// Runs the event loop until `done` or the timeout; returns done().
bool waitFor(const std::function<bool()> &done, int timeoutMs);

// One connection, written to byte for byte.
class RawConnection {
public:
  // `from`: the local address to connect from (any of 127.0.0.0/8 reaches a gateway on 127.0.0.1),
  // so per-address limits see several clients.
  explicit RawConnection(const QString &base, const QHostAddress &from = {});

  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  // Writes all of `bytes` (or until the peer closes).
  void write(const QByteArray &bytes);
  // The status of the next answer within the timeout (0 when none came), consumed with its body
  // (only its head for an answer to HEAD).
  int nextStatus(int timeoutMs = 3000, bool headOnly = false);
  QByteArray lastBody() const { return m_lastBody; }
  QByteArray lastHead() const { return m_lastHead; }  // lower-case
  // Whether the peer closed the connection within the timeout (what it sent meanwhile is kept).
  bool closedWithin(int timeoutMs);

private:
  QTcpSocket m_socket;
  QByteArray m_in;
  QByteArray m_lastBody;
  QByteArray m_lastHead;
};

// A request head: request line, Host, the public key (unless `withKey` is false), `headers`.
QByteArray rawHead(const QByteArray &method, const QByteArray &path, const QList<QByteArray> &headers,
                   bool withKey = true);

// The resident memory of a process in KiB (-1 when unknown).
qint64 residentKiB(qint64 pid);

}  // namespace gw
