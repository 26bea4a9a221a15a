#pragma once
// What the benches that drive the real binary share: a private Secret Service to sign it in
// (gnome-keyring on the bench's own D-Bus session, its login keyring unlocked with no prompt), the
// children a bench started ended with it on any failure or signal, a child's memory and the load.
#include "AuthTestSupport.h"
#include "Await.h"
#include "BenchSupport.h"
#include "model/BenchBackend.h"
#include "table/TableBenchData.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"

#include "platform/KeychainSecretStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

pid_t g_keyringPid = 0;  // the daemon this bench started
pid_t g_secretsPid = 0;  // the owner of the service's name once it is taken
pid_t g_drivenPid = 0;   // the program a run drives

// --- The private keyring ------------------------------------------------------------------------

constexpr int kKeyringStepMs = 10000;  // each keyring step's limit
constexpr int kSignInMs = 60000;       // a sign-in, whose session goes to the keyring

void killChildren() {
  for (pid_t pid : {g_drivenPid, g_secretsPid, g_keyringPid})
    if (pid > 0) ::kill(pid, SIGTERM);
}

extern "C" void onSignal(int signal) {
  killChildren();
  _exit(128 + signal);
}

// Ends the bench at once with its reason, its children with it.
[[noreturn]] void benchFailed(const QString &message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  std::fflush(stdout);
  killChildren();
  std::_Exit(1);
}

[[noreturn]] void keyringFailed(const QString &message) { benchFailed(QStringLiteral("keyring set-up failed: ") + message); }

// Runs the event loop until `task` finishes, at most `ms`; past it the bench ends (never a hang).
template <typename T>
T within(QCoro::Task<T> task, int ms, const char *step) {
  const auto outcome = awaiting::run(std::move(task), ms);
  if (!outcome->done) keyringFailed(QStringLiteral("%1 gave no answer within %2 s").arg(QLatin1String(step)).arg(ms / 1000));
  return awaiting::take(*outcome);
}

// Ends the Secret Service of this bench's bus, and the daemon the bus may have started for it.
void stopKeyring(QProcess &keyring) {
  const QDBusReply<uint> owner =
      QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
  if (owner.isValid() && qint64(owner.value()) != keyring.processId() && owner.value() > 0) ::kill(pid_t(owner.value()), SIGTERM);
  if (g_secretsPid > 0 && g_secretsPid != keyring.processId()) ::kill(g_secretsPid, SIGTERM);
  g_secretsPid = 0;
  keyring.terminate();
  if (!keyring.waitForFinished(5000)) {
    keyring.kill();
    keyring.waitForFinished(5000);
  }
  g_keyringPid = 0;
}

// gnome-keyring's Secret Service on this bench's private bus, its login keyring unlocked with no
// prompt. Each step has a time limit; a failed step ends the bench with its reason.
// QV_BENCH_KEYRING_DAEMON names another daemon program (to try the failure paths).
void startKeyring(QProcess &keyring, const QString &home) {
  const QString dataHome = home + QStringLiteral("/keyring");
  const QString runtime = home + QStringLiteral("/runtime");
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!writeLoginKeyring(dataHome + QStringLiteral("/keyrings"))) keyringFailed(QStringLiteral("could not write the login keyring under ") + dataHome);

  // A daemon the bus starts on its own (a call before ours holds the name) opens the same keyring
  // rather than the user's, which would ask for a password.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) keyringFailed(QStringLiteral("no private session bus"));
  qDBusRegisterMetaType<QMap<QString, QString>>();
  QDBusMessage update = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("UpdateActivationEnvironment"));
  update << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("XDG_DATA_HOME"), dataHome},
                                                       {QStringLiteral("XDG_RUNTIME_DIR"), runtime}});
  if (const QDBusMessage answer = bus.call(update, QDBus::Block, kKeyringStepMs); answer.type() == QDBusMessage::ErrorMessage)
    keyringFailed(QStringLiteral("the bus refused the keyring's environment: ") + answer.errorMessage());

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  keyring.setProcessEnvironment(env);
  keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  keyring.setStandardInputFile(QProcess::nullDevice());
  keyring.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  const QString daemon = qEnvironmentVariableIsSet("QV_BENCH_KEYRING_DAEMON") ? qEnvironmentVariable("QV_BENCH_KEYRING_DAEMON")
                                                                               : QStringLiteral("gnome-keyring-daemon");
  keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--components=secrets")});
  if (!keyring.waitForStarted(kKeyringStepMs))
    keyringFailed(QStringLiteral("could not start %1: %2").arg(daemon, keyring.errorString()));
  g_keyringPid = pid_t(keyring.processId());

  // Ready once it holds the service's name (before, the bus would start another).
  const QString service = QStringLiteral("org.freedesktop.secrets");
  QElapsedTimer waited;
  waited.start();
  while (!bus.interface()->isServiceRegistered(service)) {
    if (keyring.state() == QProcess::NotRunning)
      keyringFailed(QStringLiteral("%1 ended (exit code %2) before taking %3").arg(daemon).arg(keyring.exitCode()).arg(service));
    if (waited.elapsed() > kKeyringStepMs)
      keyringFailed(QStringLiteral("%1 did not take %2 on the private bus within %3 s").arg(daemon, service).arg(kKeyringStepMs / 1000));
    QThread::msleep(50);
  }
  if (const QDBusReply<uint> owner = bus.interface()->servicePid(service); owner.isValid()) g_secretsPid = pid_t(owner.value());

  // The login keyring unlocked without a prompt: any prompt would wait for a person.
  QDBusMessage unlock = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/secrets"),
                                                       QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Unlock"));
  unlock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
  const QDBusMessage unlocked = bus.call(unlock, QDBus::Block, kKeyringStepMs);
  if (unlocked.type() == QDBusMessage::ErrorMessage)
    keyringFailed(QStringLiteral("could not unlock the login keyring: ") + unlocked.errorMessage());
  if (unlocked.arguments().value(1).value<QDBusObjectPath>().path() != QLatin1String("/"))
    keyringFailed(QStringLiteral("the login keyring asks for a password prompt"));

  // A secret written through the app's store reads back.
  KeychainSecretStore probe(QStringLiteral("quorvane-bench-probe"));
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (within(probe.write(QStringLiteral("probe"), "1"), kKeyringStepMs, "writing a secret") && !probe.isUsingFallback() &&
        within(probe.read(QStringLiteral("probe")), kKeyringStepMs, "reading a secret") == std::optional<QByteArray>("1"))
      return;
    if (probe.isUsingFallback()) break;
    QThread::msleep(100);
  }
  keyringFailed(QStringLiteral("a secret written to the Secret Service did not read back"));
}

// A field of another process's /proc status in MiB: "VmRSS:" (now) or "VmHWM:" (peak).
double statusMiB(qint64 pid, const char *field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The load average of the last minute.
double loadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

struct Account {
  QString email;
  QString password = QStringLiteral("bench-password-1");
  QString projectID;
};

int g_pictureCount = 0;     // the pictures seeded
qint64 g_pictureBytes = 0;  // and their bytes

// A new account signed in through the Secret Service as the app signs in, with one project of
// `shots` shots of `shape` made in a store and sent with the app's own push; the first picture of
// each shot also in a file under `pictures` (for a bare side) unless it is empty.
std::optional<Account> prepare(const char *emailTag, int shots, const tablebench::Shape &shape, const QString &pictures) {
  Account account;
  account.email = authtest::uniqueEmail(emailTag);
  try {
    authtest::createAccount(account.email, account.password);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "could not make the account (is the stand-in up? scripts/backend up): %s\n", e.what());
    return std::nullopt;
  }
  auto *secrets = new KeychainSecretStore(QStringLiteral("quorvane"));
  BackendClient client(BenchBackend::clientConfig(), secrets, Clock::system());
  secrets->setParent(&client);
  within(client.initialize(), kSignInMs, "reading the saved session");
  within(client.signInWithPassword(account.email, account.password), kSignInMs, "signing in");
  if (secrets->isUsingFallback() || !within(secrets->read(QStringLiteral("backend.session")), kKeyringStepMs, "reading the session")) {
    std::fprintf(stderr, "the session did not reach the Secret Service\n");
    return std::nullopt;
  }
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("基准"), ProjectType::ad, ProjectOrientation::landscape,
                                                           QStringLiteral("客户"), std::nullopt, QDateTime::currentDateTimeUtc()));
  context.save();
  await(ProjectSync::saveAndPush(project, client));
  const QString projectKey = project->remoteID().toString(QUuid::WithoutBraces).toLower();
  if (!pictures.isEmpty()) QDir().mkpath(pictures);
  std::vector<QCoro::Task<>> uploads;  // a few at once
  const auto drain = [&uploads] {
    for (QCoro::Task<> &upload : uploads) await(std::move(upload));
    uploads.clear();
  };
  // The pictures of a few shots made at once (a photo-sized picture takes a while), then sent.
  struct Picture {
    Shot *shot;
    int i, k;
    QString key;
    std::future<QByteArray> bytes;
  };
  std::vector<Picture> made;
  const auto send = [&]() -> bool {
    for (Picture &p : made) {
      const QByteArray bytes = p.bytes.get();
      ++g_pictureCount;
      g_pictureBytes += bytes.size();
      // The first picture of each shot in a file for the bare side.
      if (p.k == 0 && !pictures.isEmpty()) {
        QFile file(pictures + QLatin1Char('/') + tablebench::pictureName(p.i, 0, shape));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
      }
      const bool png = tablebench::isPng(p.i, shape);
      uploads.push_back(ShotSync::uploadReferenceImage(bytes, p.key, png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"), client));
      if (uploads.size() == 8) drain();
    }
    made.clear();
    return true;
  };
  for (int i = 0; i < shots; ++i) {
    Shot *shot = context.insert(tablebench::makeShot(i, shape, true));
    shot->setProject(project);
    QStringList shotKeys;
    for (int k = 0; k < tablebench::pictureCount(i, shape); ++k) {
      // Each picture in the bucket, as the app uploads one.
      const QString name = k == 0 ? QStringLiteral("picture") : QStringLiteral("picture-%1").arg(k);
      const QString key = projectKey + QLatin1Char('/') + shot->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/') +
                          name + (tablebench::isPng(i, shape) ? QStringLiteral(".png") : QStringLiteral(".jpg"));
      made.push_back({shot, i, k, key, std::async(std::launch::async, [i, k, shape] { return tablebench::encodedPicture(i, k, shape); })});
      shotKeys << key;
      if (made.size() == 4 && !send()) return std::nullopt;
    }
    if (!shotKeys.isEmpty()) shot->setAllRefImagePaths(shotKeys);
  }
  if (!send()) return std::nullopt;
  drain();
  context.save();
  await(ShotSync::pushAllPending(context, project, client));
  account.projectID = project->remoteID().toString(QUuid::WithoutBraces).toLower();
  const QString sent = authtest::queryValue("SELECT count(*) FROM public.shots WHERE project_id = $1", {account.projectID.toUtf8()});
  if (sent.toInt() != shots) {
    std::fprintf(stderr, "the backend holds %s of %d shots\n", qPrintable(sent), shots);
    return std::nullopt;
  }
  return account;
}

// Removes the bench's account when it goes out of scope: its projects, their shots and the
// pictures in the bucket (a run with camera stills leaves gigabytes otherwise).
class AccountRemoval {
public:
  explicit AccountRemoval(Account account) : m_account(std::move(account)) {}
  AccountRemoval(const AccountRemoval &) = delete;
  AccountRemoval &operator=(const AccountRemoval &) = delete;
  ~AccountRemoval() {
    try {
      authtest::Client c = authtest::makeClient();
      const auto signedIn = awaiting::run(c.client->signInWithPassword(m_account.email, m_account.password), kSignInMs);
      if (!signedIn->done) throw std::runtime_error("no answer to the sign-in");
      awaiting::take(*signedIn);
      const auto removed = awaiting::run(c.client->rpc(QStringLiteral("delete_my_account")), kSignInMs * 4);
      if (!removed->done) throw std::runtime_error("no answer to the removal");
      awaiting::take(*removed);
    } catch (const std::exception &e) {
      std::fprintf(stderr, "the bench's account %s was not removed: %s\n", qPrintable(m_account.email), e.what());
    }
  }

private:
  Account m_account;
};

QString documentsOf(const QString &dir) { return dir + QStringLiteral("/Documents"); }

// The driven program's environment: its data, configuration and cache folders and its documents
// folder (where the file dialog opens) under `dir`, the start trace on, the stand-in's address,
// and Qt's own file dialog (the private bus has a desktop portal but no file chooser behind it,
// so a dialog asked of the portal never shows).
QProcessEnvironment drivenEnvironment(const QString &dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    const QString path = dir + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(path);
    env.insert(QString::fromLatin1(var), path);
  }
  env.insert(QStringLiteral("QV_TRACE_START"), QStringLiteral("1"));
  env.insert(QStringLiteral("QV_BACKEND_URL"), BenchBackend::setting("QV_BACKEND_URL"));
  env.insert(QStringLiteral("QV_BACKEND_ANON_KEY"), BenchBackend::setting("QV_BACKEND_ANON_KEY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
  QDir().mkpath(documentsOf(dir));
  QFile dirs(dir + QStringLiteral("/XDG_CONFIG_HOME/user-dirs.dirs"));
  if (dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documentsOf(dir).toUtf8() + "\"\n");
  return env;
}


// Ends the driven program (asked first, then killed after `waitMs`) and waits for its process
// group to be gone.
void endDriven(QProcess &child, int waitMs) {
  child.terminate();
  if (!child.waitForFinished(waitMs)) {
    child.kill();
    child.waitForFinished();
  }
  awaitGroupGone(g_drivenPid);
  g_drivenPid = 0;
}

}  // namespace
