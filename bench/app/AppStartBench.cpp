// From process start to the first frame on screen of the workspace of an empty signed-in account,
// and the resident memory once it has settled, beside a bare Qt widgets program: the real binary,
// started as a user starts it, its session read from the Secret Service (gnome-keyring in a private
// D-Bus session this bench starts), against a program of its own that links Qt Widgets alone (the
// bench's own binary links all our libraries, whose loading a bare program does not pay) and shows
// what the empty workspace shows in plain widgets: a window of the workspace's size, its menu bar
// and texts (BareWindow.cpp); the one-label window of 880 x 600 used before runs beside it. Both are
// timed from outside, from the start of the process to the line each prints once its window has put
// a frame on screen with its content (ours: the start trace's "workspace-frame"; after the paint and
// the flush), and their memory is read from outside 1.5 s later. Each run is a fresh process on
// the same display, ours with its folders kept from the run before and with new ones (below); one
// start of each side goes first unmeasured; the sides take turns in a rotating order, reversed every
// other run. QV_BENCH_RUNS sets the runs of each side (7);
// QV_BENCH_BEFORE=<binary> runs another build of ours beside (old beside new); QV_BENCH_ONLY=first or
// again keeps only those starts of ours and of the other build; QV_BENCH_APP=<binary>
// runs another build as ours; QV_BENCH_WRAP="<command>" puts a command (a profiler) before ours
// (its figures then hold that cost; memory is not read); QV_BENCH_ARRANGEMENTS=1 adds the
// in-process arrangements of the web engine's loading: the app's start run inside this binary as
// main() does, with the shared OpenGL context made at start (Qt::AA_ShareOpenGLContexts), with the
// web engine linked as before (its library preloaded), and then the first embedded page of each
// of the last two.
// QV_BENCH_SHOT=<file.png> saves what the in-process start drew.
#include "AuthTestSupport.h"
#include "BenchSupport.h"
#include "Await.h"
#include "TestEnv.h"

#include "app/QuorvaneApp.h"
#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/LanguagePreferences.h"
#include "platform/KeychainSecretStore.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"
#include "richtext/RichTextEditorSupport.h"
#include "script/ScriptFileFormat.h"
#include "ui/KitFocusRing.h"
#include "ui/Theme.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbeddedPageView.h"
#include "web/WebEngineModule.h"
#include "WebPages.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSettleMs = 1500;
const QSize kWindow(880, 600);
const char *kSessionVariable = "QV_BENCH_SESSION";
const char *kPageVariable = "QV_BENCH_PAGE";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// "median (lowest-highest)" of a series.
QByteArray spread(const std::vector<double> &v, const char *format = "%.0f") {
  if (v.empty()) return "-";
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  const QByteArray f = QByteArray(format) + " (" + format + "-" + format + ")";
  char text[64];
  std::snprintf(text, sizeof text, f.constData(), median(v), *low, *high);
  return text;
}

QByteArray load() {
  QFile file(QStringLiteral("/proc/loadavg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

// "VmRSS" (now) or "VmHWM" (peak) of a process ("self": this one), in KiB.
qint64 statusKiB(const char *field, const QString &process = QStringLiteral("self")) {
  QFile status(QStringLiteral("/proc/%1/status").arg(process));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

void settleAndReport(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::printf("rss %lld\npeak %lld\ngl %d\n", statusKiB("VmRSS"), statusKiB("VmHWM"),
              QOpenGLContext::globalShareContext() ? 1 : 0);
  std::fflush(stdout);
}

void drawn(QWidget &window) {
  window.grab();
  std::printf("drawn\n");
  std::fflush(stdout);
}

int bare() {
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Quorvane")));
  window.resize(kWindow);
  window.show();
  QCoreApplication::processEvents();
  drawn(window);
  settleAndReport(kSettleMs);
  return 0;
}

// The idea board's page in a window of its own, timed from its making to its ready message.
int firstPage() {
  const std::optional<HttpResponse> source = WebPages::fixedPage(QStringLiteral("/board-embed"));
  if (!source || source->status != 200) return 1;
  EmbedNativeDialogs store;
  EmbeddedPageView::Inputs in;
  in.webBase = QUrl(QStringLiteral("http://127.0.0.1:54999"));
  in.session = [] { return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("bench")}}; };
  in.store = &store;
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<EmbeddedPageView> page(EmbeddedPageView::create(in));
  if (!page) return 1;
  bool ready = false;
  QObject::connect(page.get(), &EmbeddedPageView::pageReady, [&ready] { ready = true; });
  page->resize(800, 520);
  page->show();
  page->setHtml(QString::fromUtf8(source->body), QUrl(QStringLiteral("http://127.0.0.1:54999/board-embed?lang=zh-Hans")));
  while (!ready && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!ready) return 1;
  std::printf("page %.1f\n", clock.nsecsElapsed() / 1e6);
  settleAndReport(kSettleMs);
  return 0;
}

// As main() does, with the session of the signed-in account in the secret store.
int ours() {
  Theme::instance().install();
  KitFocusRing::install();
  LanguagePreferences::shared().applyTranslations();
  RichTextEditorSupport::install();
  ScriptFileFormat::setWordCodec(ScriptFileFormat::documentCodec());
  DeploymentConfig config;
  config.backendURL = QUrl(TestEnv::backendSetting("QV_BACKEND_URL"));
  config.backendAnonKey = TestEnv::backendSetting("QV_BACKEND_ANON_KEY");
  config.webOrigin = config.backendURL;
  auto *secrets = new MemorySecretStore;
  secrets->setValue(QStringLiteral("backend.session"), qgetenv(kSessionVariable));
  BackendClient client(config, secrets, Clock::system());
  Preferences prefs(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("preferences.json")));
  QuorvaneApp entry(client, prefs, QuorvaneApp::Options{});
  entry.window()->show();
  QElapsedTimer clock;
  clock.start();
  while (!entry.rootView() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!entry.rootView()) {
    std::fprintf(stderr, "the workspace did not open\n");
    return 1;
  }
  QCoreApplication::processEvents();
  drawn(*entry.window());
  if (qEnvironmentVariableIsSet("QV_BENCH_SHOT")) entry.window()->grab().save(qEnvironmentVariable("QV_BENCH_SHOT"));
  settleAndReport(kSettleMs);
  if (WebEngine::isLoaded()) std::fprintf(stderr, "the web engine was loaded at start\n");
  if (qEnvironmentVariableIsSet(kPageVariable)) return firstPage();
  return 0;
}

struct Run {
  double ms = 0;          // process start to the first frame
  double rssMiB = 0;      // resident once settled
  double peakMiB = 0;
  bool gl = false;
  double pageMs = 0;      // the first page ready, after the workspace
  double pageRssMiB = 0;  // resident once the page settled
};

// A fresh data, configuration, cache and runtime folder for one run.
QProcessEnvironment freshFolders(QProcessEnvironment env, const QString &home) {
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QString::fromLatin1(var), dir);
  }
  return env;
}

// The process that does the work under a wrapper (a profiler's child), else the process itself.
qint64 innermost(qint64 pid) {
  for (;;) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly)) return pid;
    const QByteArray first = children.readAll().trimmed().split(' ').value(0);
    if (first.isEmpty()) return pid;
    pid = first.toLongLong();
  }
}

// A program started, timed to the line it prints after its first frame, its memory read from
// outside once settled, then ended. Its folders are `kept` (from the runs before), else new.
Run spawnProgram(const QStringList &command, const QProcessEnvironment &environment, const QByteArray &marker,
                 const QString &kept) {
  QTemporaryDir fresh;
  QProcess child;
  child.setProcessEnvironment(freshFolders(environment, kept.isEmpty() ? fresh.path() : kept));
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  QElapsedTimer clock;
  clock.start();
  child.start(command.first(), command.mid(1));
  Run out;
  QByteArray output;
  while (out.ms == 0 && child.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
    child.waitForReadyRead(20);
    output += child.readAll();
    if (output.contains(marker)) out.ms = clock.nsecsElapsed() / 1e6;
  }
  if (out.ms > 0) {
    QThread::msleep(kSettleMs);
    const QString worker = QString::number(innermost(child.processId()));
    out.rssMiB = statusKiB("VmRSS", worker) / 1024.0;
    out.peakMiB = statusKiB("VmHWM", worker) / 1024.0;
    ::kill(pid_t(worker.toLongLong()), SIGTERM);
  } else {
    std::fprintf(stderr, "%s: no first frame\n%s\n", qPrintable(command.join(QLatin1Char(' '))), output.right(2000).constData());
  }
  child.terminate();
  if (!child.waitForFinished(10000)) {
    child.kill();
    child.waitForFinished();
  }
  if (qEnvironmentVariableIsSet("QV_BENCH_TRACE")) std::fprintf(stderr, "%s", (output + child.readAll()).constData());
  return out;
}

// The in-process arrangements: this binary in one of its roles.
Run spawnRole(const QString &role, const QProcessEnvironment &environment) {
  QTemporaryDir home;
  QProcess child;
  child.setProcessEnvironment(freshFolders(environment, home.path()));
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.setChildProcessModifier([] { ::setpgid(0, 0); });
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {role});
  const pid_t group = pid_t(child.processId());
  Run out;
  QByteArray output;
  while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
    child.waitForReadyRead(20);
    output += child.readAll();
    if (out.ms == 0 && output.contains("drawn\n")) out.ms = clock.nsecsElapsed() / 1e6;
    if (child.state() == QProcess::NotRunning && child.bytesAvailable() == 0) break;
  }
  child.waitForFinished();
  awaitGroupGone(group);
  output += child.readAll();
  bool afterPage = false;
  for (const QByteArray &line : output.split('\n')) {
    if (line.startsWith("page ")) {
      out.pageMs = line.mid(5).toDouble();
      afterPage = true;
    }
    if (line.startsWith("rss ")) (afterPage ? out.pageRssMiB : out.rssMiB) = line.mid(4).toDouble() / 1024.0;
    if (line.startsWith("peak ") && !afterPage) out.peakMiB = line.mid(5).toDouble() / 1024.0;
    if (line.startsWith("gl ") && !afterPage) out.gl = line.mid(3) == "1";
  }
  if (child.exitCode() != 0 || out.ms == 0) std::fprintf(stderr, "%s: exit %d\n", qPrintable(role), child.exitCode());
  return out;
}

struct Side {
  const char *label;
  QStringList command;  // a program of its own; empty: this binary in `role`
  QString role;
  QProcessEnvironment env;
  QByteArray marker = "drawn\n";
  QString kept;  // the data and settings folders every run of the side starts with; empty: new ones
  std::vector<double> ms, rss, peak, pageMs, pageRss;
  bool gl = false;
  bool page() const { return env.contains(QString::fromLatin1(kPageVariable)); }
};

// gnome-keyring's Secret Service on this bench's private bus, its login keyring one without a
// password, stored in plain form and made the default (it opens with no prompt); the session stored
// there as the app stores it.
bool startKeyring(QProcess &keyring, const QString &home, const QByteArray &session) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *var : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home + QStringLiteral("/keyring/") + QString::fromLatin1(var);
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QString::fromLatin1(var), dir);
  }
  if (!writeLoginKeyring(env.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/keyrings"))) return false;
  keyring.setProcessEnvironment(env);
  keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  keyring.setStandardInputFile(QProcess::nullDevice());
  keyring.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  keyring.start(QStringLiteral("gnome-keyring-daemon"), {QStringLiteral("--foreground"), QStringLiteral("--components=secrets")});
  if (!keyring.waitForStarted(10000)) {
    std::fprintf(stderr, "could not start gnome-keyring-daemon\n");
    return false;
  }
  QElapsedTimer waited;
  waited.start();
  while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
    if (keyring.state() == QProcess::NotRunning || waited.elapsed() > 10000) {
      std::fprintf(stderr, "gnome-keyring-daemon did not take the Secret Service\n");
      return false;
    }
    QThread::msleep(50);
  }
  QDBusMessage unlock = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                                       QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Unlock"));
  unlock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
  const QDBusMessage unlocked = QDBusConnection::sessionBus().call(unlock, QDBus::Block, 10000);
  if (unlocked.type() == QDBusMessage::ErrorMessage || unlocked.arguments().value(1).value<QDBusObjectPath>().path() != QLatin1String("/")) {
    std::fprintf(stderr, "the login keyring did not open without a prompt\n");
    return false;
  }
  KeychainSecretStore store(BackendClient::secretServiceName());
  const auto written = awaiting::run(store.write(BackendClient::sessionSecretKey(), session), 10000);
  KeychainSecretStore check(BackendClient::secretServiceName());
  const auto read = awaiting::run(check.read(BackendClient::sessionSecretKey()), 10000);
  if (!written->done || !read->done || store.isUsingFallback() || read->result.value_or(std::nullopt) != session) {
    std::fprintf(stderr, "the session did not go into the Secret Service\n");
    return false;
  }
  return true;
}


void printSide(const Side &side, double bareMs, double bareRss) {
  const double ms = median(side.ms), rss = median(side.rss);
  std::printf("  %-40s %s ms (%.2fx bare)  resident %s MiB (+%.0f)  peak %s MiB%s\n", side.label, spread(side.ms).constData(),
              bareMs > 0 ? ms / bareMs : 0, spread(side.rss).constData(), rss - bareRss, spread(side.peak).constData(),
              side.command.isEmpty() ? (side.gl ? "  GL context yes" : "  GL context no") : "");
}

}  // namespace

int main(int argc, char **argv) {
  // A real display, so that a frame and an OpenGL context cost what they cost on a desktop.
  if (qgetenv("DISPLAY").isEmpty()) return reexec({"xvfb-run", "-a", "-s", "-screen 0 1280x800x24"}, argc, argv);
  if (!qEnvironmentVariableIsSet("QV_BENCH_BUS")) {
    qputenv("QV_BENCH_BUS", "1");
    return reexec({"dbus-run-session", "--"}, argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (argc >= 2) {
    const QString role = QString::fromLocal8Bit(argv[1]);
    if (role == QLatin1String("gl-at-start")) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (role == QLatin1String("bare")) return bare();
    return ours();
  }

  QCoreApplication app(argc, argv);
  // An empty account, signed in once; every run starts with its stored session.
  QByteArray session;
  {
    authtest::Client c = authtest::makeClient();
    const QString email = authtest::uniqueEmail("start-bench");
    try {
      authtest::createAccount(email, QStringLiteral("bench-password-1"));
      await(c.client->signInWithPassword(email, QStringLiteral("bench-password-1")));
    } catch (const std::exception &e) {
      std::fprintf(stderr, "could not sign in (is the backend up? scripts/backend up): %s\n", e.what());
      return 1;
    }
    session = c.secrets->value(QStringLiteral("backend.session")).value_or(QByteArray());
  }
  if (session.isEmpty()) {
    std::fprintf(stderr, "no session stored\n");
    return 1;
  }
  QTemporaryDir home;
  QProcess keyring;
  if (!startKeyring(keyring, home.path(), session)) return 1;

  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  base.insert(QStringLiteral("QV_BACKEND_URL"), TestEnv::backendSetting("QV_BACKEND_URL"));
  base.insert(QStringLiteral("QV_BACKEND_ANON_KEY"), TestEnv::backendSetting("QV_BACKEND_ANON_KEY"));
  // The same platform theme on both sides: none (the private bus has no desktop behind its portal).
  base.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
  QProcessEnvironment traced = base;
  traced.insert(QStringLiteral("QV_TRACE_START"), QStringLiteral("1"));
  const QString binaries = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  const QString program = qEnvironmentVariableIsSet("QV_BENCH_APP") ? qEnvironmentVariable("QV_BENCH_APP")
                                                                 : binaries + QStringLiteral("/../../src/app/quorvane");
  QStringList ours = qEnvironmentVariable("QV_BENCH_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList before = ours;
  ours << program;
  before << qEnvironmentVariable("QV_BENCH_BEFORE");
  const QByteArray frame = "qv-trace done workspace-frame\n";
  // Ours as a user starts it again (the store and settings of the run before kept) and at its first
  // start (new folders); the bare program keeps nothing.
  const QString keptOurs = home.path() + QStringLiteral("/ours"), keptBefore = home.path() + QStringLiteral("/before");
  const QString bare = binaries + QStringLiteral("/qv_bench_bare_window");
  std::vector<Side> sides{{"bare program, the workspace's texts", {bare}, {}, base},
                          {"bare program, one label, 880 x 600", {bare, QStringLiteral("--plain")}, {}, base},
                          {"ours, started again", ours, {}, traced, frame, keptOurs},
                          {"ours, first start", ours, {}, traced, frame}};
  if (qEnvironmentVariableIsSet("QV_BENCH_BEFORE")) {
    sides.push_back({"before, started again", before, {}, traced, frame, keptBefore});
    sides.push_back({"before, first start", before, {}, traced, frame});
  }
  // QV_BENCH_ONLY=first|again keeps of ours (and before) only the first starts or the starts again.
  if (const QByteArray only = qgetenv("QV_BENCH_ONLY"); only == "first" || only == "again") {
    const char *dropped = only == "first" ? "started again" : "first start";
    std::erase_if(sides, [&](const Side &side) { return QByteArray(side.label).endsWith(dropped); });
  }
  if (qEnvironmentVariableIsSet("QV_BENCH_ARRANGEMENTS")) {
    QProcessEnvironment inside = base;
    inside.insert(QString::fromLatin1(kSessionVariable), QString::fromUtf8(session));
    QProcessEnvironment previous = inside;
    previous.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("libQt6WebEngineWidgets.so.6"));
    QProcessEnvironment withPage = inside, previousWithPage = previous;
    for (QProcessEnvironment *env : {&withPage, &previousWithPage}) {
      env->insert(QString::fromLatin1(kPageVariable), QStringLiteral("1"));
      env->insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    }
    sides.push_back({"bare window inside this bench's binary", {}, QStringLiteral("bare"), inside});
    sides.push_back({"in-process (web engine on first use)", {}, QStringLiteral("ours"), inside});
    sides.push_back({"in-process, OpenGL context at start", {}, QStringLiteral("gl-at-start"), inside});
    sides.push_back({"in-process, web engine linked (before)", {}, QStringLiteral("ours"), previous});
    sides.push_back({"in-process, then the first page", {}, QStringLiteral("ours"), withPage});
    sides.push_back({"in-process before, then the first page", {}, QStringLiteral("ours"), previousWithPage});
  }
  const int runs = qEnvironmentVariableIntValue("QV_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_RUNS") : 7;
  // Each run's files written back before the next.
  const auto start = [&](const Side &side) {
    const Run r = side.command.isEmpty() ? spawnRole(side.role, side.env) : spawnProgram(side.command, side.env, side.marker, side.kept);
    syncFileSystemOf(home.path());
    return r;
  };
  // One start of each side unmeasured, in the order of a last round (the first round follows it as
  // a round follows the one before): the kept folders made, the files read once, the services of
  // the bus started (as on a desktop).
  for (int index : settlingOrder(int(sides.size()))) start(sides[size_t(index)]);
  const QByteArray loadBefore = load();
  for (int index : balancedOrder(int(sides.size()), runs)) {
    Side &side = sides[size_t(index)];
    const Run r = start(side);
    if (r.ms == 0) continue;
    side.ms.push_back(r.ms);
    side.rss.push_back(r.rssMiB);
    side.peak.push_back(r.peakMiB);
    side.pageMs.push_back(r.pageMs);
    side.pageRss.push_back(r.pageRssMiB);
    side.gl = r.gl;
  }
  const double bareMs = median(sides[0].ms), bareRss = median(sides[0].rss);
  std::printf("process start to the first frame of the workspace, empty signed-in account, %d runs each, "
              "median (lowest-highest); load %s before, %s after:\n",
              runs, loadBefore.constData(), load().constData());
  for (const Side &side : sides)
    if (!side.page()) printSide(side, bareMs, bareRss);
  // Each run's ratio to the bare run next to it in the series.
  for (size_t s = 1; s < sides.size(); ++s) {
    if (sides[s].page() || sides[s].ms.size() != sides[0].ms.size()) continue;
    std::vector<double> ratio;
    for (size_t i = 0; i < sides[s].ms.size(); ++i) ratio.push_back(sides[s].ms[i] / sides[0].ms[i]);
    std::printf("  %-40s %sx bare, run by run\n", sides[s].label, spread(ratio, "%.2f").constData());
  }
  // Ours to the other build, each run to the run of the same round.
  for (const Side &side : sides) {
    const QByteArray label(side.label);
    if (!label.startsWith("ours, ")) continue;
    for (const Side &other : sides) {
      if (QByteArray(other.label) != "before, " + label.mid(6) || other.ms.size() != side.ms.size()) continue;
      std::vector<double> ratio;
      for (size_t i = 0; i < side.ms.size(); ++i) ratio.push_back(side.ms[i] / other.ms[i]);
      std::printf("  %-40s %sx before, run by run\n", side.label, spread(ratio, "%.2f").constData());
    }
  }
  bool pages = false;
  for (const Side &side : sides) {
    if (!side.page()) continue;
    if (!std::exchange(pages, true)) std::printf("the first embedded page (board), once the workspace is drawn:\n");
    std::printf("  %-40s ready after %s ms  resident then %s MiB (workspace alone %s MiB)\n", side.label,
                spread(side.pageMs).constData(), spread(side.pageRss).constData(), spread(side.rss).constData());
  }
  keyring.terminate();
  keyring.waitForFinished(5000);
  return 0;
}
