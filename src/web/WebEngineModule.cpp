#include "web/WebEngineModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>

// Exported by QtGui without a public header; the engine's own start-up sets it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

bool g_tried = false;
WebEngineModule *g_module = nullptr;

#ifdef QV_WITH_WEBENGINE
QtMessageHandler g_previousHandler = nullptr;

void quietLateAttribute(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (message.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set before"))) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

// The engine draws through an OpenGL context shared with the windows' contexts. It has to exist
// before any window makes a context of its own; no window of the app has one before the first
// web view, so it is made here instead of at start.
void prepareSharedContext() {
  if (!QOpenGLContext::globalShareContext()) {
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) qWarning("WebEngine.prepare error: no OpenGL context; pages are drawn without one");
    qt_gl_set_global_share_context(context);
    qAddPostRoutine([] {
      QOpenGLContext *shared = QOpenGLContext::globalShareContext();
      qt_gl_set_global_share_context(nullptr);
      delete shared;
    });
  }
  // Widgets that draw with OpenGL (the engine's view among them) look for the attribute. Qt warns
  // that it is set late; that holds for the context it would have made, which exists now.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    g_previousHandler = qInstallMessageHandler(quietLateAttribute);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(g_previousHandler);
  }
}

WebEngineModule *load() {
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ||
      QThread::currentThread() != QCoreApplication::instance()->thread()) {
    qWarning("WebEngine.load error: needs the GUI thread of a running application");
    return nullptr;
  }
  QString tried;
  for (const QString &path : WebEngine::moduleCandidates()) {
    if (!QFileInfo::exists(path)) {
      tried += QStringLiteral(" ") + path;
      continue;
    }
    prepareSharedContext();
    auto *library = new QLibrary(path);  // stays loaded for the life of the process
    const auto entry = reinterpret_cast<WebEngineModuleEntry>(library->resolve(QV_WEB_ENGINE_MODULE_ENTRY));
    WebEngineModule *module = entry ? entry(WebEngineModule::kVersion) : nullptr;
    if (!module) {
      qWarning("WebEngine.load error: %s: %s", qPrintable(path),
               entry ? "a module of another version" : qPrintable(library->errorString()));
      delete library;
      return nullptr;
    }
    return module;
  }
  qWarning("WebEngine.load error: no module at%s", qPrintable(tried));
  return nullptr;
}
#else
WebEngineModule *load() { return nullptr; }
#endif

}  // namespace

namespace WebEngine {

WebEngineModule *module() {
  if (!g_tried) {
    g_tried = true;
    g_module = load();
  }
  return g_module;
}

QStringList moduleCandidates() {
  const QString dir = QCoreApplication::applicationDirPath();
  QStringList out;
#ifdef QV_WEB_ENGINE_MODULE
  for (const char *relative : {QV_WEB_ENGINE_MODULE_INSTALLED, QV_WEB_ENGINE_MODULE_BUILD})
    out << QFileInfo(dir + QLatin1Char('/') + QLatin1String(relative) + QLatin1Char('/') +
                     QLatin1String(QV_WEB_ENGINE_MODULE))
               .absoluteFilePath();
#endif
  return out;
}

bool isLoaded() { return g_module != nullptr; }

}  // namespace WebEngine
