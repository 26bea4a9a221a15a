#include "HttpEngine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <QHostAddress>
#include <QJsonObject>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <deque>
#include <limits>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
#include <vector>

#include "ClientAddress.h"
#include "ServerConfig.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace bws = boost::beast::websocket;
using Tcp = boost::asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kMaxRequestLine = 16 * 1024;
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr int kMaxHeaderLines = 100;
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxWebSocketQueue = 8 * 1024 * 1024;  // unsent bytes before a reader is dropped
constexpr auto kLinger = std::chrono::seconds(2);  // a refused client's time to read the answer
constexpr qint64 kAnswerPiece = 64 * 1024;       // a file answer is read this much at a time
constexpr qint64 kSmallAnswerPiece = 4 * 1024;   // and past the budget of unsent answers, this much
constexpr qint64 kSmallBody = 64 * 1024;  // announced bodies up to this size may use the budget's reserve
constexpr long kAwaitNextNs = 1'000'000;  // how long the thread of an answer waits for the next request

// A body read into a QByteArray that grows with what arrives (nothing is reserved from a
// Content-Length before the bytes are there), or written to a file when one is open.
struct RequestBody {
  struct value_type {
    QByteArray bytes;
    std::unique_ptr<QFile> file;
    std::uint64_t size = 0;
  };

  static std::uint64_t size(const value_type &body) { return body.size; }

  class reader {
  public:
    template <bool isRequest, class Fields>
    reader(bhttp::header<isRequest, Fields> &, value_type &body) : m_body(body) {}
    void init(const boost::optional<std::uint64_t> &, beast::error_code &ec) { ec = {}; }
    template <class Buffers>
    std::size_t put(const Buffers &buffers, beast::error_code &ec) {
      ec = {};
      std::size_t n = 0;
      for (const auto b : beast::buffers_range_ref(buffers)) {
        const auto *data = static_cast<const char *>(b.data());
        const auto length = static_cast<qint64>(b.size());
        if (m_body.file) {
          if (m_body.file->write(data, length) != length) {
            ec = beast::errc::make_error_code(beast::errc::io_error);
            return n;
          }
        } else {
          m_body.bytes.append(data, length);
        }
        n += b.size();
      }
      m_body.size += n;
      return n;
    }
    void finish(beast::error_code &ec) {
      ec = {};
      if (m_body.file && !m_body.file->flush()) ec = beast::errc::make_error_code(beast::errc::io_error);
    }

  private:
    value_type &m_body;
  };
};

using HeadParser = bhttp::request_parser<bhttp::empty_body>;
using BodyParser = bhttp::request_parser<RequestBody>;
using UpgradeRequest = bhttp::request<bhttp::empty_body>;

HttpResponse plainRefusal(int status, const char *message) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("message"), QString::fromLatin1(message)}});
}

HttpResponse busyRefusal() {
  return plainRefusal(503, "server busy").withHeader("Retry-After", "1");
}

// Progress of a transfer: at least `minRate` bytes a second over each window, whatever its total.
class ProgressWindow {
public:
  void start(std::uint64_t done) {
    m_since = SteadyClock::now();
    m_doneAtStart = done;
  }
  bool keepsUp(std::uint64_t done, const ServerConfig &config) {
    const auto now = SteadyClock::now();
    if (now - m_since < std::chrono::seconds(config.transferWindowSeconds)) return true;
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_since).count() / 1000.0;
    if (static_cast<double>(done - m_doneAtStart) < seconds * static_cast<double>(config.transferMinRate)) return false;
    start(done);
    return true;
  }

private:
  SteadyClock::time_point m_since;
  std::uint64_t m_doneAtStart = 0;
};

bool equalsNoCase(beast::string_view a, const char *b) {
  return beast::iequals(a, beast::string_view(b));
}

beast::string_view trimHeaderValue(beast::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// Framing Beast's parser leaves open, decided on the parsed head: one Transfer-Encoding that is
// exactly "chunked", never beside a Content-Length; at most one Content-Length of digits only.
const char *framingFault(const UpgradeRequest &head) {
  const auto encodings = head.count(bhttp::field::transfer_encoding);
  const auto lengths = head.count(bhttp::field::content_length);
  if (encodings > 1) return "Transfer-Encoding may be given once";
  if (encodings == 1 && !equalsNoCase(trimHeaderValue(head[bhttp::field::transfer_encoding]), "chunked"))
    return "Transfer-Encoding other than chunked";
  if (encodings && lengths) return "Transfer-Encoding together with Content-Length";
  if (lengths > 1) return "Content-Length may be given once";
  if (lengths == 1) {
    const beast::string_view v = trimHeaderValue(head[bhttp::field::content_length]);
    if (v.empty()) return "Malformed Content-Length";
    for (const char c : v)
      if (c < '0' || c > '9') return "Malformed Content-Length";
  }
  return nullptr;
}

// What the engine knows of an open WebSocket's queue of unsent messages, from any thread.
class SocketQueue {
public:
  virtual ~SocketQueue() = default;
  // Lets the socket go (on its own thread); its queue is freed.
  virtual void shed() = 0;
  std::atomic<qint64> unsentBytes{0};
  std::atomic<bool> shedding{false};
};

HttpRequest requestFromHead(const UpgradeRequest &head, const QHostAddress &remote) {
  HttpRequest out;
  // The usual methods as shared constants: a request's method takes no allocation of its own.
  static const QByteArray kMethods[] = {QByteArrayLiteral("GET"), QByteArrayLiteral("POST"),
                                        QByteArrayLiteral("PATCH"), QByteArrayLiteral("DELETE"),
                                        QByteArrayLiteral("PUT"), QByteArrayLiteral("HEAD")};
  const beast::string_view method = head.method_string();
  const QByteArrayView methodView(method.data(), static_cast<qsizetype>(method.size()));
  for (const QByteArray &known : kMethods)
    if (known == methodView) out.method = known;
  if (out.method.isNull()) out.method = methodView.toByteArray();
  out.setTarget(QByteArray(head.target().data(), static_cast<qsizetype>(head.target().size())));
  out.headers.reserve(static_cast<qsizetype>(std::distance(head.begin(), head.end())));
  for (const auto &field : head)
    out.headers.append({QByteArray(field.name_string().data(), static_cast<qsizetype>(field.name_string().size()))
                            .toLower(),
                        QByteArray(field.value().data(), static_cast<qsizetype>(field.value().size()))});
  out.remote = remote;
  return out;
}

}  // namespace

class HttpEngine::Impl {
public:
  Impl(const ServerConfig &config, Hooks hooks)
      : config(config), hooks(std::move(hooks)), loops(makeLoops(config.ioThreads)), acceptor(*loops.front()) {}

  // One loop per socket thread, each run by that thread alone: a connection stays on the loop that
  // accepted it, so its completions never wake another socket thread, and a loop needs no strands.
  static std::vector<std::unique_ptr<net::io_context>> makeLoops(int threads) {
    std::vector<std::unique_ptr<net::io_context>> out;
    for (int i = 0; i < std::max(1, threads); ++i) out.push_back(std::make_unique<net::io_context>(1));
    return out;
  }
  // The loop of the next connection, in turn.
  net::io_context &nextLoop() { return *loops[nextLoopIndex++ % loops.size()]; }

  // Counts a connection of an address; false (not counted) past the cap. A trusted proxy's
  // connections are not capped: the clients behind it are counted per request.
  bool admit(const QString &address, bool proxy) {
    if (proxy) return true;
    std::lock_guard lock(addressMutex);
    int &n = perAddress[address];
    if (n >= config.connectionsPerAddress) return false;
    ++n;
    return true;
  }
  void release(const QString &address) {
    std::lock_guard lock(addressMutex);
    const auto it = perAddress.find(address);
    if (it != perAddress.end() && --*it <= 0) perAddress.erase(it);
  }

  // Request bodies in flight, of all clients and of one client's address key: false (nothing
  // taken) past either budget. An eighth of the whole is kept for small bodies (sign-in, token
  // refresh, field writes), so larger ones of many clients never shut them out.
  bool reserveBody(const QString &key, qint64 bytes, bool small) {
    std::lock_guard lock(budgetMutex);
    const qint64 whole = small ? config.bodyBudget : config.bodyBudget - config.bodyBudget / 8;
    qint64 &mine = bodiesPerAddress[key];
    if (bodiesInFlight + bytes > whole || mine + bytes > config.bodyBudgetPerAddress) {
      if (mine == 0) bodiesPerAddress.remove(key);
      return false;
    }
    bodiesInFlight += bytes;
    mine += bytes;
    return true;
  }
  void releaseBody(const QString &key, qint64 bytes) {
    if (bytes == 0) return;
    std::lock_guard lock(budgetMutex);
    bodiesInFlight -= bytes;
    const auto it = bodiesPerAddress.find(key);
    if (it != bodiesPerAddress.end() && (*it -= bytes) <= 0) bodiesPerAddress.erase(it);
  }

  // Unsent realtime bytes of every socket; past the budget the sockets holding the most are let go.
  void socketOpened(const std::shared_ptr<SocketQueue> &socket);
  void socketClosed(SocketQueue *socket);
  void unsentChanged(qint64 delta);

  void accept();

  const ServerConfig &config;
  Hooks hooks;
  std::vector<std::unique_ptr<net::io_context>> loops;  // the first also accepts and runs the timers
  std::size_t nextLoopIndex = 0;  // on the first loop's thread
  Tcp::acceptor acceptor;
  std::mutex addressMutex;
  QHash<QString, int> perAddress;
  std::mutex budgetMutex;
  qint64 bodiesInFlight = 0;
  QHash<QString, qint64> bodiesPerAddress;
  std::mutex socketsMutex;
  QHash<SocketQueue *, std::weak_ptr<SocketQueue>> sockets;
  std::atomic<qint64> unsent{0};
  std::atomic<qint64> answersUnsent{0};  // answer bytes in memory not yet written to a socket
  std::vector<std::unique_ptr<net::steady_timer>> timers;
  std::vector<std::shared_ptr<std::function<void()>>> ticks;
};

namespace {

// One accepted WebSocket: reads one message at a time, writes a bounded queue in order.
class WebSocketSession : public WebSocketPeer, public SocketQueue, public std::enable_shared_from_this<WebSocketSession> {
public:
  WebSocketSession(HttpEngine::Impl &engine, beast::tcp_stream stream, qint64 maxMessage)
      : m_engine(engine), m_ws(std::move(stream)) {
    m_ws.read_message_max(static_cast<std::size_t>(maxMessage));
    bws::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(10);
    timeouts.idle_timeout = bws::stream_base::none();
    timeouts.keep_alive_pings = false;
    m_ws.set_option(timeouts);
  }

  void start(UpgradeRequest request, WebSocketAdmission admission) {
    m_admission = std::move(admission);
    m_request = std::move(request);
    beast::get_lowest_layer(m_ws).expires_never();
    m_ws.async_accept(m_request, [self = shared_from_this()](beast::error_code ec) {
      if (ec) {
        self->finish();
        return;
      }
      if (!self->m_admission.accepted) {
        self->m_closing = true;
        self->m_ws.async_close(bws::close_reason(bws::close_code::policy_error,
                                                 self->m_admission.refusal.toStdString()),
                               [self](beast::error_code) {});
        return;
      }
      self->m_open = true;
      self->m_engine.socketOpened(self);
      if (self->m_admission.opened) self->m_admission.opened(self);
      self->read();
    });
  }

  void send(const QByteArray &text) override {
    net::post(m_ws.get_executor(), [self = shared_from_this(), text] {
      if (self->m_closing || !self->m_open) return;
      if (self->m_queuedBytes + static_cast<std::size_t>(text.size()) > kMaxWebSocketQueue) {
        self->drop();  // a subscriber that does not read is let go
        return;
      }
      self->m_out.push_back(text.toStdString());
      self->account(text.size());
      if (!self->m_writing) self->writeNext();
    });
  }

  void shed() override {
    net::post(m_ws.get_executor(), [self = shared_from_this()] { self->drop(); });
  }

  ~WebSocketSession() override {
    account(-static_cast<qint64>(m_queuedBytes));
    m_engine.socketClosed(this);
  }

  void closeAfter(int delayMs, int code, const QByteArray &reason) override {
    auto timer = std::make_shared<net::steady_timer>(m_ws.get_executor(), std::chrono::milliseconds(delayMs));
    timer->async_wait([self = shared_from_this(), timer, code, reason](beast::error_code) {
      if (!self->m_finished) self->close(code, reason);
    });
  }

  void close(int code, const QByteArray &reason) override {
    net::post(m_ws.get_executor(), [self = shared_from_this(), code, reason] {
      if (self->m_closing) return;
      self->m_closing = true;
      self->m_closeReason = bws::close_reason(static_cast<bws::close_code>(code), reason.toStdString());
      if (!self->m_writing) self->sendClose();
    });
  }

private:
  void read() {
    m_ws.async_read(m_in, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        self->finish();
        return;
      }
      const auto data = self->m_in.cdata();
      const QByteArray text(static_cast<const char *>(data.data()), static_cast<qsizetype>(data.size()));
      self->m_in.consume(self->m_in.size());
      if (self->m_in.capacity() > 2 * kReadChunk) self->m_in.shrink_to_fit();  // a large message's room
      if (!self->m_ws.got_text()) {
        self->read();
        return;
      }
      self->m_admission.message(text, [self] { net::post(self->m_ws.get_executor(), [self] { self->read(); }); });
    });
  }

  void writeNext() {
    if (m_out.empty()) {
      m_writing = false;
      if (m_closing) sendClose();
      return;
    }
    m_writing = true;
    m_ws.text(true);
    m_ws.async_write(net::buffer(m_out.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->account(-static_cast<qint64>(self->m_out.front().size()));
      self->m_out.pop_front();
      if (ec) {
        self->forget();
        self->m_writing = false;
        return;
      }
      self->writeNext();
    });
  }

  // Counts queued bytes here and in the engine's budget of unsent realtime bytes.
  void account(qint64 delta) {
    if (delta == 0) return;
    m_queuedBytes = static_cast<std::size_t>(static_cast<qint64>(m_queuedBytes) + delta);
    unsentBytes = static_cast<qint64>(m_queuedBytes);
    m_engine.unsentChanged(delta);
  }

  void forget() {
    m_out.clear();
    account(-static_cast<qint64>(m_queuedBytes));
  }

  // Closes the connection at once and frees what it had queued (its client reconnects and catches up).
  void drop() {
    m_closing = true;
    beast::error_code ignored;
    beast::get_lowest_layer(m_ws).socket().close(ignored);
    if (!m_writing) forget();  // a write in progress ends with an error and frees the rest
  }

  void sendClose() {
    if (m_closeSent) return;
    m_closeSent = true;
    m_ws.async_close(m_closeReason, [self = shared_from_this()](beast::error_code) {});
  }

  void finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_admission.accepted && m_admission.closed) m_admission.closed();
  }

  HttpEngine::Impl &m_engine;
  bws::stream<beast::tcp_stream> m_ws;
  UpgradeRequest m_request;
  beast::flat_buffer m_in;
  WebSocketAdmission m_admission;
  std::deque<std::string> m_out;
  std::size_t m_queuedBytes = 0;
  bws::close_reason m_closeReason;
  bool m_open = false;
  bool m_writing = false;
  bool m_closing = false;
  bool m_closeSent = false;
  bool m_finished = false;
};

// One HTTP connection: head, body, answer, then the next request.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  // The session whose request this thread is handing to the gateway.
  static thread_local HttpSession *t_serving;

public:
  HttpSession(HttpEngine::Impl &engine, Tcp::socket socket, QHostAddress address, QString addressKey, bool proxy)
      : m_engine(engine),
        m_stream(std::move(socket)),
        m_buffer(kMaxHead + kReadChunk),
        m_address(std::move(address)),
        m_addressKey(std::move(addressKey)),
        m_proxy(proxy) {}

  ~HttpSession() {
    releaseBudget();
    chargeAnswer(0);
    if (!m_proxy) m_engine.release(m_addressKey);
  }

  void start() { readHead(); }
  net::any_io_executor executor() { return m_stream.get_executor(); }

private:
  enum class Scan { more, done, refused };

  void readHead() {
    switch (scanHead()) {
      case Scan::done:
        onHead();
        return;
      case Scan::refused:
        return;
      case Scan::more:
        break;
    }
    // An idle connection keeps no more than a small buffer of what the last request took.
    if (m_buffer.size() == 0 && m_buffer.capacity() > 2 * kReadChunk) m_buffer.shrink_to_fit();
    if (m_buffer.size() == 0 && !m_headStarted)
      m_stream.expires_after(std::chrono::seconds(m_first ? m_engine.config.headSeconds
                                                          : m_engine.config.keepAliveSeconds));
    else
      m_stream.expires_at(m_headDeadline);
    const std::size_t room = m_buffer.max_size() - m_buffer.size();
    m_stream.async_read_some(m_buffer.prepare(std::min(room, kReadChunk)),
                             [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                               self->m_buffer.commit(n);
                               if (ec) return self->closeNow();
                               self->readHead();
                             });
  }

  // Checks the head's bytes as they arrive (from where the last look ended): no NUL, CR only before
  // LF and LF only after CR, a request line within its size, no folded or blank-looking head line,
  // not too many lines, the head within its size.
  Scan scanHead() {
    auto data = m_buffer.cdata();
    const char *p = static_cast<const char *>(data.data());
    std::size_t n = data.size();
    if (m_scanPos == 0) {  // line breaks between requests are skipped
      std::size_t skip = 0;
      while (skip + 1 < n && p[skip] == '\r' && p[skip + 1] == '\n') skip += 2;
      if (skip) {
        m_buffer.consume(skip);
        data = m_buffer.cdata();
        p = static_cast<const char *>(data.data());
        n = data.size();
      }
    }
    if (n > 0 && !m_headStarted) {
      m_headStarted = true;
      m_headDeadline = SteadyClock::now() + std::chrono::seconds(m_engine.config.headSeconds);
    }
    for (; m_scanPos < n; ++m_scanPos) {
      const std::size_t i = m_scanPos;
      const char c = p[i];
      if (c == '\0') return refuse(plainRefusal(400, "NUL in the request head"));
      if (c == '\r') {
        if (i + 1 == n) break;  // wait for the next byte
        if (p[i + 1] != '\n') return refuse(plainRefusal(400, "Bare CR in the request head"));
        continue;
      }
      if (c != '\n') continue;
      if (i == 0 || p[i - 1] != '\r') return refuse(plainRefusal(400, "Bare LF in the request head"));
      const std::size_t length = i - 1 - m_lineStart;
      if (m_lines == 0 && length > kMaxRequestLine) return refuse(plainRefusal(400, "Request line too long"));
      if (length == 0 && m_lines > 0) {
        const std::size_t headLength = i + 1;
        m_scanPos = 0;
        m_lineStart = 0;
        m_lines = 0;
        return parseHead(headLength);
      }
      if (m_lines > 0 && (p[m_lineStart] == ' ' || p[m_lineStart] == '\t'))
        return refuse(plainRefusal(400, "Folded or blank head line"));
      if (++m_lines > kMaxHeaderLines + 1) return refuse(plainRefusal(400, "Too many header lines"));
      m_lineStart = i + 1;
    }
    if (m_lines == 0 && n - m_lineStart > kMaxRequestLine) return refuse(plainRefusal(400, "Request line too long"));
    if (n >= kMaxHead) return refuse(plainRefusal(400, "Request head too large"));
    return Scan::more;
  }

  Scan parseHead(std::size_t headLength) {
    m_head.emplace();
    m_head->header_limit(static_cast<std::uint32_t>(kMaxHead));
    // The gateway's limit is applied below, per request (a limit of none compares wrongly in 1.74).
    m_head->body_limit(std::numeric_limits<std::uint64_t>::max());
    beast::error_code ec;
    const auto data = m_buffer.cdata();
    const std::size_t used = m_head->put(net::buffer(data.data(), headLength), ec);
    if (ec || !m_head->is_header_done() || used != headLength) {
      const std::string why = ec ? ec.message() : std::string("incomplete head");
      return refuse(HttpResponse::json(
          400, QJsonObject{{QStringLiteral("message"), QStringLiteral("Bad request: %1").arg(QString::fromStdString(why))}}));
    }
    m_buffer.consume(headLength);
    if (const char *fault = framingFault(m_head->get())) return refuse(plainRefusal(400, fault));
    return Scan::done;
  }

  void onHead() {
    m_headStarted = false;
    m_first = false;
    const UpgradeRequest &head = m_head->get();
    HttpRequest request = requestFromHead(head, m_address);
    if (m_proxy) {
      QByteArray forwarded;
      for (const auto &h : std::as_const(request.headers))
        if (h.first == "x-forwarded-for") forwarded += (forwarded.isEmpty() ? "" : ",") + h.second;
      request.remote = ClientAddress::client(m_address, forwarded, m_engine.config.trustedProxies);
    }
    // A direct client is counted under the key its connection was admitted under.
    request.addressKey = m_proxy ? ClientAddress::limitKey(request.remote) : m_addressKey;
    const bool chunked = m_head->chunked();
    const std::uint64_t length = m_head->content_length().value_or(0);
    const bool hasBody = chunked || length > 0;
    m_keepAlive = head.keep_alive();

    if (!hasBody && request.method == "GET" && request.path == QLatin1String("/realtime/v1/websocket") &&
        bws::is_upgrade(head)) {
      upgrade(std::move(request));
      return;
    }
    HeadVerdict verdict = m_engine.hooks.checkHead(request, hasBody);
    if (!verdict.refusal && length > static_cast<std::uint64_t>(verdict.bodyLimit)) verdict.refusal = verdict.tooLarge;
    if (verdict.refusal) {
      refuse(*verdict.refusal);
      return;
    }
    m_request = std::move(request);
    if (!hasBody) {
      m_head.reset();
      dispatch();
      return;
    }
    m_budgetKey = m_request.addressKey;
    m_announced = static_cast<qint64>(length);
    m_chunked = chunked;
    m_bodyLimit = verdict.bodyLimit;
    m_tooLarge = verdict.tooLarge;
    m_spoolDir = verdict.spoolDir;
    if (!verdict.beforeBody) {
      startBody();
      return;
    }
    auto self = shared_from_this();
    verdict.beforeBody([self](std::optional<HttpResponse> refusal) {
      net::post(self->m_stream.get_executor(), [self, refusal = std::move(refusal)] {
        if (refusal)
          self->refuse(*refusal);
        else
          self->startBody();
      });
    });
  }

  void startBody() {
    m_body.emplace(std::move(*m_head));
    m_head.reset();
    m_body->body_limit(static_cast<std::uint64_t>(m_bodyLimit));
    m_body->eager(true);  // parse all body bytes at hand (pipelined heads stay in the buffer)
    if (!m_spoolDir.isEmpty()) {
      QDir().mkpath(m_spoolDir);
      auto spooled = std::make_shared<SpooledBody>();
      auto file = std::make_unique<QFile>(m_spoolDir + QStringLiteral("/incoming-") +
                                          QUuid::createUuid().toString(QUuid::Id128));
      if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        refuse(plainRefusal(500, "Cannot store the body"));
        return;
      }
      spooled->path = file->fileName();
      m_request.spooled = std::move(spooled);
      m_body->get().body().file = std::move(file);
    }
    m_progress.start(0);
    if (equalsNoCase(trimHeaderValue(m_body->get()[bhttp::field::expect]), "100-continue")) {
      static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      m_stream.expires_after(std::chrono::seconds(m_engine.config.writeStallSeconds));
      net::async_write(m_stream, net::buffer(kContinue, sizeof kContinue - 1),
                       [self = shared_from_this()](beast::error_code ec, std::size_t) {
                         if (ec) return self->closeNow();
                         self->readBody();
                       });
      return;
    }
    readBody();
  }

  void readBody() {
    if (!parseBuffered()) return;
    // The budget is charged with the bytes that came, not with what the head announced: a client
    // that announces much and sends little holds little.
    const std::uint64_t received = m_body->get().body().size;
    if (!reserveBudget(static_cast<qint64>(received) - m_reserved)) {
      refuse(busyRefusal());
      return;
    }
    if (m_body->is_done()) {
      RequestBody::value_type &body = m_body->get().body();
      if (m_request.spooled) {
        body.file->close();
        m_request.spooled->size = static_cast<qint64>(body.size);
      } else {
        m_request.body = std::move(body.bytes);
      }
      m_body.reset();
      dispatch();
      return;
    }
    if (!m_progress.keepsUp(received, m_engine.config)) return closeNow();
    m_stream.expires_after(std::chrono::seconds(m_engine.config.bodyStallSeconds));
    bhttp::async_read_some(m_stream, m_buffer, *m_body,
                           [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->bodyFailed(ec);
                             self->readBody();
                           });
  }

  // Body bytes that came with the head (a small request's whole body, as a rule) are parsed here,
  // on this thread; the socket is read only for the rest. False when the request was refused.
  bool parseBuffered() {
    while (m_buffer.size() > 0 && !m_body->is_done()) {
      beast::error_code ec;
      const std::size_t used = m_body->put(m_buffer.data(), ec);
      m_buffer.consume(used);
      if (ec == bhttp::error::need_more) {
        if (used == 0) break;
        continue;
      }
      if (ec) {
        bodyFailed(ec);
        return false;
      }
    }
    return true;
  }

  void bodyFailed(beast::error_code ec) {
    if (ec == bhttp::error::body_limit)
      refuse(m_tooLarge);
    else if (ec == beast::error::timeout || ec == net::error::eof || ec == net::error::connection_reset ||
             ec == net::error::operation_aborted)
      closeNow();
    else if (ec == beast::errc::io_error)
      refuse(plainRefusal(500, "Cannot store the body"));
    else
      refuse(plainRefusal(400, "Malformed body framing"));
  }

  bool reserveBudget(qint64 bytes) {
    if (bytes <= 0) return true;
    if (!m_engine.reserveBody(m_budgetKey, bytes, !m_chunked && m_announced <= kSmallBody)) return false;
    m_reserved += bytes;
    return true;
  }
  void releaseBudget() {
    m_engine.releaseBody(m_budgetKey, m_reserved);
    m_reserved = 0;
  }

  void dispatch() {
    m_stream.expires_never();
    HttpRequest request = std::move(m_request);
    m_request = HttpRequest();
    const bool head = request.method == "HEAD";
    if (head) request.method = "GET";  // the answer of a GET, without its body
    auto self = shared_from_this();
    HttpSession *const outer = t_serving;
    t_serving = this;
    m_engine.hooks.serve(std::move(request), [self, head](HttpResponse response) {
      if (t_serving == self.get()) {
        // Answered before serve() returned: written after it, on the socket's thread.
        net::post(self->m_stream.get_executor(), [self, head, response = std::move(response)]() mutable {
          self->releaseBudget();  // the body was served
          self->write(std::move(response), head, self->m_keepAlive);
        });
        return;
      }
      // Nothing else uses the session while its request is served: the thread that has the answer
      // writes what the socket takes at once and goes on to the next request's read itself, whose
      // completion comes on the socket's own thread.
      self->prepareAnswer(std::move(response), head, self->m_keepAlive);
      if (!self->m_outFile) self->sendAtOnce();
      self->releaseBudget();
      if (self->sentWhole() && self->m_outKeepAlive && self->m_engine.hooks.awaitNext &&
          self->m_engine.hooks.awaitNext()) {
        self->finishAnswer();
        self->awaitNext();
        return;
      }
      self->writeSome();
    });
    t_serving = outer;
  }

  // Sends as much of the head and the in-memory body as the socket takes without waiting.
  void sendAtOnce() {
    const std::size_t headSize = static_cast<std::size_t>(m_outHead.size());
    iovec parts[2] = {{const_cast<char *>(m_outHead.constData()), headSize},
                      {const_cast<char *>(m_outBody.constData()), static_cast<std::size_t>(m_outBody.size())}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = m_outBody.isEmpty() ? 1 : 2;
    const ssize_t n = ::sendmsg(m_stream.socket().native_handle(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) return;  // writeSome() waits for room, or meets the error
    m_outSent = static_cast<std::size_t>(n);
    m_outDone = static_cast<std::uint64_t>(n);
  }

  void write(HttpResponse response, bool headOnly, bool keepAlive) {
    prepareAnswer(std::move(response), headOnly, keepAlive);
    writeSome();
  }

  void prepareAnswer(HttpResponse response, bool headOnly, bool keepAlive) {
    const bool noBody = headOnly || response.status == 204 || response.status == 304;
    m_outHead = response.head(keepAlive);
    m_outBody = noBody ? QByteArray() : response.body;
    m_outFile = noBody ? nullptr : response.file;
    m_outFileLeft = m_outFile ? response.fileSize : 0;
    m_outSent = 0;
    m_outDone = 0;
    m_outKeepAlive = keepAlive;
    chargeAnswer(m_outBody.size());
    m_progress.start(0);
  }

  // Unsent answer bytes held in memory count against the engine's budget.
  void chargeAnswer(qint64 bytes) {
    m_engine.answersUnsent += bytes - m_outCharged;
    m_outCharged = bytes;
  }

  // The next piece of a file answer: a full one while the answers of all clients are within their
  // budget, a small one past it, so that unread answers hold little and none waits for another.
  bool readPiece() {
    chargeAnswer(0);
    const qint64 room = m_engine.config.answerBudget - m_engine.answersUnsent.load();
    const qint64 piece = std::min(m_outFileLeft, room >= kAnswerPiece ? kAnswerPiece : kSmallAnswerPiece);
    m_outHead.clear();
    m_outBody.resize(piece);
    if (m_outFile->read(m_outBody.data(), piece) != piece) return false;
    m_outFileLeft -= piece;
    m_outSent = 0;
    chargeAnswer(piece);
    return true;
  }

  bool sentWhole() const {
    return m_outFileLeft == 0 && m_outSent == static_cast<std::size_t>(m_outHead.size() + m_outBody.size());
  }

  void finishAnswer() {
    chargeAnswer(0);
    m_outHead.clear();
    m_outBody = QByteArray();
    m_outFile.reset();
  }

  // On the thread that wrote the answer: waits a moment for the client's next request and reads
  // what came, so that a head that came whole is served from here, without waking the socket
  // thread and handing the request over once more. Anything else goes on as a read of the socket
  // thread's.
  void awaitNext() {
    if (m_buffer.size() == 0) {
      const int fd = m_stream.socket().native_handle();
      pollfd ready{fd, POLLIN, 0};
      const timespec wait{0, kAwaitNextNs};
      if (::ppoll(&ready, 1, &wait, nullptr) == 1 && (ready.revents & POLLIN)) {
        const auto room = m_buffer.prepare(std::min(m_buffer.max_size(), kReadChunk));
        const ssize_t n = ::recv(fd, room.data(), room.size(), MSG_DONTWAIT);
        m_buffer.commit(n > 0 ? static_cast<std::size_t>(n) : 0);  // an end or an error is met by the read
      }
    }
    readHead();
  }

  // Writes what is left of the answer; each piece within the stall limit, the whole keeping up
  // with the minimum rate, however long it is.
  void writeSome() {
    const std::size_t headSize = static_cast<std::size_t>(m_outHead.size());
    const std::size_t total = headSize + static_cast<std::size_t>(m_outBody.size());
    if (m_outSent == total) {
      if (m_outFileLeft > 0) {
        if (!readPiece()) return closeNow();
        return writeSome();
      }
      finishAnswer();
      if (!m_outKeepAlive) return linger();
      return readHead();
    }
    if (!m_progress.keepsUp(m_outDone, m_engine.config)) return closeNow();
    const std::size_t inHead = std::min(m_outSent, headSize);
    const std::size_t inBody = m_outSent - inHead;
    const std::array<net::const_buffer, 2> buffers{
        net::buffer(m_outHead.constData() + inHead, headSize - inHead),
        net::buffer(m_outBody.constData() + inBody, static_cast<std::size_t>(m_outBody.size()) - inBody)};
    m_stream.expires_after(std::chrono::seconds(m_engine.config.writeStallSeconds));
    m_stream.async_write_some(buffers, [self = shared_from_this()](beast::error_code ec, std::size_t n) {
      if (ec) return self->closeNow();
      self->m_outSent += n;
      self->m_outDone += n;
      self->writeSome();
    });
  }

  // Answers and closes; what the client still sends is read and dropped meanwhile.
  Scan refuse(const HttpResponse &response) {
    m_head.reset();
    m_body.reset();
    releaseBudget();
    write(response, false, false);
    return Scan::refused;
  }

  void linger() {
    beast::error_code ignored;
    m_stream.socket().shutdown(Tcp::socket::shutdown_send, ignored);
    m_stream.expires_after(kLinger);
    drain();
  }

  void drain() {
    m_stream.async_read_some(net::buffer(m_scratch), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->closeNow();
      self->drain();
    });
  }

  void closeNow() {
    beast::error_code ignored;
    m_stream.socket().shutdown(Tcp::socket::shutdown_both, ignored);
    m_stream.socket().close(ignored);
  }

  void upgrade(HttpRequest request) {
    auto self = shared_from_this();
    auto head = std::make_shared<UpgradeRequest>(m_head->release());
    m_head.reset();
    m_stream.expires_after(std::chrono::seconds(m_engine.config.headSeconds));
    m_engine.hooks.upgrade(request, [self, head](WebSocketAdmission admission) {
      net::post(self->m_stream.get_executor(), [self, head, admission = std::move(admission)]() mutable {
        auto socket = std::make_shared<WebSocketSession>(self->m_engine, std::move(self->m_stream),
                                                         self->m_engine.config.realtimeMaxMessage);
        socket->start(std::move(*head), std::move(admission));
      });
    });
  }

  HttpEngine::Impl &m_engine;
  beast::tcp_stream m_stream;
  beast::flat_buffer m_buffer;
  QHostAddress m_address;
  QString m_addressKey;
  bool m_proxy = false;  // a trusted proxy: its requests name their clients
  bool m_first = true;
  bool m_headStarted = false;
  SteadyClock::time_point m_headDeadline;
  std::size_t m_scanPos = 0;
  std::size_t m_lineStart = 0;
  int m_lines = 0;
  std::optional<HeadParser> m_head;
  std::optional<BodyParser> m_body;
  qint64 m_bodyLimit = 0;
  qint64 m_announced = 0;
  bool m_chunked = false;
  QString m_spoolDir;
  QString m_budgetKey;
  qint64 m_reserved = 0;  // of the engine's body budget
  ProgressWindow m_progress;
  HttpResponse m_tooLarge;
  HttpRequest m_request;
  bool m_keepAlive = true;
  QByteArray m_outHead;
  QByteArray m_outBody;
  std::shared_ptr<QFile> m_outFile;
  qint64 m_outFileLeft = 0;
  qint64 m_outCharged = 0;      // of the engine's budget of unsent answers
  std::size_t m_outSent = 0;    // of the head and the piece at hand
  std::uint64_t m_outDone = 0;  // of the whole answer
  bool m_outKeepAlive = true;
  std::array<char, 16 * 1024> m_scratch{};
};

thread_local HttpSession *HttpSession::t_serving = nullptr;

}  // namespace

void HttpEngine::Impl::socketOpened(const std::shared_ptr<SocketQueue> &socket) {
  std::lock_guard lock(socketsMutex);
  sockets.insert(socket.get(), socket);
}

void HttpEngine::Impl::socketClosed(SocketQueue *socket) {
  std::lock_guard lock(socketsMutex);
  sockets.remove(socket);
}

void HttpEngine::Impl::unsentChanged(qint64 delta) {
  if (unsent.fetch_add(delta) + delta <= config.realtimeUnsentBudget || delta <= 0) return;
  // Past the budget: the largest queues go until what stays is three quarters of it.
  std::vector<std::pair<qint64, std::shared_ptr<SocketQueue>>> queues;
  {
    std::lock_guard lock(socketsMutex);
    for (const auto &weak : std::as_const(sockets))
      if (auto socket = weak.lock(); socket && !socket->shedding) queues.emplace_back(socket->unsentBytes.load(), socket);
  }
  std::sort(queues.begin(), queues.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  qint64 left = unsent.load();
  for (auto &queue : queues) {
    if (left <= config.realtimeUnsentBudget * 3 / 4) break;
    if (queue.second->shedding.exchange(true)) continue;
    queue.second->shed();
    left -= queue.first;
  }
}

void HttpEngine::Impl::accept() {
  acceptor.async_accept(nextLoop().get_executor(), [this](beast::error_code ec, Tcp::socket socket) {
    if (!ec) {
      beast::error_code endpointError;
      const auto endpoint = socket.remote_endpoint(endpointError);
      if (!endpointError) {
        const QHostAddress address(QString::fromStdString(endpoint.address().to_string()));
        const QString key = ClientAddress::limitKey(address);
        const bool proxy = ClientAddress::isTrusted(address, config.trustedProxies);
        if (admit(key, proxy)) {
          socket.set_option(Tcp::no_delay(true), endpointError);
          // Started on its own loop's thread, which alone runs its completions from then on.
          auto session = std::make_shared<HttpSession>(*this, std::move(socket), address, key, proxy);
          net::post(session->executor(), [session] { session->start(); });
        } else {
          socket.close(endpointError);  // past the connections of one address
        }
      }
    } else if (ec == net::error::operation_aborted) {
      return;
    }
    accept();
  });
}

HttpEngine::HttpEngine(const ServerConfig &config, Hooks hooks)
    : m_impl(std::make_unique<Impl>(config, std::move(hooks))) {}

HttpEngine::~HttpEngine() = default;

bool HttpEngine::listen(const QString &host, quint16 port, QString *error) {
  beast::error_code ec;
  const auto address = net::ip::make_address(host.toStdString(), ec);
  if (ec) {
    *error = QStringLiteral("bad address %1").arg(host);
    return false;
  }
  const Tcp::endpoint endpoint(address, port);
  Tcp::acceptor &a = m_impl->acceptor;
  a.open(endpoint.protocol(), ec);
  if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(endpoint, ec);
  if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = QStringLiteral("cannot listen on %1:%2 (%3)").arg(host).arg(port).arg(QString::fromStdString(ec.message()));
    return false;
  }
  m_impl->accept();
  return true;
}

quint16 HttpEngine::port() const {
  beast::error_code ec;
  const auto endpoint = m_impl->acceptor.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

void HttpEngine::every(int intervalMs, std::function<void()> task) {
  auto timer = std::make_unique<net::steady_timer>(*m_impl->loops.front());
  net::steady_timer *t = timer.get();
  m_impl->timers.push_back(std::move(timer));
  auto tick = std::make_shared<std::function<void()>>();
  *tick = [t, intervalMs, task = std::move(task), weak = std::weak_ptr<std::function<void()>>(tick)] {
    t->expires_after(std::chrono::milliseconds(intervalMs));
    t->async_wait([t, weak, &task](beast::error_code ec) {
      if (ec) return;
      task();
      if (auto next = weak.lock()) (*next)();
    });
  };
  m_impl->ticks.push_back(tick);
  (*tick)();
}

void HttpEngine::run() {
  std::vector<std::unique_ptr<net::io_context>> &loops = m_impl->loops;
  // A loop without connections waits for the next one it is given.
  std::vector<net::executor_work_guard<net::io_context::executor_type>> keep;
  for (const auto &loop : loops) keep.push_back(net::make_work_guard(*loop));
  net::signal_set stopSignals(*loops.front(), SIGINT, SIGTERM);
  stopSignals.async_wait([&loops](beast::error_code, int) {
    for (const auto &loop : loops) loop->stop();
  });
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < loops.size(); ++i) threads.emplace_back([loop = loops[i].get()] { loop->run(); });
  loops.front()->run();
  for (std::thread &t : threads) t.join();
}
