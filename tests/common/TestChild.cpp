#include "TestChild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QList>
#include <QSocketNotifier>
#include <QTimer>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestChild {

Child spawn(const QStringList &argv, bool withInput) {
  Child c;
  int out[2] = {-1, -1}, in[2] = {-1, -1};
  if (::pipe2(out, O_CLOEXEC) != 0 || (withInput && ::pipe2(in, O_CLOEXEC) != 0)) return c;
  QList<QByteArray> args;
  for (const QString &a : argv) args << a.toLocal8Bit();
  std::vector<char *> raw;
  for (QByteArray &a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its display and buses with it
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDERR_FILENO);
    ::dup2(withInput ? in[0] : null, STDIN_FILENO);
    ::execvp(raw[0], raw.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (withInput) ::close(in[0]);
  if (pid < 0) return c;
  c.pid = pid;
  c.out = out[0];
  c.in = withInput ? in[1] : -1;
  return c;
}

QByteArray lineFrom(Child &c, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!c.buffer.contains('\n')) {
    if (deadline.hasExpired()) return {};
    if (QCoreApplication::instance()) {
      // The wait is the event loop's: a question the child puts to this process meanwhile (over
      // the bus) is answered as it comes, and the child's line ends the wait at once.
      QEventLoop loop;
      QSocketNotifier readable(c.out, QSocketNotifier::Read);
      QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
      QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 1, 100), &loop, &QEventLoop::quit);
      loop.exec();
    }
    pollfd p{c.out, POLLIN, 0};
    if (::poll(&p, 1, QCoreApplication::instance() ? 0 : 100) <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(c.out, chunk, sizeof chunk);
    if (n <= 0) return std::exchange(c.buffer, {});  // the last line may have no end
    c.buffer.append(chunk, n);
  }
  const qsizetype end = c.buffer.indexOf('\n');
  const QByteArray line = c.buffer.left(end);
  c.buffer.remove(0, end + 1);
  return line;
}

void stop(Child &c) {
  if (c.in >= 0) ::close(c.in);
  if (c.pid > 0) {
    ::kill(c.pid, SIGTERM);
    ::waitpid(c.pid, nullptr, 0);
  }
  if (c.out >= 0) ::close(c.out);
  c = Child{};
}

bool running(const Child &c) { return c.pid > 0 && ::waitpid(c.pid, nullptr, WNOHANG) == 0; }

QString tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

}  // namespace TestChild
