// Bytes as what a client sends on the gateway's realtime socket, after the handshake: read by its
// HTTP engine as WebSocket frames and handed to the realtime hub as channel messages (joins,
// tokens, leaves, heartbeats), with the stand-in's database behind it when it runs. The first byte
// chooses: odd, the rest is sent as raw frame bytes; even, the rest is split at NUL bytes into
// messages sent as masked text frames ($ANON, $SERVICE and $USER stand for tokens), followed by a
// heartbeat the hub must answer. Every message of the hub is a JSON object naming its event.
#include "FuzzTarget.h"
#include "GatewayFixture.h"

#include "HttpEngine.h"
#include "RealtimeHub.h"
#include "ServerConfig.h"
#include "ServerContext.h"
#include "WorkerPool.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <thread>

namespace {

struct Gateway {
  quint16 port = 0;
  QByteArray anonKey;
  QByteArray userToken;
};

// One engine and hub for the process, serving on threads of their own until the process ends.
const Gateway &gateway() {
  static const Gateway running = [] {
    Gateway out;
    ServerConfig config;
    config.jwtSecret = fuzz::gateway::secret;
    config.databaseUrl = fuzz::gateway::databaseUrl();
    if (config.databaseUrl.isEmpty()) config.databaseUrl = "host=127.0.0.1 port=1 connect_timeout=1";
    config.ioThreads = 1;
    config.headSeconds = 2;
    config.bodyStallSeconds = 2;
    // Small caps, so that inputs reach them.
    config.realtimeChannelsPerSocket = 3;
    config.realtimeSubscriptionsPerSocket = 6;
    config.realtimeSubscriptionsPerUser = 8;
    config.realtimeSubscriptionsPerAddress = 12;
    config.realtimeMaxMessage = 16 * 1024;
    auto *context = new ServerContext(config);
    out.userToken = fuzz::gateway::userToken();
    auto *workers = new WorkerPool(2, 1024, 256);
    auto *hub = new RealtimeHub(*context, *workers);
    // With a database the hub listens, so joins take the path a live gateway takes (held until the
    // listener is in place); without one a started hub would hold every join.
    if (!fuzz::gateway::databaseUrl().isEmpty()) {
      QString startError;
      fuzz::require(hub->start(&startError), "the realtime hub listens", startError);
    }
    HttpEngine::Hooks hooks;
    hooks.checkHead = [](const HttpRequest &, bool) {
      HeadVerdict verdict;
      verdict.tooLarge = HttpResponse::empty(413);
      return verdict;
    };
    hooks.serve = [](HttpRequest, std::function<void(HttpResponse)> done) { done(HttpResponse::empty(404)); };
    hooks.upgrade = [hub](const HttpRequest &request, std::function<void(WebSocketAdmission)> decide) {
      hub->admit(request, std::move(decide));
    };
    auto *engine = new HttpEngine(context->config, hooks);
    QString error;
    fuzz::require(engine->listen(QStringLiteral("127.0.0.1"), 0, &error), "the engine listens", error);
    std::thread([engine] { engine->run(); }).detach();
    out.port = engine->port();
    out.anonKey = fuzz::gateway::roleToken("anon");
    if (out.userToken.isEmpty()) std::fprintf(stderr, "gateway_realtime: no database, users are not reached\n");
    return out;
  }();
  return running;
}

void sendAll(int fd, const QByteArray &bytes) {
  for (qsizetype sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;  // the fuzzer's timer
    if (n <= 0) return;                     // the engine closed early
    sent += n;
  }
}

// A client's frame: masked, as every client frame must be.
QByteArray clientFrame(quint8 opcode, const QByteArray &payload) {
  QByteArray frame;
  frame.append(char(0x80 | opcode));
  if (payload.size() < 126) {
    frame.append(char(0x80 | payload.size()));
  } else if (payload.size() < 65536) {
    frame.append(char(0x80 | 126));
    frame.append(char(payload.size() >> 8));
    frame.append(char(payload.size() & 0xff));
  } else {
    frame.append(char(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.append(char((quint64(payload.size()) >> shift) & 0xff));
  }
  const quint32 mask = QRandomGenerator::global()->generate();
  const char key[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
  frame.append(key, 4);
  for (qsizetype i = 0; i < payload.size(); ++i) frame.append(char(payload[i] ^ key[i % 4]));
  return frame;
}

// Reads the server's frames: false at the end of the connection.
class FrameReader {
public:
  explicit FrameReader(int fd) : m_fd(fd) {}

  // The next whole frame (opcode, payload); false when the connection ended first.
  bool next(quint8 *opcode, QByteArray *payload) {
    for (;;) {
      if (m_buffer.size() >= 2) {
        const quint8 b1 = quint8(m_buffer[1]);
        fuzz::require((b1 & 0x80) == 0, "the gateway's frames are not masked");
        qsizetype at = 2;
        quint64 length = b1 & 0x7f;
        if (length == 126 && m_buffer.size() >= 4) {
          length = (quint64(quint8(m_buffer[2])) << 8) | quint8(m_buffer[3]);
          at = 4;
        } else if (length == 127 && m_buffer.size() >= 10) {
          length = 0;
          for (int i = 2; i < 10; ++i) length = (length << 8) | quint8(m_buffer[i]);
          at = 10;
        } else if (length >= 126) {
          at = -1;
        }
        if (at > 0 && quint64(m_buffer.size() - at) >= length) {
          *opcode = quint8(m_buffer[0]) & 0x0f;
          *payload = m_buffer.mid(at, qsizetype(length));
          m_buffer.remove(0, at + qsizetype(length));
          return true;
        }
      }
      if (!read()) return false;
    }
  }
  // Bytes up to the end of the head of the handshake's answer.
  QByteArray head() {
    while (!m_buffer.contains("\r\n\r\n"))
      if (!read()) return m_buffer;
    const qsizetype end = m_buffer.indexOf("\r\n\r\n") + 4;
    const QByteArray head = m_buffer.left(end);
    m_buffer.remove(0, end);
    return head;
  }
  void drain() {
    while (read()) m_buffer.clear();
  }

private:
  bool read() {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        fuzz::require(errno == ECONNRESET, "the gateway ends or answers every socket",
                      QString::fromLocal8Bit(std::strerror(errno)));
      if (n <= 0) return false;
      m_buffer.append(chunk, n);
      return true;
    }
  }

  int m_fd;
  QByteArray m_buffer;
};

void checkMessage(const QByteArray &text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  fuzz::require(document.isObject() && document.object().value(QLatin1String("event")).isString(),
                "every message of the hub is an object naming its event", QString::fromUtf8(text.left(300)));
}

}  // namespace

QV_FUZZ_TARGET(input) {
  const Gateway &g = gateway();
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  fuzz::require(fd >= 0, "a socket opens");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(g.port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int connected = -1;
  do {
    connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
  } while (connected != 0 && errno == EINTR);
  fuzz::require(connected == 0 || errno == EISCONN, "the engine accepts", QString::fromLocal8Bit(std::strerror(errno)));
  // Each frame goes at once, not held for the answer to the one before.
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  const linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  // The hub answers within moments; this only bounds a fault.
  timeval limit{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

  sendAll(fd, "GET /realtime/v1/websocket?apikey=" + g.anonKey +
                  "&vsn=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
  FrameReader reader(fd);
  const QByteArray head = reader.head();
  fuzz::require(head.startsWith("HTTP/1.1 101"), "a socket with the public key is let in", QString::fromLatin1(head));

  const bool raw = !input.isEmpty() && (quint8(input[0]) & 1);
  const QByteArray rest = input.mid(1);
  quint8 opcode = 0;
  QByteArray payload;
  if (raw) {
    sendAll(fd, rest);
    ::shutdown(fd, SHUT_WR);
    while (reader.next(&opcode, &payload))
      if (opcode == 1) checkMessage(payload);
  } else {
    for (const QByteArray &message : fuzz::parts(rest, 16))
      if (!message.isEmpty()) sendAll(fd, clientFrame(1, fuzz::gateway::withTokens(message, g.userToken)));
    sendAll(fd, clientFrame(1, R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"fuzz-end"})"));
    // The hub handles a socket's messages in order: the heartbeat's answer comes after the others'.
    bool answered = false;
    bool closed = false;
    while (!answered && !closed && reader.next(&opcode, &payload)) {
      if (opcode == 1) {
        checkMessage(payload);
        answered = QJsonDocument::fromJson(payload).object().value(QLatin1String("ref")) == QLatin1String("fuzz-end");
      }
      closed = opcode == 8;
    }
    fuzz::require(answered || closed, "the hub answers the heartbeat after the messages, or closes the socket");
    sendAll(fd, clientFrame(8, QByteArray("\x03\xe8", 2)));
    ::shutdown(fd, SHUT_WR);
    reader.drain();
  }
  ::close(fd);
}
