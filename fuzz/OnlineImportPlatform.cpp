// Bytes as the document platform's answers to the gateway's online-document import: the function
// makes its calls to a platform server in the process, which answers them in order with the
// input's parts (split at NUL bytes; a part may begin with "NNN\n", its status, else 200). The
// first byte picks the action (document, token exchange, token refresh, media), the first part is
// the link or file token the client sent. Every answer is one the client reads: a known status, and
// a document's rows as wide as its headers.
#include "FuzzTarget.h"

#include "FeishuImportFunction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <cerrno>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <thread>

namespace {

// Answers each request it reads with the next answer queued, then closes the connection.
class Platform {
public:
  // Binds to port 0 on the loopback address, so the system picks a free port, which getsockname
  // then reads back. The detached thread keeps using this object, so an instance must never be
  // destroyed.
  Platform() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    fuzz::require(::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                      ::listen(m_listener, 16) == 0,
                  "the platform listens");
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size);
    m_port = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }

  quint16 port() const { return m_port; }
  // Replaces the whole queue rather than appending, so answers one input left unused cannot reach
  // the next. The lock is needed because serve() pops from its own thread.
  void queue(std::deque<QByteArray> answers) {
    std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
  }

private:
  // Handles one connection at a time, which keeps the answers in the order the requests arrive.
  void serve() {
    for (;;) {
      const int fd = ::accept(m_listener, nullptr, nullptr);
      if (fd < 0) continue;
      QByteArray request;
      char chunk[4096];
      // Stays -1 until the blank line after the headers is seen, then holds the full request size.
      // With that blank line found at 100 and a content length of 20, it is 100 + 4 + 20 = 124.
      // Searching the whole buffer each time finds a blank line split between two reads.
      qsizetype need = -1;
      while (need < 0 || request.size() < need) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, n);
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (need < 0 && end >= 0) {
          qsizetype length = 0;
          for (const QByteArray &line : request.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
          need = end + 4 + length;
        }
      }
      // Used when the queue is empty; it passes through the same prefix parsing below and becomes
      // status 404 with body {}.
      QByteArray answer = "404\n{}";
      {
        std::lock_guard lock(m_mutex);
        if (!m_answers.empty()) {
          answer = m_answers.front();
          m_answers.pop_front();
        }
      }
      int status = 200;
      // "503\n{}" gives status 503 and body {}. "099\n{}" is below 100, so it stays whole as the
      // body of a 200.
      if (answer.size() >= 4 && answer[3] == '\n') {
        bool ok = false;
        const int given = answer.left(3).toInt(&ok);
        if (ok && given >= 100) {
          status = given;
          answer.remove(0, 4);
        }
      }
      const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\n"
                               "Content-Length: " + QByteArray::number(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer;
      // send may take only part of the reply, so the rest is retried from the offset. MSG_NOSIGNAL
      // keeps a peer that has hung up from killing the process with SIGPIPE.
      for (qsizetype sent = 0; sent < reply.size();) {
        const ssize_t n = ::send(fd, reply.constData() + sent, size_t(reply.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += n;
      }
      ::shutdown(fd, SHUT_WR);
      // Reads until the client closes, since closing with unread data can reset the connection and
      // lose the reply.
      while (::recv(fd, chunk, sizeof chunk, 0) > 0) {
      }
      ::close(fd);
    }
  }

  int m_listener = -1;
  quint16 m_port = 0;
  std::mutex m_mutex;
  std::deque<QByteArray> m_answers;
};

Platform &platform() {
  // Built once and never deleted, as the serving thread outlives every input. The environment
  // points the function at this server before the handler first runs.
  static Platform *running = [] {
    auto *p = new Platform;
    qputenv("QV_FEISHU_APP_ID", "fuzz-app");
    qputenv("QV_FEISHU_APP_SECRET", "fuzz-secret");
    qputenv("QV_FEISHU_API", "http://127.0.0.1:" + QByteArray::number(p->port()));
    return p;
  }();
  return *running;
}

}  // namespace

QV_FUZZ_TARGET(input) {
  if (input.isEmpty()) return;
  static const FunctionRegistry::Handler handler = feishuImportFunction();
  Platform &p = platform();
  const QList<QByteArray> parts = fuzz::parts(input.mid(1), 48);
  std::deque<QByteArray> answers;
  // Part 0 is the link or file token, so answers start at 1. Empty parts are skipped: two NUL
  // bytes in a row queue nothing extra.
  for (qsizetype i = 1; i < parts.size(); ++i)
    if (!parts[i].isEmpty()) answers.push_back(parts[i]);
  p.queue(std::move(answers));

  static const char *actions[] = {"document", "exchange", "refresh", "media"};
  // For example '0' is 48, and 48 % 4 = 0 picks document; 'a' is 97 and picks exchange.
  const QString action = QString::fromLatin1(actions[quint8(input[0]) % 4]);
  const QString given = QString::fromUtf8(parts[0]);
  // One body carries the fields for all four actions, so only the action name varies its shape.
  const QJsonObject body{{QStringLiteral("action"), action},
                         {QStringLiteral("accessToken"), QStringLiteral("user-token")},
                         {QStringLiteral("code"), QStringLiteral("code")},
                         {QStringLiteral("codeVerifier"), QStringLiteral("verifier")},
                         {QStringLiteral("refreshToken"), QStringLiteral("refresh")},
                         {QStringLiteral("url"), given},
                         {QStringLiteral("fileToken"), given}};
  HttpRequest request;
  request.method = "POST";
  request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
  Caller caller;
  caller.role = "authenticated";
  caller.userId = QStringLiteral("f0220000-0000-4000-8000-000000000001");
  const HttpResponse response = handler(request, caller);

  static const QList<int> statuses{200, 400, 401, 404, 422, 502};
  fuzz::require(statuses.contains(response.status), "the function answers with a status the client knows",
                QString::number(response.status));
  if (response.status != 200 || action == QLatin1String("media")) return;
  const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
  // Text that is no JSON object parses to an empty one, so this rejects both that and a literal
  // {}.
  fuzz::require(!answer.isEmpty(), "a success is an object", QString::fromUtf8(response.body.left(300)));
  if (action != QLatin1String("document")) {
    fuzz::require(!answer.value(QLatin1String("accessToken")).toString().isEmpty(), "a token answer holds a token");
    return;
  }
  // Missing headers count as width 0, and then a row passes only if its cells and images are empty
  // or absent too.
  const qsizetype width = answer.value(QLatin1String("headers")).toArray().size();
  for (const QJsonValue &row : answer.value(QLatin1String("rows")).toArray()) {
    const QJsonObject r = row.toObject();
    fuzz::require(r.value(QLatin1String("cells")).toArray().size() == width &&
                      r.value(QLatin1String("images")).toArray().size() == width,
                  "a document's rows are as wide as its headers");
  }
}
