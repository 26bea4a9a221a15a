#pragma once

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

// The web engine lives in a module of its own, loaded the first time a web view is asked for:
// linking it would start the engine (and its OpenGL context) with the app. This header is the
// whole contract between the two sides; the module sees nothing else of the app, so no singleton
// of the app is ever copied into it.

enum class WebLoading { started, stopped, failed, succeeded };

// What a web view tells its owner; every hook is called on the GUI thread and may be empty.
struct WebSurfaceHooks {
  // The page's own handler name besides "qvNativeDialog" (window.webkit.messageHandlers.<name>).
  QString readyMessage;
  // A message a page posted to one of the two handlers.
  std::function<void(const QString &name, const QJsonValue &body)> message;
  std::function<void(WebLoading)> loading;
  // The page's process ended other than normally.
  std::function<void()> crashed;
  // A link or window.open asked for a new window; none is ever opened.
  std::function<void(const QUrl &)> newWindow;
  // The file chooser: the types offered, then the files passed on to the page.
  std::function<QStringList(const QStringList &acceptedTypes)> chooserTypes;
  std::function<QStringList(const QStringList &chosen)> chosenFiles;
  // A download of this page: the file to save it to, or nothing to cancel it.
  std::function<std::optional<QString>(const QString &suggestedFileName)> download;
  std::function<void(const QString &path)> downloadFinished;
  std::function<void(const QString &reason)> downloadFailed;
};

// One web view. The surface is its widget: deleting widget() ends both.
class WebSurface {
public:
  virtual ~WebSurface() = default;
  virtual QWidget *widget() = 0;
  virtual void load(const QUrl &url) = 0;
  virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
  // The main frame's address.
  virtual QUrl url() const = 0;
  virtual void runScript(const QString &script) = 0;
  virtual void setBackgroundColor(const QColor &color) = 0;
  // The script every later document of the main frame runs first, after the channel to the
  // hooks is set up; replaces the previous one.
  virtual void setStartScript(const QString &source) = 0;
};

class WebEngineModule {
public:
  // Raised whenever the contract above changes: a module of another version is not loaded.
  static constexpr int kVersion = 1;

  virtual ~WebEngineModule() = default;
  virtual WebSurface *createSurface(WebSurfaceHooks hooks, QWidget *parent) = 0;
  // A web view with a private, off-the-record profile loading `url`; every request for which
  // `blocks` answers true is stopped before it is sent, redirects included.
  virtual QWidget *createSignInView(const QUrl &url, std::function<bool(const QUrl &)> blocks) = 0;
};

// The module's entry, looked up by this name.
using WebEngineModuleEntry = WebEngineModule *(*)(int version);
#define QV_WEB_ENGINE_MODULE_ENTRY "qvWebEngineModule"

namespace WebEngine {

// The module, loaded and its engine prepared on the first call (GUI thread, after QApplication);
// null when this build has no web engine or the module cannot be loaded (said once on stderr).
WebEngineModule *module();
// Where the module is looked for, relative to the running program: the installed layout first,
// then the build tree's.
QStringList moduleCandidates();
// Whether this process has loaded the module.
bool isLoaded();

}  // namespace WebEngine
