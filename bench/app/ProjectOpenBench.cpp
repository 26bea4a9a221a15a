// A 5,000-shot project started, opened and paged through as a user meets it, measured from outside
// the process: the real binary, started with "--library" and signed in through the Secret Service
// (gnome-keyring in a private D-Bus session this bench starts), its project card clicked (X test
// input) the moment it is painted, until the table is drawn with all 5,000 rows; then paged down
// to the last row, one page key every 25 ms, and the peak resident memory read once there. Beside a
// bare Qt program showing the same 5,000 x 9 texts in a QTableView, paged down the same way.
// Warm: the app's store already holds the project (the bare side reads that store with SQLite's C
// API). Cold: an empty data folder (the bare side reads the shots in one answer of the gateway).
// Every run is a fresh process; the sides alternate which goes first. The event-loop turns over
// 16 ms of GUI-thread CPU are counted by the table's start trace (QV_TRACE_START, both sides), from
// the table's first drawing to the last row. Needs the stand-in (scripts/backend up), Xvfb,
// dbus-run-session and gnome-keyring-daemon. QV_BENCH_PAIRS sets the pairs of both kinds (for a quick
// look); QV_BENCH_BEFORE=<binary> runs another build of ours warm in turn with both (old beside new);
// QV_BENCH_TRACE=1 passes on what the programs print; QV_BENCH_WRAP="<command>" runs ours
// warm under a profiler or debugger (its figures then hold that cost). The keyring is made for the
// run (an empty-password login keyring); each keyring step has a time limit, past which the bench
// ends with its reason and a non-zero code, its children ended.
#include "AuthTestSupport.h"
#include "model/BenchBackend.h"
#include "Await.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/KeychainSecretStore.h"
#include "sync/ProjectSync.h"
#include "sync/ShotSync.h"
#include "table/TableTrace.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <csignal>
#include <dlfcn.h>
#include <exception>
#include <sys/prctl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kShots = 5000;
constexpr int kWarmPairs = 8;
constexpr int kColdPairs = 4;
constexpr int kPageMs = 25;
const QSize kScreen(1440, 900);
const char *const kBusVariable = "QV_BENCH_PRIVATE_BUS";

using BenchBackend::setting;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

QString range(const std::vector<double> &v, const char *format = "%.0f") {
  if (v.empty()) return QStringLiteral("-");
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  return QString::asprintf(format, *low) + QLatin1Char('-') + QString::asprintf(format, *high);
}

const QStringList &headers() {
  static const QStringList h{QStringLiteral("镜号"), QStringLiteral("画面内容"), QStringLiteral("景别"), QStringLiteral("运镜"),
                             QStringLiteral("焦段"), QStringLiteral("状态"), QStringLiteral("标签"), QStringLiteral("时长"),
                             QStringLiteral("台词")};
  return h;
}

// --- The bare program --------------------------------------------------------------------------

// A QTableView that reports its drawings through the same trace as the app's table.
class TracedTable final : public QTableView {
public:
  using QTableView::QTableView;

protected:
  void paintEvent(QPaintEvent *event) override {
    QTableView::paintEvent(event);
    TableTrace::drawn(viewport(), model() ? model()->rowCount() : 0,
                      verticalScrollBar()->value() >= verticalScrollBar()->maximum());
  }
};

int showBare(QStandardItemModel *model) {
  QWidget window;
  window.resize(kScreen);
  auto *table = new TracedTable(&window);
  table->setModel(model);
  table->setGeometry(QRect(QPoint(0, 0), kScreen));
  window.show();
  table->setFocus();
  return QApplication::exec();
}

QStandardItemModel *newBareModel() {
  auto *model = new QStandardItemModel(0, int(headers().size()));
  model->setHorizontalHeaderLabels(headers());
  return model;
}

// The texts from the app's own store file.
int bareWarm(const QString &storeFile) {
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  const char *sql = "SELECT shot_number, content, size, movement, focal_length, status, tags, duration_sec, dialogue "
                    "FROM shot ORDER BY sort_order";
  sqlite3_stmt *statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return 1;
  QStandardItemModel *model = newBareModel();
  while (sqlite3_step(statement) == SQLITE_ROW) {
    QList<QStandardItem *> row;
    for (int c = 0; c < headers().size(); ++c)
      row << new QStandardItem(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
    model->appendRow(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return showBare(model);
}

// The texts in one answer of the gateway's shot listing.
int bareCold(const QString &projectID) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(setting("QV_BACKEND_URL") + QStringLiteral("/rest/v1/rpc/project_shots")));
  request.setRawHeader("apikey", setting("QV_BACKEND_ANON_KEY").toUtf8());
  request.setRawHeader("Authorization", "Bearer " + qgetenv("QV_BENCH_TOKEN"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply *reply = network.post(request, QJsonDocument(QJsonObject{{QStringLiteral("p_project_id"), projectID}}).toJson());
  QEventLoop wait;
  QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
  wait.exec();
  const QJsonArray rows = QJsonDocument::fromJson(reply->readAll()).array();
  reply->deleteLater();
  if (rows.isEmpty()) return 1;
  const char *const keys[] = {"shot_number", "content", "size", "movement", "focal_length", "status", "tags",
                              "duration_sec", "dialogue"};
  QStandardItemModel *model = newBareModel();
  for (const QJsonValue &value : rows) {
    const QJsonObject row = value.toObject();
    QList<QStandardItem *> items;
    for (const char *key : keys) {
      const QJsonValue field = row.value(QLatin1String(key));
      items << new QStandardItem(field.isArray()    ? field.toVariant().toStringList().join(QLatin1Char(' '))
                                 : field.isDouble() ? QString::number(field.toDouble())
                                                    : field.toString());
    }
    model->appendRow(items);
  }
  return showBare(model);
}

// --- Input from outside: the X test extension, loaded at run time --------------------------------

struct XInput {
  void *display = nullptr;
  int (*fakeKey)(void *, unsigned, int, unsigned long) = nullptr;
  int (*fakeButton)(void *, unsigned, int, unsigned long) = nullptr;
  int (*fakeMotion)(void *, int, int, int, unsigned long) = nullptr;
  int (*flush)(void *) = nullptr;
  unsigned char (*keycode)(void *, unsigned long) = nullptr;

  bool open() {
    void *x11 = dlopen("libX11.so.6", RTLD_NOW);
    void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    auto openDisplay = reinterpret_cast<void *(*)(const char *)>(dlsym(x11, "XOpenDisplay"));
    flush = reinterpret_cast<int (*)(void *)>(dlsym(x11, "XFlush"));
    keycode = reinterpret_cast<unsigned char (*)(void *, unsigned long)>(dlsym(x11, "XKeysymToKeycode"));
    fakeKey = reinterpret_cast<int (*)(void *, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeKeyEvent"));
    fakeButton = reinterpret_cast<int (*)(void *, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
    fakeMotion = reinterpret_cast<int (*)(void *, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
    display = openDisplay ? openDisplay(nullptr) : nullptr;
    return display && flush && keycode && fakeKey && fakeButton && fakeMotion;
  }
  void click(QPoint at) {
    fakeMotion(display, -1, at.x(), at.y(), 0);
    fakeButton(display, 1, 1, 0);
    fakeButton(display, 1, 0, 0);
    flush(display);
  }
  void move(QPoint at) {
    fakeMotion(display, -1, at.x(), at.y(), 0);
    flush(display);
  }
  void pageDown() {
    const unsigned code = keycode(display, 0xff56);  // XK_Page_Down
    fakeKey(display, code, 1, 0);
    fakeKey(display, code, 0, 0);
    flush(display);
  }
};

// --- One run -----------------------------------------------------------------------------------

bool g_wrap = false;  // QV_BENCH_WRAP applies (the warm runs)

// Processes this bench started that must not outlive it, for the exit paths and signals.
pid_t g_keyringPid = 0;  // the daemon this bench started
pid_t g_secretsPid = 0;  // the owner of the service's name once it is taken
pid_t g_drivenPid = 0;   // the program a run drives


struct Run {
  double cardMs = 0;   // ours: the first project card painted
  double tableMs = 0;  // the table drawn with every row
  double pagedMs = 0;  // from then to the last row on screen
  int longTurns = 0;   // turns over 16 ms of GUI-thread CPU from the table's first drawing on
  double worstTurnMs = 0;
  double peakMiB = 0;
  bool ok = false;
};

double peakMiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

Run drive(XInput &x, const QString &program, const QStringList &arguments, const QProcessEnvironment &env, bool clickCard) {
  QProcess child;
  child.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  // QV_BENCH_WRAP: a command put before ours (a profiler, a debugger), split at spaces.
  const QStringList wrap = qEnvironmentVariable("QV_BENCH_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (clickCard && g_wrap && !wrap.isEmpty())
    child.start(wrap.first(), wrap.mid(1) + QStringList{program} + arguments);
  else
    child.start(program, arguments);
  g_drivenPid = pid_t(child.processId());
  Run out;
  QByteArray pending;
  QPoint tableCenter;
  bool tableFirstSeen = false;
  qint64 lastPage = 0;
  while (clock.elapsed() < 120000 && child.state() != QProcess::NotRunning) {
    child.waitForReadyRead(2);
    if (const QByteArray out = child.readAllStandardOutput(); !out.isEmpty() && qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
      std::fprintf(stderr, "%s", out.constData());
    pending += child.readAllStandardError();
    qsizetype newline;
    while ((newline = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(newline);
      pending.remove(0, newline + 1);
      if (!line.startsWith("qv-trace ")) {
        if (qEnvironmentVariableIsSet("QV_BENCH_TRACE")) std::fprintf(stderr, "  | %s\n", line.constData());
        continue;
      }
      const QList<QByteArray> f = line.split(' ');
      const double now = clock.nsecsElapsed() / 1e6;
      if (f.value(1) == "card" && clickCard && out.cardMs == 0) {
        out.cardMs = now;
        x.click(QPoint(f.value(2).toInt(), f.value(3).toInt()));
      } else if (f.value(1) == "table") {
        tableFirstSeen = true;
        tableCenter = QPoint(f.value(3).toInt() + f.value(5).toInt() / 2, f.value(4).toInt() + f.value(6).toInt() / 2);
        if (f.value(2).toInt() >= kShots && out.tableMs == 0) {
          out.tableMs = now;
          x.move(tableCenter);
        }
      } else if (f.value(1) == "turn" && tableFirstSeen && out.pagedMs == 0) {
        ++out.longTurns;
        out.worstTurnMs = std::max(out.worstTurnMs, f.value(2).toDouble());
        if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
          std::fprintf(stderr, "  turn of %s ms CPU at %.0f ms\n", f.value(2).constData(), now);
      } else if (f.value(1) == "bottom" && out.tableMs > 0 && out.pagedMs == 0) {
        out.pagedMs = now - out.tableMs;
      }
    }
    if (out.pagedMs > 0) break;
    if (out.tableMs > 0 && clock.elapsed() - lastPage >= kPageMs) {
      lastPage = clock.elapsed();
      x.pageDown();
    }
  }
  out.peakMiB = peakMiB(child.processId());
  out.ok = out.tableMs > 0 && out.pagedMs > 0;
  child.terminate();
  if (!child.waitForFinished(10000)) {
    child.kill();
    child.waitForFinished();
  }
  g_drivenPid = 0;
  return out;
}

// --- Preparation -------------------------------------------------------------------------------

struct Account {
  QString email;
  QString password = QStringLiteral("bench-password-1");
  QString projectID;
};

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

// Ends the bench at once when a keyring step fails, its children with it.
[[noreturn]] void keyringFailed(const QString &message) {
  std::fprintf(stderr, "keyring set-up failed: %s\n", qPrintable(message));
  std::fflush(stdout);
  killChildren();
  std::_Exit(1);
}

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

// A login keyring with an empty password, stored in plain form, made the default: it opens with
// no prompt.
bool writeLoginKeyring(const QString &dataHome) {
  const QString dir = dataHome + QStringLiteral("/keyrings");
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

// gnome-keyring's Secret Service on this bench's private bus, its login keyring unlocked with no
// prompt. Each step has a time limit; a failed step ends the bench with its reason.
// QV_BENCH_KEYRING_DAEMON names another daemon program (to try the failure paths).
void startKeyring(QProcess &keyring, const QString &home) {
  const QString dataHome = home + QStringLiteral("/keyring");
  const QString runtime = home + QStringLiteral("/runtime");
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!writeLoginKeyring(dataHome)) keyringFailed(QStringLiteral("could not write the login keyring under ") + dataHome);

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

// A new account signed in through the Secret Service as the app signs in, with one project of
// kShots shots made in a store and sent with the app's own push.
std::optional<Account> prepare() {
  Account account;
  account.email = authtest::uniqueEmail("open-bench");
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
  const QStringList contents{QStringLiteral("清晨，女主角推开窗，阳光洒进房间，她深吸一口气，转身走向厨房。"),
                             QStringLiteral("**特写**：咖啡杯里升起的热气，镜头 *缓慢* 推进，背景虚化。"),
                             QStringLiteral("Wide shot of the harbour at dusk, boats returning one by one under a violet sky."),
                             QStringLiteral("- 人物入画\n- 停顿\n- 抬头看向镜头")};
  for (int i = 0; i < kShots; ++i) {
    auto shot = std::make_unique<Shot>(i + 1, QString::asprintf("%04d", i + 1), QStringLiteral("中景"), QStringLiteral("推"),
                                       QStringLiteral("35mm"), std::nullopt, std::nullopt, contents[i % contents.size()],
                                       i % 3 ? std::optional<QString>(QStringLiteral("“台词第 %1 句。”").arg(i)) : std::nullopt,
                                       2.0 + i % 7, std::nullopt, std::nullopt, QStringList{QStringLiteral("外景")},
                                       kAllShotStatuses[i % 4], std::nullopt, QDateTime::currentDateTimeUtc(), true);
    context.insert(std::move(shot))->setProject(project);
  }
  context.save();
  await(ShotSync::pushAllPending(context, project, client));
  account.projectID = project->remoteID().toString(QUuid::WithoutBraces).toLower();
  const QString sent = authtest::queryValue("SELECT count(*) FROM public.shots WHERE project_id = $1", {account.projectID.toUtf8()});
  if (sent.toInt() != kShots) {
    std::fprintf(stderr, "the backend holds %s of %d shots\n", qPrintable(sent), kShots);
    return std::nullopt;
  }
  return account;
}

// An access token of a session of its own, for the bare side's read.
QByteArray accessToken(const Account &account) {
  authtest::Client c = authtest::makeClient();
  return await(c.client->signInWithPassword(account.email, account.password)).accessToken.toUtf8();
}

QString storeFileUnder(const QString &dataHome) {
  QDirIterator it(dataHome, {QStringLiteral("*.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QProcessEnvironment environmentFor(const QString &dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    const QString path = dir + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(path);
    env.insert(QString::fromLatin1(var), path);
  }
  env.insert(QStringLiteral("QV_TRACE_START"), QStringLiteral("1"));
  env.insert(QStringLiteral("QV_BACKEND_URL"), setting("QV_BACKEND_URL"));
  env.insert(QStringLiteral("QV_BACKEND_ANON_KEY"), setting("QV_BACKEND_ANON_KEY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

struct Side {
  std::vector<double> card, table, paged, turns, worst, peak;
  int failed = 0;
  void add(const Run &r) {
    if (!r.ok) {
      ++failed;
      return;
    }
    card.push_back(r.cardMs);
    table.push_back(r.tableMs);
    paged.push_back(r.pagedMs);
    turns.push_back(r.longTurns);
    worst.push_back(r.worstTurnMs);
    peak.push_back(r.peakMiB);
  }
};

void report(const char *what, const Side &ours, const Side &bare, double aim) {
  const double o = median(ours.table), b = median(bare.table);
  std::printf("%s, %zu runs each (medians, ranges):\n", what, ours.table.size());
  std::printf("  start to table drawn with %d rows: ours %.0f ms (%s; first card %.0f ms, %s), bare %.0f ms (%s), "
              "ratio %.2f (aim %.1f)\n",
              kShots, o, qPrintable(range(ours.table)), median(ours.card), qPrintable(range(ours.card)), b,
              qPrintable(range(bare.table)), b > 0 ? o / b : 0, aim);
  std::printf("  turns over 16 ms of GUI-thread CPU while paging to the last row: ours %.0f (%s, worst turn %.0f ms), "
              "bare %.0f (%s) (aim 0)\n",
              median(ours.turns), qPrintable(range(ours.turns)), median(ours.worst), median(bare.turns),
              qPrintable(range(bare.turns)));
  std::printf("  paging to the last row took: ours %.0f ms (%s), bare %.0f ms (%s)\n", median(ours.paged),
              qPrintable(range(ours.paged)), median(bare.paged), qPrintable(range(bare.paged)));
  std::printf("  peak resident memory after all rows: ours %.0f MiB (%s), bare %.0f MiB (%s), bare + %.0f MiB (aim + 64)\n",
              median(ours.peak), qPrintable(range(ours.peak)), median(bare.peak), qPrintable(range(bare.peak)),
              median(ours.peak) - median(bare.peak));
  if (ours.failed || bare.failed) std::printf("  failed runs: ours %d, bare %d\n", ours.failed, bare.failed);
  std::fflush(stdout);
}

// Re-runs this program under `wrapper` with `arguments` put before it.
int reexec(std::vector<const char *> wrapper, int argc, char **argv) {
  std::vector<char *> args;
  for (const char *w : wrapper) args.push_back(const_cast<char *>(w));
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::fprintf(stderr, "needs %s\n", args[0]);
  return 77;
}

}  // namespace

int main(int argc, char **argv) {
  if (qgetenv("DISPLAY").isEmpty()) return reexec({"xvfb-run", "-a", "-s", "-screen 0 1440x900x24"}, argc, argv);
  if (!qEnvironmentVariableIsSet(kBusVariable)) {
    qputenv(kBusVariable, "1");
    return reexec({"dbus-run-session", "--"}, argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (argc >= 3) {
    QApplication app(argc, argv);
    const QString role = QString::fromLocal8Bit(argv[1]);
    if (role == QLatin1String("bare-warm")) return bareWarm(QString::fromLocal8Bit(argv[2]));
    if (role == QLatin1String("bare-cold")) return bareCold(QString::fromLocal8Bit(argv[2]));
    return 2;
  }

  QApplication app(argc, argv);
  QTemporaryDir home;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, onSignal);
  QProcess keyring;
  startKeyring(keyring, home.path());
  XInput x;
  if (!x.open()) {
    std::fprintf(stderr, "no X test extension\n");
    stopKeyring(keyring);
    return 1;
  }
  QElapsedTimer seeding;
  seeding.start();
  const std::optional<Account> account = prepare();
  if (!account) {
    stopKeyring(keyring);
    return 1;
  }
  std::printf("seeded %d shots through the app's push in %.1f s\n", kShots, seeding.elapsed() / 1000.0);
  std::fflush(stdout);
  const QString app_ = BuildPaths::binaryDir() + QStringLiteral("/src/app/quorvane");
  const QString self = QCoreApplication::applicationFilePath();
  const QStringList appArguments{QStringLiteral("--library")};

  // Cold: a fresh data folder each run.
  QProcessEnvironment bareCold = environmentFor(home.path() + QStringLiteral("/bare"));
  bareCold.insert(QStringLiteral("QV_BENCH_TOKEN"), QString::fromUtf8(accessToken(*account)));
  Side coldOurs, coldBare;
  int fresh = 0;
  const int coldPairs = qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : kColdPairs;
  for (int pair = 0; pair < coldPairs; ++pair) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((pair + turn) % 2 == 0) {
        const QString dir = home.path() + QStringLiteral("/cold-%1").arg(++fresh);
        coldOurs.add(drive(x, app_, appArguments, environmentFor(dir), true));
        QDir(dir).removeRecursively();
      } else {
        coldBare.add(drive(x, self, {QStringLiteral("bare-cold"), account->projectID}, bareCold, false));
      }
    }
  }
  report("cold start (empty local store, signed in)", coldOurs, coldBare, 2.0);

  // Warm: one data folder, filled by a first run that is not counted.
  const QString warmDir = home.path() + QStringLiteral("/warm");
  const QProcessEnvironment warmEnv = environmentFor(warmDir);
  drive(x, app_, appArguments, warmEnv, true);
  const QString store = storeFileUnder(warmDir + QStringLiteral("/XDG_DATA_HOME"));
  if (store.isEmpty()) {
    std::fprintf(stderr, "the app left no store\n");
    stopKeyring(keyring);
    return 1;
  }
  Side warmOurs, warmBare, warmBefore;
  g_wrap = true;
  const int warmPairs = qEnvironmentVariableIsSet("QV_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QV_BENCH_PAIRS") : kWarmPairs;
  // QV_BENCH_BEFORE: another build of ours (an older binary) run warm as a third side, in turn with
  // the other two on the same store, so a change is measured against its base in the same period.
  const QString before = qEnvironmentVariable("QV_BENCH_BEFORE");
  const int sides = before.isEmpty() ? 2 : 3;
  for (int pair = 0; pair < warmPairs; ++pair) {
    for (int turn = 0; turn < sides; ++turn) {
      const int side = (pair + turn) % sides;
      if (side == 0) warmOurs.add(drive(x, app_, appArguments, warmEnv, true));
      else if (side == 1) warmBare.add(drive(x, self, {QStringLiteral("bare-warm"), store}, warmEnv, false));
      else warmBefore.add(drive(x, before, appArguments, warmEnv, true));
    }
  }
  report("warm start (the store holds the project)", warmOurs, warmBare, 1.5);
  if (!before.isEmpty()) report("warm start, the QV_BENCH_BEFORE build as ours", warmBefore, warmBare, 1.5);
  stopKeyring(keyring);
  return 0;
}
