#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "HttpTypes.h"

struct ServerConfig;

// What the gateway decides on a request head, before any of its body is read: refuse it now, or
// read at most `bodyLimit` body bytes and answer `tooLarge` when the body goes past them.
struct HeadVerdict {
  std::optional<HttpResponse> refusal;
  qint64 bodyLimit = 0;
  HttpResponse tooLarge;
  // A body is written to a new file in this folder, not kept in memory (HttpRequest::spooled).
  QString spoolDir;
  // A decision that needs more than the head's bytes (the database): called before any of the body
  // is read; its answer (on any thread, once) refuses the request or lets the body be read.
  std::function<void(std::function<void(std::optional<HttpResponse> refusal)>)> beforeBody;
};

// One accepted WebSocket. send() and close() may be called from any thread.
class WebSocketPeer {
public:
  virtual ~WebSocketPeer() = default;
  virtual void send(const QByteArray &text) = 0;
  virtual void close(int code, const QByteArray &reason) = 0;
  virtual void closeAfter(int delayMs, int code, const QByteArray &reason) = 0;
};

// The answer to a WebSocket upgrade. A refused socket completes the handshake and is closed at
// once with code 1008 and `refusal` as the reason.
struct WebSocketAdmission {
  bool accepted = false;
  QByteArray refusal;
  std::function<void(std::shared_ptr<WebSocketPeer>)> opened;
  // A text message; the next one is read once `resume` is called.
  std::function<void(const QByteArray &text, std::function<void()> resume)> message;
  std::function<void()> closed;  // once, after opened (or when the handshake fails)
};

// The HTTP/1.1 and WebSocket server of the gateway (Boost.Beast over Boost.Asio). It alone decides
// a request's framing and every limit: heads are checked byte for byte and parsed by Beast's
// parser; ambiguous framing is refused with 400 before any body is read; bodies are read within
// the limit the gateway gives per head (413 past it, counted as they arrive, chunked or not), within
// a budget of bodies in flight for all clients and for each client address (503 past it), into
// memory or a spool file, and must keep up a minimum rate; so must answers. A WebSocket whose
// unsent messages pass 8 MiB is let go, and past a budget for all sockets the largest queues are.
// A connection has at most one request in work: the next one is read only after the answer was
// written, so a client that does not read its answers stops being read.
class HttpEngine {
public:
  struct Hooks {
    // Runs on a socket thread, or on the thread that answered the connection's last request: must
    // not wait (no database).
    std::function<HeadVerdict(const HttpRequest &head, bool hasBody)> checkHead;
    // A request read whole; `done` may be called on any thread, exactly once. Called after serve()
    // returned, it writes the answer and starts reading the next request on the calling thread.
    std::function<void(HttpRequest request, std::function<void(HttpResponse)> done)> serve;
    // On the thread that wrote an answer whole: whether it may wait a moment for the connection's
    // next request and read it itself (nothing else waits for that thread).
    std::function<bool()> awaitNext;
    // GET /realtime/v1/websocket with an upgrade and no body; `decide` may be called on any thread.
    std::function<void(const HttpRequest &request, std::function<void(WebSocketAdmission)> decide)> upgrade;
  };

  HttpEngine(const ServerConfig &config, Hooks hooks);
  ~HttpEngine();

  // Port 0 takes a free port of the system; port() tells which.
  bool listen(const QString &host, quint16 port, QString *error);
  quint16 port() const;
  // Runs `task` every `intervalMs` on a socket thread (keep it short).
  void every(int intervalMs, std::function<void()> task);
  // Serves until SIGINT or SIGTERM.
  void run();

  class Impl;

private:
  std::unique_ptr<Impl> m_impl;
};
