/*
 * Builds the simulated machines of the sync tests and gives the tests ways to wait on the event
 * loop, seed models, disturb a machine's requests, query the database and run helper programs. The
 * machine builders initialize a client first, then sign up or in where wanted, and attach the
 * store last; Machine::context() needs both client and store. ExchangeGate and LostAnswers wrap
 * whatever transport the client has at that moment, so several can be stacked. Their state is
 * shared between the object and the installed transport, so an exchange in flight may outlive the
 * object.
 */
#include "SyncTestSupport.h"

#include "TestEnv.h"
#include "backend/BackendError.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <sqlite3.h>

namespace SyncTestSupport {

namespace {

// The skew is set before the client exists, so initialize() already runs under the shifted clock.
// The client is handed the machine's own clock and secret store; Machine declares it after both,
// so it is destroyed before them.
std::unique_ptr<Machine> machineWithClient(qint64 clockSkewMs = 0) {
  auto m = std::make_unique<Machine>();
  m->clock->skew = clockSkewMs;
  m->secrets = std::make_unique<MemorySecretStore>();
  m->client = std::make_unique<BackendClient>(backendConfig(), m->secrets.get(), *m->clock);
  run(m->client->initialize());
  return m;
}

QString uniqueEmail(const char *tag) {
  return QStringLiteral("%1-%2@example.test")
      .arg(QLatin1String(tag), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

std::unique_ptr<Machine> signUpMachine(const char *tag, qint64 clockSkewMs = 0) {
  auto m = machineWithClient(clockSkewMs);
  m->email = uniqueEmail(tag);
  m->password = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  std::optional<BackendSession> session;
  // A throwing sign-up leaves `session` empty, so the expectation below reports a second failure.
  // The machine is returned either way, without a session.
  try {
    session = run(m->client->signUp(m->email, m->password));
  } catch (const std::exception &e) {
    ADD_FAILURE() << "sign-up failed: " << e.what();
  }
  EXPECT_TRUE(session.has_value()) << "the stand-in did not sign the new account in";
  return m;
}

}  // namespace

QUuid Machine::userID() const {
  const auto session = client->currentSession();
  return session ? session->user.id : QUuid();
}

// Signed out, this gives the text of the null UUID, not an empty string.
QString Machine::userIDText() const { return userID().toString(QUuid::WithoutBraces).toUpper(); }

void execOnStoreFile(const QString &path, const char *statement) {
  sqlite3 *db = nullptr;
  // ASSERT_EQ leaves only this function; the calling test goes on unless it checks for the failure
  // itself.
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  char *error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

DeploymentConfig backendConfig() {
  DeploymentConfig config;
  config.backendURL = QUrl(TestEnv::backendSetting("QV_BACKEND_URL"));
  config.backendAnonKey = TestEnv::backendSetting("QV_BACKEND_ANON_KEY");
  config.webOrigin = config.backendURL;
  return config;
}

std::unique_ptr<Machine> newUser(const char *tag, qint64 clockSkewMs) {
  auto m = signUpMachine(tag, clockSkewMs);
  m->store = ModelStore::openInMemory();
  return m;
}

std::unique_ptr<Machine> newUserWithFileStore(const char *tag) {
  auto m = signUpMachine(tag);
  m->store = ModelStore::open(TestEnv::tempDir() + QStringLiteral("/store.sqlite"));
  return m;
}

// Signs in with the stored e-mail and password, so `machine` must come from a sign-up. The skew is
// not carried over: the new machine runs on system time.
std::unique_ptr<Machine> secondDevice(const Machine &machine) {
  auto m = machineWithClient();
  m->email = machine.email;
  m->password = machine.password;
  try {
    run(m->client->signInWithPassword(m->email, m->password));
  } catch (const std::exception &e) {
    ADD_FAILURE() << "sign-in failed: " << e.what();
  }
  m->store = ModelStore::openInMemory();
  return m;
}

std::unique_ptr<Machine> signedOutMachine() {
  auto m = machineWithClient();
  m->store = ModelStore::openInMemory();
  return m;
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents returns at once when nothing is pending; the sleep keeps the loop from
    // spinning at full load.
    QThread::msleep(1);
  }
  // Asked once more, so a condition that came true during the last pass still counts. `done`
  // therefore runs at least twice and should have no side effects.
  return done();
}

bool waitUntil(const std::function<bool()> &done, const std::function<bool()> &possible, int timeoutMs) {
  constexpr qint64 kSettleMs = 1000;
  QElapsedTimer timer;
  timer.start();
  QElapsedTimer idle;
  while (!done() && timer.elapsed() < timeoutMs) {
    // The idle timer measures one unbroken stretch of "no". With a timeout of 10000 and `possible`
    // answering no from 300 ms on, the wait ends near 1300 ms; a yes at 900 ms clears the timer
    // and the second starts afresh at the next no.
    if (possible()) idle.invalidate();
    else if (!idle.isValid()) idle.start();
    else if (idle.elapsed() >= kSettleMs) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return done();
}

// `done` is a reference to the caller's flag, to be set by something this loop runs. There is no
// timeout, and the loop sleeps until an event arrives.
void runLoopUntil(const bool &done) {
  QEventLoop loop;
  while (!done) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void spin(int ms) {
  waitUntil([] { return false; }, ms);
}

Project *addProject(ModelContext &context, const QString &name) {
  auto *project = context.insert(std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape,
                                                           QStringLiteral("客户"), std::nullopt,
                                                           QDateTime::currentDateTimeUtc()));
  context.save();
  return project;
}

Shot *addShot(ModelContext &context, Project *project, qint64 order, const QString &content, bool dirty) {
  auto shot = std::make_unique<Shot>(order, QString::number(order), QStringLiteral("中景"), QStringLiteral("固定"),
                                     std::nullopt, std::nullopt, std::nullopt, content, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                     QDateTime::currentDateTimeUtc(), dirty);
  Shot *raw = context.insert(std::move(shot));
  // Linked before the save, so the stored shot already belongs to its project.
  raw->setProject(project);
  context.save();
  return raw;
}

Shot *shotByID(Project *project, const QUuid &id) {
  if (!project) return nullptr;
  for (Shot *shot : project->liveShots())
    if (shot->remoteID() == id) return shot;
  return nullptr;
}

Project *projectByID(ModelContext &context, const QUuid &id) {
  return context.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == id; });
}

// `armed` falls at the first match and `released` never goes back to false, so a gate holds at
// most one exchange. If release() came first, the matching exchange passes without waiting.
struct ExchangeGate::State {
  Point point = Point::beforeSending;
  std::function<bool(const BackendRequest &)> matches;
  bool armed = true;
  bool holding = false;
  bool released = false;
};

namespace {

// Polls on an event-loop timer, so a held exchange moves on only while the test runs the loop. The
// by-value shared_ptr keeps the state alive in the coroutine frame.
QCoro::Task<> waitForRelease(std::shared_ptr<ExchangeGate::State> state) {
  state->holding = true;
  while (!state->released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
  state->holding = false;
}

QCoro::Task<BackendResponse> gatedExchange(BackendTransport live, std::shared_ptr<ExchangeGate::State> state,
                                           BackendRequest request) {
  const bool hold = state->armed && state->matches(request);
  // Disarmed before the first suspension, so a second matching request sent while this one is held
  // goes straight through.
  if (hold) state->armed = false;
  if (hold && state->point == ExchangeGate::Point::beforeSending) co_await waitForRelease(state);
  BackendResponse response = co_await live(std::move(request));
  // Here the backend has already handled the request while the machine does not know it yet. If
  // `live` throws, this point is not reached and the gate stays disarmed.
  if (hold && state->point == ExchangeGate::Point::afterAnswer) co_await waitForRelease(state);
  co_return response;
}

}  // namespace

ExchangeGate::ExchangeGate(Machine &machine, Point point, std::function<bool(const BackendRequest &)> matches)
    : m_state(std::make_shared<State>()) {
  m_state->point = point;
  m_state->matches = std::move(matches);
  BackendTransport live = machine.client->transport();
  std::shared_ptr<State> state = m_state;
  // The lambda is not a coroutine itself: it passes its captures by value to one, so a running
  // exchange does not depend on the lambda when the transport is replaced.
  machine.client->setTransport([live, state](BackendRequest request) {
    return gatedExchange(live, state, std::move(request));
  });
}

// The wrapper stays installed and merely forwards from here on. A gate that never matched still
// calls `matches`, so whatever that captures by reference must live as long as the transport is
// used.
ExchangeGate::~ExchangeGate() { release(); }

bool ExchangeGate::isHolding() const { return m_state->holding; }

bool ExchangeGate::waitUntilHolding(int timeoutMs) const {
  return waitUntil([this] { return isHolding(); }, timeoutMs);
}

// Only sets the flag; isHolding() stays true until the coroutine's next poll.
void ExchangeGate::release() { m_state->released = true; }

struct LostAnswers::State {
  std::function<bool(const BackendRequest &)> matches;
  int left = 0;
  int lost = 0;
};

namespace {

QCoro::Task<BackendResponse> cutExchange(BackendTransport live, std::shared_ptr<LostAnswers::State> state,
                                         BackendRequest request) {
  const bool cut = state->left > 0 && state->matches(request);
  // Counted down when the request starts, so overlapping requests cannot share one cut. With count
  // 2 and three matches, `left` goes 2, 1, 0: the first two fail and the third gets its answer.
  if (cut) --state->left;
  BackendResponse response = co_await live(std::move(request));
  if (cut) {
    // Counted only once the backend has answered; a request that fails by itself uses up a cut
    // without raising `lost`.
    ++state->lost;
    throw BackendError::fromNetwork(QNetworkReply::RemoteHostClosedError, QStringLiteral("connection closed"));
  }
  co_return response;
}

}  // namespace

LostAnswers::LostAnswers(Machine &machine, std::function<bool(const BackendRequest &)> matches, int count)
    : m_state(std::make_shared<State>()) {
  m_state->matches = std::move(matches);
  m_state->left = count;
  BackendTransport live = machine.client->transport();
  std::shared_ptr<State> state = m_state;
  machine.client->setTransport([live, state](BackendRequest request) { return cutExchange(live, state, std::move(request)); });
}

int LostAnswers::lost() const { return m_state->lost; }

// Only the path is compared, so a query string does not matter.
std::function<bool(const BackendRequest &)> pathEndsWith(const QString &suffix) {
  return [suffix](const BackendRequest &request) { return request.url.path().endsWith(suffix); };
}

// Copies just the name and the remote id; the other fields are addProject's defaults. That call
// saves a dirty project, hence the second save.
Project *mirror(Machine &m, const Project *source) {
  Project *p = addProject(m.context(), source->name());
  p->setRemoteID(source->remoteID());
  p->setNeedsSync(false);
  m.context().save();
  return p;
}

// Unlike shotByID, `project` must not be null.
ShootDay *dayByID(Project *project, const QUuid &id) {
  for (ShootDay *d : project->shootDays())
    if (d->isLive() && d->id() == id) return d;
  return nullptr;
}

QString lower(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

QString sql(const QString &statement) {
  QProcess psql;
  // -X skips the user's psql start-up file, so local settings cannot change the output. The
  // arguments go to psql without a shell, so the statement needs no shell quoting.
  psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                      QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                      TestEnv::backendSetting("QV_DATABASE_URL"), QStringLiteral("-c"), statement});
  // waitForFinished is also false when psql could not be started. The empty result then looks like
  // a query without rows; only the recorded failure tells them apart.
  if (!psql.waitForFinished(30000) || psql.exitCode() != 0) {
    ADD_FAILURE() << "psql failed: " << psql.readAllStandardError().constData();
    return {};
  }
  return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

}  // namespace SyncTestSupport

namespace SyncTestSupport {

ProbeEnd runProbe(const QString &program, const QStringList &arguments,
                  const QList<std::pair<QString, QString>> &environment) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // An entry with the name of an inherited variable replaces it.
  for (const auto &entry : environment) env.insert(entry.first, entry.second);
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe.start(program, arguments);
  ProbeEnd end;
  if (!probe.waitForStarted(10000)) {
    ADD_FAILURE() << "the probe did not start: " << program.toStdString();
    return end;
  }
  if (!probe.waitForFinished(60000)) {
    ADD_FAILURE() << "the probe did not end within a minute";
    // On Unix this sends SIGKILL, so a probe that timed out also comes back with `killed` set,
    // next to the recorded failure. The second wait collects its exit status.
    probe.kill();
    probe.waitForFinished();
  }
  end.output = probe.readAllStandardOutput();
  // Qt gives the signal number as the exit code of a process a signal ended.
  end.killed = probe.exitStatus() == QProcess::CrashExit && probe.exitCode() == SIGKILL;
  // An exit with 3 gives exitCode 3; death by SIGKILL gives `killed` and -1; any other signal
  // leaves `killed` false and -1.
  if (probe.exitStatus() == QProcess::NormalExit) end.exitCode = probe.exitCode();
  return end;
}

}  // namespace SyncTestSupport
