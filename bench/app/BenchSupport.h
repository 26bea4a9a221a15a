#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// A login keyring with an empty password, stored in plain form and made the default, under
// `dir` (a data home's "keyrings"): gnome-keyring opens it with no prompt.
inline bool writeLoginKeyring(const QString &dir) {
  if (!QDir().mkpath(dir)) return false;
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const std::pair<const char *, QByteArray> files[] = {
      {"login.keyring", "[keyring]\ndisplay-name=login\nctime=0\nmtime=0\nlock-on-idle=false\nlock-after=false\n"},
      {"default", "login"}};
  for (const auto &[name, text] : files) {
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return true;
}

// Runs this program again under `wrapper` (its arguments after it); answers 77 (skipped) when the
// wrapper cannot be run.
inline int reexec(std::vector<const char *> wrapper, int argc, char **argv) {
  std::vector<char *> args;
  for (const char *w : wrapper) args.push_back(const_cast<char *>(w));
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::fprintf(stderr, "needs %s\n", args[0]);
  return 77;
}

// A circuit of `sides` rounds less one, each round every side once, in which each side follows
// every other side exactly once, the circuit's first run following its last (found by search;
// empty when not found within its budget).
inline std::vector<int> balancedCircuit(int sides) {
  const int total = sides * (sides - 1);
  std::vector<int> order{0};
  std::vector<char> followed(sides * sides, 0), inRound(sides, 0);
  inRound[0] = 1;
  long budget = 2000000;
  const auto extend = [&](const auto &self) -> bool {
    const int at = int(order.size());
    if (at == total) return !followed[order.back() * sides];
    if (--budget < 0) return false;
    if (at % sides == 0) std::fill(inRound.begin(), inRound.end(), 0);
    const int last = order.back();
    for (int k = 1; k < sides; ++k) {
      const int next = (last + k) % sides;
      if (inRound[next] || followed[last * sides + next]) continue;
      followed[last * sides + next] = inRound[next] = 1;
      order.push_back(next);
      if (self(self)) return true;
      order.pop_back();
      followed[last * sides + next] = inRound[next] = 0;
    }
    if (at % sides == 0)  // the round before, as it was
      for (int i = at - sides; i < at; ++i) inRound[order[i]] = 1;
    return false;
  };
  if (sides < 2) return {0};
  return extend(extend) ? order : std::vector<int>{};
}

// The order of a series of `rounds` rounds of `sides` programs: balancedCircuit repeated, so that
// over every sides - 1 rounds each side follows every other side exactly once and a run's
// carry-over (its exit's writeback, what it left the gateway or the bus to do) falls on each side
// alike. Without a circuit, each round starts one side later.
inline std::vector<int> balancedOrder(int sides, int rounds) {
  const std::vector<int> circuit = balancedCircuit(sides);
  std::vector<int> order;
  for (int i = 0; i < rounds * sides; ++i)
    order.push_back(circuit.empty() ? (i / sides + i % sides) % sides : circuit[i % circuit.size()]);
  return order;
}

// The circuit's last round: run uncounted before a series, it leaves the machine as a counted
// round does, and the series' first run follows its last side as in the circuit.
inline std::vector<int> settlingOrder(int sides) {
  const std::vector<int> order = balancedOrder(sides, std::max(1, sides - 1));
  return {order.end() - sides, order.end()};
}

// Waits until no process of the group `group` is left (a run's program, started as the group's
// leader, and whatever it started), ending the rest after `ms`.
inline void awaitGroupGone(pid_t group, int ms = 10000) {
  for (int waited = 0; group > 0 && ::kill(-group, 0) == 0 && waited < 2 * ms; waited += 10) {
    if (waited >= ms) ::kill(-group, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Writes back what is pending on `folder`'s file system, so that a run's writeback does not fall
// in the next one.
inline void syncFileSystemOf(const QString &folder) {
  if (const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}
