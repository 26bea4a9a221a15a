// Bytes as what a client sends the gateway, read by its HTTP engine from a loopback socket as from
// any client: heads checked, bodies framed and limited, each request answered or refused.
#include "FuzzTarget.h"

#include "HttpEngine.h"
#include "ServerConfig.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <thread>

namespace {

// One engine for the process, serving on a thread of its own until the process ends.
quint16 enginePort() {
  static const quint16 port = [] {
    auto *config = new ServerConfig;
    config->ioThreads = 1;
    config->headSeconds = 2;
    config->bodyStallSeconds = 2;
    HttpEngine::Hooks hooks;
    hooks.checkHead = [](const HttpRequest &head, bool) {
      HeadVerdict verdict;
      verdict.bodyLimit = 4096;
      verdict.tooLarge = HttpResponse::empty(413);
      if (head.path.startsWith(QLatin1String("/refused"))) verdict.refusal = HttpResponse::empty(403);
      return verdict;
    };
    hooks.serve = [](HttpRequest request, std::function<void(HttpResponse)> done) {
      done(HttpResponse::json(200, QByteArray::number(request.bodySize())));
    };
    hooks.upgrade = [](const HttpRequest &, std::function<void(WebSocketAdmission)> decide) {
      WebSocketAdmission refused;
      refused.refusal = "no sockets here";
      decide(refused);
    };
    auto *engine = new HttpEngine(*config, hooks);
    QString error;
    fuzz::require(engine->listen(QStringLiteral("127.0.0.1"), 0, &error), "the engine listens", error);
    std::thread([engine] { engine->run(); }).detach();
    return engine->port();
  }();
  return port;
}

}  // namespace

QV_FUZZ_TARGET(input) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  fuzz::require(fd >= 0, "a socket opens");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(enginePort());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int connected = -1;
  do {
    connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
  } while (connected != 0 && errno == EINTR);
  fuzz::require(connected == 0 || errno == EISCONN, "the engine accepts",
                QString::fromLocal8Bit(std::strerror(errno)));
  // Closed with a reset, so the many connections of a run leave no ports waiting.
  const linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  // The engine ends a silent client within its head and body limits; this only bounds a fault.
  timeval limit{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  for (qsizetype sent = 0; sent < input.size();) {
    const ssize_t n = ::send(fd, input.constData() + sent, size_t(input.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;  // the fuzzer's timer
    if (n <= 0) break;                      // the engine closed early: a refusal
    sent += n;
  }
  ::shutdown(fd, SHUT_WR);
  char buffer[4096];
  QByteArray answer;
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fuzz::require(n == 0 || errno == ECONNRESET, "the engine ends every connection",
                    QString::fromLocal8Bit(std::strerror(errno)));
      break;
    }
    answer.append(buffer, n);
  }
  ::close(fd);
  if (!answer.isEmpty())
    fuzz::require(answer.startsWith("HTTP/1.1 "), "every answer is HTTP/1.1", QString::fromLatin1(answer.left(200)));
}
