#include "RequestIntake.h"

#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstring>

namespace {

constexpr qsizetype kMaxLine = 64 * 1024;  // a head, a chunk-size line or a trailer line
constexpr int kLingerMs = 2000;            // time a refused client gets to read the answer

HttpResponse badRequest(int status, const QString &message) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("message"), message}});
}

// Follows the requests of one connection through the bytes that arrived since the HTTP server
// last read: it is the first receiver of readyRead, and the HTTP server reads everything
// available after it. A refusal cuts the HTTP server off the connection (pipelined requests
// before the refused one in the same bytes go unanswered).
class ConnectionWatch : public QObject {
public:
  ConnectionWatch(QTcpSocket *socket, const RequestIntake::Check &check)
      : QObject(socket), m_socket(socket), m_check(check) {
    connect(socket, &QTcpSocket::readyRead, this, [this] { inspect(); });
  }

private:
  enum class Stage { head, body, chunkSize, chunkData, chunkEnd, trailer, passthrough, refused };

  bool watching() const { return m_stage != Stage::passthrough && m_stage != Stage::refused; }

  void inspect() {
    if (!watching()) return;
    const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
    qsizetype i = 0;
    while (i < fresh.size() && watching()) i += step(fresh.constData() + i, fresh.size() - i);
  }

  // Consumes bytes of the current stage; returns how many.
  qsizetype step(const char *data, qsizetype size) {
    if (m_stage == Stage::body || m_stage == Stage::chunkData) {
      const qsizetype n = static_cast<qsizetype>(qMin<qint64>(size, m_remaining));
      m_remaining -= n;
      if (m_remaining == 0) m_stage = m_stage == Stage::body ? Stage::head : Stage::chunkEnd;
      return n;
    }
    const char *newline = static_cast<const char *>(std::memchr(data, '\n', static_cast<size_t>(size)));
    const qsizetype n = newline ? newline - data + 1 : size;
    m_line.append(data, n);
    if (m_line.size() > kMaxLine) {
      refuse(badRequest(m_stage == Stage::head ? 431 : 400, QStringLiteral("Request line or head too long")));
    } else if (newline) {
      const QByteArray line = m_line.trimmed();
      m_line.clear();
      endLine(line);
    }
    return n;
  }

  void endLine(const QByteArray &line) {
    switch (m_stage) {
      case Stage::head:
        if (!line.isEmpty()) {
          m_head.append(line);
        } else if (!m_head.isEmpty()) {  // blank lines before a request line are skipped
          endHead();
        }
        break;
      case Stage::chunkSize: {
        bool ok = false;
        const qint64 size = line.split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
          refuse(badRequest(400, QStringLiteral("Malformed chunk size")));
        } else if (size == 0) {
          m_stage = Stage::trailer;
        } else if ((m_total += size) > m_verdict.bodyLimit) {
          refuse(m_verdict.tooLarge);
        } else {
          m_remaining = size;
          m_stage = Stage::chunkData;
        }
        break;
      }
      case Stage::chunkEnd:
        m_stage = Stage::chunkSize;
        break;
      case Stage::trailer:
        if (line.isEmpty()) m_stage = Stage::head;
        break;
      default:
        break;
    }
  }

  void endHead() {
    RequestHead head;
    HttpRequest &request = head.request;
    const QList<QByteArray> requestLine = m_head.first().split(' ');
    request.method = requestLine.value(0);
    const QUrl url = QUrl::fromEncoded(requestLine.value(1));
    request.path = url.path(QUrl::FullyDecoded);
    request.encodedPath = url.path(QUrl::FullyEncoded).toUtf8();
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) request.query.append(item);
    for (qsizetype i = 1; i < m_head.size(); ++i) {
      const qsizetype colon = m_head[i].indexOf(':');
      if (colon > 0)
        request.headers.append({m_head[i].left(colon).trimmed().toLower(), m_head[i].mid(colon + 1).trimmed()});
    }
    request.remote = m_socket->peerAddress();
    m_head.clear();
    head.chunked = request.header("transfer-encoding").toLower().endsWith("chunked");
    const QByteArray length = request.header("content-length");
    if (!head.chunked && !length.isEmpty()) {
      bool ok = false;
      head.contentLength = length.toLongLong(&ok);
      if (!ok || head.contentLength < 0) {
        refuse(badRequest(400, QStringLiteral("Malformed Content-Length")));
        return;
      }
    }
    m_verdict = m_check(head);
    if (m_verdict.refusal) {
      refuse(*m_verdict.refusal);
    } else if (!request.header("upgrade").isEmpty() && request.header("connection").toLower().contains("upgrade")) {
      m_stage = Stage::passthrough;  // the socket leaves HTTP (WebSocket frames follow)
    } else if (head.chunked) {
      m_total = 0;
      m_stage = Stage::chunkSize;
    } else if (head.contentLength > 0) {
      m_remaining = head.contentLength;
      m_stage = Stage::body;
    }
  }

  void refuse(const HttpResponse &response) {
    m_stage = Stage::refused;
    QObject::disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (m_socket->isTransactionStarted()) m_socket->commitTransaction();
    m_socket->skip(m_socket->bytesAvailable());
    m_socket->write(response.serialize(false));
    // Bytes still coming are dropped while the client reads the answer; then the socket closes.
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { m_socket->skip(m_socket->bytesAvailable()); });
    QTimer::singleShot(kLingerMs, m_socket, [socket = m_socket] { socket->disconnectFromHost(); });
  }

  QTcpSocket *m_socket;
  const RequestIntake::Check &m_check;
  Stage m_stage = Stage::head;
  QByteArray m_line;
  QList<QByteArray> m_head;
  HeadVerdict m_verdict;
  qint64 m_remaining = 0;
  qint64 m_total = 0;
};

}  // namespace

RequestIntake::RequestIntake(Check check, QObject *parent) : QTcpServer(parent), m_check(std::move(check)) {}

void RequestIntake::incomingConnection(qintptr descriptor) {
  auto *socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  new ConnectionWatch(socket, m_check);  // a child of the socket, connected before the HTTP server
  addPendingConnection(socket);
}
