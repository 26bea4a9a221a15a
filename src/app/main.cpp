// The program entry: one instance per user and desktop session, the URL it was opened with, the
// main window.
#include "app/QuorvaneApp.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignal.h"
#include "backend/BackendClient.h"
#include "backend/RealtimeSync.h"
#include "editing/ShotFieldCommit.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/SecretServiceWarmUp.h"
#include "richtext/RichTextEditorSupport.h"
#include "richtext/ShotMarkdown.h"
#include "script/ScriptFileFormat.h"
#include "ui/KitFocusRing.h"
#include "ui/PopupSurfaces.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QSslConfiguration>
#include <QUrl>
#include <cstdio>
#include <thread>

int main(int argc, char **argv) {
  // The saved session is the first thing read: it is read from the Secret Service on a thread from
  // here, so the first window finds it (or a start signed out finds none) without a main-loop turn.
  const SecretServiceWarmUp secretService({BackendClient::secretServiceName(), BackendClient::sessionSecretKey()});
  QApplication::setApplicationName(QStringLiteral("quorvane"));
  QApplication::setDesktopFileName(QStringLiteral("quorvane"));
  QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
  // File dialogs: the desktop's own through xdg-desktop-portal when Qt's portal theme is installed
  // and nobody chose a theme; Qt's dialog otherwise.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME") && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
      QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platformthemes/libqxdgdesktopportal.so")))
    qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
  // No web engine and no OpenGL context at start: the web views' module prepares both when the
  // first page is shown (web/WebEngineModule.h).
  QApplication app(argc, argv);

  QCommandLineParser parser;
  const QCommandLineOption library(QStringLiteral("library"));
  parser.addOption(library);
  parser.addPositionalArgument(QStringLiteral("url"), QString());
  parser.parse(app.arguments());  // tolerant: unknown options are ignored
  const QStringList urls = parser.positionalArguments();

  // The desktop's colour scheme and motion setting are asked for now; the theme and the first
  // animation take the answers.
  Theme::readSystemAppearanceAhead();
  Motion::readDesktopSettingAhead();

  SingleInstance instance;
  if (instance.forwardToRunningInstance(urls)) return 0;
  // An instance of another display on the same data takes the arguments as well: one process per
  // store.
  if (!instance.takeDataLock()) {
    if (instance.forwardToLockHolder(urls)) return 0;
    std::fprintf(stderr, "SingleInstance.lock error: another running instance holds this user's data\n");
    return 1;
  }
  instance.listen();
  // The system's font list and the image format plugins (a picture of unknown format probes them
  // all) are first needed while the first window is built and drawn, TLS (its library, ciphers and
  // default configuration) when the realtime feed's socket is made for the workspace, the markdown
  // patterns when an opened table measures its first rows; three threads prepare them meanwhile
  // (all are guarded for use from any thread). They end before the application object.
  const std::jthread fonts([] { QFontDatabase::families(); });
  const std::jthread images([] {
    QImageReader::supportedImageFormats();
    ShotMarkdown::preparePatterns();
  });
  const std::jthread tls([] { QSslConfiguration::defaultConfiguration(); });

  TerminationSignal termination;
  QObject::connect(&termination, &TerminationSignal::received, &app, &QCoreApplication::quit);
  // Cell edits still waiting for their debounced commit are saved before the store closes.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { ShotFieldCommit::flushPendingCommits(); });

  Theme::instance().install();
  KitFocusRing::install();
  PopupSurfaces::install();  // pop-ups attached to their parent's surface on Wayland
  LanguagePreferences::shared().applyTranslations();
  RichTextEditorSupport::install();  // markdown aids of every multi-line editor
  ScriptFileFormat::setWordCodec(ScriptFileFormat::documentCodec());  // .docx import and export

  QuorvaneApp::Options options;
  options.openLibrary = parser.isSet(library);
  options.realtime = [] { return &RealtimeSync::shared(); };  // the feed the shot operations record their writes on
  QuorvaneApp entry(backendClient(), Preferences::standard(), options);
  QObject::connect(&instance, &SingleInstance::argumentsReceived, &entry, [&entry](const QStringList &arguments) {
    for (const QString &argument : arguments) entry.openURL(QUrl(argument, QUrl::StrictMode));
    entry.window()->raise();
    entry.window()->activateWindow();
  });
  entry.window()->show();
  for (const QString &argument : urls) entry.openURL(QUrl(argument, QUrl::StrictMode));
  return app.exec();
}
