// From process start to the workspace of an empty signed-in account drawn, and the resident
// memory once it has settled, beside a bare Qt widgets program that shows a window of the same
// size. Each run is a fresh process on the same display; the sides take turns in a rotating order.
// Besides the app as it starts now (web engine loaded on first use), two arrangements for
// comparison: the shared OpenGL context made at start (Qt::AA_ShareOpenGLContexts before the
// application), and the web engine linked as before (its library preloaded, so its start-up hook
// makes that context when the application is constructed). Then the first embedded page of each
// of the last two: how long it takes to be ready once the workspace is drawn, and the resident
// memory after it (the engine's own processes not counted).
#include "AuthTestSupport.h"
#include "Await.h"
#include "TestEnv.h"

#include "app/QuorvaneApp.h"
#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/DeploymentConfig.h"
#include "platform/LanguagePreferences.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kSettleMs = 1500;
const QSize kWindow(880, 600);
const char *kSessionVariable = "QV_BENCH_SESSION";
const char *kPageVariable = "QV_BENCH_PAGE";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// "VmRSS" (now) or "VmHWM" (peak) of this process, in KiB.
qint64 statusKiB(const char *field) {
  QFile status(QStringLiteral("/proc/self/status"));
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
  settleAndReport(kSettleMs);
  if (WebEngine::isLoaded()) std::fprintf(stderr, "the web engine was loaded at start\n");
  if (qEnvironmentVariableIsSet(kPageVariable)) return firstPage();
  return 0;
}

struct Run {
  double ms = 0;
  double rssMiB = 0;
  double peakMiB = 0;
  bool gl = false;
  double pageMs = 0;       // the first page ready, after the workspace
  double pageRssMiB = 0;   // resident once the page settled
};

Run spawn(const QString &role, const QProcessEnvironment &environment) {
  QTemporaryDir home;
  QProcessEnvironment env = environment;
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(dir);
    env.insert(QString::fromLatin1(var), dir);
  }
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {role});
  Run out;
  QByteArray output;
  while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
    child.waitForReadyRead(20);
    output += child.readAll();
    if (out.ms == 0 && output.contains("drawn\n")) out.ms = clock.nsecsElapsed() / 1e6;
    if (child.state() == QProcess::NotRunning && child.bytesAvailable() == 0) break;
  }
  child.waitForFinished();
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
  QString role;
  QProcessEnvironment env;
  std::vector<double> ms, rss, peak, pageMs, pageRss;
  bool gl = false;
};

}  // namespace

int main(int argc, char **argv) {
  // A real display, so that an OpenGL context costs what it costs on a desktop.
  if (qgetenv("DISPLAY").isEmpty()) {
    std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                             const_cast<char *>("-screen 0 1280x800x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "needs a display or xvfb-run\n");
    return 77;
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
  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  base.insert(QString::fromLatin1(kSessionVariable), QString::fromUtf8(session));
  QProcessEnvironment previous = base;
  previous.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("libQt6WebEngineWidgets.so.6"));
  QProcessEnvironment withPage = base, previousWithPage = previous;
  for (QProcessEnvironment *env : {&withPage, &previousWithPage}) {
    env->insert(QString::fromLatin1(kPageVariable), QStringLiteral("1"));
    env->insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
  }
  std::vector<Side> sides{{"bare Qt widgets program", QStringLiteral("bare"), base},
                          {"ours (web engine on first use)", QStringLiteral("ours"), base},
                          {"ours, OpenGL context at start", QStringLiteral("gl-at-start"), base},
                          {"ours, web engine linked (before)", QStringLiteral("ours"), previous},
                          {"ours, then the first page", QStringLiteral("ours"), withPage},
                          {"before, then the first page", QStringLiteral("ours"), previousWithPage}};
  for (int run = 0; run < kRuns; ++run) {
    for (size_t i = 0; i < sides.size(); ++i) {
      Side &side = sides[(i + run) % sides.size()];
      const Run r = spawn(side.role, side.env);
      side.ms.push_back(r.ms);
      side.rss.push_back(r.rssMiB);
      side.peak.push_back(r.peakMiB);
      side.pageMs.push_back(r.pageMs);
      side.pageRss.push_back(r.pageRssMiB);
      side.gl = r.gl;
    }
  }
  const double bareMs = median(sides[0].ms), bareRss = median(sides[0].rss);
  std::printf("start to workspace drawn, empty signed-in account, %d runs each (medians):\n", kRuns);
  for (const Side &side : sides) {
    if (side.env.contains(QString::fromLatin1(kPageVariable))) continue;
    const double ms = median(side.ms), rss = median(side.rss);
    std::printf("  %-34s %5.0f ms (%.2fx bare)  resident %4.0f MiB (%.2fx bare, +%.0f MiB)  peak %4.0f MiB  GL context %s\n",
                side.label, ms, bareMs > 0 ? ms / bareMs : 0, rss, bareRss > 0 ? rss / bareRss : 0, rss - bareRss,
                median(side.peak), side.gl ? "yes" : "no");
  }
  std::printf("the first embedded page (board), once the workspace is drawn (medians):\n");
  for (const Side &side : sides) {
    if (!side.env.contains(QString::fromLatin1(kPageVariable))) continue;
    std::printf("  %-34s ready after %5.0f ms  resident then %4.0f MiB (workspace alone %4.0f MiB)\n", side.label,
                median(side.pageMs), median(side.pageRss), median(side.rss));
  }
  return 0;
}
