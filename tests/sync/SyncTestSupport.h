#pragma once

#include "Await.h"
#include "TestEnv.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class Project;
class ShootDay;
class Shot;

// Two-machine sync tests against the running stand-in: each simulated machine has its own
// backend client (own session), its own store and its own context.
namespace SyncTestSupport {

// A machine's clock: the system clock moved by `skew` milliseconds (a PC keeping local time in its
// hardware clock reads hours ahead, one set by hand behind).
class MachineClock final : public Clock {
public:
  QDateTime now() const override { return QDateTime::currentDateTimeUtc().addMSecs(skew); }
  qint64 skew = 0;
};

struct Machine {
  // The machine's clock: its backend client measures the server's offset with it; its store stamps
  // local edits in server time (the client's ServerClock over this clock), as the app does.
  std::unique_ptr<MachineClock> clock = std::make_unique<MachineClock>();
  std::unique_ptr<MemorySecretStore> secrets;
  std::unique_ptr<BackendClient> client;
  std::unique_ptr<ModelStore> store;
  QString email;
  QString password;

  ModelContext &context() {
    ModelContext &c = store->mainContext();
    c.setEditClock(client->serverClock());
    return c;
  }
  QUuid userID() const;
  // The user id as the sync services write it into models (upper-case UUID text).
  QString userIDText() const;
};

// The stand-in's address and public key (QV_BACKEND_URL, QV_BACKEND_ANON_KEY).
DeploymentConfig backendConfig();

// A machine with a new confirmed account, signed in, with an in-memory store; its clock runs
// `clockSkewMs` ahead of the system's (behind when negative).
std::unique_ptr<Machine> newUser(const char *tag = "sync", qint64 clockSkewMs = 0);
// A machine with a new account and a store file under a temporary folder (the file survives the
// machine, see reopenStore).
std::unique_ptr<Machine> newUserWithFileStore(const char *tag = "sync");
// Another machine of the same account (own client, own session, own store).
std::unique_ptr<Machine> secondDevice(const Machine &machine);
// A signed-out client (its store in memory).
std::unique_ptr<Machine> signedOutMachine();

// Runs a coroutine to completion on the main thread's event loop; rethrows its failure.
template <class T>
T run(QCoro::Task<T> &&task) {
  return await(std::move(task));
}
inline void run(QCoro::Task<> &&task) { await(std::move(task)); }

// Runs the event loop until `done` or the timeout; returns done().
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000);
// The same, ending early once `possible` has answered no for a whole second: nothing is left that
// would make `done` come true (say, the machine is online and no sync work runs), so a fault fails
// the test in seconds instead of at the timeout.
bool waitUntil(const std::function<bool()> &done, const std::function<bool()> &possible, int timeoutMs);
// Runs the event loop for a while.
void spin(int ms);

// A project in `context` (inserted and saved), owned by nobody yet and dirty.
Project *addProject(ModelContext &context, const QString &name = QStringLiteral("同步测试"));
// A shot appended to `project` (inserted and saved), clean unless `dirty`.
Shot *addShot(ModelContext &context, Project *project, qint64 order, const QString &content, bool dirty = true);
// The live shot of `project` with that remote id, or null.
Shot *shotByID(Project *project, const QUuid &id);
// The project with that remote id in `context`, or null.
Project *projectByID(ModelContext &context, const QUuid &id);
// The same project on another machine, clean, as a project pull would leave it.
Project *mirror(Machine &m, const Project *source);
// The live shoot day of `project` with that id, or null.
ShootDay *dayByID(Project *project, const QUuid &id);
// The id as the stand-in writes it (lower-case, for SQL).
QString lower(const QUuid &id);

// Forwards a machine's requests to the stand-in and holds the first exchange that `matches`,
// before it is sent or after its answer came back, until release() (or the gate's end).
class ExchangeGate {
public:
  enum class Point { beforeSending, afterAnswer };
  ExchangeGate(Machine &machine, Point point, std::function<bool(const BackendRequest &)> matches);
  ~ExchangeGate();
  // A matching exchange is waiting now.
  bool isHolding() const;
  // Waits (running the event loop) until an exchange is held; false on timeout.
  bool waitUntilHolding(int timeoutMs = 10000) const;
  void release();

  struct State;

private:
  std::shared_ptr<State> m_state;
};

// Forwards a machine's requests to the stand-in and cuts the answer of the first `count` that
// `matches`: the request reaches the backend, the machine sees a dropped connection.
class LostAnswers {
public:
  LostAnswers(Machine &machine, std::function<bool(const BackendRequest &)> matches, int count = 1);
  // Answers cut so far.
  int lost() const;

  struct State;

private:
  std::shared_ptr<State> m_state;
};

// Matches requests whose URL path ends with `suffix` ("/rpc/project_shots", "/rest/v1/shots").
std::function<bool(const BackendRequest &)> pathEndsWith(const QString &suffix);

// Runs `statement` on a store file through a connection of its own (the store closed or open).
void execOnStoreFile(const QString &path, const char *statement);

// Direct SQL as the database superuser (psql on QV_DATABASE_URL); the output in unaligned
// tuples-only form, trimmed. Fails the calling test on error.
QString sql(const QString &statement);
using TestEnv::backendCommand;

// How a probe program ended (see KillPoint.h, its side).
struct ProbeEnd {
  QByteArray output;     // its standard output
  bool killed = false;   // ended by SIGKILL
  int exitCode = -1;     // when it exited
};
// Runs a probe program to its end (a minute at most) with `environment` added to the test's.
ProbeEnd runProbe(const QString &program, const QStringList &arguments,
                  const QList<std::pair<QString, QString>> &environment = {});

// The stand-in's gateway as a test stops and starts it; started again when the test ends.
class GatewaySwitch {
public:
  GatewaySwitch() = default;
  GatewaySwitch(const GatewaySwitch &) = delete;
  GatewaySwitch &operator=(const GatewaySwitch &) = delete;
  ~GatewaySwitch() {
    if (m_stopped) backendCommand(QStringLiteral("start-gateway"));
  }
  void stop() {
    ASSERT_TRUE(backendCommand(QStringLiteral("stop-gateway")));
    m_stopped = true;
  }
  void start() {
    ASSERT_TRUE(backendCommand(QStringLiteral("start-gateway")));
    m_stopped = false;
  }

private:
  bool m_stopped = false;
};

}  // namespace SyncTestSupport
